// Turning the C planes of a data set by multiples of 90 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "photometry/tests/table_builder.h"

namespace {

// Lookups of the turned table against the original at the same light:
// bilinear values between equal neighbours, plane angles rounded to 0.01°.
constexpr double kIntensityTol = 1e-3;
constexpr double kHundredthDeg = 0.01 * kDeg;
// Rounded angles against whole hundredths of a degree.
constexpr double kAngleTol = 1e-12;

// Dividing by a hundredth of a degree turns a rounded angle into a whole number: 90° gives about
// 9000. The slack of 1e-6 is in hundredths, so it allows only 1e-8 degrees of error.
bool IsRoundedAngle(double a) {
    const double h = a / kHundredthDeg;
    return std::fabs(h - std::round(h)) < 1e-6;
}

// Distributions with the symmetry of each plane code, varying with γ too.
double Distribution(int16_t code, double c, double g) {
    // This factor is 1.5 at γ 0, 1.0 at 90° and 0.5 at 180°, so a value taken from the wrong cone
    // would show up as well as one from the wrong plane.
    const double cone = 1.0 + 0.5 * std::cos(g);
    switch (code) {
    case kSymC0C180:
        // cos c is the same at c and −c, but not at c and 180° − c. Before the cone factor the
        // value is 170 at C0 and 70 at C180.
        return cone * (100 + 50 * std::cos(c) + 20 * std::cos(2 * c));
    case kSymC90C270:
        // sin c is the same at c and 180° − c, which mirrors about C90-C270. Before the cone
        // factor the value is 130 at C90 and 30 at C270.
        return cone * (100 + 50 * std::sin(c) + 20 * std::cos(2 * c));
    case kSymBoth:
        return cone * (100 + 20 * std::cos(2 * c));
    default:
        // The offset of 0.3 and the sin 2c term break both mirrors, so a turn in the wrong
        // direction cannot pass unnoticed.
        return cone * (100 + 50 * std::cos(c - 0.3) + 20 * std::sin(2 * c));
    }
}

// Builds a table over just the range its plane code calls for, with planes every 15° and cones
// every 10°. The flux code is set so that a test can see it dropped, and the modified flag is
// cleared last so that a later 1 comes from the turn alone.
void FillCoded(CLumDat& d, int16_t code) {
    FillTable(d, kSystemCGamma, code, kSymNone, Cover(PlaneRange(kSystemCGamma, code), 15),
              Cover({0, kPi}, 10), [&](double p, double g) { return Distribution(code, p, g); });
    const float codes[] = {0.4f, 0.7f, 0.9f, 1.0f, 0.8f};
    for (int k = 1; k <= 5; ++k)
        d.SetCIECode(k, codes[k - 1]);
    d.ClearModified();
}

// type counts quarter turns; newCode is the symmetry code expected after the turn.
struct TurnCase {
    const char* name;
    int16_t code;
    int16_t type;
    int16_t newCode;
};

// Odd turns swap the C0-C180 and C90-C270 codes and a half turn keeps them. Tables with both
// symmetries or none keep their code whatever the turn.
const TurnCase kTurnCases[] = {
    {"c0c180_quarter", kSymC0C180, 1, kSymC90C270},
    {"c0c180_half", kSymC0C180, 2, kSymC0C180},
    {"c0c180_three_quarters", kSymC0C180, 3, kSymC90C270},
    {"c90c270_quarter", kSymC90C270, 1, kSymC0C180},
    {"c90c270_half", kSymC90C270, 2, kSymC90C270},
    {"c90c270_three_quarters", kSymC90C270, 3, kSymC0C180},
    {"both_quarter", kSymBoth, 1, kSymBoth},
    {"both_half", kSymBoth, 2, kSymBoth},
    {"both_three_quarters", kSymBoth, 3, kSymBoth},
    {"full_quarter", kSymNone, 1, kSymNone},
    {"full_half", kSymNone, 2, kSymNone},
    {"full_three_quarters", kSymNone, 3, kSymNone},
};

class TurnTest : public testing::TestWithParam<TurnCase> {};

} // namespace

TEST_P(TurnTest, LightOfPlaneCMovesToCPlusTurn) {
    const TurnCase& tc = GetParam();
    CLumDat before, d;
    // Both sets are filled alike; before stays unturned and serves as the reference for the
    // lookups below.
    FillCoded(before, tc.code);
    FillCoded(d, tc.code);
    ASSERT_TRUE(d.CanRotatePlanes(tc.type));
    ASSERT_TRUE(d.RotatePlanes(tc.type));
    EXPECT_EQ(d.GetSymmetryCodePlanes(), tc.newCode);
    // The table spans the range of its new code, in rounded ascending angles.
    const double* a = d.GetPlaneAngles();
    const int n = d.GetNrPlaneAngles();
    // The limits come from the code the set now holds, so this fails if the code changed but the
    // angles did not, or the reverse.
    EXPECT_NEAR(a[0], d.GetMinPlaneAngle(), 1e-9);
    EXPECT_NEAR(a[n - 1], d.GetMaxPlaneAngle(), 1e-9);
    for (int j = 0; j < n; ++j) {
        EXPECT_TRUE(IsRoundedAngle(a[j])) << j;
        if (j > 0) {
            EXPECT_GT(a[j], a[j - 1]) << j;
        }
    }
    // The mirror flags follow the new code; the flux code no longer fits.
    EXPECT_EQ(d.GetLowPlaneMirror(), tc.newCode == kSymNone ? 0 : 1);
    EXPECT_FALSE(d.HasCIECodes());
    EXPECT_EQ(d.IsModified(), 1);
    // Steps of 7.5° fall on the 15° planes and midway between them. Likewise 35° and 155° lie
    // between two cones, so interpolated values are compared too.
    for (double cDeg = 0; cDeg < 360; cDeg += 7.5)
        for (double gDeg : {0.0, 35.0, 90.0, 155.0}) {
            // fmod brings the angle back into one circle: C 300° turned by three quarters is 570°,
            // looked up at 210°. Directions outside a half table are reached through its symmetry.
            const double c = cDeg * kDeg, turned = std::fmod(c + tc.type * kPi / 2, 2 * kPi);
            EXPECT_NEAR(d.GetIntensity(turned, gDeg * kDeg, kInterpolateBilinear),
                        before.GetIntensity(c, gDeg * kDeg, kInterpolateBilinear), kIntensityTol)
                << "C " << cDeg << " gamma " << gDeg;
        }
}

INSTANTIATE_TEST_SUITE_P(Photometry, TurnTest, testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The planes 0 to 180° must end up as 90 to 270°, checked here against whole hundredths of a
// degree.
TEST(RotatePlanes, QuarterTurnOfHalfTableGivesC90C270Range) {
    CLumDat d;
    FillCoded(d, kSymC0C180);
    ASSERT_TRUE(d.RotatePlanes(1));
    EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymC90C270);
    EXPECT_NEAR(d.GetPlaneAngles()[0], 9000 * kHundredthDeg, kAngleTol);
    EXPECT_NEAR(d.GetPlaneAngles()[d.GetNrPlaneAngles() - 1], 27000 * kHundredthDeg, kAngleTol);
}

TEST(RotatePlanes, FullTableHalfTurnMovesOld180ToBothEnds) {
    CLumDat d;
    const std::vector<double> planes = {0, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi};
    // Column j holds 10 (j + 1); the closing plane repeats plane 0.
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, planes, Cover({0, kPi}, 45),
              [&](double p, double) {
                  // Without the case for 2π the closing plane would get 10 (4 + 1) = 50 and
                  // contradict plane 0, which is the same direction.
                  return p == 2 * kPi ? 10.0 : 10.0 * (std::lround(p / (kPi / 2)) + 1);
              });
    ASSERT_TRUE(d.RotatePlanes(2));
    // Row 2 is the cone at 90°, but the values do not depend on γ, so another row would serve as
    // well.
    const float* row = d.GetRow(2);
    EXPECT_EQ(row[0], 30.0f); // old 180°
    EXPECT_EQ(row[1], 40.0f); // old 270°
    EXPECT_EQ(row[2], 10.0f); // old 0°
    EXPECT_EQ(row[3], 20.0f); // old 90°
    EXPECT_EQ(row[4], 30.0f); // closing plane repeats the new 0°
    EXPECT_EQ(d.GetPlaneAngles()[0], 0.0);
    EXPECT_NEAR(d.GetPlaneAngles()[4], 36000 * kHundredthDeg, kAngleTol);
}

TEST(RotatePlanes, PlaneLandingAHairShortOfFullCircleBecomesZero) {
    CLumDat d;
    // The plane 270° as a file's arithmetic may give it, a little short.
    const double p270 = 3 * kPi / 2 - 1e-12;
    const std::vector<double> planes = {0, kPi / 2, kPi, p270, 2 * kPi};
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, planes, Cover({0, kPi}, 45),
              [&](double p, double) { return p == p270 ? 99.0 : 1.0; });
    ASSERT_TRUE(d.RotatePlanes(1));
    const double* a = d.GetPlaneAngles();
    EXPECT_EQ(a[0], 0.0);
    EXPECT_NEAR(a[4], 36000 * kHundredthDeg, kAngleTol);
    EXPECT_LT(a[3], a[4]);
    // The marked column 3 becomes column 0, and the closing plane repeats it.
    EXPECT_EQ(d.GetRow(1)[0], 99.0f);
    EXPECT_EQ(d.GetRow(1)[4], 99.0f);
}

TEST(RotatePlanes, RotationalTableIsReportedTurnedUnchanged) {
    CLumDat d;
    FillTable(d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 10),
              [](double, double g) { return 100 * std::cos(g / 2); });
    const float codes[] = {0.4f, 0.7f, 0.9f, 1.0f, 0.8f};
    for (int k = 1; k <= 5; ++k)
        d.SetCIECode(k, codes[k - 1]);
    d.ClearModified();
    // One plane stands for all C angles, so each turn succeeds without touching the table, and the
    // flux code and the cleared modified flag must survive.
    for (int16_t t = 0; t <= 3; ++t) {
        EXPECT_TRUE(d.RotatePlanes(t)) << t;
        EXPECT_EQ(d.GetSymmetryCodePlanes(), kSymRotational);
        EXPECT_TRUE(d.HasCIECodes());
        EXPECT_EQ(d.IsModified(), 0);
    }
}

namespace {

struct RefusedTurnCase {
    const char* name;
    int16_t system;
    int16_t code;
    double lastPlaneDeg; // of a table in steps of 15°
    int16_t type;
};

// Besides the wrong system and turn types outside 0 to 3, a table that stops one 15° step before
// the end of its range is refused.
const RefusedTurnCase kRefusedTurnCases[] = {
    {"bbeta_table", kSystemBBeta, kSymC0C180, 180, 1},
    {"type_below_range", kSystemCGamma, kSymC0C180, 180, -1},
    {"type_above_range", kSystemCGamma, kSymC0C180, 180, 4},
    {"half_table_short_of_180", kSystemCGamma, kSymC0C180, 165, 1},
    {"full_table_short_of_360", kSystemCGamma, kSymNone, 345, 2},
};

class RefusedTurnTest : public testing::TestWithParam<RefusedTurnCase> {};

} // namespace

TEST_P(RefusedTurnTest, NothingChanges) {
    const RefusedTurnCase& rc = GetParam();
    CLumDat d;
    FillTable(d, rc.system, rc.code, kSymNone,
              Cover({PlaneRange(rc.system, rc.code).first, rc.lastPlaneDeg * kDeg}, 15),
              Cover({0, kPi}, 10), [](double p, double g) { return 50 + p + g; });
    // The angles are copied out before the call, since comparing through the data set's own
    // pointer afterwards would compare the array with itself.
    const std::vector<double> planes(d.GetPlaneAngles(), d.GetPlaneAngles() + d.GetNrPlaneAngles());
    const float value = d.GetRow(3)[2];
    EXPECT_FALSE(d.CanRotatePlanes(rc.type));
    EXPECT_FALSE(d.RotatePlanes(rc.type));
    EXPECT_EQ(std::vector<double>(d.GetPlaneAngles(), d.GetPlaneAngles() + d.GetNrPlaneAngles()),
              planes);
    EXPECT_EQ(d.GetRow(3)[2], value);
    EXPECT_EQ(d.GetSymmetryCodePlanes(), rc.code);
    EXPECT_EQ(d.IsModified(), 0);
    EXPECT_TRUE(d.CanRotatePlanes(0)); // no turn is always possible
}

INSTANTIATE_TEST_SUITE_P(Photometry, RefusedTurnTest, testing::ValuesIn(kRefusedTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotatePlanes, FullTableNeedsTheQuarterPlanes) {
    CLumDat d;
    // Planes 0, 60, ..., 360: no plane at 90 or 270 degrees.
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, Cover({0, 2 * kPi}, 60), Cover({0, kPi}, 10),
              [](double, double) { return 1.0; });
    // The range is complete here, so only the missing quarter planes can cause the refusal. It
    // holds for the half turn too, although 180° is a plane of this table.
    for (int16_t t = 1; t <= 3; ++t)
        EXPECT_FALSE(d.CanRotatePlanes(t)) << t;
    CLumDat none;
    EXPECT_FALSE(none.CanRotatePlanes(1)); // no table at all
}
