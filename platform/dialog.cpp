//-----------------------------------------------------------------------------
// CDialog: dialogs from templates, modal and modeless.
//-----------------------------------------------------------------------------
#include "platform/dialog.h"

#include <cstdio>

#include "platform/backend/dialog_manager.h"
#include "platform/backend/dialogs.h"
#include "platform/backend/message_pump.h"

using namespace orv::backend;

// Builds dialog windows from templates and runs them modally or modelessly. DoModal and Create
// both go through CreateFromTemplate and then send WM_INITDIALOG, which WindowProc turns into
// OnInitDialog. OnOK and OnCancel lead to EndDialog, which stores the result and ends the modal
// state; DoModal then picks up the result and destroys the window.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog() {
    // The lambdas call virtual methods, so a derived class only overrides OnOK or OnCancel and
    // need not map the command again.
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::CDialog(UINT templateId, CWnd* parent) : CDialog() {
    m_templateId = templateId;
    m_pParentWnd = parent;
}

CDialog::~CDialog() {
    CDialog::DestroyWindow();
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent) {
    m_memoryTemplate = std::make_unique<DialogTemplate>(dialogTemplate);
    m_pParentWnd = parent;
    return TRUE;
}

BOOL CDialog::CreateFromTemplate(BOOL modal, BOOL forceChild) {
    // A template held in memory serves modal dialogs only; a modeless one is looked up by its id
    // even when a memory template is present.
    const DialogTemplate* t = m_memoryTemplate && modal
                                  ? m_memoryTemplate.get()
                                  : FindDialogTemplate(static_cast<int>(m_templateId));
    if (!t) {
        std::fprintf(stderr, "dialog template %u not found\n", m_templateId);
        return FALSE;
    }
    OrvWindow* parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    const bool child = !modal && (forceChild || (t->style & WS_CHILD));
    // One object holds one window at a time, and a child needs a live parent. A top-level dialog
    // may go without one.
    if (m_hWnd || (child && !IsLive(parent)))
        return FALSE;
    const int points = m_fontPoints > 0 ? m_fontPoints : t->fontPoints;
    // A child keeps the font size asked for. For a top-level dialog the callback gives its pixel
    // size in a candidate font, from which a fitting one is chosen.
    const DialogFont font =
        child ? MakeDialogFont(t->fontName, points)
              : MakeFittingDialogFont(t->fontName, points, [t](const DialogFont& f) {
                    return CSize(f.X(t->cx), f.Y(t->cy));
                });
    DWORD style = t->style;
    if (modal)
        style &= ~WS_CHILD;
    if (child)
        style = (style & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD | DS_CONTROL;
    // The right and bottom edges are converted from the sums x + cx and y + cy, so rounding
    // depends on the edge's position and not on the width. A top-level dialog starts at 0, 0 and
    // is centred later.
    const CRect rect =
        child ? CRect(font.X(t->x), font.Y(t->y), font.X(t->x + t->cx), font.Y(t->y + t->cy))
              : CRect(0, 0, font.X(t->cx), font.Y(t->cy));
    OrvWindow* w = CreateDialogWindow(t->caption, style, t->exStyle, font, rect, parent);
    Attach(w);
    CreateTemplateControls(w, *t, font);
    if (!child)
        CenterOverOwner(w);
    return TRUE;
}

int CDialog::DoModal() {
    // The window the dialog is opened from is active again as it ends.
    const CActivationReturn giveBack;
    if (!CreateFromTemplate(TRUE))
        return -1;
    OrvWindow* w = m_hWnd;
    // Reset before WM_INITDIALOG, because OnInitDialog may already call EndDialog. Its result then
    // stands and the loop below is skipped.
    m_modalResult = -1;
    const BOOL focus = static_cast<BOOL>(SendMessage(WM_INITDIALOG));
    if (IsLive(w) && !ModalEnded(w)) {
        if (focus)
            DialogSetFocus(NextTabItem(w, nullptr, false));
        RunModal(w);
    }
    const int result = m_modalResult;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_pParentWnd = parent;
    if (!CreateFromTemplate(FALSE))
        return FALSE;
    OrvWindow* w = m_hWnd;
    const BOOL focus = static_cast<BOOL>(SendMessage(WM_INITDIALOG));
    if (!IsLive(w))
        return FALSE;
    // A modeless child leaves the focus where it is.
    if (focus && !(StyleOf(w) & WS_CHILD))
        DialogSetFocus(NextTabItem(w, nullptr, false));
    const DialogTemplate* t = FindDialogTemplate(static_cast<int>(templateId));
    if (t && (t->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    if (IsLive(m_hWnd) && HasDialogState(m_hWnd))
        EndModal(m_hWnd);
}

BOOL CDialog::OnInitDialog() {
    return UpdateData(FALSE);
}

BOOL CDialog::DestroyWindow() {
    // A modal loop running on this window must be told to stop before the window is gone.
    if (IsLive(m_hWnd))
        QuitModalLoop(m_hWnd);
    return CWnd::DestroyWindow();
}

void CDialog::MapDialogRect(CRect* rect) const {
    if (!IsLive(m_hWnd) || !HasDialogState(m_hWnd))
        return;
    int baseX = 0;
    int baseY = 0;
    DialogBaseUnits(m_hWnd, &baseX, &baseY);
    // Adding half the divisor rounds to the nearest pixel. With baseX 7, a left of 10 gives (70 +
    // 2) / 4 = 18; with baseY 13, a top of 10 gives (130 + 4) / 8 = 16.
    rect->left = (rect->left * baseX + 2) / 4;
    rect->right = (rect->right * baseX + 2) / 4;
    rect->top = (rect->top * baseY + 4) / 8;
    rect->bottom = (rect->bottom * baseY + 4) / 8;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

void CDialog::OnOK() {
    // When UpdateData fails, the dialog stays open.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
