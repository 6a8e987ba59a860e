//-----------------------------------------------------------------------------
// Display probing over POSIX sockets: a connection is opened to where the
// display server would listen and closed again at once. The window system
// opens its own connection later.
//-----------------------------------------------------------------------------
#include "platform/display_probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/command_line.h"

namespace {

// A display server that has not answered by then is taken as absent.
constexpr int kConnectMilliseconds = 2000;
// X servers listen on TCP port 6000 plus the display number.
constexpr int kX11TcpPort = 6000;
constexpr int kHighestPort = 65535;
// The folder of the local X servers' sockets.
constexpr const char* kX11SocketFolder = "/tmp/.X11-unix/X";

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Connects a fresh non-blocking socket to the address; true when a server
// accepts within the time allowed.
bool Connects(int family, const sockaddr* address, socklen_t length) {
    const Socket s(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.Fd() < 0)
        return false;
    if (::connect(s.Fd(), address, length) == 0)
        return true;
    // A local server whose queue of waiting connections is full is there.
    if (errno == EAGAIN && family == AF_UNIX)
        return true;
    if (errno != EINPROGRESS)
        return false;
    pollfd p{s.Fd(), POLLOUT, 0};
    if (::poll(&p, 1, kConnectMilliseconds) != 1)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(s.Fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// A local socket: a path in the file system, or (abstract) a name in
// Linux's abstract namespace.
bool ConnectsLocal(const std::string& name, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (name.empty() || name.size() + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
    return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

bool ConnectsTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool connects = false;
    for (const addrinfo* a = found; a && !connects; a = a->ai_next)
        connects = Connects(a->ai_family, a->ai_addr, a->ai_addrlen);
    ::freeaddrinfo(found);
    return connects;
}

// "[protocol/][host]:number[.screen]", or the path of a socket.
bool CanOpenX11Display(const std::string& name) {
    if (name.empty())
        return false;
    if (name[0] == '/') {
        if (ConnectsLocal(name, false))
            return true;
        const std::size_t colon = name.rfind(':');
        return colon != std::string::npos && ConnectsLocal(name.substr(0, colon), false);
    }
    std::string protocol;
    std::string rest = name;
    const std::size_t colon = rest.rfind(':');
    const std::size_t slash = rest.find('/');
    if (slash != std::string::npos && (colon == std::string::npos || slash < colon)) {
        protocol = rest.substr(0, slash);
        rest = rest.substr(slash + 1);
    }
    const std::size_t numberAt = rest.rfind(':');
    if (numberAt == std::string::npos)
        return false;
    std::string host = rest.substr(0, numberAt);
    // "host::n" names a DECnet node, which nobody runs.
    if (!host.empty() && host.back() == ':')
        return false;
    const std::string numberText =
        rest.substr(numberAt + 1, rest.find('.', numberAt) - numberAt - 1);
    if (numberText.empty() || numberText.size() > 5 ||
        numberText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int number = std::stoi(numberText);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);

    const bool local = host.empty() || host == "unix" || protocol == "unix";
    if (local) {
        const std::string socket = kX11SocketFolder + numberText;
        if (ConnectsLocal(socket, true) || ConnectsLocal(socket, false))
            return true;
        // Without a protocol a local display is also tried over TCP.
        if (!protocol.empty() || host == "unix")
            return false;
        host = "localhost";
    }
    const int port = kX11TcpPort + number;
    return port <= kHighestPort && ConnectsTcp(host, port);
}

bool CanOpenWaylandDisplay(const std::string& name, const std::optional<std::string>& runtimeDir) {
    if (name.empty())
        return false;
    if (name[0] == '/')
        return ConnectsLocal(name, false);
    if (!runtimeDir || runtimeDir->empty())
        return false;
    return ConnectsLocal(*runtimeDir + "/" + name, false);
}

bool AsksForPrinting(const CCommandLineInfo& info) {
    return info.m_nShellCommand == CCommandLineInfo::FilePrint ||
           info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

// A window-system option, which takes the next argument as its value:
// "-name" or "--name".
bool IsWindowSystemOption(const std::string& argument, const char* name) {
    const std::size_t dashes = argument.rfind("--", 0) == 0 ? 2 : 1;
    return argument.size() > dashes && argument[0] == '-' && argument.substr(dashes) == name;
}

} // namespace

DisplayEnvironment DisplayEnvironment::OfProcess() {
    DisplayEnvironment e;
    e.qpaPlatform = Variable("QT_QPA_PLATFORM");
    e.x11Display = Variable("DISPLAY");
    e.waylandDisplay = Variable("WAYLAND_DISPLAY");
    e.waylandSocket = Variable("WAYLAND_SOCKET");
    e.runtimeDir = Variable("XDG_RUNTIME_DIR");
    return e;
}

bool CanOpenDisplay(const DisplayEnvironment& environment) {
    if (environment.waylandSocket && !environment.waylandSocket->empty())
        return true;
    if (environment.x11Display && CanOpenX11Display(*environment.x11Display))
        return true;
    return environment.waylandDisplay &&
           CanOpenWaylandDisplay(*environment.waylandDisplay, environment.runtimeDir);
}

std::string ChooseWindowPlatform(const std::vector<std::string>& arguments,
                                 const DisplayEnvironment& environment) {
    if (environment.qpaPlatform && !environment.qpaPlatform->empty())
        return "";
    DisplayEnvironment e = environment;
    CCommandLineInfo info;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (IsWindowSystemOption(argument, "platform") && hasValue)
            return "";
        if (IsWindowSystemOption(argument, "display") && hasValue) {
            e.x11Display = arguments[++i];
            continue;
        }
        BOOL flag = FALSE;
        const CString param = CCommandLineInfo::SplitSwitch(argument, &flag);
        info.ParseParam(param.c_str(), flag, i + 1 == arguments.size());
    }
    if (!AsksForPrinting(info) || CanOpenDisplay(e))
        return "";
    return kOffscreenPlatform;
}
