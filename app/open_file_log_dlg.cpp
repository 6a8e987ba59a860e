#include "app/open_file_log_dlg.h"

#include <cstdio>

#include "controls/control_text.h"
#include "controls/message.h"
#include "platform/headless_answer.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;

} // namespace

void COpenFileLogDlg::Show(const CString& log, CWnd* parent) {
    if (!NobodyToAnswer()) {
        COpenFileLogDlg dialog(log, parent);
        dialog.DoModal();
        return;
    }
    // The log's lines end in carriage return and line feed, entries in an
    // empty line; standard error takes plain line feeds and no empty end.
    CString text;
    for (char c : log)
        if (c != '\r')
            text += c;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::fprintf(stderr, "%s: %s\n%s\n", GetApplicationName().c_str(),
                 GetControlText(kCaptionText).c_str(), text.c_str());
}

COpenFileLogDlg::COpenFileLogDlg(const CString& log, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_log(log) {}

void COpenFileLogDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kLogId, m_logEdit);
}

BOOL COpenFileLogDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kCaptionText);
    SetControlText(IDOK, kTextClose);
    m_logEdit.SetMultiLine(0, 0, -1, TRUE);
    // Line feeds become carriage return and line feed.
    m_logEdit.SetText(m_log);
    // The log is read, not selected: the focus starts on Close.
    if (CWnd* close = GetDlgItem(IDOK))
        close->SetFocus();
    return FALSE;
}
