//-----------------------------------------------------------------------------
// The room's inter-reflection: building the patch matrix and solving the
// patch system for the three automatic accuracies (about 96, 400 and 1600
// patches) and for 10000 patches, at two reflectances, with the time of
// each part and the peak memory. A program of its own: it counts every
// allocation made through operator new (Eigen's few vectors of n doubles
// come from malloc and are not counted), and reports the process's peak
// resident size as well.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "calc/laspack.h"
#include "calc/room.h"

namespace {

std::atomic<size_t> g_liveBytes{0};
std::atomic<size_t> g_peakBytes{0};

void Count(void* p) {
    const size_t live = g_liveBytes += malloc_usable_size(p);
    size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}

} // namespace

void* operator new(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    Count(p);
    return p;
}

void operator delete(void* p) noexcept {
    if (p) {
        g_liveBytes -= malloc_usable_size(p);
        std::free(p);
    }
}

void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
// Light on the floor only: the exchange with the other surfaces is what
// the solve has to find.
constexpr float kFloorIlluminance = 500.0f;

// A 12 × 8 × 3 m room at an automatic accuracy.
CRoom AtAccuracy(int16_t accuracy) {
    CRoom room;
    room.SetAccuracy(accuracy);
    room.SetWidth(12);
    room.SetLength(8);
    room.SetHeight(3);
    return room;
}

// A 20 × 20 × 10 m room divided 50 × 50 × 25: 10000 patches.
CRoom Largest() {
    CRoom room;
    room.SetAccuracy(kRoomAccuracyFree);
    room.SetWidth(20);
    room.SetLength(20);
    room.SetHeight(10);
    room.SetDivisionsX(50);
    room.SetDivisionsY(50);
    room.SetDivisionsZ(25);
    return room;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BuildAndSolve(benchmark::State& state, const CRoom& settings) {
    double buildMs = 0.0, solveMs = 0.0, iterations = 0.0, residual = 0.0, peak = 0.0;
    int32_t patches = 0;
    for (auto _ : state) {
        const size_t before = g_liveBytes.load();
        g_peakBytes = before;
        CRoom room(settings); // the settings without a solution
        // The benchmark's argument: every surface's reflectance in percent.
        for (int s = 0; s < kRoomSurfaces; ++s)
            room.SetReflectance(s, static_cast<float>(state.range(0)) / 100.0f);
        const auto t0 = std::chrono::steady_clock::now();
        uint32_t code = 0;
        room.BuildPatchMatrix({}, code);
        const auto t1 = std::chrono::steady_clock::now();

        patches = room.GetPatchCount();
        const size_t n = static_cast<size_t>(patches);
        std::vector<float> areas(n), rhs(n, 0.0f);
        room.FillPatchAreas(areas.data());
        for (int32_t p = room.GetSurfacePatchStart()[0]; p < room.GetSurfacePatchStart()[1]; ++p)
            rhs[static_cast<size_t>(p)] = kFloorIlluminance * areas[static_cast<size_t>(p)];
        std::vector<double> exitance(n);
        residual = SolvePatchSystem(room.GetPatchMatrix(), patches, rhs.data(), rhs.data(),
                                    exitance.data());
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(exitance.data());

        buildMs += Ms(t1 - t0);
        solveMs += Ms(t2 - t1);
        iterations += GetLastNoIter();
        peak = std::max(peak, static_cast<double>(g_peakBytes.load() - before));
    }
    const double runs = static_cast<double>(state.iterations());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["patches"] = patches;
    state.counters["build_ms"] = buildMs / runs;
    state.counters["solve_ms"] = solveMs / runs;
    state.counters["cg_iterations"] = iterations / runs;
    state.counters["residual"] = residual;
    state.counters["peak_alloc_MiB"] = peak / kMiB;
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;
}

void BM_RoomNormal(benchmark::State& state) {
    BuildAndSolve(state, AtAccuracy(kRoomAccuracyNormal));
}
void BM_RoomMedium(benchmark::State& state) {
    BuildAndSolve(state, AtAccuracy(kRoomAccuracyMedium));
}
void BM_RoomHigh(benchmark::State& state) {
    BuildAndSolve(state, AtAccuracy(kRoomAccuracyHigh));
}
void BM_Room10000(benchmark::State& state) {
    BuildAndSolve(state, Largest());
}

// Reflectances of 70 % and 95 %: the brighter the room, the more iterations.
BENCHMARK(BM_RoomNormal)->Arg(70)->Arg(95)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomMedium)->Arg(70)->Arg(95)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomHigh)->Arg(70)->Arg(95)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Room10000)->Arg(70)->Arg(95)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
