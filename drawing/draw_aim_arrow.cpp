//-----------------------------------------------------------------------------
// The aiming arrows' drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_aim_arrow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "drawing/project_draw_helpers.h"
#include "drawing/view_projection.h"
#include "model/luminaire.h"

namespace {

// An axis that misses the aiming plane is drawn this far, metres.
constexpr float kMissLength = 2000.0f;
// The extents look this far down an axis, metres.
constexpr float kExtentLength = 1000.0f;
// A luminaire closer to the plane lies in it, metres.
constexpr float kInPlane = 0.01f;
// An axis must come this much closer to the plane over the extent length.
constexpr float kMinApproach = 0.95f;
// Head styles, by the type index modulo 6.
constexpr int kHeadStyles = 6;
// Style 4 has no constant here: DrawHead then draws the closed triangle alone, with the shaft
// running on to the tip.
constexpr int kHeadShortShaft = 0;
constexpr int kHeadBothBarbs = 1;
constexpr int kHeadOpen = 2;
constexpr int kHeadLeftBarb = 3;
constexpr int kHeadRightBarb = 5;

void Line(CDC* dc, CPoint a, CPoint b) {
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

CPoint Mid(CPoint a, CPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

// The luminaire is kept by pointer and must outlive this object. The aiming plane is copied, so a
// later change to the caller's plane does not reach the arrows.
CDrawAimArrowObj::CDrawAimArrowObj(const CLum* lum, const CPlacement& aimingPlane, int lumTypeIndex,
                                   int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_lum(lum), m_plane(std::make_unique<CPlacement>(aimingPlane)),
      m_lumTypeIndex(lumTypeIndex) {}

CDrawAimArrowObj::~CDrawAimArrowObj() = default;

// Clamped because the arrays that hold the drawn arrows have kMaxLumPlacements slots; a luminaire
// with more placements shows arrows for the first ones only.
int CDrawAimArrowObj::PlacementCount() const {
    return std::clamp<int>(m_lum->GetPlacementCount(), 0, kMaxLumPlacements);
}

// Besides drawing, this stores each arrow's world ends and clipped logical ends. HitTest and
// OnSelectionChanged read the logical ends, so their answers are as old as the last call of Draw.
void CDrawAimArrowObj::Draw(CDC* dc, CViewProjection* proj) {
    const int n = PlacementCount();
    // Clears every slot, not just the first n, so that an arrow of a placement removed since the
    // last drawing, or of a luminaire with quantity 0, can no longer be picked.
    for (int i = 0; i < kMaxLumPlacements; ++i)
        m_visible[i] = 0;
    if (m_lum->GetQuantity() <= 0)
        return;
    {
        CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
        for (int i = 0; i < n; ++i) {
            const CPlacement& placement = m_lum->GetPlacement(i);
            m_worldStart[i] = placement.GetPosition();
            // On a hit the call fills m_worldEnd; on a miss the end is set from the luminaire's
            // local -z direction instead, and no head is drawn.
            const bool hits = m_lum->GetAxisHitPoint(i, *m_plane, m_worldEnd[i]);
            if (!hits)
                m_worldEnd[i] = placement.ToWorld({0, 0, -kMissLength});
            CPoint clipped[2];
            m_visible[i] = proj->ClipLine(m_worldStart[i], m_worldEnd[i], clipped, dc) ? 1 : 0;
            if (!m_visible[i])
                continue;
            m_start[i] = clipped[0];
            m_end[i] = clipped[1];
            // DrawHead may move this copy to the tip or to the base of the head. m_end keeps the
            // clipped end for picking and handles.
            CPoint shaftEnd = m_end[i];
            if (hits)
                DrawHead(dc, proj, i, shaftEnd);
            Line(dc, m_start[i], shaftEnd);
        }
    }
    // The handles come from the m_end values stored above, so they have to follow the loop.
    if (m_selected)
        OnSelectionChanged(dc, proj);
}

// Builds the head around the projected aim point, not around the clipped end. If that point cannot
// be projected, there is no head and shaftEnd stays at the clipped end.
void CDrawAimArrowObj::DrawHead(CDC* dc, CViewProjection* proj, int i, CPoint& shaftEnd) const {
    CPoint tip;
    if (!proj->ProjectPoint(m_worldEnd[i], tip))
        return;
    shaftEnd = tip;
    const double ux0 = tip.x - m_start[i].x, uy0 = tip.y - m_start[i].y;
    const double length = std::hypot(ux0, uy0);
    // Without a direction in the drawing there is nothing to align the head to, and the division
    // below would be by zero.
    if (length == 0.0)
        return;
    const double ux = ux0 / length, uy = uy0 / length;
    const int w = proj->GetViewSizeUnit(dc) * 7 / 10;
    const CVector3D arrow = m_worldEnd[i] - m_worldStart[i];
    // The x and y of the arrow in view coordinates give the part seen from the side. With w = 14,
    // an arrow 10 m long lying across the view gives k = 280 / 10.01, about 28; one along the line
    // of sight gives 0. The added 0.01 keeps the divisor above zero for an arrow without length.
    const CVector3D seen = proj->GetViewPlacement().VectorToLocal(arrow);
    // Foreshortened: an arrow pointing at the viewer gets a short head.
    const double k =
        2.0 * w * std::hypot(double(seen.x), double(seen.y)) / (double(arrow.Length()) + 0.01);
    const double bx = tip.x - k * ux, by = tip.y - k * uy;
    const double half = w / 2.0;
    const CPoint base{int(bx), int(by)};
    // (uy, -ux) is the shaft direction turned by a right angle, so both corners lie w / 2 from the
    // base.
    const CPoint right{int(bx + half * uy), int(by - half * ux)};
    const CPoint left{int(bx - half * uy), int(by + half * ux)};
    // The second modulo brings a negative index into 0..5: -1 gives -1, then 5.
    const int style = ((m_lumTypeIndex % kHeadStyles) + kHeadStyles) % kHeadStyles;
    if (style == kHeadOpen) {
        Line(dc, tip, right);
        Line(dc, left, tip);
        return;
    }
    dc->MoveTo(tip.x, tip.y);
    dc->LineTo(right.x, right.y);
    dc->LineTo(left.x, left.y);
    dc->LineTo(tip.x, tip.y);
    if (style == kHeadBothBarbs || style == kHeadLeftBarb)
        Line(dc, tip, Mid(base, left));
    if (style == kHeadBothBarbs || style == kHeadRightBarb)
        Line(dc, tip, Mid(base, right));
    if (style == kHeadShortShaft)
        shaftEnd = base;
}

// Works in the plane's own coordinates, where z is the distance from the plane. With s.z = 10 and
// the axis straight down, f.z = -990 and t = 10 / 1000 = 0.01, which is 10 m down the axis.
bool CDrawAimArrowObj::ExtentPoint(int i, CVector3D& world) const {
    const CPlacement& placement = m_lum->GetPlacement(i);
    const CVector3D s = m_plane->ToLocal(placement.GetPosition());
    const CVector3D f = m_plane->ToLocal(placement.ToWorld({0, 0, -kExtentLength}));
    // The first test also protects the division. The ratio works on both sides of the plane, as
    // the signs cancel; from 10 m to 9.6 m it is 0.96 and the placement is left out.
    if (std::fabs(s.z) < kInPlane || f.z / s.z >= kMinApproach)
        return false;
    // The test above keeps the divisor away from zero and t below 20. t may exceed 1: going from
    // 10 m to 9 m gives 10, a point 10 km down the axis.
    const float t = s.z / (s.z - f.z);
    CVector3D hit = s + t * (f - s);
    hit.z = 0.0f;
    world = m_plane->ToWorld(hit);
    return true;
}

void CDrawAimArrowObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    for (int i = 0; i < PlacementCount(); ++i) {
        CVector3D p;
        if (ExtentPoint(i, p))
            GrowBox3D(first, second, proj->ToView(p));
    }
}

void CDrawAimArrowObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    for (int i = 0; i < PlacementCount(); ++i) {
        CVector3D p;
        CPoint logical;
        if (ExtentPoint(i, p) && proj->ProjectPoint(p, logical))
            GrowRect2D(extent, logical);
    }
}

// Takes the smallest of the distances to both ends and, within the shaft's range, straight up or
// down and straight sideways to it. For a shaft from (0,0) to (100,50) and the point (40,30) these
// are 70, 80, 10 and 20, so the result is 10.
float CDrawAimArrowObj::HitTest(CPoint p, CViewProjection*) {
    float best = kHitMiss;
    for (int i = 0; i < PlacementCount(); ++i) {
        if (!m_visible[i])
            continue;
        const CPoint s = m_start[i], e = m_end[i];
        float d = float(std::abs(p.x - s.x) + std::abs(p.y - s.y));
        d = std::min(d, float(std::abs(p.x - e.x) + std::abs(p.y - e.y)));
        // The strict comparisons leave out a vertical shaft, for which the slope would divide by
        // zero; the test on y does the same for a horizontal one.
        if (p.x > std::min(s.x, e.x) && p.x < std::max(s.x, e.x)) {
            const double y = s.y + double(p.x - s.x) * (e.y - s.y) / (e.x - s.x);
            d = std::min(d, float(std::fabs(p.y - y)));
        }
        if (p.y > std::min(s.y, e.y) && p.y < std::max(s.y, e.y)) {
            const double x = s.x + double(p.y - s.y) * (e.x - s.x) / (e.y - s.y);
            d = std::min(d, float(std::fabs(p.x - x)));
        }
        best = std::min(best, d);
    }
    return best;
}

void CDrawAimArrowObj::OnSelectionChanged(CDC* dc, CViewProjection*) {
    // The index is tested before the arrays are read. An arrow drawn as a single point gets no
    // handle.
    UpdatePlacementHandles(*this, PlacementCount(), dc, [&](int i, CPoint& p) {
        if (i >= kMaxLumPlacements || !m_visible[i] || m_end[i] == m_start[i])
            return false;
        p = m_end[i];
        return true;
    });
}
