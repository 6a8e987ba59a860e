// The string array, the progress control and the modeless dialog base:
// copies, the progress range and step, menu items updated through the
// dialog's update handlers, and a Close that does not close.
#include <gtest/gtest.h>

#include "controls/control_ops.h"
#include "controls/orv_modeless_dialog.h"
#include "controls/orv_popup_menu.h"
#include "controls/orv_progress_ctrl.h"
#include "controls/orv_string_array.h"
#include "controls/tests/ui_fixture.h"

namespace {

TEST(StringArray, CopiesAreIndependentAndSelfAssignmentKeeps) {
    CStringArray three;
    for (const char* s : {"a", "b", "c"})
        three.Add(s);
    COrvStringArray copy(three);
    // Changes the source after the copy was made. If the two shared their strings, the copy's
    // first one would now read "z".
    three.SetAt(0, "z");
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy.GetAt(0), "a");
    EXPECT_EQ(copy.GetAt(2), "c");
    // Assigns through a second name for the same object. An assignment that emptied its target
    // before copying would lose all three strings here.
    COrvStringArray& same = copy;
    copy = same;
    EXPECT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy.GetAt(1), "b");
    copy = three;
    EXPECT_EQ(copy.GetAt(0), "z");
}

class ToolDialog : public COrvModelessDialog {
public:
    ToolDialog() : COrvModelessDialog(900) {
        MapUpdate(38000, [](CCmdUI* ui) { ui->Enable(TRUE); });
        MapUpdate(38005, [](CCmdUI* ui) { ui->Enable(FALSE); });
    }
};

class ModelessDialogs : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        ShowActive(m_dialog, 900);
        ASSERT_TRUE(m_menu.Load(950));
    }
    // Reduces the item's state to MF_GRAYED or 0, so lookups by command and by position compare
    // with the same two values.
    UINT Greyed(UINT item, UINT flags) {
        return m_menu.GetSubMenu(0)->GetMenuState(item, flags) & MF_GRAYED;
    }
    ToolDialog m_dialog;
    COrvPopupMenu m_menu;
};

TEST_F(ModelessDialogs, MenuItemsFollowTheUpdateHandlers) {
    // Greyed beforehand, so that finding it enabled afterwards can only be the handler's doing.
    m_menu.EnableItem(38000, MF_BYCOMMAND | MF_GRAYED);
    m_dialog.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_menu.GetSubMenu(0)->m_hMenu),
                         0);
    EXPECT_EQ(Greyed(38000, MF_BYCOMMAND), 0u) << "its handler enables it";
    EXPECT_EQ(Greyed(38003, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED)) << "no handler";
    EXPECT_EQ(Greyed(61536, MF_BYCOMMAND), 0u) << "a system command keeps its state";
    EXPECT_EQ(Greyed(4, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED))
        << "the sub-menu follows its first item's handler";
}

TEST_F(ModelessDialogs, SystemMenusAreLeftAlone) {
    // The high word of the LPARAM marks the window menu. Item 38003, which has no handler and is
    // greyed in the test above, must then stay enabled.
    m_dialog.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_menu.GetSubMenu(0)->m_hMenu),
                         static_cast<LPARAM>(MAKEWPARAM(0, TRUE)));
    EXPECT_EQ(Greyed(38003, MF_BYCOMMAND), 0u);
}

TEST_F(ModelessDialogs, CloseDoesNotCloseAndTheFocusFunctionsApply) {
    m_dialog.SendMessage(WM_CLOSE);
    // Handles what the close may have posted, so a delayed destruction would show in the next
    // check.
    orv::testing::ProcessEvents();
    EXPECT_TRUE(m_dialog.IsWindowVisible());
    FocusControlWindow(m_dialog.GetDlgItem(1003));
    EXPECT_EQ(ControlsFixture::FocusId(), 1003);
}

TEST_F(ModelessDialogs, ProgressRangePositionAndStep) {
    auto* bar = new COrvProgressCtrl;
    ASSERT_TRUE(bar->SubclassDlgItem(1050, &m_dialog));
    bar->SetRange(0, 40);
    bar->SetStep(15);
    // SetPos returns the position before the call, here 0, while the new one is cut from 50 to 40.
    EXPECT_EQ(bar->SetPos(50), 0);
    EXPECT_EQ(bar->GetPos(), 40) << "held in the range";
    bar->SetPos(30);
    // 30 plus the step of 15 is 45, which is 5 past the end at 40, so the bar stands at 5.
    bar->StepIt();
    EXPECT_EQ(bar->GetPos(), 5) << "past the end it starts again";
    // Deleted while the dialog is still open, because the check below looks for the control's
    // window in it.
    delete bar;
    EXPECT_EQ(m_dialog.GetDlgItem(1050), nullptr) << "the window goes with the object";
}

} // namespace
