//-----------------------------------------------------------------------------
// The rulers of a report figure: along the bottom and the left side, 0.56
// inch inside the figure's edges, graduated in project metres (or a grid's
// own axes) with a unit and tick spacing chosen from the figure's scale.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CViewProjection;

class CGrid;

// One row of the report ruler table: up to which scale denominator it
// applies, its unit and its intervals in units.
struct RepRulerRow {
    double unitM;
    int labelInterval;
    int mediumInterval;
    int smallInterval;
};

// Where the two rulers run in logical units: the bottom one from x xFrom
// to xTo at the corner's height, the left one from y yFrom to yTo at the
// corner's x.
struct RulerSpan {
    int xFrom, xTo;
    int yFrom, yTo;
};

class CDrawRepAxesObj : public CDrawObj {
public:
    // The grid (or null) stays the caller's.
    CDrawRepAxesObj(const CGrid* grid, COLORREF color);
    int GetType() const override { return kDrawRepAxes; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}
    void OnSelectionChanged(CDC*, CViewProjection*) override {}

    // The row for the scale denominator.
    static RepRulerRow RowForScale(double n);
    // The rulers' spans in a figure with the given ruler corner: from the
    // corner to the figure's edges, narrowed to the projection's fitted
    // drawing and one label step of the row beyond it on either side.
    static RulerSpan SpanOverDrawing(const CViewProjection& proj, const CRect& figure,
                                     CPoint corner, const RepRulerRow& row);

    float GetUnit() const { return m_unit; }
    int GetLabelInterval() const { return m_labelInterval; }
    int GetMediumInterval() const { return m_mediumInterval; }
    int GetSmallInterval() const { return m_smallInterval; }
    int GetLabelRepeat() const { return m_labelRepeat; }

private:
    const CGrid* m_grid;
    float m_unit = 0.0f;
    int m_labelInterval = 0;
    int m_mediumInterval = 0;
    int m_smallInterval = 0;
    int m_labelRepeat = 0;
};
