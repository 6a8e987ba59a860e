// Utilisation factors by the flux code and by zonal multipliers, and the
// zonal multiplier table itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "photometry/array_uniformity.h"
#include "photometry/lum_dat.h"
#include "photometry/tests/rotational_tables.h"
#include "photometry/uf_tables.h"
#include "photometry/utilisation_factors.h"

namespace {

constexpr float kEps = kFloatEpsilon;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Factors are compared with the three decimals of the worked example.
constexpr double kFactorTol = 5e-4;
// Direct shares from exact codes: single-precision arithmetic only.
constexpr double kShareTol = 1e-4;
// Direct shares from zone sums of a sampled table (see the flux code tests).
constexpr double kZoneShareTol = 3e-3;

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
    GetUtilisationFactors(d, j, k, rc, rw, rf, method, f.ceiling, f.walls, f.floor);
    return f;
}

} // namespace

TEST(DirectShareByFluxCode, WorkedExample) {
    CLumDat d;
    SetCodes(d, 0.64f, 0.90f, 0.99f, 1.00f, 0.70f);
    // (636·0.64 + 120·0.90 + 89·0.99 − 15) / 1000 × 0.70
    EXPECT_NEAR(GetDirectUFByCIECode(d, 1.0f), 0.4117, kShareTol);
    // (338·0.64 + 263·0.90 + 343·0.99 − 14) / 1000 × 0.70
    EXPECT_NEAR(GetDirectUFByCIECode(d, 2.0f), 0.5450, kShareTol);
    // Halfway between the rows 1.0 and 1.25: coefficients 573, 179, 110, −15.5.
    EXPECT_NEAR(GetDirectUFByCIECode(d, 1.125f),
                (573 * 0.64 + 179 * 0.90 + 110 * 0.99 - 15.5) / 1000 * 0.70, kShareTol);
    // Below the first row the share falls linearly: 0.3037 at 0.6, half at 0.3.
    const double at06 = (943 * 0.64 - 318 * 0.90 + 145 * 0.99 - 27) / 1000 * 0.70;
    EXPECT_NEAR(GetDirectUFByCIECode(d, 0.6f), at06, kShareTol);
    EXPECT_NEAR(GetDirectUFByCIECode(d, 0.3f), at06 / 2, kShareTol);
    // Above the last row the share stays.
    EXPECT_EQ(GetDirectUFByCIECode(d, 50.0f), GetDirectUFByCIECode(d, 20.0f));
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
    const double dShare = GetDirectUFByCIECode(d, c.k);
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
    EXPECT_LT(GetDirectUFByCIECode(d, 1.0f), 0.0f);
    EXPECT_EQ(Utilisation(d, 0.0f, 1.0f, 0.7f, 0.5f, 0.2f).floor, -1.0f);
    // Neither flux code nor a table to compute it from.
    CLumDat empty;
    EXPECT_EQ(GetDirectUFByCIECode(empty, 1.0f), -1.0f);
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

TEST(DirectShareByTable, LambertianInSpacingClassOnePointFive) {
    CLumDat d;
    FillRotational(d, Lambertian);
    ASSERT_EQ(FindMaxSpacingRatio(d), 1.5f);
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
    EXPECT_NEAR(GetDirectUFByTable(d, 0.75f), expected(k075), kZoneShareTol);
    EXPECT_NEAR(GetDirectUFByTable(d, 2.0f), expected(k200), kZoneShareTol);
    // A room index that is not a standard one uses the row of 0.75.
    EXPECT_EQ(GetDirectUFByTable(d, 1.1f), GetDirectUFByTable(d, 0.75f));
    EXPECT_NE(GetDirectUFByTable(d, 1.0f), GetDirectUFByTable(d, 0.75f));
    // The zonal method feeds the same factor equations.
    const Factors f = Utilisation(d, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, kUFMethodZonal);
    EXPECT_NEAR(f.floor, expected(k200), kZoneShareTol);
}

TEST(DirectShareByTable, UncoveredRowGivesNoFactors) {
    CLumDat d;
    FillRotational(d, WideSpread);
    ASSERT_EQ(FindMaxSpacingRatio(d), 2.5f);
    // Spacing class 2.5 does not fit a room of index 0.75: a row of −1.
    const float share = GetDirectUFByTable(d, 0.75f);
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
