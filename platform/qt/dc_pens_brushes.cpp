//-----------------------------------------------------------------------------
// Pens and brushes: the objects, the stock objects, their selection into a
// DC and the Qt pen a selected pen becomes under the mapping.
//-----------------------------------------------------------------------------
#include "platform/qt/dc_pens_brushes.h"

#include <cmath>

#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;
using orv::backend::StockBrush;
using orv::backend::StockPen;
using orv::backend::ToColor;

namespace {

// Dash patterns in pen widths; a one-pixel pen takes them three times
// longer so that the dashes stay visible.
QList<qreal> DashPattern(int style, int pixels) {
    // Qt measures dashes in pen widths, so a wide pen lengthens them by itself: a dash is 12
    // pixels long both for a one-pixel pen (4 * 3) and for a three-pixel one (4 * 1 widths).
    const qreal k = pixels <= 1 ? 3 : 1;
    switch (style) {
    case PS_DASH:
        return {4 * k, 2 * k};
    case PS_DOT:
        return {1 * k, 1 * k};
    default:
        return {4 * k, 2 * k, 1 * k, 2 * k};
    }
}

} // namespace

namespace orv::backend {

// The stock objects; the DC starts with the black pen and the white brush.
CPen& StockPen(int index) {
    // Statics live until the program ends, so a DC may keep a pointer to one for as long as it
    // likes. All DCs share them.
    static CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    static CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    static CPen none(PS_NULL, 0, RGB(0, 0, 0));
    return index == WHITE_PEN ? white : index == NULL_PEN ? none : black;
}

CBrush& StockBrush(int index) {
    static CBrush white(RGB(255, 255, 255));
    static CBrush light(RGB(192, 192, 192));
    static CBrush gray(RGB(128, 128, 128));
    static CBrush black(RGB(0, 0, 0));
    static CBrush hollow;
    // Set on every call: DeleteObject clears the flag, and the shared brush would then fill.
    hollow.m_hollow = true;
    switch (index) {
    case LTGRAY_BRUSH:
        return light;
    case GRAY_BRUSH:
        return gray;
    case BLACK_BRUSH:
        return black;
    case NULL_BRUSH:
        return hollow;
    default:
        return white;
    }
}

} // namespace orv::backend

//-----------------------------------------------------------------------------
// Objects
//-----------------------------------------------------------------------------

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    m_style = style;
    // Width 0 stands for one device pixel at any scale (see PenPixels); negative widths are
    // treated the same.
    m_width = std::max(0, width);
    m_color = color;
    return TRUE;
}

BOOL CPen::DeleteObject() {
    // The object stays usable as a thin black pen. A DC that selected it earlier has its own copy
    // of the style, width and colour.
    return CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_color = color;
    m_hollow = false;
    return TRUE;
}

BOOL CBrush::DeleteObject() {
    m_color = RGB(255, 255, 255);
    m_hollow = false;
    return TRUE;
}

void PainterDc::RefreshPen() {
    if (s.penStyle == PS_NULL) {
        qpen = QPen(Qt::NoPen);
    } else {
        const int pixels = PenPixels();
        // The inverted copy mode is put into the colour itself, so the pen must be rebuilt when
        // the raster mode changes. The mask keeps the three colour bytes: red 0x0000FF becomes
        // cyan 0xFFFF00.
        const COLORREF color = s.rop2 == R2_NOTCOPYPEN ? (~s.penColor & 0xFFFFFF) : s.penColor;
        qpen = QPen(ToColor(color));
        qpen.setWidth(pixels);
        if (pixels <= 1) {
            qpen.setCapStyle(Qt::FlatCap);
            qpen.setJoinStyle(Qt::MiterJoin);
        } else if (s.penStyle == PS_SOLID) {
            qpen.setCapStyle(Qt::RoundCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        } else {
            // Round caps would add half a width to both ends of each dash and close the one-width
            // gaps of PS_DOT.
            qpen.setCapStyle(Qt::FlatCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        }
        if (s.penStyle == PS_DASH || s.penStyle == PS_DOT || s.penStyle == PS_DASHDOT)
            qpen.setDashPattern(DashPattern(s.penStyle, pixels));
    }
    // The painter still holds the former pen; this makes the next figure set the new one.
    ready = false;
}

int PainterDc::PenPixels() const {
    if (s.penWidth <= 0)
        return 1;
    // Only the horizontal scale counts. At 96 pixels to 254 units, a width of 5 gives 1.89, so 2
    // pixels, while a width of 1 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(s.penWidth * std::abs(scaleX))));
}

CPen* PainterDc::SelectObject(CPen* pen) {
    if (!pen)
        pen = &StockPen(BLACK_PEN);
    // The DC keeps the pointer only to hand it back at the next selection; it draws with the
    // values copied below.
    CPen* old = std::exchange(s.pen, pen);
    s.penStyle = pen->m_style;
    s.penWidth = pen->m_width;
    s.penColor = pen->m_color;
    RefreshPen();
    return old;
}

CBrush* PainterDc::SelectObject(CBrush* brush) {
    if (!brush)
        brush = &StockBrush(WHITE_BRUSH);
    CBrush* old = std::exchange(s.brush, brush);
    s.brushColor = brush->m_color;
    s.brushHollow = brush->m_hollow;
    // A brush needs no rebuilding like the pen's, only setting on the painter again.
    ready = false;
    return old;
}

CGdiObject* PainterDc::SelectStockObject(int index) {
    // Pens and brushes share one range of indices, so the index alone tells which kind is replaced
    // and returned.
    if (index == WHITE_PEN || index == BLACK_PEN || index == NULL_PEN)
        return SelectObject(&StockPen(index));
    return SelectObject(&StockBrush(index));
}
