//-----------------------------------------------------------------------------
// The list of the program's process-wide hooks.
//-----------------------------------------------------------------------------
#include "base/process_hooks.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<const char*, bool (*)()>> hooks;
};

// Built on first use: hooks register during static initialisation, in
// whatever order their sources' initialisers run.
Registry& Hooks() {
    static Registry registry;
    return registry;
}

} // namespace

bool RegisterProcessHook(const char* name, bool (*isSet)()) {
    Registry& r = Hooks();
    const std::lock_guard lock(r.mutex);
    r.hooks.emplace_back(name, isSet);
    return true;
}

std::vector<std::string> ProcessHooksSet() {
    Registry& r = Hooks();
    const std::lock_guard lock(r.mutex);
    std::vector<std::string> set;
    for (const auto& [name, isSet] : r.hooks)
        if (isSet())
            set.emplace_back(name);
    std::sort(set.begin(), set.end());
    return set;
}
