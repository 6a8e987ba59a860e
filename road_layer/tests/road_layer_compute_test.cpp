// The generated calculations run through the real engine into the scheme.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/road_luminance.h"
#include "model/calc_errors.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "road_layer/tests/road_layer_fixture.h"

namespace {

TEST(RoadLayerCompute, TheSchemeTakesTheFiguresOfItsCalculations) {
    RoadLayerFixture f;
    f.Want({kReqLuminance, kReqHorizontal, kReqLeftStrip, kReqSurroundRatioRight});
    f.generator.Generate(f.scheme, f.profile);
    std::vector<CCalc*> steps;
    uint32_t error = 99;
    CCalc* failed = nullptr;
    ASSERT_EQ(f.generator.ComputeAll(
                  f.scheme, f.profile, {}, [&](CCalc& c) { steps.push_back(&c); }, error, failed),
              1)
        << "error " << error;
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(f.scheme.GetComputed(), 1);
    // Computed in the fixed order of the groups.
    const std::vector<CCalc*> order = {
        f.generator.GetCalc(kSlotLuminance), f.generator.GetCalc(kSlotHorizontal),
        f.generator.GetCalc(kSlotLeftStrip), f.generator.GetCalc(kSlotRightRatio)};
    EXPECT_EQ(steps, order);

    const CCalc& lum = *order[0];
    EXPECT_GT(lum.GetAverage(), 0.0f);
    EXPECT_EQ(f.scheme.GetLuminanceResults()[kStatAverage], lum.GetAverage());
    EXPECT_EQ(f.scheme.GetLuminanceResults()[kStatMinOverMax], lum.GetMinMaxUniformity());
    EXPECT_EQ(f.scheme.GetTI(), lum.GetThresholdIncrement());
    EXPECT_EQ(f.scheme.GetObserverValue(1), lum.GetObserverValue(1));
    EXPECT_EQ(f.scheme.GetObserverPosition().y, -60.0f);
    const CCalc& horizontal = *order[1];
    EXPECT_GT(horizontal.GetAverage(), 0.0f);
    EXPECT_EQ(f.scheme.GetHorizontalResults()[kStatMinimum], horizontal.GetMinimum());
    EXPECT_EQ(f.scheme.GetHorizontalResults()[kStatMinOverAverage],
              horizontal.GetMinAvgUniformity());
    EXPECT_EQ(f.scheme.GetLeftStripResults()[0], order[2]->GetAverage());
    EXPECT_FLOAT_EQ(f.scheme.GetRightSurroundRatio(), order[3]->GetHalvesRatio());
    // Light from the left edge: the far strip half is darker than the road.
    EXPECT_LT(f.scheme.GetRightSurroundRatio(), 1.0f);
}

// A road under luminaires that light only upwards: every uniformity and
// lengthwise uniformity is 0 with nothing to divide by, a figure; the
// surround grids without light in either half give the ratio 1, a figure.
// The checks judge the stored values as they are: a uniformity wanted at
// 0.4 or more fails, at 0 or more passes.
TEST(RoadLayerCompute, ARoadWithoutLightHasUniformitiesOf0) {
    RoadLayerFixture f;
    CLumType* up = TypeOf(UpwardDataSet(10000.0f)).release();
    f.project.AddLumType(up);
    f.scheme.SetLumType(up);
    f.WantAllGroups();
    f.Want({kReqEachObserver, kReqLowestObserver});
    f.generator.Generate(f.scheme, f.profile);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    ASSERT_EQ(f.generator.ComputeAll(f.scheme, f.profile, {}, {}, error, failed), 1) << error;

    const CRoadScheme& s = f.scheme;
    for (const RoadStats* stats : {&s.GetLuminanceResults(), &s.GetHorizontalResults()}) {
        EXPECT_EQ(*stats, (RoadStats{0, 0, 0, 0, 0}));
        EXPECT_TRUE(HasRoadStatistics(*stats));
        EXPECT_TRUE(HasRoadStatistic(*stats, kStatMinOverMax));
        EXPECT_TRUE(HasRoadStatistic(*stats, kStatMinOverAverage));
    }
    for (int lane = 0; lane < s.GetLanes(); ++lane) {
        ASSERT_TRUE(s.HasObserverValue(lane)) << lane;
        EXPECT_EQ(s.GetObserverValue(lane), 0.0f) << lane;
        EXPECT_TRUE(IsRoadFigure(s.GetObserverValue(lane))) << lane;
    }
    EXPECT_EQ(s.GetLowestObserverValue(), 0.0f);
    EXPECT_EQ(s.GetLeftStripResults()[1], 0.0f);
    EXPECT_TRUE(HasStripFigure(s.GetLeftStripResults(), 0));
    EXPECT_TRUE(HasStripFigure(s.GetLeftStripResults(), 1));
    EXPECT_EQ(s.GetLeftSurroundRatio(), 1.0f);
    EXPECT_EQ(s.GetRightSurroundRatio(), 1.0f);
    EXPECT_TRUE(s.HasLeftSurroundRatio());
    EXPECT_TRUE(s.HasRightSurroundRatio());

    struct Case {
        int entry;
        float level;
        int16_t met;
    } const cases[] = {
        {kReqLuminance + 4, 0.4f, 0},  {kReqLuminance + 4, 0.0f, 1}, {kReqEachObserver, 0.5f, 0},
        {kReqHorizontal + 3, 0.3f, 0}, {kReqLeftStrip + 1, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " at least " << c.level);
        CRoadProfile profile = f.profile;
        profile.SetRequirementsUsage(kRequirementsSingleLevel);
        profile.GetRequirementSet().SetEntry(c.entry, 1, 1, kCompareGreaterEqual, c.level, 0);
        CRoadScheme scheme = f.scheme;
        int16_t met = 9;
        EXPECT_EQ(f.generator.ComputeAndCheck(scheme, profile, met, error, failed), 1);
        EXPECT_EQ(met, c.met);
    }
}

// Intensities alone are work: no calculation, the figures and the flag.
TEST(RoadLayerCompute, IntensitiesAloneAreComputed) {
    RoadLayerFixture f;
    f.scheme.SetTilt(0.2f);
    f.Want({kReqI70, kReqI85});
    f.generator.Generate(f.scheme, f.profile);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    ASSERT_EQ(f.generator.ComputeAll(f.scheme, f.profile, {}, {}, error, failed), 1);
    EXPECT_EQ(f.scheme.GetComputed(), 1);
    const CLumDat& data = *f.type->GetLumDat();
    EXPECT_FLOAT_EQ(f.scheme.GetI70(), data.GetMaxIntensity(70 * kPi / 180, 0.2, nullptr));
    EXPECT_FLOAT_EQ(f.scheme.GetI85(), data.GetMaxIntensity(85 * kPi / 180, 0.2, nullptr));
    EXPECT_GT(f.scheme.GetI70(), 0.0f);
    // Not wanted: untouched.
    EXPECT_EQ(f.scheme.GetI80(), 0.0f);
}

TEST(RoadLayerCompute, CancelFromTheProgressReportsErrorThree) {
    RoadLayerFixture f;
    f.Want({kReqHorizontal, kReqVertical});
    f.generator.Generate(f.scheme, f.profile);
    f.scheme.SetComputed(1);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    EXPECT_EQ(f.generator.ComputeAll(
                  f.scheme, f.profile, [](float) -> int16_t { return 0; }, {}, error, failed),
              0);
    EXPECT_EQ(error, kCalcErrorStopped);
    EXPECT_EQ(failed, f.generator.GetCalc(kSlotHorizontal));
    EXPECT_EQ(f.scheme.GetComputed(), 0);
    // The generated objects stay.
    EXPECT_EQ(f.project.GetCalcs().GetCount(), 2);
}

TEST(RoadLayerCompute, CheckStopsAtTheFirstUnmetGroup) {
    struct Case {
        const char* what;
        float horizontalLevel; // minimum average wanted, lux
        float i70Level;        // maximum I70 allowed, cd/klm
        int16_t met;
    };
    const Case cases[] = {
        {"both met", 0.5f, 1000, 1},
        {"illuminance too low", 1e6f, 1000, 0},
        {"intensity too high", 0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadLayerFixture f;
        CRequirementSet set;
        set.SetEntry(kReqHorizontal, 1, 1, kCompareGreaterEqual, c.horizontalLevel, 0);
        set.SetEntry(kReqI70, 1, 1, kCompareLessEqual, c.i70Level, 0);
        f.profile.SetRequirementSet(set);
        f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
        f.generator.Generate(f.scheme, f.profile);
        int16_t met = 9;
        uint32_t error = 0;
        CCalc* failed = nullptr;
        EXPECT_EQ(f.generator.ComputeAndCheck(f.scheme, f.profile, met, error, failed), 1);
        EXPECT_EQ(met, c.met);
        EXPECT_EQ(f.scheme.GetComputed(), c.met);
        EXPECT_EQ(failed, nullptr);
    }
}

TEST(RoadLayerCompute, AFailedCalculationIsReportedWithItsError) {
    RoadLayerFixture f;
    f.scheme.SetRTable(nullptr);
    f.Want({kReqLuminance, kReqHorizontal});
    f.generator.Generate(f.scheme, f.profile);
    int16_t met = 9;
    uint32_t error = 0;
    CCalc* failed = nullptr;
    EXPECT_EQ(f.generator.ComputeAndCheck(f.scheme, f.profile, met, error, failed), 0);
    EXPECT_EQ(met, 0);
    EXPECT_NE(error, 0u);
    EXPECT_EQ(failed, f.generator.GetCalc(kSlotLuminance));
    EXPECT_EQ(f.scheme.GetComputed(), 0);
}

// A staggered scheme is calculated over twice its spacing: at 60 m the far
// end of the 120 m field lies less than half a degree below the luminance
// observer's eye, and the calculation stops with error 8 (whose message
// asks for a smaller spacing); 45 m, a 90 m field, is computed.
TEST(RoadLayerCompute, AStaggeredSchemeOfSixtyMetresIsTooLongForTheObserver) {
    const struct {
        float spacing;
        int result;
        uint32_t error;
    } cases[] = {{60.0f, 0, 8}, {45.0f, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        RoadLayerFixture f;
        f.Want({kReqLuminance});
        f.scheme.SetArrangement(kArrangeStaggered);
        f.scheme.SetSpacing(c.spacing);
        f.generator.Generate(f.scheme, f.profile);
        uint32_t error = 0;
        CCalc* failed = nullptr;
        EXPECT_EQ(f.generator.ComputeAll(f.scheme, f.profile, {}, {}, error, failed), c.result);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(failed, c.result ? nullptr : f.generator.GetCalc(kSlotLuminance));
    }
}

// The threshold-increment driver stands before the calculated field in the
// viewing direction, whatever the spacing and the arrangement: one field
// length and (H - 1.5) / tan 20° before its start, at the luminance
// observer's place across the road and eye height, a centimetre grid point
// no nearer than that.
TEST(RoadLayerCompute, TheGlareObserverStandsBeforeTheFieldForEverySpacing) {
    struct Case {
        const char* what;
        int16_t arrangement;
        float spacing;
        float fieldLength;
    };
    const Case cases[] = {
        {"one-sided, 35 m", kArrangeLowEdge, 35, 35},
        {"one-sided, 40 m", kArrangeLowEdge, 40, 40},
        {"staggered, 35 m", kArrangeStaggered, 35, 70},
        {"staggered, 40 m", kArrangeStaggered, 40, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadLayerFixture f;
        f.Want({kReqLuminance, kReqTI});
        f.scheme.SetWidth(7.0f);
        f.scheme.SetHeight(10.0f);
        f.scheme.SetOverhang(1.0f);
        f.scheme.SetTilt(static_cast<float>(5.0 * kRadPerDeg));
        f.scheme.SetArrangement(c.arrangement);
        f.scheme.SetSpacing(c.spacing);
        f.generator.Generate(f.scheme, f.profile);
        uint32_t error = 0;
        CCalc* failed = nullptr;
        ASSERT_EQ(f.generator.ComputeAll(f.scheme, f.profile, {}, {}, error, failed), 1)
            << "error " << error;
        EXPECT_EQ(
            f.generator.GetCalc(kSlotLuminance)->GetDefinition().GetGrid()->GetField()->GetLength(),
            c.fieldLength);
        const double y0 = -c.fieldLength - (10.0 - 1.5) / std::tan(20.0 * kRadPerDeg);
        const CVector3D at = f.scheme.GetTIPosition();
        const CVector3D luminanceObserver = f.scheme.GetObserverPosition();
        EXPECT_LE(at.y, y0);
        EXPECT_GT(at.y, y0 - 0.011);
        EXPECT_FLOAT_EQ(at.x, luminanceObserver.x);
        EXPECT_FLOAT_EQ(at.z, 1.5f);
        EXPECT_GE(f.scheme.GetTI(), 0.0f);
    }
}

// The surround ratios of a one-sided row at the low edge with overhang 0 on
// a 7.5 m road, worked by hand. The ratio grids straddle the road edges at
// W / 10 = 0.75 m steps, five points outside and five inside, ten rows
// 3 m apart over the 30 m field; the row holds 4 + 7 + 2 luminaires from
// 120 m before the field, 10 m high. An isotropic lantern gives a point
// I h / r³ from each. Each ratio is outside over inside: the left edge
// carries the row, so its halves mirror each other (exactly 1); the right
// edge's outer half lies further from the row (below 1).
TEST(RoadLayerCompute, SurroundRatiosOfALowEdgeRowWorkedByHand) {
    RoadLayerFixture f;
    f.Want({kReqSurroundRatioLeft, kReqSurroundRatioRight});
    f.scheme.SetWidth(7.5f);
    f.scheme.SetArrangement(kArrangeLowEdge);
    f.scheme.SetOverhang(0.0f);
    f.scheme.SetTilt(0.0f);
    f.scheme.SetHeight(10.0f);
    f.scheme.SetSpacing(30.0f);
    f.generator.Generate(f.scheme, f.profile);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    ASSERT_EQ(f.generator.ComputeAll(f.scheme, f.profile, {}, {}, error, failed), 1);

    const auto illuminance = [](double x, double y) {
        double e = 0.0;
        for (int k = 0; k < 13; ++k) {
            const double dy = y - (-120.0 + 30.0 * k), h = 10.0;
            e += h / std::pow(x * x + dy * dy + h * h, 1.5);
        }
        return e;
    };
    // Outside over inside for the ten points from x0 on, outer half first
    // when outerFirst.
    const auto ratio = [&](double x0, bool outerFirst) {
        double first = 0.0, second = 0.0;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i)
                (i < 5 ? first : second) += illuminance(x0 + 0.75 * i, 3.0 * j);
        return outerFirst ? first / second : second / first;
    };
    const double left = ratio(-3.375, true), right = ratio(7.5 - 3.375, false);
    EXPECT_NEAR(left, 1.0, 1e-12);
    EXPECT_LT(right, 0.9);
    EXPECT_NEAR(f.scheme.GetLeftSurroundRatio(), left, 1e-4);
    EXPECT_NEAR(f.scheme.GetRightSurroundRatio(), right, 1e-4);
}

// The threshold-increment driver stands where the luminaire one field length
// before the field is seen 20° above the eye, so that luminaire lies on the
// screening line at every spacing and height, and every other luminaire a
// spacing away from it. The field's centre is rounded to 0.01 m and moves
// 5 mm along the road at some spacings: TI must not jump there. Over each
// sweep (0.05 m steps, Lambertian lanterns whose far light fades) TI
// changes by at most 3 % from one step to the next: the step's own change
// and a line's 2 % rule taking or leaving its last luminaire.
TEST(RoadLayerCompute, TheThresholdIncrementHoldsAsTheSpacingAndTheHeightMove) {
    struct Sweep {
        const char* what;
        int16_t arrangement;
        bool heights; // heights at the spacing `fixed`, else spacings at the height
        float fixed;
        float from, to;
    };
    const Sweep sweeps[] = {
        {"one-sided, 11 m high, spacings 20 to 23 m", kArrangeLowEdge, false, 11, 20, 23},
        {"opposite, 6 m high, spacings 20 to 23 m", kArrangeOpposite, false, 6, 20, 23},
        {"central, 14 m high, spacings 20 to 23 m", kArrangeCentral, false, 14, 20, 23},
        {"staggered, 11 m high, spacings 20 to 23 m", kArrangeStaggered, false, 11, 20, 23},
        {"one-sided, 34.75 m apart, heights 8 to 14 m", kArrangeLowEdge, true, 34.75f, 8, 14},
        {"opposite, 21.75 m apart, heights 6 to 12 m", kArrangeOpposite, true, 21.75f, 6, 12},
    };
    const double tan20 = std::tan(20.0 * kRadPerDeg);
    for (const Sweep& w : sweeps) {
        SCOPED_TRACE(w.what);
        const int steps = static_cast<int>(std::lround((w.to - w.from) / 0.05f));
        float previous = 0.0f;
        for (int i = 0; i <= steps; ++i) {
            const float value = w.from + 0.05f * static_cast<float>(i);
            SCOPED_TRACE(value);
            RoadLayerFixture f;
            const std::unique_ptr<CLumType> lantern = TypeOf(LambertianDataSet(10000.0f));
            f.scheme.SetLumType(lantern.get());
            f.Want({kReqLuminance, kReqTI});
            f.scheme.SetWidth(7.0f);
            f.scheme.SetOverhang(1.0f);
            f.scheme.SetArrangement(w.arrangement);
            f.scheme.SetSpacing(w.heights ? w.fixed : value);
            f.scheme.SetHeight(w.heights ? value : w.fixed);
            f.generator.Generate(f.scheme, f.profile);
            uint32_t error = 0;
            CCalc* failed = nullptr;
            ASSERT_EQ(f.generator.ComputeAll(f.scheme, f.profile, {}, {}, error, failed), 1)
                << "error " << error;

            // The luminaire one field length before the field (one in each
            // row but the staggered scheme's other) is on the screening line
            // within the rounding of positions; every other stands at least
            // a metre from it, in front of it or behind.
            const float length = f.generator.GetCalc(kSlotLuminance)
                                     ->GetDefinition()
                                     .GetGrid()
                                     ->GetField()
                                     ->GetLength();
            const CVector3D eye = f.scheme.GetTIPosition();
            int onTheLine = 0;
            for (int16_t k = 0; k < f.project.GetLums().GetCount(); ++k) {
                const CVector3D p = f.project.GetLums().GetAt(k)->GetPosition(0);
                const double nearer = (p.z - eye.z) / tan20 - (p.y - eye.y);
                if (std::fabs(nearer) <= kRoadPositionTolerance) {
                    ++onTheLine;
                    EXPECT_NEAR(p.y, -length, 0.006) << "luminaire " << k;
                } else {
                    EXPECT_GT(std::fabs(nearer), 1.0) << "luminaire " << k;
                }
            }
            EXPECT_EQ(
                onTheLine,
                w.arrangement == kArrangeOpposite || w.arrangement == kArrangeTwinCentral ? 2 : 1);

            const float ti = f.scheme.GetTI();
            ASSERT_GT(ti, 0.0f);
            if (i > 0) {
                EXPECT_NEAR(ti, previous, 0.03 * previous) << "from " << previous;
            }
            previous = ti;
        }
    }
}

} // namespace
