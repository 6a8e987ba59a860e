//-----------------------------------------------------------------------------
// The data folder of the running program, from /proc/self/exe, or from the
// loader's record of the program when the process is the dynamic loader (no
// Qt: it is needed before the application object exists).
//-----------------------------------------------------------------------------
#include "platform/data_folder.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace {

// Whether the file is the dynamic loader (ld-linux-x86-64.so.2, ld.so.1 and
// the like), which is the process's executable when a wrapper starts the
// program through it ("ld-linux-x86-64.so.2 orvalite /pt …").
bool IsDynamicLoader(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.rfind("ld-", 0) == 0 && name.find(".so") != std::string::npos;
}

// The program file the loader loaded: the loader names the main program by
// the path it was given, relative to the folder the program started in.
std::filesystem::path LoadedProgram() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&IsDynamicLoader), &info) || !info.dli_fname ||
        !*info.dli_fname)
        return {};
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::filesystem::path() : program;
}

} // namespace

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    if (IsDynamicLoader(exe)) {
        const std::filesystem::path program = LoadedProgram();
        if (!program.empty())
            return program.parent_path();
    }
    return exe.parent_path();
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
