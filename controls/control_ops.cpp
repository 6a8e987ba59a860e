//-----------------------------------------------------------------------------
// Operations on control windows.
//-----------------------------------------------------------------------------
#include "controls/control_ops.h"

#include "controls/control_kind.h"
#include "controls/orv_menu_button.h"

namespace {

// The menu button whose inner button is w, or null.
COrvMenuButton* MenuButtonOfInner(CWnd* w) {
    // GetControlKind returns 0 for null, so neither w nor its parent needs a null test of its own.
    if (GetControlKind(w) != kFrameworkButton)
        return nullptr;
    CWnd* parent = w->GetParent();
    // The cast relies on kOrvMenuButton being returned only for a control whose run-time class is
    // COrvMenuButton.
    return GetControlKind(parent) == kOrvMenuButton ? static_cast<COrvMenuButton*>(parent)
                                                    : nullptr;
}

bool IsDialogClass(const CWnd* w) {
    return w->IsKindOf("COrvDialog") || w->IsKindOf("COrvFileDialog") ||
           w->IsKindOf("COrvModelessDialog") || w->IsKindOf("COrvPropertyPage");
}

// How many windows the focus can visit in the dialog: its descendants.
int CountDescendants(CWnd* w) {
    // Each child counts as one plus its own descendants: two children, one of them holding three
    // windows, give 5.
    int count = 0;
    for (CWnd* child = w->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        count += 1 + CountDescendants(child);
    return count;
}

} // namespace

void FocusControlWindow(CWnd* control) {
    if (!control || !control->GetSafeHwnd())
        return;
    if (IsEditWindow(control)) {
        // The range 0 to -1 selects the whole text. This precedes the enabled test so that a
        // disabled edit is selected too.
        control->SendMessage(EM_SETSEL, 0, -1);
        control->SendMessage(EM_SCROLLCARET);
    }
    if (!control->IsWindowEnabled())
        return;
    CWnd* parent = control->GetParent();
    // The number edit inside a combo box has the combo box as parent; the dialog to be told about
    // the focus is one level further up.
    if (parent && control->IsKindOf("COrvNumEdit") && parent->IsKindOf("COrvComboBox"))
        parent = parent->GetParent();
    if (!parent) {
        // Without a parent there is no dialog manager to ask, so the focus is set directly.
        control->SetFocus();
        return;
    }
    const WPARAM handle = reinterpret_cast<WPARAM>(control->GetSafeHwnd());
    if (IsDialogClass(parent)) {
        // TRUE says that the first parameter is a window handle. Going through the message rather
        // than SetFocus lets the dialog manager keep its default button in step with the focus.
        parent->SendMessage(WM_NEXTDLGCTL, handle, TRUE);
        return;
    }
    // A standard control of a common file dialog that hosts a COrvFileDialog.
    if (parent->GetParent())
        for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            if (c->IsKindOf("CFileDialog")) {
                parent->SendMessage(WM_NEXTDLGCTL, handle, TRUE);
                return;
            }
}

int GetFocusControlIdOf(CWnd* dialog) {
    if (!dialog)
        return 0;
    CWnd* focus = CWnd::GetFocus();
    if (!focus)
        return 0;
    // The focus sits on the inner button, whose id was made up by the library; callers know only
    // the id of the menu button.
    if (COrvMenuButton* menuButton = MenuButtonOfInner(focus))
        return menuButton->GetDlgCtrlID();
    return focus->GetDlgCtrlID();
}

void SetControlWindowState(CWnd* dialog, CWnd* control, int state) {
    // Read before the state is applied, because disabling or hiding the control may itself take
    // the focus away, and the test further down would then miss it.
    CWnd* focus = CWnd::GetFocus();
    const HWND focused = focus ? focus->GetSafeHwnd() : nullptr;
    if (!control || !control->GetSafeHwnd())
        return;
    const int kind = GetControlKind(control);
    auto* stateful = dynamic_cast<COrvStatefulControl*>(control);
    // Only combo boxes and spin controls apply the state themselves; other kinds take the common
    // path even if they implement the interface.
    if ((kind == kOrvComboBox || kind == kOrvSpinButton) && stateful)
        stateful->ApplyControlState(state);
    else
        ApplyControlState(control, state);
    // The focus needs moving only if this very control held it and has just become unusable.
    if ((state != kStateDisabled && state != kStateHidden) || !dialog ||
        focused != control->GetSafeHwnd())
        return;
    // Move on until a usable control has the focus. The focus may come back
    // to the control itself or leave the dialog; the number of windows the
    // dialog holds bounds the tries.
    const int tries = CountDescendants(dialog) + 1;
    for (int i = 0; i < tries; ++i) {
        // Two zeros ask for the next control in tab order.
        dialog->SendMessage(WM_NEXTDLGCTL, 0, 0);
        CWnd* now = CWnd::GetFocus();
        if (!now || now->GetSafeHwnd() == control->GetSafeHwnd())
            break;
        // Read-only controls count as usable, so the search stops at them.
        const int nowState = GetControlWindowState(now);
        if (nowState != kStateDisabled && nowState != kStateHidden)
            break;
    }
}

int GetControlWindowState(CWnd* control) {
    if (!control)
        return kStateHidden;
    // A combo box answers with the state it recorded rather than with its window flags, and that
    // can be -1 if it records none.
    if (GetControlKind(control) == kOrvComboBox)
        if (auto* stateful = dynamic_cast<COrvStatefulControl*>(control))
            return stateful->GetRecordedControlState();
    // The order ranks the states: a hidden control reports hidden even if it is also disabled, and
    // a disabled edit reports disabled although ApplyControlState made it read-only too.
    if (!control->IsWindowVisible())
        return kStateHidden;
    if (!control->IsWindowEnabled())
        return kStateDisabled;
    return (IsEditWindow(control) && (control->GetStyle() & ES_READONLY)) ? kStateReadOnly
                                                                          : kStateEnabled;
}

void ApplyControlState(CWnd* control, int state) {
    switch (state) {
    case kStateEnabled:
        EnableControlWindow(control, true);
        // Undoes the read-only flag that the read-only and disabled states leave on an edit.
        SetEditReadOnly(control, false);
        ShowControlWindow(control, true);
        break;
    case kStateReadOnly:
        ShowControlWindow(control, true);
        EnableControlWindow(control, true);
        SetEditReadOnly(control, true);
        break;
    case kStateDisabled:
        ShowControlWindow(control, true);
        EnableControlWindow(control, false);
        SetEditReadOnly(control, true);
        break;
    case kStateHidden:
        // The read-only flag is not touched here, so an edit keeps the one it had until another
        // state is applied.
        EnableControlWindow(control, false);
        ShowControlWindow(control, false);
        break;
    // An unknown state changes nothing.
    default:
        break;
    }
}

void SetControlWindowText(CWnd* control, const CString& text) {
    if (control)
        control->SetWindowText(text);
}

int GetDialogDefaultButton(CWnd* dialog) {
    if (!dialog)
        return 0;
    // The reply carries the id in its low word and a flag in its high word, so the high word has
    // to be cut off.
    const int id = LOWORD(static_cast<uintptr_t>(dialog->SendMessage(DM_GETDEFID)));
    if (id == 0)
        return 0;
    // The id may be that of a menu button's inner button, which is no direct child of the dialog.
    // Each menu button is asked for it, and the outer id is returned on a hit.
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        if (GetControlKind(c) != kOrvMenuButton)
            continue;
        CWnd* inner = c->GetDlgItem(id);
        if (inner && MenuButtonOfInner(inner))
            return c->GetDlgCtrlID();
    }
    return id;
}

void SetDialogDefaultButton(CWnd* dialog, int id) {
    if (!dialog || !dialog->GetDlgItem(id))
        return;
    // The old default is looked up first, since a menu button has to be told to give up the role
    // before another control takes it.
    const int currentId = GetDialogDefaultButton(dialog);
    CWnd* current = currentId ? dialog->GetDlgItem(currentId) : nullptr;
    // With no current default the pointer is null and its kind 0, so this step is skipped.
    if (GetControlKind(current) == kOrvMenuButton)
        static_cast<COrvMenuButton*>(current)->SetDefault(FALSE);
    CWnd* next = dialog->GetDlgItem(id);
    if (GetControlKind(next) == kOrvMenuButton)
        static_cast<COrvMenuButton*>(next)->SetDefault(TRUE);
    else
        dialog->SendMessage(DM_SETDEFID, static_cast<WPARAM>(id));
}

CRect GetControlRectIn(CWnd* dialog, CWnd* control) {
    CRect rect;
    GetControlRectInto(control, dialog, rect);
    return rect;
}

void GetControlRectInto(CWnd* control, CWnd* dialog, CRect& rect) {
    // Cleared first, so a missing control or dialog yields an empty rectangle rather than the
    // caller's old one.
    rect = CRect();
    if (!control || !dialog)
        return;
    // This gives screen coordinates, which the next call converts in place.
    control->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
}

void MoveControlWindow(CWnd* control, int left, int top, int right, int bottom) {
    // The window call wants a size, not a far corner: left 10 and right 110 become a width of 100.
    if (control)
        control->MoveWindow(left, top, right - left, bottom - top, TRUE);
}

void InvalidateControlWindow(CWnd* control) {
    if (control)
        control->Invalidate(TRUE);
}

bool EnableControlWindow(CWnd* control, bool enable) {
    // A null control reports false, the same as one that was enabled before.
    return control && control->EnableWindow(enable);
}

void ShowControlWindow(CWnd* control, bool show) {
    if (control)
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void SetEditReadOnly(CWnd* control, bool readOnly) {
    if (IsEditWindow(control))
        control->SendMessage(EM_SETREADONLY, readOnly);
}

UINT FindFreeControlId(CWnd* holder, int controlId) {
    // The ids are drawn from 10001 to 56999.
    constexpr UINT kOffset = 10000;
    constexpr UINT kModulus = 57000;
    constexpr UINT kLast = 56999;
    if (!holder)
        return 0;
    // Looks at the direct children of holder only; ids deeper down do not count as taken.
    auto taken = [holder](UINT id) {
        for (CWnd* c = holder->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            if (static_cast<UINT>(c->GetDlgCtrlID()) == id)
                return true;
        return false;
    };
    // Control 1000 starts at 11001; if a child already has that id, 11002 is tried next.
    UINT id = (static_cast<UINT>(controlId) + kOffset) % kModulus + 1;
    while (taken(id))
        if (++id > kLast)
            return 0;
    return id;
}
