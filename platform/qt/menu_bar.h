//-----------------------------------------------------------------------------
// A frame's menu bar over a menu record (private to platform/): each pop-up
// asks its owner to update its items (WM_INITMENUPOPUP) before it opens, a
// chosen item is posted to the owner as WM_COMMAND, and the item under the
// mouse asks for its status-bar prompt (WM_SETMESSAGESTRING; id 0 when the
// pop-up closes).
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QMenuBar>

#include "platform/qt/window_impl.h"

namespace orv::backend {

void FillMenuBar(QMenuBar* bar, HMENU menu, OrvWindow* owner);

} // namespace orv::backend
