// Edits of the stand-in: typing at the limit and into a read-only edit,
// multi-line text with "\r\n" line breaks and its line metrics, Backspace
// over a line break, paste, cursor keys, and the change notification.
#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/edit.h"
#include "platform/tests/stand_in_fixture.h"

using orv::testing::BeepCount;
using orv::testing::PressKey;
using orv::testing::TypeText;

namespace {

// Types, pastes and selects in the three edits of dialog 720 and compares their text, selection
// and beeps. The fixture shows the dialog first and then attaches a CEdit to each control, since
// the controls must exist before they can be subclassed. Keys go to the edit with the focus, so
// tests call SetFocus before typing, while calls such as Paste address an edit directly. Only edit
// 721 reports to the changes counter.
class EditDialog : public CDialog {
public:
    EditDialog() : CDialog(720) {
        MapNotify(721, EN_CHANGE, [this] { ++changes; });
    }
    int changes = 0;
};

class Edits : public ::testing::Test {
protected:
    void SetUp() override {
        ShowModeless(m_dialog, 720);
        m_single.SubclassDlgItem(721, &m_dialog);
        m_multi.SubclassDlgItem(722, &m_dialog);
        m_readOnly.SubclassDlgItem(723, &m_dialog);
    }
    // An equal pair means a bare caret with nothing selected.
    static std::pair<int, int> Sel(const CEdit& edit) {
        int start = 0, end = 0;
        edit.GetSel(start, end);
        return {start, end};
    }

    EditDialog m_dialog;
    CEdit m_single, m_multi, m_readOnly;
};

TEST_F(Edits, TypingStopsAtTheLimitWithABeep) {
    m_single.SetLimitText(3);
    m_single.SetFocus();
    // Beeps are compared with a starting count, so earlier ones do not matter.
    const int beeps = BeepCount();
    TypeText("abcd");
    EXPECT_EQ(m_single.GetWindowText(), "abc");
    EXPECT_EQ(BeepCount(), beeps + 1);
    // The refused fourth letter must not send a change notification.
    EXPECT_EQ(m_dialog.changes, 3);
}

TEST_F(Edits, ReadOnlyEditRefusesTypingAndDeleting) {
    m_readOnly.SetFocus();
    const int beeps = BeepCount();
    TypeText("x");
    PressKey(VK_BACK);
    PressKey(VK_DELETE);
    EXPECT_EQ(m_readOnly.GetWindowText(), "fixed");
    // Three keys are refused but only two beeps are expected, so one of them is silent.
    EXPECT_EQ(BeepCount(), beeps + 2);
    m_readOnly.SetReadOnly(FALSE);
    TypeText("x");
    // Only a difference is checked, which leaves open where the caret stood.
    EXPECT_NE(m_readOnly.GetWindowText(), "fixed");
}

TEST_F(Edits, MultiLineTextHasCrLfLinesAndMetrics) {
    m_multi.SetFocus();
    TypeText("ab");
    PressKey(VK_RETURN);
    TypeText("cde");
    EXPECT_EQ(m_multi.GetWindowText(), "ab\r\ncde");
    // Two letters, two characters of line break and three letters put the caret at 7; the second
    // line therefore starts at 4.
    EXPECT_EQ(Sel(m_multi), std::make_pair(7, 7));
    EXPECT_EQ(m_multi.GetLineCount(), 2);
    EXPECT_EQ(m_multi.LineIndex(1), 4);
    EXPECT_EQ(m_multi.LineIndex(2), -1);
    // LineLength takes a character index, not a line number: 5 lies within "cde".
    EXPECT_EQ(m_multi.LineLength(5), 3);
    EXPECT_EQ(m_multi.LineFromChar(1), 0);
    EXPECT_EQ(m_multi.LineFromChar(-1), 1) << "the caret's line";
    m_multi.SetSel(4, 4);
    PressKey(VK_BACK);
    EXPECT_EQ(m_multi.GetWindowText(), "abcde") << "the line break goes as one";
    EXPECT_EQ(Sel(m_multi), std::make_pair(2, 2));
}

TEST_F(Edits, PasteCutsAtTheLineBreakInASingleLineEdit) {
    SetClipboardText("x\ny");
    m_single.SetFocus();
    PressKey('V', false, true);
    EXPECT_EQ(m_single.GetWindowText(), "x");
    // The same clipboard text keeps both lines here, its bare "\n" turned into "\r\n".
    m_multi.Paste();
    EXPECT_EQ(m_multi.GetWindowText(), "x\r\ny");
}

TEST_F(Edits, CursorKeysMoveAndSelect) {
    m_single.SetFocus();
    TypeText("abc");
    PressKey(VK_LEFT);
    EXPECT_EQ(Sel(m_single), std::make_pair(2, 2));
    // Shift extends the selection from the caret at 2 to the start, so the next letter replaces
    // "ab".
    PressKey(VK_HOME, true);
    EXPECT_EQ(Sel(m_single), std::make_pair(0, 2));
    TypeText("z");
    EXPECT_EQ(m_single.GetWindowText(), "zc");
}

TEST_F(Edits, ReplaceSelKeepsTheLimit) {
    m_single.SetWindowText("abcd");
    m_single.SetLimitText(5);
    m_single.SetSel(1, 2);
    // Without the selected "b" three characters remain, so a limit of 5 leaves room for "XY" only.
    m_single.ReplaceSel("XYZ");
    EXPECT_EQ(m_single.GetWindowText(), "aXYcd");
    EXPECT_EQ(m_single.GetLimitText(), 5u);
}

} // namespace
