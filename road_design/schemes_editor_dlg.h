//-----------------------------------------------------------------------------
// The road schemes editor: every road scheme of the project side by side in
// one grid, with commands that add, duplicate, delete, compute and optimise
// schemes. Works on copies of the road profile and of the schemes; OK writes
// them back, and OK and Cancel both rebuild the current scheme's objects
// (computations in the editor have replaced them).
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_buttons.h"
#include "controls/orv_dialog.h"
#include "controls/orv_menu_button.h"
#include "controls/orv_popup_menu.h"
#include "controls/orv_subject.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_design/schemes_spread_sheet.h"

class CProjData;
class CRoadLayer;

// The most schemes the editor adds or duplicates to.
inline constexpr int kMaxRoadSchemes = 496;

class CSchemesEditorDlg : public COrvDialog, public COrvObserver {
    DECLARE_DYNAMIC(CSchemesEditorDlg)
public:
    static constexpr UINT kTemplateId = 13004;
    static constexpr int kComputeButton = 13065;
    static constexpr int kModifyButton = 13066;
    static constexpr int kOptimiseButton = 13067;
    static constexpr int kGrid = 13068;
    static constexpr UINT kCmdAdd = 46000;
    static constexpr UINT kCmdDelete = 46001;
    static constexpr UINT kCmdDuplicate = 46002;
    static constexpr UINT kCmdOptimizeIndividual = 46003;
    static constexpr UINT kCmdOptimizeOverall = 46004;

    CSchemesEditorDlg(CProjData* project, CRoadLayer* layer, CWnd* parent);
    ~CSchemesEditorDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnAdd();
    void OnDuplicate();
    void OnDelete();
    void OnCompute();
    void OnOptimizeIndividual();
    void OnOptimizeOverall();

    void Notify(int subjectId, int code, int a, int b) override;

    CSchemesSpreadSheet& GetGrid() { return m_grid; }
    COrvPopupMenu& GetModifyMenu() { return m_modifyMenu; }
    COrvPopupMenu& GetOptimiseMenu() { return m_optimiseMenu; }
    // Whether a command of the two menus is enabled now.
    bool IsCommandEnabled(UINT id);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Swallows a double click on the caption: the editor keeps the screen.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateMenus();
    void FitToWorkArea();
    // Whether whole columns are selected and the active column is a scheme's.
    bool SchemeColumnsSelected(int activeCol);
    bool CanDelete();

    COrvMenuButton m_modify;
    COrvMenuButton m_optimise;
    COrvButton m_ok;
    COrvButton m_cancel;
    COrvButton m_compute;
    CSchemesSpreadSheet m_grid{kGrid};
    CProjData* m_project;
    CRoadLayer* m_layer;
    std::unique_ptr<CRoadProfile> m_profile;
    CListRoadScheme m_schemes;
    int m_initialCurrent = 0;
    COrvPopupMenu m_modifyMenu;
    COrvPopupMenu m_optimiseMenu;
    // Enabled state of each menu command (46000 to 46004).
    bool m_enabled[5] = {true, true, true, true, true};
};
