// The definitions: the only file where the standard spellings and the
// digits may appear (1.1920929e-7, 3.14159265).
#pragma once

#include <limits>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kRadPerDeg = std::numbers::pi / 180;
inline constexpr float kFloatEpsilon = std::numeric_limits<float>::epsilon();
