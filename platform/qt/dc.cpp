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

using orv::backend::DeviceFont;
using orv::backend::FromColor;
using orv::backend::PainterDc;
using orv::backend::StockBrush;
using orv::backend::StockPen;
using orv::backend::ToColor;

namespace orv::backend {

// The top byte of the COLORREF is dropped, and the QColor is opaque.
QColor ToColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Alpha is lost: a half-transparent palette colour comes back as its plain red, green and blue.
COLORREF FromColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace orv::backend

//-----------------------------------------------------------------------------
// The DC's state and mapping
//-----------------------------------------------------------------------------

PainterDc::PainterDc() = default;

PainterDc::~PainterDc() {
    if (onRelease) {
        // Drawing must be finished before onRelease runs, so that the callback finds the surface
        // complete and no longer held by a painter.
        if (ownPainter && ownPainter->isActive())
            ownPainter->end();
        onRelease(*this);
    }
    if (restoresPainter)
        painter->restore();
    // For a DC without onRelease; after the callback path the painter is already inactive and this
    // does nothing.
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
}

// Only fills s, and reads widget for the font and text colour, so widget must be set before.
// Nothing reaches the painter until Refresh derives the scales, font and pen from s.
void PainterDc::SetDefaults() {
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

void PainterDc::BindImage(std::shared_ptr<QImage> surface, int dpi) {
    // The old painter must let go of its image before the image is replaced, which may free it. It
    // also has to end before make_unique builds the next one, since Qt allows one active painter
    // on an image at a time.
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
    image = std::move(surface);
    ownPainter = std::make_unique<QPainter>(image.get());
    painter = ownPainter.get();
    device = image.get();
    size = image->size();
    dpiX = dpiY = dpi;
    raster = true;
    // A new painter starts with Qt's own pen and brush, so the next Prepare has to set ours.
    ready = false;
    ApplyClip();
    Refresh();
}

// The painter stays the caller's. Unlike BindImage this applies neither clip nor mapping;
// StartState does both. Without a device the resolution keeps its value and the size is 1 x 1.
void PainterDc::BindPainter(QPainter* p, QPaintDevice* d) {
    painter = p;
    device = d;
    size = d ? QSize(d->width(), d->height()) : QSize(1, 1);
    if (d) {
        dpiX = d->logicalDpiX();
        dpiY = d->logicalDpiY();
    }
    ready = false;
}

// Derives everything that depends on s: scales, font, escapement and pen. It must run after s is
// replaced or the resolution changes, or drawing goes on with the old values.
void PainterDc::Refresh() {
    switch (s.mapMode) {
    case MM_LOMETRIC:
        // 0.1 mm a unit, y up.
        scaleX = dpiX / 254.0;
        // An inch is 254 tenths of a millimetre: at 96 dpi, 100 units (10 mm) make 37.8 pixels.
        scaleY = -dpiY / 254.0;
        break;
    case MM_ANISOTROPIC:
        // Viewport 100 over window 200 gives 0.5 pixels a unit; extents of opposite sign mirror
        // the axis. A zero window extent falls back to 1.0 instead of dividing by zero.
        scaleX = s.windowExt.width() ? double(s.viewportExt.width()) / s.windowExt.width() : 1.0;
        scaleY = s.windowExt.height() ? double(s.viewportExt.height()) / s.windowExt.height() : 1.0;
        break;
    default:
        scaleX = scaleY = 1.0;
        break;
    }
    // Comparing doubles exactly is enough here: equal extents divide to exactly 1.0.
    identity = scaleX == 1.0 && scaleY == 1.0 && s.windowOrg.isNull() && s.viewportOrg.isNull();
    logicalTextValid = false;
    if (s.fontLogical) {
        // The absolute scale gives the size only, so the negative y scale of MM_LOMETRIC does not
        // reach the font. A window font is taken as it is, unscaled and without escapement.
        deviceFont = DeviceFont(s.fontRequest, std::abs(scaleY), dpiY);
        escapement = s.fontRequest.lfEscapement;
    } else {
        deviceFont = s.windowFont;
        escapement = 0;
    }
    RefreshPen();
}

// Called before drawing with the selected pen and brush. The painter is set up only when ready is
// false, so code that changes its pen, brush or mode directly must clear ready.
void PainterDc::Prepare() {
    touched = true;
    if (ready)
        return;
    painter->setPen(qpen);
    if (s.brushHollow) {
        painter->setBrush(Qt::NoBrush);
    } else {
        // R2_NOTCOPYPEN paints the inverse colour: 0x0000FF becomes 0xFFFF00, the mask keeping the
        // top byte zero.
        const COLORREF color = s.rop2 == R2_NOTCOPYPEN ? (~s.brushColor & 0xFFFFFF) : s.brushColor;
        painter->setBrush(ToColor(color));
    }
    // Under R2_NOTXORPEN drawing the same figure twice brings the old pixels back. Only surfaces
    // marked raster use it; elsewhere the figure is drawn plainly.
    painter->setCompositionMode(raster && s.rop2 == R2_NOTXORPEN
                                    ? QPainter::RasterOp_NotSourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
    ready = true;
}

// For fills and copies that ignore the raster operation. Clearing ready makes the next Prepare set
// pen, brush and mode again, so callers may change them freely.
void PainterDc::PrepareCopy() {
    touched = true;
    ready = false;
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterDc::StartState() {
    SetDefaults();
    ApplyClip();
    Refresh();
}

//-----------------------------------------------------------------------------
// The device's capabilities, saved states, colours and modes
//-----------------------------------------------------------------------------

std::unique_ptr<DcSurface> orv::backend::NewBlankSurface() {
    auto dc = std::make_unique<PainterDc>();
    // Set before BindImage, whose Refresh then already works from these defaults.
    dc->SetDefaults();
    auto white = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    white->fill(Qt::white);
    dc->BindImage(white, 96);
    return dc;
}

int PainterDc::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
        return dpiX;
    case LOGPIXELSY:
        return dpiY;
    case NUMCOLORS:
        return numColors;
    case HORZSIZE:
        // Pixels to millimetres: 1920 pixels at 96 dpi are 508 mm.
        return static_cast<int>(std::lround(size.width() * 25.4 / dpiX));
    case VERTSIZE:
        return static_cast<int>(std::lround(size.height() * 25.4 / dpiY));
    case HORZRES:
        return size.width();
    case VERTRES:
        return size.height();
    default:
        return 0;
    }
}

BOOL PainterDc::IsPrinting() const {
    return printing;
}

// The number returned is the 1-based level that RestoreDC takes.
int PainterDc::SaveDC() {
    saved.push_back(s);
    return static_cast<int>(saved.size());
}

BOOL PainterDc::RestoreDC(int which) {
    auto& stack = saved;
    const int count = static_cast<int>(stack.size());
    // A negative number counts back from the newest: with three states saved, -1 is level 3 and -3
    // is level 1. Zero, or a level beyond the stack, fails and changes nothing.
    const int level = which < 0 ? count + 1 + which : which;
    if (level < 1 || level > count)
        return FALSE;
    s = stack[static_cast<size_t>(level - 1)];
    // The restored level goes too, with all saved after it: restoring level 2 of three leaves one.
    stack.resize(static_cast<size_t>(level - 1));
    // Only s was replaced so far; the clip and the values derived from s still belong to the state
    // left behind.
    ApplyClip();
    Refresh();
    return TRUE;
}

COLORREF PainterDc::SetTextColor(COLORREF color) {
    return std::exchange(s.textColor, color);
}

COLORREF PainterDc::GetTextColor() const {
    return s.textColor;
}

COLORREF PainterDc::SetBkColor(COLORREF color) {
    return std::exchange(s.bkColor, color);
}

int PainterDc::SetBkMode(int mode) {
    return std::exchange(s.bkMode, mode);
}

int PainterDc::SetROP2(int mode) {
    const int old = std::exchange(s.rop2, mode);
    // The scales and the font do not depend on the mode, so a full Refresh is not needed.
    RefreshPen();
    return old;
}

int PainterDc::GetROP2() const {
    return s.rop2;
}

// Any value other than WINDING counts as ALTERNATE.
int PainterDc::SetPolyFillMode(int mode) {
    return std::exchange(s.fillMode, mode == WINDING ? WINDING : ALTERNATE);
}

int PainterDc::GetPolyFillMode() const {
    return s.fillMode;
}

// Reads the application's palette at each call, so a changed palette shows at the next one. An
// index not listed gives black.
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

// Index 0 gives handle 1, not null. No object stands behind the handle, so it must not be
// dereferenced.
HBRUSH GetSysColorBrush(int index) {
    // The handle is the colour index + 1, as window classes name their backgrounds.
    return reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(index + 1));
}
