// Decimal number texts: recognition, exact arithmetic, comparison, rounding
// and padding, all on texts and with the leading and trailing zeros kept.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/decimal_text.h"

namespace {

// Each value selects one branch of the switch in the test below, and with it the fields of a case
// that are read. The switch has no default, so a value added here without a branch there would
// check nothing and still pass.
enum class Op { IsNumber, Add, Subtract, Round, Pad, Less, Greater, AtMostDecimals, Negate };

// Rows fill the fields by position, so a field that an operation does not read still needs a
// filler: "", 0 or false. The false that ends an Add or Pad row expects nothing.
struct DecimalCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and hold only
    // letters, digits and underscores: -0.5 is spelled minus_0_5.
    const char* name;
    Op op;
    std::string a;
    std::string b;    // second operand
    int n;            // decimals for Round, Pad and AtMostDecimals
    std::string text; // expected text (arithmetic, Round, Pad, Negate)
    // For Round this is the return value: true where decimals were dropped, false where the text
    // stays as it was, as with "2.3" rounded to 2.
    bool flag;        // expected result (tests, comparisons, Round)
};

// Cases print as their name in test listings.
void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << c.name;
}

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, GivesTheExactResult) {
    const DecimalCase& c = GetParam();
    std::string text = c.a;
    // A marker that no sum could produce. Adding "abc" and "1" must leave it standing, which shows
    // that a refused operand does not touch the output.
    std::string result = "unchanged";
    switch (c.op) {
    // Blanks around the number are accepted but not inside it, and one digit on either side of the
    // point is enough: "+3." and ".25" pass, "-." does not.
    case Op::IsNumber:
        EXPECT_EQ(IsDecimalNumber(c.a), c.flag);
        return;
    case Op::AtMostDecimals:
        EXPECT_EQ(HasAtMostDecimals(c.a, c.n), c.flag);
        return;
    // False also when an operand is not a number, so false from both comparisons does not prove
    // equality. Trailing zeros do not count ("2" equals "2.00"), but the sign of zero does: "-0"
    // is less than "0".
    case Op::Less:
        EXPECT_EQ(DecimalLess(c.a, c.b), c.flag);
        return;
    case Op::Greater:
        EXPECT_EQ(DecimalGreater(c.a, c.b), c.flag);
        return;
    // The longer fraction sets the decimals of the sum: -1.25 and -0.8 add as 1.25 + 0.80 and give
    // "-2.05". A carry may lengthen the integer part, as 9.99 + 0.01 gives "10.00".
    case Op::Add:
        DecimalAdd(c.a, c.b, result);
        EXPECT_EQ(result, c.text);
        return;
    // Compared as text, so the width counts: "10" less "1" is "09", not "9".
    case Op::Subtract:
        DecimalSubtract(c.a, c.b, result);
        EXPECT_EQ(result, c.text);
        return;
    // Halves go away from zero, so "-2.5" to 0 decimals gives "-3", and a carry can run through
    // the whole text: "9.995" to 2 gives "10.00".
    case Op::Round:
        EXPECT_EQ(RoundDecimals(text, c.n), c.flag);
        EXPECT_EQ(text, c.text);
        return;
    // Padding only lengthens: "5" to 2 decimals becomes "5.00", while "0.125" keeps its third
    // decimal.
    case Op::Pad:
        PadDecimals(text, c.n);
        EXPECT_EQ(text, c.text);
        return;
    // A negative text loses its sign without gaining a plus, and its leading zeros stay: "-007"
    // becomes "007".
    case Op::Negate:
        NegateDecimal(text);
        EXPECT_EQ(text, c.text);
        return;
    }
}

// Expected texts are exact, zeros included. Each group also holds inputs that must be refused or
// left alone, so a change in what counts as a number shows up beyond the recognition rows.
const DecimalCase kDecimalCases[] = {
    // Recognition.
    {"number_12", Op::IsNumber, "12", "", 0, "", true},
    {"number_minus_0_5", Op::IsNumber, "-0.5", "", 0, "", true},
    {"number_plus_3_point", Op::IsNumber, "+3.", "", 0, "", true},
    {"number_point_25", Op::IsNumber, ".25", "", 0, "", true},
    {"number_007", Op::IsNumber, "007", "", 0, "", true},
    {"number_with_blanks", Op::IsNumber, " \t-0.5  ", "", 0, "", true},
    {"not_empty", Op::IsNumber, "", "", 0, "", false},
    {"not_blanks", Op::IsNumber, "   ", "", 0, "", false},
    {"not_lone_plus", Op::IsNumber, "+", "", 0, "", false},
    {"not_lone_point", Op::IsNumber, ".", "", 0, "", false},
    {"not_sign_and_point", Op::IsNumber, "-.", "", 0, "", false},
    {"not_two_points", Op::IsNumber, "1.2.3", "", 0, "", false},
    {"not_exponent", Op::IsNumber, "1e5", "", 0, "", false},
    {"not_comma", Op::IsNumber, "1,5", "", 0, "", false},
    {"not_two_signs", Op::IsNumber, "+-1", "", 0, "", false},
    {"not_inner_blank", Op::IsNumber, "1 5", "", 0, "", false},
    // Arithmetic.
    {"add_2_5_and_2_5", Op::Add, "2.5", "2.5", 0, "5.0", false},
    {"subtract_10_minus_1", Op::Subtract, "10", "1", 0, "09", false},
    {"add_9_99_and_0_01", Op::Add, "9.99", "0.01", 0, "10.00", false},
    {"add_minus_2_5_and_2_5", Op::Add, "-2.5", "2.5", 0, "0.0", false},
    {"subtract_0_5_minus_1", Op::Subtract, "0.5", "1", 0, "-0.5", false},
    {"add_point_5_and_point_5", Op::Add, ".5", ".5", 0, "1.0", false},
    {"add_two_negatives", Op::Add, "-1.25", "-0.8", 0, "-2.05", false},
    {"subtract_to_negative_with_borrow", Op::Subtract, "1.05", "2.5", 0, "-1.45", false},
    {"subtract_negative", Op::Subtract, "3", "-0.7", 0, "3.7", false},
    {"add_carry_through_integer", Op::Add, "999.9", "0.1", 0, "1000.0", false},
    {"add_not_a_number_leaves_result", Op::Add, "abc", "1", 0, "unchanged", false},
    {"subtract_not_a_number_leaves_result", Op::Subtract, "1", "1e2", 0, "unchanged", false},
    {"negate_positive", Op::Negate, "+0.95", "", 0, "-0.95", false},
    {"negate_negative", Op::Negate, "-007", "", 0, "007", false},
    {"negate_not_a_number", Op::Negate, "x", "", 0, "x", false},
    // Rounding half away from zero.
    {"round_2_345", Op::Round, "2.345", "", 2, "2.35", true},
    {"round_minus_2_345", Op::Round, "-2.345", "", 2, "-2.35", true},
    {"round_2_344", Op::Round, "2.344", "", 2, "2.34", true},
    {"round_9_995_carries", Op::Round, "9.995", "", 2, "10.00", true},
    {"round_0_955", Op::Round, "0.955", "", 2, "0.96", true},
    {"round_to_one_decimal", Op::Round, "0.05", "", 1, "0.1", true},
    {"round_short_text_unchanged", Op::Round, "2.3", "", 2, "2.3", false},
    {"round_not_a_number", Op::Round, "2.3x", "", 1, "2.3x", false},
    {"round_to_whole", Op::Round, "-2.5", "", 0, "-3", true},
    {"round_negative_decimals_refused", Op::Round, "2.5", "", -1, "2.5", false},
    // Comparison.
    {"less_2_and_2_00", Op::Less, "2", "2.00", 0, "", false},
    {"less_2_00_and_2", Op::Less, "2.00", "2", 0, "", false},
    {"greater_2_and_2_00", Op::Greater, "2", "2.00", 0, "", false},
    {"greater_007_and_7", Op::Greater, "007", "7", 0, "", false},
    {"less_minus_1_and_0_5", Op::Less, "-1", "0.5", 0, "", true},
    {"less_minus_2_and_minus_1_5", Op::Less, "-2", "-1.5", 0, "", true},
    {"less_1_05_and_1_5", Op::Less, "1.05", "1.5", 0, "", true},
    {"less_1_5_and_1_05", Op::Less, "1.5", "1.05", 0, "", false},
    {"less_minus_0_and_0", Op::Less, "-0", "0", 0, "", true},
    {"less_0_and_minus_0", Op::Less, "0", "-0", 0, "", false},
    {"greater_0_and_minus_0", Op::Greater, "0", "-0", 0, "", true},
    {"greater_minus_1_5_and_minus_2", Op::Greater, "-1.5", "-2", 0, "", true},
    {"greater_10_and_9_99", Op::Greater, "10", "9.99", 0, "", true},
    {"less_not_a_number", Op::Less, "x", "1", 0, "", false},
    {"greater_not_a_number", Op::Greater, "1", "", 0, "", false},
    // Decimals and padding.
    {"at_most_2_decimals", Op::AtMostDecimals, "0.95", "", 2, "", true},
    {"more_than_2_decimals", Op::AtMostDecimals, "0.951", "", 2, "", false},
    {"pad_5", Op::Pad, "5", "", 2, "5.00", false},
    {"pad_0_1", Op::Pad, "0.1", "", 2, "0.10", false},
    {"pad_leaves_0_125", Op::Pad, "0.125", "", 2, "0.125", false},
    {"pad_negative", Op::Pad, "-3", "", 1, "-3.0", false},
    {"pad_not_a_number", Op::Pad, "1,5", "", 2, "1,5", false},
};

// The prefix names this suite Controls/DecimalText, which keeps it apart from the plain
// DecimalText suite of the tests below; GoogleTest wants one fixture class per suite.
INSTANTIATE_TEST_SUITE_P(Controls, DecimalText, ::testing::ValuesIn(kDecimalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalText, SplitKeepsSignAndDigits) {
    std::string sign = "s", integer = "i", fraction = "f";
    ASSERT_TRUE(SplitDecimal(" +007.250 ", sign, integer, fraction));
    EXPECT_EQ(sign, "+");
    EXPECT_EQ(integer, "007");
    EXPECT_EQ(fraction, "250");
    // The strings still hold the parts of the previous number, so this shows that a missing sign
    // or integer part is cleared, not left over.
    ASSERT_TRUE(SplitDecimal(".5", sign, integer, fraction));
    EXPECT_EQ(sign, "");
    EXPECT_EQ(integer, "");
    EXPECT_EQ(fraction, "5");
    EXPECT_FALSE(SplitDecimal("1.2.3", sign, integer, fraction));
    EXPECT_EQ(fraction, "5"); // unchanged on failure
}

// Reads the separators in force without setting them, so it depends on a process whose decimal
// point is '.' and whose digit groups are split by ','.
TEST(DecimalText, LocalDecimalPointRoundTrips) {
    EXPECT_EQ(GetDecimalPoint(), '.');
    EXPECT_EQ(GetDigitGroupSeparator(), ',');
    std::string text = "12.5";
    ToLocalDecimalPoint(text);
    FromLocalDecimalPoint(text);
    EXPECT_EQ(text, "12.5");
}

} // namespace
