//-----------------------------------------------------------------------------
// Pasting into the library's edits: the clipboard text goes through the
// edit's typing filter character by character, as if typed.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "platform/wnd.h"

// Sends the clipboard's characters to edit as typed characters while there
// is room (limit 0: the clipboard text's length): a line break ends the
// paste, other control characters and the characters checkChar refuses (2)
// are skipped. One beep when something was skipped or left over.
void PasteThroughFilter(CWnd* edit, int limit, const std::function<int(UINT)>& checkChar);
