//-----------------------------------------------------------------------------
// The project document: the cost commands. The cost calculation dialog
// edits copies and writes them into the project on OK; the cost parameters
// dialog edits the currency. Either marks the document modified after OK;
// the views show nothing of the costs and get no hint.
//-----------------------------------------------------------------------------
#include "app/document_commands.h"
#include "app/orvalite_document.h"
#include "options/cost_calc_dlg.h"
#include "options/cost_params_dlg.h"
#include "project/proj_data.h"

void COrvaliteDocument::MapCostCommands() {
    // Enabled by the document's rules.
    MapCommand(kCmdCostCalcs, [this] { EditCosts(); });
    MapCommand(kCmdCostParams, [this] { EditCostParams(); });
}

void COrvaliteDocument::EditCosts() {
    CCostCalcDlg dialog(m_project.get(), m_services.MainWindow());
    EditInDialog([&dialog] { return dialog.DoModal(); }, kNoHint);
}

void COrvaliteDocument::EditCostParams() {
    CCostParamsDlg dialog(&m_project->GetCostParams(), m_services.MainWindow());
    EditInDialog([&dialog] { return dialog.DoModal(); }, kNoHint);
}
