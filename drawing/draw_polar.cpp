// The polar intensity diagram: sampling, scale, grid, labels, legend and
// curves, and its layout in a host's rectangle.
#include "drawing/draw_polar.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace {

// Must stay ascending, because ChooseScale takes the first step that fits. A step is the intensity
// shown at kUnitsPerScale from the centre.
constexpr float kScaleSteps[] = {25,   37.5, 50,    75,    100,   150,   200,   250,
                                 375,  500,  750,   1000,  1500,  2000,  2500,  3750,
                                 5000, 7500, 10000, 15000, 20000, 25000, 37500, 50000};
// Largest first: CentreFraction returns the first one that is not above the downward share.
constexpr double kCentreFractions[] = {0.75, 0.6, 0.5, 0.4};
constexpr double kFloatEps = kFloatEpsilon;
// Logical units per scale step, and per grid circle.
constexpr double kUnitsPerScale = 300.0;
// Five circles make one scale step (300 / 60), which is why DrawGrid labels every fifth circle.
constexpr int kCircleStep = 60;

// The farthest a point of the diagram goes from its centre, logical units:
// the diagram spans a few thousand, and a point beyond this (intensities
// far above the scale) lies far outside the plot, where the clip hides it,
// with room for the device context's own arithmetic on it.
constexpr double kFarthestUnits = 1 << 20;

// Toward zero, within kFarthestUnits either side; a value that is not a
// number stays at the centre.
int Trunc(double v) {
    // Tested first because clamp lets a NaN through, and converting one to int is undefined.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -kFarthestUnits, kFarthestUnits));
}

// The degree mark after a number: "o" raised above the text's top.
void DegreeMark(CDC* dc, int x, int top) {
    dc->TextOut(x, top, "o");
}

} // namespace

// Sized once for the largest number of planes. Plane j owns the kGammaSteps samples from j *
// kGammaSteps on, whether or not it is in use.
CDrawPolar::CDrawPolar(const CLumDat& lumDat)
    : m_lumDat(lumDat), m_samples(static_cast<size_t>(kMaxPlanes * kGammaSteps)),
      m_scaleSteps(std::begin(kScaleSteps), std::end(kScaleSteps)) {}

std::unique_ptr<CDrawLumDatObj> CDrawPolar::Clone() const {
    auto clone = std::make_unique<CDrawPolar>(m_lumDat);
    CopyPolarTo(*clone);
    return clone;
}

// Samples, plane angles and the centre fraction are left out, since Draw works them out again
// before it uses them.
void CDrawPolar::CopyPolarTo(CDrawPolar& other) const {
    other.m_scale = m_scale;
    other.m_horizontalExtent = m_horizontalExtent;
    other.m_upwardExtent = m_upwardExtent;
    other.m_downwardExtent = m_downwardExtent;
    other.m_nrPlanes = m_nrPlanes;
    other.m_scaleSteps = m_scaleSteps;
    other.m_leftCaptionOn = m_leftCaptionOn;
    other.m_leftCaption = m_leftCaption;
    other.m_rightCaptionOn = m_rightCaptionOn;
    other.m_rightCaption = m_rightCaption;
}

// The share of the plot's height that lies below the centre. It follows the downward part of the
// light, rounded down to a listed fraction: 550 down and 450 up give 0.55 and so 0.5. Below 0.4 it
// is 0.25.
double CDrawPolar::CentreFraction(float downward, float upward) {
    const double sum = static_cast<double>(downward) + upward;
    // Written as a negation so that a NaN sum ends here too, along with no light at all.
    if (!(sum > 0.0))
        return 0.25;
    const double f = downward / sum;
    for (double h : kCentreFractions)
        if (h <= f)
            return h;
    return 0.25;
}

// Finds the smallest step at which the curves keep within 95% of the room on each side. With w = H
// = 1200 and h = 0.75 the limits are 1.9 steps sideways, 2.85 down and 0.95 up; extents of 200,
// 400 and 100 then need at least 140.4 for the downward part, so 150 is chosen.
float CDrawPolar::ChooseScale(float horizontal, float upward, float downward, int w, int H,
                              double h) const {
    // The last of the 24 steps is not tried, as it is the fallback below.
    const size_t count = std::min<size_t>(m_scaleSteps.size(), 23);
    for (size_t k = 0; k < count; ++k) {
        const double s = m_scaleSteps[k];
        if (horizontal / s <= w * 0.95 / 600.0 && downward / s <= h * H * 0.95 / kUnitsPerScale &&
            upward / s <= (1.0 - h) * H * 0.95 / kUnitsPerScale)
            return static_cast<float>(s);
    }
    return 50000.0f;
}

// Enough circles to reach the farthest corner of the plot from the centre. For w = H = 1200 and h
// = 0.75 that corner is about 1082 units away, which gives 19 circles.
int CDrawPolar::CircleCount(int w, int H, double h) {
    const double vertical = H * std::max(h, 1.0 - h), horizontal = w / 2.0;
    return static_cast<int>(
        std::ceil(std::sqrt(vertical * vertical + horizontal * horizontal) / kCircleStep));
}

// Planes come in opposite pairs: the even index is drawn on the right, the odd one after it on the
// left. Legend, pens and marker all rely on this order.
void CDrawPolar::FindPlanes() {
    m_nrPlanes = 4;
    m_planeC[0] = 0.0, m_planeC[1] = 180.0, m_planeC[2] = 90.0, m_planeC[3] = 270.0;
    double c = 0.0;
    m_maxIntensity = m_lumDat.GetMaxTableIntensity(&c, nullptr);
    m_maxC = c / kRadPerDeg;
    // A maximum outside the four main planes adds a third pair through it. For 210 degrees the
    // remainder is 30, and the planes added are 30 and 210.
    if (std::fmod(m_maxC, 90.0) > kFloatEps) {
        m_planeC[4] = std::fmod(m_maxC, 180.0);
        m_planeC[5] = m_planeC[4] + 180.0;
        m_nrPlanes = 6;
    }
}

void CDrawPolar::SamplePlanes() {
    m_horizontalExtent = m_upwardExtent = m_downwardExtent = 0.0f;
    FindPlanes();
    for (int i = 0; i < kGammaSteps; ++i) {
        const double gamma = i * kRadPerDeg;
        for (int j = 0; j < m_nrPlanes; ++j) {
            const float I = m_lumDat.GetIntensityPerKlm(m_planeC[j] * kRadPerDeg, gamma, 1, 0);
            Sample& s = m_samples[static_cast<size_t>(j * kGammaSteps + i)];
            // Gamma 0 points straight down, so a positive y is downward light. The x carries no
            // side; CurvePoints adds the sign.
            s.x = static_cast<float>(I * std::sin(gamma));
            s.y = static_cast<float>(I * std::cos(gamma));
            m_horizontalExtent = std::max(m_horizontalExtent, s.x);
            m_upwardExtent = std::max(m_upwardExtent, -s.y);
            m_downwardExtent = std::max(m_downwardExtent, s.y);
        }
    }
}

// Swaps in the print rectangle when printing and saves the device context. EndDrawing must follow
// with the same two values, or m_rect would keep the print rectangle.
int CDrawPolar::BeginDrawing(CDC* dc, CRect& kept) {
    kept = m_rect;
    if (dc->IsPrinting())
        m_rect = m_printRect;
    const int saved = dc->SaveDC();
    dc->SelectStockObject(BLACK_PEN);
    dc->Rectangle(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    dc->SetBkMode(TRANSPARENT);
    return saved;
}

void CDrawPolar::EndDrawing(CDC* dc, int saved, const CRect& kept) {
    dc->RestoreDC(saved);
    m_rect = kept;
}

void CDrawPolar::Draw(CDC* dc) {
    CRect kept;
    const int saved = BeginDrawing(dc, kept);

    // Comes first: the centre fraction needs the extents, the scale needs both, and the circle
    // count needs the fraction.
    SamplePlanes();
    const int w = std::abs(m_rect.right - m_rect.left);
    const int H = std::abs(m_rect.bottom - m_rect.top);
    const double h = CentreFraction(m_downwardExtent, m_upwardExtent);
    // Kept in a member because the angle labels and the legend place themselves by it.
    m_centreFraction = h;
    m_scale = ChooseScale(m_horizontalExtent, m_upwardExtent, m_downwardExtent, w, H, h);
    m_nrCircles = CircleCount(w, H, h);

    // The luminaire at logical (0, 0), (1 - h) H below the top edge.
    const int ox = m_rect.left + w / 2;
    const int oy = m_rect.top + Trunc((1.0 - h) * (m_rect.bottom - m_rect.top));
    // From here on only the size of m_rect is of use; plot is the same rectangle measured from the
    // new origin, with y running upward.
    dc->OffsetWindowOrg(-ox, -oy);
    CRect plot = m_rect;
    plot.OffsetRect(-ox, -oy);

    DrawGrid(dc, plot, w, H);
    DrawAngleLabels(dc, w, H);
    DrawLegend(dc, w, H);
    // Drawn last so that the curves lie on top of the grid.
    DrawCurves(dc, plot);
    EndDrawing(dc, saved, kept);
}

void CDrawPolar::DrawGrid(CDC* dc, const CRect& plot, int w, int H) {
    const int clip = BeginClip(dc, plot);
    const int n = m_nrCircles;
    CPen bold(PS_SOLID, 2, RGB(0, 0, 0)), thin(PS_SOLID, 1, RGB(0, 0, 0));
    dc->SelectStockObject(NULL_BRUSH);
    int labelSize = 8;
    if (!dc->IsPrinting()) {
        // On screen the label size follows the square root of the plot's area, from 1 to 8: a 300
        // by 300 plot gives 4, and 600 by 600 reaches the limit.
        const double side = std::trunc(std::sqrt(std::fabs(static_cast<double>(w) * H)));
        labelSize = Trunc(std::min(std::max(side * 0.013333334, 1.0), 8.0));
    }
    // Half the height of a label's box. Size 8 gives 27, so a box of 54 units and a font height of
    // -37.
    const int d = Trunc(labelSize * 3.4444444);
    CFont labelFont;
    labelFont.CreateFont(Trunc(d * -1.4), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES, DEFAULT_QUALITY, FF_SWISS, "Arial");
    dc->SelectObject(&labelFont);
    for (int i = n; i >= 1; --i) {
        const int r = kCircleStep * i;
        // The outermost circle stays thin and without a value even when its number divides by 5.
        if (i % 5 != 0 || i == n) {
            dc->SelectObject(&thin);
            dc->Ellipse(-r, -r, r + 1, r + 1);
            continue;
        }
        // Bold, with gaps of 60 degrees about the vertical axis for the value.
        dc->SelectObject(&bold);
        // The point on circle i at 30 degrees from the vertical: 60 sin 30 = 30 and 60 cos 30 =
        // 51.96. Arc runs counterclockwise, so the ends are given in the order that draws the
        // right and left sides and leaves the gaps above and below.
        const int x = 30 * i, y = Trunc(51.96 * i);
        dc->Arc(-r, -r, r + 1, r + 1, x, -y, x, y);
        dc->Arc(-r, -r, r + 1, r + 1, -x, y, -x, -y);
        // A fifth of the scale per circle: at scale 150 circle 5 reads 150 and circle 10 reads
        // 300.
        const CString value = FormatInt("%d", Trunc(m_scale * i * 0.2));
        // With y upward, the top of each box is the larger value.
        CRect above(-x, r + d, x, r - d), below(-x, -r + d, x, -r - d);
        dc->DrawText(value, &above, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->DrawText(value, &below, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Spokes every 10 degrees, dashed around the labels near the vertical.
    for (int k = 0; k <= 36; ++k) {
        const double a = k * 10.0 * kRadPerDeg;
        // One circle's step along the spoke; k = 0 points down, like gamma 0.
        const double ux = kCircleStep * std::sin(a), uy = -kCircleStep * std::cos(a);
        dc->SelectObject(k % 3 == 0 ? &bold : &thin);
        // Just under sin 30, so that rounding cannot turn the 30 degree spokes into dashed ones.
        if (std::fabs(std::sin(a)) >= 0.49999988) {
            dc->MoveTo(Trunc(ux), Trunc(uy));
            dc->LineTo(Trunc(n * ux), Trunc(n * uy));
        } else {
            // Dashes run from circle 1 to 4, 6 to 9 and so on, leaving the space around every
            // fifth circle to its value. A last dash that passes circle n is cut by the clip.
            for (int s = 1; s < n; s += 5) {
                dc->MoveTo(Trunc(s * ux), Trunc(s * uy));
                dc->LineTo(Trunc((s + 3) * ux), Trunc((s + 3) * uy));
            }
        }
    }
    // Painted after the spokes, so its white fill clears the centre.
    dc->SelectStockObject(WHITE_BRUSH);
    dc->Ellipse(-kCircleStep, -kCircleStep, kCircleStep, kCircleStep);
    // Also takes the local pens and font out of the device context before they are destroyed.
    dc->RestoreDC(clip);
}

// Puts each angle where its ray leaves the plot, mirrored left and right. With w = H = 1200 and h
// = 0.75, the 30 degree ray meets the bottom edge at x = 519, inside the half width of 600, while
// the 60 degree ray leaves through the side at y = -346.
void CDrawPolar::DrawAngleLabels(CDC* dc, int w, int H) {
    const double h = m_centreFraction;
    CFont font;
    CreateDiagramFont(font, DiagramFontSize(dc, m_rect));
    CFont* old = dc->SelectObject(&font);
    for (int A = 0; A <= 180; A += 30) {
        const CString text = FormatInt("%d", A);
        const CSize extent = dc->GetTextExtent(text);
        const int cx = extent.cx, cy = extent.cy;
        const double s = std::sin(A * kRadPerDeg), c = std::cos(A * kRadPerDeg);
        // The tangent, with the largest float standing in where the cosine is exactly zero.
        const double t = c == 0.0 ? 3.4028235e38 : s / c;
        const int raise = Trunc(0.4 * cy);
        // The 90 degree ray never meets the bottom or top edge.
        if (std::fabs(c) > kFloatEps) {
            int x = 0, y = 0;
            if (c > 0) {
                x = Trunc(t * h * H);
                y = -Trunc(h * H + Trunc(cy * 0.5));
            } else {
                // The tangent is negative above 90 degrees, so x falls on the left here and the
                // mirrored label on the right.
                x = Trunc((1.0 - h) * H * t);
                y = Trunc((1.0 - h) * H + cy + 5);
            }
            if (-w / 2.0 < x && x < w / 2.0) {
                dc->TextOut(x - Trunc(cx * 0.5), y, text);
                DegreeMark(dc, x + cx / 2, y + raise);
                // The vertical rays have no mirror image, so 0 and 180 are written once.
                if (x != 0) {
                    dc->TextOut(-x - Trunc(cx * 0.5), y, text);
                    DegreeMark(dc, -x + cx / 2, y + raise);
                }
            }
        }
        // Vertical rays never reach the sides, and the test keeps the division below from a zero
        // divisor.
        if (t != 0.0 && std::fabs(t) > kFloatEps) {
            int y = Trunc(-0.5 * w / t);
            if (-h * H < y && y < (1.0 - h) * H) {
                y += Trunc(cy * 0.5);
                const int W = Trunc(0.5 * w);
                // The text ends 0.7 of its width before the edge, which leaves room for the degree
                // mark.
                dc->TextOut(-W - Trunc(cx * 1.7), y, text);
                DegreeMark(dc, -W - Trunc(cx * 0.7), y + raise);
                dc->TextOut(W + Trunc(0.2 * cx), y, text);
                DegreeMark(dc, W + Trunc(1.2 * cx), y + raise);
            }
        }
    }
    dc->SelectObject(old);
}

// One row per pair of planes under the plot, and the captions above it.
void CDrawPolar::DrawLegend(CDC* dc, int w, int H) {
    const double h = m_centreFraction;
    CFont font;
    CreateDiagramFont(font, DiagramFontSize(dc, m_rect));
    CFont* oldFont = dc->SelectObject(&font);
    const CString prefix = " C = ";
    const int cy = dc->GetTextExtent(prefix).cy;
    const int x0 = Trunc(-0.5 * w), xr = Trunc(0.15 * w), sample = w / 6;
    for (int k = 0; k < m_nrPlanes; k += 2) {
        CPen pen;
        // The same pen index as in DrawCurves, so a row's line matches its curves.
        CreateCurvePen(pen, dc, k / 2);
        CPen* oldPen = dc->SelectObject(&pen);
        const int y = -Trunc((k / 2 + 2) * cy + H * h);
        // Half a text height above the sample line, so the text is centred on it.
        const int textTop = y - Trunc(-0.5 * cy);
        // The plane drawn on the left, then the one on the right.
        const struct {
            int x;
            double c;
            double mark;
        } entries[2] = {{x0, m_planeC[k + 1], 0.8}, {xr, m_planeC[k], 0.9}};
        // Each entry ends after its degree mark.
        int ends[2] = {0, 0};
        for (int n = 0; n < 2; ++n) {
            const auto& e = entries[n];
            dc->MoveTo(e.x, y);
            dc->LineTo(e.x + sample, y);
            const CString text = prefix + FormatAngle(e.c);
            dc->TextOut(e.x + sample, textTop, text);
            const int markAt = e.x + sample + dc->GetTextExtent(text).cx;
            DegreeMark(dc, markAt, y + Trunc(e.mark * cy));
            ends[n] = markAt + dc->GetTextExtent(CString("o")).cx;
        }
        if (GetMarkerPair() == k / 2) {
            const int width = dc->GetTextExtent(m_markerText).cx;
            const int gap = dc->GetTextExtent(CString(" ")).cx;
            dc->TextOut(MarkerLeft(ends[0], entries[1].x, ends[1], width, gap), y + cy / 2,
                        m_markerText);
        }
        dc->SelectObject(oldPen);
    }
    // Two text heights and 10 units above the plot, which clears the angle labels whose tops are
    // at one height plus 5.
    const int captionTop = Trunc((1.0 - h) * H) + 2 * cy + 10;
    if (m_leftCaptionOn)
        dc->TextOut(Trunc(-0.5 * w), captionTop, m_leftCaption);
    if (m_rightCaptionOn)
        dc->TextOut(Trunc(0.5 * w - dc->GetTextExtent(m_rightCaption).cx), captionTop,
                    m_rightCaption);
    dc->SelectObject(oldFont);
}

// Tries three places in turn: centred under the diagram, in the middle between the two entries,
// and after the second one. With the entries at -20 and 180, width 60 and gap 10, centring at -30
// would overlap the left entry, so the marker starts at 50.
int CDrawPolar::MarkerLeft(int leftEnd, int rightStart, int rightEnd, int markerWidth, int gap) {
    const int centred = -markerWidth / 2;
    if (centred >= leftEnd + gap && centred + markerWidth + gap <= rightStart)
        return centred;
    if (rightStart - leftEnd >= markerWidth + 2 * gap)
        return leftEnd + (rightStart - leftEnd - markerWidth) / 2;
    return rightEnd + gap;
}

// The pair holding the plane of the greatest intensity, or -1, which matches no legend row. Relies
// on the angles set by FindPlanes.
int CDrawPolar::GetMarkerPair() const {
    for (int k = 0; k + 1 < m_nrPlanes; k += 2)
        if (std::fabs(m_planeC[k] - m_maxC) < 0.001 || std::fabs(m_planeC[k + 1] - m_maxC) < 0.001)
            return k / 2;
    return -1;
}

// Needs the samples and the scale that Draw has set. At scale 150 an intensity of 75 lies 150
// units from the centre.
std::vector<CPoint> CDrawPolar::CurvePoints(int j) const {
    const double k = kUnitsPerScale / m_scale;
    // Planes drawn on the right (even) and on the left (odd).
    const double sign = j % 2 == 0 ? 1.0 : -1.0;
    const Sample* s = &m_samples[static_cast<size_t>(j * kGammaSteps)];
    std::vector<CPoint> points;
    for (int i = 0; i < kGammaSteps; ++i) {
        // A run of zero intensity collapses into the centre.
        if (i > 0 && s[i].x == 0.0f && s[i].y == 0.0f && s[i - 1].x == 0.0f && s[i - 1].y == 0.0f)
            continue;
        // y is negated because downward light is positive in the samples but lies below the
        // centre.
        points.push_back({Trunc(k * s[i].x * sign), Trunc(-(k * s[i].y))});
    }
    return points;
}

void CDrawPolar::DrawCurves(CDC* dc, const CRect& plot) {
    const bool clipped = !dc->IsPrinting();
    // Printed curves are not clipped to the plot.
    const int clip = clipped ? BeginClip(dc, plot) : 0;
    for (int j = 0; j < m_nrPlanes; ++j) {
        const std::vector<CPoint> points = CurvePoints(j);
        CPen pen;
        CreateCurvePen(pen, dc, j / 2);
        CPen* old = dc->SelectObject(&pen);
        dc->Polyline(points.data(), static_cast<int>(points.size()));
        dc->SelectObject(old);
    }
    if (clipped)
        dc->RestoreDC(clip);
}

// Height of the plot with its legend, angle labels and captions. Expects top numerically below
// bottom. For a plot 500 high, text 20 high and six planes it gives 595, or 624 with a caption.
int CDrawPolar::GetHeight(CDC* dc, const CRect& rect) {
    CFont font;
    CreateDiagramFont(font, 8);
    CFont* old = dc->SelectObject(&font);
    const int cy = dc->GetTextExtent("100").cy;
    dc->SelectObject(old);
    // Sets the number of planes, and so of legend rows, without waiting for Draw.
    FindPlanes();
    const int bottom = rect.bottom + (m_nrPlanes == 6 ? 4 : 3) * cy;
    const int top = m_leftCaptionOn || m_rightCaptionOn ? rect.top - 2 * cy - 4 : rect.top - cy + 5;
    return bottom - top;
}

// Shrinks the plot until it and its texts fit in 90% of the host's height. The width follows from
// the height; the host's width only sets the middle.
void CDrawPolar::Layout(CDC* dc, const CRect& rect) {
    const double limit = 0.9 * std::abs(rect.bottom - rect.top);
    CRect r = rect;
    // Each round takes 5 units of height; an empty plot ends the search on
    // a rectangle too small even for the texts.
    for (;;) {
        r.bottom += 3;
        r.top -= 2;
        const int height = std::abs(r.bottom - r.top);
        // The width still missing for a ratio of 13 to 14, shared by both sides; negative when the
        // plot must narrow. Height 500 asks for 464, so a width of 400 grows by 32 on each side.
        const int diff = Trunc(0.9285714 * height) - (r.right - r.left);
        r.left -= diff / 2;
        r.right += diff / 2;
        SetRect(r);
        // The layout's top is the larger value, so the two are ordered here as GetHeight expects.
        const CRect normal(r.left, std::min(r.top, r.bottom), r.right, std::max(r.top, r.bottom));
        if (GetHeight(dc, normal) <= limit || r.top <= r.bottom)
            break;
    }
}
