// Typed formatting of message texts: matching conversions print as printf
// would, mismatches print literally, and the result stays bounded.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/message_format.h"

namespace {

struct FormatCase {
    const char* name;
    const char* format;
    std::vector<MessageArg> args;
    std::string expected;
    bool matched;
};

// Cases print as their name in test listings.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormat, PrintsMatchesAndCopiesMismatches) {
    const FormatCase& c = GetParam();
    bool matched = !c.matched;
    EXPECT_EQ(FormatMessageText(c.format, c.args, kMaxMessageLength, &matched), c.expected);
    EXPECT_EQ(matched, c.matched);
}

const FormatCase kFormatCases[] = {
    {"file_and_number",
     "Texttable %s line %d no quotes",
     {"t.ERR", 12},
     "Texttable t.ERR line 12 no quotes",
     true},
    {"percent_escape_and_plain_percent_at_end", "100%% of 50%", {}, "100% of 50%", false},
    {"width_precision_flags",
     "[%5.1f|%-4d|%+d|%05d]",
     {kPi, 7, 3, 42},
     "[  3.1|7   |+3|00042]",
     true},
    {"text_where_number_expected", "%d files in %s", {"a.txt", 3}, "%d files in %s", false},
    {"number_where_text_expected", "File %s doesn't exist", {79}, "File %s doesn't exist", false},
    {"integer_where_real_expected", "%.1f lx", {5}, "%.1f lx", false},
    {"real_where_integer_expected", "%d", {2.5}, "%d", false},
    {"more_conversions_than_arguments", "%s and %s", {"one"}, "one and %s", false},
    {"extra_arguments_ignored", "%d", {1, 2, "x"}, "1", true},
    {"mismatch_keeps_later_positions", "%d %s", {"x", "y"}, "%d y", false},
    {"write_count_never_written", "a%nb", {7}, "a%nb", false},
    {"pointer_printed_literally", "%p", {"x"}, "%p", false},
    {"positional_printed_literally", "%1$s", {"x"}, "%1$s", false},
    {"unknown_conversion", "%k%y", {1}, "%k%y", false},
    {"huge_width_refused", "%99999999999d", {1}, "%99999999999d", false},
    {"star_width_and_precision", "[%*d|%.*s]", {5, 42, 2, "abcdef"}, "[   42|ab]", true},
    {"star_width_needs_integer", "%*d", {"x", 42}, "%*d", false},
    {"negative_star_width_left_aligns", "[%*d]", {-4, 7}, "[7   ]", true},
    {"int64_printed_whole", "%d", {5000000000LL}, "5000000000", true},
    {"uint64_max", "%u", {ULLONG_MAX}, "18446744073709551615", true},
    {"negative_int_as_hex_is_32_bit", "%x", {-1}, "ffffffff", true},
    {"negative_long_as_hex_is_64_bit", "%lx", {-1}, "ffffffffffffffff", true},
    {"short_modifier_cuts", "%hd", {70000}, "4464", true},
    {"char_from_integer", "%c%c", {'O', 75}, "OK", true},
    {"exponent_and_general", "%.2e %g", {12345.0, 0.0001}, "1.23e+04 0.0001", true},
    {"text_with_precision", "%.3s", {std::string("abcdef")}, "abc", true},
    {"null_text", "%s", {static_cast<const char*>(nullptr)}, "(null)", true},
};

INSTANTIATE_TEST_SUITE_P(Controls, MessageFormat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageFormat, CutsAtMaximumLength) {
    const std::string longName(300, 'n');
    const std::string out = FormatMessageText("File %s doesn't exist", {longName});
    ASSERT_EQ(out.size(), kMaxMessageLength);
    EXPECT_EQ(out.substr(0, 5), "File ");
    EXPECT_EQ(out.back(), 'n');
    // A wide field is cut as well, and a short limit is honoured.
    EXPECT_EQ(FormatMessageText("%1000d", {1}).size(), kMaxMessageLength);
    EXPECT_EQ(FormatMessageText("abcdef", {}, 3), "abc");
    EXPECT_EQ(FormatMessageText("%s", {"abcdef"}, 4), "abcd");
}

} // namespace
