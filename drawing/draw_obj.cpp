//-----------------------------------------------------------------------------
// The drawing object base, the colour rules and the shared geometric helpers
// (circle and arc polygons, sphere outline, extent growth).
//-----------------------------------------------------------------------------
#include "drawing/draw_obj.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "calc/iso_contour_tracer.h"
#include "drawing/draw_primitives.h"
#include "drawing/view_projection.h"
#include "model/point_list.h"

namespace {

// 1 / (6 pi): circle polygons get about one extra segment per 6 pi logical
// units of sqrt(radius on the device) per radian.
constexpr double kArcDensity = 1 / (6 * kPi);
// A sweep this close to a full turn closes the polygon exactly.
constexpr double kFullTurnTolerance = 0.00001;

} // namespace

CDrawObj::CDrawObj(int includeInFit, COLORREF color)
    : m_color(color), m_includeInFit(includeInFit) {}

CDrawObj::~CDrawObj() {
    delete m_handles;
}

void CDrawObj::SetHandles(CDrawHandleObj* first) {
    if (first != m_handles)
        delete m_handles;
    m_handles = first;
}

void CDrawObj::SetSelected(int state, CDC* dc, CViewProjection* proj) {
    const int old = m_selected;
    m_selected = state;
    if (state != old)
        OnSelectionChanged(dc, proj);
}

float CDrawObj::HitTest(CPoint, CViewProjection*) {
    return kHitMiss;
}

void CDrawObj::OnSelectionChanged(CDC*, CViewProjection*) {}

COLORREF CDrawObj::GetColor(CDC* dc) const {
    const int colors = dc->GetDeviceCaps(NUMCOLORS);
    return colors == -1 || colors > 2 ? m_color : RGB(0, 0, 0);
}

COLORREF LumTypeColor(int typeIndex) {
    static constexpr COLORREF kColors[] = {RGB(255, 0, 0),     RGB(0, 0, 255), RGB(255, 0, 255),
                                           RGB(128, 128, 128), RGB(128, 0, 0), RGB(0, 128, 128)};
    constexpr int n = static_cast<int>(std::size(kColors));
    return kColors[(typeIndex % n + n) % n];
}

CSelectedPen::CSelectedPen(CDC* dc, int width, COLORREF color)
    : m_dc(dc), m_pen(PS_SOLID, width, color), m_old(dc->SelectObject(&m_pen)) {}

CSelectedPen::~CSelectedPen() {
    m_dc->SelectObject(m_old);
}

COLORREF LevelColor(float f, int colorDevice) {
    if (colorDevice) {
        const int red = static_cast<int>(128.0 - 127.0 * std::cos(3.0 * kPi * f));
        const int green = static_cast<int>(255.0 * f);
        const int blue = static_cast<int>(192.0 - 192.0 * std::sin(kPi * f));
        return RGB(red, green, blue);
    }
    const int grey = (64 + static_cast<int>(166.0 * f)) & 0xFF;
    return RGB(grey, grey, grey);
}

void CDrawObj::AssignLevelColors(CIsoContourTracer& lines, int colorDevice) {
    const std::size_t count = lines.GetLineCount();
    if (count == 0)
        return;
    // Traced lines know the levels they were traced for: each level keeps
    // its own band colours however many of the levels gave a line, so the
    // same levels always show the same colours.
    const std::vector<float>& levels = lines.GetLevels();
    if (!levels.empty()) {
        const float step = 1.0f / static_cast<float>(levels.size());
        for (std::size_t i = 0; i < count; ++i) {
            CIsoLine& line = lines.GetLine(i);
            const auto at = std::find(levels.begin(), levels.end(), line.GetLevel());
            const int n = at != levels.end() ? static_cast<int>(at - levels.begin()) + 1
                                             : static_cast<int>(levels.size());
            line.SetDrawValue(
                0, static_cast<int32_t>(LevelColor(static_cast<float>(n - 1) * step, colorDevice)));
            line.SetDrawValue(
                1, static_cast<int32_t>(LevelColor(static_cast<float>(n) * step, colorDevice)));
        }
        return;
    }
    int changes = 0;
    float previous = -1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float level = lines.GetLine(i).GetLevel();
        if (level != previous) {
            ++changes;
            previous = level;
        }
    }
    // With no change at all (every level -1) there is no band to spread the
    // ramp over: every line gets the ramp's first colour on both sides.
    const float step = changes > 0 ? 1.0f / static_cast<float>(changes) : 0.0f;
    COLORREF running = LevelColor(0.0f, colorDevice);
    // Leading lines of level -1 come before any change; they take the
    // ramp's first colour below as well.
    COLORREF lower = running;
    int n = 0;
    previous = -1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        CIsoLine& line = lines.GetLine(i);
        if (line.GetLevel() != previous) {
            ++n;
            lower = running;
            running = LevelColor(static_cast<float>(n) * step, colorDevice);
            previous = line.GetLevel();
        }
        line.SetDrawValue(0, static_cast<int32_t>(lower));
        line.SetDrawValue(1, static_cast<int32_t>(running));
    }
}

int ArcSegmentCount(const CVector3D& centre, float radius, double sweep,
                    const CViewProjection& proj) {
    double d = radius;
    if (proj.IsPerspective()) {
        const double depth = std::fabs(proj.ToView(centre).z);
        double m = std::max(depth, static_cast<double>(radius));
        if (m < 0.1)
            m = 0.01;
        d = radius / m;
    }
    // The scale's sign only says which way logical y runs; a negative
    // radius or scale must not make the root undefined.
    const double size = std::fabs(proj.GetScaleX() * d);
    const double n = std::trunc(std::sqrt(size) * std::fabs(sweep) * kArcDensity + 0.5);
    // Capped before converting, so a huge circle cannot overflow the count.
    return static_cast<int>(std::min(4.0 * n + 8.0, double(kMaxArcSegments)));
}

void ArcPolygon(CListD3& out, const CPlacement& frame, float radius, double start, double sweep,
                const CViewProjection& proj) {
    const int segments = ArcSegmentCount(frame.GetPosition(), radius, sweep, proj);
    out.RemoveAll();
    for (int i = 0; i < segments; ++i) {
        const double a = sweep * i / segments + start;
        out.Add(frame.ToWorld(CVector3D(radius * std::cos(a), radius * std::sin(a), 0.0)));
    }
    // The last point of a full circle is a copy of the first, so the
    // rounding of sine and cosine cannot leave a gap.
    if (std::fabs(sweep - 2.0 * kPi) < kFullTurnTolerance) {
        out.Add(out.GetAt(0));
    } else {
        const double a = sweep + start;
        out.Add(frame.ToWorld(CVector3D(radius * std::cos(a), radius * std::sin(a), 0.0)));
    }
}

void SphereOutline(CListD3& out, const CVector3D& centre, float radius,
                   const CViewProjection& proj) {
    const CVector3D eye = proj.GetViewPlacement().GetPosition();
    const double a = (centre - eye).Length();
    if (a <= radius) {
        out.RemoveAll();
        return;
    }
    const double r2 = double(radius) * radius;
    const CVector3D circleCentre = centre + static_cast<float>(r2 / (a * a)) * (eye - centre);
    const double outlineR = std::sqrt(r2 - (r2 / a) * (r2 / a));
    const CVector3D normal = proj.IsPerspective()
                                 ? circleCentre - eye
                                 : proj.GetViewPlacement().VectorToWorld(CVector3D(0, 0, 1));
    CPlacement frame(circleCentre);
    frame.SetAimPoint(circleCentre + normal, kAimTilt90, 0.0);
    ArcPolygon(out, frame, static_cast<float>(outlineR), 0.0, 2.0 * kPi, proj);
}

void GrowBox3D(CVector3D& first, CVector3D& second, const CVector3D& p) {
    GrowBox3DAround(first, second, p, 0.0f);
}

void GrowBox3DAround(CVector3D& first, CVector3D& second, const CVector3D& p, float r) {
    first.x = std::min(first.x, p.x - r);
    first.y = std::max(first.y, p.y + r);
    first.z = std::max(first.z, p.z + r);
    second.x = std::max(second.x, p.x + r);
    second.y = std::min(second.y, p.y - r);
    second.z = std::min(second.z, p.z - r);
}

void GrowRect2D(CRect& extent, CPoint p) {
    extent.left = std::min(extent.left, p.x);
    extent.right = std::max(extent.right, p.x);
    extent.top = std::max(extent.top, p.y);
    extent.bottom = std::min(extent.bottom, p.y);
}

int GrowRect2DByPoints(CRect& extent, const CListD3& points, const CViewProjection& proj) {
    const int count = points.GetCount();
    for (int i = 0; i < count; ++i) {
        CPoint p;
        if (proj.ProjectPoint(points.GetAt(i), p))
            GrowRect2D(extent, p);
    }
    return count;
}
