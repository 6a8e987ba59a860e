// The Road edition's sample project, built, optimised and computed in memory.
#include "road_layer/road_sample.h"

#include <cmath>
#include <vector>

#include "base/list_scalar.h"
#include "base/numbers.h"
#include "base/worker_threads.h"
#include "calc/switching_mode.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/def_settings.h"
#include "project/proj_opt.h"
#include "project/sample_description.h"
#include "project/sample_lum_dat.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_layer_generator.h"
#include "road_layer/road_search.h"

namespace {

// The names the program gives the generated objects in English.
const RoadBaseNames kBaseNames = {"Road",
                                  "Left surround",
                                  "Right surround",
                                  "Road observer",
                                  "Road grid",
                                  "Left strip grid",
                                  "Right strip grid",
                                  "Left ratio grid",
                                  "Right ratio grid",
                                  "Road luminance",
                                  "Road illuminance",
                                  "Road vertical",
                                  "Road semi-cylindrical",
                                  "Road hemispherical",
                                  "Left strip",
                                  "Right strip",
                                  "Left surround ratio",
                                  "Right surround ratio",
                                  "Road luminaires"};

constexpr const char* kLanternName = "Street lantern";

// Keep these in ascending order: the search numbers its combinations from the last entry backwards
// and takes the lowest one that passes, so the longest spacing wins only if it stands last. The
// first entry is also the spacing both schemes start with.
constexpr float kSpacings[] = {30.0f, 35.0f, 40.0f, 45.0f, 50.0f};

// A wide street-lighting beam: the intensity grows as 1 / cos²γ (an even
// illuminance below the lantern) up to 65°, holds to 72.5°, and is cut off
// by 82.5°.
double StreetBeam(double gamma) {
    // The angle comes in as radians, which the cosine needs; only the limits of the beam are
    // compared in degrees.
    const double deg = gamma * kDegPerRad;
    // The value the rising part reaches at 65°, about 5.6 times that straight down, so the curve
    // has no jump there.
    const double held = 1.0 / std::pow(std::cos(65.0 * kRadPerDeg), 2);
    if (deg <= 65.0)
        return 1.0 / std::pow(std::cos(gamma), 2);
    if (deg <= 72.5)
        return held;
    // A straight fall that starts at the full held value at 72.5° and reaches zero at 82.5°; at
    // 77.5° it gives half, about 2.8.
    if (deg < 82.5)
        return held * (82.5 - deg) / 10.0;
    return 0.0;
}

CRoadProfile TrafficRouteProfile(CLumType* type) {
    CRoadProfile profile;
    CRequirementSet set = profile.GetRequirementSet();
    set.SetName("Traffic route");
    set.SetEntry(kReqLuminance + kStatAverage, 1, 1, kCompareGreaterEqual, 1.0f, 1.0f);
    set.SetEntry(kReqLuminance + kStatMinOverAverage, 1, 1, kCompareGreaterEqual, 0.4f, 0.4f);
    set.SetEntry(kReqEachObserver, 1, 1, kCompareGreaterEqual, 0.4f, 0.4f);
    set.SetEntry(kReqTI, 1, 1, kCompareLessEqual, 15.0f, 15.0f);
    // The entries were made in a local copy of the set, so they reach the profile only through
    // this call.
    profile.SetRequirementSet(set);
    profile.SetRequirementsUsage(kRequirementsSingleLevel);
    CListLumType types;
    types.Add(type);
    profile.SetLumTypes(types);
    // Empties only the local list; the type itself stays in use, as the schemes are given the same
    // pointer.
    types.RemoveAll();
    CListFloat spacings;
    for (float s : kSpacings)
        spacings.Add(s);
    profile.SetSpacings(spacings);
    // Without this flag the search ignores the list of spacings and leaves each scheme at the
    // spacing it already has.
    profile.SetOptimiseSpacings(1);
    return profile;
}

// The table must already be read, since its Q0 is copied into the scheme. The pointer returned is
// the one placed in the project's list, so results computed through it belong to the project's
// scheme.
CRoadScheme* AddScheme(CProjData& p, CLumType* type, CRTable* table, int16_t arrangement) {
    auto* s = new CRoadScheme;
    s->SetRoadType(kRoadSingleCarriageway);
    s->SetLanes(2);
    s->SetWidth(7.0f);
    s->SetRTable(table);
    s->SetQ0(table->GetQ0());
    s->SetLumType(type);
    s->SetArrangement(arrangement);
    s->SetHeight(10.0f);
    s->SetSpacing(kSpacings[0]);
    s->SetOverhang(1.0f);
    s->SetTilt(static_cast<float>(5.0 * kRadPerDeg));
    p.GetRoadSchemes().Add(s);
    return s;
}

// Generating comes first because the calculations run on the generated objects, and it removes
// those of the scheme before. The error details are dropped; the caller learns only whether it
// worked.
bool Compute(CRoadLayerGenerator& generator, CRoadScheme& scheme, const CRoadProfile& profile) {
    generator.Generate(scheme, profile);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    return generator.ComputeAll(scheme, profile, {}, {}, error, failed) != 0;
}

// The optimisation of the schemes editor over the profile's spacings: the
// longest with which the scheme meets every requirement; false when none.
bool OptimiseSpacing(CRoadLayerGenerator& generator, CRoadScheme& scheme,
                     const CRoadProfile& profile) {
    // The search works on a copy, so a failed search leaves the caller's scheme as it was.
    std::vector<CRoadScheme> schemes{scheme};
    // With only the five spacings varying, combination 0 is 50 m. If 50 and 45 m fail and 40 m
    // passes, the winner is number 2, at list index 5 - 1 - 2 = 2.
    if (!SearchRoadCombinations(generator, schemes, profile, {}, WorkerThreadCount()).found)
        return false;
    scheme = schemes[0];
    return true;
}

} // namespace

std::unique_ptr<CProjData> BuildRoadSample(const std::string& rTablePath) {
    auto table = std::make_unique<CRTable>();
    int16_t code = 0;
    if (!table->ReadTextFile(rTablePath, code))
        return nullptr;

    auto p = std::make_unique<CProjData>();
    p->GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
    CLumDat* lantern =
        RotationalLumDat(StreetBeam, 0.75, 20000.0f, 150.0f, kLanternName, "Sodium 150 W");
    lantern->SetFamilyName("Street lantern");
    lantern->SetColourName("2000 K");
    // Comes after the name setters so that no change made by them stays marked.
    lantern->ClearModified();
    auto* type = new CLumType(lantern);
    type->SetName(kLanternName);
    p->AddLumType(type);
    // The project's list takes the raw pointer, so the smart pointer gives it up here; both
    // schemes share this table.
    CRTable* r3 = table.release();
    p->GetRTables().Add(r3);
    p->SetRoadProfile(TrafficRouteProfile(type));

    CRoadScheme* single = AddScheme(*p, type, r3, kArrangeLowEdge);
    CRoadScheme* staggered = AddScheme(*p, type, r3, kArrangeStaggered);

    DescribeSample(*p, {"Mill Road, two-lane section", "Road lighting, traffic route class",
                        "LL-2026-052", "Northbridge County Council", "NCC-HW-118", "Priya Holloway",
                        "Two road schemes for the 7 m carriageway: lanterns on one\r\n"
                        "side, and staggered lanterns with the spacing optimised.",
                        true, false});
    CRepLayout& layout = p->GetRepLayout();
    layout.SetSchemesOverview(1);
    CProjOpt stored(p->GetProjOpt());
    stored.saveResults = 1;
    p->ApplyProjOpt(stored);

    // The optimised scheme is computed last: its objects stay in the project.
    const CDefSettings defaults;
    // The generator owns neither the project nor the defaults, so both must outlive it.
    CRoadLayerGenerator generator(p.get(), &defaults, kBaseNames);
    const CRoadProfile& profile = p->GetRoadProfile();
    // The order matters: the search settles the staggered spacing, perhaps on project copies in
    // other threads, so that scheme is generated and computed once more here. Any failure discards
    // the whole project.
    if (!Compute(generator, *single, profile) || !OptimiseSpacing(generator, *staggered, profile) ||
        !Compute(generator, *staggered, profile))
        return nullptr;
    // Counts from zero: the staggered scheme was added second.
    p->SetCurrentRoadSchemeIndex(1);
    // The views open on the road as the program frames it after making
    // the road objects anew.
    generator.FrameViews(*staggered, profile);
    return p;
}
