//-----------------------------------------------------------------------------
// Rotation matrices of the placement frame.
//-----------------------------------------------------------------------------
#include "base/matrix3x3.h"

#include <cmath>

// Fills and multiplies 3x3 matrices for column vectors, so in a product a * b the right factor b
// acts first. Each rotation setter overwrites all nine elements, so nothing accumulates between
// calls; rotations are combined by multiplying.
void CMatrix3x3::SetIdentity() {
    *this = CMatrix3x3();
}

void CMatrix3x3::SetRotationZ(double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    m[0][0] = c, m[0][1] = -s, m[0][2] = 0;
    m[1][0] = s, m[1][1] = c, m[1][2] = 0;
    m[2][0] = 0, m[2][1] = 0, m[2][2] = 1;
}

void CMatrix3x3::SetRotationX(double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    m[0][0] = 1, m[0][1] = 0, m[0][2] = 0;
    m[1][0] = 0, m[1][1] = c, m[1][2] = s;
    // With theta = π/2, (0, 1, 0) goes to (0, 0, -1).
    m[2][0] = 0, m[2][1] = -s, m[2][2] = c;
}

void CMatrix3x3::SetRotationY(double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    m[0][0] = c, m[0][1] = 0, m[0][2] = -s;
    m[1][0] = 0, m[1][1] = 1, m[1][2] = 0;
    m[2][0] = s, m[2][1] = 0, m[2][2] = c;
}

CMatrix3x3 operator*(const CMatrix3x3& a, const CMatrix3x3& b) {
    // A separate result keeps both operands intact while summing, which lets operator*= assign
    // back to its own left operand.
    CMatrix3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

CMatrix3x3& CMatrix3x3::operator*=(const CMatrix3x3& b) {
    *this = *this * b;
    return *this;
}
