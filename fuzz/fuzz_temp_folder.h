// A folder of the fuzz targets that read their input from a file: made on
// first use under the system's temporary folder, removed at exit.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline const std::filesystem::path& FuzzTempFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzTempFolder(), ec);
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
