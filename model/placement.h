//-----------------------------------------------------------------------------
// The placement frame: a position and four rotation angles (radians), or a
// position aimed at a point. Luminaires, arrangements, obstacles, drawings,
// grids and fields place themselves with it. Local −z is the frame's
// downward (optical) axis; C = 0 lies along local −y, C = 90° along local +x.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/matrix3x3.h"
#include "base/vector.h"

class CObjArchive;

// Aiming conventions of luminaire types: where the tilt towards an aim point
// is stored. 1: in Tilt90 (the C90 half-plane), 2: in Tilt0.
constexpr int16_t kAimTilt90 = 1;
constexpr int16_t kAimTilt0 = 2;

// Aim modes: aimed by the angles, or at the aim point.
constexpr int16_t kAimByAngles = 0;
constexpr int16_t kAimAtPoint = 1;

// Mirror kinds: none, about x = x0, about y = y0, about both.
constexpr int16_t kMirrorNone = 0;
constexpr int16_t kMirrorX = 1;
constexpr int16_t kMirrorY = 2;
constexpr int16_t kMirrorXY = 3;

class CPlacement {
public:
    // Written in place by its owner; the factory never creates placements.
    static constexpr int16_t kArchiveTag = 5302;
    static constexpr int16_t kArchiveTagFloatAngles = 5301;

    CPlacement() = default;
    explicit CPlacement(const CVector3D& position) : m_position(position) {}
    CPlacement(const CVector3D& position, double rot, double tilt90, double tilt0, double spin);
    CPlacement(const CPlacement& other) { Copy(other); }
    CPlacement& operator=(const CPlacement& other) {
        Copy(other);
        return *this;
    }

    // Copies position, matrices, aim mode, aim point and angles.
    void Copy(const CPlacement& other);
    // As Copy, keeping the own position.
    void CopyOrientation(const CPlacement& other);

    const CVector3D& GetPosition() const { return m_position; }
    double GetRot() const { return m_rot; }
    double GetTilt90() const { return m_tilt90; }
    double GetTilt0() const { return m_tilt0; }
    double GetSpin() const { return m_spin; }
    int16_t GetAimMode() const { return m_aimMode; }
    const CVector3D& GetAimPoint() const { return m_aimPoint; }

    // Stores and normalises the angles; aim mode 0.
    void SetAngles(double rot, double tilt90, double tilt0, double spin);
    // Aims at the point under the convention (kAimTilt90 or kAimTilt0) with
    // the given Spin; aim mode 1.
    void SetAimPoint(const CVector3D& point, int16_t convention, double spin);
    // Moves the frame; an aimed frame turns towards its aim point again.
    void SetPosition(const CVector3D& position, int16_t convention);
    // Aim mode 0; the angles stay.
    void ClearAim() { m_aimMode = kAimByAngles; }
    // Add to one angle and normalise all four; the aim mode stays.
    void AddRot(double angle);
    void AddTilt90(double angle);
    void AddTilt0(double angle);
    void AddSpin(double angle);
    // Brings every angle into [−π, π]. A non-finite angle becomes 0.
    void NormalizeAngles();
    // Mirrors position, aim point and angles (kind kMirrorNone to kMirrorXY).
    void Mirror(int16_t kind, float x0, float y0, int16_t convention);

    // Inline: the calculation engine transforms every luminaire-point pair.
    CVector3D ToWorld(const CVector3D& local) const { return m_position + VectorToWorld(local); }
    CVector3D ToLocal(const CVector3D& world) const { return VectorToLocal(world - m_position); }
    CVector3D VectorToWorld(const CVector3D& local) const {
        if (!m_matricesValid)
            BuildMatrices();
        return CMatrix3x3::Transform(m_rotation, local);
    }
    CVector3D VectorToLocal(const CVector3D& world) const {
        if (!m_matricesValid)
            BuildMatrices();
        return CMatrix3x3::Transform(m_inverse, world);
    }
    // ToLocal without rounding to floats: the local x, y and z of a world
    // point exactly as far as double precision goes, for tests of position
    // that must hold at the resolution of the point itself.
    void ToLocalPrecise(const CVector3D& world, double local[3]) const {
        if (!m_matricesValid)
            BuildMatrices();
        const double d[3] = {static_cast<double>(world.x) - m_position.x,
                             static_cast<double>(world.y) - m_position.y,
                             static_cast<double>(world.z) - m_position.z};
        for (int i = 0; i < 3; ++i)
            local[i] =
                m_inverse.m[i][0] * d[0] + m_inverse.m[i][1] * d[1] + m_inverse.m[i][2] * d[2];
    }

    // Makes the matrices now unless they are made. The transforms make them
    // at first use; a calculation that shares a placement among threads
    // makes them first, so that the threads only read them.
    void PrepareMatrices() const {
        if (!m_matricesValid)
            BuildMatrices();
    }

    // Where this frame's downward axis meets the plane z = 0 of the frame F.
    // False, leaving the point unchanged, when the axis does not reach it.
    bool AxisHitPlane(const CPlacement& frame, CVector3D& point) const;
    // This frame F and a placement L given relative to F: L's orientation as
    // world angles (position 0, aim mode 0, L's Spin).
    CPlacement OrientationToWorld(const CPlacement& local) const;
    // This frame F and a world placement W: W's orientation relative to F.
    CPlacement OrientationToLocal(const CPlacement& world) const;
    // Any angle (exactly), the position, the aim mode or, when both are
    // aimed, the aim point differs.
    bool IsDifferent(const CPlacement& other) const;

    // The local direction of the photometric angles (C, γ).
    static CVector3D DirectionOfAngles(double c, double gamma);
    // C of a world direction in this frame, in [0, 2π); 0 along the axis.
    double GetCAngle(const CVector3D& direction) const;
    // γ of a world direction in this frame, in [0, π].
    double GetGammaAngle(const CVector3D& direction) const;

    // The placement record with its object header.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    void AddToAngle(double& field, double angle);
    void DeriveAimAngles(int16_t convention);
    void BuildMatrices() const;
    void Invalidate() { m_matricesValid = 0; }

    CVector3D m_position;
    double m_rot = 0.0;
    double m_tilt90 = 0.0;
    double m_tilt0 = 0.0;
    double m_spin = 0.0;
    // The matrices are a cache rebuilt by the first transform after a change.
    mutable int16_t m_matricesValid = 0;
    mutable CMatrix3x3 m_rotation;
    mutable CMatrix3x3 m_inverse;
    int16_t m_aimMode = kAimByAngles;
    CVector3D m_aimPoint;
};
