//-----------------------------------------------------------------------------
// The grid's drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_grid.h"

#include <cmath>

#include "drawing/draw_primitives.h"
#include "drawing/project_draw_helpers.h"
#include "drawing/view_projection.h"
#include "model/grid.h"

namespace {

// Sides shorter or longer than these (metres) show no points.
constexpr float kMinSide = 0.01f;
constexpr float kMaxSide = 2000.0f;
// Sum of the cross product's components below which AB and AC are parallel.
constexpr float kMinCross = 0.001f;
constexpr int kLetterHeight = 10;
// The arrow keeps this colour whatever colour the object was given.
constexpr COLORREF kNormalColor = RGB(0, 0, 255);

// The corners come as A, B, C, D with D opposite A, so a walk round the border takes the indices
// 0, 1, 3, 2.
void Corners(const CGrid& grid, CVector3D c[4]) {
    grid.GetCorners(c[0], c[1], c[2], c[3]);
}

} // namespace

CDrawGridObj::CDrawGridObj(const CGrid* grid, int normalArrow, int cornerLetters, int includeInFit,
                           COLORREF color)
    : CDrawObj(includeInFit, color), m_grid(grid), m_normalArrow(normalArrow),
      m_cornerLetters(cornerLetters) {}

// Only clears flags and does not set them again, so a grid that has recovered stays without points
// until the setters are called.
void CDrawGridObj::CheckDegenerate() {
    const CVector3D a = m_grid->GetPointA();
    const float ac = (m_grid->GetPointC() - a).Length(), ab = (m_grid->GetPointB() - a).Length();
    if (ac < kMinSide || ab < kMinSide || ac > kMaxSide || ab > kMaxSide ||
        m_grid->GetPointsAB() < 2 || m_grid->GetPointsAC() < 2)
        m_points = 0;
    // The cross product shrinks with the area as well as with the angle: sides of 0.02 and 0.04 at
    // right angles in the x-y plane give 0.0008, so both flags go although each side passes the
    // length test.
    const CVector3D cross = Cross(m_grid->GetPointC() - a, m_grid->GetPointB() - a);
    if (std::fabs(cross.x) + std::fabs(cross.y) + std::fabs(cross.z) < kMinCross)
        m_points = m_normalArrow = 0;
}

void CDrawGridObj::Draw(CDC* dc, CViewProjection* proj) {
    CheckDegenerate();
    const CVector3D a = m_grid->GetPointA();
    // With both sides too short even the letters are left out; with only one too short they are
    // still drawn.
    if ((m_grid->GetPointC() - a).Length() < kMinSide &&
        (m_grid->GetPointB() - a).Length() < kMinSide)
        return;
    {
        // The block ends this pen's use before the arrow selects its own.
        CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
        if (m_cornerLetters)
            DrawLetters(dc, proj);
        if (m_points)
            DrawPoints(dc, proj);
    }
    if (m_normalArrow)
        DrawNormalArrow(dc, proj);
}

void CDrawGridObj::DrawLetters(CDC* dc, CViewProjection* proj) const {
    CSelectedTextFont font(dc, kLetterHeight, FW_NORMAL, GetColor(dc));
    const struct {
        const char* letter;
        CVector3D point;
    } letters[] = {
        {"A", m_grid->GetPointA()}, {"B", m_grid->GetPointB()}, {"C", m_grid->GetPointC()}};
    for (const auto& l : letters) {
        CPoint p;
        if (proj->ProjectPoint(l.point, p) && dc->PtVisible(p.x, p.y))
            DrawCentredText(dc, p, l.letter);
    }
}

void CDrawGridObj::DrawPoints(CDC* dc, CViewProjection* proj) const {
    // A grid coupled to a field covers the field's rectangle, so it draws no outline of its own.
    if (m_grid->GetCoupling() != static_cast<int16_t>(GridCoupling::Field)) {
        CVector3D c[4];
        Corners(*m_grid, c);
        // A, B, D, C round the grid.
        const CVector3D outline[4] = {c[0], c[1], c[3], c[2]};
        CPoint out[2];
        for (int k = 0; k < 4; ++k)
            proj->DrawClippedLine(outline[k], outline[(k + 1) % 4], out, dc);
    }
    // The added 1 keeps the cross from vanishing when the unit is below 5. A unit of 12 gives 12 /
    // 5 + 1 = 3, an arm of 3 to each side.
    const int half = proj->GetViewSizeUnit(dc) / 5 + 1;
    for (int i = 0; i < m_grid->GetPointsAB(); ++i) {
        for (int j = 0; j < m_grid->GetPointsAC(); ++j) {
            CPoint p;
            // The order of the tests matters: p has a value only after the projection has
            // succeeded.
            if (!m_grid->IsPointIncluded(i, j) || !proj->ProjectPoint(m_grid->GetPoint(i, j), p) ||
                !dc->PtVisible(p.x, p.y))
                continue;
            dc->MoveTo(p.x - half, p.y);
            dc->LineTo(p.x + half, p.y);
            dc->MoveTo(p.x, p.y - half);
            dc->LineTo(p.x, p.y + half);
        }
    }
}

void CDrawGridObj::DrawNormalArrow(CDC* dc, CViewProjection* proj) const {
    CSelectedPen pen(dc, proj->GetPenWidth(dc), DeviceColor(dc, kNormalColor));
    CVector3D c[4];
    Corners(*m_grid, c);
    // The arrow's length follows the diagonal from B to C: a rectangular grid of 30 by 40 has a
    // diagonal of 50 and gets 50 / 16 = 3.125 times the normal.
    const CVector3D d = m_grid->GetNormal() * ((c[1] - c[2]).Length() / 16.0f);
    CPoint shaft[2];
    if (!proj->DrawClippedLine(c[0], c[0] + d, shaft, dc))
        return;
    CPoint tip;
    // The true tip is projected again because the shaft may have been clipped short of it; without
    // a visible tip there is no head.
    if (!proj->ProjectPoint(c[0] + d, tip) || !dc->PtVisible(tip.x, tip.y))
        return;
    // The head is two triangles, one spread along each side of the grid, with the base at 0.8 of
    // the shaft. Its half width is fixed at 0.05, whatever the grid's size. A side of zero length
    // is skipped, as it would divide by zero.
    for (CVector3D e : {c[1] - c[0], c[2] - c[0]}) {
        const float length = e.Length();
        if (length == 0.0f)
            continue;
        e = e * (0.05f / length);
        CPoint p1, p2;
        if (!proj->ProjectPoint(c[0] + 0.8f * d + e, p1) ||
            !proj->ProjectPoint(c[0] + 0.8f * d - e, p2))
            continue;
        dc->MoveTo(tip.x, tip.y);
        dc->LineTo(p1.x, p1.y);
        dc->LineTo(p2.x, p2.y);
        dc->LineTo(tip.x, tip.y);
    }
}

void CDrawGridObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    CVector3D c[4];
    Corners(*m_grid, c);
    // The box is grown in view coordinates, and by the corners alone: the arrow and the letters do
    // not count.
    for (const CVector3D& p : c)
        GrowBox3D(first, second, proj->ToView(p));
}

void CDrawGridObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    CVector3D c[4];
    Corners(*m_grid, c);
    GrowRect2DByPoints(extent, CListD3(c, 4), *proj);
}
