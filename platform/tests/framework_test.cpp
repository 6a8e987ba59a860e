// The application framework: command routing and updates, documents and
// their views, saving on close, the recent-file list, frames and bars.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "platform/answerer.h"
#include "platform/testing/input_driver.h"

namespace {

using orv::testing::RunIdle;
using orv::testing::SendCommand;

class Framework : public TestApplication {};

// The menu's state of the id, found through all pop-ups.
UINT StateOf(CMenu* menu, UINT id) {
    return menu->GetMenuState(id, MF_BYCOMMAND);
}

// Updates the menu bar's pop-up at position as it opens.
CMenu* OpenPopup(CFrameWnd* frame, int position) {
    CMenu* popup = frame->GetMenu()->GetSubMenu(position);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu),
                       static_cast<LPARAM>(position));
    return popup;
}

TEST_F(Framework, TheViewsHandlerWinsOverTheDocumentAndTheFrames) {
    ASSERT_TRUE(Start());
    SendCommand(ID_TEXT_UPPER);
    SendCommand(ID_DOC_ONLY);
    SendCommand(ID_FRAME_ONLY);
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"view 32770", "document 32773", "frame 32774"}));
}

TEST_F(Framework, WithoutADocumentTheFrameHandlesAndTheDocumentsCommandsAreGreyed) {
    ASSERT_TRUE(Start({"-x"}));
    SendCommand(ID_FILE_CLOSE);
    ASSERT_EQ(Frame()->MDIGetActive(), nullptr);
    SendCommand(ID_TEXT_UPPER);
    EXPECT_EQ(TestLog(), std::vector<std::string>{"frame 32770"});
    CMenu* edit = OpenPopup(Frame(), 1);
    EXPECT_EQ(StateOf(edit, ID_TEXT_UPPER) & MF_GRAYED, 0u);
    EXPECT_NE(StateOf(edit, ID_DOC_ONLY) & MF_GRAYED, 0u);
    EXPECT_NE(StateOf(edit, ID_TEXT_WRAP) & MF_GRAYED, 0u);
}

TEST_F(Framework, MenuItemsNobodyHandlesAreGreyedAndUpdateHandlersCheck) {
    ASSERT_TRUE(Start());
    ActiveView()->m_wrap = true;
    CMenu* edit = OpenPopup(Frame(), 1);
    EXPECT_NE(StateOf(edit, ID_NOBODY) & MF_GRAYED, 0u);
    EXPECT_EQ(StateOf(edit, ID_DOC_ONLY) & MF_GRAYED, 0u);
    EXPECT_EQ(StateOf(edit, ID_FRAME_ONLY) & MF_GRAYED, 0u);
    EXPECT_NE(StateOf(edit, ID_TEXT_WRAP) & MF_CHECKED, 0u);
    CString text;
    edit->GetMenuString(ID_DOC_ONLY, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Only Untitled1");
    CMenu* view = OpenPopup(Frame(), 2);
    EXPECT_NE(StateOf(view, ID_VIEW_TOOLBAR) & MF_CHECKED, 0u);
    SendCommand(ID_VIEW_TOOLBAR);
    OpenPopup(Frame(), 2);
    EXPECT_EQ(StateOf(view, ID_VIEW_TOOLBAR) & MF_CHECKED, 0u);
    EXPECT_FALSE(Frame()->m_wndToolBar.GetStyle() & WS_VISIBLE);
}

TEST_F(Framework, TheIdleUpdateEnablesAndChecksToolBarButtons) {
    ASSERT_TRUE(Start());
    CToolBarCtrl& buttons = Frame()->m_wndToolBar.GetToolBarCtrl();
    RunIdle();
    EXPECT_FALSE(buttons.IsButtonEnabled(ID_NOBODY));
    EXPECT_TRUE(buttons.IsButtonEnabled(ID_TEXT_UPPER));
    EXPECT_TRUE(buttons.IsButtonEnabled(ID_TEXT_WRAP));
    EXPECT_FALSE(buttons.IsButtonChecked(ID_TEXT_WRAP));
    SendCommand(ID_TEXT_WRAP);
    RunIdle();
    EXPECT_TRUE(buttons.IsButtonChecked(ID_TEXT_WRAP));
    // Without a document the view's toggle has nobody to handle it.
    SendCommand(ID_FILE_CLOSE);
    RunIdle();
    EXPECT_FALSE(buttons.IsButtonEnabled(ID_TEXT_WRAP));
    EXPECT_TRUE(buttons.IsButtonEnabled(ID_FILE_NEW));
}

TEST_F(Framework, ToolBarButtonsSendTheirCommandsAlongTheRoute) {
    ASSERT_TRUE(Start());
    RunIdle();
    EXPECT_TRUE(orv::testing::ClickToolBarButton(&Frame()->m_wndToolBar, ID_TEXT_UPPER));
    // A greyed button sends nothing; a hidden one cannot be clicked.
    orv::testing::ClickToolBarButton(&Frame()->m_wndToolBar, ID_NOBODY);
    Frame()->m_wndToolBar.GetToolBarCtrl().HideButton(ID_TEXT_WRAP);
    EXPECT_FALSE(orv::testing::ClickToolBarButton(&Frame()->m_wndToolBar, ID_TEXT_WRAP));
    EXPECT_EQ(TestLog(), std::vector<std::string>{"view 32770"});
    EXPECT_FALSE(ActiveView()->m_wrap);
}

TEST_F(Framework, AltWithAMnemonicOpensTheMenuBarsPopUp) {
    ASSERT_TRUE(Start());
    ActiveView()->SetFocus();
    orv::testing::ProcessEvents();
    std::vector<UINT> items;
    orv::testing::PostTask([&items] {
        items = orv::testing::OpenPopupItems();
        orv::testing::CloseOpenPopup();
    });
    orv::testing::PressKey('E', false, false, true);
    orv::testing::ProcessEvents();
    EXPECT_EQ(items, (std::vector<UINT>{ID_EDIT_COPY, ID_TEXT_UPPER, ID_TEXT_WRAP, ID_NOBODY,
                                        ID_DOC_ONLY, ID_FRAME_ONLY}));
}

TEST_F(Framework, ShortcutsSendTheStandardCommandsUnlessTheyAreGreyed) {
    ASSERT_TRUE(Start());
    const std::string path = (m_folder / "notes.txt").string();
    auto press = [this](UINT key) {
        ActiveView()->SetFocus();
        orv::testing::ProcessEvents();
        orv::testing::PressKey(key, false, true);
    };
    Answerer::Choose(path);
    press('S');
    EXPECT_EQ(ActiveDoc()->GetPathName(), path);
    // Save with a path: no dialog, written again.
    TestLog().clear();
    press('S');
    EXPECT_EQ(TestLog(), std::vector<std::string>{"saved " + path});
    press('N');
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Untitled2");
    // Nobody handles Copy here: the shortcut does nothing.
    TestLog().clear();
    press('C');
    EXPECT_TRUE(TestLog().empty());
}

TEST_F(Framework, SaveModifiedAsksYesNoOrCancel) {
    ASSERT_TRUE(Start());
    const std::string path = WriteFile("text.txt", "old");
    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    CTextDoc* doc = ActiveDoc();
    doc->m_text = "new";
    doc->SetModifiedFlag();

    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(doc->SaveModified());
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_NE(Answerer::Questions()[0].text.find(path), std::string::npos);

    Answerer::Press(IDNO);
    EXPECT_TRUE(doc->SaveModified());
    std::ifstream unchanged(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(unchanged), {}), "old");

    Answerer::Press(IDYES);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(doc->IsModified());
    std::ifstream saved(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "new");
}

TEST_F(Framework, ClosingTheLastFrameOfAModifiedDocumentAsksAndCancelKeepsIt) {
    ASSERT_TRUE(Start());
    CMDIChildWnd* child = Frame()->MDIGetActive();
    ASSERT_NE(child, nullptr);
    ActiveDoc()->SetModifiedFlag();
    // A second frame on the document closes without a question.
    SendCommand(ID_WINDOW_NEW);
    CMDIChildWnd* second = Frame()->MDIGetActive();
    ASSERT_NE(second, child);
    EXPECT_EQ(second->GetWindowText(), "Untitled1:2");
    second->SendMessage(WM_CLOSE);
    EXPECT_TRUE(Answerer::Questions().empty());
    EXPECT_EQ(child->GetWindowText(), "Untitled1");
    // The last one asks; Cancel keeps it, No closes document and frame.
    Answerer::Press(IDCANCEL);
    child->SendMessage(WM_CLOSE);
    ASSERT_TRUE(CWnd::IsWindow(child->m_hWnd));
    Answerer::Press(IDNO);
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(Frame()->MDIGetActive(), nullptr);
    POSITION pos = m_app->GetFirstDocTemplatePosition();
    EXPECT_EQ(m_app->GetNextDocTemplate(pos)->GetFirstDocPosition(), nullptr);
}

TEST_F(Framework, CloseButtonsCloseAChildFrameAndTheProgram) {
    ASSERT_TRUE(Start());
    SendCommand(ID_FILE_NEW);
    orv::testing::PressCloseButton(Frame()->MDIGetActive());
    ASSERT_NE(Frame()->MDIGetActive(), nullptr);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Untitled1");
    ActiveDoc()->SetModifiedFlag();
    Answerer::Press(IDNO);
    orv::testing::PressCloseButton(Frame());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

// Ctrl+F4 closes the active child frame as its close button does: the
// document's last frame asks to save it, and Cancel keeps it; F4 alone or
// with Shift closes nothing.
TEST_F(Framework, CtrlF4ClosesTheActiveChildFrame) {
    ASSERT_TRUE(Start());
    SendCommand(ID_FILE_NEW);
    CMDIChildWnd* second = Frame()->MDIGetActive();
    ASSERT_NE(second, nullptr);
    auto press = [this](bool shift, bool control) {
        ActiveView()->SetFocus();
        orv::testing::ProcessEvents();
        orv::testing::KeyClick(VK_F4, shift, control);
        orv::testing::ProcessEvents();
    };
    press(false, false);
    press(true, true);
    EXPECT_EQ(Frame()->MDIGetActive(), second);
    press(false, true);
    CMDIChildWnd* first = Frame()->MDIGetActive();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Untitled1");
    ActiveDoc()->SetModifiedFlag();
    Answerer::Press(IDCANCEL);
    press(false, true);
    EXPECT_EQ(Frame()->MDIGetActive(), first) << "Cancel keeps the modified document";
    Answerer::Press(IDNO);
    press(false, true);
    EXPECT_EQ(Frame()->MDIGetActive(), nullptr);
}

// Closing the maximised child frame (Ctrl+F4, or its close button) leaves
// the next one maximised in its place, as switching between them does.
TEST_F(Framework, ClosingAMaximisedChildLeavesTheNextMaximised) {
    ASSERT_TRUE(Start());
    SendCommand(ID_FILE_NEW);
    SendCommand(ID_FILE_NEW);
    CMDIChildWnd* third = Frame()->MDIGetActive();
    ASSERT_NE(third, nullptr);
    third->ShowWindow(SW_SHOWMAXIMIZED);
    orv::testing::ProcessEvents();
    ActiveView()->SetFocus();
    orv::testing::ProcessEvents();
    orv::testing::KeyClick(VK_F4, false, true);
    orv::testing::ProcessEvents();
    BOOL maximized = FALSE;
    CMDIChildWnd* next = Frame()->MDIGetActive(&maximized);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, third);
    EXPECT_TRUE(maximized);
    // Restored, the next close leaves the last one as it was.
    next->ShowWindow(SW_RESTORE);
    orv::testing::ProcessEvents();
    ActiveView()->SetFocus();
    orv::testing::KeyClick(VK_F4, false, true);
    orv::testing::ProcessEvents();
    CMDIChildWnd* last = Frame()->MDIGetActive(&maximized);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(maximized);
}

// Closing the active child frame activates the one next under it in the
// stacking order (the one last active before it), not the next one made:
// three frames made in turn, the first brought to the top, then Ctrl+F4
// twice.
TEST_F(Framework, ClosingTheActiveChildActivatesTheOneUnderIt) {
    ASSERT_TRUE(Start());
    CMDIChildWnd* first = Frame()->MDIGetActive();
    SendCommand(ID_FILE_NEW);
    CMDIChildWnd* second = Frame()->MDIGetActive();
    SendCommand(ID_FILE_NEW);
    CMDIChildWnd* third = Frame()->MDIGetActive();
    ASSERT_TRUE(first && second && third);
    ASSERT_TRUE(first != second && second != third && first != third);
    auto closeActive = [this] {
        ActiveView()->SetFocus();
        orv::testing::ProcessEvents();
        orv::testing::KeyClick(VK_F4, false, true);
        orv::testing::ProcessEvents();
    };
    // Under the third lies the second, under it the first.
    closeActive();
    EXPECT_EQ(Frame()->MDIGetActive(), second);
    SendCommand(ID_FILE_NEW);
    CMDIChildWnd* fourth = Frame()->MDIGetActive();
    // The first brought up over the fourth and the second.
    Frame()->MDIActivate(first);
    orv::testing::ProcessEvents();
    ASSERT_EQ(Frame()->MDIGetActive(), first);
    closeActive();
    EXPECT_EQ(Frame()->MDIGetActive(), fourth);
    closeActive();
    EXPECT_EQ(Frame()->MDIGetActive(), second);
}

// Ctrl+F6 goes on to the next child frame, maximised or not, and
// Ctrl+Shift+F6 back; F6 alone changes nothing.
TEST_F(Framework, CtrlF6GoesOnToTheNextChildFrame) {
    ASSERT_TRUE(Start());
    CMDIChildWnd* first = Frame()->MDIGetActive();
    SendCommand(ID_FILE_NEW);
    CMDIChildWnd* second = Frame()->MDIGetActive();
    ASSERT_TRUE(first && second && first != second);
    second->ShowWindow(SW_SHOWMAXIMIZED);
    orv::testing::ProcessEvents();
    auto press = [this](bool shift, bool control) {
        ActiveView()->SetFocus();
        orv::testing::ProcessEvents();
        orv::testing::KeyClick(VK_F6, shift, control);
        orv::testing::ProcessEvents();
    };
    press(false, false);
    EXPECT_EQ(Frame()->MDIGetActive(), second);
    press(false, true);
    BOOL maximized = FALSE;
    EXPECT_EQ(Frame()->MDIGetActive(&maximized), first);
    EXPECT_TRUE(maximized) << "the next child takes the maximised place";
    press(true, true);
    EXPECT_EQ(Frame()->MDIGetActive(), second);
}

// Ctrl+F6 walks the child frames as a ring, every one in turn, and each
// Ctrl+Shift+F6 undoes one step exactly: a walk on and the same number of
// steps back pass the same children in the reverse order, with four
// children or five, maximised or not, and a walk that starts backwards
// comes back the same way.
TEST_F(Framework, CtrlShiftF6WalksBackExactlyTheWayCtrlF6Went) {
    struct Case {
        const char* name;
        int children;
        bool maximised;
        bool backFirst;
        int steps;
    } const cases[] = {
        {"four, round and back", 4, false, false, 4},
        {"four maximised, two on and back", 4, true, false, 2},
        {"five maximised, round and back", 5, true, false, 5},
        {"five, three back and on again", 5, false, true, 3},
        {"five, one on and back", 5, false, false, 1},
    };
    ASSERT_TRUE(Start());
    std::set<CMDIChildWnd*> children{Frame()->MDIGetActive()};
    auto press = [this](bool back) {
        ActiveView()->SetFocus();
        orv::testing::ProcessEvents();
        orv::testing::KeyClick(VK_F6, back, true);
        orv::testing::ProcessEvents();
        BOOL maximised = FALSE;
        CMDIChildWnd* now = Frame()->MDIGetActive(&maximised);
        return std::make_pair(now, maximised != FALSE);
    };
    for (const Case& c : cases) {
        while (static_cast<int>(children.size()) < c.children) {
            SendCommand(ID_WINDOW_NEW);
            children.insert(Frame()->MDIGetActive());
        }
        CMDIChildWnd* start = Frame()->MDIGetActive();
        start->ShowWindow(c.maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        orv::testing::ProcessEvents();
        std::vector<CMDIChildWnd*> walk{start};
        for (int i = 0; i < c.steps; ++i) {
            const auto [now, maximised] = press(c.backFirst);
            EXPECT_EQ(maximised, c.maximised) << c.name << ", step " << i + 1;
            walk.push_back(now);
        }
        if (c.steps == c.children) {
            const std::set<CMDIChildWnd*> visited(walk.begin(), walk.end() - 1);
            EXPECT_EQ(visited, children) << c.name << ": every child once";
            EXPECT_EQ(walk.back(), start) << c.name << ": round to the first";
        }
        for (int i = c.steps - 1; i >= 0; --i) {
            const auto [now, maximised] = press(!c.backFirst);
            EXPECT_EQ(now, walk[static_cast<size_t>(i)]) << c.name << ", back to step " << i;
            EXPECT_EQ(maximised, c.maximised) << c.name << ", back to step " << i;
        }
    }
}

TEST_F(Framework, UpdateAllViewsReachesEveryViewButTheSenderWithItsHint) {
    ASSERT_TRUE(Start());
    CTextView* first = ActiveView();
    SendCommand(ID_WINDOW_NEW);
    SendCommand(ID_WINDOW_NEW);
    CTextDoc* doc = ActiveDoc();
    std::vector<CTextView*> views;
    for (POSITION pos = doc->GetFirstViewPosition(); pos;)
        views.push_back(dynamic_cast<CTextView*>(doc->GetNextView(pos)));
    ASSERT_EQ(views.size(), 3u);
    for (CTextView* v : views)
        v->m_hints.clear();
    doc->UpdateAllViews(nullptr, 3);
    doc->UpdateAllViews(first, 4);
    EXPECT_EQ(first->m_hints, std::vector<LPARAM>{3});
    EXPECT_EQ(views[1]->m_hints, (std::vector<LPARAM>{3, 4}));
    EXPECT_EQ(views[2]->m_hints, (std::vector<LPARAM>{3, 4}));
}

TEST_F(Framework, TheRecentListKeepsFourNewestFirstAcrossARestart) {
    ASSERT_TRUE(Start());
    std::vector<std::string> paths;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        paths.push_back(WriteFile(name, name));
    for (const std::string& path : paths) {
        ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
        SendCommand(ID_FILE_CLOSE);
    }
    // Opening one again moves it to the front instead of listing it twice.
    ASSERT_NE(m_app->OpenDocumentFile(paths[2].c_str()), nullptr);
    const std::vector<std::string> expected = {paths[2], paths[4], paths[3], paths[1]};
    auto listed = [this] {
        std::vector<std::string> files;
        for (int i = 0; i < m_app->m_pRecentFileList->Count(); ++i)
            files.push_back((*m_app->m_pRecentFileList)[i]);
        return files;
    };
    EXPECT_EQ(listed(), expected);
    // A path taken without the list leaves it as it is.
    ActiveDoc()->SetPathName((m_folder / "converted.txt").c_str(), FALSE);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "converted.txt");
    EXPECT_EQ(listed(), expected);
    Quit();
    m_app = std::make_unique<CTextApp>();
    ASSERT_TRUE(Start());
    EXPECT_EQ(listed(), expected);
    // The menu shows them under the first recent-file item.
    CMenu* file = OpenPopup(Frame(), 0);
    CString text;
    file->GetMenuString(ID_FILE_MRU_FILE1 + 1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&2 " + paths[4]);
    EXPECT_EQ(StateOf(file, ID_FILE_MRU_FILE1 + 3) & MF_GRAYED, 0u);
    // Choosing one opens it.
    SendCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(ActiveDoc()->GetPathName(), paths[4]);
}

TEST_F(Framework, TheMenuBarShowsChangedPopUpsWhenRedrawn) {
    ASSERT_TRUE(Start());
    CMenu* menu = Frame()->GetMenu();
    menu->ModifyMenu(0, MF_BYPOSITION | MF_POPUP, 0, "&Project");
    menu->DeleteMenu(2, MF_BYPOSITION);
    EXPECT_EQ(orv::testing::MenuBarTitles(Frame()),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Window"}));
    Frame()->DrawMenuBar();
    EXPECT_EQ(orv::testing::MenuBarTitles(Frame()),
              (std::vector<std::string>{"&Project", "&Edit", "&Window"}));
}

TEST_F(Framework, ARecentFileThatCannotBeOpenedLeavesTheList) {
    ASSERT_TRUE(Start());
    const std::string kept = WriteFile("kept.txt", "k");
    const std::string gone = WriteFile("gone.txt", "g");
    ASSERT_NE(m_app->OpenDocumentFile(kept.c_str()), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(gone.c_str()), nullptr);
    SendCommand(ID_FILE_CLOSE);
    std::filesystem::remove(gone);
    Answerer::Press(IDOK);
    SendCommand(ID_FILE_MRU_FILE1);
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].text, "Cannot open " + gone + ".");
    EXPECT_EQ(m_app->m_pRecentFileList->Count(), 1);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], kept);
}

TEST_F(Framework, AnEmptyRecentListShowsItsItemGreyed) {
    ASSERT_TRUE(Start());
    CMenu* file = OpenPopup(Frame(), 0);
    EXPECT_NE(StateOf(file, ID_FILE_MRU_FILE1) & MF_GRAYED, 0u);
    CString text;
    file->GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Recent File");
}

TEST_F(Framework, TitlesFollowTheDocumentsAndTheActiveChild) {
    ASSERT_TRUE(Start());
    const std::string path = WriteFile("plan.txt", "x");
    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    RunIdle();
    EXPECT_EQ(Frame()->MDIGetActive()->GetWindowText(), "plan.txt");
    EXPECT_EQ(Frame()->GetWindowText(), "Text Test - plan.txt");
    SendCommand(ID_FILE_CLOSE);
    RunIdle();
    EXPECT_EQ(Frame()->GetWindowText(), "Text Test - Untitled1");
}

TEST_F(Framework, PromptsAndToolTipsComeFromTheFrame) {
    ASSERT_TRUE(Start());
    Frame()->SendMessage(WM_SETMESSAGESTRING, ID_TEXT_UPPER);
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), "Turns the text to capitals");
    Frame()->SendMessage(WM_SETMESSAGESTRING, 0);
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), "");
    EXPECT_EQ(orv::testing::ToolTipOf(&Frame()->m_wndToolBar, ID_FILE_NEW), "New");
    EXPECT_EQ(orv::testing::ToolTipOf(&Frame()->m_wndToolBar, ID_FILE_OPEN), "");
}

TEST_F(Framework, StatusBarPanesKeepTheirWidthsAndStretch) {
    ASSERT_TRUE(Start());
    CStatusBar& bar = Frame()->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 3);
    UINT id = 1, style = 0;
    int width = 0;
    bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(id, ID_SEPARATOR);
    EXPECT_NE(style & SBPS_STRETCH, 0u);
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, GetSystemMetrics(SM_CXSCREEN) / 4 / 3);
    EXPECT_TRUE(bar.SetPaneText(2, "X = 1.00 m"));
    EXPECT_EQ(bar.GetPaneText(2), "X = 1.00 m");
    EXPECT_FALSE(bar.SetPaneText(3, "beyond"));
}

TEST_F(Framework, HiddenButtonsAndTheBarStateSurviveARestart) {
    ASSERT_TRUE(Start());
    CToolBarCtrl& buttons = Frame()->m_wndToolBar.GetToolBarCtrl();
    EXPECT_TRUE(buttons.HideButton(ID_NOBODY));
    EXPECT_TRUE(buttons.IsButtonHidden(ID_NOBODY));
    EXPECT_FALSE(buttons.HideButton(12345));
    Frame()->ShowControlBar(&Frame()->m_wndStatusBar, FALSE, FALSE);
    Frame()->SaveBarState("Settings");
    Quit();
    m_app = std::make_unique<CTextApp>();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->m_wndStatusBar.GetStyle() & WS_VISIBLE);
    Frame()->LoadBarState("Settings");
    EXPECT_FALSE(Frame()->m_wndStatusBar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(Frame()->m_wndToolBar.GetStyle() & WS_VISIBLE);
}

TEST_F(Framework, LoggingOutAsksEveryDocumentAndCancelKeepsTheProgram) {
    ASSERT_TRUE(Start());
    ActiveDoc()->SetModifiedFlag();
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(orv::testing::LogOut());
    EXPECT_NE(Frame()->MDIGetActive(), nullptr);
    Answerer::Press(IDNO);
    EXPECT_TRUE(orv::testing::LogOut());
    EXPECT_EQ(Frame()->MDIGetActive(), nullptr);
}

// A main frame whose creation fails after its window exists.
class CRefusingFrame : public CMDIFrameWnd {
public:
    int OnCreate(LPCREATESTRUCT cs) override {
        CMDIFrameWnd::OnCreate(cs);
        return -1;
    }
};

TEST_F(Framework, AFrameThatFailsItsCreationLeavesNoWindowAndStaysTheCallers) {
    auto* frame = new CRefusingFrame;
    EXPECT_FALSE(frame->LoadFrame(kTestAppResource));
    EXPECT_FALSE(CWnd::IsWindow(frame->m_hWnd));
    delete frame;
}

TEST_F(Framework, PlacementAndWorkArea) {
    ASSERT_TRUE(Start());
    CRect area;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_GT(area.Width(), 0);
    WINDOWPLACEMENT placement;
    placement.rcNormalPosition =
        CRect(area.left + 10, area.top + 20, area.left + 610, area.top + 420);
    placement.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(Frame()->SetWindowPlacement(&placement));
    WINDOWPLACEMENT read;
    ASSERT_TRUE(Frame()->GetWindowPlacement(&read));
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(read.rcNormalPosition.Width(), 600);
    EXPECT_EQ(read.rcNormalPosition.Height(), 400);
    // Maximised, the normal place is kept for later.
    Frame()->ShowWindow(SW_SHOWMAXIMIZED);
    orv::testing::ProcessEvents();
    ASSERT_TRUE(Frame()->GetWindowPlacement(&read));
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(read.rcNormalPosition.Width(), 600);
}

TEST_F(Framework, AViewGetsItsNewSizeWhenItsFrameChangesSize) {
    ASSERT_TRUE(Start());
    CMDIChildWnd* child = Frame()->MDIGetActive();
    child->MoveWindow(0, 0, 300, 200);
    CRect client;
    ActiveView()->GetClientRect(&client);
    EXPECT_EQ(ActiveView()->m_lastSize, CSize(client.Width(), client.Height()));
    EXPECT_LT(client.Width(), 300);
    EXPECT_GT(client.Width(), 200);
}

TEST_F(Framework, TheViewGetsTheMouseKeysAndItsScrollBars) {
    ASSERT_TRUE(Start());
    CTextView* view = ActiveView();
    orv::testing::MouseButtonAt(view, 5, 7, false, false, true, false);
    orv::testing::MouseButtonAt(view, 5, 7, false, true);
    orv::testing::MouseButtonAt(view, 5, 7, true, false, false, true);
    view->SetFocus();
    orv::testing::ProcessEvents();
    orv::testing::PressKey(VK_DOWN);
    EXPECT_EQ(TestLog(),
              (std::vector<std::string>{"down " + std::to_string(MK_LBUTTON | MK_SHIFT) + " 5,7",
                                        "double " + std::to_string(MK_LBUTTON),
                                        "right " + std::to_string(MK_RBUTTON | MK_CONTROL),
                                        "key " + std::to_string(VK_DOWN) + " 1"}));
    view->SetScrollRange(SB_VERT, 0, 1000);
    EXPECT_EQ(view->SetScrollPos(SB_VERT, 1200), 0);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 1000);
    view->SetScrollPos(SB_VERT, 10);
    TestLog().clear();
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    EXPECT_EQ(TestLog(), std::vector<std::string>{"vscroll 1 0"});
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 11);
}

TEST_F(Framework, ClicksOnTheScrollBarAskTheViewWhichAloneMovesIt) {
    ASSERT_TRUE(Start());
    CTextView* view = ActiveView();
    view->SetScrollRange(SB_VERT, 0, 100);
    view->SetScrollPos(SB_VERT, 5);
    // The vertical bar stands right of the view, in the child frame.
    CWnd* child = Frame()->MDIGetActive();
    CRect viewRect, frameRect;
    view->GetWindowRect(&viewRect);
    child->GetWindowRect(&frameRect);
    const int extent = GetSystemMetrics(SM_CXHTHUMB);
    const int x = viewRect.right + extent / 2 - frameRect.left;
    TestLog().clear();
    // The arrow at the bottom: a line down, which the view follows.
    orv::testing::ClickAt(child, x, viewRect.bottom - extent / 2 - frameRect.top);
    // Below the thumb: a page down, which the view leaves alone.
    orv::testing::ClickAt(child, x, viewRect.bottom - 3 * extent - frameRect.top);
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"vscroll 1 0", "vscroll 3 0"}));
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 6);
}

TEST_F(Framework, TheMessageLoopUpdatesWhileIdleAndEndsWithTheMainWindow) {
    ASSERT_TRUE(Start());
    ActiveView()->m_wrap = true;
    // The loop's passes are counted each time it is about to wait, before
    // the loop's own idle update of that pass. From the second pass the
    // idle update has run, so the tool bar shows the view's state; the Exit
    // command then closes the main window, and the loop must not wait
    // again. Passes, not time, so it holds however slowly the machine runs.
    int passes = 0;
    bool checkedWhileRunning = false, exitSent = false, wentOn = false;
    const QMetaObject::Connection passing = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
            if (exitSent) {
                // Should the loop not end by itself, this ends it.
                wentOn = true;
                QApplication::exit(0);
            } else if (++passes == 2) {
                QTimer::singleShot(0, [this, &checkedWhileRunning, &exitSent] {
                    checkedWhileRunning =
                        Frame()->m_wndToolBar.GetToolBarCtrl().IsButtonChecked(ID_TEXT_WRAP);
                    exitSent = true;
                    SendCommand(ID_APP_EXIT);
                });
            }
        });
    EXPECT_EQ(m_app->Run(), 0);
    QObject::disconnect(passing);
    EXPECT_TRUE(exitSent);
    EXPECT_FALSE(wentOn) << "the loop went on after the main window closed";
    EXPECT_TRUE(checkedWhileRunning);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

TEST_F(Framework, DroppedFilesOpenAsDocuments) {
    ASSERT_TRUE(Start());
    const std::string a = WriteFile("a.txt", "A");
    const std::string b = WriteFile("b.txt", "B");
    orv::testing::DropFiles(Frame(), {a, b});
    EXPECT_EQ(ActiveDoc()->GetPathName(), b);
    EXPECT_EQ((*m_app->m_pRecentFileList)[1], a);
}

TEST_F(Framework, InvalidatingWithoutErasingKeepsWhatTheViewShows) {
    ASSERT_TRUE(Start());
    CTextView* view = ActiveView();
    ActiveDoc()->m_text = "WWWWWWWW";
    view->Invalidate(TRUE);
    // A dark pixel of the text's first line.
    auto darkInText = [view] {
        for (int y = 6; y < 20; ++y)
            for (int x = 8; x < 60; ++x)
                if (GetRValue(orv::testing::WindowPixel(view, x, y)) < 80)
                    return true;
        return false;
    };
    ASSERT_TRUE(darkInText());
    ActiveDoc()->m_text.clear();
    view->Invalidate(FALSE);
    EXPECT_TRUE(darkInText());
    view->Invalidate(TRUE);
    EXPECT_FALSE(darkInText());
}

// Views keep their picture like every window that paints itself: a client
// DC outside a paint (an XOR drag) draws on it, and scrolling moves it.
TEST_F(Framework, AViewTakesXorDrawingOutsideAPaintAndScrollsItsPicture) {
    ASSERT_TRUE(Start());
    CTextView* view = ActiveView();
    Frame()->MoveWindow(0, 0, 640, 480);
    SendCommand(ID_WINDOW_TILE_VERT);
    ActiveDoc()->m_text = "WWWWWWWW";
    view->Invalidate(TRUE);
    CRect client;
    view->GetClientRect(&client);
    ASSERT_GT(client.Height(), 140);
    auto pixel = [view](int x, int y) { return orv::testing::WindowPixel(view, x, y); };
    ASSERT_EQ(pixel(120, 115), RGB(255, 255, 255));
    auto invertBox = [view] {
        CClientDC dc(view);
        dc.SetROP2(R2_NOTXORPEN);
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(100, 100, 140, 130);
    };
    invertBox();
    EXPECT_EQ(pixel(120, 115), RGB(0, 0, 0));
    EXPECT_EQ(pixel(150, 115), RGB(255, 255, 255));
    invertBox();
    EXPECT_EQ(pixel(120, 115), RGB(255, 255, 255));

    // The text's first line, moved down by 40 pixels.
    auto darkIn = [&pixel](int top) {
        for (int y = top; y < top + 14; ++y)
            for (int x = 8; x < 60; ++x)
                if (GetRValue(pixel(x, y)) < 80)
                    return true;
        return false;
    };
    ASSERT_TRUE(darkIn(6));
    ASSERT_FALSE(darkIn(46));
    view->ScrollWindow(0, 40);
    EXPECT_TRUE(darkIn(46));
}

// The place of a child frame in the client area's coordinates.
CRect PlaceInClient(CMDIFrameWnd* frame, CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    frame->GetMDIClient()->ScreenToClient(&r);
    return r;
}

TEST_F(Framework, ArrangeIconsLinesTheMinimisedChildrenUpAlongTheBottom) {
    ASSERT_TRUE(Start());
    SendCommand(ID_FILE_CLOSE);
    Frame()->MoveWindow(0, 0, 760, 520);
    CMenu* window = OpenPopup(Frame(), 3);
    EXPECT_NE(StateOf(window, ID_WINDOW_ARRANGE) & MF_GRAYED, 0u);
    const std::string first = WriteFile("first.txt", "one");
    const std::string second = WriteFile("second.txt", "two");
    const std::string third = WriteFile("third.txt", "three");
    ASSERT_NE(m_app->OpenDocumentFile(first.c_str()), nullptr);
    CMDIChildWnd* a = Frame()->MDIGetActive();
    ASSERT_NE(m_app->OpenDocumentFile(second.c_str()), nullptr);
    CMDIChildWnd* b = Frame()->MDIGetActive();
    ASSERT_NE(m_app->OpenDocumentFile(third.c_str()), nullptr);
    CMDIChildWnd* open = Frame()->MDIGetActive();
    window = OpenPopup(Frame(), 3);
    EXPECT_EQ(StateOf(window, ID_WINDOW_ARRANGE) & MF_GRAYED, 0u);

    a->ShowWindow(SW_MINIMIZE);
    b->ShowWindow(SW_MINIMIZE);
    // Moved away from where minimising put them, as a user may drag them.
    a->MoveWindow(200, 40, PlaceInClient(Frame(), a).Width(), PlaceInClient(Frame(), a).Height());
    b->MoveWindow(90, 120, PlaceInClient(Frame(), b).Width(), PlaceInClient(Frame(), b).Height());
    const CRect openBefore = PlaceInClient(Frame(), open);
    SendCommand(ID_WINDOW_ARRANGE);
    RunIdle();

    CRect area;
    Frame()->GetMDIClient()->GetClientRect(&area);
    const CRect ra = PlaceInClient(Frame(), a);
    const CRect rb = PlaceInClient(Frame(), b);
    // Side by side on the bottom edge, the first made on the left.
    EXPECT_EQ(ra.left, 0);
    EXPECT_EQ(ra.bottom, area.bottom);
    EXPECT_EQ(rb.left, ra.right);
    EXPECT_EQ(rb.bottom, area.bottom);
    EXPECT_GT(ra.Width(), 0);
    EXPECT_LT(ra.Height(), area.Height() / 3);
    // The child that is not minimised stays where it was.
    EXPECT_EQ(PlaceInClient(Frame(), open), openBefore);
    ASSERT_TRUE(orv::testing::SaveWindowImage(Frame(), std::string(ORV_PLATFORM_TEST_OUTPUT) +
                                                           "/test_app_arranged_icons.png"));
}

// Cascade, chosen in the Window menu after Tile, leaves every child a
// readable window: all of one useful size, each one caption below and to the
// right of the one under it, the active child on top at the last step.
// Twice gives the same places.
TEST_F(Framework, CascadeStacksTwelveChildrenOneCaptionApartEachAtAUsefulSize) {
    ASSERT_TRUE(Start());
    SendCommand(ID_FILE_CLOSE);
    Frame()->MoveWindow(0, 0, 900, 640);
    std::vector<CMDIChildWnd*> children;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "cascade" + std::to_string(i) + ".txt";
        ASSERT_NE(
            m_app->OpenDocumentFile(WriteFile(name, "Text of window " + std::to_string(i)).c_str()),
            nullptr);
        children.push_back(Frame()->MDIGetActive());
    }
    // One maximised child is restored by the cascade too.
    children[4]->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_WINDOW_TILE_VERT));
    RunIdle();
    CMDIChildWnd* active = Frame()->MDIGetActive();
    ASSERT_NE(active, nullptr);
    CRect area;
    Frame()->GetMDIClient()->GetClientRect(&area);

    std::vector<CRect> first;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_WINDOW_CASCADE));
        RunIdle();
        EXPECT_EQ(Frame()->MDIGetActive(), active);
        std::vector<CRect> places;
        for (CMDIChildWnd* child : children) {
            WINDOWPLACEMENT placement{};
            ASSERT_TRUE(child->GetWindowPlacement(&placement));
            EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
            places.push_back(PlaceInClient(Frame(), child));
        }
        // One size for all, at least a third of the client area each way,
        // every child inside the area and, as twelve steps fit, each at its
        // own place.
        const CRect& top = PlaceInClient(Frame(), active);
        EXPECT_GE(top.Width(), area.Width() / 3);
        EXPECT_GE(top.Height(), area.Height() / 3);
        std::set<int> steps;
        for (const CRect& r : places) {
            EXPECT_EQ(r.Size(), top.Size());
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, area.right);
            EXPECT_LE(r.bottom, area.bottom);
            EXPECT_EQ(r.left, r.top); // along the diagonal
            steps.insert(r.left);
        }
        // The steps are one caption apart: each child's title bar shows
        // above the next, and its view keeps its height less the steps.
        std::vector<int> offsets(steps.begin(), steps.end());
        ASSERT_EQ(offsets.size(), children.size());
        // The active child is the last step, on top of all.
        EXPECT_EQ(top.left, offsets.back());
        EXPECT_EQ(offsets.front(), 0);
        const int step = offsets[1] - offsets[0];
        EXPECT_GE(step, 16);
        EXPECT_LE(step, 40);
        for (size_t k = 1; k < offsets.size(); ++k)
            EXPECT_EQ(offsets[k] - offsets[k - 1], step) << k;
        CRect inner;
        active->GetClientRect(&inner);
        EXPECT_GE(inner.Height(), top.Height() - 2 * step);
        if (pass == 0)
            first = places;
        else
            EXPECT_EQ(places, first);
    }
    ASSERT_TRUE(orv::testing::SaveWindowImage(Frame(), std::string(ORV_PLATFORM_TEST_OUTPUT) +
                                                           "/test_app_cascaded.png"));
}

TEST_F(Framework, ScreenshotOfTwoChildWindowsWithMenuToolBarAndStatusBar) {
    ASSERT_TRUE(Start());
    SendCommand(ID_FILE_CLOSE);
    Frame()->MoveWindow(0, 0, 760, 520);
    const std::string first = WriteFile("first.txt", "First document\nline two\nline three");
    const std::string second = WriteFile("second.txt", "Second document\nwith its own text");
    ASSERT_NE(m_app->OpenDocumentFile(first.c_str()), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(second.c_str()), nullptr);
    SendCommand(ID_WINDOW_TILE_VERT);
    Frame()->m_wndStatusBar.SetPaneText(0, "Ready");
    Frame()->m_wndStatusBar.SetPaneText(1, "Line 1");
    SendCommand(ID_TEXT_WRAP);
    RunIdle();
    const std::string png = std::string(ORV_PLATFORM_TEST_OUTPUT) + "/test_app_two_children.png";
    ASSERT_TRUE(orv::testing::SaveWindowImage(Frame(), png));
    // The active view: its text dark on white.
    CTextView* view = ActiveView();
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(orv::testing::WindowPixel(view, client.Width() - 5, client.Height() - 5),
              RGB(255, 255, 255));
    bool dark = false;
    for (int y = 6; y < 20 && !dark; ++y)
        for (int x = 8; x < 100 && !dark; ++x)
            dark = GetRValue(orv::testing::WindowPixel(view, x, y)) < 80;
    EXPECT_TRUE(dark);
}

} // namespace
