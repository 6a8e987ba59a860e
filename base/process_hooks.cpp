//-----------------------------------------------------------------------------
// The list of the program's process-wide hooks.
//-----------------------------------------------------------------------------
#include "base/process_hooks.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

struct Hook {
    // Only the pointer is kept, and ProcessHooksSet reads it at each call, so the text must
    // outlive the registry; a string literal does.
    const char* name;
    // One of the two.
    bool (*isSet)();
    std::string (*value)();
};

struct Registry {
    std::mutex mutex;
    std::vector<Hook> hooks;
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
    r.hooks.push_back({name, isSet, nullptr});
    return true;
}

bool RegisterProcessHookValue(const char* name, std::string (*value)()) {
    Registry& r = Hooks();
    const std::lock_guard lock(r.mutex);
    r.hooks.push_back({name, nullptr, value});
    return true;
}

std::vector<std::string> ProcessHooksSet() {
    Registry& r = Hooks();
    // The hooks' functions run under this lock. The mutex is not recursive, so none of them may
    // register a hook or call ProcessHooksSet.
    const std::lock_guard lock(r.mutex);
    std::vector<std::string> set;
    for (const Hook& hook : r.hooks) {
        // Each registering function fills one pointer and nulls the other, so a null isSet means
        // value can be called.
        if (hook.isSet) {
            if (hook.isSet())
                set.emplace_back(hook.name);
        } else if (std::string value = hook.value(); !value.empty()) {
            set.push_back(std::string(hook.name) + ": " + value);
        }
    }
    // Sorting hides the registration order, which can differ between builds.
    std::sort(set.begin(), set.end());
    return set;
}

std::string HookValue(const void* pointer) {
    // Some libraries print null as "(nil)", which ProcessHooksSet would list as a set hook.
    if (!pointer)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}
