//-----------------------------------------------------------------------------
// Default names and file extensions.
//-----------------------------------------------------------------------------
#include "controls/numbered_name.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/numeric.h"

bool NextNumberedName(std::string& result, const std::string& name, int16_t maxLength) {
    // IncrementNameNumber works in place; give it room for the longest of
    // the name, the result and the failure text "<>" (lengths count
    // characters, a UTF-8 name has more bytes), and a number grown by a
    // digit.
    const std::size_t room =
        std::max({name.size(), static_cast<std::size_t>(std::max<int16_t>(maxLength, 0)),
                  std::size_t{2}}) +
        16;
    std::vector<char> buffer(room + 1, '\0');
    std::copy(name.begin(), name.end(), buffer.begin());
    const bool ok = IncrementNameNumber(buffer.data(), maxLength) != 0;
    result = buffer.data();
    return ok;
}

bool HasExtension(const std::string& path, const std::string& extension) {
    const std::size_t dot = path.rfind('.');
    const std::string tail = dot == std::string::npos ? path : path.substr(dot + 1);
    return std::equal(tail.begin(), tail.end(), extension.begin(), extension.end(),
                      [](char a, char b) {
                          return std::toupper(static_cast<unsigned char>(a)) ==
                                 std::toupper(static_cast<unsigned char>(b));
                      });
}
