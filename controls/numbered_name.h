//-----------------------------------------------------------------------------
// Default names for new objects ("Grid 7" after "Grid 6") and the extension
// test for file names found next to the executable.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

// The next name of the series that name belongs to: its trailing number
// (the last nine digits at most) plus one, without leading zeros, with the
// prefix cut so that the whole fits in maxLength. False, with "<>" in
// result, when the nine digits are all zeros or the number alone is longer
// than maxLength.
bool NextNumberedName(std::string& result, const std::string& name, int16_t maxLength);

// True when the part of path after its last "." equals extension, ignoring
// case; a path without "." is compared as a whole.
bool HasExtension(const std::string& path, const std::string& extension);
