//-----------------------------------------------------------------------------
// The choice of the window-system platform from the command line.
//-----------------------------------------------------------------------------
#include "platform/window_platform.h"

#include <algorithm>
#include <cstddef>

#include "platform/command_line.h"

namespace {

// A window-system option, which takes the next argument as its value:
// "-name" or "--name".
bool IsWindowSystemOption(const std::string& argument, const char* name) {
    const std::size_t dashes = argument.rfind("--", 0) == 0 ? 2 : 1;
    return argument.size() > dashes && argument[0] == '-' && argument.substr(dashes) == name;
}

// The arguments as the application will parse them once the window system
// has taken its own options, and whether they name a platform.
struct StartArguments {
    CCommandLineInfo info;
    bool namesPlatform = false;
    // The arguments before those taken as given.
    std::size_t optionCount = 0;
};

StartArguments Parse(const std::vector<std::string>& arguments) {
    StartArguments start;
    start.optionCount = arguments.size();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (start.info.TakesArgumentsAsGiven()) {
            start.optionCount = std::min(start.optionCount, i);
        } else {
            const bool hasValue = i + 1 < arguments.size();
            const bool platform = IsWindowSystemOption(argument, "platform");
            if ((platform || IsWindowSystemOption(argument, "display")) && hasValue) {
                start.namesPlatform = start.namesPlatform || platform;
                ++i;
                continue;
            }
        }
        BOOL flag = FALSE;
        const CString param = start.info.NextParam(argument, &flag);
        start.info.ParseParam(param.c_str(), flag, i + 1 == arguments.size());
    }
    return start;
}

bool Prints(const CCommandLineInfo& info) {
    return info.m_nShellCommand == CCommandLineInfo::FilePrint ||
           info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

} // namespace

bool AsksForPrinting(const std::vector<std::string>& arguments) {
    return Prints(Parse(arguments).info);
}

std::string ChooseWindowPlatform(const std::vector<std::string>& arguments,
                                 const std::optional<std::string>& userPlatform) {
    if (userPlatform && !userPlatform->empty())
        return "";
    const StartArguments start = Parse(arguments);
    return !start.namesPlatform && Prints(start.info) ? kOffscreenPlatform : "";
}

std::size_t WindowSystemArgumentCount(const std::vector<std::string>& arguments) {
    return Parse(arguments).optionCount;
}
