//-----------------------------------------------------------------------------
// The colour bar of a filled iso plot with its level values, in the legend
// area the projection keeps beside the scene.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_obj.h"

class CCalc;
class CIsoContourTracer;

// One box of the bar with its colour and the label at its lower boundary
// (none for the top box, the average alone without levels).
struct LegendBox {
    CRect box;
    COLORREF color = 0;
    CString label;
    CPoint labelAt;
};

class CDrawColorLegendObj : public CDrawObj {
public:
    explicit CDrawColorLegendObj(CCalc* calc);

    int GetType() const override { return kDrawColorLegend; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}

    // Horizontal when the area is more than 4/3 as wide as high.
    static bool IsHorizontal(const CRect& area);
    // The bar inside the area: the middle 7/9 along it, 1/6 across it.
    static CRect BarRect(const CRect& area);
    // The boxes from the top colour down, labels measured with the font
    // selected in the device context. Without levels one grey box labelled
    // with the average.
    static std::vector<LegendBox> LayOut(CDC* dc, const CRect& area, const CIsoContourTracer* lines,
                                         float average);

private:
    CCalc* m_calc;
};
