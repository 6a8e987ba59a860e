// The illuminance of a square array of one luminaire type and the widest
// spacing at which the array reaches the uniformity of its spacing class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/numbers.h"
#include "photometry/array_uniformity.h"
#include "photometry/lum_dat.h"
#include "photometry/tests/rotational_tables.h"

namespace {

// Array illuminance from bilinear lookup in a table of 1-degree steps.
constexpr double kIlluminanceRelTol = 1e-3;

} // namespace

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
        ComputeArrayIlluminance(d, s, 4, 9, minimum, maximum, mean);
        EXPECT_NEAR(minimum, low * scale, low * scale * kIlluminanceRelTol) << s;
        EXPECT_NEAR(maximum, high * scale, high * scale * kIlluminanceRelTol) << s;
        EXPECT_NEAR(mean, sum / 81 * scale, sum / 81 * scale * kIlluminanceRelTol) << s;
        EXPECT_NEAR(GetArrayUniformity(d, s), low / high, kIlluminanceRelTol) << s;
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
    ComputeArrayIlluminance(cg, 1.5f, 4, 9, m1, x1, a1);
    ComputeArrayIlluminance(bb, 1.5f, 4, 9, m2, x2, a2);
    EXPECT_NEAR(m2, m1, m1 * kIlluminanceRelTol);
    EXPECT_NEAR(x2, x1, x1 * kIlluminanceRelTol);
    EXPECT_NEAR(a2, a1, a1 * kIlluminanceRelTol);
}

TEST(ArrayIlluminance, DegenerateArrays) {
    CLumDat d;
    FillRotational(d, Lambertian);
    float minimum = -1, maximum = -1, mean = -1;
    ComputeArrayIlluminance(d, 1.0f, 0, 9, minimum, maximum, mean);
    EXPECT_EQ(maximum, 0.0f);
    // One point alone lies under the luminaire of a single-luminaire array.
    ComputeArrayIlluminance(d, 1.0f, 1, 1, minimum, maximum, mean);
    EXPECT_FALSE(std::isnan(mean));
    // A data set without table is dark: uniformity 0, narrowest class.
    CLumDat dark;
    EXPECT_EQ(GetArrayUniformity(dark, 1.0f), 0.0f);
    EXPECT_EQ(FindMaxSpacingRatio(dark), 0.5f);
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
    EXPECT_EQ(FindMaxSpacingRatio(d), GetParam().spacing);
}

INSTANTIATE_TEST_SUITE_P(Photometry, SpacingTest, testing::ValuesIn(kSpacingCases),
                         [](const auto& info) { return std::string(info.param.name); });
