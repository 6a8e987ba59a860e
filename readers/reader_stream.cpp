//-----------------------------------------------------------------------------
// The in-memory text stream of the photometric file readers.
//-----------------------------------------------------------------------------
#include "readers/reader_stream.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "base/text_encoding.h"

namespace {

// The UTF-8 byte-order mark some editors write at the start of a file.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkLength = 3;

// The file's text in UTF-8: a file with the byte-order mark, or one whose
// bytes are all valid UTF-8, is read as UTF-8; any other in Windows-1252,
// the code page of the formats.
std::string TextOfFile(std::string bytes) {
    if (std::string_view(bytes).starts_with(std::string_view(kByteOrderMark, kByteOrderMarkLength)))
        return bytes;
    return Utf8OrWindows1252(bytes);
}

} // namespace

CReaderStream::CReaderStream(std::string bytes) : m_bytes(TextOfFile(std::move(bytes))) {
    Rewind();
}

CReaderStream::OpenResult CReaderStream::Open(const std::string& path) {
    m_bytes.clear();
    m_pos = m_lastPos = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return OpenResult::CannotOpen;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return OpenResult::CannotOpen;
    if (static_cast<unsigned long long>(size) > kMaxPhotometricFileBytes)
        return OpenResult::TooLarge;
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size))
        return OpenResult::CannotOpen;
    m_bytes = TextOfFile(std::move(bytes));
    Rewind();
    return OpenResult::Ok;
}

size_t CReaderStream::Start() const {
    return m_bytes.compare(0, kByteOrderMarkLength, kByteOrderMark) == 0 ? kByteOrderMarkLength : 0;
}

int CReaderStream::Get() {
    m_lastPos = m_pos;
    while (m_pos < m_bytes.size()) {
        const char c = m_bytes[m_pos++];
        // Text mode: CR LF reads as LF, and a CR that ends the file is dropped.
        if (c == '\r' && (m_pos == m_bytes.size() || m_bytes[m_pos] == '\n'))
            continue;
        return static_cast<unsigned char>(c);
    }
    return kEndOfText;
}

void CReaderStream::Unget() {
    m_pos = m_lastPos;
}

void CReaderStream::Rewind() {
    m_pos = m_lastPos = Start();
}

void CReaderStream::Seek(size_t pos) {
    m_pos = m_lastPos = std::min(std::max(pos, Start()), m_bytes.size());
}
