//-----------------------------------------------------------------------------
// Test displays over POSIX: Xvfb started with -displayfd on a free number,
// an authority file written in its binary form, a listening socket in the
// folder of the local X servers' sockets.
//-----------------------------------------------------------------------------
#include "test_displays.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kX11Sockets = "/tmp/.X11-unix/X";
// Seconds an X server may take to come up.
constexpr int kStartSeconds = 30;
// Display numbers tried: far above those people use.
constexpr int kFirstNumber = 3000;
constexpr int kNumbers = 20000;
constexpr int kTries = 50;

// A number whose socket and lock file nobody has.
bool LooksFree(int n) {
    return !fs::exists(kX11Sockets + std::to_string(n)) &&
           !fs::exists("/tmp/.X" + std::to_string(n) + "-lock");
}

int FirstCandidate() {
    return kFirstNumber + static_cast<int>(::getpid() % kNumbers);
}

// An X authority entry for any host and the display: its one cookie.
void WriteAuthority(const fs::path& file, int number) {
    std::mt19937 random(std::random_device{}());
    std::string cookie(16, '\0');
    for (char& c : cookie)
        c = static_cast<char>(random() & 0xFF);
    const auto counted = [](const std::string& text) {
        return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size())} +
               text;
    };
    // Family 0xFFFF: any address.
    const std::string entry = std::string("\xFF\xFF", 2) + counted("") +
                              counted(std::to_string(number)) + counted("MIT-MAGIC-COOKIE-1") +
                              counted(cookie);
    std::ofstream(file, std::ios::binary) << entry;
}

// Starts Xvfb on display n; its process, or -1 when it did not come up.
pid_t StartXvfb(int n, const fs::path& authority) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    // Everything the child needs is made before the fork: the test process
    // has threads, and the child may only call what is safe after a fork.
    const std::string display = ":" + std::to_string(n);
    const std::string fd = std::to_string(ready[1]);
    std::vector<const char*> argv = {"Xvfb",       display.c_str(), "-nolisten", "tcp",
                                     "-displayfd", fd.c_str(),      "-screen",   "0",
                                     "640x480x24"};
    if (!authority.empty()) {
        argv.push_back("-auth");
        argv.push_back(authority.c_str());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(ready[0]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp("Xvfb", const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(ready[1]);
    // The server writes its number and a line feed (in two writes) once it
    // takes clients; it ends when the pipe is closed before the second,
    // or when it could not take the number, which closes the pipe.
    std::string written;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (written.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd p{ready[0], POLLIN, 0};
        char buffer[16];
        ssize_t got = 0;
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1 ||
            (got = ::read(ready[0], buffer, sizeof buffer)) <= 0)
            break;
        written.append(buffer, static_cast<std::size_t>(got));
    }
    const bool up = written == std::to_string(n) + "\n";
    ::close(ready[0]);
    if (up)
        return pid;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path - 1));
    return address;
}

} // namespace

const char* TestDisplayKindName(TestDisplayKind kind) {
    switch (kind) {
    case TestDisplayKind::None:
        return "none";
    case TestDisplayKind::Working:
        return "working";
    case TestDisplayKind::Refusing:
        return "refusing";
    case TestDisplayKind::Silent:
        return "silent";
    }
    return "";
}

bool CanStartTestXServer() {
    return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

std::unique_ptr<TestDisplay> TestDisplay::Start(TestDisplayKind kind, const fs::path& folder,
                                                std::string& why) {
    std::unique_ptr<TestDisplay> d(new TestDisplay(kind));
    d->m_clientAuthority = folder / "client.Xauthority";
    if (kind == TestDisplayKind::None)
        return d;
    // On a machine where no X server has run yet the sockets' folder is
    // not there; it is made as an X server makes it.
    std::error_code ec;
    const fs::path sockets = fs::path(kX11Sockets).parent_path();
    if (kind == TestDisplayKind::Silent && fs::create_directory(sockets, ec))
        fs::permissions(sockets, fs::perms::all | fs::perms::sticky_bit, ec);
    int n = FirstCandidate();
    for (int tries = 0; tries < kTries && d->m_number < 0; ++n) {
        if (!LooksFree(n))
            continue;
        ++tries;
        if (kind == TestDisplayKind::Silent) {
            const std::string path = kX11Sockets + std::to_string(n);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = SocketAddress(path);
            if (fd >= 0 &&
                ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd, SOMAXCONN) == 0) {
                d->m_listener = fd;
                d->m_socket = path;
                d->m_number = n;
            } else if (fd >= 0) {
                ::close(fd);
            }
            continue;
        }
        fs::path authority;
        if (kind == TestDisplayKind::Refusing) {
            authority = folder / ("server" + std::to_string(n) + ".Xauthority");
            WriteAuthority(authority, n);
        }
        d->m_server = StartXvfb(n, authority);
        if (d->m_server > 0)
            d->m_number = n;
    }
    if (d->m_number < 0) {
        why = std::string("no ") + TestDisplayKindName(kind) + " display could be started";
        return nullptr;
    }
    return d;
}

TestDisplay::~TestDisplay() {
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
    }
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_socket.c_str());
    }
}

std::string TestDisplay::Environment() const {
    if (m_number < 0)
        return "";
    return "DISPLAY=:" + std::to_string(m_number) + " XAUTHORITY='" + m_clientAuthority.string() +
           "'";
}

int TestDisplay::SetupAnswer(int seconds) const {
    if (m_number < 0)
        return -1;
    const sockaddr_un address = SocketAddress(kX11Sockets + std::to_string(m_number));
    // Little-endian byte order, protocol 11.0, no authorization.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // A connection refused, or closed without an answer, is tried again
    // until the time is up.
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        int answer = -1;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::write(fd, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            pollfd p{fd, POLLIN, 0};
            unsigned char first = 0;
            if (::poll(&p, 1, static_cast<int>(left)) == 1 && ::read(fd, &first, 1) == 1)
                answer = first;
        }
        ::close(fd);
        if (answer >= 0)
            return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}
