// Menus of the stand-in: loading a menu resource, items by command and by
// position, and a tracked popup that updates its items through the owner
// and sends the chosen command.
#include <gtest/gtest.h>

#include "platform/menu.h"
#include "platform/tests/stand_in_fixture.h"

using orv::testing::PostTask;

namespace {

// TrackPopupMenu holds its caller until an item is chosen or the popup closes, so each tracking
// test first queues the lambda that works the popup. The owner greys 46002 just before the popup
// shows. A chosen command is posted, so the owner's counters change only once ProcessEvents runs;
// with TPM_RETURNCMD the id is the result instead and nothing is sent.
class Owner : public CDialog {
public:
    Owner() : CDialog(720) {
        MapCommand(46001, [this] { ++deleted; });
        MapCommand(46002, [this] { ++duplicated; });
    }
    int deleted = 0, duplicated = 0, initialised = 0;

protected:
    void OnInitMenuPopup(CMenu* popup, UINT, BOOL) override {
        ++initialised;
        popup->EnableMenuItem(46002, MF_BYCOMMAND | MF_GRAYED);
    }
};

TEST(Menus, ItemsByCommandAndPosition) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(13005));
    EXPECT_FALSE(CMenu().LoadMenu(1)) << "no such menu";
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    // A sub-menu has no command of its own, so its id reads as -1.
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1)) << "a sub-menu";
    CMenu* items = menu.GetSubMenu(0);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetMenuItemCount(), 3);
    EXPECT_EQ(items->GetMenuItemID(2), 46001u);
    // The items stand as 46000, 46002, 46001, so the new text must turn up at position 1 below.
    EXPECT_TRUE(menu.ModifyMenu(46002, MF_BYCOMMAND | MF_STRING, 46002, "Copy"))
        << "by command reaches into sub-menus";
    CString text;
    items->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Copy");
    // The result is the state before the call, hence enabled although the item is now grey.
    EXPECT_EQ(items->EnableMenuItem(46000, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(items->GetMenuState(46000, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_TRUE(items->DeleteMenu(0, MF_BYPOSITION));
    // Deleting the first item moves the others up by one.
    EXPECT_EQ(items->GetMenuItemID(0), 46002u);
    EXPECT_FALSE(items->DeleteMenu(12345, MF_BYCOMMAND));
    // An unknown item gives -1, because 0 would read as MF_ENABLED.
    EXPECT_EQ(items->EnableMenuItem(12345, MF_BYCOMMAND), static_cast<UINT>(-1));
}

class TrackedMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner needs its window before a popup can be tracked for it.
        ShowModeless(m_owner, 720);
        ASSERT_TRUE(m_menu.LoadMenu(13005));
    }
    Owner m_owner;
    CMenu m_menu;
};

TEST_F(TrackedMenu, OwnerUpdatesItemsAndGetsTheChosenCommand) {
    std::vector<UINT> shown;
    // Starts as true, so only a refused choice can make it false.
    bool choseGreyed = true;
    PostTask([&] {
        shown = orv::testing::OpenPopupItems();
        choseGreyed = orv::testing::ChoosePopupItem(46002);
        // The refused choice leaves the popup open, so this second one still finds it.
        orv::testing::ChoosePopupItem(46001);
    });
    EXPECT_TRUE(m_menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, 100, 100, &m_owner));
    EXPECT_EQ(shown, (std::vector<UINT>{46000, 46002, 46001}));
    EXPECT_FALSE(choseGreyed) << "the owner greyed it before the menu showed";
    EXPECT_EQ(m_owner.initialised, 1);
    EXPECT_EQ(m_owner.deleted, 0) << "the command is posted";
    orv::testing::ProcessEvents();
    EXPECT_EQ(m_owner.deleted, 1);
    EXPECT_EQ(m_owner.duplicated, 0);
}

TEST_F(TrackedMenu, ReturnCommandSendsNothing) {
    PostTask([] { orv::testing::ChoosePopupItem(46001); });
    EXPECT_EQ(m_menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 100, 100, &m_owner), 46001);
    PostTask([] { orv::testing::CloseOpenPopup(); });
    // Closing without a choice gives 0, which is no item's id here.
    EXPECT_EQ(m_menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 100, 100, &m_owner), 0);
    orv::testing::ProcessEvents();
    EXPECT_EQ(m_owner.deleted, 0);
}

} // namespace

namespace {

TEST_F(TrackedMenu, APopupBuiltAtRunTime) {
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    EXPECT_FALSE(popup.CreatePopupMenu()) << "it holds a menu already";
    EXPECT_TRUE(popup.AppendMenu(MF_ENABLED, 46000, "Open"));
    EXPECT_TRUE(popup.AppendMenu(MF_GRAYED, 46001, "Delete"));
    ASSERT_EQ(popup.GetMenuItemCount(), 2);
    EXPECT_EQ(popup.GetMenuItemID(1), 46001u);
    // Masked, since the state may carry other bits besides the grey one.
    EXPECT_EQ(popup.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    std::vector<UINT> shown;
    bool choseGreyed = true;
    PostTask([&] {
        shown = orv::testing::OpenPopupItems();
        // Here AppendMenu greyed 46001; the owner's handler looks for 46002, which this popup
        // lacks.
        choseGreyed = orv::testing::ChoosePopupItem(46001);
        orv::testing::ChoosePopupItem(46000);
    });
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 10, &m_owner), 46000);
    EXPECT_EQ(shown, (std::vector<UINT>{46000, 46001}));
    EXPECT_FALSE(choseGreyed);
    EXPECT_FALSE(CMenu().AppendMenu(MF_ENABLED, 1, "x")) << "no menu to append to";
}

} // namespace
