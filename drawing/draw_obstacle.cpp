//-----------------------------------------------------------------------------
// The obstacle's drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_obstacle.h"

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/project_draw_helpers.h"
#include "drawing/view_projection.h"
#include "model/obstacle.h"

namespace {

bool IsPillar(int kind) {
    return kind == static_cast<int>(ObstacleKind::Pillar) ||
           kind == static_cast<int>(ObstacleKind::HalfPillar);
}

} // namespace

CDrawObstacleObj::CDrawObstacleObj(const CObstacle* obstacle, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_obstacle(obstacle) {}

std::vector<CDrawObstacleObj::Body> CDrawObstacleObj::Bodies(const CViewProjection& proj) const {
    const CPlacement& frame = m_obstacle->GetPlacement();
    const int kind = m_obstacle->GetKind();
    const float h = m_obstacle->GetHeight();
    Body body;
    if (kind == static_cast<int>(ObstacleKind::PolygonBlock)) {
        const CListD3& outline = m_obstacle->GetOutline().GetPoints();
        for (int i = 0; i < outline.GetCount(); ++i) {
            const CVector3D p = outline.GetAt(i);
            body.bottom.push_back(frame.ToWorld(p));
            body.top.push_back(frame.ToWorld(p + CVector3D(0, 0, h)));
        }
    } else if (IsPillar(kind)) {
        const bool half = kind == static_cast<int>(ObstacleKind::HalfPillar);
        CListD3 ring;
        ArcPolygon(ring, frame, m_obstacle->GetRadius(), half ? -kPi / 2 : 0.0,
                   half ? kPi : 2 * kPi, proj);
        const CVector3D up = frame.VectorToWorld({0, 0, 1}) * h;
        for (int i = 0; i < ring.GetCount(); ++i) {
            body.bottom.push_back(ring.GetAt(i));
            body.top.push_back(ring.GetAt(i) + up);
        }
    } else {
        // A block, also for a kind this program does not know.
        const float w = m_obstacle->GetWidth(), l = m_obstacle->GetLength();
        for (const CVector3D& p :
             {CVector3D(0, 0, 0), CVector3D(0, l, 0), CVector3D(w, l, 0), CVector3D(w, 0, 0)}) {
            body.bottom.push_back(frame.ToWorld(p));
            body.top.push_back(frame.ToWorld(p + CVector3D(0, 0, h)));
        }
    }
    std::vector<Body> bodies;
    for (const SymmetryCopy& copy :
         SymmetryCopies(m_obstacle->GetSymmetry(), m_obstacle->GetSymmetryOrigin())) {
        Body mirrored;
        for (const CVector3D& p : body.bottom)
            mirrored.bottom.push_back(copy.Apply(p));
        for (const CVector3D& p : body.top)
            mirrored.top.push_back(copy.Apply(p));
        bodies.push_back(std::move(mirrored));
    }
    return bodies;
}

void CDrawObstacleObj::Draw(CDC* dc, CViewProjection* proj) {
    const int kind = m_obstacle->GetKind();
    for (const Body& b : Bodies(*proj)) {
        const int n = static_cast<int>(b.bottom.size());
        if (IsPillar(kind)) {
            CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
            CDrawPolyLineObj(CListD3(b.bottom.data(), n), 1, 1, m_color).Draw(dc, proj);
            CDrawPolyLineObj(CListD3(b.top.data(), n), 1, 1, m_color).Draw(dc, proj);
            CPoint out[2];
            for (int i = 0; i < n; ++i)
                proj->DrawClippedLine(b.bottom[i], b.top[i], out, dc);
        } else if (kind == static_cast<int>(ObstacleKind::PolygonBlock)) {
            CDrawPolyBlockObj(b.bottom.data(), b.top.data(), n, 1, m_color).Draw(dc, proj);
        } else {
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
    for (const Body& b : Bodies(*proj)) {
        for (const CVector3D& p : b.bottom)
            GrowBox3D(first, second, proj->ToView(p));
        for (const CVector3D& p : b.top)
            GrowBox3D(first, second, proj->ToView(p));
    }
}

void CDrawObstacleObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    for (const Body& b : Bodies(*proj)) {
        const int n = static_cast<int>(b.bottom.size());
        GrowRect2DByPoints(extent, CListD3(b.bottom.data(), n), *proj);
        GrowRect2DByPoints(extent, CListD3(b.top.data(), n), *proj);
    }
}
