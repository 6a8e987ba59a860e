// A folder of the fuzz targets that read their input from a file: made on
// first use under the system's temporary folder, removed at exit. A run that
// ends without exit handlers (a crash, an interrupt, a timeout) leaves its
// folder; the next run removes the folders of processes no longer running.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline constexpr const char* kFuzzFolderPrefix = "orv_fuzz_";

// Removes orv_fuzz_<pid>_* folders whose process has ended.
inline void RemoveFoldersOfEndedRuns(const std::filesystem::path& temp) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kFuzzFolderPrefix, 0) != 0)
            continue;
        const std::string rest = name.substr(std::char_traits<char>::length(kFuzzFolderPrefix));
        const std::size_t underscore = rest.find('_');
        if (underscore == 0 || underscore == std::string::npos ||
            rest.find_first_not_of("0123456789") != underscore)
            continue;
        const long pid = std::strtol(rest.substr(0, underscore).c_str(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code removeError;
            std::filesystem::remove_all(it->path(), removeError);
        }
    }
}

// The folder's name for the exit handler: a plain array, still there when
// exit handlers run (a path object may already be destroyed by then).
inline char g_fuzzTempFolder[4096] = {};

inline const std::filesystem::path& FuzzTempFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        RemoveFoldersOfEndedRuns(temp);
        std::string pattern =
            (temp / (std::string(kFuzzFolderPrefix) + std::to_string(::getpid()) + "_XXXXXX"))
                .string();
        if (pattern.size() >= sizeof g_fuzzTempFolder || !::mkdtemp(pattern.data()))
            std::abort();
        pattern.copy(g_fuzzTempFolder, pattern.size());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_fuzzTempFolder, ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Replaces the file of that name in the folder by the bytes; its path.
inline std::filesystem::path WriteFuzzFile(const std::string& name, const uint8_t* data,
                                           size_t size) {
    const std::filesystem::path path = FuzzTempFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
