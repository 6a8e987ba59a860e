//-----------------------------------------------------------------------------
// CDC: fills, frames, edges and frame controls, lines and figures, drawn
// with the selected pen and brush under the window system's pixel rules.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <QtMath>
#include <cmath>

#include "platform/qt/dc_impl.h"

using orv::qt::ToColor;
using orv::qt::ToQRect;

void CDC::Impl::DrawLine(const QPoint& a, const QPoint& b) {
    if (PenPixels() > 1) {
        painter->drawLine(a, b);
        return;
    }
    // A thin line covers its first pixel and leaves out its last. Qt's
    // thin lines cover the end with the smaller coordinate along the main
    // axis and leave out the other, so a line running towards smaller
    // coordinates is drawn from its end to its start, both moved one pixel
    // along the line: the same line, the same pixels, the ends swapped.
    const QPoint d = b - a;
    const int major = std::max(std::abs(d.x()), std::abs(d.y()));
    const bool backwards = std::abs(d.x()) >= std::abs(d.y()) ? d.x() < 0 : d.y() < 0;
    if (!backwards) {
        painter->drawLine(a, b);
        return;
    }
    const QPointF step = QPointF(-d) / major;
    painter->drawLine(QLineF(QPointF(b) + step, QPointF(a) + step));
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    m_impl->PrepareCopy();
    m_impl->painter->fillRect(m_impl->DeviceRect(rect), ToColor(color));
}

void CDC::FillRect(const CRect& rect, CBrush* brush) {
    if (brush && !brush->m_hollow)
        FillSolidRect(rect, brush->m_color);
}

void CDC::FrameRect(const CRect& rect, CBrush* brush) {
    if (!brush || brush->m_hollow)
        return;
    const QRect r = m_impl->DeviceRect(rect);
    if (r.isEmpty())
        return;
    // One logical unit wide, at least a pixel.
    const int bx = std::max(1, static_cast<int>(std::lround(std::abs(m_impl->scaleX))));
    const int by = std::max(1, static_cast<int>(std::lround(std::abs(m_impl->scaleY))));
    const QColor color = ToColor(brush->m_color);
    m_impl->PrepareCopy();
    QPainter* p = m_impl->painter;
    p->fillRect(QRect(r.left(), r.top(), r.width(), by), color);
    p->fillRect(QRect(r.left(), r.bottom() + 1 - by, r.width(), by), color);
    p->fillRect(QRect(r.left(), r.top(), bx, r.height()), color);
    p->fillRect(QRect(r.right() + 1 - bx, r.top(), bx, r.height()), color);
}

BOOL CDC::DrawEdge(CRect* rect, UINT edge, UINT flags) {
    // One pixel per border: light on the top and left of a raised border,
    // dark on its bottom and right, the reverse for a sunken one.
    auto border = [&](CRect& r, bool raised, int lightColor, int darkColor) {
        const COLORREF light = GetSysColor(raised ? lightColor : darkColor);
        const COLORREF dark = GetSysColor(raised ? darkColor : lightColor);
        if (flags & BF_TOP)
            FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1), light);
        if (flags & BF_LEFT)
            FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), light);
        if (flags & BF_BOTTOM)
            FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), dark);
        if (flags & BF_RIGHT)
            FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), dark);
        r.DeflateRect(1, 1);
    };
    CRect r = *rect;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        border(r, edge & BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        border(r, edge & BDR_RAISEDINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

BOOL CDC::DrawFrameControl(CRect* rect, UINT type, UINT state) {
    const bool check = type == DFC_BUTTON && (state & 0xFF) == DFCS_BUTTONCHECK;
    const bool push = type == DFC_BUTTON && (state & DFCS_BUTTONPUSH);
    const bool arrow = type == DFC_SCROLL && (state & 0xFF) == DFCS_SCROLLDOWN;
    if (!check && !push && !arrow)
        return FALSE;
    m_impl->PrepareCopy();
    QStyle* style = m_impl->widget ? m_impl->widget->style() : QApplication::style();
    QStyleOptionButton option;
    if (m_impl->widget)
        option.initFrom(m_impl->widget);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.rect = ToQRect(*rect);
    if (state & DFCS_INACTIVE)
        option.state &= ~QStyle::State_Enabled;
    if (check) {
        option.state |= (state & DFCS_CHECKED) ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, m_impl->painter,
                             m_impl->widget);
        return TRUE;
    }
    option.state |= (state & DFCS_PUSHED) ? QStyle::State_Sunken : QStyle::State_Raised;
    if (state & DFCS_FLAT)
        option.features |= QStyleOptionButton::Flat;
    style->drawControl(QStyle::CE_PushButtonBevel, &option, m_impl->painter, m_impl->widget);
    if (arrow) {
        // The arrow moves with a pushed button.
        const int shift = (state & DFCS_PUSHED) ? 1 : 0;
        option.rect = ToQRect(*rect).adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, m_impl->painter,
                             m_impl->widget);
    } else if (state & DFCS_ADJUSTRECT) {
        rect->DeflateRect(2, 2);
    }
    return TRUE;
}

void CDC::DrawFocusRect(const CRect* rect) {
    m_impl->PrepareCopy();
    QStyleOptionFocusRect option;
    if (m_impl->widget)
        option.initFrom(m_impl->widget);
    option.rect = ToQRect(*rect);
    QStyle* style = m_impl->widget ? m_impl->widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, m_impl->painter, m_impl->widget);
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_impl->s.position, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = std::exchange(m_impl->s.position, CPoint(x, y));
    if (m_impl->s.penStyle == PS_NULL)
        return TRUE;
    const QPoint a = m_impl->ToDevice(from.x, from.y);
    const QPoint b = m_impl->ToDevice(x, y);
    m_impl->Prepare();
    if (a == b) {
        // A wide pen's round end makes a dot; a thin line of no length is
        // all last pixel and draws nothing.
        const int pixels = m_impl->PenPixels();
        if (pixels > 1) {
            m_impl->painter->setPen(Qt::NoPen);
            m_impl->painter->setBrush(m_impl->qpen.color());
            m_impl->painter->drawEllipse(QPointF(a.x() + 0.5, a.y() + 0.5), pixels / 2.0,
                                         pixels / 2.0);
            m_impl->ready = false;
        }
        return TRUE;
    }
    m_impl->DrawLine(a, b);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    const QPolygon polygon = m_impl->DevicePolygon(points, count);
    m_impl->Prepare();
    if (m_impl->PenPixels() > 1) {
        m_impl->painter->drawPolyline(polygon);
        return TRUE;
    }
    // Thin lines segment by segment: each inner point drawn once.
    for (int i = 1; i < count; ++i)
        if (polygon[i - 1] != polygon[i])
            m_impl->DrawLine(polygon[i - 1], polygon[i]);
    return TRUE;
}

namespace {

// The box Qt draws a figure of the logical rectangle in: a one-pixel
// outline covers the edge pixels of the device rectangle; without a pen the
// fill leaves out the right and bottom edges, as the window system does.
QRect FigureBox(const CDC::Impl& dc, int left, int top, int right, int bottom) {
    const QRect r = dc.DeviceRect(CRect(left, top, right, bottom));
    return QRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
}

} // namespace

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    m_impl->Prepare();
    m_impl->painter->drawRect(FigureBox(*m_impl, left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    m_impl->Prepare();
    m_impl->painter->drawEllipse(FigureBox(*m_impl, left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    const QRectF box = FigureBox(*m_impl, left, top, right, bottom);
    if (box.width() <= 0 || box.height() <= 0)
        return FALSE;
    const QPointF c = box.center();
    // Angles counter-clockwise on the device, of the points' rays scaled to
    // the unit circle (the arc's own parameter).
    auto angle = [&](int x, int y) {
        const QPoint p = m_impl->ToDevice(x, y);
        return qRadiansToDegrees(
            std::atan2(-(p.y() - c.y()) / box.height(), (p.x() - c.x()) / box.width()));
    };
    const double start = angle(x3, y3);
    double span = angle(x4, y4) - start;
    while (span <= 0)
        span += 360.0;
    m_impl->Prepare();
    m_impl->painter->drawArc(box, static_cast<int>(std::lround(start * 16)),
                             static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    const QPolygon polygon = m_impl->DevicePolygon(points, count);
    m_impl->Prepare();
    m_impl->painter->drawPolygon(polygon,
                                 m_impl->s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}
