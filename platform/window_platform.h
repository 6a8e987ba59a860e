//-----------------------------------------------------------------------------
// The window-system platform a start runs on, chosen before the window
// system's application object exists. A start that prints from its command
// line (/p, /pt) shows no window and has nobody to answer one: it always
// runs on the offscreen platform, so that it depends in nothing on whether
// a display works (a display server may accept the connection and then
// refuse the client, or never answer), and it runs unattended (see
// RunUnattended in platform/backend/headless_answer.h). A platform the user
// names (QT_QPA_PLATFORM, -platform) stays the user's choice, and every
// other start is left to the window system.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The platform taken when nobody can see the program.
inline constexpr const char* kOffscreenPlatform = "offscreen";

// True when the arguments (without the program's own name) print a file
// from the command line.
bool AsksForPrinting(const std::vector<std::string>& arguments);

// The platform a start with these arguments must run on, or "" to leave the
// choice to the window system; userPlatform is the value of
// QT_QPA_PLATFORM (nullopt when it is not set; an empty value names none).
std::string ChooseWindowPlatform(const std::vector<std::string>& arguments,
                                 const std::optional<std::string>& userPlatform);

// How many of the arguments (without the program's name) come before those
// a print takes as given (all after /p or /pt): the window system sees only
// these, so a project or a file named like one of its options ("-reverse",
// "-style") reaches the program unchanged.
std::size_t WindowSystemArgumentCount(const std::vector<std::string>& arguments);
