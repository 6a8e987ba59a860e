//-----------------------------------------------------------------------------
// The iso-candela diagram of a luminaire type: lines of equal luminous
// intensity, in per cent of the maximum, over the in-plane angle
// (horizontal axis) and the plane angle (vertical axis), with its axes.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_iso_plot_obj.h"

class CLumDat;

class CDrawIsoCandelaObj : public CDrawIsoPlotObj {
public:
    // The data set is referenced: it must outlive the diagram.
    explicit CDrawIsoCandelaObj(const CLumDat& lumDat);

    std::unique_ptr<CDrawLumDatObj> Clone() const override;
    // On screen nothing when the rectangle is not visible; else the axes,
    // titles and caption, then the lines.
    void Draw(CDC* dc) override;
    float GetValue(int row, int column) const override;
    // Places the plot rectangle in the rectangle (top above bottom) and
    // stores it.
    virtual void GetPlotRect(const CRect& rect);

    // Samples the intensities once (later calls do nothing).
    void SampleValues();

    void SetCaption(int on, const CString& text) { m_captionOn = on, m_caption = text; }
    void SetAxisTitles(const CString& x, const CString& y) { m_xTitle = x, m_yTitle = y; }

    // Draws the axes, their labels and titles in the diagram font and
    // returns the box of every text written (logical units, top above
    // bottom), so that a test can see that none covers another.
    std::vector<CRect> DrawAxesAndTexts(CDC* dc);

private:
    void DrawAxes(CDC* dc, std::vector<CRect>* boxes);

    const CLumDat& m_lumDat;
    std::vector<std::vector<float>> m_samples;
    int m_captionOn = 1;
    CString m_caption;
    CString m_xTitle;
    CString m_yTitle;
};
