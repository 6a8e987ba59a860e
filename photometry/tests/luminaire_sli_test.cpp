// The specific luminaire index of a data set with its validity range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "photometry/luminaire_sli.h"
#include "photometry/tests/table_builder.h"

namespace {

// A rotationally symmetric table that gives I80 and I88 (candela of the
// whole luminaire: one lamp of 1000 lm, basis 1000 lm) exactly at its
// 80 and 88 degree cones.
void FillSli(CLumDat& d, double i80, double i88) {
    // One-degree steps from 0 to π put a sample on both cones, so the intensities can be read back
    // without interpolation.
    FillTable(d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 1),
              [&](double, double g) {
                  // The cone angles are floating-point radians, so they are matched within a
                  // tolerance far smaller than the one-degree step.
                  if (std::fabs(g - 80 * kDeg) < 1e-9)
                      return i80;
                  if (std::fabs(g - 88 * kDeg) < 1e-9)
                      return i88;
                  return 0.0;
              });
}

struct SliCase {
    // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    double i80, i88;
    // −1 marks a surface that is never set on the data set.
    float surface76;
    bool computable;
};

// Each failing row breaks one limit and keeps the other quantities in range: 49/10 is a ratio of
// 4.9, so only I80 is too low, while 1000/19 = 52.6 exceeds only the ratio limit of 50.
const SliCase kSliCases[] = {
    {"i80_at_upper_limit_ratio_one", 7000, 7000, 0.1f, true},
    {"i80_above_upper_limit", 7001, 7000, 0.1f, false},
    {"i80_at_lower_limit", 50, 10, 0.1f, true},
    {"i80_below_lower_limit", 49, 10, 0.1f, false},
    {"ratio_below_one", 1000, 1001, 0.1f, false},
    {"ratio_at_fifty", 1000, 20, 0.1f, true},
    {"ratio_above_fifty", 1000, 19, 0.1f, false},
    {"no_light_at_88", 1000, 0, 0.1f, false},
    {"surface_at_upper_limit", 1000, 100, 0.4f, true},
    {"surface_above_upper_limit", 1000, 100, 0.401f, false},
    {"surface_at_lower_limit", 1000, 100, 0.007f, true},
    {"surface_below_lower_limit", 1000, 100, 0.0069f, false},
    {"surface_not_given", 1000, 100, -1.0f, false},
};

class SliTest : public testing::TestWithParam<SliCase> {};

} // namespace

TEST_P(SliTest, ValidityRange) {
    const SliCase& sc = GetParam();
    CLumDat d;
    FillSli(d, sc.i80, sc.i88);
    if (sc.surface76 != -1.0f)
        d.SetSurface76(sc.surface76);
    EXPECT_EQ(CanComputeSpecificLuminaireIndex(d), sc.computable);
    // Both functions must agree: −1 is returned exactly when the index is not computable.
    EXPECT_EQ(GetSpecificLuminaireIndex(d) == -1.0f, !sc.computable);
}

INSTANTIATE_TEST_SUITE_P(Photometry, SliTest, testing::ValuesIn(kSliCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpecificLuminaireIndex, Value) {
    CLumDat d;
    FillSli(d, 1000, 100);
    d.SetSurface76(0.1f);
    // 13.84 − 3.31·3 + 1.3·√1 − 0.08·1 + 1.29·(−1)
    EXPECT_NEAR(GetSpecificLuminaireIndex(d), 3.84, 1e-4);
    // The colour factor is simply added: 3.84 + 0.4 = 4.24.
    d.SetColourFactor(0.4f);
    EXPECT_NEAR(GetSpecificLuminaireIndex(d), 4.24, 1e-4);
}
