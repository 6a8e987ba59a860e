//-----------------------------------------------------------------------------
// Drawing primitives. A point that projects is drawn with plain move-to and
// line-to; an edge with an end behind the eye goes through the projection's
// clipped line, so such points never reach the device context.
//-----------------------------------------------------------------------------
#include "drawing/draw_primitives.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "drawing/view_projection.h"

namespace {

constexpr int kBlockCorners = 8;
// The twelve edges of a block.
constexpr int kBlockEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5},
                                    {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
// The edges in three groups of four parallel edges; the second edge of each
// group may fold onto the first in a side view.
constexpr int kBlockEdgeGroups[3][4][2] = {{{0, 3}, {1, 2}, {5, 6}, {4, 7}},
                                           {{0, 1}, {4, 5}, {7, 6}, {3, 2}},
                                           {{0, 4}, {1, 5}, {2, 6}, {3, 7}}};
// Width of a handle's dot, logical units.
constexpr int kHandlePenWidth = 5;
// A handle is hit closer than this in both x and y, logical units.
constexpr int kHandleHitDistance = 3;
// Half length of the hairlines, metres.
constexpr double kHairlineHalfM = 1000.0;

void DrawLine(CDC* dc, CPoint a, CPoint b) {
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

// A closed path through the points (a printed page strokes it once, its
// corners joined).
void DrawClosedPath(CDC* dc, std::vector<CPoint> path) {
    path.push_back(path.front());
    dc->Polyline(path.data(), static_cast<int>(path.size()));
}

// A closed outline through the points in order, as one path.
void DrawOutline(CDC* dc, const CPoint* points, std::initializer_list<int> order) {
    std::vector<CPoint> path;
    for (const int i : order)
        path.push_back(points[i]);
    DrawClosedPath(dc, std::move(path));
}

// When every point lies on one straight device line: the indices of its two
// ends (along the axis the points spread most on).
bool OnOneLine(const std::vector<CPoint>& p, int& first, int& last) {
    if (p.empty())
        return false;
    int left = 0, right = 0, upper = 0, lower = 0;
    for (int i = 1; i < static_cast<int>(p.size()); ++i) {
        left = p[i].x < p[left].x ? i : left;
        right = p[i].x > p[right].x ? i : right;
        upper = p[i].y < p[upper].y ? i : upper;
        lower = p[i].y > p[lower].y ? i : lower;
    }
    const bool wide = p[right].x - p[left].x >= p[lower].y - p[upper].y;
    first = wide ? left : upper;
    last = wide ? right : lower;
    const long long dx = p[last].x - p[first].x, dy = p[last].y - p[first].y;
    return std::all_of(p.begin(), p.end(), [&](CPoint q) {
        return dx * (q.y - p[first].y) - dy * (q.x - p[first].x) == 0;
    });
}

// Seen across its axis (a side view) each circle of a cylinder is a line:
// the outline runs through the ends of the two lines as one closed path,
// and each generating line inside it is drawn once, however many points of
// the circles lie on it. False, with nothing drawn, in any other view.
bool DrawSideView(CDC* dc, const CViewProjection& proj, const CListD3& base, const CListD3& top) {
    const int n = base.GetCount();
    std::vector<CPoint> b(n), t(n);
    for (int i = 0; i < n; ++i)
        if (!proj.ProjectPoint(base.GetAt(i), b[i]) || !proj.ProjectPoint(top.GetAt(i), t[i]))
            return false;
    int first = 0, last = 0, topFirst = 0, topLast = 0;
    if (!OnOneLine(b, first, last) || !OnOneLine(t, topFirst, topLast))
        return false;
    // The generating lines through the ends of the base end the top's line.
    const bool sameEnds = t[topFirst] == t[first] && t[topLast] == t[last];
    const bool swappedEnds = t[topFirst] == t[last] && t[topLast] == t[first];
    if (!sameEnds && !swappedEnds)
        return false;
    DrawClosedPath(dc, {b[first], b[last], t[last], t[first]});
    std::vector<std::pair<CPoint, CPoint>> drawn = {{b[first], t[first]}, {b[last], t[last]}};
    for (int i = 0; i < n; ++i) {
        const std::pair<CPoint, CPoint> line{b[i], t[i]};
        if (std::find(drawn.begin(), drawn.end(), line) != drawn.end())
            continue;
        drawn.push_back(line);
        DrawLine(dc, b[i], t[i]);
    }
    return true;
}

// Draws the segment c-d without the part that overlaps the segment a-b
// when all four ends lie on one vertical or horizontal device line.
void DrawWithoutOverlap(CDC* dc, CPoint a, CPoint b, CPoint c, CPoint d) {
    const bool vertical = a.x == b.x && b.x == c.x && c.x == d.x;
    const bool horizontal = a.y == b.y && b.y == c.y && c.y == d.y;
    if (!vertical && !horizontal) {
        DrawLine(dc, c, d);
        return;
    }
    // Along the common line: u is y on a vertical line, x on a horizontal one.
    auto along = [vertical](CPoint p) { return vertical ? p.y : p.x; };
    auto at = [vertical, a](int u) { return vertical ? CPoint{a.x, u} : CPoint{u, a.y}; };
    const int lo = std::min(along(a), along(b)), hi = std::max(along(a), along(b));
    const int from = std::min(along(c), along(d)), to = std::max(along(c), along(d));
    if (from < lo)
        DrawLine(dc, at(from), at(std::min(lo, to)));
    if (to > hi)
        DrawLine(dc, at(std::max(hi, from)), at(to));
}

// Whether every point of b is drawn where the point of a with its index is.
bool SameOnScreen(const CViewProjection& proj, const CListD3& a, const CListD3& b) {
    for (int i = 0; i < a.GetCount(); ++i) {
        CPoint pa, pb;
        if (!proj.ProjectPoint(a.GetAt(i), pa) || !proj.ProjectPoint(b.GetAt(i), pb) || pa != pb)
            return false;
    }
    return true;
}

} // namespace

CDrawBlockObj::CDrawBlockObj(const CVector3D* corners, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_corners(corners) {}

void CDrawBlockObj::Draw(CDC* dc, CViewProjection* proj) {
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    CPoint p[kBlockCorners];
    bool projected[kBlockCorners];
    bool all = true;
    for (int k = 0; k < kBlockCorners; ++k) {
        projected[k] = proj->ProjectPoint(m_corners[k], p[k]);
        all = all && projected[k];
    }
    if (!all) {
        for (const auto& e : kBlockEdges) {
            if (projected[e[0]] && projected[e[1]]) {
                DrawLine(dc, p[e[0]], p[e[1]]);
            } else {
                CPoint out[2];
                proj->DrawClippedLine(m_corners[e[0]], m_corners[e[1]], out, dc);
            }
        }
        return;
    }
    auto same = [&p](std::initializer_list<std::pair<int, int>> pairs) {
        return std::all_of(pairs.begin(), pairs.end(),
                           [&p](const auto& q) { return p[q.first] == p[q.second]; });
    };
    if (same({{0, 4}, {1, 5}, {2, 6}, {3, 7}})) {
        DrawOutline(dc, p, {0, 1, 2, 3});
    } else if (same({{0, 1}, {4, 5}, {7, 6}, {3, 2}})) {
        DrawOutline(dc, p, {0, 4, 7, 3});
    } else if (same({{0, 3}, {1, 2}, {5, 6}, {4, 7}})) {
        DrawOutline(dc, p, {0, 1, 5, 4});
    } else {
        for (const auto& group : kBlockEdgeGroups) {
            DrawLine(dc, p[group[0][0]], p[group[0][1]]);
            DrawWithoutOverlap(dc, p[group[0][0]], p[group[0][1]], p[group[1][0]], p[group[1][1]]);
            DrawLine(dc, p[group[2][0]], p[group[2][1]]);
            DrawLine(dc, p[group[3][0]], p[group[3][1]]);
        }
    }
}

void CDrawBlockObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    for (int k = 0; k < kBlockCorners; ++k)
        GrowBox3D(first, second, proj->ToView(m_corners[k]));
}

void CDrawBlockObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    GrowRect2DByPoints(extent, CListD3(m_corners, kBlockCorners), *proj);
}

CDrawCylinderObj::CDrawCylinderObj(const CVector3D& centre, float radius, float height, float rot,
                                   float tilt90, float tilt0, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color),
      m_frame(std::make_unique<CPlacement>(centre, rot, tilt90, tilt0, 0.0)), m_radius(radius),
      m_height(height) {}

bool CDrawCylinderObj::Circles(const CViewProjection& proj, CListD3& base, CListD3& top) const {
    ArcPolygon(base, *m_frame, m_radius, 0.0, 2.0 * kPi, proj);
    const CVector3D up = m_frame->VectorToWorld(CVector3D(0.0, 0.0, m_height));
    top.RemoveAll();
    for (int i = 0; i < base.GetCount(); ++i)
        top.Add(base.GetAt(i) + up);
    return base.GetCount() > 0;
}

void CDrawCylinderObj::Draw(CDC* dc, CViewProjection* proj) {
    CListD3 base, top;
    if (!Circles(*proj, base, top))
        return;
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    if (DrawSideView(dc, *proj, base, top))
        return;
    CDrawPolyLineObj(base, 1, 0, m_color).Draw(dc, proj);
    // Seen along its axis (the plan of a downlight) the top circle lies on
    // the base circle and each generating line is a dot on it: the base
    // circle alone covers the same pixels.
    if (SameOnScreen(*proj, base, top))
        return;
    CDrawPolyLineObj(top, 1, 0, m_color).Draw(dc, proj);
    for (int i = 0; i < base.GetCount(); ++i) {
        CPoint out[2];
        proj->DrawClippedLine(base.GetAt(i), top.GetAt(i), out, dc);
    }
}

void CDrawCylinderObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    CListD3 base, top;
    Circles(*proj, base, top);
    for (int i = 0; i < base.GetCount(); ++i) {
        GrowBox3D(first, second, proj->ToView(base.GetAt(i)));
        GrowBox3D(first, second, proj->ToView(top.GetAt(i)));
    }
}

void CDrawCylinderObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    CListD3 base, top;
    Circles(*proj, base, top);
    GrowRect2DByPoints(extent, base, *proj);
    GrowRect2DByPoints(extent, top, *proj);
}

CDrawPolyBlockObj::CDrawPolyBlockObj(const CVector3D* bottom, const CVector3D* top, int n,
                                     int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_bottom(bottom), m_top(top), m_count(n) {}

void CDrawPolyBlockObj::Draw(CDC* dc, CViewProjection* proj) {
    const int n = m_count;
    if (n <= 0)
        return;
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    std::vector<CPoint> bottom(n), top(n);
    bool all = true, coincident = true;
    for (int i = 0; i < n && all; ++i) {
        all = proj->ProjectPoint(m_bottom[i], bottom[i]) && proj->ProjectPoint(m_top[i], top[i]);
        coincident = coincident && all && bottom[i] == top[i];
    }
    if (all) {
        // The outline from the first point, then from the last back down, as
        // one closed path.
        auto ring = [dc](const std::vector<CPoint>& p) {
            std::vector<CPoint> path = {p[0]};
            path.insert(path.end(), p.rbegin(), p.rend() - 1);
            DrawClosedPath(dc, std::move(path));
        };
        ring(bottom);
        if (coincident)
            return;
        ring(top);
        for (int i = n - 1; i >= 0; --i)
            DrawLine(dc, bottom[i], top[i]);
        return;
    }
    CPoint out[2];
    for (const CVector3D* ring : {m_bottom, m_top}) {
        proj->DrawClippedLine(ring[n - 1], ring[0], out, dc);
        for (int i = n - 1; i > 0; --i)
            proj->DrawClippedLine(ring[i], ring[i - 1], out, dc);
    }
    for (int i = 0; i < n; ++i)
        proj->DrawClippedLine(m_bottom[i], m_top[i], out, dc);
}

void CDrawPolyBlockObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    for (int i = 0; i < m_count; ++i) {
        GrowBox3D(first, second, proj->ToView(m_bottom[i]));
        GrowBox3D(first, second, proj->ToView(m_top[i]));
    }
}

void CDrawPolyBlockObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    if (m_count <= 0)
        return;
    GrowRect2DByPoints(extent, CListD3(m_bottom, m_count), *proj);
    GrowRect2DByPoints(extent, CListD3(m_top, m_count), *proj);
}

CDrawPolyLineObj::CDrawPolyLineObj(const CListD3& points, int closed, int includeInFit,
                                   COLORREF color)
    : CDrawObj(includeInFit, color), m_points(points), m_closed(closed) {}

void CDrawPolyLineObj::Draw(CDC* dc, CViewProjection* proj) {
    const int n = m_points.GetCount();
    if (n < 2)
        return;
    std::vector<CPoint> p(n);
    bool all = true;
    for (int i = 0; i < n; ++i)
        all = proj->ProjectPoint(m_points.GetAt(i), p[i]) && all;
    if (all) {
        // One path (a printed page strokes the outline once, not each side).
        if (m_closed)
            p.push_back(p[0]);
        dc->Polyline(p.data(), static_cast<int>(p.size()));
        return;
    }
    CPoint out[2];
    for (int i = 0; i + 1 < n; ++i)
        proj->DrawClippedLine(m_points.GetAt(i), m_points.GetAt(i + 1), out, dc);
    if (m_closed)
        proj->DrawClippedLine(m_points.GetAt(n - 1), m_points.GetAt(0), out, dc);
}

void CDrawPolyLineObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    for (int i = 0; i < m_points.GetCount(); ++i)
        GrowBox3D(first, second, proj->ToView(m_points.GetAt(i)));
}

void CDrawPolyLineObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    GrowRect2DByPoints(extent, m_points, *proj);
}

CDrawHandleObj::CDrawHandleObj(CDrawObj* owner) : CDrawObj(0, RGB(0, 0, 0)), m_owner(owner) {}

void CDrawHandleObj::Draw(CDC* dc, CViewProjection*) {
    const COLORREF color = m_owner && m_owner->GetSelected() ? RGB(0, 0, 0) : RGB(255, 255, 255);
    CSelectedPen pen(dc, kHandlePenWidth, color);
    dc->MoveTo(m_x, m_y);
    dc->LineTo(m_x, m_y);
}

float CDrawHandleObj::HitTest(CPoint point, CViewProjection*) {
    const bool near = std::abs(point.x - m_x) < kHandleHitDistance &&
                      std::abs(point.y - m_y) < kHandleHitDistance;
    return near ? 0.0f : kHitMiss;
}

CDrawHairlineObj::CDrawHairlineObj(COLORREF color) : CDrawObj(0, color) {}

void CDrawHairlineObj::Draw(CDC* dc, CViewProjection* proj) {
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    CPoint out[2];
    proj->DrawClippedLine(CVector3D(-kHairlineHalfM, 0, 0), CVector3D(kHairlineHalfM, 0, 0), out,
                          dc);
    proj->DrawClippedLine(CVector3D(0, -kHairlineHalfM, 0), CVector3D(0, kHairlineHalfM, 0), out,
                          dc);
}
