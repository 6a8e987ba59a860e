// The lookup's arc tangent against the library's, and the light of a type
// towards a direction against the same lookup with the library's angles:
// the cheaper angles must not move the light beyond its float rounding.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "photometry/fast_angles.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/tests/table_builder.h"

namespace {

// The light of the new lookup against the old, relative to the old.
constexpr double kLightTolerance = 1e-6;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// --- the arc tangent ----------------------------------------------------------------

struct SpecialCase {
    const char* name;
    double y;
    double x;
};

// Where the library answers by rule: signed zeros, infinities, NaN. The
// fast function must give the very same bits.
const SpecialCase kSpecialCases[] = {
    {"plus_zero_plus_zero", 0.0, 0.0},
    {"minus_zero_plus_zero", -0.0, 0.0},
    {"plus_zero_minus_zero", 0.0, -0.0},
    {"minus_zero_minus_zero", -0.0, -0.0},
    {"plus_zero_negative", 0.0, -2.0},
    {"minus_zero_negative", -0.0, -2.0},
    {"plus_zero_positive", 0.0, 2.0},
    {"minus_zero_positive", -0.0, 2.0},
    {"positive_plus_zero", 3.0, 0.0},
    {"negative_minus_zero", -3.0, -0.0},
    {"infinite_y", kInf, 1.0},
    {"infinite_x", 1.0, -kInf},
    {"both_infinite", -kInf, -kInf},
    {"nan_y", kNaN, 1.0},
    {"nan_x", 1.0, kNaN},
    {"largest_finite", DBL_MAX, DBL_MAX},
    {"smallest_subnormal", DBL_TRUE_MIN, -DBL_TRUE_MIN},
};

class FastAtan2SpecialTest : public testing::TestWithParam<SpecialCase> {};

TEST_P(FastAtan2SpecialTest, AnswersAsTheLibrary) {
    const SpecialCase& c = GetParam();
    const double expected = std::atan2(c.y, c.x);
    const double got = FastAtan2(c.y, c.x);
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got));
    else if (std::isinf(c.x) || std::isinf(c.y) || c.x == 0.0 || c.y == 0.0)
        EXPECT_TRUE(SameBits(got, expected)) << got << " against " << expected;
    else
        EXPECT_NEAR(got, expected, kFastAngleError);
}

INSTANTIATE_TEST_SUITE_P(Photometry, FastAtan2SpecialTest, testing::ValuesIn(kSpecialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every octant, at every scale, on and beside the table's points.
TEST(FastAtan2, WithinItsBoundOfTheLibraryEverywhere) {
    double worst = 0.0, worstY = 0.0, worstX = 0.0;
    auto check = [&](double y, double x) {
        const double error = std::fabs(FastAtan2(y, x) - std::atan2(y, x));
        if (error > worst)
            worst = error, worstY = y, worstX = x;
    };
    // Around the circle at lengths from tiny to huge.
    for (double length : {1e-300, 1e-30, 1e-3, 1.0, 7.5, 1e30, 1e300})
        for (int i = 0; i <= 20000; ++i) {
            const double a = -kPi + 2 * kPi * i / 20000;
            check(length * std::sin(a), length * std::cos(a));
        }
    // Ratios at the table's points k/64 and midway between them, and just
    // beside both, where the table point chosen flips.
    for (int k = 0; k <= 128; ++k)
        for (double nudge : {-1e-15, 0.0, 1e-15}) {
            const double t = std::min(1.0, k / 128.0 + nudge);
            if (t < 0.0)
                continue;
            for (double sy : {-1.0, 1.0})
                for (double sx : {-1.0, 1.0}) {
                    check(sy * t, sx * 1.0);
                    check(sy * 1.0, sx * t);
                }
        }
    // Random pairs of every sign and scale.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 200000; ++i)
        check(std::ldexp(unit(random), exponent(random)),
              std::ldexp(unit(random), exponent(random)));
    EXPECT_LE(worst, kFastAngleError) << "y " << worstY << " x " << worstX;
}

// --- the light towards a direction ------------------------------------------------

// The lookup as it stood with the library's angles: the direction's C and
// gamma (or B and beta) from atan2, acos and asin, the intensity from the
// table, over d² along the direction.
bool LibraryIntensityTowards(const CLumType& type, const CVector3D& v, int16_t mode, CVector3D& e) {
    double scale = 0.0;
    if (!type.GetCandelaScale(scale))
        return false;
    const double x = v.x, y = v.y, z = v.z;
    const double d = std::sqrt(x * x + y * y + z * z);
    if (!(d > 0.0) || !type.GetLumDat())
        return false;
    const CLumDat& dat = *type.GetLumDat();
    const double inv = 1.0 / d;
    const bool cGamma = dat.GetMeasurementSystem() == kSystemCGamma;
    const double t = dat.GetTiltAtMeasurement() + dat.GetBAngle();
    const auto safeAsin = [](double s) { return std::asin(s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s)); };
    float table = 0.0f;
    if (t != 0.0) {
        const double beta = safeAsin(-y * inv);
        double b = v.GetAxis() == 2 ? t : std::atan2(x, -z) + t;
        if (b > kPi)
            b -= kTwoPi;
        else if (b < -kPi)
            b += kTwoPi;
        if (cGamma) {
            double c = 0.0, gamma = 0.0;
            CLumDat::BBetaToCGamma(b, beta, c, gamma);
            table = dat.GetIntensity(c, gamma, mode);
        } else {
            table = dat.GetIntensity(b, beta, mode);
        }
    } else if (cGamma) {
        const double c = v.GetAxis() == 3 || dat.GetSymmetryCodePlanes() == kSymRotational
                             ? 0.0
                             : std::atan2(-x, y) + kPi;
        table = dat.GetIntensity(c, SafeAcos(-z * inv), mode);
    } else {
        const double beta = safeAsin(-y * inv);
        const double b = v.GetAxis() == 2 ? 0.0 : std::atan2(x, -z);
        table = dat.GetIntensity(b, beta, mode);
    }
    const double value = static_cast<double>(table) * scale * (inv * inv * inv);
    if (!std::isfinite(value) || value > FLT_MAX)
        return false;
    e = v * static_cast<float>(value);
    return true;
}

struct TableCase {
    const char* name;
    int16_t system;
    int16_t planeCode;
    int16_t coneCode;
    double planeStepDeg;
    double coneStepDeg;
    double tiltDeg;
};

// Tables of both systems and every plane symmetry, fine and coarse steps,
// with and without a tilt (which takes the B-beta way to the angles).
const TableCase kTableCases[] = {
    {"c_gamma_no_symmetry", kSystemCGamma, kSymNone, kSymNone, 15, 5, 0},
    {"c_gamma_c0_c180", kSystemCGamma, kSymC0C180, kSymNone, 10, 2.5, 0},
    {"c_gamma_c90_c270", kSystemCGamma, kSymC90C270, kSymNone, 5, 1, 0},
    {"c_gamma_quarter", kSystemCGamma, kSymBoth, kSymBoth, 22.5, 5, 0},
    {"c_gamma_rotational", kSystemCGamma, kSymRotational, kSymNone, 0, 5, 0},
    {"c_gamma_coarse_planes", kSystemCGamma, kSymNone, kSymNone, 90, 10, 0},
    {"c_gamma_tilted", kSystemCGamma, kSymNone, kSymNone, 15, 5, 20},
    {"b_beta_no_symmetry", kSystemBBeta, kSymNone, kSymNone, 5, 5, 0},
    {"b_beta_both", kSystemBBeta, kSymBoth, kSymBoth, 2.5, 2.5, 0},
};

// A distribution that changes along both angles, with no light in the
// upper half of a C-gamma table (the usual downlight's zeros).
double Distribution(int16_t system, double plane, double cone) {
    if (system == kSystemCGamma)
        return cone <= kHalfPi ? 300.0 * std::cos(cone) * (1.2 + 0.5 * std::sin(plane)) + 2.0 : 0.0;
    return 40.0 + 30.0 * std::cos(plane) * std::cos(cone) + 5.0 * std::sin(2 * cone);
}

std::unique_ptr<CLumType> TypeFor(const TableCase& c) {
    auto* d = new CLumDat;
    const std::vector<double> planes =
        c.planeStepDeg > 0 ? Cover(PlaneRange(c.system, c.planeCode), c.planeStepDeg)
                           : std::vector<double>{0.0};
    FillTable(*d, c.system, c.planeCode, c.coneCode, planes,
              Cover(ConeRange(c.system, c.coneCode), c.coneStepDeg),
              [&](double p, double g) { return Distribution(c.system, p, g); });
    d->SetTiltAtMeasurement(c.tiltDeg * kDeg, 0);
    return std::make_unique<CLumType>(d);
}

struct NamedDirection {
    std::string name;
    CVector3D v;
};

// The direction at C and gamma (degrees) in the luminaire's frame, at a
// length, as the lookup reads them: C = atan2(−x, y) + π, cos γ = −z/d.
CVector3D AtCGamma(double cDeg, double gDeg, double length = 1.0) {
    const double c = cDeg * kDeg, g = gDeg * kDeg;
    return CVector3D(length * std::sin(g) * std::sin(c), -length * std::sin(g) * std::cos(c),
                     -length * std::cos(g));
}

// Poles, the main planes, the horizontal, signed zeros, directions a hair
// off the axes, tiny and long vectors, and a sweep over the sphere that
// meets table angles and the cells between them.
std::vector<NamedDirection> Directions() {
    std::vector<NamedDirection> out = {
        {"nadir", {0.0f, 0.0f, -1.0f}},
        {"zenith", {0.0f, 0.0f, 1.0f}},
        {"nadir_minus_zeros", {-0.0f, -0.0f, -1.0f}},
        {"c0_horizontal", {0.0f, -1.0f, 0.0f}},
        {"c0_horizontal_minus_zero_x", {-0.0f, -1.0f, 0.0f}},
        {"c90_horizontal", {1.0f, 0.0f, 0.0f}},
        {"c180_horizontal", {0.0f, 1.0f, 0.0f}},
        {"c270_horizontal", {-1.0f, 0.0f, 0.0f}},
        {"c270_horizontal_minus_zero_z", {-1.0f, 0.0f, -0.0f}},
        {"hair_off_nadir", {1e-7f, -1e-7f, -1.0f}},
        {"hair_off_zenith", {-1e-7f, 1e-7f, 1.0f}},
        {"hair_below_c0_horizontal", {0.0f, -1.0f, -1e-7f}},
        {"hair_above_c90_horizontal", {1.0f, 0.0f, 1e-7f}},
        {"tiny_down_the_diagonal", {1e-6f, 1e-6f, -1e-6f}},
        {"tinier_down", {3e-13f, -2e-13f, -4e-13f}},
        {"smallest_floats", {1e-45f, -1e-45f, -1e-45f}},
        {"long_sideways", {3e6f, -4e6f, -1e6f}},
    };
    for (double c : {0.0, 90.0, 180.0, 270.0})
        for (double g : {0.0, 1e-6, 45.0, 90.0, 135.0, 180.0 - 1e-6, 180.0})
            out.push_back(
                {"c" + std::to_string(int(c)) + "_gamma" + std::to_string(g), AtCGamma(c, g)});
    for (double c = 0.0; c < 360.0; c += 7.5)
        for (double g = 0.0; g <= 180.0; g += 2.5)
            for (double length : {0.3, 12.0}) {
                const std::string name = "sweep_c" + std::to_string(c) + "_gamma" +
                                         std::to_string(g) + "_at_" + std::to_string(length);
                out.push_back({name, AtCGamma(c, g, length)});
                out.push_back({name + "_beside", AtCGamma(c + 0.3, g + 0.7, length)});
            }
    return out;
}

class FastAnglesLightTest : public testing::TestWithParam<TableCase> {};

TEST_P(FastAnglesLightTest, LightAsWithTheLibrarysAngles) {
    const std::unique_ptr<CLumType> type = TypeFor(GetParam());
    double scale = 0.0;
    ASSERT_TRUE(type->GetCandelaScale(scale));
    int lit = 0;
    for (int16_t mode : {kInterpolateBilinear, kInterpolateThreePoint})
        for (const NamedDirection& dir : Directions()) {
            CVector3D expected, got;
            const bool before = LibraryIntensityTowards(*type, dir.v, mode, expected);
            const bool now = type->IntensityTowards(dir.v, mode, scale, got);
            ASSERT_EQ(now, before) << dir.name << " mode " << mode;
            if (!before)
                continue;
            const double size = expected.Length();
            lit += size > 0.0;
            for (int k = 0; k < 3; ++k) {
                const double a = k == 0 ? expected.x : (k == 1 ? expected.y : expected.z);
                const double b = k == 0 ? got.x : (k == 1 ? got.y : got.z);
                ASSERT_LE(std::fabs(b - a), kLightTolerance * size)
                    << dir.name << " mode " << mode << " component " << k << ": " << b
                    << " against " << a;
            }
        }
    // Most of the directions see light: the comparison is not of zeros.
    EXPECT_GT(lit, 1000);
}

INSTANTIATE_TEST_SUITE_P(Photometry, FastAnglesLightTest, testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
