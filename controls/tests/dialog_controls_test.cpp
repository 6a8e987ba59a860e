// A dialog of the control library from its template: texts and caption by
// number (3500 the empty text), the control kinds of library, framework
// and bare controls, the four control states on every kind of control, and
// the focus moving on from a control that is disabled or hidden.
#include <gtest/gtest.h>

#include "controls/control_kind.h"
#include "controls/tests/controls_dialog.h"
#include "platform/edit.h"
#include "platform/spin_button.h"

namespace {

TEST_F(ControlsFixture, TextNumber3500IsAlwaysEmpty) {
    EXPECT_EQ(GetControlText(kNameText), "&Name:");
    EXPECT_EQ(GetControlText(3500), "");
    EXPECT_EQ(GetControlText(2999), "");
    // Comes last because it takes the table away: kNameText, which read "&Name:" at the start of
    // the test, now gives the empty text like any unknown number.
    SetControlTextTable(nullptr);
    EXPECT_EQ(GetControlText(kNameText), "") << "no table registered";
}

TEST(MenuTextAsLabel, DropsTrailingDotsAndBlanksAndTheFirstAmpersand) {
    // Dots and blanks are stripped from the end in any mixture, so "Save &As . . " loses all four,
    // while a dot inside the text stays, as in "A.B.". Only one ampersand goes, so the doubled one
    // in "R&&D" leaves a single one, and a text of dots alone ends up empty.
    const std::pair<const char*, const char*> cases[] = {
        {"&Rectangle...", "Rectangle"},
        {"Save &As . . ", "Save As"},
        {"R&&D", "R&D"},
        {"...", ""},
        {"Plain", "Plain"},
        {"A.B.", "A.B"},
    };
    for (const auto& [menu, label] : cases)
        EXPECT_EQ(MenuTextAsLabel(menu), label) << menu;
}

// A dialog as the program writes them: texts and limits set in
// OnInitDialog, the edits checked on OK.
class NameDialog : public ControlsDialog {
public:
    // The base call has to come first: name and height get their windows through the data exchange
    // it runs, and the limits and the value below are meant for those windows.
    BOOL OnInitDialog() override {
        ControlsDialog::OnInitDialog();
        SetCaption(kCaptionText);
        SetControlText(1000, kNameText);
        SetControlText(1031, 3500);
        name.SetLimits(20, FALSE);
        height.SetRange("0", "100", TRUE, TRUE, 3, 2, FALSE);
        height.SetFloat(2.5f);
        // TRUE leaves the first focus to the dialog manager; the test relies on this when it
        // expects 1001 to have it.
        return TRUE;
    }
    void OnOK() override {
        // The checks run in order and stop at the first refusal, so an empty name gives one
        // message and height is not looked at. Returning without EndDialog keeps the dialog open
        // for another try.
        if (!name.Validate(TRUE) || !height.Validate(TRUE))
            return;
        // Copied before EndDialog, since the edit windows no longer exist when DoModal returns and
        // the test reads the results only then.
        chosenName = name.GetText();
        chosenHeight = height.GetDouble();
        EndDialog(IDOK);
    }
    CString chosenName;
    double chosenHeight = 0;
};

TEST_F(ControlsFixture, ScriptedDialogRunsFromItsTemplate) {
    NameDialog dialog;
    CString caption, label, emptied;
    int firstFocus = 0;
    std::vector<std::string> refusal;
    // Posted before DoModal, which does not return until the dialog ends; the task runs from its
    // message loop. It captures the locals by reference, which works because they outlive DoModal,
    // and the findings are compared after the dialog has closed.
    orv::testing::PostTask([&] {
        orv::testing::ActivateWindow(&dialog);
        caption = dialog.GetWindowText();
        label = dialog.GetDlgItem(1000)->GetWindowText();
        emptied = dialog.GetDlgItem(1031)->GetWindowText();
        firstFocus = FocusId();
        // The name is still empty here, so this first Return reaches OnOK and is refused; the
        // messages are taken at once to keep them apart from the later, accepted Return.
        orv::testing::PressKey(VK_RETURN);
        refusal = TakeMessages();
        orv::testing::TypeText("Spot  ");
        dialog.FocusControl(1003);
        // FocusControl selects the edit's text, so the typing replaces the 2.5 set in OnInitDialog
        // instead of adding to it.
        orv::testing::TypeText("3.125");
        // Takes the focus away from the height, which is what rounds 3.125 to 3.13 before OnOK
        // reads it.
        dialog.FocusControl(1001);
        orv::testing::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "Luminaire");
    EXPECT_EQ(label, "&Name:");
    EXPECT_EQ(emptied, "");
    EXPECT_EQ(firstFocus, 1001);
    EXPECT_EQ(refusal, std::vector<std::string>{"262 20"}) << "the dialog stayed open";
    EXPECT_EQ(dialog.chosenName, "Spot");
    EXPECT_DOUBLE_EQ(dialog.chosenHeight, 3.13) << "rounded when the focus left";
}

using DialogTexts = DialogFixture;

TEST_F(DialogTexts, CaptionAndControlTextsByNumber) {
    m_dialog.SetCaption(kCaptionText);
    m_dialog.SetControlText(1000, kNameText);
    m_dialog.SetControlText(1031, 3500);
    // The dialog has no control 4242; the call only has to return and leave the other texts as
    // they are.
    m_dialog.SetControlText(4242, kNameText);
    EXPECT_EQ(m_dialog.GetWindowText(), "Luminaire");
    EXPECT_EQ(Item(1000)->GetWindowText(), "&Name:");
    EXPECT_EQ(Item(1031)->GetWindowText(), "");
}

TEST_F(DialogTexts, LiteralTextsDoubleTheirAmpersands) {
    m_dialog.nameLabel.SetTextLiteral("A&B");
    EXPECT_EQ(m_dialog.nameLabel.GetText(), "A&&B") << "shows A&B";
    m_dialog.nameLabel.SetText("A&B");
    EXPECT_EQ(m_dialog.nameLabel.GetText(), "A&B") << "shows AB, B underlined";
}

TEST_F(DialogTexts, CheckMarksTakeAnyNonZeroFlag) {
    m_dialog.visible.SetCheck(5);
    EXPECT_EQ(m_dialog.visible.GetCheck(), 1);
    m_dialog.left.SetCheck(5);
    EXPECT_EQ(m_dialog.left.GetCheck(), 1);
    m_dialog.visible.SetCheck(0);
    EXPECT_EQ(m_dialog.visible.GetCheck(), 0);
}

struct KindCase {
    // Becomes the end of the test's name through the lambda of the instantiation, so gtest needs
    // it unique in the suite and free of blanks and punctuation.
    const char* name;
    int id;
    int kind;
};

class ControlKinds : public DialogFixture, public ::testing::WithParamInterface<KindCase> {};

// Library classes first, then framework classes, then the window class of
// a bare template control.
TEST_P(ControlKinds, ClassifiesTheControl) {
    // Framework objects on controls the dialog leaves bare.
    CEdit frameworkEdit;
    CStatic frameworkStatic;
    CSpinButtonCtrl frameworkSpin;
    // All three are attached for every case, though each case looks at one control. Edit 1008 gets
    // no object, which is why it is expected as kEditWindow and 1006 as kFrameworkEdit.
    frameworkEdit.SubclassDlgItem(1006, &m_dialog);
    frameworkStatic.SubclassDlgItem(1005, &m_dialog);
    frameworkSpin.SubclassDlgItem(1007, &m_dialog);
    EXPECT_EQ(GetControlKind(Item(GetParam().id)), GetParam().kind);
}

// kControlNone does not mean that the control is missing: the progress bar 1050 exists and has a
// library object, yet gives the same kind as the unused number 4242.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlKinds,
    ::testing::Values(
        KindCase{"orv_button", IDCANCEL, kOrvButton}, KindCase{"orv_check_box", 1011, kOrvCheckBox},
        KindCase{"orv_txt_edit", 1001, kOrvTxtEdit}, KindCase{"orv_num_edit", 1003, kOrvNumEdit},
        KindCase{"orv_menu_button", 1030, kOrvMenuButton},
        KindCase{"orv_radio_button", 1012, kOrvRadioButton},
        KindCase{"orv_spin", 1004, kOrvSpinButton}, KindCase{"orv_static", 1000, kOrvStatic},
        KindCase{"framework_button", 1032, kFrameworkButton},
        KindCase{"framework_edit", 1006, kFrameworkEdit},
        KindCase{"framework_spin", 1007, kFrameworkSpin},
        KindCase{"framework_static", 1005, kFrameworkStatic},
        KindCase{"bare_check_box", 1014, kCheckBoxWindow},
        KindCase{"bare_radio_button", 1013, kRadioButtonWindow},
        KindCase{"bare_group_box", 1010, kGroupBoxWindow},
        KindCase{"bare_push_button", 1031, kPushButtonWindow},
        KindCase{"bare_default_push_button", IDOK, kPushButtonWindow},
        KindCase{"bare_edit", 1008, kEditWindow}, KindCase{"bare_static", 1020, kStaticWindow},
        KindCase{"progress_bar", 1050, kControlNone}, KindCase{"no_control", 4242, kControlNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFixture, MenuButtonsInnerButtonIsAFrameworkButton) {
    const UINT inner = m_dialog.add.GetInnerButtonId();
    // Worked through, 1030 + 10000 = 11030, below 57000, so the modulo leaves it and adding 1
    // gives 11031. The check is an ASSERT because the next line finds the inner button by this id.
    ASSERT_EQ(inner, 11031u) << "(1030 + 10000) mod 57000 + 1";
    EXPECT_EQ(GetControlKind(m_dialog.add.GetDlgItem(static_cast<int>(inner))), kFrameworkButton);
}

struct StateCase {
    const char* name;
    int id;
};

class ControlStates : public DialogFixture, public ::testing::WithParamInterface<StateCase> {};

// Each state gives the control's visible and enabled combination, and reads back.
TEST_P(ControlStates, ApplyAndReadBack) {
    const int id = GetParam().id;
    CWnd* control = Item(id);
    const bool edit = IsEditWindow(control);
    // The states follow one another on the same window, so each must also undo the one before: 2
    // shows what 3 hid, and 1 enables what 2 disabled. Ending on 0 sets up the check with 7 below.
    for (int state : {3, 2, 1, 0}) {
        m_dialog.SetControlState(id, state);
        EXPECT_EQ(control->IsWindowVisible(), state != 3) << "state " << state;
        EXPECT_EQ(control->IsWindowEnabled(), state < 2) << "state " << state;
        // State 1 is read-only, which only an edit can be. On a check box it leaves the control
        // visible and enabled, so it reads back as 0, while edit 1001 reads back 1.
        const int expected = (state == 1 && !edit) ? 0 : state;
        EXPECT_EQ(GetControlWindowState(control), expected) << "state " << state;
    }
    m_dialog.SetControlState(id, 7);
    EXPECT_EQ(GetControlWindowState(control), 0) << "other values change nothing";
}

// The spin 1004 is not in this list; it has a test of its own, where its range changes along with
// the state.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlStates,
    ::testing::Values(StateCase{"static", 1000}, StateCase{"txt_edit", 1001},
                      StateCase{"num_edit", 1003}, StateCase{"bare_edit", 1008},
                      StateCase{"multi_line_edit", 1021}, StateCase{"check_box", 1011},
                      StateCase{"radio_button", 1012}, StateCase{"group_box", 1010},
                      StateCase{"menu_button", 1030}, StateCase{"push_button", 1031},
                      StateCase{"progress_bar", 1050}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFixture, ReadOnlyEditKeepsTheFocusDisabledEditDoesNot) {
    m_dialog.SetControlState(1001, 1);
    EXPECT_TRUE(Item(1001)->GetStyle() & ES_READONLY);
    m_dialog.FocusControl(1001);
    EXPECT_EQ(FocusId(), 1001) << "a read-only edit still takes the focus";
    // State 2 disables the window as well, so the edit loses the focus that state 1 let it keep.
    // The read-only style is on in both states, and going back to 0 clears it.
    m_dialog.SetControlState(1001, 2);
    EXPECT_TRUE(Item(1001)->GetStyle() & ES_READONLY);
    EXPECT_NE(FocusId(), 1001);
    m_dialog.SetControlState(1001, 0);
    EXPECT_FALSE(Item(1001)->GetStyle() & ES_READONLY);
}

TEST_F(DialogFixture, SpinTakesTheStatesItself) {
    int lower = 0, upper = 0;
    m_dialog.SetControlState(1004, 2);
    m_dialog.spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0) << "a disabled spin does nothing";
    EXPECT_FALSE(Item(1004)->IsWindowEnabled());
    // Going back to state 0 must restore the range as well as enable the window, or the spin would
    // stay stuck at 0 to 0.
    m_dialog.SetControlState(1004, 0);
    m_dialog.spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -16383);
    EXPECT_EQ(upper, 16383);
}

TEST_F(DialogFixture, DisablingTheFocusedControlMovesTheFocusOn) {
    m_dialog.FocusControl(1001);
    ASSERT_EQ(m_dialog.GetFocusControlId(), 1001);
    // Hidden before the focused edit is disabled, so that the search for the next control has to
    // pass over it on the way from 1001 to 1006.
    m_dialog.SetControlState(1003, 3);
    m_dialog.SetControlState(1001, 2);
    EXPECT_EQ(m_dialog.GetFocusControlId(), 1006) << "past the hidden 1003";
    m_dialog.SetControlState(1006, 3);
    EXPECT_EQ(m_dialog.GetFocusControlId(), 1008);
}

TEST_F(DialogFixture, HidingTheFocusWhenNothingElseIsUsableStops) {
    // Everything but 1021 in this list is disabled first, leaving it the one control here that can
    // hold the focus.
    for (int id :
         {1001, 1003, 1006, 1008, 1011, 1014, 1012, 1021, 1030, 1031, 1032, IDOK, IDCANCEL})
        if (id != 1021)
            m_dialog.SetControlState(id, 2);
    m_dialog.FocusControl(1021);
    ASSERT_EQ(m_dialog.GetFocusControlId(), 1021);
    // The move comes back to the hidden control, which cannot hold the
    // focus: the search stops there instead of going round for ever.
    m_dialog.SetControlState(1021, 3);
    // 0 stands for no control of the dialog having the focus.
    EXPECT_EQ(m_dialog.GetFocusControlId(), 0);
    EXPECT_FALSE(Item(1021)->IsWindowVisible());
}

TEST_F(DialogFixture, FocusingAnEditSelectsItsText) {
    m_dialog.name.SetText("Luminaire 1");
    m_dialog.FocusControl(1001);
    int start = 0, end = 0;
    m_dialog.name.GetSel(start, end);
    EXPECT_EQ(start, 0);
    // The end is the position after the last character, so the 11 characters of "Luminaire 1" give
    // 0 to 11.
    EXPECT_EQ(end, 11);
}

TEST_F(DialogFixture, ControlRectanglesInClientCoordinates) {
    const CRect rect = m_dialog.GetControlRect(1031);
    // The last two numbers are the right and bottom edges, not a width and height: 5 on both left
    // and right shifts the button at the same width, and 10 on the bottom alone makes it taller.
    m_dialog.MoveControl(1031, rect.left + 5, rect.top, rect.right + 5, rect.bottom + 10);
    const CRect moved = m_dialog.GetControlRect(1031);
    EXPECT_EQ(moved, CRect(rect.left + 5, rect.top, rect.right + 5, rect.bottom + 10));
    EXPECT_EQ(m_dialog.GetControlRect(4242), CRect()) << "no control, no rectangle";
    // Nothing to compare for a missing control: both calls just have to return.
    m_dialog.MoveControl(4242, 0, 0, 1, 1);
    m_dialog.InvalidateControl(4242);
}

TEST_F(DialogFixture, DefaultButtonById) {
    EXPECT_EQ(m_dialog.GetDefaultButton(), IDOK);
    m_dialog.SetDefaultButton(1031);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1031);
    // The button type is a number in the low bits of the style, not a flag, so it is compared
    // under the mask; BS_PUSHBUTTON is 0 and could not be tested as a bit. The old default must
    // lose its style too, or two buttons would look like the default.
    EXPECT_EQ(Item(1031)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(Item(IDOK)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
    m_dialog.SetDefaultButton(4242);
    EXPECT_EQ(m_dialog.GetDefaultButton(), 1031) << "no such control: nothing changes";
}

} // namespace
