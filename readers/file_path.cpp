//-----------------------------------------------------------------------------
// File path helpers: the runtime's path split and the folder / file name
// pair built from it.
//-----------------------------------------------------------------------------
#include "readers/file_path.h"

#include <algorithm>
#include <cctype>

namespace {

// The runtime's limits of the parts, characters.
constexpr size_t kMaxDrive = 2;
constexpr size_t kMaxPart = 255;

// Longest folder that is a drive root: a letter, a colon and a backslash.
constexpr size_t kDriveRootLength = 3;

} // namespace

void SplitPathParts(const std::string& path, std::string& drive, std::string& directory,
                    std::string& fileName, std::string& extension) {
    size_t start = 0;
    if (path.size() >= 2 && path[1] == ':')
        start = 2;
    drive = path.substr(0, std::min(start, kMaxDrive));
    const size_t lastSeparator = path.find_last_of("\\/");
    const size_t nameStart =
        (lastSeparator == std::string::npos || lastSeparator < start) ? start : lastSeparator + 1;
    directory = path.substr(start, std::min(nameStart - start, kMaxPart));
    const std::string rest = path.substr(nameStart);
    const size_t dot = rest.rfind('.');
    fileName = rest.substr(0, std::min(dot == std::string::npos ? rest.size() : dot, kMaxPart));
    extension = dot == std::string::npos ? std::string() : rest.substr(dot, kMaxPart);
}

bool SplitPath(const std::string& path, std::string& folder, std::string& fileName) {
    std::string drive, directory, name, extension;
    SplitPathParts(path, drive, directory, name, extension);
    folder = drive + directory;
    if (folder.size() > kDriveRootLength && folder.back() == '\\')
        folder.pop_back();
    fileName = name + extension;
    std::transform(fileName.begin(), fileName.end(), fileName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return true;
}
