//-----------------------------------------------------------------------------
// The presentation dialog: one table row per calculation of the project,
// in project order, with the switches that say whether Show Results
// presents the calculation and in which result views (textual table,
// graphical table, iso contours, filled iso contours, mountain plot). The
// dialog works on copies of the switches and stores them on OK; Options
// opens the presentation options sheet of one calculation, which commits
// on its own OK; Show Results stores the switches and closes with OK so
// that the caller shows the results.
//-----------------------------------------------------------------------------
#pragma once

#include <utility>
#include <vector>

#include "controls/orv_dialog.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"
#include "edit_field_grid_calc/calc_pres_services.h"
#include "model/calc_pres_opt.h"
#include "road/pres_forms.h"

class CCalc;
class CProjData;

class CCalcPresDlg : public COrvDialog, public COrvObserver {
public:
    static constexpr UINT kTemplateId = 2002;
    static constexpr int kSheetId = 2128;
    static constexpr int kOptionsId = 2037;
    static constexpr int kShowResultsId = 2038;
    static constexpr int kColumnCount = 8;
    // Columns of the table.
    static constexpr int kColName = 1;
    static constexpr int kColPresented = 2;
    static constexpr int kColFirstView = 4;
    static constexpr int kColLastView = 8;
    // The options sheet's caption.
    static constexpr int kOptionsCaption = 1208;

    CCalcPresDlg(CProjData* project, CalcPresServices services, CWnd* parent);
    ~CCalcPresDlg() override;
    CCalcPresDlg(const CCalcPresDlg&) = delete;
    CCalcPresDlg& operator=(const CCalcPresDlg&) = delete;

    COrvSpreadSheet& Sheet() { return m_sheet; }
    // Whether the dialog ended through Show Results.
    bool ShowResultsRequested() const { return m_showResults; }

    void Notify(int subjectId, int code, int col, int row) override;
    void OnOptions();
    void OnShowResults();
    void OnOK() override;
    // Ending in any other way than OK (Cancel, Escape, the close box) puts
    // back the presentation options that an options sheet's OK wrote into
    // a calculation while the dialog was open: a cancelled dialog changes
    // nothing.
    void EndDialog(int result) override;
    void UpdateButtons();
    // Columns 4 to 8 of the row editable while the calculation is
    // presented, locked and grey otherwise; their checks stay.
    void UpdateRowLocks(int row, bool presented);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The working copies of every calculation's screen forms.
    void CopyPresForms();
    // Each working copy into its calculation, the last first.
    void StorePresForms();
    // The options sheet of the calculation in the row (1-based).
    void RunOptionsSheet(int row);

    std::vector<CCalc*> m_calcs;
    std::vector<CPresForms> m_forms;
    CalcPresServices m_services;
    // Each calculation's options as they were before its first options
    // sheet of this dialog.
    std::vector<std::pair<CCalc*, CCalcPresOpt>> m_originalOptions;
    bool m_showResults = false;
    COrvSpreadSheet m_sheet{kSheetId};
};
