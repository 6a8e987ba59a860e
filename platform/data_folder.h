//-----------------------------------------------------------------------------
// Where a program finds what ships with it: one data folder found from the
// program's own location, never from a path fixed when it was built, so that
// a build tree and an installed copy both run wherever they lie:
//   <prefix>/bin/orvalite   ->  <prefix>/share/orvalite
//   <build>/app/orvalite    ->  <build>/share/orvalite   (staged by the build)
// Inside the data folder:
//   <edition>_<language>.DLG, .ERR, .RPT   the text tables (top level)
//   resources/    dialog templates, menus, tool bars and bitmaps
//   rtables/      the standard road surfaces
//   samples/      the sample projects
//   luminaires/   the luminaire database
//   help/         the help pages
//   requirements/ the requirement files of the standard road lighting classes
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>

enum class DataKind { TextTables, Resources, RTables, Samples, Luminaires, Help, Requirements };

// The folder of the running program's executable.
std::filesystem::path ExecutableFolder();

// The data folder of a program in programFolder: share/orvalite beside it.
std::filesystem::path DataRootOf(const std::filesystem::path& programFolder);

// The data folder of the running program.
std::filesystem::path DataRoot();

// The folder of one kind of data below a data folder.
std::filesystem::path DataPath(DataKind kind, const std::filesystem::path& root = DataRoot());
