//-----------------------------------------------------------------------------
// The project document: the Drawings command. The drawing list reaches the
// model coordinator's check and the application's delete question through
// function objects; every change it commits updates the views and marks
// the document modified.
//-----------------------------------------------------------------------------
#include "app/document_commands.h"
#include "app/model_coordinator.h"
#include "app/orvalite_document.h"
#include "edit_field_grid_calc/drawings_dlg.h"
#include "project/proj_data.h"

namespace {

// The application's question before an object is deleted.
constexpr int kConfirmDeleteDrawing = 3;

} // namespace

void COrvaliteDocument::MapDrawingCommands() {
    // Enabled by the document's rule for the command.
    MapCommand(kCmdDrawings, [this] { EditDrawings(); });
}

void COrvaliteDocument::EditDrawings() {
    DrawingListServices services;
    services.check = [this](const CDrawing& drawing) {
        return m_coordinator->CheckDrawingEdit(drawing);
    };
    services.askDelete = [confirm = m_services.Confirmation()] {
        return confirm(kConfirmDeleteDrawing, "") != 0;
    };
    services.changed = [this](int hint) {
        UpdateAllViews(nullptr, hint);
        SetModifiedFlag(TRUE);
    };
    CDrawingsDlg dialog(m_project.get(), services, nullptr);
    dialog.DoModal();
}
