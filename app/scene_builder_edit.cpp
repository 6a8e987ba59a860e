//-----------------------------------------------------------------------------
// The scene builder's commands of a view's luminaires that open a sheet:
// an individual luminaire opens the individual luminaires sheet with its
// row selected, a luminaire of an arrangement the arrangement sheet through
// the arrangement list; selected individual luminaires are grouped into a
// free arrangement in the arrangement sheet; the arrangement list splits a
// symmetric point arrangement.
//-----------------------------------------------------------------------------
#include <memory>
#include <vector>

#include "app/arr_list.h"
#include "app/individual_lums.h"
#include "app/model_coordinator.h"
#include "app/scene_builder.h"
#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "platform/dialog.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

bool CSceneBuilder::IsEditableIndividually(const CDrawObj* hit) {
    const CLum* lum = LumOfObject(hit);
    return lum && !lum->GetArrangement() && !WholeArrOf(hit);
}

bool CSceneBuilder::IsEditable(const CDrawObj* hit) {
    return LumOfObject(hit) != nullptr;
}

int CSceneBuilder::EditObject(CDrawObj* hit, CModelCoordinator* coordinator) const {
    if (!ObjectEditing() || !IsEditable(hit))
        return 0;
    CLum* lum = ProjectLum(LumOfObject(hit));
    if (!lum)
        return 0;
    if (IsEditableIndividually(hit))
        return RunIndividualLumsSheet(m_project, coordinator, lum, m_services) == IDOK ? 1 : 0;
    CArr* arr = ProjectArr(lum->GetArrangement());
    if (!arr)
        return 0;
    // The list is never shown: only its sheet opens.
    CArrsDlg list(ArrListLinks(m_project, coordinator, m_services), nullptr);
    return list.EditArrangement(arr, WholeArrOf(hit) ? nullptr : lum, nullptr) == IDOK ? 1 : 0;
}

bool CSceneBuilder::CanDesymmetrize(const CDrawObj* hit) const {
    const CArr* arr = ProjectArr(WholeArrOf(hit));
    return arr &&
           CArrsDlg(ArrListLinks(m_project, nullptr, m_services), nullptr).CanDesymmetrize(arr);
}

int CSceneBuilder::DesymmetrizeArrangement(CDrawObj* hit) const {
    CArr* arr = ProjectArr(WholeArrOf(hit));
    if (!arr)
        return 0;
    CArrsDlg list(ArrListLinks(m_project, nullptr, m_services), nullptr);
    return list.CanDesymmetrize(arr) && list.Desymmetrize(arr) ? 1 : 0;
}

int CSceneBuilder::GroupIntoArrangement(const CDrawObjArray& objects,
                                        CModelCoordinator* coordinator) const {
    std::vector<CLum*> lums;
    for (const CDrawObj* obj : objects) {
        if (!obj->GetSelected() || obj->GetType() != kDrawLum)
            continue;
        CLum* lum = ProjectLum(LumOfObject(obj));
        if (lum && !lum->GetArrangement())
            lums.push_back(lum);
    }
    if (lums.empty())
        return 0;
    auto arr = std::make_unique<CArr>();
    arr->SetFree();
    const CListLumType& types = m_project->GetLumTypes();
    if (types.GetCount() > 0)
        arr->SetLumType(types.GetAt(0));
    const CProjOpt& options = m_project->GetProjOpt();
    arr->SetSymmetry(options.symmetryType, options.symmetryXOriginM, options.symmetryYOriginM);
    arr->SetQuantity(1);
    arr->SetPlacement(CPlacement(CVector3D(0, 0, 0)));
    CPlacement aiming{CVector3D(0, 0, 0)};
    if (options.aimingType == kAimAtPoint)
        aiming.SetAimPoint(options.aimingPlane.GetPosition(), kAimTilt90, 0.0);
    arr->SetLumPlacement(aiming);
    CArr* grouped = arr.get();
    if (m_project->AddArrToSwiMod(grouped, 0, 1.0f) == kBadSwiModIndex &&
        !m_project->GetArrs().Add(grouped))
        return 0;
    arr.release();
    for (CLum* lum : lums)
        lum->SetArrangement(grouped);

    // The sheet starts from the grouped luminaires as they are.
    CLumSheetLinks links = LumSheetLinks(m_project, coordinator, m_services);
    CArrSheet sheet(CArrSheet::kGroupCaption, links, 0, grouped, nullptr);
    if (sheet.DoModal() == IDOK)
        return 1;
    // Cancelled: nothing changed, so every result stays valid.
    for (CLum* lum : lums)
        lum->SetArrangement(nullptr);
    for (int16_t m = 0; m < m_project->GetSwiMods().GetCount(); ++m)
        m_project->RemoveArrFromSwiMod(m, grouped);
    delete m_project->GetArrs().RemoveAt(m_project->GetArrs().Find(grouped));
    return 0;
}
