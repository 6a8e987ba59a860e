//-----------------------------------------------------------------------------
// User drawings: the box test by kind and the drawing record with its older
// versions (the oldest stored a line, a rectangle or a circle as two sizes).
//-----------------------------------------------------------------------------
#include "model/drawing.h"

#include <cmath>

#include "base/numbers.h"
#include "base/obj_archive.h"

namespace {

// Name field of the records before 5704: 12 characters and a terminator.
constexpr int kOldNameLength = 12;
constexpr int16_t kTagWithText = 5703;

float Component(const CVector3D& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

CVector3D UnitAxis(int axis) {
    return {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
}

} // namespace

void CDrawing::Copy(const CDrawing& other) {
    if (this == &other)
        return;
    m_name = other.m_name;
    m_kind = other.m_kind;
    m_widthM = other.m_widthM;
    m_heightM = other.m_heightM;
    m_radiusM = other.m_radiusM;
    m_angle = other.m_angle;
    m_text = other.m_text;
    m_placement = other.m_placement;
    *m_points = *other.m_points;
}

bool CDrawing::IsInsideBox(const CVector3D& a, const CVector3D& b) const {
    const auto in = [&](const CVector3D& local) {
        return m_placement.ToWorld(local).IsInBox(a, b);
    };
    switch (static_cast<DrawingKind>(m_kind)) {
    case DrawingKind::Rectangle:
        return in({0.0, 0.0, 0.0}) && in({m_widthM, 0.0, 0.0}) && in({0.0, m_heightM, 0.0}) &&
               in({m_widthM, m_heightM, 0.0});
    case DrawingKind::Arc:
        return IsArcInsideBox(a, b);
    case DrawingKind::Line: {
        const CListD3& points = m_points->GetPoints();
        for (int32_t i = points.GetCount() - 1; i >= 0; --i)
            if (!in(points.GetAt(i)))
                return false;
        return true;
    }
    case DrawingKind::Text:
        return m_placement.GetPosition().IsInBox(a, b);
    }
    return true;
}

// The arc is in when its whole circle is; otherwise both ends must be in
// and the arc must not cross any of the box's planes between them.
bool CDrawing::IsArcInsideBox(const CVector3D& a, const CVector3D& b) const {
    const float r = m_radiusM;
    const CVector3D c = m_placement.GetPosition();
    const CVector3D extremes[6] = {c + CVector3D(r, 0, 0), c - CVector3D(r, 0, 0),
                                   c + CVector3D(0, r, 0), c - CVector3D(0, r, 0),
                                   c + CVector3D(0, 0, r), c - CVector3D(0, 0, r)};
    bool all = true;
    for (const CVector3D& e : extremes)
        all = all && e.IsInBox(a, b);
    if (all)
        return true;
    const double angle = m_angle;
    if (!m_placement.ToWorld({r, 0.0, 0.0}).IsInBox(a, b) ||
        !m_placement.ToWorld({r * std::cos(angle), r * std::sin(angle), 0.0}).IsInBox(a, b))
        return false;
    if (!c.IsInBox(a, b) && angle > kPi)
        return false;
    const CVector3D n = m_placement.VectorToWorld({0.0, 0.0, 1.0});
    for (int axis = 0; axis < 3; ++axis) {
        // g: the direction in the arc's plane along which coordinate u
        // changes fastest.
        const CVector3D g = Cross(Cross(n, UnitAxis(axis)), n);
        const float gu = Component(g, axis);
        if (gu == 0.0f)
            continue;
        const float cu = Component(c, axis);
        const float planes[2] = {Component(a, axis), Component(b, axis)};
        const bool beyond[2] = {cu > planes[0], cu < planes[1]};
        for (int k = 0; k < 2; ++k) {
            if (!beyond[k])
                continue;
            const CVector3D x = c + g * ((planes[k] - cu) / gu);
            const CVector3D l = m_placement.ToLocal(x);
            double t = std::atan2(static_cast<double>(l.y), static_cast<double>(l.x));
            if (t < 0.0)
                t += 2.0 * kPi;
            if (l.Length() < r && t < angle)
                return false;
        }
    }
    return true;
}

// The oldest record numbered its kinds differently: 0 a line of length p
// along the local x axis, 1 a rectangle (height p, width q), 2 a circle of
// diameter p. Other kinds are kept as stored.
void CDrawing::ConvertOldest(float p, float q) {
    switch (m_kind) {
    case 0: {
        const CVector3D end = m_placement.ToWorld({p, 0.0, 0.0});
        m_placement.SetAngles(0.0, 0.0, 0.0, 0.0);
        CListD3& points = m_points->GetPoints();
        points.RemoveAll();
        points.Add({0.0, 0.0, 0.0});
        points.Add(m_placement.ToLocal(end));
        m_kind = static_cast<int16_t>(DrawingKind::Line);
        break;
    }
    case 1:
        m_heightM = p;
        m_widthM = q;
        m_kind = static_cast<int16_t>(DrawingKind::Rectangle);
        break;
    case 2:
        m_radiusM = p / 2.0f;
        m_angle = static_cast<float>(2.0 * kPi);
        m_kind = static_cast<int16_t>(DrawingKind::Arc);
        break;
    default:
        break;
    }
}

// 5704: name(25), kind, width, height, radius, angle, point-list id and the
// list's record where first referenced, text(25), placement record. 5703
// has a 13-byte name; 5702 also has no text; 5701 stores after the kind two
// sizes p and q, then the placement, and is converted (ConvertOldest).
int16_t CDrawing::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    const int nameLength = tag == kArchiveTag ? kDrawingNameLength : kOldNameLength;
    if (!ar.ReadText(m_name, nameLength + 1, nameLength) || !ar.ReadShort(&m_kind))
        return 0;
    if (tag == kArchiveTagOldest) {
        float p = 0.0f, q = 0.0f;
        if (!ar.ReadLength(&p) || !ar.ReadLength(&q) || !m_placement.Read(ar))
            return 0;
        ConvertOldest(p, q);
        return 1;
    }
    int32_t pointsId = 0;
    if (!ar.ReadLength(&m_widthM) || !ar.ReadLength(&m_heightM) || !ar.ReadLength(&m_radiusM) ||
        !ar.ReadFloat(&m_angle) || !std::isfinite(m_angle) || !ar.ReadLong(&pointsId))
        return 0;
    // Without a stored list (id 0) the drawing keeps its own empty one.
    if (!ReplaceOwnedReference(ar, pointsId, m_points))
        return 0;
    if (tag >= kTagWithText && !ar.ReadText(m_text, kDrawingTextLength + 1, kDrawingTextLength))
        return 0;
    if (!m_placement.Read(ar))
        return 0;
    // The line's points are kept relative to the first.
    CListD3& points = m_points->GetPoints();
    if (points.GetCount() > 0) {
        const CVector3D first = points.GetAt(0);
        CListD3 rebased;
        for (int32_t i = 0; i < points.GetCount(); ++i)
            rebased.Add(points.GetAt(i) - first);
        points = rebased;
    }
    return 1;
}

int16_t CDrawing::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kDrawingNameLength + 1) && ar.WriteShort(&m_kind) &&
           ar.WriteFloat(&m_widthM) && ar.WriteFloat(&m_heightM) && ar.WriteFloat(&m_radiusM) &&
           ar.WriteFloat(&m_angle) && ar.WriteReference(m_points) && m_points->Write(ar) &&
           ar.WriteText(m_text, kDrawingTextLength + 1) && m_placement.Write(ar);
}
