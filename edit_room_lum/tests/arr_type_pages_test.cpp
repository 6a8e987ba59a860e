// The arrangement type pages: the line page's last point and spacing, the
// polar page's angle step, what leaving a page does to the working
// luminaires, the name checks, the road line page without types, and
// pictures of the sheet with each type page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "edit_room_lum/arr_block_page.h"
#include "edit_room_lum/arr_free_page.h"
#include "edit_room_lum/arr_line_page.h"
#include "edit_room_lum/arr_point_page.h"
#include "edit_room_lum/arr_polar_page.h"
#include "edit_room_lum/arr_r1_line_page.h"
#include "edit_room_lum/tests/arr_sheet_fixture.h"
#include "platform/testing/reference_picture.h"

namespace {

// Angles go into the arrangement setters in radians while the edit fields hold degrees, so a test
// writes 30 * kDeg and then types or reads "30.0".
constexpr double kDeg = kRadPerDeg;

// Adds to the sheet fixture one luminaire type that exists before each test body runs, so MakeArr
// has a type to give the arrangement.
class ArrTypePagesTest : public ArrSheetFixture {
protected:
    void SetUp() override {
        ArrSheetFixture::SetUp();
        m_type = AddType("Downlight");
    }
    // A new arrangement of the kind, set up by `rule`, in a sheet.
    void OpenNew(const CVector3D& at, const std::function<void(CArr&)>& rule) {
        // m_newArr keeps ownership and the sheet gets only the raw pointer. The rule runs before
        // the sheet opens, because TypePage() must find the page that belongs to the arrangement's
        // kind.
        m_newArr = MakeArr("New", m_type, at);
        rule(*m_newArr);
        OpenSheet(m_newArr.get(), 1);
    }
    CLumType* m_type = nullptr;
};

TEST_F(ArrTypePagesTest, LinePageDerivesTheLastPointAndFromItSpacingAndDirection) {
    // Five luminaires have four gaps, so a spacing of 2 from the origin along x ends at 4 * 2 = 8,
    // with y and the height 3 unchanged.
    OpenNew({0, 0, 3}, [](CArr& arr) { arr.SetLine(5, 2.0f); });
    RunArrSheet([&] {
        CPropertyPage* page = TypePage();
        auto& line = static_cast<CArrLinePage&>(*page);
        EXPECT_EQ(Text(page, CArrLinePage::kLastX), "8.00");
        EXPECT_EQ(Text(page, CArrLinePage::kLastY), "0.00");
        EXPECT_EQ(Text(page, CArrLinePage::kLastZ), "3.00");
        EXPECT_EQ(State(page, CArrLinePage::kTilt0Edit), kStateHidden);

        Type(page, CArrLinePage::kLastX, "6");
        // The typed end gives a line from (0, 0) to (6, 8), which is 10 long. Over four gaps that
        // makes a spacing of 2.5, and atan2(8, 6) gives 53.1 degrees. The spacing and rotation are
        // checked only after both coordinates are typed.
        Type(page, CArrLinePage::kLastY, "8");
        EXPECT_EQ(Text(page, CArrLinePage::kSpacingEdit), "2.5000");
        EXPECT_EQ(Text(page, CArrLinePage::kRotEdit), "53.1");
        EXPECT_EQ(Text(page, CArrLinePage::kTilt90Edit), "0.0");
        EXPECT_EQ(Text(page, CArrLinePage::kTilt0Edit), "0.0");
        EXPECT_TRUE(Near(line.GetLastPoint(), CVector3D(6, 8, 3)));

        // Turning the line moves the last point; the typed spacing holds.
        Type(page, CArrLinePage::kRotEdit, "90");
        // Four gaps of 2.5 are 10 long, and at 90 degrees all of that length lies along y.
        EXPECT_EQ(Text(page, CArrLinePage::kLastX), "0.00");
        EXPECT_EQ(Text(page, CArrLinePage::kLastY), "10.00");

        // One luminaire: the last point lies one spacing away, and a typed
        // last point gives the spacing the whole distance.
        Type(page, CArrLinePage::kCountEdit, "1");
        // With one luminaire there is no gap to divide by. The last point stays where it was, 10
        // away, so the spacing becomes that whole distance instead of remaining 2.5.
        EXPECT_EQ(Text(page, CArrLinePage::kSpacingEdit), "10.0000");
        Type(page, CArrLinePage::kSpacingEdit, "3");
        EXPECT_EQ(Text(page, CArrLinePage::kLastY), "3.00");
        Type(page, CArrLinePage::kLastY, "4");
        EXPECT_EQ(Text(page, CArrLinePage::kSpacingEdit), "4.0000");
    });
}

TEST_F(ArrTypePagesTest, PolarPageAngleStepFollowsTheTotalArc) {
    // The setter takes the angle step and not the total: three luminaires on the arc have two
    // steps of 30 degrees, hence 60.0 in the total field.
    OpenNew({3, 5, 2.8f},
            [](CArr& arr) { arr.SetPolar(1, 0.5f, 3, static_cast<float>(30 * kDeg), 1.0f); });
    RunArrSheet([&] {
        CPropertyPage* page = TypePage();
        EXPECT_EQ(Text(page, CArrPolarPage::kTotalArcEdit), "60.0");
        // The step is the total divided by one less than the count per arc: 180 / 4 = 45 and 90 /
        // 3 = 30. A count of 1 would divide by zero, so the page must show 0.0 there for any
        // total.
        struct Case {
            const char* perArc;
            const char* total;
            const char* step;
        } cases[] = {
            {"5", "180", "45.0"}, {"1", "180", "0.0"}, {"1", "90", "0.0"}, {"4", "90", "30.0"}};
        for (const Case& c : cases) {
            Type(page, CArrPolarPage::kPerArcEdit, c.perArc);
            // Typed after the count, so the step that is read next is the one derived from this
            // total.
            Type(page, CArrPolarPage::kTotalArcEdit, c.total);
            EXPECT_EQ(Text(page, CArrPolarPage::kAngleStepEdit), c.step)
                << c.perArc << " " << c.total;
        }
        // Works in the other direction and relies on the last case having left four per arc: three
        // steps of 20 degrees make 60.
        Type(page, CArrPolarPage::kAngleStepEdit, "20");
        EXPECT_EQ(Text(page, CArrPolarPage::kTotalArcEdit), "60.0");
    });
}

TEST_F(ArrTypePagesTest, ACountChangeMakesEveryLuminaireAnewAMoveKeepsTheirSettings) {
    AddMode("Evening");
    // release() hands the arrangement over, as it belongs to the project from AddToProject on. The
    // sheet is then opened on a project arrangement, so its working luminaires have a source
    // there.
    CArr* block = MakeArr("Block", m_type, {2, 3, 2.8f}).release();
    block->SetBlock(2, 1.0f, 2, 1.0f);
    AddToProject(block);
    OpenSheet(block, 0);
    RunArrSheet([&] {
        CPropertyPage* page = TypePage();
        CLumIndex* first = ArrWorking(0);
        // Set on one working luminaire and not through the rule, so the arrangement knows nothing
        // of the angle or of the second mode. Whether they survive shows if the luminaire was kept
        // or made anew.
        first->SetAngles(20 * kDeg, 0, 0, 0);
        first->SetInSwiMod(1, 1);
        // A move: the same luminaires, moved, with their own settings.
        Type(page, CArrBlockPage::kXEdit, "2.5");
        // Leaving the type page is the step that brings the working luminaires in line with the
        // edited rule, so each check below follows a page change.
        ASSERT_TRUE(GoTo(1));
        ASSERT_EQ(WorkingCount(), 4);
        // Fetched again because leaving the page may replace the working luminaires, as the count
        // change further down does.
        first = ArrWorking(0);
        EXPECT_EQ(first->GetSourceIndex(), 0) << "the project's luminaire, kept";
        EXPECT_TRUE(Near(first->GetPosition(0), CVector3D(2.5f, 3, 2.8f)));
        // The fourth luminaire is one spacing from the first in both directions: 2.5 + 1 and 3 +
        // 1.
        EXPECT_TRUE(Near(ArrWorking(3)->GetPosition(0), CVector3D(3.5f, 4, 2.8f)));
        EXPECT_NEAR(first->GetRot(0), 20 * kDeg, 1e-6);
        EXPECT_TRUE(first->IsInSwiMod(1));

        // A count: all new, from the rule.
        ASSERT_TRUE(GoTo(0));
        Type(page, CArrBlockPage::kCountACEdit, "3");
        ASSERT_TRUE(GoTo(1));
        ASSERT_EQ(WorkingCount(), 6);
        for (int i = 0; i < 6; ++i) {
            // A source index of -1 means that no luminaire of the project stands behind this one.
            // The angle and the second mode set by hand above are gone with the old luminaires.
            EXPECT_EQ(ArrWorking(i)->GetSourceIndex(), -1) << i;
            EXPECT_NEAR(ArrWorking(i)->GetRot(0), 0.0, 1e-9) << i;
            EXPECT_TRUE(ArrWorking(i)->IsInSwiMod(0)) << i;
            EXPECT_FALSE(ArrWorking(i)->IsInSwiMod(1)) << i;
        }
        // Three in the second direction put the sixth luminaire at y = 3 + 2 * 1 = 5, while x is
        // 2.5 + 1 as before.
        EXPECT_TRUE(Near(ArrWorking(5)->GetPosition(0), CVector3D(3.5f, 5, 2.8f)));
        EXPECT_TRUE(TakeMessages().empty());
    });
}

TEST_F(ArrTypePagesTest, EachPageRefusesAnEmptyNameAndAnotherArrangementsName) {
    CArr* other = MakeArr("Taken", m_type, {2, 3, 2.8f}).release();
    other->SetFree();
    AddToProject(other);
    // The last two members are the numbers of the messages for an empty name and for a name in
    // use. They differ from page to page, so a page that reports another page's message is caught.
    struct Case {
        const char* what;
        std::function<void(CArr&)> rule;
        int nameEdit;
        int empty;
        int inUse;
    } cases[] = {
        {"block", [](CArr& a) { a.SetBlock(1, 1, 1, 1); }, CArrBlockPage::kNameEdit, 204, 210},
        {"line", [](CArr& a) { a.SetLine(2, 1); }, CArrLinePage::kNameEdit, 207, 213},
        {"point", [](CArr& a) { a.SetPoint(1); }, CArrPointPage::kNameEdit, 208, 214},
        {"polar", [](CArr& a) { a.SetPolar(1, 1, 1, 0, 1); }, CArrPolarPage::kNameEdit, 237, 238},
        {"free", [](CArr& a) { a.SetFree(); }, CArrFreePage::kNameEdit, 206, 212},
        {"road line", [](CArr& a) { a.SetR1Line(2, 1); }, CArrR1LinePage::kNameEdit, 209, 215},
    };
    for (const Case& c : cases) {
        OpenNew({3, 5, 2.8f}, c.rule);
        RunArrSheet([&] {
            CPropertyPage* page = TypePage();
            Type(page, c.nameEdit, "");
            EXPECT_FALSE(page->OnKillActive()) << c.what;
            Type(page, c.nameEdit, "Taken");
            EXPECT_FALSE(page->OnKillActive()) << c.what;
            // Both refusals are taken together, so their order counts as well. Taking them also
            // empties the list for the check at the end.
            EXPECT_EQ(TakeMessages(),
                      (std::vector<std::string>{Expected(c.empty), Expected(c.inUse)}))
                << c.what;
            // A refused page stays open with the focus back in the name field.
            EXPECT_EQ(FocusId(), c.nameEdit) << c.what;
            // The own name, also unchanged, passes.
            Type(page, c.nameEdit, "New");
            EXPECT_TRUE(page->OnKillActive()) << c.what;
            Type(page, c.nameEdit, "Other name");
            EXPECT_TRUE(page->OnKillActive()) << c.what;
            EXPECT_EQ(m_arrSheet->GetWorkingArr().GetName(), "Other name") << c.what;
            EXPECT_TRUE(TakeMessages().empty()) << c.what;
        });
    }
}

TEST_F(ArrTypePagesTest, RoadLinePageWithoutTypesFocusesTheEmptyCombo) {
    Project().DeleteLumType(0);
    ASSERT_EQ(Project().GetLumTypes().GetCount(), 0);
    // The type was just deleted and OpenNew passes m_type on to MakeArr, so the pointer must not
    // outlive it.
    m_type = nullptr;
    OpenNew({3, 5, 2.8f}, [](CArr& arr) { arr.SetR1Line(2, 1.0f); });
    RunArrSheet([&] {
        CPropertyPage* page = TypePage();
        Type(page, CArrR1LinePage::kCountEdit, "3");
        // The page refuses to be left without a message. The focus in the combo is the sign of
        // what is lacking.
        EXPECT_FALSE(page->OnKillActive());
        EXPECT_EQ(FocusId(), CArrR1LinePage::kTypeCombo);
        EXPECT_TRUE(TakeMessages().empty());
    });
}

TEST_F(ArrTypePagesTest, RoadLinePageAimsTheLuminairesAndKeepsTheFrameAlongTheRoad) {
    OpenNew({2, 3, 2.8f}, [](CArr& arr) { arr.SetR1Line(2, 1.0f); });
    RunArrSheet([&] {
        CPropertyPage* page = TypePage();
        // The frame is already turned when the page opens. The same angle is checked again after
        // the typing, because the tilt belongs in the luminaire placement and must not leak into
        // the arrangement's own.
        EXPECT_NEAR(m_arrSheet->GetWorkingArr().GetPlacement().GetRot(), 90 * kDeg, 1e-9);
        Type(page, CArrR1LinePage::kCountEdit, "3");
        Type(page, CArrR1LinePage::kTilt90Edit, "10");
        ASSERT_TRUE(GoTo(1)) << "the view page";
        const CArr& arr = m_arrSheet->GetWorkingArr();
        EXPECT_EQ(arr.GetCount1(), 3);
        EXPECT_NEAR(arr.GetPlacement().GetRot(), 90 * kDeg, 1e-6);
        EXPECT_NEAR(arr.GetLumPlacement().GetTilt90(), 10 * kDeg, 1e-6);
        // Three luminaires with spacing 1 starting at y = 3 put the third at y = 5, with x still
        // 2.
        ASSERT_EQ(WorkingCount(), 3);
        // Along the road: y grows.
        EXPECT_TRUE(Near(ArrWorking(2)->GetPosition(0), CVector3D(2, 5, 2.8f)));
        EXPECT_NEAR(ArrWorking(2)->GetTilt90(0), 10 * kDeg, 1e-6);
    });
}

TEST_F(ArrTypePagesTest, PicturesOfTheSheetWithEachTypePage) {
    struct Case {
        const char* file;
        std::function<void(CArr&)> rule;
    } cases[] = {
        {"arr_block_page.png", [](CArr& a) { a.SetBlock(2, 1.0f, 3, 1.0f); }},
        {"arr_line_page.png", [](CArr& a) { a.SetLine(3, 1.0f); }},
        {"arr_point_page.png", [](CArr& a) { a.SetPoint(2); }},
        {"arr_polar_page.png",
         [](CArr& a) { a.SetPolar(2, 0.5f, 4, static_cast<float>(30 * kRadPerDeg), 1.0f); }},
        {"arr_free_page.png", [](CArr& a) { a.SetFree(); }},
        {"arr_road_line_page.png", [](CArr& a) { a.SetR1Line(3, 1.0f); }},
    };
    for (const Case& c : cases) {
        OpenNew({3, 5, 2.8f}, c.rule);
        RunArrSheet([&] {
            // Written first, since the comparison below reads the picture back from the same path.
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_arrSheet.get(), PicturePath(c.file)))
                << c.file;
            EXPECT_MATCHES_REFERENCE(PicturePath(c.file));
        });
    }
}

} // namespace
