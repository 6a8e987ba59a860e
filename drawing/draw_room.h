//-----------------------------------------------------------------------------
// The room as a wire box, with its working plane and the inner rectangle of
// its border zones at the working-plane height.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CRoom;

class CDrawRoomObj : public CDrawObj {
public:
    CDrawRoomObj(const CRoom* room, int includeInFit, int workingPlane, COLORREF color,
                 COLORREF workingPlaneColor);
    int GetType() const override { return kDrawRoom; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    // Corners 0..3 the floor from the room's corner point round, 4..7 above.
    void Corners(CVector3D corners[8]) const;

    const CRoom* m_room;
    int m_workingPlane;
    COLORREF m_workingPlaneColor;
};
