/*
 * Keeps three process-wide callbacks in one shared object and routes messages, dialog texts and
 * the password through them. The setters replace a slot, and the other functions look at it on
 * each call, so a replacement takes effect with the next request.
 */
#include "luminaire_db/db_environment.h"

#include <cstdio>

#include "base/process_hooks.h"

namespace {

struct Environment {
    DbMessageSink sink;
    DbTextSource texts;
    DbPasswordSource password;
};

// Built on first use, so static initialisers of other source files can already install callbacks.
Environment& Current() {
    static Environment environment;
    return environment;
}

// Each lambda tests its slot when called, not here, where the slots may still be empty.
[[maybe_unused]] const bool kHooksRegistered =
    RegisterProcessHook("database message sink",
                        [] { return static_cast<bool>(Current().sink); }) &&
    RegisterProcessHook("database text source",
                        [] { return static_cast<bool>(Current().texts); }) &&
    RegisterProcessHook("database password source",
                        [] { return static_cast<bool>(Current().password); });

// Hands back the old callback, so a caller can put it back later.
template <typename F> F Swap(F& slot, F value) {
    F previous = std::move(slot);
    slot = std::move(value);
    return previous;
}

} // namespace

DbMessageSink SetDbMessageSink(DbMessageSink sink) {
    return Swap(Current().sink, std::move(sink));
}

DbTextSource SetDbTextSource(DbTextSource source) {
    return Swap(Current().texts, std::move(source));
}

DbPasswordSource SetDbPasswordSource(DbPasswordSource source) {
    return Swap(Current().password, std::move(source));
}

void ReportDbMessage(int number, const std::string& argument) {
    if (Current().sink)
        Current().sink(number, argument);
    else
        std::fprintf(stderr, "luminaire database: message %d %s\n", number, argument.c_str());
}

std::string DbDialogText(int number) {
    return Current().texts ? Current().texts(number) : std::string();
}

std::string DbPassword() {
    return Current().password ? Current().password() : std::string();
}
