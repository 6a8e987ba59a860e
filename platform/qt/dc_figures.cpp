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
#include <algorithm>
#include <cmath>

#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;
using orv::backend::ToColor;
using orv::backend::ToQRect;

void PainterDc::DrawLine(const QPoint& a, const QPoint& b) {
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

void PainterDc::FillSolidRect(const CRect& rect, COLORREF color) {
    PrepareCopy();
    painter->fillRect(DeviceRect(rect), ToColor(color));
}

void PainterDc::FillRect(const CRect& rect, CBrush* brush) {
    if (brush && !brush->m_hollow)
        FillSolidRect(rect, brush->m_color);
}

void PainterDc::FrameRect(const CRect& rect, CBrush* brush) {
    if (!brush || brush->m_hollow)
        return;
    const QRect r = DeviceRect(rect);
    if (r.isEmpty())
        return;
    // One logical unit wide, at least a pixel.
    const int bx = std::max(1, static_cast<int>(std::lround(std::abs(scaleX))));
    const int by = std::max(1, static_cast<int>(std::lround(std::abs(scaleY))));
    const QColor color = ToColor(brush->m_color);
    PrepareCopy();
    QPainter* p = painter;
    p->fillRect(QRect(r.left(), r.top(), r.width(), by), color);
    p->fillRect(QRect(r.left(), r.bottom() + 1 - by, r.width(), by), color);
    p->fillRect(QRect(r.left(), r.top(), bx, r.height()), color);
    p->fillRect(QRect(r.right() + 1 - bx, r.top(), bx, r.height()), color);
}

BOOL PainterDc::DrawEdge(CRect* rect, UINT edge, UINT flags) {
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

BOOL PainterDc::DrawFrameControl(CRect* rect, UINT type, UINT state) {
    const bool check = type == DFC_BUTTON && (state & 0xFF) == DFCS_BUTTONCHECK;
    const bool push = type == DFC_BUTTON && (state & DFCS_BUTTONPUSH);
    const bool arrow = type == DFC_SCROLL && (state & 0xFF) == DFCS_SCROLLDOWN;
    if (!check && !push && !arrow)
        return FALSE;
    PrepareCopy();
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton option;
    if (widget)
        option.initFrom(widget);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.rect = ToQRect(*rect);
    if (state & DFCS_INACTIVE)
        option.state &= ~QStyle::State_Enabled;
    if (check) {
        option.state |= (state & DFCS_CHECKED) ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, widget);
        return TRUE;
    }
    option.state |= (state & DFCS_PUSHED) ? QStyle::State_Sunken : QStyle::State_Raised;
    if (state & DFCS_FLAT)
        option.features |= QStyleOptionButton::Flat;
    style->drawControl(QStyle::CE_PushButtonBevel, &option, painter, widget);
    if (arrow) {
        // The arrow moves with a pushed button.
        const int shift = (state & DFCS_PUSHED) ? 1 : 0;
        option.rect = ToQRect(*rect).adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, painter, widget);
    } else if (state & DFCS_ADJUSTRECT) {
        rect->DeflateRect(2, 2);
    }
    return TRUE;
}

void PainterDc::DrawFocusRect(const CRect* rect) {
    PrepareCopy();
    QStyleOptionFocusRect option;
    if (widget)
        option.initFrom(widget);
    // Drawn wherever it is asked for, not only after a key moved the focus.
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.rect = ToQRect(*rect);
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, widget);
}

CPoint PainterDc::MoveTo(int x, int y) {
    return std::exchange(s.position, CPoint(x, y));
}

void PainterDc::DrawDot(const QPoint& at) {
    // A wide pen's round end makes a dot; a thin line of no length is all
    // last pixel and draws nothing.
    const int pixels = PenPixels();
    if (pixels <= 1)
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(qpen.color());
    painter->drawEllipse(QPointF(at.x() + 0.5, at.y() + 0.5), pixels / 2.0, pixels / 2.0);
    ready = false;
}

BOOL PainterDc::LineTo(int x, int y) {
    const CPoint from = std::exchange(s.position, CPoint(x, y));
    if (s.penStyle == PS_NULL)
        return TRUE;
    const QPoint a = ToDevice(from.x, from.y);
    const QPoint b = ToDevice(x, y);
    Prepare();
    if (a == b)
        DrawDot(a);
    else
        DrawLine(a, b);
    return TRUE;
}

BOOL PainterDc::Polyline(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    if (s.penStyle == PS_NULL)
        return TRUE;
    const QPolygon polygon = DevicePolygon(points, count);
    Prepare();
    if (PenPixels() > 1) {
        // One path: on a PDF page one stroke of the outline, not a line
        // each; round joins cover what the segments' round ends did.
        if (std::all_of(polygon.begin(), polygon.end(),
                        [&polygon](const QPoint& p) { return p == polygon[0]; }))
            DrawDot(polygon[0]);
        else
            painter->drawPolyline(polygon);
        return TRUE;
    }
    // Thin lines segment by segment: each inner point drawn once.
    for (int i = 1; i < count; ++i)
        if (polygon[i - 1] != polygon[i])
            DrawLine(polygon[i - 1], polygon[i]);
    return TRUE;
}

namespace {

// The box Qt draws a figure of the logical rectangle in: a one-pixel
// outline covers the edge pixels of the device rectangle; without a pen the
// fill leaves out the right and bottom edges, as the window system does.
QRect FigureBox(const PainterDc& dc, int left, int top, int right, int bottom) {
    const QRect r = dc.DeviceRect(CRect(left, top, right, bottom));
    return QRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
}

} // namespace

BOOL PainterDc::Rectangle(int left, int top, int right, int bottom) {
    Prepare();
    painter->drawRect(FigureBox(*this, left, top, right, bottom));
    return TRUE;
}

BOOL PainterDc::Ellipse(int left, int top, int right, int bottom) {
    Prepare();
    painter->drawEllipse(FigureBox(*this, left, top, right, bottom));
    return TRUE;
}

BOOL PainterDc::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    const QRectF box = FigureBox(*this, left, top, right, bottom);
    if (box.width() <= 0 || box.height() <= 0)
        return FALSE;
    const QPointF c = box.center();
    // Angles counter-clockwise on the device, of the points' rays scaled to
    // the unit circle (the arc's own parameter).
    auto angle = [&](int x, int y) {
        const QPoint p = ToDevice(x, y);
        return qRadiansToDegrees(
            std::atan2(-(p.y() - c.y()) / box.height(), (p.x() - c.x()) / box.width()));
    };
    const double start = angle(x3, y3);
    double span = angle(x4, y4) - start;
    while (span <= 0)
        span += 360.0;
    Prepare();
    painter->drawArc(box, static_cast<int>(std::lround(start * 16)),
                     static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL PainterDc::Polygon(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    const QPolygon polygon = DevicePolygon(points, count);
    Prepare();
    painter->drawPolygon(polygon, s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}
