//-----------------------------------------------------------------------------
// The project document: the presentation command. The presentation dialog
// and its options sheet reach the application's edition flags, scale
// series and question through the services they are given.
//-----------------------------------------------------------------------------
#include "app/document_commands.h"
#include "app/edition.h"
#include "app/options_services.h"
#include "app/orvalite_document.h"
#include "controls/update_hints.h"
#include "edit_field_grid_calc/calc_pres_dlg.h"
#include "edit_field_grid_calc/calc_pres_services.h"

namespace {

// The question before every iso value of the list is deleted.
constexpr int kConfirmDeleteIsoValues = 6;

CalcPresServices PresentationServices(const DocumentServices& document) {
    CalcPresServices services;
    services.scaleSeries = StandardScaleSeries();
    if (document.edition) {
        const EditionFlags& flags = document.Flags();
        services.showRoom = flags.presentationRoom != 0;
        services.showObservers = flags.presentationObservers != 0;
        services.showObstacles = flags.presentationObstacles != 0;
    }
    services.askDeleteAll = [confirm = document.Confirmation()] {
        return confirm(kConfirmDeleteIsoValues, "") != 0;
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
        CCalcPresDlg dialog(m_project.get(), PresentationServices(m_services),
                            m_services.MainWindow());
        const int result = static_cast<int>(dialog.DoModal());
        showResults = dialog.ShowResultsRequested();
        // A cancelled dialog has put back what its options sheets wrote.
        return result;
    };
    if (EditInDialog(run, kHintLayout) && showResults)
        ShowResults();
}
