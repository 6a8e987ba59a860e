//-----------------------------------------------------------------------------
// The project document: the commands that edit the project in a dialog.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"
#include "app/obs_dlg.h"
#include "app/orvalite_document.h"
#include "app/swi_mod_dlg.h"
#include "app/swi_mod_rows.h"
#include "controls/update_hints.h"
#include "edit_room_lum/obstacle_dlg.h"
#include "edit_room_lum/obstacle_poly_block_dlg.h"
#include "edit_room_lum/obstacles_dlg.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "project/obtrusive_light_copies.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// The question before an obstacle is deleted.
constexpr int kConfirmDeleteObstacle = 10;

} // namespace

// The rows are a working copy built by the coordinator: the dialog edits them through a pointer,
// and the project gets them only through CommitSwiModRows after OK.
void COrvaliteDocument::EditSwitchingModes() {
    CSwiModDlgList rows;
    m_coordinator->BuildSwiModRows(rows);
    CSwiModDlg dialog(&rows, m_project->GetProjOpt().lightRegulation, m_coordinator.get(),
                      m_services.Confirmation(), m_services.MainWindow());
    // The commit is passed as the take step, so it runs before the document is marked modified and
    // the views get their hint; the views then redraw from the stored rows.
    EditInDialog([&dialog] { return dialog.DoModal(); }, kHintLayout,
                 [&] { m_coordinator->CommitSwiModRows(rows); });
    // Runs after OK and after Cancel alike, and only once the dialog and the commit are done with
    // the rows.
    m_coordinator->FreeSwiModRows(rows);
}

void COrvaliteDocument::EditObservers() {
    CObsDlg dialog(m_coordinator.get(), m_services.Confirmation(), m_services.MainWindow());
    EditInDialog([&dialog] { return dialog.DoModal(); }, kHintModel);
}

void COrvaliteDocument::EditObtrusiveLight(const ObtrusiveLightSheetRun& runSheet) {
    // The copies delete whatever they still hold: after Cancel both lists,
    // after OK the copies of the lists that did not change.
    CObtrusiveLightCopies copies(*m_project);
    if (runSheet(copies.GetMICalcs(), copies.GetTICalcs()) != IDOK)
        return;
    // OK alone does not mark the document: when neither list differs from its copy, nothing is
    // taken and the modified flag stays as it was.
    if (copies.TakeInto(*m_project).Any())
        SetModifiedFlag(TRUE);
}

// Does not go through EditInDialog, because changes are reported one at a time while the list is
// open; the result of DoModal is therefore ignored.
void COrvaliteDocument::EditObstacles() {
    CWnd* parent = m_services.MainWindow();
    const ObstacleEditCheck check = [this](const CObstacle& obstacle, int& code) {
        return m_coordinator->CheckObstacleEdit(obstacle, code) != 0;
    };
    CListObstacle* obstacles = &m_project->GetObstacles();
    CProjData* project = m_project.get();
    // Picks the sheet by the obstacle's kind and returns its DoModal result. It captures locals by
    // reference, so it must not be kept beyond this call.
    const auto edit = [&](CObstacle& obstacle, int index, int mode) -> int {
        switch (static_cast<ObstacleKind>(obstacle.GetKind())) {
        case ObstacleKind::Block:
            return CObstacleBlockDlg(&obstacle, index, obstacles, check, project, mode, parent)
                .DoModal();
        case ObstacleKind::PolygonBlock:
            return CObstaclePolyBlockDlg(&obstacle, index, obstacles, check, project, mode, parent)
                .DoModal();
        case ObstacleKind::Pillar:
            return CObstaclePillarDlg(&obstacle, index, obstacles, check, project, mode, parent)
                .DoModal();
        case ObstacleKind::HalfPillar:
            return CObstacleHalfPillarDlg(&obstacle, index, obstacles, check, project, mode, parent)
                .DoModal();
        }
        // A kind without a sheet opens nothing and counts as cancelled.
        return IDCANCEL;
    };
    const auto askDelete = [confirm = m_services.Confirmation()] {
        return confirm(kConfirmDeleteObstacle, "") != 0;
    };
    const auto changed = [this](int hint) {
        UpdateAllViews(nullptr, hint);
        SetModifiedFlag(TRUE);
    };
    CObstaclesDlg dialog(project, edit, askDelete, changed, parent);
    dialog.DoModal();
}
