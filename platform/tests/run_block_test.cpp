// A run that pumps messages itself holds the windows that were there before
// it: commands posted to them are dropped, their other posted messages
// arrive after the run in their order, and their keys, close requests and
// popup menus go nowhere; a window made during the run takes all of it.
// Blocks nest, and the inner one gives back only what it took.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/message_pump.h"
#include "platform/testing/input_driver.h"
#include "platform/tests/stand_in_fixture.h"

namespace {

using orv::testing::ProcessEvents;

constexpr UINT kCommand = 46001;
constexpr UINT kFirstMessage = WM_USER + 1;
constexpr UINT kSecondMessage = WM_USER + 2;

// A modeless dialog that writes down what reaches it.
class Recorder : public CDialog {
public:
    Recorder() : CDialog(720) {
        MapCommand(kCommand, [this] { log.push_back("command"); });
    }
    std::vector<std::string> log;

    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN)
            log.push_back("key " + std::to_string(msg->wParam));
        return CDialog::PreTranslateMessage(msg);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kFirstMessage || message == kSecondMessage) {
            log.push_back("message " + std::to_string(message - WM_USER));
            return 0;
        }
        if (message == WM_CLOSE) {
            log.push_back("close");
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

using Log = std::vector<std::string>;

TEST(RunBlock, CommandsPostedToHeldWindowsAreDroppedAndOtherMessagesWait) {
    Recorder before;
    ShowModeless(before, 720);
    auto block = std::make_unique<CTopLevelInputBlock>();
    block->Block(nullptr);
    Recorder during;
    ShowModeless(during, 720);
    EXPECT_FALSE(before.IsWindowEnabled());
    EXPECT_TRUE(during.IsWindowEnabled());

    before.PostMessage(kFirstMessage);
    before.PostMessage(WM_COMMAND, MAKEWPARAM(kCommand, 0), 0);
    before.PostMessage(kSecondMessage);
    during.PostMessage(WM_COMMAND, MAKEWPARAM(kCommand, 0), 0);
    ProcessEvents();
    EXPECT_EQ(before.log, Log{}) << "nothing reaches a held window during the run";
    EXPECT_EQ(during.log, Log{"command"}) << "the run's own window takes its commands";

    block.reset();
    ProcessEvents();
    EXPECT_TRUE(before.IsWindowEnabled());
    EXPECT_EQ(before.log, (Log{"message 1", "message 2"})) << "in their order, the command gone";
}

TEST(RunBlock, HeldWindowsTakeNoKeysNoCloseAndOpenNoMenus) {
    Recorder before;
    ShowModeless(before, 720);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(13005));
    bool opened = false;
    {
        CTopLevelInputBlock block;
        block.Block(nullptr);
        orv::testing::KeyClickAt(&before, 'A');
        orv::testing::KeyClickAt(&before, VK_RETURN);
        orv::testing::PressCloseButton(&before);
        orv::testing::PostTask([&opened] {
            opened = !orv::testing::OpenPopupItems().empty();
            orv::testing::CloseOpenPopup();
        });
        EXPECT_FALSE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &before));
        ProcessEvents();
        EXPECT_FALSE(opened);
        EXPECT_EQ(before.log, Log{});
    }
    // Given back: the same key arrives, the close is asked for.
    orv::testing::ActivateWindow(&before);
    orv::testing::KeyClickAt(&before, 'A');
    orv::testing::PressCloseButton(&before);
    EXPECT_EQ(before.log, (Log{"key 65", "close"}));
}

TEST(RunBlock, AnInnerRunHoldsTheOuterRunsWindowsAndGivesThemBack) {
    auto outer = std::make_unique<CTopLevelInputBlock>();
    outer->Block(nullptr);
    Recorder outerDialog;
    ShowModeless(outerDialog, 720);
    {
        CTopLevelInputBlock inner;
        inner.Block(nullptr);
        EXPECT_FALSE(outerDialog.IsWindowEnabled());
        outerDialog.PostMessage(kFirstMessage);
        outerDialog.PostMessage(WM_COMMAND, MAKEWPARAM(kCommand, 0), 0);
        ProcessEvents();
        EXPECT_EQ(outerDialog.log, Log{});
    }
    ProcessEvents();
    // The outer run's own window again: enabled and reached at once.
    EXPECT_TRUE(outerDialog.IsWindowEnabled());
    EXPECT_EQ(outerDialog.log, Log{"message 1"});
    outerDialog.PostMessage(WM_COMMAND, MAKEWPARAM(kCommand, 0), 0);
    ProcessEvents();
    EXPECT_EQ(outerDialog.log, (Log{"message 1", "command"}));
    outer.reset();
}

} // namespace
