//-----------------------------------------------------------------------------
// The calculated value written at every included point of a calculation's
// grid, in the plane of the grid, with the grid area framed.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CCalc;

class CDrawGraphicalTableObj : public CDrawObj {
public:
    CDrawGraphicalTableObj(CCalc* calc, int includeInFit, COLORREF color);

    int GetType() const override { return kDrawGraphicalTable; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // Grid point (i, j) from the definition points stored with the results;
    // a side of a single point has its points at A.
    CVector3D GridPoint(int i, int j) const;
    // The cell height of the last drawing's font.
    int GetFontHeight() const { return m_fontHeight; }
    // Every how many points the last drawing wrote a value (1: at all).
    int GetStride() const { return m_stride; }

private:
    CCalc* m_calc;
    int m_fontHeight = 0;
    int m_stride = 1;
};
