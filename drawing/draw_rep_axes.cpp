//-----------------------------------------------------------------------------
// Report rulers: the unit and tick spacing from the figure's scale, both
// rulers placed on world or grid axes, ticks pointing into the figure.
//-----------------------------------------------------------------------------
#include "drawing/draw_rep_axes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "drawing/ruler.h"
#include "drawing/view_projection.h"

namespace {

struct TableRow {
    double limit;
    double unitM, labelM, mediumM, smallM;
};
// The first row whose limit (+ 0.5) is not below the scale denominator.
constexpr TableRow kRows[] = {
    {7.5, 0.005, 0.1, 0.05, 0.01}, {15, 0.01, 0.1, 0.05, 0.01}, {30, 0.02, 0.5, 0.1, 0.02},
    {75, 0.05, 1, 0.5, 0.1},       {150, 0.1, 1, 0.5, 0.1},     {300, 0.2, 5, 1, 0.2},
    {750, 0.5, 10, 5, 1},          {1500, 1, 10, 5, 1},         {3000, 2, 50, 10, 2},
    {7500, 5, 100, 50, 10},        {15000, 10, 100, 50, 10},    {30000, 20, 500, 100, 20},
};
// The ruler corner lies 14/25 inch in from the left and bottom edges.
constexpr int kCornerNum = 14;
constexpr int kCornerDen = 25;
// Tick lengths, inches: labelled, medium, small and any other tick.
constexpr double kLabelTickIn = 0.2;
constexpr double kMediumTickIn = 0.16;
constexpr double kSmallTickIn = 0.12;
constexpr double kOtherTickIn = 0.08;
// Labels lie 0.1 inch beyond their tick's end, further into the figure,
// clear of the ticks; the axis name 0.45 inch in from the ruler.
constexpr double kLabelGapIn = 0.1;
constexpr double kNameIn = 0.45;
constexpr int kLabelHeightDivisor = 10;
// Printed labels are an eighth of an inch from baseline to cap (about nine
// points): a tenth of an inch of cell height prints too small to read.
constexpr int kLabelCharacterDivisor = 8;

int Intervals(double lengthM, double unitM) {
    return static_cast<int>(lengthM / unitM + 0.5);
}

} // namespace

RulerSpan CDrawRepAxesObj::SpanOverDrawing(const CViewProjection& proj, const CRect& figure,
                                           CPoint corner, const RepRulerRow& row) {
    RulerSpan span{corner.x, figure.right, corner.y, figure.top};
    CRect drawn;
    if (!proj.GetFittedRect(drawn))
        return span;
    const double labelM = row.unitM * row.labelInterval;
    const int stepX = static_cast<int>(std::fabs(proj.GetScaleX()) * labelM + 0.5);
    const int stepY = static_cast<int>(std::fabs(proj.GetScaleY()) * labelM + 0.5);
    // Logical y may run either way: the vertical ruler runs from the corner
    // towards the figure's top edge.
    const bool up = figure.top < corner.y;
    span.xFrom = std::max(corner.x, drawn.left - stepX);
    span.xTo = std::min(figure.right, drawn.right + stepX);
    if (up) {
        span.yFrom = std::min(corner.y, drawn.bottom + stepY);
        span.yTo = std::max(figure.top, drawn.top - stepY);
    } else {
        span.yFrom = std::max(corner.y, drawn.top - stepY);
        span.yTo = std::min(figure.top, drawn.bottom + stepY);
    }
    // A drawing outside the figure's ruler range leaves the whole range.
    if (span.xFrom >= span.xTo)
        span.xFrom = corner.x, span.xTo = figure.right;
    if (up ? span.yTo >= span.yFrom : span.yTo <= span.yFrom)
        span.yFrom = corner.y, span.yTo = figure.top;
    return span;
}

CDrawRepAxesObj::CDrawRepAxesObj(const CGrid* grid, COLORREF color)
    : CDrawObj(0, color), m_grid(grid) {}

RepRulerRow CDrawRepAxesObj::RowForScale(double n) {
    const TableRow* row = &kRows[std::size(kRows) - 1];
    for (const TableRow& r : kRows)
        if (r.limit + 0.5 >= n) {
            row = &r;
            break;
        }
    return {row->unitM, Intervals(row->labelM, row->unitM), Intervals(row->mediumM, row->unitM),
            Intervals(row->smallM, row->unitM)};
}

void CDrawRepAxesObj::Draw(CDC* dc, CViewProjection* proj) {
    const RepRulerRow row = RowForScale(proj->GetScale(dc));
    m_unit = static_cast<float>(row.unitM);
    m_labelInterval = row.labelInterval;
    m_mediumInterval = row.mediumInterval;
    m_smallInterval = row.smallInterval;
    m_labelRepeat = row.labelInterval;

    const CRect r = proj->GetDeviceRect(dc);
    const CSize inch = LogicalInch(dc);
    const CPoint corner(r.left + kCornerNum * inch.cx / kCornerDen,
                        r.bottom - kCornerNum * inch.cy / kCornerDen);
    const CVector3D g = proj->UnprojectPoint(corner);
    const CVector3D h = proj->UnprojectPoint(CPoint(r.right, corner.y));
    const CVector3D v = proj->UnprojectPoint(CPoint(corner.x, r.top));
    CVector3D uh = h - g, uv = v - g;
    if (!(uh.Length() > 0.0f && uv.Length() > 0.0f))
        return;
    uh *= 1.0f / uh.Length();
    uv *= 1.0f / uv.Length();

    // Each ruler stays in the figure and graduates what the drawing covers
    // and one label step beyond it, not the empty paper around it.
    const RulerSpan span = SpanOverDrawing(*proj, r, corner, row);
    const CVector3D hStart = proj->UnprojectPoint(CPoint(span.xFrom, corner.y));
    const CVector3D hEnd = proj->UnprojectPoint(CPoint(span.xTo, corner.y));
    const CVector3D vStart = proj->UnprojectPoint(CPoint(corner.x, span.yFrom));
    const CVector3D vEnd = proj->UnprojectPoint(CPoint(corner.x, span.yTo));

    RulerPlacement bottom, left;
    if (!PlaceRuler(hStart, hEnd, row.unitM, m_labelRepeat, m_grid, false, bottom) ||
        !PlaceRuler(vStart, vEnd, row.unitM, m_labelRepeat, m_grid, false, left))
        return;

    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    const int inchX = std::abs(inch.cx);
    const double inchM = InchMetres(dc, *proj);
    for (const auto& [ruler, along, into] :
         {std::tuple{&bottom, uh, uv}, std::tuple{&left, uv, uh}}) {
        const int offset = ruler->offset, repeat = m_labelRepeat;
        const int label = m_labelInterval, medium = m_mediumInterval, small = m_smallInterval;
        RulerStyle style = PaperRulerStyle(*ruler, inchX, kLabelHeightDivisor);
        style.labelHeight = -(inchX / kLabelCharacterDivisor);
        style.tickLength = [=](int i) {
            const int k = repeat + i - offset;
            return inchM * (k % label == 0    ? kLabelTickIn
                            : k % medium == 0 ? kMediumTickIn
                            : k % small == 0  ? kSmallTickIn
                                              : kOtherTickIn);
        };
        style.labelled = [=](int i) { return (i - offset) % repeat == 0; };
        // At a scale where the finest ticks would run together only the
        // coarser ones are drawn.
        const int every = VisibleTickInterval(dc, proj, *ruler, {1, small, medium, label});
        style.ticked = [=](int i) { return (repeat + i - offset) % every == 0; };
        style.labelGap = kLabelGapIn * inchM;
        style.titleOffset = kNameIn * inchM;
        DrawGraduatedRuler(dc, proj, *ruler, along, into, style);
    }
}
