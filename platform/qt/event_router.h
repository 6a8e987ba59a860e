//-----------------------------------------------------------------------------
// The event router (private to platform/): turns Qt's input and focus
// events on the stand-in's widgets into messages, with PreTranslateMessage
// and the dialog manager in between, as a window-system message loop does.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/qt/window_impl.h"

namespace orv::qt {

// Gives the key message to the widget's own Qt handling (cursor movement
// and selection in edits), with the modifiers of the key being processed.
void ForwardKeyToQt(OrvWindow* w, UINT message, UINT key);
// The Qt key of a virtual key.
int QtKeyOf(UINT key);
// Modifiers of the key being processed.
bool ShiftPressed();
bool ControlPressed();
bool AltPressed();

} // namespace orv::qt
