//-----------------------------------------------------------------------------
// Ruler placement, text angles and labels, and the graduated ruler drawing
// shared by the screen rulers, the report rulers and the mountain axes.
//-----------------------------------------------------------------------------
#include "drawing/ruler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "drawing/view_projection.h"
#include "model/grid.h"

namespace {

// World points agree in a coordinate closer than this, metres; in a grid's
// frame the tolerance is wider (the frame's rounding).
constexpr double kWorldAgreeM = 0.001;
constexpr double kGridAgreeM = 0.01;
// Metres of the world per inch of paper at 1:1.
constexpr double kMetresPerInch = 0.0254;
// Pitch and family of the ruler fonts: variable pitch, Swiss.
constexpr BYTE kSwissVariable = 36;
// Labels below one inch of this many logical units are too small to read;
// titles below the second.
constexpr int kMinLabelInch = 5;
constexpr int kMinTitleInch = 3;
// Neighbouring ticks closer than this many device pixels, or pen widths,
// run together into a bar.
constexpr double kMinTickGapPixels = 3.0;
constexpr double kMinTickGapPens = 3.0;
// Titles of paper rulers are an eighth of an inch high.
constexpr int kTitleHeightDivisor = 8;

int Rounded(double v) {
    return static_cast<int>(v + 0.5);
}

bool Agree(float a, float b, double tol) {
    return std::fabs(double(a) - b) < tol;
}

// The coordinate (0 x, 1 y, 2 z) along which the points differ while the
// other two agree; -1 when there is none.
int MeasuredAxis(const CVector3D& a, const CVector3D& b, double tol) {
    if (Agree(a.y, b.y, tol) && Agree(a.z, b.z, tol))
        return 0;
    if (Agree(a.x, b.x, tol) && Agree(a.z, b.z, tol))
        return 1;
    if (Agree(a.x, b.x, tol) && Agree(a.y, b.y, tol))
        return 2;
    return -1;
}

float& Coord(CVector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Moves the points to the first and last whole unit on the axis and fills
// in the values; the unit's sign follows the direction of the values.
void Graduate(CVector3D& p0, CVector3D& p1, int axis, double unit, int labelUnits,
              RulerPlacement& out) {
    const double c0 = Coord(p0, axis), c1 = Coord(p1, axis);
    if (c0 > c1)
        unit = -unit;
    const double start = std::ceil(c0 / unit) * unit;
    const double end = std::floor(c1 / unit) * unit;
    const double label = labelUnits * unit;
    out.offset = Rounded(std::fabs(std::ceil(start / label) * label - start) / std::fabs(unit));
    out.unit = unit;
    out.startValue = start;
    Coord(p0, axis) = static_cast<float>(start);
    Coord(p1, axis) = static_cast<float>(end);
}

} // namespace

bool PlaceRuler(const CVector3D& p0, const CVector3D& p1, double unit, int labelUnits,
                const CGrid* grid, bool gridFrame, RulerPlacement& out) {
    static const char* const kWorldTitles[] = {"X(m)", "Y(m)", "Z(m)"};
    if (!gridFrame && !(grid && grid->IsOblique())) {
        const int axis = MeasuredAxis(p0, p1, kWorldAgreeM);
        if (axis >= 0) {
            out.start = p0;
            out.end = p1;
            Graduate(out.start, out.end, axis, unit, labelUnits, out);
            out.title = kWorldTitles[axis];
            return true;
        }
    }
    if (!grid)
        return false;
    const CPlacement& frame = grid->GetFrame();
    CVector3D a = frame.ToLocal(p0), b = frame.ToLocal(p1);
    const int axis = MeasuredAxis(a, b, kGridAgreeM);
    if (axis != 0 && axis != 1)
        return false;
    Graduate(a, b, axis, unit, labelUnits, out);
    out.start = frame.ToWorld(a);
    out.end = frame.ToWorld(b);
    out.title = axis == 0 ? "AB(m)" : "AC(m)";
    return true;
}

int RulerTextDegrees(const CPoint segment[2], const CViewProjection& proj) {
    const int dx = segment[1].x - segment[0].x, dy = segment[1].y - segment[0].y;
    double a = dx == 0 && dy == 0 ? 0.0 : std::atan2(double(dy), double(dx)) * kDegPerRad;
    if (proj.GetScaleY() < 0.0f)
        a = -a;
    return static_cast<int>(std::round(a));
}

std::string RulerLabel(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

void TextOutCentred(CDC* dc, CPoint anchor, const std::string& text, int degrees) {
    const CSize size = dc->GetTextExtent(text);
    const double a = degrees * kRadPerDeg, w = size.cx, h = size.cy;
    const int x = anchor.x + static_cast<int>(-(h * std::sin(a) + w * std::cos(a)) / 2);
    const int y = anchor.y + static_cast<int>((w * std::sin(a) - h * std::cos(a)) / 2);
    dc->TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
}

void CreateRulerFont(CFont& font, int height, int degrees, int weight) {
    font.CreateFont(height, 0, degrees * 10, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS,
                    CLIP_LH_ANGLES, PROOF_QUALITY, kSwissVariable, "Arial");
}

CSize LogicalInch(CDC* dc) {
    CPoint p[2] = {{0, 0}, {dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY)}};
    dc->DPtoLP(p, 2);
    return {p[1].x - p[0].x, p[1].y - p[0].y};
}

double InchMetres(CDC* dc, const CViewProjection& proj) {
    return proj.GetScale(dc) * kMetresPerInch;
}

RulerStyle PaperRulerStyle(const RulerPlacement& ruler, int inch, int labelHeightDivisor) {
    RulerStyle style;
    style.tickCount = Rounded((ruler.end - ruler.start).Length() / std::fabs(ruler.unit));
    style.withLabels = inch >= kMinLabelInch;
    style.withTitle = inch >= kMinTitleInch;
    style.labelHeight = inch / labelHeightDivisor;
    style.titleHeight = inch / kTitleHeightDivisor;
    return style;
}

int VisibleTickInterval(CDC* dc, CViewProjection* proj, const RulerPlacement& ruler,
                        std::initializer_list<int> intervals) {
    // The spacing of one unit measured over the whole ruler: projected
    // points are whole logical units, one unit alone may be a pixel off.
    const double units = std::round((ruler.end - ruler.start).Length() / std::fabs(ruler.unit));
    CPoint ends[2];
    if (intervals.size() == 0)
        return 1;
    if (!(units >= 1.0) || !proj->ProjectPoint(ruler.start, ends[0]) ||
        !proj->ProjectPoint(ruler.end, ends[1]))
        return *intervals.begin();
    CPoint pen[2] = {{0, 0}, {proj->GetPenWidth(dc), 0}};
    dc->LPtoDP(ends, 2);
    dc->LPtoDP(pen, 2);
    const double unitPixels =
        std::hypot(double(ends[1].x - ends[0].x), double(ends[1].y - ends[0].y)) / units;
    const double gap = std::max(kMinTickGapPixels, kMinTickGapPens * std::abs(pen[1].x - pen[0].x));
    for (int interval : intervals)
        if (interval * unitPixels >= gap)
            return interval;
    return *(intervals.end() - 1);
}

void DrawGraduatedRuler(CDC* dc, CViewProjection* proj, const RulerPlacement& ruler,
                        const CVector3D& direction, const CVector3D& outward,
                        const RulerStyle& style) {
    CPoint line[2];
    if (!proj->DrawClippedLine(ruler.start, ruler.end, line, dc))
        return;
    const int degrees = RulerTextDegrees(line, *proj);
    CFont labelFont;
    CFont* oldFont = nullptr;
    if (style.withLabels) {
        CreateRulerFont(labelFont, style.labelHeight, degrees, style.labelWeight);
        oldFont = dc->SelectObject(&labelFont);
    }
    const double step = std::fabs(ruler.unit);
    for (int i = 0; i <= style.tickCount; ++i) {
        const CVector3D p = ruler.start + direction * static_cast<float>(i * step);
        const CVector3D tip = p + outward * static_cast<float>(style.tickLength(i));
        if (style.ticked && !style.ticked(i))
            continue;
        CPoint tick[2];
        proj->DrawClippedLine(p, tip, tick, dc);
        if (!style.withLabels || !style.labelled(i))
            continue;
        CPoint tipDevice, anchor;
        if (!proj->ProjectPoint(tip, tipDevice) || !dc->PtVisible(tipDevice.x, tipDevice.y))
            continue;
        const CVector3D at = tip + outward * static_cast<float>(style.labelGap);
        if (proj->ProjectPoint(at, anchor))
            TextOutCentred(dc, anchor, RulerLabel(ruler.startValue + i * ruler.unit), degrees);
    }
    if (style.withLabels)
        dc->SelectObject(oldFont);
    CPoint anchor;
    const CVector3D middle = (ruler.start + ruler.end) * 0.5f;
    if (style.withTitle &&
        proj->ProjectPoint(middle + outward * static_cast<float>(style.titleOffset), anchor)) {
        CFont titleFont;
        CreateRulerFont(titleFont, style.titleHeight, degrees, style.titleWeight);
        CFont* old = dc->SelectObject(&titleFont);
        TextOutCentred(dc, anchor, ruler.title, degrees);
        dc->SelectObject(old);
    }
}
