// The room block page: the reasons given when no estimate can be made,
// Generate laying the block out over the room and leaving the page with
// fresh luminaires of the page's type and aiming, the question when
// neighbouring luminaires would overlap, the preview following every
// keystroke, and a picture of the page with its preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/room.h"
#include "edit_room_lum/arr_room_block_page.h"
#include "edit_room_lum/tests/arr_sheet_fixture.h"
#include "photometry/lum_dat.h"
#include "photometry/utilisation_factors.h"
#include "platform/testing/reference_picture.h"

namespace {

using P = CArrRoomBlockPage;

class RoomBlockPage : public ArrSheetFixture {
protected:
    void SetUp() override {
        ArrSheetFixture::SetUp();
        m_type = AddType("Panel");
        CLumDat& data = *m_type->GetLumDat();
        data.SetLampFlux(2000);
        data.SetNrOfLamps(1);
        // The flux codes, computed with the first factors.
        float c = 0, w = 0, f = 0;
        GetUtilisationFactors(data, 0, 1, 0.7f, 0.5f, 0.2f, 0, c, w, f);
        Project().GetRoom()->SetRequiredIlluminance(500);
    }
    // A 1 x 1 room block in the project whose luminaires are mirrored in X
    // and counted twice; the sheet open on it.
    void OpenOnBlock() {
        auto arr = MakeArr("Room block", m_type, CVector3D(3, 5, 3));
        arr->SetRoomBlock(1, 0, 1, 0);
        arr->SetSymmetry(kMirrorX, 3, 0);
        arr->SetQuantity(2);
        CArr* added = arr.release();
        AddToProject(added);
        CLumSheetLinks links = ArrLinks();
        links.lumsOverlap = [this](const CArr&) {
            ++m_overlapChecks;
            return m_overlap;
        };
        m_arrSheet = std::make_unique<CArrSheet>(662, links, 0, added, nullptr);
    }
    P& Page() { return *dynamic_cast<P*>(TypePage()); }
    void Generate(const std::string& needed) {
        Type(&Page(), P::kNeededEdit, needed);
        PressButton(&Page(), P::kGenerateButton);
    }

    CLumType* m_type = nullptr;
    bool m_overlap = false;
    int m_overlapChecks = 0;
};

TEST_F(RoomBlockPage, WithoutAnEstimateGenerateSaysWhy) {
    struct Case {
        const char* what;
        float illuminance;
        float lampFlux;
        int16_t lamps;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"only the required illuminance missing", 0, 2000, 1, {34}},
        {"no lamp flux", 500, 0, 1, {36}},
        {"no lamps", 500, 2000, 0, {37}},
        {"no illuminance and no lamps", 0, 2000, 0, {34, 37}},
        {"everything there", 500, 2000, 1, {38}},
    };
    OpenOnBlock();
    RunArrSheet([&] {
        for (const Case& c : cases) {
            Project().GetRoom()->SetRequiredIlluminance(c.illuminance);
            m_type->GetLumDat()->SetLampFlux(c.lampFlux);
            m_type->GetLumDat()->SetNrOfLamps(c.lamps);
            TakeMessages();
            Generate("0");
            std::vector<std::string> expected;
            for (int number : c.messages)
                expected.push_back(Expected(number));
            EXPECT_EQ(TakeMessages(), expected) << c.what;
            EXPECT_EQ(Page().IsGenerated(), 0) << c.what;
        }
    });
}

TEST_F(RoomBlockPage, GenerateLaysOutTheRoomAndLeavingGivesFreshLuminaires) {
    OpenOnBlock();
    RunArrSheet([&] {
        // The estimate of the type, rounded to a tenth.
        EXPECT_GT(Page().Edit(P::kNeededEdit).GetFloat(), 0.0f);
        EXPECT_EQ(Text(&Page(), P::kLengthEdit), "0.300");
        EXPECT_EQ(Text(&Page(), P::kWidthEdit), "1.200");
        // 6 in the 4 x 6 m room: 2 rows of 3, 2 m apart, centred.
        Generate("6");
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
        EXPECT_EQ(Page().IsGenerated(), 1);
        EXPECT_EQ(Text(&Page(), P::kCountXEdit), "2");
        EXPECT_EQ(Text(&Page(), P::kCountYEdit), "3");
        EXPECT_EQ(Text(&Page(), P::kSpacingXEdit), "2.00");
        EXPECT_EQ(Text(&Page(), P::kXEdit), "2.00");
        EXPECT_EQ(Text(&Page(), P::kYEdit), "3.00");
        EXPECT_EQ(Text(&Page(), P::kZEdit), "3.00");
        EXPECT_EQ(Page().GetPreviewLums().GetCount(), 6);
        ASSERT_TRUE(GoTo(1));
        const CArr& working = m_arrSheet->GetWorkingArr();
        EXPECT_EQ(working.GetCount1(), 2);
        EXPECT_EQ(working.GetCount2(), 3);
        ASSERT_EQ(WorkingCount(), 6);
        for (int i = 0; i < WorkingCount(); ++i) {
            const CLum* lum = ArrWorking(i);
            EXPECT_EQ(lum->GetSymmetry(), kMirrorNone) << i;
            EXPECT_EQ(lum->GetQuantity(), 1) << i;
            EXPECT_EQ(lum->GetLumType(), m_type) << i;
            EXPECT_FLOAT_EQ(static_cast<float>(lum->GetTilt90(0)), 0.0f) << i;
        }
        EXPECT_TRUE(Near(ArrWorking(0)->GetPosition(0), CVector3D(2, 3, 3)));
        EXPECT_EQ(m_overlapChecks, 1);
    });
}

// A room whose floor is not at 0 (from a file): the block goes to its
// ceiling, the floor plus the height, and centred on its corner.
TEST_F(RoomBlockPage, GenerateProposesTheCeilingOfARoomAboveTheFloorOf0) {
    Project().GetRoom()->SetPosition(CVector3D(0.3, -1.0, 1.25));
    OpenOnBlock();
    RunArrSheet([&] {
        Generate("6");
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
        EXPECT_EQ(Text(&Page(), P::kXEdit), "1.30");
        EXPECT_EQ(Text(&Page(), P::kYEdit), "0.00");
        EXPECT_EQ(Text(&Page(), P::kZEdit), "4.25");
        ASSERT_TRUE(GoTo(1));
        ASSERT_EQ(WorkingCount(), 6);
        const CRoom& room = *Project().GetRoom();
        for (int i = 0; i < WorkingCount(); ++i) {
            EXPECT_NEAR(ArrWorking(i)->GetPosition(0).z, 4.25f, 1e-6f) << i;
            EXPECT_TRUE(room.Contains(ArrWorking(i)->GetPosition(0))) << i;
        }
    });
}

TEST_F(RoomBlockPage, AnOverlapAnsweredNoKeepsThePageAndTheBlock) {
    m_overlap = true;
    OpenOnBlock();
    RunArrSheet([&] {
        Type(&Page(), P::kCountXEdit, "3");
        m_messages.presses.push_back(IDNO);
        EXPECT_FALSE(GoTo(1));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(240)});
        EXPECT_EQ(m_arrSheet->GetActivePage(), TypePage());
        EXPECT_EQ(m_arrSheet->GetWorkingArr().GetCount1(), 1);
        EXPECT_EQ(WorkingCount(), 1);
        // Yes keeps the overlapping block.
        m_messages.presses.push_back(IDYES);
        EXPECT_TRUE(GoTo(1));
        EXPECT_EQ(m_arrSheet->GetWorkingArr().GetCount1(), 3);
        EXPECT_EQ(WorkingCount(), 3);
    });
}

TEST_F(RoomBlockPage, ThePreviewFollowsEveryKeystroke) {
    OpenOnBlock();
    RunArrSheet([&] {
        EXPECT_EQ(Page().GetPreviewLums().GetCount(), 1);
        CEdit* count = static_cast<CEdit*>(Page().GetDlgItem(P::kCountYEdit));
        count->SetFocus();
        count->SetSel(0, -1);
        orv::testing::TypeText("4");
        EXPECT_EQ(Page().GetPreviewLums().GetCount(), 4);
        orv::testing::TypeText("0");
        EXPECT_EQ(Page().GetPreviewLums().GetCount(), 40);
        // An invalid value leaves the last preview.
        orv::testing::TypeText("0");
        EXPECT_EQ(Page().GetPreviewLums().GetCount(), 40);
        // Unchanged counts: the preview shows the luminaire's own settings.
        Type(&Page(), P::kCountYEdit, "1");
        ASSERT_EQ(Page().GetPreviewLums().GetCount(), 1);
        EXPECT_EQ(Page().GetPreviewLums().GetAt(0)->GetQuantity(), 2);
        // The rulers come last, after the room and the luminaire with its arrow.
        EXPECT_EQ(Page().GetPreviewObjects().size(), 4u);
    });
}

TEST_F(RoomBlockPage, PictureOfThePageWithItsPreview) {
    const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    OpenOnBlock();
    RunArrSheet([&] {
        Generate("6");
        orv::testing::ProcessEvents();
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(m_arrSheet.get(), folder + "/arr_room_block.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/arr_room_block.png");
    });
}

} // namespace
