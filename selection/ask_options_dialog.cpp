//-----------------------------------------------------------------------------
// The question dialog with numbered buttons.
//-----------------------------------------------------------------------------
#include "selection/ask_options_dialog.h"

#include <algorithm>

#include "controls/control_ops.h"
#include "controls/message.h"

// Asks a question with a row of numbered buttons and returns the index of the one pressed. Ask
// presets -1 and runs the dialog, OnInitDialog fills the used buttons and hides the rest, and
// OnCommand stores the index and ends it. The button count is clamped to 1 to 5 here, which keeps
// the control ids computed later within the row.
CAskOptionsDialog::CAskOptionsDialog(int questionText, int buttonCount, const int* buttonTexts,
                                     int defaultIndex, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_questionText(questionText),
      m_buttonCount(std::clamp(buttonCount, 1, kMaxButtons)), m_buttonTexts(buttonTexts),
      m_defaultIndex(defaultIndex) {}

int CAskOptionsDialog::Ask() {
    m_result = -1;
    DoModal();
    return m_result;
}

BOOL CAskOptionsDialog::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kEmptyTextNumber);
    SetWindowText(GetApplicationName());
    SetControlText(kQuestionId, m_questionText);
    for (int i = 0; i < kMaxButtons; ++i) {
        if (i < m_buttonCount)
            SetControlText(kFirstButtonId + i, m_buttonTexts[i]);
        else
            SetControlState(kFirstButtonId + i, kStateHidden);
    }
    CentreButtons();
    // An index outside the used buttons, such as -1, sets neither a default button nor the focus.
    if (m_defaultIndex >= 0 && m_defaultIndex < m_buttonCount) {
        SetDefaultButton(kFirstButtonId + m_defaultIndex);
        FocusControl(kFirstButtonId + m_defaultIndex);
    }
    // The focus is set here.
    return FALSE;
}

void CAskOptionsDialog::CentreButtons() {
    const int lastInUse = GetControlRect(kFirstButtonId + m_buttonCount - 1).left;
    const int lastPlace = GetControlRect(kFirstButtonId + kMaxButtons - 1).left;
    // With left edges 10, 110, 210, 310 and 410 and three buttons in use, the shift is (410 - 210)
    // / 2 = 100, so they move to 110, 210 and 310.
    const int shift = (lastPlace - lastInUse) / 2;
    if (shift == 0)
        return;
    for (int i = 0; i < m_buttonCount; ++i) {
        const CRect r = GetControlRect(kFirstButtonId + i);
        MoveControl(kFirstButtonId + i, r.left + shift, r.top, r.right + shift, r.bottom);
    }
}

BOOL CAskOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= kFirstButtonId &&
        id < kFirstButtonId + m_buttonCount) {
        m_result = id - kFirstButtonId;
        EndDialog(IDOK);
        return TRUE;
    }
    return COrvDialog::OnCommand(wParam, lParam);
}
