// Obstacles and grid shapes are drawn where they act: the bodies an
// obstacle's drawing object draws are the ones that cast its shadow and
// that the room's box test checks, and the outlines and cut-out regions of
// a shape are where it takes the grid's points out, for every kind, turned,
// tilted and mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "drawing/draw_field.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_obstacle.h"
#include "drawing/draw_shape.h"
#include "drawing/tests/project_fixture.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/obstacle.h"
#include "model/shape.h"
#include "platform/rgn.h"
#include "platform/testing/reference_picture.h"

namespace {

// --- obstacles -------------------------------------------------------------------

struct Placement {
    const char* name;
    double rotDeg;
    double tilt90Deg;
    double tilt0Deg;
};

const Placement kPlacements[] = {
    {"unrotated", 0, 0, 0}, {"rotated 30", 30, 0, 0}, {"tilted", 30, 20, 10}};

CObstacle MakeObstacle(ObstacleKind kind, const Placement& at, int16_t symmetry) {
    CObstacle o;
    o.SetKind(kind);
    o.GetPlacement() = CPlacement({1.5f, 2.0f, 0.5f}, at.rotDeg * kRadPerDeg,
                                  at.tilt90Deg * kRadPerDeg, at.tilt0Deg * kRadPerDeg, 0.0);
    // A long, thin wall: turned by 90°, it would lie elsewhere entirely.
    o.SetLength(4.0f);
    o.SetWidth(0.6f);
    o.SetHeight(2.0f);
    o.SetRadius(0.8f);
    CPointList outline;
    for (const CVector3D& p : {CVector3D(0, 0, 0), CVector3D(3, 0.5f, 0), CVector3D(0.5f, 2, 0)})
        outline.GetPoints().Add(p);
    o.SetOutline(outline);
    o.SetSymmetry(symmetry);
    o.SetSymmetryOrigin({-1.0f, -0.5f});
    return o;
}

CVector3D Centroid(const ObstacleBody& body) {
    CVector3D centroid;
    for (const CVector3D& q : body.bottom)
        centroid += q;
    for (const CVector3D& q : body.top)
        centroid += q;
    return centroid * (1.0f / static_cast<float>(2 * body.bottom.size()));
}

// Whether p lies inside the convex prism of the body scaled by `scale`
// about its centroid (below 1 a shrunk body, above 1 a grown one).
bool InsideScaled(const ObstacleBody& body, const CVector3D& centroid, const CVector3D& p,
                  double scale) {
    const CVector3D unscaled = centroid + (p - centroid) * static_cast<float>(1.0 / scale);
    // Inside when on the centroid's side of every face plane.
    const auto sameSide = [&](const CVector3D& o, const CVector3D& e1, const CVector3D& e2) {
        CVector3D n = Cross(e1, e2);
        if (n.Length() < 1e-9f)
            return true;
        return (unscaled - o).Dot(n) * (centroid - o).Dot(n) >= 0.0f;
    };
    const std::size_t n = body.bottom.size();
    const CVector3D up = body.top[0] - body.bottom[0];
    if (!sameSide(body.bottom[0], body.bottom[1] - body.bottom[0], body.bottom[2] - body.bottom[0]))
        return false;
    if (!sameSide(body.top[0], body.top[1] - body.top[0], body.top[2] - body.top[0]))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector3D& a = body.bottom[i];
        const CVector3D& b = body.bottom[(i + 1) % n];
        if (!sameSide(a, b - a, up))
            return false;
    }
    return true;
}

void GrowBounds(CVector3D& lo, CVector3D& hi, const CVector3D& p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

struct ObstacleCase {
    const char* name;
    ObstacleKind kind;
};

// An obstacle drawn in the 3D view: the bodies it draws, one for each copy
// its symmetry makes, their corners as projected and the box around them.
struct DrawnObstacle {
    explicit DrawnObstacle(const CObstacle& obstacle)
        : obj(&obstacle, 1, RGB(0, 0, 0)), s(kView3D) {
        s.FitBox({-8, 8, 5}, {8, -8, -1});
        bodies = obj.Bodies(s.proj);
        obj.Draw(&s.dc, &s.proj);
        for (const ObstacleBody& b : bodies)
            for (const std::vector<CVector3D>* ring : {&b.bottom, &b.top})
                for (const CVector3D& p : *ring) {
                    corners.push_back(s.Project(p));
                    GrowBounds(lo, hi, p);
                }
    }
    CDrawObstacleObj obj;
    ProjectScene s;
    std::vector<ObstacleBody> bodies;
    std::vector<CPoint> corners;
    CVector3D lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
};

std::size_t CopiesOf(int16_t symmetry) {
    return symmetry == 0 ? 1 : symmetry == 3 ? 4 : 2;
}

// The box test takes the box from lo to hi, and no box cut short by cut on
// any side.
void ExpectBoxHoldsJust(const CObstacle& obstacle, const CVector3D& lo, const CVector3D& hi,
                        float cut, const std::string& what) {
    EXPECT_TRUE(obstacle.IsInsideBox(lo, hi)) << what;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            CVector3D a = lo, b = hi;
            float& moved = axis == 0   ? (side ? b.x : a.x)
                           : axis == 1 ? (side ? b.y : a.y)
                                       : (side ? b.z : a.z);
            moved += side ? -cut : cut;
            EXPECT_FALSE(obstacle.IsInsideBox(a, b))
                << what << ": cut short on axis " << axis << " side " << side;
        }
}

const ObstacleCase kObstacleKinds[] = {{"block", ObstacleKind::Block},
                                       {"polygonal block", ObstacleKind::PolygonBlock},
                                       {"pillar", ObstacleKind::Pillar},
                                       {"half pillar", ObstacleKind::HalfPillar}};

TEST(DrawnAsComputed, ObstaclesCastTheirShadowsAndPassTheBoxTestAsDrawn) {
    for (const ObstacleCase& k : kObstacleKinds)
        for (const Placement& at : kPlacements)
            for (int16_t symmetry = 0; symmetry <= 3; ++symmetry) {
                const std::string what =
                    std::string(k.name) + ", " + at.name + ", symmetry " + std::to_string(symmetry);
                const CObstacle obstacle = MakeObstacle(k.kind, at, symmetry);
                const DrawnObstacle drawn(obstacle);
                const std::vector<ObstacleBody>& bodies = drawn.bodies;
                const std::vector<CPoint>& corners = drawn.corners;
                const CVector3D &lo = drawn.lo, &hi = drawn.hi;
                ASSERT_EQ(bodies.size(), CopiesOf(symmetry)) << what;

                // What Draw puts on the page are those bodies' edges: every
                // end point is a projected corner of one of them.
                ASSERT_FALSE(drawn.s.dc.lines.empty()) << what;
                for (const CPoint& end : drawn.s.dc.EndPoints()) {
                    const bool onACorner =
                        std::any_of(corners.begin(), corners.end(), [&](const CPoint& c) {
                            return std::abs(c.x - end.x) <= 1 && std::abs(c.y - end.y) <= 1;
                        });
                    EXPECT_TRUE(onACorner) << what << ": " << end.x << "," << end.y;
                }

                // Points well inside a drawn body are shadowed; points the
                // light test shadows lie inside a drawn body (the round
                // sides' chords leave a sliver, hence the margins).
                std::vector<CVector3D> centroids;
                for (const ObstacleBody& b : bodies)
                    centroids.push_back(Centroid(b));
                int inside = 0;
                // Some 3 000 probes a case.
                const CVector3D size = hi - lo + CVector3D(1.0f, 1.0f, 0.6f);
                const float step = std::cbrt(size.x * size.y * size.z / 3000.0f);
                for (float x = lo.x - 0.5f; x <= hi.x + 0.5f; x += step)
                    for (float y = lo.y - 0.5f; y <= hi.y + 0.5f; y += step)
                        for (float z = lo.z - 0.3f; z <= hi.z + 0.3f; z += step) {
                            const CVector3D p(x, y, z);
                            float factor = 1.0f;
                            const bool shadowed = obstacle.GetTransmission(p, p, factor);
                            bool wellInside = false, nearOrInside = false;
                            for (std::size_t n = 0; n < bodies.size(); ++n) {
                                wellInside =
                                    wellInside || InsideScaled(bodies[n], centroids[n], p, 0.9);
                                nearOrInside =
                                    nearOrInside || InsideScaled(bodies[n], centroids[n], p, 1.1);
                            }
                            inside += wellInside;
                            EXPECT_TRUE(!wellInside || shadowed)
                                << what << ": drawn but not shadowed at " << x << "," << y << ","
                                << z;
                            EXPECT_TRUE(!shadowed || nearOrInside)
                                << what << ": shadowed but not drawn at " << x << "," << y << ","
                                << z;
                        }
                EXPECT_GT(inside, 10) << what;

                // The box test takes the drawn body: a box just around it
                // holds it, one cut short on any side does not. A round
                // side bulges beyond its chords by at most the sagitta.
                const float round =
                    k.kind == ObstacleKind::Pillar || k.kind == ObstacleKind::HalfPillar
                        ? obstacle.GetRadius() * 0.05f
                        : 0.0f;
                const CVector3D slack(round, round, round);
                ExpectBoxHoldsJust(obstacle, lo - slack, hi + slack, 0.05f + 2 * round, what);
            }
}

// The wall the issue was found with: 40 m long and 2 m wide at (−20, −10),
// drawn along x where its shadow falls, plain, turned and mirrored.
TEST(DrawnAsComputed, ALongWallIsDrawnAlongItsLength) {
    for (const double rotDeg : {0.0, 30.0})
        for (int16_t symmetry : {0, 2}) {
            CObstacle wall;
            wall.GetPlacement() = CPlacement({-20, -10, 0}, rotDeg * kRadPerDeg, 0, 0, 0);
            wall.SetLength(40);
            wall.SetWidth(2);
            wall.SetHeight(30);
            wall.SetSymmetry(symmetry);
            const CViewProjection anyView;
            const std::vector<ObstacleBody> bodies = CDrawObstacleObj(&wall, 1, 0).Bodies(anyView);
            ASSERT_EQ(bodies.size(), symmetry ? 2u : 1u);
            const double c = std::cos(rotDeg * kRadPerDeg), s = std::sin(rotDeg * kRadPerDeg);
            // The far end of the length lies 40 m along (cos, sin) from the
            // placement, the width 2 m across it.
            const CVector3D far(static_cast<float>(-20 + 40 * c), static_cast<float>(-10 + 40 * s),
                                0);
            const CVector3D& drawn = bodies[0].bottom[1];
            EXPECT_NEAR(drawn.x, far.x, 1e-3) << rotDeg;
            EXPECT_NEAR(drawn.y, far.y, 1e-3) << rotDeg;
            // A ray across the middle of the length meets it; one across
            // the old, turned drawing, 30 m along it, does not.
            const CVector3D mid(static_cast<float>(-20 + 20 * c - s),
                                static_cast<float>(-10 + 20 * s + c), 15);
            float k = 1.0f;
            EXPECT_TRUE(
                wall.GetTransmission(mid + CVector3D(0, 0, -20), mid + CVector3D(0, 0, 20), k));
            const CVector3D turned(static_cast<float>(-20 - 30 * s + c),
                                   static_cast<float>(-10 + 30 * c + s), 15);
            EXPECT_FALSE(wall.GetTransmission(turned + CVector3D(0, 0, -20),
                                              turned + CVector3D(0, 0, 20), k));
            if (symmetry) {
                // The mirror copy about y = 0 is drawn and shadows at −y.
                const CVector3D mirrored(mid.x, -mid.y, 15);
                EXPECT_TRUE(wall.GetTransmission(mirrored + CVector3D(0, 0, -20),
                                                 mirrored + CVector3D(0, 0, 20), k));
                EXPECT_NEAR(bodies[1].bottom[1].y, -far.y, 1e-3);
            }
        }
}

// The picture to look at: each kind turned 30° and mirrored both ways, seen
// from above, with a red dot wherever a vertical ray through the body's
// height is stopped. The dots fill the drawn outlines and nothing else.
TEST(DrawnAsComputed, ThePictureOfTheShadowsLiesInsideTheDrawnBodies) {
    for (const ObstacleCase& k : kObstacleKinds) {
        const CObstacle obstacle = MakeObstacle(k.kind, kPlacements[1], 3);
        CDrawObstacleObj obj(&obstacle, 1, RGB(0, 0, 0));
        ProjectScene s(kViewTop, kProjParallel, 480, 480);
        s.FitBox({-8, 8, 5}, {8, -8, -1});
        // A dot on every grid point of 0.2 m whose ray meets a body.
        int stopped = 0;
        std::vector<int> perCopy(4, 0);
        const std::vector<ObstacleBody> bodies = obj.Bodies(s.proj);
        for (int i = -40; i <= 40; ++i)
            for (int j = -40; j <= 40; ++j) {
                const CVector3D p(0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j), 0);
                float factor = 1.0f;
                if (!obstacle.GetTransmission(p + CVector3D(0, 0, -1), p + CVector3D(0, 0, 5),
                                              factor))
                    continue;
                ++stopped;
                const CPoint at = s.Project(p);
                s.dc.FillSolidRect(CRect(at.x - 1, at.y - 1, at.x + 2, at.y + 2), RGB(255, 0, 0));
                // Which copy's drawn foot holds the point (by quadrant of
                // the mirror origin, (-1, -0.5)).
                const int copy = (p.x < -1.0f ? 1 : 0) + (p.y < -0.5f ? 2 : 0);
                ++perCopy[static_cast<std::size_t>(copy)];
            }
        obj.Draw(&s.dc, &s.proj);
        ASSERT_EQ(bodies.size(), 4u) << k.name;
        EXPECT_GT(stopped, 0) << k.name;
        for (int copy = 0; copy < 4; ++copy)
            EXPECT_GT(perCopy[static_cast<std::size_t>(copy)], 0) << k.name << " copy " << copy;
        std::string file = std::string("drawn_as_computed_") + k.name + ".png";
        std::replace(file.begin(), file.end(), ' ', '_');
        EXPECT_TRUE(s.dc.SavePng(DrawnPath(file).c_str()));
    }
}

// A kind this program does not know, and an outline of one point, have no
// body: they are neither drawn nor stop light.
TEST(DrawnAsComputed, AnObstacleWithoutABodyIsNeitherDrawnNorShadows) {
    CObstacle odd = MakeObstacle(ObstacleKind::Block, kPlacements[0], 0);
    odd.SetKind(int16_t{7});
    CObstacle point = MakeObstacle(ObstacleKind::PolygonBlock, kPlacements[0], 0);
    CPointList one;
    one.GetPoints().Add(CVector3D(0.5f, 0.2f, 0));
    point.SetOutline(one);
    for (const CObstacle* o : {&odd, &point}) {
        CDrawObstacleObj obj(o, 1, 0);
        ProjectScene s(kView3D);
        s.FitBox({-8, 8, 5}, {8, -8, -1});
        obj.Draw(&s.dc, &s.proj);
        EXPECT_TRUE(s.dc.lines.empty()) << o->GetKind();
        float k = 1.0f;
        EXPECT_FALSE(o->GetTransmission({2, 2.2f, -5}, {2, 2.2f, 5}, k)) << o->GetKind();
        EXPECT_FALSE(o->GetTransmission({3, 2.1f, 1}, {3, 3.1f, 1}, k)) << o->GetKind();
    }
}

// An outline whose points lie on one line is the wall between its extreme
// points, of the obstacle's height, however many points it has and in
// whatever order: drawn as the four corners of each copy, every ray through
// a drawn wall stopped from either side, every ray past its drawn edges let
// through, and the box test holding exactly the drawn corners; plain,
// turned and tilted, with every symmetry.
TEST(DrawnAsComputed, AWallIsDrawnWhereItStopsTheLight) {
    const struct {
        const char* name;
        std::vector<CVector3D> points; // from (0, 0) to (3, 0.5)
    } outlines[] = {
        {"two points", {{0, 0, 0}, {3, 0.5f, 0}}},
        {"three folded back", {{0, 0, 0}, {3, 0.5f, 0}, {1.5f, 0.25f, 0}}},
        {"four out of order", {{1.5f, 0.25f, 0}, {3, 0.5f, 0}, {0, 0, 0}, {0.6f, 0.1f, 0}}},
        {"five with a repeat",
         {{0, 0, 0}, {0.6f, 0.1f, 0}, {0.6f, 0.1f, 0}, {3, 0.5f, 0}, {2.4f, 0.4f, 0}}},
        // The middle point 0.1 mm off the line, square to it.
        {"sliver 0.1 mm", {{0, 0, 0}, {1.499984f, 0.250099f, 0}, {3, 0.5f, 0}}},
    };
    for (const auto& outline : outlines)
        for (const Placement& at : kPlacements)
            for (int16_t symmetry = 0; symmetry <= 3; ++symmetry) {
                const std::string what = std::string(outline.name) + ", " + at.name +
                                         ", symmetry " + std::to_string(symmetry);
                CObstacle wall = MakeObstacle(ObstacleKind::PolygonBlock, at, symmetry);
                CPointList points;
                for (const CVector3D& p : outline.points)
                    points.GetPoints().Add(p);
                wall.SetOutline(points);
                const DrawnObstacle drawn(wall);
                const std::vector<ObstacleBody>& bodies = drawn.bodies;
                const std::vector<CPoint>& corners = drawn.corners;
                ASSERT_EQ(bodies.size(), CopiesOf(symmetry)) << what;
                ASSERT_FALSE(drawn.s.dc.lines.empty()) << what;
                for (const ObstacleBody& b : bodies)
                    ASSERT_EQ(b.bottom.size(), 2u) << what;
                // The body itself runs between the outline's extreme points.
                const CVector3D first = wall.GetPlacement().ToWorld(CVector3D(0, 0, 0));
                const CVector3D last = wall.GetPlacement().ToWorld(CVector3D(3, 0.5f, 0));
                const auto at = [](const CVector3D& p, const CVector3D& q) {
                    return (p - q).Length() < 1e-4f;
                };
                const std::vector<CVector3D>& foot = bodies[0].bottom;
                EXPECT_TRUE((at(foot[0], first) && at(foot[1], last)) ||
                            (at(foot[0], last) && at(foot[1], first)))
                    << what;
                // Every line drawn ends on a corner, and every corner is drawn.
                const std::vector<CPoint> ends = drawn.s.dc.EndPoints();
                const auto near = [](const CPoint& a, const CPoint& b) {
                    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
                };
                for (const CPoint& end : ends)
                    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                                            [&](const CPoint& c) { return near(c, end); }))
                        << what << ": " << end.x << "," << end.y;
                for (const CPoint& c : corners)
                    EXPECT_TRUE(std::any_of(ends.begin(), ends.end(),
                                            [&](const CPoint& end) { return near(c, end); }))
                        << what << ": corner " << c.x << "," << c.y << " not drawn";

                // Rays 1 m either side of each drawn wall, square to it, at
                // places across its face and a little beyond its edges.
                for (const ObstacleBody& b : bodies) {
                    const CVector3D along = b.bottom[1] - b.bottom[0], up = b.top[0] - b.bottom[0];
                    CVector3D normal = Cross(along, up);
                    normal.Normalize();
                    for (const double u : {-0.05, 0.02, 0.5, 0.98, 1.05})
                        for (const double v : {-0.05, 0.02, 0.5, 0.98, 1.05}) {
                            const CVector3D p = b.bottom[0] + along * static_cast<float>(u) +
                                                up * static_cast<float>(v);
                            const bool onTheWall = u > 0 && u < 1 && v > 0 && v < 1;
                            float k = 1.0f;
                            EXPECT_EQ(wall.GetTransmission(p - normal, p + normal, k), onTheWall)
                                << what << " at " << u << ", " << v;
                            EXPECT_EQ(wall.GetTransmission(p + normal, p - normal, k), onTheWall)
                                << what << " at " << u << ", " << v << ", the other face";
                        }
                }

                // The box test takes the drawn corners.
                ExpectBoxHoldsJust(wall, drawn.lo, drawn.hi, 0.05f, what);
            }
}

// --- shapes ----------------------------------------------------------------------

// A level grid turned 30° about its corner A, far from the origin, 1 m
// between points: shapes lie in its frame.
void LayTurnedGrid(CGrid& grid, double turnDeg) {
    const double t = turnDeg * kRadPerDeg;
    const CVector3D a(120, 45, 0);
    const CVector3D ab(static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t)), 0);
    const CVector3D ac(-ab.y, ab.x, 0);
    grid.SetPointA(a);
    grid.SetPointB(a + ab * 12.0f);
    grid.SetPointC(a + ac * 10.0f);
    grid.SetPointsAB(13);
    grid.SetPointsAC(11);
}

struct ShapeCase {
    const char* name;
    ShapeKind kind;
    int16_t outbound;
};

const ShapeCase kShapeKinds[] = {{"rectangle", ShapeKind::Rectangle, 0},
                                 {"arc", ShapeKind::Arc, 0},
                                 {"outbound arc", ShapeKind::Arc, 1},
                                 {"polygon", ShapeKind::Polygon, 0},
                                 {"outbound polygon", ShapeKind::Polygon, 1}};

CShape* MakeShape(const ShapeCase& c, const CVector2D& origin, double rotationDeg,
                  int16_t symmetry) {
    auto* s = new CShape;
    s->SetKind(c.kind);
    // Points and polygons have no origin of their own.
    s->SetOrigin(c.kind == ShapeKind::Polygon ? CVector2D() : origin);
    s->SetRotation(rotationDeg * kRadPerDeg);
    s->SetWidth(3.3f);
    s->SetLength(1.7f);
    s->SetRadius(2.2f);
    s->SetAngle(kPi / 2 + 0.3);
    s->SetOutbound(c.outbound);
    CPointList points;
    for (const CVector3D& p :
         {CVector3D(2.2f, 1.1f, 0), CVector3D(5.6f, 1.6f, 0), CVector3D(3.1f, 4.3f, 0)})
        points.GetPoints().Add(p);
    s->SetPoints(points);
    s->SetSymmetry(symmetry);
    s->SetSymmetryOrigin({6.3f, 5.2f});
    return s;
}

// Distance from the logical point to the segment, in logical units.
double DistanceToSegment(const CPoint& p, const RecordedLine& l) {
    const double dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - l.from.x) * dx + (p.y - l.from.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (l.from.x + t * dx), p.y - (l.from.y + t * dy));
}

TEST(DrawnAsComputed, ShapesCutOutThePointsTheirDrawingCovers) {
    const struct {
        const char* name;
        CVector2D origin;
        double rotationDeg;
    } frames[] = {{"plain", {0, 0}, 0},
                  {"moved", {2.5f, 1.5f}, 0},
                  {"turned", {2.5f, 1.5f}, 30},
                  {"turned back", {4, 6}, -20}};
    for (const double gridTurnDeg : {0.0, 30.0})
        for (const ShapeCase& k : kShapeKinds)
            for (const auto& f : frames)
                for (int16_t symmetry : {0, 3}) {
                    const std::string what = std::string(k.name) + ", " + f.name + ", symmetry " +
                                             std::to_string(symmetry) + ", grid turned " +
                                             std::to_string(int(gridTurnDeg));
                    CGrid grid;
                    LayTurnedGrid(grid, gridTurnDeg);
                    CShape* shape = MakeShape(k, f.origin, f.rotationDeg, symmetry);
                    grid.GetShapes().Add(shape);
                    CDrawShapeObj obj(shape, &grid, 1, 0);
                    // Seen as the shapes page's preview sees it: along the
                    // grid's normal, in its own plane.
                    ProjectScene s(kViewFree, kProjParallel, 500, 400);
                    s.proj.SetTransform(CPlacement(grid.GetFrame()));
                    CVector3D a, b, c, d;
                    grid.GetCorners(a, b, c, d);
                    s.proj.FitToScene(&s.dc, {}, 1, a, d);
                    obj.Draw(&s.dc, &s.proj);
                    CRgn logical, device;
                    logical.CreateRectRgn(0, 0, 0, 0);
                    device.CreateRectRgn(0, 0, 0, 0);
                    obj.AddCutOutRegions(logical, device, &s.dc, &s.proj);

                    int cut = 0, compared = 0;
                    // Within the grid, where an outbound shape's region ends.
                    for (float x = 0.1f; x <= 11.9f; x += 0.21f)
                        for (float y = 0.1f; y <= 9.9f; y += 0.21f) {
                            const CVector2D p(x, y);
                            CPoint at;
                            ASSERT_TRUE(
                                s.proj.ProjectPoint(grid.GetFrame().ToWorld({x, y, 0}), at));
                            // A probe within a few pixels of a drawn edge
                            // lies on it at this scale: no verdict there.
                            const bool nearAnEdge = std::any_of(
                                s.dc.lines.begin(), s.dc.lines.end(), [&](const RecordedLine& l) {
                                    return DistanceToSegment(at, l) < 3.0;
                                });
                            if (nearAnEdge)
                                continue;
                            ++compared;
                            const bool computed = shape->Contains(p) != 0;
                            const bool drawn = logical.PtInRegion(at.x, at.y) != 0;
                            cut += computed;
                            EXPECT_EQ(drawn, computed) << what << " at " << x << "," << y;
                        }
                    EXPECT_GT(cut, 5) << what;
                    EXPECT_GT(compared, 1000) << what;
                }
}

// The markers of a point list stand on the grid points it takes out: in
// the grid's plane, whatever origin and rotation an earlier kind left, on a
// turned floor grid and on a wall.
TEST(DrawnAsComputed, APointListIsDrawnOnThePointsItCutsOut) {
    CGrid floor;
    LayTurnedGrid(floor, 30);
    CGrid wall;
    wall.SetPointA({3, 1, 0});
    wall.SetPointB({3, 9, 0});
    wall.SetPointC({3, 1, 4});
    wall.SetPointsAB(9);
    wall.SetPointsAC(5);
    for (CGrid* grid : {&floor, &wall}) {
        auto* spots = new CShape;
        spots->SetKind(ShapeKind::Points);
        spots->SetOrigin({2, 1});
        spots->SetRotation(kPi / 6);
        CPointList points;
        const CVector2D on = grid->GetFramePoint(4, 2);
        points.GetPoints().Add({on.x, on.y, 0});
        spots->SetPoints(points);
        grid->GetShapes().Add(spots);
        EXPECT_EQ(grid->IsPointIncluded(4, 2), 0);
        EXPECT_EQ(grid->IsPointIncluded(5, 2), 1);
        EXPECT_EQ(grid->IsPointIncluded(4, 3), 1);

        CDrawShapeObj obj(spots, grid, 1, 0);
        // The marker's four corners: their middle is the grid point, and
        // seen along the grid's normal they make a square.
        ProjectScene view(kViewFree);
        view.proj.SetTransform(CPlacement(grid->GetFrame()));
        const CVector3D point = grid->GetPoint(4, 2);
        view.FitBox(point - CVector3D(1, 1, 1), point + CVector3D(1, 1, 1));
        obj.Draw(&view.dc, &view.proj);
        ASSERT_EQ(view.dc.lines.size(), 4u);
        double mx = 0, my = 0;
        for (const RecordedLine& l : view.dc.lines) {
            mx += l.from.x / 4.0;
            my += l.from.y / 4.0;
        }
        const CPoint projected = view.Project(point);
        EXPECT_NEAR(mx, projected.x, 1.0);
        EXPECT_NEAR(my, projected.y, 1.0);
        // Seen along the grid's normal the marker is a square.
        const auto length = [](const RecordedLine& l) {
            return std::hypot(l.to.x - l.from.x, l.to.y - l.from.y);
        };
        EXPECT_NEAR(length(view.dc.lines[0]), length(view.dc.lines[1]), 1.5);
        EXPECT_GT(length(view.dc.lines[0]), 3.0);
    }
}

// A cut-out rectangle whose corners lie on grid points takes out the same
// points at every turn of its grid: its edges count, turned or not.
TEST(DrawnAsComputed, ARectangleOnGridPointsCutsOutTheSamePointsAtEveryTurn) {
    std::vector<std::pair<int, int>> unturned;
    for (const double turnDeg : {0.0, 30.0, 90.0, 137.0}) {
        const double t = turnDeg * kRadPerDeg;
        CGrid grid;
        const CVector3D a(37.5f, -12.25f, 3.0f);
        const CVector3D ab(static_cast<float>(16 * std::cos(t)),
                           static_cast<float>(16 * std::sin(t)), 0);
        const CVector3D ac(-ab.y, ab.x, 0);
        grid.SetPointA(a);
        grid.SetPointB(a + ab);
        grid.SetPointC(a + ac);
        grid.SetPointsAB(17);
        grid.SetPointsAC(17);
        auto* rect = new CShape;
        rect->SetKind(ShapeKind::Rectangle);
        rect->SetOrigin({2, 2});
        rect->SetWidth(3);
        rect->SetLength(2);
        rect->SetSymmetry(kShapeMirrorX);
        rect->SetSymmetryOrigin({8, 0});
        grid.GetShapes().Add(rect);
        std::vector<std::pair<int, int>> excluded;
        for (int i = 0; i < 17; ++i)
            for (int j = 0; j < 17; ++j)
                if (!grid.IsPointIncluded(i, j))
                    excluded.emplace_back(i, j);
        // 4 × 3 points with their edges, twice.
        EXPECT_EQ(excluded.size(), 24u) << turnDeg;
        if (turnDeg == 0.0)
            unturned = excluded;
        EXPECT_EQ(excluded, unturned) << turnDeg;
    }
}

// Shapes whose outlines pass through grid points, each alone on a grid of
// 21 × 21 points 0.5 m apart, turned 30° a kilometre from the origin and
// seen from above: a grid point on a drawn outline is cut out, and so
// is one within a drawn cut-out region; every other point is kept. The
// grid's drawing leaves out its cut-out points, so the view shows the
// points the calculation counts. The picture shows them together.
TEST(DrawnAsComputed, AGridPointOnADrawnOutlineIsCutOut) {
    const auto polygon = [](std::vector<CVector2D> vertices, int16_t symmetry = 0) {
        auto* s = new CShape;
        s->SetKind(ShapeKind::Polygon);
        CPointList points;
        for (const CVector2D& v : vertices)
            points.GetPoints().Add({v.x, v.y, 0});
        s->SetPoints(points);
        s->SetSymmetry(symmetry);
        s->SetSymmetryOrigin({5, 5});
        return s;
    };
    const auto arc = [](CVector2D centre, double rotationDeg, double openingDeg, int16_t outbound,
                        int16_t symmetry = 0) {
        auto* s = new CShape;
        s->SetKind(ShapeKind::Arc);
        s->SetOrigin(centre);
        s->SetRotation(rotationDeg * kRadPerDeg);
        s->SetRadius(2.5f);
        s->SetAngle(openingDeg * kRadPerDeg);
        s->SetOutbound(outbound);
        s->SetSymmetry(symmetry);
        s->SetSymmetryOrigin({5, 5});
        return s;
    };
    const auto rectangle = [](CVector2D origin, double rotationDeg, float width, float length) {
        auto* s = new CShape;
        s->SetOrigin(origin);
        s->SetRotation(rotationDeg * kRadPerDeg);
        s->SetWidth(width);
        s->SetLength(length);
        s->SetSymmetry(kShapeMirrorX);
        s->SetSymmetryOrigin({5, 5});
        return s;
    };
    const struct {
        const char* name;
        CShape* shape;
    } cases[] = {
        {"polygon", polygon({{1, 6}, {4, 6}, {4, 9}, {1, 9}})},
        {"triangle_mirrored", polygon({{5, 1}, {9, 1}, {5, 5}}, kShapeMirrorXY)},
        {"arc", arc({5, 5}, 45, 90, 0)},
        {"arc_three_quarters", arc({5, 5}, 180, 270, 0)},
        {"arc_outbound_corners", arc({2.5f, 2.5f}, 180, 90, 1, kShapeMirrorXY)},
        {"rectangle_turned_45_mirrored",
         rectangle({2, 5}, 45, 1.5f * std::sqrt(2.0f), std::sqrt(2.0f))},
    };
    for (const auto& c : cases) {
        CGrid grid;
        const double t = 30 * kRadPerDeg;
        const CVector3D a(-600, 800, 0);
        grid.SetPointA(a);
        grid.SetPointB({static_cast<float>(a.x + 10 * std::cos(t)),
                        static_cast<float>(a.y + 10 * std::sin(t)), 0});
        grid.SetPointC({static_cast<float>(a.x - 10 * std::sin(t)),
                        static_cast<float>(a.y + 10 * std::cos(t)), 0});
        grid.SetPointsAB(21);
        grid.SetPointsAC(21);
        grid.GetShapes().Add(c.shape);
        CDrawShapeObj obj(c.shape, &grid, 1, RGB(0, 0, 255));
        // From above, about 40 pixels a grid step: a point off an outline
        // lies at least a tenth of a step, 4 pixels, from it.
        ProjectScene s(kViewTop, kProjParallel, 1200, 1200);
        CVector3D corners[4];
        grid.GetCorners(corners[0], corners[1], corners[2], corners[3]);
        CVector3D low = corners[0], high = corners[0];
        for (const CVector3D& c : corners) {
            low = {std::min(low.x, c.x), std::min(low.y, c.y), 0};
            high = {std::max(high.x, c.x), std::max(high.y, c.y), 0};
        }
        s.FitBox(low - CVector3D(0.5f, 0.5f, 0), high + CVector3D(0.5f, 0.5f, 0));
        obj.Draw(&s.dc, &s.proj);
        const std::vector<RecordedLine> outline = s.dc.lines;
        CRgn logical, device;
        logical.CreateRectRgn(0, 0, 0, 0);
        device.CreateRectRgn(0, 0, 0, 0);
        obj.AddCutOutRegions(logical, device, &s.dc, &s.proj);
        CDrawGridObj(&grid, 0, 0, 1, RGB(0, 128, 0)).Draw(&s.dc, &s.proj);

        int onOutline = 0, cut = 0;
        for (int i = 0; i < 21; ++i)
            for (int j = 0; j < 21; ++j) {
                const CPoint at = s.Project(grid.GetPoint(i, j));
                const bool onLine =
                    std::any_of(outline.begin(), outline.end(), [&](const RecordedLine& l) {
                        return DistanceToSegment(at, l) <= 1.5;
                    });
                const bool drawnCut = onLine || logical.PtInRegion(at.x, at.y);
                const bool computedCut = grid.IsPointIncluded(i, j) == 0;
                onOutline += onLine;
                cut += computedCut;
                EXPECT_EQ(computedCut, drawnCut)
                    << c.name << " at " << i << "," << j << (onLine ? " on the outline" : "");
            }
        EXPECT_GE(onOutline, 8) << c.name;
        EXPECT_GT(cut, onOutline) << c.name;
        EXPECT_TRUE(s.dc.SavePng(
            DrawnPath(std::string("drawn_as_computed_on_points_") + c.name + ".png").c_str()));
    }
}

// --- fields ----------------------------------------------------------------------

// A field's drawn rectangle is the one its coupled grid covers: the grid's
// corners (those its results are plotted over) are the outline's, and its
// points lie within it, turned and tilted.
TEST(DrawnAsComputed, AFieldIsDrawnOverTheGridCoupledToIt) {
    for (const Placement& at : kPlacements) {
        CField field;
        field.SetType(FieldType::Tennis);
        field.SetWidth(10.97f);
        field.SetLength(23.77f);
        field.GetPlacement() = CPlacement({12, -7, 0}, at.rotDeg * kRadPerDeg,
                                          at.tilt90Deg * kRadPerDeg, at.tilt0Deg * kRadPerDeg, 0);
        CGrid grid;
        grid.SetCoupling(GridCoupling::Field);
        grid.SetField(&field);
        GridPointRule rule;
        rule.SetMethod(PointRuleMethod::PointsLeading);
        rule.SetPointsWidth(5);
        rule.SetPointsLength(7);
        rule.SetOnBoundaryWidth(0);
        rule.SetOnBoundaryLength(0);
        grid.SetRule(rule);
        grid.RegenerateFromField();

        ProjectScene s(kView3D);
        s.FitBox({-10, 15, 10}, {35, -30, -10});
        CDrawFieldObj(&field, 1, 0).DrawOutline(&s.dc, &s.proj);
        ASSERT_EQ(s.dc.lines.size(), 4u) << at.name;
        CVector3D corners[4];
        grid.GetCorners(corners[0], corners[1], corners[2], corners[3]);
        for (const CVector3D& corner : corners) {
            const CPoint c = s.Project(corner);
            const bool drawn =
                std::any_of(s.dc.lines.begin(), s.dc.lines.end(), [&](const RecordedLine& l) {
                    return std::abs(l.from.x - c.x) <= 1 && std::abs(l.from.y - c.y) <= 1;
                });
            EXPECT_TRUE(drawn) << at.name << ": corner " << corner.x << "," << corner.y;
        }
        // Every grid point lies in the field's plane, inside its rectangle.
        const CVector3D offset = field.GetReferenceOffset();
        for (int i = 0; i < grid.GetPointsAB(); ++i)
            for (int j = 0; j < grid.GetPointsAC(); ++j) {
                const CVector3D local = field.GetPlacement().ToLocal(grid.GetPoint(i, j)) + offset;
                EXPECT_NEAR(local.z, 0, 0.01) << at.name;
                EXPECT_GT(local.x, 0) << at.name;
                EXPECT_LT(local.x, field.GetWidth()) << at.name;
                EXPECT_GT(local.y, 0) << at.name;
                EXPECT_LT(local.y, field.GetLength()) << at.name;
            }
    }
}

} // namespace
