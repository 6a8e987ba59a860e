//-----------------------------------------------------------------------------
// CDC: mapping modes, window and viewport, and the conversion of logical
// units to device pixels (rounded to the nearest pixel) and back.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <cmath>

#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;

QPoint PainterDc::ToDevice(int x, int y) const {
    if (identity)
        return QPoint(x, y);
    return QPoint(static_cast<int>(std::lround((x - s.windowOrg.x()) * scaleX)) + s.viewportOrg.x(),
                  static_cast<int>(std::lround((y - s.windowOrg.y()) * scaleY)) +
                      s.viewportOrg.y());
}

QPoint PainterDc::ToLogical(const QPoint& p) const {
    if (identity)
        return p;
    return QPoint(
        static_cast<int>(std::lround((p.x() - s.viewportOrg.x()) / scaleX)) + s.windowOrg.x(),
        static_cast<int>(std::lround((p.y() - s.viewportOrg.y()) / scaleY)) + s.windowOrg.y());
}

QRect PainterDc::DeviceRect(const CRect& r) const {
    const QPoint a = ToDevice(r.left, r.top);
    const QPoint b = ToDevice(r.right, r.bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

QPolygon PainterDc::DevicePolygon(const CPoint* points, int count) const {
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon[i] = ToDevice(points[i].x, points[i].y);
    return polygon;
}

QRegion PainterDc::DeviceRegion(const QRegion& logical) const {
    if (identity)
        return logical;
    QRegion device;
    for (const QRect& r : logical)
        device += DeviceRect(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    return device;
}

int PainterDc::SetMapMode(int mode) {
    const int old = this->s.mapMode;
    if (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_ANISOTROPIC)
        return 0;
    this->s.mapMode = mode;
    if (mode == MM_TEXT)
        this->s.windowExt = this->s.viewportExt = QSize(1, 1);
    else if (mode == MM_LOMETRIC) {
        this->s.windowExt = QSize(254, 254);
        this->s.viewportExt = QSize(this->dpiX, -this->dpiY);
    }
    this->Refresh();
    return old;
}

int PainterDc::GetMapMode() const {
    return this->s.mapMode;
}

namespace {

// Extents count in MM_ANISOTROPIC only; neither may be 0.
CSize SetExtent(PainterDc& dc, QSize& extent, int cx, int cy) {
    const QSize old = extent;
    if (dc.s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        extent = QSize(cx, cy);
        dc.Refresh();
    }
    return CSize(old.width(), old.height());
}

CPoint SetOrigin(PainterDc& dc, QPoint& origin, int x, int y) {
    const QPoint old = std::exchange(origin, QPoint(x, y));
    dc.Refresh();
    return CPoint(old.x(), old.y());
}

} // namespace

CSize PainterDc::SetWindowExt(int cx, int cy) {
    return SetExtent(*this, this->s.windowExt, cx, cy);
}

CSize PainterDc::SetViewportExt(int cx, int cy) {
    return SetExtent(*this, this->s.viewportExt, cx, cy);
}

CPoint PainterDc::SetWindowOrg(int x, int y) {
    return SetOrigin(*this, this->s.windowOrg, x, y);
}

CPoint PainterDc::OffsetWindowOrg(int dx, int dy) {
    const QPoint old = this->s.windowOrg;
    return SetWindowOrg(old.x() + dx, old.y() + dy);
}

CPoint PainterDc::GetWindowOrg() const {
    return CPoint(this->s.windowOrg.x(), this->s.windowOrg.y());
}

CPoint PainterDc::SetViewportOrg(int x, int y) {
    return SetOrigin(*this, this->s.viewportOrg, x, y);
}

CPoint PainterDc::GetViewportOrg() const {
    return CPoint(this->s.viewportOrg.x(), this->s.viewportOrg.y());
}

void PainterDc::DPtoLP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        const QPoint p = this->ToLogical(QPoint(points[i].x, points[i].y));
        points[i] = CPoint(p.x(), p.y());
    }
}

void PainterDc::DPtoLP(CRect* rect) const {
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void PainterDc::DPtoLP(CSize* size) const {
    size->cx = static_cast<int>(std::lround(size->cx / std::abs(this->scaleX)));
    size->cy = static_cast<int>(std::lround(size->cy / std::abs(this->scaleY)));
}

void PainterDc::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        const QPoint p = this->ToDevice(points[i].x, points[i].y);
        points[i] = CPoint(p.x(), p.y());
    }
}

void PainterDc::LPtoDP(CRect* rect) const {
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    LPtoDP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void PainterDc::LPtoDP(CSize* size) const {
    size->cx = static_cast<int>(std::lround(size->cx * std::abs(this->scaleX)));
    size->cy = static_cast<int>(std::lround(size->cy * std::abs(this->scaleY)));
}
