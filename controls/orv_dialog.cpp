//-----------------------------------------------------------------------------
// COrvDialog.
//-----------------------------------------------------------------------------
#include "controls/orv_dialog.h"

IMPLEMENT_DYNAMIC(COrvDialog, CDialog)

COrvDialog::COrvDialog(UINT templateId, CWnd* parent) : COrvControlOps(templateId, parent) {}

BOOL COrvDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}
