//-----------------------------------------------------------------------------
// Bounded, checked readers of the number at the start of a text.
//-----------------------------------------------------------------------------
#include "controls/orv_spread_sheet_numbers.h"

#include <charconv>
#include <cmath>

namespace {

// Skips leading blanks and a plus sign; returns where the number begins.
const char* NumberStart(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    if (p + 1 < end && *p == '+' && p[1] != '-' && p[1] != '+')
        ++p;
    return p;
}

} // namespace

bool ReadLeadingLong(const std::string& text, int64_t* value) {
    const char* end = text.data() + text.size();
    int64_t parsed = 0;
    const std::errc error = std::from_chars(NumberStart(text), end, parsed).ec;
    if (error == std::errc::result_out_of_range)
        return false;
    *value = error == std::errc() ? parsed : 0;
    return true;
}

bool ReadLeadingDouble(const std::string& text, double* value) {
    const char* end = text.data() + text.size();
    double parsed = 0;
    const std::errc error = std::from_chars(NumberStart(text), end, parsed).ec;
    if (error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(parsed)))
        return false;
    *value = error == std::errc() ? parsed : 0.0;
    return true;
}

bool ReadLeadingFloat(const std::string& text, float* value) {
    double parsed = 0;
    if (!ReadLeadingDouble(text, &parsed) || std::fabs(parsed) > std::numeric_limits<float>::max())
        return false;
    *value = static_cast<float>(parsed);
    return true;
}
