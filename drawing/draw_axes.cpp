//-----------------------------------------------------------------------------
// Mountain-plot axes. The step is the largest round value below a sixth of
// the grid's diagonal; ticks come at tenths of it, longer at medium
// intervals, labelled at whole steps with texts sized from the grid's size
// on the device.
//-----------------------------------------------------------------------------
#include "drawing/draw_axes.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation.h"
#include "drawing/ruler.h"
#include "drawing/view_projection.h"

namespace {

// Steps (metres) searched in this order and their medium-tick intervals in
// tenths of a step; the last is taken when no other is small enough.
constexpr float kStepsM[] = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0.5f, 0.2f};
constexpr int kMediumIntervals[] = {5, 2, 5, 5, 2, 5, 5, 2, 5, 5, 2, 5};
constexpr int kSearched = 11;
// A sixth of the diagonal, as the float it has always been.
constexpr float kSixth = 0.16666667f;
// Text height: this fraction of the grid's size on the device, plus 2,
// at most 50 units; labels above 4 units, titles above 2.
constexpr double kTextFraction = 0.02;
constexpr int kMaxTextHeight = 50;
constexpr int kMinLabelHeight = 4;
constexpr int kMinTitleHeight = 2;
// Ticks, label and title offsets in steps.
constexpr float kTickSteps = 0.15f;
constexpr float kLongerTickSteps = 0.1f;
constexpr float kLabelGapSteps = 0.25f;
constexpr float kTitleSteps = 0.9f;
constexpr float kExtentSteps = 0.3f;

CVector3D Unit(const CVector3D& v) {
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : v;
}

float& Coord(CVector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float Coord(const CVector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Names the axis after the world axis of its direction and rounds its ends
// outwards to whole steps on that coordinate.
void WorldAxis(CVector3D& start, CVector3D& end, const CVector3D& dir, float step, float& value,
               float& sign, std::string& title) {
    const int axis = std::fabs(dir.z) > 0.5f ? 2 : std::fabs(dir.y) > 0.5f ? 1 : 0;
    static const char* const kTitles[] = {"X(m)", "Y(m)", "Z(m)"};
    title = kTitles[axis];
    float& s = Coord(start, axis);
    float& e = Coord(end, axis);
    if (Coord(dir, axis) > 0.0f) {
        s = std::floor(s / step) * step;
        e = std::ceil(e / step) * step;
        sign = 1.0f;
    } else {
        s = std::ceil(s / step) * step;
        e = std::floor(e / step) * step;
        sign = -1.0f;
    }
    value = s;
}

} // namespace

CDrawAxesObj::CDrawAxesObj(CCalc* calc, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_calc(calc) {
    Setup();
}

void CDrawAxesObj::Setup() {
    if (!m_calc->GetPlotDataValid())
        m_calc->UpdatePlotData(0, 0);
    const CVector3D a = m_calc->GetCornerA(), b = m_calc->GetCornerB(), c = m_calc->GetCornerC();
    const CVector3D d = m_calc->GetCornerD();
    m_dir1 = Unit(b - a);
    m_dir2 = Unit(c - a);
    m_sign1 = m_sign2 = 1.0f;
    const float u = (c - b).Length() * kSixth;
    int index = kSearched;
    for (int i = 0; i < kSearched; ++i)
        if (kStepsM[i] < u) {
            index = i;
            break;
        }
    m_step = kStepsM[index];
    m_mediumInterval = kMediumIntervals[index];
    m_start1 = a - m_step * m_dir2;
    m_end1 = b - m_step * m_dir2;
    m_start2 = b + m_step * m_dir1;
    m_end2 = d + m_step * m_dir1;
    if (m_calc->IsResultGridOblique()) {
        const CPlacement frame = m_calc->GetResultFrame();
        CVector3D s1 = frame.ToLocal(m_start1), e1 = frame.ToLocal(m_end1);
        CVector3D s2 = frame.ToLocal(m_start2), e2 = frame.ToLocal(m_end2);
        s1.x = 0.0f;
        e1.x = std::ceil(e1.x / m_step) * m_step;
        s2.y = 0.0f;
        e2.y = std::ceil(e2.y / m_step) * m_step;
        m_start1 = frame.ToWorld(s1);
        m_end1 = frame.ToWorld(e1);
        m_start2 = frame.ToWorld(s2);
        m_end2 = frame.ToWorld(e2);
        m_title1 = "AB(m)";
        m_title2 = "AC(m)";
        m_value1 = m_value2 = 0.0f;
        return;
    }
    WorldAxis(m_start1, m_end1, m_dir1, m_step, m_value1, m_sign1, m_title1);
    WorldAxis(m_start2, m_end2, m_dir2, m_step, m_value2, m_sign2, m_title2);
}

void CDrawAxesObj::Draw(CDC* dc, CViewProjection* proj) {
    Setup();
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    const CVector3D b = m_calc->GetGridPointB(), c = m_calc->GetGridPointC();
    double g = (b - c).Length() * std::fabs(proj->GetScaleX()) * kTextFraction;
    if (proj->IsPerspective())
        g /= std::max(std::fabs(proj->ToView((b + c) * 0.5f).z), 1.0f);
    const int height = std::min(static_cast<int>(g + 2), kMaxTextHeight);
    DrawAxis(dc, proj, 0, height);
    DrawAxis(dc, proj, 1, height);
}

void CDrawAxesObj::DrawAxis(CDC* dc, CViewProjection* proj, int axis, int g) {
    const CVector3D& start = axis == 0 ? m_start1 : m_start2;
    const CVector3D& end = axis == 0 ? m_end1 : m_end2;
    const CVector3D dir = axis == 0 ? m_dir1 : m_dir2;
    const CVector3D outward = axis == 0 ? -1.0f * m_dir2 : m_dir1;
    const float sign = axis == 0 ? m_sign1 : m_sign2;
    RulerPlacement ruler{start,
                         end,
                         sign * m_step * 0.1,
                         0,
                         axis == 0 ? m_value1 : m_value2,
                         axis == 0 ? m_title1 : m_title2};
    const float step = m_step;
    const int medium = m_mediumInterval;
    RulerStyle style;
    style.tickCount = static_cast<int>((end - start).Length() / step + 0.5f) * 10;
    style.tickLength = [step, medium](int m) {
        return step * (kTickSteps + ((m % 10) % medium == 0 ? kLongerTickSteps : 0.0f));
    };
    style.labelled = [](int m) { return m % 10 == 0; };
    style.labelGap = kLabelGapSteps * step;
    style.titleOffset = kTitleSteps * step;
    style.withLabels = g > kMinLabelHeight;
    style.withTitle = g > kMinTitleHeight;
    style.labelHeight = -g;
    style.titleHeight = -4 * g / 3;
    style.labelWeight = style.titleWeight = axis == 0 ? FW_LIGHT : FW_NORMAL;
    DrawGraduatedRuler(dc, proj, ruler, dir, outward, style);
}

std::array<CVector3D, 4> CDrawAxesObj::ExtentPoints() const {
    const CVector3D out1 = (-kExtentSteps * m_step) * m_dir2;
    const CVector3D out2 = (kExtentSteps * m_step) * m_dir1;
    return {m_start1 + out1, m_end1 + out1, m_start2 + out2, m_end2 + out2};
}

void CDrawAxesObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    for (const CVector3D& p : ExtentPoints())
        GrowBox3D(first, second, proj->ToView(p));
}

void CDrawAxesObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    for (const CVector3D& p : ExtentPoints()) {
        CPoint q;
        if (proj->ProjectPoint(p, q))
            GrowRect2D(extent, q);
    }
}
