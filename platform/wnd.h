//-----------------------------------------------------------------------------
// A window object. A window (HWND) exists on its own, with class name,
// style, control id and children in z-order (the tab order); an attached
// CWnd gets its messages through WindowProc. A window without an object
// answers FromHandle with a plain CWnd that lives as long as the window.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/desktop.h"
#include "platform/backend/messages.h"
#include "platform/cmd_target.h"
#include "platform/geometry.h"
#include "platform/strings.h"
#include "platform/win_defs.h"

class CDC;
class CFont;
class CMenu;
class CWnd;

struct CCreateContext;

// A position or size left to the frame.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// What a frame or view is created with; PreCreateWindow may change it.
struct CREATESTRUCT {
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    DWORD style = 0;
    DWORD dwExStyle = 0;
    CString lpszName;
    CWnd* hwndParent = nullptr;
    CCreateContext* lpCreateParams = nullptr;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Data exchange between a dialog and its members (attaching controls).
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    HWND m_hWnd = nullptr;

    // Insert-after values of SetWindowPos: the top and the bottom of the z-order.
    static const CWnd wndTop;
    static const CWnd wndBottom;

    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window if it still exists.
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The attached object, else the window's plain object; null for null.
    static CWnd* FromHandle(HWND hwnd);
    // The attached object only.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // True while the handle names a live window.
    static bool IsWindow(HWND hwnd);

    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Attaches this object to an existing window; PreSubclassWindow runs first.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    // Creates a window of a window class ("Button", "Edit", "Static",
    // "msctls_updown32", "msctls_progress32") at rect (parent's client
    // coordinates, pixels) and attaches this object.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style,
                  const CRect& rect, CWnd* parent, UINT id);
    // Destroys the window and its children; their objects are detached.
    virtual BOOL DestroyWindow();

    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    // GW_CHILD (first child), GW_HWNDNEXT, GW_HWNDPREV (siblings in z-order).
    CWnd* GetWindow(UINT cmd) const;
    BOOL IsChild(const CWnd* wnd) const;

    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    void SetWindowText(const CString& text);
    // The window class name, as given when the window was created.
    CString GetClassName() const;

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

    BOOL IsWindowEnabled() const;
    // Returns TRUE when the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowVisible() const;
    // Returns TRUE when the window was visible before.
    BOOL ShowWindow(int cmd);

    // Returns the window that had the focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Window rectangle in screen coordinates (a top-level window's frame,
    // the window manager's edges and caption included); client rectangle
    // from (0, 0).
    void GetWindowRect(CRect* rect) const;
    void GetClientRect(CRect* rect) const;
    // Widens a rectangle of the client area in screen coordinates to the
    // window rectangle around it: what MoveWindow is given for that client.
    void CalcWindowRect(CRect* clientRect) const;
    void ClientToScreen(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    // Position in the parent's client coordinates (screen for top-level
    // windows, by their frame).
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE) {
        MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
    }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    // The whole client area is painted again (OnPaint) when Qt next paints.
    void Invalidate(BOOL erase = TRUE);
    // The client rectangle (all of it for null) painted again, its
    // background first when erase is set.
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    // Moves the client area's picture (or the part in scrollRect) by
    // (dx, dy); the part that comes into view is painted again.
    void ScrollWindow(int dx, int dy, const CRect* scrollRect = nullptr,
                      const CRect* clipRect = nullptr);
    void UpdateWindow();
    // Switches drawing off (FALSE) and on again (WM_SETREDRAW).
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }
    // The font of the window's text; the object lives as long as the window.
    CFont* GetFont() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // Centres a top-level window over its owner (or the alternate owner),
    // else on the screen.
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Mouse messages go to this window until ReleaseCapture; returns the
    // window that had the capture.
    CWnd* SetCapture();
    static CWnd* GetCapture();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Keys before they are dispatched; TRUE when the message was handled here.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // A device context on the window's client area (for measuring and
    // drawing outside a paint, shown at once: XOR marks of a drag); give it
    // back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Starts (or restarts) the window's timer of that id: WM_TIMER with the
    // id every elapse milliseconds until KillTimer or the window goes.
    // Returns the id, 0 for a window that does not exist or id 0.
    UINT SetTimer(UINT id, UINT elapseMs, void* unused = nullptr);
    // FALSE when the window has no timer of that id.
    BOOL KillTimer(UINT id);

    // Runs DoDataExchange in the given direction.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Entry of every message sent to the window.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The window class's own behaviour.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: reflected to the sending control first, then routed.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: reflected to the sending control first, then routed.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification of this control reflected from its parent; TRUE ends it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void PreSubclassWindow() {}
    virtual void DoDataExchange(CDataExchange*) {}

    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnClose();
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    // Drawing of windows that draw themselves (a window of a registered
    // class): a CPaintDC draws on the window.
    virtual void OnPaint();
    // Mouse messages of such windows; the point in client coordinates.
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    // A right double click (flags: MK_SHIFT, MK_CONTROL and the buttons).
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    // WM_TIMER of a timer of SetTimer.
    virtual void OnTimer(UINT id);
    // The cursor over wnd (this window or a child) is asked for; TRUE when
    // one was set. The default offers the question to the parent.
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    // The window is being destroyed; its children still exist.
    virtual void OnDestroy();
    // The window is gone and the object detached from it; an object that
    // belongs to its window deletes itself here.
    virtual void PostNcDestroy() {}

    friend void DDX_Control(CDataExchange* dx, int id, CWnd& control);
};

// Attaches the control object to the dialog's control id (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// The standard beep of a refused input.
void MessageBeep(UINT type);

// Ends the mouse capture of SetCapture.
BOOL ReleaseCapture();
// GetCursorPos, GetSystemMetrics and GetKeyState: platform/backend/desktop.h.

// A window class for CreateEx: windows of it draw themselves (OnPaint) on
// the background brush; the class name stays valid for the whole run.
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                HBRUSH background = nullptr);
