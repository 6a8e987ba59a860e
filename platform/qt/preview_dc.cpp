//-----------------------------------------------------------------------------
// The print preview's surface: the printer's page drawn on the screen.
//-----------------------------------------------------------------------------
#include "platform/backend/preview_dc.h"

#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;
using orv::backend::PainterOf;

std::unique_ptr<DcSurface> orv::backend::NewPreviewSurface(const CDC* screen, const CDC* printer,
                                                           int numerator, int denominator,
                                                           CSize offset, const CRect& page) {
    const PainterDc* out = PainterOf(screen);
    const PainterDc* attrib = PainterOf(printer);
    auto dc = std::make_unique<PainterDc>();
    dc->BindPainter(out->painter, out->device);
    // The printer's space: its page, resolution and colours.
    dc->size = attrib->size;
    dc->dpiX = attrib->dpiX;
    dc->dpiY = attrib->dpiY;
    dc->numColors = attrib->numColors;
    dc->printing = true;
    dc->raster = false;
    dc->SetDefaults();
    QPainter* p = dc->painter;
    p->save();
    dc->restoresPainter = true;
    // Printer pixel centres map as PrinterDPtoScreenDP maps the pixels.
    const double scale = double(numerator) / denominator;
    p->setTransform(QTransform(scale, 0, 0, scale, offset.cx, offset.cy));
    // Nothing goes beyond the page; clip regions come in screen pixels.
    dc->clipOnScreen = true;
    dc->systemClip = QRegion(QRect(page.left, page.top, page.Width(), page.Height()));
    dc->ApplyClip();
    dc->Refresh();
    return dc;
}
