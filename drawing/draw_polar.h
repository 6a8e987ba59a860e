//-----------------------------------------------------------------------------
// The polar intensity diagram: the luminous intensity (cd/klm) over gamma
// 0..180 degrees in the plane pairs C0/C180, C90/C270 and, when the maximum
// lies elsewhere, the pair of the maximum, around the luminaire at the
// centre; a grid of circles and spokes at a scale from a fixed list chosen
// so that the curves fill the rectangle; angle labels, a legend of the
// planes and two optional captions. The cartesian diagram derives from it.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "drawing/draw_lum_dat_obj.h"
#include "photometry/lum_dat.h"

class CDrawPolar : public CDrawLumDatObj {
public:
    static constexpr int kMaxPlanes = 6;
    static constexpr int kGammaSteps = 181;

    // Works on its own copy of the data set.
    explicit CDrawPolar(const CLumDat& lumDat);

    std::unique_ptr<CDrawLumDatObj> Clone() const override;
    void Draw(CDC* dc) override;
    void DrawIfVisible(CDC* dc) override { Draw(dc); }
    // Plot height plus legend below and captions above; the rectangle is
    // given normalised (top the smaller y).
    int GetHeight(CDC* dc, const CRect& rect) override;
    // Fits the plot and its texts into the rectangle (top above bottom) and
    // stores the plot rectangle.
    virtual void Layout(CDC* dc, const CRect& rect);

    // --- settings of the hosts ---
    void SetPrintRect(const CRect& rect) { m_printRect = rect; }
    void SetLeftCaption(int on, const CString& text) { m_leftCaptionOn = on, m_leftCaption = text; }
    void SetRightCaption(int on, const CString& text) {
        m_rightCaptionOn = on, m_rightCaption = text;
    }
    void SetMarkerText(const CString& text) { m_markerText = text; }

    // --- the figures of the last drawing ---
    float GetScale() const { return m_scale; }
    int GetNrPlanes() const { return m_nrPlanes; }
    double GetPlaneC(int j) const { return m_planeC[j]; }
    double GetCentreFraction() const { return m_centreFraction; }
    int GetNrCircles() const { return m_nrCircles; }

    // The curve of plane j (0..5) of the last drawing, in the frame centred
    // on the luminaire: 300 units per scale step, gamma 0 straight down.
    std::vector<CPoint> CurvePoints(int j) const;
    // The legend line (plane pair 0..2) that carries the marker text of the
    // maximum; -1 when no pair holds the maximum's plane.
    int GetMarkerPair() const;
    // Where the maximum's marker text starts on a legend line whose left
    // entry ends at leftEnd and whose right entry runs from rightStart to
    // rightEnd: centred under the plot when it stands clear of both
    // entries, else in the middle of the space between them when it fits
    // there, else after the right entry; never over an entry.
    static int MarkerLeft(int leftEnd, int rightStart, int rightEnd, int markerWidth, int gap);

    // The plot's fraction below the centre for the extents of the curves.
    static double CentreFraction(float downward, float upward);
    // The first of the first 23 scale steps at which curves of the extents
    // fill at most 95 % of a w x H rectangle with the centre fraction h;
    // the last step when none does.
    float ChooseScale(float horizontal, float upward, float downward, int w, int H, double h) const;
    // Grid circles 60 units apart enough to reach the farthest corner.
    static int CircleCount(int w, int H, double h);

protected:
    struct Sample {
        float x;
        float y;
    };

    // Installs the print rectangle when printing (the diagram rectangle is
    // kept), saves the device context, frames the rectangle with the black
    // pen and the current brush and makes text transparent; returns the
    // saved level for EndDrawing, which undoes all of it.
    int BeginDrawing(CDC* dc, CRect& kept);
    void EndDrawing(CDC* dc, int saved, const CRect& kept);
    // Samples the planes and finds the extents and the maximum (step 1).
    void SamplePlanes();
    // The plane count and angles for the data set's maximum.
    void FindPlanes();
    // The parts of the drawing, in the rotated frame centred on the
    // luminaire; plot is the plot rectangle in that frame.
    void DrawGrid(CDC* dc, const CRect& plot, int w, int H);
    void DrawAngleLabels(CDC* dc, int w, int H);
    void DrawLegend(CDC* dc, int w, int H);
    void DrawCurves(CDC* dc, const CRect& plot);
    // Copies the settings a clone keeps.
    void CopyPolarTo(CDrawPolar& other) const;

    CLumDat m_lumDat;
    CRect m_printRect;
    float m_horizontalExtent = 0.0f;
    float m_upwardExtent = 0.0f;
    float m_downwardExtent = 0.0f;
    double m_maxC = 0.0;
    float m_maxIntensity = 0.0f;
    int m_nrPlanes = 4;
    double m_planeC[kMaxPlanes] = {0.0, 180.0, 90.0, 270.0, 0.0, 0.0};
    std::vector<Sample> m_samples;
    float m_scale = 25.0f;
    // The cartesian diagram's axes (not read by the polar diagram).
    float m_curveBFrom = -70.0f;
    float m_curveBTo = 70.0f;
    float m_axisFrom = -70.0f;
    float m_axisTo = 70.0f;
    float m_bAngle = 0.0f;
    int m_labelValueStep = 10;
    std::vector<float> m_scaleSteps;
    int m_leftCaptionOn = 1;
    CString m_leftCaption;
    int m_rightCaptionOn = 1;
    CString m_rightCaption;
    CString m_markerText;
    // Working values of the last drawing.
    double m_centreFraction = 0.25;
    int m_nrCircles = 0;
};
