//-----------------------------------------------------------------------------
// The road scheme figure. World coordinates in metres: x across the road,
// y along it, z up; the top view draws in the plane z = 0 (luminaires at
// z = 8), the front view in the plane y = 0.
//-----------------------------------------------------------------------------
#include "drawing/draw_road_scheme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/ruler.h"
#include "drawing/view_projection.h"

namespace {

// A road kind other than these two draws no plan, and in the front view no road surface; poles of
// arrangements 0 to 3 and the suspended luminaire of 6 still appear there.
constexpr int kSingleRoad = 6;
constexpr int kDualRoad = 7;
// Caption fonts: 12 pixels on the screen, 27 logical units in a metric
// mapping.
constexpr int kScreenCaptionHeight = -12;
constexpr int kMetricCaptionHeight = 27;
// The top view's road runs from -22 to 22 m; luminaires stand at +-18 m.
constexpr double kRoadEndM = 22.0;
constexpr double kLuminaireYM = 18.0;
constexpr double kSymbolZM = 8.0;
// Pole flags: bracket towards +x, towards -x, their dimensions, grey pole.
constexpr int kBracketRight = 0x01;
constexpr int kBracketLeft = 0x02;
// A dimension flag takes effect only together with the bracket flag of the same side, because
// DrawPole reads it inside that bracket's branch.
constexpr int kDimensionsRight = 0x20;
constexpr int kDimensionsLeft = 0x40;
// Greys the pole, its arm and its luminaire; DrawBracket makes its dimension pen black whatever
// the flag.
constexpr int kGreyPole = 0x80;
constexpr COLORREF kGrey = RGB(150, 150, 150);
constexpr COLORREF kReserveGrey = RGB(192, 192, 192);
// The bracket arm leaves the pole top at 70 degrees.
constexpr double kArmDeg = 70.0;

CVector3D Top(double x, double y, double z = 0.0) {
    return CVector3D(float(x), float(y), float(z));
}
// The fixed y = 0 matters beyond placement: DrawArrowHead takes a direction without a y part as
// one of the front view and draws a smaller head.
CVector3D Front(double x, double z) {
    return CVector3D(float(x), 0.0f, float(z));
}

// Uses whichever pen is selected in dc, so callers pick the line style first. The clipped end
// points in out are not needed here.
void Line(CDC* dc, CViewProjection* proj, const CVector3D& a, const CVector3D& b) {
    CPoint out[2];
    proj->DrawClippedLine(a, b, out, dc);
}

// A polygon of world points filled with the current brush; nothing when a
// point does not project.
void Polygon(CDC* dc, CViewProjection* proj, std::initializer_list<CVector3D> points) {
    // Points are collected first and drawn in one call, so a point that fails to project leaves no
    // partial outline behind.
    std::vector<CPoint> p;
    for (const CVector3D& v : points) {
        CPoint q;
        if (!proj->ProjectPoint(v, q))
            return;
        p.push_back(q);
    }
    dc->Polygon(p.data(), static_cast<int>(p.size()));
}

// A rectangle of the top view at the luminaires' height.
void TopRect(CDC* dc, CViewProjection* proj, double x0, double x1, double y0, double y1) {
    // The corners must follow the perimeter, or the outline would cross itself. x0 may be greater
    // than x1, as happens for symbols that extend towards -x.
    Polygon(dc, proj,
            {Top(x0, y0, kSymbolZM), Top(x1, y0, kSymbolZM), Top(x1, y1, kSymbolZM),
             Top(x0, y1, kSymbolZM)});
}

} // namespace

CDrawRoadSchemeObj::CDrawRoadSchemeObj(int roadKind, int arrangement, int lanes,
                                       std::string caption1, std::string caption2,
                                       std::string caption3, std::string caption4,
                                       std::string caption5, std::string caption6)
    : CDrawObj(1, RGB(0, 0, 0)), m_roadKind(roadKind), m_arrangement(arrangement),
      m_lanes(lanes), m_captions{std::move(caption1), std::move(caption2), std::move(caption3),
                                 std::move(caption4), std::move(caption5), std::move(caption6)} {}

CDrawRoadSchemeObj::~CDrawRoadSchemeObj() = default;

// Corners 0 to 3 go round the section at y = -24, and corner k + 4 repeats corner k at y = 24. The
// half widths match the surface line of DrawFrontView: 10.5 / 2 + 1.25 = 6.5 for a single road and
// 6 + 2.25 = 8.25 for a dual one, so change them together.
void CDrawRoadSchemeObj::GetCorners(CVector3D corners[8]) const {
    const float e = m_roadKind == kSingleRoad ? 6.5f : 8.25f;
    const float xs[4] = {-e, e, e, -e}, zs[4] = {-0.9f, -0.9f, 9.0f, 9.0f};
    for (int k = 0; k < 4; ++k) {
        corners[k] = CVector3D(xs[k], -24.0f, zs[k]);
        corners[k + 4] = CVector3D(xs[k], 24.0f, zs[k]);
    }
}

// A temporary block with the same corners does the work, so the extent depends on the road kind
// but not on the arrangement, lanes or captions. GetExtent2D works the same way.
void CDrawRoadSchemeObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    CVector3D corners[8];
    GetCorners(corners);
    CDrawBlockObj(corners, m_includeInFit, m_color).GetExtent3D(first, second, proj);
}

void CDrawRoadSchemeObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    CVector3D corners[8];
    GetCorners(corners);
    CDrawBlockObj(corners, m_includeInFit, m_color).GetExtent2D(extent, proj);
}

// Sets up the state that the view methods rely on: the caption font selected in dc and m_penWidth.
// Call those methods only from here, since the font is gone again afterwards.
void CDrawRoadSchemeObj::Draw(CDC* dc, CViewProjection* proj) {
    const int view = proj->GetViewType();
    if (view != kViewTop && view != kViewFront)
        return;
    m_font = std::make_unique<CFont>();
    CreateRulerFont(*m_font,
                    dc->GetMapMode() == MM_TEXT ? kScreenCaptionHeight : kMetricCaptionHeight, 0,
                    FW_LIGHT);
    CFont* oldFont = dc->SelectObject(m_font.get());
    // At least 1, because the bold and thick pens are multiples of it: with 0, a pole pen of 4 * 0
    // would be as thin as the dimension lines.
    m_penWidth = std::max(proj->GetPenWidth(dc), 1);
    if (view == kViewTop)
        DrawTopView(dc, proj);
    else
        DrawFrontView(dc, proj);
    // The old font goes back before the reset, since a GDI font must not be deleted while it is
    // selected in a device context.
    dc->SelectObject(oldFont);
    m_font.reset();
}

// The caption number counts from 1 to 6 and is not checked. An empty caption is skipped, which
// leaves its dimension line unlabelled.
void CDrawRoadSchemeObj::DrawCaption(CDC* dc, CViewProjection* proj, int caption,
                                     const CVector3D& at) {
    const std::string& text = m_captions[caption - 1];
    CPoint p;
    if (!text.empty() && proj->ProjectPoint(at, p))
        dc->TextOut(p.x, p.y, text.c_str(), 1);
}

void CDrawRoadSchemeObj::DrawArrowHead(CDC* dc, CViewProjection* proj, const CVector3D& tip,
                                       const CVector3D& toward) {
    CVector3D d = toward - tip;
    const float length = d.Length();
    // Coinciding points give no direction and would divide by zero below; the negated test also
    // catches a NaN length.
    if (!(length > 0.0f))
        return;
    // The head is 1 m long for directions along the road and 0.25 m for those of the front view,
    // which have y = 0.
    d *= (d.y != 0.0f ? 1.0f : 0.25f) / length;
    // Half the base, at right angles to d in the plane of the view. Along the road d = (0, 1, 0)
    // gives n = (0.2, 0, 0), a head 0.4 m wide; upwards in the front view d = (0, 0, 0.25) gives
    // (0.05, 0, 0), so 0.1 m. For a horizontal d the y part of n only shifts depth, which the
    // front view does not show.
    const CVector3D n(0.2f * (d.y + d.z), -0.2f * d.x, -0.2f * d.x);
    CGdiObject* oldBrush = dc->SelectStockObject(BLACK_BRUSH);
    Polygon(dc, proj, {tip, tip + d + n, tip + d - n});
    dc->SelectObject(oldBrush);
}

// Each head gets the opposite end as its direction, so both point outwards. The line takes the
// selected pen; callers select the thin one first.
void CDrawRoadSchemeObj::DrawDimension(CDC* dc, CViewProjection* proj, const CVector3D& a,
                                       const CVector3D& b) {
    Line(dc, proj, a, b);
    DrawArrowHead(dc, proj, a, b);
    DrawArrowHead(dc, proj, b, a);
}

void CDrawRoadSchemeObj::DrawLuminaireSymbol(CDC* dc, CViewProjection* proj, double x, double y,
                                             int side) {
    CSelectedPen pen(dc, m_penWidth, RGB(0, 0, 0));
    TopRect(dc, proj, x - 0.6, x + 0.6, y - 0.5, y + 0.5);
    // The smaller box adjoins the main one on the -x side for side 1, otherwise on the +x side.
    // With x = -3.4 and side 1 the main box spans -4.0 to -2.8 and the small one -4.6 to -4.0.
    const double m = side == 1 ? -0.6 : 0.6;
    TopRect(dc, proj, x + m, x + 2 * m, y - 0.3, y + 0.3);
}

// The symbol is centred on the road axis x = 0, with its 2 m side along the road.
void CDrawRoadSchemeObj::DrawAxialSymbol(CDC* dc, CViewProjection* proj, double y) {
    CSelectedPen pen(dc, m_penWidth, RGB(0, 0, 0));
    TopRect(dc, proj, -0.4, 0.4, y - 1, y + 1);
}

void CDrawRoadSchemeObj::DrawTopView(CDC* dc, CViewProjection* proj) {
    // Without road edges there are no limits for the cross lines: only the
    // two carriageway kinds have a plan.
    if (m_roadKind != kSingleRoad && m_roadKind != kDualRoad)
        return;
    const int w = m_penWidth;
    CPen bold(PS_SOLID, 2 * w, RGB(0, 0, 0));
    // Width 1 is deliberate here: GDI draws this dashed style only for pens no wider than one
    // unit, and wider ones come out solid.
    CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
    CPen thin(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&bold);
    // Lane width on a 7.5 m carriageway. Three lanes give 2.5 m, so a single road gets dividers at
    // -1.25 and 1.25. Zero lanes avoid the division, and the loops below then draw no divider.
    const double lw = m_lanes > 0 ? 7.5 / m_lanes : 0.0;
    auto road = [&](double x) { Line(dc, proj, Top(x, -kRoadEndM), Top(x, kRoadEndM)); };
    double a = 0, b = 0;
    if (m_roadKind == kSingleRoad) {
        road(-3.75);
        road(3.75);
        dc->SelectObject(&dashed);
        for (int i = 1; i < m_lanes; ++i)
            road(-3.75 + i * lw);
        // a and b are the ends of the cross lines through the luminaire rows; b lies beyond the
        // right road edge to leave room for the spacing dimension.
        a = -3.75;
        b = 7.0;
    } else {
        {
            // The reserve is filled before the edges at -1 and 1 are drawn, so the bold lines
            // cover its white outline. Pen and brush are deselected before this block destroys
            // them.
            CPen white(PS_SOLID, 0, RGB(255, 255, 255));
            CBrush grey(kReserveGrey);
            CPen* p = dc->SelectObject(&white);
            CBrush* oldBrush = dc->SelectObject(&grey);
            Polygon(
                dc, proj,
                {Top(-1, -kRoadEndM), Top(1, -kRoadEndM), Top(1, kRoadEndM), Top(-1, kRoadEndM)});
            dc->SelectObject(oldBrush);
            dc->SelectObject(p);
        }
        for (double x : {-1.0, 1.0, -8.5, 8.5})
            road(x);
        dc->SelectObject(&dashed);
        for (int i = 1; i < m_lanes; ++i) {
            road(1 + i * lw);
            road(-8.5 + i * lw);
        }
        a = -8.5;
        b = 11.5;
    }
    dc->SelectObject(&thin);
    for (double y : {-kLuminaireYM, kLuminaireYM})
        Line(dc, proj, Top(a, y), Top(b, y));
    const double dimX = b - 0.4;
    DrawDimension(dc, proj, Top(dimX, -kLuminaireYM), Top(dimX, kLuminaireYM));
    // Here a luminaire stands halfway on the right side, so the 36 m between rows splits into two
    // spacings of 18 m. The extra cross line starts at the right road edge, -a, two more heads
    // meet at y = 0, and caption 1 appears once for each half.
    if (m_arrangement == 3) {
        Line(dc, proj, Top(-a, 0), Top(b, 0));
        DrawArrowHead(dc, proj, Top(dimX, 0), Top(dimX, -kLuminaireYM));
        DrawArrowHead(dc, proj, Top(dimX, 0), Top(dimX, kLuminaireYM));
        DrawCaption(dc, proj, 1, Top(b, -9 + 0.6));
        DrawCaption(dc, proj, 1, Top(b, 9 + 0.6));
    } else {
        DrawCaption(dc, proj, 1, Top(b, 0.6));
    }

    // Places the symbols 0.35 m inside the outer road edges: 3.75 - 3.4 for a single road and 8.5
    // - 8.15 for a dual one.
    const double v = m_roadKind == kSingleRoad ? 3.4 : 8.15;
    const bool dual = m_roadKind == kDualRoad;
    auto pair = [&](double x, int side) {
        DrawLuminaireSymbol(dc, proj, x, -kLuminaireYM, side);
        DrawLuminaireSymbol(dc, proj, x, kLuminaireYM, side);
    };
    switch (m_arrangement) {
    case 0:
        pair(-v, 1);
        break;
    case 1:
        pair(v, 2);
        break;
    case 2:
        pair(-v, 1);
        pair(v, 2);
        break;
    case 3:
        pair(-v, 1);
        DrawLuminaireSymbol(dc, proj, v, 0, 2);
        break;
    case 4:
    case 5:
        // Arrangements 4 and 5 need the central reserve, so a single road shows no luminaires for
        // them.
        if (!dual)
            break;
        if (m_arrangement == 5) {
            pair(-v, 1);
            pair(v, 2);
        }
        // The reserve's luminaires stand 0.35 m outside its edges at -1 and 1, with their small
        // boxes turned towards the middle.
        pair(-1.35, 2);
        pair(1.35, 1);
        break;
    case 6:
        DrawAxialSymbol(dc, proj, -kLuminaireYM);
        DrawAxialSymbol(dc, proj, kLuminaireYM);
        break;
    default:
        break;
    }
    dc->SelectObject(oldPen);
}

void CDrawRoadSchemeObj::DrawFrontView(CDC* dc, CViewProjection* proj) {
    const bool single = m_roadKind == kSingleRoad;
    // This width is chosen for the cross-section alone and differs from the 7.5 m of the plan; the
    // two views share no scale for it.
    const double w = single ? 10.5 : 6.0;
    // Poles stand 0.75 m outside the carriageway: at 6 with the edge at 5.25 for a single road, at
    // 7.75 with the edge at 7 for a dual one. The edge is passed to DrawPole as x - 0.75, or 0.75
    // - x on the left, for the overhang dimension.
    const double x = single ? w / 2 + 0.75 : w + 1.75;
    const bool dual = m_roadKind == kDualRoad;
    switch (m_arrangement) {
    case 0:
        DrawPole(dc, proj, -x, 0.75 - x, kBracketRight | kDimensionsRight);
        break;
    case 1:
        DrawPole(dc, proj, x, x - 0.75, kBracketLeft | kDimensionsLeft);
        break;
    case 2:
        // Only one of the two poles carries dimensions, so that each caption appears once.
        DrawPole(dc, proj, x, x - 0.75, kBracketLeft | kDimensionsLeft);
        DrawPole(dc, proj, -x, 0.75 - x, kBracketRight);
        break;
    case 3:
        // The grey pole is the one that the plan places midway between the others along the road.
        // It is drawn first, so the black pole covers it wherever they overlap.
        DrawPole(dc, proj, x, x - 0.75, kBracketLeft | kGreyPole);
        DrawPole(dc, proj, -x, 0.75 - x, kBracketRight | kDimensionsRight);
        break;
    case 4:
        if (dual)
            DrawPole(dc, proj, 0, 1, kBracketRight | kBracketLeft | kDimensionsRight);
        break;
    case 5:
        if (dual) {
            DrawPole(dc, proj, 0, 1, kBracketRight | kBracketLeft | kDimensionsRight);
            DrawPole(dc, proj, -x, 0.75 - x, kBracketRight);
            DrawPole(dc, proj, x, x - 0.75, kBracketLeft);
        }
        break;
    case 6:
        DrawSuspendedLuminaire(dc, proj);
        break;
    default:
        break;
    }

    const int pw = m_penWidth;
    CPen bold(PS_SOLID, 2 * pw, RGB(0, 0, 0));
    CPen normal(PS_SOLID, pw, RGB(0, 0, 0));
    CPen thin(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&bold);
    const int lanes = m_lanes;
    // Unlike the other road lines, the surface is not clipped: it is left out entirely when either
    // end does not project.
    auto surface = [&](double half) {
        CPoint p[2];
        if (proj->ProjectPoint(Front(-half, 0.1), p[0]) &&
            proj->ProjectPoint(Front(half, 0.1), p[1]))
            dc->Polyline(p, 2);
    };
    auto vertical = [&](double at, double z0, double z1) {
        Line(dc, proj, Front(at, z0), Front(at, z1));
    };
    if (single) {
        surface(w / 2 + 1.25);
        dc->SelectObject(&normal);
        // Short marks between lanes: three lanes on 10.5 m give -1.75 and 1.75. The loop does not
        // run for fewer than two lanes, so a zero lane count never reaches the division.
        for (int i = 1; i < lanes; ++i)
            vertical(i * w / lanes - w / 2, 0.1, -0.1);
        dc->SelectObject(&thin);
        // These extension lines end at -0.8, just below the dimension line at -0.75.
        for (double e : {-w / 2, w / 2})
            vertical(e, 0.1, -0.8);
        DrawDimension(dc, proj, Front(-w / 2, -0.75), Front(w / 2, -0.75));
        DrawCaption(dc, proj, 2, Front(-0.2, -0.4));
        dc->SelectObject(&bold);
        for (double e : {-w / 2, w / 2})
            vertical(e, 0.2, 0.0);
    } else if (dual) {
        surface(w + 2.25);
        dc->SelectObject(&normal);
        for (int i = 1; i < lanes; ++i) {
            vertical(1 + i * w / lanes, 0.1, -0.1);
            vertical(-7 + i * w / lanes, 0.1, -0.1);
        }
        dc->SelectObject(&thin);
        for (double e : {-7.0, -1.0, 1.0, 7.0})
            vertical(e, 0.1, -0.8);
        dc->SelectObject(&bold);
        for (double e : {-7.0, -1.0, 1.0, 7.0})
            vertical(e, 0.2, 0.0);
        // The kerbs above left the bold pen selected; the dimensions need the thin one again.
        dc->SelectObject(&thin);
        DrawDimension(dc, proj, Front(1, -0.75), Front(7, -0.75));
        DrawCaption(dc, proj, 2, Front(w / 2 + 0.8, -0.4));
        DrawDimension(dc, proj, Front(-7, -0.75), Front(-1, -0.75));
        DrawCaption(dc, proj, 2, Front(-1.2 - w / 2, -0.4));
        DrawDimension(dc, proj, Front(-1, -0.75), Front(1, -0.75));
        DrawCaption(dc, proj, 3, Front(-0.2, -0.4));
    }
    dc->SelectObject(oldPen);
}

void CDrawRoadSchemeObj::DrawSuspendedLuminaire(CDC* dc, CViewProjection* proj) {
    CPen normal(PS_SOLID, m_penWidth, RGB(0, 0, 0));
    CPen thin(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&normal);
    // Joins successive points and does not close the figure, so a closed outline must repeat its
    // first point. The list must not be empty.
    auto path = [&](std::initializer_list<std::pair<double, double>> points) {
        const auto* p = points.begin();
        for (const auto* q = p + 1; q != points.end(); ++q, ++p)
            Line(dc, proj, Front(p->first, p->second), Front(q->first, q->second));
    };
    path({{-0.25, 7.5}, {0.25, 7.5}, {0.25, 7.7}, {-0.25, 7.7}, {-0.25, 7.5}});
    // The lower part is left open because its top edge is already the bottom of the box above.
    path({{-0.25, 7.5}, {-0.2, 7.35}, {0.2, 7.35}, {0.25, 7.5}});
    dc->SelectObject(&thin);
    Line(dc, proj, Front(0, 7.5), Front(2, 7.5));
    DrawDimension(dc, proj, Front(1.9, 7.5), Front(1.9, 0));
    DrawCaption(dc, proj, 6, Front(2, 4));
    dc->SelectObject(oldPen);
}

void CDrawRoadSchemeObj::DrawPole(CDC* dc, CViewProjection* proj, double poleX, double edgeX,
                                  int flags) {
    const COLORREF color = flags & kGreyPole ? kGrey : RGB(0, 0, 0);
    CPen normal(PS_SOLID, m_penWidth, color);
    CPen thick(PS_SOLID, 4 * m_penWidth, color);
    CPen* oldPen = dc->SelectObject(&thick);
    // The foot starts at 0.12, just above the road surface line at 0.1.
    Line(dc, proj, Front(poleX, 0.12), Front(poleX, 6.0));
    if (flags & kBracketRight)
        DrawBracket(dc, proj, poleX, edgeX, 1, flags & kDimensionsRight, thick, normal);
    if (flags & kBracketLeft) {
        dc->SelectObject(&thick);
        DrawBracket(dc, proj, poleX, edgeX, -1, flags & kDimensionsLeft, thick, normal);
    }
    // DrawBracket does not restore the pen it finds, so the original goes back here, before normal
    // and thick are destroyed.
    dc->SelectObject(oldPen);
}

// Arm and luminaire are built in logical units, scaled from the projected pole height, because Arc
// takes logical coordinates; the dimensions after them use world points. l is 1 for a bracket
// towards +x and -1 towards -x. Returns with normal selected unless a pole end fails to project.
void CDrawRoadSchemeObj::DrawBracket(CDC* dc, CViewProjection* proj, double poleX, double edgeX,
                                     int l, bool dimensions, CPen& thick, CPen& normal) {
    CPoint bottom, top;
    if (!proj->ProjectPoint(Front(poleX, 0.12), bottom) ||
        !proj->ProjectPoint(Front(poleX, 6.0), top))
        return;
    const double sin70 = std::sin(kArmDeg * kRadPerDeg), cos70 = std::cos(kArmDeg * kRadPerDeg);
    // q keeps the sign of the logical y direction, so the same formulas work whether y grows up or
    // down. A pole from y = 500 up to y = 100 gives q = -100, h = -50, s = 50 * l and b = 100.
    const int q = (top.y - bottom.y) / 4, h = q / 2, s = std::abs(h) * l, b = std::abs(q);
    // d and o locate the arm's end on a circle of radius b that starts at the pole top. Continuing
    // the example, d = 66 and o = 100 - 94 = 6: 66 units sideways and 94 above the pole.
    const int d = static_cast<int>((1 - cos70) * b + 0.5);
    const int o = top.y + static_cast<int>(q > 0 ? q * sin70 + 0.5 : q * sin70 - 0.5);
    const int xt = top.x, yt = top.y;
    dc->SelectObject(&thick);
    // Arc runs counterclockwise by default, so the start and end points swap between the right and
    // left brackets; otherwise the rest of the circle would be drawn.
    if (l == 1)
        dc->Arc(xt, yt - q, xt + 2 * b, yt + q, xt + d, o, xt, yt);
    else
        dc->Arc(xt - 2 * b, yt - q, xt, yt + q, xt, yt, xt - d, o);
    const CPoint dp(xt + l * d, o);
    // A short straight piece continues the arc at about 19 degrees to the horizontal, close to its
    // tangent there.
    const CPoint a0(dp.x + static_cast<int>(0.47 * s), o + static_cast<int>(0.162 * h));
    dc->MoveTo(dp.x, dp.y);
    dc->LineTo(a0.x, a0.y);

    dc->SelectObject(&normal);
    // Two pen widths are half the thick pen, so the thin luminaire outline starts clear of the
    // arm's end.
    const int ax = a0.x + 2 * l * proj->GetPenWidth(dc), y1 = a0.y;
    // Takes fractions of s and h, whose signs already carry the bracket side and the y direction,
    // so one set of points serves every case.
    auto pt = [&](double fs, double fh) {
        return CPoint(ax + static_cast<int>(fs * s), y1 + static_cast<int>(fh * h));
    };
    const CPoint head[] = {pt(-0.036, 0.1), pt(0.036, -0.1), pt(0.35, 0),    pt(0.43, -0.03),
                           pt(1.25, 0.26),  pt(1.0, 0.45),   pt(-0.036, 0.1)};
    dc->Polyline(head, 7);
    const CPoint bowl[] = {pt(0.47, -0.01), pt(0.62, -0.15), pt(1.22, 0.1), pt(1.25, 0.26)};
    dc->Polyline(bowl, 4);
    if (!dimensions)
        return;

    CPen thin(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&thin);
    // The reference point for tilt and overhang, 1.9 m from the pole. The sloping line rises 0.684
    // over 1.88 m, which is 20 degrees; these numbers are fixed and do not follow kArmDeg.
    const double lx = poleX + 1.9 * l;
    Line(dc, proj, Front(lx, 7.56), Front(poleX + 3.9 * l, 7.56));
    Line(dc, proj, Front(lx, 7.56), Front(poleX + 3.78 * l, 8.244));
    // Four points at a radius of 1.95 m about the reference point approximate the tilt's arc.
    const CVector3D arc[] = {Front(poleX + 3.85 * l, 7.56), Front(poleX + 3.835 * l, 7.798),
                             Front(poleX + 3.792 * l, 8.032), Front(poleX + 3.732 * l, 8.227)};
    for (int i = 0; i + 1 < 4; ++i)
        Line(dc, proj, arc[i], arc[i + 1]);
    DrawArrowHead(dc, proj, arc[0], arc[3]);
    DrawArrowHead(dc, proj, arc[3], arc[0]);
    DrawCaption(dc, proj, 4, Front(poleX + 4.05 * l - 0.15, 8.25));
    {
        CPen dashed(PS_DASH, 0, RGB(0, 0, 0));
        dc->SelectObject(&dashed);
        Line(dc, proj, Front(lx, 7.56), Front(lx, -0.5));
        // The dashed pen must be deselected before the block ends and destroys it.
        dc->SelectObject(&thin);
    }
    // Overhang from the carriageway edge to the reference point: a left pole at -6 on a single
    // road gives -4.1 against -5.25, so 1.15 m.
    DrawDimension(dc, proj, Front(lx, -0.45), Front(edgeX, -0.45));
    DrawCaption(dc, proj, 5, Front((lx + edgeX) / 2 - 0.15, -0.1));
    DrawDimension(dc, proj, Front(poleX + 3.1 * l, 7.56), Front(poleX + 3.1 * l, 0.1));
    DrawCaption(dc, proj, 6, Front(poleX + 3.3 * l - 0.15, 4.0));
    dc->SelectObject(oldPen);
}
