//-----------------------------------------------------------------------------
// Drawing primitives: wire frames of an 8-corner box, a cylinder, an
// extruded polygon and a 3-D polyline, which other drawing objects build on
// the stack to draw their bodies; and the view helpers drag handle and
// hairline cross. Points that do not project (behind the eye of a
// perspective view) are drawn through the projection's clipped line.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "drawing/draw_obj.h"
#include "model/placement.h"
#include "model/point_list.h"

// An 8-corner box: corners 0..3 one face in order around it, corner k + 4
// opposite corner k. The corners stay the caller's.
class CDrawBlockObj : public CDrawObj {
public:
    CDrawBlockObj(const CVector3D* corners, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawBlock; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    const CVector3D* m_corners;
};

// A cylinder standing on its base circle about the placement's origin,
// along the placement's z axis.
class CDrawCylinderObj : public CDrawObj {
public:
    CDrawCylinderObj(const CVector3D& centre, float radius, float height, float rot, float tilt90,
                     float tilt0, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawCylinder; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    // Base and top circles as world points; false when the base has none.
    bool Circles(const CViewProjection& proj, CListD3& base, CListD3& top) const;

    std::unique_ptr<CPlacement> m_frame;
    float m_radius;
    float m_height;
};

// A polygon of n bottom points extruded to n top points (the caller's).
class CDrawPolyBlockObj : public CDrawObj {
public:
    CDrawPolyBlockObj(const CVector3D* bottom, const CVector3D* top, int n, int includeInFit,
                      COLORREF color);
    int GetType() const override { return kDrawPolyBlock; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    const CVector3D* m_bottom;
    const CVector3D* m_top;
    int m_count;
};

// A 3-D polyline, open or closed, drawn with the caller's pen.
class CDrawPolyLineObj : public CDrawObj {
public:
    CDrawPolyLineObj(const CListD3& points, int closed, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawPolyLine; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    CListD3 m_points;
    int m_closed;
};

// A drag handle of a selected object: a dot at a logical position, black
// while its owner is selected and white (erasing it) otherwise. Handles of
// one owner form a chain, each owning the next.
class CDrawHandleObj : public CDrawObj {
public:
    explicit CDrawHandleObj(CDrawObj* owner);
    int GetType() const override { return kDrawHandle; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}
    // 0 within 3 logical units in x and y, the miss value otherwise.
    float HitTest(CPoint point, CViewProjection* proj) override;

    CDrawObj* GetOwner() const { return m_owner; }
    CDrawHandleObj* GetNext() const { return GetHandles(); }
    void SetPosition(int x, int y) { m_x = x, m_y = y; }
    CPoint GetPosition() const { return {m_x, m_y}; }

private:
    CDrawObj* m_owner;
    int m_x = 0;
    int m_y = 0;
};

// The x and y axes through the world origin, 2000 m long each.
class CDrawHairlineObj : public CDrawObj {
public:
    explicit CDrawHairlineObj(COLORREF color);
    int GetType() const override { return kDrawHairline; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}
};
