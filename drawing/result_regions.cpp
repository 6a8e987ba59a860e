/*
 * Works out where a calculation's result grid lies, both as view and drawing extents and as
 * regions for framing and clipping, and offers the small font, colour and label helpers that go
 * with a result plot. The extent functions and the region constructor all start from the grid's
 * four corners and pass them through the view projection. The constructor does the region work
 * once: it gathers the cut-outs of the active shapes, bounds the projected outline and subtracts
 * the cut-outs from it, in logical and in device units. The regions therefore hold for the device
 * context and projection they were built with.
 */
#include "drawing/result_regions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/numbers.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "drawing/draw_obj.h"
#include "drawing/draw_shape.h"
#include "drawing/orv_preview_dc.h"
#include "drawing/view_projection.h"
#include "model/grid.h"
#include "model/shape.h"
#include "platform/preview_dc.h"

ResultCorners::ResultCorners(const CCalc& calc)
    : a(calc.GetCornerA()), b(calc.GetCornerB()), c(calc.GetCornerC()), d(calc.GetCornerD()) {}

void GridResultExtent3D(const CCalc& calc, CVector3D& first, CVector3D& second,
                        const CViewProjection& proj) {
    const ResultCorners k(calc);
    for (const CVector3D& p : {k.a, k.b, k.c, k.d})
        GrowBox3D(first, second, proj.ToView(p));
}

// A corner that does not project is skipped, so the rectangle then covers the remaining corners
// alone.
void GridResultExtent2D(const CCalc& calc, CRect& extent, const CViewProjection& proj) {
    const ResultCorners k(calc);
    for (const CVector3D& p : {k.a, k.b, k.c, k.d}) {
        CPoint q;
        if (proj.ProjectPoint(p, q))
            GrowRect2D(extent, q);
    }
}

void EnsureIsoLines(CCalc& calc) {
    if (!calc.GetPlotDataValid() || calc.GetIsoLines() == nullptr)
        calc.UpdatePlotData(1, 0);
}

int IsColorDevice(CDC* dc) {
    // GDI reports -1 for devices deeper than 8 bits per pixel, so -1 means many colours, not an
    // error.
    const int colors = dc->GetDeviceCaps(NUMCOLORS);
    return colors == -1 || colors > 2;
}

void CreateResultFont(CFont& font, int height, int escapement) {
    font.CreateFont(height, 0, escapement, 0, 300, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS,
                    CLIP_LH_ANGLES, PROOF_QUALITY, 36, "Arial");
}

CString FormatLevel(float level) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(level));
    CString out = text;
    // The loop stops at the decimal point, so zeros of the whole part survive: 100 goes "100.00",
    // "100.", "100", and 12.5 gives "12.5".
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

CResultRegions::CResultRegions(const CCalc& calc, CDC* dc, const CViewProjection& proj) {
    CRgn shapesLogical, shapesDevice;
    // CombineRgn needs existing regions; left empty, they take nothing away below.
    shapesLogical.CreateRectRgn(0, 0, 0, 0);
    shapesDevice.CreateRectRgn(0, 0, 0, 0);
    if (const CGrid* grid = calc.GetDefinition().GetGrid()) {
        for (int16_t i = 0; i < grid->GetShapes().GetCount(); ++i) {
            const CShape* shape = grid->GetShape(i);
            if (shape != nullptr && shape->GetActive())
                CDrawShapeObj(shape, grid, 1, RGB(0, 0, 255))
                    .AddCutOutRegions(shapesLogical, shapesDevice, dc, &proj);
        }
    }
    // The bounding rectangle of the projected corners; where the grid passes
    // behind the eye, of its outline cut at the near plane.
    const ResultCorners k(calc);
    std::vector<CPoint> outline;
    // D lies opposite A, so A, B, D, C walks round the edge; A, B, C, D would cross itself.
    ProjectPolygon({k.a, k.b, k.d, k.c}, proj, outline);
    CRect rect(0, 0, 0, 0);
    for (std::size_t n = 0; n < outline.size(); ++n) {
        const CPoint& q = outline[n];
        // The first point seeds the rectangle, which keeps the origin out of the bounds. An empty
        // outline leaves it, and so both regions, empty.
        if (n == 0)
            rect = CRect(q.x, q.y, q.x, q.y);
        rect.left = std::min<int>(rect.left, q.x);
        rect.right = std::max<int>(rect.right, q.x);
        rect.top = std::min<int>(rect.top, q.y);
        rect.bottom = std::max<int>(rect.bottom, q.y);
    }
    CPoint corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    dc->LPtoDP(corners, 2);
    CRect deviceRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    if (dc->IsPrinting() && dc->IsKindOf(RUNTIME_CLASS(CPreviewDC))) {
        // A print preview clips in the pixels of its window.
        COrvPreviewDC preview;
        preview.CopyFrom(static_cast<const CPreviewDC*>(dc));
        preview.MapRectToScreen(&deviceRect);
        const CPoint origin = dc->GetViewportOrg();
        // Cut-outs and rectangle move by the same origin, or the holes would slip against the
        // area.
        shapesDevice.OffsetRgn(origin.x, origin.y);
        deviceRect.OffsetRect(origin.x, origin.y);
    }
    // FrameRgn reads logical units while a clip region is in device units, hence two regions of
    // one area.
    m_frame.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    m_frame.CombineRgn(&m_frame, &shapesLogical, RGN_DIFF);
    m_clip.CreateRectRgnIndirect(&deviceRect);
    m_clip.CombineRgn(&m_clip, &shapesDevice, RGN_DIFF);
}

void CResultRegions::DrawFrame(CDC* dc, const CViewProjection& proj) {
    CBrush black(RGB(0, 0, 0));
    // The added unit keeps the frame visible at pen width 0.
    const int border = proj.GetPenWidth(dc) + 1;
    dc->FrameRgn(&m_frame, &black, border, border);
}
