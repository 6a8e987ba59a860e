#include "app/shipped_database.h"

#include <system_error>

#include "app/orvalite_app.h"

namespace {

constexpr const char* kDatabaseValue = "Database";

} // namespace

std::filesystem::path FindShippedDatabase(const std::filesystem::path& programFolder) {
    const std::filesystem::path places[] = {
        programFolder / "luminaires" / "orvalite.db",
        programFolder.parent_path() / "share" / "orvalite" / "luminaires" / "orvalite.db",
    };
    for (const std::filesystem::path& place : places) {
        std::error_code error;
        if (std::filesystem::is_regular_file(place, error))
            return place.lexically_normal();
    }
    return {};
}

CString ConfiguredDatabasePath(const COrvaliteApp& app) {
    const CString chosen = app.GetRegString(RegRoot::PerMachine, "", kDatabaseValue, "");
    if (!chosen.empty())
        return chosen;
    return FindShippedDatabase(app.ProgramFolder()).string();
}
