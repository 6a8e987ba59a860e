//-----------------------------------------------------------------------------
// The native widgets of the window classes (private to platform/). Each
// creator makes the widget of a new window record and sets its native
// interface; the accessors serve the control classes of the stand-in.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/window.h"

namespace orv::qt {

QWidget* CreateButtonWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateEditWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateStaticWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateSpinWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateProgressWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateTabWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateDialogWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateGenericWidget(OrvWindow* w, QWidget* parent);
// True for a window of a registered class, which paints itself (OnPaint).
bool PaintsItself(const OrvWindow* w);
QWidget* CreateSheetWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateListWidget(OrvWindow* w, QWidget* parent);
QWidget* CreateComboWidget(OrvWindow* w, QWidget* parent);
// Frames, their bars and client areas, and views (platform/qt/frame_natives.cpp);
// null for other classes.
QWidget* CreateFrameOrViewWidget(OrvWindow* w, QWidget* parent);

// List boxes: a check list box draws a check box before each item (its
// framework class does) and toggles it by click and space bar.
void ListEnableCheckBoxes(OrvWindow* w);
int ListGetCheck(OrvWindow* w, int index);
void ListSetCheck(OrvWindow* w, int index, int check);

// Combo boxes: the keys an edit field inside a combo box passes on to it
// (arrows, F4); true when the combo box used the key.
bool ComboEditKey(OrvWindow* edit, UINT key);

// Buttons.
int ButtonGetCheck(const OrvWindow* w);
void ButtonSetCheck(OrvWindow* w, int check);
bool ButtonIsPushLike(const OrvWindow* w);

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

// Spin controls.
struct SpinState {
    int lower = 0;
    int upper = 100;
    int pos = 0;
    OrvWindow* buddy = nullptr;
};
SpinState* SpinOf(OrvWindow* w);
void SpinSetBuddy(OrvWindow* w, OrvWindow* buddy);
// A position change request of the user (+1 up, -1 down).
void SpinStep(OrvWindow* w, int delta);

// Progress bars.
struct ProgressState {
    int lower = 0;
    int upper = 100;
    int pos = 0;
    int step = 10;
};
ProgressState* ProgressOf(OrvWindow* w);
void ProgressUpdate(OrvWindow* w);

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

} // namespace orv::qt
