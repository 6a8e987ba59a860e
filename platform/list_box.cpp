//-----------------------------------------------------------------------------
// CListBox and CCheckListBox.
//-----------------------------------------------------------------------------
#include "platform/list_box.h"

#include "platform/backend/controls.h"
#include "platform/dc.h"

using namespace orv::backend;

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {
LPARAM TextParam(const char* text) {
    return reinterpret_cast<LPARAM>(text);
}
} // namespace

BOOL CListBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "Listbox", "", style, rect, parent, id);
}

int CListBox::AddString(const char* text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, TextParam(text)));
}

int CListBox::InsertString(int index, const char* text) {
    return static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text)));
}

int CListBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}

void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetCount() const {
    return static_cast<int>(Ask(LB_GETCOUNT));
}

void CListBox::GetText(int index, CString& text) const {
    text.clear();
    Ask(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text));
}

int CListBox::GetTextLen(int index) const {
    return static_cast<int>(Ask(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

DWORD_PTR CListBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(Ask(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

int CListBox::GetSel(int index) const {
    return static_cast<int>(Ask(LB_GETSEL, static_cast<WPARAM>(index)));
}

int CListBox::SetSel(int index, BOOL select) {
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), index));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(Ask(LB_GETCURSEL));
}

int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CListBox::GetSelCount() const {
    return static_cast<int>(Ask(LB_GETSELCOUNT));
}

int CListBox::SelItemRange(BOOL select, int first, int last) {
    return static_cast<int>(
        SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(select),
                    static_cast<LPARAM>(
                        MAKEWPARAM(static_cast<unsigned>(first), static_cast<unsigned>(last)))));
}

int CListBox::GetCaretIndex() const {
    return static_cast<int>(Ask(LB_GETCARETINDEX));
}

int CListBox::GetTopIndex() const {
    return static_cast<int>(Ask(LB_GETTOPINDEX));
}

int CListBox::SetTopIndex(int index) {
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}

int CListBox::FindString(int start, const char* text) const {
    return static_cast<int>(Ask(LB_FINDSTRING, static_cast<WPARAM>(start), TextParam(text)));
}

int CListBox::FindStringExact(int start, const char* text) const {
    return static_cast<int>(Ask(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(text)));
}

int CListBox::SelectString(int start, const char* text) {
    return static_cast<int>(
        SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), TextParam(text)));
}

int CListBox::GetHorizontalExtent() const {
    return static_cast<int>(Ask(LB_GETHORIZONTALEXTENT));
}

void CListBox::SetHorizontalExtent(int extent) {
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
}

int CListBox::GetItemRect(int index, CRect* rect) const {
    return static_cast<int>(
        Ask(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CListBox::GetItemHeight(int index) const {
    return static_cast<int>(Ask(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}

void CListBox::DrawItem(DRAWITEMSTRUCT*) {}

int CListBox::CompareItem(COMPAREITEMSTRUCT*) {
    return 0;
}

void CListBox::DeleteItem(DELETEITEMSTRUCT*) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMPAREITEM:
        *result = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CCheckListBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CListBox::Create(style, rect, parent, id);
}

void CCheckListBox::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    ListEnableCheckBoxes(m_hWnd);
}

void CCheckListBox::SetCheck(int index, int check) {
    ListSetCheck(m_hWnd, index, check);
}

int CCheckListBox::GetCheck(int index) const {
    return ListGetCheck(m_hWnd, index);
}

void CCheckListBox::DrawItem(DRAWITEMSTRUCT* item) {
    if (static_cast<int>(item->itemID) < 0)
        return;
    CDC* dc = item->pDC;
    const bool selected = item->itemState & ODS_SELECTED;
    dc->FillSolidRect(item->rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CString text;
    GetText(static_cast<int>(item->itemID), text);
    CRect area = item->rcItem;
    area.left += 2;
    dc->DrawText(text, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM)
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    // The check box in a square at the left; the item draws itself beside it.
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    const CRect whole = item->rcItem;
    const int side = whole.Height();
    if (static_cast<int>(item->itemID) >= 0) {
        item->pDC->FillSolidRect(CRect(whole.left, whole.top, whole.left + side + 2, whole.bottom),
                                 GetSysColor(COLOR_WINDOW));
        CRect box(whole.left + 2, whole.top + 1, whole.left + side, whole.bottom - 1);
        const UINT state = DFCS_BUTTONCHECK |
                           (GetCheck(static_cast<int>(item->itemID)) ? DFCS_CHECKED : 0) |
                           ((item->itemState & ODS_DISABLED) ? DFCS_INACTIVE : 0);
        item->pDC->DrawFrameControl(&box, DFC_BUTTON, state);
    }
    item->rcItem.left += side + 2;
    DrawItem(item);
    item->rcItem = whole;
    return TRUE;
}
