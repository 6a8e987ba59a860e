//-----------------------------------------------------------------------------
// The project document: the presentation command. The presentation dialog
// and its options sheet reach the application's edition flags, scale
// series and question through the services they are given.
//-----------------------------------------------------------------------------
#include "app/document_commands.h"
#include "app/orvalite_app.h"
#include "app/orvalite_document.h"
#include "controls/update_hints.h"
#include "edit_field_grid_calc/calc_pres_dlg.h"
#include "edit_field_grid_calc/calc_pres_services.h"

namespace {

// The question before every iso value of the list is deleted.
constexpr int kConfirmDeleteIsoValues = 6;

CalcPresServices PresentationServices() {
    CalcPresServices services;
    int count = 0;
    const float* series = COrvaliteApp::GetScaleSeries(&count);
    services.scaleSeries.assign(series, series + count);
    const COrvaliteApp* app = GetOrvaliteApp();
    if (app) {
        services.showRoom = app->presentationRoom != 0;
        services.showObservers = app->presentationObservers != 0;
        services.showObstacles = app->presentationObstacles != 0;
    }
    services.askDeleteAll = [] {
        const COrvaliteApp* current = GetOrvaliteApp();
        return !current || current->ConfirmAction(kConfirmDeleteIsoValues, "") != 0;
    };
    return services;
}

} // namespace

void COrvaliteDocument::MapPresentationCommand() {
    // Enabled by the document's rule: while the project has calculations.
    MapCommand(kCmdCalcPresentation, [this] { EditPresentation(); });
}

void COrvaliteDocument::EditPresentation() {
    bool showResults = false;
    const auto run = [this, &showResults] {
        CWinApp* app = AfxGetApp();
        CCalcPresDlg dialog(m_project.get(), PresentationServices(),
                            app ? app->m_pMainWnd : nullptr);
        const int result = static_cast<int>(dialog.DoModal());
        showResults = dialog.ShowResultsRequested();
        // A cancelled dialog has put back what its options sheets wrote.
        return result;
    };
    if (EditInDialog(run, kHintLayout) && showResults)
        ShowResults();
}
