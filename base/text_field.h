//-----------------------------------------------------------------------------
// Texts held for fixed-width record fields: what a zero-terminated field of
// a given length would hold.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// The text up to its first zero byte, cut to at most length characters.
inline std::string CutText(const std::string& text, size_t length) {
    return text.substr(0, std::min(text.find('\0'), length));
}
