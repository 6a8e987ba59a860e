//-----------------------------------------------------------------------------
// An obstacle with its mirror copies: a block, an extruded polygon, a
// pillar or a half pillar, drawn as the bodies the light test uses. It
// cannot be picked.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_obj.h"
#include "model/obstacle.h"

class CDrawObstacleObj : public CDrawObj {
public:
    CDrawObstacleObj(const CObstacle* obstacle, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawObstacle; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // The bodies it draws: the obstacle's own (CObstacle::GetBodies), its
    // round sides as fine as the view needs them.
    std::vector<ObstacleBody> Bodies(const CViewProjection& proj) const;

private:
    const CObstacle* m_obstacle;
};
