//-----------------------------------------------------------------------------
// The program's command-line forms.
//-----------------------------------------------------------------------------
#include "app/command_line_usage.h"

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/window_platform.h"

// Recognises a request for the usage text among the arguments and builds that text under the name
// the program was called by. Both functions only read their input and return a value, so showing
// the text is left to the caller.
bool AsksForUsage(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Index 0 is the program's name; a null entry ends the list even when argc promises more.
    for (int i = 1; i < argc && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
    // A print's arguments are its project and printer, never a request.
    const std::size_t options = WindowSystemArgumentCount(arguments);
    // The comparison is exact, so -H or --help=x is no request.
    for (std::size_t i = 0; i < options; ++i)
        if (arguments[i] == "--help" || arguments[i] == "-h")
            return true;
    return false;
}

std::string UsageText(const std::string& programName) {
    // Only the last path component is shown: /opt/bin/orvalite becomes orvalite. A path ending in
    // a separator has none, which leads to the fallback below.
    std::string name = std::filesystem::path(programName).filename().string();
    if (name.empty())
        name = "orvalite";
    // As many spaces as the name has characters, so continuation lines shift along with the lines
    // that carry the name.
    const std::string pad(name.size(), ' ');
    return "Usage:\n"
           "  " +
           name +
           "                  starts with no project open (File New makes one)\n"
           "  " +
           name +
           " PROJECT          opens the project file\n"
           "  " +
           name +
           " /p PROJECT       prints the project's report on the default printer\n"
           "  " +
           pad +
           "                   (\"PDF\" without printers: PROJECT.pdf beside it)\n"
           "  " +
           name +
           " /pt PROJECT PRINTER DRIVER PORT\n"
           "  " +
           pad +
           "                   prints the report on that printer; on \"PDF\"\n"
           "  " +
           pad +
           "                   PORT names the PDF file\n"
           "  " +
           name +
           " --help           shows this text\n"
           "The exit status of a print is 0 when the report was printed.\n";
}
