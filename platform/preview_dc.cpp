//-----------------------------------------------------------------------------
// The print preview's device context: the scale and offset of the page on
// the screen; the backend's preview surface draws with them.
//-----------------------------------------------------------------------------
#include "platform/preview_dc.h"

#include <cstdint>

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
    SetSurface(orv::backend::NewPreviewSurface(screen, m_printer, m_numerator, m_denominator,
                                               m_offset, GetScreenPageRect()));
    m_screen = screen;
}

void CPreviewDC::ReleaseOutputDC() {
    if (!m_screen)
        return;
    m_screen = nullptr;
    // A DC on nothing again, as a new CDC; the screen's painter is as before.
    SetSurface(orv::backend::NewBlankSurface());
}
