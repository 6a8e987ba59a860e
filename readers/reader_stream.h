//-----------------------------------------------------------------------------
// A photometric file held whole in memory and read character by character
// with the meaning of a text-mode stream: a carriage return right before a
// line feed (or at the very end) is not seen, a UTF-8 byte-order mark at
// the start is skipped. The text is held in UTF-8: a file in Windows-1252,
// the formats' code page, is converted as it is read. One character can be
// pushed back, and the reader can rewind or return to a saved position.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <string>

// Largest photometric file read, bytes. The largest real files (361 × 263
// tables) take about 1.3 MB; anything beyond this is not a photometric file,
// and the cap bounds every table a reader allocates from a file.
constexpr size_t kMaxPhotometricFileBytes = 8u << 20;

// The end of the text, as Get returns it.
constexpr int kEndOfText = -1;

class CReaderStream {
public:
    enum class OpenResult { Ok, CannotOpen, TooLarge };

    CReaderStream() = default;
    // Holds the bytes given, converted as a file's; no size limit applies.
    explicit CReaderStream(std::string bytes);

    // Reads the file whole in binary; on failure the stream is empty.
    OpenResult Open(const std::string& path);

    // The next byte of the UTF-8 text (0 to 255) or kEndOfText.
    int Get();
    // Pushes the character returned by the last Get back (once).
    void Unget();
    // Back to the first character after the byte-order mark.
    void Rewind();
    size_t Tell() const { return m_pos; }
    // Returns to a position Tell gave.
    void Seek(size_t pos);
    // Bytes left from here to the end.
    size_t Remaining() const { return m_bytes.size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }

private:
    size_t Start() const;

    std::string m_bytes;
    size_t m_pos = 0;
    size_t m_lastPos = 0; // where the character of the last Get started
};
