// Calculation grids: points and frame, point inclusion through shapes, the
// grid-point test, effective corners, the layout over a coupled field and
// the rescaling of shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/testing/make_grid.h"

namespace {

// Points and corners are single-precision sums and rotations of a few
// metres; laid-out points are rounded to centimetres.
constexpr float kPointToleranceM = 1e-5f;

void ExpectNear(const CVector3D& actual, const CVector3D& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kPointToleranceM) << what;
    EXPECT_NEAR(actual.y, expected.y, kPointToleranceM) << what;
    EXPECT_NEAR(actual.z, expected.z, kPointToleranceM) << what;
}

// The effective corners A′, B′, C′ and D′.
void ExpectCorners(const CGrid& grid, const CVector3D& a, const CVector3D& b, const CVector3D& c,
                   const CVector3D& d) {
    CVector3D ca, cb, cc, cd;
    grid.GetCorners(ca, cb, cc, cd);
    ExpectNear(ca, a, "A'");
    ExpectNear(cb, b, "B'");
    ExpectNear(cc, c, "C'");
    ExpectNear(cd, d, "D'");
}

CShape Rectangle(CVector2D origin, float w, float l) {
    CShape s;
    s.SetOrigin(origin);
    s.SetWidth(w);
    s.SetLength(l);
    return s;
}

// --- points and frame -----------------------------------------------------------

TEST(Grid, PointsSpanTheParallelogram) {
    const CVector3D a(1, 2, 0.5), b(5, 2, 0.5), c(2, 6, 1.5);
    const CGrid grid = MakeGrid(a, b, c, 3, 2);
    ExpectNear(grid.GetPoint(0, 0), a, "P(0,0)");
    ExpectNear(grid.GetPoint(1, 0), (a + b) / 2.0f, "P(1,0)");
    ExpectNear(grid.GetPoint(2, 0), b, "P(2,0)");
    ExpectNear(grid.GetPoint(0, 1), c, "P(0,1)");
    ExpectNear(grid.GetPoint(2, 1), b + c - a, "P(2,1)");

    // One point along AB: every point lies on the line from A to C.
    const CGrid line = MakeGrid(a, b, c, 1, 3);
    ExpectNear(line.GetPoint(0, 0), a, "line P(0,0)");
    ExpectNear(line.GetPoint(0, 1), (a + c) / 2.0f, "line P(0,1)");
    ExpectNear(line.GetPoint(0, 2), c, "line P(0,2)");
}

struct FrameCase {
    const char* name;
    CVector3D a, b, c;
    friend void PrintTo(const FrameCase& f, std::ostream* os) { *os << f.name; }
};

const FrameCase kFrames[] = {
    {"floor_facing_up", {0, 0, 0}, {4, 0, 0}, {0, 2, 0}},
    {"ceiling_facing_down", {0, 0, 3}, {0, 2, 3}, {4, 0, 3}},
    {"right_wall", {4, 0, 0}, {4, 3, 0}, {4, 0, 2.5}},
    {"turned_in_plane", {1, 1, 0}, {3, 3, 0}, {0, 2, 0}},
    {"oblique", {1, 2, 3}, {4, 1, 5}, {0, 5, 2}},
    {"not_rectangular", {0, 0, 0}, {4, 0, 0}, {1, 2, 0}},
};

class GridFrame : public ::testing::TestWithParam<FrameCase> {};

// Origin A, local x along AB, local z along (B − A) × (C − A), so that C
// lies in the local x-y plane on the +y side.
TEST_P(GridFrame, FollowsTheDefinitionPoints) {
    const FrameCase& f = GetParam();
    const CGrid grid = MakeGrid(f.a, f.b, f.c, 2, 2);
    const CPlacement& frame = grid.GetFrame();
    const CVector3D n = grid.GetNormal();
    ExpectNear(frame.ToLocal(f.a), {0, 0, 0}, "A");
    ExpectNear(frame.ToLocal(f.b), {(f.b - f.a).Length(), 0, 0}, "B");
    ExpectNear(frame.ToLocal(f.a + n), {0, 0, 1}, "normal");
    const CVector3D c = frame.ToLocal(f.c);
    EXPECT_NEAR(c.z, 0.0f, kPointToleranceM);
    EXPECT_GT(c.y, 0.0f);
    EXPECT_NEAR(n.Length(), 1.0f, kPointToleranceM);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridFrame, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, OtherSideTurnsOnlyTheNormal) {
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 2, 0}, 2, 2);
    ExpectNear(grid.GetNormal(), {0, 0, 1}, "front");
    grid.SetOtherSide(1);
    ExpectNear(grid.GetNormal(), {0, 0, -1}, "back");
    ExpectNear(grid.GetFrame().ToLocal({0, 0, 1}), {0, 0, 1}, "frame unchanged");
}

TEST(Grid, DegenerateGridKeepsItsFrame) {
    CGrid grid = MakeGrid({1, 1, 0}, {1, 3, 0}, {-1, 1, 0}, 2, 2);
    grid.SetPointB({1, 1, 0});
    ExpectNear(grid.GetFrame().ToLocal({1, 3, 0}), {2, 0, 0}, "old frame");
    ExpectNear(grid.GetNormal(), {0, 0, 0}, "no normal");
    EXPECT_EQ(grid.IsGridPoint({1, 1, 0}), 0);
}

// --- point inclusion --------------------------------------------------------------

// The floor grid (0,0)–(4,2) and the same grid stood up on the wall x = 0
// (local x along world y, local y up) have 5 × 3 points one metre apart.
// The shape covers local x from 1 to 3 and y from 0 to 1.
class GridInclusion : public ::testing::TestWithParam<FrameCase> {};

std::vector<std::string> ExcludedPoints(const CGrid& grid) {
    std::vector<std::string> out;
    for (int j = 0; j < grid.GetPointsAC(); ++j)
        for (int i = 0; i < grid.GetPointsAB(); ++i)
            if (!grid.IsPointIncluded(i, j))
                out.push_back(std::to_string(i) + "," + std::to_string(j));
    return out;
}

TEST_P(GridInclusion, ActiveShapesExcludeWhatTheyCover) {
    const FrameCase& f = GetParam();
    CGrid grid = MakeGrid(f.a, f.b, f.c, 5, 3);
    EXPECT_TRUE(ExcludedPoints(grid).empty());
    CShape* shape = new CShape(Rectangle({1, 0}, 2, 1));
    shape->SetActive(0);
    grid.GetShapes().Add(shape);
    EXPECT_TRUE(ExcludedPoints(grid).empty());
    shape->SetActive(1);
    // Borders are covered: points on x = 1, x = 3, y = 0 and y = 1.
    const std::vector<std::string> expected = {"1,0", "2,0", "3,0", "1,1", "2,1", "3,1"};
    EXPECT_EQ(ExcludedPoints(grid), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GridInclusion,
    ::testing::Values(FrameCase{"floor", {0, 0, 0}, {4, 0, 0}, {0, 2, 0}},
                      FrameCase{"wall", {0, 0, 0}, {0, 4, 0}, {0, 0, 2}},
                      FrameCase{"raised_turned", {2, 1, 0.85}, {2, -3, 0.85}, {4, 1, 0.85}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, MirroredShapeExcludesBothSides) {
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 2, 0}, 5, 3);
    CShape* corner = new CShape(Rectangle({0, 0}, 0.5f, 0.5f));
    corner->SetSymmetry(kShapeMirrorXY);
    corner->SetSymmetryOrigin({2, 1});
    grid.GetShapes().Add(corner);
    const std::vector<std::string> expected = {"0,0", "4,0", "0,2", "4,2"};
    EXPECT_EQ(ExcludedPoints(grid), expected);
}

// --- grid points, obliqueness, boxes ----------------------------------------------------

TEST(Grid, GridPointTest) {
    const CGrid grid = MakeGrid({1, 1, 0}, {5, 1, 0}, {1, 3, 0}, 5, 3);
    EXPECT_EQ(grid.IsGridPoint({1, 1, 0}), 1);
    EXPECT_EQ(grid.IsGridPoint({3, 2, 0}), 1);
    EXPECT_EQ(grid.IsGridPoint({5, 3, 0}), 1);
    EXPECT_EQ(grid.IsGridPoint({3.5f, 2, 0}), 0);      // between two points
    EXPECT_EQ(grid.IsGridPoint({6, 2, 0}), 0);         // beyond B
    EXPECT_EQ(grid.IsGridPoint({0, 2, 0}), 0);         // before A
    EXPECT_EQ(grid.IsGridPoint({3, 2, 0.001f}), 0);    // off the plane
    EXPECT_EQ(grid.IsGridPoint({3, 2 + 4e-6f, 0}), 1); // within 1e-5 of a step
}

TEST(Grid, ObliqueAndBox) {
    EXPECT_EQ(MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 0, 2}, 2, 2).IsOblique(), 0);
    EXPECT_EQ(MakeGrid({0, 0, 0}, {4, 1, 0}, {0, 2, 0}, 2, 2).IsOblique(), 1);
    const CGrid grid = MakeGrid({1, 1, 0}, {5, 1, 0}, {2, 3, 0}, 2, 2);
    // The fourth corner B + C − A = (6, 3).
    EXPECT_EQ(grid.IsInsideBox({0, 0, -1}, {6, 3, 1}), 1);
    EXPECT_EQ(grid.IsInsideBox({0, 0, -1}, {5.9f, 3, 1}), 0);
}

// --- effective corners ----------------------------------------------------------------

TEST(Grid, RoomPartCornersAreCellCorners) {
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 2, 0}, 5, 3);
    ExpectCorners(grid, {0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0});
    grid.SetCoupling(GridCoupling::Floor);
    ExpectCorners(grid, {-0.5f, -0.5f, 0}, {4.5f, -0.5f, 0}, {-0.5f, 2.5f, 0}, {4.5f, 2.5f, 0});
    // With a single row the corners stay the definition points.
    grid.SetPointsAC(1);
    ExpectCorners(grid, {0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0});
}

// --- layout over a field ----------------------------------------------------------------

struct LayoutCase {
    const char* name;
    float width, length;
    double rot;
    GridPointRule rule;
    int16_t nAB, nAC;
    CVector3D a, b, c;
    friend void PrintTo(const LayoutCase& l, std::ostream* os) { *os << l.name; }
};

GridPointRule PointsRule(int16_t nw, int16_t nl, int16_t onBoundary) {
    GridPointRule r;
    r.SetMethod(PointRuleMethod::PointsLeading);
    r.SetPointsWidth(nw);
    r.SetPointsLength(nl);
    r.SetOnBoundaryWidth(onBoundary);
    r.SetOnBoundaryLength(onBoundary);
    return r;
}

GridPointRule SpacingRule(float dw, float dl, int16_t mid) {
    GridPointRule r;
    r.SetMethod(PointRuleMethod::SpacingLeading);
    r.SetSpacingWidth(dw);
    r.SetSpacingLength(dl);
    r.SetMidPointAtCentreWidth(mid);
    r.SetMidPointAtCentreLength(mid);
    return r;
}

// A general field (reference point at its centre) at the origin. Positions
// by hand: points leading puts n points over the width or at the centres
// of n cells; spacing leading rounds the number of spacings on each side of
// the reference point, an exact half rounding down.
const std::vector<LayoutCase>& LayoutCases() {
    // clang-format off
    static const std::vector<LayoutCase> cases = {
        {"points_cell_centres", 20, 10, 0, PointsRule(10, 10, 0), 10, 10,
         {-9, -4.5f, 0}, {9, -4.5f, 0}, {-9, 4.5f, 0}},
        {"points_on_boundary", 20, 10, 0, PointsRule(10, 5, 1), 10, 5,
         {-10, -5, 0}, {10, -5, 0}, {-10, 5, 0}},
        {"points_single", 20, 10, 0, PointsRule(1, 1, 1), 1, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // Tennis court, 6 cells across 10.97 m: −4.5708 rounds to −4.57.
        {"points_rounded_to_cm", 10.97f, 23.77f, 0, PointsRule(6, 12, 0), 6, 12,
         {-4.57f, -10.89f, 0}, {4.57f, -10.89f, 0}, {-4.57f, 10.89f, 0}},
        // 10 / 4 = 2.5 less a hair: 2 spacings each side; 5 / 4: 1.
        {"spacing_4_mid_on", 20, 10, 0, SpacingRule(4, 4, 1), 5, 3,
         {-8, -4, 0}, {8, -4, 0}, {-8, 4, 0}},
        // 10 / 6 = 1.67: 2 spacings, the outer points 2 m outside the field.
        {"spacing_6_mid_on", 20, 10, 0, SpacingRule(6, 6, 1), 5, 3,
         {-12, -6, 0}, {12, -6, 0}, {-12, 6, 0}},
        // (10 − 2) / 4 = 2 less a hair: 2 + 1 points each side, half a
        // spacing off the reference point.
        {"spacing_4_mid_off", 20, 10, 0, SpacingRule(4, 4, 0), 6, 4,
         {-10, -6, 0}, {10, -6, 0}, {-10, 6, 0}},
        // 125 spacings each side make 251 points; scaled to 50 + 1 + 50.
        {"side_250m", 250, 10, 0, SpacingRule(1, 1, 1), 101, 11,
         {-50, -5, 0}, {50, -5, 0}, {-50, 5, 0}},
        // Narrower than a spacing around the reference point: a = b = 0,
        // two points on the reference point.
        {"a_b_zero", 2, 2, 0, SpacingRule(4, 4, 1), 2, 2, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // Turned fields: AB keeps to the world's x axis, the counts swap at
        // a quarter and three quarters.
        {"turned_90", 20, 10, kPi / 2, PointsRule(10, 5, 1), 5, 10,
         {-5, -10, 0}, {5, -10, 0}, {-5, 10, 0}},
        {"turned_180", 20, 10, kPi, PointsRule(10, 5, 1), 10, 5,
         {-10, -5, 0}, {10, -5, 0}, {-10, 5, 0}},
        {"turned_270", 20, 10, -kPi / 2, PointsRule(10, 5, 1), 5, 10,
         {-5, -10, 0}, {5, -10, 0}, {-5, 10, 0}},
        // 80° rounds to a quarter turn: A = P3, B = P1, C = P4 with
        // (x, y) ↦ (x·cos 80° − y·sin 80°, x·sin 80° + y·cos 80°).
        {"turned_80_counts_as_90", 20, 10, 80 * kPi / 180, PointsRule(3, 2, 1), 2, 3,
         {-6.66f, -8.98f, 0}, {3.19f, -10.72f, 0}, {-3.19f, 10.72f, 0}},
        // No spacing: points in proportion to the sides (101 at most), all
        // on the reference line; a field without width gets two there.
        {"spacing_zero", 20, 10, 0, SpacingRule(0, 0, 1), 101, 101,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"spacing_zero_no_width", 0, 0, 0, SpacingRule(0, 0, 1), 2, 2,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"spacing_zero_no_width_mid_off", 0, 0, 0, SpacingRule(0, 0, 0), 0, 0,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // A spacing so small that the rounded counts saturate.
        {"spacing_tiny", 20, 10, 0, SpacingRule(1e-30f, 1e-30f, 1), 101, 101,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // 2^31 points each side: scaled to 50 + 50.
        {"spacing_tiny_mid_off", 20, 10, 0, SpacingRule(1e-30f, 1e-30f, 0), 100, 100,
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    // clang-format on
    return cases;
}

class FieldLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FieldLayout, PlacesThePoints) {
    const LayoutCase& l = GetParam();
    CField field;
    field.SetWidth(l.width);
    field.SetLength(l.length);
    field.SetPlacement(CPlacement(CVector3D(0, 0, 0), l.rot, 0, 0, 0));
    CGrid grid;
    grid.SetCoupling(GridCoupling::Field);
    grid.SetField(&field);
    grid.SetRule(l.rule);
    grid.SetOtherSide(1);
    grid.RegenerateFromField();
    EXPECT_EQ(grid.GetPointsAB(), l.nAB);
    EXPECT_EQ(grid.GetPointsAC(), l.nAC);
    ExpectNear(grid.GetPointA(), l.a, "A");
    ExpectNear(grid.GetPointB(), l.b, "B");
    ExpectNear(grid.GetPointC(), l.c, "C");
    EXPECT_EQ(grid.GetOtherSide(), 0);
}

INSTANTIATE_TEST_SUITE_P(Grid, FieldLayout, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, LayoutFollowsTheReferencePoint) {
    // Baseball: reference point 18 m in from the first corner along both
    // axes; 125.5 m square. Points leading 3 × 3 on the boundary.
    CField field;
    field.SetType(FieldType::Baseball);
    field.SetRadius(107.5f);
    field.SetPlacement(CPlacement(CVector3D(100, 50, 0.5)));
    CGrid grid;
    grid.SetCoupling(GridCoupling::Field);
    grid.SetField(&field);
    grid.SetRule(PointsRule(3, 3, 1));
    grid.RegenerateFromField();
    ExpectNear(grid.GetPointA(), {82, 32, 0.5f}, "A");
    ExpectNear(grid.GetPointB(), {207.5f, 32, 0.5f}, "B");
    ExpectNear(grid.GetPointC(), {82, 157.5f, 0.5f}, "C");
    ExpectNear(grid.GetPoint(1, 1), {144.75f, 94.75f, 0.5f}, "centre");
}

TEST(Grid, LayoutNeedsAFieldAndARule) {
    CField field;
    field.SetWidth(20);
    field.SetLength(10);
    const CVector3D a(1, 2, 3);
    CGrid grid = MakeGrid(a, {5, 2, 3}, {1, 6, 3}, 4, 4);
    grid.SetField(&field);
    grid.RegenerateFromField(); // coupling 0
    ExpectNear(grid.GetPointA(), a, "uncoupled");
    grid.SetCoupling(GridCoupling::Field);
    grid.GetRule().SetMethod(PointRuleMethod::NoRule);
    grid.RegenerateFromField();
    ExpectNear(grid.GetPointA(), a, "no rule");
    grid.GetRule().SetMethod(PointRuleMethod::PointsLeading);
    grid.SetField(nullptr);
    grid.RegenerateFromField();
    ExpectNear(grid.GetPointA(), a, "no field");
    EXPECT_EQ(grid.GetFieldQuadrant(), 0);
    EXPECT_EQ(grid.FitToField(), 0);
    ExpectCorners(grid, a, {5, 2, 3}, {1, 6, 3}, {5, 6, 3});
}

// --- fitting and field corners ----------------------------------------------------------

class FieldCoupled : public ::testing::Test {
protected:
    void SetUp() override {
        field.SetWidth(20);
        field.SetLength(10);
        field.SetPlacement(CPlacement(CVector3D(30, 20, 0), kPi / 2, 0, 0, 0));
        grid.SetCoupling(GridCoupling::Field);
        grid.SetField(&field);
    }
    // The field's corners: local (−10, −5) … (10, 5) turned a quarter about
    // (30, 20).
    const CVector3D f00{35, 10, 0}, fw0{35, 30, 0}, f0l{25, 10, 0}, fwl{25, 30, 0};
    CField field;
    CGrid grid;
};

TEST_F(FieldCoupled, RegeneratedGridFitsItsField) {
    grid.SetRule(SpacingRule(6, 6, 1));
    grid.RegenerateFromField();
    EXPECT_EQ(grid.GetFieldQuadrant(), 90);
    EXPECT_EQ(grid.FitToField(), 1);
    ExpectCorners(grid, f0l, f00, fwl, fw0);
}

TEST_F(FieldCoupled, FreeGridCornersFollowItsDirection) {
    grid.GetRule().SetMethod(PointRuleMethod::NoRule);
    // AB along the field's local −x: half a turn.
    grid.SetPointA({30, 24, 0});
    grid.SetPointB({30, 16, 0});
    grid.SetPointC({27, 24, 0});
    grid.SetPointsAB(5);
    grid.SetPointsAC(4);
    EXPECT_EQ(grid.GetFieldQuadrant(), 180);
    EXPECT_EQ(grid.FitToField(), 1);
    ExpectCorners(grid, fwl, f0l, fw0, f00);
}

TEST_F(FieldCoupled, FreeGridThatDoesNotFitKeepsItsCorners) {
    grid.GetRule().SetMethod(PointRuleMethod::NoRule);
    const auto expectUnfit = [&](CVector3D a, CVector3D b, CVector3D c, int16_t n,
                                 const char* why) {
        SCOPED_TRACE(why);
        grid.SetPointA(a);
        grid.SetPointB(b);
        grid.SetPointC(c);
        grid.SetPointsAB(n);
        grid.SetPointsAC(n);
        EXPECT_EQ(grid.FitToField(), 0);
        ExpectCorners(grid, a, b, c, b + c - a);
    };
    expectUnfit({30, 18, 0}, {34, 22, 0}, {26, 22, 0}, 3, "turned 45 degrees");
    expectUnfit({30, 18, 0.5f}, {30, 22, 0.5f}, {26, 18, 0.5f}, 3, "above the field");
    expectUnfit({30, 18, 0}, {30, 22, 0}, {26, 18, 0}, 1, "single point");
    expectUnfit({30, 0, 0}, {30, 40, 0}, {0, 0, 0}, 3, "points beyond the field");
}

// A grid typed onto the field's corners, two points a side (the points one
// step in from its corners are then the opposite corners, on the field's
// edges), fits its field wherever the field stands and however it and the
// grid are turned; the same grid a centimetre aside, larger or above the
// field does not.
TEST(Grid, AGridTypedOntoTheFieldsCornersFitsIt) {
    const CVector3D places[] = {{0, 0, 0},
                                {30.15f, -20.45f, 0.5f},
                                {1000, 1000, 0},
                                {1003.17f, 987.43f, 0},
                                {-998.37f, 517.23f, 12.5f},
                                {-412.89f, -733.31f, 0}};
    for (const CVector3D& at : places)
        for (const int turn : {0, 90, 180, 270}) {
            CField field;
            field.SetWidth(105);
            field.SetLength(68);
            field.SetPlacement(CPlacement(at, turn * kRadPerDeg, 0, 0, 0));
            // The corners as the user types them: to the centimetre.
            CVector3D corners[4] = {field.RectangleToWorld(0, 0), field.RectangleToWorld(105, 0),
                                    field.RectangleToWorld(105, 68), field.RectangleToWorld(0, 68)};
            for (CVector3D& corner : corners)
                corner.Round();
            const CVector3D fx = field.GetPlacement().VectorToWorld({0.01, 0, 0});
            const CVector3D fy = field.GetPlacement().VectorToWorld({0, 0.01, 0});
            // A at each corner in turn, B and C its neighbours.
            for (int first = 0; first < 4; ++first) {
                const CVector3D a = corners[first], b = corners[(first + 1) % 4],
                                c = corners[(first + 3) % 4];
                SCOPED_TRACE("field at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                             ") turned " + std::to_string(turn) + ", A at corner " +
                             std::to_string(first));
                CGrid grid = MakeGrid(a, b, c, 2, 2);
                grid.SetCoupling(GridCoupling::Field);
                grid.SetField(&field);
                grid.GetRule().SetMethod(PointRuleMethod::NoRule);
                EXPECT_EQ(grid.FitToField(), 1) << "typed onto the corners";
                const CVector3D aside[] = {fx, -fx, fy, -fy, {0, 0, 0.01f}};
                for (const CVector3D& off : aside) {
                    grid.SetPointA(a + off);
                    grid.SetPointB(b + off);
                    grid.SetPointC(c + off);
                    EXPECT_EQ(grid.FitToField(), 0)
                        << "1 cm aside by (" << off.x << ", " << off.y << ", " << off.z << ")";
                }
                // 1 cm larger beyond the far corner.
                const CVector3D outward = (b - a) / (b - a).Length() * 0.01f;
                grid.SetPointA(a);
                grid.SetPointB(b + outward);
                grid.SetPointC(c);
                EXPECT_EQ(grid.FitToField(), 0) << "1 cm larger";
            }
        }
}

// --- shapes of the grid -------------------------------------------------------------------

TEST(Grid, ScalesProportionalShapesWithItsSides) {
    const CGrid old = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 2, 0}, 5, 3);
    CGrid grid = MakeGrid({0, 0, 0}, {8, 0, 0}, {0, 3, 0}, 5, 3);
    grid.GetShapes().Add(new CShape(Rectangle({1, 1}, 1, 1)));
    CShape* poly = new CShape;
    poly->SetKind(ShapeKind::Polygon);
    CPointList outline;
    outline.GetPoints().Add({1, 1, 0});
    outline.GetPoints().Add({2, 1, 0});
    outline.GetPoints().Add({2, 2, 0});
    poly->SetPoints(outline);
    grid.GetShapes().Add(poly);
    CShape* arc = new CShape;
    arc->SetKind(ShapeKind::Arc);
    arc->SetOrigin({1, 1});
    arc->SetRadius(1);
    grid.GetShapes().Add(arc);
    CShape* generated = new CShape(Rectangle({1, 1}, 1, 1));
    generated->SetGenerated(1);
    grid.GetShapes().Add(generated);
    CShape* fixed = new CShape(Rectangle({1, 1}, 1, 1));
    fixed->SetChangeProportionally(0);
    grid.GetShapes().Add(fixed);

    grid.ScaleShapesFrom(old); // ×2 along AB, ×1.5 along AC
    const CShape* rect = grid.GetShape(0);
    EXPECT_EQ(rect->GetOrigin(), CVector2D(2, 1.5f));
    EXPECT_EQ(rect->GetWidth(), 2.0f);
    EXPECT_EQ(rect->GetLength(), 1.5f);
    const CVector3D p = grid.GetShape(1)->GetPoints().GetPoints().GetAt(2);
    EXPECT_EQ(p.x, 4.0f);
    EXPECT_EQ(p.y, 3.0f);
    EXPECT_EQ(grid.GetShape(2)->GetOrigin(), CVector2D(1, 1));
    EXPECT_EQ(grid.GetShape(2)->GetRadius(), 1.0f);
    EXPECT_EQ(grid.GetShape(3)->GetWidth(), 1.0f);
    EXPECT_EQ(grid.GetShape(4)->GetWidth(), 1.0f);

    // From a grid without a side nothing changes.
    grid.ScaleShapesFrom(MakeGrid({0, 0, 0}, {0, 0, 0}, {0, 2, 0}, 5, 3));
    EXPECT_EQ(grid.GetShape(0)->GetWidth(), 2.0f);
}

TEST(Grid, CopyOwnsCopiesOfTheShapes) {
    CField field;
    CGrid source = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 2, 0}, 5, 3);
    source.SetName("Pitch grid");
    source.SetField(&field);
    source.GetShapes().Add(new CShape(Rectangle({1, 0}, 2, 1)));
    CGrid copy(source);
    ASSERT_EQ(copy.GetShapes().GetCount(), 1);
    EXPECT_NE(copy.GetShape(0), source.GetShape(0));
    EXPECT_TRUE(copy.GetShape(0)->IsEqual(*source.GetShape(0)));
    EXPECT_EQ(copy.GetField(), &field);
    EXPECT_EQ(copy.GetName(), "Pitch grid");
    EXPECT_EQ(copy.IsPointIncluded(2, 0), 0);

    CGrid other;
    other.GetShapes().Add(new CShape);
    other.GetShapes().Add(new CShape);
    other = source;
    EXPECT_EQ(other.GetShapes().GetCount(), 1);
    other = std::as_const(other); // assigned to itself
    EXPECT_EQ(other.GetShapes().GetCount(), 1);

    EXPECT_EQ(copy.GetShape(1), nullptr);
    EXPECT_EQ(copy.GetShape(-1), nullptr);
    copy.SetShape(3, Rectangle({0, 0}, 9, 9)); // a bad index changes nothing
    copy.DeleteShape(3);
    EXPECT_EQ(copy.GetShapes().GetCount(), 1);
    copy.SetShape(0, Rectangle({0, 0}, 9, 9));
    EXPECT_EQ(copy.GetShape(0)->GetWidth(), 9.0f);
    copy.DeleteShape(0);
    EXPECT_TRUE(copy.GetShapes().IsEmpty());
}

TEST(GridList, AddsAndFindsByTwentyFourCharacters) {
    CGrid a, b;
    a.SetName("ABCDEFGHIJKLMNOPQRSTUVWX");
    b.SetName("Floor");
    CListGrid list;
    EXPECT_TRUE(list.AddGrid(&a));
    EXPECT_TRUE(list.AddGrid(&b));
    EXPECT_EQ(list.GetAt(1), &b);
    EXPECT_EQ(list.FindByName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), &a);
    EXPECT_EQ(list.FindByName("Floor"), &b);
    EXPECT_EQ(list.FindByName(""), nullptr);
}

} // namespace
