//-----------------------------------------------------------------------------
// CDC: mapping modes, window and viewport, and the conversion of logical
// units to device pixels (rounded to the nearest pixel) and back.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <cmath>

#include "platform/qt/dc_impl.h"

QPoint CDC::Impl::ToDevice(int x, int y) const {
    if (identity)
        return QPoint(x, y);
    return QPoint(static_cast<int>(std::lround((x - s.windowOrg.x()) * scaleX)) + s.viewportOrg.x(),
                  static_cast<int>(std::lround((y - s.windowOrg.y()) * scaleY)) +
                      s.viewportOrg.y());
}

QPoint CDC::Impl::ToLogical(const QPoint& p) const {
    if (identity)
        return p;
    return QPoint(
        static_cast<int>(std::lround((p.x() - s.viewportOrg.x()) / scaleX)) + s.windowOrg.x(),
        static_cast<int>(std::lround((p.y() - s.viewportOrg.y()) / scaleY)) + s.windowOrg.y());
}

QRect CDC::Impl::DeviceRect(const CRect& r) const {
    const QPoint a = ToDevice(r.left, r.top);
    const QPoint b = ToDevice(r.right, r.bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

QPolygon CDC::Impl::DevicePolygon(const CPoint* points, int count) const {
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon[i] = ToDevice(points[i].x, points[i].y);
    return polygon;
}

QRegion CDC::Impl::DeviceRegion(const QRegion& logical) const {
    if (identity)
        return logical;
    QRegion device;
    for (const QRect& r : logical)
        device += DeviceRect(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    return device;
}

int CDC::SetMapMode(int mode) {
    const int old = m_impl->s.mapMode;
    if (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_ANISOTROPIC)
        return 0;
    m_impl->s.mapMode = mode;
    if (mode == MM_TEXT)
        m_impl->s.windowExt = m_impl->s.viewportExt = QSize(1, 1);
    else if (mode == MM_LOMETRIC) {
        m_impl->s.windowExt = QSize(254, 254);
        m_impl->s.viewportExt = QSize(m_impl->dpiX, -m_impl->dpiY);
    }
    m_impl->Refresh();
    return old;
}

int CDC::GetMapMode() const {
    return m_impl->s.mapMode;
}

namespace {

// Extents count in MM_ANISOTROPIC only; neither may be 0.
CSize SetExtent(CDC::Impl& dc, QSize& extent, int cx, int cy) {
    const QSize old = extent;
    if (dc.s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        extent = QSize(cx, cy);
        dc.Refresh();
    }
    return CSize(old.width(), old.height());
}

CPoint SetOrigin(CDC::Impl& dc, QPoint& origin, int x, int y) {
    const QPoint old = std::exchange(origin, QPoint(x, y));
    dc.Refresh();
    return CPoint(old.x(), old.y());
}

} // namespace

CSize CDC::SetWindowExt(int cx, int cy) {
    return SetExtent(*m_impl, m_impl->s.windowExt, cx, cy);
}

CSize CDC::SetViewportExt(int cx, int cy) {
    return SetExtent(*m_impl, m_impl->s.viewportExt, cx, cy);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    return SetOrigin(*m_impl, m_impl->s.windowOrg, x, y);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    const QPoint old = m_impl->s.windowOrg;
    return SetWindowOrg(old.x() + dx, old.y() + dy);
}

CPoint CDC::GetWindowOrg() const {
    return CPoint(m_impl->s.windowOrg.x(), m_impl->s.windowOrg.y());
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return SetOrigin(*m_impl, m_impl->s.viewportOrg, x, y);
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_impl->s.viewportOrg.x(), m_impl->s.viewportOrg.y());
}

void CDC::DPtoLP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        const QPoint p = m_impl->ToLogical(QPoint(points[i].x, points[i].y));
        points[i] = CPoint(p.x(), p.y());
    }
}

void CDC::DPtoLP(CRect* rect) const {
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::DPtoLP(CSize* size) const {
    size->cx = static_cast<int>(std::lround(size->cx / std::abs(m_impl->scaleX)));
    size->cy = static_cast<int>(std::lround(size->cy / std::abs(m_impl->scaleY)));
}

void CDC::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        const QPoint p = m_impl->ToDevice(points[i].x, points[i].y);
        points[i] = CPoint(p.x(), p.y());
    }
}

void CDC::LPtoDP(CRect* rect) const {
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    LPtoDP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::LPtoDP(CSize* size) const {
    size->cx = static_cast<int>(std::lround(size->cx * std::abs(m_impl->scaleX)));
    size->cy = static_cast<int>(std::lround(size->cy * std::abs(m_impl->scaleY)));
}
