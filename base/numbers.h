// Numeric constants of the whole program: π and its fractions, the factors
// between degrees and radians, and the single-precision epsilon that the
// records and the engine use as their smallest distance, area or value.
#pragma once

#include <limits>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kInvPi = std::numbers::inv_pi;
// Radians per degree and degrees per radian.
inline constexpr double kRadPerDeg = std::numbers::pi / 180;
inline constexpr double kDegPerRad = 180 / std::numbers::pi;
// 2^-23, the gap between 1 and the next float: 1.1920929e-7.
inline constexpr float kFloatEpsilon = std::numeric_limits<float>::epsilon();

// Float round-off. A place the program computes in single precision from a
// few others (a room's corner plus its width, a grid corner rounded to the
// float nearest its centimetres, a point turned into a luminaire's or a
// wall's frame) is known only to a few float steps of the largest
// magnitude that went into it: a wall at 0.30 + 15.73 m and a grid fitted
// onto it may stand a step or two apart, at the origin as 1 km away. Every
// test whether such places coincide, or whether one lies on a plane, allows
// this much: kFewFloatSteps steps of the magnitude (metres, the largest
// co-ordinate or size involved), never less than one step at 1 m. A sum of
// two floats and a rounding of each side take two steps of their magnitude
// at most; four leave room for one more rounding. (A box allows more:
// BoxTolerance.)
inline constexpr double kFewFloatSteps = 4.0;
inline constexpr double FloatRoundOff(double magnitude) {
    const double steps = kFewFloatSteps * (magnitude < 0.0 ? -magnitude : magnitude);
    return kFloatEpsilon * (steps > 1.0 ? steps : 1.0);
}

// The slack of the one containment test of the program, a place in a box
// (CVector3D::IsInBox): whether an object, a grid or a calculation lies in
// the room for the dialogs, the room change and the engine alike, so that
// they never disagree. A millimetre, metres: a housing's sizes come in
// millimetres from its luminaire file and a position is typed in
// centimetres, so a housing of odd millimetres centred on a place a whole
// number of centimetres from a wall reaches half a millimetre past it (a
// 601 mm housing centred 0.30 m from the wall) and still stands against
// the wall, not outside the room. Far from the origin the float round-off
// of the places compared (FloatRoundOff), where it is larger.
inline constexpr double kBoxToleranceM = 0.001;
inline constexpr double BoxTolerance(double magnitude) {
    const double roundOff = FloatRoundOff(magnitude);
    return roundOff > kBoxToleranceM ? roundOff : kBoxToleranceM;
}
