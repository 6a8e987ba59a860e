//-----------------------------------------------------------------------------
// Lookups per second of the intensity table, the innermost step of every
// calculation: tables of 24 planes × 37 cones (15° × 5°) and 360 × 181
// (1° × 1°), without symmetry and mirrored about the C0-C180 plane (half
// the planes, every direction folded), bilinear and three-point; and the
// flux codes of such tables, computed on load and on request.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

namespace {

// Directions per pass, enough to defeat the branch predictor's memory.
constexpr int kDirections = 4096;

struct Direction {
    double c, gamma;
};

// A table of planes × cones over the full circle; mirrored tables keep the
// planes from 0 to 180 degrees at the same spacing.
void BuildTable(CLumDat& d, int fullPlanes, int cones, bool mirrored) {
    const double planeStep = 2 * kPi / fullPlanes;
    const int planes = mirrored ? fullPlanes / 2 + 1 : fullPlanes;
    d.SetMeasurementSystem(kSystemCGamma, 0);
    d.SetSymmetryCodePlanes(mirrored ? kSymC0C180 : kSymNone, 0);
    d.SetSymmetryCodeCones(kSymNone, 0);
    d.SetLumenBasis(1000.0f, 0);
    d.AllocateTable(static_cast<int16_t>(cones), static_cast<int16_t>(planes));
    for (int j = 0; j < planes; ++j)
        d.GetPlaneAngles()[j] = j * planeStep;
    for (int i = 0; i < cones; ++i) {
        const double g = kPi * i / (cones - 1);
        d.GetConeAngles()[i] = g;
        for (int j = 0; j < planes; ++j)
            d.GetRow(static_cast<int16_t>(i))[j] = static_cast<float>(
                300.0 * std::fabs(std::cos(g)) * (1.2 + std::sin(j * planeStep)));
    }
    d.UpdateTableFlags();
}

// Random directions the table covers: every C for a mirrored table (half of
// them fold), C up to the last plane otherwise.
std::vector<Direction> Directions(const CLumDat& d) {
    std::mt19937 rng(12345);
    const double lastPlane = d.GetPlaneAngles()[d.GetNrPlaneAngles() - 1];
    const double cMax = d.GetSymmetryCodePlanes() == kSymC0C180 ? 2 * kPi : lastPlane;
    std::uniform_real_distribution<double> c(0.0, cMax), gamma(0.0, kPi);
    std::vector<Direction> dirs(kDirections);
    for (Direction& dir : dirs)
        dir = {c(rng), gamma(rng)};
    return dirs;
}

void BM_IntensityLookup(benchmark::State& state, int fullPlanes, int cones, bool mirrored,
                        int16_t mode) {
    CLumDat d;
    BuildTable(d, fullPlanes, cones, mirrored);
    const std::vector<Direction> dirs = Directions(d);
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Direction& dir : dirs)
            sum += d.GetIntensity(dir.c, dir.gamma, mode);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDirections);
}

// The flux codes sample the table at its own steps, at most one degree.
void BM_ComputeCIECodes(benchmark::State& state, int fullPlanes, int cones, bool mirrored) {
    CLumDat d;
    BuildTable(d, fullPlanes, cones, mirrored);
    for (auto _ : state) {
        d.ComputeCIECodes();
        benchmark::DoNotOptimize(d.GetUnroundedLightOutputRatio());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_IntensityLookup, 24x37_asymmetric_bilinear, 24, 37, false, 1);
BENCHMARK_CAPTURE(BM_IntensityLookup, 24x37_symmetric_bilinear, 24, 37, true, 1);
BENCHMARK_CAPTURE(BM_IntensityLookup, 360x181_asymmetric_bilinear, 360, 181, false, 1);
BENCHMARK_CAPTURE(BM_IntensityLookup, 360x181_symmetric_bilinear, 360, 181, true, 1);
BENCHMARK_CAPTURE(BM_IntensityLookup, 24x37_asymmetric_three_point, 24, 37, false, 2);
BENCHMARK_CAPTURE(BM_IntensityLookup, 24x37_symmetric_three_point, 24, 37, true, 2);
BENCHMARK_CAPTURE(BM_IntensityLookup, 360x181_asymmetric_three_point, 360, 181, false, 2);
BENCHMARK_CAPTURE(BM_IntensityLookup, 360x181_symmetric_three_point, 360, 181, true, 2);
BENCHMARK_CAPTURE(BM_ComputeCIECodes, 24x37_asymmetric, 24, 37, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeCIECodes, 24x37_symmetric, 24, 37, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeCIECodes, 360x181_asymmetric, 360, 181, false)
    ->Unit(benchmark::kMillisecond);
