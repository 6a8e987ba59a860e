//-----------------------------------------------------------------------------
// The scene builder's view interaction: selection by click, the group marks
// of arrangements, dragging luminaires and aim points by their handles, and
// keeping or undoing a drag.
//-----------------------------------------------------------------------------
#include "app/scene_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/model_coordinator.h"
#include "controls/string_printf.h"
#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_arr.h"
#include "drawing/draw_lum.h"
#include "drawing/draw_primitives.h"
#include "drawing/view_projection.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "platform/win_app.h"
#include "project/proj_data.h"

namespace {

constexpr COLORREF kGroupGreen = RGB(0, 255, 0);
// Heights and height changes below this (metres) count as none.
constexpr float kPlaneTolerance = 0.01f;

// False for null, so callers may pass the result of a lookup without testing it first.
bool IsLumOrArrow(const CDrawObj* obj) {
    return obj && (obj->GetType() == kDrawLum || obj->GetType() == kDrawAimArrow);
}

// Finds the group object that stands for an arrangement, comparing arrangement pointers. Null
// means that no group object for it is in the view's list at the moment.
CDrawArrObj* FindGroup(const CDrawObjArray& objects, const CArr* arr) {
    for (CDrawObj* obj : objects)
        if (obj->GetType() == kDrawArr && static_cast<CDrawArrObj*>(obj)->GetArr() == arr)
            return static_cast<CDrawArrObj*>(obj);
    return nullptr;
}

// Takes the object out of the list before freeing it, so the list never holds a dangling pointer.
// Erasing shifts the elements, so this must not be called from inside a loop over the same list.
void RemoveAndDelete(CDrawObjArray& objects, CDrawObj* obj) {
    objects.erase(std::remove(objects.begin(), objects.end(), obj), objects.end());
    delete obj;
}

// An arrangement need not have a luminaire type; the tilt convention kAimTilt90 stands in then.
int16_t ArrConvention(const CArr& arr) {
    return arr.GetLumType() ? arr.GetLumType()->GetAimingConvention() : kAimTilt90;
}

// Works on a copy of the frame and sets it back as a whole. Passing the negated vector takes an
// earlier shift back, as MoveSelection does after a failed check.
void MoveArrFrame(CArr& arr, const CVector3D& by) {
    CPlacement frame = arr.GetPlacement();
    frame.SetPosition(frame.GetPosition() + by, ArrConvention(arr));
    arr.SetPlacement(frame);
}

// Sets the aim point of placement i; a luminaire aimed by its angles before
// keeps being aimed by the angles the point gives.
void SetAimKeepingMode(CLum& lum, const CVector3D& point, int i) {
    // The mode is read before the point is set, because what counts is how the placement was aimed
    // until now.
    const bool byAngles = lum.GetAimMode(i) == kAimByAngles;
    lum.SetAimPoint(point, lum.GetSpin(i), i);
    if (byAngles)
        lum.ClearAimPoints();
}

// False for null as well, so a luminaire without an arrangement does not count as a member of a
// free one.
bool IsFree(const CArr* arr) {
    return arr && arr->GetKind() == static_cast<int16_t>(ArrKind::Free);
}

} // namespace

// A handle is resolved to its owner first, so callers can pass whatever was hit. Null comes back
// for null, for a handle without an owner and for objects that are neither a luminaire nor an aim
// arrow, group objects included.
const CLum* LumOfObject(const CDrawObj* obj) {
    if (!obj)
        return nullptr;
    if (obj->GetType() == kDrawHandle)
        obj = static_cast<const CDrawHandleObj*>(obj)->GetOwner();
    if (!obj)
        return nullptr;
    if (obj->GetType() == kDrawLum)
        return static_cast<const CDrawLumObj*>(obj)->GetLum();
    if (obj->GetType() == kDrawAimArrow)
        return static_cast<const CDrawAimArrowObj*>(obj)->GetLum();
    return nullptr;
}

// Drawing objects hand out const pointers. Looking them up in the project's list gives the
// modifiable luminaire, or null if the project does not hold it, so callers must test the result.
CLum* CSceneBuilder::ProjectLum(const CLum* lum) const {
    const int16_t i = m_project->GetLums().Find(lum);
    return i >= 0 ? m_project->GetLums().GetAt(i) : nullptr;
}

CArr* CSceneBuilder::ProjectArr(const CArr* arr) const {
    const int16_t i = m_project->GetArrs().Find(arr);
    return i >= 0 ? m_project->GetArrs().GetAt(i) : nullptr;
}

// The arrangement keeps no member list that is used here: membership is read from each luminaire's
// own link. A null argument would therefore gather the luminaires that have no arrangement.
std::vector<CLum*> CSceneBuilder::LumsOf(const CArr* arr) const {
    std::vector<CLum*> members;
    const CListLum& lums = m_project->GetLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i)
        if (lums.GetAt(i)->GetArrangement() == arr)
            members.push_back(lums.GetAt(i));
    return members;
}

// Gives the arrangement only when its group object is itself selected. A member that is merely
// selected on its own gives null.
CArr* CSceneBuilder::WholeArrOf(const CDrawObj* obj) {
    if (obj && obj->GetType() == kDrawHandle)
        obj = static_cast<const CDrawHandleObj*>(obj)->GetOwner();
    if (!IsLumOrArrow(obj))
        return nullptr;
    const CDrawArrObj* group = obj->GetArrGroup();
    const CLum* lum = LumOfObject(obj);
    return group && group->GetSelected() && lum ? lum->GetArrangement() : nullptr;
}

// --- selection ---

int CSceneBuilder::ClickSelect(CDC* dc, int extend, CDrawObj* hit, CDrawObjArray& objects,
                               CDragCopies& copies, int /*handleIndex*/,
                               CViewProjection* proj) const {
    if (!ObjectEditing() || !hit)
        return 0;
    if (hit->GetType() == kDrawHandle) {
        // The handle of a luminaire that cannot move on its own (one of an
        // arrangement not selected as a whole) covers the luminaire: the
        // press is a click on it, so that the second click selects the
        // arrangement.
        CDrawObj* owner = static_cast<CDrawHandleObj*>(hit)->GetOwner();
        // Returning 1 leaves the selection untouched, so a press on a handle that can be dragged
        // keeps everything selected for the drag. In the other cases the click goes on as one on
        // the luminaire under the handle.
        if (extend || !owner || owner->GetType() != kDrawLum ||
            IsIndependentlyEditable(owner, objects))
            return 1;
        hit = owner;
    }
    // Without extend, a click on an already selected member whose group is not yet selected widens
    // the selection to the whole arrangement. Any other click clears the selection first, so the
    // toggling below then starts from nothing selected. With extend, the rest of the selection
    // stays.
    if (!extend) {
        CDrawArrObj* group = hit->GetArrGroup();
        if (hit->GetSelected() && group && !group->GetSelected()) {
            // The members' new handles go under the marks.
            group->Draw(dc, proj);
            group->SetSelected(1, dc, proj);
            group->Draw(dc, proj);
            return 0;
        }
        DeselectAll(dc, objects, copies, proj);
    }
    if (!IsLumOrArrow(hit)) {
        hit->SetSelected(!hit->GetSelected(), dc, proj);
        return 0;
    }
    const CLum* lum = LumOfObject(hit);
    // The state after the click. It is taken before the loop below toggles the objects, as hit is
    // one of them.
    const int selected = !hit->GetSelected();
    const CArr* arr = lum->GetArrangement();
    CDrawArrObj* group = arr ? FindGroup(objects, arr) : nullptr;
    // The marks go before the handles are erased: the inverted marks over
    // an erased handle would not come off again.
    if (!selected && group)
        group->Draw(dc, proj);
    // A luminaire and its aim arrow are separate objects that show the same luminaire, so one
    // click switches both.
    for (CDrawObj* obj : objects)
        if (IsLumOrArrow(obj) && LumOfObject(obj) == lum)
            obj->SetSelected(!obj->GetSelected(), dc, proj);
    if (!arr)
        return 0;
    if (selected) {
        if (group) {
            group->CountSelectedMembers();
        } else {
            // The first selected member of an arrangement brings its group object into being. The
            // list owns it from here on, until RemoveAndDelete frees it.
            group = new CDrawArrObj(arr, &objects, 0, kGroupGreen);
            objects.push_back(group);
            group->Draw(dc, proj);
        }
    } else if (group) {
        // The marks were already drawn off above. With no selected member left the group object
        // goes too; otherwise drawing once more puts the marks back for the remaining members.
        if (group->CountSelectedMembers() == 0)
            RemoveAndDelete(objects, group);
        else
            group->Draw(dc, proj);
    }
    return 0;
}

void CSceneBuilder::DeselectAll(CDC* dc, CDrawObjArray& objects, CDragCopies& copies,
                                CViewProjection* proj) const {
    ClearDragCopies(copies);
    // The groups are collected first because removing them changes the list being walked.
    std::vector<CDrawObj*> groups;
    for (CDrawObj* obj : objects)
        if (obj->GetType() == kDrawArr)
            groups.push_back(obj);
    for (CDrawObj* group : groups) {
        // Drawn once more while its members are linked: the marks go.
        group->Draw(dc, proj);
        RemoveAndDelete(objects, group);
    }
    for (CDrawObj* obj : objects) {
        // The group objects are deleted by now, so each link to them must be cleared before
        // anything follows it.
        obj->SetArrGroup(nullptr);
        obj->SetSelected(0, dc, proj);
    }
}

// Only luminaires can be refused. One without an arrangement or in a free one moves by itself; a
// member of any other arrangement moves only while its group is selected, so that the arrangement
// stays in shape.
bool CSceneBuilder::IsIndependentlyEditable(const CDrawObj* obj, const CDrawObjArray&) {
    if (!obj || obj->GetType() != kDrawLum)
        return true;
    const CArr* arr = LumOfObject(obj)->GetArrangement();
    if (!arr || IsFree(arr))
        return true;
    return obj->GetArrGroup() && obj->GetArrGroup()->GetSelected();
}

// Unselected objects do not count, so an empty selection gives true.
bool CSceneBuilder::AreAllSelectedEditable(const CDrawObjArray& objects) {
    return std::all_of(objects.begin(), objects.end(), [&](const CDrawObj* obj) {
        return !obj->GetSelected() || IsIndependentlyEditable(obj, objects);
    });
}

// A selected group object makes this false, as do a selected luminaire or arrow belonging to an
// arrangement. An empty selection gives true.
bool CSceneBuilder::AreAllSelectedIndividual(const CDrawObjArray& objects) {
    return std::all_of(objects.begin(), objects.end(), [](const CDrawObj* obj) {
        return !obj->GetSelected() || (IsLumOrArrow(obj) && !LumOfObject(obj)->GetArrangement());
    });
}

// --- dragging ---

void CSceneBuilder::ClearDragCopies(CDragCopies& copies) {
    copies.clear();
}

// Takes copies of the selected luminaires and arrangements, keyed by drawing object, for
// RestoreDragCopies to put back. It must run before the first DragMove, as later copies would hold
// moved positions.
void CSceneBuilder::BeginDrag(const CDrawObjArray& objects, CDragCopies& copies) const {
    if (!ObjectEditing())
        return;
    ClearDragCopies(copies);
    for (CDrawObj* obj : objects) {
        if (!obj->GetSelected())
            continue;
        if (obj->GetType() == kDrawLum)
            copies[obj].lum = std::make_unique<CLum>(*LumOfObject(obj));
        else if (obj->GetType() == kDrawArr)
            copies[obj].arr = std::make_unique<CArr>(*static_cast<CDrawArrObj*>(obj)->GetArr());
    }
}

// Writes the copies over the project's own objects in place, so pointers to those objects stay
// valid. Objects deselected since BeginDrag are passed over. The copies are dropped at the end, so
// a second call changes nothing.
void CSceneBuilder::RestoreDragCopies(const CDrawObjArray& objects, CDragCopies& copies) const {
    for (CDrawObj* obj : objects) {
        auto it = copies.find(obj);
        if (it == copies.end() || !obj->GetSelected())
            continue;
        if (obj->GetType() == kDrawLum && it->second.lum) {
            if (CLum* lum = ProjectLum(LumOfObject(obj)))
                *lum = *it->second.lum;
        } else if (obj->GetType() == kDrawArr && it->second.arr) {
            if (CArr* arr = ProjectArr(static_cast<CDrawArrObj*>(obj)->GetArr()))
                *arr = *it->second.arr;
        }
    }
    ClearDragCopies(copies);
}

// Aim points follow the absolute mouse position x, y, while luminaires move by the step dx, dy.
// Returns 1 if the model changed and 0 if the drag was refused.
int CSceneBuilder::DragMove(CDC* dc, CDrawHandleObj* handle, CDrawObjArray& objects,
                            int handleIndex, int x, int y, int dx, int dy,
                            CViewProjection* proj) const {
    CDrawObj* owner = handle ? handle->GetOwner() : nullptr;
    if (!owner)
        return 0;
    if (owner->GetType() == kDrawAimArrow)
        return DragAimPoint(dc, static_cast<CDrawAimArrowObj*>(owner), objects, handleIndex, x, y,
                            proj);
    if (owner->GetType() != kDrawLum)
        return 0;
    // One selected luminaire that may not move on its own stops the drag for the whole selection,
    // before anything is drawn or changed.
    for (const CDrawObj* obj : objects)
        if (obj->GetSelected() && obj->GetType() != kDrawAimArrow &&
            !IsIndependentlyEditable(obj, objects))
            return 0;
    // In this pen mode drawing the same thing twice restores the background. Each object is
    // therefore drawn once at its old place and once at its new one, with the model changed in
    // between.
    const int oldMode = dc->SetROP2(R2_NOTXORPEN);
    // The inverted group marks lie over the handles: they come off first
    // and go on last.
    const auto drawMoving = [&](bool groups) {
        for (CDrawObj* obj : objects)
            if ((obj->GetType() == kDrawArr) == groups &&
                (obj->GetSelected() || obj->GetType() == kDrawArr))
                obj->Draw(dc, proj);
    };
    drawMoving(true);
    drawMoving(false);
    const int moved =
        MoveSelection(*static_cast<CDrawLumObj*>(owner), objects, handleIndex, dx, dy, proj);
    // Runs even if the move was refused: the objects are then drawn again where they were, which
    // undoes the erasing.
    drawMoving(false);
    drawMoving(true);
    dc->SetROP2(oldMode);
    return moved;
}

int CSceneBuilder::MoveSelection(CDrawLumObj& grabbed, const CDrawObjArray& objects,
                                 int handleIndex, int dx, int dy, CViewProjection* proj) const {
    CLum* lum = ProjectLum(grabbed.GetLum());
    if (!lum || handleIndex < 0 || handleIndex >= lum->GetPlacementCount())
        return 0;
    const CVector3D q = lum->GetPosition(handleIndex);
    // The pixel step is turned into a shift in space at the depth of the grabbed placement, so
    // that this placement keeps up with the mouse.
    const CVector3D d = proj->UnprojectAtDepth(q, CPoint(dx, dy)) - q;
    const CVector3D before = lum->GetPosition(0);
    lum->SetPosition(q + d, handleIndex);
    // The other luminaires are shifted through their placement 0, so the shift is measured there.
    // It can differ from d when another placement was grabbed: if that one mirrors placement 0 in
    // x, dragging it by +1 m shifts placement 0 by -1 m.
    const CVector3D s = lum->GetPosition(0) - before;
    bool failed = m_project->CheckLumInRoom(*lum) != 0;

    std::vector<CLum*> moved{lum};
    std::vector<CArr*> movedArrs;
    // Each luminaire is shifted once, although it may be reached both as a selected object and as
    // a member of an arrangement. The shift is made even after a failed check, so that everything
    // in the moved list can be taken back in the same way.
    const auto moveLum = [&](CLum* other) {
        if (!other || std::find(moved.begin(), moved.end(), other) != moved.end())
            return;
        other->SetPosition(other->GetPosition(0) + s, 0);
        failed = failed || m_project->CheckLumInRoom(*other) != 0;
        moved.push_back(other);
    };
    for (const CDrawObj* obj : objects)
        if (obj->GetSelected() && obj->GetType() == kDrawLum && obj != &grabbed &&
            !(obj->GetArrGroup() && obj->GetArrGroup()->GetSelected()))
            moveLum(ProjectLum(LumOfObject(obj)));
    for (const CDrawObj* obj : objects) {
        if (!obj->GetSelected() || obj->GetType() != kDrawArr)
            continue;
        CArr* arr = ProjectArr(static_cast<const CDrawArrObj*>(obj)->GetArr());
        if (!arr)
            continue;
        // A free arrangement's frame stays where it is; only its luminaires move.
        if (!IsFree(arr)) {
            MoveArrFrame(*arr, s);
            movedArrs.push_back(arr);
        }
        for (CLum* member : LumsOf(arr))
            moveLum(member);
    }
    if (!failed)
        return 1;
    // The move is all or nothing: one luminaire failing the room check takes back the whole
    // selection. The grabbed luminaire is in the list too, and its placement 0 also moved by s.
    for (CLum* each : moved)
        each->SetPosition(each->GetPosition(0) - s, 0);
    for (CArr* arr : movedArrs)
        MoveArrFrame(*arr, -s);
    return 0;
}

int CSceneBuilder::DragAimPoint(CDC* dc, CDrawAimArrowObj* arrow, CDrawObjArray& objects, int index,
                                int x, int y, CViewProjection* proj) const {
    // The luminaire is drawn along with the arrow because its own drawing may turn with the aim.
    // It stays null if the view has no object for it.
    CDrawObj* lumObj = nullptr;
    for (CDrawObj* obj : objects)
        if (obj->GetType() == kDrawLum && LumOfObject(obj) == arrow->GetLum())
            lumObj = obj;
    const int oldMode = dc->SetROP2(R2_NOTXORPEN);
    const auto draw = [&] {
        if (lumObj)
            lumObj->Draw(dc, proj);
        arrow->Draw(dc, proj);
    };
    draw();
    const int moved = MoveAimPoint(*arrow, index, x, y, proj);
    draw();
    dc->SetROP2(oldMode);
    return moved;
}

int CSceneBuilder::MoveAimPoint(const CDrawAimArrowObj& arrow, int index, int x, int y,
                                CViewProjection* proj) const {
    CLum* lum = ProjectLum(arrow.GetLum());
    if (!lum || index < 0 || index >= lum->GetPlacementCount()) {
        ShowStatusText("");
        return 0;
    }
    const CPlacement& plane = arrow.GetAimingPlane();
    const auto height = [&](const CVector3D& p) { return plane.ToLocal(p).z; };
    const CPlacement& view = proj->GetViewPlacement();
    const CVector3D eye = view.GetPosition();
    const CVector3D ahead = view.VectorToWorld(CVector3D(0, 0, -1));

    bool found = false;
    CVector3D point;
    // A luminaire less than 1 cm from the aiming plane is not aimed, since its direction would run
    // within the plane. The point then stays unfound and the drag step is refused.
    if (std::fabs(height(lum->GetPosition(index))) >= kPlaneTolerance) {
        // Measures how far the view is from edge-on: in perspective the eye's height over the
        // plane, in a parallel view the part of the viewing direction across the plane.
        const float across = proj->IsPerspective() ? height(eye) : plane.VectorToLocal(ahead).z;
        if (std::fabs(across) < kPlaneTolerance) {
            // The plane is seen edge-on: the axis hit point follows the
            // mouse at its own depth and drops back onto the plane.
            CVector3D hit;
            CPoint at;
            if (lum->GetAxisHitPoint(index, plane, hit) && proj->ProjectPoint(hit, at)) {
                CVector3D local =
                    plane.ToLocal(proj->UnprojectAtDepth(hit, CPoint(x - at.x, y - at.y)));
                local.z = 0.0f;
                point = plane.ToWorld(local);
                found = true;
            }
        } else {
            CPoint at;
            // A point just ahead of the eye serves as a reference. Shifting it by the pixels
            // between its image and the mouse gives b, a point on the line of sight under the
            // mouse.
            const CVector3D front = eye + ahead;
            if (proj->ProjectPoint(front, at)) {
                const CVector3D b = proj->UnprojectAtDepth(front, CPoint(x - at.x, y - at.y));
                // In perspective the sight lines start at the eye; in a parallel view they all run
                // along the viewing direction, so a lies straight behind b.
                const CVector3D a = proj->IsPerspective() ? eye : b - ahead;
                const float ha = height(a);
                const float hb = height(b);
                const float change = ha - hb;
                // In perspective the line must come nearer to the plane, or the hit would lie
                // behind the eye: heights 4 and 5 give a change of -1 and are refused. From below,
                // -2 and -1.5 give -0.5, which the sign turns into 0.5, and pass. A parallel view
                // accepts hits in both directions.
                const bool approaches = proj->IsPerspective()
                                            ? change * (ha < 0.0f ? -1.0f : 1.0f) > kPlaneTolerance
                                            : std::fabs(change) > kPlaneTolerance;
                if (approaches) {
                    // Heights change evenly along the line, so the factor leads to height zero.
                    // With ha = 4 and hb = 3 the change is 1 and the factor 4, and 4 + (3 - 4) * 4
                    // = 0.
                    point = a + (b - a) * (ha / change);
                    found = true;
                }
            }
        }
    }
    if (!found) {
        ShowStatusText("");
        return 0;
    }
    // Kept so that the former aiming can be put back if the room check fails with the new one.
    const CLum copy(*lum);
    SetAimKeepingMode(*lum, point, index);
    if (m_project->CheckLumInRoom(*lum) != 0) {
        lum->CopyAiming(copy);
        ShowStatusText("");
        return 0;
    }
    const std::string text =
        StringPrintf("X = %8.2f m;  Y = %8.2f m;  Z = %8.2f m", static_cast<double>(point.x),
                     static_cast<double>(point.y), static_cast<double>(point.z));
    ShowStatusText(text.c_str());
    return 1;
}

void CSceneBuilder::ShowStatusText(const char* text) const {
    m_services.ShowStatusText(text);
}

// --- keeping the move ---

int CSceneBuilder::ConfirmMoveIfResults(CDrawHandleObj* handle,
                                        const CDrawObjArray& objects) const {
    const CDrawObj* owner = handle ? handle->GetOwner() : nullptr;
    // An aim drag touches only the arrow's luminaire. Any other drag asks about each selected
    // luminaire and every member of each selected arrangement, selected or not.
    bool depends = false;
    if (owner && owner->GetType() == kDrawAimArrow) {
        depends = m_project->HasResultsForLum(LumOfObject(owner)) != 0;
    } else {
        for (const CDrawObj* obj : objects) {
            if (!obj->GetSelected())
                continue;
            if (obj->GetType() == kDrawLum) {
                depends = depends || m_project->HasResultsForLum(LumOfObject(obj)) != 0;
            } else if (obj->GetType() == kDrawArr) {
                const CArr* arr = static_cast<const CDrawArrObj*>(obj)->GetArr();
                for (const CLum* member : LumsOf(arr))
                    depends = depends || m_project->HasResultsForLum(member) != 0;
            }
        }
    }
    // Without dependent results the move is kept without asking; otherwise the answer to the
    // question is returned.
    if (!depends)
        return 1;
    return m_services.Confirm(0, CString());
}

void CSceneBuilder::CommitMove(CModelCoordinator* coordinator, CDrawHandleObj* handle,
                               const CDrawObjArray& objects) const {
    const CDrawObj* owner = handle ? handle->GetOwner() : nullptr;
    if (owner && owner->GetType() == kDrawAimArrow) {
        if (CLum* lum = ProjectLum(LumOfObject(owner))) {
            // The point is read back from the model and rounded, so the kept aim can differ
            // slightly from the one last shown while dragging. Results are dropped only after the
            // final aim is set.
            CVector3D aim = lum->GetAimPoint(0);
            aim.Round();
            SetAimKeepingMode(*lum, aim, 0);
            m_project->InvalidateLumResults(lum);
        }
        return;
    }
    // Rounds the position the drag left behind, then refreshes the grids, if there is a
    // coordinator, and drops the luminaire's results, both after the final position is set.
    const auto commitLum = [&](CLum* lum) {
        if (!lum)
            return;
        CVector3D p = lum->GetPosition(0);
        p.Round();
        lum->SetPosition(p, 0);
        if (coordinator)
            coordinator->UpdateRoomGrids();
        m_project->InvalidateLumResults(lum);
    };
    // Unlike the shift in MoveSelection, the rounding has no guard against running twice: a
    // selected member of a selected arrangement is handled here and again below.
    for (const CDrawObj* obj : objects)
        if (obj->GetSelected() && obj->GetType() == kDrawLum)
            commitLum(ProjectLum(LumOfObject(obj)));
    for (const CDrawObj* obj : objects) {
        if (!obj->GetSelected() || obj->GetType() != kDrawArr)
            continue;
        CArr* arr = ProjectArr(static_cast<const CDrawArrObj*>(obj)->GetArr());
        if (!arr)
            continue;
        // Matches MoveSelection, which leaves the frame of a free arrangement alone. For the
        // others, the frame is rounded separately from the members.
        if (!IsFree(arr)) {
            CPlacement frame = arr->GetPlacement();
            CVector3D p = frame.GetPosition();
            p.Round();
            frame.SetPosition(p, ArrConvention(*arr));
            arr->SetPlacement(frame);
        }
        for (CLum* member : LumsOf(arr))
            commitLum(member);
    }
}
