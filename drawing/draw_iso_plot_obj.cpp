// The contour-plot engine: levels, tracing and the labelled lines.
#include "drawing/draw_iso_plot_obj.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/numbers.h"
#include "controls/message.h"
#include "drawing/draw_filled_iso_obj.h"
#include "drawing/open_lines_list.h"

namespace {

int Trunc(double v) {
    return static_cast<int>(v);
}

// Uses the fewest decimals, up to two, that show the level: 20 gives "20", 2.5 gives "2.5" and
// 0.25, whose tenfold 2.5 is not whole, gives "0.25".
CString LevelText(float level) {
    if (level == std::floor(level))
        return FormatText("%.0f", level);
    if (level * 10.0f == std::floor(level * 10.0f))
        return FormatText("%.1f", level);
    return FormatText("%.2f", level);
}

} // namespace

std::unique_ptr<CDrawLumDatObj> CDrawIsoPlotObj::Clone() const {
    auto clone = std::make_unique<CDrawIsoPlotObj>();
    CopyEngineTo(*clone);
    return clone;
}

// Copies the settings that shape the plot. The traced lines, the traced flag and the scales are
// not set here; Trace and Draw work those out. A new setting has to be added here or clones lose
// it.
void CDrawIsoPlotObj::CopyEngineTo(CDrawIsoPlotObj& other) const {
    CopyBaseTo(other);
    other.m_explicitLevels = m_explicitLevels;
    other.m_levelRequest = m_levelRequest;
    other.m_valueMin = m_valueMin, other.m_valueMax = m_valueMax;
    other.m_xFrom = m_xFrom, other.m_xTo = m_xTo, other.m_yFrom = m_yFrom, other.m_yTo = m_yTo;
    other.m_xTickStep = m_xTickStep, other.m_yTickStep = m_yTickStep;
    other.m_columns = m_columns, other.m_rows = m_rows;
    other.m_levels = m_levels;
    other.m_xLabelFrom = m_xLabelFrom, other.m_xLabelTo = m_xLabelTo;
    other.m_yLabelFrom = m_yLabelFrom, other.m_yLabelTo = m_yLabelTo;
    other.m_lineLabels = m_lineLabels;
    other.m_rampStart = m_rampStart, other.m_rampEnd = m_rampEnd;
    other.m_rampKind = m_rampKind;
    other.m_filledAreas = m_filledAreas;
}

// A flat surface by default; a derived plot overrides this to supply the value at each grid node,
// with rows along y and columns along x.
float CDrawIsoPlotObj::GetValue(int /*row*/, int /*column*/) const {
    return 0.0f;
}

void CDrawIsoPlotObj::SetLevels(int count, const float* values) {
    // A count above kMaxLevels is cut and a negative one becomes 0. With no levels left, Trace
    // produces no lines.
    m_levels.assign(values, values + std::clamp(count, 0, kMaxLevels));
    m_explicitLevels = 1;
}

void CDrawIsoPlotObj::SetAutomaticLevels(int count, float minimum, float maximum) {
    m_explicitLevels = 0;
    // Only a request: GetLevels turns it into a target of 3, 5 or 8, and the number of levels that
    // results can differ.
    m_levelRequest = static_cast<int16_t>(count);
    m_valueMin = minimum, m_valueMax = maximum;
}

void CDrawIsoPlotObj::SetPlotRange(float xFrom, float xTo, float yFrom, float yTo) {
    m_xFrom = xFrom, m_xTo = xTo, m_yFrom = yFrom, m_yTo = yTo;
}

double CDrawIsoPlotObj::NiceLevelStep(double minimum, double maximum, int n) {
    if (n <= 0)
        return 0.0;
    // Works in whole hundredths. For 0 to 1000 with n = 5, r is 20000, and the search comes down
    // to 100000 / 5 = 20000, a step of 200. For 0 to 900, r is 18000, the 20000 is too large, and
    // the step becomes 100.
    const long long r = static_cast<long long>((maximum - minimum) * 100.0) / n;
    for (long long d = 100000000; d > 1; d /= 10) {
        const long long half = d >> 1, quarter = half >> 1, fifth = (quarter * 4) / 5;
        // The candidates fall in size, as in 1000, 500, 250, 200, so the first one that fits is
        // the largest. When r is below 1 none fits and the result is 0.
        for (long long candidate : {d, half, quarter, fifth})
            if (candidate <= r)
                return candidate * 0.01;
    }
    return 0.0;
}

std::vector<float> CDrawIsoPlotObj::GetLevels() const {
    if (m_explicitLevels)
        return m_levels;
    const int target = m_levelRequest >= 8 ? 8 : m_levelRequest < 5 ? 3 : 5;
    // The step is rounded up to a whole number, so automatic levels are whole multiples of it. A
    // step of 0 leaves a single level half way between minimum and maximum.
    const double step = std::ceil(NiceLevelStep(m_valueMin, m_valueMax, target));
    if (!(step > 0.0))
        return {(m_valueMin + m_valueMax) / 2.0f};
    std::vector<float> levels;
    double level = std::ceil(m_valueMin / step) * step;
    // A first level of 0 is replaced by the next one up. With a step of 200 over 0 to 1000 the
    // levels are 200, 400, 600 and 800; the maximum itself is left out.
    if (level == 0.0)
        level = step;
    for (; level < m_valueMax && static_cast<int>(levels.size()) < kMaxLevels; level += step)
        levels.push_back(static_cast<float>(level));
    return levels;
}

void CDrawIsoPlotObj::ContourTriangle(std::span<CIsoSegmentPool> pools,
                                      const CVector2D (&points)[3], const float (&values)[3],
                                      std::span<const float> levels) {
    // The calculation's iso lines cross their triangles by the same rule.
    CIsoContourTracer::TraceCell(pools, points, values, levels);
}

void CDrawIsoPlotObj::Trace() {
    if (m_traced)
        return;
    // Set before the checks, so a plot without levels or grid also counts as traced. SetLevels,
    // SetAutomaticLevels and SetPlotRange do not reset the flag and have to be called before the
    // first drawing.
    m_traced = true;
    const std::vector<float> levels = GetLevels();
    // Two columns and two rows are the least that make a cell; with one, the step below would
    // divide by 0.
    if (levels.empty() || m_columns < 2 || m_rows < 2)
        return;
    // One pool per level, at the same index: pools[k] gathers the loose segments of levels[k] from
    // all cells until they are linked at the end.
    const auto pools = std::make_unique<CIsoSegmentPool[]>(levels.size());
    const std::span<CIsoSegmentPool> poolSpan(pools.get(), levels.size());
    const float dx = (m_xTo - m_xFrom) / (m_columns - 1), dy = (m_yTo - m_yFrom) / (m_rows - 1);
    for (int j = 0; j + 1 < m_rows; ++j)
        for (int i = 0; i + 1 < m_columns; ++i) {
            // Each node's position is computed from its index by the same formula in both cells
            // that share it, so segment ends on a common edge can meet when they are linked.
            const float x0 = m_xFrom + i * dx, x1 = m_xFrom + (i + 1) * dx;
            const float y0 = m_yFrom + j * dy, y1 = m_yFrom + (j + 1) * dy;
            const CVector2D r[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            const float v[4] = {GetValue(j, i), GetValue(j, i + 1), GetValue(j + 1, i + 1),
                                GetValue(j + 1, i)};
            const CVector2D s((x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
            // The cell is split into four triangles round its middle, which takes the mean of the
            // corners: 10, 0, 10, 0 gives 5. A triangle has one clear crossing per level, where a
            // four-sided cell with such corners would leave the pairing open.
            const float sv = (v[0] + v[1] + v[2] + v[3]) / 4.0f;
            for (int k = 0; k < 4; ++k) {
                const int n = (k + 1) % 4;
                const CVector2D triangle[3] = {r[k], r[n], s};
                const float values[3] = {v[k], v[n], sv};
                ContourTriangle(poolSpan, triangle, values, levels);
            }
        }
    // Linking level by level keeps lines of equal level next to each other. AssignAreaColours and
    // BuildFilledAreas find a new level by comparing with the line before and depend on this
    // order.
    for (std::size_t k = 0; k < levels.size(); ++k)
        m_lines.LinkSegments(pools[k], levels[k]);
}

int CDrawIsoPlotObj::LabelFontSize(CDC* dc) const {
    if (dc->IsPrinting())
        return 7;
    const double side =
        std::trunc(std::sqrt(std::fabs(static_cast<double>(m_rect.Width()) * m_rect.Height())));
    // The size follows the side of a square of the same area: 400 units give 4.67 and so 4, and
    // from 600 on it stays at 7. On screen DrawsLabels wants more than 3, which takes a side of at
    // least 343.
    return Trunc(std::min(std::max(side * 0.011666667, 1.0), 7.0));
}

bool CDrawIsoPlotObj::DrawsLabels(CDC* dc) const {
    return m_lineLabels && (dc->IsPrinting() || LabelFontSize(dc) > 3);
}

void CDrawIsoPlotObj::Draw(CDC* dc) {
    const int w = std::abs(m_rect.right - m_rect.left), h = std::abs(m_rect.bottom - m_rect.top);
    // An empty rectangle has to leave here, because the scales would be 0 or undefined and are
    // divided by later.
    if (w == 0 || h == 0)
        return;
    // Plot units per logical unit: -75 to 75 over 600 units gives 0.25, so an x of 75 is drawn 300
    // units from the middle.
    m_xScale = (m_xTo - m_xFrom) / w;
    m_yScale = (m_yTo - m_yFrom) / h;
    Trace();
    const int saved = dc->SaveDC();
    // Moves the logical origin to the middle of the rectangle, where the plot's point (0, 0) then
    // falls. The drawing methods add no offset of their own, so a range has to be symmetrical
    // about 0 to fill the rectangle.
    dc->OffsetWindowOrg(-(m_rect.left + m_rect.right) / 2, -(m_rect.top + m_rect.bottom) / 2);
    if (m_filledAreas)
        DrawFilledAreas(dc);
    else
        DrawLines(dc);
    dc->RestoreDC(saved);
}

void CDrawIsoPlotObj::DrawLines(CDC* dc) {
    CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    const bool labels = DrawsLabels(dc);
    std::vector<CPoint> points;
    for (std::size_t n = 0; n < m_lines.GetLineCount(); ++n) {
        const CIsoLine& line = m_lines.GetLine(n);
        if (line.GetPointCount() == 0)
            continue;
        points.clear();
        for (const CVector2D& p : line.GetPoints())
            points.push_back({Trunc(p.x / m_xScale), Trunc(p.y / m_yScale)});
        // Repeating the first point closes the ring for Polyline and also lets the closing segment
        // count towards the label spacing.
        if (line.IsClosed())
            points.push_back(points.front());
        dc->Polyline(points.data(), static_cast<int>(points.size()));
        if (labels)
            DrawLineLabels(dc, points, line.GetLevel());
    }
    dc->SelectObject(oldPen);
}

void CDrawIsoPlotObj::DrawLineLabels(CDC* dc, const std::vector<CPoint>& points, float level) {
    const int count = static_cast<int>(points.size());
    // The angle of a label is taken from the points before and after it, so at least three are
    // needed.
    if (count < 3)
        return;
    const int z = LabelFontSize(dc);
    const int height = Trunc(z * 20 * 0.17222222);
    const CString text = LevelText(level);
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(WHITE_BRUSH));
    // Opaque text paints its own background and so interrupts the line beneath the label.
    const int oldMode = dc->SetBkMode(OPAQUE);
    CFont measure;
    measure.CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    CFont* oldFont = dc->SelectObject(&measure);
    const CSize extent = dc->GetTextExtent(text);
    const int hw = extent.cx / 2, hh = extent.cy / 2;
    const double spacing = 18.0 * extent.cx;
    double walked = spacing;
    for (int i = std::min(count / 2, 10); i + 1 < count; ++i) {
        // Adds the horizontal and vertical parts, not the true length: a step of 3 and 4 counts as
        // 7. Labels on slanting stretches therefore stand closer together than on level ones.
        walked += std::abs(points[i + 1].x - points[i].x) + std::abs(points[i + 1].y - points[i].y);
        if (walked <= spacing || i == 0)
            continue;
        int n =
            Trunc(std::atan2(points[i + 1].y - points[i - 1].y, points[i + 1].x - points[i - 1].x) /
                  kRadPerDeg);
        // Brings the angle into -89 to 90 so that the text is never upside down: 120 becomes -60,
        // and -90 becomes 90.
        if (n > 90)
            n -= 180;
        else if (n < -89)
            n += 180;
        // Finds the text's top left corner so that its middle lies on the point. At 0 degrees that
        // is hw to the left and hh up; at 90 degrees it is hh to the left and hw down.
        const double a = -n * kRadPerDeg;
        const int x = points[i].x + Trunc(std::sin(a) * hh - std::cos(a) * hw);
        const int y = points[i].y + Trunc(std::cos(a) * hh + std::sin(a) * hw);
        // The device turns text counter-clockwise as seen, and y is up here:
        // the line's own angle keeps the label along it on every device.
        CFont font;
        font.CreateFont(-height, 0, 10 * n, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
        dc->SelectObject(&font);
        dc->TextOut(x, y, text);
        // The turned font is destroyed at the end of this pass and must not be selected then.
        dc->SelectObject(&measure);
        walked = 0.0;
    }
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldBrush);
}

// Hue, saturation and value run from 0 to 255. Hue 85 is 120 degrees, the start of sector 2; with
// saturation 240 and value 120 it gives RGB(7, 120, 7).
COLORREF CDrawIsoPlotObj::HsvToRgb(int hue, int saturation, int value) {
    // 255 is the full turn and equals 0; left alone it would give 360 degrees and fall into the
    // default case.
    if (hue == 255)
        hue = 0;
    if (saturation == 0)
        return RGB(value, value, value);
    const int h = hue * 360 / 255, sector = h / 60;
    const double f = h / 60.0 - sector, s = saturation / 255.0;
    // p is the lowest channel, q the one falling across the sector and t the one rising; the
    // sector decides which colour gets which.
    const int p = Trunc(value * (1.0 - s)), q = Trunc(value * (1.0 - s * f));
    const int t = Trunc(value * (1.0 - s * (1.0 - f)));
    switch (sector) {
    case 0:
        return RGB(value, t, p);
    case 1:
        return RGB(q, value, p);
    case 2:
        return RGB(p, value, t);
    case 3:
        return RGB(p, q, value);
    case 4:
        return RGB(t, p, value);
    case 5:
        return RGB(value, p, q);
    default:
        return RGB(p, p, p);
    }
}

namespace {

constexpr int kFrameWalkMessage = 241;
// Line ends are computed in float and may miss the edge by rounding, so positions are compared
// with this tolerance in plot units.
constexpr float kOnEdge = 0.0001f;

// The plot frame walked clockwise in a y-up frame: the top edge to the
// right, the right edge down, the bottom to the left, the left edge up.
struct Frame {
    CVector2D corners[4]; // the end of each edge: C1, C2, C3, C4
    CVector2D starts[4];  // the start of each edge: C4, C1, C2, C3

    Frame(float xMin, float xMax, float yMin, float yMax)
        : corners{{xMax, yMax}, {xMax, yMin}, {xMin, yMin}, {xMin, yMax}}, starts{{xMin, yMax},
                                                                                  {xMax, yMax},
                                                                                  {xMax, yMin},
                                                                                  {xMin, yMin}} {}

    // How far along edge e the point lies (from its start).
    float Along(int e, const CVector2D& p) const {
        const CVector2D& s = starts[e];
        // Along an edge one of the two differences is practically 0, so the sum is the plain
        // distance.
        return std::fabs(p.x - s.x) + std::fabs(p.y - s.y);
    }
    // On the edge's line, within its extent and not at the corner ending it.
    bool OnEdge(int e, const CVector2D& p) const {
        const CVector2D& s = starts[e];
        const CVector2D& c = corners[e];
        const bool horizontal = e % 2 == 0;
        const float off = horizontal ? std::fabs(p.y - s.y) : std::fabs(p.x - s.x);
        const float lo = horizontal ? std::min(s.x, c.x) : std::min(s.y, c.y);
        const float hi = horizontal ? std::max(s.x, c.x) : std::max(s.y, c.y);
        const float t = horizontal ? p.x : p.y;
        const float toCorner = std::fabs(p.x - c.x) + std::fabs(p.y - c.y);
        // Leaving out the end corner gives each corner to the edge that starts there. In a frame
        // of -75 to 75 by -60 to 60 the point (75, 60) belongs to edge 1, not edge 0.
        return off <= kOnEdge && t >= lo - kOnEdge && t <= hi + kOnEdge && toCorner > kOnEdge;
    }
    int EdgeOf(const CVector2D& p) const {
        for (int e = 0; e < 4; ++e)
            if (OnEdge(e, p))
                return e;
        return -1;
    }
};

// Appends the corners passed walking clockwise from `from` to `to`; false
// when either point lies on no edge of the frame.
bool WalkFrame(const Frame& frame, const CVector2D& from, const CVector2D& to, CIsoLine& area) {
    int e = frame.EdgeOf(from);
    if (e < 0 || frame.EdgeOf(to) < 0)
        return false;
    CVector2D current = from;
    // Four edges and the one started on again reach every point.
    for (int step = 0; step < 5; ++step) {
        // The target must also lie ahead. From (75, 0) to (0, 60) the walk adds the corners (75,
        // -60), (-75, -60) and (-75, 60) and then stops; a target just behind on the same edge
        // costs all four corners.
        if (frame.OnEdge(e, to) && frame.Along(e, to) >= frame.Along(e, current))
            return true;
        current = frame.corners[e];
        area.AddPoint(current);
        e = (e + 1) % 4;
    }
    return false;
}

// Closes the open lines collected for one level into areas.
bool CloseOpenLines(const Frame& frame, COpenLinesList& open, CIsoContourTracer& areas,
                    bool& reported) {
    bool closedAll = true;
    while (!open.IsEmpty()) {
        CIsoLine area;
        const CIsoLine& first = *open.GetAt(0)->line;
        area.SetClosed(1);
        area.SetLevel(first.GetLevel());
        // The area inherits both colours from its first line, so AssignAreaColours has to run
        // before the areas are built.
        area.SetDrawValue(0, first.GetDrawValue(0));
        area.SetDrawValue(1, first.GetDrawValue(1));
        bool dropped = false;
        for (int h = 0;;) {
            COpenLine* line = open.GetAt(h);
            area.AppendPoints(*line->line);
            line->used = 1;
            const int g = open.Next(h);
            const CIsoLine& next = *open.GetAt(g)->line;
            const CVector2D& end = line->line->GetPoint(line->line->GetPointCount() - 1);
            // The walk comes before the test for the end of the chain, so the last one leads back
            // along the frame to the start of the first line and completes the area.
            if (!WalkFrame(frame, end, next.GetPoint(0), area)) {
                dropped = true;
                break;
            }
            if (g == 0 || open.GetAt(g)->used)
                break;
            h = g;
        }
        // At least one line was marked as used in this pass, whether or not the area was
        // completed, so the list shrinks and the outer loop ends.
        open.RemoveUsed();
        if (dropped) {
            closedAll = false;
            // The flag is shared by all levels of one build, so the message appears once however
            // many areas are dropped.
            if (!reported)
                ShowMessage(kMessageError, kFrameWalkMessage);
            reported = true;
            continue;
        }
        areas.AddLine() = area;
    }
    return closedAll;
}

} // namespace

COLORREF CDrawIsoPlotObj::RampColour(int value) const {
    if (m_rampKind == 1)
        return HsvToRgb(value, 240, 120);
    const int v = value & 0xFF;
    return RGB(v, v, v);
}

void CDrawIsoPlotObj::AssignAreaColours(CIsoContourTracer& lines) const {
    int distinct = 0;
    for (std::size_t k = 0; k < lines.GetLineCount(); ++k)
        if (k == 0 || lines.GetLine(k).GetLevel() != lines.GetLine(k - 1).GetLevel())
            ++distinct;
    // Dividing by one more than the number of levels leaves a band on each side of every level. A
    // ramp from 0 to 200 with four levels steps by 40. A ramp that does not rise leaves the lines'
    // draw values as they are.
    const float step = static_cast<float>(m_rampEnd - m_rampStart) / (distinct + 1);
    if (!(step > 0.0f))
        return;
    int k = 0, below = m_rampStart, above = m_rampStart;
    for (std::size_t n = 0; n < lines.GetLineCount(); ++n) {
        CIsoLine& line = lines.GetLine(n);
        if (n == 0 || line.GetLevel() != lines.GetLine(n - 1).GetLevel()) {
            ++k;
            // The colour below a level is the colour above the one before, so neighbouring bands
            // match: with steps of 40 the pairs are 0 and 40, then 40 and 80.
            below = k == 1 ? m_rampStart : above;
            above = Trunc(m_rampStart + k * step);
        }
        line.SetDrawValue(0, static_cast<int32_t>(RampColour(below)));
        line.SetDrawValue(1, static_cast<int32_t>(RampColour(above)));
    }
}

bool CDrawIsoPlotObj::BuildFilledAreas(const CIsoContourTracer& lines, float xMin, float xMax,
                                       float yMin, float yMax, CIsoContourTracer& areas) {
    const Frame frame(xMin, xMax, yMin, yMax);
    COpenLinesList open(CVector2D((xMin + xMax) / 2.0f, (yMin + yMax) / 2.0f));
    bool reported = false, closedAll = true;
    const std::size_t count = lines.GetLineCount();
    for (std::size_t i = 0; i < count; ++i) {
        const CIsoLine& line = lines.GetLine(i);
        // A change of level closes the open lines gathered so far, which keeps lines of different
        // levels out of one area. The call stands first in the condition so that it still runs
        // after an earlier failure.
        if (i > 0 && line.GetLevel() != lines.GetLine(i - 1).GetLevel())
            closedAll = CloseOpenLines(frame, open, areas, reported) && closedAll;
        if (line.IsClosed())
            areas.AddLine() = line;
        else if (line.GetPointCount() > 0)
            open.Add(std::make_unique<CIsoLine>(line));
    }
    // No change of level follows the last line, so its level is closed here.
    closedAll = CloseOpenLines(frame, open, areas, reported) && closedAll;
    areas.NestClosedLines();
    return closedAll;
}

void CDrawIsoPlotObj::DrawFilledAreas(CDC* dc) {
    // Centred on 0 because Draw has already moved the origin to the middle of the rectangle.
    const CRect plot(-std::abs(m_rect.Width()) / 2, std::abs(m_rect.Height()) / 2,
                     std::abs(m_rect.Width()) / 2, -std::abs(m_rect.Height()) / 2);
    if (m_lines.GetLineCount() == 0) {
        CBrush brush(HsvToRgb(m_rampStart, 240, 120));
        dc->FillRect(plot, &brush);
        return;
    }
    AssignAreaColours(m_lines);
    CIsoContourTracer areas;
    // The range may run either way, but the frame needs its smaller limits first to be walked
    // clockwise.
    BuildFilledAreas(m_lines, std::min(m_xFrom, m_xTo), std::max(m_xFrom, m_xTo),
                     std::min(m_yFrom, m_yTo), std::max(m_yFrom, m_yTo), areas);
    std::vector<CPoint> points;
    bool first = true;
    for (std::size_t n = 0; n < areas.GetLineCount(); ++n) {
        const CIsoLine& area = areas.GetLine(n);
        if (area.GetPointCount() == 0)
            continue;
        const COLORREF below = static_cast<COLORREF>(area.GetDrawValue(0));
        const COLORREF above = static_cast<COLORREF>(area.GetDrawValue(1));
        // The direction of the outline tells which side of the level is inside: counter-clockwise
        // areas are filled with the colour below, the others with the colour above.
        const bool counterClockwise = SignedArea(area) >= 0.0;
        if (first) {
            // The background is the colour on the area's other side.
            CBrush background(counterClockwise ? above : below);
            dc->FillRect(plot, &background);
            first = false;
        }
        points.clear();
        for (const CVector2D& p : area.GetPoints())
            points.push_back({Trunc(p.x / m_xScale), Trunc(p.y / m_yScale)});
        // Later areas paint over earlier ones, so their order in the list decides what stays
        // visible. Polygon closes the outline itself, so the first point is not repeated as it is
        // in DrawLines.
        CBrush brush(counterClockwise ? below : above);
        CBrush* old = dc->SelectObject(&brush);
        dc->Polygon(points.data(), static_cast<int>(points.size()));
        dc->SelectObject(old);
    }
}
