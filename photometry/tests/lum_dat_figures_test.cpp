// Figures from the table: maximum intensities with their directions, the
// CIE flux code and zonal shares, luminance, I80/I88 and output ratios.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "photometry/round_angle.h"
#include "photometry/tests/table_builder.h"
#include "photometry/tests/table_flux.h"

namespace {

// Angles returned by the figures are rounded to 0.01 degree.
constexpr double kHundredthDeg = 0.01 * kDeg;
constexpr double kAngleTol = 1e-9;
// Flux shares from zone sums: midpoint sampling of 5° zones.
constexpr double kShareTol = 2e-3;

// True when the angle is a whole number of hundredths of a degree.
bool IsRoundedAngle(double a) {
    const double h = a / kHundredthDeg;
    return std::fabs(h - std::round(h)) < 1e-6;
}

} // namespace

TEST(MaxTableIntensity, FindsPeakAndItsDirection) {
    CLumDat d;
    // Peak 150 at C 40°, gamma 30°, on the table's grid.
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, Cover({0, 2 * kPi}, 10), Cover({0, kPi}, 5),
              [](double p, double g) {
                  return 100.0 + 50.0 * std::cos(p - 40 * kDeg) * std::cos(g - 30 * kDeg);
              });
    d.SetLumenBasis(2000.0f, 0);
    double c = -1, g = -1;
    EXPECT_NEAR(d.GetMaxTableIntensity(&c, &g), 75.0, 1e-4);
    EXPECT_NEAR(c, 40 * kDeg, kAngleTol);
    EXPECT_NEAR(g, 30 * kDeg, kAngleTol);
    EXPECT_TRUE(IsRoundedAngle(c) && IsRoundedAngle(g));
    EXPECT_NEAR(d.GetMaxTableIntensity(nullptr, nullptr), 75.0, 1e-4);
}

TEST(MaxTableIntensity, FirstOfEqualMaximaPlaneByPlane) {
    CLumDat d;
    const std::vector<double> planes = Cover({0, kPi}, 45), cones = Cover({0, kPi}, 45);
    // Equal maxima at (plane 3, cone 0) and (plane 1, cone 4): planes are
    // scanned first, so plane 1 wins.
    FillTable(d, kSystemCGamma, kSymC0C180, kSymNone, planes, cones, [&](double p, double g) {
        const bool peak = (p == planes[3] && g == cones[0]) || (p == planes[1] && g == cones[4]);
        return peak ? 500.0 : 10.0;
    });
    double c = -1, g = -1;
    EXPECT_EQ(d.GetMaxTableIntensity(&c, &g), 500.0f);
    EXPECT_NEAR(c, 45 * kDeg, kAngleTol);
    EXPECT_NEAR(g, 180 * kDeg, kAngleTol);
}

namespace {

struct PeakCase {
    const char* name;
    int16_t system;
    int16_t planeCode;
    double tiltDeg;
    double peakPlaneDeg, peakConeDeg; // in the table's angles
    double frameCDeg, frameGammaDeg;  // the direction the figure reports
};

// Expected frame directions worked out by hand: a tilt turns about the
// C0-C180 axis; B-beta (B, 0) is C 90, gamma B; a C90-C270 table reports
// the mirror image of its peak plane.
const PeakCase kPeakCases[] = {
    {"cgamma_untilted", kSystemCGamma, kSymNone, 0, 90, 30, 90, 30},
    {"cgamma_tilted_back_along_b", kSystemCGamma, kSymNone, 20, 90, 30, 90, 10},
    {"cgamma_c90c270_mirrored", kSystemCGamma, kSymC90C270, 0, 120, 30, 60, 30},
    {"bbeta_untilted", kSystemBBeta, kSymNone, 0, 30, 0, 90, 30},
    {"bbeta_tilted", kSystemBBeta, kSymNone, 10, 30, 0, 90, 20},
    {"bbeta_on_c0", kSystemBBeta, kSymNone, 0, 0, 25, 0, 25},
};

class PeakDirectionTest : public testing::TestWithParam<PeakCase> {};

} // namespace

TEST_P(PeakDirectionTest, ReportsPeakInLuminaireFrame) {
    const PeakCase& pc = GetParam();
    CLumDat d;
    const double peakP = pc.peakPlaneDeg * kDeg, peakC = pc.peakConeDeg * kDeg;
    FillTable(d, pc.system, pc.planeCode, kSymNone, Cover(PlaneRange(pc.system, pc.planeCode), 5),
              Cover(ConeRange(pc.system, kSymNone), 5), [&](double p, double g) {
                  return std::fabs(p - peakP) < 1e-9 && std::fabs(g - peakC) < 1e-9 ? 900.0 : 5.0;
              });
    d.SetTiltAtMeasurement(pc.tiltDeg * kDeg, 0);
    double c = -1, g = -1;
    EXPECT_EQ(d.GetMaxTableIntensity(&c, &g), 900.0f);
    EXPECT_NEAR(c, pc.frameCDeg * kDeg, 1e-6);
    EXPECT_NEAR(g, pc.frameGammaDeg * kDeg, 1e-6);
    EXPECT_TRUE(IsRoundedAngle(c) && IsRoundedAngle(g));
}

INSTANTIATE_TEST_SUITE_P(Photometry, PeakDirectionTest, testing::ValuesIn(kPeakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaxIntensity, PeakOnConeAndItsC) {
    CLumDat d;
    // 100 (1 + 0.5 cos(C − 40°)) on every cone: 150 at C 40° on the cone 70°.
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, Cover({0, 2 * kPi}, 10), Cover({0, kPi}, 5),
              [](double p, double) { return 100.0 * (1.0 + 0.5 * std::cos(p - 40 * kDeg)); });
    double c = -1;
    EXPECT_NEAR(d.GetMaxIntensity(70 * kDeg, 0.0, &c), 150.0, 1e-3);
    EXPECT_NEAR(c, 40 * kDeg, kAngleTol);
    EXPECT_TRUE(IsRoundedAngle(c));
}

TEST(MaxIntensity, BothPlanesSymmetricSearchesFirstQuadrant) {
    CLumDat d;
    FillTable(d, kSystemCGamma, kSymBoth, kSymNone, Cover({0, kPi / 2}, 5), Cover({0, kPi}, 5),
              [](double p, double) { return 100.0 + 50.0 * std::cos(p - 60 * kDeg); });
    double c = -1;
    EXPECT_NEAR(d.GetMaxIntensity(80 * kDeg, 0.0, &c), 150.0, 1e-3);
    EXPECT_NEAR(c, 60 * kDeg, kAngleTol);
}

TEST(MaxIntensity, DarkTableGivesZeroAtCZero) {
    for (int16_t code : {kSymC0C180, kSymC90C270, kSymNone, kSymBoth}) {
        CLumDat d;
        FillTable(d, kSystemCGamma, code, kSymNone, Cover(PlaneRange(kSystemCGamma, code), 15),
                  Cover({0, kPi}, 5), [](double, double) { return 0.0; });
        double c = -1;
        EXPECT_EQ(d.GetMaxIntensity(85 * kDeg, 0.0, &c), 0.0f) << code;
        EXPECT_EQ(c, 0.0) << code;
    }
}

TEST(MaxIntensity, TiltedInstallationInBothSystems) {
    // A Lambertian luminaire tilted by 20° about its C0-C180 axis: on the
    // cone 70° the direction nearest the turned axis is C 90°, 50° from it.
    const double tilt = 20 * kDeg;
    for (int16_t system : {kSystemCGamma, kSystemBBeta}) {
        const bool bBeta = system == kSystemBBeta;
        const int16_t planes = bBeta ? kSymC0C180 : kSymRotational;
        CLumDat d;
        FillTable(d, system, planes, kSymNone, Cover(PlaneRange(system, planes), 1),
                  Cover(ConeRange(system, kSymNone), 1), [&](double p, double g) {
                      return std::max(0.0,
                                      100.0 * (bBeta ? std::cos(p) * std::cos(g) : std::cos(g)));
                  });
        double c = -1;
        EXPECT_NEAR(d.GetMaxIntensity(70 * kDeg, tilt, &c), 100.0 * std::cos(50 * kDeg), 0.01)
            << system;
        EXPECT_NEAR(c, 90 * kDeg, kAngleTol) << system;
        // Untilted, every C of the cone has the same light.
        EXPECT_NEAR(d.GetMaxIntensity(70 * kDeg, 0.0, nullptr), 100.0 * std::cos(70 * kDeg), 0.01)
            << system;
    }
}

namespace {

struct FluxCase {
    const char* name;
    int16_t system;
    int16_t planeCode;
    int16_t coneCode;
    double stepDeg;
    // Intensity per 1000 lm of the luminaire frame by (C, gamma).
    double (*intensity)(double c, double gamma);
    float n1, n2, n3, n4, n5;
    // Shares of the lumen basis within 10k degrees, k = 1 to 9.
    double (*within)(double gamma);
};

// 1000/π cd/klm times cos γ below the horizon: 1000 lm, all downwards; the
// share within γ is sin² γ, so N1..N3 = 0.4375, 0.75, 0.9375.
double Lambertian(double, double g) {
    return g <= kPi / 2 ? 1000.0 / kPi * std::cos(g) : 0.0;
}
double LambertianWithin(double g) {
    return std::sin(g) * std::sin(g);
}
// 1000/2π cd/klm in the lower hemisphere: share within γ is 1 − cos γ.
double Hemisphere(double, double g) {
    return g <= kPi / 2 + 1e-9 ? 1000.0 / (2 * kPi) : 0.0;
}
double HemisphereWithin(double g) {
    return 1.0 - std::cos(g);
}
// Lambertian, stronger towards C 90° than towards C 270°: no symmetry in
// C, the same flux and the same shares.
double Lopsided(double c, double g) {
    return Lambertian(c, g) * (1.0 + 0.5 * std::sin(c));
}
// Light only above the horizon.
double Upward(double, double g) {
    return g >= kPi / 2 ? -1000.0 / kPi * std::cos(g) : 0.0;
}
double NothingWithin(double) {
    return 0.0;
}

const FluxCase kFluxCases[] = {
    {"lambertian_rotational", kSystemCGamma, kSymRotational, kSymNone, 5, Lambertian, 0.44f, 0.75f,
     0.94f, 1.0f, 1.0f, LambertianWithin},
    {"lambertian_c90c270", kSystemCGamma, kSymC90C270, kSymNone, 5, Lambertian, 0.44f, 0.75f, 0.94f,
     1.0f, 1.0f, LambertianWithin},
    {"lambertian_both_planes", kSystemCGamma, kSymBoth, kSymNone, 5, Lambertian, 0.44f, 0.75f,
     0.94f, 1.0f, 1.0f, LambertianWithin},
    {"lambertian_bbeta", kSystemBBeta, kSymC0C180, kSymNone, 2.5, Lambertian, 0.44f, 0.75f, 0.94f,
     1.0f, 1.0f, LambertianWithin},
    {"uniform_hemisphere", kSystemCGamma, kSymC0C180, kSymNone, 5, Hemisphere, 0.25f, 0.5f, 0.75f,
     1.0f, 1.0f, HemisphereWithin},
    {"lopsided_lambertian_no_symmetry", kSystemCGamma, kSymNone, kSymNone, 5, Lopsided, 0.44f,
     0.75f, 0.94f, 1.0f, 1.0f, LambertianWithin},
    {"upward_only", kSystemCGamma, kSymRotational, kSymNone, 5, Upward, 0.0f, 0.0f, 0.0f, 0.0f,
     1.0f, NothingWithin},
};

class FluxCodeTest : public testing::TestWithParam<FluxCase> {};

} // namespace

TEST_P(FluxCodeTest, FluxCodeAndZonalShares) {
    const FluxCase& fc = GetParam();
    CLumDat d;
    const bool bBeta = fc.system == kSystemBBeta;
    // The table of the frame's distribution. A C-gamma table of the
    // hemisphere ends at 90°, so that no light leaks upwards between the
    // rows at 90° and 95°.
    const AngleRange cones =
        fc.intensity == Hemisphere ? AngleRange{0, kPi / 2} : ConeRange(fc.system, fc.coneCode);
    FillTable(d, fc.system, fc.planeCode, fc.coneCode,
              Cover(PlaneRange(fc.system, fc.planeCode), fc.stepDeg), Cover(cones, fc.stepDeg),
              [&](double p, double g) {
                  if (!bBeta)
                      return fc.intensity(p, g);
                  double c = 0, gamma = 0;
                  CLumDat::BBetaToCGamma(p, g, c, gamma);
                  return fc.intensity(c, gamma);
              });
    EXPECT_FALSE(d.HasCIECodes());
    d.ComputeCIECodes();
    ASSERT_TRUE(d.HasCIECodes());
    ASSERT_TRUE(d.HasDerivedValues());
    EXPECT_EQ(d.IsModified(), 0); // computed values are not edits
    const float expected[] = {fc.n1, fc.n2, fc.n3, fc.n4, fc.n5};
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(d.GetCIECode(k), expected[k - 1], 1e-6) << "N" << k;
    for (int k = 1; k <= 9; ++k)
        EXPECT_NEAR(d.GetDerivedValue(k), fc.within(k * 10 * kDeg), kShareTol) << "D" << k;
}

INSTANTIATE_TEST_SUITE_P(Photometry, FluxCodeTest, testing::ValuesIn(kFluxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FluxCode, TableWithoutLightOrWithoutTable) {
    CLumDat none;
    none.ComputeCIECodes();
    EXPECT_FALSE(none.HasCIECodes());
    // A lumen basis of 0 gives no light, not NaN codes.
    CLumDat d;
    FillTable(d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 5),
              [](double, double) { return 100.0; });
    d.SetLumenBasis(0.0f, 0);
    d.ComputeCIECodes();
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(d.GetCIECode(k), 0.0f) << k;
}

// Coarse tables: a narrow beam every 5 degrees of gamma, and a spread
// whose planes are 22.5 degrees apart. Zones as wide as those steps put
// the light output ratio percents away from the table's own flux; the
// codes stay within 0.2 % of the exact integral of the interpolated table.
TEST(FluxCode, CoarseTablesKeepTheFluxOfTheirInterpolatedTable) {
    struct Case {
        const char* name;
        int16_t planeCode;
        double planeStepDeg, coneStepDeg;
        double (*intensity)(double c, double gamma);
    };
    const Case cases[] = {
        {"narrow_beam_every_5_degrees", kSymRotational, 360, 5,
         [](double, double g) { return g < kPi / 2 ? 3000.0 * std::pow(std::cos(g), 40) : 0.0; }},
        {"planes_every_22_5_degrees", kSymNone, 22.5, 2.5,
         [](double c, double g) {
             return g < kPi / 2 ? 400.0 * std::cos(g) * (1.2 + std::cos(2 * c) * std::sin(g)) : 0.0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLumDat d;
        const std::vector<double> planes =
            c.planeCode == kSymRotational
                ? std::vector<double>{0.0}
                : Cover(PlaneRange(kSystemCGamma, c.planeCode), c.planeStepDeg);
        FillTable(d, kSystemCGamma, c.planeCode, kSymNone, planes, Cover({0, kPi}, c.coneStepDeg),
                  c.intensity);
        d.ComputeCIECodes();
        const double exact = orv::testing::ExactTableFlux(d);
        ASSERT_GT(exact, 0.0);
        EXPECT_NEAR(d.GetUnroundedLightOutputRatio() / exact, 1.0, 0.002)
            << d.GetUnroundedLightOutputRatio() << " against " << exact;
        // All the light is downwards.
        EXPECT_NEAR(d.GetCIECode(4), 1.0f, 1e-6);
    }
}

TEST(ZonalInterpolation, LinearInCosineBetweenBoundaries) {
    // Two zones of 90°: cumulative 0, 0.5, 1 of a uniform sphere.
    const float values[] = {0.0f, 0.5f, 1.0f};
    EXPECT_EQ(CLumDat::InterpolateZonal(2, values, -0.1), 0.0f);
    EXPECT_EQ(CLumDat::InterpolateZonal(2, values, 4.0), 1.0f);
    EXPECT_EQ(CLumDat::InterpolateZonal(2, values, kPi / 2), 0.5f);
    for (double g : {0.3, 1.0, 2.0, 3.0})
        EXPECT_NEAR(CLumDat::InterpolateZonal(2, values, g), (1 - std::cos(g)) / 2, 1e-6) << g;
}

TEST(Luminance, IntensityOverProjectedArea) {
    CLumDat d;
    FillTable(d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 5),
              [](double, double) { return 100.0; });
    d.SetNrOfLamps(2);
    d.SetLampFlux(1500.0f);
    EXPECT_EQ(d.GetLuminance(0.0, 0.0), -1.0f); // no luminous area
    CLumShape box;
    box.kind = kShapeBox;
    box.length[0] = 0.6f, box.length[1] = 0.6f, box.length[2] = 0.1f;
    d.SetOpticalShape(box);
    // 100 cd/klm × 3000 lm = 300 cd over 0.36 m² below, 0.06 m² sideways.
    EXPECT_NEAR(d.GetLuminance(0.0, 0.0), 300.0 / 0.36, 0.01);
    EXPECT_NEAR(d.GetLuminance(0.0, kPi / 2), 300.0 / 0.06, 0.1);
}

TEST(IntensityAt80And88, WholeLuminaireCandela) {
    CLumDat d;
    // Quadratic in gamma: the three-point mode reproduces it off the grid.
    auto f = [](double g) { return 300.0 - 60.0 * g * g; };
    FillTable(d, kSystemCGamma, kSymC0C180, kSymNone, Cover({0, kPi}, 15), Cover({0, kPi}, 5),
              [&](double, double g) { return f(g); });
    d.SetNrOfLamps(2);
    d.SetLampFlux(5000.0f);
    d.SetLumenBasis(2000.0f, 0);
    // Table values are for 2000 lm; the luminaire has 10000 lm.
    EXPECT_NEAR(d.GetI80(), f(80 * kDeg) * 5.0, 0.01);
    EXPECT_NEAR(d.GetI88(), f(88 * kDeg) * 5.0, 0.01);
}

TEST(OutputRatios, FromRoundedCodes) {
    CLumDat d;
    d.SetNrOfLamps(2);
    d.SetLampFlux(1500.0f);
    const float codes[] = {0.44f, 0.75f, 0.94f, 0.8f, 0.7f};
    for (int k = 1; k <= 5; ++k)
        d.SetCIECode(k, codes[k - 1]);
    EXPECT_TRUE(d.HasLightOutputRatio());
    EXPECT_NEAR(d.GetLightOutputRatio(), 0.7, 1e-6);
    EXPECT_NEAR(d.GetDownwardLightOutputRatio(), 0.56, 1e-6);
    EXPECT_NEAR(d.GetUpwardLightOutputRatio(), 0.14, 1e-6);
    EXPECT_NEAR(d.GetLuminaireFlux(), 2100.0, 1e-3);
    // A downward share above 1 (as a file may state) never makes the
    // upward ratio negative; the raw value 0.7049 rounds to 0.70.
    d.SetCIECode(4, 1.02f);
    d.SetCIECode(5, 0.7049f);
    EXPECT_NEAR(d.GetLightOutputRatio(), 0.70, 1e-6);
    EXPECT_EQ(d.GetUpwardLightOutputRatio(), 0.0f);
}
