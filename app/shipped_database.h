//-----------------------------------------------------------------------------
// The luminaire database that ships with the program, found relative to the
// program's folder: luminaires/orvalite.db beside the program (the build
// tree), else share/orvalite/luminaires/orvalite.db under the folder above
// it (an installed program in bin/). The programs use it while the
// per-machine setting "Database" names no file of the user's choice.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>

#include "platform/strings.h"

class COrvaliteApp;

// The shipped database for a program in that folder; empty when neither
// place holds a file.
std::filesystem::path FindShippedDatabase(const std::filesystem::path& programFolder);

// The database the program uses: the "Database" setting when it is set,
// else the shipped database, else empty.
CString ConfiguredDatabasePath(const COrvaliteApp& app);
