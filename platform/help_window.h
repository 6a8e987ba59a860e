//-----------------------------------------------------------------------------
// The help window, declared with the face it stands behind.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/help_window.h"
