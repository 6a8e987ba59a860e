// Optimising road schemes: a 3-lane road (10.5 m, opposite rows) with
// luminance, uniformities and TI wanted and an average luminance no
// combination of the last scheme meets, so the whole nest of spacings ×
// heights × overhangs × tilts runs. The schemes before the last carry a
// bright luminaire type that meets the level, so every scheme of every
// combination is computed. Measured
// once as the plain generate-compute-check loop and once through the road
// layer's search with a host that shows nothing; 1 to 8 schemes and 9 to
// 144 combinations show whether the time grows with schemes × combinations
// only (a rise per combination would show objects left behind).
#include <benchmark/benchmark.h>

#include "base/numbers.h"
#include "road_design/road_layer.h"
#include "road_layer/tests/road_layer_fixture.h"

namespace {

struct SilentHost : IRoadLayerHost {
    explicit SilentHost(RoadLayerFixture& f) : fixture(f) {}
    CProjData* GetProject() override { return &fixture.project; }
    const CDefSettings* GetDefaults() override { return &fixture.defaults; }
    std::string DialogText(int number) override { return "T" + std::to_string(number); }
    bool HasRoadSummary() override { return false; }
    void CloseResultViews() override {}
    void SetModified() override {}
    void UpdateAllViews() override {}
    void BeginProgress(int, const std::vector<float>&) override {}
    void BeginProgressStep(const std::string&) override {}
    int SetProgress(float) override { return 1; }
    void EndProgress() override {}
    void OpenSearchDialog(int, int, const std::vector<int>&) override {}
    void SetSearchLine(int, const std::string&, const std::string&) override {}
    int SetSearchPercent(int) override { return 1; }
    void CloseSearchDialog() override {}
    RoadLayerFixture& fixture;
};

CListFloat Values(int n, float first, float step) {
    CListFloat list;
    for (int i = 0; i < n; ++i)
        list.Add(first + step * static_cast<float>(i));
    return list;
}

// The road and its unmeetable levels; the lists give `combinations`
// (9, 36 or 144) combinations.
void SetUpRoad(RoadLayerFixture& f, int combinations) {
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

// The plain loop: generate, compute and check each combination.
void BM_GenerateComputeCheck(benchmark::State& state) {
    RoadLayerFixture f;
    const int combinations = static_cast<int>(state.range(0));
    SetUpRoad(f, combinations);
    const CRoadProfile& p = f.profile;
    for (auto _ : state) {
        int met = 0;
        for (int16_t s = 0; s < p.GetSpacings().GetCount(); ++s)
            for (int16_t h = 0; h < p.GetHeights().GetCount(); ++h)
                for (int16_t o = 0; o < p.GetOverhangs().GetCount(); ++o)
                    for (int16_t t = 0; t < p.GetTilts().GetCount(); ++t) {
                        CRoadScheme scheme = f.scheme;
                        scheme.SetSpacing(p.GetSpacings().GetAt(s));
                        scheme.SetHeight(p.GetHeights().GetAt(h));
                        scheme.SetOverhang(p.GetOverhangs().GetAt(o));
                        scheme.SetTilt(p.GetTilts().GetAt(t));
                        f.generator.Generate(scheme, p);
                        int16_t ok = 0;
                        uint32_t error = 0;
                        CCalc* failed = nullptr;
                        f.generator.ComputeAndCheck(scheme, p, ok, error, failed);
                        met += ok;
                    }
        benchmark::DoNotOptimize(met);
    }
    state.counters["combinations"] = combinations;
}
BENCHMARK(BM_GenerateComputeCheck)->Arg(9)->Arg(36)->Arg(144)->Unit(benchmark::kMillisecond);

// The road layer's search over schemes × combinations.
void BM_OptimizeSchemes(benchmark::State& state) {
    RoadLayerFixture f;
    const int schemeCount = static_cast<int>(state.range(0));
    const int combinations = static_cast<int>(state.range(1));
    SetUpRoad(f, combinations);
    SilentHost host(f);
    CRoadLayer layer(host);
    // Ten million lumens meet the level everywhere, one lumen nowhere.
    CRoadScheme lit = f.scheme, dim = f.scheme;
    for (auto [scheme, flux] : {std::pair{&lit, 1e7f}, std::pair{&dim, 1.0f}}) {
        CLumType* type = TypeOf(IsotropicDataSet(flux)).release();
        type->SetName(flux > 1 ? "Bright" : "Dim");
        f.project.AddLumType(type);
        scheme->SetLumType(type);
    }
    std::vector<CRoadScheme> schemes(static_cast<size_t>(schemeCount - 1), lit);
    schemes.push_back(dim);
    std::vector<CRoadScheme*> list;
    for (CRoadScheme& s : schemes)
        list.push_back(&s);
    for (auto _ : state) {
        int16_t cancelled = 0;
        if (layer.OptimizeSchemes(list, f.profile, cancelled))
            state.SkipWithError("a combination met the level: the nest did not run");
    }
    state.counters["schemes"] = schemeCount;
    state.counters["combinations"] = combinations;
}
BENCHMARK(BM_OptimizeSchemes)
    ->Args({1, 36})
    ->Args({2, 36})
    ->Args({4, 36})
    ->Args({8, 36})
    ->Args({1, 9})
    ->Args({1, 144})
    ->Unit(benchmark::kMillisecond);

} // namespace
