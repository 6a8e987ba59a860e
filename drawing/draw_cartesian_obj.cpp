// The cartesian intensity diagram: plot rectangle, axes with their labels
// and titles, and the two curves.
#include "drawing/draw_cartesian_obj.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace {

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. The value must fit an int.
int Trunc(double v) {
    return static_cast<int>(v);
}

} // namespace

// m_bAngle is held in degrees for the labels; DrawCurves turns it back into radians. The scale is
// the first step that reaches the largest table intensity, or the last step when none does.
CDrawCartesianObj::CDrawCartesianObj(const CLumDat& lumDat) : CDrawPolar(lumDat) {
    m_bAngle = static_cast<float>(m_lumDat.GetBAngle() / kRadPerDeg);
    const float maximum = m_lumDat.GetMaxTableIntensity(nullptr, nullptr);
    m_scale = m_scaleSteps.back();
    for (float step : m_scaleSteps)
        if (step >= maximum) {
            m_scale = step;
            break;
        }
    // A fifth of the scale: 1000 gives 200. A scale below 5 gives 0, which GetRowLabelInterval has
    // to catch.
    m_intensityLabelStep = Trunc(0.2 * m_scale);
}

// The constructor first derives angle and scale from the data again, then the copies below replace
// the defaults. A field added to this class must be added here too, or the clone falls back to its
// default.
std::unique_ptr<CDrawLumDatObj> CDrawCartesianObj::Clone() const {
    auto clone = std::make_unique<CDrawCartesianObj>(m_lumDat);
    CopyPolarTo(*clone);
    clone->m_curveBFrom = m_curveBFrom, clone->m_curveBTo = m_curveBTo;
    clone->m_axisFrom = m_axisFrom, clone->m_axisTo = m_axisTo;
    clone->m_labelValueStep = m_labelValueStep;
    clone->m_labelFrom = m_labelFrom, clone->m_labelTo = m_labelTo;
    clone->m_tickStep = m_tickStep;
    clone->m_nrRows = m_nrRows;
    clone->m_intensityLabelStep = m_intensityLabelStep;
    clone->m_firstRowTitle = m_firstRowTitle;
    clone->m_secondRowTitle = m_secondRowTitle;
    return clone;
}

// Rows from one intensity label to the next. With 10 rows, scale 1000 and label step 200, there
// are 5 label steps, so every second row is labelled. At least 1, because DrawIntensityAxis uses
// it as a divisor.
int CDrawCartesianObj::GetRowLabelInterval() const {
    if (m_intensityLabelStep <= 0)
        return 1;
    return std::max(1, Trunc(m_nrRows / (m_scale / m_intensityLabelStep)));
}

// Expects y to grow upwards, with top above bottom. Margins come from the width (12%) and the
// height (16.8%); then the side with room to spare is fitted to the other, and SetRect stores the
// result.
void CDrawCartesianObj::GetPlotRect(const CRect& rect) {
    CRect r = rect;
    const int w = r.right - r.left, e = Trunc(0.12 * w);
    const int H = std::abs(r.bottom - r.top), m = Trunc(0.168 * H);
    // Shrinks by dy at top and bottom and moves up by up (top above bottom).
    const auto shrink = [&r](int dx, int dy, int up) {
        r.left += dx, r.right -= dx;
        r.top -= dy, r.bottom += dy;
        r.top += up, r.bottom += up;
    };
    // The height decides here and the width becomes 1.4 times the height. A rectangle of 1000 by
    // 600 has margins 120 and 100, leaving 760 by 400; diff is 560 - 760 = -200, so each side
    // moves in by 100 and the plot is 560 by 400.
    if (w - e > H - m) {
        shrink(e, m, Trunc(0.3 * m));
        const int diff = Trunc(1.4 * (r.top - r.bottom)) - (r.right - r.left);
        r.left -= diff / 2;
        r.right += diff / 2;
    } else {
        shrink(0, m, Trunc(0.3 * m));
        // The width decides here: g is half the height left over beyond 0.714 times (w - 4 * e). A
        // negative g makes the plot taller instead.
        const int g = ((r.top - r.bottom) - Trunc(0.71428573 * (w - 4 * e))) / 2;
        shrink(e, g, g / 2);
    }
    SetRect(r);
}

// Takes the height as bottom minus top. It adds the caption height plus 10 when either caption is
// on, and 2.6 title heights for the rows below the plot.
int CDrawCartesianObj::GetHeight(CDC* dc, const CRect& rect) {
    CFont font;
    CreateDiagramFont(font, 8);
    CFont* old = dc->SelectObject(&font);
    const int top = m_leftCaptionOn || m_rightCaptionOn
                        ? rect.top - 10 - dc->GetTextExtent(m_leftCaption).cy
                        : rect.top;
    const int bottom = rect.bottom + Trunc(2.6 * dc->GetTextExtent(m_secondRowTitle).cy);
    // The font must be out of the context before its destructor deletes it.
    dc->SelectObject(old);
    return bottom - top;
}

void CDrawCartesianObj::Draw(CDC* dc) {
    CRect kept;
    const int saved = BeginDrawing(dc, kept);
    CFont font;
    CreateDiagramFont(font, 8);
    dc->SelectObject(&font);

    DrawAngleAxis(dc);
    DrawIntensityAxis(dc);
    DrawTitles(dc);
    // Has to come last: it moves the window origin, and the parts above use the unmoved
    // coordinates of m_rect.
    DrawCurves(dc);
    EndDrawing(dc, saved, kept);
}

void CDrawCartesianObj::DrawAngleAxis(CDC* dc) {
    const CRect& r = m_rect;
    const double w = r.right - r.left;
    const double a0 = m_axisFrom, a1 = m_axisTo, b0 = m_labelFrom, b1 = m_labelTo;
    // Drawing units per tick: an axis from -90 to 90 with a tick step of 30 over a width of 600
    // gives 100.
    const double stepX = std::fabs(w) / ((a1 - a0) / m_tickStep);
    // A plot without width (a diagram never laid out) has no ticks to step
    // through.
    if (!(stepX > 0.0) || !std::isfinite(stepX))
        return;
    const double xs = r.left + std::fabs((a0 - b0) / (a1 - a0) * w);
    const double xe = r.left + std::fabs((b1 - a0) / (a1 - a0) * w);
    const int labelInterval = std::max(1, m_labelValueStep / m_tickStep);
    const CSize first = dc->GetTextExtent(FormatText("%4.1f", m_bAngle + b0));
    const int degreeWidth = dc->GetTextExtent("o").cx;
    // The number of ticks one label covers, so that labels do not run into each other: 45 units of
    // text at 20 per tick give 2 + 1 = 3. A tick is labelled only if its index is a multiple of
    // both intervals.
    const int fit = static_cast<int>(std::floor((first.cx + degreeWidth) / stepX)) + 1;
    const int yy = r.bottom - Trunc(1.6 * first.cy);
    int i = 0;
    // The half unit lets the last tick through when the repeated additions have pushed x slightly
    // past xe.
    for (double x = xs; x <= xe + 0.5; x += stepX, ++i) {
        dc->MoveTo(Trunc(x), r.bottom);
        dc->LineTo(Trunc(x), r.top);
        if (i % labelInterval != 0 || i % fit != 0)
            continue;
        const double offset = b0 + static_cast<double>(i) * m_labelValueStep;
        // The upper row shows the angle with m_bAngle added, the lower row the offset alone.
        const struct {
            double value;
            int top;
        } rows[2] = {{m_bAngle + offset, r.bottom - 10}, {offset, yy - 10}};
        for (const auto& row : rows) {
            const CString text = FormatText("%4.1f", row.value);
            const int half = dc->GetTextExtent(text).cx / 2;
            dc->TextOut(Trunc(x - half), row.top, text);
            // A small "o" set 10 units higher, as y grows upwards, stands in for the degree sign.
            dc->TextOut(Trunc(half + x + 3), row.top + 10, "o");
        }
    }
}

// Draws the horizontal grid lines from the bottom edge up and writes intensities left of the plot.
// Each row adds m_scale / m_nrRows: with scale 1000 and 10 rows, row 3 is 300.
void CDrawCartesianObj::DrawIntensityAxis(CDC* dc) {
    const CRect& r = m_rect;
    const double stepY = std::fabs(static_cast<double>(r.bottom - r.top)) / m_nrRows;
    // A plot without height would leave y standing still and the loop below without an end.
    if (!(stepY > 0.0))
        return;
    const int interval = GetRowLabelInterval();
    const int k = std::min((r.right - r.left) / 7, 100);
    int i = 0;
    // The 2 units of slack keep the top line in spite of rounding in the summed y.
    for (double y = r.bottom; y <= r.top + 2; y += stepY, ++i) {
        dc->MoveTo(r.left, Trunc(y));
        dc->LineTo(r.right, Trunc(y));
        const CString text = FormatText("%3.0f", i * m_scale / m_nrRows);
        const int cy = dc->GetTextExtent(text).cy;
        // The same thinning as on the angle axis, here by text height plus 5 units of space.
        const int fit = static_cast<int>(std::floor((cy + 5) / stepY)) + 1;
        // The text starts half its height above the line, so the label is centred on it.
        if (i % interval == 0 && i % fit == 0)
            dc->TextOut(r.left - k, Trunc(cy / 2.0 + y), text);
    }
}

void CDrawCartesianObj::DrawTitles(CDC* dc) {
    const CRect& r = m_rect;
    const int w = r.right - r.left, h = std::abs(r.bottom - r.top);
    const int k = std::min(w / 7, 100);
    if (m_leftCaptionOn)
        dc->TextOut(r.left, r.top + dc->GetTextExtent(m_leftCaption).cy + 37, m_leftCaption);
    if (m_rightCaptionOn) {
        const CSize size = dc->GetTextExtent(m_rightCaption);
        dc->TextOut(r.right - size.cx, r.top + size.cy + 37, m_rightCaption);
    }
    const int xT = r.left - Trunc(1.5 * k);
    // Starts at the same height as the upper row of angle labels, so that title and values read as
    // one line.
    dc->TextOut(xT, r.bottom - 10, m_firstRowTitle);
    dc->TextOut(xT, r.bottom - Trunc(1.6 * dc->GetTextExtent(m_secondRowTitle).cy),
                m_secondRowTitle);
    // The arrow of the vertical axis, its apex on the line.
    const int y60 = r.bottom + Trunc(0.6 * h);
    dc->MoveTo(xT, r.bottom + Trunc(0.3 * h));
    dc->LineTo(xT, y60);
    const CPoint triangle[3] = {{xT - w / 100, y60}, {xT, y60 - w / 17}, {xT + w / 100, y60}};
    dc->Polygon(triangle, 3);
    dc->TextOut(r.left - Trunc(1.55 * k), y60 + h / 8, m_verticalTitle);
}

void CDrawCartesianObj::DrawCurves(CDC* dc) {
    const bool screen = !dc->IsPrinting();
    // y = 0 on the bottom edge from here on.
    dc->OffsetWindowOrg(0, -m_rect.bottom);
    // Moved by the same amount as the origin, so the plot stays where it was on the device while
    // its bottom edge becomes 0.
    CRect plot = m_rect;
    plot.OffsetRect(0, -m_rect.bottom);
    const int w = plot.right - plot.left;
    // Drawing units per unit of intensity: a height of 400 and a scale of 1000 give 0.4, so an
    // intensity of 500 lies 200 above the bottom edge.
    const double ky = std::fabs(static_cast<double>(plot.bottom - plot.top)) / m_scale;
    if (screen) {
        dc->SelectStockObject(GRAY_BRUSH);
        dc->Rectangle(plot.left, plot.top, plot.right, plot.bottom);
    }
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const int sampleLeft = Trunc(plot.left - 2.5 * (w / 35));
    const double bAngle = m_bAngle * kRadPerDeg;
    // Curve A along the plane angle, curve B across it.
    const struct {
        double from, to;
        bool along;
        int sampleY;
    } curves[2] = {{m_axisFrom, m_axisTo, true, -10 - Trunc(0.5 * lineHeight)},
                   {m_curveBFrom, m_curveBTo, false, 10 - Trunc(2.6 * lineHeight)}};
    std::vector<CPoint> points;
    for (int c = 0; c < 2; ++c) {
        const auto& curve = curves[c];
        // Units per degree of this curve's own range, so both curves span the full plot width even
        // when their ranges differ. The range must not be empty.
        const double dx = std::fabs(static_cast<double>(w)) / (curve.to - curve.from);
        points.clear();
        double x = plot.left;
        // One point per degree, both ends included: -90 to 90 gives 181 points, the last on the
        // right edge.
        for (double a = curve.from; a <= curve.to; a += 1.0, x += dx) {
            const float I = curve.along
                                ? m_lumDat.GetDiagramIntensity(bAngle + a * kRadPerDeg, 0.0, 1, 0)
                                : m_lumDat.GetDiagramIntensity(bAngle, a * kRadPerDeg, 1, 0);
            points.push_back({Trunc(x), Trunc(I * ky)});
        }
        CPen pen;
        CreateCurvePen(pen, dc, c);
        dc->SelectObject(&pen);
        // On the screen the curve is cut off at the plot rectangle; printing draws it unclipped.
        // The clip is lifted before the sample line, which lies outside the plot.
        const int clip = screen ? BeginClip(dc, plot) : 0;
        dc->Polyline(points.data(), static_cast<int>(points.size()));
        if (screen)
            dc->RestoreDC(clip);
        // The piece of line left of the plot acts as the legend, in the curve's own pen; the one
        // for curve A is level with the middle of the first title row.
        dc->MoveTo(sampleLeft, curve.sampleY);
        dc->LineTo(plot.left, curve.sampleY);
        // Puts a stock pen in place of the curve's pen, which is destroyed at the end of this pass
        // and must not be selected then.
        dc->SelectStockObject(BLACK_PEN);
    }
}
