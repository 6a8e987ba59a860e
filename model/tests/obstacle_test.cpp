// Obstacles: transmission along light rays for every kind of body and its
// mirror copies, the box test of the room range check, copies, the list's
// lookups, and the record with its malformed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_checks.h"
#include "model/obstacle.h"

namespace {

CObstacle Block(float length, float width, float height, float transparency) {
    CObstacle o;
    o.SetKind(ObstacleKind::Block);
    o.SetLength(length);
    o.SetWidth(width);
    o.SetHeight(height);
    o.SetTransparency(transparency);
    return o;
}

CObstacle Pillar(ObstacleKind kind, float radius, float height, float transparency) {
    CObstacle o;
    o.SetKind(kind);
    o.SetRadius(radius);
    o.SetHeight(height);
    o.SetTransparency(transparency);
    return o;
}

CObstacle Polygon(const std::vector<CVector3D>& outline, float height, float transparency) {
    CObstacle o;
    o.SetKind(ObstacleKind::PolygonBlock);
    CPointList points;
    points.GetPoints().AddPoints(outline.data(), static_cast<int>(outline.size()));
    o.SetOutline(points);
    o.SetHeight(height);
    o.SetTransparency(transparency);
    return o;
}

CObstacle WithSymmetry(CObstacle o, int16_t symmetry, float x0, float y0) {
    o.SetSymmetry(symmetry);
    o.SetSymmetryOrigin(CVector2D(x0, y0));
    return o;
}

CObstacle At(CObstacle o, const CPlacement& placement) {
    o.GetPlacement() = placement;
    return o;
}

CObstacle WithKind(CObstacle o, int16_t kind) {
    o.SetKind(kind);
    return o;
}

CObstacle NoShadow(CObstacle o) {
    o.SetCastsShadow(0);
    return o;
}

// The unit cube at the origin, half transparent.
const CObstacle kCube = Block(1, 1, 1, 0.5f);
// A right triangle of legs 2 extruded to 1 m, 30 % transparent.
const CObstacle kPrism = Polygon({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, 1, 0.3f);
const CObstacle kPillar = Pillar(ObstacleKind::Pillar, 1, 2, 0.2f);
const CObstacle kHalfPillar = Pillar(ObstacleKind::HalfPillar, 1, 2, 0.5f);
// A screen 2 m long and 1 m high along local x, 40 % transparent.
const CObstacle kWall = Polygon({{0, 0, 0}, {2, 0, 0}}, 1, 0.4f);

struct RayCase {
    const char* name;
    CObstacle obstacle;
    CVector3D from, to;
    int copiesMet; // the factor is the transparency to this power
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<RayCase> RayCases() {
    return {
        // Block: through, past, touching an edge, starting inside.
        {"block_through", kCube, {-1, 0.5, 0.5}, {2, 0.5, 0.5}, 1},
        {"block_above", kCube, {-1, 0.5, 2}, {2, 0.5, 2}, 0},
        {"block_touching_top_edge_passes", kCube, {-1, 0.5, 0}, {1, 0.5, 2}, 0},
        {"block_a_millimetre_below_top_edge", kCube, {-1, 0.5, -0.001f}, {1, 0.5, 1.999f}, 1},
        {"block_misses_top_edge_by_a_millimetre", kCube, {-1, 0.5, 0.001f}, {1, 0.5, 2.001f}, 0},
        {"block_starts_inside", kCube, {0.5, 0.5, 0.5}, {5, 5, 5}, 1},
        {"block_ray_ends_short", kCube, {-3, 0.5, 0.5}, {-0.1f, 0.5, 0.5}, 0},
        {"block_casting_no_shadow", NoShadow(kCube), {-1, 0.5, 0.5}, {2, 0.5, 0.5}, 0},
        // Turned a quarter: local y runs along world −x, so the body
        // covers x in [−1, 0], y in [0, 1].
        {"block_turned",
         At(kCube, CPlacement(CVector3D(), kPi / 2, 0, 0, 0)),
         {-0.5, -1, 0.5},
         {-0.5, 2, 0.5},
         1},
        {"block_turned_missed",
         At(kCube, CPlacement(CVector3D(), kPi / 2, 0, 0, 0)),
         {0.5, -1, 0.5},
         {0.5, 2, 0.5},
         0},
        // Mirror copies: x = 5 puts a copy at x in [9, 10].
        {"block_copy_only", WithSymmetry(kCube, 1, 5, 0), {9.5, 0.5, -1}, {9.5, 0.5, 3}, 1},
        {"block_and_copy", WithSymmetry(kCube, 1, 5, 0), {-1, 0.5, 0.5}, {11, 0.5, 0.5}, 2},
        // A 1 × 10 slab mirrored about x = 5 and y = 5: the y mirror falls
        // on the slab itself, the x and xy mirrors on x in [9, 10]; a ray
        // along x meets all four.
        {"slab_and_three_copies",
         WithSymmetry(Block(1, 10, 1, 0.5f), 3, 5, 5),
         {-1, 0.5, 0.5},
         {11, 0.5, 0.5},
         4},
        // Polygonal block.
        {"prism_through_wall", kPrism, {-1, 0.5, 0.5}, {3, 0.5, 0.5}, 1},
        {"prism_down_through_top", kPrism, {0.5, 0.5, 3}, {0.5, 0.5, -1}, 1},
        {"prism_beyond_the_slant", kPrism, {3, -0.99f, 0.5}, {-1, 3.01f, 0.5}, 0},
        {"prism_above", kPrism, {0.5, 0.5, 3}, {5, 5, 3}, 0},
        {"prism_starts_inside", kPrism, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.6f}, 1},
        // An outline of two points: the wall from (0, 0) to (2, 0), 1 m
        // high. Each ray is also tried backwards, through the other face.
        {"wall_through", kWall, {1, -1, 0.5}, {1, 1, 0.5}, 1},
        {"wall_through_aslant", kWall, {-1, -2, 0.1f}, {3, 2, 0.9f}, 1},
        {"wall_through_its_end", kWall, {2, -1, 0.5}, {2, 1, 0.5}, 1},
        {"wall_past_its_end", kWall, {2.01f, -1, 0.5}, {2.01f, 1, 0.5}, 0},
        {"wall_over_its_top", kWall, {1, -1, 1.01f}, {1, 1, 1.01f}, 0},
        {"wall_ray_ends_short", kWall, {1, -1, 0.5}, {1, -0.01f, 0.5}, 0},
        // A point on the wall is on one of its faces, lit from that side.
        {"wall_ray_ends_on_it", kWall, {1, -1, 0.5}, {1, 0, 0.5}, 0},
        {"wall_ray_along_its_plane", kWall, {-1, 0, 0.5}, {3, 0, 0.5}, 0},
        {"wall_casting_no_shadow", NoShadow(kWall), {1, -1, 0.5}, {1, 1, 0.5}, 0},
        // Turned a quarter about (5, 5): it runs from there along world y.
        {"wall_turned",
         At(kWall, CPlacement(CVector3D(5, 5, 0), kPi / 2, 0, 0, 0)),
         {4, 6, 0.5},
         {6, 6, 0.5},
         1},
        {"wall_turned_missed",
         At(kWall, CPlacement(CVector3D(5, 5, 0), kPi / 2, 0, 0, 0)),
         {4, 7.5f, 0.5},
         {6, 7.5f, 0.5},
         0},
        // Mirrored about y = 2: the copy stands at y = 4.
        {"wall_and_copy", WithSymmetry(kWall, 2, 0, 2), {1, -1, 0.5}, {1, 5, 0.5}, 2},
        {"wall_copy_only", WithSymmetry(kWall, 2, 0, 2), {1, 3, 0.5}, {1, 5, 0.5}, 1},
        // One point makes no body.
        {"outline_of_one_point", Polygon({{1, 0, 0}}, 1, 0.3f), {1, -1, 0.5}, {1, 1, 0.5}, 0},
        // Pillar of radius 1.
        {"pillar_0_9_from_axis", kPillar, {-2, 0.9f, 1}, {2, 0.9f, 1}, 1},
        {"pillar_1_1_from_axis", kPillar, {-2, 1.1f, 1}, {2, 1.1f, 1}, 0},
        {"pillar_touching_side_passes", kPillar, {-2, 1, 1}, {2, 1, 1}, 0},
        {"pillar_along_axis", kPillar, {0, 0, -1}, {0, 0, 3}, 1},
        {"pillar_over_top", kPillar, {-2, 0, 2.5f}, {2, 0, 2.5f}, 0},
        // Mirrored about y = 3: the copy stands at (0, 6).
        {"pillar_and_copy", WithSymmetry(kPillar, 2, 0, 3), {0, -2, 1}, {0, 8, 1}, 2},
        // Half pillar: the half with local x ≥ 0.
        {"half_pillar_through_curve", kHalfPillar, {0.5, -2, 1}, {0.5, 2, 1}, 1},
        {"half_pillar_missing_half", kHalfPillar, {-0.5, -2, 1}, {-0.5, 2, 1}, 0},
        {"half_pillar_through_flat_side", kHalfPillar, {-2, 0.3f, 1}, {2, 0.3f, 1}, 1},
        {"half_pillar_down_through_top", kHalfPillar, {0.5, 0, 3}, {0.5, 0, -1}, 1},
        {"half_pillar_down_beside", kHalfPillar, {-0.5, 0, 3}, {-0.5, 0, -1}, 0},
        {"half_pillar_turned_half",
         At(kHalfPillar, CPlacement(CVector3D(), kPi, 0, 0, 0)),
         {-0.5, -2, 1},
         {-0.5, 2, 1},
         1},
    };
}

class Transmission : public ::testing::TestWithParam<RayCase> {};

TEST_P(Transmission, FactorIsTransparencyPerCopyMet) {
    const RayCase& c = GetParam();
    float factor = -1.0f;
    const bool hit = c.obstacle.GetTransmission(c.from, c.to, factor);
    EXPECT_EQ(hit, c.copiesMet > 0);
    EXPECT_FLOAT_EQ(factor, std::pow(c.obstacle.GetTransparency(), c.copiesMet));
    // Light runs both ways.
    EXPECT_EQ(c.obstacle.GetTransmission(c.to, c.from, factor), hit);
}

INSTANTIATE_TEST_SUITE_P(Obstacle, Transmission, ::testing::ValuesIn(RayCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Obstacle, SegmentInAFacesPlaneDoesNotHitIt) {
    // A block of height 0 is one rectangle: a segment lying in its plane
    // meets no face, one through it does.
    const CObstacle sheet = Block(1, 1, 0, 0.5f);
    EXPECT_FALSE(sheet.Intersects(CVector3D(-1, 0.5, 0), CVector3D(2, 0.5, 0)));
    EXPECT_TRUE(sheet.Intersects(CVector3D(0.5, 0.5, -1), CVector3D(0.5, 0.5, 1)));
    // Beside the cube in the plane of its top face: nothing is met.
    EXPECT_FALSE(kCube.Intersects(CVector3D(-1, 2, 1), CVector3D(2, 2, 1)));
}

// Random segments through a turned block, pillar, half pillar and L-shaped
// polygonal block: where dense samples along the segment show it clearly
// inside the body, the ray test must say hit; where every sample stays
// clearly outside, miss. This checks the quick box test together with the
// exact ones.
TEST(Obstacle, RayTestAgreesWithSamplesAlongTheSegment) {
    constexpr int kSegments = 3000;
    constexpr int kSamples = 500;
    // Clearly inside or outside: further than this from the surface (m).
    constexpr double kClearM = 2e-3;
    const CPlacement turned(CVector3D(0.3f, -0.2f, 0.1f), 0.7, 0.4, -0.3, 0.2);
    // Signed distance-like margin of a local point: > 0 inside, < 0 outside,
    // exact enough for the clear cases (a box or cylinder distance bound).
    const auto blockDepth = [](const CVector3D& p) {
        return std::min({p.x - 0.0, 1.2 - p.x, p.y - 0.0, 0.8 - p.y, p.z - 0.0, 1.5 - p.z});
    };
    const auto pillarDepth = [](const CVector3D& p, bool half) {
        double d = std::min({0.6 - std::hypot(p.x, p.y), p.z - 0.0, 1.5 - p.z});
        return half ? std::min(d, static_cast<double>(p.x)) : d;
    };
    // The L's outline: a notch cut from the corner (0.5, 0.4)-(1.2, 0.8).
    const std::vector<CVector3D> ell = {{0, 0, 0},       {1.2f, 0, 0},    {1.2f, 0.4f, 0},
                                        {0.5f, 0.4f, 0}, {0.5f, 0.8f, 0}, {0, 0.8f, 0}};
    const auto ellDepth = [&](const CVector3D& p) {
        // Distance to the nearest edge, signed by the even-odd rule.
        double nearest = 1e9;
        bool inside = false;
        for (size_t i = 0; i < ell.size(); ++i) {
            const CVector3D& a = ell[i];
            const CVector3D& b = ell[(i + 1) % ell.size()];
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double t =
                std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(p.x - a.x - t * ex, p.y - a.y - t * ey));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ex)
                inside = !inside;
        }
        return std::min({inside ? nearest : -nearest, p.z - 0.0, 1.5 - p.z});
    };
    struct Body {
        const char* name;
        CObstacle obstacle;
        std::function<double(const CVector3D&)> depth;
    };
    const Body bodies[] = {
        {"block", At(Block(1.2f, 0.8f, 1.5f, 0.0f), turned), blockDepth},
        {"pillar", At(Pillar(ObstacleKind::Pillar, 0.6f, 1.5f, 0.0f), turned),
         [&](const CVector3D& p) { return pillarDepth(p, false); }},
        {"half_pillar", At(Pillar(ObstacleKind::HalfPillar, 0.6f, 1.5f, 0.0f), turned),
         [&](const CVector3D& p) { return pillarDepth(p, true); }},
        {"l_prism", At(Polygon(ell, 1.5f, 0.0f), turned), ellDepth},
    };
    uint32_t seed = 12345;
    const auto uniform = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1u << 24);
    };
    for (const Body& body : bodies) {
        int hits = 0, misses = 0;
        for (int k = 0; k < kSegments; ++k) {
            const CVector3D a(uniform(-2, 3), uniform(-2, 3), uniform(-2, 3));
            const CVector3D b(uniform(-2, 3), uniform(-2, 3), uniform(-2, 3));
            const double step = (b - a).Length() / kSamples;
            double deepest = -1e9;
            for (int i = 0; i <= kSamples; ++i) {
                const CVector3D p = a + (static_cast<float>(i) / kSamples) * (b - a);
                deepest = std::max(deepest, body.depth(body.obstacle.GetPlacement().ToLocal(p)));
            }
            const bool hit = body.obstacle.Intersects(a, b);
            if (deepest > kClearM) {
                EXPECT_TRUE(hit) << body.name << " segment " << k;
                ++hits;
            } else if (deepest < -(step + kClearM)) {
                EXPECT_FALSE(hit) << body.name << " segment " << k;
                ++misses;
            }
        }
        // Both verdicts were tried often.
        EXPECT_GT(hits, 200) << body.name;
        EXPECT_GT(misses, 200) << body.name;
    }
}

// A wall without thickness decides whether a ray crosses it, and whether a
// point lies on it (and so is lit from either side), at the float resolution of the places
// involved: walls from 5 cm to 900 m, at the origin and 1 km away, turned, tilted and mirrored. The
// points are made in the wall's frame and put into the world in floats, as a calculation's points
// are; "clearly" off is 64 float steps of the scene's size, a few millimetres 1 km away.
TEST(ObstacleWall, PositionHoldsAtFloatResolutionAnywhere) {
    const struct {
        const char* name;
        float length, height;
    } sizes[] = {{"5 cm", 0.05f, 0.1f}, {"3 m", 3, 2.5f}, {"60 m", 60, 12}, {"900 m", 900, 40}};
    const struct {
        const char* name;
        CVector3D position; // of the frame
        CVector3D start;    // the outline's first point in the frame
        float mirrorX;      // tried on the copy mirrored about x = mirrorX
        float longest;      // longest wall tried: the rays stay clear of the
                            // wall itself
    } places[] = {
        {"at the origin", {0, 0, 0}, {0, 0, 0}, 0, 1e4f},
        {"1 km east", {999.37f, 3.21f, 0}, {0, 0, 0}, 0, 1e4f},
        {"1 km north-west, raised", {-987.65f, 954.32f, 2.5f}, {0, 0, 0}, 0, 1e4f},
        {"outline 1 km from its frame", {0, 0, 0}, {-950.5f, 700.25f, 0}, 0, 1e4f},
        {"mirror copy 1 km away", {3.5f, -2.25f, 0}, {0, 0, 0}, 499.75f, 60},
    };
    const struct {
        const char* name;
        double rotDeg, tilt90Deg, tilt0Deg;
    } turns[] = {{"unturned", 0, 0, 0},
                 {"30 degrees", 30, 0, 0},
                 {"90 degrees", 90, 0, 0},
                 {"137.5 degrees", 137.5, 0, 0},
                 {"tilted", 20, 15, -10}};
    // The wall runs along u in its frame; n is its left.
    constexpr double ux = 0.6, uy = -0.8, nx = 0.8, ny = 0.6;

    for (const auto& size : sizes)
        for (const auto& place : places)
            for (const auto& turn : turns) {
                if (size.length > place.longest)
                    continue;
                SCOPED_TRACE(std::string(size.name) + ", " + place.name + ", " + turn.name);
                const double length = size.length, height = size.height;
                const CVector3D& p0 = place.start;
                CObstacle wall = Polygon({p0, CVector3D(p0.x + length * ux, p0.y + length * uy, 0)},
                                         size.height, 0.0f);
                wall.GetPlacement() =
                    CPlacement(place.position, turn.rotDeg * kRadPerDeg,
                               turn.tilt90Deg * kRadPerDeg, turn.tilt0Deg * kRadPerDeg, 0.0);
                if (place.mirrorX != 0.0f)
                    wall = WithSymmetry(wall, 1, place.mirrorX, 0);
                const double scale = std::max({std::fabs(place.position.x),
                                               std::fabs(place.position.y), 2.0f * place.mirrorX}) +
                                     std::max(std::fabs(p0.x), std::fabs(p0.y)) +
                                     2 * (length + height);
                const double clear = 64 * kFloatEpsilon * scale;
                // A world point `along` the wall from its start, `across`
                // it to its left and `up` from its foot; on the mirror copy
                // where there is one.
                const auto at = [&](double along, double across, double up) {
                    const CVector3D local(p0.x + along * ux + across * nx,
                                          p0.y + along * uy + across * ny, up);
                    const CVector3D world = wall.GetPlacement().ToWorld(local);
                    if (place.mirrorX == 0.0f)
                        return world;
                    return CVector3D(2.0 * place.mirrorX - world.x, world.y, world.z);
                };
                const auto stops = [&](const CVector3D& from, const CVector3D& to) {
                    float factor = 1.0f;
                    return wall.GetTransmission(from, to, factor);
                };
                // A ray across the wall's plane through (along, up), from
                // a luminaire's distance on one side to the other, and back.
                const double reach = length + height;
                const auto crossing = [&](double along, double up) {
                    const CVector3D a = at(along - 0.3 * reach, -reach, up + 0.7 * reach);
                    const CVector3D b = at(along + 0.3 * reach, reach, up - 0.7 * reach);
                    const bool forth = stops(a, b), back = stops(b, a);
                    EXPECT_EQ(forth, back) << "along " << along << ", up " << up;
                    return forth;
                };
                EXPECT_TRUE(crossing(length / 2, height / 2));
                // The body is closed: its edges stop the ray too.
                EXPECT_TRUE(crossing(0, height / 2));
                EXPECT_TRUE(crossing(length, height / 2));
                EXPECT_TRUE(crossing(length / 2, 0));
                EXPECT_TRUE(crossing(length / 2, height));
                EXPECT_FALSE(crossing(-clear, height / 2));
                EXPECT_FALSE(crossing(length + clear, height / 2));
                EXPECT_FALSE(crossing(length / 2, -clear));
                EXPECT_FALSE(crossing(length / 2, height + clear));

                // Points on the wall's line and beside it, lit from either
                // side by a luminaire above and away from it.
                for (const double side : {1.0, -1.0}) {
                    SCOPED_TRACE(side > 0 ? "luminaire on the left" : "luminaire on the right");
                    const CVector3D lum = at(length / 3, side * reach, 2 * height);
                    // On the wall: on the face towards the luminaire, lit
                    // as a point on any body's face.
                    EXPECT_FALSE(stops(lum, at(length / 3, 0, height / 3)));
                    EXPECT_FALSE(stops(lum, at(length, 0, 0)));
                    EXPECT_FALSE(stops(lum, at(length / 2, 0, height)));
                    // On its line beyond either end: beside it, lit.
                    EXPECT_FALSE(stops(lum, at(length + clear, 0, height / 3)));
                    EXPECT_FALSE(stops(lum, at(-clear, 0, height / 3)));
                    EXPECT_FALSE(stops(lum, at(length / 3, 0, height + clear)));
                    // Just behind it in its shadow, and just before it.
                    EXPECT_TRUE(stops(lum, at(length / 2, -side * clear, height / 3)));
                    EXPECT_FALSE(stops(lum, at(length / 2, side * clear, height / 3)));
                }
                // A ray along the wall's plane meets no breadth to stop it,
                // wherever the rounding puts its ends.
                EXPECT_FALSE(stops(at(-reach, 0, height / 2), at(length + reach, 0, height / 2)));
                EXPECT_FALSE(stops(at(length / 2, 0, 2 * height + 1), at(1.5 * length, 0, 0)));
            }
}

// An outline whose points lie on one line, in any number and order and with
// points repeated, is the wall between its two extreme points; so is a
// sliver thinner than a millimetre beside such a line. Each stops every ray
// that crosses it, at its ends and edges too, and lets pass the rays above
// it, below it and beyond its ends; at the origin and 1 km away, unturned
// and turned, along the frame's x axis and aslant. A board 2 mm thick is a
// body as before: not a wall, and it stops the rays across it.
TEST(ObstacleWall, AnOutlineOnOneLineIsTheWallBetweenItsExtremePoints) {
    constexpr double kLength = 5.0, kHeight = 3.0;
    constexpr double kL = kLength;
    // Outline points as (along, across) from the wall's first end, metres;
    // `middle` is where the narrowest band holding them has its middle.
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> points;
        bool wall;
        double middle;
    } outlines[] = {
        {"two points", {{0, 0}, {kL, 0}}, true, 0},
        {"three in order", {{0, 0}, {kL / 2, 0}, {kL, 0}}, true, 0},
        {"three folded back", {{0, 0}, {kL, 0}, {kL / 2, 0}}, true, 0},
        {"three, an end in the middle", {{kL / 2, 0}, {kL, 0}, {0, 0}}, true, 0},
        {"four out of order", {{kL / 3, 0}, {kL, 0}, {0, 0}, {2 * kL / 3, 0}}, true, 0},
        {"five with a repeat", {{0, 0}, {kL / 4, 0}, {kL / 4, 0}, {kL, 0}, {kL / 2, 0}}, true, 0},
        {"sliver 0.01 mm", {{0, 0}, {kL / 2, 1e-5}, {kL, 0}}, true, 0.5e-5},
        {"sliver 0.1 mm", {{0, 0}, {kL, 0}, {kL / 3, 1e-4}}, true, 0.5e-4},
        {"sliver 0.5 mm", {{0, 0}, {kL / 2, 5e-4}, {kL, 0}}, true, 2.5e-4},
        {"strip 0.5 mm", {{0, 0}, {kL, 0}, {kL, 5e-4}, {0, 5e-4}}, true, 2.5e-4},
        {"zigzag 0.2 mm", {{0, 0}, {kL, 1e-4}, {kL / 2, -1e-4}, {kL / 4, 1e-4}}, true, 0},
        {"board 2 mm", {{0, 0}, {kL, 0}, {kL, 2e-3}, {0, 2e-3}}, false, 1e-3},
    };
    const struct {
        const char* name;
        CVector3D position;
    } places[] = {{"at the origin", {0, 0, 0}}, {"1 km away", {999.37f, -987.65f, 1.5f}}};
    const struct {
        const char* name;
        double ux, uy; // the outline's direction in the frame
    } directions[] = {{"along x", 1, 0}, {"aslant", 0.6, -0.8}};

    for (const auto& outline : outlines)
        for (const auto& place : places)
            for (const double rotDeg : {0.0, 30.0})
                for (const auto& direction : directions) {
                    SCOPED_TRACE(std::string(outline.name) + ", " + place.name + ", turned " +
                                 std::to_string(static_cast<int>(rotDeg)) + " degrees, " +
                                 direction.name);
                    const double ux = direction.ux, uy = direction.uy, nx = -uy, ny = ux;
                    const auto local = [&](double along, double across, double up) {
                        return CVector3D(0.5 + along * ux + across * nx,
                                         -0.25 + along * uy + across * ny, up);
                    };
                    std::vector<CVector3D> points;
                    for (const auto& [along, across] : outline.points)
                        points.push_back(local(along, across, 0));
                    CObstacle o = Polygon(points, static_cast<float>(kHeight), 0.0f);
                    o.GetPlacement() = CPlacement(place.position, rotDeg * kRadPerDeg, 0, 0, 0);
                    ASSERT_EQ(o.GetOutline().GetCount(), static_cast<int32_t>(points.size()))
                        << "the outline stays as entered";

                    CVector3D a, b;
                    ASSERT_EQ(o.GetWall(a, b), outline.wall);
                    if (outline.wall) {
                        // The ends, in either order: the extreme points, on
                        // the band's middle.
                        const CVector3D first = local(0, outline.middle, 0);
                        const CVector3D last = local(kLength, outline.middle, 0);
                        if ((a - first).Length() > (a - last).Length())
                            std::swap(a, b);
                        EXPECT_LT((a - first).Length(), 2e-6);
                        EXPECT_LT((b - last).Length(), 2e-6);
                    }

                    const double scale =
                        std::max({std::fabs(place.position.x), std::fabs(place.position.y),
                                  std::fabs(place.position.z)}) +
                        2 * (kLength + kHeight);
                    const double clear = 64 * kFloatEpsilon * scale;
                    const auto at = [&](double along, double across, double up) {
                        return o.GetPlacement().ToWorld(local(along, across, up));
                    };
                    const auto stops = [&](const CVector3D& from, const CVector3D& to) {
                        float factor = 1.0f;
                        return o.GetTransmission(from, to, factor);
                    };
                    // A ray across the band's middle through (along, up),
                    // from a luminaire's distance on one side to the other.
                    const double reach = kLength + kHeight, m = outline.middle;
                    const auto crossing = [&](double along, double up) {
                        const CVector3D p = at(along - 0.3 * reach, m - reach, up + 0.7 * reach);
                        const CVector3D q = at(along + 0.3 * reach, m + reach, up - 0.7 * reach);
                        const bool forth = stops(p, q), back = stops(q, p);
                        EXPECT_EQ(forth, back) << "along " << along << ", up " << up;
                        return forth;
                    };
                    // Within the body; a wall's edges stop the ray too.
                    const std::vector<double> alongs =
                        outline.wall ? std::vector<double>{0, 0.01, kL / 4, kL / 2, 0.8 * kL, kL}
                                     : std::vector<double>{0.01, kL / 4, kL / 2, 0.8 * kL};
                    for (const double along : alongs)
                        for (const double up : {0.0, 0.01, kHeight / 2, kHeight})
                            if (outline.wall || (up > 0 && up < kHeight)) {
                                EXPECT_TRUE(crossing(along, up)) << along << ", " << up;
                            }
                    // Past a wall's edges; past the board's by its
                    // thickness, as the rays run aslant.
                    const double past = outline.wall ? clear : clear + 2e-3;
                    for (const double up : {0.01, kHeight / 2, kHeight - 0.01}) {
                        EXPECT_FALSE(crossing(-past, up)) << "before its first end";
                        EXPECT_FALSE(crossing(kLength + past, up)) << "beyond its last end";
                    }
                    for (const double along : {0.0, kL / 3, kL}) {
                        EXPECT_FALSE(crossing(along, kHeight + past)) << "above";
                        EXPECT_FALSE(crossing(along, -past)) << "below";
                    }
                    // A ray along the line passes beside the wall.
                    if (outline.wall) {
                        EXPECT_FALSE(stops(at(-reach, outline.middle, kHeight / 2),
                                           at(kLength + reach, outline.middle, kHeight / 2)));
                    }
                }
}

// A desk at the working plane's height: the point the program computes on
// a body's top face, in floats, is lit from above and from beside, and
// shaded when the light comes from below through the body; a point on a
// side face is lit from the side it looks to and shaded through the body.
// Every kind and a mirror copy, every centimetre of height from 0.50 to
// 1.20 m, at the origin and 1 km away, turned and tilted; half transparent,
// so that a shaded ray carries half of the light.
TEST(ObstacleSurface, APointOnAFaceIsLitFromTheSideItLooksTo) {
    constexpr float kRadius = 0.6f;
    const double c20 = std::cos(20 * kRadPerDeg), s20 = std::sin(20 * kRadPerDeg);
    const double c35 = std::cos(-35 * kRadPerDeg), s35 = std::sin(-35 * kRadPerDeg);
    const struct {
        const char* name;
        CObstacle body; // its height set below
        CVector3D top;  // a place on the top, local x-y
        CVector3D side; // a place on a side face, local x-y
        CVector3D out;  // that face's outward normal
    } kinds[] = {
        {"block", Block(1.2f, 0.8f, 1, 0.5f), {0.37f, 0.61f, 0}, {1.2f, 0.3f, 0}, {1, 0, 0}},
        // The L of an outline with a notch at (0.5, 0.4)-(1.2, 0.8); the
        // side place is on the notch's inner wall.
        {"polygonal block",
         Polygon({{0, 0, 0},
                  {1.2f, 0, 0},
                  {1.2f, 0.4f, 0},
                  {0.5f, 0.4f, 0},
                  {0.5f, 0.8f, 0},
                  {0, 0.8f, 0}},
                 1, 0.5f),
         {0.2f, 0.6f, 0},
         {0.5f, 0.6f, 0},
         {1, 0, 0}},
        {"pillar",
         Pillar(ObstacleKind::Pillar, kRadius, 1, 0.5f),
         {0.1f, -0.2f, 0},
         {kRadius * c20, kRadius * s20, 0},
         {c20, s20, 0}},
        {"half pillar",
         Pillar(ObstacleKind::HalfPillar, kRadius, 1, 0.5f),
         {0.3f, 0.1f, 0},
         {kRadius * c35, kRadius * s35, 0},
         {c35, s35, 0}},
    };
    const struct {
        const char* name;
        CPlacement placement;
        float mirrorX; // tried on the copy mirrored about x = mirrorX
    } places[] = {
        {"at the origin", CPlacement(CVector3D(0, 0, 0)), 0},
        {"at the origin, turned",
         CPlacement(CVector3D(0.3f, -0.2f, 0), 137.5 * kRadPerDeg, 0, 0, 0), 0},
        {"1 km away", CPlacement(CVector3D(999.37f, -1000.61f, 0)), 0},
        {"1 km away on a raised floor, turned",
         CPlacement(CVector3D(-1003.4f, 987.65f, 2.5f), 30 * kRadPerDeg, 0, 0, 0), 0},
        {"1 km away, tilted",
         CPlacement(CVector3D(996.5f, 1002.25f, 1.5f), 20 * kRadPerDeg, 15 * kRadPerDeg,
                    -10 * kRadPerDeg, 0),
         0},
        {"mirror copy 1 km away", CPlacement(CVector3D(2.3f, 1.1f, 0)), 500.25f},
    };
    for (const auto& kind : kinds)
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(kind.name) + ", " + place.name);
            CObstacle o = At(kind.body, place.placement);
            if (place.mirrorX != 0.0f)
                o = WithSymmetry(o, 1, place.mirrorX, 0);
            const CPlacement& frame = o.GetPlacement();
            const bool level = frame.GetTilt90() == 0.0 && frame.GetTilt0() == 0.0;
            // The shading of each ray that failed, and the first height.
            std::vector<std::pair<std::string, float>> failed;
            for (int cm = 50; cm <= 120; ++cm) {
                const float h = static_cast<float>(cm / 100.0);
                o.SetHeight(h);
                // A local place in the world, on the mirror copy where
                // there is one.
                const auto world = [&](const CVector3D& local) {
                    const CVector3D p = frame.ToWorld(local);
                    if (place.mirrorX == 0.0f)
                        return p;
                    return CVector3D(2.0f * place.mirrorX - p.x, p.y, p.z);
                };
                // On a level body the top's points are at the floor's
                // height plus the body's, as a working plane's are.
                const auto onTop = [&](float above) {
                    CVector3D p = world(kind.top + CVector3D(0, 0, h));
                    if (level)
                        p.z = frame.GetPosition().z + h + above;
                    else
                        p = world(kind.top + CVector3D(0, 0, h + above));
                    return p;
                };
                const auto check = [&](const char* what, const CVector3D& point,
                                       const CVector3D& localLight, bool lit) {
                    float factor = -1.0f;
                    const bool hit = o.GetTransmission(world(localLight), point, factor);
                    float back = -1.0f;
                    o.GetTransmission(point, world(localLight), back);
                    const float expected = lit ? 1.0f : 0.5f;
                    if (hit == lit || factor != expected || back != expected)
                        failed.emplace_back(what, h);
                };
                const CVector3D top = onTop(0.0f);
                check("top, from above", top, kind.top + CVector3D(0.3f, -0.2f, h + 2), true);
                check("top, from beside", top, kind.top + CVector3D(3, -1, h + 1.5f), true);
                check("top, from below through the body", top, kind.top + CVector3D(0.1f, 0, -1),
                      false);
                check("a millimetre above the top, from above", onTop(0.001f),
                      kind.top + CVector3D(0.3f, -0.2f, h + 2), true);
                check("a millimetre above the top, from beside", onTop(0.001f),
                      kind.top + CVector3D(3, -1, h + 1.5f), true);
                check("a millimetre inside, from above", onTop(-0.001f),
                      kind.top + CVector3D(0.3f, -0.2f, h + 2), false);
                const CVector3D side = kind.side + CVector3D(0, 0, h / 2);
                check("side, from the side it looks to", world(side),
                      side + 2.0f * kind.out + CVector3D(0, 0, 1), true);
                check("side, through the body", world(side),
                      side - 3.0f * kind.out + CVector3D(0, 0, 0.3f), false);
            }
            for (size_t i = 0; i < failed.size() && i < 8; ++i)
                ADD_FAILURE() << failed[i].first << " at " << failed[i].second << " m";
            EXPECT_EQ(failed.size(), 0u);
        }
}

// Bodies thinner than the surface on either side of them: fences of even
// breadth, slivers tapering to a point at both ends and wedges tapering at
// one, 0.5 to 20 mm broad, at the origin, 100 m and 1 km away, turned. The
// tolerance of the light test belongs to a ray's ends and to rays along a
// face, not to a body's breadth: each stops every ray that crosses it as
// the wall between its ends does, clear of the wall's edges by more than
// the body's breadth along the ray; a point on a face is lit from its
// side, and a ray along a face passes.
struct ThinPlace {
    const char* name;
    CVector3D position; // of the frame
    CVector3D start;    // the outline's first point in the frame
};
const ThinPlace kThinPlaces[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}},
    {"100 m away", {70.3f, -71.2f, 0}, {0, 0, 0}},
    {"1 km away", {999.37f, 1000.61f, 0}, {0, 0, 0}},
    {"outline typed 1 km away", {0, 0, 0}, {-987.65f, 954.32f, 0}},
};
const double kThinTurnsDeg[] = {0, 30, 90, 137.5};
const double kThinBreadthsMm[] = {0.5, 1, 2, 5, 20};
constexpr double kThinLengthM = 5.0, kThinHeightM = 2.0;

struct ThinShape {
    const char* name;
    // Outline points as (along, across) from the first end, across in
    // units of the breadth; the wall between the ends runs along
    // across 0 from along 0 to kThinLengthM.
    std::vector<std::pair<double, double>> points;
    // The breadth at `along`, in units of the breadth.
    std::function<double(double)> breadthAt;
};
const ThinShape& ThinShapeAt(int i) {
    constexpr double kL = kThinLengthM;
    static const ThinShape shapes[] = {
        {"fence", {{0, 0}, {kL, 0}, {kL, 1}, {0, 1}}, [](double) { return 1.0; }},
        // Its broadest point off the middle, as a fence typed with a
        // middle point a few millimetres off the line between its ends.
        {"sliver",
         {{0, 0}, {0.4 * kL, 1}, {kL, 0}},
         [](double a) { return a < 0.4 * kL ? a / (0.4 * kL) : (kL - a) / (0.6 * kL); }},
        {"wedge", {{0, 0}, {kL, 0}, {0, 1}}, [](double a) { return 1.0 - a / kL; }},
    };
    return shapes[i];
}
constexpr int kThinShapeCount = 3;

// A thin body and the wall between its ends, placed alike, and a world
// point by (along, across, up) in its frame.
struct ThinScene {
    CObstacle body, wall;
    CVector3D start;
    double ux, uy;
    CVector3D At(double along, double across, double up) const {
        const CVector3D local(start.x + along * ux - across * uy,
                              start.y + along * uy + across * ux, up);
        return body.GetPlacement().ToWorld(local);
    }
};

ThinScene MakeThinScene(const ThinShape& shape, double breadthM, const ThinPlace& place,
                        double turnDeg) {
    ThinScene scene;
    // The outline runs aslant in its frame, as a fence typed along a
    // diagonal does.
    scene.ux = 0.6, scene.uy = -0.8;
    scene.start = place.start;
    const auto local = [&](double along, double across) {
        return CVector3D(place.start.x + along * scene.ux - across * scene.uy,
                         place.start.y + along * scene.uy + across * scene.ux, 0);
    };
    std::vector<CVector3D> points;
    for (const auto& [along, across] : shape.points)
        points.push_back(local(along, across * breadthM));
    const CPlacement frame(place.position, turnDeg * kRadPerDeg, 0, 0, 0);
    scene.body = At(Polygon(points, static_cast<float>(kThinHeightM), 0.0f), frame);
    scene.wall =
        At(Polygon({local(0, 0), local(kThinLengthM, 0)}, static_cast<float>(kThinHeightM), 0.0f),
           frame);
    return scene;
}

// Every thin shape at every breadth, place and turn, traced:
// each(shape, breadth (m), scene).
template <class Each> void ForEveryThinScene(const Each& each) {
    for (int s = 0; s < kThinShapeCount; ++s)
        for (const double breadthMm : kThinBreadthsMm)
            for (const ThinPlace& place : kThinPlaces)
                for (const double turnDeg : kThinTurnsDeg) {
                    const ThinShape& shape = ThinShapeAt(s);
                    SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(breadthMm) +
                                 " mm, " + place.name + ", turned " + std::to_string(turnDeg));
                    const double b = breadthMm * 1e-3;
                    each(shape, b, MakeThinScene(shape, b, place, turnDeg));
                }
}

bool Stops(const CObstacle& o, const CVector3D& from, const CVector3D& to) {
    float factor = 1.0f;
    return o.GetTransmission(from, to, factor);
}

TEST(ObstacleThinBody, ShadesAsTheWallBetweenItsEnds) {
    // Luminaires on the wall's side of the body, 3 m from it, and points
    // on the floor at its foot and at a desk's height beyond it.
    std::vector<CVector3D> lums, points; // (along, across, up)
    for (const double along : {-1.0, 0.3, 1.7, 2.5, 3.9, 6.0})
        for (const double up : {1.0, 4.0, 7.0})
            lums.emplace_back(along, -3.0, up);
    for (int i = 0; i <= 20; ++i)
        for (const double across : {0.5, 1.5, 3.0})
            for (const double up : {0.0, 0.8})
                points.emplace_back(-2.0 + (kThinLengthM + 4.0) * i / 20, across, up);
    // Rays that cross the wall's plane nearer its edges than this may meet
    // the body's end or top beside the wall: no comparison there.
    constexpr double kEdgeMarginM = 0.1;
    ForEveryThinScene([&](const ThinShape&, double, const ThinScene& scene) {
        int compared = 0, shaded = 0, differ = 0;
        std::string first;
        for (const CVector3D& l : lums)
            for (const CVector3D& p : points) {
                // Where the ray crosses the wall's plane.
                const double t = l.y / (l.y - p.y);
                const double along = l.x + t * (p.x - l.x);
                const double up = l.z + t * (p.z - l.z);
                if (std::fabs(along) < kEdgeMarginM ||
                    std::fabs(along - kThinLengthM) < kEdgeMarginM ||
                    std::fabs(up - kThinHeightM) < kEdgeMarginM)
                    continue;
                const CVector3D from = scene.At(l.x, l.y, l.z);
                const CVector3D to = scene.At(p.x, p.y, p.z);
                const bool wall = Stops(scene.wall, from, to);
                // The wall itself against the crossing worked
                // out here.
                EXPECT_EQ(wall, along > 0 && along < kThinLengthM && up < kThinHeightM);
                ++compared;
                shaded += wall;
                for (const bool forth : {true, false})
                    if (Stops(scene.body, forth ? from : to, forth ? to : from) != wall) {
                        if (differ++ == 0)
                            first = "along " + std::to_string(along) + ", up " +
                                    std::to_string(up) + (wall ? " shaded" : " lit") +
                                    " by the wall";
                    }
            }
        EXPECT_EQ(differ, 0) << "first: " << first;
        EXPECT_GT(shaded, 300);
        EXPECT_GT(compared - shaded, 300);
    });
}

// A point on either face of a thin body is lit from the face's side, a ray
// through the body to it from the other side is stopped, and a ray along a
// face passes. Which outlines stand as walls is the body's own, the same
// for every ray: a millimetre wedge whose outline is typed 1 km from its
// frame, lit from as far, was taken as the wall along its narrowest band
// for those rays, and that wall, aslant of the long face, stopped the rays
// along the face.
TEST(ObstacleThinBody, APointOnAFaceIsLitFromItsSideAndARayAlongAFacePasses) {
    constexpr double kL = kThinLengthM, kH = kThinHeightM;
    ForEveryThinScene([&](const ThinShape& shape, double b, const ThinScene& scene) {
        const CObstacle& o = scene.body;
        // An outline under a millimetre broad stands as the wall
        // along its middle (ObstacleWall tests): its faces are
        // that wall's.
        if (o.IsWall())
            return;
        for (const double along : {0.3 * kL, 0.55 * kL, 0.9 * kL}) {
            const double broad = b * shape.breadthAt(along);
            for (const double up : {0.0, kH / 3, kH}) {
                // On the face along the wall's line, and on the
                // face opposite it.
                const CVector3D near = scene.At(along, 0, up);
                const CVector3D far = scene.At(along, broad, up);
                const CVector3D before = scene.At(along - 1, -3, 4);
                const CVector3D beyond = scene.At(along + 1, 3, 4);
                EXPECT_FALSE(Stops(o, before, near)) << along << ", " << up;
                EXPECT_FALSE(Stops(o, beyond, far)) << along << ", " << up;
                // Through the body, where it is broad enough
                // for its faces to be told apart 1 km away.
                if (broad > 1.2e-3 && up < kH) {
                    EXPECT_TRUE(Stops(o, beyond, near)) << along << ", " << up;
                    EXPECT_TRUE(Stops(o, before, far)) << along << ", " << up;
                }
            }
        }
        // Along the face on the wall's line, level and falling,
        // and along every long face from 2 m before it to 2 m
        // beyond.
        EXPECT_FALSE(Stops(o, scene.At(-2, 0, kH / 2), scene.At(kL + 2, 0, kH / 2)));
        EXPECT_FALSE(Stops(o, scene.At(-2, 0, kH + 1), scene.At(kL + 2, 0, 0.1)));
        for (size_t i = 0; i < shape.points.size(); ++i) {
            const auto [a0, c0] = shape.points[i];
            const auto [a1, c1] = shape.points[(i + 1) % shape.points.size()];
            const double len = std::hypot(a1 - a0, (c1 - c0) * b);
            // A fence's end, no broader than the body: a ray
            // along it crosses the wall's end.
            if (len < 0.1)
                continue;
            const double ea = (a1 - a0) / len, ec = (c1 - c0) * b / len;
            EXPECT_FALSE(Stops(o, scene.At(a0 - 2 * ea, c0 * b - 2 * ec, kH / 2),
                               scene.At(a1 + 2 * ea, c1 * b + 2 * ec, kH / 2)))
                << "along edge " << i;
        }
    });
}

// A pillar no broader than its surface: a ray across it near its axis is
// stopped, one beside it passes, and a point on its round face is lit
// from its side.
TEST(ObstacleThinBody, AThinPillarStopsTheRaysAcrossIt) {
    for (const double radiusMm : {0.25, 0.5, 1.0, 10.0})
        for (const ThinPlace& place : kThinPlaces)
            for (const ObstacleKind kind : {ObstacleKind::Pillar, ObstacleKind::HalfPillar}) {
                SCOPED_TRACE(std::to_string(radiusMm) + " mm, " + place.name +
                             (kind == ObstacleKind::Pillar ? ", pillar" : ", half pillar"));
                const double r = radiusMm * 1e-3;
                const CObstacle o = At(Pillar(kind, static_cast<float>(r), 2, 0.0f),
                                       CPlacement(place.position, 0.4, 0, 0, 0));
                const auto at = [&](double x, double y, double z) {
                    return o.GetPlacement().ToWorld(CVector3D(x, y, z));
                };
                // Across the body at half its radius from the axis, and
                // (a half pillar too) across the axis through the flat side.
                // (A ray beside a thin half pillar's flat side runs along it.)
                if (kind == ObstacleKind::Pillar) {
                    EXPECT_TRUE(Stops(o, at(r / 2, -3, 3), at(r / 2, 3, 0.2)));
                }
                EXPECT_TRUE(Stops(o, at(-3, r / 4, 3), at(3, -r / 4, 0.2)));
                // Beside it, by a few millimetres.
                EXPECT_FALSE(Stops(o, at(r + 5e-3, -3, 1), at(r + 5e-3, 3, 1)));
                // On its round face, lit from outside.
                EXPECT_FALSE(Stops(o, at(3, 1, 3), at(r, 0, 1)));
            }
}

TEST(Obstacle, SymmetryCopies) {
    CObstacle o = At(kCube, CPlacement(CVector3D(1, 2, 3)));
    o.SetSymmetryOrigin(CVector2D(5, 10));
    EXPECT_EQ(o.GetSymmetryCopyCount(), 0);
    EXPECT_TRUE(o.GetSymmetryCopy(0) == CVector3D());
    o.SetSymmetry(1);
    EXPECT_EQ(o.GetSymmetryCopyCount(), 1);
    EXPECT_TRUE(o.GetSymmetryCopy(0) == CVector3D(9, 2, 3));
    o.SetSymmetry(2);
    EXPECT_TRUE(o.GetSymmetryCopy(0) == CVector3D(1, 18, 3));
    EXPECT_TRUE(o.GetSymmetryCopy(1) == CVector3D());
    o.SetSymmetry(3);
    EXPECT_EQ(o.GetSymmetryCopyCount(), 3);
    EXPECT_TRUE(o.GetSymmetryCopy(0) == CVector3D(9, 2, 3));
    EXPECT_TRUE(o.GetSymmetryCopy(1) == CVector3D(1, 18, 3));
    EXPECT_TRUE(o.GetSymmetryCopy(2) == CVector3D(9, 18, 3));
    EXPECT_TRUE(o.GetSymmetryCopy(3) == CVector3D());
    o.SetSymmetry(7);
    EXPECT_EQ(o.GetSymmetryCopyCount(), 0);
}

// --- the box test ------------------------------------------------------------

struct BoxCase {
    const char* name;
    CObstacle obstacle;
    bool inside;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

// The room is the box (0, 0, 0)-(10, 10, 3).
std::vector<BoxCase> BoxCases() {
    const auto at = [](const CObstacle& o, float x, float y, double rot = 0) {
        return At(o, CPlacement(CVector3D(x, y, 0), rot, 0, 0, 0));
    };
    return {
        {"block_inside", at(kCube, 4, 4), true},
        {"block_touching_wall", at(kCube, 9, 4), true},
        {"block_through_wall", at(kCube, 9.5f, 4), false},
        {"block_turned_out_of_the_room", at(kCube, 0.5f, 4, kPi / 2), false},
        {"block_copy_inside", WithSymmetry(at(kCube, 1, 1), 1, 5, 0), true},
        {"block_copy_through_wall", WithSymmetry(at(kCube, 1, 1), 1, 6, 0), false},
        {"block_diagonal_copy_outside", WithSymmetry(at(kCube, 1, 1), 3, 5, 6), false},
        {"prism_inside", at(kPrism, 2, 2), true},
        {"prism_corner_outside", at(kPrism, 9, 2), false},
        {"pillar_inside", at(kPillar, 5, 5), true},
        {"pillar_through_wall", at(kPillar, 9.5f, 5), false},
        {"pillar_too_tall", at(Pillar(ObstacleKind::Pillar, 1, 4, 0.2f), 5, 5), false},
        // No box plane cuts the disc of a pillar far outside the room.
        {"pillar_entirely_outside", at(kPillar, 20, 5), false},
        {"pillar_outside_beyond_corner", at(kPillar, -5, -5), false},
        // Half pillars: the body is the half at local x ≥ 0.
        {"half_pillar_empty_half_across_wall", at(kHalfPillar, 0.5f, 5), true},
        {"half_pillar_turned_body_across_wall", at(kHalfPillar, 0.5f, 5, kPi), false},
        {"half_pillar_flat_side_through_far_wall", at(kHalfPillar, 5, 9.5f), false},
        {"half_pillar_flat_side_through_near_wall", at(kHalfPillar, 5, 0.5f), false},
        // A wall: its two ends at its foot and at its height.
        {"wall_inside", at(kWall, 4, 4), true},
        {"wall_along_the_room_wall", at(kWall, 8, 10), true},
        {"wall_end_through_the_room_wall", at(kWall, 8.5f, 4), false},
        {"wall_turned_out_of_the_room", at(kWall, 5, 1, -kPi / 2), false},
        {"wall_entirely_outside", at(kWall, 20, 5), false},
        {"wall_taller_than_the_room", at(Polygon({{0, 0, 0}, {2, 0, 0}}, 3.5f, 0), 4, 4), false},
        {"wall_copy_inside", WithSymmetry(at(kWall, 1, 1), 2, 0, 4), true},
        {"wall_copy_outside", WithSymmetry(at(kWall, 1, 1), 2, 0, 6), false},
        // One point has no body but still its place.
        {"outline_of_one_point_inside", at(Polygon({{0, 0, 0}}, 1, 0), 5, 5), true},
        {"outline_of_one_point_outside", at(Polygon({{0, 0, 0}}, 1, 0), 12, 5), false},
        // Kinds and symmetries only a file gives stand nowhere.
        {"kind_4", at(WithKind(kCube, 4), 4, 4), false},
        {"kind_minus_1", at(WithKind(kCube, -1), 4, 4), false},
        {"symmetry_4", WithSymmetry(at(kCube, 4, 4), 4, 5, 5), false},
        {"symmetry_minus_1", WithSymmetry(at(kCube, 4, 4), -1, 5, 5), false},
        {"pillar_of_symmetry_7", WithSymmetry(at(kPillar, 5, 5), 7, 5, 5), false},
    };
}

class ObstacleInBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ObstacleInBox, BodyAndCopiesInsideTheRoom) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(c.obstacle.IsInsideBox(CVector3D(0, 0, 0), CVector3D(10, 10, 3)), c.inside);
    // The corners may come in either order.
    EXPECT_EQ(c.obstacle.IsInsideBox(CVector3D(10, 10, 3), CVector3D(0, 0, 0)), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Obstacle, ObstacleInBox, ::testing::ValuesIn(BoxCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- copies and the list -----------------------------------------------------

TEST(Obstacle, CopyOwnsItsOutline) {
    CObstacle a = Polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2, 0.4f);
    a.SetName("A name longer than twenty-four characters");
    EXPECT_EQ(a.GetName(), "A name longer than twent");
    a.SetSymmetry(2);
    CObstacle b(a);
    EXPECT_EQ(b.GetName(), a.GetName());
    EXPECT_TRUE(b.GetOutline().IsEqual(a.GetOutline()));
    EXPECT_NE(&b.GetOutline(), &a.GetOutline());
    EXPECT_EQ(b.GetSymmetry(), 2);
    b.SetOutline(CPointList());
    EXPECT_EQ(a.GetOutline().GetCount(), 3);
    b = std::as_const(b); // assigned to itself
    EXPECT_EQ(b.GetOutline().GetCount(), 0);
    b = a;
    EXPECT_EQ(b.GetOutline().GetCount(), 3);
    EXPECT_FALSE(b.GetPlacement().IsDifferent(a.GetPlacement()));
}

TEST(ObstacleList, FindByNameAndTransmission) {
    CListObstacle list;
    float factor = 0.0f;
    EXPECT_FALSE(list.Transmission(CVector3D(-1, 0.5, 0.5), CVector3D(2, 0.5, 0.5), factor));
    EXPECT_EQ(factor, 1.0f);

    CObstacle cube = kCube, far = At(kCube, CPlacement(CVector3D(5, 0, 0)));
    CObstacle prism = kPrism;
    cube.SetName("Column A of the north wing"); // 26 characters
    far.SetName("Column B");
    prism.SetName("Column A of the north wi");
    list.Add(&cube);
    list.Add(&far);
    list.Add(&prism);
    EXPECT_EQ(list.FindByName(""), nullptr);
    EXPECT_EQ(list.FindByName("Column B"), &far);
    EXPECT_EQ(list.FindByName("Column A of the north wing, again"), &cube); // lowest index
    EXPECT_EQ(list.FindByName("Column C"), nullptr);

    // Through the cube (0.5), the prism (0.3) and the far cube (0.5).
    EXPECT_TRUE(list.Transmission(CVector3D(-1, 0.5, 0.5), CVector3D(7, 0.5, 0.5), factor));
    EXPECT_FLOAT_EQ(factor, 0.5f * 0.3f * 0.5f);
    // Past all of them.
    EXPECT_FALSE(list.Transmission(CVector3D(-1, 5, 0.5), CVector3D(7, 5, 0.5), factor));
    EXPECT_EQ(factor, 1.0f);
    list.RemoveAll();
}

// --- the record --------------------------------------------------------------

TEST(ObstacleRecord, ListRoundTrip) {
    CObstacle block =
        WithSymmetry(At(kCube, CPlacement(CVector3D(1, 2, 0), 0.3, 0, 0, 0)), 3, 5, 6);
    block.SetName("Cupboard");
    CObstacle prism = kPrism;
    prism.SetName("Counter");
    prism.GetPlacement().SetAimPoint(CVector3D(3, 3, -1), kAimTilt90, 0.2);
    CObstacle pillar = NoShadow(kHalfPillar);
    CListObstacle list;
    list.Add(&block);
    list.Add(&prism);
    list.Add(&pillar);
    CObjArchive w = RecordWriter();
    ASSERT_TRUE(list.Write(w));
    const Bytes image = ImageOf(w);
    list.RemoveAll();

    CListObstacle back;
    ASSERT_TRUE(ReadOwningList(image, back));
    ASSERT_EQ(back.GetCount(), 3);
    const CObstacle* originals[] = {&block, &prism, &pillar};
    for (int16_t i = 0; i < 3; ++i) {
        const CObstacle& a = *originals[i];
        const CObstacle& b = *back.GetAt(i);
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.GetKind(), a.GetKind());
        EXPECT_FALSE(b.GetPlacement().IsDifferent(a.GetPlacement()));
        EXPECT_EQ(b.GetCastsShadow(), a.GetCastsShadow());
        EXPECT_EQ(b.GetTransparency(), a.GetTransparency());
        EXPECT_EQ(b.GetHeight(), a.GetHeight());
        EXPECT_EQ(b.GetLength(), a.GetLength());
        EXPECT_EQ(b.GetWidth(), a.GetWidth());
        EXPECT_EQ(b.GetRadius(), a.GetRadius());
        EXPECT_TRUE(b.GetOutline().IsEqual(a.GetOutline()));
        EXPECT_EQ(b.GetSymmetry(), a.GetSymmetry());
        EXPECT_EQ(b.GetSymmetryOrigin(), a.GetSymmetryOrigin());
    }
    // Written again, an image of the same size (a read list's capacity is
    // its count, so that field may differ).
    CObjArchive again = RecordWriter();
    ASSERT_TRUE(back.Write(again));
    EXPECT_EQ(ImageOf(again).size(), image.size());
    DeleteAll(back);
}

namespace {

// An obstacle record (id) of the kind with the given outline id; the
// outline's record, when one follows, is appended by the caller.
// Sizes in record order: height, length, width.
struct RawSizes {
    float height = 1, length = 1, width = 1;
};

RawImage& RawObstacle(RawImage& raw, int32_t id, ObstacleKind kind, int32_t outlineId,
                      const std::string& name = "Obstacle", float transparency = 0.5f,
                      RawSizes sizes = {}) {
    raw.Record(id, CObstacle::kArchiveTag)
        .Text(name, 25)
        .Short(static_cast<int16_t>(kind))
        .Record(id + 1, CPlacement::kArchiveTag)
        .Vector(0, 0, 0)
        .Double(0)
        .Double(0)
        .Double(0)
        .Double(0)
        .Short(0)
        .Short(1)
        .Float(transparency)
        .Float(sizes.height)
        .Float(sizes.length)
        .Float(sizes.width)
        .Float(0)
        .Short(0)
        .Float(0)
        .Float(0)
        .Long(outlineId);
    return raw;
}

RawImage& RawOutline(RawImage& raw, int32_t id) {
    return raw.Record(id, CPointList::kArchiveTag)
        .Short(0)
        .Long(id + 1)
        .Record(id + 1, CListD3::kArchiveTag)
        .Long(3)
        .Long(4)
        .Long(1)
        .Vector(0, 0, 0)
        .Vector(1, 0, 0)
        .Vector(0, 1, 0);
}

Bytes OneObstacle(ObstacleKind kind, int32_t outlineId, bool withOutline,
                  const std::string& name = "Obstacle") {
    RawImage raw;
    raw.List(1, {10});
    RawObstacle(raw, 10, kind, outlineId, name);
    if (withOutline)
        RawOutline(raw, outlineId);
    return raw.Get();
}

std::vector<ImageCase> BadObstacleImages() {
    RawImage shared;
    shared.List(1, {10, 20});
    RawObstacle(shared, 10, ObstacleKind::PolygonBlock, 30);
    RawOutline(shared, 30);
    RawObstacle(shared, 20, ObstacleKind::PolygonBlock, 30);

    RawImage arrayAsOutline;
    arrayAsOutline.List(1, {10});
    RawObstacle(arrayAsOutline, 10, ObstacleKind::PolygonBlock, 30)
        .Record(30, CListD3::kArchiveTag)
        .Long(0)
        .Long(0)
        .Long(0);

    return {
        {"polygon_block_without_outline", OneObstacle(ObstacleKind::PolygonBlock, 0, false)},
        {"outline_id_names_the_obstacle", OneObstacle(ObstacleKind::PolygonBlock, 10, false)},
        {"outline_id_names_its_placement", OneObstacle(ObstacleKind::Block, 11, false)},
        {"outline_record_of_another_class", arrayAsOutline.Get()},
        {"outline_record_missing", OneObstacle(ObstacleKind::Block, 30, false)},
        {"outline_owned_by_two_obstacles", shared.Get()},
        {"obstacle_version_unknown",
         RawImage().List(1, {10}).Record(10, 11402).Text("x", 25).Get()},
    };
}

} // namespace

class BadObstacleImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BadObstacleImage, FailsCleanly) {
    CListObstacle list;
    EXPECT_FALSE(ReadOwningList(GetParam().image, list));
    DeleteAll(list);
}

INSTANTIATE_TEST_SUITE_P(ObstacleRecord, BadObstacleImage, ::testing::ValuesIn(BadObstacleImages()),
                         CaseName);

TEST(ObstacleRecord, RawImagesOfTheSameShapeLoad) {
    // The builders above make valid images, so each bad case fails for its
    // one defect only.
    CListObstacle list;
    ASSERT_TRUE(ReadOwningList(OneObstacle(ObstacleKind::PolygonBlock, 30, true), list));
    EXPECT_EQ(list.GetAt(0)->GetOutline().GetCount(), 3);
    DeleteAll(list);
    // Kinds other than the polygonal block need no outline: they keep an
    // empty one.
    ASSERT_TRUE(ReadOwningList(OneObstacle(ObstacleKind::Pillar, 0, false), list));
    EXPECT_EQ(list.GetAt(0)->GetOutline().GetCount(), 0);
    DeleteAll(list);
    // A name that fills its field without a terminator keeps 24 characters.
    ASSERT_TRUE(
        ReadOwningList(OneObstacle(ObstacleKind::Block, 0, false, std::string(25, 'N')), list));
    EXPECT_EQ(list.GetAt(0)->GetName(), std::string(24, 'N'));
    DeleteAll(list);
}

TEST(ObstacleRecord, TruncatedAtEveryByteFails) {
    CObstacle prism = kPrism;
    CListObstacle list;
    list.Add(&prism);
    CObjArchive w = RecordWriter();
    ASSERT_TRUE(list.Write(w));
    list.RemoveAll();
    const Bytes image = ImageOf(w);
    ExpectTruncationsFail(image, [](const Bytes& cut) {
        CListObstacle back;
        const bool read = ReadOwningList(cut, back);
        DeleteAll(back);
        return read;
    });
}

} // namespace

TEST(ObstacleRecord, TransparencyFromAFileIsBroughtIntoZeroToOne) {
    // The dialog allows 0 to 1; a file's other values would give negative
    // or amplified light through the obstacle.
    const struct {
        float stored, read;
    } cases[] = {{-0.5f, 0.0f}, {1.5f, 1.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        RawImage raw;
        raw.List(1, {10});
        RawObstacle(raw, 10, ObstacleKind::Block, 0, "Obstacle", c.stored);
        CListObstacle list;
        ASSERT_TRUE(ReadOwningList(raw.Get(), list));
        EXPECT_EQ(list.GetAt(0)->GetTransparency(), c.read);
        DeleteAll(list);
    }
    // Not a number is no value at all: the file is damaged.
    RawImage raw;
    raw.List(1, {10});
    RawObstacle(raw, 10, ObstacleKind::Block, 0, "Obstacle", NAN);
    CListObstacle list;
    EXPECT_FALSE(ReadOwningList(raw.Get(), list));
    DeleteAll(list);
}

// A block's height, length and width from a file are held within the
// dialog's range, 0 to 2000 m: a negative size would be drawn but shade
// nothing. One that is no number is no size: the file is damaged.
TEST(ObstacleRecord, SizesFromAFileAreHeldWithinTheDialogsRange) {
    const struct {
        const char* name;
        RawSizes stored, read;
    } cases[] = {
        {"as_the_dialog_takes_them",
         {2.5f, kMaxObstacleSideM, 0.0f},
         {2.5f, kMaxObstacleSideM, 0.0f}},
        {"negative_height", {-3.0f, 4.0f, 0.3f}, {0.0f, 4.0f, 0.3f}},
        {"length_beyond_the_dialog", {2.0f, 1e6f, 0.3f}, {2.0f, kMaxObstacleSideM, 0.3f}},
        {"width_beyond_the_dialog", {2.0f, 4.0f, 2500.0f}, {2.0f, 4.0f, kMaxObstacleSideM}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawImage raw;
        raw.List(1, {10});
        RawObstacle(raw, 10, ObstacleKind::Block, 0, "Obstacle", 0.5f, c.stored);
        CListObstacle list;
        ASSERT_TRUE(ReadOwningList(raw.Get(), list));
        const CObstacle& o = *list.GetAt(0);
        EXPECT_EQ(o.GetHeight(), c.read.height);
        EXPECT_EQ(o.GetLength(), c.read.length);
        EXPECT_EQ(o.GetWidth(), c.read.width);
        DeleteAll(list);
    }
    RawImage raw;
    raw.List(1, {10});
    RawObstacle(raw, 10, ObstacleKind::Block, 0, "Obstacle", 0.5f, {NAN, 1, 1});
    CListObstacle list;
    EXPECT_FALSE(ReadOwningList(raw.Get(), list));
    DeleteAll(list);
}
