//-----------------------------------------------------------------------------
// The project root: edits of records that belong to the project. A change
// compares the edited copy with the stored record first and invalidates
// exactly the results the difference affects; a deletion also deletes the
// records that depend on the deleted one.
//-----------------------------------------------------------------------------
#include "project/proj_data.h"

#include "calc/room.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/ti_calculation.h"

namespace {

// Road carriageways: the field types a threshold-increment view may target.
bool IsCarriageway(int16_t type) {
    return type == static_cast<int16_t>(FieldType::SingleCarriageway) ||
           type == static_cast<int16_t>(FieldType::DualCarriageway);
}

// Exact comparison, component by component.
bool Differs(const CVector3D& a, const CVector3D& b) {
    // No tolerance is applied: 2.0 against 2.001 counts as a difference and makes the callers drop
    // results. A NaN component differs even from itself, so it reads as changed each time.
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

} // namespace

// The walk runs from the last entry to the first because a removal shifts the later entries down;
// going upwards would skip the one after each deletion. An empty list starts at -1, so the loop
// body never runs, which relies on the index being signed.
void CProjData::DeleteCalcsWhere(const std::function<bool(const CCalc&)>& test) {
    for (int16_t i = static_cast<int16_t>(m_calcs.GetCount() - 1); i >= 0; --i)
        if (test(*m_calcs.GetAt(i)))
            delete m_calcs.RemoveAt(i);
}

// --- room ----------------------------------------------------------------------------

// Dimensions, position, accuracy and divisions, and the reflectances take
// part in the results; the working plane, the required illuminance, the UGR
// switch and the border zones do not.
void CProjData::ChangeRoom(const CRoom& edited) {
    // A project may have no room yet; one is made first so that the comparison below has a stored
    // record to read.
    if (!m_room)
        EnsureRoom();
    // This is a reference to the stored room, not a copy, so every comparison has to be finished
    // before the assignment further down. After it, old and new could no longer be told apart.
    const CRoom& s = *m_room;
    bool changed =
        s.GetWidth() != edited.GetWidth() || s.GetLength() != edited.GetLength() ||
        s.GetHeight() != edited.GetHeight() || Differs(s.GetPosition(), edited.GetPosition()) ||
        s.GetAccuracy() != edited.GetAccuracy() || s.GetDivisionsX() != edited.GetDivisionsX() ||
        s.GetDivisionsY() != edited.GetDivisionsY() || s.GetDivisionsZ() != edited.GetDivisionsZ();
    // The surfaces are compared only while no difference is known; the first one ends the loop.
    for (int i = 0; i < kRoomSurfaces && !changed; ++i)
        changed = s.GetReflectance(i) != edited.GetReflectance(i);
    // The edited room is stored in either case. An edit of the working plane alone, for example,
    // reaches the record here while every result stays valid.
    m_room->Assign(edited);
    if (changed)
        InvalidateRoomDependents();
}

// Nothing is deleted here, only marked as out of date. The obtrusive-light calculations go as a
// whole, whereas for the ordinary ones the argument 0 narrows the call; other callers pass 1 to
// reach them all.
void CProjData::InvalidateRoomDependents() {
    m_swiMods.InvalidateRoomResults();
    // Only the calculations with indirect light use the room.
    m_calcs.InvalidateAll(0);
    m_miCalcs->InvalidateAll();
    m_tiCalcs->InvalidateAll();
}

// --- luminaire types -----------------------------------------------------------------

int16_t CProjData::DeleteLumType(int16_t index) {
    // Returns 0 and changes nothing for an index outside the list, and 1 once the type is gone.
    if (index < 0 || index >= m_lumTypes.GetCount())
        return 0;
    CLumType* type = m_lumTypes.GetAt(index);
    // Everything that points to the type is cleared away before the type itself: luminaires,
    // arrangements, the road profile's list and the road schemes. Deleting the type earlier would
    // leave these with a dangling pointer.
    for (int16_t i = static_cast<int16_t>(m_lums.GetCount() - 1); i >= 0; --i) {
        if (m_lums.GetAt(i)->GetLumType() != type)
            continue;
        CLum* lum = m_lums.GetAt(i);
        // The modes affected are found by their membership, and RemoveLum ends that membership, so
        // the invalidation has to come first. RemoveLum then hands the luminaire back for
        // deletion.
        InvalidateLumResults(lum);
        delete RemoveLum(lum);
    }
    for (int16_t i = static_cast<int16_t>(m_arrs.GetCount() - 1); i >= 0; --i)
        if (m_arrs.GetAt(i)->GetLumType() == type)
            delete RemoveArr(m_arrs.GetAt(i));
    // The profile's types are edited in a local list and written back only if the type was among
    // them; otherwise the profile is not touched.
    CListLumType types;
    types.AddAll(m_roadProfile.GetLumTypes());
    const int16_t inProfile = types.Find(type);
    if (inProfile >= 0) {
        types.RemoveAt(inProfile);
        m_roadProfile.SetLumTypes(types);
    }
    types.RemoveAll();
    // A scheme must not keep a type that is about to be deleted.
    for (int16_t i = 0; i < m_roadSchemes.GetCount(); ++i)
        if (m_roadSchemes.GetAt(i)->GetLumType() == type)
            m_roadSchemes.GetAt(i)->SetLumType(nullptr);
    delete m_lumTypes.RemoveAt(index);
    return 1;
}

// --- options -------------------------------------------------------------------------

void CProjData::ApplyProjOpt(const CProjOpt& options) {
    // The reference reads the live options, so the four differences are taken before the new
    // options overwrite them. Later on, both sides would compare equal.
    const CProjOpt& s = *m_projOpt;
    const bool interpolation = s.interpolationMode != options.interpolationMode;
    const bool subSources = s.lumSplitUp != options.lumSplitUp;
    const bool maintenance = s.maintenanceFactor != options.maintenanceFactor;
    const bool dimming = s.lightRegulation != options.lightRegulation;
    *m_projOpt = options;
    // A new interpolation mode drops the calculations, the road schemes and the obtrusive-light
    // results, but the room results of the switching modes stay.
    if (interpolation) {
        m_calcs.InvalidateAll(1);
        InvalidateRoadSchemes(nullptr);
        m_miCalcs->InvalidateAll();
        m_tiCalcs->InvalidateAll();
    }
    // Split-up and maintenance factor reach further than interpolation and take the room results
    // of the modes as well. With neither changed the pass count is 0 and nothing is dropped.
    for (int pass = 0; pass < int(subSources) + int(maintenance); ++pass)
        InvalidateEveryResult();
    if (!dimming)
        return;
    // The new switch applies to every member; only modes with a member below
    // full output light differently now.
    const int16_t d = m_projOpt->lightRegulation;
    // The switch is kept in three places that have to agree: on the mode, where members added
    // later pick it up, and as a flag on each arrangement entry and each luminaire entry.
    for (int16_t m = static_cast<int16_t>(m_swiMods.GetCount() - 1); m >= 0; --m) {
        CSwiMod* mode = m_swiMods.GetAt(m);
        mode->SetDimming(d);
        for (int16_t i = static_cast<int16_t>(mode->GetArrs().GetCount() - 1); i >= 0; --i)
            mode->GetArrs().SetFlag(i, d);
        bool dimmed = false;
        for (int16_t i = static_cast<int16_t>(mode->GetLums().GetCount() - 1); i >= 0; --i) {
            mode->GetLums().SetFlag(i, d);
            // Levels of 1.0 and 0.5 make this true, while a mode with 1.0 throughout keeps its
            // results. The walk does not stop at the first dimmed luminaire, because the remaining
            // entries still need their flag.
            dimmed = dimmed || mode->GetLums().GetLevel(i) != 1.0f;
        }
        if (dimmed)
            InvalidateSwiModResults(mode);
    }
}

// The null mode stands for all modes and covers their room results and the calculations. The road
// schemes are not part of that call and need their own.
void CProjData::InvalidateEveryResult() {
    InvalidateSwiModResults(nullptr);
    InvalidateRoadSchemes(nullptr);
    m_miCalcs->InvalidateAll();
    m_tiCalcs->InvalidateAll();
}

// --- fields --------------------------------------------------------------------------

void CProjData::ChangeField(int16_t index, const CField& edited) {
    if (index < 0 || index >= m_fields.GetCount())
        return;
    CField* s = m_fields.GetAt(index);
    const CPlacement& sp = s->GetPlacement();
    const CPlacement& ep = edited.GetPlacement();
    // Only size, position and angles count as geometry. Lanes, type, driving side and the like are
    // compared separately below, since they change the record without moving the surface.
    const bool geometry = s->GetWidth() != edited.GetWidth() ||
                          s->GetLength() != edited.GetLength() ||
                          Differs(sp.GetPosition(), ep.GetPosition()) ||
                          sp.GetRot() != ep.GetRot() || sp.GetTilt90() != ep.GetTilt90() ||
                          sp.GetTilt0() != ep.GetTilt0() || sp.GetSpin() != ep.GetSpin();
    // Threshold-increment views aimed at this field are settled first, while the old record is
    // still in place. If the edited type is no carriageway the view has lost its target and is
    // deleted; otherwise it is only invalidated, and only when the geometry moved.
    for (int16_t i = static_cast<int16_t>(m_tiCalcs->GetCount() - 1); i >= 0; --i) {
        if (m_tiCalcs->GetAt(i)->GetViewTarget() != s)
            continue;
        if (!IsCarriageway(edited.GetType()))
            DeleteTICalc(i);
        else if (geometry)
            m_tiCalcs->GetAt(i)->Invalidate();
    }
    // With nothing changed at all, the grids are not regenerated and the plot data survives. A new
    // name alone is enough to go on.
    if (!geometry && s->GetName() == edited.GetName() && s->GetLanes() == edited.GetLanes() &&
        s->GetType() == edited.GetType() && s->GetDrivingSide() == edited.GetDrivingSide() &&
        s->GetCentralReserve() == edited.GetCentralReserve() &&
        s->GetSideWidth() == edited.GetSideWidth() &&
        s->GetSquareWidth() == edited.GetSquareWidth() && s->GetRadius() == edited.GetRadius())
        return;
    *s = edited;
    // The grids laid out over the field follow it.
    for (int16_t i = static_cast<int16_t>(m_grids.GetCount() - 1); i >= 0; --i) {
        // Grids that are not coupled to this field, or have no point rule, keep their points. The
        // field was overwritten in place, so the pointer comparison still finds its grids and they
        // now see the new values.
        const CGrid& grid = *m_grids.GetAt(i);
        if (grid.GetCoupling() != static_cast<int16_t>(GridCoupling::Field) ||
            grid.GetField() != s ||
            grid.GetRule().GetMethod() == static_cast<int16_t>(PointRuleMethod::NoRule))
            continue;
        // The new layout is built in a copy so that ChangeGrid can compare it with the stored
        // grid. Regenerating the stored grid directly would leave no difference to find, and its
        // calculations would keep outdated results.
        CGrid copy(grid);
        copy.RegenerateFromField();
        copy.ScaleShapesFrom(grid);
        ChangeGrid(i, copy);
    }
    for (int16_t i = static_cast<int16_t>(m_calcs.GetCount() - 1); i >= 0; --i) {
        CCalc& calc = *m_calcs.GetAt(i);
        const CGrid* grid = calc.GetDefinition().GetGrid();
        if (!grid || grid->GetCoupling() != static_cast<int16_t>(GridCoupling::Field) ||
            grid->GetField() != s)
            continue;
        // Plot data goes after any stored change, even a new name. The computed values are dropped
        // here only for road luminance, and only when the geometry changed; other kinds depend on
        // what ChangeGrid found.
        calc.ClearPlotData();
        if (geometry &&
            calc.GetDefinition().GetKind() == static_cast<int16_t>(CalcKind::RoadLuminance))
            calc.Invalidate(1);
    }
}

void CProjData::DeleteField(int16_t index) {
    if (index < 0 || index >= m_fields.GetCount())
        return;
    CField* field = m_fields.GetAt(index);
    // Grids and threshold-increment views hold plain pointers to the field, so they are dealt with
    // before it is deleted. A grid still coupled to it goes together with its calculations.
    for (int16_t i = static_cast<int16_t>(m_grids.GetCount() - 1); i >= 0; --i) {
        CGrid* grid = m_grids.GetAt(i);
        if (grid->GetField() != field)
            continue;
        if (grid->GetCoupling() == static_cast<int16_t>(GridCoupling::Field))
            DeleteGrid(i);
        else
            grid->SetField(nullptr); // no longer laid out over it: just forget it
    }
    for (int16_t i = static_cast<int16_t>(m_tiCalcs->GetCount() - 1); i >= 0; --i)
        if (m_tiCalcs->GetAt(i)->GetViewTarget() == field)
            DeleteTICalc(i);
    delete m_fields.RemoveAt(index);
}

// --- grids, calculations, drawings ---------------------------------------------------

void CProjData::ChangeGrid(int16_t index, const CGrid& edited) {
    if (index < 0 || index >= m_grids.GetCount())
        return;
    // The stored grid is later overwritten in place, so its address stays the same and the
    // calculations that refer to it remain attached. All differences are collected before that
    // point.
    CGrid* s = m_grids.GetAt(index);
    const bool definition =
        s->GetPointA() != edited.GetPointA() || s->GetPointB() != edited.GetPointB() ||
        s->GetPointC() != edited.GetPointC() || s->GetOtherSide() != edited.GetOtherSide() ||
        s->GetPointsAB() != edited.GetPointsAB() || s->GetPointsAC() != edited.GetPointsAC();
    const bool coupling = s->GetCoupling() != edited.GetCoupling();
    // The corners are compared apart from the defining points, because they decide about plot data
    // only. Going from 10 to 20 points along AB with the same corners sets the definition flag but
    // not this one.
    CVector3D sc[4], ec[4];
    s->GetCorners(sc[0], sc[1], sc[2], sc[3]);
    edited.GetCorners(ec[0], ec[1], ec[2], ec[3]);
    bool corners = false;
    for (int i = 0; i < 4; ++i)
        corners = corners || sc[i] != ec[i];
    const CListShape& ss = s->GetShapes();
    const CListShape& es = edited.GetShapes();
    bool shapes = ss.GetCount() != es.GetCount();
    // Shapes are compared pairwise by position, and only if both lists have the same length, so
    // the index is in range for both. The same shapes in another order therefore count as a
    // change.
    for (int16_t i = 0; i < ss.GetCount() && !shapes; ++i)
        shapes = !ss.GetAt(i)->IsEqual(*es.GetAt(i));
    *s = edited;
    for (int16_t i = static_cast<int16_t>(m_calcs.GetCount() - 1); i >= 0; --i) {
        CCalc& calc = *m_calcs.GetAt(i);
        if (calc.GetDefinition().GetGrid() != s)
            continue;
        if (definition) {
            // The definition takes the grid's direction anew.
            CCalcDef def(calc.GetDefinition());
            // The grid already holds the edited values here, so setting it again in the copied
            // definition picks up the new ones. Doing this before the assignment would take the
            // old direction.
            def.SetGrid(s);
            calc.SetDefinition(def);
            calc.Invalidate(1);
        }
        if (coupling || corners)
            calc.ClearPlotData();
        if (shapes)
            calc.Invalidate(1);
    }
}

void CProjData::DeleteGrid(int16_t index) {
    if (index < 0 || index >= m_grids.GetCount())
        return;
    // The calculations go first, since their definitions point to the grid.
    const CGrid* grid = m_grids.GetAt(index);
    DeleteCalcsWhere([grid](const CCalc& calc) { return calc.GetDefinition().GetGrid() == grid; });
    delete m_grids.RemoveAt(index);
}

// The values are copied into the stored object rather than replacing it, so pointers to that
// calculation stay good. An index outside the list is ignored.
void CProjData::SetCalc(int16_t index, const CCalc& calc) {
    if (index >= 0 && index < m_calcs.GetCount())
        m_calcs.GetAt(index)->Copy(calc);
}

void CProjData::DeleteCalc(int16_t index) {
    delete m_calcs.RemoveAt(index);
}

void CProjData::SortCalcsLike(const CListCalc& order) {
    m_calcs.SortLike(order);
}

void CProjData::DeleteDrawing(int16_t index) {
    delete m_drawings.RemoveAt(index);
}

// --- observers -----------------------------------------------------------------------

void CProjData::SetObserverName(int16_t index, const std::string& name) {
    if (index >= 0 && index < m_observers.GetCount())
        m_observers.GetAt(index)->SetName(name);
}

void CProjData::MoveObserver(int16_t index, const CVector3D& position) {
    if (index < 0 || index >= m_observers.GetCount())
        return;
    CObserver* observer = m_observers.GetAt(index);
    // An observer put back on exactly the same spot costs no results.
    if (!(position != observer->GetPosition()))
        return;
    for (int16_t i = static_cast<int16_t>(m_calcs.GetCount() - 1); i >= 0; --i)
        if (m_calcs.GetAt(i)->GetDefinition().GetObserver() == observer)
            m_calcs.GetAt(i)->Invalidate(1);
    // The null mode leaves the observer as the only criterion, so obtrusive-light calculations of
    // other observers keep their results.
    InvalidateObtrusiveOf(observer, nullptr);
    observer->SetPosition(position);
}

void CProjData::DeleteObserver(int16_t index) {
    if (index < 0 || index >= m_observers.GetCount())
        return;
    const CObserver* observer = m_observers.GetAt(index);
    // Whatever names the observer is deleted before the observer itself, in all three calculation
    // lists.
    DeleteObtrusiveOf(observer, nullptr);
    DeleteCalcsWhere(
        [observer](const CCalc& calc) { return calc.GetDefinition().GetObserver() == observer; });
    delete m_observers.RemoveAt(index);
}

int16_t CProjData::IsObserverUsed(const CObserver* observer) const {
    // One generic test serves both obtrusive-light lists, whose elements name their observer
    // directly; an ordinary calculation names it through its definition and needs a test of its
    // own.
    const auto names = [observer](const auto& c) { return c.GetObserver() == observer; };
    return AnyElement(m_calcs,
                      [observer](const CCalc& c) {
                          return c.GetDefinition().GetObserver() == observer;
                      }) ||
           AnyElement(*m_miCalcs, names) || AnyElement(*m_tiCalcs, names);
}

// --- obstacles -----------------------------------------------------------------------

int16_t CProjData::AddObstacle(CObstacle* obstacle) {
    // The capacity is checked before anything is invalidated, so a refused obstacle costs no
    // results. On 0 the obstacle has not been taken and stays with the caller.
    if (!obstacle || m_obstacles.GetCount() >= kMaxListCount)
        return 0;
    if (obstacle->GetCastsShadow())
        InvalidateAllCalcResults();
    return m_obstacles.Add(obstacle);
}

void CProjData::ChangeObstacle(int16_t index, const CObstacle& edited) {
    if (index < 0 || index >= m_obstacles.GetCount())
        return;
    CObstacle* s = m_obstacles.GetAt(index);
    // The kind is kept by every edit: each kind has a dialog of its own.
    const bool changed =
        s->GetCastsShadow() != edited.GetCastsShadow() ||
        s->GetTransparency() != edited.GetTransparency() || s->GetHeight() != edited.GetHeight() ||
        s->GetWidth() != edited.GetWidth() ||
        s->GetPlacement().IsDifferent(edited.GetPlacement()) ||
        !s->GetOutline().IsEqual(edited.GetOutline()) || s->GetRadius() != edited.GetRadius() ||
        s->GetLength() != edited.GetLength() ||
        s->GetSymmetryOrigin() != edited.GetSymmetryOrigin() ||
        s->GetSymmetry() != edited.GetSymmetry();
    if (!changed && s->GetName() == edited.GetName())
        return;
    // Turning the shadow on or off matters either way, as the old results contain the old state.
    // Moving an obstacle that casts no shadow before or after the edit is stored without dropping
    // results.
    if (s->GetCastsShadow() != edited.GetCastsShadow() || (s->GetCastsShadow() && changed))
        InvalidateAllCalcResults();
    *s = edited;
}

void CProjData::DeleteObstacleAt(int16_t index) {
    if (index < 0 || index >= m_obstacles.GetCount())
        return;
    // An obstacle without a shadow had no part in the results, so they outlast it.
    if (m_obstacles.GetAt(index)->GetCastsShadow())
        InvalidateAllCalcResults();
    delete m_obstacles.RemoveAt(index);
}

void CProjData::DeleteObstacle(CObstacle* obstacle) {
    // An obstacle that is not in the list gives a negative index, which the range check turns into
    // no action.
    DeleteObstacleAt(m_obstacles.Find(obstacle));
}

// --- obtrusive-light calculations ----------------------------------------------------

void CProjData::DeleteMICalc(int16_t index) {
    delete m_miCalcs->RemoveAt(index);
}

void CProjData::DeleteTICalc(int16_t index) {
    delete m_tiCalcs->RemoveAt(index);
}

void CProjData::DeleteAllMICalcs() {
    // Each step removes the entry that is last at that moment: with three entries the indices are
    // 2, 1 and 0, and no remaining entry has to move.
    for (int16_t i = static_cast<int16_t>(m_miCalcs->GetCount() - 1); i >= 0; --i)
        DeleteMICalc(i);
}

void CProjData::DeleteAllTICalcs() {
    for (int16_t i = static_cast<int16_t>(m_tiCalcs->GetCount() - 1); i >= 0; --i)
        DeleteTICalc(i);
}
