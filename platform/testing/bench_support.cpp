//-----------------------------------------------------------------------------
// Off-screen painting and the plain Qt baseline of the benchmarks.
//-----------------------------------------------------------------------------
#include "platform/testing/bench_support.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>

#include "platform/qt/window_impl.h"

namespace orv::testing {

bool GrabWindow(CWnd* w) {
    if (!w || !orv::backend::IsLive(w->m_hWnd))
        return false;
    return !w->m_hWnd->widget->grab().isNull();
}

std::vector<BenchLine> RandomBenchLines(int count, int width, int height, uint32_t seed) {
    QRandomGenerator random(seed);
    std::vector<BenchLine> v;
    v.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int x = random.bounded(width), y = random.bounded(height);
        v.push_back({x, y, x + random.bounded(-40, 41), y + random.bounded(-40, 41)});
    }
    return v;
}

struct PainterLines::Impl {
    QImage image;
    QPainter painter;
};

PainterLines::PainterLines(int width, int height, int penPixels)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->image = QImage(width, height, QImage::Format_RGB32);
    m_impl->image.fill(Qt::white);
    m_impl->painter.begin(&m_impl->image);
    QPen pen(Qt::black);
    pen.setWidth(penPixels);
    pen.setCapStyle(penPixels > 1 ? Qt::RoundCap : Qt::FlatCap);
    m_impl->painter.setPen(pen);
}

PainterLines::~PainterLines() {
    m_impl->painter.end();
}

void PainterLines::Draw(const std::vector<BenchLine>& lines) {
    for (const BenchLine& line : lines)
        m_impl->painter.drawLine(line.x1, line.y1, line.x2, line.y2);
}

} // namespace orv::testing
