// Utilisation factors by the flux code and by zonal multipliers, the zonal
// multiplier table itself, and the square-array illuminance that picks the
// spacing class.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "photometry/tests/table_builder.h"
#include "photometry/uf_tables.h"

namespace {

constexpr float kEps = kFloatEpsilon;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Factors are compared with the three decimals of the worked example.
constexpr double kFactorTol = 5e-4;
// Direct shares from exact codes: single-precision arithmetic only.
constexpr double kShareTol = 1e-4;
// Direct shares from zone sums of a sampled table (see the flux code tests).
constexpr double kZoneShareTol = 3e-3;
// Array illuminance from bilinear lookup in a table of 1-degree steps.
constexpr double kIlluminanceRelTol = 1e-3;

// A data set that holds only a flux code (as GetCIECode returns it).
void SetCodes(CLumDat& d, float n1, float n2, float n3, float n4, float n5) {
    const float codes[] = {n1, n2, n3, n4, n5};
    for (int k = 1; k <= 5; ++k)
        d.SetCIECode(k, codes[k - 1]);
}

struct Factors {
    float ceiling = 0, walls = 0, floor = 0;
};

Factors Utilisation(CLumDat& d, float j, float k, float rc, float rw, float rf,
                    int method = kUFMethodFluxCode) {
    Factors f;
    d.GetUtilisationFactors(j, k, rc, rw, rf, method, f.ceiling, f.walls, f.floor);
    return f;
}

// Rotationally symmetric tables over 0 to 180 degrees in steps of 1 degree.
void FillRotational(CLumDat& d, double (*intensity)(double gamma)) {
    FillTable(d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 1),
              [&](double, double g) { return intensity(g); });
}
// 1000/π cd/klm × cos γ: 1000 lm, all downwards; the share within γ is sin² γ.
double Lambertian(double g) {
    return g <= kPi / 2 ? 1000.0 / kPi * std::cos(g) : 0.0;
}
// 1000/2π cd/klm below the horizon: E = I / d³ on a plane 1 m below.
double Hemisphere(double g) {
    return g <= kPi / 2 + 1e-9 ? 1000.0 / (2 * kPi) : 0.0;
}
// Constant illuminance on the plane out to 80 degrees: a very wide spread.
double WideSpread(double g) {
    return g <= 80 * kDeg + 1e-9 ? 10.0 / std::pow(std::cos(g), 3) : 0.0;
}

} // namespace

TEST(DirectShareByFluxCode, WorkedExample) {
    CLumDat d;
    SetCodes(d, 0.64f, 0.90f, 0.99f, 1.00f, 0.70f);
    // (636·0.64 + 120·0.90 + 89·0.99 − 15) / 1000 × 0.70
    EXPECT_NEAR(d.GetDirectUFByCIECode(1.0f), 0.4117, kShareTol);
    // (338·0.64 + 263·0.90 + 343·0.99 − 14) / 1000 × 0.70
    EXPECT_NEAR(d.GetDirectUFByCIECode(2.0f), 0.5450, kShareTol);
    // Halfway between the rows 1.0 and 1.25: coefficients 573, 179, 110, −15.5.
    EXPECT_NEAR(d.GetDirectUFByCIECode(1.125f),
                (573 * 0.64 + 179 * 0.90 + 110 * 0.99 - 15.5) / 1000 * 0.70, kShareTol);
    // Below the first row the share falls linearly: 0.3037 at 0.6, half at 0.3.
    const double at06 = (943 * 0.64 - 318 * 0.90 + 145 * 0.99 - 27) / 1000 * 0.70;
    EXPECT_NEAR(d.GetDirectUFByCIECode(0.6f), at06, kShareTol);
    EXPECT_NEAR(d.GetDirectUFByCIECode(0.3f), at06 / 2, kShareTol);
    // Above the last row the share stays.
    EXPECT_EQ(d.GetDirectUFByCIECode(50.0f), d.GetDirectUFByCIECode(20.0f));
}

TEST(UtilisationFactors, WorkedExample) {
    CLumDat d;
    SetCodes(d, 0.64f, 0.90f, 0.99f, 1.00f, 0.70f);
    const Factors f = Utilisation(d, 0.0f, 2.0f, 0.7f, 0.5f, 0.2f);
    EXPECT_NEAR(f.floor, 0.654, kFactorTol);
    EXPECT_NEAR(f.walls, 0.273, kFactorTol);
    EXPECT_NEAR(f.ceiling, 0.256, kFactorTol);
    // Black room: the floor gets the direct share, the walls the rest of
    // the downward light, the ceiling nothing (no upward light).
    const Factors black = Utilisation(d, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(black.floor, 0.545, kFactorTol);
    EXPECT_NEAR(black.walls, 0.155, kFactorTol);
    EXPECT_EQ(black.ceiling, kEps);
    EXPECT_EQ(d.IsModified(), 1); // from setting the codes, not from the factors
}

namespace {

struct BlackRoomCase {
    const char* name;
    float j, k, n4;
};

const BlackRoomCase kBlackRoomCases[] = {
    {"on_ceiling", 0.0f, 2.0f, 1.0f},
    {"suspended_quarter_with_uplight", 0.25f, 1.5f, 0.8f},
    {"suspended_half_with_uplight", 0.5f, 3.0f, 0.6f},
};

class BlackRoomTest : public testing::TestWithParam<BlackRoomCase> {};

} // namespace

TEST_P(BlackRoomTest, ReducesToDirectShares) {
    const BlackRoomCase& c = GetParam();
    CLumDat d;
    SetCodes(d, 0.64f, 0.90f, 0.99f, c.n4, 0.70f);
    const double dShare = d.GetDirectUFByCIECode(c.k);
    const double dlor = c.n4 * 0.70;
    const double kc = c.j == 0.0f ? 999.0 : (1 - c.j) * c.k / c.j;
    const double a = 2.0 / kc + 1.0;
    const Factors f = Utilisation(d, c.j, c.k, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(f.floor, dShare, kShareTol);
    EXPECT_NEAR(f.walls, (dlor - dShare) * c.k / 2, kShareTol);
    EXPECT_NEAR(f.ceiling, std::max((0.70 - dlor) / a, double{kEps}), kShareTol);
}

INSTANTIATE_TEST_SUITE_P(Photometry, BlackRoomTest, testing::ValuesIn(kBlackRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct RefusedCase {
    const char* name;
    float j, k, rc;
};

// Rooms without extent and luminaire planes at or above the ceiling would
// divide by zero; values that are not numbers would spread.
const RefusedCase kRefusedCases[] = {
    {"room_index_zero", 0.0f, 0.0f, 0.7f},
    {"room_index_negative", 0.0f, -1.0f, 0.7f},
    {"room_index_nan", 0.0f, kNaN, 0.7f},
    {"room_index_infinite", 0.0f, std::numeric_limits<float>::infinity(), 0.7f},
    {"suspension_one", 1.0f, 2.0f, 0.7f},
    {"suspension_above_one", 1.5f, 2.0f, 0.7f},
    {"suspension_negative", -0.1f, 2.0f, 0.7f},
    {"suspension_nan", kNaN, 2.0f, 0.7f},
    {"reflectance_nan", 0.0f, 2.0f, kNaN},
};

class RefusedTest : public testing::TestWithParam<RefusedCase> {};

} // namespace

TEST_P(RefusedTest, AllThreeAreMinusOne) {
    const RefusedCase& c = GetParam();
    CLumDat d;
    SetCodes(d, 0.64f, 0.90f, 0.99f, 1.00f, 0.70f);
    const Factors f = Utilisation(d, c.j, c.k, c.rc, 0.5f, 0.2f);
    EXPECT_EQ(f.ceiling, -1.0f);
    EXPECT_EQ(f.walls, -1.0f);
    EXPECT_EQ(f.floor, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Photometry, RefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UtilisationFactors, NegativeDirectShareOrNoFluxCode) {
    CLumDat d;
    // No light within 60 degrees: the weighted sum at k = 1 is −15.
    SetCodes(d, 0.0f, 0.0f, 0.0f, 1.0f, 0.7f);
    EXPECT_LT(d.GetDirectUFByCIECode(1.0f), 0.0f);
    EXPECT_EQ(Utilisation(d, 0.0f, 1.0f, 0.7f, 0.5f, 0.2f).floor, -1.0f);
    // Neither flux code nor a table to compute it from.
    CLumDat empty;
    EXPECT_EQ(empty.GetDirectUFByCIECode(1.0f), -1.0f);
    const Factors f = Utilisation(empty, 0.0f, 2.0f, 0.7f, 0.5f, 0.2f);
    EXPECT_EQ(f.ceiling, -1.0f);
    EXPECT_EQ(f.walls, -1.0f);
    EXPECT_EQ(f.floor, -1.0f);
}

TEST(UtilisationFactors, ComputesMissingFluxCodeFromTable) {
    CLumDat d;
    FillRotational(d, Lambertian);
    ASSERT_FALSE(d.HasCIECodes());
    const Factors f = Utilisation(d, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(d.HasCIECodes());
    // Lambertian: N 0.44, 0.75, 0.94, 1, 1.
    EXPECT_NEAR(f.floor, (338 * 0.44 + 263 * 0.75 + 343 * 0.94 - 14) / 1000, kShareTol);
}

TEST(ArrayIlluminance, LambertianAgainstInverseFourthPower) {
    CLumDat d;
    FillRotational(d, Lambertian);
    d.SetNrOfLamps(2);
    d.SetLampFlux(1500.0f);
    d.SetCorrectionFactor(0.9f);
    // Table values per 1000 lm; the luminaire has 2 × 1500 lm at 0.9.
    const double scale = 2.7;
    for (float s : {1.0f, 1.5f, 2.5f}) {
        // E = I0 cos γ · cos γ / d² = I0 / d⁴ with d² = 1 + r².
        double low = 1e30, high = 0, sum = 0;
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) {
                double e = 0;
                for (int a = -1; a <= 2; ++a)
                    for (int b = -1; b <= 2; ++b) {
                        const double dx = i * s / 8.0 - a * s, dy = j * s / 8.0 - b * s;
                        const double d2 = 1 + dx * dx + dy * dy;
                        e += 1000.0 / kPi / (d2 * d2);
                    }
                low = std::min(low, e), high = std::max(high, e), sum += e;
            }
        float minimum = 0, maximum = 0, mean = 0;
        d.ComputeArrayIlluminance(s, 4, 9, minimum, maximum, mean);
        EXPECT_NEAR(minimum, low * scale, low * scale * kIlluminanceRelTol) << s;
        EXPECT_NEAR(maximum, high * scale, high * scale * kIlluminanceRelTol) << s;
        EXPECT_NEAR(mean, sum / 81 * scale, sum / 81 * scale * kIlluminanceRelTol) << s;
        EXPECT_NEAR(d.GetArrayUniformity(s), low / high, kIlluminanceRelTol) << s;
    }
}

TEST(ArrayIlluminance, BBetaTableGivesTheSameArray) {
    CLumDat cg, bb;
    FillRotational(cg, Lambertian);
    FillTable(bb, kSystemBBeta, kSymC0C180, kSymBoth, Cover({0, kPi}, 1), Cover({0, kPi / 2}, 1),
              [](double b, double beta) {
                  double c = 0, g = 0;
                  CLumDat::BBetaToCGamma(b, beta, c, g);
                  return Lambertian(g);
              });
    float m1 = 0, x1 = 0, a1 = 0, m2 = 0, x2 = 0, a2 = 0;
    cg.ComputeArrayIlluminance(1.5f, 4, 9, m1, x1, a1);
    bb.ComputeArrayIlluminance(1.5f, 4, 9, m2, x2, a2);
    EXPECT_NEAR(m2, m1, m1 * kIlluminanceRelTol);
    EXPECT_NEAR(x2, x1, x1 * kIlluminanceRelTol);
    EXPECT_NEAR(a2, a1, a1 * kIlluminanceRelTol);
}

TEST(ArrayIlluminance, DegenerateArrays) {
    CLumDat d;
    FillRotational(d, Lambertian);
    float minimum = -1, maximum = -1, mean = -1;
    d.ComputeArrayIlluminance(1.0f, 0, 9, minimum, maximum, mean);
    EXPECT_EQ(maximum, 0.0f);
    // One point alone lies under the luminaire of a single-luminaire array.
    d.ComputeArrayIlluminance(1.0f, 1, 1, minimum, maximum, mean);
    EXPECT_FALSE(std::isnan(mean));
    // A data set without table is dark: uniformity 0, narrowest class.
    CLumDat dark;
    EXPECT_EQ(dark.GetArrayUniformity(1.0f), 0.0f);
    EXPECT_EQ(dark.FindMaxSpacingRatio(), 0.5f);
}

namespace {

struct SpacingCase {
    const char* name;
    double (*intensity)(double gamma);
    float spacing;
};

// Uniformities worked out from E = Σ I(γ) cos γ / d² over the 4 × 4 array:
// Lambertian 0.555 at 1.75, 0.705 at 1.5; hemisphere 0.656 at 2.0, 0.762
// at 1.75; the wide spread 0.875 already at 2.5.
const SpacingCase kSpacingCases[] = {
    {"lambertian", Lambertian, 1.5f},
    {"hemisphere", Hemisphere, 1.75f},
    {"wide_spread", WideSpread, 2.5f},
};

class SpacingTest : public testing::TestWithParam<SpacingCase> {};

} // namespace

TEST_P(SpacingTest, WidestSpacingReachingUniformity) {
    CLumDat d;
    FillRotational(d, GetParam().intensity);
    EXPECT_EQ(d.FindMaxSpacingRatio(), GetParam().spacing);
}

INSTANTIATE_TEST_SUITE_P(Photometry, SpacingTest, testing::ValuesIn(kSpacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DirectShareByTable, LambertianInSpacingClassOnePointFive) {
    CLumDat d;
    FillRotational(d, Lambertian);
    ASSERT_EQ(d.FindMaxSpacingRatio(), 1.5f);
    // Zone shares of a Lambertian: sin² of the upper minus the lower bound.
    auto expected = [](const double(&z)[9]) {
        double sum = 0;
        for (int l = 0; l < 9; ++l) {
            const double lo = std::sin(l * 10 * kDeg), hi = std::sin((l + 1) * 10 * kDeg);
            sum += (hi * hi - lo * lo) * z[l];
        }
        return sum;
    };
    const double k075[9] = {1.000, 1.000, 1.000, 0.864, 0.115, 0.000, 0.000, 0.000, 0.000};
    const double k200[9] = {1.000, 1.000, 1.000, 0.949, 0.663, 0.557, 0.428, 0.096, 0.000};
    EXPECT_NEAR(d.GetDirectUFByTable(0.75f), expected(k075), kZoneShareTol);
    EXPECT_NEAR(d.GetDirectUFByTable(2.0f), expected(k200), kZoneShareTol);
    // A room index that is not a standard one uses the row of 0.75.
    EXPECT_EQ(d.GetDirectUFByTable(1.1f), d.GetDirectUFByTable(0.75f));
    EXPECT_NE(d.GetDirectUFByTable(1.0f), d.GetDirectUFByTable(0.75f));
    // The zonal method feeds the same factor equations.
    const Factors f = Utilisation(d, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, kUFMethodZonal);
    EXPECT_NEAR(f.floor, expected(k200), kZoneShareTol);
}

TEST(DirectShareByTable, UncoveredRowGivesNoFactors) {
    CLumDat d;
    FillRotational(d, WideSpread);
    ASSERT_EQ(d.FindMaxSpacingRatio(), 2.5f);
    // Spacing class 2.5 does not fit a room of index 0.75: a row of −1.
    const float share = d.GetDirectUFByTable(0.75f);
    ASSERT_TRUE(d.HasDerivedValues());
    EXPECT_NEAR(share, -d.GetDerivedValue(9), kShareTol);
    const Factors f = Utilisation(d, 0.0f, 0.75f, 0.7f, 0.5f, 0.2f, kUFMethodZonal);
    EXPECT_EQ(f.floor, -1.0f);
    EXPECT_EQ(f.walls, -1.0f);
    EXPECT_EQ(f.ceiling, -1.0f);
    EXPECT_GT(Utilisation(d, 0.0f, 1.25f, 0.7f, 0.5f, 0.2f, kUFMethodZonal).floor, 0.0f);
}

TEST(ZonalMultiplierTable, LayoutAndTrends) {
    // Rows the table does not cover: (class, room index) in table indices.
    auto uncovered = [](int e, int c) { return (e <= 1 && c <= 1) || (e <= 3 && c == 0); };
    for (int e = 0; e < kSpacingClasses; ++e)
        for (int c = 0; c < kStandardRoomIndices; ++c) {
            const double* z = kZonalMultiplier[e][c];
            SCOPED_TRACE(testing::Message()
                         << "class " << kSpacingClass[e] << " k " << kStandardRoomIndex[c]);
            if (uncovered(e, c)) {
                for (int l = 0; l < kZones; ++l)
                    EXPECT_EQ(z[l], -1.0);
                continue;
            }
            EXPECT_EQ(z[0], 1.0);
            for (int l = 0; l < kZones; ++l) {
                EXPECT_GE(z[l], 0.0);
                if (l > 0) {
                    EXPECT_LE(z[l], z[l - 1]) << "zone " << l;
                }
                if (c > 0 && !uncovered(e, c - 1)) {
                    EXPECT_GE(z[l], kZonalMultiplier[e][c - 1][l]) << "zone " << l;
                }
            }
        }
    // Rows fixed by the published table.
    struct Row {
        int e, c;
        double z[9];
    };
    const Row rows[] = {
        {0, 2, {1.000, 1.000, 1.000, 1.000, 1.000, 0.421, 0.001, 0.000, 0.000}},
        {0, 8, {1.000, 1.000, 1.000, 1.000, 1.000, 0.855, 0.712, 0.567, 0.103}},
        {2, 1, {1.000, 1.000, 1.000, 1.000, 0.741, 0.057, 0.000, 0.000, 0.000}},
        {4, 0, {1.000, 1.000, 1.000, 0.864, 0.115, 0.000, 0.000, 0.000, 0.000}},
        {4, 4, {1.000, 1.000, 1.000, 0.949, 0.663, 0.557, 0.428, 0.096, 0.000}},
        {6, 6, {1.000, 1.000, 0.971, 0.838, 0.787, 0.730, 0.580, 0.314, 0.005}},
        {8, 0, {1.000, 0.831, 0.605, 0.505, 0.281, 0.076, 0.000, 0.000, 0.000}},
        {8, 8, {1.000, 0.975, 0.937, 0.918, 0.874, 0.824, 0.738, 0.555, 0.102}},
    };
    for (const Row& r : rows)
        for (int l = 0; l < kZones; ++l)
            EXPECT_EQ(kZonalMultiplier[r.e][r.c][l], r.z[l]) << r.e << " " << r.c << " " << l;
}
