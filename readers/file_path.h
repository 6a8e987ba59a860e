//-----------------------------------------------------------------------------
// Splitting Windows-style file paths into drive, directory, file name and
// extension, as the photometric readers' extension test and the folder of
// a file dialog need them. "\" and "/" both separate folders. SplitPath
// lower-cases the file name: use it for display and comparison only, never
// to rebuild a path that is then opened.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

// Drive (the first two characters when the second is a colon), directory
// (up to and including the last separator), file name and extension (from
// the last dot of the rest on, dot included). Drive parts are cut to 2
// characters, the others to 255.
void SplitPathParts(const std::string& path, std::string& drive, std::string& directory,
                    std::string& fileName, std::string& extension);

// Folder (drive and directory, without a trailing backslash unless it is a
// drive root) and file name with extension in lower case. Always true.
bool SplitPath(const std::string& path, std::string& folder, std::string& fileName);
