// A polygon's region by the backend's own scan conversion: the same pixels
// as QRegion's polygon constructor, for random polygons of every shape,
// and a bounded result for one as tall as a clamped 3-D view makes.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <random>
#include <sstream>
#include <string>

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
