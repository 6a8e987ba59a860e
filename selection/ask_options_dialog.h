//-----------------------------------------------------------------------------
// A question with up to five answer buttons in a row, their texts by dialog
// text number, centred under the question; the answer is the index of the
// button pressed, -1 when the dialog was closed without one (Escape).
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_dialog.h"

class CAskOptionsDialog : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 24006;
    static constexpr int kMaxButtons = 5;
    // The template's controls: the question and the first of five buttons.
    static constexpr int kQuestionId = 46101;
    static constexpr int kFirstButtonId = 46096;

    // buttonTexts holds buttonCount text numbers (1 to 5), in button order,
    // and stays alive while the dialog runs.
    CAskOptionsDialog(int questionText, int buttonCount, const int* buttonTexts, int defaultIndex,
                      CWnd* parent);

    // Runs the dialog: the index of the button pressed, or -1.
    int Ask();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CentreButtons();

    int m_questionText;
    int m_buttonCount;
    const int* m_buttonTexts;
    int m_defaultIndex;
    int m_result = -1;
};
