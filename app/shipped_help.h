//-----------------------------------------------------------------------------
// The user guide that ships with the programs, found relative to the
// program's folder: help/ beside the program (the build tree), else
// share/orvalite/help under the folder above it (an installed program in
// bin/). The one place that says where the guide is.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>

// The guide's folder for a program in that folder: the first place that
// holds its contents page; empty when neither does.
std::filesystem::path FindShippedHelp(const std::filesystem::path& programFolder);
