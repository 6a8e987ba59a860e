#include "platform/backend/place_beside.h"

#include <algorithm>
#include <array>

namespace {

bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int64_t AreaOf(const CRect& r) {
    return r.Width() > 0 && r.Height() > 0 ? int64_t{r.Width()} * r.Height() : 0;
}

} // namespace

CRect PlaceBeside(const CRect& caller, const CSize& size, const CRect& area, int narrowest,
                  const CRect& keep) {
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
    const CRect placed(left, top, left + width, top + height);
    if (AreaOf(keep) == 0 || !Overlap(placed, keep))
        return placed;
    // Over the caller's buttons: above or below them at the same width,
    // where that leaves a useful height, so that the window stays at its
    // edge; else right or left of them at the same height.
    const std::array<CRect, 2> vertical = {
        CRect(placed.left, std::max(area.top, keep.top - height), placed.right, keep.top),
        CRect(placed.left, keep.bottom, placed.right, std::min(area.bottom, keep.bottom + height)),
    };
    const std::array<CRect, 2> horizontal = {
        CRect(std::max(placed.left, keep.right), placed.top,
              std::min(area.right, std::max(placed.left, keep.right) + width), placed.bottom),
        CRect(std::max(area.left, std::min(placed.right, keep.left) - width), placed.top,
              std::min(placed.right, keep.left), placed.bottom),
    };
    const auto larger = [](const CRect& a, const CRect& b) {
        return AreaOf(b) > AreaOf(a) ? b : a;
    };
    const CRect tall = larger(vertical[0], vertical[1]);
    if (AreaOf(tall) > 0 && tall.Height() >= std::min(height, narrowest))
        return tall;
    const CRect wide = larger(horizontal[0], horizontal[1]);
    if (AreaOf(wide) > 0)
        return wide;
    return AreaOf(tall) > 0 ? tall : placed;
}
