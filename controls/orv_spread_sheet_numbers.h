//-----------------------------------------------------------------------------
// Numbers read from grid cell texts and pasted fields: the number at the
// start of the text, as the C library's readers take it, but bounded and
// checked, so a text that overflows counts as not being a number.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <limits>
#include <string>

// The whole number at the start of the text (blanks and a sign first), 0
// when the text does not start with one; false (value unchanged) when the
// number does not fit in 64 bits.
bool ReadLeadingLong(const std::string& text, int64_t* value);
// The same for a number with a decimal point and exponent; false when it
// is not finite in double (float) range.
bool ReadLeadingDouble(const std::string& text, double* value);
bool ReadLeadingFloat(const std::string& text, float* value);

inline bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}
