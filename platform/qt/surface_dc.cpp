//-----------------------------------------------------------------------------
// Image and PDF device contexts.
//-----------------------------------------------------------------------------
#include "platform/backend/surface_dc.h"

#include <QPageSize>
#include <QPdfWriter>

#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;

namespace {

// Builds device contexts that draw into an image or a PDF file, and saves, loads and pages them.
// ImageImpl and PdfImpl bind a PainterDc to its target, and the two factories call StartState
// before handing it out. A PDF context draws with a painter of its own from creation until EndPdf,
// and pages can be added only while that painter is active.
std::unique_ptr<PainterDc> ImageImpl(int width, int height, int dpi, bool monochrome) {
    auto impl = std::make_unique<PainterDc>();
    auto image =
        std::make_shared<QImage>(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image->fill(Qt::white);
    // Dots per inch to dots per metre, rounded: 96 / 0.0254 is 3779.53, stored as 3780. LoadPng
    // turns it back: 3780 * 0.0254 is 96.01, so 96.
    image->setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image->setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    impl->BindImage(image, dpi);
    impl->numColors = monochrome ? 2 : -1;
    return impl;
}

std::unique_ptr<PainterDc> PdfImpl(const char* path, int widthMm10, int heightMm10, int dpi) {
    auto impl = std::make_unique<PainterDc>();
    auto writer = std::make_shared<QPdfWriter>(QString::fromUtf8(path ? path : ""));
    writer->setResolution(dpi);
    // The sizes come in tenths of a millimetre: 2100 is 210 mm.
    writer->setPageSize(
        QPageSize(QSizeF(widthMm10 / 10.0, heightMm10 / 10.0), QPageSize::Millimeter));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    // keep shares ownership of the writer, as pdf and the painter hold bare pointers to it.
    impl->keep = writer;
    impl->pdf = writer.get();
    impl->ownPainter = std::make_unique<QPainter>();
    if (impl->ownPainter->begin(writer.get())) {
        impl->BindPainter(impl->ownPainter.get(), writer.get());
    } else {
        // The file cannot be written: draw on one pixel nowhere.
        auto image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
        impl->BindImage(image, dpi);
    }
    // Set after either binding, so a context whose file could not be begun still presents itself
    // as a printing one at the resolution asked for.
    impl->dpiX = impl->dpiY = dpi;
    impl->printing = true;
    impl->raster = false;
    return impl;
}

} // namespace

std::unique_ptr<DcSurface> orv::backend::NewImageSurface(int width, int height, int dpi,
                                                         bool monochrome) {
    std::unique_ptr<PainterDc> dc = ImageImpl(width, height, dpi, monochrome);
    dc->StartState();
    return dc;
}

std::unique_ptr<DcSurface> orv::backend::NewPdfSurface(const char* path, int widthMm10,
                                                       int heightMm10, int dpi) {
    std::unique_ptr<PainterDc> dc = PdfImpl(path, widthMm10, heightMm10, dpi);
    dc->StartState();
    return dc;
}

BOOL PainterDc::SavePng(const char* path) const {
    return path && image && image->save(QString::fromUtf8(path), "PNG");
}

BOOL PainterDc::LoadPng(const CString& bytes) {
    if (!image)
        return FALSE;
    // Decoding goes into a new image, so bytes that are not a PNG leave the bound one as it was.
    auto loaded = std::make_shared<QImage>();
    if (!loaded->loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                              static_cast<int>(bytes.size()), "PNG"))
        return FALSE;
    *loaded = loaded->convertToFormat(QImage::Format_RGB32);
    const int dpi = static_cast<int>(loaded->dotsPerMeterX() * 0.0254 + 0.5);
    BindImage(loaded, dpi > 0 ? dpi : 96);
    return TRUE;
}

BOOL PainterDc::NewPdfPage() {
    return pdf && ownPainter->isActive() && pdf->newPage();
}

BOOL PainterDc::EndPdf() {
    // A second call returns FALSE, whether the painter is then idle or active on another device.
    if (!pdf || !ownPainter->isActive() || ownPainter->device() != pdf)
        return FALSE;
    // Ending the painter completes the document, so it comes before the context is bound
    // elsewhere.
    ownPainter->end();
    // Whatever is drawn after the end goes to one pixel nowhere.
    auto nowhere = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    BindImage(nowhere, dpiX);
    raster = false;
    return TRUE;
}
