//-----------------------------------------------------------------------------
// The obstacle's drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_obstacle.h"

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/view_projection.h"

CDrawObstacleObj::CDrawObstacleObj(const CObstacle* obstacle, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_obstacle(obstacle) {}

// One chord count, taken from the obstacle's own position and radius, serves all its bodies. It
// depends on the projection, so the bodies are built anew at each call.
std::vector<ObstacleBody> CDrawObstacleObj::Bodies(const CViewProjection& proj) const {
    const int kind = m_obstacle->GetKind();
    // Kinds without round sides pass 0.
    int segments = 0;
    if (m_obstacle->IsPillarKind()) {
        const double sweep = kind == static_cast<int>(ObstacleKind::HalfPillar) ? kPi : 2 * kPi;
        segments = ArcSegmentCount(m_obstacle->GetPlacement().GetPosition(),
                                   m_obstacle->GetRadius(), sweep, proj);
    }
    return m_obstacle->GetBodies(segments);
}

void CDrawObstacleObj::Draw(CDC* dc, CViewProjection* proj) {
    const int kind = m_obstacle->GetKind();
    for (const ObstacleBody& b : Bodies(*proj)) {
        // The bottom's count is used for the top as well, so both outlines need equally many
        // points in matching order.
        const int n = static_cast<int>(b.bottom.size());
        if (m_obstacle->IsPillarKind()) {
            CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
            CDrawPolyLineObj(CListD3(b.bottom.data(), n), 1, 1, m_color).Draw(dc, proj);
            CDrawPolyLineObj(CListD3(b.top.data(), n), 1, 1, m_color).Draw(dc, proj);
            // Takes the clipped ends of each side line; they are not needed afterwards.
            CPoint out[2];
            for (int i = 0; i < n; ++i)
                proj->DrawClippedLine(b.bottom[i], b.top[i], out, dc);
        } else if (kind == static_cast<int>(ObstacleKind::PolygonBlock)) {
            CDrawPolyBlockObj(b.bottom.data(), b.top.data(), n, 1, m_color).Draw(dc, proj);
        } else if (kind == static_cast<int>(ObstacleKind::Block)) {
            // Corners 0 to 3 are the bottom and 4 to 7 the top, corner k + 4 belonging to corner
            // k. Four points are read from each outline whatever n is.
            CVector3D corners[8];
            for (int k = 0; k < 4; ++k) {
                corners[k] = b.bottom[k];
                corners[k + 4] = b.top[k];
            }
            CDrawBlockObj(corners, 1, m_color).Draw(dc, proj);
        }
    }
}

void CDrawObstacleObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    // Built by the same call as in Draw, so under the same projection the fit measures the chords
    // that are drawn.
    for (const ObstacleBody& b : Bodies(*proj)) {
        for (const CVector3D& p : b.bottom)
            GrowBox3D(first, second, proj->ToView(p));
        for (const CVector3D& p : b.top)
            GrowBox3D(first, second, proj->ToView(p));
    }
}

void CDrawObstacleObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    for (const ObstacleBody& b : Bodies(*proj)) {
        const int n = static_cast<int>(b.bottom.size());
        // Points that do not project leave the extent as it was.
        GrowRect2DByPoints(extent, CListD3(b.bottom.data(), n), *proj);
        GrowRect2DByPoints(extent, CListD3(b.top.data(), n), *proj);
    }
}
