//-----------------------------------------------------------------------------
// The road of the optimisation benchmarks: a 3-lane road (10.5 m, opposite
// rows) with luminance, uniformities and TI wanted and an average luminance
// no combination of the last scheme meets, so the whole nest of spacings ×
// heights × overhangs × tilts runs; the schemes before the last carry a
// bright type that meets the level, so every scheme of every combination is
// computed. The R-table is one of the project's, as in the program, so the
// project can be written however often it was generated, and the search's
// helper threads can copy it.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "road_layer/road_search.h"
#include "road_layer/tests/road_layer_fixture.h"

inline CListFloat Values(int n, float first, float step) {
    CListFloat list;
    for (int i = 0; i < n; ++i)
        list.Add(first + step * static_cast<float>(i));
    return list;
}

// The road and its unmeetable levels; the lists give `combinations`
// (9, 36 or 144) combinations.
inline void SetUpRoad(RoadLayerFixture& f, int combinations) {
    auto* table = new CRTable(*f.rTable);
    f.project.GetRTables().Add(table);
    f.scheme.SetRTable(table);
    f.scheme.SetWidth(10.5f);
    f.scheme.SetLanes(3);
    f.scheme.SetArrangement(kArrangeOpposite);
    CRequirementSet set;
    set.SetEntry(kReqLuminance + 0, 1, 1, kCompareGreaterEqual, 1.0f, 1.0f);
    for (int entry : {kReqLuminance + 3, kReqLuminance + 4, kReqEachObserver, kReqTI})
        set.SetEntry(entry, 1, 0, kCompareGreaterEqual, 0, 0);
    f.profile.SetRequirementSet(set);
    f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
    const int spacings = combinations == 144 ? 6 : 3;
    const int overhangs = combinations == 9 ? 1 : 2;
    const int tilts = combinations == 9 ? 1 : (combinations == 144 ? 4 : 2);
    f.profile.SetSpacings(Values(spacings, 25, 5));
    f.profile.SetHeights(Values(3, 8, 2));
    f.profile.SetOverhangs(Values(overhangs, 0, 1));
    f.profile.SetTilts(Values(tilts, 0, static_cast<float>(5 * kRadPerDeg)));
    f.profile.SetOptimiseSpacings(1);
    f.profile.SetOptimiseHeights(1);
    f.profile.SetOptimiseOverhangs(1);
    f.profile.SetOptimiseTilts(1);
}

// `count` schemes of the road: ten million lumens meet the level
// everywhere, one lumen (the last scheme) nowhere.
inline std::vector<CRoadScheme> LitSchemesThenDim(RoadLayerFixture& f, int count) {
    CRoadScheme lit = f.scheme, dim = f.scheme;
    for (auto [scheme, flux] : {std::pair{&lit, 1e7f}, std::pair{&dim, 1.0f}}) {
        CLumType* type = TypeOf(IsotropicDataSet(flux)).release();
        type->SetName(flux > 1 ? "Bright" : "Dim");
        f.project.AddLumType(type);
        scheme->SetLumType(type);
    }
    std::vector<CRoadScheme> schemes(static_cast<size_t>(count - 1), lit);
    schemes.push_back(dim);
    return schemes;
}

// A search on several threads whose helpers cannot copy the project runs on
// the calling thread alone: the benches stop rather than time that.
inline void ExitUnlessHelpersCanCopy(const RoadLayerFixture& f,
                                     const std::vector<CRoadScheme>& schemes) {
    RoadSearchSource source;
    if (!MakeRoadSearchSource(f.project, schemes, source)) {
        std::fprintf(stderr, "the project cannot be written: the search would run on one thread\n");
        std::exit(1);
    }
}
