//-----------------------------------------------------------------------------
// Iso-line points and the signed crossing count of the inside test.
//-----------------------------------------------------------------------------
#include "calc/iso_line.h"

#include <cmath>

namespace {

// Distance within which a point counts as on a line's boundary, metres.
constexpr float kBoundaryTolerance = 0.0001f;

} // namespace

void CIsoLine::AppendPoints(const CIsoLine& other) {
    if (&other == this) {
        // A vector must not insert a range of its own elements, so the points are copied first.
        const std::vector<CVector2D> copy = m_points;
        m_points.insert(m_points.end(), copy.begin(), copy.end());
        return;
    }
    m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
}

// One point off the boundary decides for the whole line, which presumes that the two lines do not
// cross.
int16_t CIsoLine::LiesInside(const CIsoLine& other) const {
    for (const CVector2D& point : m_points) {
        const int where = other.ContainsPoint(point);
        if (where != 0)
            return where > 0 ? 1 : 0;
    }
    return 0;
}

// Counts signed crossings of a ray from the point towards positive x. An empty line gives −1.
int CIsoLine::ContainsPoint(const CVector2D& point) const {
    const float tol = kBoundaryTolerance;
    const std::size_t n = m_points.size();
    int count = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const CVector2D p1 = m_points[k] - point;
        // The modulo joins the last point to the first.
        const CVector2D p2 = m_points[(k + 1) % n] - point;
        if ((p1.y > tol && p2.y > tol) || (p1.y < -tol && p2.y < -tol) ||
            (p1.x < -tol && p2.x < -tol))
            continue;
        if (std::fabs(p1.y) <= tol && std::fabs(p2.y) <= tol) {
            // Along the point's horizontal line: on the boundary when it
            // passes the point, otherwise no crossing.
            if (p1.x * p2.x <= tol)
                return 0;
            continue;
        }
        // The checks above leave only edges whose ends differ in y, so the divisor is not zero.
        // Ends (2, 1) and (4, −1) cross at x = 3.
        const float crossingX = p1.x - p1.y * (p2.x - p1.x) / (p2.y - p1.y);
        if (std::fabs(crossingX) <= tol)
            return 0;
        if (crossingX < 0.0f)
            continue;
        // A full crossing counts 2 and an end exactly on the ray 1, so a corner passed downwards
        // adds 1 + 1, while one merely touched from above gives 1 − 1 = 0.
        if (p1.y > 0.0f && p2.y < 0.0f)
            count += 2;
        else if (p1.y < 0.0f && p2.y > 0.0f)
            count -= 2;
        else if ((p2.y == 0.0f && p1.y > 0.0f) || (p1.y == 0.0f && p2.y < 0.0f))
            count += 1;
        else if ((p2.y == 0.0f && p1.y < 0.0f) || (p1.y == 0.0f && p2.y > 0.0f))
            count -= 1;
    }
    return count != 0 ? 1 : -1;
}
