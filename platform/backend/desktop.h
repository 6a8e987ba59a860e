//-----------------------------------------------------------------------------
// The window system's input and metrics as the backend answers them: the
// cursor, the screen and its elements, the keys held. Part of the face
// between the framework and its backend.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/values.h"

// The mouse position in screen coordinates.
BOOL GetCursorPos(CPoint* point);
// Sizes of the screen and of the window elements (SM_*), in pixels.
int GetSystemMetrics(int index);
// The state of VK_SHIFT, VK_CONTROL or VK_MENU (Alt): negative (the high
// bit set) while the key is held.
short GetKeyState(int key);
