#include "app/open_file_log_dlg.h"

namespace {

// Dialog texts.
constexpr int kTextCaption = 2053;
constexpr int kTextClose = 3;

} // namespace

COpenFileLogDlg::COpenFileLogDlg(const CString& log, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_log(log) {}

void COpenFileLogDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kLogId, m_logEdit);
}

BOOL COpenFileLogDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(IDOK, kTextClose);
    m_logEdit.SetMultiLine(0, 0, -1, TRUE);
    // Line feeds become carriage return and line feed.
    m_logEdit.SetText(m_log);
    // The log is read, not selected: the focus starts on Close.
    if (CWnd* close = GetDlgItem(IDOK))
        close->SetFocus();
    return FALSE;
}
