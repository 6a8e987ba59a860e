// Top-level windows on the screen: placed and sized by their frame within
// the work area the window manager leaves free, a dialog larger than that
// area laid out to fit it with every button reachable, placed again where
// the window manager reports it elsewhere as it frames it; and the window a
// modal dialog, a message box or a run started from active again, with the
// keyboard focus, as it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/answerer.h"
#include "platform/backend/message_pump.h"
#include "platform/command_ids.h"
#include "platform/dialog.h"
#include "platform/frame_wnd.h"
#include "platform/message_box.h"
#include "platform/testing/desktop_probe.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"

namespace {

using orv::testing::PostTask;
using orv::testing::ProcessEvents;

constexpr int kLeftButton = 101;
constexpr int kCloseButton = 102;

// As wide as the widest of the program's dialogs (1 080 pixels in its
// font) and taller than a 768-pixel screen: a grid above a row of buttons,
// Close at the right end.
class WideDialog : public CDialog {
public:
    explicit WideDialog(CWnd* parent, int cx = 720, int cy = 480) {
        DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        t.cx = cx;
        t.cy = cy;
        auto button = [&t, cy](int id, int x) {
            DialogItemTemplate b;
            b.id = id;
            b.className = "Button";
            b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
            b.x = x;
            b.y = cy - 21;
            b.cx = 60;
            b.cy = 14;
            t.items.push_back(b);
        };
        button(kLeftButton, 7);
        button(kCloseButton, cx - 67);
        InitModalIndirect(t, parent);
        MapCommand(kCloseButton, [this] { EndDialog(kCloseButton); });
    }
};

class TopLevelWindows : public TestApplication {
protected:
    CTextView* StartWith(const std::string& name) {
        if (!Start())
            return nullptr;
        if (!m_app->OpenDocumentFile(WriteFile(name, "A document").c_str()))
            return nullptr;
        ProcessEvents();
        return ActiveView();
    }

    static CRect ScreenClient(CWnd* w) {
        CRect client;
        w->GetClientRect(&client);
        w->ClientToScreen(&client);
        return client;
    }

    static bool Inside(const CRect& inner, const CRect& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }
};

// A dialog wider and taller than the work area is laid out smaller: its
// frame lies within the area, and each button within its client area, where
// a click reaches it.
TEST_F(TopLevelWindows, ADialogLargerThanTheWorkAreaFitsWithEveryButtonReachable) {
    ASSERT_TRUE(Start());
    // A screen of 1024 by 768 pixels with a panel along its bottom.
    const CRect area(0, 0, 1024, 740);
    orv::testing::ScopedWorkArea workArea(area);
    WideDialog dialog(Frame());
    PostTask([&] {
        ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
        ProcessEvents();
        CRect frame;
        dialog.GetWindowRect(&frame);
        EXPECT_TRUE(Inside(frame, area))
            << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom;
        const CRect client = ScreenClient(&dialog);
        EXPECT_TRUE(Inside(client, frame));
        EXPECT_GT(frame.Height(), client.Height()) << "the frame's caption is in the rectangle";
        for (int id : {kLeftButton, kCloseButton}) {
            CRect button;
            dialog.GetDlgItem(id)->GetWindowRect(&button);
            EXPECT_TRUE(Inside(button, client)) << "button " << id;
        }
        CRect close;
        dialog.GetDlgItem(kCloseButton)->GetWindowRect(&close);
        dialog.ScreenToClient(&close);
        orv::testing::MouseClickAt(&dialog, (close.left + close.right) / 2,
                                   (close.top + close.bottom) / 2);
    });
    EXPECT_EQ(dialog.DoModal(), kCloseButton);
}

// MoveWindow places a top-level window's frame, pulled into the work area:
// a caption above the area comes down, a window larger than the area takes
// the area.
TEST_F(TopLevelWindows, MoveWindowPlacesTheFrameWithinTheWorkArea) {
    ASSERT_TRUE(Start());
    // Wider than the frame's least width (its status bar's panes).
    const CRect area(30, 20, 930, 620);
    orv::testing::ScopedWorkArea workArea(area);
    struct Case {
        const char* name;
        CRect asked;
        CRect placed;
    };
    const std::vector<Case> cases = {
        {"inside", CRect(100, 80, 700, 480), CRect(100, 80, 700, 480)},
        {"caption above", CRect(100, -10, 700, 390), CRect(100, 20, 700, 420)},
        {"past the bottom right", CRect(500, 400, 1100, 800), CRect(330, 220, 930, 620)},
        {"larger than the area", CRect(0, 0, 1000, 700), area},
    };
    for (const Case& c : cases) {
        Frame()->MoveWindow(c.asked);
        ProcessEvents();
        CRect frame;
        Frame()->GetWindowRect(&frame);
        EXPECT_EQ(frame, c.placed) << c.name;
        const CRect client = ScreenClient(Frame());
        EXPECT_TRUE(Inside(client, frame)) << c.name;
        EXPECT_LT(client.Width(), frame.Width()) << c.name << ": the frame is outside the client";
    }
    // SetWindowPos moving only keeps the frame's size.
    Frame()->MoveWindow(100, 80, 600, 400);
    Frame()->SetWindowPos(nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect frame;
    Frame()->GetWindowRect(&frame);
    EXPECT_EQ(frame, CRect(60, 50, 660, 450));
    // The window rectangle of a client asked for is that client's frame.
    CRect asked(200, 150, 800, 550);
    Frame()->CalcWindowRect(&asked);
    Frame()->MoveWindow(asked);
    ProcessEvents();
    EXPECT_EQ(ScreenClient(Frame()), CRect(200, 150, 800, 550));
}

// A centred dialog is centred by its frame over its owner's frame.
TEST_F(TopLevelWindows, ADialogIsCentredByItsFrameOverItsOwner) {
    ASSERT_TRUE(Start());
    Frame()->MoveWindow(50, 40, 600, 500);
    ProcessEvents();
    WideDialog dialog(Frame(), 160, 100);
    PostTask([&] {
        ProcessEvents();
        CRect owner, frame;
        Frame()->GetWindowRect(&owner);
        dialog.GetWindowRect(&frame);
        EXPECT_LE(std::abs((owner.left + owner.right) - (frame.left + frame.right)), 2);
        EXPECT_LE(std::abs((owner.top + owner.bottom) - (frame.top + frame.bottom)), 2);
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

// A window manager may frame a window elsewhere first and then move the
// frame to the place asked for without telling the window, so that the
// place reported as it frames the window is not where the window is: the
// window is asked for there again, and its client area, where its buttons
// are found on the screen, is within the frame asked for. A move reported
// after that (the user dragging the window) is kept.
TEST_F(TopLevelWindows, AWindowFramedElsewhereIsPlacedAgainAndLaterMovesAreKept) {
    ASSERT_TRUE(Start());
    const CRect area(0, 0, 1024, 740);
    orv::testing::ScopedWorkArea workArea(area);
    orv::testing::ScopedWindowManager manager;
    struct Case {
        const char* name;
        CRect asked;
    };
    const std::vector<Case> cases = {
        {"centred", CRect(224, 158, 800, 584)},
        {"as large as the work area", area},
    };
    for (const Case& c : cases) {
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), c.name, WS_POPUP | WS_CAPTION,
                                    CRect(0, 0, 300, 200), Frame(), 0));
        window.MoveWindow(c.asked);
        window.ShowWindow(SW_SHOW);
        ProcessEvents();
        // Framed a caption's height low.
        orv::testing::FrameWindow(&window, c.asked.left, c.asked.top + 19);
        ProcessEvents();
        CRect frame;
        window.GetWindowRect(&frame);
        EXPECT_EQ(frame, c.asked) << c.name;
        EXPECT_TRUE(Inside(ScreenClient(&window), c.asked)) << c.name;
        orv::testing::ReportFrameMoved(&window, 30, 10);
        ProcessEvents();
        window.GetWindowRect(&frame);
        EXPECT_EQ(frame, CRect(30, 10, 30 + c.asked.Width(), 10 + c.asked.Height())) << c.name;
        window.DestroyWindow();
    }
}

// As a modal dialog ends, the child frame it started from is active again
// and its view has the keyboard focus, though another frame was activated
// meanwhile (as closing the active one does).
TEST_F(TopLevelWindows, TheWindowAModalDialogStartedFromHasTheFocusAfter) {
    CTextView* first = StartWith("first.txt");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(m_app->OpenDocumentFile(WriteFile("second.txt", "Another").c_str()));
    ProcessEvents();
    CTextView* second = ActiveView();
    ASSERT_NE(second, first);
    ASSERT_EQ(CWnd::GetFocus(), second);
    WideDialog dialog(Frame());
    PostTask([&] {
        ProcessEvents();
        static_cast<CMDIChildWnd*>(first->GetParentFrame())->MDIActivate();
        ProcessEvents();
        ASSERT_TRUE(orv::testing::ClickDialogControl(&dialog, kCloseButton));
    });
    ASSERT_EQ(dialog.DoModal(), kCloseButton);
    ProcessEvents();
    EXPECT_EQ(ActiveView(), second);
    EXPECT_EQ(CWnd::GetFocus(), second);
}

// A child frame made while the dialog ran (a project opened from it) is
// what the command was for: it stays active and keeps the focus as the
// dialog ends, and no earlier frame comes back over it.
TEST_F(TopLevelWindows, AFrameMadeDuringADialogStaysActiveAfter) {
    CTextView* first = StartWith("first.txt");
    ASSERT_NE(first, nullptr);
    CTextView* opened = nullptr;
    WideDialog dialog(Frame());
    PostTask([&] {
        ProcessEvents();
        ASSERT_TRUE(m_app->OpenDocumentFile(WriteFile("opened.txt", "Opened").c_str()));
        ProcessEvents();
        opened = ActiveView();
        ASSERT_TRUE(orv::testing::ClickDialogControl(&dialog, kCloseButton));
    });
    ASSERT_EQ(dialog.DoModal(), kCloseButton);
    ProcessEvents();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, first);
    EXPECT_EQ(ActiveView(), opened);
    EXPECT_EQ(CWnd::GetFocus(), opened);
}

// A run (a computation's progress dialog, a print job) gives the window it
// started from the focus back when it ends, after its own window went.
TEST_F(TopLevelWindows, TheWindowARunStartedFromHasTheFocusAfter) {
    CTextView* view = StartWith("run.txt");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CWnd::GetFocus(), view);
    CWnd progress;
    auto block = std::make_unique<CTopLevelInputBlock>();
    block->Block(nullptr);
    ASSERT_TRUE(progress.CreateEx(0, AfxRegisterWndClass(0), "Progress",
                                  WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 400, 200),
                                  Frame(), 0));
    ASSERT_TRUE(orv::testing::ActivateWindow(&progress));
    ProcessEvents();
    EXPECT_NE(CWnd::GetFocus(), view);
    // As the progress dialog ends its run: as it is destroyed.
    block.reset();
    progress.DestroyWindow();
    ProcessEvents();
    EXPECT_EQ(CWnd::GetFocus(), view);
}

// After a print (its print dialog, its file dialog and its run) the view
// printed has the focus.
TEST_F(TopLevelWindows, TheViewPrintedHasTheFocusAfterThePrint) {
    CTextView* view = StartWith("printed.txt");
    ASSERT_NE(view, nullptr);
    view->m_printPages = 1;
    Answerer::Choose("PDF");
    Answerer::Choose((m_folder / "printed.pdf").string());
    orv::testing::SendCommand(ID_FILE_PRINT);
    ProcessEvents();
    EXPECT_EQ(view->m_endPrinting, 1);
    EXPECT_EQ(CWnd::GetFocus(), view);
}

} // namespace
