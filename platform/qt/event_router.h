//-----------------------------------------------------------------------------
// The event router (private to platform/): turns Qt's input and focus
// events on the stand-in's widgets into messages, with PreTranslateMessage
// and the dialog manager in between, as a window-system message loop does.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include "platform/qt/window_impl.h"

namespace orv::backend {

// Gives the key message to the widget's own Qt handling (cursor movement
// and selection in edits), with the modifiers of the key being processed.
void ForwardKeyToQt(OrvWindow* w, UINT message, UINT key);
// The Qt key of a virtual key.
int QtKeyOf(UINT key);
// Whether a key press or release is being processed (what happens now
// happens by the keyboard).
bool RoutingKey();
// Modifiers of the key being processed.
bool ShiftPressed();
bool ControlPressed();
bool AltPressed();

// While one exists, Qt's focus changes make no focus messages (a focus
// kept by a disabled window goes and comes back unnoticed).
class FocusMessagesOff {
public:
    FocusMessagesOff();
    ~FocusMessagesOff();
    FocusMessagesOff(const FocusMessagesOff&) = delete;
    FocusMessagesOff& operator=(const FocusMessagesOff&) = delete;
};

} // namespace orv::backend
