//-----------------------------------------------------------------------------
// The scene builder's edit command of a view's luminaire: an individual
// luminaire opens the individual luminaires sheet with its row selected.
//-----------------------------------------------------------------------------
#include "app/individual_lums.h"
#include "app/scene_builder.h"
#include "model/luminaire.h"
#include "platform/dialog.h"

bool CSceneBuilder::IsEditableIndividually(const CDrawObj* hit) {
    const CLum* lum = LumOfObject(hit);
    return lum && !lum->GetArrangement() && !WholeArrOf(hit);
}

int CSceneBuilder::EditObject(CDrawObj* hit, CModelCoordinator* coordinator) const {
    if (!ObjectEditing() || !IsEditableIndividually(hit))
        return 0;
    CLum* lum = ProjectLum(LumOfObject(hit));
    if (!lum)
        return 0;
    return RunIndividualLumsSheet(m_project, coordinator, lum) == IDOK ? 1 : 0;
}
