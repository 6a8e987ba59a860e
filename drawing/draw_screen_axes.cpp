//-----------------------------------------------------------------------------
// Screen rulers: a horizontal ruler along the bottom and a vertical one
// along the left of the view, 0.36 inch in from the edges, with labels at
// every step, medium ticks at half or fifth steps and small ticks at
// tenths.
//-----------------------------------------------------------------------------
#include "drawing/draw_screen_axes.h"

#include <cmath>

#include "base/numbers.h"
#include "drawing/ruler.h"
#include "drawing/view_projection.h"

namespace {

// Scale denominators above which each step applies, and the steps (the next
// limit divided by 100, metres) with their medium-tick intervals in tenths.
constexpr double kScaleLimits[] = {0.5,    1,      2,      5,       10,      20,     50,    100,
                                   200,    500,    1000,   2000,    5000,    10000,  20000, 50000,
                                   100000, 200000, 500000, 1000000, 2000000, 5000000};
constexpr double kStepsM[] = {0.01, 0.02, 0.05, 0.1, 0.2,  0.5,  1,    2,     5,     10,    20,
                              50,   100,  200,  500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
constexpr int kCount = static_cast<int>(std::size(kScaleLimits));
// The ruler corner lies 9/25 inch in from the left and bottom edges.
constexpr int kCornerNum = 9;
constexpr int kCornerDen = 25;
// Tick lengths, inches: full step, medium, small.
constexpr double kFullTickIn = 0.1;
constexpr double kMediumTickIn = 0.08;
constexpr double kSmallTickIn = 0.06;
// Labels 0.06 inch beyond their tick, titles 0.27 inch out from the ruler.
constexpr double kLabelGapIn = 0.06;
constexpr double kTitleIn = 0.27;
// Labels are an eighth of an inch high.
constexpr int kLabelHeightDivisor = 8;
// Shorter directions than this are no direction at all.
constexpr double kMinDirection = kFloatEpsilon;

int MediumInterval(int index) {
    return index % 3 == 2 ? 2 : 5;
}

} // namespace

CDrawScreenAxesObj::CDrawScreenAxesObj(const CGrid* grid, COLORREF color, int gridFrame)
    : CDrawObj(0, color), m_gridFrame(gridFrame), m_grid(grid) {}

bool CDrawScreenAxesObj::SetupRuler(const CVector3D& p0, const CVector3D& p1, CVector3D& start,
                                    CVector3D& end, float& tenthStep, int& tickOffset,
                                    float& startValue, std::string& title) {
    RulerPlacement r;
    if (!PlaceRuler(p0, p1, tenthStep, 10, m_grid, m_gridFrame != 0, r))
        return false;
    start = r.start;
    end = r.end;
    tenthStep = static_cast<float>(r.unit);
    tickOffset = r.offset;
    startValue = static_cast<float>(r.startValue);
    title = r.title;
    return true;
}

void CDrawScreenAxesObj::DrawRuler(CDC* dc, CViewProjection* proj, float startValue,
                                   float tenthStep, int tickOffset, const CVector3D& start,
                                   const CVector3D& end, const CVector3D& direction,
                                   const CVector3D& outward, int inch, const std::string& title) {
    const RulerPlacement ruler{start, end, tenthStep, tickOffset, startValue, title};
    const int medium = m_mediumInterval;
    const double inchM = InchMetres(dc, *proj);
    RulerStyle style = PaperRulerStyle(ruler, inch, kLabelHeightDivisor);
    style.tickLength = [tickOffset, medium, inchM](int i) {
        const int k = i - tickOffset + 10;
        return inchM * (k % 10 == 0 ? kFullTickIn : k % medium == 0 ? kMediumTickIn : kSmallTickIn);
    };
    style.labelled = [tickOffset](int i) { return (i - tickOffset + 10) % 10 == 0; };
    const int every = VisibleTickInterval(dc, proj, ruler, {1, medium, 10});
    style.ticked = [tickOffset, every](int i) { return (i - tickOffset + 10) % every == 0; };
    style.labelGap = kLabelGapIn * inchM;
    style.titleOffset = kTitleIn * inchM;
    DrawGraduatedRuler(dc, proj, ruler, direction, outward, style);
}

void CDrawScreenAxesObj::Draw(CDC* dc, CViewProjection* proj) {
    const double n = proj->GetScale(dc);
    int index = -1;
    for (int i = kCount - 1; i >= 0; --i)
        if (n > kScaleLimits[i]) {
            index = i;
            break;
        }
    m_step = 0.0f;
    if (index < 0)
        return;
    const float step = static_cast<float>(kStepsM[index]);
    m_mediumInterval = MediumInterval(index);

    const CRect r = proj->GetDeviceRect(dc);
    const CSize inch = LogicalInch(dc);
    const CPoint corner(r.left + inch.cx * kCornerNum / kCornerDen,
                        r.bottom - inch.cy * kCornerNum / kCornerDen);
    const CVector3D g = proj->UnprojectPoint(corner);
    const CVector3D l = proj->UnprojectPoint(CPoint(r.right, corner.y));
    const CVector3D o = proj->UnprojectPoint(CPoint(corner.x, r.top));
    CVector3D c = l - g, v = o - g;
    if (!(c.Length() > kMinDirection && v.Length() > kMinDirection))
        return;
    c *= 1.0f / c.Length();
    v *= 1.0f / v.Length();

    CVector3D hStart, hEnd, vStart, vEnd;
    float hStep = step * 0.1f, vStep = step * 0.1f, hValue = 0, vValue = 0;
    int hOffset = 0, vOffset = 0;
    std::string hTitle, vTitle;
    if (!SetupRuler(g, l, hStart, hEnd, hStep, hOffset, hValue, hTitle) ||
        !SetupRuler(g, o, vStart, vEnd, vStep, vOffset, vValue, vTitle))
        return;
    m_step = step;
    CPen pen(PS_SOLID, proj->GetPenWidth(dc), m_color);
    CPen* old = dc->SelectObject(&pen);
    const int inchX = std::abs(inch.cx);
    DrawRuler(dc, proj, hValue, hStep, hOffset, hStart, hEnd, c, -1.0f * v, inchX, hTitle);
    DrawRuler(dc, proj, vValue, vStep, vOffset, vStart, vEnd, v, -1.0f * c, inchX, vTitle);
    dc->SelectObject(old);
}
