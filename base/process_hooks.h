//-----------------------------------------------------------------------------
// The program's process-wide hooks: the handlers, sinks and sources that a
// library reaches through a setter (the error box's handler, the message
// box's, the luminaire database's messages, the readers' warnings). The
// application sets them at start-up and tests set their own to capture what
// would be shown. Each hook names itself here with a question "is it set?",
// so that the tests can see one left set behind a test; a hook that names
// its value too is also seen replaced.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

// Adds a hook to the list; returns true, so that a source can register its
// hook in the initialiser of a namespace-scope constant. isSet must stay
// callable for the life of the process.
bool RegisterProcessHook(const char* name, bool (*isSet)());

// Adds a hook that answers with its value: empty while it is not set, else
// a text that differs between the values a test could put in (see
// HookValue). Returns true, as above.
bool RegisterProcessHookValue(const char* name, std::string (*value)());

// The registered hooks that are set now, sorted: the name, and for a hook
// with a value "name: value".
std::vector<std::string> ProcessHooksSet();

// The value of a hook held as a pointer: its address, empty for null.
std::string HookValue(const void* pointer);

// The value of a hook held as a function object: the type of its target
// (each lambda has its own), with the address of a plain function; empty
// when it is empty. Two callables of one lambda differ only in what they
// captured and give the same value.
template <class R, class... Args> std::string HookValue(const std::function<R(Args...)>& hook) {
    if (!hook)
        return {};
    std::string value = hook.target_type().name();
    if (const auto* function = hook.template target<R (*)(Args...)>())
        value += " " + HookValue(reinterpret_cast<const void*>(*function));
    return value;
}
