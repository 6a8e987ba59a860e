//-----------------------------------------------------------------------------
// Rounding helpers and the next name of a numbered series.
//-----------------------------------------------------------------------------
#include "base/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/text_encoding.h"

namespace {

// The share of a set's largest value its round-off may leave a value of no
// light below 0.
constexpr float kLightRoundOffShare = 1e-4f;

} // namespace

float LightRoundOff(const float* values, size_t count) {
    float largest = 1.0f;
    for (size_t i = 0; i < count; ++i)
        if (std::isfinite(values[i]))
            largest = std::max(largest, values[i]);
    return kLightRoundOffShare * largest;
}

double RoundNearest(double x) {
    const double f = std::floor(x);
    return (x - f < 0.5) ? f : std::ceil(x);
}

double AngleWithinOneTurn(double a) {
    if (!std::isfinite(a))
        return 0.0;
    if (a >= -kPi && a <= kPi)
        return a;
    // The direction the sine and cosine of the angle give, as every
    // transform takes it: their reduction is exact however large the
    // angle, where a remainder by the rounded 2π drifts.
    return std::atan2(std::sin(a), std::cos(a));
}

double UnsignedIfPrintsAsZero(double value, int decimals) {
    if (value == 0.0)
        return 0.0;
    // Only a value below 1 in size can print as zero; printf decides how it
    // rounds, so it is asked.
    if (decimals < 0 || !(std::fabs(value) < 1.0))
        return value;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::min(decimals, 350), value);
    return std::strpbrk(text, "123456789") ? value : 0.0;
}

int32_t RoundToInt(double x) {
    if (std::isnan(x))
        return 0;
    if (x > 2147483647.0)
        return 2147483647;
    if (x < -2147483647.0)
        return -2147483647;
    const double t = std::trunc(x);
    int32_t r = static_cast<int32_t>(t);
    const double dropped = std::fabs(x - t);
    if (dropped >= 0.5)
        r += (x >= 0.0) ? 1 : -1;
    return r;
}

int16_t IncrementNameNumber(char* name, int16_t maxLength) {
    // Nine digits at most belong to the number; earlier ones stay in the prefix.
    constexpr int kMaxDigits = 9;
    const int len = static_cast<int>(std::strlen(name));
    int n = 0;
    while (n < len && n < kMaxDigits && name[len - 1 - n] >= '0' && name[len - 1 - n] <= '9')
        ++n;
    long number = 0;
    for (int i = len - n; i < len; ++i)
        number = number * 10 + (name[i] - '0');
    const int prefixLen = len - n;
    if (!(n == kMaxDigits && number == 0)) {
        char digits[16];
        const int digitsLen = std::snprintf(digits, sizeof digits, "%ld", number + 1);
        if (digitsLen <= maxLength) {
            // maxLength counts characters; the prefix is UTF-8.
            const std::string_view prefix(name, static_cast<size_t>(prefixLen));
            const int keep = static_cast<int>(
                FirstCharacters(prefix, static_cast<size_t>(maxLength - digitsLen)).size());
            std::memcpy(name + keep, digits, static_cast<size_t>(digitsLen) + 1);
            return 1;
        }
    }
    std::strcpy(name, "<>");
    return 0;
}
