// The road optimisation of 16 schemes × 144 combinations (road_bench_setup.h:
// every scheme of every combination computed, nothing wins): the search on
// one thread and on all (WorkerThreadCount() as the environment leaves it),
// and, as the floor of the one-thread cost, the plain loop that generates,
// computes and checks every scheme of every combination in one project.
// Each time is the best of `repeats` runs (first argument, default 1), as
// wall-clock time and as the processor time of all threads; on a loaded
// machine the second shows what the threads cost, the first what they
// gained. Prints both and the speed-up. That one thread and many find the
// same is the search's tests' business: here nothing wins, so all of it runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "base/worker_threads.h"
#include "road_bench_setup.h"
#include "road_layer/road_search.h"

namespace {

constexpr int kSchemes = 16;
constexpr int kCombinations = 144;

using Clock = std::chrono::steady_clock;

// Wall-clock and processor seconds of one run.
struct Time {
    double wall = 0;
    double processor = 0;
};

Time Best(int repeats, const std::function<void()>& run) {
    Time best;
    for (int r = 0; r < repeats; ++r) {
        const std::clock_t cpuStart = std::clock();
        const auto start = Clock::now();
        run();
        const Time t{std::chrono::duration<double>(Clock::now() - start).count(),
                     static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
        if (r == 0 || t.wall < best.wall)
            best = t;
    }
    return best;
}

Time Search(int threads, int repeats) {
    const ScopedWorkerThreads scoped(threads);
    RoadLayerFixture f;
    SetUpRoad(f, kCombinations);
    const std::vector<CRoadScheme> given = LitSchemesThenDim(f, kSchemes);
    return Best(repeats, [&] {
        std::vector<CRoadScheme> schemes = given;
        const RoadSearchResult result =
            SearchRoadCombinations(f.generator, schemes, f.profile, {}, threads);
        if (result.found || result.done != long(kSchemes) * kCombinations) {
            std::fprintf(stderr, "a combination met the level: the nest did not run\n");
            std::exit(1);
        }
    });
}

Time PlainLoop(int repeats) {
    const ScopedWorkerThreads scoped(1);
    RoadLayerFixture f;
    SetUpRoad(f, kCombinations);
    const std::vector<CRoadScheme> schemes = LitSchemesThenDim(f, kSchemes);
    const RoadSearchLists lists = RoadSearchListsOf(f.profile);
    return Best(repeats, [&] {
        for (long n = 0; n < kCombinations; ++n)
            for (CRoadScheme scheme : schemes) {
                ApplyRoadCombination(lists, RoadCombinationAt(lists, n), scheme);
                f.generator.Generate(scheme, f.profile);
                int16_t met = 0;
                uint32_t error = 0;
                CCalc* failed = nullptr;
                f.generator.ComputeAndCheck(scheme, f.profile, met, error, failed);
            }
    });
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int all = WorkerThreadCount();
    std::printf("road optimisation, %d schemes x %d combinations (%d scheme computations), "
                "best of %d\n",
                kSchemes, kCombinations, kSchemes * kCombinations, repeats);
    const Time plain = PlainLoop(repeats);
    const Time one = Search(1, repeats);
    const Time many = Search(all, repeats);
    std::printf("                          wall        processor\n");
    std::printf("  plain loop, 1 thread: %8.3f s  %8.3f s\n", plain.wall, plain.processor);
    std::printf("  search, 1 thread:     %8.3f s  %8.3f s\n", one.wall, one.processor);
    std::printf("  search, %2d threads:   %8.3f s  %8.3f s\n", all, many.wall, many.processor);
    std::printf("  speed-up:             %8.2f\n", one.wall / many.wall);
    return 0;
}
