//-----------------------------------------------------------------------------
// What the benchmarks ask of the window system directly (library
// orv_qt_bench_main, with their main()): a window painted off screen, and
// plain Qt painting as the baseline the device context is measured against.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wnd.h"

namespace orv::testing {

// Paints the window into an off-screen image as the screen would show it;
// false when there is nothing to paint.
bool GrabWindow(CWnd* w);

struct BenchLine {
    int x1, y1, x2, y2;
};

// count random segments of up to 40 pixels each way, starting inside
// width x height; the same for the same seed.
std::vector<BenchLine> RandomBenchLines(int count, int width, int height, uint32_t seed);

// Lines drawn with a plain Qt painter on a white image: solid black, the
// pen penPixels wide (round caps when wider than a pixel).
class PainterLines {
public:
    PainterLines(int width, int height, int penPixels);
    ~PainterLines();
    void Draw(const std::vector<BenchLine>& lines);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace orv::testing
