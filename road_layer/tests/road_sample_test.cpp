// The Road edition's sample: rebuilding it gives the shipped file with the
// engine's results; its optimised scheme meets the requirements at the
// longest spacing that does (a longer one exists in the list and fails),
// the single-sided one is computed as given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/calculation.h"
#include "photometry/r_table.h"
#include "project/def_settings.h"
#include "project/project_file.h"
#include "project/testing/sample_model.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_sample.h"
#include "road_layer_fixture.h"

namespace {

// Compares a project read from disk with one built afresh, and then tests the fresh build on its
// own. The first test checks the computed figures within tolerances before it compares the two
// model images byte by byte, so a change in the engine's results shows up as a named figure. The
// second takes the optimised scheme and has a generator compute copies of it at longer spacings,
// expecting each to miss a requirement. Counts and pointers are asserted before the entries behind
// them are used.
constexpr const char* kShipped = ORV_SAMPLES_DIR "/road.OVR";
constexpr const char* kR3 = ORV_RTABLES_DIR "/R3.rtb";

// Every requirement of the profile met by the scheme's results.
bool MeetsAll(const CRoadScheme& s, const CRoadProfile& profile) {
    // The && chain stops at the first check that fails. The checks judge results already held by
    // the scheme, so it must have been computed.
    return s.CheckLuminance(profile) && s.CheckHorizontal(profile) && s.CheckVertical(profile) &&
           s.CheckSemiCylindrical(profile) && s.CheckHemispherical(profile);
}

TEST(RoadSample, TheShippedRoadIsWhatTheGeneratorWritesWithTheEnginesResults) {
    const std::vector<uint8_t> shipped = ReadFileBytes(kShipped);
    ASSERT_FALSE(shipped.empty()) << "data/samples/road.OVR is missing; run scripts/update-sample";
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    ASSERT_EQ(ReadProjectImage(shipped.data(), static_cast<int32_t>(shipped.size()), kFileKindRoad,
                               read, kind),
              kProjectLoaded);
    const std::unique_ptr<CProjData> built = BuildRoadSample(kR3);
    ASSERT_NE(built, nullptr);

    // The loop takes its bound from the built project but indexes both, so unequal counts must end
    // the test here.
    ASSERT_EQ(read->GetRoadSchemes().GetCount(), built->GetRoadSchemes().GetCount());
    for (int16_t i = 0; i < built->GetRoadSchemes().GetCount(); ++i) {
        const CRoadScheme& got = *read->GetRoadSchemes().GetAt(i);
        const CRoadScheme& want = *built->GetRoadSchemes().GetAt(i);
        EXPECT_TRUE(got.GetComputed()) << i;
        // The tolerance is relative with a small absolute part: a figure of 2.0 may differ by
        // about 0.000201, and a figure of 0 still has 0.000001 to spare.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(got.GetLuminanceResults()[k], want.GetLuminanceResults()[k],
                        1e-4f * std::fabs(want.GetLuminanceResults()[k]) + 1e-6f)
                << i << ", " << k;
        EXPECT_NEAR(got.GetTI(), want.GetTI(), 1e-3f) << i;
    }
    ASSERT_EQ(read->GetCalcs().GetCount(), built->GetCalcs().GetCount());
    for (int16_t c = 0; c < built->GetCalcs().GetCount(); ++c) {
        const CCalc& got = *read->GetCalcs().GetAt(c);
        const CCalc& want = *built->GetCalcs().GetAt(c);
        // Validity comes first, since an average means nothing without valid results. The
        // tolerance is relative only: an average of 20 may differ by 0.002.
        ASSERT_TRUE(got.GetResultsValid()) << want.GetName();
        EXPECT_NEAR(got.GetAverage(), want.GetAverage(), 1e-4f * want.GetAverage())
            << want.GetName();
    }

    const std::vector<uint8_t> shippedModel = ModelImage(*read, kFileKindRoad);
    const std::vector<uint8_t> builtModel = ModelImage(*built, kFileKindRoad);
    // std::mismatch reads the second image for the full length of the first, so the sizes must
    // agree before it runs.
    ASSERT_EQ(shippedModel.size(), builtModel.size());
    const auto [at, _] =
        std::mismatch(shippedModel.begin(), shippedModel.end(), builtModel.begin());
    EXPECT_EQ(at, shippedModel.end()) << "first difference at byte " << (at - shippedModel.begin());
}

TEST(RoadSample, TheOptimisedSchemeTakesTheLongestSpacingThatMeetsTheRequirements) {
    const std::unique_ptr<CProjData> p = BuildRoadSample(kR3);
    ASSERT_NE(p, nullptr);
    const CRoadProfile& profile = p->GetRoadProfile();
    ASSERT_EQ(p->GetRoadSchemes().GetCount(), 2);
    ASSERT_EQ(p->GetRTables().GetCount(), 1);
    EXPECT_EQ(p->GetRTables().GetAt(0)->GetName(), "R3");
    const CRoadScheme& single = *p->GetRoadSchemes().GetAt(0);
    const CRoadScheme& optimised = *p->GetRoadSchemes().GetAt(1);
    EXPECT_EQ(p->GetCurrentRoadSchemeIndex(), 1);
    EXPECT_EQ(single.GetSpacing(), 30.0f);
    EXPECT_EQ(single.GetLanes(), 2);
    EXPECT_TRUE(single.GetComputed());
    EXPECT_TRUE(optimised.GetComputed());
    EXPECT_TRUE(MeetsAll(optimised, profile));
    // Road luminance, TI and each lane's lengthwise uniformity are there.
    EXPECT_GE(optimised.GetLuminanceResults()[kStatAverage], 1.0f);
    EXPECT_TRUE(optimised.HasTI());
    EXPECT_TRUE(optimised.HasObserverValue(0));
    EXPECT_TRUE(optimised.HasObserverValue(1));

    // Every longer spacing of the list fails a requirement, and there is
    // one: a winner at the longest spacing would leave nothing to check.
    const CListFloat& spacings = profile.GetSpacings();
    // The match is exact. If no entry equals the scheme's spacing, the index ends at the count and
    // the assertion below fails.
    int16_t at = 0;
    while (at < spacings.GetCount() && spacings.GetAt(at) != optimised.GetSpacing())
        ++at;
    // With four spacings, index 2 passes (3 < 4), while index 3, the last entry, and index 4, not
    // found, both fail.
    ASSERT_LT(at + 1, spacings.GetCount()) << "spacing " << optimised.GetSpacing();
    const CDefSettings defaults;
    CRoadLayerGenerator generator(p.get(), &defaults, TestBaseNames());
    // Taking the entries after the winner as the longer ones relies on the list being in ascending
    // order.
    for (int16_t i = static_cast<int16_t>(at + 1); i < spacings.GetCount(); ++i) {
        // Only the spacing changes in the copy; the other settings stay at the winner's values.
        CRoadScheme longer(optimised);
        longer.SetSpacing(spacings.GetAt(i));
        // Starting at 1 makes the test fail if the call never writes its verdict.
        int16_t met = 1;
        uint32_t error = 0;
        CCalc* failed = nullptr;
        generator.Generate(longer, profile);
        // An engine failure ends the test here, so it cannot pass for an unmet requirement.
        ASSERT_TRUE(generator.ComputeAndCheck(longer, profile, met, error, failed));
        EXPECT_EQ(met, 0) << "spacing " << longer.GetSpacing();
    }
}

} // namespace
