//-----------------------------------------------------------------------------
// Filled iso areas of a 200 × 200 grid with 10 levels drawn to a 1600 × 1000
// image: closing the open lines along the border, nesting the areas,
// building the clip regions and filling. The lines are traced once before
// the timing. Target: under 100 ms a drawing.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/iso_contour_tracer.h"
#include "drawing/draw_filled_iso_obj.h"
#include "drawing/view_projection.h"
#include "model/calc_pres_opt.h"
#include "model/grid.h"
#include "platform/surface_dc.h"

namespace {

constexpr int kPoints = 200;
constexpr int kLevels = 10;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// Two light pools and a ripple over a 40 m × 40 m grid: many closed and open
// lines at every level.
float Value(int i, int j) {
    const double x = i * 0.2, y = j * 0.2;
    return static_cast<float>(
        300.0 * std::exp(-((x - 12) * (x - 12) + (y - 15) * (y - 15)) / 60.0) +
        200.0 * std::exp(-((x - 30) * (x - 30) + (y - 28) * (y - 28)) / 40.0) +
        40.0 * (1.0 + std::sin(x * 0.7) * std::cos(y * 0.5)));
}

void BM_FilledIsoAreas(benchmark::State& state) {
    CGrid grid;
    grid.SetPointA({0, 0, 0});
    grid.SetPointB({40, 0, 0});
    grid.SetPointC({0, 40, 0});
    grid.SetPointsAB(kPoints);
    grid.SetPointsAC(kPoints);
    grid.UpdateFrame();
    CCalc calc{CCalcDef(&grid, nullptr)};
    calc.PrepareResults();
    float lo = 1e30f, hi = -1e30f;
    double sum = 0.0;
    for (int j = 0; j < kPoints; ++j) {
        for (int i = 0; i < kPoints; ++i) {
            const float v = Value(i, j);
            calc.GetValues()[j][i] = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
        }
    }
    calc.SetStatistics(static_cast<float>(sum / (kPoints * kPoints)), lo, hi);
    CCalcPresOpt& opt = calc.GetPresOpt();
    opt.SetIsoMode(static_cast<int16_t>(IsoMode::Absolute));
    opt.SetIsoValueCount(kLevels);
    for (int k = 0; k < kLevels; ++k)
        opt.SetIsoValue(k, lo + (hi - lo) * static_cast<float>(k + 1) / (kLevels + 1));
    calc.MarkResultsValid();
    calc.UpdatePlotData(1, 0);

    CDrawFilledIsoObj filled(&calc, 1, RGB(0, 0, 0));
    CImageDC dc(kWidth, kHeight);
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.SetViewType(kViewTop);
    proj.SetDeviceRect(&dc, CRect(0, 0, kWidth, kHeight));
    proj.FitToScene(&dc, {&filled}, 0, {}, {});
    for (auto _ : state)
        filled.Draw(&dc, &proj);
    state.counters["lines"] = static_cast<double>(calc.GetIsoLines()->GetLineCount());
}
BENCHMARK(BM_FilledIsoAreas)->Unit(benchmark::kMillisecond);

} // namespace
