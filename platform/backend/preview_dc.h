//-----------------------------------------------------------------------------
// The device context of a print preview: it has the printer's logical
// space and metrics (resolution, page size, printing) and draws the page on
// the screen. A printer pixel p lands on the screen at
// offset + p * numerator / denominator (rounded); PrinterDPtoScreenDP gives
// exactly that for points and rectangles. Clip regions (SelectClipRgn)
// are in screen pixels: a drawing maps its printer rectangles with
// PrinterDPtoScreenDP, and the preview clips where the printed page clips.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/dc.h"

class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    ~CPreviewDC() override;

    // The printer whose metrics the DC reports (stays the caller's).
    void SetAttribDC(CDC* printer);
    // Draws on the screen DC from now on (during its paint), a new page
    // with the DC's defaults and the scale and offset set before.
    void SetOutputDC(CDC* screen);
    // Stops drawing on the screen DC.
    void ReleaseOutputDC();

    // Screen pixels per printer pixel, as a ratio.
    void SetScaleRatio(int numerator, int denominator);
    // Where the page's top-left corner stands, in screen pixels.
    void SetTopLeftOffset(CSize offset);
    CSize GetTopLeftOffset() const { return m_offset; }
    int GetScaleNumerator() const { return m_numerator; }
    int GetScaleDenominator() const { return m_denominator; }
    // Printer device pixels to screen pixels.
    void PrinterDPtoScreenDP(CPoint* point) const;
    void PrinterDPtoScreenDP(CRect* rect) const;
    // The page on the screen.
    CRect GetScreenPageRect() const;

private:
    CDC* m_printer = nullptr;
    CDC* m_screen = nullptr;
    int m_numerator = 1;
    int m_denominator = 1;
    CSize m_offset;
};
