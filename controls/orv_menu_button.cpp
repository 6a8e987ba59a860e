//-----------------------------------------------------------------------------
// COrvMenuButton: the inner button and the default role, the menu, keys,
// command routing and drawing.
//-----------------------------------------------------------------------------
#include "controls/orv_menu_button.h"

#include "controls/control_kind.h"
#include "controls/control_ops.h"
#include "platform/dc.h"

// Runs a button that opens a popup menu or, for a menu of one item, sends that item's command
// itself. SetMenu chooses between the two through m_singleCommand, and a click reflected to
// OnChildNotify follows that choice. The popup is owned by this window, so its commands and update
// requests arrive here and are relayed to the parent. Gaining the focus moves the dialog's default
// id to a hidden inner button, and losing it gives back the id kept in m_savedDefaultId.
IMPLEMENT_DYNAMIC(COrvMenuButton, CButton)

COrvMenuButton::~COrvMenuButton() {
    // The inner button is a child window of this one, so it goes while its parent still exists.
    m_inner.DestroyWindow();
    DestroyWindow();
}

// Reached both when the button is created directly and when it is subclassed from a dialog
// template, so either way gets an inner button.
void COrvMenuButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    CreateInnerButton();
}

void COrvMenuButton::CreateInnerButton() {
    const UINT id = FindFreeControlId(this, GetDlgCtrlID());
    // Without an id m_innerCreated stays FALSE, and SetDefault clears the dialog's default id
    // instead of moving it.
    if (id == 0)
        return;
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    // Only the size matters, as the button is moved below. A 100 by 24 button gives an inner one
    // of 92 by 16, placed at -100, -24, so it ends 8 pixels short of the visible area.
    rect.DeflateRect(4, 4);
    m_innerCreated =
        m_inner.CreateEx(WS_EX_NOPARENTNOTIFY, "BUTTON", "", WS_CHILD | WS_VISIBLE, rect, this, id);
    if (!m_innerCreated)
        return;
    m_innerId = id;
    // Out of sight: beyond the button's top-left corner, where the button clips it.
    m_inner.SetWindowPos(&CWnd::wndBottom, -rect.Width() - 8, -rect.Height() - 8, 0, 0,
                         SWP_NOSIZE | SWP_NOACTIVATE);
}

int COrvMenuButton::SetMenu(int mode, COrvPopupMenu* menu) {
    m_mode = mode;
    m_menu = menu;
    // Reset first, so that a new menu with several items does not keep sending the old command.
    m_singleCommand = 0;
    const int count = menu ? menu->GetItemCount() : 0;
    if (count != 1)
        return count;
    // The mask clears bits 0, 1 and 3, which turns BS_OWNERDRAW (0x0B) into BS_PUSHBUTTON (0): the
    // system then draws the button and DrawItem is no longer used.
    SetButtonStyle(GetButtonStyle() & 0xF4, TRUE);
    Invalidate();
    m_singleCommand = menu->GetItemID(0);
    // An id and a count look alike to the caller; IsSingleCommand tells which one was returned.
    return static_cast<int>(m_singleCommand);
}

void COrvMenuButton::SetDefault(BOOL on) {
    CWnd* dialog = GetParent();
    m_isDefault = on;
    if (!dialog)
        return;
    // DM_GETDEFID puts the id in the low word and a flag in the high word; the result is 0 when
    // there is no default.
    const UINT current = LOWORD(static_cast<uintptr_t>(dialog->SendMessage(DM_GETDEFID)));
    if (on && !m_innerCreated) {
        // With no inner button to take the role, no button keeps it, so Enter cannot press another
        // one.
        dialog->SendMessage(DM_SETDEFID, 0);
    } else if (on && (current == m_innerId || current == static_cast<UINT>(GetDlgCtrlID()))) {
        // Holds the role already.
    } else if (on) {
        // Saved only on this path: saving when the role is already held would replace the former
        // default's id with this button's own.
        m_savedDefaultId = current;
        dialog->SendMessage(DM_SETDEFID, m_innerId);
        CWnd* previous = current ? dialog->GetDlgItem(static_cast<int>(current)) : nullptr;
        if (IsPushButtonKind(GetControlKind(previous))) {
            // Takes the default look off the former button, which would otherwise show it together
            // with this one.
            previous->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            previous->Invalidate();
        }
        m_inner.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (current == m_innerId) {
        m_inner.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    // The saved id stays until the focus leaves, which gives it back.
    Invalidate();
}

BOOL COrvMenuButton::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
        SetDefault(FALSE);
    // A button is pressed by Space going down and released by it going up, so both messages are
    // changed. Left as Return, the key would make the dialog manager press the default button.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_RETURN)
        msg->wParam = VK_SPACE;
    if (msg->message == WM_CHAR && msg->wParam == '\r')
        msg->wParam = ' ';
    return CButton::PreTranslateMessage(msg);
}

BOOL COrvMenuButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (m_singleCommand) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_singleCommand, 0), 0);
        } else {
            OpenMenu();
        }
        // TRUE keeps the button's own click from the parent, which sees only the command of the
        // menu item.
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

void COrvMenuButton::OpenMenu() {
    if (!m_menu)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // In screen coordinates, as TrackPopup expects. For a button from 10, 20 to 110, 44 mode 0
    // opens at 10, 43, overlapping the bottom edge by a pixel, and mode 1 at 110, 20. Other modes
    // open nothing.
    if (m_mode == 0)
        m_menu->TrackPopup(TPM_LEFTALIGN | TPM_LEFTBUTTON, rect.left, rect.bottom - 1, this);
    else if (m_mode == 1)
        m_menu->TrackPopup(TPM_LEFTALIGN | TPM_LEFTBUTTON, rect.right, rect.top, this);
}

BOOL COrvMenuButton::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A popup's command carries no control handle; a child's notification
    // (the inner button's) does and stays here.
    CWnd* parent = GetParent();
    if (lParam != 0 || !parent)
        return CButton::OnCommand(wParam, lParam);
    parent->SendMessage(WM_COMMAND, wParam, 0);
    return TRUE;
}

BOOL COrvMenuButton::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
    CWnd* parent = GetParent();
    // Goes straight to the parent, so command and update handlers are looked up in the dialog, not
    // in this class.
    return parent && parent->OnCmdMsg(id, code, ui);
}

// Packs the message parameters again, index in the low word and sysMenu in the high word, so the
// dialog can update the items before they show.
void COrvMenuButton::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_INITMENUPOPUP,
                            reinterpret_cast<WPARAM>(popup ? popup->m_hMenu : nullptr),
                            static_cast<LPARAM>(MAKEWPARAM(index, static_cast<unsigned>(sysMenu))));
}

void COrvMenuButton::OnSetFocus(CWnd* oldWnd) {
    CButton::OnSetFocus(oldWnd);
    SetDefault(TRUE);
    Invalidate();
}

void COrvMenuButton::OnKillFocus(CWnd* newWnd) {
    // Example: default 1, inner button 500. Focus saves 1 and sets 500; when an edit field takes
    // the focus the default is still 500 and goes back to 1. Had the dialog set 7 meanwhile, 7
    // would stay.
    const UINT saved = m_savedDefaultId;
    SetDefault(FALSE);
    // Cleared so that a later loss of focus cannot restore an outdated id.
    m_savedDefaultId = 0;
    CWnd* dialog = GetParent();
    // Give the default back unless the focus went to another push button
    // (the dialog manager then handles it) or the dialog chose another
    // default meanwhile.
    if (saved && dialog && !IsPushButtonKind(GetControlKind(newWnd)) &&
        LOWORD(static_cast<uintptr_t>(dialog->SendMessage(DM_GETDEFID))) == m_innerId)
        dialog->SendMessage(DM_SETDEFID, saved);
    CButton::OnKillFocus(newWnd);
    if (newWnd)
        newWnd->Invalidate();
}

void COrvMenuButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = item->pDC;
    CRect rect = item->rcItem;
    if (m_isDefault) {
        CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
        dc->FrameRect(rect, &frame);
        rect.DeflateRect(1, 1);
    }
    const bool pressed = item->itemState & ODS_SELECTED;
    // DFCS_ADJUSTRECT shrinks rect to the inside of the frame, and the text area below starts from
    // that.
    dc->DrawFrameControl(&rect, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT |
                             (pressed ? DFCS_FLAT | DFCS_PUSHED : 0));
    CRect text = rect;
    text.DeflateRect(5, 1);
    // The label sits one pixel up and left while the button is up, so it seems to sink when
    // pressed.
    if (!pressed)
        text.OffsetRect(-1, -1);
    dc->SetBkMode(TRANSPARENT);
    if (item->itemState & ODS_DISABLED) {
        // Embossed: highlight first, shadow one pixel up and left over it.
        const COLORREF old = dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawContent(dc, text);
        dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
        text.OffsetRect(-1, -1);
        DrawContent(dc, text);
        dc->SetTextColor(old);
    } else {
        DrawContent(dc, text);
    }
    if (item->itemState & ODS_FOCUS) {
        // Starts from the item's rectangle again, as rect has been shrunk by the drawing above.
        CRect focus = item->rcItem;
        focus.DeflateRect(1, 1);
        dc->DrawFocusRect(&focus);
    }
}

// The arrow and the centred text, in the current text colour.
void COrvMenuButton::DrawContent(CDC* dc, CRect area) {
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    const int half = metrics.tmAscent / 2;
    const int middle = (area.top + area.bottom) / 2;
    CPoint arrow[3];
    if (m_mode == 1) {
        const CPoint tip(area.right, middle + 1);
        arrow[0] = tip;
        arrow[1] = CPoint(tip.x - half, tip.y - half);
        arrow[2] = CPoint(tip.x - half, tip.y + half);
    } else {
        // Setting the lowest bit makes the size odd. With an ascent of 13, half is 6 and a is 7:
        // the tip lies 3 below the middle and the base, 14 wide, 4 above it.
        const int a = half | 1;
        const CPoint tip(area.right - a, middle + a / 2);
        arrow[0] = tip;
        arrow[1] = CPoint(area.right - 2 * a, tip.y - a);
        arrow[2] = CPoint(area.right, tip.y - a);
    }
    // Pen and brush follow the text colour, so the arrow is embossed along with the text in
    // DrawItem's two passes.
    CPen pen(PS_SOLID, 1, dc->GetTextColor());
    CBrush brush(dc->GetTextColor());
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(arrow, 3);
    // The old objects go back before pen and brush are destroyed at the end, since GDI objects
    // must not be deleted while selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    // area is a copy, so narrowing it does not shift the second pass.
    area.right -= metrics.tmAveCharWidth + 1;
    dc->DrawText(GetWindowText(), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
