// The numeric edit: the order of its checks and their messages, rounding
// when it loses the focus, the characters typing and pasting refuse, signs
// and decimal points placed by typing, and stepping by its spin control.
#include <gtest/gtest.h>

#include <climits>

#include "controls/tests/controls_dialog.h"
#include "platform/clipboard.h"

using orv::testing::BeepCount;
using orv::testing::PressKey;
using orv::testing::TypeText;

namespace {

class NumEdits : public DialogFixture {
protected:
    COrvNumEdit& Edit() { return m_dialog.height; }
    // The user types the text into the emptied edit.
    void UserTypes(const char* text) {
        Edit().SetFocus();
        Edit().SetWindowText("");
        TypeText(text);
    }
};

struct ValidateCase {
    const char* name;
    const char* minimum;
    const char* maximum;
    BOOL minimumInclusive, maximumInclusive;
    int decimals;
    BOOL emptyAllowed;
    const char* text;
    bool valid;
    const char* message; // "" for none
};

class NumEditValidate : public NumEdits, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(NumEditValidate, ChecksInOrder) {
    const ValidateCase& c = GetParam();
    Edit().SetRange(c.minimum, c.maximum, c.minimumInclusive, c.maximumInclusive, 4, c.decimals,
                    c.emptyAllowed);
    Edit().SetWindowText(c.text);
    EXPECT_EQ(Edit().Validate(TRUE), c.valid);
    const std::vector<std::string> shown = TakeMessages();
    if (*c.message) {
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        EXPECT_EQ(FocusId(), 1003) << "the focus goes to the edit";
    } else {
        EXPECT_TRUE(shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, NumEditValidate,
    ::testing::Values(
        ValidateCase{"reflectance_above", "0.0", "0.95", TRUE, TRUE, 2, FALSE, "0.96", false,
                     "252 0.00 0.95"},
        ValidateCase{"range_before_decimals", "0.0", "0.95", TRUE, TRUE, 2, FALSE, "0.951", false,
                     "252 0.00 0.95"},
        ValidateCase{"too_many_decimals", "0.0", "0.95", TRUE, TRUE, 2, FALSE, "0.125", false,
                     "250 2"},
        ValidateCase{"inside", "0.0", "0.95", TRUE, TRUE, 2, FALSE, "0.5", true, ""},
        ValidateCase{"letters", "0.0", "0.95", TRUE, TRUE, 2, FALSE, "0.5a", false, "251"},
        ValidateCase{"empty_not_allowed", "0.0", "0.95", TRUE, TRUE, 2, FALSE, "", false, "251"},
        ValidateCase{"blank_allowed", "0.0", "0.95", TRUE, TRUE, 2, TRUE, "  ", true, ""},
        ValidateCase{"on_inclusive_bound", "-1000", "1000", TRUE, TRUE, 2, FALSE, "1000.00", true,
                     ""},
        ValidateCase{"maximum_exclusive", "-1000", "1000", TRUE, FALSE, 2, FALSE, "1000", false,
                     "253 -1000.00 1000.00"},
        ValidateCase{"minimum_exclusive", "-1000", "1000", FALSE, TRUE, 1, FALSE, "-1000", false,
                     "254 -1000.0 1000.0"},
        ValidateCase{"both_exclusive", "0", "90", FALSE, FALSE, 0, FALSE, "90", false, "255 0 90"},
        ValidateCase{"minimum_only_exclusive", "0", "", FALSE, TRUE, 2, FALSE, "0", false,
                     "257 0.00"},
        ValidateCase{"minimum_only_inclusive", "1.5", "", TRUE, TRUE, 2, FALSE, "1.4", false,
                     "256 1.50"},
        ValidateCase{"maximum_only_inclusive", "", "360", TRUE, TRUE, 1, FALSE, "361", false,
                     "258 360.0"},
        ValidateCase{"maximum_only_exclusive", "", "360", TRUE, FALSE, 1, FALSE, "360", false,
                     "259 360.0"},
        ValidateCase{"bound_with_more_decimals", "0.125", "1", TRUE, TRUE, 2, FALSE, "0.1", false,
                     "252 0.125 1.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumEdits, WithoutARangeOneCharacterAndNoMessage) {
    UserTypes("12");
    EXPECT_EQ(Edit().GetWindowText(), "1");
    EXPECT_FALSE(Edit().Validate(TRUE));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(NumEdits, RoundsHalfAwayFromZeroWhenTheFocusLeaves) {
    Edit().SetRange("0.0", "0.95", TRUE, TRUE, 1, 2, FALSE);
    UserTypes("0.955");
    m_dialog.FocusControl(1001);
    EXPECT_EQ(Edit().GetWindowText(), "0.96");
    Edit().SetWindowText("0.5");
    Edit().SetFocus();
    m_dialog.FocusControl(1001);
    EXPECT_EQ(Edit().GetWindowText(), "0.5") << "fewer decimals stay";
    Edit().SetWindowText("x.125");
    Edit().SetFocus();
    m_dialog.FocusControl(1001);
    EXPECT_EQ(Edit().GetWindowText(), "x.125") << "not a number: stays";
}

struct TypingCase {
    const char* name;
    const char* minimum;
    const char* maximum;
    int decimals;
    const char* typed;
    const char* result;
    int beeps;
};

class NumEditTyping : public NumEdits, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NumEditTyping, FiltersAndPlacesCharacters) {
    const TypingCase& c = GetParam();
    Edit().SetRange(c.minimum, c.maximum, TRUE, TRUE, 4, c.decimals, FALSE);
    const int beeps = BeepCount();
    UserTypes(c.typed);
    EXPECT_EQ(Edit().GetWindowText(), c.result);
    EXPECT_EQ(BeepCount() - beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, NumEditTyping,
    ::testing::Values(TypingCase{"no_minus_above_zero", "0.0", "0.95", 2, "-0.5", "0.5", 1},
                      TypingCase{"no_letters", "0.0", "0.95", 2, "0a.b5", "0.5", 2},
                      TypingCase{"minus_moves_to_front", "-1000", "1000", 2, "12-", "-12", 0},
                      TypingCase{"plus_replaces_minus", "-1000", "1000", 2, "12-+", "+12", 0},
                      TypingCase{"no_plus_without_positive_maximum", "0", "", 2, "+1", "1", 1},
                      TypingCase{"point_moves_to_caret", "0", "100", 2, "1.5.", "15.", 0},
                      TypingCase{"no_point_without_decimals", "0", "100", 0, "1.5", "15", 1},
                      TypingCase{"text_limit", "0", "100", 1, "1234567890123", "123456789012", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumEdits, PlacementCheckRefusesASecondPointAndAnInnerSign) {
    Edit().SetRange("-10", "10", TRUE, TRUE, 2, 2, FALSE);
    Edit().SetWindowText("1.5");
    Edit().SetSel(3, 3);
    EXPECT_EQ(Edit().CheckCharAtCaret('.'), 2);
    EXPECT_EQ(Edit().CheckCharAtCaret('-'), 2);
    Edit().SetSel(0, 3);
    EXPECT_EQ(Edit().CheckCharAtCaret('.'), 0) << "the point is in the selection";
    EXPECT_EQ(Edit().CheckCharAtCaret('-'), 0);
}

TEST_F(NumEdits, NoDigitInFrontOfTheSign) {
    Edit().SetRange("-1000", "1000", TRUE, TRUE, 4, 2, FALSE);
    UserTypes("-5");
    Edit().SetSel(0, 0);
    const int beeps = BeepCount();
    TypeText("1");
    EXPECT_EQ(Edit().GetWindowText(), "-5");
    EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(NumEdits, PasteIsFilteredLikeTyping) {
    Edit().SetRange("0.0", "100", TRUE, TRUE, 3, 2, FALSE);
    SetClipboardText("-1a2.5\n7");
    Edit().SetFocus();
    Edit().SetWindowText("");
    const int beeps = BeepCount();
    PressKey('V', false, true);
    EXPECT_EQ(Edit().GetWindowText(), "12.5");
    EXPECT_EQ(BeepCount(), beeps + 1) << "one beep for the whole paste";
}

TEST_F(NumEdits, ValuesWrittenWithTheDecimalsAndReadHeldInRange) {
    Edit().SetRange("-1000", "1000", TRUE, TRUE, 4, 2, FALSE);
    Edit().SetDouble(2.345);
    EXPECT_EQ(Edit().GetWindowText(), "2.35");
    // A coordinate a hair below zero shows as zero, without a sign.
    Edit().SetFloat(-0.001f);
    EXPECT_EQ(Edit().GetWindowText(), "0.00");
    Edit().SetDouble(-0.007);
    EXPECT_EQ(Edit().GetWindowText(), "-0.01");
    Edit().SetInt(-7);
    EXPECT_EQ(Edit().GetShort(), -7);
    Edit().SetWindowText("1.75");
    EXPECT_FLOAT_EQ(Edit().GetFloat(), 1.75f);
    EXPECT_EQ(Edit().GetInt(), 1);
    // Text the program wrote past the digits: the C conversion would overflow.
    Edit().SetWindowText("99999999999999999999");
    EXPECT_EQ(Edit().GetInt(), INT_MAX);
    EXPECT_EQ(Edit().GetLong(), LONG_MAX);
    Edit().SetWindowText("-99999999999");
    EXPECT_EQ(Edit().GetInt(), INT_MIN);
    Edit().SetWindowText("");
    EXPECT_EQ(Edit().GetDouble(), 0.0);
}

// Bounds given as numbers are the float constants a reader holds values
// to, written with the edit's decimals: 0.95f (0.9499999881) takes "0.95"
// and refuses "0.96"; 99999.99f (99999.9921875) takes "99999.99".
TEST_F(NumEdits, ValueRangeWritesTheBoundsWithTheDecimals) {
    const struct {
        const char* name;
        float low, high;
        int digits, decimals;
        BOOL lowTaken, highTaken;
        const char* text;
        bool inside;
    } cases[] = {
        {"reflectance_at_its_top", 0.0f, 0.95f, 1, 2, TRUE, TRUE, "0.95", true},
        {"reflectance_above", 0.0f, 0.95f, 1, 2, TRUE, TRUE, "0.96", false},
        {"price_at_its_top", 0.0f, 99999.99f, 5, 2, TRUE, TRUE, "99999.99", true},
        {"price_above", 0.0f, 99999.99f, 5, 2, TRUE, TRUE, "100000.00", false},
        {"at_a_left_out_bound", 0.0f, 10000.0f, 4, 2, FALSE, FALSE, "0.00", false},
        {"next_inside_a_left_out_bound", 0.0f, 10000.0f, 4, 2, FALSE, FALSE, "0.01", true},
        {"below_a_negative_bound", -1000.0f, 1000.0f, 4, 2, TRUE, TRUE, "-1000.01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Edit().SetValueRange(c.low, c.high, c.lowTaken, c.highTaken, c.digits, c.decimals, FALSE);
        EXPECT_EQ(Edit().InRange(c.text) != 0, c.inside);
    }
}

class SpinSteps : public NumEdits {
protected:
    void SetUp() override {
        NumEdits::SetUp();
        Edit().SetRange("0", "10", TRUE, TRUE, 2, 1, FALSE);
        Edit().SetStep("0.5");
        Edit().SetWindowText("9.5");
    }
    void ClickUp() { orv::testing::ClickAt(&m_dialog.spin, 2, 1); }
    void ClickDown() {
        CRect r;
        m_dialog.spin.GetClientRect(&r);
        orv::testing::ClickAt(&m_dialog.spin, 2, r.bottom - 2);
    }
};

TEST_F(SpinSteps, StepsStopAtTheRange) {
    ClickUp();
    EXPECT_EQ(Edit().GetWindowText(), "10.0");
    ClickUp();
    EXPECT_EQ(Edit().GetWindowText(), "10.0") << "rewritten unchanged";
    ClickDown();
    EXPECT_EQ(Edit().GetWindowText(), "09.5") << "the digits of the exact difference";
    Edit().SetFocus();
    PressKey(VK_DOWN);
    EXPECT_EQ(Edit().GetWindowText(), "09.0") << "the buddy's arrow keys step too";
}

TEST_F(SpinSteps, CountsStepSeveralTimesAndStopAtABound) {
    Edit().Step(3);
    EXPECT_EQ(Edit().GetWindowText(), "10.0");
    Edit().SetWindowText("0.5");
    Edit().Step(-4);
    EXPECT_EQ(Edit().GetWindowText(), "0.0");
}

TEST_F(SpinSteps, StepIsKeptOnlyWhenPositive) {
    Edit().SetStep("-1");
    Edit().SetStep("0");
    Edit().SetStep("abc");
    Edit().Step(1);
    EXPECT_EQ(Edit().GetWindowText(), "10.0") << "the step stayed 0.5";
    Edit().SetWindowText("five");
    Edit().Step(1);
    EXPECT_EQ(Edit().GetWindowText(), "five") << "not a number: nothing";
}

TEST_F(SpinSteps, ADisabledSpinDoesNothing) {
    m_dialog.SetControlState(1004, 2);
    ClickUp();
    m_dialog.SetControlState(1004, 1);
    ClickUp();
    EXPECT_EQ(Edit().GetWindowText(), "9.5");
}

TEST_F(SpinSteps, ASpinWithoutANumericBuddyRefusesToMove) {
    COrvSpinButtonCtrl other;
    other.SubclassDlgItem(1007, &m_dialog);
    orv::testing::ClickAt(&other, 2, 1);
    EXPECT_EQ(other.GetPos(), 0);
    m_dialog.spin.SetBuddy(nullptr);
    ClickUp();
    EXPECT_EQ(m_dialog.spin.GetPos(), 0);
    EXPECT_EQ(Edit().GetWindowText(), "9.5");
}

} // namespace
