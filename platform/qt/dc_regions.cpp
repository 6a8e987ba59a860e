//-----------------------------------------------------------------------------
// CDC: clip regions (device units), framed regions and visibility tests.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <cmath>

#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;
using orv::backend::ToColor;

void PainterDc::ApplyClip() {
    if (!painter)
        return;
    // Worked out on a copy: s.clip stays as the caller set it, and the system's clip can change
    // without losing it.
    std::optional<QRegion> clip = s.clip;
    if (systemClip)
        clip = clip ? clip->intersected(*systemClip) : *systemClip;
    const QTransform kept = painter->transform();
    // Qt reads a clip region through the painter's current transform, which would scale screen
    // pixels a second time.
    if (clipOnScreen)
        painter->resetTransform();
    // No clip and an empty clip differ: without a value the whole surface is drawn on, with an
    // empty region nothing is.
    if (clip)
        painter->setClipRegion(*clip);
    else
        painter->setClipping(false);
    if (clipOnScreen)
        painter->setTransform(kept);
}

namespace {

int RegionKind(const QRegion& region) {
    return region.isEmpty() ? NULLREGION : region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

int PainterDc::SelectClipRgn(CRgn* region) {
    // The region is copied, so the caller may change or delete its own afterwards.
    if (region)
        s.clip = region->m_impl->region;
    else
        s.clip.reset();
    ApplyClip();
    return s.clip ? RegionKind(*s.clip) : SIMPLEREGION;
}

int PainterDc::ExtSelectClipRgn(CRgn* region, int mode) {
    if (mode == RGN_COPY)
        return SelectClipRgn(region);
    // A null region is valid only for RGN_COPY, where it removes the clip. Other modes fail and
    // leave the clip as it was.
    if (!region || mode != RGN_AND)
        return RGN_ERROR;
    QRect surface(QPoint(0, 0), size);
    // A preview's clip regions are in screen pixels.
    if (clipOnScreen)
        surface = painter->transform().mapRect(QRectF(surface)).toAlignedRect();
    const QRegion whole(surface);
    // Without a clip so far, the surface's bounds stand in for it.
    s.clip = s.clip ? s.clip->intersected(region->m_impl->region)
                    : whole.intersected(region->m_impl->region);
    ApplyClip();
    return RegionKind(*s.clip);
}

BOOL PainterDc::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
    if (!region || !brush)
        return FALSE;
    // The region is in logical units here, unlike clip regions, which are taken as device pixels.
    const QRegion r = DeviceRegion(region->m_impl->region);
    CSize border(width, height);
    LPtoDP(&border);
    // At least one pixel, or a thin border would vanish. With bx = 2, a region over pixels 0 to 9
    // shares 2 to 7 with its two shifted copies, which leaves 0, 1, 8 and 9 as the border.
    const int bx = std::max(1, border.cx);
    const int by = std::max(1, border.cy);
    // The border is what the region loses when it shrinks by the border's size.
    const QRegion inner = r.intersected(r.translated(bx, 0))
                              .intersected(r.translated(-bx, 0))
                              .intersected(r.translated(0, by))
                              .intersected(r.translated(0, -by));
    PrepareCopy();
    const QColor color = ToColor(brush->m_color);
    for (const QRect& rect : r.subtracted(inner))
        painter->fillRect(rect, color);
    return TRUE;
}

BOOL PainterDc::PtVisible(int x, int y) const {
    QPoint p = ToDevice(x, y);
    if (!QRect(QPoint(0, 0), size).contains(p))
        return FALSE;
    // Clips in the painter's pixels (a preview's screen) see it there.
    if (clipOnScreen) {
        // The pixel's centre decides: at scale 2, pixel 3 maps to 7, not to its edge at 6. Floor
        // is needed because a cast would turn -0.5 into 0.
        const QPointF centre = painter->transform().map(QPointF(p) + QPointF(0.5, 0.5));
        p = QPoint(static_cast<int>(std::floor(centre.x())),
                   static_cast<int>(std::floor(centre.y())));
    }
    if (s.clip && !s.clip->contains(p))
        return FALSE;
    return !systemClip || systemClip->contains(p);
}

BOOL PainterDc::RectVisible(const CRect* rect) const {
    QRect r = DeviceRect(*rect).intersected(QRect(QPoint(0, 0), size));
    if (r.isEmpty())
        return FALSE;
    // The aligned rectangle grows outwards to whole pixels, so a rectangle scaled below one pixel
    // is still tested against the clips.
    if (clipOnScreen)
        r = painter->transform().mapRect(QRectF(r)).toAlignedRect();
    if (s.clip && !s.clip->intersects(r))
        return FALSE;
    return !systemClip || systemClip->intersects(r);
}
