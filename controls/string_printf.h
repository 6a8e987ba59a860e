//-----------------------------------------------------------------------------
// snprintf into a std::string of the right size. Only for formats that the
// program builds itself; texts from files go through FormatMessageText.
// A real number that prints as zero prints without a sign: "%.2f" of -0.001
// gives "0.00", as 0 itself does, never "-0.00".
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace string_printf_detail {

// No real conversion takes the argument.
inline constexpr int kNoReal = -2;
// A fixed-point conversion whose precision is the argument i before it
// ("%.*f"): kPrecisionArgument - i.
inline constexpr int kPrecisionArgument = -1000;

// For each argument of the format, in order: the fraction digits of the
// fixed-point conversion that takes it ("%.2f" 2, "%f" 6, "%.*f" as above),
// -1 for another real conversion, kNoReal for any other argument (a '*'
// width or precision, an integer, a text).
std::vector<int> RealDecimals(const char* format);
// The value, or +0.0 when it prints as zero with the decimals (-1: only
// when it is zero).
double UnsignedReal(double value, int decimals);

// The argument as a precision ('*' takes an int); 0 for any other kind.
template <typename T> long long AsPrecision(T value) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<long long>(value);
    else
        return 0;
}

template <typename T>
T Unsigned(T value, const std::vector<int>& decimals, const long long* precisions,
           std::size_t count, std::size_t i) {
    if constexpr (std::is_floating_point_v<T>) {
        int d = i < decimals.size() ? decimals[i] : -1;
        if (d <= kPrecisionArgument) {
            const auto at = static_cast<std::size_t>(kPrecisionArgument - d);
            // A negative precision is taken as none: 6 digits.
            d = at < count
                    ? (precisions[at] < 0 ? 6 : static_cast<int>(std::min(precisions[at], 400LL)))
                    : -1;
        }
        return d == kNoReal ? value : static_cast<T>(UnsignedReal(value, d));
    } else {
        return value;
    }
}

template <typename... Args> std::string Print(const char* format, Args... args) {
    const int needed = std::snprintf(nullptr, 0, format, args...);
    if (needed <= 0)
        return {};
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

template <typename... Args, std::size_t... I>
std::string PrintUnsigned(const char* format, std::index_sequence<I...>, Args... args) {
    const std::vector<int> decimals = RealDecimals(format);
    const long long precisions[] = {AsPrecision(args)...};
    return Print(format, Unsigned(args, decimals, precisions, sizeof...(Args), I)...);
}

} // namespace string_printf_detail

template <typename... Args> std::string StringPrintf(const char* format, Args... args) {
    if constexpr ((std::is_floating_point_v<Args> || ...))
        return string_printf_detail::PrintUnsigned(format, std::index_sequence_for<Args...>{},
                                                   args...);
    else
        return string_printf_detail::Print(format, args...);
}
