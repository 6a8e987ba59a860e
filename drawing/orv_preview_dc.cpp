//-----------------------------------------------------------------------------
// The copy of a print preview's device context.
//-----------------------------------------------------------------------------
#include "drawing/orv_preview_dc.h"

void COrvPreviewDC::CopyFrom(const CPreviewDC* preview) {
    m_source = preview;
    SetScaleRatio(preview->GetScaleNumerator(), preview->GetScaleDenominator());
    SetTopLeftOffset(preview->GetTopLeftOffset());
}

void COrvPreviewDC::MapRectToScreen(CRect* rect) const {
    // The platform's printer-to-screen mapping already adds the page's
    // top-left offset, so it is not added a second time here.
    PrinterDPtoScreenDP(rect);
}

// The preview's own test already finds the point on its window (through
// its mapping, against its clip on the screen); the copy adds no mapping.
BOOL COrvPreviewDC::PtVisible(int x, int y) const {
    return m_source ? m_source->PtVisible(x, y) : CDC::PtVisible(x, y);
}

BOOL COrvPreviewDC::RectVisible(const CRect* rect) const {
    return m_source ? m_source->RectVisible(rect) : CDC::RectVisible(rect);
}
