//-----------------------------------------------------------------------------
// CDC: clip regions (device units), framed regions and visibility tests.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <cmath>

#include "platform/qt/dc_impl.h"

using orv::qt::ToColor;

void CDC::Impl::ApplyClip() {
    if (!painter)
        return;
    std::optional<QRegion> clip = s.clip;
    if (systemClip)
        clip = clip ? clip->intersected(*systemClip) : *systemClip;
    const QTransform kept = painter->transform();
    if (clipOnScreen)
        painter->resetTransform();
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

int CDC::SelectClipRgn(CRgn* region) {
    if (region)
        m_impl->s.clip = region->m_impl->region;
    else
        m_impl->s.clip.reset();
    m_impl->ApplyClip();
    return m_impl->s.clip ? RegionKind(*m_impl->s.clip) : SIMPLEREGION;
}

int CDC::ExtSelectClipRgn(CRgn* region, int mode) {
    if (mode == RGN_COPY)
        return SelectClipRgn(region);
    if (!region || mode != RGN_AND)
        return RGN_ERROR;
    QRect surface(QPoint(0, 0), m_impl->size);
    // A preview's clip regions are in screen pixels.
    if (m_impl->clipOnScreen)
        surface = m_impl->painter->transform().mapRect(QRectF(surface)).toAlignedRect();
    const QRegion whole(surface);
    m_impl->s.clip = m_impl->s.clip ? m_impl->s.clip->intersected(region->m_impl->region)
                                    : whole.intersected(region->m_impl->region);
    m_impl->ApplyClip();
    return RegionKind(*m_impl->s.clip);
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
    if (!region || !brush)
        return FALSE;
    const QRegion r = m_impl->DeviceRegion(region->m_impl->region);
    CSize border(width, height);
    LPtoDP(&border);
    const int bx = std::max(1, border.cx);
    const int by = std::max(1, border.cy);
    // The border is what the region loses when it shrinks by the border's size.
    const QRegion inner = r.intersected(r.translated(bx, 0))
                              .intersected(r.translated(-bx, 0))
                              .intersected(r.translated(0, by))
                              .intersected(r.translated(0, -by));
    m_impl->PrepareCopy();
    const QColor color = ToColor(brush->m_color);
    for (const QRect& rect : r.subtracted(inner))
        m_impl->painter->fillRect(rect, color);
    return TRUE;
}

BOOL CDC::PtVisible(int x, int y) const {
    QPoint p = m_impl->ToDevice(x, y);
    if (!QRect(QPoint(0, 0), m_impl->size).contains(p))
        return FALSE;
    // Clips in the painter's pixels (a preview's screen) see it there.
    if (m_impl->clipOnScreen) {
        const QPointF centre = m_impl->painter->transform().map(QPointF(p) + QPointF(0.5, 0.5));
        p = QPoint(static_cast<int>(std::floor(centre.x())),
                   static_cast<int>(std::floor(centre.y())));
    }
    if (m_impl->s.clip && !m_impl->s.clip->contains(p))
        return FALSE;
    return !m_impl->systemClip || m_impl->systemClip->contains(p);
}

BOOL CDC::RectVisible(const CRect* rect) const {
    QRect r = m_impl->DeviceRect(*rect).intersected(QRect(QPoint(0, 0), m_impl->size));
    if (r.isEmpty())
        return FALSE;
    if (m_impl->clipOnScreen)
        r = m_impl->painter->transform().mapRect(QRectF(r)).toAlignedRect();
    if (m_impl->s.clip && !m_impl->s.clip->intersects(r))
        return FALSE;
    return !m_impl->systemClip || m_impl->systemClip->intersects(r);
}
