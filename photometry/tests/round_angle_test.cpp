// Rounding of angles to hundredths of a degree.
#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"
#include "photometry/round_angle.h"

namespace {
constexpr double kDegree = kRadPerDeg;
} // namespace

TEST(RoundAngle, NearestHundredthOfADegree) {
    EXPECT_NEAR(RoundAngle(12.344 * kDegree), 12.34 * kDegree, 1e-12);
    EXPECT_NEAR(RoundAngle(12.346 * kDegree), 12.35 * kDegree, 1e-12);
    EXPECT_NEAR(RoundAngle(-12.346 * kDegree), -12.35 * kDegree, 1e-12);
    EXPECT_NEAR(RoundAngle(359.996 * kDegree), 360.0 * kDegree, 1e-12);
    EXPECT_EQ(RoundAngle(0.0), 0.0);
    // Halves go up, also below zero: -0.005° becomes 0.
    EXPECT_NEAR(RoundAngle(0.0051 * kDegree), 0.01 * kDegree, 1e-12);
    EXPECT_NEAR(RoundAngle(-0.0049 * kDegree), 0.0, 1e-12);
    // Thousandths of a degree either side of a half.
    const double cases[][2] = {{45.004, 45.00}, {45.006, 45.01}, {-0.004, 0.00}, {-0.006, -0.01}};
    for (const auto& c : cases)
        EXPECT_NEAR(RoundAngle(c[0] * kDegree), c[1] * kDegree, 1e-12) << c[0];
    // Already round angles stay where they are.
    for (double deg : {0.01, 45.0, 90.0, 123.45, 270.0})
        EXPECT_NEAR(RoundAngle(deg * kDegree), deg * kDegree, 1e-12) << deg;
}
