//-----------------------------------------------------------------------------
// Lines per second through the device context against plain QPainter on
// the same image, with the same lines: the cost of the DC's mapping, pixel
// rules and state. Thin and 3-pixel pens, in MM_TEXT and in MM_LOMETRIC
// (at 254 dpi, so both draw the same pixels' worth). The target is the DC
// within 1.5 times QPainter's time; "lines/s" is reported for both.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/surface_dc.h"
#include "platform/testing/bench_support.h"

namespace {

using orv::testing::BenchLine;

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr int kLines = 10000;

// Random segments of a few dozen pixels, like the outlines of a plan.
const std::vector<BenchLine>& Lines() {
    static const std::vector<BenchLine> lines =
        orv::testing::RandomBenchLines(kLines, kWidth, kHeight, 25);
    return lines;
}

void BM_QPainterLines(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    orv::testing::PainterLines painter(kWidth, kHeight, width);
    for (auto _ : state)
        painter.Draw(Lines());
    state.counters["lines/s"] =
        benchmark::Counter(double(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QPainterLines)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// range(0): pen width in pixels; range(1): 1 for MM_LOMETRIC.
void BM_DcLines(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const bool metric = state.range(1) != 0;
    CImageDC dc(kWidth, kHeight, 254);
    // y up: logical -y is device y.
    if (metric)
        dc.SetMapMode(MM_LOMETRIC);
    CPen pen(PS_SOLID, width > 1 ? width : 0, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    const int sign = metric ? -1 : 1;
    for (auto _ : state)
        for (const BenchLine& line : Lines()) {
            dc.MoveTo(line.x1, sign * line.y1);
            dc.LineTo(line.x2, sign * line.y2);
        }
    state.counters["lines/s"] =
        benchmark::Counter(double(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DcLines)
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
