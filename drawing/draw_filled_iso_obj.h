//-----------------------------------------------------------------------------
// The bands between a calculation's iso levels filled with the level
// colours over its result grid, clipped to the grid area without its
// active shapes and framed.
//-----------------------------------------------------------------------------
#pragma once

#include "base/vector.h"
#include "drawing/draw_obj.h"

class CCalc;
class CIsoContourTracer;
class CIsoLine;
class COpenLinesList;

// Twice the signed area of the line taken as a closed polygon: >= 0 when it
// runs counter-clockwise in a y-up frame.
double SignedArea(const CIsoLine& line);

class CDrawFilledIsoObj : public CDrawObj {
public:
    CDrawFilledIsoObj(CCalc* calc, int includeInFit, COLORREF color);

    int GetType() const override { return kDrawIso; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // Closes every open line of the list along the border through the
    // corners (result frame, in the order D, B, A, C) into areas appended
    // to the area list, and empties the open list.
    static void JoinOpenIsoLines(CIsoContourTracer& areas, COpenLinesList& open, const CVector2D& d,
                                 const CVector2D& b, const CVector2D& a, const CVector2D& c);
    // The areas to fill, outer first, from the calculation's iso lines.
    static void BuildAreas(const CIsoContourTracer& lines, const CVector2D (&corners)[4],
                           CIsoContourTracer& areas);

private:
    CCalc* m_calc;
};
