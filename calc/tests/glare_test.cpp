// The glare figures on hand-built scenes of one isotropic luminaire: the
// veiling luminance against 10 E cos θ / θ² with its 1.5° and 60° limits,
// the glare rating against its formula with the environment's share and
// its clamps, and the unified glare rating of one source in a room against
// L² ω / P² over the room's background luminance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/tests/engine_scene.h"
#include "model/calc_errors.h"
#include "model/observer.h"

namespace {

constexpr double kDegrees = kDegPerRad;
// Float results against double closed forms.
constexpr double kGlareRelTol = 1e-4;
// A rating is a logarithm: its tolerance is absolute.
constexpr double kRatingTol = 1e-3;

CVector3D Along(double angleDeg, double length) {
    const double a = angleDeg / kDegrees;
    return CVector3D(length * std::cos(a), length * std::sin(a), 0.0);
}

// A grid of one point at p whose plane faces along the horizontal
// direction d (a one-point grid takes every point of its plane for its
// point, so the plane must not hold the observer).
void OnePointGrid(CGrid& grid, const CVector3D& p, const CVector3D& d = CVector3D(0, 0, 1)) {
    grid.SetPointA(p);
    if (d.z != 0.0f) {
        grid.SetPointB(p + CVector3D(1, 0, 0));
        grid.SetPointC(p + CVector3D(0, 1, 0));
    } else {
        grid.SetPointB(p + CVector3D(-d.y, d.x, 0));
        grid.SetPointC(p + CVector3D(0, 0, 1));
    }
    grid.SetPointsAB(1);
    grid.SetPointsAC(1);
}

// Angle (degrees) at the eye between the directions to a and to b.
double AngleDeg(const CVector3D& eye, const CVector3D& a, const CVector3D& b) {
    const double ax = a.x - eye.x, ay = a.y - eye.y, az = a.z - eye.z;
    const double bx = b.x - eye.x, by = b.y - eye.y, bz = b.z - eye.z;
    const double c = (ax * bx + ay * by + az * bz) / (std::sqrt(ax * ax + ay * ay + az * az) *
                                                      std::sqrt(bx * bx + by * by + bz * bz));
    return std::acos(std::clamp(c, -1.0, 1.0)) * kDegrees;
}

// Veiling luminance at the eye from an isotropic source of `cd` at l, the
// eye looking at p: 10 E cos θ / θ² between 1.5° and 60°.
double Veiling(double cd, const CVector3D& eye, const CVector3D& l, const CVector3D& p) {
    const double theta = AngleDeg(eye, l, p);
    if (theta > 60.0)
        return 0.0;
    const double dx = l.x - eye.x, dy = l.y - eye.y, dz = l.z - eye.z;
    const double e = cd / (dx * dx + dy * dy + dz * dz);
    return 10.0 * e * std::cos(theta / kDegrees) / (theta * theta);
}

// The engine scene with an observer at the eye and the kind's definition.
struct GlareScene : EngineScene {
    GlareScene(CalcKind kind, const CVector3D& eye, int points = 1) : EngineScene(points) {
        observer.SetPosition(eye);
        SetKind(kind);
        CCalcDef def = Definition();
        def.SetObserver(&observer);
        Redefine(def);
    }
    CObserver observer;
};

// --- veiling luminance -------------------------------------------------------------

const CVector3D kEye(0, 0, 1.5);

struct VeilingCase {
    const char* name;
    double angleDeg; // between the source and the line of sight
    uint32_t code;
};

class VeilingAngle : public ::testing::TestWithParam<VeilingCase> {};

// The source 5 m ahead at eye height, the point looked at 10 m away at the
// case's angle beside it.
TEST_P(VeilingAngle, CountsOnlyBetweenTheLimits) {
    const VeilingCase& c = GetParam();
    GlareScene s(CalcKind::VeilingLuminance, kEye);
    s.lum.SetPosition(kEye + Along(0, 5), 0);
    const CVector3D target = kEye + Along(c.angleDeg, 10);
    OnePointGrid(s.grid, target, Along(c.angleDeg, 1));
    if (c.code != kCalcErrorNone) {
        EXPECT_EQ(s.Run(), 0);
        EXPECT_EQ(s.code, c.code);
        return;
    }
    ASSERT_EQ(s.Run(), 1) << s.code;
    const double expected = Veiling(kIsoCd, kEye, s.lum.GetPosition(0), target);
    EXPECT_NEAR(s.Value(0, 0), expected, kGlareRelTol * expected + 1e-12);
    if (c.angleDeg > 60) {
        EXPECT_EQ(s.Value(0, 0), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glare, VeilingAngle,
    ::testing::Values(VeilingCase{"OnTheLineOfSight", 0.0, 5}, VeilingCase{"Below1_5", 1.4, 5},
                      VeilingCase{"Above1_5", 1.6, 0}, VeilingCase{"Thirty", 30.0, 0},
                      VeilingCase{"Below60", 59.5, 0}, VeilingCase{"Beyond60", 60.5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Glare, VeilingScalesWithLevelMaintenanceAndFactor) {
    GlareScene s(CalcKind::VeilingLuminance, kEye, 3);
    s.lum.SetPosition(kEye + CVector3D(8, 3, 2), 0);
    s.grid.SetPointA(CVector3D(12, -2, 0));
    s.grid.SetPointB(CVector3D(12, 2, 0));
    s.grid.SetPointC(CVector3D(12, -2, 3));
    s.mode.GetLums().SetLevel(0, 0.5f);
    s.mode.GetLums().SetFlag(0, 1);
    CCalcDef def = s.Definition();
    def.SetValueFactor(2.0f);
    s.Redefine(def);
    ASSERT_EQ(s.Run(0, 0.8f), 1) << s.code;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double expected =
                0.5 * 0.8 * 2.0 *
                Veiling(kIsoCd, kEye, s.lum.GetPosition(0), s.grid.GetPoint(i, j));
            EXPECT_NEAR(s.Value(i, j), expected, kGlareRelTol * expected) << i << ", " << j;
        }
}

// --- glare rating --------------------------------------------------------------------

// GR over the 3 × 3 points of the 4 × 4 m grid at z = 0, seen by an eye at
// (-5, 2, 1.5), with the grid's own illuminance as the environment.
std::vector<double> ExpectedGR(const CVector3D& eye, const CVector3D& l, const EngineScene& s,
                               float reflectance) {
    double sum = 0.0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            sum += PlaneIlluminance(kIsoCd, l, s.grid.GetPoint(i, j), CVector3D(0, 0, 1));
    const double environment = sum / 9 * reflectance * 0.035 / kPi;
    const double reference = environment == 0.0 ? kFloatEpsilon : std::pow(environment, 0.9);
    std::vector<double> gr;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double lv = Veiling(kIsoCd, eye, l, s.grid.GetPoint(i, j));
            gr.push_back(lv == 0.0
                             ? 10.0
                             : std::clamp(27.0 + 24.0 * std::log10(lv / reference), 10.0, 90.0));
        }
    return gr;
}

struct RatingCase {
    const char* name;
    CVector3D lum;
    int counted; // points whose source lies within 60° (the others show 10)
};

class GlareRating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(GlareRating, FollowsTheFormulaAndItsClamps) {
    const RatingCase& c = GetParam();
    const CVector3D eye(-5, 2, 1.5);
    GlareScene s(CalcKind::GlareRating, eye, 3);
    s.lum.SetPosition(c.lum, 0);
    ASSERT_EQ(s.Run(), 1) << s.code;
    const std::vector<double> expected = ExpectedGR(eye, c.lum, s, 0.25f);
    int counted = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double theta = AngleDeg(eye, c.lum, s.grid.GetPoint(i, j));
            ASSERT_GT(std::fabs(theta - 60.0), 0.05) << "too near the limit to test";
            counted += theta <= 60.0;
            EXPECT_NEAR(s.Value(i, j), expected[static_cast<size_t>(j * 3 + i)], kRatingTol)
                << i << ", " << j;
        }
    EXPECT_EQ(counted, c.counted);
}

INSTANTIATE_TEST_SUITE_P(
    Glare, GlareRating,
    ::testing::Values(RatingCase{"AllWithin60", {2, 2, 6}, 9},
                      // High above: the near points see it beyond 60° and show 10.
                      RatingCase{"SomeBeyond60", {2, 2, 9}, 4},
                      // Below the grid: no light on it, the environment's
                      // share is 0 and every counted point shows 90.
                      RatingCase{"DarkGrid", {2, 2, -1}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Glare, RatingRunsTwoPassesWithTheStepBetween) {
    GlareScene s(CalcKind::GlareRating, CVector3D(-5, 2, 1.5), 3);
    std::vector<std::string> events;
    int steps = 0;
    const int16_t ok = s.calc->Calculate(
        0, 1, 1.0f, s.obstacles,
        [&](float done) {
            events.push_back(done == 1.0f ? "end" : (done == 0.0f ? "start" : "point"));
            return int16_t(1);
        },
        [&](const CCalcDef& def) {
            EXPECT_EQ(def.GetKind(), static_cast<int16_t>(CalcKind::GlareRating));
            events.push_back("step");
            ++steps;
        },
        s.code);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(steps, 1);
    // Illuminance pass (points 4 and 8 of 9, then the end), the step, then
    // the veiling pass (before its one luminaire, then the end).
    EXPECT_EQ(events, (std::vector<std::string>{"point", "point", "end", "step", "start", "end"}));
}

// A grid without points along a side has no value rows: every glare figure
// refuses it as incomplete, and none reads a row that is not there.
struct EmptySideCase {
    const char* name;
    CalcKind kind;
    int16_t pointsAB, pointsAC;
};

class GlareOnAnEmptySide : public ::testing::TestWithParam<EmptySideCase> {};

TEST_P(GlareOnAnEmptySide, IsRefusedAsIncomplete) {
    const EmptySideCase& c = GetParam();
    GlareScene s(c.kind, CVector3D(-5, 2, 1.5), 3);
    s.grid.SetPointsAB(c.pointsAB);
    s.grid.SetPointsAC(c.pointsAC);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.code, kCalcErrorIncomplete);
    EXPECT_FALSE(s.calc->GetResultsValid());
}

INSTANTIATE_TEST_SUITE_P(
    Glare, GlareOnAnEmptySide,
    ::testing::Values(EmptySideCase{"RatingNoneAlongAB", CalcKind::GlareRating, 0, 7},
                      EmptySideCase{"RatingNoneAlongAC", CalcKind::GlareRating, 7, 0},
                      EmptySideCase{"RatingNegativeAlongAB", CalcKind::GlareRating, -1, 7},
                      EmptySideCase{"RatingNegativeAlongAC", CalcKind::GlareRating, 7, -1},
                      EmptySideCase{"RatingNoneAtAll", CalcKind::GlareRating, 0, 0},
                      EmptySideCase{"VeilingNoneAlongAB", CalcKind::VeilingLuminance, 0, 7},
                      EmptySideCase{"VeilingNegativeAlongAC", CalcKind::VeilingLuminance, 7, -1},
                      EmptySideCase{"UnifiedNoneAlongAB", CalcKind::UnifiedGlareRating, 0, 7},
                      EmptySideCase{"UnifiedNegativeAlongAC", CalcKind::UnifiedGlareRating, 7, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- unified glare rating ------------------------------------------------------------

// An eye at (5, 2, 1.2) in a 10 × 10 × 4 m room, looking along +y; a
// spherical source of 0.5 m 4 m ahead and 2 m above the eye: H/R = 0.5,
// T/R = 0, so P = 2.86 from the table.
struct UgrScene : EngineScene {
    explicit UgrScene(const CVector3D& direction = CVector3D(0, 1, 0)) {
        room.SetWidth(10);
        room.SetLength(10);
        room.SetHeight(4);
        for (int k = 0; k < kRoomSurfaces; ++k)
            room.SetReflectance(k, 0.5f);
        mode.SetRoom(&room);
        OnePointGrid(grid, kUgrEye);
        CLumDat* d = IsotropicDataSet(1000.0f);
        d->SetOpticalShape(CLumShape{kShapeSphere, {0.5f, 0.0f, 0.0f}});
        type = TypeOf(d);
        lum.SetLumType(type.get());
        lum.SetPosition(CVector3D(5, 6, 3.2), 0);
        SetKind(CalcKind::UnifiedGlareRating, &direction);
        CCalcDef def = Definition();
        def.SetResultType(static_cast<int16_t>(ResultType::DirectAndIndirect));
        Redefine(def);
    }
    ~UgrScene() { mode.SetRoom(nullptr); }
    // The background luminance of the solved room at the eye.
    double Background() const {
        return room.GetIndirectIlluminance(mode, kUgrEye, Definition().GetDirection()) / kPi;
    }

    static inline const CVector3D kUgrEye{5, 2, 1.2};
    CRoom room;
};

// Σ L² ω / P² = I² / (A d² P²) for a source of intensity I, projected area A
// at distance d; UGR = 8 log10(0.25 Σ / Lb).
double ExpectedUGR(double cd, double area, double d2, double p, double background) {
    return 8.0 * std::log10(0.25 * cd * cd / (area * d2 * p * p) / background);
}

TEST(UnifiedGlareRating, OneSourceAheadAndAbove) {
    UgrScene s;
    ASSERT_EQ(s.Run(), 1) << s.code;
    const double background = s.Background();
    ASSERT_GT(background, 0.0);
    const double expected = ExpectedUGR(kIsoCd, kPi / 16, 20.0, 2.86, background);
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(s.Value(0, 0), expected, kRatingTol);
}

// Looking along -x at a source 4 m that way: the same geometry turned.
TEST(UnifiedGlareRating, EveryViewingAxisTurnsTheFrame) {
    const CVector3D directions[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}};
    const CVector3D sources[] = {{1, 2, 3.2}, {9, 2, 3.2}, {5, 0, 3.2}};
    const double ahead[] = {4.0, 4.0, 2.0};
    for (int k = 0; k < 3; ++k) {
        UgrScene s(directions[k]);
        s.lum.SetPosition(sources[k], 0);
        ASSERT_EQ(s.Run(), 1) << s.code;
        // H/R = 2 / ahead: 0.5 → 2.86, 1.0 → 7.00.
        const double p = ahead[k] == 4.0 ? 2.86 : 7.00;
        const double d2 = ahead[k] * ahead[k] + 4.0;
        EXPECT_NEAR(s.Value(0, 0), ExpectedUGR(kIsoCd, kPi / 16, d2, p, s.Background()), kRatingTol)
            << k;
    }
}

TEST(UnifiedGlareRating, SourceBehindTheEyeGivesNothing) {
    UgrScene s(CVector3D(0, -1, 0)); // the source at y = 6 is now behind
    ASSERT_EQ(s.Run(), 1) << s.code;
    EXPECT_EQ(s.Value(0, 0), 0.0f);
}

// A dim source ahead and a bright one behind: the room is bright, the glare
// term small, 8 log10(0.25 Σ / Lb) negative, and the value stays 0.
TEST(UnifiedGlareRating, NegativeRatingsAreNotStored) {
    UgrScene s;
    std::unique_ptr<CLumType> bright = TypeOf(IsotropicDataSet(50000.0f));
    bright->GetLumDat()->SetOpticalShape(CLumShape{kShapeSphere, {0.5f, 0.0f, 0.0f}});
    CLum behind(CVector3D(5, 1, 3.5), bright.get());
    s.mode.GetLums().Add(&behind, 1.0f, 0);
    s.mode.GetLums().SetLevel(0, 0.01f);
    s.mode.GetLums().SetFlag(0, 1);
    ASSERT_EQ(s.Run(), 1) << s.code;
    const double glare = kIsoCd * 0.01 * kIsoCd * 0.01 / (kPi / 16 * 20.0 * 2.86 * 2.86);
    ASSERT_LT(0.25 * glare / s.Background(), 1.0) << "the scene must rate below 0";
    EXPECT_EQ(s.Value(0, 0), 0.0f);
}

// A type without a luminous area, no shape or one too small to be one, has
// no luminance to rate: the rating stops with its own code, whole or in
// sub-sources, and the type is the one LumTypeWithoutLuminousArea names.
TEST(UnifiedGlareRating, SourceWithoutLuminousArea) {
    const CLumShape shapes[] = {CLumShape{}, CLumShape{kShapeSphere, {0.001f, 0.0f, 0.0f}}};
    for (const CLumShape& shape : shapes)
        for (const int16_t subSources : {0, 1}) {
            UgrScene s;
            s.type->GetLumDat()->SetOpticalShape(shape);
            EXPECT_EQ(s.Run(subSources), 0) << shape.kind << ", " << subSources;
            EXPECT_EQ(s.code, kCalcErrorNoLuminousArea) << shape.kind << ", " << subSources;
            EXPECT_EQ(LumTypeWithoutLuminousArea(s.mode), s.type.get());
        }
}

// Only the sources the eyes see are rated: a type without a luminous area
// behind every eye stops nothing (it only lights the room), and the source
// with an area ahead is rated as it would be alone.
TEST(UnifiedGlareRating, ATypeWithoutLuminousAreaBehindTheEyesIsNotRated) {
    UgrScene s;
    std::unique_ptr<CLumType> bare = TypeOf(IsotropicDataSet(1000.0f));
    CLum behind(CVector3D(5, 1, 3.2), bare.get());
    s.mode.GetLums().Add(&behind, 1.0f, 0);
    ASSERT_EQ(s.Run(), 1) << s.code;
    EXPECT_NEAR(s.Value(0, 0), ExpectedUGR(kIsoCd, kPi / 16, 20.0, 2.86, s.Background()),
                kRatingTol);
    EXPECT_EQ(LumTypeWithoutLuminousArea(s.mode), bare.get());
}

TEST(UnifiedGlareRating, LumTypeWithoutLuminousAreaIsNullWhenEveryTypeHasOne) {
    UgrScene s;
    EXPECT_EQ(LumTypeWithoutLuminousArea(s.mode), nullptr);
    CSwiMod empty;
    EXPECT_EQ(LumTypeWithoutLuminousArea(empty), nullptr);
}

// A flat panel level with the eye is seen edge-on: its luminous area shows
// none of itself, and the rating stops with the code of a luminous area too
// small, as a luminaire without one does, whole or in sub-sources. A
// centimetre lower or higher the panel is rated.
TEST(UnifiedGlareRating, AFlatPanelAtTheEyesHeightIsSeenEdgeOn) {
    for (const int16_t subSources : {0, 1}) {
        UgrScene s;
        s.type->GetLumDat()->SetOpticalShape(CLumShape{kShapeBox, {0.6f, 0.6f, 0.0f}});
        s.lum.SetPosition(CVector3D(5, 6, UgrScene::kUgrEye.z), 0);
        EXPECT_EQ(s.Run(subSources), 0) << subSources;
        EXPECT_EQ(s.code, kCalcErrorTinyLuminousArea) << subSources;
        for (const float offset : {-0.01f, 0.01f}) {
            s.lum.SetPosition(CVector3D(5, 6, UgrScene::kUgrEye.z + offset), 0);
            s.calc->Invalidate(1);
            EXPECT_EQ(s.Run(subSources), 1) << subSources << ", " << offset << ": " << s.code;
        }
    }
}

// The rating takes every sub-source as an equal part of the luminous area,
// so an eye nearer the area than 1200 even cells resolve is refused (code
// 2), not rated from cells of unequal size. The illuminance there is
// computed, from cells graded by their distance: the disc's light per area
// times the solid angle it fills.
TEST(UnifiedGlareRating, AnEyeAtALuminousAreaIsRefusedWhereIlluminanceIsComputed) {
    UgrScene s;
    const float gap = 0.01f;
    s.lum.SetPosition(UgrScene::kUgrEye + CVector3D(0, 0, gap), 0);
    EXPECT_EQ(s.Run(1), 0);
    EXPECT_EQ(s.code, kCalcErrorTooManySubSources);
    const CVector3D up(0, 0, 1);
    s.SetKind(CalcKind::Illuminance, &up);
    ASSERT_EQ(s.Run(1), 1) << s.code;
    const double radius = 0.25, disc = kPi * radius * radius;
    const double solidAngle = 2 * kPi * (1 - gap / std::hypot(gap, radius));
    EXPECT_NEAR(s.Value(0, 0), kIsoCd / disc * solidAngle, 0.04 * kIsoCd / disc * solidAngle);
}

TEST(UnifiedGlareRating, WithoutARoomIsRefused) {
    UgrScene s;
    s.mode.SetRoom(nullptr);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.code, kCalcErrorNoRoom);
    EXPECT_EQ(s.calc->GetResultsValid(), 0);
}

// A definition that asks for direct light only still gets the room solved
// for its background luminance.
TEST(UnifiedGlareRating, SolvesTheRoomItNeeds) {
    UgrScene s;
    CCalcDef def = s.Definition();
    def.SetResultType(static_cast<int16_t>(ResultType::Direct));
    s.Redefine(def);
    ASSERT_EQ(s.Run(), 1) << s.code;
    EXPECT_TRUE(s.mode.GetRoomResults()->IsComputed());
    EXPECT_GT(s.Value(0, 0), 0.0f);
}

} // namespace
