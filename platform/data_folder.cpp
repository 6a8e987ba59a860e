//-----------------------------------------------------------------------------
// The data folder of the running program, from /proc/self/exe (no Qt: it is
// needed before the application object exists).
//-----------------------------------------------------------------------------
#include "platform/data_folder.h"

#include <system_error>

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path DataRootOf(const std::filesystem::path& programFolder) {
    return (programFolder / ".." / "share" / "orvalite").lexically_normal();
}

std::filesystem::path DataRoot() {
    static const std::filesystem::path root = DataRootOf(ExecutableFolder());
    return root;
}

std::filesystem::path DataPath(DataKind kind, const std::filesystem::path& root) {
    switch (kind) {
    case DataKind::TextTables:
        return root;
    case DataKind::Resources:
        return root / "resources";
    case DataKind::RTables:
        return root / "rtables";
    case DataKind::Samples:
        return root / "samples";
    case DataKind::Luminaires:
        return root / "luminaires";
    case DataKind::Help:
        return root / "help";
    case DataKind::Requirements:
        return root / "requirements";
    }
    return root;
}
