//-----------------------------------------------------------------------------
// The grid sheet's definition page: a grid's name, what it is coupled to (a
// room part or an application field), the point rule of field grids, the
// corners A, B, C with the other-side flag and the point counts, and a
// preview. Every valid keystroke goes into the working grid the caller
// owns; the coordinator recomputes what the coupling fixes; the page checks
// the grid when it is left and commits nothing itself.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

#include "controls/orv_buttons.h"
#include "controls/orv_combo_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"
#include "edit_field_grid_calc/grid_coordinator.h"
#include "model/grid.h"

class CDefSettings;
class CDrawGridObj;
class CField;
class CListField;
class CRoom;

class CGridPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CGridPage)
public:
    // stored: the project's grid the working grid will replace, null for a
    // new or duplicated grid; room may be null. The defaults give the point
    // rule of each field type.
    CGridPage(const CGrid* stored, const CListGrid* grids, const CListField* fields,
              const CDefSettings* defaults, const CRoom* room, int16_t roomGridRule,
              int titleNumber, CGrid* working, GridCoordinator coordinator);
    ~CGridPage() override;
    CGridPage(const CGridPage&) = delete;
    CGridPage& operator=(const CGridPage&) = delete;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The fields and the coordinator's check; FALSE keeps the page, after a
    // message and with the focus on the control concerned.
    BOOL OnKillActive() override;
    virtual void SetTexts();

    // Redraws the preview unless updates are held back; the proportional
    // shapes follow the change of the sides first.
    void RefreshPreview();
    // How often the preview was redrawn since the page was made.
    int GetRefreshCount() const { return m_refreshCount; }
    COrvMonitor& GetMonitor() { return m_monitor; }
    // One rule edit or check box of the panes.
    struct RuleField;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static const RuleField* FindRuleField(int id);

    // Holds back preview refreshes while one action changes several fields.
    void Hold() { ++m_hold; }
    void Release() { --m_hold; }

    const CRoom& RoomOrEmpty() const;
    bool HasSizedRoom() const;
    int16_t Coupling() const { return m_grid->GetCoupling(); }
    int16_t Method() const { return m_grid->GetRule().GetMethod(); }
    bool CornersEditable() const;
    bool CountsEditable() const;
    void SetCountMinimums(int16_t minimumAB, int16_t minimumAC);
    void UpdateCoupled(bool resetCounts);

    void FillCouplingList();
    void ShowCoupling();
    void ShowMethod();
    void ShowRuleValues();
    // Corners, other side and the enabling of the definition.
    void ShowCorners();
    // The corners and the counts.
    void ShowGeometry();

    void OnNameChange();
    void OnCouplingChange();
    void OnMethodClick(int16_t method);
    // Each with report FALSE while typing, TRUE when the page is left;
    // FALSE for an invalid value.
    BOOL OnRuleChange(const RuleField& field, BOOL report);
    BOOL OnCornerChange(int index, BOOL report);
    BOOL OnOtherSideChange();
    BOOL OnCountChange(int id, BOOL report);
    // The checks of OnKillActive, in their order.
    BOOL CheckForLeaving();

    CGrid* m_grid;
    const CGrid* m_stored;
    const CListGrid* m_grids;
    const CListField* m_fields;
    const CDefSettings* m_defaults;
    const CRoom* m_room;
    int16_t m_roomGridRule;
    GridCoordinator m_coordinator;
    // The grid as it was at the last refresh with both sides above 0: the
    // shapes are scaled from it, never from a degenerate state.
    CGrid m_previous;
    int m_hold = 0;
    bool m_refreshPending = false;
    // The page writing its own fields: their change notifications are not
    // the user's.
    bool m_showing = false;
    int m_refreshCount = 0;

    COrvMonitor m_monitor;
    CDrawObjArray m_objects;
    CDrawGridObj* m_workingObject = nullptr;

    COrvTxtEdit m_name;
    COrvComboBox m_couplingList;
    // The field of each coupling list entry; null for the other entries.
    std::vector<CField*> m_entryFields;
    COrvRadioButton m_methods[3];
    COrvNumEdit m_ruleEdits[4];
    COrvCheckBox m_ruleChecks[4];
    COrvNumEdit m_corners[9];
    COrvCheckBox m_otherSide;
    COrvNumEdit m_countAB;
    COrvNumEdit m_countAC;
};
