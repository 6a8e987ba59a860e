//-----------------------------------------------------------------------------
// File sizes in the messages' words.
//-----------------------------------------------------------------------------
#include "app/file_size_text.h"

namespace {

// Bytes in a mebibyte, the unit the size limits are counted in.
constexpr std::uintmax_t kMebibyte = std::uintmax_t{1024} * 1024;

} // namespace

std::string FileSizeText(std::uintmax_t bytes) {
    return bytes % kMebibyte == 0 ? std::to_string(bytes / kMebibyte) + " MiB"
                                  : std::to_string(bytes) + " bytes";
}
