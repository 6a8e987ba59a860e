//-----------------------------------------------------------------------------
// The small X, Y, Z axis triad in the lower left part of a view, showing
// which way the world's axes run.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CDrawOrientationObj : public CDrawObj {
public:
    explicit CDrawOrientationObj(COLORREF color);
    int GetType() const override { return kDrawOrientation; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}
    void OnSelectionChanged(CDC*, CViewProjection*) override {}
};
