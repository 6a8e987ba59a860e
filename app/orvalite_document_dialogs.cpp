//-----------------------------------------------------------------------------
// The project document: the commands that edit the project in a dialog.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"
#include "app/obs_dlg.h"
#include "app/orvalite_document.h"
#include "app/swi_mod_dlg.h"
#include "app/swi_mod_rows.h"
#include "model/observer.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Update hints: calculations and results; observers.
constexpr LPARAM kHintCalcs = 1;
constexpr LPARAM kHintObservers = 2;

CWnd* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

} // namespace

void COrvaliteDocument::EditSwitchingModes() {
    CSwiModDlgList rows;
    m_coordinator->BuildSwiModRows(rows);
    CSwiModDlg dialog(&rows, m_project->GetProjOpt().lightRegulation, m_coordinator.get(),
                      MainWindow());
    if (dialog.DoModal() == IDOK) {
        m_coordinator->CommitSwiModRows(rows);
        UpdateAllViews(nullptr, kHintCalcs);
        SetModifiedFlag(TRUE);
    }
    m_coordinator->FreeSwiModRows(rows);
}

void COrvaliteDocument::EditObservers() {
    CObsDlg dialog(m_coordinator.get(), MainWindow());
    if (dialog.DoModal() == IDOK) {
        UpdateAllViews(nullptr, kHintObservers);
        SetModifiedFlag(TRUE);
    }
}
