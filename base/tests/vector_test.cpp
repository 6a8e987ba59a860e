// Vectors and rotation matrices against hand values and their contracts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/matrix3x3.h"
#include "base/numbers.h"
#include "base/vector.h"

TEST(Vector3D, ToleranceBoundaryIsBothEqualAndDifferent) {
    const CVector3D a(1.0, 0.0, 0.0);
    CVector3D b = a;
    b.z = kVectorTolerance;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != b);
    b.z = 2 * kVectorTolerance;
    EXPECT_FALSE(a == b);
    b.z = 0.5f * kVectorTolerance;
    EXPECT_FALSE(a != b);
}

// The slack of the one box test is a millimetre, or the float round-off of
// the largest co-ordinate where that is larger (beyond about 2 km): a
// housing half a millimetre past a face lies in the box, one 2 mm past
// does not, at the origin and 1 km away alike; far out the round-off
// takes over.
TEST(Vector3D, BoxContainmentTakesAMillimetreOrTheRoundOffAndIgnoresCornerOrder) {
    EXPECT_EQ(FloatRoundOff(0.1), kFloatEpsilon) << "never below a step at 1 m";
    EXPECT_EQ(FloatRoundOff(-1000.0), 4000.0 * kFloatEpsilon);
    EXPECT_EQ(BoxTolerance(0.0), 0.001);
    EXPECT_EQ(BoxTolerance(-1000.0), 0.001);
    EXPECT_EQ(BoxTolerance(-5000.0), FloatRoundOff(5000.0));
    EXPECT_GT(BoxTolerance(5000.0), 0.002);
    const struct {
        float at;  // the box's lower corner on every axis, metres
        float in;  // a place this far beyond a face lies in the box
        float out; // and one this far beyond does not
    } cases[] = {{0.0f, 0.0005f, 0.002f},   {0.3f, 0.0005f, 0.002f},   {-4.13f, 0.0005f, 0.002f},
                 {16.03f, 0.0005f, 0.002f}, {999.0f, 0.0005f, 0.002f}, {-995.0f, 0.0005f, 0.002f},
                 {4990.0f, 0.002f, 0.005f}, {-4995.0f, 0.002f, 0.005f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const CVector3D lo(c.at, c.at, c.at), hi(c.at + 2.0f, c.at + 3.0f, c.at + 4.0f);
        for (const CVector3D& in :
             {CVector3D(hi.x + c.in, lo.y, lo.z), CVector3D(lo.x, lo.y - c.in, hi.z),
              CVector3D(hi.x, hi.y, hi.z + c.in), CVector3D(lo.x - c.in, hi.y + c.in, lo.z)}) {
            EXPECT_TRUE(in.IsInBox(lo, hi));
            EXPECT_TRUE(in.IsInBox(hi, lo));
        }
        for (const CVector3D& out :
             {CVector3D(hi.x + c.out, lo.y, lo.z), CVector3D(lo.x, lo.y - c.out, lo.z),
              CVector3D(lo.x, lo.y, hi.z + c.out)}) {
            EXPECT_FALSE(out.IsInBox(lo, hi));
            EXPECT_FALSE(out.IsInBox(hi, lo));
        }
    }
}

TEST(Vector3D, RoundsToCentimetresHalvesAwayFromZero) {
    CVector3D v(1.236, -1.236, 0.0);
    v.Round();
    EXPECT_FLOAT_EQ(v.x, 1.24f);
    EXPECT_FLOAT_EQ(v.y, -1.24f);
    EXPECT_EQ(v.z, 0.0f);
    CVector3D h(0.125, -0.125, 2.0);
    h.Round();
    EXPECT_FLOAT_EQ(h.x, 0.13f);
    EXPECT_FLOAT_EQ(h.y, -0.13f);
}

TEST(Vector3D, RoundsToTheFloatOfTheTypedCentimetres) {
    // Every centimetre from -1000 m to 1000 m: a value typed as it, and
    // values 3 mm either side, round to the float the typed text reads as
    // (3.20 to 3.2 itself, on a ceiling at 3.2, not the float below).
    for (int n = -100000; n <= 100000; ++n) {
        const int a = std::abs(n);
        char text[32];
        std::snprintf(text, sizeof text, "%s%d.%02d", n < 0 ? "-" : "", a / 100, a % 100);
        const float typed = std::strtof(text, nullptr);
        CVector3D v(typed, typed + 0.003, typed - 0.003);
        v.Round();
        ASSERT_EQ(v.x, typed) << text;
        ASSERT_EQ(v.y, typed) << text;
        ASSERT_EQ(v.z, typed) << text;
    }
}

TEST(Vector3D, AxisDetection) {
    EXPECT_EQ(CVector3D(0, 0, -1).GetAxis(), 3);
    EXPECT_EQ(CVector3D(2, 0, 0).GetAxis(), 1);
    EXPECT_EQ(CVector3D(0, -5, 0).GetAxis(), 2);
    EXPECT_EQ(CVector3D(0, 0, 0).GetAxis(), 0);
    EXPECT_EQ(CVector3D(1, 1, 0).GetAxis(), 0);
    // IsAlongZ answers GetAxis() == 3 for every vector: round the
    // tolerance, with signed zeros, infinities and NaN.
    const float t = kVectorTolerance, nan = std::nanf(""), inf = HUGE_VALF;
    const float values[] = {0.0f,  -0.0f, 0.5f * t, t,  std::nextafter(t, 1.0f), -t, 1.0f,
                            -3.0f, inf,   -inf,     nan};
    for (const float x : values)
        for (const float y : values)
            for (const float z : values) {
                const CVector3D v(x, y, z);
                EXPECT_EQ(v.IsAlongZ(), v.GetAxis() == 3) << x << " " << y << " " << z;
            }
}

TEST(Vector3D, ArithmeticCrossAndNormalize) {
    const CVector3D x(1, 0, 0), y(0, 1, 0);
    EXPECT_TRUE(Cross(x, y) == CVector3D(0, 0, 1));
    EXPECT_TRUE(Cross(y, x) == CVector3D(0, 0, -1));
    CVector3D v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    v.Normalize();
    EXPECT_TRUE(v == CVector3D(0.6, 0, 0.8));
    CVector3D zero;
    zero.Normalize();
    EXPECT_TRUE(zero.IsZero());
    EXPECT_FALSE(std::isnan(zero.x));
    EXPECT_TRUE((2.0f * CVector3D(1, 2, 3) - CVector3D(1, 1, 1)) == CVector3D(1, 3, 5));
    EXPECT_FLOAT_EQ(CVector3D(1, 2, 3).Dot(CVector3D(4, -5, 6)), 12.0f);
    EXPECT_TRUE(CVector3D(0.1, -0.2, 0.3).IsSmallerThan(0.61f));
    EXPECT_FALSE(CVector3D(0.1, -0.2, 0.3).IsSmallerThan(0.6f));
}

TEST(Vector2D, ExactComparisonAndCross) {
    EXPECT_TRUE(CVector2D::Cross({1, 0}, {0, 1}) == CVector3D(0, 0, 1));
    EXPECT_FALSE(CVector2D(1, 0) == CVector2D(1, kVectorTolerance / 4));
    CVector2D zero;
    zero.Normalize();
    EXPECT_EQ(zero, CVector2D(0, 0));
}

TEST(Matrix3x3, RotationSignsAreTheStoredContract) {
    const double q = kPi / 2;
    CMatrix3x3 rz, rx, ry;
    rz.SetRotationZ(q);
    rx.SetRotationX(q);
    ry.SetRotationY(q);
    // +θ about z turns x into y.
    EXPECT_TRUE(CMatrix3x3::Transform(rz, {1, 0, 0}) == CVector3D(0, 1, 0));
    // −θ about x turns y into −z; −θ about y turns x into z.
    EXPECT_TRUE(CMatrix3x3::Transform(rx, {0, 1, 0}) == CVector3D(0, 0, -1));
    EXPECT_TRUE(CMatrix3x3::Transform(ry, {1, 0, 0}) == CVector3D(0, 0, 1));
}

TEST(Matrix3x3, ProductAppliesRightFactorFirst) {
    CMatrix3x3 rz, rx;
    rz.SetRotationZ(kPi / 2);
    rx.SetRotationX(kPi / 2);
    CMatrix3x3 m = rz;
    m *= rx;
    const CVector3D v(0, 1, 0);
    const CVector3D expected = CMatrix3x3::Transform(rz, CMatrix3x3::Transform(rx, v));
    EXPECT_TRUE(CMatrix3x3::Transform(m, v) == expected);
    EXPECT_TRUE(CMatrix3x3::Transform(rz * rx, v) == expected);
    const CMatrix3x3& same = m; // assigning a matrix to itself keeps it
    m = same;
    EXPECT_TRUE(CMatrix3x3::Transform(m, v) == expected);
}
