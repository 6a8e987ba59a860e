//-----------------------------------------------------------------------------
// The internal error box and its replaceable handler.
//-----------------------------------------------------------------------------
#include "base/error_box.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "base/process_hooks.h"

namespace {

// Formats a message into a fixed buffer and passes it to one replaceable handler, or to standard
// error while none is set. The handler is a function-local static, built on first use, so code
// running during static initialization can already reach it.
ErrorBoxHandler& CurrentHandler() {
    static ErrorBoxHandler handler;
    return handler;
}

[[maybe_unused]] const bool kHookRegistered =
    RegisterProcessHook("error box handler", [] { return static_cast<bool>(CurrentHandler()); });

} // namespace

// Passing an empty handler brings back the standard error fallback.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

int ErrorBox(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (CurrentHandler())
        return CurrentHandler()(text, kErrorBoxCaption);
    std::fprintf(stderr, "%s: %s\n", kErrorBoxCaption, text);
    return 1;
}
