//-----------------------------------------------------------------------------
// The backend's face toward the portable classes (private to platform/): the
// calls on windows that the framework classes make, and the framework's
// answers to the backend. A window is an opaque handle (HWND): its record is
// the backend's, and the framework asks for what it needs through these
// calls, in its own values.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/messages.h"
#include "platform/backend/values.h"

class CDC;
class CFont;
class CWnd;

namespace orv::backend {
struct DialogFont;

// Dialog codes: which keys a control keeps from the dialog manager.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;
// key: the key being asked about (0: any).
UINT DialogCode(const OrvWindow* w, UINT key = 0);

// Window records.
struct WindowParams {
    std::string className;
    CString text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    // Position in the parent's client coordinates (pixels); screen
    // coordinates for a top-level window.
    CRect rect;
    // The parent of a WS_CHILD window, else the owner.
    OrvWindow* parent = nullptr;
    // Font of the window (a dialog's children take the dialog's).
    const DialogFont* font = nullptr;
};
OrvWindow* CreateWindowRecord(const WindowParams& params);
void DestroyWindowRecord(OrvWindow* w);
bool IsLive(const OrvWindow* w);
bool HasClass(const OrvWindow* w, const char* className);
bool IsDialogWindow(const OrvWindow* w);
// What the window record holds: its class, styles (SetStyle below shows a
// new style), control id, parent (null for a top-level window), owner (of a
// top-level window) and children in z-order, the first on top.
const std::string& ClassNameOf(const OrvWindow* w);
DWORD StyleOf(const OrvWindow* w);
DWORD ExStyleOf(const OrvWindow* w);
void SetExStyle(OrvWindow* w, DWORD exStyle);
int IdOf(const OrvWindow* w);
void SetId(OrvWindow* w, int id);
OrvWindow* ParentOf(const OrvWindow* w);
OrvWindow* OwnerOf(const OrvWindow* w);
std::vector<OrvWindow*> ChildrenOf(const OrvWindow* w);
// The window text as the window class keeps it, and setting it.
CString WindowTextOf(const OrvWindow* w);
void SetWindowTextOf(OrvWindow* w, const CString& text);
// The window class's own handling of a message (DefWindowProc).
LRESULT DefaultProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog windows: whether the window is one (has a dialog manager's
// state), whether its modal run was ended, its default button's id, and the
// pixels per 4 horizontal and per 8 vertical dialog units of its template
// font.
bool HasDialogState(const OrvWindow* w);
bool ModalEnded(const OrvWindow* w);
void SetDefaultId(OrvWindow* w, int id);
void DialogBaseUnits(const OrvWindow* w, int* baseX, int* baseY);
// Children in z-order; the next or previous sibling.
OrvWindow* Sibling(const OrvWindow* w, bool next);
void PlaceAfter(OrvWindow* w, OrvWindow* after, bool bottom);

// Messages (Send is the framework's, below).
void Post(OrvWindow* w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Runs the task once the event loop is back, if the window is still there:
// the same window, not one created since at the same address.
void Later(OrvWindow* w, std::function<void(OrvWindow*)> task);
// Reports a control notification to the control's parent (WM_COMMAND).
void NotifyParent(OrvWindow* w, int code);
// Whether a run that pumps messages holds the window (CTopLevelInputBlock):
// it was there before the run and is not the run's own. Its popup menus do
// not open and the messages posted to it do not reach it meanwhile.
bool HeldByRun(const OrvWindow* w);
// Takes a message posted to a window that a run holds: true when it was
// dropped (a command) or kept for the run's end, false when it may be sent.
bool HoldPostedMessage(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam);
// Whether a run that pumps messages is in progress: the top-level windows
// made meanwhile are its own and take input over every other window.
bool RunInProgress();
// The serial of the window made last.
uint64_t LastWindowSerial();
// Asks the window under the mouse for its cursor (WM_SETCURSOR); SetCursor
// meanwhile shows the cursor there. No answer shows the arrow.
void AskCursor(OrvWindow* w, UINT mouseMessage);

// Timers: started or restarted, stopped (false when there was none), and
// the period of a running one (-1 for none).
void StartTimer(OrvWindow* w, UINT id, int periodMs);
bool StopTimer(OrvWindow* w, UINT id);
int TimerPeriod(const OrvWindow* w, UINT id);

// The window that has the keyboard focus.
OrvWindow* FocusWindow();
// The descendant of w that was given the focus last, also while w is
// hidden or inactive (the focus it takes when shown); null for none.
OrvWindow* FocusChildOf(OrvWindow* w);
void SetFocusTo(OrvWindow* w);
// Enables or disables the window. Disabling a window that holds the focus
// in a descendant keeps that focus, as the window system does: it comes
// back, without focus messages, when the window is enabled again.
void EnableWindowRecord(OrvWindow* w, bool enable);

// The window that has the mouse capture (SetCapture), or null.
OrvWindow* GetCaptureWindow();
void SetCaptureWindow(OrvWindow* w);
void ReleaseCaptureWindow();

// Registered window classes: the name (valid for the whole run) and the
// class's background brush (null for none).
const char* RegisterWindowClass(const std::string& name, HBRUSH background);
HBRUSH ClassBackground(const std::string& className);

// Geometry: the window's rectangle in screen coordinates.
CRect ScreenRect(const OrvWindow* w);
// Places the widget at rect (parent's client coordinates, screen for a
// top-level window), or sizes it, as given: no class rule applies.
void SetWidgetGeometry(OrvWindow* w, const CRect& rect);
void ResizeWidget(OrvWindow* w, int width, int height);

// The DCs of windows and the pictures of windows that paint themselves
// (dc_window.cpp).
// A device context on a window's client area: a window that paints itself
// gets its backing image, which it shows; another window an image shown
// over its own drawing once something is drawn.
CDC* ClientDC(OrvWindow* w);
// Marks the window's area (all of it for null) to be painted again, with
// the class background first when erase is set (else over what it shows).
void InvalidateSurface(OrvWindow* w, const CRect* rect, bool erase = true);
// Moves the window's picture by (dx, dy) within rect (all for null); the
// uncovered part is painted again.
void ScrollSurface(OrvWindow* w, int dx, int dy, const CRect* rect);

// The widget's side of the window state (platform/qt/wnd_widget.cpp).
// The window takes the style and shows it.
void SetStyle(OrvWindow* w, DWORD style);
bool IsWidgetVisible(const OrvWindow* w);
// Shows or hides the window as cmd (SW_*) says, WS_VISIBLE in its style
// with it, in that show state for a top-level window or a child frame;
// wasVisible is what the style said when the framework began to show it.
void ShowWidget(OrvWindow* w, int cmd, bool wasVisible);
bool IsTopLevelWidget(const OrvWindow* w);
// The client area's size, at (0, 0).
CRect ClientRect(const OrvWindow* w);
// The origin of the client area in screen coordinates.
CPoint ClientOrigin(const OrvWindow* w);
// The window's place in its parent's client coordinates (screen for a
// top-level window), and moving it there as the window class allows.
CRect WindowGeometry(const OrvWindow* w);
void PlaceWindow(OrvWindow* w, const CRect& rect);
// Paints the window again later, or at once.
void UpdateWidget(OrvWindow* w);
void RepaintWidget(OrvWindow* w);
// The widget's font copied into font, and font given to the widget.
void GetWidgetFont(const OrvWindow* w, CFont* font);
void SetWidgetFont(OrvWindow* w, const CFont& font);

// What the framework answers the backend: its window objects stay behind
// these calls (defined in platform/wnd.cpp), so the backend needs none of
// the framework's classes.
// The attached object, else the plain one.
CWnd* ObjectOf(OrvWindow* w);
// Gives the message to the window's object (its WindowProc).
LRESULT Send(OrvWindow* w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Offers an input message to the attached object's PreTranslateMessage;
// true when it used the message.
bool PreTranslate(OrvWindow* w, MSG* msg);
// The window's objects let go of it: it is being destroyed.
void ReleaseObjects(OrvWindow* w);
// Destroys the window as its object does (CWnd::DestroyWindow).
void DestroyWindowObject(OrvWindow* w);
// Shows or hides the window as its object does (CWnd::ShowWindow, with
// WM_SHOWWINDOW).
void ShowWindowObject(OrvWindow* w, int cmd);
// The window of an object, null for none.
HWND HandleOf(const CWnd* object);

// Installs the event router (once, on the first window).
void EnsureEventRouter();
// True when input events of the widget must reach the toolkit unchanged.
bool PassingThrough();

} // namespace orv::backend
