// The program's own number formats: a real number that prints as zero
// prints without a sign, whatever the conversion, width or precision, and
// every other number prints as printf prints it.
#include <gtest/gtest.h>

#include <string>

#include "controls/message_format.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"

namespace {

TEST(StringPrintf, AValueThatRoundsToZeroPrintsWithoutASign) {
    const struct {
        std::string printed, expected;
    } cases[] = {
        // Rounded to zero at the precision: no sign, the width kept.
        {StringPrintf("%.2f", -0.001), "0.00"},
        {StringPrintf("%5.2f", -0.004), " 0.00"},
        {StringPrintf("X = %8.2f m", -0.0049), "X =     0.00 m"},
        {StringPrintf("%-6.1f|", -0.04), "0.0   |"},
        {StringPrintf("%.0f", -0.4), "0"},
        {StringPrintf("%f", -1e-7), "0.000000"},
        {StringPrintf("%.2f", -0.0), "0.00"},
        {StringPrintf("%.2f", -0.001f), "0.00"},
        // Precision from an argument, and a real after other arguments.
        {StringPrintf("%1.*f", 2, -0.001), "0.00"},
        {StringPrintf("%*.*f", 6, 3, -0.0002), " 0.000"},
        {StringPrintf("%s %d %.2f", "x", 3, -0.001), "x 3 0.00"},
        {StringPrintf("%%%.2f", -0.001), "%0.00"},
        {StringPrintf("(%.2f, %.2f)", -0.001, -0.002), "(0.00, 0.00)"},
        // Exponent and general notations print zero only for zero.
        {StringPrintf("%.1e", -0.0), "0.0e+00"},
        {StringPrintf("%g", -0.0), "0"},
        {StringPrintf("%.1e", -1e-30), "-1.0e-30"},
        {StringPrintf("%.2g", -0.0001), "-0.0001"},
        // What does not round to zero keeps its sign.
        {StringPrintf("%.2f", -0.005), "-0.01"},
        {StringPrintf("%.2f", -0.0051), "-0.01"},
        {StringPrintf("%f", -1e-6), "-0.000001"},
        {StringPrintf("%.2f", -12.5), "-12.50"},
        {StringPrintf("%1.*f", 4, -0.001), "-0.0010"},
        {StringPrintf("%d", -0), "0"},
        {StringPrintf("%d", -3), "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.printed, c.expected);
}

// The same for the texts filled from the message table, and for the result
// values and coordinates of the report.
TEST(StringPrintf, MessagesAndResultValuesPrintZeroWithoutASign) {
    EXPECT_EQ(FormatMessageText("X = %.2f m, Y = %.2f m", {-0.001, -0.3}),
              "X = 0.00 m, Y = -0.30 m");
    EXPECT_EQ(FormatMessageText("%.*f", {1, -0.01}), "0.0");
    const CValueFormatter f(250.0f);
    EXPECT_EQ(f.FormatTwoDecimals(-0.0001), "0.00");
    EXPECT_EQ(f.FormatOneDecimal(-0.04), "0.0");
    EXPECT_EQ(f.FormatAverage(-0.2), "     0");
    EXPECT_EQ(f.FormatAverage(-0.6), "    -1");
}

} // namespace
