//-----------------------------------------------------------------------------
// Loading and lookup of numbered text tables. Lines are read whole, in
// binary, with a trailing CR removed, so CRLF and LF files read alike.
//-----------------------------------------------------------------------------
#include "controls/string_table.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <system_error>

#include "base/bounded_file.h"
#include "base/text_encoding.h"
#include "controls/message.h"

int ErrTextTableLoaded = 0;

namespace {

// How the loader reports a problem: a numbered message once the message
// table is loaded, else its own English text in a plain box.
template <typename... Args>
void Report(int kind, int number, const char* builtIn, const Args&... args) {
    if (ErrTextTableLoaded)
        ShowMessage(kind, number, args...);
    else
        ShowPlainMessage(FormatMessageText(builtIn, {MessageArg(args)...}));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the text number at the start of a line as "%d" would (blanks, a
// sign, digits). Numbers beyond the int range saturate, so they are
// reported as out of range rather than overflowing.
bool ReadLineNumber(const std::string& line, int& number) {
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    bool negative = false;
    if (pos < line.size() && (line[pos] == '+' || line[pos] == '-'))
        negative = line[pos++] == '-';
    if (pos >= line.size() || line[pos] < '0' || line[pos] > '9')
        return false; // no digits ("-" alone, a comment, an empty line)
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    long long value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range || value > INT_MAX)
        value = INT_MAX;
    number = static_cast<int>(negative ? -value : value);
    return true;
}

} // namespace

CStringTable::CStringTable() : m_texts(kInitialSize), m_defined(kInitialSize) {}

bool CStringTable::Load(const std::string& fileName) {
    return Load(DataPath(DataKind::TextTables), fileName);
}

bool CStringTable::Load(const std::filesystem::path& folder, const std::string& fileName) {
    // Only a regular file of at most kMaxFileBytes is read: a folder, a
    // FIFO or a device named like a text table must not block or exhaust
    // the start-up.
    std::string content;
    switch (ReadBoundedFile(folder / fileName, kMaxFileBytes, content)) {
    case BoundedRead::NotRegular:
        Report(kMessageError, 79, "File %s doesn't exist", fileName);
        return false;
    case BoundedRead::Cut:
        Report(kMessageError, 85, "Texttable %s larger than %d bytes", fileName,
               static_cast<int>(kMaxFileBytes));
        return false;
    case BoundedRead::Whole:
        break;
    }
    m_fileNames += (m_fileNames.empty() ? "" : ", ") + fileName;
    // The tables are Windows-1252 on disk; the program's texts are UTF-8.
    const std::string text = Utf8FromWindows1252(content);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        LoadLine(std::string(line), fileName);
    }
    return true;
}

void CStringTable::LoadLine(const std::string& line, const std::string& fileName) {
    int number = 0;
    if (!ReadLineNumber(line, number))
        return;
    if (number < 0 || number > kMaxTextNumber) {
        Report(kMessageWarning, 80, "Texttable %s linenumber %d > maximum %d ", fileName, number,
               kMaxTextNumber + 1);
        return;
    }
    const std::size_t open = line.find('"');
    if (open == std::string::npos) {
        Report(kMessageWarning, 81, "Texttable %s line %d no quotes", fileName, number);
        return;
    }
    std::string text;
    bool closed = false;
    for (std::size_t i = open + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            closed = true;
            break;
        }
        if (c == '\\') {
            if (++i == line.size())
                break; // a backslash at the end of the line takes nothing
            const char next = line[i];
            text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            text += c;
        }
    }
    if (!closed)
        Report(kMessageWarning, 82, "Texttable %s line %d no second  quote", fileName, number);
    const auto index = static_cast<std::size_t>(number);
    if (index >= m_texts.size()) {
        m_texts.resize(index + 1);
        m_defined.resize(index + 1);
    }
    m_defined[index] = true;
    if (m_texts[index].empty())
        m_texts[index] = std::move(text);
    else
        Report(kMessageWarning, 83, "Texttable %s linenumber %d multiple defined", fileName,
               number);
}

const std::string& CStringTable::GetText(int number) const {
    static const std::string kEmpty;
    if (number < 0 || number >= static_cast<int>(m_texts.size()) ||
        !m_defined[static_cast<std::size_t>(number)]) {
        if (std::find(m_missing.begin(), m_missing.end(), number) == m_missing.end())
            m_missing.push_back(number);
        return kEmpty;
    }
    return m_texts[static_cast<std::size_t>(number)];
}

uint8_t CStringTable::GetCharSet() const {
    // atoi of text 0, kept modulo 256 as it goes so that no digit count overflows.
    const std::string& text = m_texts[0];
    std::size_t pos = 0;
    while (pos < text.size() && (IsBlank(text[pos]) || text[pos] == '\n'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    unsigned value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = (value * 10 + static_cast<unsigned>(text[pos] - '0')) & 0xFFu;
    return static_cast<uint8_t>(negative ? (0u - value) & 0xFFu : value);
}
