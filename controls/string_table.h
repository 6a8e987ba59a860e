//-----------------------------------------------------------------------------
// A numbered text table: every caption, label, menu text, message and report
// text of the program is a numbered entry of such a table, read at run time
// from a plain text file in the program's data folder.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"

// Set to 1 by the application once the message table has loaded; from then
// on the loader reports problems as numbered messages instead of its own
// built-in English texts. Nothing clears it.
extern int ErrTextTableLoaded;

// File format, one text per line (LF or CRLF):
//   <number> [anything] "<text>"
// A line counts when it starts with a decimal number (leading blanks and a
// sign allowed); other lines are comments. Numbers run from 0 to 2999. The
// text is what stands between the first double quote and the next one;
// inside it \n is a line break, \t a tab, and a backslash before any other
// character keeps that character (\" and \\). The first non-empty text of a
// number wins. Problems are reported (see Load) and the line is skipped.
class CStringTable {
public:
    static constexpr int kMaxTextNumber = 2999;
    static constexpr int kInitialSize = 32;
    // Largest text table file read; the real ones hold a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 4 << 20;

    CStringTable();

    // Loads the file of that name from the program's data folder, merging
    // it into the texts already held. False only when the file cannot be
    // opened or read, is not a regular file or is larger than kMaxFileBytes
    // (each reported); problems inside it are reported and skipped.
    bool Load(const std::string& fileName);
    // The same, from the given folder (tests, and the application, which
    // may be given another data folder).
    bool Load(const std::filesystem::path& folder, const std::string& fileName);

    // The text of that number; empty for a negative number, a number beyond
    // the table and a number that no line defined. Asking for a number that
    // no line defined is recorded (see GetMissingLookups).
    const std::string& GetText(int number) const;

    // The numbers asked of GetText that no line of the loaded files
    // defined, each once, in the order first asked: a text the program
    // uses and its table lacks shows as an empty label or heading.
    const std::vector<int>& GetMissingLookups() const { return m_missing; }
    void ClearMissingLookups() { m_missing.clear(); }
    // The files loaded into the table, separated by ", " (for reports of
    // the lookups above).
    const std::string& GetFileNames() const { return m_fileNames; }

    // Text 0 read as a decimal number and cut to 8 bits (0 when empty): the
    // character set of the report fonts.
    uint8_t GetCharSet() const;

    // Number of entries: at least 32, else the highest number loaded plus one.
    int GetSize() const { return static_cast<int>(m_texts.size()); }

private:
    void LoadLine(const std::string& line, const std::string& fileName);

    std::vector<std::string> m_texts;
    // Whether a line defined the number (its text may be empty).
    std::vector<bool> m_defined;
    // Lookups are not edits of the table: recorded from const GetText.
    mutable std::vector<int> m_missing;
    std::string m_fileNames;
};
