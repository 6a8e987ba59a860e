//-----------------------------------------------------------------------------
// Result value formats. The format texts are built here from fixed
// patterns, never taken from data.
//-----------------------------------------------------------------------------
#include "controls/value_formatter.h"

#include <algorithm>
#include <cmath>

#include "controls/string_printf.h"

namespace {

// Width of the value and statistics columns, and of the exponent format.
constexpr int kValueWidth = 6;
// Width of the ratio columns (minimum to average and the like).
constexpr int kRatioWidth = 4;

// Prints value with a format built by this class (so never from data).
std::string PrintValue(const std::string& format, double value) {
    return StringPrintf(format.c_str(), value);
}

} // namespace

CValueFormatter::CValueFormatter(float reference) {
    SetReference(reference);
}

int CValueFormatter::DecimalsFor(double x, int digits, int maxDecimals) {
    if (x == 0.0 || std::isnan(x))
        return maxDecimals;
    // Computed in double and clamped before the conversion, so that an
    // infinite x cannot overflow the integer.
    const double d = digits - std::floor(std::log10(std::fabs(x)));
    return static_cast<int>(std::clamp(d, 0.0, static_cast<double>(maxDecimals)));
}

void CValueFormatter::SetReference(float reference) {
    m_reference = reference;
    m_threshold = kExponentThreshold;
    m_exponentFormat = StringPrintf("%%%d.0e", kValueWidth);
    const int v = DecimalsFor(reference, 1, 2);
    const int s = DecimalsFor(reference, 2, 2);
    auto widthFormat = [](int width, int decimals) {
        return StringPrintf("%%%d.%df", width, decimals);
    };
    auto decimalsFormat = [](int decimals) { return StringPrintf("%%.%df", decimals); };
    m_valueDecimals = v;
    m_value = widthFormat(kValueWidth, v);
    m_average = m_minimum = m_maximum = widthFormat(kValueWidth, s);
    m_minToAverage = m_minToMaximum = m_observerValue = widthFormat(kRatioWidth, 2);
    m_oneDecimal = m_oneDecimal2 = decimalsFormat(1);
    m_twoDecimals = decimalsFormat(2);
    m_exponentDecimals = 2;
}

std::string CValueFormatter::WithThreshold(const std::string& format, double value) const {
    return PrintValue(value >= m_threshold ? m_exponentFormat : format, value);
}

std::string CValueFormatter::FormatValue(double value) const {
    return WithThreshold(m_value, value);
}
std::string CValueFormatter::FormatAverage(double value) const {
    return WithThreshold(m_average, value);
}
std::string CValueFormatter::FormatMinimum(double value) const {
    return WithThreshold(m_minimum, value);
}
std::string CValueFormatter::FormatMaximum(double value) const {
    return WithThreshold(m_maximum, value);
}
std::string CValueFormatter::FormatMinToAverage(double value) const {
    return PrintValue(m_minToAverage, value);
}
std::string CValueFormatter::FormatMinToMaximum(double value) const {
    return PrintValue(m_minToMaximum, value);
}
std::string CValueFormatter::FormatObserverValue(double value) const {
    return PrintValue(m_observerValue, value);
}
std::string CValueFormatter::FormatOneDecimal(double value) const {
    return PrintValue(m_oneDecimal, value);
}
std::string CValueFormatter::FormatOneDecimal2(double value) const {
    return PrintValue(m_oneDecimal2, value);
}
std::string CValueFormatter::FormatTwoDecimals(double value) const {
    return PrintValue(m_twoDecimals, value);
}
std::string CValueFormatter::FormatWithExponent(double value) const {
    if (value >= kShortExponentThreshold)
        return PrintValue("%.1e", value);
    return PrintValue(StringPrintf("%%.%df", m_exponentDecimals), value);
}
