// The program's own report texts for pages printed with them, and a text
// without its leading and trailing blanks (cells as pdftotext and the
// tabbed lines show them).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/string_table.h"

namespace orv::testing {

inline std::unique_ptr<CStringTable> ProgramTexts() {
    auto texts = std::make_unique<CStringTable>();
    EXPECT_TRUE(texts->Load(ORV_TEXT_DIR, "OVI_UK.RPT"));
    return texts;
}

inline std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    const size_t last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

} // namespace orv::testing
