//-----------------------------------------------------------------------------
// The ".rtb" R-table text file. Line 1 is ignored, line 2 is the table's
// name; then come the tan γ count, the tan γ values, the β count, the β
// values in degrees, Q0, and for each β a row of one r × 10000 integer per
// tan γ. These numbers are separated by any white space, line ends
// included, so a table may be laid out in lines as its writer likes. Text
// after the table's last value is passed over ("1998 survey of the surface"
// included), but a line of numbers left over there refuses the file: a
// value too many in a row, or a row given twice, would otherwise be read
// shifted. A refusal names the line where the number at fault stands, the
// line where the table's values end when numbers are left over, or one
// past the last line when the file ends too early. Lines 1 and 2 are read whole (LF or CR LF), so a
// long first line never spills into the name. Numbers must be whole tokens: "12abc" is invalid.
//-----------------------------------------------------------------------------
#include "base/numbers.h"
#include "photometry/r_table.h"

#include <algorithm>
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

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads white-space separated numbers, line ends included, and knows the
// line each one stands on.
class NumberReader {
public:
    // The text starts on line firstLine.
    NumberReader(std::string_view text, int32_t firstLine) : m_text(text), m_line(firstLine) {}

    // The next token, read completely as a number of type T (an optional
    // '+' first); false for anything else, a real that is not finite
    // included, and at the end of the text.
    template <class T> bool Number(T& value) {
        SkipSpace();
        const size_t start = m_pos;
        while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]))
            ++m_pos;
        std::string_view t = m_text.substr(start, m_pos - start);
        if (t.empty()) {
            PassLastLine();
            return false;
        }
        if (t.front() == '+')
            t.remove_prefix(1);
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (ec != std::errc() || end != t.data() + t.size() || t.empty())
            return false;
        if constexpr (std::is_floating_point_v<T>)
            return std::isfinite(value);
        return true;
    }

    // Whether no line of numbers is left after the last number read:
    // neither the rest of its line nor any later line holds numbers and
    // nothing else. A remark, even one that begins with a number, is text.
    bool NoNumbersLeft() const {
        for (size_t pos = m_pos; pos < m_text.size();) {
            const size_t lineEnd = std::min(m_text.find('\n', pos), m_text.size());
            if (OnlyNumbers(m_text.substr(pos, lineEnd - pos)))
                return false;
            pos = lineEnd + 1;
        }
        return true;
    }

    // The line of the token read last; at the end of the text, one past
    // the last line.
    int32_t Line() const { return m_line; }

private:
    // Whether the line holds one number or more and nothing else.
    static bool OnlyNumbers(std::string_view line) {
        NumberReader in(line, 0);
        bool any = false;
        for (double value = 0.0; !in.AtEnd(); any = true)
            if (!in.Number(value))
                return false;
        return any;
    }
    bool AtEnd() {
        SkipSpace();
        return m_pos == m_text.size();
    }

    void SkipSpace() {
        for (; m_pos < m_text.size() && IsSpace(m_text[m_pos]); ++m_pos)
            if (m_text[m_pos] == '\n')
                ++m_line;
    }
    // At the end: a last line without a line end is passed too.
    void PassLastLine() {
        if (!m_passedLast && !m_text.empty() && m_text.back() != '\n')
            ++m_line;
        m_passedLast = true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    int32_t m_line;
    bool m_passedLast = false;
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

// A tan γ or β count: an integer within the bounds of a table.
bool ReadCount(NumberReader& in, int16_t& count) {
    int32_t n = 0;
    if (!in.Number(n) || n < kMinRTableCount || n > kMaxRTableCount)
        return false;
    count = static_cast<int16_t>(n);
    return true;
}

// Fills the table from the file content; false at the first violation,
// with the number of the line where it was found.
bool ParseTable(std::string_view content, CRTable& table, int32_t& lineNumber) {
    std::string_view line;
    TakeLine(content, line);
    if (!TakeLine(content, line) || line.size() < kMinNameLength) {
        lineNumber = 2;
        return false;
    }
    table.SetName(Utf8FromWindows1252(line));

    NumberReader in(content, 3);
    const auto fail = [&] {
        lineNumber = in.Line();
        return false;
    };
    int16_t tanCount = 0, betaCount = 0;
    if (!ReadCount(in, tanCount))
        return fail();
    table.SetTanCount(tanCount);
    double previous = 0.0;
    for (int16_t i = 0; i < tanCount; ++i) {
        double t = 0.0;
        if (!in.Number(t) || t < 0.0 || (i > 0 && !(t > previous)))
            return fail();
        table.SetTan(i, previous = t);
    }
    if (!ReadCount(in, betaCount))
        return fail();
    table.SetBetaCount(betaCount);
    for (int16_t j = 0; j < betaCount; ++j) {
        double deg = 0.0;
        if (!in.Number(deg) || deg > kMaxRTableBetaDeg || (j > 0 && !(deg > previous)))
            return fail();
        previous = deg;
        table.SetBeta(j, deg * kRadiansPerDegree);
    }
    double q0 = 0.0;
    if (!in.Number(q0) || q0 < 0.0 || q0 > kMaxRTableQ0)
        return fail();
    table.SetQ0(static_cast<float>(q0));
    // Per β, one value per tan γ.
    table.AllocTable();
    for (int16_t j = 0; j < betaCount; ++j)
        for (int16_t i = 0; i < tanCount; ++i) {
            int32_t r = 0;
            if (!in.Number(r) || r < 0 || r > kMaxRTableValue)
                return fail();
            table.SetEntry(i, j, static_cast<int16_t>(r));
        }
    // A value too many or too few before the end, or a row given twice,
    // leaves numbers over or makes the file end short: it is never read
    // shifted. Numbers left over name the line where the table's values
    // end.
    if (!in.NoNumbersLeft())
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
