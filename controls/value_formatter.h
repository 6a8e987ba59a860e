//-----------------------------------------------------------------------------
// Formats result values with a number of decimals chosen from the size of a
// reference value, so that a table of results suits its magnitude. Every
// Format* returns a string, so no value (-3.4e38 prints 40 characters) can
// overrun a caller's buffer.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class CValueFormatter {
public:
    // Values from this size on print in the exponent format (FormatValue,
    // FormatAverage, FormatMinimum, FormatMaximum).
    static constexpr double kExponentThreshold = 999999.5;
    // FormatWithExponent switches to "%.1e" from this size on.
    static constexpr double kShortExponentThreshold = 9999.5;

    explicit CValueFormatter(float reference);

    // Rebuilds every format for a new reference value.
    void SetReference(float reference);
    float GetReference() const { return m_reference; }
    // The decimals FormatValue writes.
    int GetValueDecimals() const { return m_valueDecimals; }

    // Decimals for a value of the size of x: digits - floor(log10 |x|),
    // clamped to 0..maxDecimals; maxDecimals for 0 (and for NaN).
    static int DecimalsFor(double x, int digits, int maxDecimals);

    std::string FormatValue(double value) const;
    std::string FormatAverage(double value) const;
    std::string FormatMinimum(double value) const;
    std::string FormatMaximum(double value) const;
    std::string FormatMinToAverage(double value) const;
    std::string FormatMinToMaximum(double value) const;
    std::string FormatObserverValue(double value) const;
    std::string FormatOneDecimal(double value) const;
    std::string FormatOneDecimal2(double value) const;
    std::string FormatTwoDecimals(double value) const;
    std::string FormatWithExponent(double value) const;

private:
    std::string WithThreshold(const std::string& format, double value) const;

    float m_reference = 0.0f;
    double m_threshold = kExponentThreshold;
    std::string m_exponentFormat;
    // printf formats built from the reference by SetReference.
    std::string m_value, m_average, m_minimum, m_maximum;
    std::string m_minToAverage, m_minToMaximum, m_observerValue;
    std::string m_oneDecimal, m_oneDecimal2, m_twoDecimals;
    int m_exponentDecimals = 2;
    int m_valueDecimals = 2;
};
