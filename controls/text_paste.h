//-----------------------------------------------------------------------------
// What a paste puts into a text edit: the clipboard text, cut where the
// edit's limits end it (its length, the length of a line, the number of
// lines), and why nothing fits when nothing does. Lengths count characters
// of the window text, where a line break is "\r\n".
//-----------------------------------------------------------------------------
#pragma once

#include <string>

struct TextEditLimits {
    // Characters of the whole text; 0 for no limit.
    int maxLength = 0;
    // Multi-line: characters of a line (0 for no limit) and lines (negative
    // for no limit). A single-line edit takes the clipboard's first line.
    bool multiLine = false;
    int maxLineLength = 0;
    int maxLines = -1;
    // Single-line: blanks are not taken before the first other character.
    bool noLeadingBlanks = false;
};

// Why a paste took nothing.
enum class TextPasteRefusal {
    None,
    NoText,       // the clipboard holds no text
    TextFull,     // no room left for a character: maxLength
    LineFull,     // no room left on the line at the caret: maxLineLength
    LinesFull,    // no room for another line: maxLines
    NothingTaken, // only characters that cannot be typed (tabs, control characters)
};

struct TextPasteFit {
    // The window form of what goes in place of the selection ("\r\n"
    // between lines); empty when the paste is refused.
    std::string insert;
    // Something of the clipboard was left out: skipped or cut off.
    bool leftOut = false;
    TextPasteRefusal refusal = TextPasteRefusal::None;
};

// text: the edit's window text; [start, end): its selection in bytes.
TextPasteFit FitTextPaste(const std::string& text, int start, int end, const std::string& clip,
                          const TextEditLimits& limits);
