//-----------------------------------------------------------------------------
// Reading the supplier's name from the product-support file.
//-----------------------------------------------------------------------------
#include "app/product_support.h"

#include <algorithm>
#include <fstream>

#include "base/text_encoding.h"

CString ReadSupplierText(const std::filesystem::path& folder) {
    std::ifstream file(folder / kProductSupportFileName, std::ios::binary);
    if (!file)
        return {};
    // Only the first line counts; reading stops past the longest text kept
    // (four bytes a character at most), so a huge file costs nothing.
    std::string line(4 * kMaxSupplierTextChars + 2, '\0');
    file.getline(line.data(), static_cast<std::streamsize>(line.size()));
    line.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
    while (!line.empty() && (line.back() == '\0' || line.back() == '\n'))
        line.pop_back();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.back()))
        line.pop_back();
    std::size_t start = 0;
    while (start < line.size() && blank(line[start]))
        ++start;
    line.erase(0, start);
    // Cut at characters: a character's bytes are never divided.
    return Utf8OrWindows1252(FirstCharacters(line, kMaxSupplierTextChars));
}
