//-----------------------------------------------------------------------------
// An obstacle with its mirror copies: a block, an extruded polygon, a
// pillar or a half pillar. It cannot be picked.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_obj.h"

class CObstacle;

class CDrawObstacleObj : public CDrawObj {
public:
    CDrawObstacleObj(const CObstacle* obstacle, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawObstacle; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    // The bottom and top points of one copy's body in world coordinates.
    struct Body {
        std::vector<CVector3D> bottom;
        std::vector<CVector3D> top;
    };
    std::vector<Body> Bodies(const CViewProjection& proj) const;

    const CObstacle* m_obstacle;
};
