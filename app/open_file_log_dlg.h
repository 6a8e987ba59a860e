//-----------------------------------------------------------------------------
// The open-file log: what the conversion of an opened project changed,
// shown read-only until Close.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_dialog.h"
#include "controls/orv_txt_edit.h"

class COpenFileLogDlg : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 1000;
    static constexpr int kLogId = 1000;

    // The log is not owned; it must outlive the dialog.
    COpenFileLogDlg(const CString& log, CWnd* parent);

    COrvTxtEdit& LogEdit() { return m_logEdit; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    const CString& m_log;
    COrvTxtEdit m_logEdit;
};
