//-----------------------------------------------------------------------------
// Shapes: point coverage by kind and mirror image, comparison, and the shape
// record. Coverage is tested in the shape's own axes: the point is moved to
// the origin and turned back by the rotation.
//-----------------------------------------------------------------------------
#include "model/shape.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/obj_archive.h"

namespace {

// Half the side of the square around each single point that it covers, m
// (in the grid's frame: the points are grid points).
constexpr double kPointHalfSideM = 0.01;

// Whether (x, y) lies within the tolerance of the sector of the opening
// from its first ray (the x axis) counterclockwise: a point just outside
// a ray, by the rounding of its turn, belongs to it as one just inside
// does. A negative opening has no sector.
bool InSector(double x, double y, double opening, double tolerance) {
    if (!(opening >= 0.0))
        return false;
    const double r = std::sqrt(x * x + y * y);
    if (r <= tolerance)
        return true;
    // A rounded x / r a hair beyond ±1 must not give NaN, which would fail
    // every comparison below.
    double t = SafeAcos(x / r);
    if (y < 0.0)
        t = 2.0 * kPi - t;
    if (t <= opening)
        return true;
    // Within the tolerance of the first ray, on either side of it.
    if (x > 0.0 && std::fabs(y) <= tolerance)
        return true;
    // Just beyond the last ray: r · sin(t − opening) from it. As sin d ≥
    // 2d / π up to a quarter turn, most points are told without the sine.
    const double beyond = t - opening;
    return beyond <= kPi / 2.0 && r * beyond <= kPi / 2.0 * tolerance &&
           r * std::sin(beyond) <= tolerance;
}

// Whether (x, y) lies within the tolerance of an edge of the closed
// outline.
bool NearOutline(const CListD3& outline, double x, double y, double tolerance) {
    const int32_t n = outline.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        const CVector3D a = outline.GetAt(i), b = outline.GetAt(i + 1 < n ? i + 1 : 0);
        // Most edges are told by their box alone.
        if (x < std::min(a.x, b.x) - tolerance || x > std::max(a.x, b.x) + tolerance ||
            y < std::min(a.y, b.y) - tolerance || y > std::max(a.y, b.y) + tolerance)
            continue;
        const double ex = static_cast<double>(b.x) - a.x, ey = static_cast<double>(b.y) - a.y;
        const double px = x - a.x, py = y - a.y;
        const double length2 = ex * ex + ey * ey;
        const double along =
            length2 > 0.0 ? std::clamp((px * ex + py * ey) / length2, 0.0, 1.0) : 0.0;
        const double dx = px - along * ex, dy = py - along * ey;
        if (dx * dx + dy * dy <= tolerance * tolerance)
            return true;
    }
    return false;
}

} // namespace

void CShape::Copy(const CShape& other) {
    if (this == &other)
        return;
    m_name = other.m_name;
    m_kind = other.m_kind;
    m_origin = other.m_origin;
    m_rotation = other.m_rotation;
    m_generated = other.m_generated;
    m_generatedId = other.m_generatedId;
    m_active = other.m_active;
    m_changeProportionally = other.m_changeProportionally;
    m_widthM = other.m_widthM;
    m_lengthM = other.m_lengthM;
    m_radiusM = other.m_radiusM;
    m_angle = other.m_angle;
    m_outbound = other.m_outbound;
    SetPoints(*other.m_points);
    m_symmetry = other.m_symmetry;
    m_symmetryOrigin = other.m_symmetryOrigin;
}

void CShape::SetPoints(const CPointList& points) {
    if (&points == m_points)
        return;
    CPointList* copy = new CPointList(points);
    delete m_points;
    m_points = copy;
}

void CShape::SetGenerated(int16_t flag) {
    m_generated = flag;
    if (flag == 0)
        m_generatedId = 0;
}

int16_t CShape::IsEqual(const CShape& other) const {
    if (m_name != other.m_name || m_kind != other.m_kind || m_origin != other.m_origin ||
        m_generated != other.m_generated || m_generatedId != other.m_generatedId ||
        m_active != other.m_active || m_changeProportionally != other.m_changeProportionally ||
        m_symmetry != other.m_symmetry || m_symmetryOrigin != other.m_symmetryOrigin)
        return 0;
    switch (static_cast<ShapeKind>(m_kind)) {
    case ShapeKind::Points:
        return m_points->IsEqual(*other.m_points);
    case ShapeKind::Rectangle:
        return m_rotation == other.m_rotation && m_widthM == other.m_widthM &&
               m_lengthM == other.m_lengthM;
    case ShapeKind::Arc:
        return m_rotation == other.m_rotation && m_radiusM == other.m_radiusM &&
               m_angle == other.m_angle && m_outbound == other.m_outbound;
    case ShapeKind::Polygon:
        return m_rotation == other.m_rotation && m_points->IsEqual(*other.m_points) &&
               m_outbound == other.m_outbound;
    }
    return 0;
}

CVector2D CShape::OwnToGrid(const CVector2D& own) const {
    if (!HasOwnFrame())
        return own;
    const double c = std::cos(m_rotation), s = std::sin(m_rotation);
    return {static_cast<float>(m_origin.x + own.x * c - own.y * s),
            static_cast<float>(m_origin.y + own.x * s + own.y * c)};
}

CVector2D CShape::GridToOwn(const CVector2D& grid) const {
    double x = 0.0, y = 0.0;
    GridToOwn(grid, x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void CShape::GridToOwn(const CVector2D& grid, double& x, double& y) const {
    if (!HasOwnFrame()) {
        x = grid.x;
        y = grid.y;
        return;
    }
    const double dx = static_cast<double>(grid.x) - m_origin.x;
    const double dy = static_cast<double>(grid.y) - m_origin.y;
    const double c = std::cos(-m_rotation), s = std::sin(-m_rotation);
    x = dx * c - dy * s;
    y = dy * c + dx * s;
}

int16_t CShape::Contains(const CVector2D& p, double edgeTolerance) const {
    // Tested against the mirror images by mirroring the point: each copy is
    // its own inverse.
    for (const MirrorCopy& copy : GetMirrorCopies())
        if (ContainsLocal(copy.Apply(p), edgeTolerance))
            return 1;
    return 0;
}

int16_t CShape::ContainsLocal(const CVector2D& p, double edgeTolerance) const {
    const double eps = edgeTolerance;
    if (m_kind == static_cast<int16_t>(ShapeKind::Points)) {
        const CListD3& points = m_points->GetPoints();
        for (int32_t i = 0; i < points.GetCount(); ++i) {
            const CVector3D q = points.GetAt(i);
            const double dx = static_cast<double>(p.x) - q.x;
            const double dy = static_cast<double>(p.y) - q.y;
            if (-kPointHalfSideM <= dx && dx <= kPointHalfSideM && -kPointHalfSideM <= dy &&
                dy <= kPointHalfSideM)
                return 1;
        }
        return 0;
    }
    double x = 0.0, y = 0.0;
    GridToOwn(p, x, y);
    switch (static_cast<ShapeKind>(m_kind)) {
    case ShapeKind::Rectangle:
        return -eps < x && x <= m_widthM + eps && -eps < y && y <= m_lengthM + eps;
    case ShapeKind::Arc: {
        if (!InSector(x, y, m_angle, eps))
            return 0;
        const double r = std::sqrt(x * x + y * y);
        return m_outbound ? r >= m_radiusM - eps : r <= m_radiusM + eps;
    }
    case ShapeKind::Polygon: {
        // Inside (outside when outbound) or on the outline; fewer than three
        // points make no outline and nothing inside it.
        const CListD3& outline = m_points->GetPoints();
        const bool inside = m_points->Contains(CVector3D(x, y, 0.0));
        return inside != (m_outbound != 0) ||
               (outline.GetCount() >= 3 && NearOutline(outline, x, y, eps));
    }
    default:
        return 0;
    }
}

// Record 11502: name(25), kind, origin, rotation, generated flag, generated
// id (not in 11501), active, change proportionally, width, length, radius,
// angle, outbound, symmetry, symmetry origin, point-list id and the point
// list's record where first referenced.
int16_t CShape::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag && tag != kArchiveTagNoId)
        return 0;
    if (!ar.ReadText(m_name, kShapeNameBytes, kShapeNameBytes) || !ar.ReadShort(&m_kind) ||
        !ar.ReadPoint2D(&m_origin) || !ar.ReadAngle(&m_rotation) || !ar.ReadShort(&m_generated))
        return 0;
    m_generatedId = 0;
    if (tag == kArchiveTag && !ar.ReadShort(&m_generatedId))
        return 0;
    int32_t pointsId = 0;
    if (!ar.ReadShort(&m_active) || !ar.ReadShort(&m_changeProportionally) ||
        !ar.ReadLength(&m_widthM) || !ar.ReadLength(&m_lengthM) || !ar.ReadLength(&m_radiusM) ||
        !ar.ReadAngle(&m_angle) || !ar.ReadShort(&m_outbound) || !ar.ReadShort(&m_symmetry) ||
        !ar.ReadPoint2D(&m_symmetryOrigin) || !ar.ReadLong(&pointsId))
        return 0;
    if (m_kind == static_cast<int16_t>(ShapeKind::Points) ||
        m_kind == static_cast<int16_t>(ShapeKind::Polygon))
        m_origin = CVector2D();
    // Without a stored list (id 0) the shape keeps its own empty one.
    return ReplaceOwnedReference(ar, pointsId, m_points);
}

int16_t CShape::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kShapeNameBytes) && ar.WriteShort(&m_kind) &&
           ar.WriteVector2D(&m_origin) && ar.WriteDouble(&m_rotation) &&
           ar.WriteShort(&m_generated) && ar.WriteShort(&m_generatedId) &&
           ar.WriteShort(&m_active) && ar.WriteShort(&m_changeProportionally) &&
           ar.WriteFloat(&m_widthM) && ar.WriteFloat(&m_lengthM) && ar.WriteFloat(&m_radiusM) &&
           ar.WriteDouble(&m_angle) && ar.WriteShort(&m_outbound) && ar.WriteShort(&m_symmetry) &&
           ar.WriteVector2D(&m_symmetryOrigin) && ar.WriteReference(m_points) &&
           m_points->Write(ar);
}

CShape* CListShape::FindById(int16_t id) const {
    for (int16_t i = 0; i < GetCount(); ++i)
        if (GetAt(i)->GetGeneratedId() == id)
            return GetAt(i);
    return nullptr;
}
