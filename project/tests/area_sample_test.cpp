// The Area edition's sample: rebuilding it gives the shipped file, its
// results are the engine's, and it lights the pitch as a training pitch is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/calculation.h"
#include "model/field.h"
#include "project/area_sample.h"
#include "project/mi_calculation.h"
#include "project/project_file.h"
#include "project/testing/sample_model.h"
#include "project/ti_calculation.h"

namespace {

// The directory comes from the build as a string literal, joined to the file name when compiling.
constexpr const char* kShipped = ORV_SAMPLES_DIR "/pitch.OVA";

// The comparison has two halves. Results are compared first, within a tolerance, while both
// projects still hold them; then the models are compared byte for byte. The order is fixed,
// because ModelImage wipes the results of the projects it is given.
TEST(AreaSample, TheShippedPitchIsWhatTheGeneratorWritesWithTheEnginesResults) {
    const std::vector<uint8_t> shipped = ReadFileBytes(kShipped);
    ASSERT_FALSE(shipped.empty()) << "data/samples/pitch.OVA is missing; run scripts/update-sample";
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    ASSERT_EQ(ReadProjectImage(shipped.data(), static_cast<int32_t>(shipped.size()), kFileKindArea,
                               read, kind),
              kProjectLoaded);
    EXPECT_EQ(kind, kFileKindArea);
    const std::unique_ptr<CProjData> built = BuildPitchSample();
    ASSERT_NE(built, nullptr);

    ASSERT_EQ(read->GetCalcs().GetCount(), built->GetCalcs().GetCount());
    for (int16_t c = 0; c < built->GetCalcs().GetCount(); ++c) {
        const CCalc& got = *read->GetCalcs().GetAt(c);
        const CCalc& want = *built->GetCalcs().GetAt(c);
        SCOPED_TRACE(want.GetName());
        // Validity and the point counts are asserted before the values are indexed below, since
        // the loops run over the built calculation's counts in both tables.
        ASSERT_TRUE(got.GetResultsValid());
        ASSERT_EQ(got.GetPointCountAB(), want.GetPointCountAB());
        ASSERT_EQ(got.GetPointCountAC(), want.GetPointCountAC());
        // The tolerance is relative with a small absolute part: a value of 200 may differ by 0.02,
        // and a value of 0, where the relative part vanishes, by 0.000001.
        for (int16_t j = 0; j < want.GetPointCountAC(); ++j)
            for (int16_t i = 0; i < want.GetPointCountAB(); ++i)
                EXPECT_NEAR(got.GetValues()[j][i], want.GetValues()[j][i],
                            1e-4f * std::fabs(want.GetValues()[j][i]) + 1e-6f);
    }
    // The counts are asserted first because the checks below take element 0 of both lists.
    ASSERT_EQ(read->GetMICalcs().GetCount(), 1);
    ASSERT_EQ(read->GetTICalcs().GetCount(), 1);
    EXPECT_TRUE(read->GetMICalcs().GetAt(0)->IsComputed());
    EXPECT_TRUE(read->GetTICalcs().GetAt(0)->IsComputed());
    EXPECT_NEAR(read->GetTICalcs().GetAt(0)->GetResult(), built->GetTICalcs().GetAt(0)->GetResult(),
                1e-3f);

    const std::vector<uint8_t> shippedModel = ModelImage(*read, kFileKindArea);
    const std::vector<uint8_t> builtModel = ModelImage(*built, kFileKindArea);
    // Equal sizes are a precondition of the mismatch below, which is given no end for the second
    // image and would read past it if that one were shorter.
    ASSERT_EQ(shippedModel.size(), builtModel.size());
    const auto [at, _] =
        std::mismatch(shippedModel.begin(), shippedModel.end(), builtModel.begin());
    EXPECT_EQ(at, shippedModel.end()) << "first difference at byte " << (at - shippedModel.begin());
}

// This test judges the project as the generator builds it; the test above ties the shipped file to
// the same generator.
TEST(AreaSample, LightsThePitchFromFourMastsWithLittleGlareAndItsObtrusiveLight) {
    const std::unique_ptr<CProjData> p = BuildPitchSample();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->HasRoom());
    ASSERT_GE(p->GetFields().GetCount(), 1);
    EXPECT_EQ(p->GetFields().GetAt(0)->GetType(), static_cast<int16_t>(FieldType::Football));
    EXPECT_EQ(p->GetArrs().GetCount(), 2);
    EXPECT_EQ(p->GetObservers().GetCount(), 3);
    EXPECT_EQ(p->GetObstacles().GetCount(), 1);
    // Four masts of six floodlights: every luminaire stands 20 m up at a corner.
    int placements = 0;
    // Placements are summed, not luminaires, because one luminaire can stand in several places: 4
    // masts of 6 make 24 however they are grouped.
    for (int16_t i = 0; i < p->GetLums().GetCount(); ++i)
        placements += p->GetLums().GetAt(i)->GetPlacementCount();
    EXPECT_EQ(placements, 24);

    // The two calculations are taken by their position in the list. Their kinds are checked next,
    // so that the limits further down apply to the right quantity.
    const CCalc& e = *p->GetCalcs().GetAt(0);
    const CCalc& gr = *p->GetCalcs().GetAt(1);
    EXPECT_EQ(e.GetDefinition().GetKind(), static_cast<int16_t>(CalcKind::Illuminance));
    EXPECT_EQ(gr.GetDefinition().GetKind(), static_cast<int16_t>(CalcKind::GlareRating));
    // A training pitch: about 200 lx, reasonably even, glare rating below 50.
    EXPECT_GT(e.GetAverage(), 100.0f);
    EXPECT_LT(e.GetAverage(), 400.0f);
    // Evenness is the minimum over the average: at an average of 200 lx the darkest point must
    // exceed 60 lx.
    EXPECT_GT(e.GetMinimum() / e.GetAverage(), 0.3f);
    EXPECT_GT(gr.GetMaximum(), 0.0f);
    EXPECT_LT(gr.GetMaximum(), 50.0f);
    const CMICalculation& mi = *p->GetMICalcs().GetAt(0);
    ASSERT_GT(mi.GetIntensities().GetCount(), 0);
    EXPECT_GT(mi.GetIntensities().GetAt(0), 0.0f);
    // The driver's threshold increment looks along a carriageway, the only
    // view target its page offers.
    const CTICalculation& driver = *p->GetTICalcs().GetAt(0);
    ASSERT_NE(driver.GetViewTarget(), nullptr);
    EXPECT_EQ(driver.GetViewTarget()->GetType(),
              static_cast<int16_t>(FieldType::SingleCarriageway));
    const float ti = driver.GetResult();
    EXPECT_GE(ti, 0.0f);
    EXPECT_LT(ti, 100.0f);
}

} // namespace
