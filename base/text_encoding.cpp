//-----------------------------------------------------------------------------
// UTF-8 and Windows-1252: Windows-1252 is Latin-1 except for 0x80-0x9F,
// which hold typographic characters.
//-----------------------------------------------------------------------------
#include "base/text_encoding.h"

#include <cstdio>

namespace {

// Decodes, encodes and converts text one character at a time, keeping no state between calls.
// SequenceLength alone decides what is valid; NextCodePoint relies on it and moves the caller's
// index by at least one byte, so the loops end even on malformed input. The conversion to
// Windows-1252 gives up at the first invalid byte, while counting, cutting and comparing take such
// a byte as one U+FFFD. One 32-entry table serves both directions of the code page.
constexpr char32_t kReplacement = 0xFFFD;

// The characters of the bytes 0x80 to 0x9F; the unassigned five stand for
// the C1 controls of the same value.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of a valid sequence starting at i, 0 for none.
size_t SequenceLength(std::string_view text, size_t i) {
    // The byte is read before any length check, so i must be below text.size().
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80)
        return 1;
    size_t n = 0;
    char32_t min = 0;
    // Lead bytes 0xC0 and 0xC1 could only encode values below 0x80, and those from 0xF5 up only
    // values beyond 0x10FFFF, so neither is accepted. min is the smallest value that needs n
    // bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < n)
        return 0;
    // The shift leaves the lead byte's payload bits: 0x0F for n = 3. E2 82 AC then builds 0x2,
    // 0x82 and finally 0x20AC.
    char32_t c = b0 & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(b))
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, such as E0 80 80, which decodes to 0 where three bytes need at least
    // 0x800, and also surrogates and values past the Unicode range.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

// The Windows-1252 byte of a character; -1 when the code page lacks it.
int Windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // 0x20AC is found at k = 0 and gives 0x80. U+0080 itself is not in the table and ends as -1,
    // whereas U+0081 is and maps to its own value.
    for (int k = 0; k < 32; ++k)
        if (kHighControls[k] == c)
            return 0x80 + k;
    return -1;
}

} // namespace

char32_t NextCodePoint(std::string_view text, size_t& i) {
    const size_t n = SequenceLength(text, i);
    if (n == 0) {
        // Only one byte is skipped, so a valid character right after a broken sequence is still
        // decoded.
        ++i;
        return kReplacement;
    }
    const auto b0 = static_cast<unsigned char>(text[i]);
    // A single byte is taken whole: 0x7F >> 1 would drop bit 6 and turn 'A' (0x41) into 1.
    char32_t c = n == 1 ? b0 : b0 & (0x7F >> n);
    for (size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    return c;
}

// The lead byte holds the top bits and each following byte six more: U+0416 becomes 0xC0 | 0x10 =
// D0, then 0x80 | 0x16 = 96.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = SequenceLength(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string text;
    // A lower bound only: bytes from 0x80 up grow to two or three bytes, as 0x80 does when it
    // becomes U+20AC.
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            text += ch;
        else
            AppendUtf8(text, b <= 0x9F ? kHighControls[b - 0x80] : char32_t{b});
    }
    return text;
}

std::optional<std::string> Windows1252FromUtf8(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (SequenceLength(text, i) == 0)
            return std::nullopt;
        const int byte = Windows1252Byte(NextCodePoint(text, i));
        if (byte < 0)
            return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::optional<char32_t> FirstCharacterNotInWindows1252(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (SequenceLength(text, i) == 0)
            return kReplacement;
        // A genuine U+FFFD in the text is returned too, so callers cannot tell it from an invalid
        // byte.
        const char32_t c = NextCodePoint(text, i);
        if (Windows1252Byte(c) < 0)
            return c;
    }
    return std::nullopt;
}

std::string CharacterLabel(char32_t c) {
    // Room for "U+", up to eight hex digits and the terminator. Four digits is a minimum width:
    // 0x41 prints as U+0041, while larger codes take more.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == kReplacement)
        return code;
    std::string label = "\"";
    AppendUtf8(label, c);
    return label + "\" (" + code + ")";
}

std::string Utf8OrWindows1252(std::string_view bytes) {
    // Bytes valid in both readings count as UTF-8: C3 A9 stays one character, while a lone E9 is
    // converted.
    return IsUtf8(bytes) ? std::string(bytes) : Utf8FromWindows1252(bytes);
}

size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count)
        NextCodePoint(text, i);
    return count;
}

// The result is a view into the caller's storage and must not outlive it. A count past the end
// gives the whole text.
std::string_view FirstCharacters(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t k = 0; k < count && i < text.size(); ++k)
        NextCodePoint(text, i);
    return text.substr(0, i);
}

char32_t LowerCaseChar(char32_t c) {
    // 0xD7 is the multiplication sign, which lies among the capitals but has no lower case.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: pairs of upper and lower case, with the two
        // runs that start on an odd code point.
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        // Capitals are even outside these runs and odd inside: 0x100 gives 0x101, 0x139 gives
        // 0x13A.
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Its lower case lies in Latin-1; the parity rule below would give 0x179 instead.
        if (c == 0x178)
            return 0xFF;
        return (c % 2 == (oddRun ? 1u : 0u)) ? c + 1 : c;
    }
    // 0x3A2 is an unassigned gap among the Greek capitals.
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2))
        return c + 0x20; // Greek
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20; // Cyrillic basic
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50; // Cyrillic with marks (Ё, Ї, …)
    return c;
}

// The order is that of the folded code points, not of a language's alphabet. Invalid bytes all
// compare as U+FFFD, so 0 does not prove that the bytes are equal.
int CompareTextNoCase(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = LowerCaseChar(NextCodePoint(a, i));
        const char32_t cb = LowerCaseChar(NextCodePoint(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" against "abc" gives
    // -1.
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}
