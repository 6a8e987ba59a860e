//-----------------------------------------------------------------------------
// The real conversions of a printf format, for StringPrintf.
//-----------------------------------------------------------------------------
#include "controls/string_printf.h"

#include <cctype>
#include <cstring>

#include "base/numeric.h"

namespace string_printf_detail {

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads a decimal number at p (advancing it); its value, capped.
int ReadNumber(const char*& p) {
    int n = 0;
    for (; IsDigit(*p); ++p)
        n = n < 100000 ? n * 10 + (*p - '0') : n;
    return n;
}

} // namespace

std::vector<int> RealDecimals(const char* format) {
    std::vector<int> decimals;
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0'", *p))
            ++p;
        if (*p == '*') {
            decimals.push_back(kNoReal);
            ++p;
        } else {
            ReadNumber(p);
        }
        int precision = 6;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                precision = kPrecisionArgument - static_cast<int>(decimals.size());
                decimals.push_back(kNoReal);
                ++p;
            } else {
                precision = ReadNumber(p);
            }
        }
        while (*p && std::strchr("hlLqjzt", *p))
            ++p;
        if (!*p)
            break;
        if (*p == 'f' || *p == 'F')
            decimals.push_back(precision);
        else if (std::strchr("eEgGaA", *p))
            decimals.push_back(-1);
        else
            decimals.push_back(kNoReal);
    }
    return decimals;
}

double UnsignedReal(double value, int decimals) {
    return UnsignedIfPrintsAsZero(value, decimals);
}

} // namespace string_printf_detail
