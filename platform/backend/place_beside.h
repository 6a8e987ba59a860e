//-----------------------------------------------------------------------------
// Where a window opened from another one (the help asked for in a dialog)
// stands beside it rather than over it: a rule of plain rectangles, which
// the backend applies (platform/qt/place_beside.cpp).
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/backend/values.h"

// The outer rectangle for a window of outer size `size` beside `caller`,
// within the screen's available `area`: on the side with more room, its top
// at the caller's top (moved up as far as the area needs). Where the room
// there is narrower than the window, the window is narrowed to the room,
// but not below `narrowest`; narrower still, it stands as far aside as the
// area lets it, over the caller's edge. Never larger than the area.
// Never over any of `keep` either (the caller's buttons, on the screen): a
// window that would cover one goes, at most as large as that, into a
// space of the area clear of them that is at least as wide as that (or
// `narrowest`, where that is less). First a space where it is also
// `narrowest` high (or as high as asked) at a side of the area: over the
// caller's edge on the side away from its buttons, or above or below them;
// else such a space anywhere; else the largest. Among equals the larger
// window, then the one covering less of the caller, then the nearer. Only
// where the buttons leave no space that wide does it stand over them.
CRect PlaceBeside(const CRect& caller, const CSize& size, const CRect& area, int narrowest,
                  const std::vector<CRect>& keep = {});
