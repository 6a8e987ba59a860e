//-----------------------------------------------------------------------------
// The program's command-line forms.
//-----------------------------------------------------------------------------
#include "app/command_line_usage.h"

#include <cstring>
#include <filesystem>

bool AsksForUsage(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0))
            return true;
    return false;
}

std::string UsageText(const std::string& programName) {
    std::string name = std::filesystem::path(programName).filename().string();
    if (name.empty())
        name = "orvalite";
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
