#include "app/shipped_database.h"

#include <system_error>

#include "app/settings_store.h"
#include "platform/data_folder.h"

namespace {

constexpr const char* kDatabaseValue = "Database";

} // namespace

std::filesystem::path FindShippedDatabase(const std::filesystem::path& dataFolder) {
    const std::filesystem::path place = DataPath(DataKind::Luminaires, dataFolder) / "orvalite.db";
    std::error_code error;
    return std::filesystem::is_regular_file(place, error) ? place.lexically_normal()
                                                          : std::filesystem::path();
}

CString ConfiguredDatabasePath(const ISettingsStore& settings,
                               const std::filesystem::path& dataFolder) {
    const CString chosen = settings.GetString(RegRoot::PerMachine, "", kDatabaseValue, "");
    if (!chosen.empty())
        return chosen;
    return FindShippedDatabase(dataFolder).string();
}
