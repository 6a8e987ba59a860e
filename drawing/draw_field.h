//-----------------------------------------------------------------------------
// An application field in a view, a dialog preview or a report figure: its
// rectangle and, for the sports types, the court or pitch markings in their
// real sizes; for the carriageways the road edges and lane lines.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CField;

class CDrawFieldObj : public CDrawObj {
public:
    // The field stays the caller's. The colour goes only to the pens the
    // object makes itself (dashed, carriageway and dotted markings); every
    // other marking uses the pen selected when the field is drawn.
    CDrawFieldObj(const CField* field, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawField; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // The field's rectangle (CField::RectangleToWorld), the one a grid
    // coupled to the field covers.
    void DrawOutline(CDC* dc, CViewProjection* proj);
    // An arc of the radius about the frame's origin in its x-y plane, from
    // the frame's x axis counter-clockwise through the sweep (radians); a
    // sweep of 2 pi is a full circle. Current pen.
    void DrawArc(float radius, const CPlacement& frame, double sweep, CDC* dc,
                 CViewProjection* proj);

private:
    const CField* m_field;
};
