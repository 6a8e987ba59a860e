//-----------------------------------------------------------------------------
// The project document: the Application Fields command and its field list.
// The dialogs reach the model coordinator, the delete question and the
// document through function objects.
//-----------------------------------------------------------------------------
#include "app/document_commands.h"
#include "app/model_coordinator.h"
#include "app/orvalite_document.h"
#include "edit_field_grid_calc/appl_fields_dlg.h"
#include "project/proj_data.h"

namespace {

// The question before a field is deleted.
constexpr int kConfirmDeleteField = 4;

} // namespace

void COrvaliteDocument::MapFieldCommands() {
    // Enabled by the document's rules: the Indoor edition places fields in
    // its room, the others always may.
    MapCommand(kCmdApplFields, [this] { EditFields(); });
}

void COrvaliteDocument::EditFields() {
    FieldListServices services;
    for (std::size_t type = 0; type < services.offered.size(); ++type)
        services.offered[type] = !m_services.edition || m_services.Flags().fieldTypes[type] != 0;
    services.coordinator.check = [this](const CField* stored, CField& edited, int mode, int& code) {
        return m_coordinator->CheckFieldEdit(stored, edited, mode, code);
    };
    services.coordinator.commit = [this](CField* stored, CField* edited, int mode) {
        m_coordinator->CommitFieldEdit(stored, edited, mode);
    };
    services.askDelete = [confirm = m_services.Confirmation()] {
        return confirm(kConfirmDeleteField, "") != 0;
    };
    services.closeViews = [this](CCalc* calc) { CloseResultViews(calc); };
    services.changed = [this](int hint) {
        UpdateAllViews(nullptr, hint);
        SetModifiedFlag(TRUE);
    };
    // No parent: the dialog stands over whichever window is active.
    CApplFieldsDlg dialog(m_project.get(), GetDefSettings(), services, nullptr);
    dialog.DoModal();
}
