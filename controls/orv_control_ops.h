//-----------------------------------------------------------------------------
// The control operations that the dialog bases share: each addresses a
// control by its dialog control id (found through GetDlgItem) and takes
// every visible text by its number in the dialog text table. The work is
// done by the free functions of controls/control_ops.h.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/control_ops.h"
#include "controls/control_text.h"

template <class Base> class COrvControlOps : public Base {
public:
    using Base::Base;

    virtual void BeginWaitCursor() { CCmdTarget::BeginWaitCursor(); }
    virtual void EndWaitCursor() { CCmdTarget::EndWaitCursor(); }
    virtual void FocusControl(int id) { FocusControlWindow(GetDlgItem(id)); }
    virtual int GetFocusControlId() { return GetFocusControlIdOf(this); }
    // 0 enabled, 1 read-only, 2 disabled, 3 hidden.
    virtual void SetControlState(int id, int state) {
        SetControlWindowState(this, GetDlgItem(id), state);
    }
    virtual void SetControlText(int id, int textNumber) {
        const CString text = GetText(textNumber);
        SetControlWindowText(GetDlgItem(id), text);
    }
    // In this window's client coordinates; empty without such a control.
    virtual CRect GetControlRect(int id) { return GetControlRectIn(this, GetDlgItem(id)); }
    virtual void MoveControl(int id, int left, int top, int right, int bottom) {
        MoveControlWindow(GetDlgItem(id), left, top, right, bottom);
    }
    virtual void InvalidateControl(int id) { InvalidateControlWindow(GetDlgItem(id)); }
    // The dialog text of the number (empty for 3500).
    virtual CString GetText(int textNumber) { return GetControlText(textNumber); }
    // The control lookup every operation above goes through.
    virtual CWnd* GetDlgItem(int id) const { return Base::GetDlgItem(id); }
};
