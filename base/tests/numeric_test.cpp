// Rounding helpers and name series.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/numbers.h"
#include "base/numeric.h"

// A half goes towards plus infinity on both sides of zero, as with floor(v + 0.5): -2.5 gives -2,
// while -2.6 gives floor(-2.1) = -3.
TEST(Numeric, RoundNearestHalvesGoUp) {
    EXPECT_EQ(RoundNearest(2.5), 3.0);
    EXPECT_EQ(RoundNearest(-2.5), -2.0);
    EXPECT_EQ(RoundNearest(-2.6), -3.0);
    EXPECT_EQ(RoundNearest(1.49), 1.0);
}

TEST(Numeric, RoundToIntHalvesAwayAndSaturates) {
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(2.49), 2);
    EXPECT_EQ(RoundToInt(-0.4), 0);
    EXPECT_EQ(RoundToInt(3e9), 2147483647);
    // The lower limit is -2147483647, not the smallest int, so the result can be negated without
    // overflow.
    EXPECT_EQ(RoundToInt(-3e9), -2147483647);
    EXPECT_EQ(RoundToInt(INFINITY), 2147483647);
    EXPECT_EQ(RoundToInt(NAN), 0);
}

// Rounding can carry a computed cosine just past 1 or -1, where acos gives NaN. The argument is
// held at the bound first, so the result is 0 or pi.
TEST(Numeric, SafeAcosClamps) {
    EXPECT_EQ(SafeAcos(1.0000001), 0.0);
    EXPECT_DOUBLE_EQ(SafeAcos(-1.0000001), kPi);
    EXPECT_DOUBLE_EQ(SafeAcos(0.0), kPi / 2);
}

// Any finite angle comes into one turn as the direction its sine and
// cosine give; one within a turn stays exactly; no number has no direction.
TEST(Numeric, AngleWithinOneTurnKeepsTheDirection) {
    for (const double a : {0.0, kPi, -kPi, 1.0, -3.0}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(AngleWithinOneTurn(a), a);
    }
    for (const double a :
         {1.5 * kPi, -1.5 * kPi, 7.0 * kPi + 0.5, -2.0 * kPi, 1e30, -1e30, 1.7e308, 123456789.0}) {
        SCOPED_TRACE(a);
        const double turned = AngleWithinOneTurn(a);
        EXPECT_GE(turned, -kPi);
        EXPECT_LE(turned, kPi);
        // The direction is compared, not the angle: 7 pi + 0.5 comes back as -pi + 0.5, a
        // different number with the same sine and cosine.
        EXPECT_NEAR(std::cos(turned), std::cos(a), 1e-15);
        EXPECT_NEAR(std::sin(turned), std::sin(a), 1e-15);
    }
    for (const double a : {NAN, INFINITY, -INFINITY})
        EXPECT_EQ(AngleWithinOneTurn(a), 0.0) << a;
}

struct NameCase {
    const char* label;
    const char* name;
    int16_t maxLength;
    const char* expected;
    int16_t result;
};

class IncrementName : public ::testing::TestWithParam<NameCase> {};

TEST_P(IncrementName, MakesNextNameOfSeries) {
    const NameCase& c = GetParam();
    char buffer[32];
    // The name is changed in place, so the buffer needs room for a longer result. On failure it
    // holds "<>" and the call returns 0.
    std::strcpy(buffer, c.name);
    EXPECT_EQ(IncrementNameNumber(buffer, c.maxLength), c.result);
    EXPECT_STREQ(buffer, c.expected);
}

// The number takes its place first and the prefix gives way: "Luminaire 9" becomes 10, two of ten
// characters, which leaves eight for "Luminair". In "1000000001" the last nine digits count as 1
// and become 2, behind the prefix "1".
INSTANTIATE_TEST_SUITE_P(
    Numeric, IncrementName,
    ::testing::Values(NameCase{"no_digits", "Grid", 20, "Grid1", 1},
                      NameCase{"simple", "Grid 7", 20, "Grid 8", 1},
                      NameCase{"leading_zeros_dropped", "L007", 20, "L8", 1},
                      NameCase{"carry_cuts_prefix_to_nothing", "A99", 3, "100", 1},
                      NameCase{"carry_keeps_prefix", "A99", 4, "A100", 1},
                      NameCase{"ten_digits_fail", "999999999", 9, "<>", 0},
                      NameCase{"nine_zeros_fail", "X000000000", 20, "<>", 0},
                      NameCase{"only_last_nine_digits_count", "1000000001", 20, "12", 1},
                      NameCase{"full_length_prefix_cut", "Luminaire 9", 10, "Luminair10", 1}),
    [](const auto& info) { return std::string(info.param.label); });
