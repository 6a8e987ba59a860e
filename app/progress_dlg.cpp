//-----------------------------------------------------------------------------
// The progress dialog.
//-----------------------------------------------------------------------------
#include "app/progress_dlg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "controls/control_text.h"
#include "platform/message_pump.h"
#include "platform/win_app.h"

namespace {

constexpr UINT kGroupBox = 1030;
constexpr UINT kBar = 1047;
constexpr UINT kPercentText = 1064;
constexpr UINT kCancelButton = 2;
// A text number outside the table: the empty text.
constexpr int kEmptyText = 3500;
constexpr int kLastLine = kProgressLineCount - 1;
// While the percentage stands still (a long stage, or one step of it), the
// waiting messages are still dispatched this often, so that Cancel is heard.
constexpr auto kPumpInterval = std::chrono::milliseconds(50);

// The control's place in the dialog's client area.
CRect ItemRect(CWnd* dialog, UINT id) {
    CRect rect;
    if (CWnd* item = dialog->GetDlgItem(static_cast<int>(id))) {
        item->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
    }
    return rect;
}

void MoveItemUp(CWnd* dialog, UINT id, int distance) {
    if (CWnd* item = dialog->GetDlgItem(static_cast<int>(id))) {
        CRect rect = ItemRect(dialog, id);
        rect.OffsetRect(0, -distance);
        item->MoveWindow(rect);
    }
}

} // namespace

CProgressDlg::CProgressDlg(int titleText, int cancelText, int lineCount, CWnd* parent,
                           bool userInterface)
    : COrvModelessDialog(kProgressDialogTemplate, parent), m_titleText(titleText),
      m_cancelText(cancelText), m_lineCount(std::clamp(lineCount, 0, kProgressLineCount)),
      m_parent(parent), m_userInterface(userInterface) {}

CProgressDlg::~CProgressDlg() {
    DestroyWindow();
}

UINT CProgressDlg::LabelId(int line) {
    return 1036u + static_cast<UINT>(line);
}

UINT CProgressDlg::FirstId(int line) {
    return line == 0 ? 1077u : 1087u + static_cast<UINT>(line);
}

UINT CProgressDlg::SecondId(int line) {
    return line == 0 ? 1065u : line == 1 ? 1098u : 1099u + static_cast<UINT>(line);
}

UINT CProgressDlg::SpareId(int line) {
    return line == 0 ? 1076u : 1077u + static_cast<UINT>(line);
}

BOOL CProgressDlg::Create(CWnd* parent) {
    if (!HasUserInterface())
        return TRUE;
    CWnd* owner = parent ? parent : m_parent;
    while (owner && (owner->GetStyle() & WS_CHILD) && owner->GetParent())
        owner = owner->GetParent();
    if (owner && CWnd::IsWindow(owner->m_hWnd) && owner->IsWindowEnabled()) {
        owner->EnableWindow(FALSE);
        m_disabledOwner = owner;
    }
    // The owner is not the only window a command can come from: a modal
    // dialog over it (the schemes editor) or another frame would start work
    // from a key the pump dispatches. The dialog is made after the block, so
    // it is the run's own.
    m_runBlock = std::make_unique<CTopLevelInputBlock>();
    m_runBlock->Block(nullptr);
    if (!COrvModelessDialog::Create(kProgressDialogTemplate, owner)) {
        m_runBlock.reset();
        if (m_disabledOwner)
            m_disabledOwner->EnableWindow(TRUE);
        m_disabledOwner = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CProgressDlg::OnDestroy() {
    // The owner first, so that the windows the block gives back find it
    // as it was before the run.
    if (m_disabledOwner && CWnd::IsWindow(m_disabledOwner->m_hWnd))
        m_disabledOwner->EnableWindow(TRUE);
    m_disabledOwner = nullptr;
    m_runBlock.reset();
    COrvModelessDialog::OnDestroy();
}

void CProgressDlg::SetItemText(UINT id, const std::string& text) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        item->SetWindowText(text.c_str());
}

BOOL CProgressDlg::OnInitDialog() {
    COrvModelessDialog::OnInitDialog();
    SetWindowText(GetControlText(m_titleText).c_str());
    const CString empty = GetControlText(kEmptyText);
    SetItemText(kGroupBox, empty);
    for (int line = 0; line < kProgressLineCount; ++line)
        for (UINT id : {LabelId(line), FirstId(line), SecondId(line), SpareId(line)})
            SetItemText(id, empty);
    SetItemText(kPercentText, empty);
    SetItemText(kCancelButton, GetControlText(m_cancelText));
    m_bar.SubclassDlgItem(kBar, this);
    m_bar.SetRange(0, 100);
    m_bar.SetPos(0);

    HideLinesFrom(m_lineCount);
    const int distance = m_lineCount == 0 ? ItemRect(this, kBar).top - ItemRect(this, kGroupBox).top
                                          : ItemRect(this, LabelId(kLastLine)).top -
                                                ItemRect(this, LabelId(m_lineCount - 1)).top;
    if (distance > 0) {
        if (CWnd* group = GetDlgItem(static_cast<int>(kGroupBox))) {
            CRect rect = ItemRect(this, kGroupBox);
            rect.bottom -= distance;
            group->MoveWindow(rect);
        }
        for (UINT id : {kBar, kPercentText, kCancelButton})
            MoveItemUp(this, id, distance);
        CRect window;
        GetWindowRect(&window);
        MoveWindow(window.left, window.top, window.Width(), window.Height() - distance);
    }
    return TRUE;
}

void CProgressDlg::HideLinesFrom(int first) {
    if (first == 0)
        if (CWnd* group = GetDlgItem(static_cast<int>(kGroupBox)))
            group->ShowWindow(SW_HIDE);
    for (int line = first; line < kProgressLineCount; ++line)
        for (UINT id : {LabelId(line), FirstId(line), SecondId(line), SpareId(line)})
            if (CWnd* item = GetDlgItem(static_cast<int>(id)))
                item->ShowWindow(SW_HIDE);
}

void CProgressDlg::OnCancel() {
    m_cancelled = true;
}

void CProgressDlg::OnClose() {
    OnCancel();
}

int CProgressDlg::SetPercent(int percent) {
    if (HasUserInterface() && CWnd::IsWindow(m_hWnd)) {
        percent = std::clamp(percent, 0, 100);
        const auto now = std::chrono::steady_clock::now();
        const bool changed = percent != m_lastPercent || !m_percentShown;
        if (changed || now - m_lastPump >= kPumpInterval) {
            m_lastPump = now;
            PumpMessages();
        }
        // The figure shows from the first report, 0 % included.
        if (changed && CWnd::IsWindow(m_hWnd)) {
            m_lastPercent = percent;
            m_percentShown = true;
            m_bar.SetPos(percent);
            char text[16];
            std::snprintf(text, sizeof text, "%3d%%", percent);
            SetItemText(kPercentText, text);
        }
    }
    return m_cancelled ? 0 : 1;
}

void CProgressDlg::SetLineValues(int line, const std::string& first, const std::string& second) {
    if (!HasUserInterface() || line < 0 || line > kLastLine || !CWnd::IsWindow(m_hWnd))
        return;
    PumpMessages();
    SetItemText(FirstId(line), first);
    SetItemText(SecondId(line), second);
}

void CProgressDlg::SetLineString(int line, const std::string& first) {
    if (!HasUserInterface() || line < 0 || line > kLastLine || !CWnd::IsWindow(m_hWnd))
        return;
    PumpMessages();
    // A line of one text (a calculation's name) runs on over the second
    // value's place, which it leaves empty.
    if (CWnd* item = GetDlgItem(static_cast<int>(FirstId(line)))) {
        CRect rect = ItemRect(this, FirstId(line));
        rect.right = std::max(rect.right, ItemRect(this, SecondId(line)).right);
        item->MoveWindow(rect);
    }
    SetItemText(SecondId(line), std::string());
    SetItemText(FirstId(line), first);
}

void CProgressDlg::SetLineText(int line, int dialogText) {
    if (!HasUserInterface() || line < 0 || line > kLastLine || !CWnd::IsWindow(m_hWnd))
        return;
    SetItemText(LabelId(line), GetControlText(dialogText));
}

void CProgressDlg::PumpMessages() {
    PumpWaitingMessages();
}
