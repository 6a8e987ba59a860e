//-----------------------------------------------------------------------------
// The geometric value types of the model: 3-D and 2-D float vectors in metres.
// Plain values, no allocation; the archive writes them as 4-byte floats.
//-----------------------------------------------------------------------------
#pragma once

#include <cmath>
#include <limits>

#include "base/numbers.h"

// 2^-23: the single-precision step above 1. Zero tests, equality and axis
// tests of vectors use it.
constexpr float kVectorTolerance = kFloatEpsilon;

class CVector3D {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    CVector3D() = default;
    CVector3D(double ax, double ay, double az)
        : x(static_cast<float>(ax)), y(static_cast<float>(ay)), z(static_cast<float>(az)) {}

    void Set(float ax, float ay, float az) { x = ax, y = ay, z = az; }

    bool IsZero() const;
    bool IsNear(const CVector3D& other, float tolerance) const;
    // Equal within the vector tolerance, inclusive; != is true from the
    // tolerance on, so at exactly the tolerance both hold. An absolute
    // tolerance: it tells whether a stored value was changed (a dialog's
    // value against the record's), not whether two places computed apart
    // coincide; such places are compared within FloatRoundOff of their
    // magnitude.
    bool operator==(const CVector3D& other) const;
    bool operator!=(const CVector3D& other) const;
    // Containment in the box of two corners given in either order, within
    // the box tolerance of the largest co-ordinate of the three
    // (BoxTolerance: a millimetre, or the float round-off where larger): a
    // housing of odd millimetres against a wall, or a place the program
    // computes on a box's face, such as a grid fitted to a wall of a room,
    // lies in the box wherever the box stands. The one containment test of
    // the model: the room's, the dialogs' and the engine's.
    bool IsInBox(const CVector3D& a, const CVector3D& b) const;
    bool IsSmallerThan(float limit) const;
    float Length() const;
    // Divides by the length; a zero vector stays unchanged.
    CVector3D& Normalize();
    // Rounds every component to centimetres, halves away from zero: the
    // float nearest the whole number of centimetres, as one typed is read.
    void Round();
    float Dot(const CVector3D& o) const { return x * o.x + y * o.y + z * o.z; }

    CVector3D& operator+=(const CVector3D& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    CVector3D& operator-=(const CVector3D& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    CVector3D& operator*=(float f) {
        x *= f, y *= f, z *= f;
        return *this;
    }
    CVector3D& operator/=(float f) {
        x /= f, y /= f, z /= f;
        return *this;
    }

    // 1 along x, 2 along y, 3 along z, 0 otherwise (the zero vector too).
    // Inline: the intensity lookup asks it for every luminaire-point pair.
    int GetAxis() const {
        const bool ax = AwayFromZero(x), ay = AwayFromZero(y), az = AwayFromZero(z);
        const bool wx = NearZero(x), wy = NearZero(y), wz = NearZero(z);
        if (ax && wy && wz)
            return 1;
        if (wx && ay && wz)
            return 2;
        if (wx && wy && az)
            return 3;
        return 0;
    }

    // GetAxis() == 3, asked alone: the lookup's question for every
    // direction. With every part at the tolerance itself, GetAxis answers
    // the first axis that fits.
    bool IsAlongZ() const {
        return NearZero(x) && NearZero(y) && AwayFromZero(z) &&
               !(NearZero(z) && (AwayFromZero(x) || AwayFromZero(y)));
    }

private:
    static bool AwayFromZero(float c) { return (c < 0.0f ? -c : c) >= kVectorTolerance; }
    static bool NearZero(float c) { return (c < 0.0f ? -c : c) <= kVectorTolerance; }
};

inline CVector3D operator+(const CVector3D& a, const CVector3D& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline CVector3D operator-(const CVector3D& a, const CVector3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline CVector3D operator-(const CVector3D& a) {
    return {-a.x, -a.y, -a.z};
}
inline CVector3D operator*(float f, const CVector3D& a) {
    return {f * a.x, f * a.y, f * a.z};
}
inline CVector3D operator*(const CVector3D& a, float f) {
    return {a.x * f, a.y * f, a.z * f};
}
inline CVector3D operator/(const CVector3D& a, float f) {
    return {a.x / f, a.y / f, a.z / f};
}
CVector3D Cross(const CVector3D& a, const CVector3D& b);

class CVector2D {
public:
    float x = 0.0f;
    float y = 0.0f;

    CVector2D() = default;
    CVector2D(float ax, float ay) : x(ax), y(ay) {}

    void Set(float ax, float ay) { x = ax, y = ay; }
    // Exact comparison, unlike CVector3D.
    bool operator==(const CVector2D& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CVector2D& o) const { return !(*this == o); }
    bool IsSmallerThan(float limit) const { return limit > std::fabs(x) + std::fabs(y); }
    float Length() const { return std::sqrt(x * x + y * y); }
    // Divides by the length; a zero vector stays unchanged.
    CVector2D& Normalize();
    float Dot(const CVector2D& o) const { return x * o.x + y * o.y; }

    CVector2D& operator+=(const CVector2D& o) {
        x += o.x, y += o.y;
        return *this;
    }
    CVector2D& operator-=(const CVector2D& o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    CVector2D& operator*=(float f) {
        x *= f, y *= f;
        return *this;
    }
    CVector2D& operator/=(float f) {
        x /= f, y /= f;
        return *this;
    }
    CVector2D operator-() const { return {-x, -y}; }
    CVector2D operator+(const CVector2D& o) const { return {x + o.x, y + o.y}; }
    CVector2D operator-(const CVector2D& o) const { return {x - o.x, y - o.y}; }
    CVector2D operator*(float f) const { return {x * f, y * f}; }
    CVector2D operator/(float f) const { return {x / f, y / f}; }

    // The z-axis vector (0, 0, a.x·b.y − a.y·b.x).
    static CVector3D Cross(const CVector2D& a, const CVector2D& b);
};
