//-----------------------------------------------------------------------------
// CComboBox.
//-----------------------------------------------------------------------------
#include "platform/combo_box.h"

// Turns each combo box operation into a CB_ message to the control's own window and converts the
// reply to the caller's type. No items, texts or selection are kept here, so the window is the
// single source of state. Changes go through SendMessage; the const queries go through Ask, which
// casts the const away to send.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
LPARAM TextParam(const char* text) {
    // The address itself travels in the message and nothing is copied here, so the text must stay
    // valid until SendMessage returns.
    return reinterpret_cast<LPARAM>(text);
}
} // namespace

BOOL CComboBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "ComboBox", "", style, rect, parent, id);
}

int CComboBox::AddString(const char* text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, TextParam(text)));
}

int CComboBox::InsertString(int index, const char* text) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text)));
}

int CComboBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::GetCount() const {
    return static_cast<int>(Ask(CB_GETCOUNT));
}

void CComboBox::GetLBText(int index, CString& text) const {
    // Emptied first, so a request that writes nothing leaves an empty text and not the caller's
    // old one.
    text.clear();
    // lParam carries the address of a CString, not of a character buffer; whatever answers this
    // message must write to that type.
    Ask(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text));
}

int CComboBox::GetLBTextLen(int index) const {
    return static_cast<int>(Ask(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(Ask(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(Ask(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CComboBox::FindString(int start, const char* text) const {
    // A start of -1 becomes the largest WPARAM value on the way, so the receiver must read it back
    // as a signed index.
    return static_cast<int>(Ask(CB_FINDSTRING, static_cast<WPARAM>(start), TextParam(text)));
}

int CComboBox::FindStringExact(int start, const char* text) const {
    return static_cast<int>(Ask(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(text)));
}

int CComboBox::SelectString(int start, const char* text) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), TextParam(text)));
}

void CComboBox::ShowDropDown(BOOL show) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show));
}

BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(Ask(CB_GETDROPPEDSTATE));
}

BOOL CComboBox::LimitText(int maximum) {
    return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maximum)) != CB_ERR;
}
