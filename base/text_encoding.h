//-----------------------------------------------------------------------------
// Texts in memory are UTF-8, as file names are on this system. The file
// formats that store their texts in Windows-1252 convert at their own read
// and write, with the functions here; capacities counted in characters and
// comparisons without regard to case work on whole characters, never on
// the bytes of a UTF-8 sequence.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The character that starts at byte i, and i moved past it. A byte that
// does not begin a valid UTF-8 sequence stands for U+FFFD and is passed
// over alone.
char32_t NextCodePoint(std::string_view text, size_t& i);
// Appends the UTF-8 bytes of a character.
void AppendUtf8(std::string& out, char32_t c);
// True when the bytes are valid UTF-8.
bool IsUtf8(std::string_view bytes);

// The UTF-8 text of Windows-1252 bytes. Every byte has a character (the
// five the code page leaves unassigned stand for the C1 controls of the same
// value), so Windows1252FromUtf8 gives the bytes back unchanged.
std::string Utf8FromWindows1252(std::string_view bytes);
// The Windows-1252 bytes of a UTF-8 text; nothing when the text holds a
// character that code page lacks (or is not valid UTF-8).
std::optional<std::string> Windows1252FromUtf8(std::string_view text);
// The first character of a UTF-8 text that Windows-1252 lacks (U+FFFD for
// a byte that is not valid UTF-8); nothing when the code page holds every
// character of the text.
std::optional<char32_t> FirstCharacterNotInWindows1252(std::string_view text);
// A character as a message names it: the character itself and its code,
// as in "К" (U+041A); a control character or U+FFFD by its code alone.
std::string CharacterLabel(char32_t c);
// Valid UTF-8 as it is; anything else read as Windows-1252 (texts that
// an earlier version stored in that code page).
std::string Utf8OrWindows1252(std::string_view bytes);

// The number of characters of a UTF-8 text.
size_t CountCharacters(std::string_view text);
// At most count characters from the start of the text; a character's bytes
// are never divided.
std::string_view FirstCharacters(std::string_view text, size_t count);

// A character in lower case: the ASCII, Latin-1, Latin Extended-A, Greek
// and Cyrillic letters fold; any other character is returned as it is.
char32_t LowerCaseChar(char32_t c);
// Compares two UTF-8 texts character by character without regard to case:
// negative, 0 or positive.
int CompareTextNoCase(std::string_view a, std::string_view b);
