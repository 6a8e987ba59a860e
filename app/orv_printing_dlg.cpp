//-----------------------------------------------------------------------------
// The printing dialog and the abort procedure.
//-----------------------------------------------------------------------------
#include "app/orv_printing_dlg.h"

#include <utility>

#include "controls/control_text.h"
#include "controls/message.h"
#include "platform/message_pump.h"
#include "platform/win_app.h"

namespace {

// Dialog texts of the two fixed lines.
constexpr int kTextPrinting = 2100;
constexpr int kTextOnThe = 2102;
constexpr int kPrintingItem = 1100;
constexpr int kOnTheItem = 1101;

// Raised by Cancel, cleared by each new printing dialog.
bool g_printAborted = false;
// Not owned: the constructor sets it and the destructor clears it, so the abort procedure, whose
// arguments do not name a dialog, can reach the running one.
COrvPrintingDialog* g_running = nullptr;

} // namespace

COrvPrintingDialog* RunningPrintingDialog() {
    return g_running;
}

bool IsPrintAborted() {
    return g_printAborted;
}

BOOL AbortProc(CDC*, int) {
    // Once the flag is up no more messages are dispatched; the answer is FALSE at once.
    if (!g_printAborted) {
        // The program is quitting when the messages took its main window.
        const bool hadMainWindow = g_running && g_running->MainWindow();
        PumpWaitingMessages();
        // Message handlers ran in between, so g_running is read again; a dialog that went
        // meanwhile counts as a quit too. A job without a main window from the start skips this
        // test.
        if (hadMainWindow && !(g_running && g_running->MainWindow()))
            return FALSE;
    }
    // Read a second time because the dispatched messages may have included the press of Cancel.
    return g_printAborted ? FALSE : TRUE;
}

COrvPrintingDialog::COrvPrintingDialog(CWnd* view, std::function<CWnd*()> mainWindow)
    : COrvModelessDialog(kPrintingDialogTemplate, view), m_view(view),
      m_mainWindow(std::move(mainWindow)) {
    // The destructor leaves the flag alone, so IsPrintAborted still answers after the dialog is
    // gone.
    g_printAborted = false;
    g_running = this;
}

COrvPrintingDialog::~COrvPrintingDialog() {
    // A newer dialog may have registered itself since; its entry must stay.
    if (g_running == this)
        g_running = nullptr;
    if (CWnd::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL COrvPrintingDialog::OnInitDialog() {
    COrvModelessDialog::OnInitDialog();
    SetWindowText(GetApplicationName().c_str());
    CenterWindow(m_view);
    SetItemText(kPrintingItem, GetControlText(kTextPrinting));
    SetItemText(kOnTheItem, GetControlText(kTextOnThe));
    return TRUE;
}

void COrvPrintingDialog::SetItemText(int id, const CString& text) {
    // An id without a control in the dialog is passed over.
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text.c_str());
}

void COrvPrintingDialog::OnCancel() {
    g_printAborted = true;
    COrvModelessDialog::OnCancel();
}
