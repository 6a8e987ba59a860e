// Menu buttons and popup menus: item texts by number, a one-item menu
// making a plain command button, the menu opened by a click or by Enter
// and placed by the mode, commands and menu updates reaching the dialog,
// and the dialog's default role taken on the focus and handed back.
#include <gtest/gtest.h>

#include "controls/tests/controls_dialog.h"

using orv::testing::PostTask;
using orv::testing::PressKey;

namespace {

class MenuButtons : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(m_menu.Load(6012));
        m_menu.SetItemText(38000, kBlockText);
        m_menu.SetItemText(38005, kPolarText);
        m_menu.SetItemText(38003, kLineText);
        for (UINT unused : {38002u, 38006u, 38004u, 38001u})
            m_menu.DeleteItem(unused, MF_BYCOMMAND);
    }
    COrvMenuButton& Add() { return m_dialog.add; }
    DWORD Type(int id) { return Item(id)->GetStyle() & BS_TYPEMASK; }
    // Opens the menu by running open(), records what it shows, chooses id.
    std::vector<std::string> OpenAndChoose(const std::function<void()>& open, UINT id) {
        std::vector<std::string> texts;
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
    EXPECT_EQ(Add().SetMenu(0, &m_menu), 3);
    EXPECT_FALSE(Add().IsSingleCommand());
    EXPECT_EQ(Type(1030), BS_OWNERDRAW);
    const auto texts = OpenAndChoose([&] { orv::testing::Click(&Add()); }, 38005);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Block", "&Polar", "&Line"}));
    EXPECT_EQ(m_dialog.commands, std::vector<UINT>{38005});
    EXPECT_EQ(m_dialog.menuInits, 1) << "the menu initialisation goes on to the dialog";
}

TEST_F(MenuButtons, AOneItemMenuMakesAPlainCommandButton) {
    m_menu.DeleteItem(0, MF_BYPOSITION);
    m_menu.DeleteItem(38003, MF_BYCOMMAND);
    ASSERT_EQ(m_menu.GetItemCount(), 1);
    EXPECT_EQ(Add().SetMenu(0, &m_menu), 38005);
    EXPECT_TRUE(Add().IsSingleCommand());
    EXPECT_EQ(Type(1030), BS_PUSHBUTTON);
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
    PostTask([&] {
        orv::testing::OpenPopupRect(&below);
        orv::testing::CloseOpenPopup();
    });
    orv::testing::Click(&Add());
    EXPECT_EQ(below.TopLeft(), CPoint(button.left, button.bottom - 1));
    Add().SetMenu(1, &m_menu);
    PostTask([&] {
        orv::testing::OpenPopupRect(&right);
        orv::testing::CloseOpenPopup();
    });
    orv::testing::Click(&Add());
    EXPECT_EQ(right.TopLeft(), CPoint(button.right, button.top));
    EXPECT_TRUE(m_dialog.commands.empty());
}

TEST_F(MenuButtons, CommandsAndUpdatesGoToTheDialog) {
    Add().SetMenu(0, &m_menu);
    EXPECT_TRUE(Add().OnCmdMsg(38003, CN_COMMAND, nullptr));
    EXPECT_EQ(m_dialog.commands, std::vector<UINT>{38003});
    CCmdUI update;
    update.m_nID = 38003;
    EXPECT_TRUE(update.DoUpdate(&Add(), TRUE));
    EXPECT_EQ(m_dialog.updates, 1);
}

TEST_F(MenuButtons, TabbingOntoTheButtonTakesTheDefaultAndTabbingOffGivesItBack) {
    Add().SetMenu(0, &m_menu);
    const int inner = static_cast<int>(Add().GetInnerButtonId());
    m_dialog.FocusControl(1021);
    ASSERT_EQ(Type(IDOK), BS_DEFPUSHBUTTON);
    PressKey(VK_TAB);
    ASSERT_EQ(FocusId(), 1030);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1030);
    EXPECT_EQ(Type(IDOK), BS_PUSHBUTTON) << "the previous default loses its look";
    EXPECT_EQ(Add().GetDlgItem(inner)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    PressKey(VK_TAB, true);
    ASSERT_EQ(FocusId(), 1021);
    EXPECT_EQ(m_dialog.GetDefaultButton(), IDOK) << "given back on the way to an edit";
    EXPECT_EQ(Type(IDOK), BS_DEFPUSHBUTTON);
    EXPECT_EQ(Add().GetDlgItem(inner)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    ASSERT_EQ(FocusId(), 1031);
    EXPECT_EQ(Type(1031), BS_DEFPUSHBUTTON) << "a push button: the dialog manager's rules";
    EXPECT_EQ(Type(IDOK), BS_PUSHBUTTON);
}

TEST_F(MenuButtons, ADialogMakesTheMenuButtonItsDefault) {
    Add().SetMenu(0, &m_menu);
    m_dialog.SetDefaultButton(1030);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1030);
    EXPECT_EQ(Type(IDOK), BS_PUSHBUTTON);
    m_dialog.SetDefaultButton(1031);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1031);
    EXPECT_EQ(Add().GetDlgItem(static_cast<int>(Add().GetInnerButtonId()))->GetStyle() &
                  BS_TYPEMASK,
              BS_PUSHBUTTON);
}

} // namespace
