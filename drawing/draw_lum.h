//-----------------------------------------------------------------------------
// A luminaire's bodies, one per placement, from the larger of its type's
// housing and luminous-area shapes; optionally with a mark of its
// orientation and the letter of its type. It is picked on the bounding
// rectangle of a body and shows a drag handle on every placement while
// selected.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"
#include "photometry/lum_shape.h"

class CLum;

class CDrawLumObj : public CDrawObj {
public:
    CDrawLumObj(const CLum* lum, int orientation, char label, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawLum; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;
    // 0 inside the bounding rectangle of any placement's body.
    float HitTest(CPoint point, CViewProjection* proj) override;
    void OnSelectionChanged(CDC* dc, CViewProjection* proj) override;

    const CLum* GetLum() const { return m_lum; }

    // The larger (in plan) of the two shapes, with the larger height.
    static CLumShape GetBodyShape(const CLumShape& housing, const CLumShape& luminous);
    // A box body's corners hanging upwards from the frame's origin: 0..3 at
    // the origin's level, 4..7 at the body's height; in world coordinates.
    static void GetBoxCorners(const CPlacement& frame, const CLumShape& body, CVector3D corners[8]);
    // Grows the logical rectangle by the body of placement i.
    void GrowRectByPlacement(CRect& extent, int i, CViewProjection* proj) const;

private:
    // Whether the luminaire shows at all (a quantity above 0).
    bool IsShown() const;
    CLumShape Body() const;
    void DrawLabel(CDC* dc, CViewProjection* proj, int i) const;

    const CLum* m_lum;
    int m_orientation;
    char m_label;
};
