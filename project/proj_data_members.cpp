//-----------------------------------------------------------------------------
// The project root: switching-mode membership, the removal of luminaires,
// arrangements and switching modes, and the invalidation of the results
// that depend on them.
//-----------------------------------------------------------------------------
#include "project/proj_data.h"

#include <algorithm>

#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/ti_calculation.h"

namespace {

// Whether a mode other than `except` passes the membership test.
template <class Holds>
bool OtherModeHolds(const CListSwiMod& modes, const CSwiMod* except, Holds holds) {
    // Modes are told apart by address, not by name or content, and the first one that passes ends
    // the search.
    for (int16_t i = 0; i < modes.GetCount(); ++i)
        if (modes.GetAt(i) != except && holds(*modes.GetAt(i)))
            return true;
    return false;
}

// The next index of a backwards walk over a list that may have shrunk by
// more than the entry just visited.
int16_t NextDown(int16_t i, int16_t count) {
    // If the walk was at 5 and the list shrank from 6 entries to 3, this gives min(4, 2) = 2, the
    // new last entry. With nothing removed it is simply 4, and an emptied list gives -1, which
    // ends the walk.
    return static_cast<int16_t>(std::min<int>(i - 1, count - 1));
}

} // namespace

// --- switching modes and their members -----------------------------------------------

int16_t CProjData::AddLum(CLum* lum, int16_t modeIndex, float level) {
    // A full luminaire list takes nothing; the caller keeps the luminaire.
    if (!m_lums.Contains(lum) && !m_lums.InsertAt(0, lum))
        return 1;
    // A mode index outside the list is ignored there, so the luminaire then belongs to the project
    // without being in any mode, and the result is still 0 for taken.
    AddLumToSwiMod(modeIndex, lum, level);
    return 0;
}

void CProjData::AddLumToSwiMod(int16_t modeIndex, CLum* lum, float level) {
    if (modeIndex < 0 || modeIndex >= m_swiMods.GetCount() || !lum)
        return;
    CSwiMod* mode = m_swiMods.GetAt(modeIndex);
    // A luminaire already in the mode keeps its entry and its old level; the level passed in
    // counts only for a new entry. The results are invalidated in both cases.
    if (mode->GetLums().Find(lum) < 0)
        mode->GetLums().Add(lum, level, mode->GetDimming());
    InvalidateSwiModResults(mode);
    if (!lum->IsRoadGenerated())
        InvalidateRoadSchemes(nullptr);
}

int16_t CProjData::AddArrToSwiMod(CArr* arr, int16_t modeIndex, float level) {
    if (modeIndex < 0 || modeIndex >= m_swiMods.GetCount())
        return kBadSwiModIndex;
    // The result tells three cases apart: the error code for a bad mode index, 1 for an
    // arrangement the project already had, and 0 for one added just now.
    int16_t known = 1;
    if (!m_arrs.Contains(arr)) {
        known = 0;
        m_arrs.Add(arr);
    }
    CSwiMod* mode = m_swiMods.GetAt(modeIndex);
    // Only the entry of the arrangement itself is made. Its luminaires have to be added
    // separately, and it is that step which invalidates results.
    mode->GetArrs().Add(arr, level, mode->GetDimming());
    return known;
}

void CProjData::RemoveLumFromSwiMod(int16_t modeIndex, CLum* lum) {
    if (modeIndex < 0 || modeIndex >= m_swiMods.GetCount())
        return;
    CSwiMod* mode = m_swiMods.GetAt(modeIndex);
    // One call takes out one entry, and the luminaire itself stays in the project. It is still
    // read below, so it must not have been deleted yet.
    mode->GetLums().RemoveAt(mode->GetLums().Find(lum));
    InvalidateSwiModResults(mode);
    if (lum && !lum->IsRoadGenerated())
        InvalidateRoadSchemes(nullptr);
}

void CProjData::RemoveArrFromSwiMod(int16_t modeIndex, CArr* arr) {
    if (modeIndex < 0 || modeIndex >= m_swiMods.GetCount())
        return;
    CSwiMod* mode = m_swiMods.GetAt(modeIndex);
    // No result is invalidated here; UngroupArr does that itself after the call, and RemoveArr
    // does it by way of the luminaires it takes out.
    mode->GetArrs().RemoveAt(mode->GetArrs().Find(arr));
}

void CProjData::DeleteSwiMod(int16_t modeIndex) {
    if (modeIndex < 0 || modeIndex >= m_swiMods.GetCount())
        return;
    CSwiMod* mode = m_swiMods.GetAt(modeIndex);
    // Calculations of the mode are deleted before its members, so the removals below do not spend
    // work on invalidating them, and none is left pointing to the mode.
    DeleteCalcsWhere(
        [mode](const CCalc& calc) { return calc.GetDefinition().GetSwiMod() == mode; });
    DeleteObtrusiveOf(nullptr, mode);

    // Removing an arrangement or luminaire takes its entries out of this
    // mode too, so the index is brought back into the shrinking lists.
    CSwiModMemberList<CArr>& arrs = mode->GetArrs();
    for (int16_t i = static_cast<int16_t>(arrs.GetCount() - 1); i >= 0;
         i = NextDown(i, arrs.GetCount())) {
        CArr* arr = arrs.GetAt(i);
        // An arrangement is deleted only if this mode was the last to hold it. One that is shared
        // stays in the project, and its entry here disappears with the mode.
        if (!OtherModeHolds(m_swiMods, mode,
                            [arr](const CSwiMod& m) { return m.GetArrs().Find(arr) >= 0; }))
            delete RemoveArr(arr);
    }
    CSwiModMemberList<CLum>& lums = mode->GetLums();
    for (int16_t i = static_cast<int16_t>(lums.GetCount() - 1); i >= 0;
         i = NextDown(i, lums.GetCount())) {
        CLum* lum = lums.GetAt(i);
        if (!OtherModeHolds(m_swiMods, mode,
                            [lum](const CSwiMod& m) { return m.GetLums().Find(lum) >= 0; }))
            delete RemoveLum(lum);
    }
    // The options must not go on showing a mode that no longer exists.
    if (m_projOpt->shownSwiMod == mode)
        m_projOpt->shownSwiMod = nullptr;
    // The mode has to last through both walks, because RemoveLum still reaches it to take out
    // entries and invalidate its results.
    delete m_swiMods.RemoveAt(m_swiMods.Find(mode));
}

void CProjData::SetSwiModBurningHours(int16_t modeIndex, float hours) {
    if (modeIndex >= 0 && modeIndex < m_swiMods.GetCount())
        m_swiMods.GetAt(modeIndex)->SetHours(hours);
}

// Null means all modes and every calculation. A given mode limits the effect to its own room
// results, the calculations defined on it and its obtrusive-light calculations. Road schemes are
// left to the caller in both cases.
void CProjData::InvalidateSwiModResults(CSwiMod* mode) {
    if (!mode) {
        m_swiMods.InvalidateRoomResults();
        InvalidateAllCalcResults();
        return;
    }
    mode->InvalidateRoomResults();
    m_calcs.InvalidateForSwiMod(mode, 1);
    InvalidateObtrusiveOf(nullptr, mode);
}

namespace {

// An obtrusive-light calculation of the observer, or of the mode.
template <class T> bool IsOf(const T& calc, const CObserver* observer, const CSwiMod* mode) {
    // Each criterion counts only if it is not null. Without that guard, a search by mode alone
    // would also match every calculation that has no observer.
    return (observer && calc.GetObserver() == observer) || (mode && calc.GetSwiMod() == mode);
}

} // namespace

void CProjData::InvalidateObtrusiveOf(const CObserver* observer, const CSwiMod* mode) {
    ForEachElement(*m_miCalcs, [&](CMICalculation& mi) {
        if (IsOf(mi, observer, mode))
            mi.Invalidate();
    });
    ForEachElement(*m_tiCalcs, [&](CTICalculation& ti) {
        if (IsOf(ti, observer, mode))
            ti.Invalidate();
    });
}

void CProjData::DeleteObtrusiveOf(const CObserver* observer, const CSwiMod* mode) {
    // Both lists are walked backwards because DeleteMICalc and DeleteTICalc shift the entries
    // behind the deleted one.
    for (int16_t i = static_cast<int16_t>(m_miCalcs->GetCount() - 1); i >= 0; --i)
        if (IsOf(*m_miCalcs->GetAt(i), observer, mode))
            DeleteMICalc(i);
    for (int16_t i = static_cast<int16_t>(m_tiCalcs->GetCount() - 1); i >= 0; --i)
        if (IsOf(*m_tiCalcs->GetAt(i), observer, mode))
            DeleteTICalc(i);
}

// The room results of the modes and the road schemes are not touched, which is why an obstacle
// edit leaves them standing.
void CProjData::InvalidateAllCalcResults() {
    m_calcs.InvalidateAll(1);
    m_miCalcs->InvalidateAll();
    m_tiCalcs->InvalidateAll();
}

// --- luminaires, arrangements, luminaire types ---------------------------------------

CLum* CProjData::RemoveLum(CLum* lum) {
    // The position stays right through the loop below, which changes only the lists of the modes
    // and not the project's list. The luminaire is returned alive, and the caller has to delete or
    // keep it.
    const int16_t index = m_lums.Find(lum);
    // A mode may name the luminaire twice (only a malformed file does): no
    // entry may outlive it.
    for (int16_t m = static_cast<int16_t>(m_swiMods.GetCount() - 1); m >= 0; --m)
        while (m_swiMods.GetAt(m)->GetLums().Find(lum) >= 0)
            RemoveLumFromSwiMod(m, lum);
    ForgetLumResults(lum);
    return m_lums.RemoveAt(index);
}

void CProjData::ForgetLumResults(const CLum* lum) {
    ForEachElement(*m_miCalcs, [lum](CMICalculation& mi) {
        // The test goes by the calculation's own luminaire list rather than its mode, so it also
        // finds one whose mode no longer holds the luminaire.
        if (mi.GetLums().Contains(lum))
            mi.Invalidate();
    });
}

// The luminaires of the arrangement are deleted along with it, first out of the modes and then out
// of the project. The arrangement itself is only taken out and returned, for the caller to delete.
CArr* CProjData::RemoveArr(CArr* arr) {
    for (int16_t m = static_cast<int16_t>(m_swiMods.GetCount() - 1); m >= 0; --m) {
        CSwiMod* mode = m_swiMods.GetAt(m);
        for (int16_t i = static_cast<int16_t>(mode->GetArrs().GetCount() - 1); i >= 0; --i)
            if (mode->GetArrs().GetAt(i) == arr)
                RemoveArrFromSwiMod(m, arr);
        for (int16_t i = static_cast<int16_t>(mode->GetLums().GetCount() - 1); i >= 0; --i) {
            CLum* lum = mode->GetLums().GetAt(i);
            if (lum && lum->GetArrangement() == arr)
                RemoveLumFromSwiMod(m, lum);
        }
    }
    for (int16_t i = static_cast<int16_t>(m_lums.GetCount() - 1); i >= 0; --i) {
        if (m_lums.GetAt(i)->GetArrangement() != arr)
            continue;
        // The calculations must let go of the luminaire while it still exists; the next statement
        // deletes it.
        ForgetLumResults(m_lums.GetAt(i));
        delete m_lums.RemoveAt(i);
    }
    return m_arrs.RemoveAt(m_arrs.Find(arr));
}

// Unlike RemoveArr, the luminaires live on in the project and in their modes and merely lose their
// link to the arrangement, which is then deleted.
void CProjData::UngroupArr(CArr* arr) {
    for (int16_t m = static_cast<int16_t>(m_swiMods.GetCount() - 1); m >= 0; --m) {
        CSwiMod* mode = m_swiMods.GetAt(m);
        for (int16_t i = static_cast<int16_t>(mode->GetArrs().GetCount() - 1); i >= 0; --i) {
            if (mode->GetArrs().GetAt(i) != arr)
                continue;
            RemoveArrFromSwiMod(m, arr);
            // The ordinary and obtrusive-light results of the mode are dropped, but its room
            // results stay, as the same luminaires remain in it.
            m_calcs.InvalidateForSwiMod(mode, 1);
            InvalidateObtrusiveOf(nullptr, mode);
        }
    }
    for (int16_t i = static_cast<int16_t>(m_lums.GetCount() - 1); i >= 0; --i)
        if (m_lums.GetAt(i)->GetArrangement() == arr)
            m_lums.GetAt(i)->SetArrangement(nullptr);
    // Only an arrangement of the project is the project's to delete.
    delete m_arrs.RemoveAt(m_arrs.Find(arr));
}

// Works only while the luminaire is still a member, since the modes to invalidate are found
// through their lists.
void CProjData::InvalidateLumResults(CLum* lum) {
    for (int16_t m = static_cast<int16_t>(m_swiMods.GetCount() - 1); m >= 0; --m) {
        CSwiMod* mode = m_swiMods.GetAt(m);
        if (mode->GetLums().Find(lum) < 0)
            continue;
        InvalidateSwiModResults(mode);
        if (!lum->IsRoadGenerated())
            InvalidateRoadSchemes(nullptr);
    }
}

int16_t CProjData::HasResultsForLum(const CLum* lum) const {
    const auto holds = [lum](const CSwiMod* mode) {
        return mode && mode->GetLums().Find(lum) >= 0;
    };
    // An ordinary calculation counts only if its results are valid, while an illuminance one in
    // the first obtrusive-light list counts as soon as its mode holds the luminaire. The
    // threshold-increment ones answer for themselves.
    return AnyElement(m_calcs,
                      [&](const CCalc& calc) {
                          return calc.GetResultsValid() && holds(calc.GetDefinition().GetSwiMod());
                      }) ||
           AnyElement(*m_miCalcs,
                      [&](const CMICalculation& mi) { return holds(mi.GetSwiMod()); }) ||
           AnyElement(*m_tiCalcs, [lum](const CTICalculation& ti) { return ti.UsesLum(lum); });
}

int16_t CProjData::AddLumType(CLumType* type) {
    // Names have to be unique in the list: a second type with a known name is refused just like
    // null or a type already there. On 0 the type has not been taken.
    if (!type || m_lumTypes.Contains(type) || m_lumTypes.FindByName(type->GetName()))
        return 0;
    return m_lumTypes.Add(type);
}

void CProjData::InvalidateLumTypeResults(CLumType* type) {
    for (int16_t m = static_cast<int16_t>(m_swiMods.GetCount() - 1); m >= 0; --m) {
        CSwiMod* mode = m_swiMods.GetAt(m);
        // One luminaire of the type is enough to invalidate the whole mode, and a mode without any
        // keeps its results.
        if (AnyElement(mode->GetLums(),
                       [type](const CLum& lum) { return lum.GetLumType() == type; }))
            InvalidateSwiModResults(mode);
    }
    // The schemes of the type depend on it whether or not a mode holds one
    // of its luminaires.
    InvalidateRoadSchemes(type);
}

int16_t CProjData::GetLumTypeIndex(const CLumType* type) const {
    return m_lumTypes.Find(type);
}

int16_t CProjData::IsLumTypeUsed(const CLumType* type) const {
    // Luminaires, arrangements and road schemes all offer the same query, so one generic test
    // covers the three lists; a single hit makes the result 1.
    const auto ofType = [type](const auto& object) { return object.GetLumType() == type; };
    return AnyElement(m_lums, ofType) || AnyElement(m_arrs, ofType) ||
           AnyElement(m_roadSchemes, ofType);
}
