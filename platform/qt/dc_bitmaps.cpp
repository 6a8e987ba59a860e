//-----------------------------------------------------------------------------
// CDC: memory DCs, blits between surfaces, pixels and icons.
//-----------------------------------------------------------------------------
#include "platform/backend/dc.h"

#include "platform/qt/dc_impl.h"

using orv::qt::FromColor;

BOOL CDC::CreateCompatibleDC(CDC* ref) {
    const int dpi = ref ? ref->m_impl->dpiX : 96;
    auto impl = std::make_unique<Impl>();
    impl->numColors = ref ? ref->m_impl->numColors : -1;
    auto white = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    white->fill(Qt::white);
    impl->BindImage(white, dpi);
    impl->dpiY = ref ? ref->m_impl->dpiY : dpi;
    m_impl = std::move(impl);
    m_impl->SetDefaults();
    m_impl->Refresh();
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop) {
    if (!source || !source->m_impl->image || rop != SRCCOPY)
        return FALSE;
    const QRect to = m_impl->DeviceRect(CRect(x, y, x + w, y + h));
    const QRect from = source->m_impl->DeviceRect(CRect(sx, sy, sx + w, sy + h));
    // A copy within one surface reads the pixels before it writes them.
    const QImage picture =
        source->m_impl->image == m_impl->image ? source->m_impl->image->copy(from) : QImage();
    m_impl->PrepareCopy();
    m_impl->painter->setCompositionMode(QPainter::CompositionMode_Source);
    if (picture.isNull())
        m_impl->painter->drawImage(to, *source->m_impl->image, from);
    else
        m_impl->painter->drawImage(to, picture);
    m_impl->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QPoint p = m_impl->ToDevice(x, y);
    if (!m_impl->image || !m_impl->image->rect().contains(p))
        return CLR_INVALID;
    return FromColor(QColor(m_impl->image->pixel(p)));
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (!icon)
        return FALSE;
    m_impl->PrepareCopy();
    m_impl->painter->drawImage(m_impl->ToDevice(x, y), icon->image);
    return TRUE;
}
