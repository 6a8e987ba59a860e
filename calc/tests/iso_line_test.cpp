// Iso lines: the inside test, nesting of lines and lines of any length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/iso_line.h"

namespace {

CIsoLine MakeLine(const std::vector<CVector2D>& points, int16_t closed = 1) {
    CIsoLine line;
    for (const CVector2D& p : points)
        line.AddPoint(p);
    line.SetClosed(closed);
    return line;
}

// 2 m square, anticlockwise, and a diamond whose vertices lie on the axes,
// so that rays from points on the x axis run through vertices.
const std::vector<CVector2D> kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<CVector2D> kDiamond = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

struct ContainsCase {
    const char* name;
    const std::vector<CVector2D>* polygon;
    CVector2D point;
    int expected;
};

const ContainsCase kContainsCases[] = {
    {"square_centre", &kSquare, {1, 1}, 1},
    {"square_right_of", &kSquare, {3, 1}, -1},
    {"square_left_of", &kSquare, {-1, 1}, -1},
    {"square_above", &kSquare, {1, 3}, -1},
    {"square_on_vertical_edge", &kSquare, {2, 1}, 0},
    {"square_on_horizontal_edge", &kSquare, {1, 0}, 0},
    {"square_on_vertex", &kSquare, {0, 0}, 0},
    {"square_within_tolerance_of_edge", &kSquare, {1, 0.00005f}, 0},
    {"square_just_beyond_tolerance", &kSquare, {1, 0.001f}, 1},
    {"diamond_centre_ray_through_vertex", &kDiamond, {0, 0}, 1},
    {"diamond_off_centre_ray_through_vertex", &kDiamond, {0.5f, 0}, 1},
    {"diamond_left_ray_through_two_vertices", &kDiamond, {-2, 0}, -1},
    {"diamond_right_outside", &kDiamond, {1.5f, 0}, -1},
};

class ContainsPointTable : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(ContainsPointTable, InsideOutsideOrBoundary) {
    const ContainsCase& c = GetParam();
    EXPECT_EQ(MakeLine(*c.polygon).ContainsPoint(c.point), c.expected);
    // The sense of the polygon does not matter.
    const std::vector<CVector2D> reversed(c.polygon->rbegin(), c.polygon->rend());
    EXPECT_EQ(MakeLine(reversed).ContainsPoint(c.point), c.expected);
}

INSTANTIATE_TEST_SUITE_P(IsoLine, ContainsPointTable, ::testing::ValuesIn(kContainsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsoLine, EmptyLineContainsNothing) {
    EXPECT_EQ(CIsoLine().ContainsPoint({0, 0}), -1);
}

TEST(IsoLine, LiesInsideDecidesOnFirstPointOffTheBoundary) {
    const CIsoLine big = MakeLine(kSquare);
    const CIsoLine small = MakeLine({{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}});
    EXPECT_EQ(small.LiesInside(big), 1);
    EXPECT_EQ(big.LiesInside(small), 0);
    // Every point on the other's boundary: not inside.
    EXPECT_EQ(big.LiesInside(big), 0);
    // Two points on the boundary, then one inside.
    const CIsoLine touching = MakeLine({{0, 0}, {2, 0}, {1, 1}});
    EXPECT_EQ(touching.LiesInside(big), 1);
    // On the boundary, then one outside.
    const CIsoLine leaving = MakeLine({{0, 0}, {3, 3}});
    EXPECT_EQ(leaving.LiesInside(big), 0);
}

TEST(IsoLine, HoldsMoreThan32767PointsAndCopiesThem) {
    // A 16-bit point count would wrap here; the points must all stay.
    constexpr int kHalf = 20000;
    CIsoLine first, second;
    for (int k = 0; k < kHalf; ++k) {
        first.AddPoint({static_cast<float>(k), 0});
        second.AddPoint({static_cast<float>(kHalf + k), 1});
    }
    first.SetLevel(5);
    first.SetDrawValue(1, 77);
    first.AppendPoints(second);
    ASSERT_EQ(first.GetPointCount(), 2u * kHalf);
    EXPECT_EQ(first.GetPoint(32767), CVector2D(32767, 1));
    EXPECT_EQ(first.GetPoint(32768), CVector2D(32768, 1));
    EXPECT_EQ(first.GetPoint(2 * kHalf - 1), CVector2D(2 * kHalf - 1, 1));

    const CIsoLine copy = first;
    EXPECT_EQ(copy.GetPointCount(), first.GetPointCount());
    EXPECT_EQ(copy.GetPoints(), first.GetPoints());
    EXPECT_EQ(copy.GetLevel(), 5.0f);
    EXPECT_EQ(copy.GetDrawValue(1), 77);
    EXPECT_EQ(copy.GetDrawValue(0), 0);
}

TEST(IsoLine, AppendingItselfDoublesThePoints) {
    CIsoLine line = MakeLine({{0, 0}, {1, 0}}, 0);
    line.AppendPoints(line);
    ASSERT_EQ(line.GetPointCount(), 4u);
    EXPECT_EQ(line.GetPoint(2), CVector2D(0, 0));
    EXPECT_EQ(line.GetPoint(3), CVector2D(1, 0));
}

} // namespace
