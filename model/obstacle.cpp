//-----------------------------------------------------------------------------
// Obstacles: the light-ray tests against each kind of body and its mirror
// copies, the box test of the room range check, and the record (11401).
// Ray tests run in the obstacle's own frame with single-precision values
// and the vector tolerance 2^-23; faces, discs and bodies count as closed.
//-----------------------------------------------------------------------------
#include "model/obstacle.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/obj_archive.h"

namespace {

constexpr float kT0 = kVectorTolerance;

// Where the segment q-v crosses a plane, given the signed distances a and b
// (in any common unit) of its ends from it. No crossing when both ends lie
// clearly on one side, or when both lie in the plane.
bool PlaneCrossing(const CVector3D& q, const CVector3D& v, float a, float b, CVector3D& x) {
    if ((a >= kT0 && b >= kT0) || (a <= -kT0 && b <= -kT0) ||
        (std::fabs(a) < kT0 && std::fabs(b) < kT0))
        return false;
    x = q + (a / (a - b)) * (v - q);
    return true;
}

float Component(const CVector3D& v, int k) {
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// The outline point i in the local x-y plane: a stray z is ignored, as the
// containment test ignores it.
CVector3D OutlinePoint(const CPointList& outline, int32_t i) {
    const CVector3D p = outline.GetPoints().GetAt(i);
    return {p.x, p.y, 0.0};
}

// The largest absolute co-ordinate of a point.
double Reach(const CVector3D& p) {
    return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

// How near a wall a place counts as on it, in float steps of the sum of the
// sizes involved: the world points', the placement's and the wall's own. A
// point computed on a wall's line is rounded to floats in the wall's frame
// and again in the world, by half a step of each size, and so lands well
// within this of the line, 1 km away as at the origin.
constexpr double kWallSteps = 2.0;

// Room around a body's bounding box for the quick test before the exact
// one: the exact tests accept crossings within their float tolerances,
// which stay far below a millimetre for any body larger than that.
constexpr double kBoundsMarginM = 1e-3;

// Whether the segment q-v meets the box [lo, hi] (closed), by clipping the
// segment's parameter to each axis's slab.
bool SegmentMeetsBox(const CVector3D& q, const CVector3D& v, const CVector3D& lo,
                     const CVector3D& hi) {
    double t0 = 0.0, t1 = 1.0;
    for (int k = 0; k < 3; ++k) {
        const double a = Component(q, k), d = Component(v, k) - a;
        const double l = Component(lo, k) - kBoundsMarginM, h = Component(hi, k) + kBoundsMarginM;
        if (d == 0.0) {
            if (a < l || a > h)
                return false;
            continue;
        }
        double ta = (l - a) / d, tb = (h - a) / d;
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

void CObstacle::Copy(const CObstacle& other) {
    if (&other == this)
        return;
    m_name = other.m_name;
    m_kind = other.m_kind;
    m_placement = other.m_placement;
    m_castsShadow = other.m_castsShadow;
    m_transparency = other.m_transparency;
    m_height = other.m_height;
    m_length = other.m_length;
    m_width = other.m_width;
    m_radius = other.m_radius;
    *m_outline = *other.m_outline;
    m_symmetry = other.m_symmetry;
    m_symmetryOrigin = other.m_symmetryOrigin;
}

// --- light rays ---------------------------------------------------------------

bool CObstacle::GetTransmission(const CVector3D& from, const CVector3D& to, float& factor) const {
    factor = 1.0f;
    if (m_castsShadow == 0)
        return false;
    bool hit = false;
    // Testing the mirrored ray against the body is testing the ray against
    // the mirrored copy; each copy met filters once more. The body itself
    // is the first copy, tested as it stands: most obstacles have no other.
    const auto pass = [&](const CVector3D& f, const CVector3D& t) {
        if (Intersects(f, t)) {
            factor *= m_transparency;
            hit = true;
        }
    };
    const MirrorCopies copies = GetMirrorCopies();
    if (copies.empty())
        return false;
    pass(from, to);
    for (const MirrorCopy* copy = copies.begin() + 1; copy != copies.end(); ++copy)
        pass(copy->Apply(from), copy->Apply(to));
    return hit;
}

bool CObstacle::Intersects(const CVector3D& from, const CVector3D& to) const {
    // A wall has no thickness for the quick test below to work with; its
    // own test is as quick.
    if (IsWall())
        return WallHit(from, to);
    const CVector3D q = m_placement.ToLocal(from);
    const CVector3D v = m_placement.ToLocal(to);
    // Most rays of a calculation pass far from a body: the box test rules
    // them out before the face and disc tests.
    CVector3D lo, hi;
    if (!GetLocalBounds(lo, hi) || !SegmentMeetsBox(q, v, lo, hi))
        return false;
    switch (static_cast<ObstacleKind>(m_kind)) {
    case ObstacleKind::Block:
        return BlockHit(q, v);
    case ObstacleKind::PolygonBlock:
        return PolygonBlockHit(q, v);
    case ObstacleKind::Pillar:
        return PillarHit(q, v, false);
    case ObstacleKind::HalfPillar:
        return PillarHit(q, v, true);
    }
    return false;
}

bool CObstacle::GetLocalBounds(CVector3D& lo, CVector3D& hi) const {
    // Dimensions from a file may be negative: the tests below then still
    // span from 0 to the dimension, so the box does too.
    const float h = m_height;
    switch (static_cast<ObstacleKind>(m_kind)) {
    case ObstacleKind::Block: {
        const CVector3D far = BlockCorner();
        lo = {std::min(0.0f, far.x), std::min(0.0f, far.y), std::min(0.0f, far.z)};
        hi = {std::max(0.0f, far.x), std::max(0.0f, far.y), std::max(0.0f, far.z)};
        return true;
    }
    case ObstacleKind::Pillar:
    case ObstacleKind::HalfPillar: {
        const float r = std::fabs(m_radius);
        lo = {-r, -r, std::min(0.0f, h)};
        hi = {r, r, std::max(0.0f, h)};
        return true;
    }
    case ObstacleKind::PolygonBlock: {
        const int32_t n = m_outline->GetCount();
        if (n < 1)
            return false;
        lo = hi = OutlinePoint(*m_outline, 0);
        for (int32_t i = 1; i < n; ++i) {
            const CVector3D p = OutlinePoint(*m_outline, i);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0.0f};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0.0f};
        }
        lo.z = std::min(0.0f, h);
        hi.z = std::max(0.0f, h);
        return true;
    }
    }
    return false;
}

bool CObstacle::BlockHit(const CVector3D& q, const CVector3D& v) const {
    const CVector3D zero, corner = BlockCorner();
    if (q.IsInBox(zero, corner) || v.IsInBox(zero, corner))
        return true;
    if (q == v)
        return false;
    const CVector3D ex(corner.x, 0, 0), ey(0, corner.y, 0), ez(0, 0, corner.z);
    return SegmentHitsFace(q, v, zero, ex, ey) || SegmentHitsFace(q, v, ez, ex, ey) ||
           SegmentHitsFace(q, v, zero, ex, ez) || SegmentHitsFace(q, v, ey, ex, ez) ||
           SegmentHitsFace(q, v, zero, ey, ez) || SegmentHitsFace(q, v, ex, ey, ez);
}

bool CObstacle::PolygonBlockHit(const CVector3D& q, const CVector3D& v) const {
    const int32_t n = m_outline->GetCount();
    // Two points are a wall (WallHit); fewer make no body.
    if (n < 3)
        return false;
    const auto inside = [&](const CVector3D& p) {
        return p.z >= 0.0f && p.z <= m_height && m_outline->Contains(p);
    };
    if (inside(q) || inside(v))
        return true;
    if (q == v)
        return false;
    const CVector3D up(0, 0, m_height);
    for (int32_t i = 0; i < n; ++i) {
        const CVector3D p = OutlinePoint(*m_outline, i);
        const CVector3D next = OutlinePoint(*m_outline, i + 1 < n ? i + 1 : 0);
        if (SegmentHitsFace(q, v, p, next - p, up))
            return true;
    }
    return SegmentHitsHorizontal(q, v) || SegmentHitsHorizontal(q - up, v - up);
}

bool CObstacle::WallHit(const CVector3D& from, const CVector3D& to) const {
    // In double precision from the world points on: the only round-off
    // left is that of the places themselves, which the tolerance covers.
    double q[3], v[3];
    m_placement.ToLocalPrecise(from, q);
    m_placement.ToLocalPrecise(to, v);
    const CVector3D p0 = OutlinePoint(*m_outline, 0), p1 = OutlinePoint(*m_outline, 1);
    const double ex = static_cast<double>(p1.x) - p0.x, ey = static_cast<double>(p1.y) - p0.y;
    const double length = std::hypot(ex, ey);
    // A mirrored ray was rounded where it lay before its mirroring.
    const double mirrorReach = m_symmetry != 0 ? 2.0 * std::max(std::fabs(m_symmetryOrigin.x),
                                                                std::fabs(m_symmetryOrigin.y))
                                               : 0.0;
    const double tolerance =
        kWallSteps * kFloatEpsilon *
        (std::max(Reach(from), Reach(to)) + mirrorReach + Reach(m_placement.GetPosition()) +
         std::max({Reach(p0), Reach(p1), static_cast<double>(std::fabs(m_height))}));
    // Two points at one place make a wall of no length, which stops nothing.
    if (length <= tolerance)
        return false;
    const double ux = ex / length, uy = ey / length;
    const double zLow = std::min(0.0f, m_height), zHigh = std::max(0.0f, m_height);
    // Distance from the wall's plane (positive on its left, seen from P0
    // towards P1), and place along it from P0.
    const auto across = [&](const double* p) { return ux * (p[1] - p0.y) - uy * (p[0] - p0.x); };
    const auto onWall = [&](const double* p) {
        const double along = ux * (p[0] - p0.x) + uy * (p[1] - p0.y);
        return along >= -tolerance && along <= length + tolerance && p[2] >= zLow - tolerance &&
               p[2] <= zHigh + tolerance;
    };
    const double a = across(q), b = across(v);
    // An end on the wall lies in the body, whichever side the other is.
    if ((std::fabs(a) <= tolerance && onWall(q)) || (std::fabs(b) <= tolerance && onWall(v)))
        return true;
    // Both ends on one side, or a ray along the wall's plane, which has no
    // breadth to stop it.
    if ((a > tolerance && b > tolerance) || (a < -tolerance && b < -tolerance) ||
        (std::fabs(a) <= tolerance && std::fabs(b) <= tolerance))
        return false;
    const double t = a / (a - b);
    const double x[3] = {q[0] + t * (v[0] - q[0]), q[1] + t * (v[1] - q[1]),
                         q[2] + t * (v[2] - q[2])};
    return onWall(x);
}

bool CObstacle::PillarHit(const CVector3D& q, const CVector3D& v, bool half) const {
    const float r = m_radius;
    const auto inside = [&](const CVector3D& p) {
        return p.z >= 0.0f && p.z <= m_height && std::sqrt(p.x * p.x + p.y * p.y) <= r &&
               (!half || p.x >= 0.0f);
    };
    if (inside(q) || inside(v))
        return true;
    if (q == v)
        return false;
    const CVector3D zero, normal(0, 0, 1), top(0, 0, m_height);
    if (!half) {
        if (SegmentHitsDisc(q, v, zero, r, normal) || SegmentHitsDisc(q, v, top, r, normal))
            return true;
    } else {
        // The half discs are the discs cut by the rectangle of their x ≥ 0
        // half; the flat side is the rectangle in the plane x = 0.
        const CVector3D edge(0, -r, 0), radial(r, 0, 0), across(0, 2 * r, 0);
        if ((SegmentHitsDisc(q, v, zero, r, normal) &&
             SegmentHitsFace(q, v, edge, radial, across)) ||
            (SegmentHitsDisc(q, v, top, r, normal) &&
             SegmentHitsFace(q, v, edge + top, radial, across)) ||
            SegmentHitsFace(q, v, edge, across, top))
            return true;
    }
    // The curved side: a ray through it crosses the axial rectangle that
    // stands across the ray's horizontal direction.
    const CVector3D d(v.x - q.x, v.y - q.y, 0.0);
    if (d.IsZero() || !(m_height > 0.0f))
        return false;
    CVector3D s = Cross(d, top);
    s.Normalize();
    s *= r;
    if (!half)
        return SegmentHitsFace(q, v, -s, 2.0f * s, top);
    if (s.x < 0.0f)
        s = -s;
    return SegmentHitsFace(q, v, zero, s, top);
}

bool CObstacle::SegmentHitsFace(const CVector3D& q, const CVector3D& v, const CVector3D& o,
                                const CVector3D& e1, const CVector3D& e2) {
    const CVector3D n = Cross(e1, e2);
    CVector3D x;
    if (!PlaneCrossing(q, v, (q - o).Dot(n), (v - o).Dot(n), x))
        return false;
    const CVector3D r = x - o;
    const float u = r.Dot(e1), w = r.Dot(e2);
    return u >= -kT0 && u <= e1.Dot(e1) + kT0 && w >= -kT0 && w <= e2.Dot(e2) + kT0;
}

bool CObstacle::SegmentHitsDisc(const CVector3D& q, const CVector3D& v, const CVector3D& c,
                                float radius, const CVector3D& n) {
    CVector3D x;
    if (!PlaneCrossing(q, v, (q - c).Dot(n), (v - c).Dot(n), x))
        return false;
    return (x - c).Length() <= radius + kT0;
}

bool CObstacle::SegmentHitsHorizontal(const CVector3D& q, const CVector3D& v) const {
    CVector3D x;
    return PlaneCrossing(q, v, q.z, v.z, x) && m_outline->Contains(x);
}

// --- the box test -------------------------------------------------------------

bool CObstacle::IsInsideBox(const CVector3D& a, const CVector3D& b) const {
    // A kind or a symmetry no body stands for (only a file gives them) is
    // nowhere in the room, so that the room check names the obstacle.
    if (m_kind < static_cast<int16_t>(ObstacleKind::Block) ||
        m_kind > static_cast<int16_t>(ObstacleKind::HalfPillar) || GetMirrorCopies().empty())
        return false;
    if (IsPillarKind()) {
        // The round body against the box: mirroring the box instead of the
        // body gives the same answer.
        for (const MirrorCopy& copy : GetMirrorCopies())
            if (!IsPillarInsideBox(copy.Apply(a), copy.Apply(b)))
                return false;
        return true;
    }
    // Every corner of every copy, as the views draw them: the block's
    // eight, a polygonal block's outline points (a wall's two ends) at its
    // foot and at its height. An outline of one point has no body to draw
    // but still its point to stand at.
    std::vector<CVector3D> foot = GetFootOutline(0);
    if (m_kind == static_cast<int16_t>(ObstacleKind::PolygonBlock) && foot.empty())
        for (int32_t i = 0; i < m_outline->GetCount(); ++i)
            foot.push_back(OutlinePoint(*m_outline, i));
    for (const ObstacleBody& body : BodiesOf(foot))
        for (const std::vector<CVector3D>* ring : {&body.bottom, &body.top})
            for (const CVector3D& p : *ring)
                if (!p.IsInBox(a, b))
                    return false;
    return true;
}

bool CObstacle::IsPillarInsideBox(const CVector3D& a, const CVector3D& b) const {
    // The body is the hull of its two discs, and a convex body lies in a
    // box exactly when its farthest points along and against each axis do.
    // The discs turn with the obstacle, so that a half pillar's half is the
    // one its body occupies.
    const bool half = m_kind == static_cast<int16_t>(ObstacleKind::HalfPillar);
    const CVector3D e1 = m_placement.VectorToWorld(CVector3D(1, 0, 0));
    const CVector3D e2 = m_placement.VectorToWorld(CVector3D(0, 1, 0));
    for (const float z : {0.0f, m_height}) {
        const CVector3D centre = m_placement.ToWorld(CVector3D(0, 0, z));
        for (int k = 0; k < 3; ++k) {
            const double u = Component(e1, k), w = Component(e2, k);
            for (const double sign : {1.0, -1.0}) {
                // The turn within the disc towards the axis (or away from
                // it); a half disc stops at the ends of its flat side.
                double t = std::atan2(sign * w, sign * u);
                if (half && std::fabs(t) > kPi / 2)
                    t = sign * w >= 0.0 ? kPi / 2 : -kPi / 2;
                const CVector3D far = centre + e1 * static_cast<float>(m_radius * std::cos(t)) +
                                      e2 * static_cast<float>(m_radius * std::sin(t));
                if (!far.IsInBox(a, b))
                    return false;
            }
        }
    }
    return true;
}

// --- mirror copies --------------------------------------------------------------

int CObstacle::GetSymmetryCopyCount() const {
    return std::max(0, GetMirrorCopies().size() - 1);
}

CVector3D CObstacle::GetSymmetryCopy(int i) const {
    const MirrorCopies copies = GetMirrorCopies();
    if (i < 0 || i + 1 >= copies.size())
        return {};
    return copies.begin()[i + 1].Apply(m_placement.GetPosition());
}

// --- the body -------------------------------------------------------------------

std::vector<CVector3D> CObstacle::GetFootOutline(int arcSegments) const {
    std::vector<CVector3D> foot;
    // `points` points from `start`, a chord of the n an arc is made of apart.
    const int n = std::max(arcSegments, 3);
    const auto arc = [&](double start, double sweep, int points) {
        for (int i = 0; i < points; ++i) {
            const double a = start + sweep * i / n;
            foot.emplace_back(m_radius * std::cos(a), m_radius * std::sin(a), 0.0);
        }
    };
    switch (static_cast<ObstacleKind>(m_kind)) {
    case ObstacleKind::Block: {
        const CVector3D far = BlockCorner();
        foot = {CVector3D(0, 0, 0), CVector3D(far.x, 0, 0), CVector3D(far.x, far.y, 0),
                CVector3D(0, far.y, 0)};
        break;
    }
    case ObstacleKind::PolygonBlock:
        // Two points stand for a wall from one to the other; one point
        // makes no body.
        if (m_outline->GetCount() >= 2)
            for (int32_t i = 0; i < m_outline->GetCount(); ++i)
                foot.push_back(OutlinePoint(*m_outline, i));
        break;
    case ObstacleKind::Pillar:
        arc(0.0, 2 * kPi, n);
        break;
    case ObstacleKind::HalfPillar:
        // From −90° to +90°, both ends included: the closing chord is the
        // flat side along local y.
        arc(-kPi / 2, kPi, n + 1);
        break;
    }
    return foot;
}

std::vector<ObstacleBody> CObstacle::GetBodies(int arcSegments) const {
    return BodiesOf(GetFootOutline(arcSegments));
}

std::vector<ObstacleBody> CObstacle::BodiesOf(const std::vector<CVector3D>& foot) const {
    std::vector<ObstacleBody> bodies;
    if (foot.empty())
        return bodies;
    ObstacleBody own;
    const CVector3D up(0, 0, m_height);
    for (const CVector3D& p : foot) {
        own.bottom.push_back(m_placement.ToWorld(p));
        own.top.push_back(m_placement.ToWorld(p + up));
    }
    for (const MirrorCopy& copy : GetMirrorCopies()) {
        ObstacleBody body;
        for (const CVector3D& p : own.bottom)
            body.bottom.push_back(copy.Apply(p));
        for (const CVector3D& p : own.top)
            body.top.push_back(copy.Apply(p));
        bodies.push_back(std::move(body));
    }
    return bodies;
}

// --- the record ---------------------------------------------------------------

// name (25 bytes), kind (2), placement record, casts shadow (2),
// transparency, height, length, width, radius (4 each), symmetry (2),
// symmetry origin (8), outline id (4), then the outline's record where first
// referenced. Without an outline (id 0) the obstacle keeps an empty one,
// which only a polygonal block cannot do without.
int16_t CObstacle::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag)
        return 0;
    int32_t outlineId = 0;
    bool transparencyHeld = false, sideHeld = false, radiusHeld = false;
    if (!ar.ReadText(m_name, kObstacleNameLength + 1, kObstacleNameLength) ||
        !ar.ReadShort(&m_kind) || !m_placement.Read(ar) || !ar.ReadShort(&m_castsShadow) ||
        !ar.ReadFloatHeld(&m_transparency, 0.0f, kMaxObstacleTransparency, transparencyHeld) ||
        !ar.ReadFloatHeld(&m_height, 0.0f, kMaxObstacleSideM, sideHeld) ||
        !ar.ReadFloatHeld(&m_length, 0.0f, kMaxObstacleSideM, sideHeld) ||
        !ar.ReadFloatHeld(&m_width, 0.0f, kMaxObstacleSideM, sideHeld) ||
        !ar.ReadFloatHeld(&m_radius, 0.0f, kMaxObstacleRadiusM, radiusHeld) ||
        !ar.ReadShort(&m_symmetry) || !ar.ReadPoint2D(&m_symmetryOrigin) ||
        !ar.ReadLong(&outlineId))
        return 0;
    // The shadows it cast were computed with the values stored.
    ar.NoteReadChange(this, "obstacle.transparency", transparencyHeld);
    ar.NoteReadChange(this, "obstacle.side", sideHeld);
    ar.NoteReadChange(this, "obstacle.radius", radiusHeld);
    if (outlineId == 0)
        return m_kind != static_cast<int16_t>(ObstacleKind::PolygonBlock);
    CPointList* outline = nullptr;
    if (!ResolveOwnedReference(ar, outlineId, outline))
        return 0;
    delete m_outline;
    m_outline = outline;
    return 1;
}

int16_t CObstacle::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kObstacleNameLength + 1) && ar.WriteShort(&m_kind) &&
           m_placement.Write(ar) && ar.WriteShort(&m_castsShadow) &&
           ar.WriteFloat(&m_transparency) && ar.WriteFloat(&m_height) && ar.WriteFloat(&m_length) &&
           ar.WriteFloat(&m_width) && ar.WriteFloat(&m_radius) && ar.WriteShort(&m_symmetry) &&
           ar.WriteVector2D(&m_symmetryOrigin) && ar.WriteReference(m_outline) &&
           m_outline->Write(ar);
}

// --- the list -------------------------------------------------------------------

void CListObstacle::PrepareTransforms() const {
    for (int16_t i = 0; i < GetCount(); ++i)
        if (const CObstacle* obstacle = GetAt(i))
            obstacle->GetPlacement().PrepareMatrices();
}

bool CListObstacle::BodiesTransmission(const CVector3D& source, const CVector3D& target,
                                       float& factor) const {
    bool hit = false;
    for (int16_t i = 0; i < GetCount(); ++i) {
        float k = 1.0f;
        if (GetAt(i)->GetTransmission(source, target, k)) {
            factor *= k;
            hit = true;
        }
    }
    return hit;
}
