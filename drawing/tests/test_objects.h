//-----------------------------------------------------------------------------
// Drawing objects for the projection's tests: one with a given type, world
// points and hit distance that records when it was drawn.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_obj.h"
#include "drawing/view_projection.h"
#include "model/point_list.h"

class CTestObj : public CDrawObj {
public:
    CTestObj(int type, std::vector<CVector3D> points = {}, int includeInFit = 1)
        : CDrawObj(includeInFit, RGB(0, 0, 0)), m_type(type), m_points(std::move(points)) {}

    int GetType() const override { return m_type; }
    // Draws its points as one polyline through the clipped line drawer.
    void Draw(CDC* dc, CViewProjection* proj) override {
        ++drawCount;
        drawOrder = ++s_drawClock;
        CPoint out[2];
        for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
            proj->DrawClippedLine(m_points[i], m_points[i + 1], out, dc);
    }
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override {
        for (const CVector3D& p : m_points)
            GrowBox3D(first, second, proj->ToView(p));
    }
    void GetExtent2D(CRect& extent, CViewProjection* proj) override {
        CListD3 list;
        for (const CVector3D& p : m_points)
            list.Add(p);
        GrowRect2DByPoints(extent, list, *proj);
    }
    float HitTest(CPoint, CViewProjection* proj) override {
        return hitDistance < 0 ? CDrawObj::HitTest({}, proj) : hitDistance;
    }

    int drawCount = 0;
    int drawOrder = 0;
    float hitDistance = -1.0f;
    static inline int s_drawClock = 0;

private:
    int m_type;
    std::vector<CVector3D> m_points;
};
