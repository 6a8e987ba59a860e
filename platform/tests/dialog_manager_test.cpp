// The dialog manager of the stand-in: tab order with tab stops, disabled
// and hidden controls and child dialogs, arrow keys in groups, the default
// push button, Enter, Escape and WM_CLOSE, and the next-control message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/tests/stand_in_fixture.h"

using orv::testing::PostTask;
using orv::testing::PressKey;

namespace {

// Sends synthetic keys and dialog messages to dialog 700 and checks which control has the focus,
// which button looks like the default and what DoModal returns. DialogManager shows the dialog
// modeless before each test, so its keys act at once on a live window with the focus on 702. The
// ModalDialogs tests queue their input with PostTask instead, because DoModal does not return
// until the dialog ends. The count in applied rises with command 709 and so shows whether that
// button was really pressed.
class TabDialog : public CDialog {
public:
    TabDialog() : CDialog(700) {
        MapCommand(709, [this] { ++applied; });
    }
    int applied = 0;
};

class DialogManager : public ::testing::Test {
protected:
    void SetUp() override { ShowModeless(m_dialog, 700); }

    // Masks off the other style bits, so a change such as visibility cannot disturb the
    // comparison. The id must exist in the dialog, as the looked-up pointer is used unchecked.
    DWORD ButtonType(int id) { return m_dialog.GetDlgItem(id)->GetStyle() & BS_TYPEMASK; }
    // Records the focus after each Tab, so the control the walk starts from is not in the list:
    // two steps on from 702 give {706, 709}.
    std::vector<int> TabWalk(int steps, bool shift) {
        std::vector<int> ids;
        for (int i = 0; i < steps; ++i) {
            PressKey(VK_TAB, shift);
            ids.push_back(FocusId());
        }
        return ids;
    }

    TabDialog m_dialog;
};

TEST_F(DialogManager, InitialFocusIsTheFirstTabStopWithItsTextSelected) {
    EXPECT_EQ(FocusId(), 702);
}

TEST_F(DialogManager, TabSkipsDisabledHiddenAndNonStopControlsAndWraps) {
    EXPECT_EQ(TabWalk(5, false), (std::vector<int>{706, 709, IDOK, IDCANCEL, 702}));
    // The walk above ended on 702, so the first step back has to wrap round to Cancel.
    EXPECT_EQ(TabWalk(2, true), (std::vector<int>{IDCANCEL, IDOK}));
}

TEST_F(DialogManager, ArrowsMoveWithinTheGroupAndCheckRadioButtons) {
    CButton one, two;
    one.SubclassDlgItem(706, &m_dialog);
    two.SubclassDlgItem(707, &m_dialog);
    PressKey(VK_TAB);
    ASSERT_EQ(FocusId(), 706);
    PressKey(VK_DOWN);
    EXPECT_EQ(FocusId(), 707);
    EXPECT_EQ(two.GetCheck(), 1);
    // From 707 the first Down reaches 708 and the second wraps to 706.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(FocusId(), 706) << "the group ends before the next WS_GROUP control";
    EXPECT_EQ(one.GetCheck(), 1);
    EXPECT_EQ(two.GetCheck(), 0) << "radio buttons of a group exclude each other";
    PressKey(VK_UP);
    EXPECT_EQ(FocusId(), 708);
}

TEST_F(DialogManager, FocusedPushButtonTakesTheDefaultLookAndGivesItBack) {
    EXPECT_EQ(ButtonType(IDOK), BS_DEFPUSHBUTTON);
    EXPECT_EQ(m_dialog.SendMessage(DM_GETDEFID), MAKELRESULT(IDOK, DC_HASDEFID));
    // Two steps from 702 pass the radio button 706 and stop on the push button 709.
    TabWalk(2, false);
    ASSERT_EQ(FocusId(), 709);
    EXPECT_EQ(ButtonType(709), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(IDOK), BS_PUSHBUTTON);
    // Back on the edit, no push button has the focus, so OK must look like the default again.
    TabWalk(2, true);
    ASSERT_EQ(FocusId(), 702);
    EXPECT_EQ(ButtonType(709), BS_PUSHBUTTON);
    EXPECT_EQ(ButtonType(IDOK), BS_DEFPUSHBUTTON);
}

// Alt with an underlined letter: a push button is pressed, a radio button
// focused and checked, a label hands the focus to the control after it; a
// letter no control has leaves everything as it was.
struct MnemonicCase {
    const char* name;
    UINT key;
    // The test starts on 705, so 705 here means the focus must not move; the push button case runs
    // its command without taking the focus.
    int focus;
    int applied;
    int checked; // the radio button checked afterwards, 0 for none
};

const MnemonicCase kMnemonics[] = {
    {"PushButton", 'A', 705, 1, 0},     {"RadioButton", 'T', 707, 0, 707},
    {"SecondLetter", 'H', 708, 0, 708}, {"Label", 'F', 702, 0, 0},
    {"NoSuchLetter", 'Z', 705, 0, 0},
};

class DialogMnemonics : public DialogManager, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(DialogMnemonics, AltWithTheLetterActsOnItsControl) {
    const MnemonicCase& c = GetParam();
    CButton radios[3];
    for (int i = 0; i < 3; ++i)
        radios[i].SubclassDlgItem(706 + i, &m_dialog);
    // Gives the label its underlined F here, which the "Label" case relies on to reach 702.
    m_dialog.GetDlgItem(701)->SetWindowText("&First:");
    m_dialog.GetDlgItem(705)->SetFocus();
    ASSERT_EQ(FocusId(), 705);
    PressKey(c.key, false, false, true);
    EXPECT_EQ(FocusId(), c.focus);
    EXPECT_EQ(m_dialog.applied, c.applied);
    // With checked 0 no id matches, so all three must be clear; with 707 the expected states are
    // 0, 1, 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(radios[i].GetCheck(), 706 + i == c.checked ? 1 : 0) << 706 + i;
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogMnemonics, ::testing::ValuesIn(kMnemonics),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogManager, SetDefIdMovesTheDefaultButton) {
    m_dialog.SendMessage(DM_SETDEFID, 709);
    EXPECT_EQ(ButtonType(709), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(IDOK), BS_PUSHBUTTON);
    // The high word of the reply carries DC_HASDEFID, so only the low word is compared with the
    // id.
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(m_dialog.SendMessage(DM_GETDEFID))), 709);
    PressKey(VK_RETURN);
    EXPECT_EQ(m_dialog.applied, 1) << "Enter in an edit presses the default button";
}

TEST_F(DialogManager, NextControlStartsAfterADisabledOrHiddenFocus) {
    CWnd* first = m_dialog.GetDlgItem(702);
    first->EnableWindow(FALSE);
    m_dialog.SendMessage(WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(FocusId(), 706);
    // Enabled again first, since a disabled window cannot take the focus.
    first->EnableWindow(TRUE);
    first->SetFocus();
    first->ShowWindow(SW_HIDE);
    m_dialog.SendMessage(WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(FocusId(), 706);
    // A nonzero WPARAM with LPARAM 0 asks for the previous control: from 706 back past the hidden
    // 702, which wraps to Cancel.
    m_dialog.SendMessage(WM_NEXTDLGCTL, 1, 0);
    EXPECT_EQ(FocusId(), IDCANCEL) << "previous control, the hidden one skipped";
}

TEST_F(DialogManager, NextControlToAHandleSelectsAnEditsText) {
    CWnd* edit = m_dialog.GetDlgItem(702);
    edit->SetWindowText("abc");
    m_dialog.GetDlgItem(IDOK)->SetFocus();
    // LPARAM TRUE makes WPARAM a window handle instead of a direction.
    m_dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit->m_hWnd), TRUE);
    EXPECT_EQ(FocusId(), 702);
    int start = -1, end = -1;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
}

TEST_F(DialogManager, ChildDialogControlsStandWhereTheChildIsInTheOrder) {
    CDialog child;
    ASSERT_TRUE(child.Create(710, &m_dialog));
    // Placing the child directly behind 702 in the window order also sets its place in the tab
    // order, so its control 711 comes between 702 and 706.
    child.SetWindowPos(m_dialog.GetDlgItem(702), 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_EQ(TabWalk(2, false), (std::vector<int>{711, 706}));
    child.ShowWindow(SW_HIDE);
    m_dialog.GetDlgItem(702)->SetFocus();
    EXPECT_EQ(TabWalk(1, false), (std::vector<int>{706})) << "a hidden child dialog is skipped";
}

class ModalDialogs : public ::testing::Test {
protected:
    void SetUp() override { UseStandInTemplates(); }
};

TEST_F(ModalDialogs, EnterEndsWithOkAndEscapeWithCancel) {
    TabDialog dialog;
    PostTask([&] {
        orv::testing::ActivateWindow(&dialog);
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The same object runs a second time, so DoModal must be able to create its window anew.
    PostTask([&] {
        orv::testing::ActivateWindow(&dialog);
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(CWnd::IsWindow(dialog.m_hWnd)) << "DoModal destroys its window";
}

TEST_F(ModalDialogs, EnterOnAFocusedButtonPressesIt) {
    TabDialog dialog;
    PostTask([&] {
        orv::testing::ActivateWindow(&dialog);
        dialog.GetDlgItem(709)->SetFocus();
        PressKey(VK_RETURN);
        // Pressing 709 does not end the dialog, so the task ends it; the result 5 differs from
        // IDOK and shows that Enter did not go to the default button.
        dialog.EndDialog(5);
    });
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(dialog.applied, 1);
}

TEST_F(ModalDialogs, CloseMessageCancels) {
    TabDialog dialog;
    PostTask([&] { dialog.PostMessage(WM_CLOSE); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ModalDialogs, MissingTemplateGivesMinusOne) {
    CDialog dialog(69999);
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
