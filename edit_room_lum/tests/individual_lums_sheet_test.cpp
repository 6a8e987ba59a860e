// The individual luminaires sheet: the range checks while editing and at
// OK, the commit into the project (deleted rows, unchanged luminaires,
// switching-mode membership and levels), a project of arranged luminaires
// only, the luminaire picked in a view, the aim of new luminaires, and
// pictures of both pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "edit_room_lum/tests/lum_sheet_fixture.h"
#include "model/arrangement.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"

namespace {

// Opens the sheet on individual luminaires, edits them through the grid as a user would and
// compares the working copies with the project, which must not change before OK. Each test starts
// with one luminaire type.
class IndividualLumsSheetTest : public LumSheetFixture {
protected:
    void SetUp() override {
        LumSheetFixture::SetUp();
        m_type = AddType("Downlight");
    }
    CCalc* AddCalcFor(CSwiMod* mode) {
        CCalcDef definition;
        definition.SetSwiMod(mode);
        auto* calc = new CCalc(definition);
        // Marked valid without calculating, so that a test can see whether OK clears the mark.
        calc->MarkResultsValid();
        Project().GetCalcs().Add(calc);
        return calc;
    }
    CSwiMod* Mode(int i) { return Project().GetSwiMods().GetAt(static_cast<int16_t>(i)); }
    // Find gives the index in the mode's list and a negative number when the luminaire is not in
    // it.
    bool IsMember(int mode, const CLum* lum) { return Mode(mode)->GetLums().Find(lum) >= 0; }
    float LevelIn(int mode, const CLum* lum) { return Mode(mode)->GetLums().GetLevelOf(lum); }

    CLumType* m_type = nullptr;
};

TEST_F(IndividualLumsSheetTest, MovingOutsideTheRoomWarnsOnceAndKeepsTheValue) {
    AddLum({2, 4, 3}, m_type);
    AddLum({3, 5, 3}, m_type);
    RunSheet([&] {
        // Column 3 holds x. Row 1 shows the luminaire added last, the one at (3, 5, 3), which is
        // why the message expected below has y = 5.
        TypeInCell(3, 1, "10");
        // Going to another row makes the page check the row that was left. The list of messages
        // must then hold exactly one warning.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 3, 2));
        orv::testing::ProcessEvents();
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::string>{Expected(249, "Downlight", 10.0f, 5.0f, 3.0f)});
        EXPECT_FLOAT_EQ(Working(0)->GetPosition(0).x, 10.0f);
        EXPECT_EQ(Grid().GetActiveRow(), 2) << "a warning lets the row go";
        // The check is no longer pending once the warning has been given; otherwise the row would
        // be held or warned about again.
        EXPECT_EQ(m_sheet->GetRangeCheck(), 0);
    });
    // The sheet ended without OK, so the working value of 10 never reached the project.
    EXPECT_FLOAT_EQ(Project().GetLums().GetAt(0)->GetPosition(0).x, 3.0f) << "Cancel";
}

TEST_F(IndividualLumsSheetTest, OkRefusesALuminaireOutsideAndASecondOkAfterACorrectionEnds) {
    CLum* lum = AddLum({3, 5, 3}, m_type);
    const int ended = RunSheet([&] {
        // A value the page has not read yet (the grid holds it, no change
        // was reported): OK reads it, refuses it and puts the old place back.
        Grid().SetCellFloat(3, 1, 10.0f);
        // Nothing told the page about the new value, so OK has to read the grid before it checks.
        // Without that step the 10 would be dropped silently and the sheet would close.
        PressOK();
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::string>{Expected(32, "Downlight", 10.0f, 5.0f, 3.0f)});
        EXPECT_TRUE(m_sheet->GetSafeHwnd()) << "the sheet stays open";
        EXPECT_EQ(m_roomGridUpdates, 0);
        // The page had never accepted the 10, so the place it still knew, x = 3, is what the row
        // returns to.
        EXPECT_TRUE(Near(Working(0)->GetPosition(0), CVector3D(3, 5, 3))) << "old place back";
        EXPECT_TRUE(Grid().IsRowSelected(1));
        EXPECT_EQ(m_sheet->GetMessageKind(), kMessageWarning);
        // A refused OK writes nothing into the project, not even in part.
        EXPECT_FLOAT_EQ(lum->GetPosition(0).x, 3.0f) << "the project waits";

        // Typed: a warning at once, then OK refuses the place the row kept.
        TypeInCell(3, 1, "11");
        // Message 249 only warns and leaves the value in the row, while 32 is the refusal at OK.
        // That is why 11 can be refused below although it was already reported here.
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::string>{Expected(249, "Downlight", 11.0f, 5.0f, 3.0f)});
        PressOK();
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::string>{Expected(32, "Downlight", 11.0f, 5.0f, 3.0f)});
        EXPECT_EQ(m_sheet->GetMessageKind(), kMessageWarning);

        // An earlier refusal leaves no lasting block: with x back inside the room the next OK ends
        // the sheet without a message.
        TypeInCell(3, 1, "4");
        EXPECT_TRUE(TakeMessages().empty());
        PressOK();
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(m_sheet->GetMessageKind(), kMessageWarning);
    EXPECT_TRUE(Near(lum->GetPosition(0), CVector3D(4, 5, 3)));
}

TEST_F(IndividualLumsSheetTest, OkOnTheViewPageStillChecksEveryLuminaire) {
    CLum* lum = AddLum({3, 5, 3}, m_type);
    RunSheet([&] {
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        // Changed directly on the working luminaire while the view page is active, so the grid has
        // no part in it. OK must check the luminaires themselves and not just the page that is
        // open.
        Working(0)->SetPosition(CVector3D(3, 5, 3.5f), 0);
        PressOK();
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::string>{Expected(32, "Downlight", 3.0f, 5.0f, 3.5f)});
        EXPECT_TRUE(m_sheet->GetSafeHwnd());
        EXPECT_EQ(m_sheet->GetMessageKind(), kMessageWarning);
    });
    // Neither the refused OK nor the end of the sheet carried the height of 3.5 into the project.
    EXPECT_FLOAT_EQ(lum->GetPosition(0).z, 3.0f);

    // Without a room the limits of the project count.
    Project().ChangeRoom(CRoom());
    RunSheet([&] {
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        Working(0)->SetPosition(CVector3D(1200, 5, 3), 0);
        PressOK();
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::string>{Expected(158, "Downlight", 1200.0f, 5.0f, 3.0f)});
    });
}

TEST_F(IndividualLumsSheetTest, DeletingTheOnlyRowRemovesTheLuminaireFromEveryMode) {
    AddMode("Evening");
    CLum* kept = AddLum({2, 4, 3}, m_type, {{0, 1.0f}});
    CLum* gone = AddLum({3, 5, 3}, m_type, {{0, 1.0f}, {1, 0.5f}});
    const int ended = RunSheet([&] {
        // New luminaires go to the front of the list, so row 1 is `gone` and row 2 is `kept`.
        Grid().SelectRow(1);
        PressButton(&Page(), CLumPage::kDeleteButton);
        EXPECT_EQ(Grid().GetRowCount(), 1);
        PressOK();
    });
    ASSERT_EQ(ended, IDOK);
    ASSERT_EQ(Project().GetLums().GetCount(), 1);
    // The same object as before: OK updates a luminaire that stays and does not replace it.
    EXPECT_EQ(Project().GetLums().GetAt(0), kept);
    for (int m = 0; m < 2; ++m)
        EXPECT_EQ(Mode(m)->GetLums().Find(gone), -1) << m;
    // Deleting one member must leave the others of that mode in place; the two shared mode 0.
    EXPECT_TRUE(IsMember(0, kept));
}

TEST_F(IndividualLumsSheetTest, OnlyAChangedLuminaireLosesItsResults) {
    CSwiMod* evening = AddMode("Evening");
    CLum* still = AddLum({2.345f, 4.5f, 3}, m_type, {{0, 1.0f}});
    // The rotation and the x above have more digits than the grid shows, so writing back the
    // displayed text would alter them.
    still->SetAngles(0.01234, 0, 0, 0);
    CLum* moved = AddLum({3, 5, 3}, m_type, {{1, 1.0f}});
    // Each luminaire is in a mode of its own and each calculation uses one mode, so the two valid
    // marks can be tied to one luminaire each.
    CCalc* stillCalc = AddCalcFor(Mode(0));
    CCalc* movedCalc = AddCalcFor(evening);
    const int ended = RunSheet([&] {
        TypeInCell(3, 1, "3.5"); // row 1 shows `moved`
        PressOK();
    });
    ASSERT_EQ(ended, IDOK);
    EXPECT_FLOAT_EQ(moved->GetPosition(0).x, 3.5f);
    EXPECT_EQ(movedCalc->GetResultsValid(), 0);
    EXPECT_EQ(stillCalc->GetResultsValid(), 1);
    // Read back at OK, yet not rounded to what the grid shows.
    EXPECT_EQ(still->GetPosition(0).x, 2.345f);
    EXPECT_EQ(still->GetRot(0), 0.01234);
}

TEST_F(IndividualLumsSheetTest, MembershipAndLevelsFollowTheModeColumns) {
    // Light regulation gives each mode a level column, which stands directly to the right of its
    // check column. The cell addresses below rely on that.
    Project().GetProjOpt().lightRegulation = 1;
    AddMode("Evening");
    AddMode("Night");
    CLum* first = AddLum({2, 4, 3}, m_type, {{0, 0.5f}});
    CLum* second = AddLum({3, 5, 3}, m_type, {{1, 1.0f}});
    const int ended = RunSheet([&] {
        // Row 1: `second`, now at 25 % in "Evening" and also in "Night".
        TypeInCell(Page().ModeCheckCol(1) + 1, 1, "25");
        // The check comes before the level, so the luminaire is already a member of the mode when
        // its 40 % is typed.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), Page().ModeCheckCol(2), 1));
        TypeInCell(Page().ModeCheckCol(2) + 1, 1, "40");
        // Row 2: `first` leaves "*" for "Night".
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), Page().ModeCheckCol(2), 2));
        // It joins "Night" before it leaves "*", so at no moment is it without a mode.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), Page().ModeCheckCol(0), 2));
        EXPECT_TRUE(TakeMessages().empty());
        PressOK();
    });
    ASSERT_EQ(ended, IDOK);
    EXPECT_FALSE(IsMember(0, second));
    // Percentages are typed but the model stores fractions, so 25 becomes 0.25.
    EXPECT_FLOAT_EQ(LevelIn(1, second), 0.25f);
    EXPECT_FLOAT_EQ(LevelIn(2, second), 0.40f);
    EXPECT_FALSE(IsMember(0, first));
    EXPECT_FALSE(IsMember(1, first));
    // No level was typed for this new membership, so it starts at full and does not take over the
    // 0.5 from the mode that was left.
    EXPECT_FLOAT_EQ(LevelIn(2, first), 1.0f);
    EXPECT_TRUE(IsMember(2, first));
    EXPECT_GE(m_roomGridUpdates, 1) << "room-part grids follow the luminaires";
}

TEST_F(IndividualLumsSheetTest, ArrangedLuminairesStayOutAndNewOnesJoinEveryModeAtFull) {
    AddMode("Evening");
    auto* arr = new CArr;
    arr->SetLumType(m_type);
    arr->SetBlock(2, 1.0f, 2, 1.0f);
    arr->SetPlacement(CPlacement(CVector3D(2, 3, 3)));
    Project().AddArrToSwiMod(arr, 0, 1.0f);
    arr->GenerateLums(Project().GetLums());
    // Counted after the block has generated its luminaires, as the base for the check that OK adds
    // just one more.
    const int arranged = Project().GetLums().GetCount();
    ASSERT_GT(arranged, 0);
    const int ended = RunSheet([&] {
        // The project has luminaires, but each of them belongs to the arrangement, so none may be
        // edited here.
        EXPECT_EQ(Grid().GetRowCount(), 0);
        PressButton(&Page(), CLumPage::kNewButton);
        EXPECT_EQ(Grid().GetRowCount(), 1);
        PressOK();
    });
    ASSERT_EQ(ended, IDOK);
    ASSERT_EQ(Project().GetLums().GetCount(), arranged + 1);
    // The new luminaire is at the front of the list, before the arranged ones.
    const CLum* added = Project().GetLums().GetAt(0);
    EXPECT_EQ(added->GetArrangement(), nullptr);
    for (int m = 0; m < 2; ++m) {
        EXPECT_TRUE(IsMember(m, added)) << m;
        // No mode was ticked by hand: a new luminaire is put into each of the project's modes at
        // full level.
        EXPECT_FLOAT_EQ(LevelIn(m, added), 1.0f) << m;
    }
}

TEST_F(IndividualLumsSheetTest, ANewLuminaireOfAProjectWithoutModesIsStillKept) {
    // With no mode left, OK cannot store the new luminaire by entering it into modes and has to
    // add it to the project itself.
    Project().DeleteSwiMod(0);
    ASSERT_EQ(Project().GetSwiMods().GetCount(), 0);
    const int ended = RunSheet([&] {
        PressButton(&Page(), CLumPage::kNewButton);
        PressOK();
    });
    ASSERT_EQ(ended, IDOK);
    EXPECT_EQ(Project().GetLums().GetCount(), 1);
}

TEST_F(IndividualLumsSheetTest, ReplacingEverySourceLuminaireMakesTheCopiesNew) {
    AddMode("Evening");
    // In the second mode only and at half level, so that a copy given the defaults of a new
    // luminaire, which are all modes at full, would be noticed.
    AddLum({2, 4, 3}, m_type, {{1, 0.5f}});
    const int ended = RunSheet([&] {
        Page().SetReplaceAll(1);
        PressOK();
    });
    ASSERT_EQ(ended, IDOK);
    ASSERT_EQ(Project().GetLums().GetCount(), 1);
    const CLum* now = Project().GetLums().GetAt(0);
    EXPECT_TRUE(Near(now->GetPosition(0), CVector3D(2, 4, 3)));
    EXPECT_FALSE(IsMember(0, now));
    EXPECT_FLOAT_EQ(LevelIn(1, now), 0.5f);
    EXPECT_TRUE(IsMember(1, now));
    // One entry means that the replaced luminaire was removed from the mode as well as from the
    // project.
    EXPECT_EQ(Mode(1)->GetLums().GetCount(), 1) << "the old luminaire left its mode";
}

// After New the keys reach the new row: the focus is in its first cell,
// the arrows and Tab go along the row, typed values go into its cells and
// Return ends the typing there; OK keeps the values typed.
TEST_F(IndividualLumsSheetTest, KeysTypedAfterNewGoIntoTheNewRow) {
    AddLum({2, 4, 3}, m_type);
    const int ended = RunSheet([&] {
        PressButton(&Page(), CLumPage::kNewButton);
        ASSERT_EQ(Grid().GetRowCount(), 2);
        const CWnd* focus = CWnd::GetFocus();
        // Focus in the grid, and not on the button just pressed, is what lets the keys below
        // arrive in the row.
        EXPECT_EQ(focus ? focus->GetSafeHwnd() : nullptr, Grid().GetSafeHwnd());
        EXPECT_EQ(Grid().GetActiveCol(), CLumPage::kColType);
        EXPECT_EQ(Grid().GetActiveRow(), 2);
        // Steps from the type cell to the quantity. The loop then fills quantity 2, x 2.5 and y
        // 3.5, with Tab moving on each time, and the last "2" goes into the height.
        orv::testing::KeyClick(VK_RIGHT);
        for (const char* value : {"2", "2.5", "3.5"}) {
            orv::testing::KeyClicks(value);
            orv::testing::KeyClick(VK_TAB);
        }
        orv::testing::KeyClicks("2");
        orv::testing::KeyClick(VK_RETURN);
        // Return in a dialog normally presses the default button. The sheet still being on top
        // shows that the grid used the key to end the typing.
        ASSERT_EQ(orv::testing::ModalWindow(), m_sheet.get()) << "Return ended the typing";
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
        EXPECT_TRUE(Near(Working(1)->GetPosition(0), CVector3D(2.5f, 3.5f, 2)));
        PressOK();
    });
    ASSERT_EQ(ended, IDOK);
    ASSERT_EQ(Project().GetLums().GetCount(), 2);
    // Told apart by x, since the older luminaire stands at x = 2 and the test makes no assumption
    // about the order in the list.
    const CLum* added = Project().GetLums().GetAt(0)->GetPosition(0).x == 2.0f
                            ? Project().GetLums().GetAt(1)
                            : Project().GetLums().GetAt(0);
    EXPECT_TRUE(Near(added->GetPosition(0), CVector3D(2.5f, 3.5f, 2))) << added->GetPosition(0).x;
    EXPECT_EQ(added->GetQuantity(), 2);
}

TEST_F(IndividualLumsSheetTest, ALuminairePickedInAViewHasItsRowSelected) {
    AddLum({2, 4, 3}, m_type);
    // The middle one of three is row 2 whichever way the list runs, so the check does not depend
    // on the order of the rows.
    CLum* picked = AddLum({3, 4, 3}, m_type);
    AddLum({4, 4, 3}, m_type);
    RunSheet(
        [&] {
            EXPECT_TRUE(Grid().IsRowSelected(2));
            EXPECT_FALSE(Grid().IsRowSelected(1));
            // A selected row is what enables Delete; the selection made on opening has to update
            // the button as a click would.
            EXPECT_TRUE(Page().GetDlgItem(CLumPage::kDeleteButton)->IsWindowEnabled());
        },
        picked);
}

TEST_F(IndividualLumsSheetTest, NewLuminaireAimsStraightDownOntoTheAimingPlane) {
    // Two luminaires aimed by angles make the page show angles while new
    // luminaires are aimed at points by default.
    AddLum({2, 4, 3}, m_type);
    AddLum({4, 4, 3}, m_type);
    Project().GetProjOpt().aimingType = kAimAtPoint;
    Project().GetProjOpt().aimingPlane = CPlacement(CVector3D(0, 0, 0.8f));
    RunSheet([&] {
        // The page shows angles because the existing luminaires have them, while the project
        // option asks for points. The new luminaire must follow the option and not the display.
        ASSERT_EQ(Page().GetPresentation(), kPresentRBA);
        PressButton(&Page(), CLumPage::kNewButton);
        const CLumIndex* added = Working(2);
        EXPECT_EQ(added->GetAimMode(0), kAimAtPoint);
        // The plane lies at height 0.8, so a luminaire placed at x = 3, y = 5 aims at the point
        // directly below it on that plane. Straight down also means that both tilts are 0.
        EXPECT_TRUE(Near(added->GetAimPoint(0), CVector3D(3, 5, 0.8f)));
        EXPECT_NEAR(added->GetTilt90(0), 0.0, 1e-9);
        EXPECT_NEAR(added->GetTilt0(0), 0.0, 1e-9);

        // Repeats the step with points on display, since the aim of a new luminaire must not
        // depend on the presentation chosen.
        ClickRadio(&Page(), CLumPage::kXYZRadio);
        PressButton(&Page(), CLumPage::kNewButton);
        EXPECT_TRUE(Near(Working(3)->GetAimPoint(0), CVector3D(3, 5, 0.8f)));
    });
}

TEST_F(IndividualLumsSheetTest, PicturesOfBothPages) {
    Project().GetProjOpt().lightRegulation = 1;
    AddMode("Evening");
    AddMode("Night");
    CLumType* spot = AddType("Spot");
    AddLum({2, 3, 3}, m_type, {{0, 1.0f}, {1, 0.5f}});
    AddLum({4, 3, 3}, m_type, {{0, 1.0f}, {2, 0.3f}});
    CLum* aimed = AddLum({3, 7, 2.8f}, spot, {{1, 1.0f}});
    // Aimed at a point off its own axis, so that the pictures also contain a tilted luminaire
    // beside those that hang straight.
    aimed->SetAimPoint(CVector3D(3, 4, 0), 0.0, 0);
    RunSheet([&] {
        Grid().SelectRow(2);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath("lum_page.png")));
        EXPECT_MATCHES_REFERENCE(PicturePath("lum_page.png"));
        // The switching-mode columns, scrolled into view.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 8, 3));
        // Each key press moves the active cell one column to the right, and the grid scrolls along
        // until the last columns can be seen.
        for (int col = 8; col < Page().ColumnCount(); ++col)
            orv::testing::PressKey(VK_RIGHT);
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(m_sheet.get(), PicturePath("lum_page_modes.png")));
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath("lum_view_top.png")));
        EXPECT_MATCHES_REFERENCE(PicturePath("lum_view_top.png"));
        // The view page stays active and only its kind of view changes, so the last picture shows
        // the same luminaires again.
        ClickRadio(&m_sheet->GetViewPage(), 6171);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath("lum_view_3d.png")));
        EXPECT_MATCHES_REFERENCE(PicturePath("lum_view_3d.png"));
    });
}

} // namespace
