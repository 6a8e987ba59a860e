#include "platform/backend/place_beside.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace {

bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int64_t AreaOf(const CRect& r) {
    return r.Width() > 0 && r.Height() > 0 ? int64_t{r.Width()} * r.Height() : 0;
}

// How much of b the rectangle a covers.
int64_t Covered(const CRect& a, const CRect& b) {
    return AreaOf(CRect(std::max(a.left, b.left), std::max(a.top, b.top),
                        std::min(a.right, b.right), std::min(a.bottom, b.bottom)));
}

bool ClearOf(const CRect& r, const std::vector<CRect>& keep) {
    return std::none_of(keep.begin(), keep.end(),
                        [&r](const CRect& k) { return AreaOf(k) > 0 && Overlap(r, k); });
}

// The window, at most as large as `placed`, in the space: at its left or
// its right end, whichever covers less of the caller (the one nearer
// `placed` when they cover as much), its top as near `placed`'s as the
// space lets it.
CRect FitInto(const CRect& space, const CRect& placed, const CRect& caller) {
    const int width = std::min(placed.Width(), space.Width());
    const int height = std::min(placed.Height(), space.Height());
    const int top = std::clamp(placed.top, space.top, space.bottom - height);
    const CRect atLeft(space.left, top, space.left + width, top + height);
    const CRect atRight(space.right - width, top, space.right, top + height);
    const int64_t leftCovers = Covered(atLeft, caller), rightCovers = Covered(atRight, caller);
    if (leftCovers != rightCovers)
        return leftCovers < rightCovers ? atLeft : atRight;
    return std::abs(atLeft.left - placed.left) <= std::abs(atRight.left - placed.left) ? atLeft
                                                                                       : atRight;
}

} // namespace

CRect PlaceBeside(const CRect& caller, const CSize& size, const CRect& area, int narrowest,
                  const std::vector<CRect>& keep) {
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
    if (ClearOf(placed, keep))
        return placed;
    // Over some of the caller's buttons. The spaces clear of them are
    // bounded by the area's edges and the buttons' sides: every such
    // rectangle that holds no button is tried (a dialog has a dozen
    // buttons at most, so a few ten thousand rectangles).
    std::vector<int> lefts{area.left}, rights{area.right}, tops{area.top}, bottoms{area.bottom};
    for (const CRect& k : keep) {
        if (AreaOf(k) == 0)
            continue;
        lefts.push_back(std::clamp(k.right, area.left, area.right));
        rights.push_back(std::clamp(k.left, area.left, area.right));
        tops.push_back(std::clamp(k.bottom, area.top, area.bottom));
        bottoms.push_back(std::clamp(k.top, area.top, area.bottom));
    }
    // A space narrower than the window's narrowest cannot hold it. Best
    // first: high enough to read, and then at a side of the area (over the
    // caller's edge away from its buttons, as far aside as they let it);
    // then larger, covering less of the caller, nearer the place beside it.
    const int smallestWidth = std::min(narrowest, placed.Width());
    const int readableHeight = std::min(narrowest, placed.Height());
    const auto rank = [&](const CRect& r) {
        const bool readable = r.Height() >= readableHeight;
        const bool atSide = r.left == area.left || r.right == area.right;
        const int distance = std::abs(r.left - placed.left) + std::abs(r.top - placed.top);
        return std::make_tuple(!readable, readable && !atSide, -AreaOf(r), Covered(r, caller),
                               distance);
    };
    std::optional<CRect> best;
    for (const int l : lefts)
        for (const int r : rights) {
            if (l >= r)
                continue;
            for (const int t : tops)
                for (const int b : bottoms) {
                    const CRect space(l, t, r, b);
                    if (t >= b || r - l < smallestWidth || !ClearOf(space, keep))
                        continue;
                    const CRect fit = FitInto(space, placed, caller);
                    if (!best || rank(fit) < rank(*best))
                        best = fit;
                }
        }
    return best.value_or(placed);
}
