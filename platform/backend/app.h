//-----------------------------------------------------------------------------
// Application-wide services of the stand-in over Qt (private to platform/):
// the wait cursor and the beep counter that tests read.
//-----------------------------------------------------------------------------
#pragma once

namespace orv::qt {
void BeginWaitCursor();
void EndWaitCursor();
void Beep();
int BeepCount();
} // namespace orv::qt
