//-----------------------------------------------------------------------------
// The cartesian intensity diagram: the luminous intensity (cd/klm) on
// straight axes against an angle, the usual form for floodlights: curve A
// along the plane angle (the data set's B angle plus -70..70 degrees, at
// in-plane angle 0), curve B across it (in-plane -70..70 degrees in the
// plane of the B angle). Its scale is fixed when it is made.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_polar.h"

class CDrawCartesianObj : public CDrawPolar {
public:
    explicit CDrawCartesianObj(const CLumDat& lumDat);

    std::unique_ptr<CDrawLumDatObj> Clone() const override;
    void Draw(CDC* dc) override;
    // Plot height plus the captions above and the two label rows below.
    int GetHeight(CDC* dc, const CRect& rect) override;
    // Places the plot rectangle inside the rectangle (top above bottom)
    // and stores it.
    virtual void GetPlotRect(const CRect& rect);

    void SetRowTitles(const CString& first, const CString& second) {
        m_firstRowTitle = first, m_secondRowTitle = second;
    }
    void SetVerticalTitle(const CString& text) { m_verticalTitle = text; }

    int GetIntensityLabelStep() const { return m_intensityLabelStep; }
    // Every how many rows an intensity is written (before the fit rule).
    int GetRowLabelInterval() const;

private:
    void DrawAngleAxis(CDC* dc);
    void DrawIntensityAxis(CDC* dc);
    void DrawTitles(CDC* dc);
    void DrawCurves(CDC* dc);

    float m_labelFrom = -60.0f;
    float m_labelTo = 60.0f;
    int m_tickStep = 10;
    int m_nrRows = 10;
    int m_intensityLabelStep = 0;
    CString m_firstRowTitle;
    CString m_secondRowTitle;
    CString m_verticalTitle;
};
