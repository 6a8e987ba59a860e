//-----------------------------------------------------------------------------
// Vector operations with the model's tolerances.
//-----------------------------------------------------------------------------
#include "base/vector.h"

#include <algorithm>

namespace {

// Compares vectors component by component within tolerances, tests them against boxes, and
// normalizes, rounds and multiplies them. The box test derives one slack from the largest absolute
// coordinate of the point and both corners and uses it on all three axes; the corners may come in
// either order on each axis. Normalize and Round change the vector in place, while the other
// operations leave their operands alone.
bool WithinBoth(double p, double a, double b, double slack) {
    return (a - slack <= p && p <= b + slack) || (b - slack <= p && p <= a + slack);
}

double Reach(const CVector3D& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Halves away from zero, to the float nearest the whole number of
// centimetres, as a typed value is read: divided by 100 in double. The float
// 0.01 lies below 0.01, and 320 times it is the float below 3.2, under a
// ceiling at 3.2.
float RoundToCentimetres(float c) {
    // The two branches mirror each other: 0.125 gives floor(13.0) / 100 = 0.13, and -0.125 gives
    // -0.13.
    if (c > 0.0f)
        return static_cast<float>(std::floor(c * 100.0 + 0.5) / 100.0);
    return static_cast<float>(-std::floor(0.5 - c * 100.0) / 100.0);
}

} // namespace

bool CVector3D::IsZero() const {
    return std::fabs(x) <= kVectorTolerance && std::fabs(y) <= kVectorTolerance &&
           std::fabs(z) <= kVectorTolerance;
}

// The comparison is strict, so a tolerance of 0 rejects even identical vectors.
bool CVector3D::IsNear(const CVector3D& o, float tolerance) const {
    return std::fabs(x - o.x) < tolerance && std::fabs(y - o.y) < tolerance &&
           std::fabs(z - o.z) < tolerance;
}

// Equality within a tolerance is not transitive: a may equal b and b equal c while a differs from
// c, so it does not suit hashing or sorted keys.
bool CVector3D::operator==(const CVector3D& o) const {
    return std::fabs(x - o.x) <= kVectorTolerance && std::fabs(y - o.y) <= kVectorTolerance &&
           std::fabs(z - o.z) <= kVectorTolerance;
}

bool CVector3D::operator!=(const CVector3D& o) const {
    return std::fabs(x - o.x) >= kVectorTolerance || std::fabs(y - o.y) >= kVectorTolerance ||
           std::fabs(z - o.z) >= kVectorTolerance;
}

bool CVector3D::IsInBox(const CVector3D& a, const CVector3D& b) const {
    const double slack = BoxTolerance(std::max({Reach(*this), Reach(a), Reach(b)}));
    return WithinBoth(x, a.x, b.x, slack) && WithinBoth(y, a.y, b.y, slack) &&
           WithinBoth(z, a.z, b.z, slack);
}

bool CVector3D::IsSmallerThan(float limit) const {
    // The sum is never less than the true length, so this avoids a square root but is stricter:
    // (1, 1, 1) fails a limit of 2 although its length is about 1.73.
    return limit > std::fabs(x) + std::fabs(y) + std::fabs(z);
}

float CVector3D::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

CVector3D& CVector3D::Normalize() {
    const float len = Length();
    // A zero vector is left as it is instead of being divided by zero, so the result is not always
    // of unit length.
    if (len > 0.0f)
        *this /= len;
    return *this;
}

void CVector3D::Round() {
    x = RoundToCentimetres(x);
    y = RoundToCentimetres(y);
    z = RoundToCentimetres(z);
}

// Operand order sets the sign: the x axis crossed with the y axis gives +z, swapped it gives -z.
CVector3D Cross(const CVector3D& a, const CVector3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

CVector2D& CVector2D::Normalize() {
    const float len = Length();
    if (len > 0.0f)
        *this /= len;
    return *this;
}

CVector3D CVector2D::Cross(const CVector2D& a, const CVector2D& b) {
    // Only z can be nonzero; it is positive when b lies counterclockwise from a, as (1, 0) and (0,
    // 1) give 1.
    return {0.0, 0.0, a.x * b.y - a.y * b.x};
}
