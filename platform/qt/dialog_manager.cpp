//-----------------------------------------------------------------------------
// The dialog manager: tab order, groups, the next-control message, default
// push buttons and the dialog keys.
//-----------------------------------------------------------------------------
#include "platform/backend/dialog_manager.h"

#include <cctype>
#include <functional>

#include "base/text_encoding.h"
#include "platform/backend/controls.h"
#include "platform/backend/sheet_dispatch.h"
#include "platform/qt/sheet_widget.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

// A child dialog (a property page, a sub-dialog in a page) is not a control
// of its own: its controls stand in the parent's tab order in its place.
bool IsControlParent(const OrvWindow* w) {
    return IsDialogWindow(w) && ((w->style & WS_CHILD) || (w->exStyle & WS_EX_CONTROLPARENT));
}

// Visible and enabled by its own style, as the dialog manager sees it (a
// dialog not shown yet still has a first control to focus).
bool IsUsable(const OrvWindow* w) {
    return (w->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

void Flatten(OrvWindow* parent, std::vector<OrvWindow*>* out) {
    for (OrvWindow* child : parent->children) {
        if (IsControlParent(child)) {
            if (IsUsable(child))
                Flatten(child, out);
        } else {
            out->push_back(child);
        }
    }
}

bool IsPushButton(const OrvWindow* w) {
    return DialogCode(w) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// Steps cyclically from `from` through the list; the first accepted one
// wins, `from` itself when none is accepted.
OrvWindow* Cycle(const std::vector<OrvWindow*>& list, OrvWindow* from, bool previous,
                 const std::function<bool(const OrvWindow*)>& accept) {
    const int n = static_cast<int>(list.size());
    if (n == 0)
        return from;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[static_cast<size_t>(i)] == from)
            start = i;
    if (start < 0)
        start = previous ? 0 : n - 1;
    for (int k = 1; k <= n; ++k) {
        const int i = ((start + (previous ? -k : k)) % n + n) % n;
        OrvWindow* w = list[static_cast<size_t>(i)];
        if (w != from && accept(w))
            return w;
    }
    return from;
}

OrvWindow* ChildWithId(const OrvWindow* dialog, int id) {
    for (OrvWindow* child : dialog->children)
        if (child->id == id)
            return child;
    return nullptr;
}

void SetPushStyle(OrvWindow* button, bool isDefault) {
    const DWORD type = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((button->style & BS_TYPEMASK) != type)
        Send(button, BM_SETSTYLE, type, TRUE);
}

bool IsAncestor(const OrvWindow* ancestor, const OrvWindow* w) {
    for (const OrvWindow* p = w ? w->parent : nullptr; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

void ClickButton(OrvWindow* w) {
    Send(w, BM_CLICK);
}

// The control of the list that holds w (the combo box of its edit field).
OrvWindow* ControlIn(const std::vector<OrvWindow*>& list, OrvWindow* w) {
    for (OrvWindow* c = w; c; c = c->parent)
        if (std::find(list.begin(), list.end(), c) != list.end())
            return c;
    return w;
}

// The underlined character of a control's text (the one after a single
// "&"), an ASCII letter in upper case; 0 for none.
UINT MnemonicOf(const OrvWindow* w) {
    if (!w->native)
        return 0;
    const CString text = w->native->GetText(w);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // The whole character (texts are UTF-8): only an ASCII letter or
        // digit can match a key's code.
        size_t next = i + 1;
        const char32_t c = NextCodePoint(text, next);
        return c < 0x80 ? static_cast<UINT>(std::toupper(static_cast<int>(c)))
                        : static_cast<UINT>(c);
    }
    return 0;
}

bool IsLabel(const OrvWindow* w) {
    return HasClass(w, "Static") ||
           (HasClass(w, "Button") && (w->style & BS_TYPEMASK) == BS_GROUPBOX);
}

// Where Alt with a letter looks for its control: the top-level dialog over
// w, else the nearest window from w up that keeps child dialogs as part of
// its own keyboard interface (WS_EX_CONTROLPARENT).
OrvWindow* MnemonicScope(const OrvWindow* w) {
    if (OrvWindow* top = TopDialogOf(w))
        return top;
    for (OrvWindow* p = const_cast<OrvWindow*>(w); p; p = p->parent)
        if (p->exStyle & WS_EX_CONTROLPARENT)
            return p;
    return nullptr;
}

// Alt with a letter: the first shown and enabled control whose text has it
// underlined. A label or a group box gives the focus to the next control
// of the tab order; a button is clicked (a menu button opens its menu), a
// check box or radio button gets the focus too.
bool DialogMnemonic(OrvWindow* top, UINT key) {
    std::vector<OrvWindow*> list;
    Flatten(top, &list);
    for (OrvWindow* w : list) {
        const bool label = IsLabel(w);
        if (!(label || HasClass(w, "Button")) || !IsUsable(w) || MnemonicOf(w) != key)
            continue;
        if (label) {
            OrvWindow* next = NextTabItem(top, w, false);
            if (next && next != w)
                DialogSetFocus(next);
        } else if (IsPushButton(w)) {
            ClickButton(w);
        } else {
            DialogSetFocus(w);
            ClickButton(w);
        }
        return true;
    }
    return false;
}

} // namespace

bool ClaimsMnemonic(const OrvWindow* w, UINT key) {
    if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        return false;
    OrvWindow* scope = MnemonicScope(w);
    if (!scope)
        return false;
    std::vector<OrvWindow*> list;
    Flatten(scope, &list);
    for (const OrvWindow* c : list)
        if ((IsLabel(c) || HasClass(c, "Button")) && (c->style & WS_VISIBLE) &&
            MnemonicOf(c) == key)
            return true;
    return false;
}

UINT DialogCode(const OrvWindow* w, UINT key) {
    if (HasClass(w, "Button")) {
        switch (w->style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    }
    if (HasClass(w, "Edit")) {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (key == VK_RETURN && (w->style & ES_MULTILINE) && (w->style & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    if (HasClass(w, "Static"))
        return DLGC_STATIC;
    if (HasClass(w, "Listbox") || HasClass(w, "ComboBox"))
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (HasClass(w, "msctls_updown32") || HasClass(w, "SysTabControl32"))
        return DLGC_WANTARROWS;
    // A grid moves between its cells with the arrows; while a cell is being
    // typed into, Tab ends the typing and goes on to the next cell.
    if (HasClass(w, kSpreadSheetClass))
        return DLGC_WANTARROWS | DLGC_WANTCHARS |
               (SheetEditor(const_cast<OrvWindow*>(w)) ? DLGC_WANTTAB : 0);
    return 0;
}

OrvWindow* DialogOf(const OrvWindow* w) {
    for (OrvWindow* p = w ? w->parent : nullptr; p; p = p->parent)
        if (IsDialogWindow(p))
            return p;
    return nullptr;
}

OrvWindow* TopDialogOf(const OrvWindow* w) {
    OrvWindow* top = IsDialogWindow(w) ? const_cast<OrvWindow*>(w) : nullptr;
    for (OrvWindow* p = w ? w->parent : nullptr; p; p = p->parent)
        if (IsDialogWindow(p))
            top = p;
    return top;
}

OrvWindow* NextTabItem(OrvWindow* dialog, OrvWindow* from, bool previous) {
    std::vector<OrvWindow*> list;
    Flatten(dialog, &list);
    from = ControlIn(list, from);
    return Cycle(list, from, previous,
                 [](const OrvWindow* w) { return (w->style & WS_TABSTOP) && IsUsable(w); });
}

OrvWindow* NextGroupItem(OrvWindow* dialog, OrvWindow* from, bool previous) {
    std::vector<OrvWindow*> list;
    Flatten(dialog, &list);
    from = ControlIn(list, from);
    auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end())
        return from;
    // The group: back to its WS_GROUP control, on to before the next one.
    auto first = it;
    while (first != list.begin() && !((*first)->style & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != list.end() && !((*last)->style & WS_GROUP))
        ++last;
    const std::vector<OrvWindow*> group(first, last);
    return Cycle(group, from, previous, IsUsable);
}

void DialogSetFocus(OrvWindow* control) {
    if (!IsLive(control))
        return;
    // An edit, or the edit field of a combo box, gets its whole text selected.
    OrvWindow* field = control;
    if (HasClass(control, "ComboBox") && !control->children.empty())
        field = control->children.front();
    if (DialogCode(field) & DLGC_HASSETSEL) {
        if (EditNative* edit = EditOf(field)) {
            edit->SetSel(0, -1);
            edit->ScrollCaret();
        }
    }
    SetFocusTo(control);
}

void CheckDefPushButton(OrvWindow* dialog, OrvWindow* newFocus) {
    OrvWindow* target = nullptr;
    if (newFocus && newFocus->parent == dialog && IsPushButton(newFocus))
        target = newFocus;
    else if (OrvWindow* def = ChildWithId(dialog, dialog->dialog->defId); def && IsPushButton(def))
        target = def;
    for (OrvWindow* child : dialog->children)
        if (IsPushButton(child))
            SetPushStyle(child, child == target);
}

void FocusChanged(OrvWindow* oldFocus, OrvWindow* newFocus) {
    std::vector<OrvWindow*> dialogs;
    for (OrvWindow* d = DialogOf(newFocus); d; d = DialogOf(d)) {
        d->dialog->lastFocus = newFocus;
        dialogs.push_back(d);
    }
    for (OrvWindow* d = IsLive(oldFocus) ? DialogOf(oldFocus) : nullptr; d; d = DialogOf(d))
        if (std::find(dialogs.begin(), dialogs.end(), d) == dialogs.end())
            dialogs.push_back(d);
    for (OrvWindow* d : dialogs)
        if (IsLive(d))
            CheckDefPushButton(d, newFocus);
}

LRESULT DialogDefProc(OrvWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam,
                      bool* handled) {
    DialogState& state = *dialog->dialog;
    *handled = true;
    switch (message) {
    case WM_NEXTDLGCTL: {
        OrvWindow* dest = nullptr;
        if (LOWORD(static_cast<uintptr_t>(lParam))) {
            dest = reinterpret_cast<OrvWindow*>(wParam);
        } else {
            OrvWindow* from = FocusWindow();
            if (!IsAncestor(dialog, from))
                from = state.lastFocus;
            dest = NextTabItem(dialog, from, wParam != 0);
        }
        if (IsLive(dest) && IsAncestor(dialog, dest))
            DialogSetFocus(dest);
        return 0;
    }
    case DM_GETDEFID:
        if (state.defId)
            return MAKELRESULT(static_cast<unsigned>(state.defId), DC_HASDEFID);
        for (OrvWindow* child : dialog->children)
            if (DialogCode(child) & DLGC_DEFPUSHBUTTON)
                return MAKELRESULT(static_cast<unsigned>(child->id), DC_HASDEFID);
        return 0;
    case DM_SETDEFID: {
        OrvWindow* old = ChildWithId(dialog, state.defId);
        state.defId = static_cast<int>(wParam);
        if (old && (DialogCode(old) & DLGC_DEFPUSHBUTTON))
            SetPushStyle(old, false);
        OrvWindow* now = ChildWithId(dialog, state.defId);
        if (now && (DialogCode(now) & DLGC_UNDEFPUSHBUTTON))
            SetPushStyle(now, true);
        return TRUE;
    }
    case WM_CLOSE:
        Post(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
             reinterpret_cast<LPARAM>(ChildWithId(dialog, IDCANCEL)));
        return 0;
    default:
        *handled = false;
        return 0;
    }
}

bool DialogKey(const MSG& msg, bool shift, bool control, bool alt) {
    if (msg.message != WM_KEYDOWN)
        return false;
    OrvWindow* target = msg.hwnd;
    OrvWindow* top = TopDialogOf(target);
    const UINT key = static_cast<UINT>(msg.wParam);
    if (alt && !control && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
        // A mnemonic of a greyed control is still the controls' key: it
        // does nothing rather than open the menu of that letter.
        if (OrvWindow* scope = MnemonicScope(target))
            return DialogMnemonic(scope, key) || ClaimsMnemonic(target, key);
        return false;
    }
    if (!top)
        return false;
    const UINT code = DialogCode(target, key);
    switch (key) {
    case VK_TAB:
        if (control || (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
            return false;
        Send(top, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        return true;
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return false;
        if (code & DLGC_DEFPUSHBUTTON) {
            ClickButton(target);
            return true;
        }
        for (OrvWindow* d = DialogOf(target) ? DialogOf(target) : top; d; d = DialogOf(d)) {
            const auto answer = static_cast<uintptr_t>(Send(d, DM_GETDEFID));
            if (HIWORD(answer) != DC_HASDEFID)
                continue;
            OrvWindow* def = ChildWithId(d, LOWORD(answer));
            if (!def || !(def->style & WS_DISABLED))
                Send(d, WM_COMMAND, MAKEWPARAM(LOWORD(answer), BN_CLICKED),
                     reinterpret_cast<LPARAM>(def));
            return true;
        }
        Send(top, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
             reinterpret_cast<LPARAM>(ChildWithId(top, IDOK)));
        return true;
    }
    case VK_ESCAPE:
        Send(top, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
             reinterpret_cast<LPARAM>(ChildWithId(top, IDCANCEL)));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))
            return false;
        OrvWindow* next = NextGroupItem(top, target, key == VK_LEFT || key == VK_UP);
        if (next && next != target) {
            DialogSetFocus(next);
            if (HasClass(next, "Button") && (next->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                ClickButton(next);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace orv::backend
