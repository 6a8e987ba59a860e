//-----------------------------------------------------------------------------
// Application field drawing. All marking coordinates are metres in the
// field's frame with the origin at the field's position (the centre, or the
// home plate of softball and baseball), x across the width, y along the
// length; they are taken to world points through the field's placement.
//-----------------------------------------------------------------------------
#include "drawing/draw_field.h"

#include <array>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/view_projection.h"
#include "model/field.h"

namespace {

// Carriageway lines run this far along the road each way, metres.
constexpr double kRoadReachM = 1000.0;
// Lane-line dashes: length and period along a single carriageway, and along
// a dual one, metres.
constexpr double kSingleDashM = 3.5;
constexpr double kSinglePeriodM = 6.0;
constexpr double kDualDashM = 5.0;
constexpr double kDualPeriodM = 8.0;
// Softball infield arc radius, metres.
constexpr double kSoftballArcM = 20.0;
// Baseball: backstop radius, infield arc radius, home circle radius and the
// length of fence beyond each foul line, metres.
constexpr double kBackstopM = 18.0;
constexpr double kInfieldArcM = 29.0;
constexpr double kHomeCircleM = 4.0;
constexpr double kFenceOverrunM = 5.0;
// Athletics: half the inner straight's length, the inner bend radius, the
// home straight's extra run-outs, metres.
constexpr double kBendCentreM = 42.5;
constexpr double kInnerBendM = 36.5;

// Draws markings given in field coordinates through one drawing object.
class FieldMarker {
public:
    FieldMarker(CDrawFieldObj* obj, const CPlacement& frame, CDC* dc, CViewProjection* proj)
        : m_obj(obj), m_frame(frame), m_dc(dc), m_proj(proj) {}

    CVector3D World(double x, double y) const {
        return m_frame.ToWorld(CVector3D(float(x), float(y), 0.0f));
    }
    void Line(double x1, double y1, double x2, double y2) const {
        CPoint out[2];
        m_proj->DrawClippedLine(World(x1, y1), World(x2, y2), out, m_dc);
    }
    // Lines through the points in order.
    void Path(std::initializer_list<std::pair<double, double>> points) const {
        const auto* p = points.begin();
        for (const auto* q = p + 1; q != points.end(); ++q, ++p)
            Line(p->first, p->second, q->first, q->second);
    }
    // The arc's frame is the field's moved to the centre and turned in the
    // field's plane to the start angle.
    void Arc(double r, double cx, double cy, double start, double sweep) const {
        CPlacement frame(m_frame);
        frame.ClearAim();
        frame.SetPosition(World(cx, cy), kAimTilt90);
        frame.AddSpin(start);
        m_obj->DrawArc(float(r), frame, sweep, m_dc, m_proj);
    }
    void Circle(double r, double cx, double cy) const { Arc(r, cx, cy, 0.0, kTwoPi); }

private:
    CDrawFieldObj* m_obj;
    const CPlacement& m_frame;
    CDC* m_dc;
    CViewProjection* m_proj;
};

// A pen of the object's own selected until the end of the scope.
class ScopedPen {
public:
    ScopedPen(CDC* dc, int style, int width, COLORREF color)
        : m_dc(dc), m_pen(style, width, color), m_old(dc->SelectObject(&m_pen)) {}
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;
    ~ScopedPen() { m_dc->SelectObject(m_old); }

private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_old;
};

void DrawFootball(const FieldMarker& m, double w, double l) {
    const double h = l / 2;
    m.Line(-w / 2, 0, w / 2, 0);
    m.Circle(9.15, 0, 0);
    m.Circle(0.25, 0, 0);
    for (double s : {-1.0, 1.0}) {
        m.Path({{-9.16, s * h}, {-9.16, s * (h - 5.5)}, {9.16, s * (h - 5.5)}, {9.16, s * h}});
        m.Path(
            {{-20.16, s * h}, {-20.16, s * (h - 16.5)}, {20.16, s * (h - 16.5)}, {20.16, s * h}});
        m.Circle(0.25, 0, s * (h - 11));
    }
    // The arcs outside the penalty areas: 106 degrees about each spot.
    constexpr double kArcStart = 37 * kRadPerDeg, kArcSweep = 106 * kRadPerDeg;
    m.Arc(9.15, 0, -(h - 11), kArcStart, kArcSweep);
    m.Arc(9.15, 0, h - 11, kArcStart - kPi, kArcSweep);
    // Corner arcs of 0.9 m, not the 1 m of the rules, as the pitch defines.
    m.Arc(0.9, -w / 2, -h, 0.0, kHalfPi);
    m.Arc(0.9, -w / 2, h, -kHalfPi, kHalfPi);
    m.Arc(0.9, w / 2, h, -kPi, kHalfPi);
    m.Arc(0.9, w / 2, -h, -3 * kHalfPi, kHalfPi);
}

void DrawTennis(const FieldMarker& m, double w, double l) {
    m.Line(-w / 2, 0, w / 2, 0);
    m.Line(0, -6.4, 0, 6.4);
    for (double s : {-1.0, 1.0}) {
        m.Line(-4.115, s * 6.4, 4.115, s * 6.4);
        m.Line(s * 4.115, -l / 2, s * 4.115, l / 2);
    }
}

void DrawBasketball(const FieldMarker& m, CDC* dc, int penWidth, COLORREF color, double w,
                    double l) {
    const double h = l / 2;
    auto dashed = [&](auto&& draw) {
        ScopedPen pen(dc, PS_DASH, penWidth, color);
        draw();
    };
    m.Line(-w / 2, 0, w / 2, 0);
    m.Circle(1.8, 0, 0);
    // Free-throw circles: the half towards the end line is dashed.
    dashed([&] { m.Arc(1.8, 0, h - 5.5, 0.0, kPi); });
    m.Arc(1.8, 0, h - 5.5, kPi, kPi);
    dashed([&] { m.Arc(1.8, 0, -(h - 5.5), kPi, kPi); });
    m.Arc(1.8, 0, -(h - 5.5), 0.0, kPi);
    for (double s : {-1.0, 1.0}) {
        m.Line(-3, s * h, -1.8, s * (h - 5.5));
        m.Line(3, s * h, 1.8, s * (h - 5.5));
        m.Line(-1.8, s * (h - 5.5), 1.8, s * (h - 5.5));
        m.Circle(0.15, 0, s * (h - 1.15));
        m.Line(-0.9, s * (h - 1), 0.9, s * (h - 1));
        m.Line(6.25, s * (h - 1.15), 6.25, s * h);
        m.Line(-6.25, s * (h - 1.15), -6.25, s * h);
    }
    m.Arc(6.25, 0, h - 1.15, kPi, kPi);
    m.Arc(6.25, 0, -(h - 1.15), 0.0, kPi);
}

void DrawCrossLines(const FieldMarker& m, double w) {
    for (double y : {0.0, -3.0, 3.0, -7.0, 7.0})
        m.Line(-w / 2, y, w / 2, y);
}

void DrawHockey(const FieldMarker& m, CDC* dc, int penWidth, COLORREF color, double w, double l) {
    const double h = l / 2;
    {
        ScopedPen pen(dc, PS_DASH, penWidth, color);
        for (double s : {-1.0, 1.0})
            m.Line(-w / 2, s * (h - 23), w / 2, s * (h - 23));
    }
    m.Line(-w / 2, 0, w / 2, 0);
    m.Arc(14.63, -1.83, -h, kHalfPi, kHalfPi);
    m.Arc(14.63, 1.83, -h, 0.0, kHalfPi);
    m.Arc(14.63, -1.83, h, -kPi, kHalfPi);
    m.Arc(14.63, 1.83, h, -kHalfPi, kHalfPi);
    for (double s : {-1.0, 1.0}) {
        m.Line(-1.83, s * (h - 14.63), 1.83, s * (h - 14.63));
        m.Circle(0.25, 0, s * (h - 6.4));
        const double x = s * (w / 2 - 4.5);
        m.Line(x, -(h - 22.1), x, -(h - 23.9));
        m.Line(x, -0.9, x, 0.9);
        m.Line(x, h - 22.1, x, h - 23.9);
    }
}

// Lane lines as dashes from t to t + dash for t = -reach, -reach + period,
// ... below +reach.
void DrawDashedLane(const FieldMarker& m, double x, double dash, double period) {
    for (double t = -kRoadReachM; t < kRoadReachM; t += period)
        m.Line(x, t, x, t + dash);
}

void DrawCarriageway(const FieldMarker& m, const CField& field, CDC* dc, int penWidth,
                     COLORREF color, bool dual) {
    const double w = field.GetWidth(), h = field.GetLength() / 2;
    const int lanes = field.GetLanes();
    // The second carriageway lies beyond the central reserve, on -x when the
    // driving side is 0.
    double e = w + field.GetCentralReserve();
    if (field.GetDrivingSide() == 0)
        e = -e;
    {
        ScopedPen pen(dc, PS_SOLID, 2 * penWidth, color);
        std::vector<double> edges{-w / 2, w / 2};
        if (dual)
            edges = {-w / 2, -w / 2 + e, w / 2, w / 2 + e};
        for (double x : edges)
            m.Line(x, -kRoadReachM, x, kRoadReachM);
        for (int n = lanes - 1; n >= 1; --n) {
            const double x = w * n / lanes - w / 2;
            if (dual) {
                DrawDashedLane(m, x, kDualDashM, kDualPeriodM);
                DrawDashedLane(m, x + e, kDualDashM, kDualPeriodM);
            } else {
                DrawDashedLane(m, x, kSingleDashM, kSinglePeriodM);
            }
        }
    }
    ScopedPen dotted(dc, PS_DOT, 1, color);
    for (double s : {-1.0, 1.0})
        m.Line(-w / 2, s * h, w / 2, s * h);
}

// Handball free-throw lines and the 9 m arcs of type 13: chords of a 9 m
// circle about (1.5, -L/2) from the top down, beta apart and delta long,
// with their three mirror images, while the chord stays on the field.
void DrawNineMetreArcs(const FieldMarker& m, double w, double l, double beta, double delta) {
    const double h = l / 2;
    for (double phi = kHalfPi;; phi -= beta) {
        const double fx = 1.5 + 9 * std::cos(phi + delta / 2),
                     fy = -h + 9 * std::sin(phi + delta / 2);
        const double gx = 1.5 + 9 * std::cos(phi - delta / 2),
                     gy = -h + 9 * std::sin(phi - delta / 2);
        if (!(gx < w / 2 && gy > -h && phi > 0))
            break;
        for (double sx : {1.0, -1.0})
            for (double sy : {1.0, -1.0})
                m.Line(sx * fx, sy * fy, sx * gx, sy * gy);
    }
}

void DrawHandball(const FieldMarker& m, double w, double l) {
    const double h = l / 2;
    m.Line(-w / 2, 0, w / 2, 0);
    for (double s : {-1.0, 1.0}) {
        m.Line(-0.075, s * (h - 4.025), 0.075, s * (h - 4.025));
        m.Line(-0.5, s * (h - 7.025), 0.5, s * (h - 7.025));
        m.Line(-1.5, s * (h - 6), 1.5, s * (h - 6));
        for (int i = -4; i <= 4; ++i) {
            const double x = 0.3 * i;
            m.Line(x - 0.075, s * (h - 9), x + 0.075, s * (h - 9));
        }
    }
    m.Arc(6, 1.5, -h, 0.0, kHalfPi);
    m.Arc(6, -1.5, -h, kHalfPi, kHalfPi);
    m.Arc(6, -1.5, h, kPi, kHalfPi);
    m.Arc(6, 1.5, h, 3 * kHalfPi, kHalfPi);
    DrawNineMetreArcs(m, w, l, std::atan2(0.3, 9.0), std::atan2(0.15, 9.0));
}

void DrawPostZones(const FieldMarker& m, double w, double l) {
    const double h = l / 2;
    m.Line(-w / 2, 0, w / 2, 0);
    for (double s : {-1.0, 1.0}) {
        m.Circle(0.04, 0, s * (h - 6.7));
        m.Circle(0.1925, 0, s * (h - 6.9325));
        m.Circle(0.05, 0, s * (h - 9.2));
        m.Line(-2.5, s * (h - 9.2), -2.5, s * (h - 6.7));
        m.Line(2.5, s * (h - 9.2), 2.5, s * (h - 6.7));
    }
    m.Arc(2.5, 0, h - 6.7, 0.0, kPi);
    m.Arc(2.5, 0, -(h - 9.2), 0.0, kPi);
    m.Arc(2.5, 0, h - 9.2, kPi, kPi);
    m.Arc(2.5, 0, -(h - 6.7), kPi, kPi);
}

void DrawSquash(const FieldMarker& m, double w, double l) {
    const double h = l / 2, shortLine = h - 5.43, boxEnd = h - 7.13;
    m.Line(-w / 2, shortLine, w / 2, shortLine);
    m.Line(0, shortLine, 0, -h);
    for (double s : {-1.0, 1.0}) {
        m.Line(s * w / 2, boxEnd, s * (w / 2 - 1.6), boxEnd);
        m.Line(s * (w / 2 - 1.6), shortLine, s * (w / 2 - 1.6), boxEnd);
    }
}

void DrawBadminton(const FieldMarker& m, double w, double l) {
    const double h = l / 2;
    m.Line(-w / 2, 0, w / 2, 0);
    for (double s : {-1.0, 1.0}) {
        m.Line(-w / 2, s * 2, w / 2, s * 2);
        m.Line(-w / 2, s * 5.92, w / 2, s * 5.92);
        m.Line(s * 2.57, -h, s * 2.57, h);
        m.Line(0, s * 2, 0, s * h);
    }
}

void DrawIndoorHockey(const FieldMarker& m, double w, double l) {
    const double h = l / 2;
    m.Line(-w / 2, 0, w / 2, 0);
    for (double s : {-1.0, 1.0}) {
        m.Line(-0.15, s * (h - 7), 0.15, s * (h - 7));
        m.Line(-1.5, s * (h - 9), 1.5, s * (h - 9));
    }
    const double step = std::atan2(0.1, 9.0);
    DrawNineMetreArcs(m, w, l, step, step);
}

void DrawIceHockey(const FieldMarker& m, double w, double l) {
    const double hw = w / 2, h = l / 2;
    m.Arc(7.5, hw - 7.5, h - 7.5, 0.0, kHalfPi);
    m.Arc(7.5, -(hw - 7.5), h - 7.5, kHalfPi, kHalfPi);
    m.Arc(7.5, -(hw - 7.5), -(h - 7.5), kPi, kHalfPi);
    m.Arc(7.5, hw - 7.5, -(h - 7.5), 3 * kHalfPi, kHalfPi);
    m.Circle(4.5, 0, 0);
    m.Circle(0.3, 0, 0);
    for (double s : {-1.0, 1.0}) {
        m.Line(-(hw - 0.867), s * (h - 4), hw - 0.867, s * (h - 4));
        for (double t : {-1.0, 1.0}) {
            const double cx = t * (hw - 8), cy = s * (h - 10);
            m.Circle(4.5, cx, cy);
            m.Circle(0.3, cx, cy);
            for (double v : {-1.0, 1.0}) {
                m.Line(cx, cy + v * 1.7, cx, cy + v * 2.7);
                m.Line(cx - 0.5, cy + v * 1.7, cx + 0.5, cy + v * 1.7);
                for (double u : {-1.0, 1.0})
                    m.Line(cx + u * 4.166, cy + v * 1.7, cx + u * 5, cy + v * 1.7);
            }
            m.Circle(0.3, t * (hw - 8), s * (h - 22.6));
        }
        // The goal: posts, back bar and rounded back corners.
        m.Line(-1, s * (h - 4), -1, s * (h - 3.5));
        m.Line(1, s * (h - 4), 1, s * (h - 3.5));
        m.Line(-0.5, s * (h - 3), 0.5, s * (h - 3));
    }
    m.Arc(1.8, 0, -(h - 4), 0.0, kPi);
    m.Arc(1.8, 0, h - 4, kPi, kPi);
    m.Arc(3, hw, 0, kHalfPi, kPi);
    m.Arc(0.5, 0.5, h - 3.5, 0.0, kHalfPi);
    m.Arc(0.5, -0.5, h - 3.5, kHalfPi, kHalfPi);
    m.Arc(0.5, -0.5, -(h - 3.5), kPi, kHalfPi);
    m.Arc(0.5, 0.5, -(h - 3.5), 3 * kHalfPi, kHalfPi);
}

void DrawEndSemicircles(const FieldMarker& m, double l) {
    const double h = l / 2;
    m.Circle(0.05, 0, 0);
    m.Circle(0.5, 0, 0);
    m.Circle(0.05, 0, h - 6);
    m.Circle(0.05, 0, -(h - 6));
    m.Arc(7.5, 0, -h, 0.0, kPi);
    m.Arc(7.5, 0, h, kPi, kPi);
}

void DrawSoftball(const FieldMarker& m, const CField& field) {
    const double s = field.GetSideWidth(), q = field.GetSquareWidth(), r = field.GetRadius();
    m.Path({{-s, -s}, {-s, r}, {0, r}, {0, 0}, {r, 0}, {r, -s}, {-s, -s}});
    m.Path({{0, q}, {q, q}, {q, 0}});
    const double c = q / 2, a = kSoftballArcM;
    m.Arc(a, c, c, 0.0, kHalfPi);
    m.Line(0, c + a, c, c + a);
    m.Line(c + a, c, c + a, 0);
    if (r > 0)
        m.Arc(r, 0, 0, 0.0, kHalfPi);
}

// The backstop and its tangents need a radius of at least 18 m and the
// infield arc a square of at most 54 m; a field read from a file may have
// neither, and then draws without those parts.
void DrawBaseball(const FieldMarker& m, const CField& field) {
    const double q = field.GetSquareWidth(), r = field.GetRadius();
    const double h = std::asin(0.25), c4 = kHomeCircleM * std::cos(h);
    if (r > 0) {
        const double d = kFenceOverrunM / r;
        m.Arc(r, 0, 0, -d, kHalfPi + 2 * d);
        if (r >= kBackstopM) {
            const double f = std::acos(kBackstopM / r);
            m.Arc(kBackstopM, 0, 0, kHalfPi + f, 3 * kHalfPi - 2 * f);
            m.Line(r * std::cos(d), -r * std::sin(d), kBackstopM * std::cos(f + d),
                   -kBackstopM * std::sin(f + d));
            m.Line(-kBackstopM * std::sin(f + d), kBackstopM * std::cos(f + d), -r * std::sin(d),
                   r * std::cos(d));
        }
    }
    const double reach = (q / 2 + 2) / kInfieldArcM;
    if (std::fabs(reach) <= 1.0) {
        const double g = kHalfPi - std::asin(reach);
        m.Arc(kInfieldArcM, q / 2 + 1, q / 2 + 1, -g, kHalfPi + 2 * g);
    }
    m.Line(-1, c4, -1, q + 3);
    m.Line(q + 3, -1, c4, -1);
    m.Arc(kHomeCircleM, 0, 0, kHalfPi + h, 3 * kHalfPi - 2 * h);
    m.Path({{1, c4}, {1, q + 1}, {q + 1, q + 1}, {q + 1, 1}, {c4, 1}});
    m.Arc(kHomeCircleM, 0, 0, h, kHalfPi - 2 * h);
}

// The outer lane's parts need a track width of at least 0 (a radius of at
// least the inner bend's); a negative width from a file leaves them out.
void DrawAthletics(const FieldMarker& m, const CField& field) {
    const double r = field.GetSideWidth() + kInnerBendM, b = kBendCentreM;
    m.Line(-b, kInnerBendM, b, kInnerBendM);
    m.Line(-70.5, -kInnerBendM, b, -kInnerBendM);
    m.Arc(kInnerBendM, -b, 0, kHalfPi, kPi);
    m.Arc(kInnerBendM, b, 0, -kHalfPi, kPi);
    if (!(r >= kInnerBendM))
        return;
    const double mEnd = std::min(std::asin(28 / r), std::acos(kInnerBendM / r));
    const double c = std::asin(17 / r);
    m.Line(-b, r, b, r);
    m.Arc(r, -b, 0, kHalfPi, kPi - mEnd);
    m.Arc(r, b, 0, c - kHalfPi, kPi - c);
    for (double x : {-70.5, -67.5, -57.5, b})
        m.Line(x, -kInnerBendM, x, -r);
    m.Line(59.5, -r * std::cos(c), 59.5, -r);
    m.Line(-70.5, -r, 59.5, -r);
}

} // namespace

CDrawFieldObj::CDrawFieldObj(const CField* field, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_field(field) {}

void CDrawFieldObj::DrawOutline(CDC* dc, CViewProjection* proj) {
    // The rectangle a coupled grid takes its corners from.
    const float w = m_field->GetWidth(), l = m_field->GetLength();
    const CVector3D corners[] = {m_field->RectangleToWorld(0, 0), m_field->RectangleToWorld(0, l),
                                 m_field->RectangleToWorld(w, l), m_field->RectangleToWorld(w, 0)};
    CPoint out[2];
    for (int k = 0; k < 4; ++k)
        proj->DrawClippedLine(corners[k], corners[(k + 1) % 4], out, dc);
}

void CDrawFieldObj::DrawArc(float radius, const CPlacement& frame, double sweep, CDC* dc,
                            CViewProjection* proj) {
    CListD3 points;
    ArcPolygon(points, frame, radius, 0.0, sweep, *proj);
    CDrawPolyLineObj(points, 0, 0, m_color).Draw(dc, proj);
}

void CDrawFieldObj::Draw(CDC* dc, CViewProjection* proj) {
    const CField& f = *m_field;
    const double w = f.GetWidth(), l = f.GetLength();
    if (!(w > 0 && l > 0))
        return;
    const int type = f.GetType();
    const auto kind = static_cast<FieldType>(type);
    const bool noOutline = kind == FieldType::SingleCarriageway ||
                           kind == FieldType::DualCarriageway || kind == FieldType::Softball ||
                           kind == FieldType::Baseball || kind == FieldType::AthleticTrack;
    if (!noOutline || type < 0 || type >= kFieldTypeCount) {
        DrawOutline(dc, proj);
        if (type <= 0 || type >= kFieldTypeCount)
            return;
    }
    const FieldMarker m(this, f.GetPlacement(), dc, proj);
    const int penWidth = proj->GetPenWidth(dc);
    const COLORREF color = GetColor(dc);
    switch (kind) {
    case FieldType::Football:
        DrawFootball(m, w, l);
        break;
    case FieldType::Tennis:
        DrawTennis(m, w, l);
        break;
    case FieldType::Basketball:
        DrawBasketball(m, dc, penWidth, color, w, l);
        break;
    case FieldType::Volleyball:
        DrawCrossLines(m, w);
        break;
    case FieldType::Hockey:
        DrawHockey(m, dc, penWidth, color, w, l);
        break;
    case FieldType::SingleCarriageway:
    case FieldType::DualCarriageway:
        DrawCarriageway(m, f, dc, penWidth, color, kind == FieldType::DualCarriageway);
        break;
    case FieldType::TableTennis:
        m.Line(-w / 2, 0, w / 2, 0);
        break;
    case FieldType::Handball:
        DrawHandball(m, w, l);
        break;
    case FieldType::Korfball:
        DrawPostZones(m, w, l);
        break;
    case FieldType::Squash:
        DrawSquash(m, w, l);
        break;
    case FieldType::Badminton:
        DrawBadminton(m, w, l);
        break;
    case FieldType::IndoorHockey:
        DrawIndoorHockey(m, w, l);
        break;
    case FieldType::IceHockey:
        DrawIceHockey(m, w, l);
        break;
    case FieldType::FiveASideFootball:
        DrawEndSemicircles(m, l);
        break;
    case FieldType::Softball:
        DrawSoftball(m, f);
        break;
    case FieldType::Baseball:
        DrawBaseball(m, f);
        break;
    case FieldType::AthleticTrack:
        DrawAthletics(m, f);
        break;
    default:
        break;
    }
}

namespace {

// The four corners of the field's rectangle in world coordinates.
std::array<CVector3D, 4> FieldCorners(const CField& f) {
    const float w = f.GetWidth(), l = f.GetLength();
    return {f.RectangleToWorld(0, 0), f.RectangleToWorld(0, l), f.RectangleToWorld(w, 0),
            f.RectangleToWorld(w, l)};
}

} // namespace

void CDrawFieldObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    for (const CVector3D& c : FieldCorners(*m_field))
        GrowBox3D(first, second, proj->ToView(c));
}

void CDrawFieldObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    for (const CVector3D& c : FieldCorners(*m_field)) {
        CPoint p;
        if (proj->ProjectPoint(c, p))
            GrowRect2D(extent, p);
    }
}
