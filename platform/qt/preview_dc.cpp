//-----------------------------------------------------------------------------
// The print preview's device context.
//-----------------------------------------------------------------------------
#include "platform/backend/preview_dc.h"

#include <QApplication>

#include "platform/qt/dc_impl.h"

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

namespace {

// a * b / c rounded half away from zero, in 64 bits (c > 0).
int MulDiv(int a, int b, int c) {
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}

} // namespace

CPreviewDC::CPreviewDC() = default;

CPreviewDC::~CPreviewDC() {
    ReleaseOutputDC();
}

void CPreviewDC::SetAttribDC(CDC* printer) {
    m_printer = printer;
}

void CPreviewDC::SetScaleRatio(int numerator, int denominator) {
    m_numerator = numerator;
    m_denominator = denominator > 0 ? denominator : 1;
}

void CPreviewDC::SetTopLeftOffset(CSize offset) {
    m_offset = offset;
}

void CPreviewDC::PrinterDPtoScreenDP(CPoint* point) const {
    point->x = m_offset.cx + MulDiv(point->x, m_numerator, m_denominator);
    point->y = m_offset.cy + MulDiv(point->y, m_numerator, m_denominator);
}

void CPreviewDC::PrinterDPtoScreenDP(CRect* rect) const {
    CPoint a(rect->left, rect->top);
    CPoint b(rect->right, rect->bottom);
    PrinterDPtoScreenDP(&a);
    PrinterDPtoScreenDP(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

CRect CPreviewDC::GetScreenPageRect() const {
    CRect page(0, 0, m_printer ? m_printer->GetDeviceCaps(HORZRES) : 0,
               m_printer ? m_printer->GetDeviceCaps(VERTRES) : 0);
    PrinterDPtoScreenDP(&page);
    return page;
}

void CPreviewDC::SetOutputDC(CDC* screen) {
    ReleaseOutputDC();
    if (!screen || !m_printer)
        return;
    const Impl* out = screen->GetImpl();
    const Impl* printer = m_printer->GetImpl();
    auto impl = std::make_unique<Impl>();
    impl->BindPainter(out->painter, out->device);
    // The printer's space: its page, resolution and colours.
    impl->size = printer->size;
    impl->dpiX = printer->dpiX;
    impl->dpiY = printer->dpiY;
    impl->numColors = printer->numColors;
    impl->printing = true;
    impl->raster = false;
    impl->SetDefaults();
    m_screen = screen;
    QPainter* p = impl->painter;
    p->save();
    // Printer pixel centres map as PrinterDPtoScreenDP maps the pixels.
    const double scale = double(m_numerator) / m_denominator;
    p->setTransform(QTransform(scale, 0, 0, scale, m_offset.cx, m_offset.cy));
    // Nothing goes beyond the page; clip regions come in screen pixels.
    impl->clipOnScreen = true;
    const CRect page = GetScreenPageRect();
    impl->systemClip = QRegion(QRect(page.left, page.top, page.Width(), page.Height()));
    impl->ApplyClip();
    impl->Refresh();
    SetImpl(std::move(impl));
}

void CPreviewDC::ReleaseOutputDC() {
    if (!m_screen)
        return;
    GetImpl()->painter->restore();
    m_screen = nullptr;
    // A DC on nothing again, as a new CDC.
    auto impl = std::make_unique<Impl>();
    auto white = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    white->fill(Qt::white);
    impl->BindImage(white, 96);
    impl->SetDefaults();
    SetImpl(std::move(impl));
}
