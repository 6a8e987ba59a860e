//-----------------------------------------------------------------------------
// Point arrays and polygons: growth, editing, the polygon tests and the two
// records (CListD3 11601; CPointList 7502, and the older inline 7501).
//-----------------------------------------------------------------------------
#include "model/point_list.h"

#include <algorithm>
#include <cmath>

#include "base/obj_archive.h"

namespace {

// Bytes of one stored point: three 4-byte floats.
constexpr int32_t kPointBytes = 12;

// z of the 2-D cross product, in single precision.
float Cross2(const CVector3D& a, const CVector3D& b) {
    return a.x * b.y - a.y * b.x;
}

// Both values clear of zero by the vector tolerance and of one sign.
bool StrictlyOneSide(float g, float m) {
    return std::fabs(g) >= kVectorTolerance && std::fabs(m) >= kVectorTolerance &&
           (g > 0.0f) == (m > 0.0f);
}

// Segments p1-p2 and p3-p4 on one line: whether their stretches along it
// overlap or touch, in x-y.
bool CollinearOverlap(const CVector3D& p1, const CVector3D& p2, const CVector3D& p3,
                      const CVector3D& p4) {
    const auto flat = [](const CVector3D& p) { return CVector3D(p.x, p.y, 0.0); };
    const CVector3D a = flat(p1), b = flat(p2), c = flat(p3), d = flat(p4);
    CVector3D u = (b - a).Length() >= (d - c).Length() ? b - a : d - c;
    if (u.IsZero()) // both segments are single points
        return c.IsNear(a, kVectorTolerance);
    u.Normalize();
    const float a2 = (b - a).Dot(u), c1 = (c - a).Dot(u), c2 = (d - a).Dot(u);
    return std::max(std::min(0.0f, a2), std::min(c1, c2)) <=
           std::min(std::max(0.0f, a2), std::max(c1, c2)) + kVectorTolerance;
}

} // namespace

// --- CListD3 ----------------------------------------------------------------

CListD3::CListD3(const CVector3D* points, int n) {
    AddPoints(points, n);
}

CListD3::CListD3(const CListD3& other) {
    AddPoints(other.m_buffer, other.m_count);
}

CVector3D CListD3::GetAt(int32_t i) const {
    return (i >= 0 && i < m_count) ? m_buffer[i] : CVector3D();
}

void CListD3::Copy(const CListD3& other) {
    if (&other == this)
        return;
    RemoveAll();
    AddPoints(other.m_buffer, other.m_count);
}

bool CListD3::IsEqual(const CListD3& other) const {
    if (m_count != other.m_count)
        return false;
    for (int32_t i = 0; i < m_count; ++i)
        if (!(m_buffer[i] == other.m_buffer[i]))
            return false;
    return true;
}

bool CListD3::Grow() {
    if (m_count < m_capacity)
        return true;
    if (m_capacity >= kMaxPointCount)
        return false;
    const int32_t capacity = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(m_capacity) * 3 / 2 + 4, kMaxPointCount));
    CVector3D* buffer = new CVector3D[static_cast<size_t>(capacity)]; // zeroed slots
    std::copy(m_buffer, m_buffer + m_count, buffer);
    delete[] m_buffer;
    m_buffer = buffer;
    m_capacity = capacity;
    return true;
}

int32_t CListD3::Add(const CVector3D& point) {
    if (!Grow())
        return -1;
    m_buffer[m_count++] = point;
    return m_count;
}

bool CListD3::AddPoints(const CVector3D* points, int n) {
    for (int i = 0; i < n; ++i)
        if (Add(points[i]) < 0)
            return false;
    return true;
}

void CListD3::RemoveAt(int32_t i) {
    if (i < 0 || i >= m_count)
        return;
    std::copy(m_buffer + i + 1, m_buffer + m_count, m_buffer + i);
    --m_count;
}

bool CListD3::InsertAt(int32_t i, const CVector3D& point) {
    if (i < 0 || !Grow())
        return false;
    if (i >= m_count) {
        m_buffer[m_count++] = point;
        return true;
    }
    std::copy_backward(m_buffer + i, m_buffer + m_count, m_buffer + m_count + 1);
    m_buffer[i] = point;
    ++m_count;
    return true;
}

// count (4 bytes), capacity (4), has-buffer flag (4, 1 or 0), then with the
// flag count points. Refused: a count outside 0..capacity or above
// kMaxPointCount, points without a buffer, and more points than the image
// holds. The stored capacity is only a growth hint; at most one growth step
// beyond the count is allocated, so a small image cannot demand a huge buffer.
int16_t CListD3::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag)
        return 0;
    int32_t count = 0, capacity = 0, hasBuffer = 0;
    if (!ar.ReadLong(&count) || !ar.ReadLong(&capacity) || !ar.ReadLong(&hasBuffer))
        return 0;
    if (count < 0 || count > capacity || count > kMaxPointCount)
        return 0;
    if (hasBuffer == 0) {
        if (count != 0)
            return 0;
        delete[] m_buffer;
        m_buffer = nullptr;
        m_count = m_capacity = 0;
        return 1;
    }
    if (static_cast<int64_t>(count) * kPointBytes > ar.GetRemaining())
        return 0;
    const int32_t slots =
        static_cast<int32_t>(std::min<int64_t>(capacity, static_cast<int64_t>(count) * 3 / 2 + 4));
    CVector3D* buffer = new CVector3D[static_cast<size_t>(slots)];
    if (!ar.ReadPoints3D(buffer, count)) {
        delete[] buffer;
        return 0;
    }
    delete[] m_buffer;
    m_buffer = buffer;
    m_count = count;
    m_capacity = slots;
    return 1;
}

int16_t CListD3::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    // The count stands in the capacity field, so that a list read and
    // written again gives the same bytes.
    const int32_t hasBuffer = m_buffer ? 1 : 0;
    return ar.WriteLong(&m_count) && ar.WriteLong(&m_count) && ar.WriteLong(&hasBuffer) &&
           (!m_buffer || ar.WriteVector3Ds(m_buffer, m_count));
}

// --- CPointList -------------------------------------------------------------

void CPointList::Copy(const CPointList& other) {
    if (&other == this)
        return;
    m_value = other.m_value;
    *m_points = *other.m_points;
}

bool CPointList::IsEqual(const CPointList& other) const {
    return m_value == other.m_value && m_points->IsEqual(*other.m_points);
}

bool CPointList::Contains(const CVector3D& q) const {
    const int32_t n = m_points->GetCount();
    if (n < 3)
        return false;
    bool inside = false;
    for (int32_t i = 0; i < n; ++i) {
        const CVector3D a = m_points->GetAt(i);
        const CVector3D b = m_points->GetAt(i + 1 < n ? i + 1 : 0);
        if ((a.y < q.y && q.y <= b.y) || (b.y < q.y && q.y <= a.y)) {
            const double xc = a.x + (static_cast<double>(q.y) - a.y) /
                                        (static_cast<double>(b.y) - a.y) * (b.x - a.x);
            if (q.x > xc)
                inside = !inside;
        }
    }
    return inside;
}

bool CPointList::SegmentsCross(const CVector3D& p1, const CVector3D& p2, const CVector3D& p3,
                               const CVector3D& p4) {
    const CVector3D d12 = p2 - p1;
    const float g = Cross2(d12, p3 - p1), m = Cross2(d12, p4 - p1);
    if (StrictlyOneSide(g, m))
        return false;
    const CVector3D d34 = p4 - p3;
    if (StrictlyOneSide(Cross2(d34, p1 - p3), Cross2(d34, p2 - p3)))
        return false;
    if (std::fabs(g) >= kVectorTolerance || std::fabs(m) >= kVectorTolerance)
        return true;
    // All four points on one line: the segments meet only where their
    // stretches along it overlap or touch. Two edges of an outline that
    // merely lie on one line, as the arm tops of a U, do not cross.
    return CollinearOverlap(p1, p2, p3, p4);
}

bool CPointList::IsSelfIntersecting() const {
    const int32_t n = m_points->GetCount();
    if (n < 3)
        return false;
    const CListD3& p = *m_points;
    for (int32_t i = 0; i < n; ++i)
        if (p.GetAt(i).IsNear(p.GetAt(i + 1 < n ? i + 1 : 0), kVectorTolerance))
            return true;
    // Every pair of edges that are not neighbours; the closing edge last.
    for (int32_t k = 0; k + 3 <= n; ++k)
        for (int32_t l = k + 2; l + 2 <= n; ++l)
            if (SegmentsCross(p.GetAt(k), p.GetAt(k + 1), p.GetAt(l), p.GetAt(l + 1)))
                return true;
    for (int32_t l = 1; l + 3 <= n; ++l)
        if (SegmentsCross(p.GetAt(n - 1), p.GetAt(0), p.GetAt(l), p.GetAt(l + 1)))
            return true;
    return false;
}

// 7502: value (2 bytes), points id (4, 0 = none), the array's record where
// first referenced. 7501: count (2), capacity (2, ignored), has-points flag
// (4), value (2), then with the flag count points appended to the own array.
int16_t CPointList::Read(CObjArchive& ar, int16_t tag) {
    if (tag == kArchiveTag) {
        int32_t id = 0;
        if (!ar.ReadShort(&m_value) || !ar.ReadLong(&id))
            return 0;
        CListD3* points = nullptr;
        if (!ResolveOwnedReference(ar, id, points))
            return 0;
        if (points) {
            delete m_points;
            m_points = points;
        }
        return 1;
    }
    if (tag != kArchiveTagInline)
        return 0;
    int16_t count = 0, capacity = 0;
    int32_t hasPoints = 0;
    if (!ar.ReadShort(&count) || !ar.ReadShort(&capacity) || !ar.ReadLong(&hasPoints) ||
        !ar.ReadShort(&m_value))
        return 0;
    if (hasPoints == 0)
        return 1;
    if (count < 0 || static_cast<int32_t>(count) * kPointBytes > ar.GetRemaining())
        return 0;
    for (int16_t i = 0; i < count; ++i) {
        CVector3D point;
        if (!ar.ReadPoint3D(&point) || m_points->Add(point) < 0)
            return 0;
    }
    return 1;
}

int16_t CPointList::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteShort(&m_value) && ar.WriteReference(m_points) && m_points->Write(ar);
}
