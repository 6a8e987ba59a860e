//-----------------------------------------------------------------------------
// The luminaire diagrams' common base: a diagram of one luminaire type's
// light distribution that draws itself into a rectangle of a device context
// in MM_LOMETRIC (0.1 mm, y up; rectangles have their top above their
// bottom). Hosts are the luminaire details pages and the report's figures.
// The helpers below are the diagrams' shared conventions: the diagram font,
// the pens of the curves by device, the clip to a rectangle and the text
// forms of numbers.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/strings.h"

class CDrawLumDatObj {
public:
    CDrawLumDatObj() = default;
    CDrawLumDatObj(const CDrawLumDatObj&) = delete;
    CDrawLumDatObj& operator=(const CDrawLumDatObj&) = delete;
    virtual ~CDrawLumDatObj() = default;

    // A new diagram of the same class with the same settings.
    virtual std::unique_ptr<CDrawLumDatObj> Clone() const;
    // Draws the diagram (nothing in the base).
    virtual void Draw(CDC* dc);
    // Draws only when the device context reports the rectangle visible.
    virtual void DrawIfVisible(CDC* dc);
    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    virtual CRect GetRect() const { return m_rect; }
    // The height a host reserves to draw the diagram with its texts in a
    // rectangle of that size (the base: bottom - top).
    virtual int GetHeight(CDC* dc, const CRect& rect);

protected:
    // Copies the rectangle and the colour into a clone.
    void CopyBaseTo(CDrawLumDatObj& other) const;

    COLORREF m_color = 0;
    CRect m_rect;
};

// --- conventions shared by the diagrams ---

// Whether the device is a print preview (drawn like the screen).
bool IsPrintPreview(CDC* dc);
// Whether the device is a printer with colours (more than 3, or unlimited).
bool IsColourPrinter(CDC* dc);

// The size in points of the diagram font: 8 when printing, on screen
// shrinking with the rectangle's area below 600 x 600 units, at least 1.
int DiagramFontSize(CDC* dc, const CRect& rect);
// "Arial" of the size in points, as logical units of MM_LOMETRIC.
void CreateDiagramFont(CFont& font, int points, int escapement = 0);

// The pen of curve pair k (0, 1, 2) by device: coloured and dashed on the
// screen and in a print preview, solid colours on a colour printer, black
// widths on other printers.
void CreateCurvePen(CPen& pen, CDC* dc, int pair);

// Saves the device context's state and narrows its clip to a logical
// rectangle (a print preview's clip goes to its window's pixels); returns
// the saved level for RestoreDC, which removes the clip again.
int BeginClip(CDC* dc, const CRect& rect);

// printf into a text.
CString FormatText(const char* format, double value);
CString FormatInt(const char* format, int value);
// An angle as "%5.1f" when it has tenths, else "%3.0f".
CString FormatAngle(double degrees);
