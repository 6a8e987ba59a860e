//-----------------------------------------------------------------------------
// Regions over QRegion: whole pixels, a rectangle [left, right) x [top,
// bottom), a polygon's inside as its fill covers it.
//-----------------------------------------------------------------------------
#include "platform/backend/rgn.h"

#include <QPoint>
#include <vector>

#include "platform/qt/dc_impl.h"
#include "platform/qt/polygon_region.h"

namespace {

int Kind(const QRegion& region) {
    return region.isEmpty() ? NULLREGION : region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

CRgn::CRgn() : m_impl(std::make_unique<Impl>()) {}

CRgn::~CRgn() = default;

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    m_impl->region = QRegion(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                                   QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1)));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode) {
    if (!points || count < 3)
        return FALSE;
    std::vector<QPoint> polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon.emplace_back(points[i].x, points[i].y);
    m_impl->region = orv::backend::PolygonRegion(
        polygon.data(), count, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode) {
    if (!a || (mode != RGN_COPY && !b))
        return RGN_ERROR;
    const QRegion& ra = a->m_impl->region;
    switch (mode) {
    case RGN_AND:
        m_impl->region = ra.intersected(b->m_impl->region);
        break;
    case RGN_OR:
        m_impl->region = ra.united(b->m_impl->region);
        break;
    case RGN_XOR:
        m_impl->region = ra.xored(b->m_impl->region);
        break;
    case RGN_DIFF:
        m_impl->region = ra.subtracted(b->m_impl->region);
        break;
    case RGN_COPY:
        m_impl->region = ra;
        break;
    default:
        return RGN_ERROR;
    }
    return Kind(m_impl->region);
}

int CRgn::OffsetRgn(int dx, int dy) {
    m_impl->region.translate(dx, dy);
    return Kind(m_impl->region);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return m_impl->region.contains(QPoint(x, y));
}

int CRgn::GetRgnBox(CRect* rect) const {
    const QRect box = m_impl->region.boundingRect();
    *rect =
        box.isEmpty() ? CRect() : CRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    return Kind(m_impl->region);
}

BOOL CRgn::DeleteObject() {
    m_impl->region = QRegion();
    return TRUE;
}
