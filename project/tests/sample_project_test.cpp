// The shipped sample project: rebuilding it gives the file that is
// shipped, and its results are those of the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/sample_project.h"
#include "project/testing/sample_model.h"

namespace {

TEST(SampleProject, TheShippedOfficeIsWhatTheGeneratorWrites) {
    const std::vector<uint8_t> shipped = ReadFileBytes(ORV_SAMPLES_DIR "/office.OVI");
    ASSERT_FALSE(shipped.empty()) << "data/samples/office.OVI is missing; "
                                     "run scripts/update-sample";
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    ASSERT_EQ(ReadProjectImage(shipped.data(), static_cast<int32_t>(shipped.size()),
                               kFileKindIndoor, read, kind),
              kProjectLoaded);
    const std::unique_ptr<CProjData> built = BuildOfficeSample();
    ASSERT_NE(built, nullptr);

    // The results, computed before writing, agree with the engine's.
    ASSERT_EQ(read->GetCalcs().GetCount(), 1);
    const CCalc& shippedCalc = *read->GetCalcs().GetAt(0);
    const CCalc& builtCalc = *built->GetCalcs().GetAt(0);
    ASSERT_TRUE(shippedCalc.GetResultsValid());
    ASSERT_EQ(shippedCalc.GetPointCountAB(), builtCalc.GetPointCountAB());
    ASSERT_EQ(shippedCalc.GetPointCountAC(), builtCalc.GetPointCountAC());
    float lowest = 1e30f;
    for (int16_t j = 0; j < builtCalc.GetPointCountAC(); ++j)
        for (int16_t i = 0; i < builtCalc.GetPointCountAB(); ++i) {
            const float want = builtCalc.GetValues()[j][i];
            const float got = shippedCalc.GetValues()[j][i];
            EXPECT_LE(std::fabs(got - want), 1e-4f * std::fabs(want)) << i << ", " << j;
            lowest = std::min(lowest, want);
        }
    EXPECT_NEAR(shippedCalc.GetAverage(), builtCalc.GetAverage(), 1e-4f * builtCalc.GetAverage());
    EXPECT_NEAR(shippedCalc.GetMaximum(), builtCalc.GetMaximum(), 1e-4f * builtCalc.GetMaximum());
    // Six downlights of 3000 lm light the whole working plane.
    EXPECT_GT(lowest, 100.0f);

    const std::vector<uint8_t> shippedModel = ModelImage(*read, kFileKindIndoor);
    const std::vector<uint8_t> builtModel = ModelImage(*built, kFileKindIndoor);
    ASSERT_EQ(shippedModel.size(), builtModel.size());
    const auto [at, _] =
        std::mismatch(shippedModel.begin(), shippedModel.end(), builtModel.begin());
    EXPECT_EQ(at, shippedModel.end()) << "first difference at byte " << (at - shippedModel.begin());
}

TEST(SampleProject, HoldsTheOfficeANewUserSees) {
    const std::unique_ptr<CProjData> p = BuildOfficeSample();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLums().GetCount(), 6);
    ASSERT_EQ(p->GetGrids().GetCount(), 1);
    // Placed by its corners: a grid coupled to the room would be refitted
    // to the room's own corners and counts at the first room change.
    EXPECT_EQ(p->GetGrids().GetAt(0)->GetCoupling(), static_cast<int16_t>(GridCoupling::None));
    EXPECT_EQ(p->GetGrids().GetAt(0)->GetPointsAB(), 15);
    EXPECT_EQ(p->GetGrids().GetAt(0)->GetPointsAC(), 11);
    ASSERT_EQ(p->GetSwiMods().GetCount(), 1);
    EXPECT_EQ(p->GetSwiMods().GetAt(0)->GetName(), "*");
}

// The downlights have the luminous area of their opening, so the glare
// ratings a user asks of the office compute: the room's UGR by the table
// method, and a unified glare rating of eyes on the working plane.
TEST(SampleProject, TheOfficeRatesGlare) {
    const std::unique_ptr<CProjData> p = BuildOfficeSample();
    ASSERT_NE(p, nullptr);
    CSwiMod& mode = *p->GetSwiMods().GetAt(0);
    EXPECT_EQ(p->GetRoom()->GetComputeUGR(), 1);
    EXPECT_EQ(p->GetRoom()->CheckRoomUGR(mode).refusal, RoomUGRRefusal::None);
    const float roomUgr = mode.GetRoomResults()->GetUGR();
    EXPECT_TRUE(mode.GetRoomResults()->IsUGRValid());
    EXPECT_GT(roomUgr, 10.0f);
    EXPECT_LT(roomUgr, 30.0f);

    EXPECT_EQ(LumTypeWithoutLuminousArea(mode), nullptr);
    CCalcDef def(p->GetGrids().GetAt(0), &mode);
    def.SetName("Eyes");
    def.SetKind(CalcKind::UnifiedGlareRating);
    def.SetResultType(static_cast<int16_t>(ResultType::DirectAndIndirect));
    CCalc eyes(def);
    const CProjOpt& options = p->GetProjOpt();
    uint32_t code = 0;
    ASSERT_EQ(eyes.Calculate(options.lumSplitUp, options.interpolationMode,
                             p->GetMaintenanceFactor(), p->GetObstacles(), {}, {}, code),
              1)
        << code;
    EXPECT_GT(eyes.GetMaximum(), 10.0f);
    EXPECT_LT(eyes.GetMaximum(), 35.0f);
}

} // namespace
