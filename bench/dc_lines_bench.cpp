//-----------------------------------------------------------------------------
// Lines per second through the device context against plain QPainter on
// the same image, with the same lines: the cost of the DC's mapping, pixel
// rules and state. Thin and 3-pixel pens, in MM_TEXT and in MM_LOMETRIC
// (at 254 dpi, so both draw the same pixels' worth). The target is the DC
// within 1.5 times QPainter's time; "lines/s" is reported for both.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <vector>

#include "platform/surface_dc.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr int kLines = 10000;

// Random segments of a few dozen pixels, like the outlines of a plan.
const std::vector<QLine>& Lines() {
    static const std::vector<QLine> lines = [] {
        QRandomGenerator random(25);
        std::vector<QLine> v;
        v.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            const int x = random.bounded(kWidth), y = random.bounded(kHeight);
            v.emplace_back(x, y, x + random.bounded(-40, 41), y + random.bounded(-40, 41));
        }
        return v;
    }();
    return lines;
}

void BM_QPainterLines(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(Qt::black);
    pen.setWidth(width);
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    painter.setPen(pen);
    for (auto _ : state)
        for (const QLine& line : Lines())
            painter.drawLine(line);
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
        for (const QLine& line : Lines()) {
            dc.MoveTo(line.x1(), sign * line.y1());
            dc.LineTo(line.x2(), sign * line.y2());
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
