//-----------------------------------------------------------------------------
// The shape's drawing object and the cut-out regions.
//-----------------------------------------------------------------------------
#include "drawing/draw_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "drawing/view_projection.h"
#include "model/grid.h"
#include "model/shape.h"
#include "platform/preview_dc.h"
#include "platform/rgn.h"

namespace {

// Half the side of the square around a point of a point-list shape, metres
// in the grid's frame.
constexpr float kPointHalfSide = 0.05f;
// The radial lines of an arc covering its outside run out this far, metres.
constexpr float kOutsideReach = 100000.0f;
// The outer arc of an outside region lies this many times beyond the
// farthest grid corner.
constexpr float kOutsideArcFactor = 1.5f;

// What a copy adds to the clip regions: nothing, the area of its polygon, or the grid's rectangle
// less that polygon.
enum class RegionKind { None, Polygon, Outside };

// Projects the polygon of world points, cut at the near plane where a
// perspective view has part of it behind the eye, in logical and in device
// units (a print preview's in the pixels of its window); false when fewer
// than three points lie in front.
bool ProjectRegionPoints(const CListD3& polygon, CDC* dc, const CViewProjection& proj,
                         std::vector<CPoint>& logical, std::vector<CPoint>& device) {
    std::vector<CVector3D> world;
    for (int i = 0; i < polygon.GetCount(); ++i)
        world.push_back(polygon.GetAt(i));
    ProjectPolygon(world, proj, logical);
    if (logical.size() < 3)
        return false;
    // LPtoDP converts in place, so it works on a copy and the logical points stay as they are.
    device = logical;
    dc->LPtoDP(device.data(), static_cast<int>(device.size()));
    // On a preview LPtoDP yields the printer's pixels, which need a second conversion to those of
    // the preview window.
    if (dc->IsKindOf(RUNTIME_CLASS(CPreviewDC))) {
        const auto* preview = static_cast<const CPreviewDC*>(dc);
        for (CPoint& p : device)
            preview->PrinterDPtoScreenDP(&p);
    }
    return true;
}

// The target serves as source and destination, which CombineRgn allows, but it must already hold a
// created region.
void OrInto(CRgn& target, CRgn& part) {
    target.CombineRgn(&target, &part, RGN_OR);
}

} // namespace

// The lines and polygon corners are world points. The extent is kept apart from the lines because
// the radial lines of an outside arc run far beyond what a view should be fitted to.
struct CDrawShapeObj::Outline {
    std::vector<std::pair<CVector3D, CVector3D>> lines;
    std::vector<CVector3D> extent;
    RegionKind region = RegionKind::None;
    CListD3 polygon;
};

void AddPolygonRegion(const CListD3& polygon, CRgn& logical, CRgn& device, CDC* dc,
                      const CViewProjection* proj) {
    std::vector<CPoint> lp, dp;
    if (!ProjectRegionPoints(polygon, dc, *proj, lp, dp))
        return;
    // Nothing is touched before this point, so a polygon that cannot be projected leaves both
    // regions unchanged. WINDING fills the outline whichever way round it runs, and mirroring can
    // reverse that direction.
    CRgn part;
    part.CreatePolygonRgn(lp.data(), static_cast<int>(lp.size()), WINDING);
    OrInto(logical, part);
    CRgn devicePart;
    devicePart.CreatePolygonRgn(dp.data(), static_cast<int>(dp.size()), WINDING);
    OrInto(device, devicePart);
}

// Shape and grid are held by pointer and read again whenever the copies are built, so both must
// outlive this object.
CDrawShapeObj::CDrawShapeObj(const CShape* shape, const CGrid* grid, int includeInFit,
                             COLORREF color)
    : CDrawObj(includeInFit, color), m_shape(shape), m_grid(grid) {}

void CDrawShapeObj::AddOutsideRegion(const CListD3& polygon, CRgn& logical, CRgn& device, CDC* dc,
                                     const CViewProjection* proj) const {
    CVector3D a, b, c, d;
    m_grid->GetCorners(a, b, c, d);
    // D stands before C so that the outline runs round the grid; in the order A, B, C, D it would
    // cross itself.
    const CVector3D corners[4] = {a, b, d, c};
    std::vector<CPoint> rectL, rectD, polyL, polyD;
    if (!ProjectRegionPoints(CListD3(corners, 4), dc, *proj, rectL, rectD))
        return;
    // With no polygon in front of the eye there is nothing to take away, and the grid's whole
    // rectangle is added.
    const bool hasPolygon = ProjectRegionPoints(polygon, dc, *proj, polyL, polyD);
    auto add = [hasPolygon](CRgn& target, std::vector<CPoint>& rect, std::vector<CPoint>& poly) {
        CRgn outside;
        outside.CreatePolygonRgn(rect.data(), static_cast<int>(rect.size()), WINDING);
        if (hasPolygon) {
            CRgn inside;
            inside.CreatePolygonRgn(poly.data(), static_cast<int>(poly.size()), WINDING);
            // The difference is formed in a local region first. Subtracting from the target itself
            // would also remove areas that earlier shapes or copies had put there.
            outside.CombineRgn(&outside, &inside, RGN_DIFF);
        }
        OrInto(target, outside);
    };
    add(logical, rectL, polyL);
    add(device, rectD, polyD);
}

// Builds one outline per mirror copy, the common source for drawing, extents and clip regions, so
// that these agree. A point goes from the shape's own frame to the grid's, is mirrored there and
// then goes to the world. The result is made anew on each call because the fineness of arcs
// depends on the view.
void CDrawShapeObj::BuildCopies(const CViewProjection& proj, std::vector<Outline>& copies) const {
    copies.clear();
    const CPlacement& gridFrame = m_grid->GetFrame();
    // A point of the shape's own frame in the grid's frame, as the coverage
    // test takes it back (a point list's points stand in the grid's frame).
    auto toGrid = [&](float x, float y) {
        const CVector2D g = m_shape->OwnToGrid({x, y});
        return CVector3D(g.x, g.y, 0.0f);
    };
    const CVector3D worldCentre = gridFrame.ToWorld(toGrid(0, 0));
    const float sizeX = m_shape->GetWidth(), sizeY = m_shape->GetLength();
    const float radius = m_shape->GetRadius();
    const double sweep = m_shape->GetAngle();
    const bool outside = m_shape->GetOutbound() != 0;

    // Arc points in the shape's frame: the polygon is made at the shape's
    // world centre so that its fineness suits the view.
    auto arcLocal = [&](float r) {
        CListD3 world;
        ArcPolygon(world, CPlacement(worldCentre), r, 0.0, sweep, proj);
        std::vector<CVector3D> local;
        // Taking the centre off leaves offsets that serve as x and y in the shape's own frame,
        // ready to pass through world() for each copy.
        for (int i = 0; i < world.GetCount(); ++i)
            local.push_back(world.GetAt(i) - worldCentre);
        return local;
    };
    // The arcs are worked out once, before the loop, since the copies differ only in the mirroring
    // applied afterwards.
    std::vector<CVector3D> arc, outerArc;
    if (m_shape->GetKind() == static_cast<int16_t>(ShapeKind::Arc)) {
        arc = arcLocal(radius);
        if (outside) {
            CVector3D c[4];
            m_grid->GetCorners(c[0], c[1], c[2], c[3]);
            float farthest = 0.0f;
            for (const CVector3D& corner : c)
                farthest = std::max(farthest, (corner - worldCentre).Length());
            // A farthest corner at 10 m puts the outer arc at 15 m. The surplus leaves room for
            // the chords of the polygon, which run inside the true circle.
            outerArc = arcLocal(kOutsideArcFactor * farthest);
        }
    }
    const CListD3& points = m_shape->GetPoints().GetPoints();

    for (const MirrorCopy& copy : m_shape->GetMirrorCopies()) {
        // The mirroring works in the grid's frame, so it must come after toGrid and before
        // ToWorld.
        auto world = [&](float x, float y) { return gridFrame.ToWorld(copy.Apply(toGrid(x, y))); };
        Outline o;
        // Joins the last point to the first as well; an empty list adds no line.
        auto addClosed = [&o](const std::vector<CVector3D>& p) {
            for (std::size_t k = 0; k < p.size(); ++k)
                o.lines.emplace_back(p[k], p[(k + 1) % p.size()]);
        };
        switch (m_shape->GetKind()) {
        case static_cast<int16_t>(ShapeKind::Points):
            // A square around each point in the grid's plane, so that a
            // wall grid shows it as it shows a floor grid's.
            for (int i = 0; i < points.GetCount(); ++i) {
                // The point is mirrored first and the square laid around it afterwards, so in each
                // copy the square keeps its 0.1 m sides parallel to the grid's axes. The region
                // stays None: point lists are drawn but add nothing to the clip regions.
                const CVector3D p = copy.Apply(toGrid(points.GetAt(i).x, points.GetAt(i).y));
                const float h = kPointHalfSide;
                std::vector<CVector3D> square;
                for (const CVector3D& corner : {CVector3D(-h, -h, 0), CVector3D(h, -h, 0),
                                                CVector3D(h, h, 0), CVector3D(-h, h, 0)})
                    square.push_back(gridFrame.ToWorld(p + corner));
                addClosed(square);
                o.extent.insert(o.extent.end(), square.begin(), square.end());
            }
            break;
        case static_cast<int16_t>(ShapeKind::Rectangle): {
            // The rectangle starts at the shape's own origin, which is a corner and not the
            // middle.
            const std::vector<CVector3D> corners = {world(0, 0), world(0, sizeY),
                                                    world(sizeX, sizeY), world(sizeX, 0)};
            addClosed(corners);
            o.extent = corners;
            o.region = RegionKind::Polygon;
            o.polygon.AddPoints(corners.data(), 4);
            break;
        }
        case static_cast<int16_t>(ShapeKind::Arc): {
            std::vector<CVector3D> w;
            for (const CVector3D& p : arc)
                w.push_back(world(p.x, p.y));
            // The arc stays open; its ends are closed by the radial lines below. Writing the test
            // as k + 1 < size keeps an empty list from wrapping the unsigned size round.
            for (std::size_t k = 0; k + 1 < w.size(); ++k)
                o.lines.emplace_back(w[k], w[k + 1]);
            // The radial lines run from the centre to the arc for an inside shape, and from the
            // arc outwards for an outside one.
            const float from = outside ? radius : 0.0f, to = outside ? kOutsideReach : radius;
            for (double angle : {0.0, sweep}) {
                const float c = float(std::cos(angle)), s = float(std::sin(angle));
                o.lines.emplace_back(world(from * c, from * s), world(to * c, to * s));
            }
            // Only the arc's points, and for an inside shape its centre, count for the extent; the
            // far ends of the radial lines are left out.
            o.extent = w;
            o.region = RegionKind::Polygon;
            o.polygon.AddPoints(w.data(), static_cast<int>(w.size()));
            // The centre closes the arc's points to a sector.
            if (!outside) {
                o.extent.push_back(world(0, 0));
                o.polygon.Add(world(0, 0));
            } else {
                // The outer arc is added backwards so that the outline does not cross itself: with
                // a sweep of 90 degrees it goes from 0 to 90 along the inner arc and returns from
                // 90 to 0 along the outer one.
                for (auto it = outerArc.rbegin(); it != outerArc.rend(); ++it)
                    o.polygon.Add(world(it->x, it->y));
            }
            break;
        }
        case static_cast<int16_t>(ShapeKind::Polygon): {
            std::vector<CVector3D> w;
            for (int i = 0; i < points.GetCount(); ++i)
                w.push_back(world(points.GetAt(i).x, points.GetAt(i).y));
            // A single point would give a line from itself to itself.
            if (w.size() >= 2)
                addClosed(w);
            o.extent = w;
            // An outside polygon keeps its own corners here; AddOutsideRegion later takes them out
            // of the grid's rectangle.
            o.region = outside ? RegionKind::Outside : RegionKind::Polygon;
            o.polygon.AddPoints(w.data(), static_cast<int>(w.size()));
            break;
        }
        // The kind is the same for each copy, so an unknown one returns on the first pass with the
        // list still empty: nothing is drawn, measured or cut out.
        default:
            return;
        }
        copies.push_back(std::move(o));
    }
}

void CDrawShapeObj::Draw(CDC* dc, CViewProjection* proj) {
    std::vector<Outline> copies;
    BuildCopies(*proj, copies);
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    // DrawClippedLine needs somewhere to put its end points; they are not used here.
    CPoint out[2];
    for (const Outline& o : copies)
        for (const auto& [a, b] : o.lines)
            proj->DrawClippedLine(a, b, out, dc);
}

void CDrawShapeObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    std::vector<Outline> copies;
    BuildCopies(*proj, copies);
    // The points are turned into view coordinates first, so the box lies along the view's axes and
    // not the world's.
    for (const Outline& o : copies)
        for (const CVector3D& p : o.extent)
            GrowBox3D(first, second, proj->ToView(p));
}

void CDrawShapeObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    std::vector<Outline> copies;
    BuildCopies(*proj, copies);
    for (const Outline& o : copies)
        GrowRect2DByPoints(extent, CListD3(o.extent.data(), static_cast<int>(o.extent.size())),
                           *proj);
}

// Neither region is cleared first, so a caller can gather the areas of several shapes in the same
// pair.
void CDrawShapeObj::AddCutOutRegions(CRgn& logical, CRgn& device, CDC* dc,
                                     const CViewProjection* proj) const {
    std::vector<Outline> copies;
    BuildCopies(*proj, copies);
    for (const Outline& o : copies) {
        if (o.region == RegionKind::Polygon)
            AddPolygonRegion(o.polygon, logical, device, dc, proj);
        else if (o.region == RegionKind::Outside)
            AddOutsideRegion(o.polygon, logical, device, dc, proj);
    }
}
