//-----------------------------------------------------------------------------
// A frame's menu bar over a menu record (private to platform/): each pop-up
// asks its owner to update its items (WM_INITMENUPOPUP) before it opens, a
// chosen item is posted to the owner as WM_COMMAND, and the item under the
// mouse asks for its status-bar prompt.
//-----------------------------------------------------------------------------
#pragma once

#include <QMenuBar>

#include "platform/qt/window_impl.h"

namespace orv::qt {

// The prompt of the command id in wParam for the status bar (the frame's
// WM_SETMESSAGESTRING handling); id 0 asks for the idle prompt.
constexpr UINT WM_SETMESSAGESTRING_ID = 0x0362;

void FillMenuBar(QMenuBar* bar, HMENU menu, OrvWindow* owner);

} // namespace orv::qt
