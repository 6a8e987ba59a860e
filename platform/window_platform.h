//-----------------------------------------------------------------------------
// Whether the program can reach a display, and the window-system platform a
// start must use because of it. A start that prints from its command line
// (/p, /pt) shows no window; without a display it runs on the offscreen
// platform instead of failing before it reads the project. Every other
// start, and any platform the user names (QT_QPA_PLATFORM, -platform), is
// left to the window system's own choice. The choice is made before the
// application object of the window system exists.
//-----------------------------------------------------------------------------
#pragma once

#include <optional>
#include <string>
#include <vector>

// The environment variables that say where a display is; nullopt for a
// variable that is not set.
struct DisplayEnvironment {
    std::optional<std::string> qpaPlatform;    // QT_QPA_PLATFORM
    std::optional<std::string> x11Display;     // DISPLAY
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<std::string> waylandSocket;  // WAYLAND_SOCKET
    std::optional<std::string> runtimeDir;     // XDG_RUNTIME_DIR

    // This process's own.
    static DisplayEnvironment OfProcess();
};

// The platform taken when nobody can see the program.
inline constexpr const char* kOffscreenPlatform = "offscreen";

// True when a display server accepts a connection where the environment
// says: the X server of DISPLAY (its local socket, or TCP port 6000 plus
// the display number on its host) or the Wayland compositor of
// WAYLAND_DISPLAY (a socket in XDG_RUNTIME_DIR, or an absolute path) or the
// connection handed over in WAYLAND_SOCKET.
bool CanOpenDisplay(const DisplayEnvironment& environment);

// The platform a start with these arguments (without the program's own
// name) must run on, or "" to leave the choice to the window system.
std::string ChooseWindowPlatform(const std::vector<std::string>& arguments,
                                 const DisplayEnvironment& environment);
