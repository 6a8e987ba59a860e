//-----------------------------------------------------------------------------
// CDC: mapping modes, window and viewport, and the conversion of logical
// units to device pixels (rounded to the nearest pixel) and back.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;

namespace {

// The largest magnitude of a device coordinate: a point beyond it lies off
// any surface, and the width of a rectangle between two such points, with
// a pixel more or less, still fits an int.
constexpr double kDeviceCoordinateLimit = (1 << 30) - 1;

// A scaled distance rounded to the nearest unit (halves away from 0) and
// moved by origin, in a type wide enough for any int, then held within
// ±limit.
int Rounded(double scaled, int origin, double limit) {
    // The distance is rounded before the origin is added, so a length scales alike wherever the
    // origin lies: -0.5 with origin 1 gives -1 + 1 = 0, where rounding the sum 0.5 would give 1.
    // The clamp must precede the cast, as converting a double outside int's range is undefined.
    const double v = std::round(scaled) + origin;
    return static_cast<int>(std::clamp(v, -limit, limit));
}

int DevicePixel(double scaled, int origin = 0) {
    return Rounded(scaled, origin, kDeviceCoordinateLimit);
}

int LogicalUnit(double scaled, int origin = 0) {
    return Rounded(scaled, origin, std::numeric_limits<int>::max());
}

} // namespace

QPoint PainterDc::ToDevice(int x, int y) const {
    if (identity)
        return QPoint(DevicePixel(x), DevicePixel(y));
    // Widened to double first, since the difference of two ints can overflow. The window origin is
    // taken off in logical units, the viewport origin added in pixels: at scale 0.5 with origins
    // 10 and 3, x = 15 gives 2.5, rounded to 3, plus 3 = 6.
    return QPoint(DevicePixel((double(x) - s.windowOrg.x()) * scaleX, s.viewportOrg.x()),
                  DevicePixel((double(y) - s.windowOrg.y()) * scaleY, s.viewportOrg.y()));
}

QPoint PainterDc::ToLogical(const QPoint& p) const {
    if (identity)
        return p;
    // The inverse of ToDevice with the origins' roles swapped; the division needs scales other
    // than 0.
    return QPoint(LogicalUnit((double(p.x()) - s.viewportOrg.x()) / scaleX, s.windowOrg.x()),
                  LogicalUnit((double(p.y()) - s.viewportOrg.y()) / scaleY, s.windowOrg.y()));
}

QRect PainterDc::DeviceRect(const CRect& r) const {
    const QPoint a = ToDevice(r.left, r.top);
    const QPoint b = ToDevice(r.right, r.bottom);
    // A y-up mapping swaps top and bottom, hence min and max. Both corner points of a QRect lie
    // inside it, so the far edge loses a pixel: edges 2 and 5 cover pixels 2 to 4, and equal edges
    // give an empty rectangle.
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
    // QRect's right and bottom are the last pixels inside, while DeviceRect takes edges, hence the
    // + 1. Rectangles that share a logical edge share its device pixel too, so scaling opens no
    // gaps between them.
    for (const QRect& r : logical)
        device += DeviceRect(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    return device;
}

int PainterDc::SetMapMode(int mode) {
    const int old = this->s.mapMode;
    // An unsupported mode changes nothing. MM_ANISOTROPIC passes but sets no extents below: it
    // starts from those of the mode before.
    if (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_ANISOTROPIC)
        return 0;
    this->s.mapMode = mode;
    if (mode == MM_TEXT)
        this->s.windowExt = this->s.viewportExt = QSize(1, 1);
    else if (mode == MM_LOMETRIC) {
        // 254 tenths of a millimetre are one inch, which is dpi pixels; the negative height makes
        // y grow upwards.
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
    // The extent refers into dc.s, so it must be stored before Refresh derives the scales from it.
    // A refused call still returns the current extent.
    if (dc.s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        extent = QSize(cx, cy);
        dc.Refresh();
    }
    return CSize(old.width(), old.height());
}

CPoint SetOrigin(PainterDc& dc, QPoint& origin, int x, int y) {
    // Unlike extents, origins are accepted in every mapping mode.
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
    // The corners are converted one by one and not put in order: under a y-up mapping the top may
    // come out greater than the bottom.
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void PainterDc::DPtoLP(CSize* size) const {
    // A size has no position, so the origins stay out, and the scale's magnitude keeps its sign
    // under a y-up mapping.
    size->cx = LogicalUnit(size->cx / std::abs(this->scaleX));
    size->cy = LogicalUnit(size->cy / std::abs(this->scaleY));
}

void PainterDc::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        // Rounding makes the way back inexact: at scale 0.5, 3 units become 2 pixels, and DPtoLP
        // turns those into 4 units.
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
    // A small size can round to 0 pixels, so a caller that needs something visible sets its own
    // minimum, as FrameRgn does.
    size->cx = DevicePixel(size->cx * std::abs(this->scaleX));
    size->cy = DevicePixel(size->cy * std::abs(this->scaleY));
}
