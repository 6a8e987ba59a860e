//-----------------------------------------------------------------------------
// The program's process-wide hooks: the handlers, sinks and sources that a
// library reaches through a setter (the error box's handler, the message
// box's, the luminaire database's messages, the readers' warnings). The
// application sets them at start-up and tests set their own to capture what
// would be shown. Each hook names itself here with a question "is it set?",
// so that the tests can see one left set behind a test.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

// Adds a hook to the list; returns true, so that a source can register its
// hook in the initialiser of a namespace-scope constant. isSet must stay
// callable for the life of the process.
bool RegisterProcessHook(const char* name, bool (*isSet)());

// The names of the registered hooks that are set now, sorted.
std::vector<std::string> ProcessHooksSet();
