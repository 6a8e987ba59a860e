#include "drawing/result_regions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/numbers.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_preview_dc.h"
#include "drawing/view_projection.h"
#include "model/grid.h"
#include "model/shape.h"
#include "platform/preview_dc.h"

namespace {

// Segments of a full circle for sector outlines.
constexpr int kSectorSegments = 72;
// Half the side of the square a single point cuts out, metres.
constexpr double kPointHalfSide = 0.01;

using Outline = std::vector<CVector2D>;

// The outline in the shape's own frame turned and moved into the grid frame.
Outline PlaceOutline(const CShape& shape, const Outline& own) {
    const double c = std::cos(shape.GetRotation()), s = std::sin(shape.GetRotation());
    Outline out;
    for (const CVector2D& p : own)
        out.emplace_back(static_cast<float>(shape.GetOrigin().x + p.x * c - p.y * s),
                         static_cast<float>(shape.GetOrigin().y + p.y * c + p.x * s));
    return out;
}

Outline Sector(double radius, double angle) {
    Outline out{{0.0f, 0.0f}};
    const int steps = std::max(1, static_cast<int>(std::ceil(angle / (2.0 * kPi) * kSectorSegments)));
    for (int k = 0; k <= steps; ++k) {
        const double t = angle * k / steps;
        out.emplace_back(static_cast<float>(radius * std::cos(t)),
                         static_cast<float>(radius * std::sin(t)));
    }
    return out;
}

// The grid-frame outlines the shape covers (without mirror copies) and
// whether they are holes in a covering area (outbound shapes).
struct ShapeOutlines {
    std::vector<Outline> covered;
    std::vector<Outline> holes;
};

ShapeOutlines OutlinesOf(const CShape& shape, double gridReach) {
    ShapeOutlines out;
    switch (static_cast<ShapeKind>(shape.GetKind())) {
    case ShapeKind::Points: {
        const CListD3& points = shape.GetPoints().GetPoints();
        const auto h = static_cast<float>(kPointHalfSide);
        for (int32_t i = 0; i < points.GetCount(); ++i) {
            const CVector3D q = points.GetAt(i);
            out.covered.push_back(
                {{q.x - h, q.y - h}, {q.x + h, q.y - h}, {q.x + h, q.y + h}, {q.x - h, q.y + h}});
        }
        break;
    }
    case ShapeKind::Rectangle: {
        const float w = shape.GetWidth(), l = shape.GetLength();
        out.covered.push_back(PlaceOutline(shape, {{0, 0}, {w, 0}, {w, l}, {0, l}}));
        break;
    }
    case ShapeKind::Arc:
        if (shape.GetOutbound()) {
            // Beyond the radius inside the sector's angle: a sector reaching
            // past the whole grid less the sector itself.
            const double far = std::max<double>(gridReach, shape.GetRadius()) * 2.0 + 1.0;
            out.covered.push_back(PlaceOutline(shape, Sector(far, shape.GetAngle())));
            out.holes.push_back(PlaceOutline(shape, Sector(shape.GetRadius(), shape.GetAngle())));
        } else {
            out.covered.push_back(PlaceOutline(shape, Sector(shape.GetRadius(), shape.GetAngle())));
        }
        break;
    case ShapeKind::Polygon: {
        Outline own;
        const CListD3& points = shape.GetPoints().GetPoints();
        for (int32_t i = 0; i < points.GetCount(); ++i)
            own.emplace_back(points.GetAt(i).x, points.GetAt(i).y);
        if (own.size() < 3)
            break;
        if (shape.GetOutbound()) {
            const auto r = static_cast<float>(gridReach * 2.0 + 1.0);
            const CVector2D o = shape.GetOrigin();
            out.covered.push_back(
                {{o.x - r, o.y - r}, {o.x + r, o.y - r}, {o.x + r, o.y + r}, {o.x - r, o.y + r}});
            out.holes.push_back(PlaceOutline(shape, own));
        } else {
            out.covered.push_back(PlaceOutline(shape, own));
        }
        break;
    }
    }
    return out;
}

// The outline mirrored as the shape's symmetry asks: k = 0 the outline
// itself, 1 about x, 2 about y, 3 about both.
Outline Mirrored(const Outline& outline, const CShape& shape, int k) {
    Outline out = outline;
    const CVector2D& o = shape.GetSymmetryOrigin();
    for (CVector2D& p : out) {
        if (k & 1)
            p.x = 2.0f * o.x - p.x;
        if (k & 2)
            p.y = 2.0f * o.y - p.y;
    }
    return out;
}

// The outline as a polygon region in logical and in device units, cut at
// the near plane of a perspective view; false when nothing of it lies in
// front of the eye.
bool OutlineRegions(const Outline& outline, const CGrid& grid, CDC* dc,
                    const CViewProjection& proj, CRgn& logical, CRgn& device) {
    std::vector<CVector3D> world;
    for (const CVector2D& p : outline)
        world.push_back(grid.GetFrame().ToWorld(CVector3D(p.x, p.y, 0.0f)));
    std::vector<CPoint> points;
    ProjectPolygon(world, proj, points);
    if (points.size() < 3)
        return false;
    logical.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
    dc->LPtoDP(points.data(), static_cast<int>(points.size()));
    device.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
    return true;
}

void CombineInto(CRgn& target, CRgn& part, int mode) { target.CombineRgn(&target, &part, mode); }

} // namespace

ResultCorners::ResultCorners(const CCalc& calc)
    : a(calc.GetCornerA()), b(calc.GetCornerB()), c(calc.GetCornerC()), d(calc.GetCornerD()) {}

void GridResultExtent3D(const CCalc& calc, CVector3D& first, CVector3D& second,
                        const CViewProjection& proj) {
    const ResultCorners k(calc);
    for (const CVector3D& p : {k.a, k.b, k.c, k.d})
        GrowBox3D(first, second, proj.ToView(p));
}

void GridResultExtent2D(const CCalc& calc, CRect& extent, const CViewProjection& proj) {
    const ResultCorners k(calc);
    for (const CVector3D& p : {k.a, k.b, k.c, k.d}) {
        CPoint q;
        if (proj.ProjectPoint(p, q))
            GrowRect2D(extent, q);
    }
}

void EnsureIsoLines(CCalc& calc) {
    if (!calc.GetPlotDataValid() || calc.GetIsoLines() == nullptr)
        calc.UpdatePlotData(1, 0);
}

void ProjectPolygon(const std::vector<CVector3D>& world, const CViewProjection& proj,
                    std::vector<CPoint>& out) {
    out.clear();
    const auto emit = [&](const CVector3D& p) {
        CPoint q;
        if (proj.ProjectPoint(p, q))
            out.push_back(q);
    };
    if (!proj.IsPerspective()) {
        for (const CVector3D& p : world)
            emit(p);
        return;
    }
    // Cut a hair in front of the near plane so that the cut points project.
    const double plane = kNearPlaneZ * 1.001;
    const std::size_t n = world.size();
    for (std::size_t k = 0; k < n; ++k) {
        const CVector3D& a = world[k];
        const CVector3D& b = world[(k + 1) % n];
        const double za = proj.ToView(a).z, zb = proj.ToView(b).z;
        const bool inA = za <= plane, inB = zb <= plane;
        if (inA)
            emit(a);
        if (inA != inB) {
            const auto t = static_cast<float>((plane - za) / (zb - za));
            emit(a + (b - a) * t);
        }
    }
}

int IsColorDevice(CDC* dc) {
    const int colors = dc->GetDeviceCaps(NUMCOLORS);
    return colors == -1 || colors > 2;
}

void CreateResultFont(CFont& font, int height, int escapement) {
    font.CreateFont(height, 0, escapement, 0, 300, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS,
                    CLIP_LH_ANGLES, PROOF_QUALITY, 36, "Arial");
}

CString FormatLevel(float level) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(level));
    CString out = text;
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

void AddShapeCutOuts(const CShape& shape, const CGrid& grid, CDC* dc, const CViewProjection& proj,
                     CRgn& logical, CRgn& device) {
    CVector3D ga, gb, gc, gd;
    grid.GetCorners(ga, gb, gc, gd);
    const double reach = (gb - ga).Length() + (gc - ga).Length() +
                         std::hypot(shape.GetOrigin().x, shape.GetOrigin().y);
    const ShapeOutlines outlines = OutlinesOf(shape, reach);
    const int symmetry = shape.GetSymmetry();
    for (int k = 0; k < 4; ++k) {
        // Copy k exists when the symmetry holds each of its mirror axes.
        if ((k & symmetry) != k)
            continue;
        CRgn shapeLogical, shapeDevice;
        shapeLogical.CreateRectRgn(0, 0, 0, 0);
        shapeDevice.CreateRectRgn(0, 0, 0, 0);
        for (const Outline& o : outlines.covered) {
            CRgn l, d;
            if (OutlineRegions(Mirrored(o, shape, k), grid, dc, proj, l, d)) {
                CombineInto(shapeLogical, l, RGN_OR);
                CombineInto(shapeDevice, d, RGN_OR);
            }
        }
        for (const Outline& o : outlines.holes) {
            CRgn l, d;
            if (OutlineRegions(Mirrored(o, shape, k), grid, dc, proj, l, d)) {
                CombineInto(shapeLogical, l, RGN_DIFF);
                CombineInto(shapeDevice, d, RGN_DIFF);
            }
        }
        CombineInto(logical, shapeLogical, RGN_OR);
        CombineInto(device, shapeDevice, RGN_OR);
    }
}

CResultRegions::CResultRegions(const CCalc& calc, CDC* dc, const CViewProjection& proj) {
    CRgn shapesLogical, shapesDevice;
    shapesLogical.CreateRectRgn(0, 0, 0, 0);
    shapesDevice.CreateRectRgn(0, 0, 0, 0);
    if (const CGrid* grid = calc.GetDefinition().GetGrid()) {
        for (int16_t i = 0; i < grid->GetShapes().GetCount(); ++i) {
            const CShape* shape = grid->GetShape(i);
            if (shape != nullptr && shape->GetActive())
                AddShapeCutOuts(*shape, *grid, dc, proj, shapesLogical, shapesDevice);
        }
    }
    // The bounding rectangle of the projected corners; where the grid passes
    // behind the eye, of its outline cut at the near plane.
    const ResultCorners k(calc);
    std::vector<CPoint> outline;
    ProjectPolygon({k.a, k.b, k.d, k.c}, proj, outline);
    CRect rect(0, 0, 0, 0);
    for (std::size_t n = 0; n < outline.size(); ++n) {
        const CPoint& q = outline[n];
        if (n == 0)
            rect = CRect(q.x, q.y, q.x, q.y);
        rect.left = std::min<int>(rect.left, q.x);
        rect.right = std::max<int>(rect.right, q.x);
        rect.top = std::min<int>(rect.top, q.y);
        rect.bottom = std::max<int>(rect.bottom, q.y);
    }
    CPoint corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    dc->LPtoDP(corners, 2);
    CRect deviceRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    if (dc->IsPrinting() && dc->IsKindOf(RUNTIME_CLASS(CPreviewDC))) {
        // A print preview clips in the pixels of its window.
        COrvPreviewDC preview;
        preview.CopyFrom(static_cast<const CPreviewDC*>(dc));
        preview.MapRectToScreen(&deviceRect);
        const CPoint origin = dc->GetViewportOrg();
        shapesDevice.OffsetRgn(origin.x, origin.y);
        deviceRect.OffsetRect(origin.x, origin.y);
    }
    m_frame.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    m_frame.CombineRgn(&m_frame, &shapesLogical, RGN_DIFF);
    m_clip.CreateRectRgnIndirect(&deviceRect);
    m_clip.CombineRgn(&m_clip, &shapesDevice, RGN_DIFF);
}

void CResultRegions::DrawFrame(CDC* dc, const CViewProjection& proj) {
    CBrush black(RGB(0, 0, 0));
    const int border = proj.GetPenWidth(dc) + 1;
    dc->FrameRgn(&m_frame, &black, border, border);
}
