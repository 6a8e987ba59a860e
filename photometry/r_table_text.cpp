//-----------------------------------------------------------------------------
// The ".rtb" R-table text file. Line 1 is ignored, line 2 is the table's
// name; then, separated by any white space: the tan γ count and values, the
// β count and values in degrees, Q0, and for each β one r × 10000 integer per
// tan γ. Lines are read whole (LF or CR LF), so a long first line never
// spills into the name. Numbers must be whole tokens: "12abc" is invalid.
//-----------------------------------------------------------------------------
#include "base/numbers.h"
#include "photometry/r_table.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <type_traits>

#include "base/bounded_file.h"
#include "base/text_encoding.h"

namespace {

// Degrees to radians, the factor the stored β values are made with.
constexpr double kRadiansPerDegree = kRadPerDeg;
// Shortest accepted table name.
constexpr size_t kMinNameLength = 2;
// Bytes read of a file at the most. A table of 201 × 201 values needs well
// under 1 MiB; whatever stands beyond this is ignored like any text after the
// last value, so a huge file in the folder cannot exhaust memory.
constexpr size_t kMaxFileBytes = 4 << 20;

// Reads the white-space separated numbers after the two text lines.
class TokenReader {
public:
    explicit TokenReader(std::string_view text) : m_text(text) {}

    bool Next(std::string_view& token) {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos]))
            ++m_pos;
        const size_t start = m_pos;
        while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]))
            ++m_pos;
        token = m_text.substr(start, m_pos - start);
        return !token.empty();
    }
    // The next token, read completely as a number of type T (an optional
    // '+' first); false for anything else, a real that is not finite included.
    template <class T> bool Number(T& value) {
        std::string_view t;
        if (!Next(t))
            return false;
        if (t.front() == '+')
            t.remove_prefix(1);
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (ec != std::errc() || end != t.data() + t.size() || t.empty())
            return false;
        if constexpr (std::is_floating_point_v<T>)
            return std::isfinite(value);
        return true;
    }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    std::string_view m_text;
    size_t m_pos = 0;
};

// Takes the next line off the text, without its line end; false at the end.
bool TakeLine(std::string_view& text, std::string_view& line) {
    if (text.empty())
        return false;
    const size_t lf = text.find('\n');
    line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

bool ReadCount(TokenReader& in, int16_t& count) {
    int32_t n = 0;
    if (!in.Number(n) || n < kMinRTableCount || n > kMaxRTableCount)
        return false;
    count = static_cast<int16_t>(n);
    return true;
}

// Fills the table from the file content; false at the first violation.
bool ParseTable(std::string_view content, CRTable& table) {
    std::string_view line;
    if (!TakeLine(content, line) || !TakeLine(content, line) || line.size() < kMinNameLength)
        return false;
    table.SetName(Utf8FromWindows1252(line));

    TokenReader in(content);
    int16_t tanCount = 0, betaCount = 0;
    if (!ReadCount(in, tanCount))
        return false;
    table.SetTanCount(tanCount);
    double previous = 0.0;
    for (int16_t i = 0; i < tanCount; ++i) {
        double t = 0.0;
        if (!in.Number(t) || t < 0.0 || (i > 0 && !(t > previous)))
            return false;
        table.SetTan(i, previous = t);
    }
    if (!ReadCount(in, betaCount))
        return false;
    table.SetBetaCount(betaCount);
    for (int16_t j = 0; j < betaCount; ++j) {
        double deg = 0.0;
        if (!in.Number(deg) || deg > kMaxRTableBetaDeg || (j > 0 && !(deg > previous)))
            return false;
        previous = deg;
        table.SetBeta(j, deg * kRadiansPerDegree);
    }
    double q0 = 0.0;
    if (!in.Number(q0) || q0 < 0.0 || q0 > kMaxRTableQ0)
        return false;
    table.SetQ0(static_cast<float>(q0));
    // The file lists the values column by column: per β, one per tan γ.
    table.AllocTable();
    for (int16_t j = 0; j < betaCount; ++j)
        for (int16_t i = 0; i < tanCount; ++i) {
            int32_t r = 0;
            if (!in.Number(r) || r < 0 || r > kMaxRTableValue)
                return false;
            table.SetEntry(i, j, static_cast<int16_t>(r));
        }
    return true;
}

} // namespace

int16_t CRTable::ReadTextFile(const std::string& path, int16_t& code) {
    ClearAll();
    // Only what the file holds, up to the cap, is read and allocated.
    std::string content;
    if (ReadBoundedFile(path, kMaxFileBytes, content) == BoundedRead::NotRegular) {
        code = kRTableFileCannotOpen;
        return 0;
    }
    if (!ParseTable(content, *this)) {
        ClearAll();
        code = kRTableFileInvalid;
        return 0;
    }
    code = kRTableFileOk;
    return 1;
}
