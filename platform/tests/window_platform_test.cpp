// Where a display can be opened, and the platform a start takes from it:
// display servers stood in for by listening sockets (a local X server in the
// abstract namespace, an X server over TCP, a Wayland compositor's socket
// file), some still listening and some that have ended; then the test
// application printing as a separate process with the display variables
// removed or pointing at a display that has ended.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display_probe.h"

namespace {

namespace fs = std::filesystem;

// A socket that listens (and accepts nobody) until it is closed.
class Listener {
public:
    ~Listener() { Close(); }
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // A local socket; abstract names live in Linux's abstract namespace.
    bool ListenLocal(const std::string& name, bool abstract) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.data(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
        return Listen(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
    }
    // TCP on the loopback address, on port (0: any free port); the port.
    int ListenTcp(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (!Listen(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address))
            return -1;
        socklen_t size = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

private:
    bool Listen(int family, const sockaddr* address, socklen_t length) {
        Close();
        m_fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0 || ::bind(m_fd, address, length) != 0 || ::listen(m_fd, SOMAXCONN) != 0) {
            Close();
            return false;
        }
        return true;
    }
    int m_fd = -1;
};

constexpr const char* kX11Sockets = "/tmp/.X11-unix/X";
constexpr int kX11TcpPort = 6000;

// The stand-in display servers, made once for all tests of this file.
struct Servers {
    std::string folder;  // holds the Wayland sockets
    int liveLocal = -1;  // X display numbers
    int endedLocal = -1; //   served by nobody, locally or over TCP
    int liveTcp = -1;    //   on 127.0.0.1
    int endedTcp = -1;   //   on 127.0.0.1, served by nobody
    Listener x11Local, x11Tcp, wayland;

    // A display number that nobody serves: no local socket, and its TCP
    // port free. Its abstract socket is left listening in listener.
    int TakeLocalNumber(Listener& listener, int from) {
        for (int n = from; n < from + 500; ++n) {
            const std::string socket = kX11Sockets + std::to_string(n);
            if (fs::exists(socket))
                continue;
            Listener port;
            if (port.ListenTcp(kX11TcpPort + n) != kX11TcpPort + n)
                continue;
            if (listener.ListenLocal(socket, true))
                return n;
        }
        return -1;
    }

    bool Make() {
        std::string pattern = (fs::temp_directory_path() / "orv_display_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return false;
        folder = pattern;
        const int from = 3000 + static_cast<int>(::getpid() % 20000);
        liveLocal = TakeLocalNumber(x11Local, from);
        Listener ended;
        endedLocal = TakeLocalNumber(ended, liveLocal + 1);
        ended.Close();
        liveTcp = x11Tcp.ListenTcp(0) - kX11TcpPort;
        endedTcp = ended.ListenTcp(0) - kX11TcpPort;
        ended.Close();
        // A compositor that ended leaves its socket file behind.
        const bool endedWayland = ended.ListenLocal(folder + "/wayland-ended", false);
        ended.Close();
        return liveLocal >= 0 && endedLocal >= 0 && liveTcp > 0 && endedTcp > 0 && endedWayland &&
               wayland.ListenLocal(folder + "/wayland-live", false);
    }
    ~Servers() {
        std::error_code ec;
        if (!folder.empty())
            fs::remove_all(folder, ec);
    }
};

Servers* g_servers = nullptr;

class DisplayProbe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_servers = new Servers;
        if (!g_servers->Make()) {
            delete g_servers;
            g_servers = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete g_servers;
        g_servers = nullptr;
    }
    void SetUp() override { ASSERT_NE(g_servers, nullptr) << "could not make the socket servers"; }
    static const Servers& S() { return *g_servers; }
};

// An environment written with placeholders: {live}, {ended}, {live_tcp},
// {ended_tcp} (X display numbers) and {folder} (of the Wayland sockets).
struct EnvironmentText {
    const char* platform = nullptr;
    const char* display = nullptr;
    const char* wayland = nullptr;
    const char* waylandSocket = nullptr;
    const char* runtimeDir = nullptr;
};

std::optional<std::string> Filled(const char* text, const Servers& s) {
    if (!text)
        return std::nullopt;
    std::string out = text;
    const std::pair<std::string, std::string> fields[] = {
        {"{live}", std::to_string(s.liveLocal)},
        {"{ended}", std::to_string(s.endedLocal)},
        {"{live_tcp}", std::to_string(s.liveTcp)},
        {"{ended_tcp}", std::to_string(s.endedTcp)},
        {"{folder}", s.folder}};
    for (const auto& [name, value] : fields)
        for (std::size_t at; (at = out.find(name)) != std::string::npos;)
            out.replace(at, name.size(), value);
    return out;
}

DisplayEnvironment Environment(const EnvironmentText& t, const Servers& s) {
    DisplayEnvironment e;
    e.qpaPlatform = Filled(t.platform, s);
    e.x11Display = Filled(t.display, s);
    e.waylandDisplay = Filled(t.wayland, s);
    e.waylandSocket = Filled(t.waylandSocket, s);
    e.runtimeDir = Filled(t.runtimeDir, s);
    return e;
}

struct ProbeCase {
    const char* name;
    EnvironmentText environment;
    bool opens;
};

const ProbeCase kProbeCases[] = {
    {"nothing_set", {}, false},
    {"empty_display", {.display = ""}, false},
    {"local_x_server", {.display = ":{live}"}, true},
    {"local_x_server_and_screen", {.display = ":{live}.0"}, true},
    {"local_x_server_named_unix", {.display = "unix:{live}"}, true},
    {"local_x_server_by_protocol", {.display = "unix/:{live}"}, true},
    {"local_x_server_ended", {.display = ":{ended}"}, false},
    {"local_x_server_ended_named_unix", {.display = "unix:{ended}.0"}, false},
    {"x_server_over_tcp", {.display = "127.0.0.1:{live_tcp}"}, true},
    {"x_server_over_tcp_by_protocol", {.display = "tcp/127.0.0.1:{live_tcp}.0"}, true},
    {"x_server_over_tcp_ended", {.display = "127.0.0.1:{ended_tcp}"}, false},
    {"display_number_beyond_the_ports", {.display = "127.0.0.1:70000"}, false},
    {"display_without_number", {.display = "localhost"}, false},
    {"display_number_not_a_number", {.display = ":x"}, false},
    {"decnet_node", {.display = "node::0"}, false},
    {"x_socket_path", {.display = "/tmp/.X11-unix/X{ended}"}, false},
    {"wayland_in_runtime_folder", {.wayland = "wayland-live", .runtimeDir = "{folder}"}, true},
    {"wayland_by_path", {.wayland = "{folder}/wayland-live"}, true},
    {"wayland_without_runtime_folder", {.wayland = "wayland-live"}, false},
    {"wayland_ended_socket_file_left",
     {.wayland = "wayland-ended", .runtimeDir = "{folder}"},
     false},
    {"wayland_socket_handed_over", {.waylandSocket = "3"}, true},
    {"x_ended_but_wayland_there",
     {.display = ":{ended}", .wayland = "wayland-live", .runtimeDir = "{folder}"},
     true},
    {"wayland_ended_but_x_there",
     {.display = ":{live}", .wayland = "wayland-ended", .runtimeDir = "{folder}"},
     true},
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayProbeCases : public DisplayProbe, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(DisplayProbeCases, OpensADisplayOnlyWhereAServerListens) {
    const ProbeCase& c = GetParam();
    const DisplayEnvironment e = Environment(c.environment, S());
    EXPECT_EQ(CanOpenDisplay(e), c.opens) << e.x11Display.value_or("(no DISPLAY)") << " "
                                          << e.waylandDisplay.value_or("(no WAYLAND_DISPLAY)");
}

INSTANTIATE_TEST_SUITE_P(Environments, DisplayProbeCases, ::testing::ValuesIn(kProbeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlatformCase {
    const char* name;
    std::vector<std::string> arguments;
    EnvironmentText environment;
    const char* platform; // "" when the window system chooses
};

const PlatformCase kPlatformCases[] = {
    {"print_without_display", {"/p", "a.OVI"}, {}, "offscreen"},
    {"print_to_without_display", {"/pt", "a.OVI", "PDF", "", "o.pdf"}, {}, "offscreen"},
    {"print_with_dash_in_capitals", {"-P", "a.OVI"}, {}, "offscreen"},
    {"print_on_a_display_that_ended", {"/p", "a.OVI"}, {.display = ":{ended}"}, "offscreen"},
    {"print_with_empty_platform_variable", {"/p", "a.OVI"}, {.platform = ""}, "offscreen"},
    {"print_on_a_display", {"/p", "a.OVI"}, {.display = ":{live}"}, ""},
    {"print_on_a_wayland_display",
     {"/pt", "a.OVI", "PDF", "", "o.pdf"},
     {.wayland = "wayland-live", .runtimeDir = "{folder}"},
     ""},
    {"print_on_a_platform_asked_for", {"/p", "a.OVI"}, {.platform = "xcb"}, ""},
    {"print_on_a_platform_given_as_option", {"-platform", "vnc", "/p", "a.OVI"}, {}, ""},
    {"print_on_a_platform_given_as_long_option", {"--platform", "vnc", "/p", "a.OVI"}, {}, ""},
    {"print_on_a_display_given_as_option",
     {"-display", ":{live}", "/p", "a.OVI"},
     {.display = ":{ended}"},
     ""},
    {"print_on_an_ended_display_given_as_option",
     {"-display", ":{ended}", "/p", "a.OVI"},
     {.display = ":{live}"},
     "offscreen"},
    {"open_without_display", {"a.OVI"}, {}, ""},
    {"plain_start_without_display", {}, {}, ""},
    {"file_named_like_a_switch_in_a_folder", {"/p/a.OVI"}, {}, ""},
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPlatformCases : public DisplayProbe,
                            public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(WindowPlatformCases, PrintingWithoutADisplayRunsOffscreenAndAllElseIsLeftAlone) {
    const PlatformCase& c = GetParam();
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments)
        arguments.push_back(*Filled(a.c_str(), S()));
    EXPECT_EQ(ChooseWindowPlatform(arguments, Environment(c.environment, S())), c.platform);
}

INSTANTIATE_TEST_SUITE_P(StartsAndDisplays, WindowPlatformCases,
                         ::testing::ValuesIn(kPlatformCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The test application run as a program, with its settings in folder and
// the display variables set as environment says; its exit status and what
// it wrote to standard output.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun RunProgram(const fs::path& folder, const std::string& environment,
                      const std::string& arguments) {
    const std::string errFile = (folder / "stderr.txt").string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET "
                                "-u QT_QPA_PLATFORM XDG_CONFIG_HOME='" +
                                (folder / "config").string() + "' " + environment + " '" +
                                ORV_TEST_APP_EXE + "' " + arguments + " 2>'" + errFile + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

TEST_F(DisplayProbe, TheProgramPrintsWithoutADisplay) {
    const fs::path folder = S().folder;
    const fs::path text = folder / "printed.txt";
    std::ofstream(text, std::ios::binary) << "line one\nline two\n";
    // Each way of having no display once; /p and /pt both run without one.
    struct Case {
        const char* name;
        std::string environment;
        const char* printing; // the print switch
    };
    const Case cases[] = {
        {"no display variables, print", "", "/p"},
        {"no display variables, print to", "", "/pt"},
        {"a local display that ended", "DISPLAY=:" + std::to_string(S().endedLocal), "/p"},
        {"a display over TCP that ended", "DISPLAY=127.0.0.1:" + std::to_string(S().endedTcp),
         "/pt"},
        {"a Wayland display that ended",
         "XDG_RUNTIME_DIR='" + S().folder + "' WAYLAND_DISPLAY=wayland-ended", "/p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = c.printing;
        const ProgramRun run =
            RunProgram(folder, c.environment,
                       command + " '" + text.string() + "'" + (command == "/pt" ? " PDF" : ""));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "line one\nline two\n") << run.err;
    }
}

} // namespace
