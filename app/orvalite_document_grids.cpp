//-----------------------------------------------------------------------------
// The project document: the Grids command, which runs the grid list on the
// project with the model coordinator's grid operations.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"
#include "app/orvalite_document.h"
#include "edit_field_grid_calc/grids_dlg.h"
#include "model/observer.h"
#include "project/def_settings.h"

namespace {

// The question before a grid is deleted.
constexpr int kConfirmDeleteGrid = 5;

} // namespace

void COrvaliteDocument::EditGrids() {
    // Without an application the built-in defaults give the field rules.
    static const CDefSettings kBuiltIn;
    const CDefSettings* defaults = GetDefSettings() ? GetDefSettings() : &kBuiltIn;
    CModelCoordinator* coordinator = m_coordinator.get();
    GridCoordinator operations;
    operations.updateCoupledGrid = [coordinator](CGrid& grid, const CRoom& room, int16_t rule,
                                                 bool resetCounts, int16_t& countAB,
                                                 int16_t& countAC) {
        coordinator->UpdateCoupledGrid(grid, room, rule, resetCounts, countAB, countAC);
    };
    operations.computeRoomPartGrid = [coordinator](int16_t coupling, const CRoom& room,
                                                   int16_t rule, int16_t& countAB, int16_t& countAC,
                                                   CVector3D& a, CVector3D& b, CVector3D& c) {
        coordinator->ComputeRoomPartGrid(coupling, room, rule, countAB, countAC, a, b, c);
    };
    operations.checkGridEdit = [coordinator](const CGrid& edited, const CGrid* stored, int& code) {
        return coordinator->CheckGridEdit(edited, stored, code);
    };
    operations.commitGridEdit = [coordinator](CGrid* stored, CGrid* edited) {
        coordinator->CommitGridEdit(stored, edited);
    };
    const auto askDelete = [confirm = m_services.Confirmation()] {
        return confirm(kConfirmDeleteGrid, "") != 0;
    };
    CGridsDlg dialog(m_project.get(), defaults, operations, askDelete, m_services.MainWindow());
    dialog.DoModal();
}
