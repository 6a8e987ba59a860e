// The grid points a shape cuts out do not depend on where the grid lies or
// how it is turned: every kind, turned in its own frame and mirrored, with
// its corners, edges, centre and rays on grid points, against the exact
// answer on the lattice of grid steps. A point on a shape's outline is cut
// out, whichever side of the outline the shape covers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "model/grid.h"
#include "model/shape.h"

namespace {

// --- shapes on the lattice ------------------------------------------------------

// A lattice point or direction, in grid steps.
struct Step {
    int64_t x = 0, y = 0;
};

Step operator-(Step a, Step b) {
    return {a.x - b.x, a.y - b.y};
}
int64_t Cross(Step a, Step b) {
    return a.x * b.y - a.y * b.x;
}
int64_t Dot(Step a, Step b) {
    return a.x * b.x + a.y * b.y;
}

// A shape in grid steps, from which both the stored shape and the exact
// answer are made.
struct LatticeShape {
    ShapeKind kind = ShapeKind::Rectangle;
    // Rectangle: the origin and the two sides, the second a left turn of the
    // first. Arc: the centre. Polygon and points: the points in the grid's
    // frame (a polygon is stored turned back by its quarter turns).
    std::vector<Step> points;
    Step width, length;
    int quarterTurns = 0;
    // Arc: squared radius in steps², the first ray and the last (the same
    // ray for a full circle).
    int64_t radius2 = 0;
    Step firstRay, lastRay;
    int16_t outbound = 0;
    int16_t symmetry = kShapeMirrorNone;
    // Twice the symmetry origin, in steps: the mirror takes x to 2·x0 − x.
    Step twiceMirror;
};

// On the closed segment from a to b.
bool OnSegment(Step p, Step a, Step b) {
    return Cross(b - a, p - a) == 0 && Dot(p - a, p - b) <= 0;
}

// Inside or on the closed outline.
bool InClosedPolygon(Step p, const std::vector<Step>& v, bool outbound) {
    if (v.size() < 3)
        return outbound;
    bool inside = false;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const Step a = v[k], b = v[(k + 1) % v.size()];
        if (OnSegment(p, a, b))
            return true;
        if ((a.y > p.y) != (b.y > p.y)) {
            // The edge crosses the horizontal through p to its right.
            const int64_t side = Cross(b - a, p - a);
            if ((b.y > a.y) == (side > 0))
                inside = !inside;
        }
    }
    return inside != outbound;
}

// Within the closed sector from the first ray counterclockwise to the last.
bool InClosedSector(Step d, Step first, Step last) {
    if (d.x == 0 && d.y == 0)
        return true;
    const int64_t turn = Cross(first, last);
    if (turn == 0 && Dot(first, last) > 0)
        return true; // a full circle
    if (turn > 0)
        return Cross(first, d) >= 0 && Cross(d, last) >= 0;
    if (turn == 0)
        return Cross(first, d) >= 0; // half a circle
    return !(Cross(last, d) > 0 && Cross(d, first) > 0);
}

bool CoversItself(const LatticeShape& s, Step p) {
    switch (s.kind) {
    case ShapeKind::Rectangle: {
        const Step o = s.points[0];
        const Step w = {o.x + s.width.x, o.y + s.width.y};
        const Step wl = {w.x + s.length.x, w.y + s.length.y};
        const Step l = {o.x + s.length.x, o.y + s.length.y};
        return InClosedPolygon(p, {o, w, wl, l}, false);
    }
    case ShapeKind::Polygon:
        return InClosedPolygon(p, s.points, s.outbound != 0);
    case ShapeKind::Arc: {
        const Step d = p - s.points[0];
        const int64_t r2 = Dot(d, d);
        return InClosedSector(d, s.firstRay, s.lastRay) &&
               (s.outbound ? r2 >= s.radius2 : r2 <= s.radius2);
    }
    case ShapeKind::Points:
        for (const Step& q : s.points)
            if (q.x == p.x && q.y == p.y)
                return true;
        return false;
    }
    return false;
}

// The exact verdict: the shape or one of its mirror images covers p.
bool Covers(const LatticeShape& s, Step p) {
    const bool aboutX = s.symmetry == kShapeMirrorX || s.symmetry == kShapeMirrorXY;
    const bool aboutY = s.symmetry == kShapeMirrorY || s.symmetry == kShapeMirrorXY;
    const Step mx = {s.twiceMirror.x - p.x, p.y}, my = {p.x, s.twiceMirror.y - p.y};
    const Step mxy = {s.twiceMirror.x - p.x, s.twiceMirror.y - p.y};
    return CoversItself(s, p) || (aboutX && CoversItself(s, mx)) ||
           (aboutY && CoversItself(s, my)) ||
           (s.symmetry == kShapeMirrorXY && CoversItself(s, mxy));
}

// The shape as the shapes page stores it, on a grid of the given spacing.
CShape* MakeShape(const LatticeShape& s, double stepM) {
    const auto metres = [stepM](int64_t steps) { return static_cast<float>(steps * stepM); };
    const auto length = [stepM](Step d) {
        return static_cast<float>(std::hypot(double(d.x), double(d.y)) * stepM);
    };
    const auto direction = [](Step d) { return std::atan2(double(d.y), double(d.x)); };
    auto* shape = new CShape;
    shape->SetKind(s.kind);
    shape->SetOutbound(s.outbound);
    shape->SetSymmetry(s.symmetry);
    shape->SetSymmetryOrigin({static_cast<float>(s.twiceMirror.x * stepM / 2),
                              static_cast<float>(s.twiceMirror.y * stepM / 2)});
    CPointList points;
    switch (s.kind) {
    case ShapeKind::Rectangle:
        shape->SetOrigin({metres(s.points[0].x), metres(s.points[0].y)});
        shape->SetRotation(direction(s.width));
        shape->SetWidth(length(s.width));
        shape->SetLength(length(s.length));
        break;
    case ShapeKind::Arc: {
        shape->SetOrigin({metres(s.points[0].x), metres(s.points[0].y)});
        shape->SetRotation(direction(s.firstRay));
        shape->SetRadius(static_cast<float>(std::sqrt(double(s.radius2)) * stepM));
        double opening =
            std::atan2(double(Cross(s.firstRay, s.lastRay)), double(Dot(s.firstRay, s.lastRay)));
        if (opening <= 0.0)
            opening += 2.0 * kPi;
        shape->SetAngle(opening);
        break;
    }
    case ShapeKind::Polygon:
    case ShapeKind::Points:
        // A polygon's vertices stand in its own frame, turned back by its
        // rotation about the grid's origin: exact for quarter turns.
        shape->SetRotation(s.quarterTurns * kPi / 2);
        for (Step p : s.points) {
            for (int q = 0; s.kind == ShapeKind::Polygon && q < s.quarterTurns; ++q)
                p = {p.y, -p.x};
            points.GetPoints().Add({metres(p.x), metres(p.y), 0.0f});
        }
        break;
    }
    shape->SetPoints(points);
    return shape;
}

LatticeShape Rectangle(Step origin, Step width, Step length) {
    LatticeShape s;
    s.points = {origin}, s.width = width, s.length = length;
    return s;
}

LatticeShape Polygon(std::vector<Step> points, int16_t outbound = 0, int quarterTurns = 0) {
    LatticeShape s;
    s.kind = ShapeKind::Polygon, s.points = std::move(points), s.outbound = outbound;
    s.quarterTurns = quarterTurns;
    return s;
}

LatticeShape Arc(Step centre, int64_t radius2, Step firstRay, Step lastRay, int16_t outbound = 0) {
    LatticeShape s;
    s.kind = ShapeKind::Arc, s.points = {centre}, s.radius2 = radius2;
    s.firstRay = firstRay, s.lastRay = lastRay, s.outbound = outbound;
    return s;
}

LatticeShape Points(std::vector<Step> points) {
    LatticeShape s;
    s.kind = ShapeKind::Points, s.points = std::move(points);
    return s;
}

LatticeShape Mirrored(LatticeShape s, int16_t symmetry, Step twiceOrigin) {
    s.symmetry = symmetry, s.twiceMirror = twiceOrigin;
    return s;
}

struct CutOutCase {
    const char* name;
    LatticeShape shape;
    friend void PrintTo(const CutOutCase& c, std::ostream* os) { *os << c.name; }
};

// On a grid of 21 × 21 points (20 steps a side). Every corner, vertex,
// centre and ray end is a grid point; the radii 5 and 4 steps pass through
// grid points off the axes ((3, 4), (4, 3) and their mirror images).
const CutOutCase kCases[] = {
    {"rectangle", Rectangle({2, 3}, {6, 0}, {0, 4})},
    {"rectangle_turned_a_quarter", Rectangle({14, 2}, {0, 4}, {-6, 0})},
    {"rectangle_turned_45", Rectangle({4, 10}, {3, 3}, {-2, 2})},
    {"polygon", Polygon({{2, 12}, {8, 12}, {8, 18}, {2, 18}})},
    {"polygon_with_a_diagonal", Polygon({{10, 2}, {18, 2}, {10, 10}})},
    {"polygon_notched",
     Polygon({{11, 11}, {19, 11}, {19, 19}, {17, 19}, {17, 13}, {13, 13}, {13, 19}, {11, 19}})},
    {"polygon_turned_a_quarter", Polygon({{12, 2}, {18, 2}, {18, 8}, {15, 11}, {12, 8}}, 0, 1)},
    {"polygon_outbound", Polygon({{4, 4}, {16, 4}, {16, 16}, {4, 16}}, 1)},
    {"arc_quarter", Arc({10, 10}, 25, {1, 0}, {0, 1})},
    {"arc_turned_45", Arc({10, 10}, 25, {1, 1}, {-1, 1})},
    {"arc_eighth", Arc({10, 10}, 25, {1, 0}, {1, 1})},
    // From (2, 1) to (1, 2), about 37°; the radius of 10 steps passes
    // through (8, 6) and (6, 8).
    {"arc_narrow", Arc({2, 2}, 100, {2, 1}, {1, 2})},
    {"arc_three_quarters", Arc({10, 10}, 16, {-1, 0}, {0, 1})},
    {"arc_half", Arc({10, 10}, 25, {1, 0}, {-1, 0})},
    {"arc_full_circle", Arc({10, 10}, 25, {0, 1}, {0, 1})},
    {"arc_outbound", Arc({10, 10}, 16, {1, 0}, {0, 1}, 1)},
    {"points", Points({{3, 4}, {10, 10}, {20, 17}})},
    {"rectangle_mirrored_x", Mirrored(Rectangle({1, 2}, {4, 0}, {0, 5}), kShapeMirrorX, {19, 0})},
    {"polygon_mirrored_y", Mirrored(Polygon({{2, 1}, {9, 1}, {2, 8}}), kShapeMirrorY, {0, 21})},
    // The rounded corners of a playing field: outbound quarter circles of
    // 5 steps at the four corners.
    {"arc_outbound_mirrored_xy",
     Mirrored(Arc({5, 5}, 25, {-1, 0}, {0, -1}, 1), kShapeMirrorXY, {20, 20})},
    {"arc_mirrored_x", Mirrored(Arc({4, 10}, 16, {0, -1}, {0, 1}), kShapeMirrorX, {20, 0})},
    {"points_mirrored_xy", Mirrored(Points({{1, 2}, {6, 6}}), kShapeMirrorXY, {19, 20})},
};

// --- grids ------------------------------------------------------------------------

constexpr int kSteps = 20;
constexpr double kStepM = 0.5;

struct Place {
    const char* name;
    CVector3D a;
    // The grid's plane: its unturned first side and the left turn of it.
    CVector3D along, across;
};

const Place kPlaces[] = {
    {"origin", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {"1 km away", {-600, 800, 0.85f}, {1, 0, 0}, {0, 1, 0}},
};

const double kTurnsDeg[] = {0, 30, 45, 90, 137.5, 180, 271};

// A square grid of kSteps + 1 points a side, spacing stepM, turned in its
// plane about A; the definition points are what a user enters: the nearest
// single-precision numbers.
CGrid LayGrid(const Place& place, double turnDeg, double stepM) {
    const double t = turnDeg * kRadPerDeg, side = kSteps * stepM;
    const double c = std::cos(t) * side, s = std::sin(t) * side;
    const auto at = [&](double u, double v) {
        const auto coordinate = [&](float a, float along, float across) {
            return static_cast<float>(a + u * along + v * across);
        };
        return CVector3D(coordinate(place.a.x, place.along.x, place.across.x),
                         coordinate(place.a.y, place.along.y, place.across.y),
                         coordinate(place.a.z, place.along.z, place.across.z));
    };
    CGrid grid;
    grid.SetPointA(place.a);
    grid.SetPointB(at(c, s));
    grid.SetPointC(at(-s, c));
    grid.SetPointsAB(kSteps + 1);
    grid.SetPointsAC(kSteps + 1);
    return grid;
}

// The points cut out against those the lattice says, listed where they
// differ; empty when they agree.
std::string Differences(const CGrid& grid, const LatticeShape& shape) {
    std::string out;
    for (int j = 0; j <= kSteps; ++j)
        for (int i = 0; i <= kSteps; ++i) {
            const bool cut = grid.IsPointIncluded(i, j) == 0;
            if (cut != Covers(shape, {i, j}))
                out += std::string(cut ? " cut " : " kept ") + std::to_string(i) + "," +
                       std::to_string(j);
        }
    return out;
}

class GridCutOut : public ::testing::TestWithParam<CutOutCase> {};

TEST_P(GridCutOut, SamePointsAtEveryTurnAndPlace) {
    const CutOutCase& c = GetParam();
    for (const Place& place : kPlaces)
        for (const double turnDeg : kTurnsDeg) {
            CGrid grid = LayGrid(place, turnDeg, kStepM);
            grid.GetShapes().Add(MakeShape(c.shape, kStepM));
            EXPECT_EQ(Differences(grid, c.shape), "")
                << place.name << ", grid turned " << turnDeg << "°";
        }
}

INSTANTIATE_TEST_SUITE_P(Grid, GridCutOut, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same over spacings from 5 cm to 5 m and places out to 5 km, level and
// on a wall: a far grid's points are single-precision numbers there, and
// the edges hold at that resolution.
TEST(GridCutOut, SamePointsOverSpacingsAndPlaces) {
    const Place places[] = {
        {"origin", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"100 m away", {70, -70, 3}, {1, 0, 0}, {0, 1, 0}},
        {"5 km away", {4000, 3000, 0}, {1, 0, 0}, {0, 1, 0}},
        {"a wall 1 km away", {-1000, 20, 0}, {0, 1, 0}, {0, 0, 1}},
        {"a wall 5 km away", {3000, -4000, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const double stepM : {0.05, 0.5, 5.0})
        for (const Place& place : places)
            for (const double turnDeg : {30.0, 137.5, 271.0})
                for (const CutOutCase& c : kCases) {
                    CGrid grid = LayGrid(place, turnDeg, stepM);
                    grid.GetShapes().Add(MakeShape(c.shape, stepM));
                    EXPECT_EQ(Differences(grid, c.shape), "")
                        << c.name << ", " << stepM << " m apart, " << place.name << ", grid turned "
                        << turnDeg << "°";
                }
}

} // namespace
