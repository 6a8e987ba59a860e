//-----------------------------------------------------------------------------
// Operations on control windows that the dialog bases forward to: focus,
// control states, texts, the default button, rectangles, moving and
// repainting. Control states: 0 enabled, 1 read-only, 2 disabled, 3 hidden.
// Functions that take a control do nothing for a null control.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

inline constexpr int kStateEnabled = 0;
inline constexpr int kStateReadOnly = 1;
inline constexpr int kStateDisabled = 2;
inline constexpr int kStateHidden = 3;

// A control that applies the control states in its own way (combo boxes,
// spin controls) and may record the state it was given.
class COrvStatefulControl {
public:
    virtual ~COrvStatefulControl() = default;
    virtual void ApplyControlState(int state) = 0;
    // The recorded state; -1 when the control records none.
    virtual int GetRecordedControlState() const { return -1; }
};

// Puts the focus on the control as the dialog manager does; an edit gets
// its whole text selected (also when it is disabled and keeps no focus).
void FocusControlWindow(CWnd* control);
// The control id of the focused window (a menu button's inner button
// counts as the menu button); 0 without a dialog or a focus.
int GetFocusControlIdOf(CWnd* dialog);

// Applies the state; when the focused control becomes disabled or hidden,
// the focus moves on to the next usable control of the dialog.
void SetControlWindowState(CWnd* dialog, CWnd* control, int state);
// 3 not visible, 2 disabled, else 1 for a read-only edit and 0 (a combo
// box's recorded state for a combo box).
int GetControlWindowState(CWnd* control);
// The enabled, read-only and shown combination of a state.
void ApplyControlState(CWnd* control, int state);
void SetControlWindowText(CWnd* control, const CString& text);

// The dialog's default button id (a menu button's inner button counts as
// the menu button); 0 for none.
int GetDialogDefaultButton(CWnd* dialog);
// Makes the control id the default button; a menu button takes the role
// itself.
void SetDialogDefaultButton(CWnd* dialog, int id);

// The control's window rectangle in the dialog's client coordinates.
CRect GetControlRectIn(CWnd* dialog, CWnd* control);
void GetControlRectInto(CWnd* control, CWnd* dialog, CRect& rect);
// Moves the control to (left, top) with the size right - left, bottom - top
// and repaints it.
void MoveControlWindow(CWnd* control, int left, int top, int right, int bottom);
void InvalidateControlWindow(CWnd* control);

// Returns whether the control was disabled before.
bool EnableControlWindow(CWnd* control, bool enable);
void ShowControlWindow(CWnd* control, bool show);
// Only for windows of class "Edit".
void SetEditReadOnly(CWnd* control, bool readOnly);

// An id for a window the library adds for a control (a menu button's inner
// button, a combo box's overlay): from (control id + 10000) mod 57000 + 1
// upwards, the first id no child of holder has; 0 when none is free up to
// 56999.
UINT FindFreeControlId(CWnd* holder, int controlId);
