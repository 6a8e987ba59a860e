//-----------------------------------------------------------------------------
// Bounded reading of regular files. The file is opened without waiting (a
// pipe put in its place between a look and the open never blocks) and
// checked again through the open descriptor.
//-----------------------------------------------------------------------------
#include "base/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

// Closes the descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes,
                            std::string& content) {
    content.clear();
    std::error_code error;
    // is_regular_file follows links: a link to /dev/zero is a device.
    if (!std::filesystem::is_regular_file(path, error))
        return BoundedRead::NotRegular;
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return BoundedRead::NotRegular;
    // One byte more than the cap tells a file that holds more; the size is
    // only a guide, since the file may change while it is read.
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size), maxBytes) + 1);
    content.resize(wanted);
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t n = ::read(file.fd, content.data() + done, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            content.clear();
            return BoundedRead::NotRegular;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    content.resize(done);
    if (content.size() > maxBytes) {
        content.resize(maxBytes);
        return BoundedRead::Cut;
    }
    return BoundedRead::Whole;
}
