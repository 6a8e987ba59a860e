// The placement frame against analytic geometry: axis directions, round
// trips, aiming, mirroring, angle normalisation, the axis-plane crossing,
// photometric angles, orientation composition and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "base/numbers.h"
#include "base/testing/record_io.h"
#include "model/placement.h"

namespace {

// Unit directions through single-precision transforms.
constexpr float kDirectionTolerance = 2e-6f;
// Points of a few metres through a transform and back.
constexpr float kPointTolerance = 1e-5f;
// Angles recovered from single-precision directions, radians.
constexpr double kAngleTolerance = 1e-5;

::testing::AssertionResult Near(const CVector3D& actual, const CVector3D& expected, float tol) {
    if (actual.IsNear(expected, tol))
        return ::testing::AssertionSuccess();
    // Both vectors and the tolerance go into the message because a bare EXPECT_TRUE on a bool
    // would only report false.
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tol
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The argument is taken by value, so callers can pass a temporary such as target − position, and
// normalising never touches a vector of theirs.
CVector3D Unit(CVector3D v) {
    return v.Normalize();
}

// Difference of two angles folded into [−π, π].
double AngleBetween(double a, double b) {
    // std::remainder takes off the nearest whole number of turns, so 6.2831 against 0 gives about
    // −0.00009 rather than almost a full turn. The photometric round trip relies on this when an
    // angle of 0 comes back just under 2π.
    return std::remainder(a - b, 2 * kPi);
}

// Local (0, 0, −1) is the axis that aiming, mirroring and γ are all checked against. VectorToWorld
// leaves the position out, so the result can be compared directly with unit directions.
CVector3D Down(const CPlacement& p) {
    return p.VectorToWorld(CVector3D(0, 0, -1));
}

// The world downward axis written out from the definition of the angles:
// Tilt0 leans (0, 0, −1) to (0, −sin Tilt0, −cos Tilt0), Tilt90 then turns
// that about y to (sin Tilt90·cos Tilt0, −sin Tilt0, −cos Tilt90·cos Tilt0),
// Rot turns it about the vertical. Spin does not move the axis.
CVector3D AnalyticDown(double rot, double tilt90, double tilt0) {
    // Computed in double and without the frame's own matrices, so it is an independent reference.
    // For Rot = π/2, Tilt90 = 0, Tilt0 = π/6 it gives x = 0, y = −0.5; Rot then carries that to
    // (0.5, 0) and z is −√3/2, as in the rot_and_tilt0 row below.
    const double x = std::sin(tilt90) * std::cos(tilt0), y = -std::sin(tilt0);
    return {std::cos(rot) * x - std::sin(rot) * y, std::sin(rot) * x + std::cos(rot) * y,
            -std::cos(tilt90) * std::cos(tilt0)};
}

// One set of angles in radians with the two world directions it must give. Two are needed because
// the downward axis alone cannot show a wrong Spin: spin_turns_x_only has the same down as
// all_zero and differs only in x.
struct AxisCase {
    const char* name;
    double rot, tilt90, tilt0, spin;
    CVector3D down; // the world downward axis
    CVector3D x;    // the world direction of local x
    // GoogleTest finds PrintTo by argument-dependent lookup; without it a failing case would be
    // shown as raw bytes.
    friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
};

// The rows fix signs and order, not only sizes. In rot_then_tilt90 the tilt first leans the axis
// to +x and Rot then carries it to +y; in the opposite order Rot would leave the vertical axis
// alone and the result would be +x.
const AxisCase kAxisCases[] = {
    {"all_zero", 0, 0, 0, 0, {0, 0, -1}, {1, 0, 0}},
    {"tilt90_quarter_leans_to_plus_x", 0, kPi / 2, 0, 0, {1, 0, 0}, {0, 0, 1}},
    {"tilt0_quarter_leans_to_minus_y", 0, 0, kPi / 2, 0, {0, -1, 0}, {1, 0, 0}},
    {"rot_then_tilt90", kPi / 2, kPi / 2, 0, 0, {0, 1, 0}, {0, 0, 1}},
    {"spin_turns_x_only", 0, 0, 0, kPi / 2, {0, 0, -1}, {0, 1, 0}},
    {"rot_half_turn", kPi, 0, 0, 0, {0, 0, -1}, {-1, 0, 0}},
    {"tilt90_third", 0, kPi / 3, 0, 0, {std::sqrt(3.0) / 2, 0, -0.5}, {0.5, 0, std::sqrt(3.0) / 2}},
    {"rot_and_tilt0", kPi / 2, 0, kPi / 6, 0, {0.5, 0, -std::sqrt(3.0) / 2}, {0, 1, 0}},
};

class PlacementAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(PlacementAxes, AxesPointWhereTheAnglesSay) {
    const AxisCase& c = GetParam();
    const CPlacement p(CVector3D(3, -2, 7), c.rot, c.tilt90, c.tilt0, c.spin);
    EXPECT_TRUE(Near(Down(p), c.down, kDirectionTolerance));
    EXPECT_TRUE(Near(p.VectorToWorld(CVector3D(1, 0, 0)), c.x, kDirectionTolerance));
    // Unlike a direction, a point also takes the frame's position: for all_zero, (0, 0, −2) must
    // land at (3, −2, 5).
    EXPECT_TRUE(
        Near(p.ToWorld(CVector3D(0, 0, -2)), CVector3D(3, -2, 7) + 2.0f * c.down, kPointTolerance));
}

// The row names become part of the test names, so each must be unique within its table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Placement, PlacementAxes, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, DownwardAxisOfAnyFourAnglesMatchesTheirDefinition) {
    // All angles already lie within [−π, π], so normalisation plays no part here. The last two
    // rows turn the axis upwards: for Tilt90 = 3.1 and Tilt0 = 0.2 its z is about +0.98.
    const double angles[][4] = {{0.7, 0.4, -0.3, 1.1},
                                {-2.9, 1.2, 0.8, -0.4},
                                {3.0, -2.5, -1.4, 2.2},
                                {0.1, 3.1, 0.2, 0.0}};
    for (const auto& a : angles) {
        const CPlacement p(CVector3D(), a[0], a[1], a[2], a[3]);
        EXPECT_TRUE(Near(Down(p), AnalyticDown(a[0], a[1], a[2]), kDirectionTolerance))
            << a[0] << " " << a[1] << " " << a[2];
        // The frame stays orthonormal and right-handed.
        const CVector3D x = p.VectorToWorld(CVector3D(1, 0, 0));
        const CVector3D y = p.VectorToWorld(CVector3D(0, 1, 0));
        // The cross product must be the image of local +z, which is −Down. A mirrored, left-handed
        // frame would give +Down instead, and unit axes that were not perpendicular would give a
        // shorter vector.
        EXPECT_TRUE(Near(Cross(x, y), -Down(p), kDirectionTolerance));
    }
}

TEST(Placement, LocalToWorldToLocalIsTheIdentity) {
    const CPlacement frames[] = {
        CPlacement(CVector3D(1, 2, 3)),
        CPlacement(CVector3D(-4, 0.5, 2.8), 0.7, 0.4, -0.3, 1.1),
        CPlacement(CVector3D(12, -7, 0), -3.0, 2.9, 1.5, -0.2),
    };
    const CVector3D points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.25, 9}, {0.001f, -3, -4}};
    for (const CPlacement& f : frames)
        for (const CVector3D& p : points) {
            EXPECT_TRUE(Near(f.ToLocal(f.ToWorld(p)), p, kPointTolerance));
            EXPECT_TRUE(Near(f.ToWorld(f.ToLocal(p)), p, kPointTolerance));
            // The vector pair must ignore the position. If only one of the two calls applied it,
            // the result would be off by the frame's position.
            EXPECT_TRUE(Near(f.VectorToLocal(f.VectorToWorld(p)), p, kPointTolerance));
        }
    // With all angles 0 the frame only moves points.
    const CPlacement shifted(CVector3D(1, 2, 3));
    EXPECT_TRUE(shifted.ToWorld(CVector3D(1, 2, 3)) == CVector3D(2, 4, 6));
}

// --- aiming ------------------------------------------------------------------

struct AimCase {
    const char* name;
    int16_t convention;
    CVector3D position, target;
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

// Each geometry appears under both conventions. The targets above the frame need a tilt beyond a
// quarter turn: from (1, 1, 2) to (3, −2, 9) is 3.61 across and 7 up, a lean of about 2.67 rad
// from straight down, which a plain arctangent of the ratio would not reach.
const AimCase kAimCases[] = {
    {"tilt90_below_ahead", kAimTilt90, {0, 0, 10}, {5, 0, 0}},
    {"tilt90_below_behind_left", kAimTilt90, {2, 3, 6}, {-4, 7, 0}},
    {"tilt90_level", kAimTilt90, {0, 0, 5}, {0, -8, 5}},
    {"tilt90_above", kAimTilt90, {1, 1, 2}, {3, -2, 9}},
    {"tilt0_below_ahead", kAimTilt0, {0, 0, 10}, {5, 0, 0}},
    {"tilt0_below_behind_left", kAimTilt0, {2, 3, 6}, {-4, 7, 0}},
    {"tilt0_level", kAimTilt0, {0, 0, 5}, {0, -8, 5}},
    {"tilt0_above", kAimTilt0, {1, 1, 2}, {3, -2, 9}},
};

class PlacementAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(PlacementAim, DownwardAxisPassesThroughTheAimPoint) {
    const AimCase& c = GetParam();
    CPlacement p(c.position);
    // The last argument becomes the Spin. It has to be given because the aim point fixes only the
    // axis and leaves the turn about it open.
    p.SetAimPoint(c.target, c.convention, 0.4);
    EXPECT_EQ(p.GetAimMode(), kAimAtPoint);
    EXPECT_DOUBLE_EQ(p.GetSpin(), 0.4);
    // Only the convention's tilt is used.
    EXPECT_EQ(c.convention == kAimTilt90 ? p.GetTilt0() : p.GetTilt90(), 0.0);
    const CVector3D toTarget = Unit(c.target - c.position);
    EXPECT_TRUE(Near(Down(p), toTarget, kDirectionTolerance));
    // Moving the aimed frame turns it towards the same point again.
    const CVector3D moved = c.position + CVector3D(-3, 2, 1);
    // SetPosition takes the convention because an aimed frame solves its angles again and must
    // know which tilt carries the lean. In the first case the frame moves to (−3, 2, 11), so the
    // axis must now run along (8, −2, −11).
    p.SetPosition(moved, c.convention);
    EXPECT_TRUE(Near(Down(p), Unit(c.target - moved), kDirectionTolerance));
}

INSTANTIATE_TEST_SUITE_P(Placement, PlacementAim, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, AimAnglesByHand) {
    CPlacement p(CVector3D(0, 0, 10));
    p.SetAimPoint(CVector3D(5, 0, 0), kAimTilt90, 0.0);
    // The target is 5 across and 10 down, so the lean is atan2(5, 10), about 0.464 rad. It lies
    // towards +x, where Tilt90 leans by itself, hence Rot is exactly 0.
    EXPECT_DOUBLE_EQ(p.GetTilt90(), std::atan2(5.0, 10.0));
    EXPECT_EQ(p.GetRot(), 0.0);
    EXPECT_EQ(p.GetTilt0(), 0.0);
    // Under the Tilt0 convention the lean goes to local −y, so Rot turns it
    // a quarter further.
    p.SetAimPoint(CVector3D(5, 0, 0), kAimTilt0, 0.0);
    EXPECT_DOUBLE_EQ(p.GetTilt0(), std::atan2(5.0, 10.0));
    EXPECT_DOUBLE_EQ(p.GetRot(), kPi / 2);
    // Straight below, straight above, and the own position.
    p.SetAimPoint(CVector3D(0, 0, 0), kAimTilt90, 0.0);
    // With no horizontal offset there is no direction to derive Rot from, and it must be 0. The
    // call before left it at π/2, so this also shows that the old value does not linger.
    EXPECT_EQ(p.GetRot(), 0.0);
    EXPECT_EQ(p.GetTilt90(), 0.0);
    p.SetAimPoint(CVector3D(0, 0, 20), kAimTilt90, 0.0);
    EXPECT_DOUBLE_EQ(p.GetTilt90(), kPi);
    // A target at the frame's own position gives no direction at all. The tilt was π after the
    // previous call, so the zeros below prove a reset to straight down rather than angles left as
    // they were.
    p.SetAimPoint(CVector3D(0, 0, 10), kAimTilt90, 0.0);
    EXPECT_EQ(p.GetRot(), 0.0);
    EXPECT_EQ(p.GetTilt90(), 0.0);
    EXPECT_EQ(p.GetTilt0(), 0.0);
}

TEST(Placement, AnglesAndAimModeAcrossMovesAndAdds) {
    CPlacement p(CVector3D(0, 0, 10), 0.3, 0.2, 0.1, 0.0);
    // The convention is passed here too, but a frame that is not aimed keeps its angles when
    // moved.
    p.SetPosition(CVector3D(4, 4, 4), kAimTilt90);
    EXPECT_DOUBLE_EQ(p.GetRot(), 0.3);
    EXPECT_DOUBLE_EQ(p.GetTilt90(), 0.2);
    p.SetAimPoint(CVector3D(4, 0, 0), kAimTilt90, 0.0);
    const double tilt = p.GetTilt90();
    // Adding keeps the aim mode without turning back to the point.
    p.AddTilt90(0.1);
    EXPECT_EQ(p.GetAimMode(), kAimAtPoint);
    EXPECT_DOUBLE_EQ(p.GetTilt90(), tilt + 0.1);
    p.ClearAim();
    // ClearAim keeps the angles and stops the re-aiming. Had the frame still been aimed at (4, 0,
    // 0), moving it to the origin would have made the target level and the tilt π/2.
    p.SetPosition(CVector3D(0, 0, 0), kAimTilt90);
    EXPECT_DOUBLE_EQ(p.GetTilt90(), tilt + 0.1);
    // SetAngles gives up the aim but keeps the point.
    p.SetAimPoint(CVector3D(1, 1, 1), kAimTilt90, 0.0);
    p.SetAngles(0, 0, 0, 0);
    EXPECT_EQ(p.GetAimMode(), kAimByAngles);
    EXPECT_TRUE(p.GetAimPoint() == CVector3D(1, 1, 1));
}

// --- mirroring ---------------------------------------------------------------

struct MirrorCase {
    const char* name;
    int16_t kind;
    int16_t convention;
    friend void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }
};

const MirrorCase kMirrorCases[] = {
    {"none_tilt90", kMirrorNone, kAimTilt90}, {"none_tilt0", kMirrorNone, kAimTilt0},
    {"x_tilt90", kMirrorX, kAimTilt90},       {"x_tilt0", kMirrorX, kAimTilt0},
    {"y_tilt90", kMirrorY, kAimTilt90},       {"y_tilt0", kMirrorY, kAimTilt0},
    {"xy_tilt90", kMirrorXY, kAimTilt90},     {"xy_tilt0", kMirrorXY, kAimTilt0},
};

class PlacementMirror : public ::testing::TestWithParam<MirrorCase> {};

// A true reflection would make the frame left-handed, which no set of the four angles can produce.
// Mirroring is therefore held only to the position, the aim point and the downward axis, not to
// the directions of local x and y.
TEST_P(PlacementMirror, MirrorsPositionAimPointAndDownwardAxis) {
    const MirrorCase& c = GetParam();
    const float x0 = 2.5f, y0 = -1.0f;
    CPlacement p(CVector3D(1, 2, 3));
    p.SetAimPoint(CVector3D(4, -1, 0), c.convention, 0.5);
    p.AddTilt0(0.2); // both tilts non-zero, still aimed
    p.AddTilt90(-0.1);
    // After the two additions the axis no longer passes through the aim point. A Mirror that
    // merely aimed again at the mirrored point would lose the added tilts and fail the axis check.
    const CPlacement before = p;
    p.Mirror(c.kind, x0, y0, c.convention);

    const bool mx = c.kind == kMirrorX || c.kind == kMirrorXY;
    const bool my = c.kind == kMirrorY || c.kind == kMirrorXY;
    // A point reflects about the line x = x0 as 2·x0 − x, so x = 1 with x0 = 2.5 goes to 4. A
    // direction has no place in space and only changes sign.
    const auto mirrored = [&](CVector3D v, bool point) {
        if (mx)
            v.x = (point ? 2 * x0 : 0.0f) - v.x;
        if (my)
            v.y = (point ? 2 * y0 : 0.0f) - v.y;
        return v;
    };
    EXPECT_TRUE(Near(p.GetPosition(), mirrored(before.GetPosition(), true), kPointTolerance));
    EXPECT_TRUE(Near(p.GetAimPoint(), mirrored(before.GetAimPoint(), true), kPointTolerance));
    EXPECT_TRUE(Near(Down(p), mirrored(Down(before), false), kDirectionTolerance));
    EXPECT_EQ(p.GetAimMode(), kAimAtPoint);
    // Angles are compared exactly by IsDifferent, so kMirrorNone must leave them untouched and not
    // recompute them with rounding.
    EXPECT_EQ(p.IsDifferent(before), c.kind != kMirrorNone);
    // Mirroring twice restores the frame's axis.
    p.Mirror(c.kind, x0, y0, c.convention);
    EXPECT_TRUE(Near(Down(p), Down(before), kDirectionTolerance));
}

INSTANTIATE_TEST_SUITE_P(Placement, PlacementMirror, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, MirrorBothTurnsRotByHalfATurn) {
    CPlacement p(CVector3D(), 0.5, 0, 0, 0);
    p.Mirror(kMirrorXY, 0, 0, kAimTilt90);
    // The half turn is taken in the direction that stays within [−π, π]: 0.5 + π = 3.64 would be
    // outside, 0.5 − π = −2.64 is not. For −0.5 below it goes the other way. Rot is read directly
    // because with zero tilts the axis is vertical and would not show the turn.
    EXPECT_DOUBLE_EQ(p.GetRot(), 0.5 - kPi);
    p.SetAngles(-0.5, 0, 0, 0);
    p.Mirror(kMirrorXY, 0, 0, kAimTilt90);
    EXPECT_DOUBLE_EQ(p.GetRot(), kPi - 0.5);
}

// --- angle normalisation -----------------------------------------------------

TEST(Placement, NormalisesAnglesIntoMinusPiToPi) {
    // Both ends of the range are kept as they are: π stays π and −π stays −π, although they are
    // the same direction. The row with −6π − 0.25 needs three turns taken off, not one.
    const struct {
        double in, out;
    } cases[] = {{4.0, 4.0 - 2 * kPi}, {-4.0, -4.0 + 2 * kPi},   {kPi, kPi}, {-kPi, -kPi},
                 {2 * kPi + 0.5, 0.5}, {-6 * kPi - 0.25, -0.25}, {1.0, 1.0}};
    for (const auto& c : cases) {
        const CPlacement p(CVector3D(), c.in, c.in, c.in, c.in);
        EXPECT_NEAR(p.GetRot(), c.out, 1e-12) << c.in;
        // The same input went into all four angles, so an exact comparison is enough to show that
        // Spin is normalised like Rot.
        EXPECT_EQ(p.GetRot(), p.GetSpin());
    }
    CPlacement p(CVector3D(), 3.0, 0, 0, 0);
    p.AddRot(1.0);
    EXPECT_DOUBLE_EQ(p.GetRot(), 4.0 - 2 * kPi);
}

TEST(Placement, NormalisingEndsForHugeAndNonFiniteAngles) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Stepping by 2π would never end for these.
    const CPlacement huge(CVector3D(), 1e300, -1e300, 1e17, -3e9);
    // At 1e17 neighbouring doubles are 16 apart, so subtracting 6.28 gives the same number back.
    // Only the range is checked for such values. Spin is still fine enough to check by value:
    // 477464829 turns at 2.4e-16 each add up to about 1.1e-7, which the 1e-6 below covers.
    for (double a : {huge.GetRot(), huge.GetTilt90(), huge.GetTilt0(), huge.GetSpin()}) {
        EXPECT_GE(a, -kPi);
        EXPECT_LE(a, kPi);
    }
    // −3e9 rad is −477464829 turns and −1.7321862705 rad (by hand, with π to
    // 60 digits); 2π in double precision is off by 2.4e-16 a turn.
    EXPECT_NEAR(huge.GetSpin(), -1.7321862705, 1e-6);
    // Non-finite angles have no direction: they become 0.
    const CPlacement bad(CVector3D(), inf, -inf, nan, 0.25);
    EXPECT_EQ(bad.GetRot(), 0.0);
    EXPECT_EQ(bad.GetTilt90(), 0.0);
    EXPECT_EQ(bad.GetTilt0(), 0.0);
    // Each angle is judged by itself: the finite Spin survives beside three angles that were
    // replaced.
    EXPECT_EQ(bad.GetSpin(), 0.25);
    EXPECT_TRUE(Near(Down(bad), CVector3D(0, 0, -1), kDirectionTolerance));
}

// --- where the axis meets a plane --------------------------------------------

TEST(Placement, AxisHitPlane) {
    // A plane is given by a placement and is its local z = 0 plane, so the default placement is
    // the world floor.
    const CPlacement floor;
    // The starting value matches none of the expected points, so a call that returned true without
    // writing the result would fail.
    CVector3D hit(-9, -9, -9);
    EXPECT_TRUE(CPlacement(CVector3D(1, 2, 5)).AxisHitPlane(floor, hit));
    EXPECT_TRUE(Near(hit, CVector3D(1, 2, 0), kPointTolerance));

    CPlacement aimed(CVector3D(0, 0, 10));
    aimed.SetAimPoint(CVector3D(5, -3, 0), kAimTilt90, 0.0);
    EXPECT_TRUE(aimed.AxisHitPlane(floor, hit));
    // The tolerance is wider because an error in direction grows with distance: 2e-6 over the 11.6
    // to this target is already 2.3e-5.
    EXPECT_TRUE(Near(hit, CVector3D(5, -3, 0), 1e-4f));

    // A frame standing on the plane meets it at its own position.
    EXPECT_TRUE(CPlacement(CVector3D(1, 1, 0)).AxisHitPlane(floor, hit));
    EXPECT_TRUE(Near(hit, CVector3D(1, 1, 0), kPointTolerance));

    // A vertical wall y = 3 (its frame's z axis along world +y), met by an
    // axis leaning to +y.
    const CPlacement wall(CVector3D(0, 3, 0), 0, 0, kPi / 2, 0);
    // This is an ASSERT because the crossing below means nothing if the wall faces another way.
    ASSERT_TRUE(
        Near(wall.VectorToWorld(CVector3D(0, 0, 1)), CVector3D(0, 1, 0), kDirectionTolerance));
    // Tilt0 = −π/2 turns the axis to +y, so from (0, 0, 2) it meets the wall at (0, 3, 2). The
    // frame is on the negative z side of the wall, whereas the floor was met from its positive
    // side; both must count as a crossing.
    EXPECT_TRUE(CPlacement(CVector3D(0, 0, 2), 0, 0, -kPi / 2, 0).AxisHitPlane(wall, hit));
    EXPECT_TRUE(Near(hit, CVector3D(0, 3, 2), 1e-4f));

    // No crossing: pointing away, parallel above, and lying in the plane
    // (both ends at z = 0 of the plane, where the crossing would be 0/0).
    // The point stays as it was.
    const CVector3D before(7, 7, 7);
    const CPlacement ceiling(CVector3D(0, 0, 5));
    // Tilt90 = π points the axis up and away from the floor, and π/2 makes it horizontal. In
    // double arithmetic cos(π/2) comes out near 6e-17 rather than 0, and the horizontal axis still
    // has to count as a miss.
    const struct {
        CPlacement frame;
        // Held by reference, so the planes must be named objects that outlive the table, as floor
        // and ceiling do; the frames are temporaries and are held by value.
        const CPlacement& plane;
    } misses[] = {
        {CPlacement(CVector3D(0, 0, 5), 0, kPi, 0, 0), floor},
        {CPlacement(CVector3D(0, 0, 5), 0, kPi / 2, 0, 0), floor},
        {CPlacement(CVector3D(0, 0, 5), 0.3, kPi / 2, 0, 0), ceiling},
    };
    for (const auto& m : misses) {
        // Set again for every case, so that a point overwritten by one miss cannot affect the
        // next.
        hit = before;
        EXPECT_FALSE(m.frame.AxisHitPlane(m.plane, hit));
        EXPECT_TRUE(hit == before);
    }
}

// --- photometric angles ------------------------------------------------------

TEST(Placement, PhotometricAnglesOfWorldDirections) {
    // C from local −y towards local +x, γ from the downward axis.
    const CPlacement level;
    EXPECT_NEAR(level.GetCAngle(CVector3D(1, 0, -1)), kPi / 2, kAngleTolerance);
    EXPECT_NEAR(level.GetGammaAngle(CVector3D(1, 0, -1)), kPi / 4, kAngleTolerance);
    EXPECT_NEAR(level.GetCAngle(CVector3D(0, -1, -1)), 0.0, kAngleTolerance);
    // C runs over [0, 2π), so the direction towards −x is 3π/2 and not −π/2.
    EXPECT_NEAR(level.GetCAngle(CVector3D(-2, 0, 0)), 3 * kPi / 2, kAngleTolerance);
    EXPECT_NEAR(level.GetGammaAngle(CVector3D(-2, 0, 0)), kPi / 2, kAngleTolerance);

    const CPlacement frame(CVector3D(2, 3, 4), 0.7, 0.4, -0.3, 1.1);
    const double cs[] = {0.0, 0.5, kPi / 2, kPi, 4.0, 5.9};
    // γ stays clear of 0 and π, where the direction lies on the axis and C could not be recovered;
    // the next test covers those ends.
    const double gammas[] = {0.2, 1.0, kPi / 2, 2.6};
    for (double c : cs)
        for (double g : gammas) {
            // DirectionOfAngles gives a local direction, which is taken to world and lengthened,
            // so the round trip also shows that the length does not matter.
            const CVector3D world = 3.0f * frame.VectorToWorld(CPlacement::DirectionOfAngles(c, g));
            const double cBack = frame.GetCAngle(world);
            EXPECT_GE(cBack, 0.0);
            // The upper bound is strict. Adding 2π to a tiny negative angle can round to 2π
            // itself, which must not be returned.
            EXPECT_LT(cBack, 2 * kPi);
            EXPECT_NEAR(AngleBetween(cBack, c), 0.0, kAngleTolerance) << c << " " << g;
            EXPECT_NEAR(frame.GetGammaAngle(world), g, kAngleTolerance) << c << " " << g;
        }
}

TEST(Placement, AlongTheAxisCIsZero) {
    // The horizontal part is zero (up to rounding): C has no meaning there
    // and is 0, not whatever atan2 makes of rounding noise.
    const CPlacement frame(CVector3D(), 0.7, 0.4, -0.3, 1.1);
    const CVector3D down = 5.0f * Down(frame);
    EXPECT_EQ(frame.GetCAngle(down), 0.0);
    EXPECT_NEAR(frame.GetGammaAngle(down), 0.0, kAngleTolerance);
    EXPECT_EQ(frame.GetCAngle(-down), 0.0);
    EXPECT_NEAR(frame.GetGammaAngle(-down), kPi, kAngleTolerance);
    EXPECT_EQ(CPlacement().GetCAngle(CVector3D(0, 0, -1)), 0.0);
    EXPECT_EQ(CPlacement().GetGammaAngle(CVector3D(0, 0, -1)), 0.0);
}

// --- orientation inside a frame ----------------------------------------------

struct OrientationCase {
    const char* name;
    // Both arrays hold Rot, Tilt90, Tilt0 and Spin, in the order of the constructor.
    double frame[4];
    double local[4];
    friend void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }
};

// In x_axis_vertical Tilt90 = π/2 stands local x upright, so Rot and Tilt0 turn about the same
// line and only their difference, 0.9 − 0.4 = 0.5, shows. Other angle pairs give the same
// orientation, which is why the test compares axes and not angles.
const OrientationCase kOrientationCases[] = {
    {"frame_turned_only", {1.2, 0, 0, 0}, {0.3, 0.4, 0, 0}},
    {"both_tilted", {0.7, 0.4, -0.3, 0.2}, {-0.5, 0.6, 0.25, 0}},
    {"local_with_spin", {0, 0, 0, 0}, {0, 0, 0, 0.8}},
    {"both_with_spin", {0.7, 0.4, -0.3, 1.1}, {-2.0, 0.3, 0.5, -0.6}},
    {"axis_turned_upwards", {0, 2.8, 0, 0}, {0.4, 0.2, 0.1, 0.3}},
    {"x_axis_vertical", {0, 0, 0, 0}, {0.9, kPi / 2, 0.4, 0}},
};

class PlacementOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(PlacementOrientation, ComposesWithTheFrameAndBack) {
    const OrientationCase& c = GetParam();
    const CPlacement f(CVector3D(5, 6, 7), c.frame[0], c.frame[1], c.frame[2], c.frame[3]);
    const CPlacement l(CVector3D(1, 2, 3), c.local[0], c.local[1], c.local[2], c.local[3]);
    const CPlacement w = f.OrientationToWorld(l);
    // Only the orientation is composed: neither the frame's position nor the local one enters the
    // result.
    EXPECT_TRUE(w.GetPosition() == CVector3D());
    EXPECT_EQ(w.GetAimMode(), kAimByAngles);
    // Spin is the innermost turn, about the frame's own axis before the tilts. An outer frame
    // therefore changes only the other three angles and the local Spin carries over, even where
    // the outer frame has a Spin of its own.
    EXPECT_DOUBLE_EQ(w.GetSpin(), l.GetSpin());
    const CVector3D axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Turning by the composed orientation must equal turning by l first and f second. Three axes
    // pin down the whole rotation, Spin included.
    for (const CVector3D& e : axes)
        EXPECT_TRUE(Near(w.VectorToWorld(e), f.VectorToWorld(l.VectorToWorld(e)), 1e-5f));
    // And back: the world orientation expressed in the frame is L's.
    const CPlacement back = f.OrientationToLocal(w);
    EXPECT_DOUBLE_EQ(back.GetSpin(), l.GetSpin());
    for (const CVector3D& e : axes)
        EXPECT_TRUE(Near(back.VectorToWorld(e), l.VectorToWorld(e), 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Placement, PlacementOrientation, ::testing::ValuesIn(kOrientationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- copies and comparison ---------------------------------------------------

TEST(Placement, CopiesAndDifferences) {
    // x is 0 so that the tiny shifts further down survive in single precision; at 2 neighbouring
    // floats are about 2.4e-7 apart and a shift of 5e-8 would vanish.
    CPlacement a(CVector3D(0, 2, 3), 0.1, 0.2, 0.3, 0.4);
    a.VectorToWorld(CVector3D(1, 0, 0)); // builds the matrices
    CPlacement b(a);
    EXPECT_FALSE(b.IsDifferent(a));
    b = std::as_const(b); // assigned to itself
    EXPECT_FALSE(b.IsDifferent(a));
    CPlacement c(CVector3D(9, 9, 9));
    c.CopyOrientation(a);
    EXPECT_TRUE(c.GetPosition() == CVector3D(9, 9, 9));
    EXPECT_TRUE(Near(Down(c), Down(a), kDirectionTolerance));

    // Angles compare exactly, positions within the vector tolerance.
    b.AddSpin(1e-12);
    EXPECT_TRUE(b.IsDifferent(a));
    b = a;
    // The two shifts bracket the position tolerance: 5e-8 must count as equal and 3e-7 as
    // different.
    b.SetPosition(CVector3D(5e-8, 2, 3), kAimTilt90);
    EXPECT_FALSE(b.IsDifferent(a));
    b.SetPosition(CVector3D(3e-7, 2, 3), kAimTilt90);
    EXPECT_TRUE(b.IsDifferent(a));
    // Aim points count only when both are aimed.
    CPlacement p(CVector3D(0, 0, 5)), q(CVector3D(0, 0, 5));
    p.SetAimPoint(CVector3D(1, 0, 0), kAimTilt90, 0);
    q.SetAimPoint(CVector3D(1, 0, 0), kAimTilt90, 0);
    EXPECT_FALSE(p.IsDifferent(q));
    q.SetAimPoint(CVector3D(2, 0, 0), kAimTilt90, 0);
    // SetAngles drops q's aim but keeps its point, and the angles are copied from p. What
    // separates the two is then the aim mode and the point, (2, 0, 0) against (1, 0, 0).
    q.SetAngles(p.GetRot(), p.GetTilt90(), p.GetTilt0(), p.GetSpin());
    EXPECT_TRUE(p.IsDifferent(q)); // aim modes differ
    p.ClearAim();
    EXPECT_FALSE(p.IsDifferent(q)); // neither aimed: points ignored
}

// --- the record --------------------------------------------------------------

Bytes WritePlacement(const CPlacement& p) {
    CObjArchive ar = RecordWriter();
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(p.Write(ar));
    return ImageOf(ar);
}

bool ReadPlacement(const Bytes& image, CPlacement& p) {
    ImageReader r(image);
    // A read counts only if it consumes the whole image, so a reader that stopped early, for
    // instance before the aim point, would fail here.
    return p.Read(r.ar) && r.ar.GetRemaining() == 0;
}

TEST(PlacementRecord, RoundTripAimedAndByAngles) {
    CPlacement aimed(CVector3D(1.5, -2, 3));
    aimed.SetAimPoint(CVector3D(4, 5, 0), kAimTilt0, 0.3);
    const Bytes image = WritePlacement(aimed);
    // Header, position, four doubles, aim mode, aim point.
    EXPECT_EQ(image.size(), 6u + 12 + 32 + 2 + 12);
    CPlacement back;
    ASSERT_TRUE(ReadPlacement(image, back));
    EXPECT_FALSE(back.IsDifferent(aimed));
    EXPECT_TRUE(Near(Down(back), Down(aimed), kDirectionTolerance));

    const CPlacement byAngles(CVector3D(0, 1, 2), 0.1, -0.2, 0.3, -0.4);
    const Bytes plain = WritePlacement(byAngles);
    // The aim point is written only for an aimed frame: 52 bytes here against 64 above.
    EXPECT_EQ(plain.size(), 6u + 12 + 32 + 2);
    ASSERT_TRUE(ReadPlacement(plain, back));
    EXPECT_FALSE(back.IsDifferent(byAngles));
    // The same object was aimed after the first read, so this shows that reading replaces the old
    // aim mode.
    EXPECT_EQ(back.GetAimMode(), kAimByAngles);
    // Read angles are taken as stored, not normalised.
    const Bytes wide = RawImage()
                           .Record(5, CPlacement::kArchiveTag)
                           .Vector(0, 0, 0)
                           .Double(7.0)
                           .Double(0)
                           .Double(0)
                           .Double(0)
                           .Short(0)
                           .Get();
    ASSERT_TRUE(ReadPlacement(wide, back));
    // Normalising would have given 7 − 2π, about 0.717.
    EXPECT_EQ(back.GetRot(), 7.0);
}

TEST(PlacementRecord, FloatAnglesOfTheFirstVersionWiden) {
    const Bytes image = RawImage()
                            .Record(5, CPlacement::kArchiveTagFloatAngles)
                            .Vector(1, 2, 3)
                            .Float(0.1f)
                            .Float(-0.2f)
                            .Float(0.3f)
                            .Float(2.5f)
                            .Short(1)
                            .Vector(7, 8, 9)
                            .Get();
    CPlacement p;
    ASSERT_TRUE(ReadPlacement(image, p));
    // The expected values are widened floats because 0.1f as a double is about 0.1000000015, not
    // 0.1. The Spin of 2.5 is exact in both types and needs no cast.
    EXPECT_EQ(p.GetRot(), static_cast<double>(0.1f));
    EXPECT_EQ(p.GetTilt90(), static_cast<double>(-0.2f));
    EXPECT_EQ(p.GetTilt0(), static_cast<double>(0.3f));
    EXPECT_EQ(p.GetSpin(), 2.5);
    EXPECT_EQ(p.GetAimMode(), kAimAtPoint);
    EXPECT_TRUE(p.GetAimPoint() == CVector3D(7, 8, 9));
}

std::vector<ImageCase> BadPlacementRecords() {
    const double inf = std::numeric_limits<double>::infinity();
    // Builds a current record up to, but not including, the aim mode. Cases append their own tail,
    // so a record meant to fail on its angle is complete in every other respect.
    const auto doubles = [](double rot) {
        return RawImage()
            .Record(5, CPlacement::kArchiveTag)
            .Vector(0, 0, 0)
            .Double(rot)
            .Double(0)
            .Double(0)
            .Double(0)
            .Get();
    };
    // Non-finite angles are refused here, although the constructor turns them into 0. In
    // aim_point_missing the mode 1 calls for three floats and only two follow; aim_mode_missing
    // stops right after the angles.
    return {
        {"unknown_version", RawImage()
                                .Record(5, 5303)
                                .Vector(0, 0, 0)
                                .Double(0)
                                .Double(0)
                                .Double(0)
                                .Double(0)
                                .Short(0)
                                .Get()},
        {"infinite_angle", RawImage().Raw(doubles(inf)).Short(0).Get()},
        {"nan_angle", RawImage().Raw(doubles(std::nan(""))).Short(0).Get()},
        {"nan_float_angle", RawImage()
                                .Record(5, CPlacement::kArchiveTagFloatAngles)
                                .Vector(0, 0, 0)
                                .Float(0)
                                .Float(std::nanf(""))
                                .Float(0)
                                .Float(0)
                                .Short(0)
                                .Get()},
        {"aim_point_missing", RawImage().Raw(doubles(0)).Short(1).Float(1).Float(2).Get()},
        {"aim_mode_missing", doubles(0)},
    };
}

class BadPlacementRecord : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BadPlacementRecord, FailsToRead) {
    CPlacement p;
    ImageReader r(GetParam().image);
    // Only the returned false is required; what p holds after a failed read is not checked.
    EXPECT_FALSE(p.Read(r.ar));
}

INSTANTIATE_TEST_SUITE_P(PlacementRecord, BadPlacementRecord,
                         ::testing::ValuesIn(BadPlacementRecords()), CaseName);

} // namespace
