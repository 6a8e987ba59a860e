//-----------------------------------------------------------------------------
// Fitting a paste into a text edit's limits.
//-----------------------------------------------------------------------------
#include "controls/text_paste.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "base/text_encoding.h"

namespace {

// More than any edit holds.
constexpr int kNoLimit = INT_MAX / 4;

// What a key can type into an edit: no control character.
bool Typable(char32_t c) {
    return !(c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF));
}

int Characters(std::string_view text) {
    return static_cast<int>(CountCharacters(text));
}

int LineBreaks(std::string_view text) {
    int breaks = 0;
    for (size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2))
        ++breaks;
    return breaks;
}

bool AllBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// The clipboard's lines with the characters a key can type; a single-line
// edit takes the first line only, and where blanks may not lead, none
// before the first other character.
std::vector<std::string> TypableLines(const std::string& clip, bool multiLine, bool dropBlanks,
                                      bool& leftOut) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < clip.size();) {
        const char32_t c = NextCodePoint(clip, i);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i < clip.size() && clip[i] == '\n')
                ++i;
            if (!multiLine) {
                leftOut = leftOut || i < clip.size();
                break;
            }
            lines.emplace_back();
            continue;
        }
        if (!Typable(c) || (dropBlanks && c == ' ' && lines.back().empty())) {
            leftOut = true;
            continue;
        }
        AppendUtf8(lines.back(), c);
    }
    return lines;
}

} // namespace

TextPasteFit FitTextPaste(const std::string& text, int start, int end, const std::string& clip,
                          const TextEditLimits& limits) {
    TextPasteFit fit;
    if (clip.empty()) {
        fit.refusal = TextPasteRefusal::NoText;
        return fit;
    }
    const auto size = static_cast<int>(text.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    const std::string_view all(text);
    const std::string_view before = all.substr(0, static_cast<size_t>(start));
    const std::string_view selected =
        all.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    const std::string_view after = all.substr(static_cast<size_t>(end));

    const bool dropBlanks = !limits.multiLine && limits.noLeadingBlanks && AllBlank(before);
    const std::vector<std::string> lines =
        TypableLines(clip, limits.multiLine, dropBlanks, fit.leftOut);

    int room = limits.maxLength > 0 ? limits.maxLength - (Characters(all) - Characters(selected))
                                    : kNoLimit;
    // Multi-line: the characters before the selection on its first line
    // (head) and after it on its last (tail); the tail ends the last line
    // pasted. The lines the text may still gain.
    int lineMax = kNoLimit, head = 0, tail = 0, breaksLeft = kNoLimit;
    if (limits.multiLine) {
        if (limits.maxLineLength > 0) {
            lineMax = limits.maxLineLength;
            const size_t lineStart = before.rfind('\n');
            head =
                Characters(before.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1));
            tail = Characters(after.substr(0, after.find("\r\n")));
        }
        if (limits.maxLines >= 0)
            breaksLeft = limits.maxLines - (LineBreaks(all) - LineBreaks(selected) + 1);
    }

    // Why the last line taken took no more.
    TextPasteRefusal stop = TextPasteRefusal::None;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const int n = Characters(line);
        const int lead = k == 0 ? head : 0;
        if (k + 1 < lines.size()) {
            // The line with its break: a bare break never lengthens a line.
            const bool lineFits = n == 0 || lead + n <= lineMax;
            if (lineFits && breaksLeft > 0 && n + 2 <= room) {
                fit.insert += line;
                fit.insert += "\r\n";
                room -= n + 2;
                --breaksLeft;
                continue;
            }
            stop = !lineFits         ? TextPasteRefusal::LineFull
                   : breaksLeft <= 0 ? TextPasteRefusal::LinesFull
                                     : TextPasteRefusal::TextFull;
            fit.leftOut = true;
        }
        // The last line taken, followed by the tail.
        const int lineRoom = lineMax - lead - tail;
        const int taken = std::max(0, std::min({n, room, lineRoom}));
        if (taken < n) {
            fit.leftOut = true;
            if (stop == TextPasteRefusal::None || taken == 0)
                stop = room <= lineRoom ? TextPasteRefusal::TextFull : TextPasteRefusal::LineFull;
        }
        fit.insert += FirstCharacters(line, static_cast<size_t>(taken));
        break;
    }
    if (fit.insert.empty())
        fit.refusal = stop == TextPasteRefusal::None ? TextPasteRefusal::NothingTaken : stop;
    return fit;
}
