// Fitting a paste into a text edit: the clipboard's lines up to the
// length, line and line-count limits, with the characters before and after
// the selection on their lines; and why a paste that takes nothing fails.
#include <gtest/gtest.h>

#include <string>

#include "controls/text_paste.h"

namespace {

// The remarks of the project information: 620 characters, 10 lines of 60.
TextEditLimits Remarks(int maxLength = 620, int lineLength = 60, int lines = 10) {
    // The defaults can be replaced to reach one limit at a time. As the "no limits" case shows, 0
    // for the two lengths and -1 for the lines switch a limit off.
    TextEditLimits limits;
    limits.maxLength = maxLength;
    limits.multiLine = true;
    limits.maxLineLength = lineLength;
    limits.maxLines = lines;
    return limits;
}

TextEditLimits SingleLine(int maxLength) {
    TextEditLimits limits;
    limits.maxLength = maxLength;
    // With one line the line limit equals the length limit, so neither can be reached before the
    // other.
    limits.maxLineLength = maxLength;
    limits.noLeadingBlanks = true;
    return limits;
}

// Joins the lines with "\r\n" and puts no break after the last one. Each line has its own letter,
// starting again at 'a' after 26. Lines(10, 5) has 7 characters from one line start to the next,
// so offset 14 is the start of the third line.
std::string Lines(int count, int length) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\r\n" : "") +
                std::string(static_cast<size_t>(length), static_cast<char>('a' + i % 26));
    return text;
}

// One paste: clip replaces the characters of text from start up to, but not including, end. For
// equal values nothing is selected and they give the caret.
struct Case {
    const char* what;
    std::string text;
    int start, end;
    std::string clip;
    TextEditLimits limits;
    std::string insert;
    bool leftOut;
    TextPasteRefusal refusal;
};

TEST(TextPaste, FitsTheClipboardIntoTheLimits) {
    using R = TextPasteRefusal;
    // The second line starts at offset 12, after ten characters and a line break of two. Offset 15
    // is therefore in the middle of "second" and 18 is the end of the text.
    const std::string two = "first line\r\nsecond";
    // Some of the sums: with 55 characters on a line of 60, five more fit, wherever the caret
    // stands on it. When a paste contains a break, the tail moves to its last line: 45 + 14 = 59
    // on the first and 50 + 5 = 55 on the second, so both fit. Eight lines take only two further
    // breaks before they are ten.
    const Case cases[] = {
        {"a paste on the second line", two, 15, 15, "PASTED", Remarks(), "PASTED", false, R::None},
        {"lines in any line-end form become the edit's", two, 18, 18, "one\ntwo\r\nthree\rfour",
         Remarks(), "one\r\ntwo\r\nthree\r\nfour", false, R::None},
        {"a paste that starts with a line break", two, 18, 18, "\nnext line", Remarks(),
         "\r\nnext line", false, R::None},
        {"tabs and control characters are not typed", two, 0, 0,
         "a\tb\x01"
         "c",
         Remarks(), "abc", true, R::None},
        {"a line is cut where the caret's line is full", std::string(55, 'x'), 55, 55, "0123456789",
         Remarks(), "01234", true, R::None},
        {"the characters after the caret stay on the line", std::string(55, 'x'), 50, 50,
         "0123456789", Remarks(), "01234", true, R::None},
        {"they go on to the last line pasted", std::string(50, 'x'), 45, 45,
         "01234567890123\r\n" + std::string(50, 'y'), Remarks(),
         "01234567890123\r\n" + std::string(50, 'y'), false, R::None},
        {"a selection's characters make room", std::string(60, 'x'), 10, 20, "0123456789AB",
         Remarks(), "0123456789", true, R::None},
        {"characters, not bytes, fill a line", std::string(58, 'x'), 58, 58, "\u00E9\u20AC\u00E9",
         Remarks(), "\u00E9\u20AC", true, R::None},
        {"the lines stop at ten", Lines(8, 5), 0, 0, "p\r\nq\r\nr\r\ns", Remarks(), "p\r\nq\r\nr",
         true, R::None},
        {"a selection over lines gives them back", Lines(10, 5), 0, 14, "p\r\nq\r\nr", Remarks(),
         "p\r\nq\r\nr", false, R::None},
        {"the length limit counts a line break as two", "", 0, 0, "abc\r\ndef", Remarks(7),
         "abc\r\nde", true, R::None},
        {"no limits", Lines(3, 70), 3, 3, Lines(20, 80), Remarks(0, 0, -1), Lines(20, 80), false,
         R::None},
        {"a single-line edit takes the first line", "", 0, 0, "abc\r\ndef", SingleLine(20), "abc",
         true, R::None},
        {"up to the field's length", "", 0, 0, " ab\tcdef\nxyz", SingleLine(5), "abcde", true,
         R::None},
        {"no blanks before the first character", "  ", 2, 2, "  ab", SingleLine(20), "ab", true,
         R::None},
        {"blanks after text are taken", "x", 1, 1, "  ab", SingleLine(20), "  ab", false, R::None},
        // Refused: nothing taken.
        {"an empty clipboard", two, 0, 0, "", Remarks(), "", false, R::NoText},
        {"a full line", std::string(60, 'x'), 60, 60, "abc", Remarks(), "", true, R::LineFull},
        {"a full line before the caret's tail", std::string(60, 'x'), 30, 30, "abc", Remarks(), "",
         true, R::LineFull},
        {"a full text", Lines(10, 60), 10, 10, "abc", Remarks(610, 60, 10), "", true, R::TextFull},
        {"ten lines and a break first", Lines(10, 5), 62, 62, "\r\nabc", Remarks(), "", true,
         R::LinesFull},
        {"a single line full", "abcde", 5, 5, "f", SingleLine(5), "", true, R::TextFull},
        {"only what cannot be typed", "", 0, 0, "\t\t", SingleLine(5), "", true, R::NothingTaken},
        {"an empty first line in a single-line edit", "", 0, 0, "\nabc", SingleLine(5), "", true,
         R::NothingTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextPasteFit fit = FitTextPaste(c.text, c.start, c.end, c.clip, c.limits);
        EXPECT_EQ(fit.insert, c.insert);
        EXPECT_EQ(fit.refusal, c.refusal);
        // leftOut is compared only when something was taken. For a refused paste the refusal
        // itself is the result, and the row's value isn't looked at.
        if (c.refusal == R::None) {
            EXPECT_EQ(fit.leftOut, c.leftOut);
        }
    }
}

// Whatever is taken leaves a text within every limit.
TEST(TextPaste, TheResultStaysWithinTheLimits) {
    // Small limits, so that the clips run into them: Lines(6, 20) is too long in its lines and has
    // too many of them, and the clip of bare breaks tests the line count alone.
    const TextEditLimits limits = Remarks(100, 12, 4);
    const std::string clips[] = {Lines(6, 20), Lines(2, 5), "\r\n\r\n\r\n\r\n\r\n", "abc"};
    const std::string texts[] = {"", Lines(2, 10), Lines(4, 3), "short"};
    for (const std::string& text : texts)
        for (const std::string& clip : clips)
            for (int at = 0; at <= static_cast<int>(text.size()); ++at) {
                // Skips the place between '\r' and '\n', since a caret can't stand inside a line
                // break.
                if (at > 0 && text[static_cast<size_t>(at) - 1] == '\r')
                    continue;
                const TextPasteFit fit = FitTextPaste(text, at, at, clip, limits);
                std::string result = text;
                result.insert(static_cast<size_t>(at), fit.insert);
                // Measures the result independently of the fitting code. A text without breaks is
                // already one line, so the count starts at 1.
                int lines = 1, line = 0;
                for (size_t i = 0; i < result.size(); ++i) {
                    // At the last character compare looks at just that one, so it neither matches
                    // nor reads past the end.
                    if (result.compare(i, 2, "\r\n") == 0) {
                        ++lines;
                        line = 0;
                        // Steps over the '\n' as well, so that it isn't counted as a character of
                        // the new line.
                        ++i;
                        continue;
                    }
                    // Counts bytes, which equal characters here because the texts and clips are
                    // plain ASCII.
                    ++line;
                    EXPECT_LE(line, 12) << text << " + " << clip << " at " << at;
                }
                EXPECT_LE(lines, 4) << text << " + " << clip << " at " << at;
                EXPECT_LE(result.size(), 100u);
            }
}

} // namespace
