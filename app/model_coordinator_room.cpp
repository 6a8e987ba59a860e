//-----------------------------------------------------------------------------
// The model coordinator: a change of the room asks about every object the
// new room leaves outside and deletes them only when every question was
// answered Yes; the range checks of drawings and obstacles; the overlap test
// of block arrangements.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"

#include <algorithm>
#include <cmath>

#include "app/code_messages.h"
#include "app/orvalite_document.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "controls/message.h"
#include "model/arrangement.h"
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"

namespace {

// The objects one room change deletes; the lists do not own them.
struct CollectedObjects {
    std::vector<CField*> fields;
    std::vector<CGrid*> grids;
    std::vector<CLum*> lums;
    std::vector<CArr*> arrs;
    std::vector<CObserver*> observers;
    std::vector<CDrawing*> drawings;
    std::vector<CObstacle*> obstacles;
    std::vector<CCalc*> calcs;
};

template <class T> bool Holds(const std::vector<T*>& list, const T* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

template <class T> void Collect(std::vector<T*>& list, T* object) {
    if (!Holds(list, object))
        list.push_back(object);
}

bool Confirmed(int message) {
    return ShowMessage(kMessageYesNo, message) == IDYES;
}

bool Confirmed(int message, const std::string& name) {
    return ShowMessage(kMessageYesNo, message, name) == IDYES;
}

// Collects the calculations on the grid.
void CollectCalcsOf(const CListCalc& calcs, const CGrid* grid, CollectedObjects& out) {
    for (int16_t i = 0; i < calcs.GetCount(); ++i)
        if (calcs.GetAt(i)->GetDefinition().GetGrid() == grid)
            Collect(out.calcs, calcs.GetAt(i));
}

void DeleteCollected(COrvaliteDocument& document, CProjData& project,
                     const CollectedObjects& objects) {
    // An object another deletion already took along is no longer found.
    for (CCalc* calc : objects.calcs) {
        const int16_t index = project.GetCalcs().Find(calc);
        if (index < 0)
            continue;
        document.CloseResultViews(calc);
        project.DeleteCalc(index);
    }
    for (CDrawing* drawing : objects.drawings)
        if (const int16_t index = project.GetDrawings().Find(drawing); index >= 0)
            project.DeleteDrawing(index);
    for (CObstacle* obstacle : objects.obstacles)
        project.DeleteObstacle(obstacle);
    for (CObserver* observer : objects.observers)
        project.DeleteObserver(project.GetObservers().Find(observer));
    for (CGrid* grid : objects.grids)
        project.DeleteGrid(project.GetGrids().Find(grid));
    for (CArr* arr : objects.arrs)
        delete project.RemoveArr(arr);
    for (CLum* lum : objects.lums)
        delete project.RemoveLum(lum);
    for (CField* field : objects.fields)
        project.DeleteField(project.GetFields().Find(field));
}

bool IsRoomPart(int16_t coupling) {
    return coupling >= static_cast<int16_t>(GridCoupling::Ceiling) &&
           coupling <= static_cast<int16_t>(GridCoupling::WorkingPlane);
}

} // namespace

int CModelCoordinator::CheckRoomChange(const CRoom& newRoom) {
    CProjData& project = *Project();
    const CVector3D lo = newRoom.GetPosition(), hi = newRoom.GetFarCorner();
    CollectedObjects out;
    const CListCalc& calcs = project.GetCalcs();
    const CListGrid& grids = project.GetGrids();

    const CListField& fields = project.GetFields();
    for (int16_t i = static_cast<int16_t>(fields.GetCount() - 1); i >= 0; --i) {
        CField* field = fields.GetAt(i);
        if (field->IsInsideBox(lo, hi))
            continue;
        if (!Confirmed(68, field->GetName()))
            return 0;
        Collect(out.fields, field);
        for (int16_t g = 0; g < grids.GetCount(); ++g) {
            CGrid* grid = grids.GetAt(g);
            if (grid->GetCoupling() == static_cast<int16_t>(GridCoupling::Field) &&
                grid->GetField() == field) {
                Collect(out.grids, grid);
                CollectCalcsOf(calcs, grid, out);
            }
        }
    }

    const CListLum& lums = project.GetLums();
    for (int16_t i = static_cast<int16_t>(lums.GetCount() - 1); i >= 0; --i) {
        CLum* lum = lums.GetAt(i);
        if (lum->GetArrangement() || lum->IsInsideBox(lo, hi))
            continue;
        if (out.lums.empty() && !Confirmed(59))
            return 0;
        Collect(out.lums, lum);
    }

    const CListArr& arrs = project.GetArrs();
    for (int16_t i = static_cast<int16_t>(arrs.GetCount() - 1); i >= 0; --i) {
        CArr* arr = arrs.GetAt(i);
        bool inside = arr->IsInsideBox(lo, hi);
        for (int16_t l = 0; inside && l < lums.GetCount(); ++l)
            inside = lums.GetAt(l)->GetArrangement() != arr || lums.GetAt(l)->IsInsideBox(lo, hi);
        if (inside)
            continue;
        if (!Confirmed(60, arr->GetName()))
            return 0;
        Collect(out.arrs, arr);
    }

    // Room-part grids are refitted on copies; the copies are stored only
    // once every question was answered Yes, so that a No leaves them and
    // their calculations' results as they were.
    std::vector<std::pair<CGrid*, CGrid>> refits;
    for (int16_t i = static_cast<int16_t>(grids.GetCount() - 1); i >= 0; --i) {
        CGrid* grid = grids.GetAt(i);
        if (Holds(out.grids, grid))
            continue;
        const int16_t coupling = grid->GetCoupling();
        if (IsRoomPart(coupling)) {
            CGrid refit;
            if (RefitRoomGrid(*grid, newRoom, refit))
                refits.emplace_back(grid, refit);
            continue;
        }
        if (coupling > static_cast<int16_t>(GridCoupling::Field) || grid->IsInsideBox(lo, hi))
            continue;
        if (!Confirmed(23, grid->GetName()))
            return 0;
        Collect(out.grids, grid);
        CollectCalcsOf(calcs, grid, out);
    }

    const CListObs& observers = project.GetObservers();
    for (int16_t i = static_cast<int16_t>(observers.GetCount() - 1); i >= 0; --i) {
        CObserver* observer = observers.GetAt(i);
        if (observer->IsInsideBox(lo, hi))
            continue;
        bool used = false;
        for (int16_t c = 0; c < calcs.GetCount(); ++c) {
            CCalc* calc = calcs.GetAt(c);
            if (calc->GetDefinition().GetObserver() == observer && !Holds(out.calcs, calc)) {
                out.calcs.push_back(calc);
                used = true;
            }
        }
        if (!Confirmed(used ? 195 : 194, observer->GetName()))
            return 0;
        Collect(out.observers, observer);
    }

    const CListDrawing& drawings = project.GetDrawings();
    for (int16_t i = static_cast<int16_t>(drawings.GetCount() - 1); i >= 0; --i) {
        CDrawing* drawing = drawings.GetAt(i);
        if (drawing->IsInsideBox(lo, hi))
            continue;
        if (!Confirmed(193, drawing->GetName()))
            return 0;
        Collect(out.drawings, drawing);
    }

    const CListObstacle& obstacles = project.GetObstacles();
    for (int16_t i = static_cast<int16_t>(obstacles.GetCount() - 1); i >= 0; --i) {
        CObstacle* obstacle = obstacles.GetAt(i);
        if (obstacle->IsInsideBox(lo, hi))
            continue;
        if (!Confirmed(265, obstacle->GetName()))
            return 0;
        Collect(out.obstacles, obstacle);
    }

    // A calculation on a refitted grid is judged by the grid as the new
    // room will hold it, not by the corners the old room gave it.
    auto gridInNewRoom = [&refits](const CGrid& grid) -> const CGrid& {
        for (const auto& [original, refit] : refits)
            if (original == &grid)
                return refit;
        return grid;
    };
    for (int16_t i = static_cast<int16_t>(calcs.GetCount() - 1); i >= 0; --i) {
        CCalc* calc = calcs.GetAt(i);
        const CCalcDef& def = calc->GetDefinition();
        if (Holds(out.calcs, calc) || !def.GetGrid() ||
            def.IsInsideBox(lo, hi, gridInNewRoom(*def.GetGrid())))
            continue;
        if (!Confirmed(148, def.GetName()))
            return 0;
        out.calcs.push_back(calc);
    }

    for (auto& [grid, refit] : refits) {
        const int16_t index = project.GetGrids().Find(grid);
        if (index >= 0)
            project.ChangeGrid(index, refit);
    }
    DeleteCollected(*m_document, project, out);
    return 1;
}

int CModelCoordinator::CheckDrawingEdit(const CDrawing& drawing) const {
    const int16_t verdict = Project()->CheckDrawingInRoom(drawing);
    if (verdict == 0)
        return 1;
    static constexpr int kMessages[4][2] = {{167, 168}, {223, 224}, {221, 222}, {225, 226}};
    const int16_t kind = drawing.GetKind();
    if (kind >= 0 && kind < 4)
        ShowMessage(kMessageError, kMessages[kind][verdict == kOutsideLimits ? 1 : 0]);
    return 0;
}

int CModelCoordinator::CheckObstacleEdit(const CObstacle& obstacle, int& code) const {
    code = Project()->CheckObstacleInRoom(obstacle);
    return code == 0 ? 1 : 0;
}

bool CModelCoordinator::CheckLumOverlap(const CArr& arr) const {
    const CLumType* type = arr.GetLumType();
    const CLumDat* dat = type ? type->GetLumDat() : nullptr;
    if (!dat)
        return false;
    const CLumShape& shape = dat->GetGeometry();
    const float l1 = shape.length[0];
    const float l2 = shape.length[1];
    const float l3 = shape.length[2];
    const bool rows1 = arr.GetCount1() > 1;
    const bool rows2 = arr.GetCount2() > 1;
    // A spacing step in the luminaires' own aiming frame.
    auto step = [&arr](const CVector3D& s) {
        return arr.GetLumPlacement().VectorToLocal(arr.GetPlacement().VectorToWorld(s));
    };
    const CVector3D d1 = step(CVector3D(arr.GetSpacing1(), 0, 0));
    const CVector3D d2 = step(CVector3D(0, arr.GetSpacing2(), 0));
    auto boxOverlap = [&](float bx, float by, float bz) {
        auto hits = [&](const CVector3D& d) {
            return std::fabs(d.x) < bx && std::fabs(d.y) < by && std::fabs(d.z) < bz;
        };
        return (rows1 && hits(d1)) || (rows2 && hits(d2));
    };
    switch (shape.kind) {
    case kShapeNone:
        return (rows1 && arr.GetSpacing1() == 0.0f) || (rows2 && arr.GetSpacing2() == 0.0f);
    case kShapeSphere:
        return (rows1 && arr.GetSpacing1() < l1) || (rows2 && arr.GetSpacing2() < l1);
    case kShapeCylinder: {
        // Both directions are tested as soon as they have two rows: two
        // rows of cylinders too close together overlap as much as three.
        auto hits = [&](const CVector3D& d) {
            return std::hypot(d.x, d.y) < l1 && l2 > std::fabs(d.z);
        };
        if ((rows1 && hits(d1)) || (rows2 && hits(d2)))
            return true;
        return boxOverlap(l1, l2, l3);
    }
    case kShapeBox:
        return boxOverlap(l1, l2, l3);
    default:
        return false;
    }
}
