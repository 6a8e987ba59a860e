//-----------------------------------------------------------------------------
// CDC: memory DCs, blits between surfaces, pixels and icons.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include "platform/qt/dc_impl.h"

using orv::backend::FromColor;
using orv::backend::PainterDc;

// The new surface is a single white pixel that takes its resolution and colour count from ref;
// without ref these are 96 dpi and -1.
std::unique_ptr<DcSurface> orv::backend::NewCompatibleSurface(const CDC* ref) {
    const PainterDc* other = ref ? orv::backend::PainterOf(ref) : nullptr;
    const int dpi = other ? other->dpiX : 96;
    auto dc = std::make_unique<PainterDc>();
    dc->numColors = other ? other->numColors : -1;
    auto white = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    white->fill(Qt::white);
    dc->BindImage(white, dpi);
    // BindImage set both resolutions to dpiX, so the vertical one is put right after it, and
    // Refresh must run again to use it.
    dc->dpiY = other ? other->dpiY : dpi;
    dc->SetDefaults();
    dc->Refresh();
    return dc;
}

BOOL PainterDc::BitBlt(int x, int y, int w, int h, DcSurface* source, int sx, int sy, DWORD rop) {
    const auto* src = static_cast<const PainterDc*>(source);
    if (!source || !src->image || rop != SRCCOPY)
        return FALSE;
    // Each DC maps its own rectangle, so differing scales stretch the picture.
    const QRect to = DeviceRect(CRect(x, y, x + w, y + h));
    const QRect from = src->DeviceRect(CRect(sx, sy, sx + w, sy + h));
    // A copy within one surface reads the pixels before it writes them.
    const QImage picture = src->image == image ? src->image->copy(from) : QImage();
    PrepareCopy();
    // Source mode replaces the pixels instead of blending them.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    if (picture.isNull())
        painter->drawImage(to, *src->image, from);
    else
        painter->drawImage(to, picture);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

// The point is logical; one outside the image, or a DC without an image, gives CLR_INVALID.
COLORREF PainterDc::GetPixel(int x, int y) const {
    const QPoint p = ToDevice(x, y);
    if (!image || !image->rect().contains(p))
        return CLR_INVALID;
    return FromColor(QColor(image->pixel(p)));
}

BOOL PainterDc::DrawIcon(int x, int y, HICON icon) {
    if (!icon)
        return FALSE;
    PrepareCopy();
    // Only the position is mapped: the icon keeps its pixel size in every mapping, and its
    // transparent parts leave the surface as it was.
    painter->drawImage(ToDevice(x, y), icon->image);
    return TRUE;
}
