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
