//-----------------------------------------------------------------------------
// The program's command-line forms, printed for --help (or -h) before
// anything of the window system starts, so it works without a display.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

// Whether an argument after the program's name, before those of a print
// (/p, /pt), is --help or -h.
bool AsksForUsage(int argc, const char* const* argv);
// The forms, one a line, with the program's name as it was called.
std::string UsageText(const std::string& programName);
