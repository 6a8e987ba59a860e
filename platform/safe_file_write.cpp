//-----------------------------------------------------------------------------
// Safe replacement of a file (POSIX: mkstemp, fsync, rename).
//-----------------------------------------------------------------------------
#include "platform/safe_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

namespace {

// The test seam: the byte count after which the next write fails.
std::optional<std::size_t> g_failAfter;

// Writes every byte, or stops after failAfter bytes and fails.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes, std::optional<std::size_t> failAfter) {
    std::size_t end = bytes.size();
    if (failAfter)
        end = std::min(end, *failAfter);
    size_t done = 0;
    while (done < end) {
        const ssize_t n = ::write(fd, bytes.data() + done, end - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return !failAfter;
}

} // namespace

bool WriteFileSafely(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const std::optional<std::size_t> failAfter = std::exchange(g_failAfter, std::nullopt);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return false;
    // The rename would replace a file the user may not write.
    if (std::filesystem::exists(path, ec) && ::access(path.c_str(), W_OK) != 0)
        return false;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat old {};
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask);
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes, failAfter) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        // The rename itself reaches the disk with the folder.
        if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

void FailNextSafeWriteAfter(std::size_t bytes) {
    g_failAfter = bytes;
}
