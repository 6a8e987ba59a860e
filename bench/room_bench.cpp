//-----------------------------------------------------------------------------
// The room's inter-reflection: building the patch matrix and solving the
// patch system for the three automatic accuracies (about 96, 400 and 1600
// patches) and for 10000 patches, at two reflectances, with the time of
// each part and the peak memory. A program of its own: it counts every
// allocation made through operator new (Eigen's few vectors of n doubles
// come from malloc and are not counted), and reports the process's peak
// resident size as well. Then whole switching modes, the direct light of
// the patches included: an office of ceiling panels, one of pendants with
// light above them, and a block of uplights a centimetre below the ceiling.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "base/numbers.h"
#include "calc/laspack.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "table_data_set.h"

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

// --- whole switching modes ------------------------------------------------------------

// A 0.6 m square panel, 24 planes × 37 cones: a Lambertian part below the
// horizon and, times `up`, the same above it.
CLumDat* PanelDataSet(double up) {
    CLumDat* d = TableDataSet(3400.0f, [up](double g, int) {
        return g < kPi / 2 ? 300.0 * std::cos(g) : -up * 300.0 * std::cos(g);
    });
    d->SetOpticalShape(CLumShape{kShapeBox, {0.6f, 0.6f, 0.05f}});
    return d;
}

// A 12 × 8 × 3 m office at an automatic accuracy with a block of 6 × 4
// luminaires `below` the ceiling, or a 6 × 4 × 3 m room with a block of 7 × 7.
struct Office {
    Office(int16_t accuracy, double up, float below, bool dense) {
        room.SetAccuracy(accuracy);
        const float width = dense ? 6.0f : 12.0f, length = dense ? 4.0f : 8.0f;
        const int nx = dense ? 7 : 6, ny = dense ? 7 : 4;
        room.SetWidth(width);
        room.SetLength(length);
        room.SetHeight(3);
        type = std::make_unique<CLumType>(PanelDataSet(up));
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const CVector3D at(width * (i + 0.5f) / nx, length * (j + 0.5f) / ny, 3.0f - below);
                lums.push_back(std::make_unique<CLum>(at, type.get()));
            }
    }
    CRoom room;
    std::unique_ptr<CLumType> type;
    std::vector<std::unique_ptr<CLum>> lums;
};

// The solve of one switching mode with and without sub-sources (the
// argument), the matrix built once before.
void SolveMode(benchmark::State& state, Office& office) {
    uint32_t code = 0;
    office.room.BuildPatchMatrix({}, code);
    double ms = 0.0;
    for (auto _ : state) {
        CSwiMod mode;
        mode.SetRoom(&office.room);
        for (const auto& lum : office.lums)
            mode.GetLums().Add(lum.get(), 1.0f, 0);
        const auto t0 = std::chrono::steady_clock::now();
        office.room.SolveInterReflection(mode, static_cast<int16_t>(state.range(0)), 0.8f, {},
                                         code);
        ms += Ms(std::chrono::steady_clock::now() - t0);
        benchmark::DoNotOptimize(mode.GetRoomResults()->GetIlluminance(1));
        mode.SetRoom(nullptr);
    }
    state.counters["patches"] = office.room.GetPatchCount();
    state.counters["mode_ms"] = ms / static_cast<double>(state.iterations());
}

// Ceiling panels, all light below them.
void BM_OfficePanels(benchmark::State& state) {
    Office office(kRoomAccuracyMedium, 0.0, 0.0f, false);
    SolveMode(state, office);
}
// Pendants half a metre below the ceiling with as much light above as below.
void BM_OfficePendants(benchmark::State& state) {
    Office office(kRoomAccuracyMedium, 1.0, 0.5f, false);
    SolveMode(state, office);
}
// Pendants at the High accuracy.
void BM_OfficePendantsHigh(benchmark::State& state) {
    Office office(kRoomAccuracyHigh, 1.0, 0.5f, false);
    SolveMode(state, office);
}
// 7 × 7 uplights a centimetre below the ceiling.
void BM_UplightBlock(benchmark::State& state) {
    Office office(kRoomAccuracyMedium, 1.0, 0.01f, true);
    SolveMode(state, office);
}

BENCHMARK(BM_OfficePanels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfficePendants)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfficePendantsHigh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UplightBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
