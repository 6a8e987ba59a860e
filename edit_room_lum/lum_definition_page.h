//-----------------------------------------------------------------------------
// The definition page of the arrangement sheet: the luminaires of the
// arrangement as a whole, in five groups (type, aiming, symmetry with its
// origins, number of same, switching modes with their levels). Each group's
// Apply button is enabled while its input differs from the sheet's working
// luminaires and changes all of them at once; leaving the page writes the
// five groups into the working arrangement.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "controls/orv_combo_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_spread_sheet.h"
#include "platform/button.h"

class CArr;
class CArrSheet;
class CProjData;
class CVector3D;

class CLumDefinitionPage : public COrvPropertyPage, public COrvObserver {
    DECLARE_DYNAMIC(CLumDefinitionPage)
public:
    static constexpr UINT kTemplateId = 26016;
    static constexpr int kTypeCombo = 6087;
    static constexpr int kDetailsButton = 6102;
    static constexpr int kTypeApply = 6101;
    static constexpr int kRBARadio = 6105, kXYZRadio = 6106;
    // Rot or X, Tilt90 or Y, Tilt0 or Z.
    static constexpr int kAim1Edit = 6093, kAim2Edit = 6095, kAim3Edit = 6094;
    static constexpr int kAimApply = 6099;
    static constexpr int kNoneRadio = 6107, kXRadio = 6108, kYRadio = 6110, kXYRadio = 6109;
    static constexpr int kXOriginEdit = 6097, kYOriginEdit = 6098;
    static constexpr int kSymmetryApply = 6104;
    static constexpr int kQuantityEdit = 6096;
    static constexpr int kQuantityApply = 6100;
    static constexpr int kModeGroup = 6091, kModeLabel = 6117;
    static constexpr int kModeGrid = 6111;
    static constexpr int kModeApply = 6103;
    // Grid columns: check box, mode name, level in percent.
    static constexpr int kColCheck = 1, kColName = 2, kColLevel = 3;

    // aimPoint 0: the luminaires are always aimed by angles.
    CLumDefinitionPage(CArrSheet* sheet, CArr* arr, CProjData* project, int aimPoint);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void Notify(int subjectId, int code, int a, int b) override;

    void OnTypeApply();
    void OnAimApply();
    void OnSymmetryApply();
    void OnQuantityApply();
    void OnModeApply();
    void OnDetails();
    // The aiming presentation chosen by its radio button (RBA: false).
    void OnAimMode(bool xyz);
    // Every Apply button's state from the controls.
    void UpdateApplyStates();

    COrvSpreadSheet& Grid() { return m_grid; }
    COrvComboBox& TypeCombo() { return m_types; }
    COrvNumEdit& Edit(int id);
    int IsRangeWarned() const { return m_rangeWarned; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int ModeCount() const;
    bool Dimming() const;
    // The switching-mode group is shown.
    bool ModesShown() const;
    bool Xyz() const;
    // Labels and ranges of the aiming edits.
    void SetAimPresentation(bool xyz);
    void ShowAiming();
    int CheckedSymmetry() const;
    // The aiming the edits hold: angles in radians, or the point.
    void EditedAiming(float& rot, float& tilt90, float& tilt0, CVector3D& point);
    bool TypeDiffers();
    bool AimDiffers();
    bool SymmetryDiffers();
    bool QuantityDiffers();
    bool ModesDiffer();
    void SetApply(int id, bool enabled);
    // Disables the Apply button; a focus on it goes to `next`.
    void ApplyDone(int id, int next);
    void FillGrid();
    void OnGridCheck(int row);
    // The level array from the grid's level column.
    void ReadLevels();

    CArrSheet* m_sheet;
    CArr* m_arr;
    CProjData* m_project;
    int m_ready = 0;
    int m_aimPoint;
    int m_rangeWarned = 0;
    COrvComboBox m_types;
    CButton m_rba;
    CButton m_xyz;
    CButton m_symmetry[4];
    COrvNumEdit m_aim[3];
    COrvNumEdit m_origins[2];
    COrvNumEdit m_quantity;
    COrvSpreadSheet m_grid;
};
