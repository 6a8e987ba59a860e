#include "app/shipped_help.h"

#include <system_error>

#include "platform/data_folder.h"
#include "platform/help.h"

std::filesystem::path FindShippedHelp(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty())
        return {};
    const std::filesystem::path place = DataPath(DataKind::Help, dataFolder);
    std::error_code error;
    if (!std::filesystem::is_regular_file(place / kHelpContentsPage, error))
        return {};
    return place.lexically_normal();
}
