// The luminaire diagrams' common base and their shared drawing conventions.
#include "drawing/draw_lum_dat_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/orv_preview_dc.h"
#include "platform/preview_dc.h"
#include "platform/rgn.h"

// Copying is deleted, so a clone is built empty and then filled. A derived diagram has to override
// this, or its clone would be a plain base that draws nothing.
std::unique_ptr<CDrawLumDatObj> CDrawLumDatObj::Clone() const {
    auto clone = std::make_unique<CDrawLumDatObj>();
    CopyBaseTo(*clone);
    return clone;
}

void CDrawLumDatObj::Draw(CDC* /*dc*/) {}

void CDrawLumDatObj::DrawIfVisible(CDC* dc) {
    if (dc->RectVisible(&m_rect))
        Draw(dc);
}

int CDrawLumDatObj::GetHeight(CDC* /*dc*/, const CRect& rect) {
    return rect.bottom - rect.top;
}

void CDrawLumDatObj::CopyBaseTo(CDrawLumDatObj& other) const {
    other.m_rect = m_rect;
    other.m_color = m_color;
}

bool IsPrintPreview(CDC* dc) {
    // A preview also reports that it is printing, so the class of the device context decides.
    return dc->IsPrinting() && dc->IsKindOf(RUNTIME_CLASS(CPreviewDC));
}

bool IsColourPrinter(CDC* dc) {
    const int colours = dc->GetDeviceCaps(NUMCOLORS);
    // Windows reports -1 for devices with more than 8 bits per pixel.
    return colours == -1 || colours > 3;
}

int DiagramFontSize(CDC* dc, const CRect& rect) {
    if (dc->IsPrinting())
        return 8;
    // Height() is negative when the top lies above the bottom, hence the absolute value;
    // multiplying as doubles avoids integer overflow.
    const double area = std::fabs(static_cast<double>(rect.Width()) * rect.Height());
    const double side = std::trunc(std::sqrt(area));
    // A 300 x 300 rectangle gives 4 points. The factor is slightly above 1/600, so truncation does
    // not turn that into 3.
    return static_cast<int>(std::max(1.0, std::min(8.0, 8.0 * side * 0.0016666667)));
}

void CreateDiagramFont(CFont& font, int points, int escapement) {
    // A negative height asks for the character height without internal leading; 8 points become
    // -27.
    font.CreateFont(static_cast<int>(points * -3.4444444), 0, escapement, 0, FW_NORMAL, 0, 0, 0,
                    ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES, DEFAULT_QUALITY, FF_SWISS,
                    "Arial");
}

void CreateCurvePen(CPen& pen, CDC* dc, int pair) {
    static const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 130, 0)};
    static const int screenStyles[3] = {PS_SOLID, PS_DOT, PS_DASHDOT};
    static const int blackWidths[3] = {3, 1, 5};
    pair = std::clamp(pair, 0, 2);
    // The preview is tested first because it would otherwise pass for a printer.
    if (!dc->IsPrinting() || IsPrintPreview(dc))
        pen.CreatePen(screenStyles[pair], 3, colours[pair]);
    else if (IsColourPrinter(dc))
        pen.CreatePen(PS_SOLID, 3, colours[pair]);
    else
        pen.CreatePen(PS_SOLID, blackWidths[pair], RGB(0, 0, 0));
}

int BeginClip(CDC* dc, const CRect& rect) {
    const int saved = dc->SaveDC();
    CRect device = rect;
    // Clip regions are in device units, so the logical rectangle is converted first.
    dc->LPtoDP(&device);
    if (IsPrintPreview(dc)) {
        COrvPreviewDC preview;
        preview.CopyFrom(static_cast<const CPreviewDC*>(dc));
        preview.MapRectToScreen(&device);
    }
    CRgn region;
    if (region.CreateRectRgnIndirect(&device)) {
        // The clip can only shrink. The device context keeps its own copy, so the region can be
        // deleted at once.
        dc->ExtSelectClipRgn(&region, RGN_AND);
        region.DeleteObject();
    }
    return saved;
}

CString FormatText(const char* format, double value) {
    // Longer results are cut to 63 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

CString FormatInt(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

CString FormatAngle(double v) {
    // Values within about 0.05 of a whole number count as whole: 12.03 gives 12, 12.97 gives 13,
    // and 12.3 keeps its decimal.
    const bool tenths = v - std::floor(v) >= 0.05 && std::ceil(v) - v > 0.05;
    return FormatText(tenths ? "%5.1f" : "%3.0f", v);
}
