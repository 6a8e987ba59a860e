//-----------------------------------------------------------------------------
// The modeless dialog that shows a running print job (the document, the
// printer, its port or file, the page) with Cancel, and the abort procedure
// that keeps the program answering between pages: Cancel raises the one
// program-wide abort flag, and the abort procedure stops the job once it is
// raised.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "controls/orv_modeless_dialog.h"

class CDC;

constexpr UINT kPrintingDialogTemplate = 1026;
// The dialog's texts: the document, the printer, the port or file, the page.
constexpr int kPrintingDocumentItem = 1102;
constexpr int kPrintingPrinterItem = 1103;
constexpr int kPrintingPortItem = 1104;
constexpr int kPrintingPageItem = 1105;

class COrvPrintingDialog : public COrvModelessDialog {
public:
    // Clears the abort flag; the dialog is centred on the view. mainWindow:
    // the program's main window as it is now (none once the program quits).
    COrvPrintingDialog(CWnd* view, std::function<CWnd*()> mainWindow);
    ~COrvPrintingDialog() override;

    // Caption: the application's name; the two fixed lines from the texts.
    BOOL OnInitDialog() override;
    void SetItemText(int id, const CString& text);
    CWnd* MainWindow() const { return m_mainWindow ? m_mainWindow() : nullptr; }

protected:
    // Raises the abort flag; the job ends at the end of its page.
    void OnCancel() override;

private:
    CWnd* m_view;
    std::function<CWnd*()> m_mainWindow;
};

// The printing dialog of the running job; null between jobs.
COrvPrintingDialog* RunningPrintingDialog();
// Whether Cancel was pressed in the printing dialog of the running job.
bool IsPrintAborted();
// Asked by the printer at the end of each page: dispatches the messages
// waiting (so Cancel can be pressed) and answers whether the job goes on;
// it stops when the program quit meanwhile (the main window went).
BOOL AbortProc(CDC* dc, int code);
