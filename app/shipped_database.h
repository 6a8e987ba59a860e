//-----------------------------------------------------------------------------
// The luminaire database that ships with the program: luminaires/orvalite.db
// in the program's data folder. The programs use it while the per-machine
// setting "Database" names no file of the user's choice.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>

#include "platform/strings.h"

class ISettingsStore;

// The shipped database in that data folder; empty when it holds none.
std::filesystem::path FindShippedDatabase(const std::filesystem::path& dataFolder);

// The database the program uses: the "Database" setting when it is set,
// else the shipped database, else empty.
CString ConfiguredDatabasePath(const ISettingsStore& settings,
                               const std::filesystem::path& dataFolder);
