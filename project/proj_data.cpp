//-----------------------------------------------------------------------------
// The project root: construction, the project file body (class 69), the
// room, the road-design services, the range checks and the counts.
//-----------------------------------------------------------------------------
#include "project/proj_data.h"

#include <algorithm>

#include "base/obj_archive.h"
#include "calc/room.h"
#include "model/cost_params.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "project/bounded_fields.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/ti_calculation.h"

namespace {

// Versions of the project record that added parts of the body.
constexpr int16_t kTagWithFields = 6903; // room by reference, fields, R-tables
constexpr int16_t kTagWithRoad = 6904;   // road schemes and profile
// This tag adds no list to the body; Read uses it to decide whether the schemes take their finance
// values from the project's cost parameters.
constexpr int16_t kTagOwnFinance = 6905; // schemes keep their finance values
constexpr int16_t kTagWithObstacles = 6906;
constexpr int16_t kTagWithObtrusive = 6907; // MI and TI calculations

// Removes and deletes every element of a list the project owns.
template <class List> void DeleteElements(List& list) {
    // Runs from the last element to the first, so removing one does not shift those still to come.
    // With three elements i goes 2, 1, 0; for an empty list it starts at -1 and the loop does not
    // run.
    for (int16_t i = static_cast<int16_t>(list.GetCount() - 1); i >= 0; --i)
        delete list.RemoveAt(i);
}

// Luminaire count of a luminaire: its quantity for each of its placements.
int32_t LumCount(const CLum& lum) {
    // Widened before multiplying, so the product is formed in 32 bits. A quantity of 2 with 8
    // placements counts as 16.
    return static_cast<int32_t>(lum.GetQuantity()) * lum.GetPlacementCount();
}

} // namespace

// The records and the two obtrusive-light lists exist from here on, which is why the getters and
// Read dereference them without a test. The room pointer stays null until EnsureRoom or Read sets
// it.
CProjData::CProjData()
    : m_projOpt(std::make_unique<CProjOpt>()), m_projInfo(std::make_unique<CProjInfo>()),
      m_costParams(std::make_unique<CCostParams>()), m_repLayout(std::make_unique<CRepLayout>()),
      m_miCalcs(std::make_unique<CListMICalculation>()),
      m_tiCalcs(std::make_unique<CListTICalculation>()) {}

CProjData::~CProjData() {
    // The lists do not delete their elements, so a list added to the project needs its own line
    // here or its elements leak.
    m_room.reset();
    DeleteElements(m_fields);
    DeleteElements(m_drawings);
    DeleteElements(m_lumTypes);
    DeleteElements(m_lums);
    DeleteElements(m_arrs);
    DeleteElements(m_swiMods);
    DeleteElements(m_grids);
    DeleteElements(m_rTables);
    DeleteElements(m_observers);
    DeleteElements(m_obstacles);
    DeleteElements(m_calcs);
    DeleteElements(m_roadSchemes);
    DeleteElements(*m_miCalcs);
    DeleteElements(*m_tiCalcs);
}

// --- persistence ---------------------------------------------------------------------

// The body, in this order: room, options, information, cost parameters,
// report layout, fields (6903), drawings, luminaire types, luminaires,
// arrangements, switching modes, grids, R-tables (6903), observers,
// calculations, road schemes with the current index and the profile (6904),
// obstacles (6906), MI and TI calculations (6907). Every element a list
// reads becomes the project's; references between them are checked for
// their class by the archive. A file's current road scheme that names no
// scheme reads as none.
int16_t CProjData::Read(CObjArchive& ar) {
    const int16_t stored = ar.ReadObjectHeader(this);
    // The integer division accepts tags up to 6999: 6950 / 100 is 69, while 7001 / 100 is 70 and
    // is refused. Anything below 6902 fails the first test.
    if (stored < kOldestArchiveTag || stored / 100 != kClassNumber)
        return 0;
    // The steps below compare this capped tag, not the stored one.
    const int16_t tag = std::min(stored, kArchiveTag);
    if (tag < kTagWithFields) {
        // The room's own record, read into the project's room.
        EnsureRoom();
        if (!m_room->Read(ar))
            return 0;
    } else {
        // From 6903 on the file says whether there is a room, so one left from before must not
        // survive the read.
        m_room.reset();
        int32_t roomId = 0;
        CRoom* room = nullptr;
        if (!ar.ReadLong(&roomId) || !ResolveOwnedReference(ar, roomId, room))
            return 0;
        m_room.reset(room);
    }
    // The archive is read front to back, so these calls must keep the order in which Write stores
    // the parts; the first failure ends the read.
    if (!m_projOpt->Read(ar) || !m_projInfo->Read(ar) || !m_costParams->Read(ar) ||
        !m_repLayout->Read(ar))
        return 0;
    if (tag >= kTagWithFields && !m_fields.Read(ar))
        return 0;
    if (!m_drawings.Read(ar) || !m_lumTypes.Read(ar) || !m_lums.Read(ar) || !m_arrs.Read(ar) ||
        !m_swiMods.Read(ar) || !m_grids.Read(ar))
        return 0;
    if (tag >= kTagWithFields && !m_rTables.Read(ar))
        return 0;
    if (!m_observers.Read(ar) || !m_calcs.Read(ar))
        return 0;
    // For older files the current index keeps its initial -1 and the profile its default.
    if (tag >= kTagWithRoad) {
        if (!m_roadSchemes.Read(ar) || !ar.ReadShort(&m_currentRoadScheme) ||
            !m_roadProfile.Read(ar))
            return 0;
        // Checked after the schemes are read, because their number is the upper bound. With three
        // schemes -1 to 2 are kept, while 3 or -2 becomes -1.
        if (m_currentRoadScheme < -1 || m_currentRoadScheme >= m_roadSchemes.GetCount())
            m_currentRoadScheme = -1;
    }
    // Has to follow the R-table list, the calculations and the road schemes: tables already listed
    // are recognised, and both kinds of user are there to be searched.
    AdoptRTables(ar);
    if (tag >= kTagWithObstacles && !m_obstacles.Read(ar))
        return 0;
    if (tag >= kTagWithObtrusive && (!m_miCalcs->Read(ar) || !m_tiCalcs->Read(ar)))
        return 0;
    // Needs the cost parameters, switching modes and road schemes, all read by now.
    if (tag < kTagOwnFinance)
        TakeOldFinanceValues();
    // Comes after all the lists, since it looks up the changed records in them and the
    // invalidation reaches calculations of every kind.
    InvalidateReadChanges(ar);
    // Whatever the archive created must now belong to the project.
    return ar.CountUnclaimed() == 0;
}

void CProjData::AdoptRTables(CObjArchive& ar) {
    // Claim is the last condition on purpose: a table the list has no place for is not claimed, so
    // the ownership count at the end of Read refuses the file. A table shared by two calculations
    // is found by Contains the second time and added once.
    const auto adopt = [&](CRTable* table) {
        if (table && !m_rTables.Contains(table) && m_rTables.GetCount() < kMaxListCount &&
            ar.Claim(table))
            m_rTables.Add(table);
    };
    ForEachElement(m_calcs, [&](const CCalc& calc) { adopt(calc.GetDefinition().GetRTable()); });
    ForEachElement(m_roadSchemes, [&](const CRoadScheme& scheme) { adopt(scheme.GetRTable()); });
}

// Each change names a field and the record it was read into. The field selects what depends on it,
// and the record, compared by address alone, selects the element whose results go. A record found
// in no list invalidates nothing in the cases that look for one.
void CProjData::InvalidateReadChanges(const CObjArchive& ar) {
    // The element of the list that is the record, or null.
    const auto find = [](const auto& list, const void* record) {
        for (int16_t i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i) == record)
                return list.GetAt(i);
        // The null is given the list's own pointer type because both returns of the lambda must
        // deduce the same type.
        return decltype(list.GetAt(0))(nullptr);
    };
    for (const CObjArchive::ReadChange& change : ar.GetReadChanges()) {
        const BoundedField* row = FindBoundedField(change.field);
        // A field the table does not know may feed anything.
        switch (row ? row->feeds : Feeds::Everything) {
        // Neither case reaches the results of other objects, so nothing is invalidated here.
        case Feeds::Nothing:
        case Feeds::OwnResults:
            break;
        case Feeds::Luminaire:
            if (CLum* lum = find(m_lums, change.record))
                InvalidateLumResults(lum);
            break;
        // The loop goes on after a match because several types may point to the same data set, and
        // each of them has to be invalidated. The null test keeps a type without a data set out of
        // the comparison.
        case Feeds::LuminaireType:
            // The type's own fields, or its data set's.
            for (int16_t i = 0; i < m_lumTypes.GetCount(); ++i) {
                CLumType* type = m_lumTypes.GetAt(i);
                if (change.record == type ||
                    (type->GetLumDat() && change.record == type->GetLumDat()))
                    InvalidateLumTypeResults(type);
            }
            break;
        case Feeds::SwitchingMode:
            if (CSwiMod* mode = find(m_swiMods, change.record))
                InvalidateSwiModResults(mode);
            break;
        case Feeds::Room:
            // The null test matters because a project may have no room.
            if (m_room && change.record == m_room.get())
                InvalidateRoomDependents();
            break;
        case Feeds::ShadowingObstacle:
            // An obstacle that casts no shadow leaves the calculation results as they are.
            if (CObstacle* obstacle = find(m_obstacles, change.record);
                obstacle && obstacle->GetCastsShadow())
                InvalidateAllCalcResults();
            break;
        case Feeds::Everything:
            // The break below leaves the switch, not the loop, so the remaining changes are still
            // gone through.
            InvalidateEveryResult();
            break;
        }
    }
}

// Every scheme gets the same four values. The hours are those of the first switching mode: with
// modes of 4000 and 2000 hours, each scheme takes 4000.
void CProjData::TakeOldFinanceValues() {
    // Without a switching mode there are no burning hours to take.
    const float hours = m_swiMods.IsEmpty() ? 0.0f : m_swiMods.GetAt(0)->GetHours();
    const CCostParams& costs = *m_costParams;
    for (int16_t i = 0; i < m_roadSchemes.GetCount(); ++i) {
        CRoadScheme& scheme = *m_roadSchemes.GetAt(i);
        // The cost parameters read within the scheme's bounds.
        scheme.SetEnergyPrice(costs.energyPrice);
        scheme.SetDepreciationYears(costs.amortizationPeriodYears);
        scheme.SetInterestRate(costs.interestRatePercent);
        scheme.SetBurningHours(hours);
    }
}

int16_t CProjData::Write(CObjArchive& ar) const {
    // An R-table in use is stored with the project: it must be one of the
    // project's and hold values its reader accepts.
    const auto unstorable = [this](const CRTable* table) {
        // No table at all is fine; a table in use must pass both tests.
        return table && (!m_rTables.Contains(table) || !table->IsStorable());
    };
    // Checked before the header is written, so a refusal leaves nothing of the project in the
    // archive.
    if (AnyElement(m_calcs,
                   [&](const CCalc& c) { return unstorable(c.GetDefinition().GetRTable()); }) ||
        AnyElement(m_roadSchemes, [&](const CRoadScheme& s) { return unstorable(s.GetRTable()); }))
        return 0;

    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // The header call reports that the project's record is already in the archive; the body must
    // not follow a second time.
    if (written)
        return 1;
    // The reference goes first because Read resolves the room through it. Without a room the
    // reference stands alone, with no record after it.
    if (!ar.WriteReference(m_room.get()) || (m_room && !m_room->Write(ar)))
        return 0;
    if (!m_projOpt->Write(ar) || !m_projInfo->Write(ar) || !m_costParams->Write(ar) ||
        !m_repLayout->Write(ar))
        return 0;
    // No version tests are needed here, since Write stores the newest layout and therefore every
    // part.
    if (!m_fields.Write(ar) || !m_drawings.Write(ar) || !m_lumTypes.Write(ar) ||
        !m_lums.Write(ar) || !m_arrs.Write(ar) || !m_swiMods.Write(ar) || !m_grids.Write(ar))
        return 0;
    // Only the R-tables in use, in project order, in a list of their own.
    CListRTable used;
    for (int16_t i = 0; i < m_rTables.GetCount(); ++i)
        if (IsRTableUsed(m_rTables.GetAt(i)))
            used.Add(m_rTables.GetAt(i));
    // The option reaches the three kinds of calculation; the road schemes are written without it.
    const int16_t saveResults = m_projOpt->saveResults;
    // The chain stops at the first failure, and its order is the one Read expects after the grids.
    const bool ok = used.Write(ar) && m_observers.Write(ar) &&
                    m_calcs.WriteCalcs(ar, saveResults) && m_roadSchemes.Write(ar) &&
                    ar.WriteShort(&m_currentRoadScheme) && m_roadProfile.Write(ar) &&
                    m_obstacles.Write(ar) && m_miCalcs->Write(ar, saveResults) &&
                    m_tiCalcs->Write(ar, saveResults);
    // The temporary list borrows the project's tables, so it is emptied before it goes away. The
    // result is kept in ok so that this happens after a failed write too.
    used.RemoveAll();
    return ok ? 1 : 0;
}

// --- room ----------------------------------------------------------------------------

void CProjData::EnsureRoom() {
    if (!m_room)
        m_room = std::make_unique<CRoom>();
    // Runs for an existing room as well, so a call discards the modes' room results even when no
    // room had to be created. During Read of an old file the modes are not there yet and the loop
    // does nothing.
    for (int16_t i = 0; i < m_swiMods.GetCount(); ++i)
        m_swiMods.GetAt(i)->SetRoom(m_room.get());
}

int16_t CProjData::HasRoom() const {
    // A room object with a zero dimension counts as no room, so GetRoom can return non-null while
    // this gives 0.
    return m_room && m_room->GetWidth() > 0.0f && m_room->GetLength() > 0.0f &&
           m_room->GetHeight() > 0.0f;
}

int16_t CProjData::CheckRoomInLimits(const CRoom& room) const {
    // The limits form a cube from -1000 m to 1000 m on each axis; a room reaching to x = 1010
    // gives kOutsideLimits.
    const CVector3D low(-kProjectLimitM, -kProjectLimitM, -kProjectLimitM);
    const CVector3D high(kProjectLimitM, kProjectLimitM, kProjectLimitM);
    return room.LiesWithin(low, high) ? kInRoom : kOutsideLimits;
}

// --- options -------------------------------------------------------------------------

float CProjData::GetMaintenanceFactor() const {
    return m_projOpt->maintenanceFactor;
}

// --- road design ---------------------------------------------------------------------

int16_t CProjData::HasCurrentRoadScheme() const {
    // SetCurrentRoadSchemeIndex stores its value unchecked, so this test is what keeps a stale or
    // negative index away from the list.
    return m_currentRoadScheme >= 0 && m_currentRoadScheme < m_roadSchemes.GetCount();
}

CRoadScheme* CProjData::GetCurrentRoadScheme() const {
    return HasCurrentRoadScheme() ? m_roadSchemes.GetAt(m_currentRoadScheme) : nullptr;
}

CRoadScheme* CProjData::RemoveRoadScheme(int16_t index) {
    if (index < 0 || index >= m_roadSchemes.GetCount())
        return nullptr;
    // With current index 3, removing scheme 1 makes it 2, removing scheme 3 makes it -1, and
    // removing scheme 4 leaves it at 3.
    if (m_currentRoadScheme == index)
        m_currentRoadScheme = -1;
    else if (m_currentRoadScheme > index)
        --m_currentRoadScheme;
    return m_roadSchemes.RemoveAt(index);
}

void CProjData::InvalidateRoadSchemes(const CLumType* type) {
    bool all = type == nullptr;
    // Looks for one luminaire of the type that the road design did not generate, and stops at the
    // first. Generated ones do not widen the invalidation beyond the schemes of the type.
    for (int16_t i = static_cast<int16_t>(m_lums.GetCount() - 1); i >= 0 && !all; --i) {
        const CLum& lum = *m_lums.GetAt(i);
        if (lum.GetLumType() == type && !lum.IsRoadGenerated())
            all = true;
    }
    for (int16_t i = static_cast<int16_t>(m_roadSchemes.GetCount() - 1); i >= 0; --i) {
        CRoadScheme& scheme = *m_roadSchemes.GetAt(i);
        if (all || scheme.GetLumType() == type)
            scheme.SetComputed(0);
    }
}

void CProjData::SetRoadProfile(const CRoadProfile& profile) {
    // Both tests compare the old profile with the new one, so they must run before the assignment
    // at the end.
    if (m_roadProfile.DiffersForDesign(profile) || m_roadProfile.InvalidatesResults(profile))
        ForEachElement(m_roadSchemes, [](CRoadScheme& s) { s.SetComputed(0); });
    // Independent of the comparison above: the selectors return to 0 whenever the new profile uses
    // a single level, even if it equals the old one.
    if (profile.GetRequirementsUsage() == kRequirementsSingleLevel)
        ForEachElement(m_roadSchemes, [](CRoadScheme& s) { s.SetLevelSelector(0); });
    m_roadProfile = profile;
}

int16_t CProjData::IsRTableUsed(const CRTable* table) const {
    return table && (AnyElement(m_calcs,
                                [table](const CCalc& c) {
                                    return c.GetDefinition().GetRTable() == table;
                                }) ||
                     AnyElement(m_roadSchemes,
                                [table](const CRoadScheme& s) { return s.GetRTable() == table; }));
}

void CProjData::PurgeUnusedRTables() {
    // Backwards, so that a removal does not make the loop skip a table. Pointers to an unused
    // table that a caller still holds are dangling afterwards.
    for (int16_t i = static_cast<int16_t>(m_rTables.GetCount() - 1); i >= 0; --i)
        if (!IsRTableUsed(m_rTables.GetAt(i)))
            delete m_rTables.RemoveAt(i);
}

int16_t CProjData::HasUserLums() const {
    return AnyElement(m_lums, [](const CLum& lum) { return !lum.IsRoadGenerated(); });
}

int16_t CProjData::HasUserCalcs() const {
    return AnyElement(m_calcs, [](const CCalc& calc) { return calc.GetRoadGenerated() == 0; });
}

// Afterwards everything counts as placed by the user: HasUserLums and HasUserCalcs give 1 as soon
// as their lists hold an element, and InvalidateRoadSchemes with a type that has luminaires clears
// every scheme.
void CProjData::ClearRoadGeneratedFlags() {
    ClearCalcRoadGeneratedFlags();
    ClearObserverRoadGeneratedFlags();
    ClearGridRoadGeneratedFlags();
    ClearFieldRoadGeneratedFlags();
    ClearArrRoadGeneratedFlags();
    ClearLumRoadGeneratedFlags();
}

void CProjData::ClearCalcRoadGeneratedFlags() {
    ForEachElement(m_calcs, [](CCalc& calc) { calc.SetRoadGenerated(0); });
}

void CProjData::ClearObserverRoadGeneratedFlags() {
    ForEachElement(m_observers, [](CObserver& observer) { observer.SetGenerated(0); });
}

void CProjData::ClearGridRoadGeneratedFlags() {
    ForEachElement(m_grids, [](CGrid& grid) { grid.SetRoadGenerated(0); });
}

void CProjData::ClearFieldRoadGeneratedFlags() {
    ForEachElement(m_fields, [](CField& field) { field.SetRoadGenerated(0); });
}

void CProjData::ClearArrRoadGeneratedFlags() {
    ForEachElement(m_arrs, [](CArr& arr) { arr.SetRoadGenerated(0); });
}

void CProjData::ClearLumRoadGeneratedFlags() {
    ForEachElement(m_lums, [](CLum& lum) { lum.SetRoadGenerated(0); });
}

// --- range checks --------------------------------------------------------------------

void CProjData::RoomBox(CVector3D& a, CVector3D& b, int16_t& outside) const {
    // The verdict is chosen together with the box. With a room, an object beyond the project
    // limits is therefore still reported as kOutsideRoom.
    if (HasRoom()) {
        a = m_room->GetPosition();
        b = m_room->GetFarCorner();
        outside = kOutsideRoom;
    } else {
        a = CVector3D(-kProjectLimitM, -kProjectLimitM, -kProjectLimitM);
        b = CVector3D(kProjectLimitM, kProjectLimitM, kProjectLimitM);
        outside = kOutsideLimits;
    }
}

// Works for a type with IsInsideBox(a, b). The template is defined in this source file, so other
// files reach it through the typed methods below; a new object type needs one of its own.
template <class T> int16_t CProjData::CheckInRoom(const T& object) const {
    CVector3D a, b;
    int16_t outside = 0;
    RoomBox(a, b, outside);
    return object.IsInsideBox(a, b) ? kInRoom : outside;
}

int16_t CProjData::CheckDrawingInRoom(const CDrawing& drawing) const {
    return CheckInRoom(drawing);
}
int16_t CProjData::CheckArrInRoom(const CArr& arr) const {
    return CheckInRoom(arr);
}
int16_t CProjData::CheckFieldInRoom(const CField& field) const {
    return CheckInRoom(field);
}
int16_t CProjData::CheckGridInRoom(const CGrid& grid) const {
    return CheckInRoom(grid);
}
int16_t CProjData::CheckLumInRoom(const CLum& lum) const {
    return CheckInRoom(lum);
}
int16_t CProjData::CheckObsInRoom(const CObserver& observer) const {
    return CheckInRoom(observer);
}
int16_t CProjData::CheckObstacleInRoom(const CObstacle& obstacle) const {
    return CheckInRoom(obstacle);
}

// Cannot go through CheckInRoom, because the definition needs its grid as a third argument to tell
// whether it lies in the box.
int16_t CProjData::CheckCalcInRoom(const CCalcDef& definition, const CGrid& grid) const {
    CVector3D a, b;
    int16_t outside = 0;
    RoomBox(a, b, outside);
    return definition.IsInsideBox(a, b, grid) ? kInRoom : outside;
}

// --- counts and power ----------------------------------------------------------------

int32_t CProjData::CountLumsOfType(const CLumType* type) const {
    int32_t n = 0;
    // Two luminaires of the type, one with quantity 2 at 3 placements and one with quantity 1 at
    // 4, give 6 + 4 = 10.
    ForEachElement(m_lums,
                   [&](const CLum& lum) { n += lum.GetLumType() == type ? LumCount(lum) : 0; });
    return n;
}

int32_t CProjData::CountIndividualLumsOfType(const CLumType* type) const {
    // A null arrangement selects the luminaires that belong to none, not those of all
    // arrangements.
    return CountLumsOfTypeInArr(type, nullptr);
}

int32_t CProjData::CountLumsOfTypeInArr(const CLumType* type, const CArr* arr) const {
    int32_t n = 0;
    ForEachElement(m_lums, [&](const CLum& lum) {
        n += lum.GetLumType() == type && lum.GetArrangement() == arr ? LumCount(lum) : 0;
    });
    return n;
}

int32_t CProjData::CountLumsOfTypeInSwiMod(const CLumType* type, const CSwiMod& mode) const {
    int32_t n = 0;
    // Counts the mode's members instead of the project's list. A luminaire in two modes is counted
    // in each, so the sum over the modes can exceed CountLumsOfType.
    const CSwiModMemberList<CLum>& members = mode.GetLums();
    for (int16_t i = 0; i < members.GetCount(); ++i)
        if (members.GetAt(i)->GetLumType() == type)
            n += LumCount(*members.GetAt(i));
    return n;
}

int32_t CProjData::CountLumsInSwiMod(const CSwiMod& mode) const {
    int32_t n = 0;
    const CSwiModMemberList<CLum>& members = mode.GetLums();
    for (int16_t i = 0; i < members.GetCount(); ++i)
        n += LumCount(*members.GetAt(i));
    return n;
}

int16_t CProjData::IsArrPowerKnown(const CArr* arr) const {
    // One luminaire of unknown power is enough for 0. An arrangement without luminaires gives 1,
    // and null asks about the individual luminaires.
    return !AnyElement(m_lums, [arr](const CLum& lum) {
        return lum.GetArrangement() == arr && !lum.IsPowerKnown();
    });
}

double CProjData::GetArrPower(const CArr* arr) const {
    double sum = 0.0;
    ForEachElement(m_lums, [&](const CLum& lum) {
        // Luminaires of unknown power are not left out, so the sum is meaningful when
        // IsArrPowerKnown gives 1 for the same arrangement.
        if (lum.GetArrangement() == arr)
            sum += lum.GetTotalPower();
    });
    return sum;
}

int16_t CProjData::IsTotalPowerKnown() const {
    // A project without luminaires gives 1, matching a total of 0.0.
    return !AnyElement(m_lums, [](const CLum& lum) { return !lum.IsPowerKnown(); });
}

double CProjData::GetTotalPower() const {
    double sum = 0.0;
    // Each luminaire in the list enters once, whatever modes it belongs to, so this is not the
    // power of a single switching mode.
    ForEachElement(m_lums, [&sum](const CLum& lum) { sum += lum.GetTotalPower(); });
    return sum;
}
