// Result value formats: decimals from the magnitude of the reference, the
// exponent thresholds, and the largest values printing in full.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "controls/value_formatter.h"

namespace {

struct DecimalsCase {
    const char* name;
    double x;
    int digits;
    int maxDecimals;
    int expected;
};

// Cases print as their name in test listings.
void PrintTo(const DecimalsCase& c, std::ostream* os) {
    *os << c.name;
}

class DecimalsFor : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(DecimalsFor, FollowsTheMagnitude) {
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(CValueFormatter::DecimalsFor(c.x, c.digits, c.maxDecimals), c.expected);
}

const DecimalsCase kDecimalsCases[] = {
    {"x523_digits1", 523, 1, 2, 0},
    {"x523_digits2", 523, 2, 2, 0},
    {"x45_digits2", 45, 2, 2, 1},
    {"x5_2_digits1", 5.2, 1, 2, 1},
    {"x5_2_digits2", 5.2, 2, 2, 2},
    {"x0_35_clamped_from_3", 0.35, 1, 2, 2},
    {"x0_35_digits2", 0.35, 2, 2, 2},
    {"zero_gives_maximum", 0, 1, 2, 2},
    {"negative_uses_magnitude", -45, 2, 2, 1},
    {"float_max", 3.4028235e38, 2, 2, 0},
    {"infinity", std::numeric_limits<double>::infinity(), 2, 2, 0},
    {"nan_gives_maximum", std::numeric_limits<double>::quiet_NaN(), 1, 2, 2},
    {"denormal_clamped", 1e-310, 1, 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Controls, DecimalsFor, ::testing::ValuesIn(kDecimalsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueFormatter, Reference523) {
    const CValueFormatter f(523.0f);
    EXPECT_EQ(f.FormatValue(512.6), "   513");
    EXPECT_EQ(f.FormatValue(999999.4), "999999");
    EXPECT_EQ(f.FormatValue(1e6), " 1e+06");
    EXPECT_EQ(f.FormatAverage(1e6), " 1e+06");
    EXPECT_EQ(f.FormatMinimum(-2e6), "-2000000"); // negative values keep their own format
    EXPECT_EQ(f.FormatMaximum(999999.5), " 1e+06");
    EXPECT_EQ(f.FormatMinToAverage(0.456), "0.46");
    EXPECT_EQ(f.FormatMinToMaximum(0.1), "0.10");
    EXPECT_EQ(f.FormatObserverValue(12.346), "12.35");
    EXPECT_EQ(f.FormatOneDecimal(2.25), "2.2"); // printf rounds the binary value 2.25 to even
    EXPECT_EQ(f.FormatOneDecimal2(2.26), "2.3");
    EXPECT_EQ(f.FormatTwoDecimals(1.005), "1.00"); // 1.005 is stored just below 1.005
    EXPECT_EQ(f.FormatWithExponent(9999.4), "9999.40");
    EXPECT_EQ(f.FormatWithExponent(9999.5), "1.0e+04");
}

TEST(ValueFormatter, DecimalsFollowTheReference) {
    CValueFormatter f(45.0f);
    EXPECT_EQ(f.FormatValue(45.26), "    45");
    EXPECT_EQ(f.FormatAverage(45.26), "  45.3");
    f.SetReference(0.35f);
    EXPECT_EQ(f.GetReference(), 0.35f);
    EXPECT_EQ(f.FormatValue(0.354), "  0.35");
    EXPECT_EQ(f.FormatMaximum(0.356), "  0.36");
    f.SetReference(5.2f);
    EXPECT_EQ(f.FormatValue(5.26), "   5.3");
    EXPECT_EQ(f.FormatMinimum(5.266), "  5.27");
}

// The largest magnitudes print in full (about 40 characters, more than any
// fixed 32-character buffer holds) and read back to the same value.
TEST(ValueFormatter, LargestMagnitudesPrintInFull) {
    const CValueFormatter f(0.5f);
    const double kFloatMax = 3.4028234663852886e38;
    struct Wide {
        std::string text;
        double value;
    };
    const Wide wide[] = {
        {f.FormatMinimum(-kFloatMax), -kFloatMax},    {f.FormatAverage(-kFloatMax), -kFloatMax},
        {f.FormatMinToAverage(kFloatMax), kFloatMax}, {f.FormatMinToMaximum(-1e300), -1e300},
        {f.FormatObserverValue(1e300), 1e300},        {f.FormatOneDecimal(-1e300), -1e300},
        {f.FormatTwoDecimals(kFloatMax), kFloatMax},  {f.FormatWithExponent(-1e300), -1e300},
    };
    for (const Wide& w : wide) {
        EXPECT_GT(w.text.size(), 32u) << w.text;
        EXPECT_EQ(std::strtod(w.text.c_str(), nullptr), w.value) << w.text;
    }
    // The reference 0.5 asks for two decimals.
    EXPECT_EQ(f.FormatMinimum(-kFloatMax), "-340282346638528859811704183484516925440.00");
}

} // namespace
