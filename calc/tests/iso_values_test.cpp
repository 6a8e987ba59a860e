// Iso steps and iso values against hand-worked ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/iso_values.h"

namespace {

// The start values of the statistics when no grid point is included.
constexpr float kNoMinimum = 3.4028235e38f;
// Larger-than-possible minimum and smaller-than-possible maximum make a reversed range, so the
// pair must yield a step of 0 and no iso values, not even a mean.
constexpr float kNoMaximum = -3.4028235e38f;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Ordered comparisons with NaN are false, so this bound checks that such a range is still turned
// down.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct StepCase {
    const char* name;
    float minimum, maximum;
    int count;
    // 0 stands for no usable step: an empty, reversed or non-finite range, a count below 1, or a
    // step too large for a float.
    float step;
};

// Worked by hand: d = range / count, e the smallest 0.1·10^k not below d,
// then the closer (in ratio) of the neighbouring candidates around d.
const StepCase kStepCases[] = {
    {"range_500_by_5", 0, 500, 5, 100},      // d 100: (100, 50), 2 > 1
    {"range_37_by_5", 0, 37, 5, 10},         // d 7.4: (10, 5), 1.48 > 1.35
    {"quarter_tie_goes_low", 0, 1, 4, 0.25}, // d 0.25: (0.5, 0.25), 1 < 2
    {"two_and_a_half_steps", 10, 30, 5, 5},  // d 4: (5, 2.5), 1.6 > 1.25
    {"quarter_decade", 0, 300, 10, 25},      // d 30: (50, 25), 1.2 < 1.67
    {"below_first_decade", 0, 0.05f, 1, 0.05f},
    {"tiny_range_bottom_pair", 0, 0.001f, 1, 0.005f}, // d < e/20: (0.01, 0.005)
    {"negative_values", -500, 0, 5, 100},
    {"empty_range", 5, 5, 3, 0},
    {"reversed_range", 10, 0, 5, 0},
    {"all_excluded_statistics", kNoMinimum, kNoMaximum, 5, 0},
    {"zero_count", 0, 100, 0, 0},
    {"negative_count", 0, 100, -3, 0},
    {"infinite_maximum", 0, kInf, 5, 0},
    {"infinite_minimum", -kInf, 5, 5, 0},
    {"nan_bound", kNaN, 1, 5, 0},
    {"step_beyond_float", -3e38f, 3e38f, 1, 0}, // would be 5e38
};

class NiceIsoStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(NiceIsoStepTable, MatchesHandValue) {
    const StepCase& c = GetParam();
    // Compares within four float steps, since values such as 0.05 have no exact binary form.
    EXPECT_FLOAT_EQ(NiceIsoStep(c.minimum, c.maximum, c.count), c.step);
}

INSTANTIATE_TEST_SUITE_P(IsoValues, NiceIsoStepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValuesCase {
    const char* name;
    // Mode 1 takes explicitValues when there are any; otherwise density is the number of steps
    // aimed at, and 0 asks for the mean of the range.
    int16_t isoMode, density;
    std::vector<float> explicitValues;
    float minimum, maximum;
    std::vector<float> expected;
};

// Expected values are multiples of the nice step strictly between the bounds: 0 to 500 with step
// 100 gives 100 to 400. For 101 to 149 the step is 50, and both 100 and 150 fall outside. Near 1e7
// floats lie 1 apart, so with step 0.5 neighbouring multiples round to the same float and each
// value is kept once.
const ValuesCase kValuesCases[] = {
    {"density_5_on_0_to_500", 0, 5, {}, 0, 500, {100, 200, 300, 400}},
    {"density_5_on_0_to_37", 0, 5, {}, 0, 37, {10, 20, 30}},
    {"minimum_on_a_multiple_is_passed", 0, 4, {}, 100, 500, {200, 300, 400}},
    {"explicit_values_outside_range_kept", 1, 5, {10, 20, 30}, 0, 5, {10, 20, 30}},
    {"relative_mode_ignores_explicit", 0, 5, {10, 20, 30}, 0, 500, {100, 200, 300, 400}},
    {"absolute_mode_without_values_uses_density", 1, 5, {}, 0, 500, {100, 200, 300, 400}},
    {"empty_range_gives_mean", 0, 5, {}, 42, 42, {42}},
    {"density_0_gives_mean", 0, 0, {}, 10, 30, {20}},
    {"no_multiple_in_range", 0, 1, {}, 101, 149, {}},
    {"float_step_vanishing_keeps_increasing",
     0,
     5,
     {},
     1e7f,
     10000003.0f,
     {10000001.0f, 10000002.0f}},
    {"all_excluded_density", 0, 5, {}, kNoMinimum, kNoMaximum, {}},
    {"all_excluded_mean", 0, 0, {}, kNoMinimum, kNoMaximum, {}},
    {"all_excluded_explicit", 1, 5, {10, 20}, kNoMinimum, kNoMaximum, {}},
    {"infinite_maximum", 0, 5, {}, 0, kInf, {}},
};

class ChooseIsoValuesTable : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(ChooseIsoValuesTable, GivesExpectedValues) {
    const ValuesCase& c = GetParam();
    const std::vector<float> values =
        ChooseIsoValues(c.isoMode, c.density, c.explicitValues, c.minimum, c.maximum);
    // Must stop the test on a mismatch, because the loop indexes expected by the size of values.
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        EXPECT_FLOAT_EQ(values[k], c.expected[k]) << "value " << k;
}

INSTANTIATE_TEST_SUITE_P(IsoValues, ChooseIsoValuesTable, ::testing::ValuesIn(kValuesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsoValues, DensityValuesStopAtTwenty) {
    // d = 10, step 10: the multiples 10 … 990 are cut after the twentieth.
    const std::vector<float> values = ChooseIsoValues(0, 100, {}, 0, 1000);
    // Fatal, as front and back need a vector that is not empty.
    ASSERT_EQ(values.size(), 20u);
    EXPECT_FLOAT_EQ(values.front(), 10);
    // The twentieth multiple is 20 · 10 = 200, so the limit keeps the lowest values and does not
    // widen the step to reach 1000.
    EXPECT_FLOAT_EQ(values.back(), 200);
}

} // namespace
