#include "project/legacy_project_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "base/text_encoding.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view SkipBlanks(std::string_view v) {
    while (!v.empty() && IsBlank(v.front()))
        v.remove_prefix(1);
    return v;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The number at the start of the value, after white space, as "%f" reads
// it; the text after it does not matter. Only finite decimal numbers.
bool ReadReal(std::string_view v, double& out) {
    v = SkipBlanks(v);
    bool negative = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    if (v.empty() || v.front() == '+' || v.front() == '-')
        return false;
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(value))
        return false;
    out = negative ? -value : value;
    return true;
}

// The whole number at the start of the value, as "%d" reads it.
bool ReadInteger(std::string_view v, int64_t& out) {
    v = SkipBlanks(v);
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    if (v.empty() || v.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc();
}

bool TakeReal(std::string_view value, float high, float& into) {
    double number = 0.0;
    if (!ReadReal(value, number) || number < 0.0 || number > high)
        return false;
    into = static_cast<float>(number);
    return true;
}

bool TakeCount(std::string_view value, int32_t& into) {
    int64_t number = 0;
    if (!ReadInteger(value, number) || number < 1 || number > 100)
        return false;
    into = static_cast<int32_t>(number);
    return true;
}

// One keyword line: false when a number makes the import fail.
bool TakeLine(const std::string& keyword, std::string_view value, LegacyProject& p) {
    constexpr float kMaxMetres = 1000.0f;
    constexpr float kMaxPercent = 100.0f;
    if (keyword == "RWIDTH")
        return TakeReal(value, kMaxMetres, p.rwidth);
    if (keyword == "RLENGTH")
        return TakeReal(value, kMaxMetres, p.rlength);
    // The older generation spelled the height this way.
    if (keyword == "RHEIGTH")
        return TakeReal(value, kMaxMetres, p.height);
    if (keyword == "RWPH")
        return TakeReal(value, kMaxMetres, p.workingPlane);
    if (keyword == "WALL")
        return TakeReal(value, kMaxPercent, p.wall);
    if (keyword == "CEILING")
        return TakeReal(value, kMaxPercent, p.ceiling);
    if (keyword == "FLOOR")
        return TakeReal(value, kMaxPercent, p.floor);
    if (keyword == "LUMI_NW")
        return TakeCount(value, p.lumsAlongX);
    if (keyword == "LUMI_NL")
        return TakeCount(value, p.lumsAlongY);
    if (keyword == "NROFL") {
        // A key, not a checked number: what does not convert counts as 0.
        int64_t number = 0;
        const bool fits = ReadInteger(value, number) &&
                          number >= std::numeric_limits<int32_t>::min() &&
                          number <= std::numeric_limits<int32_t>::max();
        p.nrOfLamps = fits ? static_cast<int32_t>(number) : 0;
        return true;
    }
    std::string* text = keyword == "DBASE"         ? &p.database
                        : keyword == "BC"          ? &p.brandCode
                        : keyword == "GEARCODE"    ? &p.gearCode
                        : keyword == "ADJPOSITION" ? &p.adjPosition
                        : keyword == "COLOURCODE"  ? &p.colourCode
                        : keyword == "H"           ? &p.housing
                        : keyword == "LN"          ? &p.lampName
                        : keyword == "O"           ? &p.optic
                        : keyword == "PNAME"       ? &p.projectName
                                                   : nullptr;
    // The file is Windows-1252, a byte a character, as its line lengths
    // count; the texts are UTF-8 in memory.
    if (text)
        *text = Utf8FromWindows1252(value);
    // Any other keyword ("FC", "LANGUAGE", the signature line) is ignored.
    return true;
}

// A line as the file gives it, at most kLegacyLineLength characters.
bool TakePiece(std::string_view line, LegacyProject& p) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return true;
    std::string_view value = line.substr(colon + 1, kLegacyValueLength);
    while (!value.empty() && IsBlank(value.back()))
        value.remove_suffix(1);
    return TakeLine(UpperAscii(line.substr(0, colon)), value, p);
}

} // namespace

bool ParseLegacyProject(std::string_view text, LegacyProject& out) {
    LegacyProject p;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Files written with CR LF line ends read as with LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A longer line goes on as the next line.
        do {
            if (!TakePiece(line.substr(0, kLegacyLineLength), p))
                return false;
            line.remove_prefix(std::min(line.size(), kLegacyLineLength));
        } while (!line.empty());
    }
    out = p;
    return true;
}

bool ReadLegacyProjectFile(const std::string& path, LegacyProject& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // One byte more than allowed tells a file that is too large.
    std::vector<char> bytes(kMaxLegacyProjectBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto length = static_cast<std::size_t>(in.gcount());
    if (length > kMaxLegacyProjectBytes || in.bad())
        return false;
    return ParseLegacyProject(std::string_view(bytes.data(), length), out);
}
