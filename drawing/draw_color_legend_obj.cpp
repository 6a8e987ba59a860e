/*
 * Lays out and paints a bar of coloured boxes, with the levels of the calculation's iso lines
 * written at the boundaries between them. Drawing first has the iso lines made and coloured, then
 * selects the font, and only then computes the layout, which reads those colours and measures the
 * labels with that font. The layout is a plain list of boxes with label positions, so painting
 * just walks it. Without levels a single box carrying the average fills the bar.
 */
#include "drawing/draw_color_legend_obj.h"

#include <cstdlib>

#include "calc/calculation.h"
#include "calc/iso_contour_tracer.h"
#include "controls/value_formatter.h"
#include "drawing/result_regions.h"
#include "drawing/view_projection.h"

namespace {

// Below every level: the start of the scan for distinct levels.
constexpr float kBelowAllLevels = -1.0e26f;
// Gap between the bar and its labels, logical units.
constexpr int kLabelGap = 4;

// Counts runs of equal level from the last line down, so lines sharing a level must be adjacent to
// count once: 500, 500, 300 gives 2. A null tracer gives 0. LayOut skips repeats by the same test,
// which keeps its box size and box count in step.
int DistinctLevels(const CIsoContourTracer* lines) {
    int n = 0;
    float previous = kBelowAllLevels;
    for (std::size_t i = lines != nullptr ? lines->GetLineCount() : 0; i-- > 0;) {
        if (lines->GetLine(i).GetLevel() != previous) {
            ++n;
            previous = lines->GetLine(i).GetLevel();
        }
    }
    return n;
}

} // namespace

CDrawColorLegendObj::CDrawColorLegendObj(CCalc* calc) : CDrawObj(0, RGB(0, 0, 0)), m_calc(calc) {}

bool CDrawColorLegendObj::IsHorizontal(const CRect& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    return 3 * std::abs(w) > 4 * std::abs(h);
}

// An area 900 wide and 240 high from 0 gives a bar from 100 to 800 that reaches 20 to either side
// of the centre line.
CRect CDrawColorLegendObj::BarRect(const CRect& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    CRect bar;
    if (IsHorizontal(r)) {
        bar.left = (r.right + 8 * r.left) / 9;
        bar.right = (r.left + 8 * r.right) / 9;
        bar.top = (r.top + r.bottom) / 2 - std::abs(h) / 12;
        bar.bottom = (r.top + r.bottom) / 2 + std::abs(h) / 12;
    } else {
        bar.top = (r.bottom + 8 * r.top) / 9;
        bar.bottom = (r.top + 8 * r.bottom) / 9;
        bar.left = (r.left + r.right) / 2 - std::abs(w) / 12;
        bar.right = (r.left + r.right) / 2 + std::abs(w) / 12;
    }
    return bar;
}

std::vector<LegendBox> CDrawColorLegendObj::LayOut(CDC* dc, const CRect& area,
                                                   const CIsoContourTracer* lines, float average) {
    const bool horizontal = IsHorizontal(area);
    const CRect bar = BarRect(area);
    const int n = DistinctLevels(lines);
    std::vector<LegendBox> boxes;
    if (n == 0) {
        LegendBox only{bar, kNoLevelsGrey, CValueFormatter(average).FormatValue(average), {}};
        const CSize t = dc->GetTextExtent(only.label);
        only.labelAt =
            horizontal ? CPoint((bar.left + bar.right) / 2 - t.cx / 2, bar.bottom + kLabelGap)
                       : CPoint(bar.left - t.cx - kLabelGap, (bar.top + bar.bottom) / 2 - t.cy / 2);
        boxes.push_back(only);
        return boxes;
    }
    // A null tracer has already returned above with a count of 0, so the pointer can be used from
    // here on.
    const std::size_t last = lines->GetLineCount() - 1;
    // The n levels part the bar into n + 1 equal boxes. A horizontal bar from 100 to 800 with 4
    // levels starts with 660..800 and steps down by 140 to 100..240.
    CRect box = bar;
    if (horizontal)
        box.left = (bar.left + n * bar.right) / (n + 1);
    else
        box.bottom = (bar.bottom + n * bar.top) / (n + 1);
    // The top box lies beyond the last line's level and takes that line's second draw value; the
    // boxes after it take the first value of their own line.
    boxes.push_back({box, static_cast<COLORREF>(lines->GetLine(last).GetDrawValue(1)), {}, {}});
    int counter = n;
    float previous = kBelowAllLevels;
    for (std::size_t i = last + 1; i-- > 0;) {
        const CIsoLine& line = lines->GetLine(i);
        if (line.GetLevel() == previous)
            continue;
        previous = line.GetLevel();
        --counter;
        LegendBox next{
            box, static_cast<COLORREF>(line.GetDrawValue(0)), FormatLevel(line.GetLevel()), {}};
        const CSize t = dc->GetTextExtent(next.label);
        // Labels alternate between the two sides of the bar to leave room for neighbours. The
        // counter runs from n - 1 down to 0, so the last label is on the top or right side.
        const bool odd = counter % 2 != 0;
        if (horizontal) {
            next.box.right = box.left;
            next.box.left = box.left + (bar.left - bar.right) / (n + 1);
            next.labelAt = CPoint(box.left - t.cx / 2, odd ? next.box.bottom + kLabelGap
                                                           : next.box.top - t.cy - kLabelGap);
        } else {
            next.box.top = box.bottom;
            next.box.bottom = box.bottom + (bar.bottom - bar.top) / (n + 1);
            next.labelAt =
                CPoint(odd ? next.box.left - t.cx - kLabelGap : next.box.right + kLabelGap,
                       box.bottom - t.cy / 2);
        }
        box = next.box;
        boxes.push_back(next);
    }
    return boxes;
}

void CDrawColorLegendObj::Draw(CDC* dc, CViewProjection* proj) {
    const CRect area = proj->GetLegendRect(dc);
    EnsureIsoLines(*m_calc);
    CIsoContourTracer* lines = m_calc->GetIsoLines();
    if (lines != nullptr)
        AssignLevelColors(*lines, IsColorDevice(dc));
    // The font grows with the area: 900 by 300 gives 12 + 7 = 19.
    const int height = (std::abs(area.bottom - area.top) + (area.right - area.left)) / 100 + 7;
    CFont font;
    CreateResultFont(font, -height);
    CFont* oldFont = dc->SelectObject(&font);
    for (const LegendBox& b : LayOut(dc, area, lines, m_calc->GetAverage())) {
        CBrush brush(b.color);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Rectangle(b.box.left, b.box.top, b.box.right, b.box.bottom);
        dc->SelectObject(oldBrush);
        if (!b.label.empty())
            dc->TextOut(b.labelAt.x, b.labelAt.y, b.label);
    }
    dc->SelectObject(oldFont);
}
