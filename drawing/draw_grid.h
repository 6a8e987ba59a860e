//-----------------------------------------------------------------------------
// A calculation grid: its outline and a cross on every point that no shape
// cuts out, optionally the letters of its definition points and an arrow
// along its normal. It cannot be picked.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CGrid;

class CDrawGridObj : public CDrawObj {
public:
    CDrawGridObj(const CGrid* grid, int normalArrow, int cornerLetters, int includeInFit,
                 COLORREF color);
    int GetType() const override { return kDrawGrid; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    // The four effective corners.
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    const CGrid* GetGrid() const { return m_grid; }
    int GetPointsFlag() const { return m_points; }
    // Cleared for a grid shown for fitting only.
    void SetPointsFlag(int on) { m_points = on; }
    int GetNormalArrow() const { return m_normalArrow; }
    // Drawing a degenerate grid clears both flags; a preview of a grid under
    // edit sets them again once the grid has its sides back.
    void SetNormalArrow(int on) { m_normalArrow = on; }

private:
    // Clears the points and arrow flags of a degenerate grid.
    void CheckDegenerate();
    void DrawLetters(CDC* dc, CViewProjection* proj) const;
    void DrawPoints(CDC* dc, CViewProjection* proj) const;
    void DrawNormalArrow(CDC* dc, CViewProjection* proj) const;

    const CGrid* m_grid;
    int m_normalArrow;
    int m_points = 1;
    int m_cornerLetters;
};
