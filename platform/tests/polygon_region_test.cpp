// A polygon's region by the backend's own scan conversion: the same pixels
// as QRegion's polygon constructor, for random polygons of every shape,
// and a bounded result for one as tall as a clamped 3-D view makes.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/rgn.h"
#include "platform/qt/polygon_region.h"

namespace {

using orv::backend::PolygonRegion;

std::string Describe(const QPolygon& polygon, Qt::FillRule rule) {
    std::ostringstream out;
    out << (rule == Qt::WindingFill ? "winding" : "alternate");
    for (const QPoint& p : polygon)
        out << " (" << p.x() << ", " << p.y() << ")";
    return out.str();
}

TEST(PolygonRegion, CoversTheSamePixelsAsQRegion) {
    // Up to 2 000 rows: QRegion's own constructor is still quick there.
    const struct {
        int range; // coordinates in [-range / 2, range / 2]
        int polygons;
    } cases[] = {{3, 300}, {41, 1000}, {601, 200}, {2001, 20}};
    std::mt19937 random(20261216);
    for (const auto& c : cases) {
        for (int t = 0; t < c.polygons; ++t) {
            const int count = 3 + static_cast<int>(random() % 10);
            QPolygon polygon(count);
            auto coordinate = [&] { return static_cast<int>(random() % c.range) - c.range / 2; };
            for (QPoint& p : polygon)
                p = QPoint(coordinate(), coordinate());
            if (t % 5 == 1) // a repeated corner
                polygon[random() % count] = polygon[random() % count];
            if (t % 7 == 2) { // an upright rectangle, either way round
                const int x0 = coordinate(), y0 = coordinate(), x1 = coordinate(),
                          y1 = coordinate();
                polygon =
                    QPolygon({QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1)});
            }
            for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
                const QRegion expected(polygon, rule);
                const QRegion region = PolygonRegion(polygon.constData(), polygon.size(), rule);
                ASSERT_TRUE(region.xored(expected).isEmpty()) << Describe(polygon, rule);
                // Bands joined as QRegion joins them: one rectangle stays one.
                ASSERT_EQ(region.rectCount(), expected.rectCount()) << Describe(polygon, rule);
            }
        }
    }
}

TEST(PolygonRegion, FewerThanThreeCornersOrNoHeightCoverNothing) {
    const QPoint line[2] = {QPoint(0, 0), QPoint(10, 10)};
    EXPECT_TRUE(PolygonRegion(line, 2, Qt::WindingFill).isEmpty());
    EXPECT_TRUE(PolygonRegion(nullptr, 3, Qt::WindingFill).isEmpty());
    const QPoint flat[3] = {QPoint(0, 5), QPoint(10, 5), QPoint(20, 5)};
    EXPECT_TRUE(PolygonRegion(flat, 3, Qt::WindingFill).isEmpty());
}

// The half-width of the square a region is cut to (polygon_region.cpp).
constexpr int kLimit = 1 << 16;

// Whether pixel (x, y) is inside the polygon, computed apart from the
// region: the crossings of the polygon's edges with row y at or left of x
// (an edge holds its top row and not its bottom one), by the rule, in
// 128-bit integers so that no coordinate can overflow.
bool PixelInside(const QPolygon& polygon, int x, int y, Qt::FillRule rule) {
    int winding = 0, crossings = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (a.y() == b.y())
            continue;
        const QPoint top = a.y() < b.y() ? a : b, bottom = a.y() < b.y() ? b : a;
        if (y < top.y() || y >= bottom.y())
            continue;
        // The crossing is at or left of x when x·dy >= top.x·dy + (y - top.y)·dx.
        const __int128 dy = __int128(bottom.y()) - top.y();
        const __int128 dx = __int128(bottom.x()) - top.x();
        if (__int128(x) * dy >= __int128(top.x()) * dy + (__int128(y) - top.y()) * dx) {
            ++crossings;
            winding += a.y() < b.y() ? 1 : -1;
        }
    }
    return rule == Qt::OddEvenFill ? crossings % 2 == 1 : winding != 0;
}

// How far pixel (x, y) lies from the nearest edge's line, in pixels.
double DistanceToEdges(const QPolygon& polygon, int x, int y) {
    double nearest = INFINITY;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const long double dx = (long double)b.x() - a.x(), dy = (long double)b.y() - a.y();
        const long double length = std::hypot(dx, dy);
        if (length == 0)
            continue;
        const long double cross = dx * ((long double)y - a.y()) - dy * ((long double)x - a.x());
        nearest = std::min(nearest, double(std::fabs(cross) / length));
    }
    return nearest;
}

// Looks pixels up in a region of many bands by halving, where
// QRegion::contains would walk every rectangle.
class PixelLookup {
public:
    explicit PixelLookup(const QRegion& region) : m_rects(region.begin(), region.end()) {}

    bool Contains(int x, int y) const {
        auto first = std::partition_point(m_rects.begin(), m_rects.end(),
                                          [y](const QRect& r) { return r.bottom() < y; });
        for (auto r = first; r != m_rects.end() && r->top() <= y; ++r)
            if (r->contains(x, y))
                return true;
        return false;
    }

private:
    std::vector<QRect> m_rects; // by bands, top to bottom, each left to right
};

TEST(PolygonRegion, APolygonReachingFarOutIsCutToTheSquareWithinTheLimit) {
    const int big = 1 << 29;
    const struct {
        const char* name;
        QPolygon polygon;
        bool emptyAlternate, emptyWinding; // nothing of it inside the square, by the rule
    } cases[] = {
        {"a triangle with corners near plus and minus 2^29",
         QPolygon({QPoint(-big + 3, -big + 7), QPoint(big - 5, -big + 1), QPoint(11, big - 2)}),
         false, false},
        {"corners at the ends of int, the most negative one included",
         QPolygon({QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MIN + 5),
                   QPoint(INT_MIN + 3, INT_MAX)}),
         false, false},
        {"one spike beyond 2^30 from a small shape near the origin",
         QPolygon({QPoint(-100, -100), QPoint((1 << 30) + 5, 40), QPoint(-30, 200)}), false, false},
        // Its middle, where the rules differ, holds the whole square.
        {"a star crossing itself around the square",
         QPolygon({QPoint(0, -big), QPoint(big / 2, big), QPoint(-big, -big / 3),
                   QPoint(big, -big / 3), QPoint(-big / 2, big)}),
         true, false},
        // Its point, where they agree, crosses it.
        {"a star's point crossing the square",
         QPolygon({QPoint(0, -big), QPoint(big / 2, big), QPoint(-big, -30000), QPoint(big, -30000),
                   QPoint(-big / 2, big)}),
         false, false},
        {"a corner just past the limit",
         QPolygon({QPoint(-500, -500), QPoint(kLimit + 1, 0), QPoint(-500, 700)}), false, false},
        {"wholly outside the square",
         QPolygon({QPoint(1 << 20, 1 << 20), QPoint((1 << 20) + 100, 1 << 20),
                   QPoint(1 << 20, INT_MAX)}),
         true, true},
    };
    std::mt19937 random(20261216);
    for (const auto& c : cases) {
        for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
            SCOPED_TRACE(std::string(c.name) +
                         (rule == Qt::WindingFill ? ", winding" : ", alternate"));
            const QRegion region = PolygonRegion(c.polygon.constData(), c.polygon.size(), rule);
            EXPECT_EQ(region.isEmpty(),
                      rule == Qt::OddEvenFill ? c.emptyAlternate : c.emptyWinding);
            const QRect box = region.boundingRect();
            if (!region.isEmpty()) {
                EXPECT_GE(box.left(), -kLimit);
                EXPECT_GE(box.top(), -kLimit);
                EXPECT_LE(box.right(), kLimit);
                EXPECT_LE(box.bottom(), kLimit);
            }
            // Pixels inside the square and clear of every edge (a cut edge's
            // new corner is rounded to a whole pixel) are the polygon's.
            const PixelLookup pixels(region);
            int checked = 0;
            for (int t = 0; t < 1500; ++t) {
                const int range = t % 2 ? kLimit - 4 : 600; // also near the origin
                const int x = int(random() % (2 * range + 1)) - range;
                const int y = int(random() % (2 * range + 1)) - range;
                if (DistanceToEdges(c.polygon, x, y) < 3)
                    continue;
                ++checked;
                ASSERT_EQ(pixels.Contains(x, y), PixelInside(c.polygon, x, y, rule))
                    << "pixel (" << x << ", " << y << ")";
            }
            EXPECT_GT(checked, 500);
        }
    }
}

TEST(PolygonRegion, APolygonClampedFarOutsideTheWindowIsBandedRowByRow) {
    // The cut-out of a polygon partly behind the eye: two corners clamped
    // to the limits of the view's coordinates, 32 760 rows high.
    const CPoint corners[5] = {CPoint(-16380, -16380), CPoint(50, -165), CPoint(53, 50),
                               CPoint(50, 275), CPoint(-16380, 16380)};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(corners, 5, WINDING));
    CRect box;
    EXPECT_EQ(region.GetRgnBox(&box), COMPLEXREGION);
    // The top row holds only the sharp corner, no whole pixel.
    EXPECT_EQ(box, CRect(-16380, -16379, 53, 16380));
    // Inside: near the corners in the window and far left; outside: right
    // of the right-hand corners and above the upper slanted edge.
    EXPECT_TRUE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(49, 50));
    EXPECT_TRUE(region.PtInRegion(-16000, 0));
    EXPECT_TRUE(region.PtInRegion(-16100, -16000));
    EXPECT_FALSE(region.PtInRegion(60, 0));
    EXPECT_FALSE(region.PtInRegion(0, -16000));
    EXPECT_FALSE(region.PtInRegion(-15900, -16000));
}

} // namespace
