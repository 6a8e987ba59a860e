//-----------------------------------------------------------------------------
// Where a window opened from another one (the help asked for in a dialog)
// stands beside it rather than over it: a rule of plain rectangles, which
// the backend applies (platform/qt/place_beside.cpp).
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/values.h"

// The outer rectangle for a window of outer size `size` beside `caller`,
// within the screen's available `area`: on the side with more room, its top
// at the caller's top (moved up as far as the area needs). Where the room
// there is narrower than the window, the window is narrowed to the room,
// but not below `narrowest`; narrower still, it stands as far aside as the
// area lets it, over the caller's edge. Never larger than the area.
// Never over `keep` either (the caller's OK and Cancel; empty for none):
// a window that would cover it stands above or below it instead (the
// larger, at the same width, at least `narrowest` high or as high as
// asked), else right or left of it (the larger, at the same height),
// shortened to the area.
CRect PlaceBeside(const CRect& caller, const CSize& size, const CRect& area, int narrowest,
                  const CRect& keep = CRect());
