//-----------------------------------------------------------------------------
// Bounded reading of regular files.
//-----------------------------------------------------------------------------
#include "base/bounded_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes,
                            std::string& content) {
    content.clear();
    std::error_code error;
    // is_regular_file follows links: a link to /dev/zero is a device.
    if (!std::filesystem::is_regular_file(path, error))
        return BoundedRead::NotRegular;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        return BoundedRead::NotRegular;
    // One byte more than the cap tells a file that holds more; the size is
    // only a guide, since the file may change while it is read.
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes) + 1);
    content.resize(wanted);
    in.read(content.data(), static_cast<std::streamsize>(wanted));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return BoundedRead::NotRegular;
    if (content.size() > maxBytes) {
        content.resize(maxBytes);
        return BoundedRead::Cut;
    }
    return BoundedRead::Whole;
}
