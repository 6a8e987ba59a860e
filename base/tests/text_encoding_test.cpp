// UTF-8 in memory, Windows-1252 in the files that store it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/text_encoding.h"

// Zero is left out, so the string holds 255 bytes. The round trip holds only if each byte, even
// the few to which Windows-1252 assigns no character, becomes one character of its own that maps
// back to it.
TEST(TextEncoding, EveryWindows1252ByteComesBackUnchanged) {
    std::string all;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Utf8FromWindows1252(all);
    EXPECT_TRUE(IsUtf8(utf8));
    EXPECT_EQ(CountCharacters(utf8), all.size());
    EXPECT_EQ(Windows1252FromUtf8(utf8), all);
}

// Bytes 0x80 to 0x9F need a table, as 0x80 becomes U+20AC, while 0xB2 and 0xFC keep their number
// as code point.
TEST(TextEncoding, Windows1252CharactersOfBothHalves) {
    EXPECT_EQ(Utf8FromWindows1252("m\xB2"), "m\u00B2");
    EXPECT_EQ(Utf8FromWindows1252("\x80 \x93x\x94 B\xFCro"), "\u20AC \u201Cx\u201D B\u00FCro");
    EXPECT_EQ(Windows1252FromUtf8("\u2013 \u00E9 \u0160"), "\x96 \xE9 \x8A");
}

TEST(TextEncoding, CharactersWindows1252LacksAreRefusedNotReplaced) {
    for (const char* text : {"\u0416\u0443\u043A.OVI", "\u65E5\u672C", "B\u00FCro \u2192", "\xFF"})
        EXPECT_FALSE(Windows1252FromUtf8(text).has_value()) << text;
}

// An empty result means the whole text fits. A broken byte is reported as U+FFFD, and its label
// leaves out the quoted character.
TEST(TextEncoding, FirstCharacterWindows1252LacksIsNamed) {
    struct Case {
        const char* text;
        std::optional<char32_t> first;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"B\u00FCro \u20AC \u0160", std::nullopt, ""},
        {"M3 \u041A\u0438\u0457\u0432", U'\u041A', "\"\u041A\" (U+041A)"},
        {"ab\u2192\u65E5", U'\u2192', "\"\u2192\" (U+2192)"},
        {"x\U0001F600", U'\U0001F600', "\"\U0001F600\" (U+1F600)"},
        {"B\xFCro", U'\uFFFD', "U+FFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstCharacterNotInWindows1252(c.text), c.first) << c.text;
        // Both functions must agree: the conversion succeeds exactly when no character is named.
        EXPECT_EQ(Windows1252FromUtf8(c.text).has_value(), !c.first.has_value()) << c.text;
        if (c.first) {
            EXPECT_EQ(CharacterLabel(*c.first), c.label);
        }
    }
}

// The lone 0xFC makes its whole string invalid UTF-8, so it is read as Windows-1252. In the last
// sequence, 0xF5 would start a code point above U+10FFFF.
TEST(TextEncoding, ValidUtf8IsKeptAndOtherBytesReadAsWindows1252) {
    EXPECT_EQ(Utf8OrWindows1252("\u0416\u0443\u043A\u20AC"), "\u0416\u0443\u043A\u20AC");
    EXPECT_EQ(Utf8OrWindows1252("B\xFCro"), "B\u00FCro");
    // Overlong forms, surrogates, a cut sequence and a stray continuation
    // byte are not UTF-8.
    for (const char* bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xE6\x97", "a\x80", "\xF5\x80\x80\x80"})
        EXPECT_FALSE(IsUtf8(bytes)) << bytes;
}

TEST(TextEncoding, CapacitiesCountCharactersAndNeverCutASequence) {
    const std::string text = "\u0416\u0443\u043A\u20AC\U0001F600x"; // 2+2+2+3+4+1 bytes
    EXPECT_EQ(CountCharacters(text), 6u);
    EXPECT_EQ(FirstCharacters(text, 0), "");
    EXPECT_EQ(FirstCharacters(text, 3), "\u0416\u0443\u043A");
    // Five characters take 2+2+2+3+4 = 13 of the 14 bytes; a limit past the end, as below, returns
    // the whole text.
    EXPECT_EQ(FirstCharacters(text, 5), "\u0416\u0443\u043A\u20AC\U0001F600");
    EXPECT_EQ(FirstCharacters(text, 9), text);
    // A broken byte counts as one character.
    EXPECT_EQ(CountCharacters("a\xFF"
                              "b"),
              3u);
}

// U+00D7 and U+00F7 lie 0x20 apart like the letter pairs around them, so folding by range alone
// would make them equal. "ab" sorts after "A" because the folded "a" is its prefix.
TEST(TextEncoding, ComparisonsFoldLettersOfSeveralScripts) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const std::vector<Case> cases = {
        {"office.OVI", "OFFICE.ovi", 0},
        {"B\u00DCRO", "b\u00FCro", 0},
        {"\u0416\u0423\u041A.ovi", "\u0436\u0443\u043A.OVI", 0},
        {"\u0401\u0416", "\u0451\u0436", 0},
        {"\u0160KODA \u0178", "\u0161koda \u00FF", 0},
        {"\u0141\u00D3D\u0179", "\u0142\u00F3d\u017A", 0},
        {"\u03A6\u03A9\u03A3", "\u03C6\u03C9\u03C3", 0},
        {"\u65E5\u672C", "\u65E5\u672C", 0},
        {"abc", "abd", -1},
        {"ab", "A", 1},
        {"\u00D7", "\u00F7", -1}, // the multiplication sign is no letter
    };
    for (const Case& c : cases) {
        const int r = CompareTextNoCase(c.a, c.b);
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
}

// The four values take 1, 2, 3 and 4 bytes.
TEST(TextEncoding, Utf8OfEveryLength) {
    for (const char32_t c : {char32_t{0x41}, char32_t{0xFC}, char32_t{0x20AC}, char32_t{0x1F600}}) {
        std::string out;
        AppendUtf8(out, c);
        size_t i = 0;
        EXPECT_EQ(NextCodePoint(out, i), c);
        // NextCodePoint moves the index past what it read, so ending at the size shows that no
        // byte is left over.
        EXPECT_EQ(i, out.size());
    }
}
