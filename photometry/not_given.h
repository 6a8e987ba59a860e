//-----------------------------------------------------------------------------
// The "not given" value of the photometric data: -1 in a float or a 16-bit
// field. Every Has operation of a data set is one of these tests.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

constexpr float kNotGivenFloat = -1.0f;
constexpr int16_t kNotGivenInt = -1;

// True when the float is not exactly -1.
inline bool IsSetFloat(float value) {
    return value != kNotGivenFloat;
}
// True when the integer is not -1.
inline bool IsSetInt(int32_t value) {
    return value != kNotGivenInt;
}
