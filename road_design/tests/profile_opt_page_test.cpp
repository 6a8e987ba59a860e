// The options page of the road profile sheet: what each use shows, the
// profile's values in and out, the design-value lists behind the Setup
// buttons, the position's check, OK and Cancel.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/reference_picture.h"
#include "road_design/change_design_setup.h"
#include "road_design/tests/profile_sheet_fixture.h"

namespace {

using P = CProfileOptPage;

// Each test works through the fixture's Run, which builds a new CProfileSheet over m_profile,
// posts the step and then blocks in DoModal. Code inside the lambda therefore sees the live
// controls, while code after Run sees what the closed sheet left in the profile.
class ProfileOptions : public ProfileSheetFixture {};

TEST_F(ProfileOptions, EachUseShowsOnlyItsGroups) {
    // This list and the next are opposites: each control is expected in one use and hidden in the
    // other, so the flag itself is the expected visibility here and its negation there.
    const int optimisation[] = {13036,
                                P::kOptimiseHeights,
                                P::kOptimiseSpacings,
                                P::kOptimiseOverhangs,
                                P::kOptimiseTilts,
                                P::kSetupHeights,
                                P::kSetupSpacings,
                                P::kSetupOverhangs,
                                P::kSetupTilts};
    const int position[] = {13037, P::kPositionX, P::kPositionY, 13050, 13051, 13052, 13053, 13054};
    for (bool defaults : {false, true}) {
        Run(defaults, [&] {
            EXPECT_EQ(m_sheet->GetWindowText(), DialogText(defaults ? 1905 : 1869));
            EXPECT_EQ(Options().m_nIDHelp, defaults ? 27601u : 27600u);
            EXPECT_EQ(Requirements().m_nIDHelp, defaults ? 27605u : 27604u);
            for (int id : optimisation)
                EXPECT_EQ(Visible(&Options(), id), defaults) << id;
            for (int id : position)
                EXPECT_EQ(Visible(&Options(), id), !defaults) << id;
        });
    }
}

TEST_F(ProfileOptions, OKCommitsThePageIntoTheCopyAndCancelLeavesIt) {
    m_profile.SetPosition(CVector3D(12.5f, -3.0f, 0.0f));
    m_profile.SetRequirementsUsage(kRequirementsSingleLevel);
    const CRoadProfile before(m_profile);
    // The step never presses OK, so m_ended stays false and Run closes the sheet with IDCANCEL.
    // The typed 100 and the ticked left-hand side must not reach the profile.
    const int cancelled = Run(false, [&] {
        EXPECT_TRUE(Checked(&Options(), P::kRightHand));
        Tick(&Options(), P::kLeftHand);
        Type(&Options(), P::kPositionX, "100");
    });
    EXPECT_EQ(cancelled, IDCANCEL);
    EXPECT_EQ(m_profile.GetDrivingSide(), before.GetDrivingSide());
    EXPECT_EQ(m_profile.GetPosition().x, 12.5f);

    // A second sheet is built from the unchanged profile, so the page starts again at the single
    // level and at y = -3, shown with two decimals.
    const int result = Run(false, [&] {
        EXPECT_TRUE(Checked(&Options(), P::kSingleLevel));
        EXPECT_EQ(std::string(Options().GetDlgItem(P::kPositionY)->GetWindowText()), "-3.00");
        Tick(&Options(), P::kLeftHand);
        Tick(&Options(), P::kDualLevel);
        Tick(&Options(), P::kCosts);
        // -1000 is still accepted, so the lower limit belongs to the range; the next test shows
        // -1001 and 1000.01 refused.
        Type(&Options(), P::kPositionX, "-1000");
        Type(&Options(), P::kPositionY, "999.99");
        EXPECT_TRUE(PressOK());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_profile.GetDrivingSide(), 1);
    EXPECT_EQ(m_profile.GetRequirementsUsage(), kRequirementsDualLevel);
    EXPECT_EQ(m_profile.GetCosts(), 1);
    EXPECT_EQ(m_profile.GetPosition(), CVector3D(-1000.0f, 999.99f, 0.0f));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ProfileOptions, ABadPositionKeepsThePageWithTheFocusOnIt) {
    // One value just above the range, one below it, and an empty field, which is refused as well
    // and not read as zero.
    struct Case {
        int id;
        const char* text;
    } cases[] = {{P::kPositionX, "1000.01"}, {P::kPositionY, "-1001"}, {P::kPositionX, ""}};
    for (const Case& c : cases) {
        const int result = Run(false, [&] {
            Type(&Options(), c.id, c.text);
            EXPECT_FALSE(PressOK()) << c.text;
            EXPECT_EQ(TakeMessages().size(), 1u) << c.text;
            EXPECT_EQ(FocusId(), c.id) << c.text;
            EXPECT_EQ(m_sheet->GetActiveIndex(), 0);
        });
        // The refused OK leaves m_ended false, so Run itself cancels the sheet.
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST_F(ProfileOptions, OptimiseBoxesFollowTheirLists) {
    CListFloat heights;
    heights.Add(8.0f);
    heights.Add(10.0f);
    m_profile.SetHeights(heights);
    m_profile.SetOptimiseHeights(1);
    m_profile.SetOptimiseSpacings(1); // without values: cleared and disabled
    Run(true, [&] {
        CWnd* page = &Options();
        EXPECT_TRUE(Checked(&Options(), P::kOptimiseHeights));
        EXPECT_TRUE(Enabled(page, P::kOptimiseHeights));
        EXPECT_FALSE(Checked(&Options(), P::kOptimiseSpacings));
        EXPECT_FALSE(Enabled(page, P::kOptimiseSpacings));

        // Setup empties the heights list: the box goes off and grey.
        orv::testing::PostTask([] {
            // The click on the Setup button does not return until the dialog closes, so the task
            // that drives the dialog has to be posted before that click.
            auto* dialog = static_cast<CChangeDesignSetup*>(orv::testing::ModalWindow());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetList().GetCount(), 2);
            dialog->GetList().SelectRange(0, 1, TRUE);
            // The range was selected by code, so the notification that a user's selection brings
            // is sent by hand before Delete is clicked.
            dialog->SendMessage(WM_COMMAND,
                                MAKEWPARAM(CChangeDesignSetup::kValueList, LBN_SELCHANGE), 0);
            orv::testing::Click(dialog->GetDlgItem(CChangeDesignSetup::kDeleteButton));
            orv::testing::Click(dialog->GetDlgItem(IDOK));
        });
        Click(page, P::kSetupHeights);
        // The dialog has closed by now, so the box already reflects the emptied list, before any
        // OK of the sheet.
        EXPECT_FALSE(Checked(&Options(), P::kOptimiseHeights));
        EXPECT_FALSE(Enabled(page, P::kOptimiseHeights));

        // A spacing added through Setup makes its box usable.
        orv::testing::PostTask([] {
            CWnd* dialog = orv::testing::ModalWindow();
            ASSERT_NE(dialog, nullptr);
            orv::testing::ActivateWindow(dialog);
            Type(dialog, CChangeDesignSetup::kValueEdit, "30");
            orv::testing::Click(dialog->GetDlgItem(CChangeDesignSetup::kAddButton));
            orv::testing::Click(dialog->GetDlgItem(IDOK));
        });
        Click(page, P::kSetupSpacings);
        EXPECT_TRUE(Enabled(page, P::kOptimiseSpacings));
        Tick(page, P::kOptimiseSpacings);
        EXPECT_TRUE(PressOK());
    });
    // The emptied list takes its flag with it: heights were set to be optimised at the start and
    // come back as 0.
    EXPECT_EQ(m_profile.GetHeights().GetCount(), 0);
    EXPECT_EQ(m_profile.GetOptimiseHeights(), 0);
    // Stops the test here if the list is empty, so that GetAt(0) is not called without a value.
    ASSERT_EQ(m_profile.GetSpacings().GetCount(), 1);
    EXPECT_EQ(m_profile.GetSpacings().GetAt(0), 30.0f);
    EXPECT_EQ(m_profile.GetOptimiseSpacings(), 1);
}

TEST_F(ProfileOptions, Pictures) {
    const std::string folder = ORV_ROAD_DESIGN_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    // The tilts box shows only in the defaults' sheet and the position only in the project's, so
    // each picture gets one of these two values to show.
    CListFloat tilts;
    tilts.Add(0.0f);
    m_profile.SetTilts(tilts);
    m_profile.SetPosition(CVector3D(25.0f, 40.0f, 0.0f));
    for (bool defaults : {false, true})
        Run(defaults, [&] {
            // Lets pending events run first, so that the window is drawn before its image is
            // saved.
            orv::testing::ProcessEvents();
            const std::string png = folder + (defaults ? "/profile_options_defaults.png"
                                                       : "/profile_options_project.png");
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), png));
            EXPECT_MATCHES_REFERENCE(png);
        });
}

} // namespace
