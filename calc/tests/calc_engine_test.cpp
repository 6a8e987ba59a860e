// The calculation engine against analytic values of a point source: every
// illuminance kind at every grid point, levels, obstacles, statistics,
// progress and the error codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/tests/engine_scene.h"
#include "model/observer.h"
#include "model/shape.h"

namespace {

const CVector3D kLumAbove(2, 2, 3);
const CVector3D kObserverPos(6, 1, 1.5);

// The value at p of an isotropic source at l, seen by the kind's closed form.
using Analytic = std::function<double(const CVector3D& l, const CVector3D& p)>;

CVector3D Unit(const CVector3D& v) {
    CVector3D u = v;
    return u.Normalize();
}

Analytic Plane(const CVector3D& n) {
    return
        [n](const CVector3D& l, const CVector3D& p) { return PlaneIlluminance(kIsoCd, l, p, n); };
}
Analytic PlaneToObserver() {
    return [](const CVector3D& l, const CVector3D& p) {
        return PlaneIlluminance(kIsoCd, l, p, Unit(kObserverPos - p));
    };
}

// Semi-cylinder with a vertical axis whose flat side faces the horizontal
// part of d: I/(π d²) · sin ε · (1 + cos α).
double SemiCylinder(const CVector3D& l, const CVector3D& p, const CVector3D& d) {
    const double sx = l.x - p.x, sy = l.y - p.y, sz = l.z - p.z;
    const double r2 = sx * sx + sy * sy + sz * sz, h = std::hypot(sx, sy);
    if (h == 0.0)
        return 0.0;
    const double dh = std::hypot(d.x, d.y);
    const double cosAlpha = (sx * d.x + sy * d.y) / (h * dh);
    return kIsoCd / (kPi * r2) * (h / std::sqrt(r2)) * (1.0 + cosAlpha);
}

// Hemisphere around d: I/(4 d²) · (1 + cos θ).
double Hemisphere(const CVector3D& l, const CVector3D& p, const CVector3D& d) {
    const double sx = l.x - p.x, sy = l.y - p.y, sz = l.z - p.z;
    const double r2 = sx * sx + sy * sy + sz * sz;
    const double cosTheta = (sx * d.x + sy * d.y + sz * d.z) / std::sqrt(r2);
    return kIsoCd / (4.0 * r2) * (1.0 + cosTheta);
}

struct KindCase {
    const char* name;
    CalcKind kind;
    CVector3D direction; // kinds 2 to 4
    CVector3D lumPos;
    float height; // added to the grid points
    Analytic value;
};

std::vector<KindCase> KindCases() {
    const CVector3D east(1, 0, 0), up(0, 0, 1);
    const CVector3D diag = Unit(CVector3D(1, 1, 0.5));
    return {
        {"Horizontal", CalcKind::IlluminanceOnFace, up, kLumAbove, 0.0f, Plane(up)},
        {"BackFromBelow", CalcKind::IlluminanceOnBack, up, CVector3D(2, 2, -3), 0.0f,
         Plane(CVector3D(0, 0, -1))},
        {"BackFromAboveIsDark", CalcKind::IlluminanceOnBack, up, kLumAbove, 0.0f,
         [](const CVector3D&, const CVector3D&) { return 0.0; }},
        {"VerticalEast", CalcKind::Illuminance, east, kLumAbove, 0.0f, Plane(east)},
        {"NormalOblique", CalcKind::Illuminance, diag, kLumAbove, 0.5f, Plane(diag)},
        {"SemiCylindrical", CalcKind::SemiCylindrical, east, kLumAbove, 1.5f,
         [east](const CVector3D& l, const CVector3D& p) { return SemiCylinder(l, p, east); }},
        {"Hemispherical", CalcKind::Hemispherical, east, kLumAbove, 0.85f,
         [east](const CVector3D& l, const CVector3D& p) { return Hemisphere(l, p, east); }},
        {"HemisphericalUp", CalcKind::Hemispherical, up, kLumAbove, 0.0f,
         [up](const CVector3D& l, const CVector3D& p) { return Hemisphere(l, p, up); }},
        {"PlaneToObserver", CalcKind::IlluminanceToObserver, up, kLumAbove, 0.0f,
         PlaneToObserver()},
        {"SemiCylToObserver", CalcKind::SemiCylToObserver, up, kLumAbove, 1.0f,
         [](const CVector3D& l, const CVector3D& p) {
             return SemiCylinder(l, p, kObserverPos - p);
         }},
        {"HemisphericalToObserver", CalcKind::HemisphericalToObserver, up, kLumAbove, 0.0f,
         [](const CVector3D& l, const CVector3D& p) {
             return Hemisphere(l, p, Unit(kObserverPos - p));
         }},
        {"DiffuseLuminance", CalcKind::DiffuseLuminance, up, kLumAbove, 0.0f,
         [up](const CVector3D& l, const CVector3D& p) {
             return PlaneIlluminance(kIsoCd, l, p, up) * 0.25 / kPi;
         }},
    };
}

class EveryKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryKind, MatchesTheClosedFormAtEveryGridPoint) {
    const KindCase& c = GetParam();
    EngineScene s;
    CObserver observer("Eye", kObserverPos, 0);
    // Kinds 2 to 4 take the given direction, the others their own.
    const int kind = static_cast<int>(c.kind);
    s.SetKind(c.kind, kind >= 2 && kind <= 4 ? &c.direction : nullptr);
    CCalcDef def = s.Definition();
    def.SetObserver(&observer);
    def.SetHeight(c.height);
    s.Redefine(def);
    ASSERT_TRUE(s.lum.SetPosition(c.lumPos, 0));

    ASSERT_EQ(s.Run(), 1) << "error " << s.code;
    EXPECT_EQ(s.code, kCalcErrorNone);
    EXPECT_EQ(s.calc->GetResultsValid(), 1);
    const CVector3D up(0, 0, s.Definition().GetHeight());
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const double expected = c.value(c.lumPos, s.grid.GetPoint(i, j) + up);
            EXPECT_NEAR(s.Value(i, j), expected, kRelTol * expected + 1e-9)
                << "point " << i << ", " << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Engine, EveryKind, ::testing::ValuesIn(KindCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, ValuesAreThoseOfTheGridsOwnPoints) {
    // A slanted grid of uneven spacing, the luminaire unturned and turned:
    // the engine sums its points from offsets found once per row and column,
    // and must reach the very points CGrid::GetPoint gives, to the bit.
    EngineScene s;
    s.grid.SetPointA(CVector3D(0.3, -1.7, 0.2));
    s.grid.SetPointB(CVector3D(7.1, 2.9, 0.2));
    s.grid.SetPointC(CVector3D(-2.2, 5.3, 1.1));
    s.grid.SetPointsAB(13);
    s.grid.SetPointsAC(7);
    CCalcDef def = s.Definition();
    def.SetHeight(0.4f);
    s.Redefine(def);
    const CVector3D up(0, 0, 0.4f);
    for (double rot : {0.0, 0.7}) {
        s.lum.SetAngles(rot, 0.2 * rot, 0.0, 0.0);
        s.calc->Invalidate(1);
        ASSERT_EQ(s.Run(), 1) << "error " << s.code;
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 13; ++i) {
                float e = -1.0f;
                CVector3D buffer[1];
                uint32_t code = 0;
                ASSERT_EQ(s.calc->CalcPointValue(e, s.grid.GetPoint(i, j) + up, CVector3D(), s.lum,
                                                 0, 1, s.obstacles, buffer, code),
                          1);
                EXPECT_EQ(s.Value(i, j), e) << "rot " << rot << " point " << i << ", " << j;
            }
    }
}

TEST(Engine, SemiCylinderAlongItsOwnAxisGivesZeroNotNaN) {
    // A semi-cylinder whose flat side faces along its axis has no front.
    EngineScene s;
    const CVector3D up(0, 0, 1);
    s.SetKind(CalcKind::SemiCylindrical, &up);
    ASSERT_EQ(s.Run(), 1);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s.Value(i, j), 0.0f);
    EXPECT_EQ(s.calc->GetMaximum(), 0.0f);
}

TEST(Engine, LevelsMaintenanceAndFactorScaleTheDirectLight) {
    EngineScene s;
    // A second luminaire at the same place, dimmed to 40 %; the first has a
    // level without its dimming flag, which does not count.
    CLum dimmed(kLumAbove, s.type.get());
    s.mode.GetLums().SetLevel(0, 0.25f);
    s.mode.GetLums().Add(&dimmed, 0.4f, 1);
    CCalcDef def = s.Definition();
    def.SetValueFactor(2.0f);
    s.Redefine(def);
    ASSERT_EQ(s.Run(0, 0.8f), 1);
    const CVector3D up(0, 0, 1);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const double e = PlaneIlluminance(kIsoCd, kLumAbove, s.grid.GetPoint(i, j), up);
            const double expected = (1.0 + 0.4) * e * 0.8 * 2.0;
            EXPECT_NEAR(s.Value(i, j), expected, kRelTol * expected);
        }
}

TEST(Engine, QuantityAndSymmetryCopiesAddUp) {
    // Two luminaires per position, mirrored about x = 2: the copy stands at
    // the same place here, so four times the light.
    EngineScene s;
    s.lum.SetQuantity(2);
    ASSERT_TRUE(s.lum.SetSymmetry(1, 2.0f, 0.0f));
    ASSERT_EQ(s.lum.GetPlacementCount(), 2);
    ASSERT_EQ(s.Run(), 1);
    const double e = PlaneIlluminance(kIsoCd, kLumAbove, s.grid.GetPoint(1, 3), {0, 0, 1});
    EXPECT_NEAR(s.Value(1, 3), 4 * e, kRelTol * 4 * e);
}

class ObstacleShadow : public ::testing::TestWithParam<float> {};

TEST_P(ObstacleShadow, CutsTheLightByItsTransparency) {
    // A thin slab at 1.5 m under the luminaire shades the nine inner points
    // of the grid; the outer ones see past it.
    const float transparency = GetParam();
    EngineScene s;
    CObstacle slab;
    slab.SetKind(ObstacleKind::Block);
    slab.GetPlacement() = CPlacement(CVector3D(1.4f, 1.4f, 1.5f));
    slab.SetLength(1.2f);
    slab.SetWidth(1.2f);
    slab.SetHeight(0.1f);
    slab.SetTransparency(transparency);
    s.obstacles.Add(&slab);
    ASSERT_EQ(s.Run(), 1);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const bool inner = i >= 1 && i <= 3 && j >= 1 && j <= 3;
            const double e = PlaneIlluminance(kIsoCd, kLumAbove, s.grid.GetPoint(i, j), {0, 0, 1});
            const double expected = inner ? e * transparency : e;
            EXPECT_NEAR(s.Value(i, j), expected, kRelTol * e) << i << ", " << j;
        }
    s.obstacles.RemoveAll();
}

INSTANTIATE_TEST_SUITE_P(Engine, ObstacleShadow, ::testing::Values(0.0f, 0.5f),
                         [](const auto& info) {
                             return info.param == 0.0f ? std::string("Opaque")
                                                       : std::string("HalfTransparent");
                         });

// A wall (a polygonal block of two points) standing across the floor grid,
// turned in its frame, lit from one side and then from the other: the
// points whose ray from the luminaire crosses it get its transparency of
// the light, found here from the wall's ends in the world by plane
// geometry; the points in front of it and those beside its ends get all.
TEST(Engine, AWallShadowsThePointsBehindItSeenFromEitherSide) {
    constexpr float kTransparency = 0.25f;
    constexpr double kRotDeg = 20, kHeight = 1.2;
    const CVector3D origin(0.5f, 1.3f, 0), start(0.2f, 0.1f, 0), end(2.9f, 0.8f, 0);
    EngineScene s(17); // 0.25 m apart
    CObstacle wall;
    wall.SetKind(ObstacleKind::PolygonBlock);
    CPointList outline;
    outline.GetPoints().Add(start);
    outline.GetPoints().Add(end);
    wall.SetOutline(outline);
    wall.SetHeight(static_cast<float>(kHeight));
    wall.SetTransparency(kTransparency);
    wall.GetPlacement() = CPlacement(origin, kRotDeg * kRadPerDeg, 0, 0, 0);
    s.obstacles.Add(&wall);

    // The wall's ends in the world, turned about the frame's origin.
    const double c = std::cos(kRotDeg * kRadPerDeg), sn = std::sin(kRotDeg * kRadPerDeg);
    const auto world = [&](const CVector3D& p) {
        return std::pair{origin.x + c * p.x - sn * p.y, origin.y + sn * p.x + c * p.y};
    };
    const std::pair<double, double> first = world(start), second = world(end);
    const double x0 = first.first, y0 = first.second;
    const double length = std::hypot(second.first - x0, second.second - y0);
    const double ux = (second.first - x0) / length, uy = (second.second - y0) / length;
    const auto across = [&](double x, double y) { return ux * (y - y0) - uy * (x - x0); };
    // How far inside the wall's rectangle (> 0) the ray from l to p
    // crosses its plane, or -1 when it does not cross it.
    const auto crossesAt = [&](const CVector3D& l, const CVector3D& p) {
        const double a = across(l.x, l.y), b = across(p.x, p.y);
        if (a * b >= 0)
            return -1.0;
        const double t = a / (a - b);
        const double x = l.x + t * (p.x - l.x), y = l.y + t * (p.y - l.y);
        const double z = l.z + t * (p.z - l.z);
        const double along = ux * (x - x0) + uy * (y - y0);
        return std::min({along, length - along, z, kHeight - z});
    };

    for (const CVector3D lum : {CVector3D(1.45f, 0.6f, 2.4f), CVector3D(2.55f, 3.65f, 2.25f)}) {
        SCOPED_TRACE(across(lum.x, lum.y) > 0 ? "lit from the left" : "lit from the right");
        ASSERT_TRUE(s.lum.SetPosition(lum, 0));
        s.calc->Invalidate(1);
        ASSERT_EQ(s.Run(), 1) << "error " << s.code;
        int behind = 0, beside = 0;
        for (int j = 0; j < 17; ++j)
            for (int i = 0; i < 17; ++i) {
                const CVector3D p = s.grid.GetPoint(i, j);
                const double e = PlaneIlluminance(kIsoCd, lum, p, {0, 0, 1});
                const double inside = crossesAt(lum, p);
                // No point of this grid lies within a millimetre of the
                // shadow's edge, where the answer could go either way.
                ASSERT_GT(std::fabs(inside), 1e-3) << i << ", " << j;
                const bool shadowed = inside > 0;
                if (shadowed)
                    ++behind;
                else if (across(p.x, p.y) * across(lum.x, lum.y) < 0)
                    ++beside; // behind the wall's line, but past its ends
                EXPECT_NEAR(s.Value(i, j), shadowed ? e * kTransparency : e, kRelTol * e)
                    << "point " << i << ", " << j
                    << (shadowed ? " in the shadow" : " in the light");
            }
        // Both verdicts were met behind the wall's line.
        EXPECT_GT(behind, 20);
        EXPECT_GT(beside, 20);
    }
    s.obstacles.RemoveAll();
}

// Desks at the working plane's height under a luminaire, at every
// centimetre from 0.50 to 1.20 m, at the origin and 1 km away: the working
// plane's points on a desk's top get all the light, as without the desk,
// opaque or half transparent; with the desk a centimetre taller they lie
// inside it and get what it lets through.
TEST(Engine, ADeskAtTheWorkingPlanesHeightHasItsTopLit) {
    for (const CVector3D place : {CVector3D(0, 0, 0), CVector3D(999.37f, -1000.61f, 0)})
        for (const float transparency : {0.0f, 0.5f})
            for (const float taller : {0.0f, 0.01f}) {
                SCOPED_TRACE(std::string(place.x == 0 ? "at the origin" : "1 km away") +
                             (transparency == 0 ? ", opaque" : ", half transparent") +
                             (taller == 0 ? ", at the working plane" : ", a centimetre taller"));
                int wrong = 0;
                float firstWrong = 0;
                for (int cm = 50; cm <= 120; ++cm) {
                    const float h = static_cast<float>(cm / 100.0);
                    EngineScene s;
                    s.grid.SetPointA(place + CVector3D(0, 0, h));
                    s.grid.SetPointB(place + CVector3D(4, 0, h));
                    s.grid.SetPointC(place + CVector3D(0, 4, h));
                    const CVector3D lum = place + kLumAbove;
                    ASSERT_TRUE(s.lum.SetPosition(lum, 0));
                    // The nine inner points of the grid lie on its top.
                    CObstacle desk;
                    desk.SetKind(ObstacleKind::Block);
                    desk.GetPlacement() = CPlacement(place + CVector3D(0.9f, 0.9f, 0));
                    desk.SetLength(2.2f);
                    desk.SetWidth(2.2f);
                    desk.SetHeight(h + taller);
                    desk.SetTransparency(transparency);
                    s.obstacles.Add(&desk);
                    ASSERT_EQ(s.Run(), 1) << "error " << s.code;
                    s.obstacles.RemoveAll();
                    for (int j = 0; j < 5; ++j)
                        for (int i = 0; i < 5; ++i) {
                            const bool onTop = i >= 1 && i <= 3 && j >= 1 && j <= 3;
                            const double e =
                                PlaneIlluminance(kIsoCd, lum, s.grid.GetPoint(i, j), {0, 0, 1});
                            const double expected = onTop && taller > 0 ? e * transparency : e;
                            if (std::fabs(s.Value(i, j) - expected) > kRelTol * e && wrong++ == 0)
                                firstWrong = h;
                        }
                }
                EXPECT_EQ(wrong, 0) << "first at " << firstWrong << " m";
            }
}

TEST(Engine, StatisticsOfTheIncludedPoints) {
    EngineScene s;
    // Shade the corner point (0, 0) out of the statistics.
    auto* corner = new CShape;
    corner->SetKind(ShapeKind::Rectangle);
    corner->SetOrigin(CVector2D(-0.5f, -0.5f));
    corner->SetWidth(1.0f);
    corner->SetLength(1.0f);
    s.grid.GetShapes().Add(corner);
    ASSERT_EQ(s.grid.IsPointIncluded(0, 0), 0);
    ASSERT_EQ(s.Run(), 1);

    // Hand sums of the analytic field over the 24 included points.
    double sum = 0, lo = 1e30, hi = 0;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            if (i == 0 && j == 0)
                continue;
            const double e = PlaneIlluminance(kIsoCd, kLumAbove, s.grid.GetPoint(i, j), {0, 0, 1});
            sum += e, lo = std::min(lo, e), hi = std::max(hi, e);
        }
    const double average = sum / 24;
    EXPECT_NEAR(s.calc->GetAverage(), average, kRelTol * average);
    EXPECT_NEAR(s.calc->GetMaximum(), kIsoCd / 9.0, kRelTol * hi);
    EXPECT_NEAR(s.calc->GetMinimum(), lo, kRelTol * lo);
    EXPECT_NEAR(s.calc->GetMinAvgUniformity(), lo / average, 1e-4);
    EXPECT_NEAR(s.calc->GetMinMaxUniformity(), lo / hi, 1e-4);
    EXPECT_TRUE(s.calc->HasStatistics());
}

TEST(Engine, NoIncludedPointLeavesTheStartValues) {
    EngineScene s;
    auto* all = new CShape;
    all->SetKind(ShapeKind::Rectangle);
    all->SetOrigin(CVector2D(-1, -1));
    all->SetWidth(6.0f);
    all->SetLength(6.0f);
    s.grid.GetShapes().Add(all);
    ASSERT_EQ(s.Run(), 1);
    EXPECT_EQ(s.calc->GetAverage(), 0.0f);
    EXPECT_EQ(s.calc->GetMinimum(), 3.4028235e38f);
    EXPECT_EQ(s.calc->GetMaximum(), -3.4028235e38f);
    EXPECT_FALSE(s.calc->HasStatistics());
}

TEST(Engine, ValidResultsReturnAtOnce) {
    EngineScene s;
    ASSERT_EQ(s.Run(), 1);
    const float before = s.Value(2, 2);
    s.lum.SetQuantity(3); // would change the values if recomputed
    EXPECT_EQ(s.Run(), 1);
    EXPECT_EQ(s.code, kCalcErrorNone);
    EXPECT_EQ(s.Value(2, 2), before);
}

TEST(Engine, ProgressEveryFourthPointThenAtTheEnd) {
    EngineScene s(10);
    std::vector<float> calls;
    ASSERT_EQ(s.Run(0, 1.0f,
                    [&](float done) {
                        calls.push_back(done);
                        return int16_t{1};
                    }),
              1);
    ASSERT_EQ(calls.size(), 26u);
    for (size_t k = 0; k < 25; ++k)
        EXPECT_FLOAT_EQ(calls[k], (4.0f * (k + 1)) / 100.0f);
    EXPECT_EQ(calls.back(), 1.0f);
}

TEST(Engine, StopAfterTheEighthPoint) {
    EngineScene s(10);
    int calls = 0;
    EXPECT_EQ(s.Run(0, 1.0f, [&](float) { return int16_t(++calls < 2); }), 0);
    EXPECT_EQ(s.code, kCalcErrorStopped);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.calc->GetResultsValid(), 0);
    // The values written so far stay; the rest were not computed.
    EXPECT_GT(s.Value(6, 0), 0.0f);
    EXPECT_EQ(s.Value(8, 0), 0.0f);
}

TEST(Engine, StopAtTheFinalReport) {
    EngineScene s(2);
    EXPECT_EQ(s.Run(0, 1.0f, [](float done) { return int16_t(done < 1.0f); }), 0);
    EXPECT_EQ(s.code, kCalcErrorStopped);
    EXPECT_EQ(s.calc->GetResultsValid(), 0);
}

// --- error codes ---

struct ErrorCase {
    const char* name;
    std::function<void(EngineScene&)> setUp;
    int16_t subSources;
    uint32_t code;
};

void UseType(EngineScene& s, CLumDat* dat) {
    s.type = TypeOf(dat);
    s.lum.SetLumType(s.type.get());
}

void WithObserver(EngineScene& s, CalcKind kind, const CVector3D& at) {
    static CObserver observer;
    observer.SetPosition(at);
    s.SetKind(kind);
    CCalcDef def = s.Definition();
    def.SetObserver(&observer);
    s.Redefine(def);
}

std::vector<ErrorCase> ErrorCases() {
    return {
        {"NoLumenBasisIsNoPhotometry",
         [](EngineScene& s) {
             CLumDat* d = IsotropicDataSet(1000.0f);
             d->SetLumenBasis(0.0f, 0);
             UseType(s, d);
         },
         0, kCalcErrorNoIntensity},
        {"TypeWithoutDataSet",
         [](EngineScene& s) {
             s.type = std::make_unique<CLumType>();
             s.lum.SetLumType(s.type.get());
         },
         0, kCalcErrorNoIntensity},
        {"NoType", [](EngineScene& s) { s.lum.SetLumType(nullptr); }, 0, kCalcErrorNoIntensity},
        {"LuminaireOnTheGridWithSubSources",
         [](EngineScene& s) {
             CLumDat* d = IsotropicDataSet(1000.0f);
             d->SetOpticalShape(CLumShape{kShapeBox, {1.2f, 0.3f, 0.1f}});
             UseType(s, d);
             // A plane point facing along the luminaire's axis in its own
             // plane gets no light at all; a hemisphere does.
             const CVector3D up(0, 0, 1);
             s.SetKind(CalcKind::Hemispherical, &up);
             s.lum.SetPosition(CVector3D(2, 2, 0), 0);
         },
         1, kCalcErrorTooManySubSources},
        {"AxisThroughGridPoint",
         [](EngineScene& s) {
             WithObserver(s, CalcKind::SemiCylToObserver, {1, 1, 1.5});
         },
         0, kCalcErrorAxisThroughGridPoint},
        {"ObserverOnGridPoint",
         [](EngineScene& s) {
             WithObserver(s, CalcKind::IlluminanceToObserver, {1, 1, 0});
         },
         0, kCalcErrorObserverOnGridPoint},
        {"RoadObserverAboveTheGrid",
         [](EngineScene& s) {
             WithObserver(s, CalcKind::RoadLuminance, {2, 2, 1.5});
         },
         0, kCalcErrorRoadObserverAngle},
        {"IndirectOnObliqueGrid",
         [](EngineScene& s) {
             s.grid.SetPointB(CVector3D(4, 1, 0));
             CCalcDef def = s.Definition();
             def.SetResultType(static_cast<int16_t>(ResultType::DirectAndIndirect));
             s.Redefine(def);
         },
         0, kCalcErrorIndirectOnObliqueGrid},
        {"VeilingLuminanceOnTheLineOfSight",
         [](EngineScene& s) {
             WithObserver(s, CalcKind::VeilingLuminance, {2, 2, 5});
         },
         0, kCalcErrorNearLineOfSight},
        {"UGRWithoutARoom", [](EngineScene& s) { s.SetKind(CalcKind::UnifiedGlareRating); }, 0,
         kCalcErrorNoRoom},
        {"NoSwitchingMode",
         [](EngineScene& s) {
             CCalcDef def = s.Definition();
             def.SetSwiMod(nullptr);
             s.Redefine(def);
         },
         0, kCalcErrorIncomplete},
        {"UnknownKind",
         [](EngineScene& s) {
             CCalcDef def = s.Definition();
             def.SetKind(int16_t{13});
             s.Redefine(def);
         },
         0, kCalcErrorNone},
    };
}

class EngineError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(EngineError, FailsWithItsCode) {
    const ErrorCase& c = GetParam();
    EngineScene s;
    c.setUp(s);
    EXPECT_EQ(s.Run(c.subSources), 0);
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.calc->GetResultsValid(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineError, ::testing::ValuesIn(ErrorCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A room whose box holds the grid or not.
class EngineRoom : public ::testing::Test {
protected:
    EngineRoom() {
        room.SetWidth(4.0f);
        room.SetLength(4.0f);
        room.SetHeight(3.0f);
        s.mode.SetRoom(&room);
    }
    ~EngineRoom() override { s.mode.SetRoom(nullptr); }
    CRoom room;
    EngineScene s;
};

TEST_F(EngineRoom, GridCornerOutsideTheRoomBeforeTheObserverCheck) {
    room.SetPosition(CVector3D(0.5f, 0, 0));
    WithObserver(s, CalcKind::IlluminanceToObserver, {1, 1, 0}); // would be error 7
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.code, kCalcErrorOutsideRoom);
}

TEST_F(EngineRoom, RaisedCornerOutsideTheRoom) {
    s.SetKind(CalcKind::Illuminance);
    CCalcDef def = s.Definition();
    def.SetHeight(3.5f);
    s.Redefine(def);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.code, kCalcErrorOutsideRoom);
}

TEST_F(EngineRoom, DirectLightInsideTheRoom) {
    EXPECT_EQ(s.Run(), 1);
    EXPECT_NEAR(s.Value(2, 2), kIsoCd / 9.0, kRelTol * kIsoCd / 9.0);
}

// Indirect light from the solved room at every grid point: added to the
// direct light after the maintenance factor, before the definition's factor.
TEST_F(EngineRoom, IndirectLightIsAddedAtTheGridPoints) {
    for (int k = 0; k < kRoomSurfaces; ++k)
        room.SetReflectance(k, 0.6f);
    const auto run = [&](ResultType type) {
        CCalcDef def = s.Definition();
        def.SetResultType(static_cast<int16_t>(type));
        def.SetValueFactor(2.0f);
        s.Redefine(def);
        EXPECT_EQ(s.Run(0, 0.8f), 1) << s.code;
        std::vector<float> values;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                values.push_back(s.Value(i, j));
        return values;
    };
    const std::vector<float> direct = run(ResultType::Direct);
    EXPECT_FALSE(s.mode.GetRoomResults()->IsComputed()) << "direct light needs no room";
    const std::vector<float> indirect = run(ResultType::Indirect);
    ASSERT_TRUE(s.mode.GetRoomResults()->IsComputed());
    const std::vector<float> both = run(ResultType::DirectAndIndirect);
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 5; ++i) {
            const size_t k = static_cast<size_t>(j * 5 + i);
            const float e =
                room.GetIndirectIlluminance(s.mode, s.grid.GetPoint(i, j), CVector3D(0, 0, 1));
            EXPECT_GT(e, 0.0f);
            EXPECT_FLOAT_EQ(indirect[k], 2.0f * e) << i << ", " << j;
            EXPECT_NEAR(both[k], direct[k] + indirect[k], 1e-5f * both[k]) << i << ", " << j;
        }
    }
}

// The room's solve fails before any grid point is computed; its code stands.
TEST_F(EngineRoom, AFailedRoomSolveEndsTheCalculation) {
    CCalcDef def = s.Definition();
    def.SetResultType(static_cast<int16_t>(ResultType::DirectAndIndirect));
    s.Redefine(def);
    s.lum.SetLumType(nullptr);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.code, kCalcErrorNoIntensity);
    EXPECT_FALSE(s.mode.GetRoomResults()->IsComputed());
    s.lum.SetLumType(s.type.get());
    EXPECT_EQ(s.Run(0, 1.0f, [](float) { return int16_t(0); }), 0);
    EXPECT_EQ(s.code, kCalcErrorStopped);
}

} // namespace
