// The generated geometry against values worked out by hand.
#include <gtest/gtest.h>

#include "model/grid.h"
#include "road_layer/tests/road_layer_fixture.h"

namespace {

// One row of the table: the scheme's inputs and the layer first, then the expected results from
// length on. ax and bx are the x of the outermost points, not of the road's edges: 10 points
// across 7.5 m have cells of 0.75 m, so they run from 0.375 to 7.125.
struct GridCase {
    const char* what;
    int16_t rule;
    float spacing;
    int16_t arrangement;
    float width;
    int16_t lanes;
    int layer;
    float length;
    int16_t along, across;
    float ax, bx, y0, y1;
};

// W = width, S = spacing; N along, M across; y0 the first row, y1 the last.
const GridCase kGridCases[] = {
    {"rule 0: S 30 gives L 30, ten rows to 27", 0, 30, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 10,
     10, 0.375f, 7.125f, 0, 27},
    {"rule 0 staggered: L 2S, ceil(L / 5) rows", 0, 30, kArrangeStaggered, 7.5f, 2, kLayerRoad, 60,
     12, 10, 0.375f, 7.125f, 0, 55},
    {"rule 0: 3 points per lane become 5", 0, 30, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 10, 10,
     0.375f, 7.125f, 0, 27},
    {"rule 0: 10.5 m on 3 lanes, 3 per lane become 5", 0, 30, kArrangeOpposite, 10.5f, 3,
     kLayerRoad, 30, 10, 15, 0.35f, 10.15f, 0, 27},
    {"rule 0: 12 m on 1 lane, 8 per lane made odd", 0, 30, kArrangeLowEdge, 12, 1, kLayerRoad, 30,
     10, 9, 12.0f / 18, 12 - 12.0f / 18, 0, 27},
    {"rule 1: rows centred in their cells", 1, 30, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 10, 10,
     0.375f, 7.125f, 1.5f, 28.5f},
    {"rule 2: a base below 20 m is doubled", 2, 15, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 10, 6,
     0.625f, 6.875f, 1.5f, 28.5f},
    {"rule 3: L is S even when staggered", 3, 30, kArrangeStaggered, 7.5f, 2, kLayerRoad, 30, 10, 8,
     7.5f / 16, 7.5f - 7.5f / 16, 1.5f, 28.5f},
    {"rule 3: a narrow road gets 5 across", 3, 30, kArrangeLowEdge, 4.5f, 1, kLayerRoad, 30, 10, 5,
     0.45f, 4.05f, 1.5f, 28.5f},
    {"rule 4: edges included", 4, 30, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 11, 9, 0, 7.5f, 0,
     30},
    {"rule 5: 5 across from 0.1 W", 5, 30, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 10, 5, 0.75f,
     6.75f, 0, 27},
    {"rule 6: 15 along, 9 per lane", 6, 30, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 15, 18,
     7.5f / 36, 7.5f - 7.5f / 36, 1, 29},
    {"rule 7: L 30 gives 6 along, 2 per lane", 7, 30, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 30, 6,
     4, 7.5f / 8, 7.5f - 7.5f / 8, 0, 25},
    {"rule 7 staggered: from S, doubled", 7, 30, kArrangeStaggered, 7.5f, 2, kLayerRoad, 60, 12, 4,
     7.5f / 8, 7.5f - 7.5f / 8, 0, 55},
    {"rule 7: 60 m gives ceil(60 / 6)", 7, 60, kArrangeLowEdge, 7.5f, 2, kLayerRoad, 60, 10, 4,
     7.5f / 8, 7.5f - 7.5f / 8, 0, 54},
    {"left strip", 0, 30, kArrangeLowEdge, 7.5f, 2, kLayerLeftStrip, 30, 10, 5, -3.15f, -0.35f, 0,
     27},
    {"right strip: the left one moved by W + 3.5", 0, 30, kArrangeLowEdge, 7.5f, 2,
     kLayerRightStrip, 30, 10, 5, 7.85f, 10.65f, 0, 27},
    {"left ratio, 8 m: d 0.8", 0, 30, kArrangeLowEdge, 8, 2, kLayerLeftRatio, 30, 10, 10, -3.6f,
     3.6f, 0, 27},
    {"right ratio, 8 m: d 0.8", 0, 30, kArrangeLowEdge, 8, 2, kLayerRightRatio, 30, 10, 10, 4.4f,
     11.6f, 0, 27},
    {"left ratio, 10 m: d 1", 0, 30, kArrangeLowEdge, 10, 2, kLayerLeftRatio, 30, 10, 10, -4.5f,
     4.5f, 0, 27},
    {"right ratio, 12 m: d 1", 0, 30, kArrangeLowEdge, 12, 2, kLayerRightRatio, 30, 10, 10, 7.5f,
     16.5f, 0, 27},
};

TEST(RoadLayerGeometry, GridsOfEveryRuleAndLayer) {
    for (const GridCase& c : kGridCases) {
        SCOPED_TRACE(c.what);
        RoadLayerFixture f;
        f.SetGridRule(c.rule);
        f.scheme.SetSpacing(c.spacing);
        f.scheme.SetArrangement(c.arrangement);
        f.scheme.SetWidth(c.width);
        f.scheme.SetLanes(c.lanes);
        // The length depends on rule and arrangement: spacing 30 gives 30, a staggered row 60
        // under rule 0 but 30 under rule 3, and under rule 2 a spacing of 15 is doubled to 30.
        EXPECT_FLOAT_EQ(RoadCalcLength(f.scheme, f.profile), c.length);
        // The layout comes straight from scheme and profile; no project is filled.
        const RoadGridLayout g = RoadGridOf(c.layer, f.scheme, f.profile);
        EXPECT_EQ(g.pointsAC, c.along);
        EXPECT_EQ(g.pointsAB, c.across);
        // Values are not rounded to centimetres at this stage: 7.5 / 16 = 0.46875 has to hold to
        // 1e-5, and 0.47 would fail.
        EXPECT_NEAR(g.a.x, c.ax, 1e-5);
        EXPECT_NEAR(g.b.x, c.bx, 1e-5);
        // C shares its x with A, and B its y, so the grid is a rectangle along the axes with AB
        // across the road and AC along it.
        EXPECT_NEAR(g.c.x, c.ax, 1e-5);
        EXPECT_NEAR(g.a.y, c.y0, 1e-4);
        EXPECT_NEAR(g.b.y, c.y0, 1e-4);
        // The last row, not the end of the stretch: ten rows over 30 m are 3 m apart, so they end
        // at 27 when they start at 0 and at 28.5 when centred from 1.5. Rule 4 includes both edges
        // and needs 11 rows to reach 30.
        EXPECT_NEAR(g.c.y, c.y1, 1e-4);
        EXPECT_EQ(g.a.z, 0.0f);
    }
}

// The most points of the road grid: every rule at the longest design
// lengths a scheme takes (500 m wide, spacing 500 m) stays within the road
// grids' bounds, the densest rules reach them; spacings and widths beyond,
// which only a file's value lists can give, are held to the same bounds.
TEST(RoadLayerGeometry, TheGridsMostPointsAreTheRoadGridsBounds) {
    // Expected counts are listed across first, then along, the reverse of the order in GridCase.
    struct Case {
        int16_t rule;
        float width, spacing;
        int16_t arrangement, lanes;
        int16_t across, along;
    };
    constexpr float kMost = kMaxRoadDesignM;
    const Case cases[] = {
        {0, kMost, kMost, kArrangeStaggered, 6, 342, kMaxRoadGridPointsAlong},
        {1, kMost, kMost, kArrangeLowEdge, 1, 335, 100},
        {2, kMost, kMost, kArrangeStaggered, 6, 18, kMaxRoadGridPointsAlong},
        {3, kMost, kMost, kArrangeStaggered, 6, 500, 100},
        {4, kMost, kMost, kArrangeStaggered, 6, kMaxRoadGridPointsAcross, 11},
        {5, kMost, kMost, kArrangeStaggered, 6, 5, kMaxRoadGridPointsAlong},
        {6, kMost, kMost, kArrangeStaggered, 6, 54, 15},
        {7, kMost, kMost, kArrangeStaggered, 6, 12, 168},
        {7, kMost, kMost, kArrangeLowEdge, 6, 12, 84},
        // Beyond the scheme sheet: held to the bounds.
        {4, 1e6f, 30, kArrangeLowEdge, 2, kMaxRoadGridPointsAcross, 11},
        {0, 7.5f, 1e9f, kArrangeStaggered, 2, 10, kMaxRoadGridPointsAlong},
        {7, 7.5f, 3e38f, kArrangeStaggered, 2, 4, kMaxRoadGridPointsAlong},
    };
    // Some counts by hand: 342 across is 57 on each of 6 lanes, 54 is 9 on each and 12 is 2 on
    // each. Rule 7 gives ceil(500 / 6) = 84 along, and twice that, 168, when staggered.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " width " << c.width << " spacing "
                                        << c.spacing << " arrangement " << c.arrangement);
        RoadLayerFixture f;
        f.SetGridRule(c.rule);
        f.scheme.SetWidth(c.width);
        f.scheme.SetSpacing(c.spacing);
        f.scheme.SetArrangement(c.arrangement);
        f.scheme.SetLanes(c.lanes);
        // Twice 3e38 exceeds the largest float, about 3.4e38. A count has to be bounded before it
        // becomes an int16_t, since converting an out-of-range floating value to an integer is
        // undefined.
        const RoadGridLayout g = RoadGridOf(kLayerRoad, f.scheme, f.profile);
        EXPECT_EQ(g.pointsAB, c.across);
        EXPECT_EQ(g.pointsAC, c.along);
        CGrid grid;
        // Flagged as generated so that the model's own check judges the kind of grid the generator
        // makes.
        grid.SetRoadGenerated(1);
        grid.SetPointsAB(g.pointsAB);
        grid.SetPointsAC(g.pointsAC);
        EXPECT_TRUE(grid.HasCalculableCounts());
    }
}

// A dual carriageway lies beside the calculated one on the side away from
// the driving side; the edges and the ratio grid on that side move with it.
TEST(RoadLayerGeometry, DualCarriagewayEdgesAndRatioGridsByDrivingSide) {
    // x0 and xE are the expected outer edges of the whole road, leftAx and rightAx the first x of
    // the two ratio grids.
    struct Case {
        int16_t type, side;
        float reserve;
        float x0, xE, leftAx, rightAx;
    };
    // W 7.5, d 0.75: left ratio A.x −3.375, right ratio A.x 4.125.
    const Case cases[] = {
        {kRoadSingleCarriageway, 0, 2, 0, 7.5f, -3.375f, 4.125f},
        {kRoadDualCarriageway, 0, 2, -9.5f, 7.5f, -3.375f - 9.5f, 4.125f},
        {kRoadDualCarriageway, 1, 2, 0, 17, -3.375f, 4.125f + 9.5f},
        {kRoadDualCarriageway, 0, 12, -19.5f, 7.5f, -3.375f, 4.125f},
        {kRoadDualCarriageway, 1, 10, 0, 25, -3.375f, 4.125f + 17.5f},
    };
    // Driving side 0 with reserve 2 puts the low edge at -(7.5 + 2) = -9.5, and the left ratio
    // grid moves by as much; side 1 puts the high edge at 7.5 + 2 + 7.5 = 17 and moves the right
    // one. With a reserve of 10 the grid still moves, by 17.5, but with 12 it stays at the
    // calculated carriageway although the edge goes out to -19.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " side " << c.side << " reserve " << c.reserve);
        RoadLayerFixture f;
        f.scheme.SetRoadType(c.type);
        f.scheme.SetReserveWidth(c.reserve);
        f.profile.SetDrivingSide(c.side);
        EXPECT_FLOAT_EQ(RoadLowEdge(f.scheme, f.profile), c.x0);
        EXPECT_FLOAT_EQ(RoadHighEdge(f.scheme, f.profile), c.xE);
        EXPECT_NEAR(RoadGridOf(kLayerLeftRatio, f.scheme, f.profile).a.x, c.leftAx, 1e-5);
        EXPECT_NEAR(RoadGridOf(kLayerRightRatio, f.scheme, f.profile).a.x, c.rightAx, 1e-5);
    }
}

TEST(RoadLayerGeometry, LuminairesBeforeAndAfterTheStretch) {
    struct Case {
        float height, spacing;
        int before, after;
    };
    // Close spacing raises the counts: 6 luminaires at 10 m reach back 60 m, five times the height
    // of 12, and 4 at 12.5 m reach 50 m, five times 10. At 30 m there are still 4 before, reaching
    // 120 m. These 4 and 7 are what make the 13 luminaires of a default row.
    const Case cases[] = {{10, 30, 4, 7}, {12, 10, 6, 14}, {10, 12.5f, 4, 9}};
    for (const Case& c : cases) {
        RoadLayerFixture f;
        f.scheme.SetHeight(c.height);
        f.scheme.SetSpacing(c.spacing);
        EXPECT_EQ(RoadLumsBefore(f.scheme), c.before) << c.height << " / " << c.spacing;
        EXPECT_EQ(RoadLumsAfter(f.scheme), c.after) << c.height << " / " << c.spacing;
    }
}

} // namespace
