//-----------------------------------------------------------------------------
// A grid's shape (an area that takes points out of the grid) with its
// mirror copies, and the clip regions result drawings use to leave the
// shapes' areas out: one in logical units, one in device units (on a print
// preview, in the pixels of its window). It cannot be picked.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_obj.h"

class CGrid;
class CListD3;
class CRgn;
class CShape;

class CDrawShapeObj : public CDrawObj {
public:
    CDrawShapeObj(const CShape* shape, const CGrid* grid, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawShape; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // ORs the area of every copy into both regions, which must exist.
    void AddCutOutRegions(CRgn& logical, CRgn& device, CDC* dc, const CViewProjection* proj) const;
    // ORs the grid's rectangle without the polygon into both regions.
    void AddOutsideRegion(const CListD3& polygon, CRgn& logical, CRgn& device, CDC* dc,
                          const CViewProjection* proj) const;

private:
    // The lines and extent points of one copy, and what it cuts out.
    struct Outline;
    void BuildCopies(const CViewProjection& proj, std::vector<Outline>& copies) const;

    const CShape* m_shape;
    const CGrid* m_grid;
};

// ORs the polygon of world points into both regions: projected into the
// logical one, and in device units into the device one. Where a perspective
// view has part of it behind the eye, the polygon is cut at the near plane;
// when nothing of it lies in front it adds nothing.
void AddPolygonRegion(const CListD3& polygon, CRgn& logical, CRgn& device, CDC* dc,
                      const CViewProjection* proj);
