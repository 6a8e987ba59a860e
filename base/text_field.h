//-----------------------------------------------------------------------------
// Texts held for fixed-width record fields: what a zero-terminated field of
// a given length would hold. The fields store one byte a character
// (Windows-1252), so a UTF-8 text is cut at characters, never inside one.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/text_encoding.h"

// The text up to its first zero byte, cut to at most length characters.
inline std::string CutText(const std::string& text, size_t length) {
    const std::string_view whole(text.data(), std::min(text.find('\0'), text.size()));
    return std::string(FirstCharacters(whole, length));
}
