//-----------------------------------------------------------------------------
// The plain values of the face between the framework and its backend: the
// integer types, handles, messages, styles and command ids of the window
// system (win_defs.h, command_ids.h), points, sizes and rectangles
// (geometry.h), the run-time classes of objects (object.h), the byte strings of the program
// (strings.h) and the templates of dialogs, menus and tool bars (resources.h). The backend reaches
// them through the face only.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/command_ids.h"
#include "platform/geometry.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/strings.h"
#include "platform/win_defs.h"
