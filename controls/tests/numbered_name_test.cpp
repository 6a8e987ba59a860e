// Default names of new objects and the extension test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "controls/numbered_name.h"

namespace {

// Checks how a name gets its next trailing number within a length limit and how a name's extension
// is matched without regard to case. The numbering cases are rows of a table that one
// parameterized test runs, comparing the return value, the resulting text and its length. The
// extension checks are plain calls that share nothing with the table.
struct NameCase {
    const char* name;
    std::string given;
    int16_t maxLength;
    std::string expected;
    bool ok;
};

// Cases print as their name in test listings.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class NextName : public ::testing::TestWithParam<NameCase> {};

TEST_P(NextName, IncrementsTheTrailingNumberWithinTheLength) {
    const NameCase& c = GetParam();
    // No row expects this text, so a call that leaves the result untouched fails, in the refused
    // cases too, which expect "<>".
    std::string result = "unchanged";
    EXPECT_EQ(NextNumberedName(result, c.given, c.maxLength), c.ok);
    EXPECT_EQ(result, c.expected);
    // Some refused rows have a maximum of 1, 0 or -1 but still yield the two characters "<>",
    // hence the floor of 2.
    EXPECT_LE(static_cast<int>(result.size()), std::max<int>(c.maxLength, 2));
}

// Growing digits push out prefix letters: 19 letters and 9 become 18 letters and 10, still 20
// characters.
const NameCase kNameCases[] = {
    {"lamp3", "Lamp3", 20, "Lamp4", true},
    {"no_number_gets_1", "Grid", 20, "Grid1", true},
    {"carry_to_two_digits", "Lum09", 20, "Lum10", true},
    {"leading_zeros_dropped", "Lum007", 20, "Lum8", true},
    {"full_name_loses_last_prefix_letter", std::string(19, 'L') + "9", 20,
     std::string(18, 'L') + "10", true},
    {"nine_nines_carry_to_ten_digits", "X999999999", 25, "X1000000000", true},
    {"nine_zeros_fail", "X000000000", 25, "<>", false},
    {"only_last_nine_digits_count", "A1234567890", 25, "A1234567891", true},
    {"maximum_zero_fails", "Grid", 0, "<>", false},
    {"number_longer_than_maximum_fails", "A9", 1, "<>", false},
    {"empty_name_maximum_zero_fails", "", 0, "<>", false},
    {"negative_maximum_fails", "A1", -1, "<>", false},
    {"name_longer_than_maximum_is_cut", "Luminaire arrangement 4", 20, "Luminaire arrangeme5",
     true},
    {"largest_name_length", std::string(25, 'N') + "999999999", 25,
     std::string(15, 'N') + "1000000000", true},
    {"empty_name", "", 24, "1", true},
};

INSTANTIATE_TEST_SUITE_P(Controls, NextName, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HasExtension, ComparesTheLastExtensionWithoutCase) {
    EXPECT_TRUE(HasExtension("plan.DLG", "dlg"));
    EXPECT_TRUE(HasExtension("a.b.Dlg", "DLG"));
    // A name without a dot is compared whole.
    EXPECT_TRUE(HasExtension("plan", "PLAN"));
    EXPECT_FALSE(HasExtension("plan.dl", "DLG"));
    EXPECT_FALSE(HasExtension("plan.DLGX", "DLG"));
    EXPECT_FALSE(HasExtension("OVI_UK.ERR.bak", "ERR"));
    EXPECT_TRUE(HasExtension("name.", ""));
}

} // namespace
