//-----------------------------------------------------------------------------
// The scene builder's scenes: the project's objects in drawing order and the
// result scenes of a calculation, with their bounds and view transform.
//-----------------------------------------------------------------------------
#include "app/scene_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/model_coordinator.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_axes.h"
#include "drawing/draw_color_legend_obj.h"
#include "drawing/draw_drawing.h"
#include "drawing/draw_field.h"
#include "drawing/draw_filled_iso_obj.h"
#include "drawing/draw_graphical_table_obj.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_iso_obj.h"
#include "drawing/draw_lum.h"
#include "drawing/draw_mountain_obj.h"
#include "drawing/draw_observer.h"
#include "drawing/draw_obstacle.h"
#include "drawing/draw_orientation.h"
#include "drawing/draw_rep_axes.h"
#include "drawing/draw_room.h"
#include "drawing/draw_screen_axes.h"
#include "model/calc_pres_opt.h"
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGridGreen = RGB(0, 255, 0);
constexpr COLORREF kObserverPurple = RGB(128, 0, 128);
constexpr size_t kArrayGrowth = 100;
// A luminaire at the end of a road field's stretch, to a centimetre.
constexpr double kRoadStretchToleranceM = 0.01;

// Calls f for every element, last first.
template <class List, class F> void ForEachBackwards(const List& list, F f) {
    for (int16_t i = static_cast<int16_t>(list.GetCount() - 1); i >= 0; --i)
        f(list.GetAt(i));
}

// A luminaire shown with the switching mode: a member itself or through
// its arrangement. Without a mode every luminaire shows.
bool ShowsLum(const CSwiMod* mode, const CLum* lum) {
    if (!mode)
        return true;
    if (mode->GetLums().Find(lum) >= 0)
        return true;
    return lum->GetArrangement() && mode->GetArrs().Find(lum->GetArrangement()) >= 0;
}

} // namespace

void DeleteDrawObjects(CDrawObjArray& objects) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete *it;
}

bool ContainsRoomObject(const CDrawObjArray& objects) {
    for (const CDrawObj* obj : objects)
        if (obj->GetType() == kDrawRoom)
            return true;
    return false;
}

const CCalcPresSettings& CSceneBuilder::SettingsFor(const CCalc* calc, int is3D) const {
    if (calc)
        return calc->GetPresOpt().GetSettings();
    const CProjOpt& options = m_project->GetProjOpt();
    return is3D ? options.view3D : options.view2D;
}

void CSceneBuilder::BuildResultScene(int kind, CDrawObjArray& objects, int is3D, int report,
                                     CCalc* calc, CModelCoordinator* coordinator) const {
    DeleteDrawObjects(objects);
    objects.clear();
    objects.reserve(kArrayGrowth);
    CCalcPresSettings settings = SettingsFor(calc, is3D);
    if (is3D)
        settings.axes = 0;
    if (kind == kSceneProject) {
        BuildProjectScene(settings, nullptr, report, objects, coordinator);
        return;
    }
    if (!calc)
        return;
    switch (kind) {
    case kSceneIsoLines:
        BuildProjectScene(settings, calc, report, objects, coordinator);
        objects.push_back(new CDrawIsoObj(calc, 1, kBlack));
        break;
    case kSceneFilledIso:
        // The areas go first so that everything else lies on them.
        objects.push_back(new CDrawFilledIsoObj(calc, 1, kBlack));
        BuildProjectScene(settings, calc, report, objects, coordinator);
        // The legend follows the presentation's own switch, whichever way
        // the levels are chosen.
        if (calc->GetPresOpt().GetColorLegend() != 0)
            objects.push_back(new CDrawColorLegendObj(calc));
        break;
    case kSceneGraphicalTable: {
        AppendGrids(settings, calc, 0, objects);
        CCalcPresSettings withoutGrids = settings;
        withoutGrids.ownGrid = withoutGrids.otherGrids = 0;
        BuildProjectScene(withoutGrids, calc, report, objects, coordinator);
        objects.push_back(new CDrawGraphicalTableObj(calc, 1, kBlack));
        break;
    }
    case kSceneMountain: {
        CGrid* grid = calc->GetDefinition().GetGrid();
        if (settings.ownGrid && grid)
            objects.push_back(new CDrawGridObj(grid, 0, 0, 1, kGridGreen));
        objects.push_back(new CDrawMountainObj(calc, 1, kBlack));
        if (settings.axes)
            objects.push_back(new CDrawAxesObj(calc, 1, kBlack));
        if (settings.ownField && grid && grid->GetField())
            objects.push_back(new CDrawFieldObj(grid->GetField(), 1, kBlack));
        break;
    }
    default:
        break;
    }
}

void CSceneBuilder::AppendGrids(const CCalcPresSettings& settings, const CCalc* calc,
                                int ownWithoutPoints, CDrawObjArray& objects) const {
    const CGrid* own = calc ? calc->GetDefinition().GetGrid() : nullptr;
    ForEachBackwards(m_project->GetGrids(), [&](const CGrid* grid) {
        const bool isOwn = !calc || grid == own;
        if (!(isOwn ? settings.ownGrid : settings.otherGrids))
            return;
        auto* obj = new CDrawGridObj(grid, 0, 0, 1, kGridGreen);
        // The calculation's own grid only takes part in fitting here.
        if (calc && isOwn && ownWithoutPoints)
            obj->SetPointsFlag(0);
        objects.push_back(obj);
    });
}

void CSceneBuilder::AppendLums(const CCalcPresSettings& settings, const CCalc* calc,
                               CDrawObjArray& objects, CModelCoordinator* coordinator) const {
    const CProjOpt& options = m_project->GetProjOpt();
    const CSwiMod* mode = calc ? calc->GetDefinition().GetSwiMod() : options.shownSwiMod;
    const CGrid* grid = calc ? calc->GetDefinition().GetGrid() : nullptr;
    const CPlacement& aimingPlane = grid ? grid->GetFrame() : options.aimingPlane;
    ForEachBackwards(m_project->GetLums(), [&](const CLum* lum) {
        if (!ShowsLum(mode, lum))
            return;
        const int index = m_project->GetLumTypeIndex(lum->GetLumType());
        const COLORREF color = LumTypeColor(index);
        char label = 0;
        if (settings.luminaireCodes && coordinator)
            label = coordinator->LumTypeCode(lum->GetLumType());
        if (label == ' ')
            label = 0;
        if (settings.aimingArrows)
            objects.push_back(new CDrawAimArrowObj(lum, aimingPlane, index, 0, color));
        objects.push_back(new CDrawLumObj(lum, settings.luminaireDetail, label, 1, color));
    });
}

void CSceneBuilder::BuildProjectScene(const CCalcPresSettings& settings, CCalc* calc, int report,
                                      CDrawObjArray& objects,
                                      CModelCoordinator* coordinator) const {
    AppendGrids(settings, calc, 1, objects);

    const CGrid* ownGrid = calc ? calc->GetDefinition().GetGrid() : nullptr;
    const CField* ownField = ownGrid ? ownGrid->GetField() : nullptr;
    ForEachBackwards(m_project->GetFields(), [&](const CField* field) {
        const bool isOwn = !calc || field == ownField;
        if (isOwn ? settings.ownField : settings.otherFields)
            objects.push_back(new CDrawFieldObj(field, 1, kBlack));
    });

    if (settings.drawings)
        ForEachBackwards(m_project->GetDrawings(), [&](const CDrawing* drawing) {
            objects.push_back(new CDrawDrawingObj(drawing, 0, kBlack));
        });

    if (settings.luminaires)
        AppendLums(settings, calc, objects, coordinator);

    const CObserver* ownObserver = calc ? calc->GetDefinition().GetObserver() : nullptr;
    ForEachBackwards(m_project->GetObservers(), [&](const CObserver* observer) {
        const bool isOwn = !calc || observer == ownObserver;
        if (isOwn ? settings.ownObserver : settings.otherObservers)
            objects.push_back(new CDrawObsObj(observer, 1, kObserverPurple));
    });

    if (settings.obstacles)
        ForEachBackwards(m_project->GetObstacles(), [&](const CObstacle* obstacle) {
            objects.push_back(new CDrawObstacleObj(obstacle, 1, kBlack));
        });

    if (m_project->HasRoom() && settings.room)
        objects.push_back(
            new CDrawRoomObj(m_project->GetRoom(), 1, settings.workingPlane, kBlack, kBlack));

    if (settings.axes) {
        if (report)
            objects.push_back(new CDrawRepAxesObj(ownGrid, kBlack));
        else
            objects.push_back(new CDrawScreenAxesObj(ownGrid, kBlack, 0));
    } else if (settings.orientationSymbol) {
        objects.push_back(new CDrawOrientationObj(kBlack));
    }
}

bool CSceneBuilder::UsesUserBounds(const CCalc* calc, int is3D) const {
    return SettingsFor(calc, is3D).sizing == static_cast<int16_t>(FigureSizing::Bounded);
}

bool CSceneBuilder::UsesGridBounds(const CCalc* calc, int is3D) const {
    return SettingsFor(calc, is3D).sizing == static_cast<int16_t>(FigureSizing::ZoomedToGrid);
}

bool CSceneBuilder::UsesRoadFieldBounds(const CCalc* calc, int is3D) const {
    return calc && calc->GetRoadGenerated() && calc->GetDefinition().GetGrid() &&
           !UsesUserBounds(calc, is3D) && !UsesGridBounds(calc, is3D);
}

bool CSceneBuilder::HasSceneBounds(const CCalc* calc, int is3D) const {
    return UsesUserBounds(calc, is3D) || (calc && UsesGridBounds(calc, is3D)) ||
           UsesRoadFieldBounds(calc, is3D);
}

void CSceneBuilder::GetSceneBounds(CVector3D& first, CVector3D& second, const CCalc* calc,
                                   int is3D) const {
    const CCalcPresSettings& settings = SettingsFor(calc, is3D);
    if (UsesUserBounds(calc, is3D)) {
        first = settings.lowerLeft;
        second = settings.upperRight;
    } else if (UsesGridBounds(calc, is3D) && calc) {
        first = calc->GetCornerA();
        second = calc->GetCornerD();
    } else if (UsesRoadFieldBounds(calc, is3D)) {
        RoadFieldBounds(*calc, first, second);
    }
}

void CSceneBuilder::RoadFieldBounds(const CCalc& calc, CVector3D& first, CVector3D& second) const {
    // The field the grid is coupled to, or the grid's own corners.
    std::vector<CVector3D> points;
    const CGrid& grid = *calc.GetDefinition().GetGrid();
    const CField* field = grid.GetField();
    if (field && grid.GetCoupling() == static_cast<int16_t>(GridCoupling::Field)) {
        const float w = field->GetWidth(), l = field->GetLength();
        points = {field->RectangleToWorld(0, 0), field->RectangleToWorld(w, 0),
                  field->RectangleToWorld(0, l), field->RectangleToWorld(w, l)};
    } else {
        const CVector3D a = grid.GetPointA(), b = grid.GetPointB(), c = grid.GetPointC();
        points = {a, b, c, b + c - a};
    }
    // Along the road is the grid's A-C direction; the generated luminaires
    // standing within the field's stretch of it light the field.
    const CPlacement& frame = grid.GetFrame();
    double low = 0.0, high = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double y = frame.ToLocal(points[i]).y;
        low = i == 0 ? y : std::min(low, y);
        high = i == 0 ? y : std::max(high, y);
    }
    ForEachBackwards(m_project->GetLums(), [&](const CLum* lum) {
        if (!lum->IsRoadGenerated())
            return;
        for (int i = 0; i < lum->GetPlacementCount(); ++i) {
            const double y = frame.ToLocal(lum->GetPosition(i)).y;
            if (y >= low - kRoadStretchToleranceM && y <= high + kRoadStretchToleranceM)
                points.push_back(lum->GetPosition(i));
        }
    });
    first = second = points.front();
    for (const CVector3D& p : points) {
        first = CVector3D(std::min(first.x, p.x), std::min(first.y, p.y), std::min(first.z, p.z));
        second =
            CVector3D(std::max(second.x, p.x), std::max(second.y, p.y), std::max(second.z, p.z));
    }
}

float CSceneBuilder::GetScaleFactor(const CCalc* calc, int is3D) const {
    return UsesGridBounds(calc, is3D) ? SettingsFor(calc, is3D).scaleFactor : 1.0f;
}

void CSceneBuilder::GetResultViewTransform(CPlacement& placement, int kind, const CCalc& calc) {
    placement = calc.GetResultFrame();
    if (kind != kSceneMountain)
        return;
    const CVector3D diagonal = placement.ToWorld(CVector3D(1, 1, 0));
    placement.SetAimPoint(placement.ToWorld(CVector3D(-1, 1, -1)), kAimTilt90, placement.GetSpin());
    const CVector3D s = placement.ToLocal(diagonal);
    placement.AddSpin(std::atan2(static_cast<double>(s.y), static_cast<double>(s.x)));
}
