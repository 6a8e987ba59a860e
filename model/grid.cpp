//-----------------------------------------------------------------------------
// Calculation grids: points, frame, point inclusion through the shapes,
// effective corners, the layout over a coupled field and the grid record
// with its five older versions.
//-----------------------------------------------------------------------------
#include "model/grid.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/obj_archive.h"
#include "model/field.h"

namespace {

// Slack of the grid-point test, along the normal (metres) and in point
// steps; far from the origin the points' float round-off (FloatRoundOff),
// where it is larger.
constexpr double kGridPointTolerance = 0.00001;
// A shape edge may miss a grid point by the float round-off
// (FloatRoundOff) of a magnitude made of two parts. The grid's size, four
// times: the point's turn into the grid's frame and the shape's own turn
// and mirror each round by a few steps of it. And the definition points'
// largest coordinate, once: B and C are single-precision numbers there,
// so the grid's sides, and its points in its own frame, are known only to
// a step of that size (at most about 1.7 steps apart from where the grid
// lies at the origin).
constexpr double kShapeEdgeSizes = 4.0;
// Sides count as along a field axis below this cross-product length (a
// side's length times its sine to the unit axis, metres), and a grid lies
// in its field's plane below this distance, metres; far from the origin
// the corners' float round-off (FloatRoundOff), where it is larger.
constexpr double kAlongAxisTolerance = 0.0001;
constexpr double kInPlaneTolerance = 0.0001;
// Makes an exact half spacing round down in the spacing-leading layout.
constexpr double kHalfSpacingSlack = kFloatEpsilon;
// Most points a spacing-leading rule gives in one direction.
constexpr int64_t kMaxRulePoints = 101;
// Record versions where fields were added.
constexpr int16_t kTagWithField = 5403;
constexpr int16_t kTagWithRuleRecord = 5404;
constexpr int16_t kTagWithRoadFlag = 5405;
constexpr int16_t kTagWithShapes = 5406;

// The largest absolute co-ordinate of the points.
double ReachOf(std::initializer_list<CVector3D> points) {
    double reach = 0.0;
    for (const CVector3D& p : points)
        for (const float c : {p.x, p.y, p.z})
            reach = std::max(reach, std::fabs(static_cast<double>(c)));
    return reach;
}

// One direction of a field-coupled layout: the first and last position
// relative to the reference point, and the number of points.
struct AxisLayout {
    double start = 0.0;
    double end = 0.0;
    int64_t count = 0;
};

AxisLayout PointsLeading(double size, double ref, int16_t points, int16_t onBoundary) {
    AxisLayout l;
    if (points >= 2) {
        const double s = size / points;
        l.start = (onBoundary ? 0.0 : s / 2.0) - ref;
        l.end = (onBoundary ? size : size - s / 2.0) - ref;
    }
    l.count = points;
    return l;
}

// Rounding to a whole number of spacings lets the outermost points lie up
// to half a spacing outside the field. Counts are kept in 64 bits: a tiny
// spacing rounds to 2147483647 points on either side before the scaling
// to at most 101 points.
AxisLayout SpacingLeading(double size, double ref, double d, int16_t midAtCentre) {
    const double eps = kHalfSpacingSlack;
    int64_t a = 0, b = 0;
    if (d > 0.0) {
        const double shift = midAtCentre ? 0.0 : d / 2.0;
        const int64_t outer = midAtCentre ? 0 : 1;
        a = static_cast<int64_t>(RoundToInt((ref - shift - eps) / d)) + outer;
        b = static_cast<int64_t>(RoundToInt((size - ref - shift - eps) / d)) + outer;
    } else if (size > 0.0) {
        // No spacing: points in proportion to the two sides, all on the
        // reference line since d is not positive.
        a = RoundToInt(ref * kMaxRulePoints / size);
        b = RoundToInt((size - ref) * kMaxRulePoints / size);
    }
    // A reference point outside the field gives no points on the far side.
    a = a < 0 ? 0 : a;
    b = b < 0 ? 0 : b;
    const int64_t extra = midAtCentre ? 1 : 0;
    int64_t n = a + b + extra;
    if (midAtCentre && n == 1)
        n = 2;
    if (n > kMaxRulePoints) {
        a = a * kMaxRulePoints / n;
        b = b * kMaxRulePoints / n;
        n = a + b + extra;
    }
    AxisLayout l;
    l.count = n;
    l.start = midAtCentre ? -a * d : -(a - 0.5) * d;
    l.end = midAtCentre ? b * d : (b - 0.5) * d;
    return l;
}

// The rounding of the quadrant: halves up.
int16_t QuarterTurnOf(double angle) {
    if (!std::isfinite(angle))
        return 0;
    double degrees = std::fmod(angle * kDegPerRad + 360.0, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    const int quarter = static_cast<int>(RoundNearest(degrees * 0.011111111111111112));
    return static_cast<int16_t>((quarter * 90) % 360);
}

} // namespace

CGrid::~CGrid() {
    DeleteShapes();
}

void CGrid::DeleteShapes() {
    while (!m_shapes.IsEmpty())
        delete m_shapes.RemoveAt(static_cast<int16_t>(m_shapes.GetCount() - 1));
}

void CGrid::Copy(const CGrid& other) {
    if (this == &other)
        return;
    m_name = other.m_name;
    m_roadGenerated = other.m_roadGenerated;
    m_absoluteCoordinates = other.m_absoluteCoordinates;
    m_a = other.m_a;
    m_b = other.m_b;
    m_c = other.m_c;
    m_otherSide = other.m_otherSide;
    m_pointsAB = other.m_pointsAB;
    m_pointsAC = other.m_pointsAC;
    m_coupling = other.m_coupling;
    m_field = other.m_field;
    m_rule = other.m_rule;
    m_frame = other.m_frame;
    m_shapeOffset = other.m_shapeOffset;
    DeleteShapes();
    for (int16_t i = 0; i < other.m_shapes.GetCount(); ++i) {
        CShape* copy = new CShape(*other.m_shapes.GetAt(i));
        if (!m_shapes.Add(copy))
            delete copy;
    }
}

void CGrid::SetPointA(const CVector3D& a) {
    m_a = a;
    UpdateFrame();
}

void CGrid::SetPointB(const CVector3D& b) {
    m_b = b;
    UpdateFrame();
}

void CGrid::SetPointC(const CVector3D& c) {
    m_c = c;
    UpdateFrame();
}

// Aiming the frame's downward axis along the negative normal turns its
// local z along the normal; a turn about z then puts B on local +x.
void CGrid::UpdateFrame() {
    if (m_a == m_b || m_a == m_c || m_b == m_c)
        return;
    const CVector3D n = Cross(m_b - m_a, m_c - m_a);
    m_frame.SetPosition(m_a, kAimTilt90);
    m_frame.SetAimPoint(m_a - n, kAimTilt90, 0.0);
    const CVector3D b = m_frame.ToLocal(m_b);
    m_frame.AddSpin(std::atan2(static_cast<double>(b.y), static_cast<double>(b.x)));
    m_frame.ClearAim();
}

CVector3D CGrid::GetNormal() const {
    CVector3D n = Cross(m_b - m_a, m_c - m_a);
    n.Normalize();
    return m_otherSide == 1 ? -n : n;
}

CVector3D CGrid::GetPoint(int i, int j) const {
    CVector3D p = m_a;
    if (m_pointsAB > 1)
        p += (m_b - m_a) * (static_cast<float>(i) / static_cast<float>(m_pointsAB - 1));
    if (m_pointsAC > 1)
        p += (m_c - m_a) * (static_cast<float>(j) / static_cast<float>(m_pointsAC - 1));
    return p;
}

CVector2D CGrid::GetFramePoint(int i, int j) const {
    // From A's offsets along the sides rather than from the world point, so
    // that the rounding of a position far from the project's origin does
    // not move the point against the shapes.
    CVector3D d = m_a - m_frame.GetPosition();
    if (m_pointsAB > 1)
        d += (m_b - m_a) * (static_cast<float>(i) / static_cast<float>(m_pointsAB - 1));
    if (m_pointsAC > 1)
        d += (m_c - m_a) * (static_cast<float>(j) / static_cast<float>(m_pointsAC - 1));
    const CVector3D local = m_frame.VectorToLocal(d);
    return {local.x, local.y};
}

double CGrid::GetShapeEdgeTolerance() const {
    const double size = static_cast<double>((m_b - m_a).Length()) + (m_c - m_a).Length();
    return FloatRoundOff(kShapeEdgeSizes * size + ReachOf({m_a, m_b, m_c}));
}

int16_t CGrid::IsPointIncluded(int i, int j) const {
    if (m_shapes.IsEmpty())
        return 1;
    const CVector2D p = GetFramePoint(i, j);
    const double tolerance = GetShapeEdgeTolerance();
    for (int16_t k = 0; k < m_shapes.GetCount(); ++k) {
        const CShape* shape = m_shapes.GetAt(k);
        if (shape->GetActive() && shape->Contains(p, tolerance))
            return 0;
    }
    return 1;
}

int16_t CGrid::IsGridPoint(const CVector3D& p) const {
    const CVector3D d = p - m_a;
    const double slack = std::max(kGridPointTolerance, FloatRoundOff(ReachOf({p, m_a, m_b, m_c})));
    if (std::fabs(static_cast<double>(d.Dot(GetNormal()))) >= slack)
        return 0;
    // The position of p along a side in point steps must be a whole step
    // from 0 to count − 1; a side of length 0 has no steps.
    const auto onStep = [&](const CVector3D& side, int16_t count) {
        const double length2 = side.Dot(side);
        if (length2 == 0.0)
            return false;
        const double s = static_cast<double>(d.Dot(side)) * (count - 1) / length2;
        const double steps =
            std::max(kGridPointTolerance, slack * (count - 1) / std::sqrt(length2));
        return s >= 0.0 && s <= count - 1 && std::fabs(s - std::floor(s + 0.5)) < steps;
    };
    return onStep(m_b - m_a, m_pointsAB) && onStep(m_c - m_a, m_pointsAC);
}

bool CGrid::HasCalculableCounts() const {
    const int16_t mostAB = m_roadGenerated ? kMaxRoadGridPointsAcross : kMaxGridSidePoints;
    const int16_t mostAC = m_roadGenerated ? kMaxRoadGridPointsAlong : kMaxGridSidePoints;
    return m_pointsAB >= 1 && m_pointsAC >= 1 && m_pointsAB <= mostAB && m_pointsAC <= mostAC;
}

int16_t CGrid::IsOblique() const {
    return (m_b - m_a).GetAxis() != 0 && (m_c - m_a).GetAxis() != 0 ? 0 : 1;
}

int16_t CGrid::IsInsideBox(const CVector3D& a, const CVector3D& b) const {
    return m_a.IsInBox(a, b) && m_b.IsInBox(a, b) && m_c.IsInBox(a, b) &&
           (m_b + m_c - m_a).IsInBox(a, b);
}

void CGrid::GetCorners(CVector3D& a, CVector3D& b, CVector3D& c, CVector3D& d) const {
    a = m_a;
    b = m_b;
    c = m_c;
    d = m_b + m_c - m_a;
    const bool fieldCoupled = m_coupling == static_cast<int16_t>(GridCoupling::Field);
    if (m_coupling >= static_cast<int16_t>(GridCoupling::Ceiling) &&
        m_coupling <= static_cast<int16_t>(GridCoupling::WorkingPlane)) {
        // Room parts: the points are the centres of equal cells.
        if (m_pointsAB >= 2 && m_pointsAC >= 2) {
            const CVector3D h = (m_b - m_a) / static_cast<float>(m_pointsAB - 1) / 2.0f;
            const CVector3D k = (m_c - m_a) / static_cast<float>(m_pointsAC - 1) / 2.0f;
            a = a - h - k;
            b = b + h - k;
            c = c - h + k;
            d = d + h + k;
        }
    } else if (fieldCoupled && m_field &&
               (m_rule.GetMethod() != static_cast<int16_t>(PointRuleMethod::NoRule) ||
                FitToField())) {
        const float w = m_field->GetWidth(), l = m_field->GetLength();
        const CVector3D f00 = m_field->RectangleToWorld(0.0f, 0.0f);
        const CVector3D fw0 = m_field->RectangleToWorld(w, 0.0f);
        const CVector3D f0l = m_field->RectangleToWorld(0.0f, l);
        const CVector3D fwl = m_field->RectangleToWorld(w, l);
        switch (GetFieldQuadrant()) {
        case 90:
            a = f0l, b = f00, c = fwl, d = fw0;
            break;
        case 180:
            a = fwl, b = f0l, c = fw0, d = f00;
            break;
        case 270:
            a = fw0, b = fwl, c = f00, d = f0l;
            break;
        default:
            a = f00, b = fw0, c = f0l, d = fwl;
            break;
        }
    }
    a.Round();
    b.Round();
    c.Round();
    d.Round();
}

void CGrid::RegenerateFromField() {
    if (m_coupling != static_cast<int16_t>(GridCoupling::Field) || !m_field ||
        m_rule.GetMethod() == static_cast<int16_t>(PointRuleMethod::NoRule))
        return;
    const CVector3D r = m_field->GetReferenceOffset();
    const double w = m_field->GetWidth(), l = m_field->GetLength();
    AxisLayout x, y;
    if (m_rule.GetMethod() == static_cast<int16_t>(PointRuleMethod::PointsLeading)) {
        x = PointsLeading(w, r.x, m_rule.GetPointsWidth(), m_rule.GetOnBoundaryWidth());
        y = PointsLeading(l, r.y, m_rule.GetPointsLength(), m_rule.GetOnBoundaryLength());
    } else {
        x = SpacingLeading(w, r.x, m_rule.GetSpacingWidth(), m_rule.GetMidPointAtCentreWidth());
        y = SpacingLeading(l, r.y, m_rule.GetSpacingLength(), m_rule.GetMidPointAtCentreLength());
    }
    const CPlacement& place = m_field->GetPlacement();
    const CVector3D p1 = place.ToWorld({x.start, y.start, 0.0});
    const CVector3D p2 = place.ToWorld({x.end, y.start, 0.0});
    const CVector3D p3 = place.ToWorld({x.start, y.end, 0.0});
    const CVector3D p4 = place.ToWorld({x.end, y.end, 0.0});
    const auto nx = static_cast<int16_t>(x.count), ny = static_cast<int16_t>(y.count);
    m_otherSide = 0;
    // The first side keeps its world direction to within a quarter turn.
    switch (GetFieldQuadrant()) {
    case 90:
        m_a = p3, m_b = p1, m_c = p4, m_pointsAB = ny, m_pointsAC = nx;
        break;
    case 180:
        m_a = p4, m_b = p3, m_c = p2, m_pointsAB = nx, m_pointsAC = ny;
        break;
    case 270:
        m_a = p2, m_b = p4, m_c = p1, m_pointsAB = ny, m_pointsAC = nx;
        break;
    default:
        m_a = p1, m_b = p2, m_c = p3, m_pointsAB = nx, m_pointsAC = ny;
        break;
    }
    m_a.Round();
    m_b.Round();
    m_c.Round();
    UpdateFrame();
}

int16_t CGrid::GetFieldQuadrant() const {
    if (!m_field)
        return 0;
    const CPlacement& place = m_field->GetPlacement();
    if (m_rule.GetMethod() == static_cast<int16_t>(PointRuleMethod::NoRule)) {
        const CVector3D v = place.VectorToLocal(m_b - m_a);
        return QuarterTurnOf(-std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)));
    }
    return QuarterTurnOf(place.GetRot());
}

int16_t CGrid::FitToField() const {
    if (!m_field)
        return 0;
    const CPlacement& place = m_field->GetPlacement();
    const CVector3D fx = place.VectorToWorld({1.0, 0.0, 0.0});
    const CVector3D fy = place.VectorToWorld({0.0, 1.0, 0.0});
    const CVector3D ab = m_b - m_a, ac = m_c - m_a;
    const double alongSlack =
        std::max(kAlongAxisTolerance, FloatRoundOff(ReachOf({m_a, m_b, m_c})));
    const auto along = [alongSlack](const CVector3D& u, const CVector3D& f) {
        return Cross(u, f).Length() < alongSlack;
    };
    if (!((along(ab, fx) && along(ac, fy)) || (along(ab, fy) && along(ac, fx))))
        return 0;
    const double planeSlack =
        std::max(kInPlaneTolerance, FloatRoundOff(ReachOf({m_a, place.GetPosition()})));
    if (std::fabs(place.ToLocal(m_a).z) >= planeSlack)
        return 0;
    if (m_pointsAB < 2 || m_pointsAC < 2)
        return 0;
    const CVector3D s = ab / static_cast<float>(m_pointsAB - 1);
    const CVector3D t = ac / static_cast<float>(m_pointsAC - 1);
    const CVector3D d = m_b + m_c - m_a;
    const CVector3D r = m_field->GetReferenceOffset();
    const float w = m_field->GetWidth(), l = m_field->GetLength();
    // Within the float round-off of the places and sizes compared: a grid
    // typed onto the field's corners has these points on the field's edges
    // (with two points a side they are the corners), and the turn into the
    // field's frame puts them a few float steps either side of the edge.
    const double edgeSlack =
        FloatRoundOff(std::max({ReachOf({m_a, m_b, m_c, place.GetPosition()}),
                                static_cast<double>(w), static_cast<double>(l)}));
    const auto within = [edgeSlack](float v, float size) {
        return v >= -edgeSlack && v <= size + edgeSlack;
    };
    for (const CVector3D& p : {m_a + s + t, m_b - s + t, m_c + s - t, d - s - t}) {
        const CVector3D q = place.ToLocal(p) + r;
        if (!within(q.x, w) || !within(q.y, l))
            return 0;
    }
    return 1;
}

CShape* CGrid::GetShape(int16_t i) const {
    return (i >= 0 && i < m_shapes.GetCount()) ? m_shapes.GetAt(i) : nullptr;
}

void CGrid::SetShape(int16_t i, const CShape& shape) {
    if (CShape* target = GetShape(i))
        *target = shape;
}

void CGrid::DeleteShape(int16_t i) {
    delete m_shapes.RemoveAt(i);
}

void CGrid::ScaleShapesFrom(const CGrid& old) {
    const float oldAB = (old.m_b - old.m_a).Length();
    const float oldAC = (old.m_c - old.m_a).Length();
    if (oldAB == 0.0f || oldAC == 0.0f)
        return;
    const float fAB = (m_b - m_a).Length() / oldAB;
    const float fAC = (m_c - m_a).Length() / oldAC;
    for (int16_t i = 0; i < m_shapes.GetCount(); ++i) {
        CShape copy(*m_shapes.GetAt(i));
        if (copy.GetGenerated() == 0 && copy.GetChangeProportionally() != 0) {
            CPointList points(copy.GetPoints());
            CListD3& list = points.GetPoints();
            list.RemoveAll();
            const CListD3& from = copy.GetPoints().GetPoints();
            for (int32_t k = 0; k < from.GetCount(); ++k) {
                const CVector3D p = from.GetAt(k);
                list.Add({p.x * fAB, p.y * fAC, p.z});
            }
            copy.SetPoints(points);
            if (copy.GetKind() == static_cast<int16_t>(ShapeKind::Rectangle)) {
                copy.SetOrigin({copy.GetOrigin().x * fAB, copy.GetOrigin().y * fAC});
                copy.SetWidth(copy.GetWidth() * fAB);
                copy.SetLength(copy.GetLength() * fAC);
            }
        }
        SetShape(i, copy);
    }
}

// 5407: name(25), reserved byte, road-generated, absolute coordinates, A, B,
// C, other side, nAB, nAC, coupling, field id, rule record (header and
// body), shape offset, shape list. 5406 lacks the absolute-coordinates
// flag; 5405 also the shape offset and shapes; 5404 also the road flag;
// 5403 has the rule as a 7601 body without header; 5402 has neither field
// nor rule.
int16_t CGrid::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    if (!ar.ReadText(m_name, kGridNameLength + 1, kGridNameLength) || !ar.Skip(1))
        return 0;
    if (tag >= kTagWithRoadFlag && !ar.ReadShort(&m_roadGenerated))
        return 0;
    if (tag >= kArchiveTag && !ar.ReadShort(&m_absoluteCoordinates))
        return 0;
    if (!ar.ReadPoint3D(&m_a) || !ar.ReadPoint3D(&m_b) || !ar.ReadPoint3D(&m_c) ||
        !ar.ReadShort(&m_otherSide) || !ar.ReadShort(&m_pointsAB) || !ar.ReadShort(&m_pointsAC) ||
        !ar.ReadShort(&m_coupling))
        return 0;
    // No program writes a negative count; a grid with one counts nothing.
    if (m_pointsAB < 0 || m_pointsAC < 0)
        return 0;
    // Only the road generator sets the flag, only the Road edition runs it
    // (the Area edition clears the flags when it converts a Road project),
    // and its grids stay within the road grids' counts. A flag anywhere else
    // would lift the bound of every other grid: the record is refused.
    if (m_roadGenerated &&
        (ar.GetFileKind() != kFileKindRoad || m_pointsAB > kMaxRoadGridPointsAcross ||
         m_pointsAC > kMaxRoadGridPointsAlong))
        return 0;
    int32_t fieldId = 0;
    if (tag >= kTagWithField) {
        if (!ar.ReadLong(&fieldId))
            return 0;
        const int16_t ruleTag = tag >= kTagWithRuleRecord
                                    ? ar.ReadObjectHeader(&m_rule)
                                    : GridPointRule::kArchiveTagNoLengthBoundary;
        if (!m_rule.Read(ar, ruleTag))
            return 0;
    }
    if (tag >= kTagWithShapes) {
        DeleteShapes();
        if (!ar.ReadPoint2D(&m_shapeOffset) || !m_shapes.Read(ar))
            return 0;
    }
    m_a.Round();
    m_b.Round();
    m_c.Round();
    UpdateFrame();
    return ResolveField(ar, fieldId);
}

// The field list precedes the grids: the field is a back reference. A
// damaged reference (an id no field was read under, or one of another class)
// loses the coupled field, not the project: the grid keeps its points and
// reads as one stored with no field (id 0), which every user of the grid
// copes with. A record that followed under the id and failed has moved the
// cursor: the image is out of step and the load fails.
int16_t CGrid::ResolveField(CObjArchive& ar, int32_t fieldId) {
    const int32_t start = ar.GetCursor();
    if (ResolveReference(ar, fieldId, m_field))
        return 1;
    m_field = nullptr;
    return ar.GetCursor() == start;
}

int16_t CGrid::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kGridNameLength + 1) && ar.WritePadding(1) &&
           ar.WriteShort(&m_roadGenerated) && ar.WriteShort(&m_absoluteCoordinates) &&
           ar.WriteVector3D(&m_a) && ar.WriteVector3D(&m_b) && ar.WriteVector3D(&m_c) &&
           ar.WriteShort(&m_otherSide) && ar.WriteShort(&m_pointsAB) &&
           ar.WriteShort(&m_pointsAC) && ar.WriteShort(&m_coupling) && ar.WriteReference(m_field) &&
           m_rule.Write(ar) && ar.WriteVector2D(&m_shapeOffset) && m_shapes.Write(ar);
}
