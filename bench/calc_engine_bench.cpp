//-----------------------------------------------------------------------------
// Luminaire-point pairs per second of the calculation engine: 1, 10 and 100
// luminaires over a 100 × 100 grid, with and without sub-sources and
// obstacles, against a reference loop that does only the geometry and one
// bilinear lookup per pair.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"

namespace {

constexpr int kGridPoints = 100;
constexpr float kGridSide = 40.0f;
constexpr float kMountingHeight = 6.0f;

// A table of 24 planes × 37 cones (15° × 5°), light below the horizontal
// only, a luminous area of 2.5 m × 0.5 m: split in two below the luminaire.
CLumDat* DataSet() {
    auto* d = new CLumDat;
    constexpr int planes = 24, cones = 37;
    d->SetMeasurementSystem(kSystemCGamma, 0);
    d->SetSymmetryCodePlanes(kSymNone, 0);
    d->SetSymmetryCodeCones(kSymNone, 0);
    d->SetLumenBasis(1000.0f, 0);
    d->SetLampFlux(10000.0f);
    d->SetNrOfLamps(1);
    d->AllocateTable(cones, planes);
    for (int j = 0; j < planes; ++j)
        d->GetPlaneAngles()[j] = j * 2 * M_PI / planes;
    for (int i = 0; i < cones; ++i) {
        const double g = M_PI * i / (cones - 1);
        d->GetConeAngles()[i] = g;
        for (int j = 0; j < planes; ++j)
            d->GetRow(static_cast<int16_t>(i))[j] = static_cast<float>(
                g < M_PI / 2 ? 300.0 * std::cos(g) * (1.2 + std::sin(j * 2 * M_PI / planes))
                             : 0.0);
    }
    d->UpdateTableFlags();
    d->SetOpticalShape(CLumShape{kShapeBox, {2.5f, 0.5f, 0.1f}});
    return d;
}

struct Scene {
    explicit Scene(int lumCount, bool withObstacles) {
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
        // Four columns standing in the grid.
        if (withObstacles)
            for (int k = 0; k < 4; ++k) {
                auto& o = obstacles.emplace_back(std::make_unique<CObstacle>());
                o->SetKind(ObstacleKind::Pillar);
                o->GetPlacement() = CPlacement(CVector3D(8.0f + 8.0f * k, 13.0f + 5.0f * k, 0));
                o->SetRadius(0.4f);
                o->SetHeight(4.0f);
                o->SetTransparency(0.0f);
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
    state.counters["pairs"] = benchmark::Counter(
        static_cast<double>(lumCount) * kGridPoints * kGridPoints,
        benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Engine(benchmark::State& state) {
    const int lumCount = static_cast<int>(state.range(0));
    const int16_t subSources = static_cast<int16_t>(state.range(1));
    Scene scene(lumCount, state.range(2) != 0);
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
    Scene scene(lumCount, false);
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
                    const double c = std::atan2(-v.x, v.y) + M_PI;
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

} // namespace

BENCHMARK(BM_Engine)
    ->ArgNames({"lums", "subsources", "obstacles"})
    ->ArgsProduct({{1, 10, 100}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLoop)->ArgName("lums")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
