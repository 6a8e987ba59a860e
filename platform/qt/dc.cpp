//-----------------------------------------------------------------------------
// CDC over a Qt painter: the state, the surfaces' common set-up, saved
// states, colours and modes. The painter draws in device pixels without a
// transform; the DC maps logical units itself (dc_mapping.cpp), so a
// rectangle covers [left, right) x [top, bottom) of the device in every
// mapping, a line leaves out its last pixel (dc_figures.cpp), text keeps its
// cell's top-left corner at the given point and is never mirrored, and
// escapement and arcs run counter-clockwise as seen on the device
// (dc_text.cpp). Pens and brushes: dc_pens_brushes.cpp; clip regions:
// dc_regions.cpp; bitmaps and blits: dc_bitmaps.cpp; the DCs of windows:
// dc_window.cpp.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPalette>
#include <QWidget>

#include "platform/qt/dc_impl.h"
#include "platform/qt/dc_pens_brushes.h"
#include "platform/qt/dc_text.h"

using orv::qt::DeviceFont;
using orv::qt::FromColor;
using orv::qt::StockBrush;
using orv::qt::StockPen;
using orv::qt::ToColor;

namespace orv::qt {

QColor ToColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace orv::qt

//-----------------------------------------------------------------------------
// The DC's state and mapping
//-----------------------------------------------------------------------------

CDC::Impl::Impl() = default;

CDC::Impl::~Impl() {
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
}

void CDC::Impl::SetDefaults() {
    s.pen = &StockPen(BLACK_PEN);
    s.penStyle = PS_SOLID;
    s.penWidth = 0;
    s.penColor = RGB(0, 0, 0);
    s.brush = &StockBrush(WHITE_BRUSH);
    s.brushColor = RGB(255, 255, 255);
    s.brushHollow = false;
    s.windowFont = widget ? widget->font() : QApplication::font();
    if (widget)
        s.textColor = FromColor(widget->palette().color(QPalette::WindowText));
}

void CDC::Impl::BindImage(std::shared_ptr<QImage> surface, int dpi) {
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
    image = std::move(surface);
    ownPainter = std::make_unique<QPainter>(image.get());
    painter = ownPainter.get();
    device = image.get();
    size = image->size();
    dpiX = dpiY = dpi;
    raster = true;
    ready = false;
    ApplyClip();
    Refresh();
}

void CDC::Impl::BindPainter(QPainter* p, QPaintDevice* d) {
    painter = p;
    device = d;
    size = d ? QSize(d->width(), d->height()) : QSize(1, 1);
    if (d) {
        dpiX = d->logicalDpiX();
        dpiY = d->logicalDpiY();
    }
    ready = false;
}

void CDC::Impl::Refresh() {
    switch (s.mapMode) {
    case MM_LOMETRIC:
        // 0.1 mm a unit, y up.
        scaleX = dpiX / 254.0;
        scaleY = -dpiY / 254.0;
        break;
    case MM_ANISOTROPIC:
        scaleX = s.windowExt.width() ? double(s.viewportExt.width()) / s.windowExt.width() : 1.0;
        scaleY = s.windowExt.height() ? double(s.viewportExt.height()) / s.windowExt.height() : 1.0;
        break;
    default:
        scaleX = scaleY = 1.0;
        break;
    }
    identity = scaleX == 1.0 && scaleY == 1.0 && s.windowOrg.isNull() && s.viewportOrg.isNull();
    logicalTextValid = false;
    if (s.fontLogical) {
        deviceFont = DeviceFont(s.fontRequest, std::abs(scaleY), dpiY);
        escapement = s.fontRequest.lfEscapement;
    } else {
        deviceFont = s.windowFont;
        escapement = 0;
    }
    RefreshPen();
}

void CDC::Impl::Prepare() {
    touched = true;
    if (ready)
        return;
    painter->setPen(qpen);
    if (s.brushHollow) {
        painter->setBrush(Qt::NoBrush);
    } else {
        const COLORREF color = s.rop2 == R2_NOTCOPYPEN ? (~s.brushColor & 0xFFFFFF) : s.brushColor;
        painter->setBrush(ToColor(color));
    }
    painter->setCompositionMode(raster && s.rop2 == R2_NOTXORPEN
                                    ? QPainter::RasterOp_NotSourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
    ready = true;
}

void CDC::Impl::PrepareCopy() {
    touched = true;
    ready = false;
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

//-----------------------------------------------------------------------------
// CDC
//-----------------------------------------------------------------------------

CDC::CDC() : m_impl(std::make_unique<Impl>()) {
    m_impl->SetDefaults();
    auto white = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    white->fill(Qt::white);
    m_impl->BindImage(white, 96);
}

CDC::CDC(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    m_impl->SetDefaults();
    m_impl->ApplyClip();
    m_impl->Refresh();
}

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC() {
    if (m_impl->onRelease) {
        if (m_impl->ownPainter && m_impl->ownPainter->isActive())
            m_impl->ownPainter->end();
        m_impl->onRelease(*m_impl);
    }
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
        return m_impl->dpiX;
    case LOGPIXELSY:
        return m_impl->dpiY;
    case NUMCOLORS:
        return m_impl->numColors;
    case HORZSIZE:
        return static_cast<int>(std::lround(m_impl->size.width() * 25.4 / m_impl->dpiX));
    case VERTSIZE:
        return static_cast<int>(std::lround(m_impl->size.height() * 25.4 / m_impl->dpiY));
    case HORZRES:
        return m_impl->size.width();
    case VERTRES:
        return m_impl->size.height();
    default:
        return 0;
    }
}

BOOL CDC::IsPrinting() const {
    return m_impl->printing;
}

int CDC::SaveDC() {
    m_impl->saved.push_back(m_impl->s);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    auto& stack = m_impl->saved;
    const int count = static_cast<int>(stack.size());
    const int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count)
        return FALSE;
    m_impl->s = stack[static_cast<size_t>(level - 1)];
    stack.resize(static_cast<size_t>(level - 1));
    m_impl->ApplyClip();
    m_impl->Refresh();
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_impl->s.textColor, color);
}

COLORREF CDC::GetTextColor() const {
    return m_impl->s.textColor;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_impl->s.bkColor, color);
}

int CDC::SetBkMode(int mode) {
    return std::exchange(m_impl->s.bkMode, mode);
}

int CDC::SetROP2(int mode) {
    const int old = std::exchange(m_impl->s.rop2, mode);
    m_impl->RefreshPen();
    return old;
}

int CDC::GetROP2() const {
    return m_impl->s.rop2;
}

int CDC::SetPolyFillMode(int mode) {
    return std::exchange(m_impl->s.fillMode, mode == WINDING ? WINDING : ALTERNATE);
}

int CDC::GetPolyFillMode() const {
    return m_impl->s.fillMode;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    if (auto* bitmap = dynamic_cast<CBitmap*>(object))
        return SelectObject(bitmap);
    return nullptr;
}

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW:
        return FromColor(palette.color(QPalette::Base));
    case COLOR_WINDOWFRAME:
    case COLOR_WINDOWTEXT:
        return FromColor(palette.color(QPalette::WindowText));
    case COLOR_HIGHLIGHT:
        return FromColor(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return FromColor(palette.color(QPalette::HighlightedText));
    case COLOR_BTNFACE:
        return FromColor(palette.color(QPalette::Button));
    case COLOR_BTNSHADOW:
        return FromColor(palette.color(QPalette::Dark));
    case COLOR_GRAYTEXT:
        return FromColor(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
        return FromColor(palette.color(QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT:
        return FromColor(palette.color(QPalette::Light));
    case COLOR_3DDKSHADOW:
        return FromColor(palette.color(QPalette::Shadow));
    case COLOR_3DLIGHT:
        return FromColor(palette.color(QPalette::Midlight));
    default:
        return RGB(0, 0, 0);
    }
}

HBRUSH GetSysColorBrush(int index) {
    // The handle is the colour index + 1, as window classes name their backgrounds.
    return reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(index + 1));
}
