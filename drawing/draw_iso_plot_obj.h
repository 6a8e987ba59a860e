//-----------------------------------------------------------------------------
// The contour-plot engine of the luminaire diagrams: a function of two
// angles sampled on a regular grid (through GetValue), contour lines of a
// list of levels traced by marching triangles, drawn as labelled lines in
// the frame of the diagram rectangle (plot (0, 0) at its centre).
//-----------------------------------------------------------------------------
#pragma once

#include <span>
#include <vector>

#include "base/vector.h"
#include "calc/iso_contour_tracer.h"
#include "drawing/draw_lum_dat_obj.h"

class CDrawIsoPlotObj : public CDrawLumDatObj {
public:
    static constexpr int kMaxLevels = 20;

    CDrawIsoPlotObj() = default;

    std::unique_ptr<CDrawLumDatObj> Clone() const override;
    // Traces the lines at the first drawing, then draws them.
    void Draw(CDC* dc) override;
    // The sampled value at grid row (y) and column (x); 0 in the engine.
    virtual float GetValue(int row, int column) const;

    // --- settings ---
    // Explicit levels (at most 20 are used).
    void SetLevels(int count, const float* values);
    // Automatic levels: about count of them over the value range.
    void SetAutomaticLevels(int count, float minimum, float maximum);
    void SetPlotRange(float xFrom, float xTo, float yFrom, float yTo);
    void SetGridSize(int columns, int rows) { m_columns = columns, m_rows = rows; }
    void SetLineLabels(int on) { m_lineLabels = on; }
    // Filled areas between the levels instead of lines, coloured from the
    // ramp (kind 0 grey, 1 hue) between its start and end (0..255).
    void SetFilledAreas(int on, int rampKind, int rampStart = 0, int rampEnd = 240) {
        m_filledAreas = on, m_rampKind = rampKind;
        m_rampStart = static_cast<int16_t>(rampStart), m_rampEnd = static_cast<int16_t>(rampEnd);
    }

    // The levels the lines are traced at, in order.
    std::vector<float> GetLevels() const;
    // The traced lines (empty before the first drawing).
    const CIsoContourTracer& GetLines() const { return m_lines; }
    // Traces the lines now (once).
    void Trace();
    // Whether the lines get their level written on them on this device for
    // the diagram rectangle: always on paper, on screen only when the label
    // font would be above 3 points.
    bool DrawsLabels(CDC* dc) const;
    // The size in points of the line labels: 7 on paper, smaller on screen
    // for small rectangles.
    int LabelFontSize(CDC* dc) const;

    // A step of the form 1, 2, 2.5 or 5 x 10^k (in hundredths, at least
    // 0.01) that divides maximum - minimum into about n parts; 0 when the
    // range is below n hundredths.
    static double NiceLevelStep(double minimum, double maximum, int n);
    // The crossings of the levels with one triangle, into the level's pool,
    // with the higher values on the right of every segment.
    static void ContourTriangle(std::span<CIsoSegmentPool> pools, const CVector2D (&points)[3],
                                const float (&values)[3], std::span<const float> levels);
    // A colour from hue, saturation and value (0..255 each).
    static COLORREF HsvToRgb(int hue, int saturation, int value);
    // Gives every traced line its colours above and below (draw values 1
    // and 0) from the ramp, one step per distinct level.
    void AssignAreaColours(CIsoContourTracer& lines) const;
    // The areas to fill, outer first: the closed lines, and the open lines
    // of each level closed clockwise along the plot frame. An open line
    // whose end lies on no frame edge cannot be closed: its area is left
    // out and message 241 shown (once per call). False when that happened.
    static bool BuildFilledAreas(const CIsoContourTracer& lines, float xMin, float xMax, float yMin,
                                 float yMax, CIsoContourTracer& areas);

protected:
    // Copies the engine's settings (not the traced lines).
    void CopyEngineTo(CDrawIsoPlotObj& other) const;
    // The lines with their labels; the window origin is at the plot's (0, 0).
    void DrawLines(CDC* dc);
    void DrawLineLabels(CDC* dc, const std::vector<CPoint>& points, float level);
    void DrawFilledAreas(CDC* dc);
    // A ramp colour of the value (0..255).
    COLORREF RampColour(int value) const;

    CIsoContourTracer m_lines;
    bool m_traced = false;
    int m_explicitLevels = 0;
    int16_t m_levelRequest = 10;
    float m_valueMin = 0.0f;
    float m_valueMax = 0.0f;
    float m_xFrom = 0.0f, m_xTo = 0.0f, m_yFrom = 0.0f, m_yTo = 0.0f;
    float m_xTickStep = 10.0f, m_yTickStep = 10.0f;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<float> m_levels;
    float m_xScale = 0.01f, m_yScale = 0.01f;
    float m_xLabelFrom = 0.0f, m_xLabelTo = 0.0f, m_yLabelFrom = 0.0f, m_yLabelTo = 0.0f;
    int m_lineLabels = 1;
    int16_t m_rampStart = 0;
    int16_t m_rampEnd = 240;
    int m_rampKind = 0;
    int m_filledAreas = 0;
};
