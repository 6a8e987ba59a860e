//-----------------------------------------------------------------------------
// Rounding helpers and the next name of a numbered series.
//-----------------------------------------------------------------------------
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/numbers.h"

// Halves go up: 2.5 → 3, −2.5 → −2.
double RoundNearest(double x);
// Halves away from zero, saturating at ±2147483647 (NaN gives 0).
int32_t RoundToInt(double x);
// A value that prints as zero in fixed notation with `decimals` fraction
// digits ("%.2f" of -0.001, or -0.0 with any) becomes +0.0, so that it
// prints "0.00" and never "-0.00"; any other value stays. With decimals
// below 0 only -0.0 itself changes (the exponent notations, which print a
// value as zero only when it is zero).
double UnsignedIfPrintsAsZero(double value, int decimals);
// The angle, radians, brought into one turn, [−π, π], as a figure of the
// direction its sine and cosine give (what a transform of it turns by),
// however large it is. A non-finite angle has no direction and becomes 0.
double AngleWithinOneTurn(double a);
// arccos with its argument clamped to [−1, 1], so a rounded cosine a hair
// beyond 1 gives 0 or π instead of NaN. Inline: it runs for every
// luminaire-point pair of a calculation.
inline double SafeAcos(double c) {
    if (c >= 1.0)
        return 0.0;
    if (c <= -1.0)
        return kPi;
    return std::acos(c);
}
// Replaces the name in place by the next name of its series ("Grid 7" →
// "Grid 8"). maxLength counts characters of the UTF-8 name; the buffer holds
// the name and a further digit, and at least maxLength + 1 bytes. On failure the
// name becomes "<>" and the result is 0.
int16_t IncrementNameNumber(char* name, int16_t maxLength);
// How far below 0 a figure of light read from a file may lie by the
// round-off of the calculation that wrote it, for the set of values it
// belongs to: a ten-thousandth of their largest, and never less than of 1.
// Files written before the engine kept light at 0 may hold such a value
// where there is none; it reads as 0 (WithoutRoundOff).
float LightRoundOff(const float* values, size_t count);
// The value, or 0 for one below 0 by no more than the round-off.
inline float WithoutRoundOff(float value, float roundOff) {
    return value < 0.0f && value >= -roundOff ? 0.0f : value;
}
// A value read from a file brought into [low, high], the range its dialog
// allows; NaN becomes low.
inline float ClampReadValue(float v, float low, float high) {
    return v >= low ? (v <= high ? v : high) : low;
}
