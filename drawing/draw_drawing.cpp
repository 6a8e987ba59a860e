//-----------------------------------------------------------------------------
// The user drawing's drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_drawing.h"

#include <cstdlib>

#include "drawing/project_draw_helpers.h"
#include "drawing/view_projection.h"
#include "model/drawing.h"

namespace {

// A view whose width plus height exceeds this many inches is a large one.
constexpr int kLargeViewInches = 15;
constexpr int kLargeTextPoints = 12;
constexpr int kSmallTextPoints = 10;
constexpr int kPointsPerInch = 72;

} // namespace

// Keeps only the pointer, so the drawing must outlive this object.
CDrawDrawingObj::CDrawDrawingObj(const CDrawing* drawing, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_drawing(drawing) {}

// Whole inches are compared: at 96 dpi, 1535 pixels of width plus height count as 15 and give the
// small size, 1536 count as 16 and give the large one. A resolution of 0 counts as 0 inches, which
// avoids the division.
int CDrawDrawingObj::TextPoints(CDC* dc, const CViewProjection& proj) {
    const CRect r = proj.GetDeviceRect(nullptr);
    const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
    const int inches = dpi > 0 ? (std::abs(r.Width()) + std::abs(r.Height())) / dpi : 0;
    return inches > kLargeViewInches ? kLargeTextPoints : kSmallTextPoints;
}

// The list is emptied first and an unknown kind leaves it empty, so such a drawing paints no lines
// and does not grow the 3D extent. Rectangle corners run round from the frame's origin without
// repeating the first.
void CDrawDrawingObj::Points(const CViewProjection& proj, CListD3& out) const {
    const CPlacement& frame = m_drawing->GetPlacement();
    out.RemoveAll();
    switch (m_drawing->GetKind()) {
    case static_cast<int16_t>(DrawingKind::Rectangle): {
        const float w = m_drawing->GetWidth(), h = m_drawing->GetHeight();
        for (const CVector3D& p :
             {CVector3D(0, 0, 0), CVector3D(w, 0, 0), CVector3D(w, h, 0), CVector3D(0, h, 0)})
            out.Add(frame.ToWorld(p));
        break;
    }
    case static_cast<int16_t>(DrawingKind::Arc):
        ArcPolygon(out, frame, m_drawing->GetRadius(), 0.0, m_drawing->GetAngle(), proj);
        break;
    case static_cast<int16_t>(DrawingKind::Line): {
        const CListD3& points = m_drawing->GetPoints().GetPoints();
        for (int i = 0; i < points.GetCount(); ++i)
            out.Add(frame.ToWorld(points.GetAt(i)));
        break;
    }
    case static_cast<int16_t>(DrawingKind::Text):
        out.Add(frame.GetPosition());
        break;
    default:
        break;
    }
}

void CDrawDrawingObj::Draw(CDC* dc, CViewProjection* proj) {
    if (m_drawing->GetKind() == static_cast<int16_t>(DrawingKind::Text)) {
        DrawText(dc, proj);
        return;
    }
    CListD3 points;
    Points(*proj, points);
    const int n = points.GetCount();
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    CPoint out[2];
    for (int i = 0; i + 1 < n; ++i)
        proj->DrawClippedLine(points.GetAt(i), points.GetAt(i + 1), out, dc);
    // The corner list is open, so the edge back to the first corner is added here; arcs and lines
    // are not closed.
    if (m_drawing->GetKind() == static_cast<int16_t>(DrawingKind::Rectangle) && n == 4)
        proj->DrawClippedLine(points.GetAt(3), points.GetAt(0), out, dc);
}

void CDrawDrawingObj::DrawText(CDC* dc, CViewProjection* proj) const {
    CPoint p;
    // The text is dropped whole when its origin cannot be projected or lies outside the clipping
    // region, even if part of it would show.
    if (!proj->ProjectPoint(m_drawing->GetPlacement().GetPosition(), p) || !dc->PtVisible(p.x, p.y))
        return;
    // Points become device pixels, multiplied before the integer division: 12 points at 96 dpi
    // give 16. DPtoLP then converts to logical units, of which only the magnitude is used.
    CSize height{0, dc->GetDeviceCaps(LOGPIXELSY) * TextPoints(dc, *proj) / kPointsPerInch};
    dc->DPtoLP(&height);
    CSelectedTextFont font(dc, std::abs(height.cy), FW_NORMAL, GetColor(dc));
    DrawCentredText(dc, p, m_drawing->GetText());
}

// The box is measured in view coordinates, not world ones. A text counts with its origin alone, so
// its width and height are not included.
void CDrawDrawingObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    CListD3 points;
    Points(*proj, points);
    for (int i = 0; i < points.GetCount(); ++i)
        GrowBox3D(first, second, proj->ToView(points.GetAt(i)));
}

void CDrawDrawingObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    CListD3 points;
    Points(*proj, points);
    GrowRect2DByPoints(extent, points, *proj);
}
