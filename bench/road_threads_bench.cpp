// The road optimisation of 16 schemes × 144 combinations (road_bench_setup.h:
// every scheme of every combination computed, nothing wins) through the road
// layer, first on one thread, then on all (WorkerThreadCount() as the
// environment leaves it), each the best of `repeats` runs (first argument,
// default 1). Prints both times and the speed-up. That both find the same
// is the search's tests' business: here nothing wins, so all of it runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/worker_threads.h"
#include "bench/road_bench_setup.h"

namespace {

constexpr int kSchemes = 16;
constexpr int kCombinations = 144;

double Optimise(int threads, int repeats) {
    const ScopedWorkerThreads scoped(threads);
    double best = 0;
    for (int r = 0; r < repeats; ++r) {
        RoadLayerFixture f;
        SetUpRoad(f, kCombinations);
        SilentHost host(f);
        CRoadLayer layer(host);
        std::vector<CRoadScheme> schemes = LitSchemesThenDim(f, kSchemes);
        std::vector<CRoadScheme*> list;
        for (CRoadScheme& s : schemes)
            list.push_back(&s);
        int16_t cancelled = 0;
        const auto start = std::chrono::steady_clock::now();
        const int16_t found = layer.OptimizeSchemes(list, f.profile, cancelled);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (found || cancelled) {
            std::fprintf(stderr, "a combination met the level: the nest did not run\n");
            std::exit(1);
        }
        if (r == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int all = WorkerThreadCount();
    std::printf("road optimisation, %d schemes x %d combinations (%d scheme computations), "
                "best of %d\n",
                kSchemes, kCombinations, kSchemes * kCombinations, repeats);
    const double one = Optimise(1, repeats);
    std::printf("  1 thread:   %8.3f s\n", one);
    const double many = Optimise(all, repeats);
    std::printf("  %d threads: %8.3f s\n", all, many);
    std::printf("  speed-up:   %8.2f\n", one / many);
    return 0;
}
