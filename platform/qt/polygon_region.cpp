#include "platform/qt/polygon_region.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A region reaches no further than this from the origin, in pixels: beyond
// lies no device the program draws on (its views clamp their coordinates to
// ±16 380, a page at 1 200 dpi is under 20 000 pixels across). A polygon
// with a corner further out is cut to the square within it before it is
// scanned, so that a region has at most twice this many rows whatever its
// int coordinates (the most negative one included), and a crossing's
// products stay far inside 64 bits.
constexpr int kRegionLimit = 1 << 16;

struct Edge {
    int top, bottom;    // rows [top, bottom)
    std::int64_t x, dx; // the top end's x, and x at the bottom minus it
    int winding;        // +1 downwards, -1 upwards
};

struct Crossing {
    std::int64_t x;
    int winding;
    bool operator<(const Crossing& o) const { return x < o.x; }
};

struct Span {
    int left, right; // pixels [left, right)
    bool operator==(const Span&) const = default;
};

std::int64_t CeilDiv(std::int64_t num, std::int64_t den) { // den > 0
    return num >= 0 ? (num + den - 1) / den : -(-num / den);
}

// The first whole x at or right of where the edge crosses row y.
std::int64_t CrossingX(const Edge& e, int y) {
    const std::int64_t dy = e.bottom - e.top;
    return CeilDiv(e.x * dy + std::int64_t(y - e.top) * e.dx, dy);
}

// Row y's spans, left to right, touching spans joined, from its crossings.
void RowSpans(std::vector<Crossing>& crossings, Qt::FillRule rule, std::vector<Span>& spans) {
    spans.clear();
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
        winding = rule == Qt::OddEvenFill ? winding ^ 1 : winding + crossings[k].winding;
        const auto left = static_cast<int>(crossings[k].x);
        const auto right = static_cast<int>(crossings[k + 1].x);
        if (winding == 0 || right <= left)
            continue;
        if (!spans.empty() && spans.back().right == left)
            spans.back().right = right;
        else
            spans.push_back({left, right});
    }
}

bool OutsideLimit(const QPoint& p) {
    return p.x() < -kRegionLimit || p.x() > kRegionLimit || p.y() < -kRegionLimit ||
           p.y() > kRegionLimit;
}

struct PointF {
    double x, y;
};

// The part of the polygon on the inner side of one edge of the square
// (Sutherland and Hodgman): corners inside stay, and where an edge crosses
// the side a corner is put on it. The fill of every point inside the square
// is unchanged, by either rule.
std::vector<PointF> CutBySide(const std::vector<PointF>& polygon, int axis, double limit,
                              double side) {
    std::vector<PointF> kept;
    auto coordinate = [axis](const PointF& p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](const PointF& p) { return side * (limit - coordinate(p)) >= 0; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            kept.push_back(a);
        if (inside(a) != inside(b)) {
            const double t = (limit - coordinate(a)) / (coordinate(b) - coordinate(a));
            const PointF crossing = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            kept.push_back(axis == 0 ? PointF{limit, crossing.y} : PointF{crossing.x, limit});
        }
    }
    return kept;
}

// The polygon cut to the square of kRegionLimit, its new corners on whole
// pixels.
std::vector<QPoint> CutToLimit(const QPoint* points, int count) {
    std::vector<PointF> polygon;
    for (int i = 0; i < count; ++i)
        polygon.push_back({double(points[i].x()), double(points[i].y())});
    for (int axis : {0, 1})
        for (double side : {1.0, -1.0})
            polygon = CutBySide(polygon, axis, side * kRegionLimit, side);
    std::vector<QPoint> cut;
    for (const PointF& p : polygon) {
        auto whole = [](double v) {
            return static_cast<int>(
                std::clamp(std::round(v), double(-kRegionLimit), double(kRegionLimit)));
        };
        cut.emplace_back(whole(p.x), whole(p.y));
    }
    return cut;
}

void AddBand(const std::vector<Span>& spans, int top, int bottom, std::vector<QRect>& rects) {
    for (const Span& s : spans)
        rects.emplace_back(s.left, top, s.right - s.left, bottom - top);
}

} // namespace

namespace orv::backend {

QRegion PolygonRegion(const QPoint* points, int count, Qt::FillRule rule) {
    if (!points || count < 3)
        return {};
    std::vector<QPoint> cut;
    if (std::any_of(points, points + count, OutsideLimit)) {
        cut = CutToLimit(points, count);
        if (cut.size() < 3)
            return {};
        points = cut.data();
        count = static_cast<int>(cut.size());
    }
    std::vector<Edge> edges;
    for (int i = 0; i < count; ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % count];
        if (a.y() == b.y())
            continue;
        const QPoint& top = a.y() < b.y() ? a : b;
        const QPoint& bottom = a.y() < b.y() ? b : a;
        edges.push_back(
            {top.y(), bottom.y(), top.x(), bottom.x() - top.x(), a.y() < b.y() ? 1 : -1});
    }
    if (edges.empty())
        return {};
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.top < b.top; });
    int last = edges.front().bottom;
    for (const Edge& e : edges)
        last = std::max(last, e.bottom);

    std::vector<QRect> rects;
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<Span> band, row;
    int bandTop = edges.front().top;
    std::size_t next = 0;
    for (int y = edges.front().top; y < last; ++y) {
        std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
        for (; next < edges.size() && edges[next].top == y; ++next)
            active.push_back(&edges[next]);
        crossings.clear();
        for (const Edge* e : active)
            crossings.push_back({CrossingX(*e, y), e->winding});
        RowSpans(crossings, rule, row);
        if (row != band) {
            AddBand(band, bandTop, y, rects);
            band.swap(row);
            bandTop = y;
        }
    }
    AddBand(band, bandTop, last, rects);
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace orv::backend
