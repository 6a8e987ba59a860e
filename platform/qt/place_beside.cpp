#include "platform/backend/place_beside.h"

#include <algorithm>

CRect PlaceBeside(const CRect& caller, const CSize& size, const CRect& area, int narrowest) {
    const int roomRight = area.right - caller.right;
    const int roomLeft = caller.left - area.left;
    const bool right = roomRight >= roomLeft;
    const int room = std::max(roomRight, roomLeft);
    int width = std::min(size.cx, area.Width());
    if (width > room)
        width = std::max(room, std::min(narrowest, width));
    const int height = std::min(size.cy, area.Height());
    const int left = std::clamp(right ? caller.right : caller.left - width, area.left,
                                std::max(area.left, area.right - width));
    const int top = std::clamp(caller.top, area.top, std::max(area.top, area.bottom - height));
    return CRect(left, top, left + width, top + height);
}
