//-----------------------------------------------------------------------------
// The placement frame: angles, aiming, mirroring, transforms and its record.
// Rotation = Rz(Rot)·Ry(Tilt90)·Rx(Tilt0)·Rz(Spin), with the sign conventions
// of CMatrix3x3; the inverse is its transpose.
//-----------------------------------------------------------------------------
#include "model/placement.h"

#include <cmath>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/obj_archive.h"

namespace {

// A point on the downward axis far enough to stand for the whole axis, metres.
constexpr float kFarAlongAxis = 1000000.0f;
// A direction whose horizontal part (in the frame) is below this fraction of
// its length lies along the axis, within single-precision rounding.
constexpr double kAlongAxis = 1e-6;
// An x axis whose z component reaches this (the largest single-precision
// value below 1) is taken as vertical.
constexpr float kVerticalAxis = 0.9999999f;

// The angle in [−π, π]. An angle above π comes down into (−π, π], one below
// −π up into [−π, π), as repeated steps of 2π would take them; std::remainder
// gets there in one exact step, so a huge angle costs no time. A non-finite
// angle has no direction and becomes 0.
double NormalizedAngle(double a) {
    if (!std::isfinite(a))
        return 0.0;
    if (a >= -kPi && a <= kPi)
        return a;
    double r = std::remainder(a, kTwoPi);
    if (a > kPi && r == -kPi)
        r = kPi;
    if (a < -kPi && r == kPi)
        r = -kPi;
    return r;
}

CMatrix3x3 Transposed(const CMatrix3x3& m) {
    CMatrix3x3 t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.m[i][j] = m.m[j][i];
    return t;
}

} // namespace

CPlacement::CPlacement(const CVector3D& position, double rot, double tilt90, double tilt0,
                       double spin)
    : m_position(position) {
    SetAngles(rot, tilt90, tilt0, spin);
}

void CPlacement::Copy(const CPlacement& other) {
    if (&other == this)
        return;
    m_position = other.m_position;
    m_rot = other.m_rot;
    m_tilt90 = other.m_tilt90;
    m_tilt0 = other.m_tilt0;
    m_spin = other.m_spin;
    m_matricesValid = other.m_matricesValid;
    m_rotation = other.m_rotation;
    m_inverse = other.m_inverse;
    m_aimMode = other.m_aimMode;
    m_aimPoint = other.m_aimPoint;
}

void CPlacement::CopyOrientation(const CPlacement& other) {
    const CVector3D position = m_position;
    Copy(other);
    m_position = position;
}

void CPlacement::SetAngles(double rot, double tilt90, double tilt0, double spin) {
    m_rot = rot;
    m_tilt90 = tilt90;
    m_tilt0 = tilt0;
    m_spin = spin;
    m_aimMode = kAimByAngles;
    NormalizeAngles();
    Invalidate();
}

void CPlacement::SetAimPoint(const CVector3D& point, int16_t convention, double spin) {
    m_aimMode = kAimAtPoint;
    m_aimPoint = point;
    m_spin = spin;
    NormalizeAngles();
    DeriveAimAngles(convention);
    Invalidate();
}

void CPlacement::SetPosition(const CVector3D& position, int16_t convention) {
    m_position = position;
    if (m_aimMode == kAimAtPoint) {
        DeriveAimAngles(convention);
        Invalidate();
    }
}

void CPlacement::AddToAngle(double& field, double angle) {
    field += angle;
    NormalizeAngles();
    Invalidate();
}

void CPlacement::AddRot(double angle) {
    AddToAngle(m_rot, angle);
}
void CPlacement::AddTilt90(double angle) {
    AddToAngle(m_tilt90, angle);
}
void CPlacement::AddTilt0(double angle) {
    AddToAngle(m_tilt0, angle);
}
void CPlacement::AddSpin(double angle) {
    AddToAngle(m_spin, angle);
}

void CPlacement::NormalizeAngles() {
    m_rot = NormalizedAngle(m_rot);
    m_tilt90 = NormalizedAngle(m_tilt90);
    m_tilt0 = NormalizedAngle(m_tilt0);
    m_spin = NormalizedAngle(m_spin);
}

// Rot, Tilt90 and Tilt0 that make the downward axis pass through the aim
// point; Spin stays. Under kAimTilt90 a positive Tilt90 leans the axis
// towards local +x, which Rot turns to the azimuth Rot; under kAimTilt0 a
// positive Tilt0 leans it towards local −y, azimuth Rot − π/2. Any other
// convention is taken as kAimTilt90.
void CPlacement::DeriveAimAngles(int16_t convention) {
    const CVector3D d = m_aimPoint - m_position;
    m_rot = m_tilt90 = m_tilt0 = 0.0;
    if (d.IsZero())
        return;
    const double dx = d.x, dy = d.y, dz = d.z;
    const double tilt = std::atan2(std::sqrt(dx * dx + dy * dy), -dz);
    const bool tilt0 = convention == kAimTilt0;
    (tilt0 ? m_tilt0 : m_tilt90) = tilt;
    if (dx != 0.0 || dy != 0.0)
        m_rot = tilt0 ? std::atan2(dx, -dy) : std::atan2(dy, dx);
}

void CPlacement::Mirror(int16_t kind, float x0, float y0, int16_t convention) {
    if (kind == kMirrorNone)
        return;
    const bool tilt0 = convention == kAimTilt0;
    if (kind == kMirrorX || kind == kMirrorXY) {
        m_position.x = 2.0f * x0 - m_position.x;
        m_aimPoint.x = 2.0f * x0 - m_aimPoint.x;
    }
    if (kind == kMirrorY || kind == kMirrorXY) {
        m_position.y = 2.0f * y0 - m_position.y;
        m_aimPoint.y = 2.0f * y0 - m_aimPoint.y;
    }
    if (kind == kMirrorX) {
        m_rot = tilt0 ? -m_rot : kPi - m_rot;
        (tilt0 ? m_tilt90 : m_tilt0) *= -1.0;
    } else if (kind == kMirrorY) {
        m_rot = tilt0 ? kPi - m_rot : -m_rot;
        (tilt0 ? m_tilt90 : m_tilt0) *= -1.0;
    } else if (kind == kMirrorXY) {
        m_rot += kPi;
        if (m_rot > kPi)
            m_rot -= kTwoPi;
    }
    Invalidate();
}

void CPlacement::BuildMatrices() const {
    // Only the non-zero angles take part, outermost first; a vector is
    // turned by Spin first. The inverse collects the transposes in the
    // reverse order.
    const struct {
        double angle;
        void (CMatrix3x3::*set)(double);
    } steps[] = {{m_rot, &CMatrix3x3::SetRotationZ},
                 {m_tilt90, &CMatrix3x3::SetRotationY},
                 {m_tilt0, &CMatrix3x3::SetRotationX},
                 {m_spin, &CMatrix3x3::SetRotationZ}};
    CMatrix3x3 rotation, inverse, e;
    for (const auto& step : steps) {
        if (step.angle == 0.0)
            continue;
        (e.*step.set)(step.angle);
        rotation *= e;
        inverse = Transposed(e) * inverse;
    }
    m_rotation = rotation;
    m_inverse = inverse;
    m_matricesValid = 1;
}

namespace {

// The frame's own x axis and downward axis without its Spin: the Spin of a
// placement built from them is added separately, so counting it in the axes
// as well would turn the result twice.
void AxesWithoutSpin(const CPlacement& p, CVector3D& x, CVector3D& down) {
    const CPlacement unspun(CVector3D(), p.GetRot(), p.GetTilt90(), p.GetTilt0(), 0.0);
    x = unspun.VectorToWorld(CVector3D(1, 0, 0));
    down = unspun.VectorToWorld(CVector3D(0, 0, -1));
}

// Rot and Tilt90 from the x axis X, Tilt0 from the downward axis D. With
// X (nearly) vertical, Rot takes up the turn that Tilt0 would make, and
// Tilt0 comes out 0 (set so without tilt0InGimbal). flipWhenUp picks the
// branch with |Tilt90| > π/2 for a downward axis that points up.
CPlacement AnglesFromAxes(const CVector3D& x, const CVector3D& d, double spin, bool flipWhenUp,
                          bool tilt0InGimbal) {
    double rot = 0.0, tilt90 = 0.0, tilt0 = 0.0;
    const double h = std::sqrt(static_cast<double>(x.x) * x.x + static_cast<double>(x.y) * x.y);
    bool gimbal = true;
    if (x.z >= kVerticalAxis) {
        tilt90 = kPi / 2;
        rot = std::atan2(d.y, d.x);
    } else if (x.z <= -kVerticalAxis) {
        tilt90 = -kPi / 2;
        rot = std::atan2(-d.y, -d.x);
    } else {
        gimbal = false;
        if (flipWhenUp && d.z > 0) {
            rot = std::atan2(-x.y, -x.x);
            tilt90 = std::atan2(x.z, -h);
        } else {
            rot = std::atan2(x.y, x.x);
            tilt90 = std::atan2(x.z, h);
        }
    }
    if (!gimbal || tilt0InGimbal) {
        const CPlacement turned(CVector3D(), rot, tilt90, 0.0, 0.0);
        const CVector3D e = turned.VectorToLocal(d);
        tilt0 = -std::atan2(e.y, -e.z);
    }
    CPlacement result;
    result.SetAngles(rot, tilt90, tilt0, spin);
    return result;
}

} // namespace

bool CPlacement::AxisHitPlane(const CPlacement& frame, CVector3D& point) const {
    const CVector3D far = ToWorld(CVector3D(0, 0, -kFarAlongAxis));
    const CVector3D a = frame.ToLocal(m_position);
    const CVector3D b = frame.ToLocal(far);
    // Both ends on one side, or an axis lying in the plane (a.z = b.z = 0,
    // where the crossing would be 0/0): no single crossing point.
    if ((a.z > 0 && b.z > 0) || (a.z < 0 && b.z < 0) || a.z == b.z)
        return false;
    const float t = static_cast<float>(static_cast<double>(a.z) / (a.z - b.z));
    point = frame.ToWorld(a + t * (b - a));
    return true;
}

CPlacement CPlacement::OrientationToWorld(const CPlacement& local) const {
    CVector3D x, d;
    AxesWithoutSpin(local, x, d);
    return AnglesFromAxes(VectorToWorld(x), VectorToWorld(d), local.m_spin, true, true);
}

CPlacement CPlacement::OrientationToLocal(const CPlacement& world) const {
    CVector3D x, d;
    AxesWithoutSpin(world, x, d);
    return AnglesFromAxes(VectorToLocal(x), VectorToLocal(d), world.m_spin, false, false);
}

bool CPlacement::IsDifferent(const CPlacement& o) const {
    return m_rot != o.m_rot || m_tilt90 != o.m_tilt90 || m_tilt0 != o.m_tilt0 ||
           m_spin != o.m_spin || m_position != o.m_position || m_aimMode != o.m_aimMode ||
           (m_aimMode == kAimAtPoint && m_aimPoint != o.m_aimPoint);
}

CVector3D CPlacement::DirectionOfAngles(double c, double gamma) {
    return {std::sin(gamma) * std::sin(c), -std::sin(gamma) * std::cos(c), -std::cos(gamma)};
}

double CPlacement::GetCAngle(const CVector3D& direction) const {
    const CVector3D l = VectorToLocal(direction);
    // Along the axis (up or down) C has no meaning: it is 0 there.
    if (std::hypot(static_cast<double>(l.x), static_cast<double>(l.y)) <= kAlongAxis * l.Length())
        return 0.0;
    double c = std::atan2(static_cast<double>(l.y), static_cast<double>(l.x)) + kPi / 2;
    if (c < 0.0)
        c += kTwoPi;
    if (c >= kTwoPi)
        c -= kTwoPi;
    return c;
}

double CPlacement::GetGammaAngle(const CVector3D& direction) const {
    CVector3D l = VectorToLocal(direction);
    l.Normalize();
    return SafeAcos(-l.z);
}

int16_t CPlacement::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag != kArchiveTag && tag != kArchiveTagFloatAngles)
        return 0;
    if (!ar.ReadPoint3D(&m_position))
        return 0;
    double angles[4];
    if (tag == kArchiveTag) {
        if (!ar.ReadDoubles(angles, 4))
            return 0;
    } else {
        float stored[4];
        if (!ar.ReadFloats(stored, 4))
            return 0;
        for (int i = 0; i < 4; ++i)
            angles[i] = stored[i];
    }
    // Angles are kept as stored, but an infinite or NaN angle has no
    // direction and would poison every transform: refuse the record.
    for (double a : angles)
        if (!std::isfinite(a))
            return 0;
    m_rot = angles[0];
    m_tilt90 = angles[1];
    m_tilt0 = angles[2];
    m_spin = angles[3];
    Invalidate();
    if (!ar.ReadShort(&m_aimMode))
        return 0;
    return m_aimMode != kAimAtPoint || ar.ReadPoint3D(&m_aimPoint);
}

int16_t CPlacement::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    const double angles[4] = {m_rot, m_tilt90, m_tilt0, m_spin};
    return ar.WriteVector3D(&m_position) && ar.WriteDoubles(angles, 4) &&
           ar.WriteShort(&m_aimMode) && (m_aimMode != kAimAtPoint || ar.WriteVector3D(&m_aimPoint));
}
