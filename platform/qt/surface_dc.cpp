//-----------------------------------------------------------------------------
// Image and PDF device contexts.
//-----------------------------------------------------------------------------
#include "platform/backend/surface_dc.h"

#include <QPageSize>
#include <QPdfWriter>

#include "platform/qt/dc_impl.h"

namespace {

std::unique_ptr<CDC::Impl> ImageImpl(int width, int height, int dpi, bool monochrome) {
    auto impl = std::make_unique<CDC::Impl>();
    auto image =
        std::make_shared<QImage>(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image->fill(Qt::white);
    image->setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image->setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    impl->BindImage(image, dpi);
    impl->numColors = monochrome ? 2 : -1;
    return impl;
}

std::unique_ptr<CDC::Impl> PdfImpl(const char* path, int widthMm10, int heightMm10, int dpi) {
    auto impl = std::make_unique<CDC::Impl>();
    auto writer = std::make_shared<QPdfWriter>(QString::fromUtf8(path ? path : ""));
    writer->setResolution(dpi);
    writer->setPageSize(
        QPageSize(QSizeF(widthMm10 / 10.0, heightMm10 / 10.0), QPageSize::Millimeter));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    impl->keep = writer;
    impl->ownPainter = std::make_unique<QPainter>();
    if (impl->ownPainter->begin(writer.get())) {
        impl->BindPainter(impl->ownPainter.get(), writer.get());
    } else {
        // The file cannot be written: draw on one pixel nowhere.
        auto image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
        impl->BindImage(image, dpi);
    }
    impl->dpiX = impl->dpiY = dpi;
    impl->printing = true;
    impl->raster = false;
    return impl;
}

} // namespace

CImageDC::CImageDC(int width, int height, int dpi, bool monochrome)
    : CDC(ImageImpl(width, height, dpi, monochrome)) {}

BOOL CImageDC::SavePng(const char* path) const {
    return path && GetImpl()->image->save(QString::fromUtf8(path), "PNG");
}

BOOL CImageDC::LoadPng(const CString& bytes) {
    auto image = std::make_shared<QImage>();
    if (!image->loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                             static_cast<int>(bytes.size()), "PNG"))
        return FALSE;
    *image = image->convertToFormat(QImage::Format_RGB32);
    const int dpi = static_cast<int>(image->dotsPerMeterX() * 0.0254 + 0.5);
    GetImpl()->BindImage(image, dpi > 0 ? dpi : 96);
    return TRUE;
}

CPdfDC::CPdfDC(const char* path, int widthMm10, int heightMm10, int dpi)
    : CDC(PdfImpl(path, widthMm10, heightMm10, dpi)) {}

CPdfDC::~CPdfDC() {
    EndDoc();
}

BOOL CPdfDC::NewPage() {
    auto* writer = static_cast<QPdfWriter*>(GetImpl()->keep.get());
    return GetImpl()->ownPainter->isActive() && writer->newPage();
}

BOOL CPdfDC::EndDoc() {
    QPainter* painter = GetImpl()->ownPainter.get();
    auto* writer = static_cast<QPdfWriter*>(GetImpl()->keep.get());
    if (!painter->isActive() || painter->device() != writer)
        return FALSE;
    painter->end();
    // Whatever is drawn after the end goes to one pixel nowhere.
    auto image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    const int dpi = GetImpl()->dpiX;
    GetImpl()->BindImage(image, dpi);
    GetImpl()->raster = false;
    return TRUE;
}
