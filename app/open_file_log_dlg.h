//-----------------------------------------------------------------------------
// The open-file log: what the conversion of an opened project changed,
// shown read-only until Close. With nobody to answer (a command-line print
// without a display) it goes to standard error and the program goes on.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_dialog.h"
#include "controls/orv_txt_edit.h"

class COpenFileLogDlg : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 1000;
    static constexpr int kLogId = 1000;
    // The dialog text of its caption.
    static constexpr int kCaptionText = 2053;

    // The log is not owned; it must outlive the dialog.
    COpenFileLogDlg(const CString& log, CWnd* parent);

    COrvTxtEdit& LogEdit() { return m_logEdit; }

    // Shows the log in the dialog until Close; with nobody to answer,
    // writes it to standard error under the program's name and the
    // dialog's caption instead.
    static void Show(const CString& log, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    const CString& m_log;
    COrvTxtEdit m_logEdit;
};
