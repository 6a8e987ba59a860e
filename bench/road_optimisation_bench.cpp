// Optimising road schemes on the road of road_bench_setup.h, where every
// scheme of every combination is computed. Measured once as the plain
// generate-compute-check loop and once through the road layer's search with
// a host that shows nothing; 1 to 8 schemes and 9 to 144 combinations show
// whether the time grows with schemes × combinations only (a rise per
// combination would show objects left behind). The search runs on
// WorkerThreadCount() threads; orv_road_threads_bench compares one thread
// with all.
#include <benchmark/benchmark.h>

#include <string>

#include "road_bench_setup.h"
#include "road_design/road_layer.h"

namespace {

// The road layer's host, showing nothing.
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
    bool SearchCancelled() override { return false; }
    void CloseSearchDialog() override {}
    RoadLayerFixture& fixture;
};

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
    std::vector<CRoadScheme> schemes = LitSchemesThenDim(f, schemeCount);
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
