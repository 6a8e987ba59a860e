//-----------------------------------------------------------------------------
// Driving the stand-in's windows from tests as a user would: keys to the
// focused control, mouse clicks, the open popup menu, tasks run inside a
// modal loop, beeps counted, and window images for screenshot tests.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wnd.h"

class CToolBar;
class CWinApp;

namespace orv::testing {

// Runs the events and posted messages that are pending.
void ProcessEvents();
// Dispatches the events as they come, sleeping while none waits, until
// done() says true: for what the window system delivers in its own time,
// such as a timer's tick. It sets no time limit of its own: inside a modal
// loop the modal watchdog ends a wait that never ends, by closing the
// window (whose timers stop with it).
void WaitForEventsUntil(const std::function<bool()>& done);
// Runs the task from the event loop (for example inside DoModal).
void PostTask(std::function<void()> task);
// Runs the task from the event loop again and again until it returns true:
// at every dispatch of waiting messages, for example during a long run.
void AtEveryPump(const std::function<bool()>& task);
// Shows the top-level window of w active and waits (at most 2 s) until it is.
bool ActivateWindow(CWnd* w);

// A key pressed and released at the focused control, or at the open popup
// (shift, control and Alt held).
void PressKey(UINT key, bool shift = false, bool control = false, bool alt = false);
// Each character typed at the focused control.
void TypeText(const std::string& text);
// The text typed over an edit's whole contents, as a user does: the edit
// focused, its text selected, then typed (an empty text deletes it).
void TypeOver(CWnd* edit, const std::string& text);
// A left click in the middle of the window, or at (x, y) of its client area.
void Click(CWnd* w);
void ClickAt(CWnd* w, int x, int y);
// A left click near the left end of a check box or radio button, where its
// box is.
void ClickBox(CWnd* w);
// The mouse moved to (x, y) of the window's client area, no button held.
void MoveMouseTo(CWnd* w, int x, int y);

// Whether the window shows the hand cursor (LoadCursorResource (1917)).
bool ShowsHandCursor(CWnd* w);
// True when a multi-line edit shows each of its lines whole across its
// width (wrapped where needed), with nothing to scroll to on the right.
bool ShowsEveryLineWhole(CWnd* edit);
// Whether a control that scrolls (a list, an edit) shows its vertical
// scroll bar.
bool ShowsVerticalScrollBar(CWnd* control);
// The period of the window's running timer of that id; -1 for none.
int TimerPeriod(CWnd* w, UINT id);

// How many beeps sounded since the program started.
int BeepCount();

// The command ids of the open popup menu's items (0 for separators);
// empty when no popup is open.
std::vector<UINT> OpenPopupItems();
// The texts of the open popup menu's items.
std::vector<std::string> OpenPopupTexts();
// The open popup menu's rectangle in screen coordinates.
bool OpenPopupRect(CRect* rect);
// The dropped list of a combo box that is open: its rectangle in screen
// coordinates and the width its longest item needs; false when none is open.
bool OpenDropListRect(CRect* rect, int* widestItem);
// Chooses the item of that id in the open popup (closing it).
bool ChoosePopupItem(UINT id);
// Closes the open popup without a choice.
bool CloseOpenPopup();
// Writes what the window shows with the open popup menu drawn over it, in
// its place, as a PNG file; false when no popup is open.
bool SaveWindowWithPopupImage(CWnd* w, const std::string& path);

// A press (and release) of the left or right button at (x, y) of the
// window's client area, a double click with doubleClick, Shift and Control held.
void MouseButtonAt(CWnd* w, int x, int y, bool right, bool doubleClick, bool shift = false,
                   bool control = false);

// Starts the application object in this process as the program's main
// would, with the command line (the program's name first): the result of
// InitInstance. The application's main window stays open for the test.
bool StartApplication(CWinApp* app, const std::vector<std::string>& commandLine);
// A command to the main window, as a menu item sends it.
void SendCommand(UINT id);
// The pending events, then the application's idle update.
void RunIdle();
// Runs the event loop for that many milliseconds with the application's
// idle update each time the loop is about to wait, as the program's own
// loop runs it: how many idle updates ran. A program left alone waits
// nearly all that time; one whose idle update makes work for the loop runs
// it again and again.
int RunEventLoopFor(int milliseconds);
// Whether the program, left alone, comes to rest: the pending events, then
// the idle update, in rounds, until a round delivers no event (timer ticks,
// which come with time, not counted), within that many rounds. A program
// whose idle update makes work for the loop never rests, however fast or
// slow the machine.
bool IdleSettles(int rounds);

// The captions a top-level window is given while the log lives, in order
// (a caption set again unchanged is no change and not logged).
class CaptionLog {
public:
    explicit CaptionLog(CWnd* window);
    ~CaptionLog();
    CaptionLog(const CaptionLog&) = delete;
    CaptionLog& operator=(const CaptionLog&) = delete;

    const std::vector<std::string>& Captions() const;

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};
// Closes the main window as the user would and ends the application:
// the exit status, or -1 when the main window stayed open.
int StopApplication(CWinApp* app);
// The desktop logs out: the main window is asked, then told; false when
// it refused to end.
bool LogOut();
// The window's close button pressed (a top-level window or a child frame).
void PressCloseButton(CWnd* w);
// The titles the frame's menu bar shows.
std::vector<std::string> MenuBarTitles(CWnd* frame);
// Files dropped on the window (as from a file manager).
void DropFiles(CWnd* w, const std::vector<std::string>& paths);
// A click on the tool bar's button of that command; false without one.
bool ClickToolBarButton(CToolBar* bar, UINT id);
// The tool tip the frame gives the tool bar's button.
std::string ToolTipOf(CToolBar* bar, UINT id);

// The colour of a pixel of what the window shows (client coordinates).
COLORREF WindowPixel(CWnd* w, int x, int y);
// All pixels of what the window shows, row by row (one picture, where
// WindowPixel takes one per pixel).
std::vector<COLORREF> WindowPixels(CWnd* w, int* width, int* height);
// Writes what the window shows as a PNG file.
bool SaveWindowImage(CWnd* w, const std::string& path);

// The window of the modal dialog that is open (a file or folder dialog
// too); null when there is none or it has no window of the stand-in.
CWnd* ModalWindow();
// Writes what the open modal dialog shows (any dialog, a colour dialog
// too) as a PNG file.
bool SaveModalImage(const std::string& path);

} // namespace orv::testing
