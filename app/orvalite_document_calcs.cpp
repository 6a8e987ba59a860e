//-----------------------------------------------------------------------------
// The project document: the calculation commands, the calculation list and
// the quality figures. The dialogs reach the model coordinator, the
// calculation run and the application's question through function objects.
//-----------------------------------------------------------------------------
#include "app/calc_controller.h"
#include "app/document_commands.h"
#include "app/edition.h"
#include "app/model_coordinator.h"
#include "app/orvalite_document.h"
#include "controls/update_hints.h"
#include "edit_field_grid_calc/calcs_dlg.h"
#include "edit_field_grid_calc/quality_figures.h"
#include "project/proj_data.h"

namespace {

// The question before a calculation is deleted.
constexpr int kConfirmDeleteCalc = 2;

} // namespace

CalcEdition CalcEditionOf(const EditionFlags& flags) {
    CalcEdition edition;
    for (std::size_t kind = 0; kind < edition.kinds.size(); ++kind)
        edition.kinds[kind] = flags.calcKinds[kind] != 0;
    edition.resultTypesShown = flags.resultTypeShown != 0;
    return edition;
}

void COrvaliteDocument::MapCalculationCommands() {
    // Enabled by the document's rules: a grid for the list, a calculation
    // for the quality figures.
    MapCommand(kCmdCalcDefine, [this] { EditCalculations(); });
    MapCommand(kCmdQualityFigures, [this] { ShowQualityFigures(); });
}

CalcEditServices COrvaliteDocument::CalcServices() {
    CalcEditServices services;
    if (m_services.edition)
        services.edition = CalcEditionOf(m_services.edition->Flags());
    services.check = [this](const CCalcDef* stored, const CCalcDef& edited, int& code) {
        return m_coordinator->CheckCalcEdit(stored, edited, code);
    };
    services.askDelete = [confirm = m_services.Confirmation()] {
        return confirm(kConfirmDeleteCalc, "") != 0;
    };
    services.closeViews = [this](CCalc* calc) { CloseResultViews(calc); };
    services.computeAll = [this](CWnd* parent) { m_calcController->ComputeAllCalcs(parent); };
    return services;
}

void COrvaliteDocument::EditCalculations() {
    CCalcsDlg dialog(m_project.get(), GetDefSettings(), CalcServices(), m_services.MainWindow());
    dialog.DoModal();
    if (dialog.IsModified()) {
        SetModifiedFlag(TRUE);
        UpdateAllViews(nullptr, kHintLayout);
    }
}

void COrvaliteDocument::ShowQualityFigures() {
    // A calculation the dialog runs updates the views itself (the
    // calculation controller's rebuild); the dialog changes no definition.
    CQualityFigures dialog(m_project.get(), CalcServices(), m_services.MainWindow());
    dialog.DoModal();
}
