// A text without its leading and trailing blanks (cells as pdftotext and
// the tabbed lines show them).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace orv::testing {

inline std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    const size_t last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

} // namespace orv::testing
