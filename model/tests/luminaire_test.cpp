// Luminaires: mirror copies by symmetry and aiming convention, moving and
// aiming through any placement, the box test by housing shape, power and
// fluxes against their integrals, and the record of every version with its
// malformed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/testing/missing_input.h"
#include "base/testing/record_io.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/testing/brightest_direction.h"
#include "model/tests/lum_match.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

// Angles, radians.
constexpr double kAngleTolerance = 1e-9;
// The zone sum of the downward flux against the integral: one-degree zones
// and five-degree sectors over a one-degree table.
constexpr double kZoneSumTolerance = 2e-4;

// The aim point of placement i lies on its downward axis.
::testing::AssertionResult AimsAtItsPoint(const CLum& lum, int i) {
    return AimsAt(lum, i, lum.GetAimPoint(i));
}

struct MirrorCase {
    const char* name;
    int16_t convention;
    double rot[4], tilt90[4], tilt0[4];
    friend void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }
};

// A luminaire at (2, 1, 3) with angles (0.3, 0.2, 0.1, 0) and symmetry 3
// about x = 5 and y = 4: own, x, y and xy copy.
const MirrorCase kMirrorCases[] = {
    {"convention_1",
     1,
     {0.3, kPi - 0.3, -0.3, 0.3 - kPi},
     {0.2, 0.2, 0.2, 0.2},
     {0.1, -0.1, -0.1, 0.1}},
    {"convention_2",
     2,
     {0.3, -0.3, kPi - 0.3, 0.3 - kPi},
     {0.2, -0.2, -0.2, 0.2},
     {0.1, 0.1, 0.1, 0.1}},
};

class MirrorTest : public ::testing::TestWithParam<MirrorCase> {};

} // namespace

TEST_P(MirrorTest, SymmetryThreeGivesTheMirroredPlacements) {
    const MirrorCase& c = GetParam();
    auto type = TypeOf(nullptr, c.convention);
    CLum lum(CVector3D(2, 1, 3), type.get());
    lum.SetAngles(0.3, 0.2, 0.1, 0);
    ASSERT_TRUE(lum.SetSymmetry(3, 5, 4));
    ASSERT_EQ(lum.GetPlacementCount(), 4);
    const CVector3D positions[4] = {{2, 1, 3}, {8, 1, 3}, {2, 7, 3}, {8, 7, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(lum.GetPosition(i), positions[i])) << i;
        EXPECT_NEAR(lum.GetRot(i), c.rot[i], kAngleTolerance) << i;
        EXPECT_NEAR(lum.GetTilt90(i), c.tilt90[i], kAngleTolerance) << i;
        EXPECT_NEAR(lum.GetTilt0(i), c.tilt0[i], kAngleTolerance) << i;
        EXPECT_EQ(lum.GetSpin(i), 0.0) << i;
        EXPECT_EQ(lum.GetAimMode(i), kAimByAngles);
    }
    // Back to no symmetry: the copies go.
    ASSERT_TRUE(lum.SetSymmetry(0, 5, 4));
    EXPECT_EQ(lum.GetPlacementCount(), 1);
    EXPECT_TRUE(Near(lum.GetPosition(0), positions[0]));
}

INSTANTIATE_TEST_SUITE_P(Luminaire, MirrorTest, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Luminaire, PositionGivenForAnyPlacementMovesPlacementZero) {
    CLum x(CVector3D(0, 0, 0), nullptr);
    ASSERT_TRUE(x.SetSymmetry(1, 5, 0));
    ASSERT_TRUE(x.SetPosition(CVector3D(8, 1, 3), 1));
    EXPECT_TRUE(Near(x.GetPosition(0), CVector3D(2, 1, 3)));
    EXPECT_TRUE(Near(x.GetPosition(1), CVector3D(8, 1, 3)));

    CLum y(CVector3D(0, 0, 0), nullptr);
    ASSERT_TRUE(y.SetSymmetry(2, 0, 4));
    ASSERT_TRUE(y.SetPosition(CVector3D(2, 7, 3), 1));
    EXPECT_TRUE(Near(y.GetPosition(0), CVector3D(2, 1, 3)));

    CLum both(CVector3D(0, 0, 0), nullptr);
    ASSERT_TRUE(both.SetSymmetry(3, 5, 4));
    ASSERT_TRUE(both.SetPosition(CVector3D(8, 7, 3), 3));
    EXPECT_TRUE(Near(both.GetPosition(0), CVector3D(2, 1, 3)));
    ASSERT_TRUE(both.SetPosition(CVector3D(2, 7, 3), 2));
    EXPECT_TRUE(Near(both.GetPosition(0), CVector3D(2, 1, 3)));
    EXPECT_TRUE(Near(both.GetPosition(1), CVector3D(8, 1, 3)));
}

TEST(Luminaire, APlacementItDoesNotHaveIsRefused) {
    CLum lum(CVector3D(1, 2, 3), nullptr);
    ASSERT_TRUE(lum.SetSymmetry(1, 5, 0));
    EXPECT_FALSE(lum.SetPosition(CVector3D(9, 9, 9), 2));
    EXPECT_FALSE(lum.SetPosition(CVector3D(9, 9, 9), -1));
    EXPECT_FALSE(lum.SetAimPoint(CVector3D(9, 9, 0), 0, 2));
    EXPECT_FALSE(lum.SetSymmetry(4, 0, 0));
    EXPECT_EQ(lum.GetSymmetry(), 1);
    EXPECT_TRUE(Near(lum.GetPosition(0), CVector3D(1, 2, 3)));
    EXPECT_EQ(lum.GetAimMode(0), kAimByAngles);
    // A bad index of an accessor answers for placement 0.
    EXPECT_TRUE(Near(lum.GetPosition(7), CVector3D(1, 2, 3)));
}

TEST(Luminaire, AimedCopiesAimAtTheMirroredPointsAfterMoves) {
    for (int16_t convention : {1, 2}) {
        auto type = TypeOf(nullptr, convention);
        CLum lum(CVector3D(2, 1, 3), type.get());
        ASSERT_TRUE(lum.SetAimPoint(CVector3D(3, 2.5, 0), 0.4, 0));
        ASSERT_TRUE(lum.SetSymmetry(3, 5, 4));
        const CVector3D aims[4] = {{3, 2.5, 0}, {7, 2.5, 0}, {3, 5.5, 0}, {7, 5.5, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lum.GetAimMode(i), kAimAtPoint);
            EXPECT_TRUE(Near(lum.GetAimPoint(i), aims[i])) << i;
            EXPECT_TRUE(AimsAtItsPoint(lum, i)) << "convention " << convention;
            EXPECT_NEAR(lum.GetSpin(i), 0.4, kAngleTolerance);
        }
        // Moved, each placement turns towards its own point again, with
        // the tilt where the type's convention puts it.
        ASSERT_TRUE(lum.SetPosition(CVector3D(1, 0.5, 4), 0));
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(AimsAtItsPoint(lum, i)) << "convention " << convention;
            EXPECT_EQ(convention == 1 ? lum.GetTilt0(i) : lum.GetTilt90(i), 0.0);
        }
        // Aiming given for the xy copy.
        ASSERT_TRUE(lum.SetAimPoint(CVector3D(6, 6, 0), 0, 3));
        EXPECT_TRUE(Near(lum.GetAimPoint(0), CVector3D(4, 2, 0)));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(AimsAtItsPoint(lum, i));
        lum.ClearAimPoints();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lum.GetAimMode(i), kAimByAngles);
    }
}

TEST(Luminaire, CopyAimingBySymmetry) {
    auto type = TypeOf(nullptr, 1);
    CLum source(CVector3D(0, 0, 5), type.get());
    source.SetAngles(0.5, 0.25, -0.125, 1.0);
    ASSERT_TRUE(source.SetSymmetry(1, 3, 0));

    // Same symmetry: each placement takes the matching orientation, keeps
    // its own position.
    CLum same(CVector3D(1, 1, 4), type.get());
    ASSERT_TRUE(same.SetSymmetry(1, 3, 0));
    same.CopyAiming(source);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(same.GetRot(i), source.GetRot(i));
        EXPECT_EQ(same.GetTilt90(i), source.GetTilt90(i));
        EXPECT_EQ(same.GetTilt0(i), source.GetTilt0(i));
        EXPECT_EQ(same.GetSpin(i), source.GetSpin(i));
    }
    EXPECT_TRUE(Near(same.GetPosition(1), CVector3D(5, 1, 4)));

    // Another symmetry: placement 0's angles, mirrored anew.
    CLum other(CVector3D(1, 1, 4), type.get());
    other.CopyAiming(source);
    EXPECT_NEAR(other.GetRot(0), 0.5, kAngleTolerance);
    EXPECT_NEAR(other.GetTilt0(0), -0.125, kAngleTolerance);
    EXPECT_EQ(other.GetPlacementCount(), 1);
}

TEST(Luminaire, CopiesAndEquality) {
    auto type = TypeOf(IsotropicDataSet(1000));
    CLum a(CVector3D(1, 2, 3), type.get());
    a.SetAngles(0.1, 0.2, 0.3, 0.4);
    ASSERT_TRUE(a.SetSymmetry(2, 0, 6));
    a.SetQuantity(3);
    a.SetRoadGenerated(1);
    const float flux = a.GetDownwardFlux(1);

    CLum b(a);
    EXPECT_TRUE(b.IsEqual(a));
    EXPECT_NE(&b.GetPlacement(1), &a.GetPlacement(1));
    EXPECT_EQ(b.GetDownwardFlux(1), flux);
    b.SetQuantity(2);
    EXPECT_FALSE(b.IsEqual(a));
    b = a;
    EXPECT_TRUE(b.IsEqual(a));
    b = std::as_const(b); // assigned to itself
    EXPECT_TRUE(b.IsEqual(a));
    b.SetAngles(0.1, 0.2, 0.3, 0.5);
    EXPECT_FALSE(b.IsEqual(a));

    const CLum fresh;
    EXPECT_EQ(fresh.GetArrangementFlag(), 1);
    EXPECT_EQ(fresh.GetQuantity(), 1);
    EXPECT_EQ(CLum(CVector3D(), nullptr).GetArrangementFlag(), 0);
}

// --- box ------------------------------------------------------------------------------------

TEST(Luminaire, BoxTestByHousingShape) {
    auto* d = IsotropicDataSet(1000);
    auto type = TypeOf(d);
    CLum lum(CVector3D(1, 1, 1), type.get());
    const CVector3D lo(0, 0, 0);
    const auto shape = [&](int16_t kind, float a, float b) {
        d->SetGeometry(CLumShape{kind, {a, b, 0.0f}});
    };

    shape(kShapeNone, 0, 0);
    EXPECT_TRUE(lum.IsInsideBox(lo, CVector3D(1, 1, 1)));
    EXPECT_FALSE(lum.IsInsideBox(lo, CVector3D(0.99f, 2, 2)));

    shape(kShapeSphere, 0.4f, 0);
    EXPECT_TRUE(lum.IsInsideBox(lo, CVector3D(1.2f, 1.2f, 1)));
    EXPECT_FALSE(lum.IsInsideBox(lo, CVector3D(1.19f, 2, 2)));

    // A cylinder standing upright reaches its radius sideways only; laid on
    // its side (Tilt90 a quarter turn) it reaches up and down as well.
    shape(kShapeCylinder, 0.4f, 0.1f);
    EXPECT_TRUE(lum.IsInsideBox(CVector3D(0.8f, 0.8f, 1), CVector3D(1.2f, 1.2f, 1)));
    lum.SetAngles(0, kPi / 2, 0, 0);
    EXPECT_FALSE(lum.IsInsideBox(CVector3D(0.8f, 0.8f, 1), CVector3D(1.2f, 1.2f, 1)));
    EXPECT_TRUE(lum.IsInsideBox(CVector3D(1, 0.8f, 0.8f), CVector3D(1, 1.2f, 1.2f)));

    // A box 1.2 m along local x, 0.3 m along y: turned by Rot a quarter, the
    // long side lies along y.
    shape(kShapeBox, 1.2f, 0.3f);
    lum.SetAngles(0, 0, 0, 0);
    const CVector3D wideLo(0.4f, 0.85f, 1), wideHi(1.6f, 1.15f, 1);
    EXPECT_TRUE(lum.IsInsideBox(wideLo, wideHi));
    lum.SetAngles(kPi / 2, 0, 0, 0);
    EXPECT_FALSE(lum.IsInsideBox(wideLo, wideHi));
    EXPECT_TRUE(lum.IsInsideBox(CVector3D(0.85f, 0.4f, 1), CVector3D(1.15f, 1.6f, 1)));

    // Every placement must pass: the mirror copy at x = 3 is outside.
    shape(kShapeNone, 0, 0);
    ASSERT_TRUE(lum.SetSymmetry(1, 2, 0));
    EXPECT_FALSE(lum.IsInsideBox(lo, CVector3D(2, 2, 2)));
    EXPECT_TRUE(lum.IsInsideBox(lo, CVector3D(3, 2, 2)));
}

// --- power and flux ---------------------------------------------------------------------------

TEST(Luminaire, PowerOfAllPlacementsAndTheQuantity) {
    auto* d = IsotropicDataSet(1000);
    auto type = TypeOf(d);
    CLum lum(CVector3D(), type.get());
    EXPECT_FALSE(lum.IsPowerKnown());
    d->SetPowerConsumption(36.0f);
    EXPECT_TRUE(lum.IsPowerKnown());
    ASSERT_TRUE(lum.SetSymmetry(3, 1, 1));
    lum.SetQuantity(2);
    EXPECT_EQ(lum.GetTotalPower(), 288.0f);
    lum.SetQuantity(0);
    EXPECT_EQ(lum.GetTotalPower(), 0.0f);
    EXPECT_EQ(CLum().GetTotalPower(), 0.0f);
}

namespace {

struct FluxCase {
    const char* name;
    bool lambertian;
    double rot, tilt90, tilt0;
    friend void PrintTo(const FluxCase& c, std::ostream* os) { *os << c.name; }
};

// Downward flux = lamp flux × lamps / 1000 × the integral of I over the
// lower hemisphere: 2π·I for an isotropic source however it is turned;
// π·I0·(1 + cos α)/2 for a Lambertian one whose axis is α from the nadir
// (cos α = cos Tilt90 · cos Tilt0).
const FluxCase kFluxCases[] = {
    {"isotropic", false, 0, 0, 0},
    {"isotropic_tilted", false, 0.3, 0.7, -0.4},
    {"lambertian_down", true, 0, 0, 0},
    {"lambertian_down_turned", true, 1.1, 0, 0},
    {"lambertian_tilted", true, 0.3, 0.7, -0.4},
    {"lambertian_sideways", true, 0, kPi / 2, 0},
    {"lambertian_up", true, 0, kPi, 0},
};

class FluxTest : public ::testing::TestWithParam<FluxCase> {};

} // namespace

TEST_P(FluxTest, DownwardFluxIsTheIntegralBelowTheHorizon) {
    const FluxCase& c = GetParam();
    const float lampFlux = 2500.0f;
    const int16_t lamps = 2;
    auto type = TypeOf(c.lambertian ? LambertianDataSet(lampFlux, lamps)
                                    : IsotropicDataSet(lampFlux, lamps));
    CLum lum(CVector3D(1, 2, 3), type.get());
    lum.SetAngles(c.rot, c.tilt90, c.tilt0, 0);
    const double scale = lampFlux * lamps / 1000.0;
    const double whole = c.lambertian ? kPi * kPeakPerKlm : 2 * kPi * kIsotropicPerKlm;
    const double share = c.lambertian ? (1 + std::cos(c.tilt90) * std::cos(c.tilt0)) / 2 : 1.0;
    EXPECT_NEAR(lum.GetDownwardFlux(0), scale * whole * share, scale * whole * kZoneSumTolerance);
}

INSTANTIATE_TEST_SUITE_P(Luminaire, FluxTest, ::testing::ValuesIn(kFluxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Luminaire, DownwardFluxIsCachedUntilTheLuminaireChanges) {
    auto* d = IsotropicDataSet(1000);
    auto type = TypeOf(d);
    CLum lum(CVector3D(), type.get());
    const float once = lum.GetDownwardFlux(0);
    EXPECT_NEAR(once, 500.0, 500.0 * kZoneSumTolerance);
    d->SetLampFlux(2000.0f); // the data set is not watched: the cache answers
    EXPECT_EQ(lum.GetDownwardFlux(0), once);
    lum.SetQuantity(3);
    EXPECT_NEAR(lum.GetDownwardFlux(0), 3000.0, 3000.0 * kZoneSumTolerance);
    lum.SetQuantity(0);
    EXPECT_EQ(lum.GetDownwardFlux(0), 0.0f);
    EXPECT_EQ(lum.GetUpwardFlux(0), 0.0f);
    EXPECT_EQ(lum.GetUpwardLightRatio(0), 0.0f);
    // A placement the luminaire does not have has no flux.
    EXPECT_EQ(lum.GetDownwardFlux(1), 0.0f);
}

TEST(Luminaire, UpwardFluxAndRatioOfAnIsotropicSource) {
    // Light output ratio 1: half of the 1000 lm goes up.
    auto type = TypeOf(IsotropicDataSet(1000));
    CLum lum(CVector3D(), type.get());
    EXPECT_NEAR(lum.GetUpwardFlux(0), 500.0, 500.0 * kZoneSumTolerance);
    EXPECT_NEAR(lum.GetUpwardLightRatio(0), 0.5, kZoneSumTolerance);
    // Facing up, the Lambertian source sends everything up.
    auto up = TypeOf(LambertianDataSet(1000));
    CLum turned(CVector3D(), up.get());
    turned.SetAngles(0, kPi, 0, 0);
    EXPECT_NEAR(turned.GetUpwardLightRatio(0), 1.0, kZoneSumTolerance);
}

TEST_P(FluxTest, UpwardFluxIsTheIntegralAboveTheHorizon) {
    const FluxCase& c = GetParam();
    auto type = TypeOf(c.lambertian ? LambertianDataSet(1000.0f) : IsotropicDataSet(1000.0f));
    CLum lum(CVector3D(1, 2, 3), type.get());
    lum.SetAngles(c.rot, c.tilt90, c.tilt0, 0);
    const double whole = c.lambertian ? kPi * kPeakPerKlm : 2 * kPi * kIsotropicPerKlm;
    const double share = c.lambertian ? (1 - std::cos(c.tilt90) * std::cos(c.tilt0)) / 2 : 1.0;
    EXPECT_NEAR(lum.GetUpwardFlux(0), whole * share, whole * kZoneSumTolerance);
    EXPECT_GE(lum.GetUpwardFlux(0), 0.0f);
    EXPECT_GE(lum.GetUpwardLightRatio(0), 0.0f);
}

TEST(Luminaire, ADownlightHasNoUpwardFlux) {
    // 1000 lm, light output ratio 0.9425 stored as 0.94: the rounded ratio
    // must not show as -2.5 lm of upward light.
    auto* d = LambertianDataSet(1000.0f);
    ASSERT_FLOAT_EQ(d->GetLightOutputRatio(), 0.94f);
    auto type = TypeOf(d);
    CLum lum(CVector3D(0, 0, 3), type.get());
    // The table's cos 90° is 6e-17, not 0: a trace of light, never less.
    EXPECT_GE(lum.GetUpwardFlux(0), 0.0f);
    EXPECT_LT(lum.GetUpwardFlux(0), 1e-9f);
    EXPECT_GE(lum.GetUpwardLightRatio(0), 0.0f);
    EXPECT_LT(lum.GetUpwardLightRatio(0), 1e-12f);
    EXPECT_NEAR(lum.GetDownwardFlux(0), 1000.0 * kPi * kPeakPerKlm / 1000.0,
                kPi * kPeakPerKlm * kZoneSumTolerance);
}

namespace {

// Reads the intensity table of a type C IES file with TILT=NONE and one
// lamp into a data set of one lamp of lampFlux lm: only for the shared
// sample below; the program's own reader is elsewhere.
bool ReadSampleIes(const std::filesystem::path& file, float lampFlux, CLumDat& d) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line) && line.rfind("TILT=NONE", 0) != 0) {
    }
    double lamps = 0, lumens = 0, multiplier = 0, nv = 0, nh = 0, type = 0, skip = 0;
    if (!(in >> lamps >> lumens >> multiplier >> nv >> nh >> type) || lamps != 1 || type != 1)
        return false;
    for (int i = 0; i < 7; ++i) // units, width, length, height, ballast, future, watts
        in >> skip;
    std::vector<double> cones(static_cast<size_t>(nv)), planes(static_cast<size_t>(nh));
    for (double& v : cones)
        in >> v;
    for (double& v : planes)
        in >> v;
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, std::vector<double>(planes.size()),
              std::vector<double>(cones.size()), [](double, double) { return 0.0; });
    for (size_t j = 0; j < planes.size(); ++j)
        d.GetPlaneAngles()[j] = planes[j] * kPi / 180;
    for (size_t i = 0; i < cones.size(); ++i)
        d.GetConeAngles()[i] = cones[i] * kPi / 180;
    for (size_t j = 0; j < planes.size(); ++j)
        for (size_t i = 0; i < cones.size(); ++i) {
            double candela = 0;
            in >> candela;
            d.GetRow(static_cast<int16_t>(i))[j] =
                static_cast<float>(candela * multiplier * 1000.0 / lampFlux);
        }
    d.UpdateTableFlags();
    d.SetLampFlux(lampFlux);
    d.ComputeCIECodes();
    return static_cast<bool>(in);
}

} // namespace

TEST(Luminaire, AMeasuredDownlightHasNoUpwardFlux) {
    // echowuzangye-CU/3.IES: 13 359.57 lm in all, nothing above 90°.
    const std::filesystem::path file =
        std::filesystem::path(ORV_TESTDATA_DIR) / "ies" / "echowuzangye-CU" / "3.IES";
    if (!std::filesystem::exists(file))
        MISSING_TEST_INPUT() << "no shared sample " << file;
    auto* d = new CLumDat;
    auto type = TypeOf(d);
    ASSERT_TRUE(ReadSampleIes(file, 13359.57f, *d));
    CLum lum(CVector3D(0, 0, 3), type.get());
    EXPECT_EQ(lum.GetUpwardFlux(0), 0.0f);
    EXPECT_EQ(lum.GetUpwardLightRatio(0), 0.0f);
    EXPECT_NEAR(lum.GetDownwardFlux(0), 13359.57, 13359.57 * 2e-3);
}

// --- the body frame ----------------------------------------------------------------------------

namespace {

// The B angle of the body tests.
constexpr double kBodyBAngle = 30 * kDeg;
// The body's axis against the searched beam, radians: the search ends at
// steps of 1e-6 rad; a body drawn as before, with the B angle taken off
// Tilt90, misses by 0.055 rad under Tilt0 20° and by 0.72 rad (a quarter
// turn in plan) under Spin 90°.
constexpr double kBeamTolerance = 1e-3;

// Placement angles, degrees.
struct BodyCase {
    const char* name;
    double rot, tilt90, tilt0, spin;
    friend void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }
};

const BodyCase kBodyCases[] = {
    {"upright", 0, 0, 0, 0},      {"rot_90", 90, 0, 0, 0},  {"tilt90_38_7", 0, 38.7, 0, 0},
    {"tilt0_20", 0, 0, 20, 0},    {"spin_90", 0, 0, 0, 90}, {"spin_90_tilt0_20", 0, 0, 20, 90},
    {"all_four", 30, 20, 25, 40},
};

class BodyFrameTest : public ::testing::TestWithParam<BodyCase> {};

// Whether every placement's body points along the beam the calculation
// gives it, and turns about the luminaire's own C0-C180 axis.
void ExpectBodiesAlongTheirBeams(const CLum& lum, double bAngle) {
    for (int i = 0; i < lum.GetPlacementCount(); ++i) {
        const CPlacement& placement = lum.GetPlacement(i);
        const CPlacement body = lum.GetBodyFrame(i);
        const CVector3D beam = BrightestDirection(lum, i);
        EXPECT_LT(AngleBetween(body.VectorToWorld(CVector3D(0, 0, -1)), beam), kBeamTolerance)
            << "placement " << i;
        EXPECT_NEAR(AngleBetween(placement.VectorToWorld(CVector3D(0, 0, -1)), beam), bAngle,
                    kBeamTolerance)
            << "the mounting axis of placement " << i;
        EXPECT_TRUE(Near(body.VectorToWorld(CVector3D(0, 1, 0)),
                         placement.VectorToWorld(CVector3D(0, 1, 0))))
            << "placement " << i;
        EXPECT_TRUE(Near(body.GetPosition(), placement.GetPosition())) << "placement " << i;
    }
}

} // namespace

TEST_P(BodyFrameTest, TheBodyPointsWhereItsTypeSendsTheMostLight) {
    const BodyCase& c = GetParam();
    auto* d = AxialSpotDataSet();
    d->SetBAngle(kBodyBAngle);
    auto type = TypeOf(d);
    CLum lum(CVector3D(5, 5, 10), type.get());
    lum.SetAngles(c.rot * kDeg, c.tilt90 * kDeg, c.tilt0 * kDeg, c.spin * kDeg);
    // The mirror copies have angles of their own: each body follows its beam.
    ASSERT_TRUE(lum.SetSymmetry(kMirrorXY, 3, 4));
    ExpectBodiesAlongTheirBeams(lum, kBodyBAngle);
}

INSTANTIATE_TEST_SUITE_P(Luminaire, BodyFrameTest, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Luminaire, TheSharedSpotFilesBodyPointsAlongItsBeam) {
    // photometric-viewer-ies95/metric_units.ies: an axial spot of 2200 cd,
    // one plane of 37 angles every 2.5°, given the B angle 30°.
    const std::filesystem::path file = std::filesystem::path(ORV_TESTDATA_DIR) / "ies" /
                                       "photometric-viewer-ies95" / "metric_units.ies";
    if (!std::filesystem::exists(file))
        MISSING_TEST_INPUT() << "no shared sample " << file;
    auto* d = new CLumDat;
    auto type = TypeOf(d);
    ASSERT_TRUE(ReadSampleIes(file, 1000.0f, *d));
    // One plane: the same in every plane.
    d->SetSymmetryCodePlanes(kSymRotational, 0);
    d->UpdateTableFlags();
    d->SetBAngle(kBodyBAngle);
    CLum lum(CVector3D(0, 0, 10), type.get());
    lum.SetAngles(0, 0, 20 * kDeg, 90 * kDeg);
    ExpectBodiesAlongTheirBeams(lum, kBodyBAngle);
}

TEST(Luminaire, BoxTestTakesTheBodyFrameOfABAngleType) {
    // A bar housing 2 m along local x, 0.2 m across, B angle 30°, at
    // (5, 5, 3). With Spin 90° its light exit runs from y = 5 − 0.866,
    // z = 3.5 to y = 5 + 0.866, z = 2.5 (x = 5 ± 0.1); with Tilt0 20° as well
    // from y = 5 − 0.643, z = 3.766 to y = 5 + 0.643, z = 2.234. With the B
    // angle taken off Tilt90 it lay level along y, 2 m long (with Tilt0 20°
    // as well: 1.88 m along y and 0.59 m high).
    auto* d = AxialSpotDataSet();
    d->SetGeometry(CLumShape{kShapeBox, {2.0f, 0.2f, 0.2f}});
    d->SetBAngle(kBodyBAngle);
    auto type = TypeOf(d);
    CLum lum(CVector3D(5, 5, 3), type.get());
    const struct {
        const char* name;
        double tilt0, spin; // degrees
        CVector3D lo, hi;
        bool inside;
    } cases[] = {
        {"spin: between walls 1.8 m apart", 0, 90, {4.8, 4.1, 2}, {5.2, 5.9, 3.6}, true},
        {"spin: under a ceiling 0.3 m above", 0, 90, {4, 3.9, 2}, {6, 6.1, 3.3}, false},
        {"spin: on a floor 0.4 m below", 0, 90, {4, 3.9, 2.6}, {6, 6.1, 4}, false},
        {"spin, tilt0: between walls 1.4 m apart", 20, 90, {4.8, 4.3, 2}, {5.2, 5.7, 3.8}, true},
        {"spin, tilt0: in a slot 1 m high", 20, 90, {4, 4, 2.5}, {6, 6, 3.5}, false},
    };
    for (const auto& c : cases) {
        lum.SetAngles(0, 0, c.tilt0 * kDeg, c.spin * kDeg);
        EXPECT_EQ(lum.IsInsideBox(c.lo, c.hi), c.inside) << c.name;
    }
}

// --- the record ---------------------------------------------------------------------------------

namespace {

struct LumRecord {
    int32_t id = 1;
    int16_t tag = CLum::kArchiveTag;
    int16_t symmetry = 1;
    float xOrigin = 5, yOrigin = 4;
    int16_t count = 2;
    int32_t placementIds[4] = {2, 3, 0, 0};
    int16_t flag = 1;
    int32_t typeId = 0, arrangementId = 0;
    int16_t quantity = 3, road = 1;
    // Positions of the placement records, by slot.
    CVector3D positions[4] = {{2, 1, 3}, {8, 1, 3}, {2, 7, 3}, {8, 7, 3}};
    int16_t placementTag = CPlacement::kArchiveTag;
};

RawImage& AppendLum(RawImage& r, const LumRecord& l) {
    r.Record(l.id, l.tag).Short(0).Short(l.symmetry).Float(l.xOrigin).Float(l.yOrigin);
    r.Short(l.count);
    for (int32_t id : l.placementIds)
        r.Long(id);
    r.Short(l.flag).Long(l.typeId).Long(l.arrangementId);
    if (l.tag >= 6202)
        r.Short(l.quantity);
    if (l.tag >= 6203)
        r.Short(l.road);
    for (int i = 0; i < 4; ++i) {
        if (l.placementIds[i] == 0)
            continue;
        const CVector3D& p = l.positions[i];
        r.Record(l.placementIds[i], l.placementTag).Vector(p.x, p.y, p.z);
        r.Double(0).Double(0).Double(0).Double(0).Short(0);
    }
    return r;
}

Bytes LumImage(const LumRecord& l) {
    RawImage r;
    r.Long(l.id);
    return AppendLum(r, l).Get();
}

} // namespace

TEST(LuminaireRecord, CurrentVersionRoundTripsByteForByte) {
    const LumRecord l;
    const auto lum = ReadOwned<CLum>(LumImage(l));
    ASSERT_NE(lum, nullptr);
    EXPECT_EQ(lum->GetSymmetry(), 1);
    EXPECT_EQ(lum->GetXOrigin(), 5.0f);
    EXPECT_EQ(lum->GetYOrigin(), 4.0f);
    ASSERT_EQ(lum->GetPlacementCount(), 2);
    EXPECT_TRUE(Near(lum->GetPosition(1), CVector3D(8, 1, 3)));
    EXPECT_EQ(lum->GetArrangementFlag(), 1);
    EXPECT_EQ(lum->GetQuantity(), 3);
    EXPECT_EQ(lum->IsRoadGenerated(), 1);
    EXPECT_EQ(lum->GetLumType(), nullptr);
    EXPECT_EQ(WriteOwned(*lum), LumImage(l));
}

TEST(LuminaireRecord, OlderVersions) {
    LumRecord v1;
    v1.tag = 6201;
    const auto a = ReadOwned<CLum>(LumImage(v1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetQuantity(), 1);
    EXPECT_EQ(a->IsRoadGenerated(), 0);
    // Symmetry 1 keeps the X origin; the Y origin is not used and becomes 0.
    EXPECT_EQ(a->GetXOrigin(), 5.0f);
    EXPECT_EQ(a->GetYOrigin(), 0.0f);

    LumRecord v2;
    v2.tag = 6202;
    v2.symmetry = 2;
    v2.xOrigin = 3;
    const auto b = ReadOwned<CLum>(LumImage(v2));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetQuantity(), 3);
    EXPECT_EQ(b->IsRoadGenerated(), 0);
    EXPECT_EQ(b->GetXOrigin(), 0.0f);
    EXPECT_EQ(b->GetYOrigin(), 4.0f);

    // Written back as the current version.
    LumRecord current = v2;
    current.tag = CLum::kArchiveTag;
    current.xOrigin = 0;
    current.road = 0;
    EXPECT_EQ(WriteOwned(*b), LumImage(current));
}

TEST(LuminaireRecord, TypeAndArrangementTravelWithTheFirstReference) {
    auto type = TypeOf(IsotropicDataSet(1200), 2);
    type->SetName("Wall washer");
    CArr arr;
    arr.SetName("Row");
    arr.SetRoadGenerated(1);
    arr.SetLumType(type.get());
    CLum lum(CVector3D(1, 2, 3), type.get());
    lum.SetArrangement(&arr);
    lum.SetQuantity(2);
    lum.SetRoadGenerated(1);
    ASSERT_TRUE(lum.SetSymmetry(3, 4, 5));

    const Bytes image = WriteOwned(lum);
    ImageReader r(image);
    CLum* raw = nullptr;
    ASSERT_TRUE(ReadOwnedReference(r.ar, raw));
    std::unique_ptr<CLum> back(raw);
    // The luminaire only refers to them: their owners claim them.
    ASSERT_NE(back->GetLumType(), nullptr);
    ASSERT_NE(back->GetArrangement(), nullptr);
    ASSERT_TRUE(r.ar.Claim(back->GetLumType()) && r.ar.Claim(back->GetArrangement()));
    std::unique_ptr<CLumType> ownedType(back->GetLumType());
    std::unique_ptr<CArr> ownedArr(back->GetArrangement());
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
    EXPECT_EQ(r.ar.GetRemaining(), 0);
    EXPECT_EQ(ownedType->GetName(), "Wall washer");
    EXPECT_EQ(ownedArr->GetName(), "Row");
    EXPECT_EQ(ownedArr->GetLumType(), ownedType.get());
    EXPECT_EQ(back->GetPlacementCount(), 4);
    EXPECT_TRUE(Near(back->GetPosition(3), CVector3D(7, 8, 3)));
    EXPECT_EQ(back->IsRoadGenerated(), 1);
    EXPECT_EQ(WriteOwned(*back), image);
}

TEST(LuminaireRecord, RoadFlagComesFromTheArrangement) {
    // The arrangement (id 1) is road generated; the luminaire's own flag 0.
    CArr arr;
    arr.SetRoadGenerated(1);
    CObjArchive w = RecordWriter();
    ASSERT_TRUE(arr.Write(w));
    LumRecord l;
    l.id = 7, l.placementIds[0] = 8, l.placementIds[1] = 9;
    l.arrangementId = 1;
    l.road = 0;
    RawImage r;
    r.Long(7);
    AppendLum(r, l).Raw(ImageOf(w));
    const Bytes image = r.Get();
    ImageReader in(image);
    CLum* raw = nullptr;
    ASSERT_TRUE(ReadOwnedReference(in.ar, raw));
    std::unique_ptr<CLum> lum(raw);
    ASSERT_TRUE(in.ar.Claim(lum->GetArrangement()));
    std::unique_ptr<CArr> owned(lum->GetArrangement());
    EXPECT_EQ(lum->IsRoadGenerated(), 1);
}

namespace {

std::vector<ImageCase> BadLums() {
    std::vector<ImageCase> cases;
    const auto add = [&](const char* name, LumRecord l) { cases.push_back({name, LumImage(l)}); };
    LumRecord l;
    l.count = 4; // with two placement ids
    add("count_4_with_two_placements", l);
    l = LumRecord();
    l.placementIds[2] = 4; // a third placement beyond the count
    add("placement_beyond_count", l);
    l = LumRecord();
    l.symmetry = 0; // two placements for no symmetry
    add("count_2_for_symmetry_0", l);
    l = LumRecord();
    l.symmetry = 5;
    add("symmetry_5", l);
    l = LumRecord();
    l.placementIds[1] = 0;
    add("placement_1_missing", l);
    l = LumRecord();
    l.placementTag = 5303;
    add("placement_tag_5303", l);
    l = LumRecord();
    l.typeId = 9; // no record follows
    add("type_without_record", l);
    l = LumRecord();
    l.typeId = 2; // names a placement
    add("type_id_of_a_placement", l);
    l = LumRecord();
    l.tag = 6204;
    add("tag_6204", l);
    l = LumRecord();
    l.tag = 6200;
    add("tag_6200", l);
    return cases;
}

class BadLumTest : public ::testing::TestWithParam<ImageCase> {};

} // namespace

TEST_P(BadLumTest, FailsTheLoad) {
    EXPECT_EQ(ReadOwned<CLum>(GetParam().image), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LuminaireRecord, BadLumTest, ::testing::ValuesIn(BadLums()), CaseName);

TEST(LuminaireRecord, ValidRecordOfTheBadCasesLoads) {
    EXPECT_NE(ReadOwned<CLum>(LumImage(LumRecord())), nullptr);
}

TEST(ListLum, StartsWithTheRoomAskedFor) {
    CListLum list(10);
    EXPECT_EQ(list.GetCapacity(), 10);
    EXPECT_EQ(list.GetCount(), 0);
    CLum a;
    EXPECT_TRUE(list.Add(&a));
    EXPECT_EQ(list.GetCapacity(), 10);
}
