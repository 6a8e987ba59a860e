//-----------------------------------------------------------------------------
// A user's drawing: a rectangle, an arc, a line through points or a text,
// placed by its frame. It cannot be picked.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CDrawing;
class CListD3;

class CDrawDrawingObj : public CDrawObj {
public:
    CDrawDrawingObj(const CDrawing* drawing, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawDrawing; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // Size of the text in points: 12 in a view of at least 16 inches width
    // plus height, 10 in smaller ones such as a dialog's preview.
    static int TextPoints(CDC* dc, const CViewProjection& proj);

private:
    // The world points of a rectangle, arc or line; the text's origin.
    void Points(const CViewProjection& proj, CListD3& out) const;
    void DrawText(CDC* dc, CViewProjection* proj) const;

    const CDrawing* m_drawing;
};
