// The definition page of the arrangement sheet: the aiming presentation and
// its Apply, a room block's read-only groups, the switching-mode group with
// its Apply and message, the quantity's Apply state, a symmetry Apply that
// warned, the type Apply, and a picture of the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "edit_room_lum/tests/arr_sheet_fixture.h"
#include "platform/testing/ui_driver.h"

namespace {

using P = CLumDefinitionPage;

// Drives the definition page inside the running arrangement sheet. A test builds an arrangement,
// adds it to the project, and passes its checks as a step to RunOnDefinition. Project options,
// modes and types are set before that call, so that the sheet opens on them.
class LumDefinitionPageTest : public ArrSheetFixture {
protected:
    void SetUp() override {
        ArrSheetFixture::SetUp();
        m_type = AddType("Downlight");
    }
    // A 2 x 3 block of the project with its corner at (2, 3, 2.8).
    CArr* AddBlock() {
        // After release() no smart pointer holds the block until AddToProject gets it, so nothing
        // that can fail belongs in between.
        CArr* arr = MakeArr("Block", m_type, {2, 3, 2.8f}).release();
        arr->SetBlock(2, 1.0f, 3, 1.0f);
        AddToProject(arr);
        return arr;
    }
    // Opens the sheet on the arrangement with the definition page active.
    int RunOnDefinition(CArr* arr, const std::function<void()>& step) {
        // The step is held by reference, which works because the modal run ends before this method
        // returns. If the page does not become active, the ASSERT leaves the lambda and the step
        // is skipped. An ASSERT inside a step likewise ends only that step, not the test body.
        OpenSheet(arr, 0);
        return RunArrSheet([&] {
            ASSERT_TRUE(m_arrSheet->SetActivePage(&Definition()));
            step();
        });
    }
    // Compares with 1, so the indeterminate state of a three-state button (2) would not count as
    // checked.
    static bool Checked(CWnd* page, int id) {
        return static_cast<CButton*>(page->GetDlgItem(id))->GetCheck() == 1;
    }
    void PressButton(int id) { orv::testing::Click(Definition().GetDlgItem(id)); }
    static void ClickRadio(CWnd* page, int id) { orv::testing::ClickBox(page->GetDlgItem(id)); }

    CLumType* m_type = nullptr;
};

// Follows one aiming through three places: the edits, the working luminaires (changed by Apply)
// and the working arrangement (changed on leaving the page).
TEST_F(LumDefinitionPageTest, PointAimedArrangementOpensInXYZAndRBAZeroesTheEdits) {
    // Built here rather than with AddBlock because the aim point has to be set before the block
    // joins the project.
    CArr* arr = MakeArr("Block", m_type, {2, 3, 2.8f}).release();
    arr->SetBlock(2, 1.0f, 3, 1.0f);
    arr->SetLumAimPoint(CVector3D(3, 5, 0), 0);
    AddToProject(arr);
    RunOnDefinition(arr, [&] {
        P& page = Definition();
        EXPECT_TRUE(Checked(&page, P::kXYZRadio));
        EXPECT_EQ(Text(&page, 6112), "X:");
        EXPECT_EQ(Text(&page, P::kAim1Edit), "3.00");
        EXPECT_EQ(Text(&page, P::kAim2Edit), "5.00");
        EXPECT_EQ(Text(&page, P::kAim3Edit), "0.00");
        EXPECT_EQ(State(&page, P::kAimApply), kStateDisabled) << "the luminaires aim there";

        // Changing the presentation drops the point (3, 5, 0) and shows zero angles. Apply is
        // enabled although nothing was typed, since the luminaires still aim at the point.
        ClickRadio(&page, P::kRBARadio);
        EXPECT_EQ(Text(&page, 6112), "Rot:");
        for (const int id : {P::kAim1Edit, P::kAim2Edit, P::kAim3Edit})
            EXPECT_EQ(Text(&page, id), "0.0") << id;
        EXPECT_EQ(State(&page, P::kAimApply), kStateEnabled);

        // The second edit is the tilt in degrees, while the luminaires hold radians: 20 becomes
        // about 0.349.
        Type(&page, P::kAim2Edit, "20");
        PressButton(P::kAimApply);
        EXPECT_EQ(State(&page, P::kAimApply), kStateDisabled);
        for (int i = 0; i < WorkingCount(); ++i) {
            EXPECT_EQ(ArrWorking(i)->GetAimMode(0), kAimByAngles) << i;
            EXPECT_NEAR(ArrWorking(i)->GetTilt90(0), 20 * kRadPerDeg, 1e-6) << i;
        }
        // Leaving stores the aiming in the arrangement.
        ASSERT_TRUE(GoTo(2));
        EXPECT_EQ(m_arrSheet->GetWorkingArr().GetLumPlacement().GetAimMode(), kAimByAngles);
    });
}

// The block is aimed at a point, yet the page shows it by angles, because a room block offers no
// choice of presentation.
TEST_F(LumDefinitionPageTest, RoomBlockShowsTypeAndAimingReadOnlyAndStoresAngles) {
    CArr* arr = MakeArr("Room", m_type, {2, 3, 2.8f}).release();
    arr->SetRoomBlock(2, 1.0f, 2, 1.0f);
    arr->SetLumAimPoint(CVector3D(3, 5, 0), 0);
    AddToProject(arr);
    RunOnDefinition(arr, [&] {
        P& page = Definition();
        EXPECT_EQ(m_arrSheet->GetPageCount(), 4) << "room block, definition, luminaires, view";
        EXPECT_EQ(State(&page, P::kRBARadio), kStateDisabled);
        EXPECT_EQ(State(&page, P::kXYZRadio), kStateDisabled);
        EXPECT_EQ(State(&page, P::kTypeCombo), kStateReadOnly);
        for (const int id : {P::kAim1Edit, P::kAim2Edit, P::kAim3Edit})
            EXPECT_EQ(State(&page, id), kStateReadOnly) << id;
        EXPECT_EQ(Text(&page, 6112), "Rot:");
        // No Apply was pressed: leaving the page is enough to turn the stored aim mode from point
        // to angles.
        ASSERT_TRUE(GoTo(2));
        EXPECT_EQ(m_arrSheet->GetWorkingArr().GetLumPlacement().GetAimMode(), kAimByAngles);
    });
}

// Counterpart of the next test, which turns dimming on and adds modes. With the group hidden, its
// check for at least one mode must not hold the user on the page.
TEST_F(LumDefinitionPageTest, OneModeWithoutDimmingHidesTheModeGroup) {
    CArr* arr = AddBlock();
    RunOnDefinition(arr, [&] {
        for (const int id : {P::kModeGrid, P::kModeGroup, P::kModeLabel, P::kModeApply})
            EXPECT_EQ(State(&Definition(), id), kStateHidden) << id;
        EXPECT_TRUE(GoTo(2));
        EXPECT_TRUE(TakeMessages().empty());
    });
}

// The grid counts rows from 1 and the luminaires count modes from 0, so row 3 (Night) is mode
// index 2. The two added modes follow the one the project already has.
TEST_F(LumDefinitionPageTest, UncheckingEveryModeRefusesApplyAndTheLevelsApplyWithDimming) {
    Project().GetProjOpt().lightRegulation = 1;
    AddMode("Evening");
    AddMode("Night");
    CArr* arr = AddBlock();
    RunOnDefinition(arr, [&] {
        COrvSpreadSheet& grid = Definition().Grid();
        // A new block belongs to the first mode alone. The level cell of an unchecked row is
        // locked grey until the row is checked.
        EXPECT_TRUE(grid.GetCellCheck(P::kColCheck, 1));
        EXPECT_FALSE(grid.GetCellCheck(P::kColCheck, 2));
        EXPECT_EQ(grid.GetCellLock(P::kColLevel, 2), kSheetLockedGrey);
        EXPECT_EQ(State(&Definition(), P::kModeApply), kStateDisabled);

        // This clears the last checked mode. Apply becomes enabled because the grid now differs
        // from the luminaires; the refusal comes only when it is pressed, and the focus then
        // returns to the grid.
        ASSERT_TRUE(orv::testing::ClickCell(&grid, P::kColCheck, 1));
        EXPECT_FALSE(grid.GetCellCheck(P::kColCheck, 1));
        EXPECT_EQ(State(&Definition(), P::kModeApply), kStateEnabled);
        PressButton(P::kModeApply);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(154)});
        EXPECT_EQ(FocusId(), P::kModeGrid);
        EXPECT_FALSE(GoTo(2)) << "leaving also refuses";
        // Exactly one text is expected again, so the earlier TakeMessages call must have emptied
        // the list.
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(154)});

        // Night at 60 %.
        ASSERT_TRUE(orv::testing::ClickCell(&grid, P::kColCheck, 3));
        EXPECT_EQ(grid.GetCellLock(P::kColLevel, 3), kSheetEditable);
        // Return ends the cell entry, so that Apply finds 60 in the grid.
        ASSERT_TRUE(orv::testing::ClickCell(&grid, P::kColLevel, 3));
        orv::testing::TypeText("60");
        orv::testing::PressKey(VK_RETURN);
        PressButton(P::kModeApply);
        EXPECT_TRUE(TakeMessages().empty());
        for (int i = 0; i < WorkingCount(); ++i) {
            EXPECT_FALSE(ArrWorking(i)->IsInSwiMod(0)) << i;
            EXPECT_FALSE(ArrWorking(i)->IsInSwiMod(1)) << i;
            EXPECT_TRUE(ArrWorking(i)->IsInSwiMod(2)) << i;
            // The level is kept as a whole percentage, 60 and not 0.6.
            EXPECT_EQ(ArrWorking(i)->GetSwiModLevel(2), 60u) << i;
        }
        EXPECT_EQ(State(&Definition(), P::kModeApply), kStateDisabled);
    });
}

TEST_F(LumDefinitionPageTest, QuantityApplyOnlyForAnotherOrAnInvalidQuantity) {
    CArr* arr = AddBlock();
    RunOnDefinition(arr, [&] {
        P& page = Definition();
        struct Case {
            const char* text;
            // The luminaires start with quantity 1, so "1" changes nothing. The empty text is no
            // valid quantity, but it differs from 1 and keeps Apply enabled.
            int state;
        } cases[] = {{"1", kStateDisabled}, {"2", kStateEnabled}, {"", kStateEnabled}};
        for (const Case& c : cases) {
            Type(&page, P::kQuantityEdit, c.text);
            EXPECT_EQ(State(&page, P::kQuantityApply), c.state) << c.text;
        }
        Type(&page, P::kQuantityEdit, "3");
        PressButton(P::kQuantityApply);
        for (int i = 0; i < WorkingCount(); ++i)
            EXPECT_EQ(ArrWorking(i)->GetQuantity(), 3) << i;
        EXPECT_EQ(State(&page, P::kQuantityApply), kStateDisabled);
    });
}

// The range message is a warning, not a refusal: the symmetry is applied all the same, and the
// page remembers that the user was told.
TEST_F(LumDefinitionPageTest, AfterAWarnedSymmetryApplyLeavingDoesNotCheckAgain) {
    CArr* arr = AddBlock();
    RunOnDefinition(arr, [&] {
        P& page = Definition();
        // Mirrored about x = 0 the copies lie outside the room.
        ClickRadio(&page, P::kXRadio);
        Type(&page, P::kXOriginEdit, "0");
        EXPECT_EQ(State(&page, P::kSymmetryApply), kStateEnabled);
        PressButton(P::kSymmetryApply);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(246, "Block")});
        EXPECT_EQ(page.IsRangeWarned(), 1);
        EXPECT_EQ(ArrWorking(0)->GetPlacementCount(), 2);
        EXPECT_EQ(State(&page, P::kSymmetryApply), kStateDisabled);
        // The range check flag is clear again after another check passed.
        m_arrSheet->SetRangeCheck(1);
        EXPECT_TRUE(GoTo(2));
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(m_arrSheet->GetWorkingArr().GetSymmetry(), 1);
    });
}

TEST_F(LumDefinitionPageTest, TypeApplyRetypesEveryLuminaireAndPictureOfThePage) {
    // Dimming and a second mode bring up the mode group, which would otherwise be missing from the
    // picture.
    Project().GetProjOpt().lightRegulation = 1;
    AddMode("Evening");
    CLumType* spot = AddType("Spot");
    CArr* arr = AddBlock();
    RunOnDefinition(arr, [&] {
        P& page = Definition();
        EXPECT_EQ(State(&page, P::kTypeApply), kStateDisabled);
        // Selecting from code sends no change notification, so the Apply states are refreshed by
        // hand. The item data is the type's address, hence the pointer comparisons below.
        page.TypeCombo().SelectItemData(reinterpret_cast<DWORD_PTR>(spot));
        page.UpdateApplyStates();
        EXPECT_EQ(State(&page, P::kTypeApply), kStateEnabled);
        PressButton(P::kTypeApply);
        for (int i = 0; i < WorkingCount(); ++i)
            EXPECT_EQ(ArrWorking(i)->GetLumType(), spot) << i;
        EXPECT_EQ(State(&page, P::kTypeApply), kStateDisabled);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_arrSheet.get(),
                                                  PicturePath("arr_definition_page.png")));
        ASSERT_TRUE(GoTo(2));
        // The luminaires were retyped by Apply; the working arrangement is checked for the new
        // type after leaving the page.
        EXPECT_EQ(m_arrSheet->GetWorkingArr().GetLumType(), spot);
    });
}

} // namespace
