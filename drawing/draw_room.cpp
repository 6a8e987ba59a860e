//-----------------------------------------------------------------------------
// The room's drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_room.h"

#include "calc/room.h"
#include "drawing/draw_primitives.h"
#include "drawing/project_draw_helpers.h"
#include "drawing/view_projection.h"

namespace {

// Border-zone widths by side, as the room stores them.
constexpr int kZoneLeft = 0;
// The numbers are the indexes that GetZone takes, so they must keep to the room's order.
constexpr int kZoneRight = 1;
constexpr int kZoneFront = 2;
constexpr int kZoneBack = 3;

// Draws a horizontal rectangle at height z edge by edge; the modulo closes it, joining p[3] back
// to p[0].
void DrawRectangle(CDC* dc, const CViewProjection& proj, float x0, float y0, float x1, float y1,
                   float z) {
    const CVector3D p[4] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    CPoint out[2];
    for (int k = 0; k < 4; ++k)
        proj.DrawClippedLine(p[k], p[(k + 1) % 4], out, dc);
}

} // namespace

// The room is held by pointer and read afresh on each call, so it must outlive this object.
CDrawRoomObj::CDrawRoomObj(const CRoom* room, int includeInFit, int workingPlane, COLORREF color,
                           COLORREF workingPlaneColor)
    : CDrawObj(includeInFit, color), m_room(room), m_workingPlane(workingPlane),
      m_workingPlaneColor(workingPlaneColor) {}

// A room at (1, 2, 0), 4 wide, 5 long and 3 high gives c[2] = (5, 7, 0) and, straight above it,
// c[6] = (5, 7, 3).
void CDrawRoomObj::Corners(CVector3D c[8]) const {
    const CVector3D p = m_room->GetPosition();
    const float w = m_room->GetWidth(), l = m_room->GetLength(), h = m_room->GetHeight();
    c[0] = p;
    c[1] = p + CVector3D(w, 0, 0);
    c[2] = p + CVector3D(w, l, 0);
    c[3] = p + CVector3D(0, l, 0);
    for (int k = 0; k < 4; ++k)
        c[k + 4] = c[k] + CVector3D(0, 0, h);
}

void CDrawRoomObj::Draw(CDC* dc, CViewProjection* proj) {
    CVector3D c[8];
    Corners(c);
    if (m_workingPlane) {
        CSelectedPen pen(dc, proj->GetPenWidth(dc), DeviceColor(dc, m_workingPlaneColor));
        const CVector3D p = m_room->GetPosition();
        // The working-plane height counts from the room's base: a base at z = 3 and a height of
        // 0.8 put the plane at 3.8.
        const float z = p.z + m_room->GetWorkingPlaneHeight();
        // Far edges. The right and back zones come off these, the left and front ones are added to
        // p: from 1 to 5 with zones of 0.5, the inner rectangle runs from 1.5 to 4.5.
        const float x1 = p.x + m_room->GetWidth(), y1 = p.y + m_room->GetLength();
        DrawRectangle(dc, *proj, p.x, p.y, x1, y1, z);
        if (m_room->GetBorderZones())
            DrawRectangle(dc, *proj, p.x + m_room->GetZone(kZoneLeft),
                          p.y + m_room->GetZone(kZoneFront), x1 - m_room->GetZone(kZoneRight),
                          y1 - m_room->GetZone(kZoneBack), z);
    }
    CDrawBlockObj(c, 1, m_color).Draw(dc, proj);
}

void CDrawRoomObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    CVector3D c[8];
    Corners(c);
    // Measured on the same box that Draw shows; the working-plane rectangles are not passed in.
    CDrawBlockObj(c, 1, m_color).GetExtent3D(first, second, proj);
}

void CDrawRoomObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    CVector3D c[8];
    Corners(c);
    CDrawBlockObj(c, 1, m_color).GetExtent2D(extent, proj);
}
