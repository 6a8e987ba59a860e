// The road optimisation of 16 schemes × 144 combinations (road_bench_setup.h:
// every scheme of every combination computed, nothing wins): the search on
// one thread and on all (WorkerThreadCount() as the environment leaves it),
// and, as the floor of the one-thread cost, the plain loop that generates,
// computes and checks every scheme of every combination in one project.
// The plain loop and the one-thread search take turns, `repeats` runs each
// (first argument, default 1), so that both see the same load; each prints
// its best and median run, as wall-clock time and as the processor time of
// all threads (on a loaded machine the second shows what the threads cost,
// the first what they gained), and the search on all threads its best.
// That one thread and many find the same is the search's tests' business:
// here nothing wins, so all of it runs.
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

Time Once(const std::function<void()>& run) {
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    run();
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// The best and the median of several runs, by wall-clock time.
struct Summary {
    Time best;
    Time median;
};

Summary Summarise(std::vector<Time> times) {
    std::sort(times.begin(), times.end(),
              [](const Time& a, const Time& b) { return a.wall < b.wall; });
    return {times.front(), times[times.size() / 2]};
}

// The benchmark's road: its project, profile and schemes, made once.
struct Road {
    Road() {
        SetUpRoad(f, kCombinations);
        given = LitSchemesThenDim(f, kSchemes);
        lists = RoadSearchListsOf(f.profile);
    }
    RoadLayerFixture f;
    std::vector<CRoadScheme> given;
    RoadSearchLists lists;
};

// The search on `threads` threads.
Time Search(Road& road, int threads) {
    const ScopedWorkerThreads scoped(threads);
    if (threads > 1)
        ExitUnlessHelpersCanCopy(road.f, road.given);
    return Once([&] {
        std::vector<CRoadScheme> schemes = road.given;
        const RoadSearchResult result =
            SearchRoadCombinations(road.f.generator, schemes, road.f.profile, {}, threads);
        if (result.found || result.done != long(kSchemes) * kCombinations) {
            std::fprintf(stderr, "a combination met the level: the nest did not run\n");
            std::exit(1);
        }
    });
}

// Every scheme of every combination generated, computed and checked in
// turn, in the one project: what the search does on one thread, without it.
Time PlainLoop(Road& road) {
    const ScopedWorkerThreads scoped(1);
    return Once([&] {
        for (long n = 0; n < kCombinations; ++n)
            for (CRoadScheme scheme : road.given) {
                ApplyRoadCombination(road.lists, RoadCombinationAt(road.lists, n), scheme);
                road.f.generator.Generate(scheme, road.f.profile);
                int16_t met = 0;
                uint32_t error = 0;
                CCalc* failed = nullptr;
                road.f.generator.ComputeAndCheck(scheme, road.f.profile, met, error, failed);
            }
    });
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int all = WorkerThreadCount();
    std::printf("road optimisation, %d schemes x %d combinations (%d scheme computations), "
                "%d runs each\n",
                kSchemes, kCombinations, kSchemes * kCombinations, repeats);
    // The plain loop and the one-thread search in the one project, so that
    // neither gains from where its objects happen to lie in memory.
    Road road, other;
    std::vector<Time> plainTimes, oneTimes, allTimes;
    for (int r = 0; r < repeats; ++r) {
        // Turn about, so that neither always runs first.
        if (r % 2 == 0) {
            plainTimes.push_back(PlainLoop(road));
            oneTimes.push_back(Search(road, 1));
        } else {
            oneTimes.push_back(Search(road, 1));
            plainTimes.push_back(PlainLoop(road));
        }
    }
    for (int r = 0; r < repeats; ++r)
        allTimes.push_back(Search(other, all));
    const Summary plain = Summarise(plainTimes), one = Summarise(oneTimes),
                  many = Summarise(allTimes);
    std::printf("                        best wall   processor  median wall  processor\n");
    const auto line = [](const char* label, const Summary& s) {
        std::printf("  %-20s %8.3f s  %8.3f s  %8.3f s  %8.3f s\n", label, s.best.wall,
                    s.best.processor, s.median.wall, s.median.processor);
    };
    line("plain loop, 1 thread", plain);
    line("search, 1 thread", one);
    char label[32];
    std::snprintf(label, sizeof label, "search, %d threads", all);
    line(label, many);
    std::printf("  one-thread search / plain loop (median wall): %.3f\n",
                one.median.wall / plain.median.wall);
    std::printf("  speed-up (best wall):  %8.2f\n", one.best.wall / many.best.wall);
    return 0;
}
