//-----------------------------------------------------------------------------
// The window record behind an HWND (private to platform/qt/): the widget,
// the native behaviour of the window class, the family of the window, its
// dialog state and running timers. The framework sees the record only as an
// opaque handle and asks platform/backend/window.h for what it needs.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace orv::backend {
class NativeWindow;

// What a dialog window keeps for its dialog manager.
struct DialogState {
    int defId = 0;
    // The control that last had the focus; where WM_NEXTDLGCTL starts when
    // the focus is gone (the control was disabled or hidden).
    OrvWindow* lastFocus = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    QEventLoop* loop = nullptr;
    // Dialog base units of the template font: pixels per 4 horizontal and
    // per 8 vertical dialog units.
    int baseX = 6;
    int baseY = 13;
};
} // namespace orv::backend

struct OrvWindow {
    OrvWindow() = default;
    OrvWindow(const OrvWindow&) = delete;
    OrvWindow& operator=(const OrvWindow&) = delete;
    QWidget* widget = nullptr;
    orv::backend::NativeWindow* native = nullptr;
    std::string className;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    // Window text of classes whose widget shows none.
    CString text;
    // The parent of a child window; a top-level window has an owner instead.
    OrvWindow* parent = nullptr;
    OrvWindow* owner = nullptr;
    std::vector<OrvWindow*> owned;
    // Children in z-order: the first is the top and the first in tab order.
    std::vector<OrvWindow*> children;
    std::unique_ptr<orv::backend::DialogState> dialog;
    // A window over a widget that Qt built (the controls of the common
    // dialogs): Qt keeps its keys and owns the widget; the record owns the
    // native interface.
    bool foreign = false;
    std::unique_ptr<orv::backend::NativeWindow> ownedNative;
    // The running timers of SetTimer by id (children of the widget).
    std::map<UINT, QTimer*> timers;
    // Tells this window from a later one the allocator places at the same
    // address: work queued for a window checks it before it runs.
    uint64_t serial = 0;
};

namespace orv::backend {

// Behaviour of a window class, implemented by each native widget.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    // The class's handling of a message; handled false leaves it unanswered.
    virtual LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                            bool* handled);
    virtual CString GetText(const OrvWindow* w) const { return w->text; }
    virtual void SetText(OrvWindow* w, const CString& text) { w->text = text; }
    // The style changed; show it.
    virtual void StyleChanged(OrvWindow*) {}
    // The record is complete and stands among its siblings.
    virtual void Created(OrvWindow*) {}
    // The window is about to go; its parent and children still exist.
    virtual void Destroying(OrvWindow*) {}
    // The geometry the window takes when asked for rect (parent's client
    // coordinates); a closed combo box keeps its own height.
    virtual CRect AdjustGeometry(OrvWindow*, const CRect& rect);
    // The widget the window's children stand in (a frame's inner area).
    virtual QWidget* ClientWidget(OrvWindow* w) { return w->widget; }
    // A window that paints itself (WM_PAINT on its backing picture).
    virtual bool PaintsItself() const { return false; }
};

// The widgets of the window classes: each creator makes the widget of a new
// window record and sets its native interface.
QWidget* CreateButtonWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateEditWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateStaticWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateSpinWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateProgressWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateTabWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateDialogWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateGenericWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateSheetWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateListWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateComboWidget(OrvWindow* w, QWidget* parent);
// Frames, their bars and client areas, and views (frame_natives.cpp); null
// for other classes.
QWidget* CreateFrameOrViewWidget(OrvWindow* w, QWidget* parent);
// True for a window of a registered class, which paints itself (OnPaint).
bool PaintsItself(const OrvWindow* w);
// The widget of the tool bar button of that command (for tests); null if
// none.
QWidget* ToolBarButtonWidget(OrvWindow* bar, UINT id);

// Edits: text in the window form (lines separated by "\r\n"), selection as
// character positions of that text.
class EditNative : public NativeWindow {
public:
    virtual void GetSel(int* start, int* end) const = 0;
    virtual void SetSel(int start, int end) = 0;
    virtual void ScrollCaret() = 0;
    // EM_GETSEL, EM_SETSEL and EM_SCROLLCARET; false for other messages.
    bool SelectionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    int limit = 0;
    // The spin control that steps this edit with the arrow keys.
    OrvWindow* upDown = nullptr;
};
EditNative* EditOf(OrvWindow* w);
// Replaces the selection as typing or pasting does (limit and read-only
// kept, notifications sent); false (and a beep) when refused.
bool EditReplaceSel(OrvWindow* w, const CString& text, bool beepOnRefuse);

// Tab control of a property sheet: the item rectangle area below the tabs.
class TabNative : public NativeWindow {
public:
    virtual int AddTab(const CString& text) = 0;
    virtual int CurrentTab() const = 0;
    virtual void SetCurrentTab(int index) = 0;
    virtual int TabCount() const = 0;
    // Height of the tab strip in pixels.
    virtual int StripHeight() const = 0;
    // Width in pixels the tab strip needs to show every title in full.
    virtual int StripWidth() const = 0;
};
TabNative* TabOf(OrvWindow* w);

} // namespace orv::backend
