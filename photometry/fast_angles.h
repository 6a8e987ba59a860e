//-----------------------------------------------------------------------------
// The arc tangent of a direction for the intensity lookup, which needs one
// for every luminaire, point and sub-source. The library's atan2 is
// correctly rounded and pays for it with a long chain of dependent steps;
// this one takes one division, a table and a short polynomial, and stays
// within kFastAngleError of the library's answer for every argument.
//
// The bound: with n ≤ d the smaller and larger of |x| and |y|, t = n/d is
// rounded once (off by at most 2^-53 t, which moves the angle by no more),
// k = round(64 t) and h = t − k/64, exact as the two are this close, with
// |h| ≤ 1/128. atan(t) = atan(k/64) + Σ a_n h^n, the a_n the Taylor
// coefficients at k/64: a_n = b_(n-1)/n, b the coefficients of
// 1/(1 + (c + h)²), none above 1 in size, so the terms past h^8 add up to
// less than 2^-63/9. The table's atan(k/64) is rounded to the nearest
// double (< 5.6e-17), the sum to it another half ulp (< 5.6e-17), and the
// quarter turns added for the octant more (π/2 and π rounded, with their
// sums' rounding, < 5.2e-16). In all under 7.5e-16 rad from the true angle,
// and the library's answer lies within half an ulp of it (< 2.3e-16):
// together under kFastAngleError.
//
// Zeros (with their signs), infinities and NaN take the library's
// function, so the special cases answer exactly as before.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cfloat>
#include <cmath>

#include "base/numbers.h"

// Largest difference from std::atan2, in radians.
constexpr double kFastAngleError = 1e-15;

namespace fast_angles {

// Table points k/64 for k = 0..64 over [0, 1].
constexpr int kTablePoints = 64;
// Taylor terms kept after the constant.
constexpr int kTerms = 8;

// atan(k/64), each rounded to the nearest double.
inline constexpr double kAtanAt[kTablePoints + 1] = {
    0.0,
    0.015623728620476831,
    0.031239833430268277,
    0.046840712915969654,
    0.06241880999595735,
    0.0779666338315423,
    0.09347678115858947,
    0.10894195698986579,
    0.12435499454676144,
    0.13970887428916365,
    0.15499674192394097,
    0.1702119252854744,
    0.18534794999569476,
    0.2003985538258785,
    0.21535769969773805,
    0.23021958727684372,
    0.24497866312686414,
    0.2596296294082575,
    0.2741674511196588,
    0.2885873618940774,
    0.3028848683749714,
    0.31705575320914703,
    0.3310960767041321,
    0.34500217720710513,
    0.35877067027057225,
    0.3723984466767542,
    0.38588266939807375,
    0.39922076957525254,
    0.4124104415973873,
    0.42544963737004227,
    0.43833655985795783,
    0.4510696559885235,
    0.4636476090008061,
    0.4760693303227612,
    0.48833395105640554,
    0.5004408131472942,
    0.5123894603107377,
    0.5241796287829132,
    0.5358112379604637,
    0.5472843809874369,
    0.5585993153435624,
    0.5697564534829784,
    0.5807563535676704,
    0.5915997103351114,
    0.6022873461349642,
    0.6128202021652414,
    0.6231993299340659,
    0.6334258829691446,
    0.6435011087932844,
    0.6534263411807619,
    0.6632029927060933,
    0.6728325475937632,
    0.6823165548747481,
    0.6916566218531999,
    0.7008544078844502,
    0.7099116184635249,
    0.7188299996216245,
    0.7276113326265107,
    0.7362574289814281,
    0.7447701257160751,
    0.7531512809621944,
    0.7614027698055784,
    0.7695264804056583,
    0.7775243103733478,
    kPi / 4, // atan(1)
};

// Per table point: atan(k/64) and the Taylor coefficients a_1..a_8 there,
// worked out in long double and rounded once.
using Coefficients = std::array<std::array<double, kTerms + 1>, kTablePoints + 1>;
constexpr Coefficients MakeCoefficients() {
    Coefficients a{};
    for (int k = 0; k <= kTablePoints; ++k) {
        const long double c = static_cast<long double>(k) / kTablePoints;
        // 1/(q0 + q1 h + h²) = Σ b_m h^m: b_m q0 + b_(m-1) q1 + b_(m-2) = 0.
        const long double q0 = 1.0L + c * c, q1 = 2.0L * c;
        long double b[kTerms] = {};
        b[0] = 1.0L / q0;
        b[1] = -q1 * b[0] / q0;
        for (int m = 2; m < kTerms; ++m)
            b[m] = -(q1 * b[m - 1] + b[m - 2]) / q0;
        a[static_cast<size_t>(k)][0] = kAtanAt[k];
        for (int n = 1; n <= kTerms; ++n)
            a[static_cast<size_t>(k)][static_cast<size_t>(n)] = static_cast<double>(b[n - 1] / n);
    }
    return a;
}
inline constexpr Coefficients kCoefficients = MakeCoefficients();

} // namespace fast_angles

// atan2(y, x) in [−π, π], within kFastAngleError of std::atan2.
inline double FastAtan2(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    const double n = steep ? ax : ay, d = steep ? ay : ax;
    // Zero, infinite or NaN: the library's answer.
    if (!(d > 0.0 && d <= DBL_MAX && n <= d)) [[unlikely]]
        return std::atan2(y, x);
    const double t = n / d;
    const int k = static_cast<int>(t * fast_angles::kTablePoints + 0.5);
    const double h = t - k * (1.0 / fast_angles::kTablePoints);
    const auto& a = fast_angles::kCoefficients[static_cast<size_t>(k)];
    // The polynomial in pairs (Estrin), for a short chain of dependent steps.
    const double h2 = h * h, h4 = h2 * h2;
    const double low = a[1] * h + h2 * (a[2] + a[3] * h);
    const double high = (a[4] + a[5] * h) + h2 * (a[6] + a[7] * h) + h4 * a[8];
    const double firstOctant = a[0] + (low + h4 * high);
    const double firstQuadrant = steep ? kHalfPi - firstOctant : firstOctant;
    return std::copysign(x < 0.0 ? kPi - firstQuadrant : firstQuadrant, y);
}
