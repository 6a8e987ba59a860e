// A dialog from a template made in memory, as a box that paints itself and
// takes the mouse would use it: its size in dialog units, its own painting
// over the button face, a notifying static's click and cursor question,
// timers, and right double clicks with Shift and Ctrl. Also the check of
// web and mail addresses before they go to the desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/shell_open.h"
#include "platform/static_ctrl.h"
#include "platform/testing/ui_driver.h"

namespace {

using orv::testing::PostTask;
using orv::testing::ProcessEvents;

// Both dialog tests queue a lambda with PostTask before DoModal, because DoModal returns only
// after that lambda has called EndDialog. The dialog's handlers append to one log, and comparing
// it whole afterwards checks the order as well as the number of events. The address test needs no
// dialog: it swaps the process-wide URL opener for one that records, and puts the former one back
// at the end.
constexpr UINT kLinkId = 1040;
constexpr UINT kTimerId = 7;

class MemoryDialog : public CDialog {
public:
    // InitModalIndirect stands in for a resource id, so it must have run before DoModal. The
    // command handler captures this object, which therefore must stay where it is.
    MemoryDialog() {
        DialogTemplate t;
        t.style = WS_VISIBLE | WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        // Sizes in the template are dialog units, while the rectangles in OnInitDialog and OnPaint
        // are pixels.
        t.cx = 160;
        t.cy = 100;
        DialogItemTemplate ok;
        ok.id = IDOK;
        ok.className = "Button";
        ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
        ok.x = 55;
        ok.y = 80;
        ok.cx = 50;
        ok.cy = 14;
        t.items.push_back(ok);
        InitModalIndirect(t);
        MapCommand(kLinkId, [this] { log.push_back("clicked"); });
    }

    std::vector<std::string> log;
    CStatic link;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Created after the base class call, when the dialog can be its parent. Without SS_NOTIFY
        // a static sends no click to its parent.
        link.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_OWNERDRAW, CRect(10, 10, 60, 30),
                    this, kLinkId);
        return TRUE;
    }
    void OnPaint() override {
        CPaintDC dc(this);
        // Fills only this square; the pixel test at (80, 20) falls inside it and the one at (100,
        // 50) outside.
        dc.FillSolidRect(CRect(70, 10, 90, 30), RGB(200, 0, 0));
    }
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override {
        log.push_back("cursor " + std::to_string(wnd ? wnd->GetDlgCtrlID() : -1) + " " +
                      std::to_string(hitTest) + " " + std::to_string(message));
        SetCursor(LoadCursorResource(1917));
        return TRUE;
    }
    void OnTimer(UINT id) override {
        log.push_back("timer " + std::to_string(id));
        // Ends the timer at its first tick, so the log gets one timer entry and the waiting test
        // sees the period vanish.
        KillTimer(id);
    }
    void OnRButtonDblClk(UINT flags, CPoint point) override {
        // The mask drops other bits, such as the right button's own, leaving 4 for Shift, 8 for
        // Ctrl and 0 for neither.
        log.push_back("right double " + std::to_string(flags & (MK_SHIFT | MK_CONTROL)) + " " +
                      std::to_string(point.x) + "," + std::to_string(point.y));
    }
};

TEST(MemoryTemplate, SizedInDialogUnitsPaintsItselfAndTakesTheMouse) {
    MemoryDialog dialog;
    PostTask([&] {
        ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
        CRect units(0, 0, 160, 100);
        dialog.MapDialogRect(&units);
        CRect client;
        dialog.GetClientRect(&client);
        // The client area is compared, not the window, since the caption and frame are added
        // around the template's size.
        EXPECT_EQ(client.Size(), units.Size());
        ASSERT_NE(dialog.GetDlgItem(IDOK), nullptr);

        // Its own painting over the button face.
        EXPECT_EQ(orv::testing::WindowPixel(&dialog, 80, 20), RGB(200, 0, 0));
        EXPECT_EQ(orv::testing::WindowPixel(&dialog, 100, 50), GetSysColor(COLOR_BTNFACE));

        // (30, 20) lies in the static, which covers 10 to 60 across and 10 to 30 down.
        orv::testing::MoveMouseTo(&dialog, 30, 20);
        EXPECT_TRUE(orv::testing::ShowsHandCursor(&dialog.link));
        orv::testing::ClickAt(&dialog, 30, 20);
        // Outside the static: no click of it.
        orv::testing::ClickAt(&dialog, 100, 50);
        orv::testing::MouseButtonAt(&dialog, 100, 50, true, true, true, false);
        orv::testing::MouseButtonAt(&dialog, 101, 51, true, true, false, true);
        orv::testing::MouseButtonAt(&dialog, 102, 52, true, true);

        EXPECT_EQ(dialog.SetTimer(kTimerId, 10), kTimerId);
        EXPECT_EQ(orv::testing::TimerPeriod(&dialog, kTimerId), 10);
        // However late the tick comes, the timer's handler ends it.
        orv::testing::WaitForEventsUntil(
            [&] { return orv::testing::TimerPeriod(&dialog, kTimerId) < 0; });
        // Fails because OnTimer has already ended this timer.
        EXPECT_FALSE(dialog.KillTimer(kTimerId));
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::string cursor = "cursor " + std::to_string(kLinkId) + " " +
                               std::to_string(HTCLIENT) + " " + std::to_string(WM_MOUSEMOVE);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{
                              cursor, "clicked", "right double 4 100,50", "right double 8 101,51",
                              "right double 0 102,52", "timer " + std::to_string(kTimerId)}));
}

TEST(MemoryTemplate, TimersStopWithTheirWindow) {
    MemoryDialog dialog;
    PostTask([&] {
        // A period far longer than the dialog's life, so the timer is still running when the
        // window goes.
        dialog.SetTimer(kTimerId, 1000);
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(orv::testing::TimerPeriod(&dialog, kTimerId), -1);
    EXPECT_FALSE(dialog.KillTimer(kTimerId));
    // Without a window there is nothing to tie a timer to, and 0 reports the failure.
    EXPECT_EQ(dialog.SetTimer(kTimerId, 10), 0u);
}

struct UrlCase {
    const char* url;
    bool opens;
};

TEST(WebOrMailUrl, OnlyWebAndMailAddressesReachTheDesktop) {
    // The scheme may be in capitals; a web address needs a host and no space, a mail address a
    // name before the @ and no query.
    const UrlCase cases[] = {
        {"http://www.orvalite.example", true},
        {"https://www.orvalite.example/support?x=1", true},
        {"mailto:support@orvalite.example", true},
        {"HTTP://WWW.ORVALITE.EXAMPLE", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http://www.orvalite.example/a b", false},
        {"mailto:", false},
        {"mailto:support", false},
        {"mailto:@orvalite.example", false},
        {"mailto:support@orvalite.example?attach=/etc/passwd", false},
        {"www.orvalite.example", false},
        {"; rm -rf ~", false},
    };
    std::vector<std::string> opened;
    // The recorder refers to the local vector, so the former opener must be restored before the
    // test returns.
    const UrlOpener previous = SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const UrlCase& c : cases) {
        const size_t before = opened.size();
        EXPECT_EQ(IsWebOrMailUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(OpenWebOrMailUrl(c.url) != FALSE, c.opens) << c.url;
        // An accepted address reaches the opener exactly once, a refused one not at all.
        EXPECT_EQ(opened.size(), before + (c.opens ? 1 : 0)) << c.url;
    }
    SetUrlOpener(previous);
    EXPECT_EQ(opened.front(), "http://www.orvalite.example");
}

} // namespace
