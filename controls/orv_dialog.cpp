//-----------------------------------------------------------------------------
// COrvDialog.
//-----------------------------------------------------------------------------
#include "controls/orv_dialog.h"

#include "controls/orv_txt_edit.h"

// Holds back an OK click while TextEditsStorable fails, by reporting the command as handled so
// that the base never sees it; all other commands pass on.
IMPLEMENT_DYNAMIC(COrvDialog, CDialog)

COrvDialog::COrvDialog(UINT templateId, CWnd* parent) : COrvControlOps(templateId, parent) {}

BOOL COrvDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !TextEditsStorable(this))
        return TRUE;
    return COrvControlOps::OnCommand(wParam, lParam);
}

BOOL COrvDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // TRUE lets Windows set the initial focus.
    return TRUE;
}
