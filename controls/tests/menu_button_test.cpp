// Menu buttons and popup menus: item texts by number, a one-item menu
// making a plain command button, the menu opened by a click or by Enter
// and placed by the mode, commands and menu updates reaching the dialog,
// and the dialog's default role taken on the focus and handed back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/tests/controls_dialog.h"
#include "platform/testing/input_driver.h"

using orv::testing::PostTask;
using orv::testing::PressKey;

namespace {

// Gives each test a popup menu cut down to the three items 38000, 38005 and 38003, in that order.
// Tests hand the menu to the button by address, so it has to outlive the button's use of it.
class MenuButtons : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(m_menu.Load(6012));
        m_menu.SetItemText(38000, kBlockText);
        m_menu.SetItemText(38005, kPolarText);
        m_menu.SetItemText(38003, kLineText);
        // Deletes by command id and not by position, because positions shift with each removal.
        for (UINT unused : {38002u, 38006u, 38004u, 38001u})
            m_menu.DeleteItem(unused, MF_BYCOMMAND);
    }
    COrvMenuButton& Add() { return m_dialog.add; }
    DWORD Type(int id) { return Item(id)->GetStyle() & BS_TYPEMASK; }
    // Opens the menu by running open(), records what it shows, chooses id.
    std::vector<std::string> OpenAndChoose(const std::function<void()>& open, UINT id) {
        std::vector<std::string> texts;
        // Must be posted before open() runs: opening the menu handles events itself until the menu
        // closes, so a task posted afterwards would come too late to choose anything.
        PostTask([&texts, id] {
            texts = orv::testing::OpenPopupTexts();
            orv::testing::ChoosePopupItem(id);
        });
        open();
        orv::testing::ProcessEvents();
        return texts;
    }

    COrvPopupMenu m_menu;
};

TEST_F(MenuButtons, ItemsGetTheirTextsByNumber) {
    // For a menu of several items SetMenu returns their number, here 3. For a single item it
    // returns that item's command id, as the one-item test shows.
    EXPECT_EQ(Add().SetMenu(0, &m_menu), 3);
    EXPECT_FALSE(Add().IsSingleCommand());
    EXPECT_EQ(Type(1030), BS_OWNERDRAW);
    const auto texts = OpenAndChoose([&] { orv::testing::Click(&Add()); }, 38005);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Block", "&Polar", "&Line"}));
    EXPECT_EQ(m_dialog.commands, std::vector<UINT>{38005});
    EXPECT_EQ(m_dialog.menuInits, 1) << "the menu initialisation goes on to the dialog";
}

TEST_F(MenuButtons, AOneItemMenuMakesAPlainCommandButton) {
    // Position 0 holds 38000; with 38003 gone as well, 38005 is the only item left.
    m_menu.DeleteItem(0, MF_BYPOSITION);
    m_menu.DeleteItem(38003, MF_BYCOMMAND);
    ASSERT_EQ(m_menu.GetItemCount(), 1);
    EXPECT_EQ(Add().SetMenu(0, &m_menu), 38005);
    EXPECT_TRUE(Add().IsSingleCommand());
    EXPECT_EQ(Type(1030), BS_PUSHBUTTON);
    // No popup task is posted here: the click has to send the command directly, without opening a
    // menu.
    orv::testing::Click(&Add());
    EXPECT_EQ(m_dialog.commands, std::vector<UINT>{38005});
}

TEST_F(MenuButtons, EnterOnTheFocusedButtonOpensTheMenu) {
    Add().SetMenu(0, &m_menu);
    m_dialog.FocusControl(1030);
    ASSERT_EQ(FocusId(), 1030);
    const auto texts = OpenAndChoose([] { PressKey(VK_RETURN); }, 38000);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(m_dialog.commands, std::vector<UINT>{38000});
    EXPECT_TRUE(m_dialog.IsWindowVisible()) << "Enter did not press OK";
}

TEST_F(MenuButtons, TheModePlacesTheMenu) {
    Add().SetMenu(0, &m_menu);
    CRect button, below, right;
    Add().GetWindowRect(&button);
    // Measures the popup while it is open and then closes it without a choice, so that the click
    // below can return.
    PostTask([&] {
        orv::testing::OpenPopupRect(&below);
        orv::testing::CloseOpenPopup();
    });
    orv::testing::Click(&Add());
    // Mode 0 aligns the menu with the button's left side and lets it overlap the button's last
    // pixel row.
    EXPECT_EQ(below.TopLeft(), CPoint(button.left, button.bottom - 1));
    Add().SetMenu(1, &m_menu);
    PostTask([&] {
        orv::testing::OpenPopupRect(&right);
        orv::testing::CloseOpenPopup();
    });
    orv::testing::Click(&Add());
    // Mode 1 opens the menu beside the button, from its top right corner.
    EXPECT_EQ(right.TopLeft(), CPoint(button.right, button.top));
    EXPECT_TRUE(m_dialog.commands.empty());
}

TEST_F(MenuButtons, CommandsAndUpdatesGoToTheDialog) {
    Add().SetMenu(0, &m_menu);
    // The call goes to the button itself, which has to pass the command on to the dialog. The
    // update below takes the same way.
    EXPECT_TRUE(Add().OnCmdMsg(38003, CN_COMMAND, nullptr));
    EXPECT_EQ(m_dialog.commands, std::vector<UINT>{38003});
    CCmdUI update;
    update.m_nID = 38003;
    EXPECT_TRUE(update.DoUpdate(&Add(), TRUE));
    EXPECT_EQ(m_dialog.updates, 1);
}

// Each way a person chooses an item: the dialog gets the command once as
// its own WM_COMMAND (where a dialog that overrides OnCommand sees it) and
// once through its command routing.
struct ChooseWay {
    const char* name;
    // Opens the menu.
    std::function<void(ControlsDialog&)> open;
    // Chooses the item in the open menu.
    std::function<void()> choose;
};

// Each way must end at item 38005, the second in the menu. P is the marked letter of its text, and
// the first of the two Down presses only reaches the first item.
const ChooseWay kChooseWays[] = {
    {"MouseAndMouse", [](ControlsDialog& d) { orv::testing::ClickDialogControl(&d, 1030); },
     [] { EXPECT_TRUE(orv::testing::ClickPopupItem(38005)); }},
    {"MouseAndLetter", [](ControlsDialog& d) { orv::testing::ClickDialogControl(&d, 1030); },
     [] { orv::testing::KeyClick('P'); }},
    {"AltLetterAndLetter",
     [](ControlsDialog& d) { EXPECT_TRUE(orv::testing::PressDialogMnemonic(&d, 1030)); },
     [] { EXPECT_TRUE(orv::testing::ChoosePopupItemWithKeys(38005)); }},
    {"EnterAndDownReturn",
     [](ControlsDialog& d) {
         // Enter opens the menu only when the button has the focus, and the test starts with the
         // focus on another control.
         d.FocusControl(1030);
         orv::testing::KeyClick(VK_RETURN);
     },
     [] {
         orv::testing::KeyClick(VK_DOWN);
         orv::testing::KeyClick(VK_DOWN);
         orv::testing::KeyClick(VK_RETURN);
     }},
};

class MenuButtonChoice : public MenuButtons, public ::testing::WithParamInterface<ChooseWay> {};

TEST_P(MenuButtonChoice, ReachesTheDialogsOwnCommandHandlingOnce) {
    // The ampersand makes A the button's Alt letter, which the mnemonic way needs.
    Add().SetWindowText("&Add");
    Add().SetMenu(0, &m_menu);
    m_dialog.FocusControl(1021);
    std::vector<UINT> shown;
    bool chose = false;
    // The click that opens the menu runs events itself: the choice waits
    // until the menu shows.
    const auto done = std::make_shared<bool>(false);
    // Runs while events are handled, also inside the menu's own loop. It returns false until a
    // popup shows, then chooses once. The flag is shared by value, so a step still waiting after
    // the test body ends can read it and return before touching the locals captured by reference.
    orv::testing::AtEveryPump([&, done] {
        if (*done)
            return true;
        shown = orv::testing::OpenPopupItems();
        if (shown.empty())
            return false;
        GetParam().choose();
        chose = true;
        return true;
    });
    GetParam().open(m_dialog);
    *done = true;
    orv::testing::ProcessEvents();
    EXPECT_TRUE(chose);
    EXPECT_EQ(shown, (std::vector<UINT>{38000, 38005, 38003})) << "the menu opened";
    // The two records watch different paths: messages the dialog's own WM_COMMAND handling,
    // commands its command routing. One entry in each shows that the choice was neither lost nor
    // sent twice.
    EXPECT_EQ(m_dialog.messages, std::vector<UINT>{38005});
    EXPECT_EQ(m_dialog.commands, std::vector<UINT>{38005});
    EXPECT_TRUE(m_dialog.IsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuButtonChoice, ::testing::ValuesIn(kChooseWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuButtons, TabbingOntoTheButtonTakesTheDefaultAndTabbingOffGivesItBack) {
    Add().SetMenu(0, &m_menu);
    // The look of a default button is carried by a button inside the menu button, so the style
    // checks below read that inner window.
    const int inner = static_cast<int>(Add().GetInnerButtonId());
    m_dialog.FocusControl(1021);
    ASSERT_EQ(Type(IDOK), BS_DEFPUSHBUTTON);
    PressKey(VK_TAB);
    ASSERT_EQ(FocusId(), 1030);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1030);
    EXPECT_EQ(Type(IDOK), BS_PUSHBUTTON) << "the previous default loses its look";
    EXPECT_EQ(Add().GetDlgItem(inner)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    // The second argument holds Shift, so the focus moves back to the edit.
    PressKey(VK_TAB, true);
    ASSERT_EQ(FocusId(), 1021);
    EXPECT_EQ(m_dialog.GetDefaultButton(), IDOK) << "given back on the way to an edit";
    EXPECT_EQ(Type(IDOK), BS_DEFPUSHBUTTON);
    EXPECT_EQ(Add().GetDlgItem(inner)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
    // The first Tab lands on the menu button again and the second leaves it for 1031, so the
    // default passes from the menu button straight to a push button.
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    ASSERT_EQ(FocusId(), 1031);
    EXPECT_EQ(Type(1031), BS_DEFPUSHBUTTON) << "a push button: the dialog manager's rules";
    EXPECT_EQ(Type(IDOK), BS_PUSHBUTTON);
}

TEST_F(MenuButtons, ADialogMakesTheMenuButtonItsDefault) {
    Add().SetMenu(0, &m_menu);
    // Makes the button the default without moving the focus to it; OK must lose its default look
    // all the same.
    m_dialog.SetDefaultButton(1030);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1030);
    EXPECT_EQ(Type(IDOK), BS_PUSHBUTTON);
    m_dialog.SetDefaultButton(1031);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1031);
    // Passing the default on to 1031 must also reset the inner button, or two buttons would look
    // like the default.
    EXPECT_EQ(Add().GetDlgItem(static_cast<int>(Add().GetInnerButtonId()))->GetStyle() &
                  BS_TYPEMASK,
              BS_PUSHBUTTON);
}

} // namespace
