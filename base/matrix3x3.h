//-----------------------------------------------------------------------------
// Rotation matrices of the placement frame, double precision, acting on
// column vectors. The signs of SetRotationX and SetRotationY (rotation by −θ)
// are part of the stored-angle contract: do not "fix" them.
//-----------------------------------------------------------------------------
#pragma once

#include "base/vector.h"

class CMatrix3x3 {
public:
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    void SetIdentity();
    // Rotation by +θ about z.
    void SetRotationZ(double theta);
    // Rotation by −θ about x.
    void SetRotationX(double theta);
    // Rotation by −θ about y.
    void SetRotationY(double theta);

    CMatrix3x3& operator*=(const CMatrix3x3& b);
    friend CMatrix3x3 operator*(const CMatrix3x3& a, const CMatrix3x3& b);

    // M·v in double precision, stored as floats. Inline: the calculation
    // engine transforms every luminaire-point pair.
    static CVector3D Transform(const CMatrix3x3& mat, const CVector3D& v) {
        const double x = v.x, y = v.y, z = v.z;
        return {mat.m[0][0] * x + mat.m[0][1] * y + mat.m[0][2] * z,
                mat.m[1][0] * x + mat.m[1][1] * y + mat.m[1][2] * z,
                mat.m[2][0] * x + mat.m[2][1] * y + mat.m[2][2] * z};
    }
};
