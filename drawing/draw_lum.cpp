//-----------------------------------------------------------------------------
// The luminaire's drawing object: bodies, orientation marks, type letters,
// extents, picking and handles.
//-----------------------------------------------------------------------------
#include "drawing/draw_lum.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/project_draw_helpers.h"
#include "drawing/view_projection.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"

namespace {

// Plan area of a circle per diameter squared (pi / 4).
constexpr double kCircleAreaPerDiameter2 = kPi / 4;
// The marker of a type without shapes: an ellipse from (x - 3, y + 4) to
// (x + 4, y - 3), logical units.
constexpr int kMarkerLow = 3;
// One unit more to the right and up than to the left and down, so a point at (100, 200) gives the
// edges 97 and 104 across, 204 and 197 up.
constexpr int kMarkerHigh = 4;
// Label height: the view's width plus height over this, at least 8 units.
constexpr int kLabelDivisor = 150;
// The minimum takes over once width plus height drops below 1200 units (8 x 150).
constexpr int kLabelMinHeight = 8;

void PlanAreaAndHeight(const CLumShape& s, double& area, float& height) {
    switch (s.kind) {
    case kShapeSphere:
        area = kCircleAreaPerDiameter2 * s.length[0] * s.length[0];
        height = s.length[0];
        break;
    case kShapeCylinder:
        area = kCircleAreaPerDiameter2 * s.length[0] * s.length[0];
        height = s.length[1];
        break;
    case kShapeBox:
        area = double(s.length[0]) * s.length[1];
        height = s.length[2];
        break;
    default:
        area = 0.0;
        height = 0.0f;
    }
}

// The marker rectangle of a type without shapes around the logical point.
CRect MarkerRect(CPoint p) {
    // The larger y goes into the top because logical y points up here; code that needs ordered
    // edges has to sort them first.
    return {p.x - kMarkerLow, p.y + kMarkerHigh, p.x + kMarkerHigh, p.y - kMarkerLow};
}

// The orientation mark: down the body's side at local minus y.
void DrawSideMark(CDC* dc, const CViewProjection& proj, const CPlacement& frame, float r, float h) {
    CPoint out[2];
    // The mark runs from the axis to the rim at height h, then down to the level of the frame's
    // origin. Both points go through the frame, so the mark turns and tilts with the body.
    const CVector3D top = frame.ToWorld({0, 0, h}), side = frame.ToWorld({0, -r, h});
    proj.DrawClippedLine(top, side, out, dc);
    proj.DrawClippedLine(side, frame.ToWorld({0, -r, 0}), out, dc);
}

// The primitive of a cylinder or box body at the frame (a box's corners
// go to the caller's array, which must outlive it); null for other kinds.
std::unique_ptr<CDrawObj> BodyPrimitive(const CPlacement& frame, const CLumShape& body,
                                        CVector3D corners[8], COLORREF color) {
    if (body.kind == kShapeCylinder)
        return std::make_unique<CDrawCylinderObj>(
            frame.GetPosition(), body.length[0] / 2, body.length[1], float(frame.GetRot()),
            float(frame.GetTilt90()), float(frame.GetTilt0()), 1, color);
    if (body.kind == kShapeBox) {
        // The corners have to be filled before the block is built on them.
        CDrawLumObj::GetBoxCorners(frame, body, corners);
        return std::make_unique<CDrawBlockObj>(corners, 1, color);
    }
    // Null stands both for a sphere and for no shape, so callers test the kind again to tell the
    // two apart.
    return nullptr;
}

} // namespace

// The luminaire is held by plain pointer and used without a null test, so it must exist and
// outlive this object. A zero orientation draws no mark and a zero label no letter.
CDrawLumObj::CDrawLumObj(const CLum* lum, int orientation, char label, int includeInFit,
                         COLORREF color)
    : CDrawObj(includeInFit, color), m_lum(lum), m_orientation(orientation), m_label(label) {}

// The kind and plan size come from one shape, the height from whichever is taller. A 0.6 x 0.6 x
// 0.1 housing box (area 0.36) with a luminous cylinder 0.5 wide and 0.12 high (area about 0.196)
// stays a box and becomes 0.12 high. The housing wins when the areas are equal.
CLumShape CDrawLumObj::GetBodyShape(const CLumShape& housing, const CLumShape& luminous) {
    double housingArea = 0.0, luminousArea = 0.0;
    float housingHeight = 0.0f, luminousHeight = 0.0f;
    PlanAreaAndHeight(housing, housingArea, housingHeight);
    PlanAreaAndHeight(luminous, luminousArea, luminousHeight);
    CLumShape body = luminousArea > housingArea ? luminous : housing;
    const float height = std::max(housingHeight, luminousHeight);
    // The height sits in a different element for each kind. A sphere is left alone, since its only
    // size is the diameter.
    if (body.kind == kShapeCylinder)
        body.length[1] = height;
    else if (body.kind == kShapeBox)
        body.length[2] = height;
    return body;
}

void CDrawLumObj::GetBoxCorners(const CPlacement& frame, const CLumShape& body,
                                CVector3D corners[8]) {
    const float a = body.length[0] / 2, b = body.length[1] / 2, h = body.length[2];
    // The signs go round the rectangle, (-a, -b), (a, -b), (a, b), (-a, b), so successive corners
    // are neighbours, and corner k + 4 lies above corner k along the body's own axis.
    const float xs[4] = {-a, a, a, -a}, ys[4] = {-b, -b, b, b};
    for (int k = 0; k < 4; ++k) {
        corners[k] = frame.ToWorld({xs[k], ys[k], 0});
        corners[k + 4] = frame.ToWorld({xs[k], ys[k], h});
    }
}

// Drawing, both extents, picking and the handles all ask this first, so a luminaire with no
// quantity drops out of them together.
bool CDrawLumObj::IsShown() const {
    return m_lum->GetQuantity() > 0;
}

CLumShape CDrawLumObj::Body() const {
    const CLumType* type = m_lum->GetLumType();
    // Without a type or its photometric data there is nothing to measure, and the caller gets a
    // default shape. The test also protects the use of the data pointer below.
    if (!type || !type->HasLumDat())
        return {};
    const CLumDat* dat = type->GetLumDat();
    return GetBodyShape(dat->GetGeometry(), dat->GetOpticalShape());
}

void CDrawLumObj::Draw(CDC* dc, CViewProjection* proj) {
    if (!IsShown())
        return;
    // The placements share one type, so the body is worked out once and only the frame changes in
    // the loop.
    const CLumShape body = Body();
    {
        // The enclosing braces end this pen's lifetime before the selection handles are drawn.
        CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
        for (int i = 0; i < m_lum->GetPlacementCount(); ++i) {
            const CPlacement frame = m_lum->GetBodyFrame(i);
            const CVector3D& position = frame.GetPosition();
            // Declared before the primitive so that it is destroyed after it; a block may still
            // refer to these corners while it draws.
            CVector3D corners[8];
            if (auto primitive = BodyPrimitive(frame, body, corners, m_color)) {
                primitive->Draw(dc, proj);
                // The mark lies at half the body's size along local y: the radius for a cylinder,
                // half of length[1] for a box.
                if (m_orientation && body.kind == kShapeCylinder)
                    DrawSideMark(dc, *proj, frame, body.length[0] / 2, body.length[1]);
                else if (m_orientation)
                    DrawSideMark(dc, *proj, frame, body.length[1] / 2, body.length[2]);
            } else if (body.kind == kShapeSphere) {
                const float r = body.length[0] / 2;
                CListD3 outline;
                // The outline depends on the projection, so it is computed anew at each drawing.
                SphereOutline(outline, position, r, *proj);
                CDrawPolyLineObj(outline, 1, 1, m_color).Draw(dc, proj);
                if (m_orientation) {
                    // A half circle in the plane of the body's axis and its
                    // y axis, from its bottom over its local minus y side to
                    // its top: the body frame turned a quarter about its own
                    // y axis and half about the new z, inside its angles.
                    CPlacement half =
                        frame.OrientationToWorld(CPlacement(CVector3D(), 0.0, kPi / 2, 0.0, kPi));
                    // The turn was composed from a zero position, so the sphere's centre has to be
                    // set before the arc is computed.
                    half.SetPosition(position, kAimTilt90);
                    CListD3 arc;
                    ArcPolygon(arc, half, r, 0.0, kPi, *proj);
                    CDrawPolyLineObj(arc, 0, 1, m_color).Draw(dc, proj);
                }
            } else {
                CPoint p;
                if (proj->ProjectPoint(position, p)) {
                    const CRect r = MarkerRect(p);
                    // The marker's top is above its bottom, so the edges are sorted for the
                    // visibility test: 97, 197, 104, 204 for the point (100, 200).
                    const CRect visible(std::min(r.left, r.right), std::min(r.top, r.bottom),
                                        std::max(r.left, r.right), std::max(r.top, r.bottom));
                    if (dc->RectVisible(&visible)) {
                        // The hollow brush leaves the drawing inside the ellipse uncovered; the
                        // previous brush is put back straight afterwards.
                        CGdiObject* old = dc->SelectStockObject(HOLLOW_BRUSH);
                        dc->Ellipse(r.left, r.top, r.right, r.bottom);
                        dc->SelectObject(old);
                    }
                }
            }
            // Not while a drag redraws the luminaire inverted: the letter
            // would not erase cleanly.
            if (m_label && dc->GetROP2() != R2_NOTXORPEN)
                DrawLabel(dc, proj, i);
        }
    }
    if (m_selected)
        OnSelectionChanged(dc, proj);
}

// Writes the letter centred on the placement's own position, and nothing when that point does not
// project or is clipped away.
void CDrawLumObj::DrawLabel(CDC* dc, CViewProjection* proj, int i) const {
    CPoint p;
    if (!proj->ProjectPoint(m_lum->GetPosition(i), p) || !dc->PtVisible(p.x, p.y))
        return;
    const CRect view = proj->GetDeviceRect(dc);
    // Absolute values, because the device rectangle may have a negative width or height. A view of
    // 1200 x 900 gives 2100 / 150 = 14 units.
    const int height = std::max((std::abs(view.Width()) + std::abs(view.Height())) / kLabelDivisor,
                                kLabelMinHeight);
    CSelectedTextFont font(dc, height, FW_LIGHT, GetColor(dc));
    DrawCentredText(dc, p, std::string(1, m_label));
}

// Works in view coordinates: a sphere adds its centre with the radius around it, a type without
// shapes only its position. A hidden luminaire leaves the box as it was.
void CDrawLumObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    if (!IsShown())
        return;
    const CLumShape body = Body();
    for (int i = 0; i < m_lum->GetPlacementCount(); ++i) {
        const CPlacement frame = m_lum->GetBodyFrame(i);
        CVector3D corners[8];
        if (auto primitive = BodyPrimitive(frame, body, corners, m_color))
            primitive->GetExtent3D(first, second, proj);
        else if (body.kind == kShapeSphere)
            GrowBox3DAround(first, second, proj->ToView(frame.GetPosition()), body.length[0] / 2);
        else
            GrowBox3D(first, second, proj->ToView(frame.GetPosition()));
    }
}

// Both GetExtent2D and HitTest measure bodies through this, so the picked area agrees with the
// reported extent. The rectangle only grows, and a position that does not project leaves it
// unchanged.
void CDrawLumObj::GrowRectByPlacement(CRect& extent, int i, CViewProjection* proj) const {
    const CLumShape body = Body();
    const CPlacement frame = m_lum->GetBodyFrame(i);
    CVector3D corners[8];
    CPoint p;
    if (auto primitive = BodyPrimitive(frame, body, corners, m_color)) {
        primitive->GetExtent2D(extent, proj);
    } else if (body.kind == kShapeSphere) {
        CListD3 outline;
        SphereOutline(outline, frame.GetPosition(), body.length[0] / 2, *proj);
        GrowRect2DByPoints(extent, outline, *proj);
    } else if (proj->ProjectPoint(frame.GetPosition(), p)) {
        GrowRect2D(extent, p);
    }
}

void CDrawLumObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    if (!IsShown())
        return;
    for (int i = 0; i < m_lum->GetPlacementCount(); ++i)
        GrowRectByPlacement(extent, i, proj);
}

float CDrawLumObj::HitTest(CPoint point, CViewProjection* proj) {
    if (!IsShown())
        return kHitMiss;
    for (int i = 0; i < m_lum->GetPlacementCount(); ++i) {
        // Each placement starts from an empty rectangle, so a point between two bodies is not
        // taken as a hit on their common bounds.
        CRect r = kEmptyExtent2D;
        GrowRectByPlacement(r, i, proj);
        // The edges count as inside, and y points up, so bottom is the lower limit and top the
        // upper one.
        if (r.left <= point.x && point.x <= r.right && r.bottom <= point.y && point.y <= r.top)
            return 0.0f;
    }
    return kHitMiss;
}

void CDrawLumObj::OnSelectionChanged(CDC* dc, CViewProjection* proj) {
    if (!IsShown()) {
        // Handles left from an earlier selection are dropped once the quantity falls to zero.
        SetHandles(nullptr);
        return;
    }
    // The callback refuses a handle without a projection, for an index past the last placement, or
    // where the position does not project. The index is tested before GetPosition uses it.
    UpdatePlacementHandles(*this, m_lum->GetPlacementCount(), dc, [&](int i, CPoint& p) {
        return proj && i < m_lum->GetPlacementCount() &&
               proj->ProjectPoint(m_lum->GetPosition(i), p);
    });
}
