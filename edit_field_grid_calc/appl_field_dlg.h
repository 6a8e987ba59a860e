//-----------------------------------------------------------------------------
// The dialogs of one application field: the general dialog for the courts,
// pitches, rinks, carriageways and plain fields (types 0 to 15) and the
// softball, baseball and athletic track dialogs, whose width and length
// follow from the sports sizes. Each edits a working copy the caller owns:
// every valid value goes into it as the user types and the preview
// follows; OK checks the controls, lets the model coordinator check the
// edit against the project and commits it through the coordinator.
//-----------------------------------------------------------------------------
#pragma once

#include <utility>
#include <vector>

#include "controls/orv_dialog.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_txt_edit.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"
#include "edit_field_grid_calc/field_edit_services.h"
#include "platform/button.h"

class CProjData;

// The values a field dialog edits.
enum class FieldValue {
    X,
    Y,
    Z,
    Rot,
    Length,
    Width,
    Lanes,
    Reserve,
    SquareWidth,
    Radius,
    SideWidth
};

// One numeric edit: its value, control and range (both bounds inclusive).
struct FieldEditDef {
    FieldValue value;
    int id;
    const char* minimum;
    const char* maximum;
    int digits;
    int decimals;
};

// The edits every field dialog has: X, Y or Z of the position (-1000 to
// 1000 m) and the rotation (-360 to 360 degrees).
FieldEditDef PositionEdit(FieldValue axis, int id);
FieldEditDef RotationEdit(int id);

// What tells the four dialogs apart.
struct FieldDlgLayout {
    UINT templateId = 0;
    int nameEdit = 0;
    int missingNameMessage = 0;
    // The numeric edits in the order OK checks them.
    std::vector<FieldEditDef> edits;
    // Where the coordinator's refusals of the field's size put the focus.
    int firstSizeEdit = 0;
    int zoomIn = 0;
    int zoomOut = 0;
    int preview = 0;
    std::vector<std::pair<int, int>> texts; // control id, dialog text
};

class CFieldEditDlg : public COrvDialog {
public:
    // existing: the project's field being changed (mode 1), the source of a
    // duplicate (mode 2), or null (mode 0). The working field and the
    // project stay the caller's.
    CFieldEditDlg(const FieldDlgLayout& layout, CField* existing, CField* working,
                  FieldCoordinator coordinator, CProjData* project, int captionText, int mode,
                  CWnd* parent);
    ~CFieldEditDlg() override;
    CFieldEditDlg(const CFieldEditDlg&) = delete;
    CFieldEditDlg& operator=(const CFieldEditDlg&) = delete;

    // Control texts, and the controls the field's type does not use hidden.
    virtual void SetTexts();
    // Edit ranges and the working field's values.
    virtual void ShowValues();

    void OnOK() override;
    // Every value into the working field once all basic edits hold valid
    // numbers; then the preview follows.
    void OnValueChange();
    void OnNameChange();
    void OnZoomIn();
    void OnZoomOut();

    const FieldDlgLayout& Layout() const { return m_layout; }
    COrvMonitor& Monitor() { return m_monitor; }
    const CDrawObjArray& PreviewObjects() const { return m_objects; }
    // How often the preview was refitted and repainted after a change.
    int GetRefreshCount() const { return m_refreshCount; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Whether the type uses the value; unused edits are neither written
    // nor checked.
    virtual bool UsesValue(FieldValue) const { return true; }
    // Lanes, central reserve and driving side, each when valid; at OK the
    // driving side is stored from the buttons once more through it.
    virtual void WriteOptionalValues() {}
    // On opening, after the values: controls of the type's own.
    virtual void ShowOwnControls() {}

    COrvNumEdit* Edit(FieldValue value);
    int16_t Type() const;

    CField* m_working;

private:
    // Not blank and at most 20 characters.
    bool NameIsValid();
    // The basic values into the working field: false while one is invalid.
    bool WriteBasicValues();
    void RefreshPreview();

    const FieldDlgLayout& m_layout;
    CField* m_existing;
    FieldCoordinator m_coordinator;
    CProjData* m_project;
    int m_captionText;
    int m_mode;
    bool m_valuesReady = true;
    int m_refreshCount = 0;
    COrvTxtEdit m_name;
    std::vector<COrvNumEdit> m_edits;
    COrvMonitor m_monitor;
    CDrawObjArray m_objects;
};

// Types 0 to 15 (and any unknown type): width and length, for the
// carriageways the lanes, for the dual carriageway the central reserve and
// the driving side.
class CApplFieldDlg : public CFieldEditDlg {
public:
    static constexpr UINT kTemplateId = 4002;
    static constexpr int kNameId = 4006;
    static constexpr int kWidthId = 4015;
    static constexpr int kLengthId = 4012;
    static constexpr int kReserveId = 4011;
    static constexpr int kLanesId = 4013;
    static constexpr int kXId = 4016;
    static constexpr int kYId = 4017;
    static constexpr int kZId = 4018;
    static constexpr int kRotId = 4014;
    static constexpr int kRightHandId = 4022;
    static constexpr int kLeftHandId = 4021;

    CApplFieldDlg(CField* existing, CField* working, FieldCoordinator coordinator,
                  CProjData* project, int captionText, int mode, CWnd* parent);

    void SetTexts() override;
    void ShowValues() override;
    // Type 7: the button of the driving side set, the other cleared;
    // other types: both hidden.
    virtual void ShowDrivingSide();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowOwnControls() override { ShowDrivingSide(); }
    bool UsesValue(FieldValue value) const override;
    void WriteOptionalValues() override;

private:
    void StoreDrivingSide();

    CButton m_rightHand;
    CButton m_leftHand;
};

// Type 16: square width, radius and side area.
class CApplFieldSoftballDlg : public CFieldEditDlg {
public:
    static constexpr UINT kTemplateId = 4003;
    CApplFieldSoftballDlg(CField* existing, CField* working, FieldCoordinator coordinator,
                          CProjData* project, int captionText, int mode, CWnd* parent);
};

// Type 17: square width and radius.
class CApplFieldBaseballDlg : public CFieldEditDlg {
public:
    static constexpr UINT kTemplateId = 4005;
    CApplFieldBaseballDlg(CField* existing, CField* working, FieldCoordinator coordinator,
                          CProjData* project, int captionText, int mode, CWnd* parent);
};

// Type 18: track width.
class CApplFieldAthleticDlg : public CFieldEditDlg {
public:
    static constexpr UINT kTemplateId = 4004;
    CApplFieldAthleticDlg(CField* existing, CField* working, FieldCoordinator coordinator,
                          CProjData* project, int captionText, int mode, CWnd* parent);
};
