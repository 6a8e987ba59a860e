//-----------------------------------------------------------------------------
// COrvPropertySheet.
//-----------------------------------------------------------------------------
#include "controls/orv_property_sheet.h"

#include "controls/orv_txt_edit.h"

// Runs a sheet without Help and Apply and guards its OK: OnCommand passes the click on only when
// PagesTextStorable finds no text edit to complain about. At start the framework's OnInitDialog
// goes first, then the two unused buttons are hidden and emptied, and UpdateData runs
// DoDataExchange to attach the button members.
IMPLEMENT_DYNAMIC(COrvPropertySheet, CPropertySheet)

COrvPropertySheet::COrvPropertySheet(UINT firstPage) : COrvControlOps("", nullptr, firstPage) {
    m_psh.dwFlags = (m_psh.dwFlags | PSH_NOAPPLYNOW) & ~PSH_HASHELP;
}

BOOL COrvPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // TRUE reports the click as handled, so the base class never sees it and the sheet stays open.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !PagesTextStorable())
        return TRUE;
    return COrvControlOps::OnCommand(wParam, lParam);
}

bool COrvPropertySheet::PagesTextStorable() {
    const int active = GetActiveIndex();
    // Round -1 stands for the active page, and its own index is skipped later: with three pages
    // and page 1 active, the order is 1, 0, 2.
    for (int k = -1; k < GetPageCount(); ++k) {
        const int index = k < 0 ? active : k;
        if (k >= 0 && index == active)
            continue;
        CPropertyPage* page = GetPage(index);
        // A page without a window has no edits to search yet, so it cannot block OK.
        COrvTxtEdit* edit = page && page->GetSafeHwnd() ? FirstUnstorableTextEdit(page) : nullptr;
        if (!edit)
            continue;
        // The page is shown first, so the message points at a field in view;
        // a page that refuses to be left has spoken for itself.
        if (index == active || SetActivePage(index))
            edit->IsStorable(TRUE);
        return false;
    }
    return true;
}

void COrvPropertySheet::DoDataExchange(CDataExchange* dx) {
    CPropertySheet::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_ok);
    DDX_Control(dx, IDCANCEL, m_cancel);
    DDX_Control(dx, ID_APPLY_NOW, m_apply);
    DDX_Control(dx, IDHELP, m_help);
}

BOOL COrvPropertySheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    SetControlState(IDHELP, kStateHidden);
    SetControlState(ID_APPLY_NOW, kStateHidden);
    SetControlText(IDHELP, kEmptyTextNumber);
    SetControlText(ID_APPLY_NOW, kEmptyTextNumber);
    UpdateData(FALSE);
    return result;
}

void COrvPropertySheet::CenterCancelButton() {
    SetControlState(IDOK, kStateHidden);
    CRect client;
    GetClientRect(&client);
    const CRect cancel = GetControlRect(IDCANCEL);
    // A client width of 400 and a button of 80 give left = 160; top and bottom stay as they were.
    const int left = (client.Width() - cancel.Width()) / 2;
    MoveControl(IDCANCEL, left, cancel.top, left + cancel.Width(), cancel.bottom);
}
