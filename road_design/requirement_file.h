//-----------------------------------------------------------------------------
// Requirement files (".rrf"): an archive image whose header names the
// program's requirement-file signature, the edition as file kind and the
// version, holding one requirement set. Files come from outside: a read
// takes at most a small bounded size, checks every value the set holds, and
// hands a set over only when the whole record was read.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CRequirementSet;

// The extension of requirement files.
inline constexpr const char* kRequirementFileExtension = "rrf";
// Far above a set's record (under 1 KiB); a longer file is not one.
inline constexpr std::size_t kRequirementFileMaxBytes = 64 * 1024;

// What the running program writes into and accepts in a file's header.
struct RequirementFileKind {
    std::string signature;
    int32_t fileKind = 0;
    std::string version;
};

// The whole file image of the set; false when the archive refuses it.
bool WriteRequirementImage(const CRequirementSet& set, const RequirementFileKind& kind,
                           std::vector<uint8_t>& image);

enum class RequirementRead {
    Read,        // the set holds the file's requirements
    CannotRead,  // missing, not a regular file, unreadable or too long
    NotAccepted, // another signature or another edition's file
    BadRecord,   // the record is cut, of another class or holds bad values
};

// Reads the image into set; set is left as it was unless the result is Read.
RequirementRead ReadRequirementImage(const uint8_t* image, std::size_t length,
                                     const RequirementFileKind& kind, CRequirementSet& set);
// The same for a file.
RequirementRead ReadRequirementFile(const std::filesystem::path& path,
                                    const RequirementFileKind& kind, CRequirementSet& set);
