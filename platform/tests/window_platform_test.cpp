// The platform a start takes from its command line, and the test
// application printing as a separate process wherever the display
// variables point: at nothing, at a display that has ended, at a server
// that accepts the connection and never answers (a listening socket that
// accepts nobody), locally or over TCP; and on a platform the user named,
// where a message box still does not wait.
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
#include <vector>

#include "platform/window_platform.h"

namespace {

namespace fs = std::filesystem;

struct PlatformCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> userPlatform; // QT_QPA_PLATFORM
    const char* platform;                    // "" when the window system chooses
    bool prints;
};

const PlatformCase kPlatformCases[] = {
    {"print", {"/p", "a.OVI"}, std::nullopt, "offscreen", true},
    {"print_to", {"/pt", "a.OVI", "PDF", "", "o.pdf"}, std::nullopt, "offscreen", true},
    {"print_with_dash_in_capitals", {"-P", "a.OVI"}, std::nullopt, "offscreen", true},
    {"print_with_empty_platform_variable", {"/p", "a.OVI"}, "", "offscreen", true},
    // Whether a display works plays no part: -display changes nothing, and
    // its value is no file.
    {"print_with_display_option",
     {"-display", ":7", "/p", "a.OVI"},
     std::nullopt,
     "offscreen",
     true},
    {"display_option_and_a_file", {"-display", ":7", "a.OVI"}, std::nullopt, "", false},
    {"print_on_a_platform_asked_for", {"/p", "a.OVI"}, "xcb", "", true},
    {"print_on_a_platform_given_as_option",
     {"-platform", "vnc", "/p", "a.OVI"},
     std::nullopt,
     "",
     true},
    {"print_on_a_platform_given_as_long_option",
     {"--platform", "vnc", "/p", "a.OVI"},
     std::nullopt,
     "",
     true},
    {"open", {"a.OVI"}, std::nullopt, "", false},
    {"plain_start", {}, std::nullopt, "", false},
    {"file_named_like_a_switch_in_a_folder", {"/p/a.OVI"}, std::nullopt, "", false},
    // A print's arguments are its own, never the window system's options.
    {"print_of_files_named_like_options",
     {"/pt", "-platform", "vnc", "", "-display"},
     std::nullopt,
     "offscreen",
     true},
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPlatformCases : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(WindowPlatformCases, APrintRunsOffscreenUnlessTheUserNamedAPlatform) {
    const PlatformCase& c = GetParam();
    EXPECT_EQ(ChooseWindowPlatform(c.arguments, c.userPlatform), c.platform);
    EXPECT_EQ(AsksForPrinting(c.arguments), c.prints);
}

// The window system sees the arguments before a print's only: a project
// or a file named like one of its options reaches the program as given.
TEST(WindowSystemArguments, AreThoseBeforeAPrintsArguments) {
    const struct {
        std::vector<std::string> arguments;
        std::size_t count;
    } cases[] = {
        {{}, 0},
        {{"a.OVI"}, 1},
        {{"-style", "fusion", "a.OVI"}, 3},
        {{"/p", "-reverse"}, 1},
        {{"-platform", "vnc", "/pt", "-style", "PDF", "", "-platform"}, 3},
        {{"-p", "a.OVI"}, 1},
    };
    for (const auto& c : cases) {
        std::string text;
        for (const std::string& argument : c.arguments)
            text += "'" + argument + "' ";
        SCOPED_TRACE(text);
        EXPECT_EQ(WindowSystemArgumentCount(c.arguments), c.count);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowPlatformCases, ::testing::ValuesIn(kPlatformCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A socket that listens, and accepts nobody, until it is closed: a display
// server that takes the connection and never answers.
class Listener {
public:
    ~Listener() { Close(); }
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // A local socket: a path, or a name in Linux's abstract namespace.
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
// Seconds a run may take before it counts as waiting for ever.
constexpr int kHangSeconds = 60;

// The test application run as a program with its settings in folder, the
// display variables removed and then set as environment says; its exit
// status and what it wrote to standard output and standard error.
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
                                (folder / "config").string() + "' " + environment +
                                " timeout -s KILL " + std::to_string(kHangSeconds) + " '" +
                                ORV_TEST_APP_EXE + "' " + arguments + " </dev/null 2>'" + errFile +
                                "'";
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

class ProgramPrint : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orv_platform_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // A local display that answers nobody: its number's socket free,
        // held in the abstract namespace, where the X client looks first.
        for (int n = 3000 + static_cast<int>(::getpid() % 20000); m_silent < 0 && n < 23500; ++n)
            if (!fs::exists(kX11Sockets + std::to_string(n)) &&
                m_silentLocal.ListenLocal(kX11Sockets + std::to_string(n), true))
                m_silent = n;
        ASSERT_GE(m_silent, 0) << "no free display number";
        m_silentTcp = m_silentTcpListener.ListenTcp(0) - kX11TcpPort;
        ASSERT_GT(m_silentTcp, 0);
        ASSERT_TRUE(m_silentWayland.ListenLocal((m_folder / "wayland-0").string(), false));
        // A display number nobody serves.
        Listener ended;
        m_ended = ended.ListenTcp(0) - kX11TcpPort;
        ASSERT_GT(m_ended, 0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    fs::path m_folder;
    Listener m_silentLocal, m_silentTcpListener, m_silentWayland;
    int m_silent = -1, m_silentTcp = -1, m_ended = -1;
};

TEST_F(ProgramPrint, APrintEndsByItselfWhateverTheDisplay) {
    const fs::path text = m_folder / "printed.txt";
    std::ofstream(text, std::ios::binary) << "line one\nline two\n";
    const std::string missing = (m_folder / "missing.txt").string();
    struct Case {
        const char* name;
        std::string environment;
    };
    const Case cases[] = {
        {"no display variables", ""},
        {"a display over TCP that ended", "DISPLAY=127.0.0.1:" + std::to_string(m_ended)},
        {"a local display that never answers", "DISPLAY=:" + std::to_string(m_silent)},
        {"a display over TCP that never answers",
         "DISPLAY=127.0.0.1:" + std::to_string(m_silentTcp)},
        {"a Wayland display that never answers",
         "XDG_RUNTIME_DIR='" + m_folder.string() +
             "' WAYLAND_DISPLAY=wayland-0 DISPLAY=:" + std::to_string(m_silent)},
    };
    for (const Case& c : cases) {
        for (const char* printing : {"/p", "/pt"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + printing);
            const std::string to = std::string(printing) == "/pt" ? " PDF" : "";
            ProgramRun run = RunProgram(m_folder, c.environment,
                                        std::string(printing) + " '" + text.string() + "'" + to);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "line one\nline two\n") << run.err;
            // A file that cannot be read: its box on standard error, and a
            // failure, never a wait.
            run = RunProgram(m_folder, c.environment,
                             std::string(printing) + " '" + missing + "'" + to);
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find("Text Test: Cannot open " + missing + "."), std::string::npos)
                << run.err;
        }
    }
}

// A platform the user names is taken; the print still has nobody to
// answer its box, and ends.
TEST_F(ProgramPrint, OnAPlatformTheUserNamedAPrintStillNeverWaits) {
    const std::string missing = (m_folder / "missing.txt").string();
    for (const char* environment : {"QT_QPA_PLATFORM=minimal", ""}) {
        SCOPED_TRACE(environment);
        const std::string option = *environment ? "" : "-platform minimal ";
        const ProgramRun run = RunProgram(m_folder, environment, option + "/p '" + missing + "'");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("Text Test: Cannot open " + missing + "."), std::string::npos)
            << run.err;
    }
}

} // namespace
