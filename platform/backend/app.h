//-----------------------------------------------------------------------------
// Application-wide services of the stand-in (private to platform/):
// the wait cursor and the beep counter that tests read, and the toolkit's
// application and event loop under the application object.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

namespace orv::backend {
void BeginWaitCursor();
void EndWaitCursor();
void Beep();
int BeepCount();

// Makes the toolkit's application over the command line (which it may take
// arguments of), with numbers formatted and parsed with a point, runs body
// within it and gives body's result.
int RunWithToolkit(int& argc, char** argv, const std::function<int()>& body);
// Runs the event loop until ExitEventLoop. idle is called each time the
// loop is about to wait for events; logOut when the desktop logs out,
// which false refuses.
void RunEventLoop(const std::function<void()>& idle, const std::function<bool()>& logOut);
// Ends the running event loop.
void ExitEventLoop();
} // namespace orv::backend
