//-----------------------------------------------------------------------------
// The view projection: standard views, projection and clipping, fitting to
// the scene, navigation, drawing of an object array and hit testing.
//-----------------------------------------------------------------------------
#include "drawing/view_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/orv_preview_dc.h"
#include "platform/rgn.h"

namespace {

// Tolerance of angle comparisons when deriving the view type, radians.
constexpr double kAngleTolerance = 1e-6;
// Tilt0 of the 3-D view: 67.5 degrees down from the front view's level.
constexpr double kTilt3D = -3 * kPi / 8;
// Eye height of a perspective side view after a reset, metres.
constexpr double kEyeHeightM = 1.5;
// Perspective segments whose depths differ by less than this are left out
// when they cross the near plane (metres).
constexpr double kMinDepthDifference = 0.0001;
// Initial steps: pi / 16 per rotation key, 2^(1/4) per zoom key.
constexpr float kRotationStep = static_cast<float>(kPi / 16);
constexpr float kZoomStep = 1.18921f;
constexpr float kMinZoom = 0.001f;
constexpr float kMaxZoom = 1000.0f;
// The scene box before anything is added, metres (view coordinates).
constexpr float kEmptySceneM = 1000.0f;
// Margin added around the scene in x and y, metres.
constexpr float kSceneMarginM = 0.1f;
// Pan steps are 1/20 of the largest round size below the scene diagonal.
constexpr double kPanSizesM[] = {4, 10, 20, 40, 100, 200, 400, 1000, 2000, 4000};
// A scene with a 499.5 m diagonal takes the 400 m size, so one pan step is 400 x 0.05 = 20 m.
constexpr double kPanFraction = 0.05;
// Ruler bands in tenths of an inch: screen rulers 4, report rulers 6.
constexpr int kScreenRulerTenths = 4;
constexpr int kReportRulerTenths = 6;
// Smallest view (device units) that keeps a legend area beside the scene.
constexpr int kMinLegendViewWidth = 200;
constexpr int kMinLegendViewHeight = 150;
// Luminaires and aim arrows are picked closer than this, logical units.
constexpr float kPickDistance = 5.0f;
// Perspective scale of the fitting pass, logical units per unit of x/depth.
constexpr float kPerspectiveFitScale = 100.0f;
// Starting scale of a parallel fit, logical units per metre. FitPass divides it by the
// scene-to-view ratio, so it cancels out except for the truncation of the measured extent to whole
// units.
constexpr float kParallelFitScale = 10.0f;

// Angles are compared as plain numbers without wrapping at a full turn, so callers that accept pi
// must test -pi as well.
bool Near(double a, double b) {
    return std::fabs(a - b) < kAngleTolerance;
}

// The largest logical coordinate a conversion gives: far beyond any view,
// and small enough that sums and differences of two stay within int.
constexpr double kLogicalLimit = 1 << 28;

// Truncated toward zero to an int, whatever the value: NaN gives 0 and the
// rest is clamped to the logical limit first, since converting a value
// beyond int's range (or NaN) is undefined.
int Truncated(double v) {
    // This test must come first: std::clamp passes NaN through unchanged, and the cast below would
    // then be undefined.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -kLogicalLimit, kLogicalLimit));
}

// Plus one half, truncated toward zero, within the extent limit. The limit
// applies to the rounded value, so far points land on +-16380 on both sides
// (truncating -16380 + 0.5 would give -16379). NaN lands on 0.
int Rounded(double v) {
    // One unit beyond the extent limit, so that the added half cannot pull a far point inside it:
    // -1e30 becomes -16381, then -16380.5, and truncates to -16380.
    const double limit = kExtentLimit + 1.0;
    const int r = Truncated(std::clamp(v, -limit, limit) + 0.5);
    return std::clamp(r, -kExtentLimit, kExtentLimit);
}

// The view origin is stored in floats, so a scroll position set exactly
// can come back a hair below its integer; this slack (in positions) keeps
// the read-back equal to what was set.
constexpr double kScrollSlack = 0.01;

// Types that are not rulers give 0, including the -1 that callers pass when the array holds no
// rulers.
int RulerTenths(int rulerType) {
    return rulerType == kDrawRepAxes      ? kReportRulerTenths
           : rulerType == kDrawScreenAxes ? kScreenRulerTenths
                                          : 0;
}

// The view rectangle (device units) without the ruler bands at the left
// and bottom.
CRect WithoutRulerBand(CDC* dc, CRect rect, int rulerType) {
    const int tenths = RulerTenths(rulerType);
    // Multiplying before dividing keeps the integer result: 96 dpi x 4 / 10 = 38 pixels, while 4 /
    // 10 alone would be 0.
    rect.left += dc->GetDeviceCaps(LOGPIXELSX) * tenths / 10;
    rect.bottom -= dc->GetDeviceCaps(LOGPIXELSY) * tenths / 10;
    return rect;
}

} // namespace

// The placement is owned by this object: allocated here, deleted in the destructor, and changed in
// place by everything in between.
CViewProjection::CViewProjection() : m_placement(new CPlacement) {}

CViewProjection::~CViewProjection() {
    delete m_placement;
}

// Turns the view without moving its origin. Types without a row in the table, such as kViewFree,
// are stored but leave the angles as they were.
void CViewProjection::SetViewType(int type) {
    m_viewType = type;
    // Pairs of Rot and Tilt0, one row per type from kViewTop to kView3D. The row is found as type
    // - 1, so the order must follow the values of the view constants.
    static const double angles[][2] = {
        {0, 0},        {0, kPi},        {-kPi / 2, -kPi / 2}, {kPi / 2, -kPi / 2},
        {0, -kPi / 2}, {kPi, -kPi / 2}, {0, kTilt3D}};
    if (type >= kViewTop && type <= kView3D)
        m_placement->SetAngles(angles[type - 1][0], 0.0, angles[type - 1][1], 0.0);
}

// The stored type answers only for a parallel view. In perspective, or when the type is free, the
// answer is worked out from the angles, so a free placement that happens to match a standard view
// is reported as that view.
int CViewProjection::GetViewType() const {
    if (m_viewType != kViewFree && !IsPerspective())
        return m_viewType;
    const double rot = m_placement->GetRot(), tilt0 = m_placement->GetTilt0();
    if (IsSideTilt()) {
        // A perspective view from the front is reported as the 3-D view; only a parallel one
        // counts as the front view.
        if (Near(rot, 0))
            return IsPerspective() ? kView3D : kViewFront;
        if (Near(rot, -kPi / 2))
            return kViewLeft;
        if (Near(rot, kPi / 2))
            return kViewRight;
        // Both signs describe the same half turn, and rotation keys can reach it from either side.
        if (Near(rot, kPi) || Near(rot, -kPi))
            return kViewBack;
    }
    // Away from the side tilt, the top, bottom and 3-D views all have zero rotation, so any other
    // rotation is free.
    if (!Near(rot, 0))
        return kViewFree;
    if (Near(tilt0, 0))
        return kViewTop;
    if (Near(tilt0, kTilt3D))
        return kView3D;
    if (Near(tilt0, kPi) || Near(tilt0, -kPi))
        return kViewBottom;
    return kViewFree;
}

// The left, right, front and back views share this tilt and differ only in rotation. GetViewType
// and the eye height in FitPass depend on it.
bool CViewProjection::IsSideTilt() const {
    return Near(m_placement->GetTilt0(), -kPi / 2);
}

// Copies the values into the owned placement. Marking the view free makes GetViewType judge it by
// its angles instead of by an earlier SetViewType.
void CViewProjection::SetTransform(const CPlacement& placement) {
    m_placement->Copy(placement);
    m_placement->ClearAim();
    m_viewType = kViewFree;
}

// The rectangle is kept in device units, so it stays valid when the mapping mode changes. At 254
// dpi in MM_LOMETRIC, a logical (0, 0, 1000, -800) is stored as (0, 0, 1000, 800).
void CViewProjection::SetDeviceRect(CDC* dc, const CRect& logical) {
    CRect r = logical;
    dc->LPtoDP(&r);
    m_viewRect = r;
}

// With a null dc the stored device units are returned; otherwise the result is in the logical
// units of that dc.
CRect CViewProjection::GetDeviceRect(CDC* dc) const {
    CRect r = m_viewRect;
    if (dc)
        dc->DPtoLP(&r);
    return r;
}

CRect CViewProjection::GetLegendRect(CDC* dc) const {
    CRect r = m_legendRect;
    dc->DPtoLP(&r);
    return r;
}

CPoint CViewProjection::LogicalPixels(CDC* dc) const {
    CPoint p{dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY)};
    dc->DPtoLP(&p);
    return p;
}

// Gives the n of a 1:n scale by dividing the logical units in one metre of the device by those
// drawn per metre of the world. At 96 dpi with one unit per pixel and m_scaleX = 37.795, that is
// 96 x 39.37 / 37.795 = 100.
float CViewProjection::GetScale(CDC* dc) const {
    CPoint p{dc->GetDeviceCaps(LOGPIXELSX), 0};
    dc->DPtoLP(&p);
    return static_cast<float>(p.x * kInchesPerMetre / m_scaleX);
}

// The inverse of GetScale. n is a divisor and must be above zero; the view origin, the zoom and
// the pan step are not touched.
void CViewProjection::SetScale(CDC* dc, float n) {
    const float sign = m_scaleY < 0.0f ? -1.0f : 1.0f;
    const CPoint p = LogicalPixels(dc);
    m_scaleX = static_cast<float>(p.x * kInchesPerMetre / n);
    m_scaleY = static_cast<float>(p.y * kInchesPerMetre / n * sign);
}

// Gives the fitted scene box at the current scales and origin, so it follows zooming and panning.
// It fails, leaving out untouched, in perspective or when a half size is negative.
bool CViewProjection::GetFittedRect(CRect& out) const {
    CPoint centre;
    if (IsPerspective() || m_fitHalfX < 0.0f || m_fitHalfY < 0.0f ||
        !ProjectPoint(m_fitCentre, centre))
        return false;
    // The vertical scale is negative when +y runs up on a y-down device, hence the absolute
    // values. Centre and half size are each held to the extent limit, so an edge lies within twice
    // that limit.
    const int hx = Rounded(std::fabs(m_fitHalfX * m_scaleX));
    const int hy = Rounded(std::fabs(m_fitHalfY * m_scaleY));
    out = CRect(centre.x - hx, centre.y - hy, centre.x + hx, centre.y + hy);
    return true;
}

// Rescales relative to the current zoom. The pan step shrinks as the scales grow, so one pan
// covers the same distance on the screen: going from zoom 1 to 2 doubles the scales and halves the
// step.
void CViewProjection::SetZoom(float zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const float c = zoom / m_zoom;
    m_scaleX *= c;
    m_scaleY *= c;
    m_panStep /= c;
    m_zoom = zoom;
}

// Integer division makes this 0 at 96 dpi, 2 at 300 and 4 at 600. GDI draws a pen of width 0 one
// pixel wide.
int CViewProjection::GetPenWidth(CDC* dc) const {
    const int pixels = dc->GetDeviceCaps(LOGPIXELSX) / 150;
    CSize size{pixels, pixels};
    dc->DPtoLP(&size);
    return size.cx;
}

// Under a y-up mapping the logical height is negative, so the absolute sizes are added: (1000 +
// 800) / 120 = 15.
int CViewProjection::GetViewSizeUnit(CDC* dc) const {
    const CRect r = GetDeviceRect(dc);
    return (std::abs(r.Width()) + std::abs(r.Height())) / 120;
}

// The view looks along its negative z axis. A perspective point nearer than the near plane, or
// behind the eye, gives false and leaves out unchanged; a parallel point always succeeds.
bool CViewProjection::ProjectPoint(const CVector3D& world, CPoint& out) const {
    const CVector3D v = ToView(world);
    double x = v.x, y = v.y;
    if (IsPerspective()) {
        if (v.z > kNearPlaneZ)
            return false;
        // Dividing by the depth -z; the test above keeps z at or below the near plane, so it
        // cannot be zero. With scale 10 and centre 50, the view point (2, 1, -2) becomes (1, 0.5)
        // and lands on (60, 55).
        x = -x / v.z;
        y = -y / v.z;
    }
    out = {Rounded(x * m_scaleX + m_centreX), Rounded(y * m_scaleY + m_centreY)};
    return true;
}

// Picks the point at view depth 1, where x / depth equals x, so the same formula serves both kinds
// of projection. With scale 10 and centre (50, 50), the logical point (70, 30) gives the view
// point (2, -2, -1).
CVector3D CViewProjection::UnprojectPoint(CPoint logical) const {
    return ToWorld(CVector3D((logical.x - m_centreX) / double(m_scaleX),
                             (logical.y - m_centreY) / double(m_scaleY), -1.0));
}

// Moves the reference by a logical offset while keeping its view depth, as needed when dragging.
// Only a difference is converted, so the centre plays no part.
CVector3D CViewProjection::UnprojectAtDepth(const CVector3D& reference, CPoint delta) const {
    const CVector3D v = ToView(reference);
    double qx = delta.x / double(m_scaleX), qy = delta.y / double(m_scaleY);
    if (IsPerspective()) {
        // In perspective the same offset spans more metres farther away: at scale 10, 12 units are
        // 1.2 m at depth 1 and 6 m at depth 5.
        qx *= -v.z;
        qy *= -v.z;
    }
    return ToWorld(CVector3D(v.x + qx, v.y + qy, v.z));
}

// Inverts the kNavScrollX step of NavigateView. Position 250 leaves the reference half a diagonal
// to the right, and (1 - 0.5) x 500 = 250 reads it back.
int CViewProjection::GetScrollPosX() const {
    const CVector3D v = ToView(m_reference);
    return std::clamp(Truncated((1.0 - v.x / double(m_sceneDiagonal)) * 500.0 + kScrollSlack), 0,
                      1000);
}

// The sign is opposite to x because a larger vertical position moves the view origin down, which
// leaves the reference higher in the view.
int CViewProjection::GetScrollPosY() const {
    const CVector3D v = ToView(m_reference);
    return std::clamp(Truncated((v.y / double(m_sceneDiagonal) + 1.0) * 500.0 + kScrollSlack), 0,
                      1000);
}

// Cuts the segment at the near plane, divides by depth, scales to logical units and clips to the
// view area, in that order: dividing before the near cut would mirror points behind the eye. The
// array out is written only on success.
bool CViewProjection::ClipLine(const CVector3D& a, const CVector3D& b, CPoint out[2],
                               CDC* dc) const {
    const CVector3D va = ToView(a), vb = ToView(b);
    double x[2] = {va.x, vb.x}, y[2] = {va.y, vb.y}, z[2] = {va.z, vb.z};
    if (IsPerspective()) {
        const bool behindA = z[0] > kNearPlaneZ, behindB = z[1] > kNearPlaneZ;
        if (behindA && behindB)
            return false;
        if (behindA || behindB) {
            // The cut divides by this depth difference, so a segment almost parallel to the near
            // plane is dropped instead of being cut at an unreliable place.
            if (std::fabs(z[0] - z[1]) < kMinDepthDifference)
                return false;
            // k is the end behind the plane and gets replaced; o is the end in front and stays.
            const int k = behindA ? 0 : 1, o = 1 - k;
            // From z = -1 to z = 1 with the plane at -0.01, t = 0.99 / 2 = 0.495 of the way from
            // the front end.
            const double t = (kNearPlaneZ - z[o]) / (z[k] - z[o]);
            x[k] = x[o] + t * (x[k] - x[o]);
            y[k] = y[o] + t * (y[k] - y[o]);
            // Set exactly rather than interpolated, so that the division below uses the plane's
            // own depth.
            z[k] = kNearPlaneZ;
        }
        for (int k = 0; k < 2; ++k) {
            x[k] = -x[k] / z[k];
            y[k] = -y[k] / z[k];
        }
    }
    for (int k = 0; k < 2; ++k) {
        x[k] = x[k] * m_scaleX + m_centreX;
        y[k] = y[k] * m_scaleY + m_centreY;
    }
    // The view area in logical units, one unit wider on every side.
    const CRect r = GetDeviceRect(dc);
    // Ordering the edges first makes the widening go outwards even when the mapping runs y upwards
    // and top is the larger value.
    const double left = std::min(r.left, r.right) - 1, right = std::max(r.left, r.right) + 1;
    const double low = std::min(r.top, r.bottom) - 1, high = std::max(r.top, r.bottom) + 1;
    // Clips along u (x or y) to [lo, hi], moving the other coordinate w along.
    auto clip = [](double* u, double* w, double lo, double hi) {
        // Both ends on or beyond the same side means nothing is visible. It also ensures that the
        // ends of a segment cut below differ in u, so the interpolation does not divide by zero.
        if ((u[0] <= lo && u[1] <= lo) || (u[0] >= hi && u[1] >= hi))
            return false;
        for (int k = 0; k < 2; ++k) {
            const double side = u[k] < lo ? lo : u[k] > hi ? hi : u[k];
            if (side != u[k]) {
                const int o = 1 - k;
                // With the right side at 401, a line from x = 60 to x = 1050 has its second end
                // moved to 401, and w follows in proportion.
                w[k] = w[o] + (side - u[o]) / (u[k] - u[o]) * (w[k] - w[o]);
                u[k] = side;
            }
        }
        return true;
    };
    // The second clip works on the ends left by the first. A line that passes a corner outside the
    // view survives the x clip but then has both ends beyond one y side.
    if (!clip(x, y, left, right) || !clip(y, x, low, high))
        return false;
    for (int k = 0; k < 2; ++k)
        out[k] = {Truncated(x[k] + 0.5), Truncated(y[k] + 0.5)};
    return true;
}

// Also returns the clipped ends in out. When nothing is visible the dc is not touched.
bool CViewProjection::DrawClippedLine(const CVector3D& a, const CVector3D& b, CPoint out[2],
                                      CDC* dc) const {
    if (!ClipLine(a, b, out, dc))
        return false;
    dc->MoveTo(out[0].x, out[0].y);
    dc->LineTo(out[1].x, out[1].y);
    return true;
}

// Draws the legend, then the rulers, then the remaining objects in array order under a clip. If
// the array holds several legends or rulers, the last of each is singled out and the earlier ones
// are drawn with the rest.
void CViewProjection::DrawObjectList(CDC* dc, const CDrawObjArray& objects) {
    CDrawObj* legend = nullptr;
    CDrawObj* rulers = nullptr;
    for (CDrawObj* obj : objects) {
        const int type = obj->GetType();
        if (type == kDrawColorLegend)
            legend = obj;
        else if (type == kDrawScreenAxes || type == kDrawRepAxes)
            rulers = obj;
    }
    // Legend and rulers must be drawn before the clip is selected, because they lie in areas that
    // the clip keeps free.
    if (legend)
        legend->Draw(dc, this);
    // Rulers are left out in perspective, yet their band below is still reserved as long as the
    // array contains them.
    if (rulers && m_kind == kProjParallel)
        rulers->Draw(dc, this);

    CRect clip = WithoutRulerBand(dc, m_viewRect, rulers ? rulers->GetType() : -1);
    // A print preview clips in the pixels of its window: the printer's
    // clip area goes there through the preview's own mapping.
    if (dc->IsPrinting() && dc->IsKindOf(RUNTIME_CLASS(CPreviewDC))) {
        COrvPreviewDC preview;
        preview.CopyFrom(static_cast<const CPreviewDC*>(dc));
        preview.MapRectToScreen(&clip);
    }
    // Without a region the objects are drawn unclipped.
    CRgn region;
    // Clip regions are in device units, which is why the stored view rectangle is used here
    // without conversion to logical units.
    const bool clipped = region.CreateRectRgnIndirect(&clip);
    int saved = 0;
    if (clipped) {
        saved = dc->SaveDC();
        dc->SelectClipRgn(&region);
    }
    for (CDrawObj* obj : objects)
        if (obj != legend && obj != rulers)
            obj->Draw(dc, this);
    if (clipped) {
        // The dc works with its own copy of the region, so the region can go before the clip is
        // removed. RestoreDC then brings back the state saved before the objects were drawn.
        region.DeleteObject();
        dc->SelectClipRgn(nullptr);
        dc->RestoreDC(saved);
    }
}

// Measures the scene in logical units at the current scales and divides the scales by the larger
// scene-to-view ratio. The first pass also places the view origin; the second keeps it and only
// adapts to a view reduced by the legend. The corner first holds the smallest x and the largest y
// and z of the box, second the opposite, both in view coordinates before the origin was moved.
void CViewProjection::FitPass(CDC* dc, const CDrawObjArray& objects, int useBounds,
                              const CVector3D& corner1, const CVector3D& corner2,
                              const CVector3D& first, const CVector3D& second, bool firstPass,
                              int rulerType, bool& verticallyLimited) {
    const double lpx = dc->GetDeviceCaps(LOGPIXELSX), lpy = dc->GetDeviceCaps(LOGPIXELSY);
    const CVector3D centre = (first + second) * 0.5f;
    CRect scene;
    if (!IsPerspective()) {
        if (firstPass) {
            m_placement->SetPosition(ToWorld(centre), kAimTilt90);
            m_reference = m_placement->GetPosition();
        }
        // The origin sits at the box centre, so half the size describes the whole extent. A height
        // of 10.2 m at scale 10 gives 51 + 0.5, truncated to 51 on one side and -51 on the other.
        scene.left = Truncated((first.x - second.x) / 2.0 * m_scaleX + 0.5);
        scene.top = Truncated((first.y - second.y) / 2.0 * m_scaleY + 0.5);
        scene.right = -scene.left;
        scene.bottom = -scene.top;
    } else {
        if (firstPass) {
            // The eye stands above the top of the scene by its larger side: a room of 10 x 6 x 3
            // m, 10.2 m wide with margins, puts it at 3 + 10.2 = 13.2 m.
            const float size = std::max(second.x - first.x, first.y - second.y);
            CVector3D eye(centre.x, centre.y, first.z + size);
            // FitToScene has put the origin at zero, so in a side view the view's y is the world's
            // height and this sets the eye above the floor.
            if (IsSideTilt())
                eye.y = static_cast<float>(kEyeHeightM);
            m_placement->SetPosition(ToWorld(eye), kAimTilt90);
            m_reference = ToWorld(CVector3D(0, 0, -((second.z + first.z) / 2 + size)));
        }
        // Both passes measure at this fixed scale around centre 0, whatever the scales were
        // before; the vertical one allows for a device with different resolutions per axis.
        m_scaleX = kPerspectiveFitScale;
        m_scaleY = static_cast<float>(kPerspectiveFitScale * lpy / lpx);
        m_centreX = m_centreY = 0;
        scene = kEmptyExtent2D;
        if (useBounds) {
            CVector3D corners[8];
            // The three bits of k choose the corner for x, y and z, giving all eight corners of
            // the box: k = 5 takes x and z from corner2 and y from corner1.
            for (int k = 0; k < 8; ++k)
                corners[k] = CVector3D((k & 1 ? corner2 : corner1).x, (k & 2 ? corner2 : corner1).y,
                                       (k & 4 ? corner2 : corner1).z);
            CDrawBlockObj(corners, 1, 0).GetExtent2D(scene, this);
        } else {
            for (CDrawObj* obj : objects)
                if (obj->IsIncludedInFit())
                    obj->GetExtent2D(scene, this);
            // The scale is positive here, so top is the larger y. This keeps y = 0, the height of
            // the view axis, within the extent.
            scene.top = std::max(scene.top, 0);
            scene.bottom = std::min(scene.bottom, 0);
            // When the objects give no width or no height, for instance because none lies in front
            // of the eye, ever larger point sets around the world origin are added until the
            // extent has both.
            for (float c : {0.1f, 1.0f, 10.0f, 100.0f, 1000.0f}) {
                if (scene.left < scene.right && scene.top != scene.bottom)
                    break;
                CListD3 probe;
                for (const CVector3D& p : {CVector3D(-c, -c, -c), CVector3D(c, c, c),
                                           CVector3D(c, -c, -c), CVector3D(-c, c, c)})
                    probe.Add(p);
                GrowRect2DByPoints(scene, probe, *this);
            }
        }
    }
    CRect avail = WithoutRulerBand(dc, m_viewRect, rulerType);
    dc->DPtoLP(&avail);
    m_centreX = (avail.left + avail.right) / 2;
    m_centreY = (avail.top + avail.bottom) / 2;

    // A view of no width or no height gives no ratio in that direction; the
    // scales then stay finite (and unchanged when neither direction has one).
    auto ratio = [](int sceneSize, int availSize) {
        return availSize != 0 ? double(sceneSize) / availSize : 0.0;
    };
    // The ratios keep their signs: a negative one means that the scene and the device run in
    // opposite directions on that axis.
    const double rv = ratio(scene.bottom - scene.top, avail.bottom - avail.top);
    const double rh = ratio(scene.right - scene.left, avail.right - avail.left);
    verticallyLimited = std::fabs(rv) > std::fabs(rh);
    const double u = verticallyLimited ? std::fabs(rv) : std::fabs(rh);
    if (u == 0.0)
        return;
    // One magnitude for both axes avoids distortion, and the signs turn the y scale so that +y
    // runs up. A scene of 100 x 120 units in a view of 400 x 300 has ratios 0.25 and 0.4, so a
    // scale of 10 becomes 10 / 0.4 = 25.
    const double uh = std::copysign(u, rh), uv = std::copysign(u, rv);
    m_scaleX = static_cast<float>(m_scaleX / uh);
    m_scaleY = static_cast<float>(m_scaleY / uv);
    // Shifts the centre by the scene's own midpoint at the new scale, so that the middle of the
    // scene, not the view axis, lands in the middle of the free area.
    m_centreX -= Truncated((scene.right + scene.left) / uh * 0.5);
    m_centreY -= Truncated((scene.bottom + scene.top) / uv * 0.5);
}

// Resets zoom, steps and scales, builds the scene box in view coordinates, derives the pan step
// from it and lets FitPass set origin and scales. Call SetDeviceRect first, since the fit depends
// on the view rectangle.
void CViewProjection::FitToScene(CDC* dc, const CDrawObjArray& objects, int useBounds,
                                 const CVector3D& corner1, const CVector3D& corner2) {
    // With the origin at zero, ToView only turns points, so the box below depends on the view's
    // angles and not on where the view stood before.
    m_placement->SetPosition(CVector3D(), kAimTilt90);
    m_rotStep = kRotationStep;
    m_zoomStep = kZoomStep;
    m_zoom = 1.0f;
    m_scaleX = kParallelFitScale;
    m_scaleY = static_cast<float>(kParallelFitScale * dc->GetDeviceCaps(LOGPIXELSY) /
                                  dc->GetDeviceCaps(LOGPIXELSX));

    // The box starts inside out so that objects can replace its limits. If nothing is added, the
    // swaps below turn it into +-1000 m.
    CVector3D first(kEmptySceneM, -kEmptySceneM, -kEmptySceneM);
    CVector3D second(-kEmptySceneM, kEmptySceneM, kEmptySceneM);
    if (useBounds) {
        // The given corners in the box's convention from the start: taken
        // as they are, a mountain plot growing the box would collapse an
        // axis on which the first corner is the smaller one.
        first = second = ToView(corner1);
        GrowBox3D(first, second, ToView(corner2));
    }
    bool legend = false;
    int rulerType = -1;
    for (CDrawObj* obj : objects) {
        const int type = obj->GetType();
        // A mountain plot counts even when bounds are given and even when it is excluded from
        // fitting.
        if (type == kDrawMountain || (!useBounds && obj->IsIncludedInFit()))
            obj->GetExtent3D(first, second, this);
        if (type == kDrawColorLegend)
            legend = true;
        else if (type == kDrawRepAxes || type == kDrawScreenAxes)
            rulerType = type;
    }
    // These swaps establish the order FitPass relies on: first has the smaller x and the larger y
    // and z.
    if (first.x > second.x)
        std::swap(first.x, second.x);
    if (second.y > first.y)
        std::swap(first.y, second.y);
    if (second.z > first.z)
        std::swap(first.z, second.z);
    // The margin also gives a scene consisting of a single point some width and height, so the
    // diagonal is not zero.
    first.x -= kSceneMarginM;
    second.x += kSceneMarginM;
    first.y += kSceneMarginM;
    second.y -= kSceneMarginM;
    // Must be converted before FitPass moves the origin, since the box was measured from the
    // origin at zero.
    m_fitCentre = ToWorld((first + second) * 0.5f);
    m_fitHalfX = (second.x - first.x) / 2.0f;
    m_fitHalfY = (first.y - second.y) / 2.0f;

    const double dx = second.x - first.x, dy = first.y - second.y;
    m_sceneDiagonal = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    // The sizes ascend, so the last one below the diagonal wins; a diagonal of 3.1 m has none and
    // keeps 4 m, a step of 0.2 m.
    double panSize = kPanSizesM[0];
    for (double size : kPanSizesM)
        if (size < m_sceneDiagonal)
            panSize = size;
    m_panStep = static_cast<float>(kPanFraction * panSize);

    bool verticallyLimited = false;
    FitPass(dc, objects, useBounds, corner1, corner2, first, second, true, rulerType,
            verticallyLimited);
    if (!legend)
        return;
    if (m_viewRect.Width() < kMinLegendViewWidth || m_viewRect.Height() < kMinLegendViewHeight) {
        m_legendRect = CRect();
        return;
    }
    m_legendRect = m_viewRect;
    // The legend goes where the scene leaves room: at the right if height limits it, otherwise at
    // the top. A width of 400 splits at 3 x 400 / 4 = 300. The view rectangle itself is reduced,
    // so a later fit starts from the smaller one unless SetDeviceRect is called again.
    if (verticallyLimited) {
        m_legendRect.left = (m_viewRect.left + 3 * m_viewRect.right) / 4;
        m_viewRect.right = m_legendRect.left;
    } else {
        m_legendRect.bottom = (m_viewRect.bottom + 3 * m_viewRect.top) / 4;
        m_viewRect.top = m_legendRect.bottom;
    }
    FitPass(dc, objects, useBounds, corner1, corner2, first, second, false, rulerType,
            verticallyLimited);
}

// The offset is given along the view's own axes and turned into world directions, so "right" stays
// right on the screen however the view is turned.
void CViewProjection::MoveOrigin(const CVector3D& viewDelta) {
    m_placement->SetPosition(m_placement->GetPosition() + m_placement->VectorToWorld(viewDelta),
                             kAimTilt90);
}

// Applies one navigation command. Position is read only by the two scroll codes, and an unknown
// code changes nothing.
void CViewProjection::NavigateView(int code, int position) {
    const float s = m_panStep, r = m_rotStep;
    // A turn ends any standard view, so the type becomes free and GetViewType goes by the angles
    // from then on.
    auto rotate = [this](void (CPlacement::*add)(double), double angle) {
        (m_placement->*add)(angle);
        m_viewType = kViewFree;
    };
    switch (code) {
    case 0x25:
        MoveOrigin(CVector3D(-s, 0, 0));
        break;
    case 0x26:
        MoveOrigin(CVector3D(0, s, 0));
        break;
    case 0x27:
        MoveOrigin(CVector3D(s, 0, 0));
        break;
    case 0x28:
        MoveOrigin(CVector3D(0, -s, 0));
        break;
    case kNavPageLeft:
        MoveOrigin(CVector3D(-10 * s, 0, 0));
        break;
    case kNavPageRight:
        MoveOrigin(CVector3D(10 * s, 0, 0));
        break;
    case kNavPageUp:
        MoveOrigin(CVector3D(0, 10 * s, 0));
        break;
    case kNavPageDown:
        MoveOrigin(CVector3D(0, -10 * s, 0));
        break;
    case kNavScrollX:
    case kNavScrollY: {
        // Maps 0 to 1000 onto -1 to 1 scene diagonals, with 500 in the middle.
        const double a = (position - 500) / 500.0;
        // Including the present offset of the reference makes the move absolute: repeating a
        // position does not move the view further.
        const CVector3D v = ToView(m_reference);
        if (code == kNavScrollX)
            MoveOrigin(CVector3D(a * m_sceneDiagonal + v.x, 0, 0));
        else
            MoveOrigin(CVector3D(0, v.y - a * m_sceneDiagonal, 0));
        break;
    }
    case kNavInsert:
    case 0x60:
        // Only the kind changes; origin, angles and scales stay until the next fit.
        m_kind = m_kind == kProjPerspective ? kProjParallel : kProjPerspective;
        break;
    case 0x61:
        rotate(&CPlacement::AddTilt90, -r);
        break;
    case 0x67:
        rotate(&CPlacement::AddTilt90, r);
        break;
    case 0x62:
        rotate(&CPlacement::AddTilt0, -r);
        break;
    case 0x68:
        rotate(&CPlacement::AddTilt0, r);
        break;
    case 0x64:
        rotate(&CPlacement::AddRot, r);
        break;
    case 0x66:
        rotate(&CPlacement::AddRot, -r);
        break;
    case 0x63:
        MoveOrigin(CVector3D(0, 0, s));
        break;
    case 0x69:
        MoveOrigin(CVector3D(0, 0, -s));
        break;
    case 0x65: {
        // Only the angles are reset here; x and y of the origin survive and its height is set
        // below.
        SetViewType(IsPerspective() ? kViewFront : kViewTop);
        CVector3D origin = m_placement->GetPosition();
        origin.z = static_cast<float>(kEyeHeightM);
        m_placement->SetPosition(origin, kAimTilt90);
        break;
    }
    case 0x6A:
        if (m_rotStep <= kPi)
            m_rotStep *= 2.0f;
        // Squaring doubles the number of basic zoom steps per key press: 1.18921 becomes 1.4142,
        // then about 2. The square root below undoes one such change.
        if (m_zoomStep <= 4.0f)
            m_zoomStep *= m_zoomStep;
        break;
    case 0x6F:
        if (m_rotStep > 0.001f)
            m_rotStep /= 2.0f;
        if (m_zoomStep > 0.1f)
            m_zoomStep = std::sqrt(m_zoomStep);
        break;
    case 0x6B:
        // Scales, zoom and pan step must change together, as in SetZoom, which computes its factor
        // from m_zoom.
        if (m_zoom < kMaxZoom) {
            m_scaleX *= m_zoomStep;
            m_scaleY *= m_zoomStep;
            m_zoom *= m_zoomStep;
            m_panStep /= m_zoomStep;
        }
        break;
    case 0x6D:
        if (m_zoom > kMinZoom) {
            m_scaleX /= m_zoomStep;
            m_scaleY /= m_zoomStep;
            m_zoom /= m_zoomStep;
            m_panStep *= m_zoomStep;
        }
        break;
    default:
        break;
    }
}

// Searches from the end of the array, so that later objects win. All handles are tried before any
// luminaire or aim arrow. The index is the handle's place in its object's chain, and it is written
// only when a handle is hit.
CDrawObj* CViewProjection::HitTestObjects(CPoint logical, const CDrawObjArray& objects,
                                          int* handleIndex) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        int index = 0;
        for (CDrawHandleObj* h = (*it)->GetHandles(); h; h = h->GetNext(), ++index) {
            if (h->HitTest(logical, this) == 0.0f) {
                if (handleIndex)
                    *handleIndex = index;
                return h;
            }
        }
    }
    CDrawObj* best = nullptr;
    float bestDistance = kHitMiss;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const int type = (*it)->GetType();
        if (type != kDrawLum && type != kDrawAimArrow)
            continue;
        const float d = (*it)->HitTest(logical, this);
        // A direct hit cannot be bettered, so the search ends at the latest such object.
        if (d == 0.0f)
            return *it;
        // Strictly smaller: of equal distances the later object stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = *it;
        }
    }
    // The limit itself is a miss: 4.9 picks the object, 5.0 does not.
    return bestDistance < kPickDistance ? best : nullptr;
}

// Replaces out with the projected polygon. In perspective it is cut at the near plane edge by
// edge, so the number of points can change: a triangle with one corner behind the eye gives four.
// An empty polygon, or one wholly behind, gives none.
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
        // The index wraps, so the edge from the last corner back to the first is cut too.
        const CVector3D& b = world[(k + 1) % n];
        const double za = proj.ToView(a).z, zb = proj.ToView(b).z;
        // Visible points have negative view z, so "in" means at or below the plane.
        const bool inA = za <= plane, inB = zb <= plane;
        if (inA)
            emit(a);
        if (inA != inB) {
            // The ends lie on different sides of the plane, so zb - za is not zero. The view
            // transform keeps proportions along a line, so the fraction found in view depth also
            // holds for the world points.
            const auto t = static_cast<float>((plane - za) / (zb - za));
            emit(a + (b - a) * t);
        }
    }
}
