//-----------------------------------------------------------------------------
// A calculation's values as a wire mesh standing on its grid: rows and
// columns of the value mesh, the corner posts and the base outline.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_obj.h"

class CCalc;

class CDrawMountainObj : public CDrawObj {
public:
    CDrawMountainObj(CCalc* calc, int includeInFit, COLORREF color);

    int GetType() const override { return kDrawMountain; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    // The grid's corners and the same lifted by the mesh's full height.
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    // Builds the mesh when the plot data is not ready or has none.
    void EnsureMesh();
    // The grid's corners, then the same lifted along the result normal by
    // the mesh's full height.
    std::vector<CVector3D> ExtentPoints();

    CCalc* m_calc;
};
