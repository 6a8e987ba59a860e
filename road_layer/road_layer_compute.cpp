// Computing the generated calculations into the scheme.
#include <cmath>

#include "base/numbers.h"
#include "model/observer.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_layer_generator.h"

namespace {

// The values go in by position, so this order has to match the order of the members of RoadStats.
RoadStats StatsOf(const CCalc& calc) {
    return {calc.GetAverage(), calc.GetMinimum(), calc.GetMaximum(), calc.GetMinMaxUniformity(),
            calc.GetMinAvgUniformity()};
}

// Copies the figures a slot is judged by from its finished calculation into the scheme. The strips
// pass on only average and min/avg uniformity, the ratio slots only the ratio of the grid's
// halves. A slot without a case leaves the scheme as it was.
void TakeResults(int slot, const CCalc& calc, CRoadScheme& scheme) {
    switch (slot) {
    case kSlotLuminance: {
        // A definition without an observer is reported with a default position rather than
        // dereferenced.
        const CObserver* observer = calc.GetDefinition().GetObserver();
        scheme.TakeLuminanceResults(StatsOf(calc),
                                    observer ? observer->GetPosition() : CVector3D());
        const int lanes = calc.GetDefinition().GetLanes();
        // Bounded by the lanes and by the scheme's observer slots: with more lanes than slots, the
        // values of the further lanes are not copied.
        for (int i = 0; i < lanes && i < kObserverSlots; ++i)
            scheme.TakeObserverResult(i, calc.GetObserverValue(i), calc.GetObserverPosition(i));
        const int16_t lowest = calc.GetLowestObserver();
        scheme.TakeLowestObserver(calc.GetObserverValue(lowest), calc.GetObserverPosition(lowest));
        scheme.TakeTI(calc.GetThresholdIncrement(), calc.GetThresholdIncrementPosition());
        scheme.TakeG(calc.GetGlareMark(), calc.GetGlareMarkPosition());
        break;
    }
    case kSlotHorizontal:
        scheme.TakeHorizontalResults(StatsOf(calc));
        break;
    case kSlotVertical:
        scheme.TakeVerticalResults(StatsOf(calc));
        break;
    case kSlotSemiCylindrical:
        scheme.TakeSemiCylindricalResults(StatsOf(calc));
        break;
    case kSlotHemispherical:
        scheme.TakeHemisphericalResults(StatsOf(calc));
        break;
    case kSlotLeftStrip:
        scheme.TakeLeftStripResults(calc.GetAverage(), calc.GetMinAvgUniformity());
        break;
    case kSlotRightStrip:
        scheme.TakeRightStripResults(calc.GetAverage(), calc.GetMinAvgUniformity());
        break;
    case kSlotLeftRatio:
        scheme.TakeLeftSurroundRatio(calc.GetHalvesRatio());
        break;
    case kSlotRightRatio:
        scheme.TakeRightSurroundRatio(calc.GetHalvesRatio());
        break;
    default:
        break;
    }
}

// Nonzero when the scheme meets the profile's requirement for the slot. Results have to be taken
// first, since the check reads the scheme and not the calculation. The default branch serves the
// right ratio, so a new slot needs a case of its own here as well as in TakeResults.
int16_t CheckSlot(int slot, const CRoadScheme& scheme, const CRoadProfile& profile) {
    switch (slot) {
    case kSlotLuminance:
        return scheme.CheckLuminance(profile);
    case kSlotHorizontal:
        return scheme.CheckHorizontal(profile);
    case kSlotVertical:
        return scheme.CheckVertical(profile);
    case kSlotSemiCylindrical:
        return scheme.CheckSemiCylindrical(profile);
    case kSlotHemispherical:
        return scheme.CheckHemispherical(profile);
    case kSlotLeftStrip:
        return scheme.CheckLeftStrip(profile);
    case kSlotRightStrip:
        return scheme.CheckRightStrip(profile);
    case kSlotLeftRatio:
        return scheme.CheckLeftSurroundRatio(profile);
    default:
        return scheme.CheckRightSurroundRatio(profile);
    }
}

// The intensity entries in the order they are computed, with their gamma.
struct IntensityEntry {
    // Index of the entry in the profile's requirement set, also used to pick the setter and the
    // check.
    int entry;
    double gammaDeg;
};
constexpr IntensityEntry kIntensityOrder[] = {
    {kReqI70, 70.0}, {kReqI80, 80.0}, {kReqI90, 90.0}, {kReqI85, 85.0}};

// The largest cd/klm of the scheme's type on the gamma cone, or -1 without
// a data set.
float MaxIntensity(const CRoadScheme& scheme, double gammaDeg) {
    const CLumType* type = scheme.GetLumType();
    const CLumDat* data = type ? type->GetLumDat() : nullptr;
    if (!data)
        return kNoRoadValue;
    // The cone angle goes in as radians, so 90 degrees becomes kPi / 2; the scheme's tilt is
    // handed on unconverted.
    return data->GetMaxIntensity(gammaDeg * kPi / 180.0, scheme.GetTilt(), nullptr);
}

// Whatever is not I70, I80 or I85 is stored as I90, so a further entry in kIntensityOrder needs
// its own branch here and in CheckIntensity.
void SetIntensity(CRoadScheme& scheme, int entry, float value) {
    if (entry == kReqI70)
        scheme.SetI70(value);
    else if (entry == kReqI80)
        scheme.SetI80(value);
    else if (entry == kReqI85)
        scheme.SetI85(value);
    else
        scheme.SetI90(value);
}

int16_t CheckIntensity(const CRoadScheme& scheme, int entry, const CRoadProfile& profile) {
    if (entry == kReqI70)
        return scheme.CheckI70(profile);
    if (entry == kReqI80)
        return scheme.CheckI80(profile);
    if (entry == kReqI85)
        return scheme.CheckI85(profile);
    return scheme.CheckI90(profile);
}

} // namespace

// Runs one generated calculation and moves its results into the scheme. The slot must hold a
// calculation; both callers skip the empty ones. On failure it returns 0 with failed pointing at
// the calculation, which stays in the project's list and is not the caller's to delete.
int16_t CRoadLayerGenerator::ComputeSlot(int slot, CRoadScheme& scheme,
                                         const CalcProgress& progress, uint32_t& error,
                                         CCalc*& failed) {
    CCalc& calc = *m_calcs[slot];
    const CProjOpt& options = m_project->GetProjOpt();
    if (!calc.Calculate(options.lumSplitUp, options.interpolationMode,
                        m_project->GetMaintenanceFactor(), m_project->GetObstacles(), progress, {},
                        error)) {
        failed = &calc;
        // Results of slots computed earlier stay in the scheme; only the flag tells that the set
        // is incomplete.
        scheme.SetComputed(0);
        return 0;
    }
    TakeResults(slot, calc, scheme);
    return 1;
}

// Computes every generated slot and the wanted intensities without judging them, so a missed
// requirement does not stop it. Only a failed calculation does, with 0 returned.
int16_t CRoadLayerGenerator::ComputeAll(CRoadScheme& scheme, const CRoadProfile& profile,
                                        const CalcProgress& progress, const RoadCalcStep& step,
                                        uint32_t& error, CCalc*& failed) {
    failed = nullptr;
    error = 0;
    for (int slot = 0; slot < kRoadCalcSlots; ++slot) {
        // Generate fills a slot only when the profile has requirements of its group.
        if (!m_calcs[slot])
            continue;
        // The callback is optional and is told of each calculation before it starts.
        if (step)
            step(*m_calcs[slot]);
        if (!ComputeSlot(slot, scheme, progress, error, failed))
            return 0;
    }
    const CRequirementSet& req = profile.GetRequirementSet();
    // Entries not marked for calculation keep the value the scheme already had.
    for (const IntensityEntry& e : kIntensityOrder)
        if (req.GetEntry(e.entry).calculate)
            SetIntensity(scheme, e.entry, MaxIntensity(scheme, e.gammaDeg));
    scheme.SetComputed(1);
    return 1;
}

// Computes like ComputeAll but checks each result at once and stops at the first miss, which
// spares the remaining calculations. The return value and met say different things: 0 is a failed
// calculation, 1 with met 0 a missed requirement, 1 with met 1 a scheme that passed every check
// made.
int16_t CRoadLayerGenerator::ComputeAndCheck(CRoadScheme& scheme, const CRoadProfile& profile,
                                             int16_t& met, uint32_t& error, CCalc*& failed,
                                             const CalcProgress& progress) {
    failed = nullptr;
    error = 0;
    met = 0;
    // The checks judge only a computed scheme.
    scheme.SetComputed(1);
    for (int slot = 0; slot < kRoadCalcSlots; ++slot) {
        if (!m_calcs[slot])
            continue;
        if (!ComputeSlot(slot, scheme, progress, error, failed))
            return 0;
        if (!CheckSlot(slot, scheme, profile)) {
            // The later slots have not been computed for this scheme, so it must not pass as
            // computed.
            scheme.SetComputed(0);
            return 1;
        }
    }
    const CRequirementSet& req = profile.GetRequirementSet();
    for (const IntensityEntry& e : kIntensityOrder) {
        if (!req.GetEntry(e.entry).calculate)
            continue;
        SetIntensity(scheme, e.entry, MaxIntensity(scheme, e.gammaDeg));
        // The order of kIntensityOrder decides what is left undone: when I80 misses, I70 and I80
        // are new while I90 and I85 keep their earlier values.
        if (!CheckIntensity(scheme, e.entry, profile)) {
            scheme.SetComputed(0);
            return 1;
        }
    }
    scheme.SetComputed(1);
    met = 1;
    return 1;
}
