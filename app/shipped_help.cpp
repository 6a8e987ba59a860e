#include "app/shipped_help.h"

#include <system_error>

#include "platform/help.h"

std::filesystem::path FindShippedHelp(const std::filesystem::path& programFolder) {
    if (programFolder.empty())
        return {};
    const std::filesystem::path places[] = {
        programFolder / "help",
        programFolder.parent_path() / "share" / "orvalite" / "help",
    };
    for (const std::filesystem::path& place : places) {
        std::error_code error;
        if (std::filesystem::is_regular_file(place / kHelpContentsPage, error))
            return place.lexically_normal();
    }
    return {};
}
