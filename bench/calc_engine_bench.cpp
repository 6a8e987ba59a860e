//-----------------------------------------------------------------------------
// Luminaire-point pairs per second of the calculation engine: 1, 10 and 100
// luminaires over a 100 × 100 grid, with and without sub-sources and
// obstacles (pillars; for 10 luminaires also square columns and walls made
// as polygonal blocks), against a reference loop that does only the
// geometry and one bilinear lookup per pair. Beside them the engine's cost
// per pair against the yardstick of ../shared/bench-anchors/minimal_direct.cpp,
// both timed in turn in this process.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/numbers.h"
#include "base/worker_threads.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "table_data_set.h"

namespace {

constexpr int kGridPoints = 100;
constexpr float kGridSide = 40.0f;
constexpr float kMountingHeight = 6.0f;

// A table of 24 planes × 37 cones (15° × 5°), light below the horizontal
// only, a luminous area of 2.5 m × 0.5 m: split in two below the luminaire.
CLumDat* DataSet() {
    CLumDat* d = TableDataSet(10000.0f, [](double g, int j) {
        return g < kPi / 2 ? 300.0 * std::cos(g) * (1.2 + std::sin(j * 2 * kPi / 24)) : 0.0;
    });
    d->SetOpticalShape(CLumShape{kShapeBox, {2.5f, 0.5f, 0.1f}});
    return d;
}

// The obstacles standing in the grid: none, four pillars, four square
// columns (polygonal blocks of four points), four walls of three points on
// a line.
enum class SceneObstacles { None = 0, Pillars = 1, Columns = 2, Walls = 3 };

struct Scene {
    explicit Scene(int lumCount, SceneObstacles withObstacles) {
        grid.SetPointA(CVector3D(0, 0, 0));
        grid.SetPointB(CVector3D(kGridSide, 0, 0));
        grid.SetPointC(CVector3D(0, kGridSide, 0));
        grid.SetPointsAB(kGridPoints);
        grid.SetPointsAC(kGridPoints);
        // Luminaires on a square pattern over the grid.
        const int side = static_cast<int>(std::ceil(std::sqrt(lumCount)));
        for (int k = 0; k < lumCount; ++k) {
            const float x = kGridSide * (0.5f + k % side) / side;
            const float y = kGridSide * (0.5f + k / side) / side;
            lums.push_back(std::make_unique<CLum>(CVector3D(x, y, kMountingHeight), type.get()));
            mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        }
        // Four obstacles standing in the grid.
        if (withObstacles != SceneObstacles::None)
            for (int k = 0; k < 4; ++k) {
                auto& o = obstacles.emplace_back(std::make_unique<CObstacle>());
                o->SetKind(ObstacleKind::Pillar);
                o->GetPlacement() = CPlacement(CVector3D(8.0f + 8.0f * k, 13.0f + 5.0f * k, 0));
                o->SetRadius(0.4f);
                o->SetHeight(4.0f);
                o->SetTransparency(0.0f);
                CPointList outline;
                if (withObstacles == SceneObstacles::Columns)
                    for (const CVector3D& p :
                         {CVector3D(-0.4f, -0.4f, 0), CVector3D(0.4f, -0.4f, 0),
                          CVector3D(0.4f, 0.4f, 0), CVector3D(-0.4f, 0.4f, 0)})
                        outline.GetPoints().Add(p);
                if (withObstacles == SceneObstacles::Walls)
                    for (const CVector3D& p :
                         {CVector3D(-1.5f, -0.5f, 0), CVector3D(0, 0, 0), CVector3D(1.5f, 0.5f, 0)})
                        outline.GetPoints().Add(p);
                if (outline.GetCount() > 0) {
                    o->SetKind(ObstacleKind::PolygonBlock);
                    o->SetOutline(outline);
                }
                obstacleList.Add(o.get());
            }
        CCalcDef def(&grid, &mode);
        def.SetKind(CalcKind::IlluminanceOnFace);
        def.SetResultType(static_cast<int16_t>(ResultType::Direct));
        calc = std::make_unique<CCalc>(def);
    }
    ~Scene() { obstacleList.RemoveAll(); }

    std::unique_ptr<CLumType> type = std::make_unique<CLumType>(DataSet());
    std::vector<std::unique_ptr<CLum>> lums;
    std::vector<std::unique_ptr<CObstacle>> obstacles;
    CListObstacle obstacleList;
    CGrid grid;
    CSwiMod mode;
    std::unique_ptr<CCalc> calc;
};

void SetPairCounter(benchmark::State& state, int lumCount) {
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(lumCount) * kGridPoints * kGridPoints,
                           benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Engine(benchmark::State& state) {
    const int lumCount = static_cast<int>(state.range(0));
    const int16_t subSources = static_cast<int16_t>(state.range(1));
    Scene scene(lumCount, static_cast<SceneObstacles>(state.range(2)));
    uint32_t code = 0;
    for (auto _ : state) {
        scene.calc->Invalidate(1);
        if (!scene.calc->Calculate(subSources, 1, 1.0f, scene.obstacleList, {}, {}, code))
            state.SkipWithError("calculation failed");
        benchmark::DoNotOptimize(scene.calc->GetAverage());
    }
    SetPairCounter(state, lumCount);
}

// The least work one pair needs: the vector to the point, its angles, one
// bilinear lookup and the cosine law.
void BM_ReferenceLoop(benchmark::State& state) {
    const int lumCount = static_cast<int>(state.range(0));
    Scene scene(lumCount, SceneObstacles::None);
    const CLumDat& dat = *scene.type->GetLumDat();
    std::vector<float> values(kGridPoints * kGridPoints);
    for (auto _ : state) {
        for (int j = 0; j < kGridPoints; ++j)
            for (int i = 0; i < kGridPoints; ++i) {
                const CVector3D p = scene.grid.GetPoint(i, j);
                float e = 0.0f;
                for (const auto& lum : scene.lums) {
                    const CVector3D v = p - lum->GetPosition(0);
                    const double d = std::sqrt(v.Dot(v));
                    const double gamma = std::acos(-v.z / d);
                    const double c = std::atan2(-v.x, v.y) + kPi;
                    const double intensity = dat.GetIntensity(c, gamma, 1) * 10.0;
                    e += static_cast<float>(intensity * -v.z / (d * d * d));
                }
                values[static_cast<size_t>(j * kGridPoints + i)] = e;
            }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    SetPairCounter(state, lumCount);
}

// --- the yardstick --------------------------------------------------------------

// The yardstick's table: C 0 to 360 degrees and gamma 0 to 180 degrees in
// 5-degree steps, its light at one luminaire 3 m above 400 × 250 floor
// points over a 10 m square (100 000 pairs).
constexpr int kYardPlanes = 73, kYardCones = 37;
constexpr int kYardPointsX = 400, kYardPointsY = 250;
constexpr double kYardHeight = 3.0, kYardFlux = 5000.0;

float YardstickValue(int plane, int cone) {
    return 300.0f * static_cast<float>(std::cos(cone * 5 * kPi / 180)) * (cone <= 18) + 1.0f +
           plane * 0.01f;
}

// The yardstick's arithmetic for every point: the horizontal illuminance
// summed, as there.
double YardstickPass(const std::vector<float>& table) {
    const int nc = kYardPlanes, ng = kYardCones;
    const double h = kYardHeight, flux = kYardFlux;
    double sum = 0;
    for (int i = 0; i < kYardPointsX; ++i)
        for (int j = 0; j < kYardPointsY; ++j) {
            double x = -5 + 10.0 * i / kYardPointsX, y = -5 + 10.0 * j / kYardPointsY;
            double dz = -h, d2 = x * x + y * y + h * h, d = std::sqrt(d2);
            double gamma = std::acos(-dz / d) * 180 / kPi;
            double C = std::atan2(y, x) * 180 / kPi;
            if (C < 0)
                C += 360;
            double fc = C / 5, fg = gamma / 5;
            int ic = (int)fc, ig = (int)fg;
            if (ic >= nc - 1)
                ic = nc - 2;
            if (ig >= ng - 1)
                ig = ng - 2;
            double tc = fc - ic, tg = fg - ig;
            const float *r0 = &table[ic * ng + ig], *r1 = r0 + ng;
            double I =
                (1 - tc) * ((1 - tg) * r0[0] + tg * r0[1]) + tc * ((1 - tg) * r1[0] + tg * r1[1]);
            sum += I * flux / 1000.0 * (h / d) / d2;
        }
    return sum;
}

// The same table as a data set. The engine counts C from the luminaire's
// y axis, the yardstick from its x axis: the engine's plane C holds the
// yardstick's plane C − 90°, so both see the same intensity in the same
// direction.
CLumDat* YardstickDataSet() {
    auto* d = new CLumDat;
    d->SetMeasurementSystem(kSystemCGamma, 0);
    d->SetSymmetryCodePlanes(kSymNone, 0);
    d->SetSymmetryCodeCones(kSymNone, 0);
    d->SetLumenBasis(1000.0f, 0);
    d->SetLampFlux(static_cast<float>(kYardFlux));
    d->SetNrOfLamps(1);
    d->AllocateTable(kYardCones, kYardPlanes);
    for (int j = 0; j < kYardPlanes; ++j)
        d->GetPlaneAngles()[j] = j * 5 * kPi / 180;
    for (int i = 0; i < kYardCones; ++i) {
        d->GetConeAngles()[i] = i * 5 * kPi / 180;
        for (int j = 0; j < kYardPlanes; ++j)
            d->GetRow(static_cast<int16_t>(i))[j] = YardstickValue((j + 54) % 72, i);
    }
    d->UpdateTableFlags();
    return d;
}

struct YardstickScene {
    YardstickScene() {
        for (int c = 0; c < kYardPlanes; ++c)
            for (int g = 0; g < kYardCones; ++g)
                table[static_cast<size_t>(c * kYardCones + g)] = YardstickValue(c, g);
        // The yardstick's points: -5 + 10 i / n for i from 0 to n − 1.
        grid.SetPointA(CVector3D(-5, -5, 0));
        grid.SetPointB(CVector3D(-5 + 10.0 * (kYardPointsX - 1) / kYardPointsX, -5, 0));
        grid.SetPointC(CVector3D(-5, -5 + 10.0 * (kYardPointsY - 1) / kYardPointsY, 0));
        grid.SetPointsAB(kYardPointsX);
        grid.SetPointsAC(kYardPointsY);
        mode.GetLums().Add(&lum, 1.0f, 0);
        CCalcDef def(&grid, &mode);
        def.SetKind(CalcKind::IlluminanceOnFace);
        def.SetResultType(static_cast<int16_t>(ResultType::Direct));
        calc = std::make_unique<CCalc>(def);
    }

    std::vector<float> table = std::vector<float>(kYardPlanes * kYardCones);
    std::unique_ptr<CLumType> type = std::make_unique<CLumType>(YardstickDataSet());
    CLum lum{CVector3D(0, 0, kYardHeight), type.get()};
    CGrid grid;
    CSwiMod mode;
    CListObstacle obstacles;
    std::unique_ptr<CCalc> calc;
};

template <class F> double Seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// Each iteration times one yardstick pass and one engine pass over the
// same points, in alternating order, so that both see the same load. The
// counters give the medians: the ratio of the two times per iteration and
// the nanoseconds per pair of each; the mean illuminances show that both
// compute the same light.
void BM_EngineAgainstYardstick(benchmark::State& state) {
    // The cost of a pair on one core: the engine on one worker thread.
    setenv(kWorkerThreadsVariable, "1", 1);
    YardstickScene scene;
    std::vector<double> ratios, engineTimes, yardTimes;
    double yardSum = 0.0;
    uint32_t code = 0;
    bool ok = true;
    const auto engine = [&] {
        scene.calc->Invalidate(1);
        ok = ok && scene.calc->Calculate(0, 1, 1.0f, scene.obstacles, {}, {}, code);
    };
    const auto yardstick = [&] { yardSum = YardstickPass(scene.table); };
    for (auto _ : state) {
        double te = 0.0, ty = 0.0;
        if (ratios.size() % 2 == 0) {
            ty = Seconds(yardstick);
            te = Seconds(engine);
        } else {
            te = Seconds(engine);
            ty = Seconds(yardstick);
        }
        benchmark::DoNotOptimize(yardSum);
        ratios.push_back(te / ty);
        engineTimes.push_back(te);
        yardTimes.push_back(ty);
        state.SetIterationTime(te);
    }
    unsetenv(kWorkerThreadsVariable);
    if (!ok)
        state.SkipWithError("calculation failed");
    constexpr double pairs = static_cast<double>(kYardPointsX) * kYardPointsY;
    state.counters["ratio"] = Median(ratios);
    state.counters["engine_ns_per_pair"] = Median(engineTimes) * 1e9 / pairs;
    state.counters["yardstick_ns_per_pair"] = Median(yardTimes) * 1e9 / pairs;
    state.counters["engine_mean_lx"] = scene.calc->GetAverage();
    state.counters["yardstick_mean_lx"] = yardSum / pairs;
}

} // namespace

BENCHMARK(BM_Engine)
    ->ArgNames({"lums", "subsources", "obstacles"})
    ->ArgsProduct({{1, 10, 100}, {0, 1}, {0, 1}})
    ->ArgsProduct({{10}, {0, 1}, {2, 3}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLoop)
    ->ArgName("lums")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAgainstYardstick)
    ->UseManualTime()
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond);
