//-----------------------------------------------------------------------------
// The iso lines of a calculation's result grid with their level values
// written along them, clipped to the grid area without its active shapes
// and framed.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/draw_obj.h"

class CCalc;

// Label fonts are kept per band of 6 degrees of text angle.
constexpr int kIsoFontSlots = 30;

class CDrawIsoObj : public CDrawObj {
public:
    CDrawIsoObj(CCalc* calc, int includeInFit, COLORREF color);
    ~CDrawIsoObj() override;

    int GetType() const override { return kDrawIso; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

    // Writes the level along one projected line, in boxes of white, with
    // the cached label height; returns the number of labels written.
    int DrawLevelLabels(CDC* dc, const CPoint* points, int count, float level, int flip);
    void ClearFontCache();
    int GetLabelHeight() const { return m_labelHeight; }

    // The segments (index of their first point) that get a label on a line
    // of the given text width; `fits` says whether the label of a segment
    // would show whole.
    static std::vector<int> ChooseLabelSegments(const CPoint* points, int count, int textWidth,
                                                const std::function<bool(int)>& fits);
    // Where the label of segment i goes: its angle in whole degrees and its
    // box (text origin first), centred on the segment's middle.
    struct LabelPlace {
        int angle = 0;
        CPoint box[4];
    };
    static LabelPlace PlaceLabel(const CPoint* points, int i, CSize text, int ascent, int flip);
    // The font slot of a label angle in whole degrees.
    static int FontSlot(int angleDegrees);

private:
    // The label height of the view: ten points at most, four at least,
    // about 2 % of the grid's size.
    int ComputeLabelHeight(CDC* dc, const CViewProjection& proj) const;
    CFont* SlotFont(int slot, int escapement);

    CCalc* m_calc;
    std::array<std::unique_ptr<CFont>, kIsoFontSlots> m_fonts;
    int m_labelHeight = 0;
};
