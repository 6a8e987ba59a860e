//-----------------------------------------------------------------------------
// The ".rtb" R-table text file. Line 1 is ignored, line 2 is the table's
// name; then, each on a line of its own: the tan γ count, the tan γ values,
// the β count, the β values in degrees, Q0, and for each β a row of one
// r × 10000 integer per tan γ. The numbers of a line are separated by any
// white space, and a line holds exactly what it should: a value too many or
// too few, or a row more than the table names, refuses the file, naming the
// line (text after the table is passed over). Lines of white space only are
// passed over. Lines are read whole (LF or CR LF), so a long first line never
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
// under 1 MiB; whatever stands beyond this is not read (a table cut there is
// refused), so a huge file in the folder cannot exhaust memory.
constexpr size_t kMaxFileBytes = 4 << 20;

// Reads the white-space separated numbers of one line.
class TokenReader {
public:
    explicit TokenReader(std::string_view text) : m_text(text) {}

    bool Next(std::string_view& token) {
        SkipSpace();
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
    // Whether nothing but white space is left.
    bool AtEnd() {
        SkipSpace();
        return m_pos == m_text.size();
    }

    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

private:
    void SkipSpace() {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos]))
            ++m_pos;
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

// The file's lines one by one, counted from 1.
class Lines {
public:
    explicit Lines(std::string_view text) : m_text(text) {}

    // The next line; false at the end, the count then naming the line the
    // file would go on with.
    bool Take(std::string_view& line) {
        ++m_number;
        return TakeLine(m_text, line);
    }
    // The next line that holds more than white space.
    bool TakeFilled(std::string_view& line) {
        while (Take(line))
            if (!TokenReader(line).AtEnd())
                return true;
        return false;
    }
    int32_t Number() const { return m_number; }

private:
    std::string_view m_text;
    int32_t m_number = 0;
};

// A line that holds the one count and nothing else.
bool ReadCount(std::string_view line, int16_t& count) {
    TokenReader in(line);
    int32_t n = 0;
    if (!in.Number(n) || n < kMinRTableCount || n > kMaxRTableCount || !in.AtEnd())
        return false;
    count = static_cast<int16_t>(n);
    return true;
}

// Whether the line begins with a number: a row, where text is passed over.
bool StartsWithNumber(std::string_view line) {
    double value = 0.0;
    return TokenReader(line).Number(value);
}

// Fills the table from the file content, each list and each row of values
// on a line of its own; false at the first violation, with the number of
// the line at fault.
bool ParseTable(std::string_view content, CRTable& table, int32_t& lineNumber) {
    Lines lines(content);
    const auto fail = [&] {
        lineNumber = lines.Number();
        return false;
    };
    std::string_view line;
    lines.Take(line);
    if (!lines.Take(line) || line.size() < kMinNameLength)
        return fail();
    table.SetName(Utf8FromWindows1252(line));

    int16_t tanCount = 0, betaCount = 0;
    if (!lines.TakeFilled(line) || !ReadCount(line, tanCount))
        return fail();
    table.SetTanCount(tanCount);
    if (!lines.TakeFilled(line))
        return fail();
    TokenReader tans(line);
    double previous = 0.0;
    for (int16_t i = 0; i < tanCount; ++i) {
        double t = 0.0;
        if (!tans.Number(t) || t < 0.0 || (i > 0 && !(t > previous)))
            return fail();
        table.SetTan(i, previous = t);
    }
    if (!tans.AtEnd())
        return fail();
    if (!lines.TakeFilled(line) || !ReadCount(line, betaCount))
        return fail();
    table.SetBetaCount(betaCount);
    if (!lines.TakeFilled(line))
        return fail();
    TokenReader betas(line);
    for (int16_t j = 0; j < betaCount; ++j) {
        double deg = 0.0;
        if (!betas.Number(deg) || deg > kMaxRTableBetaDeg || (j > 0 && !(deg > previous)))
            return fail();
        previous = deg;
        table.SetBeta(j, deg * kRadiansPerDegree);
    }
    if (!betas.AtEnd() || !lines.TakeFilled(line))
        return fail();
    TokenReader q0Line(line);
    double q0 = 0.0;
    if (!q0Line.Number(q0) || q0 < 0.0 || q0 > kMaxRTableQ0 || !q0Line.AtEnd())
        return fail();
    table.SetQ0(static_cast<float>(q0));
    // One row per β, one value per tan γ in it: a value too many or too
    // few would shift every value after it.
    table.AllocTable();
    for (int16_t j = 0; j < betaCount; ++j) {
        if (!lines.TakeFilled(line))
            return fail();
        TokenReader row(line);
        for (int16_t i = 0; i < tanCount; ++i) {
            int32_t r = 0;
            if (!row.Number(r) || r < 0 || r > kMaxRTableValue)
                return fail();
            table.SetEntry(i, j, static_cast<int16_t>(r));
        }
        if (!row.AtEnd())
            return fail();
    }
    // Text after the table is passed over; a row more than it names is not.
    while (lines.TakeFilled(line))
        if (StartsWithNumber(line))
            return fail();
    return true;
}

} // namespace

int16_t CRTable::ReadTextFile(const std::string& path, int16_t& code) {
    int32_t line = 0;
    return ReadTextFile(path, code, line);
}

int16_t CRTable::ReadTextFile(const std::string& path, int16_t& code, int32_t& line) {
    ClearAll();
    line = 0;
    // Only what the file holds, up to the cap, is read and allocated.
    std::string content;
    if (ReadBoundedFile(path, kMaxFileBytes, content) == BoundedRead::NotRegular) {
        code = kRTableFileCannotOpen;
        return 0;
    }
    if (!ParseTable(content, *this, line)) {
        ClearAll();
        code = kRTableFileInvalid;
        return 0;
    }
    code = kRTableFileOk;
    return 1;
}
