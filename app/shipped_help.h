//-----------------------------------------------------------------------------
// The user guide that ships with the programs: help/ in the program's data
// folder (platform/data_folder.h).
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>

// The guide's folder in that data folder when it holds the contents page;
// else empty.
std::filesystem::path FindShippedHelp(const std::filesystem::path& dataFolder);
