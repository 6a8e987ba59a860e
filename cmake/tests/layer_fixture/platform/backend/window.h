/*
 * Lets callers show a window through a pointer to an incomplete type.
 */
#pragma once

#include "platform/win_defs.h"

struct OrvWindow;
void ShowWidget(OrvWindow* w, UINT cmd);
