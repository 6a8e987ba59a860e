//-----------------------------------------------------------------------------
// Closed forms of the form factors between axis-aligned rectangles: sums of
// a corner function over the rectangles' corners with alternating signs.
//-----------------------------------------------------------------------------
#include "calc/form_factors.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace {

// A distance of exactly 0 (a rectangle seen edge-on) becomes the square root
// of the smallest normal float, so that no corner term divides by zero.
constexpr double kZeroDistance = 1.0842022e-19;
// Smallest squared distance of the perpendicular exchange's corner terms.
constexpr double kMinSquare = 2.2250738585072014e-308;
// Factors below single-precision resolution count as none.
constexpr double kNegligible = kFloatEpsilon;

// Only an exact 0 is replaced; other distances keep their value and sign.
double NonZero(double distance) {
    return distance == 0.0 ? kZeroDistance : distance;
}

double Cut(double value) {
    return std::fabs(value) < kNegligible ? 0.0 : value;
}

// (−1)^n.
double Sign(int n) {
    return (n & 1) ? -1.0 : 1.0;
}

} // namespace

double PointToRectFactorPerpendicular(double x0, double x1, double y0, double y1, double b,
                                      double c) {
    c = NonZero(c);
    const double x[2] = {x0, x1}, y[2] = {y0, y1};
    double sum = 0.0;
    // As a check, let x0 be 0 and the other limits go to infinity: the edge at x0 has c / r = 1
    // and angles of ±π/2, together π, while the far edge tends to 0. The result is π / 2π = 0.5,
    // half of what the element faces. Swapping x0 and x1, or y0 and y1, turns the sign.
    for (int i = 0; i < 2; ++i) {
        const double r = std::sqrt(x[i] * x[i] + c * c);
        for (int j = 0; j < 2; ++j)
            sum += Sign(i + j + 1) * (c / r) * std::atan((y[j] - b) / r);
    }
    return Cut(sum / (2.0 * kPi));
}

double PointToRectFactorParallel(double x0, double x1, double y0, double y1, double px, double py,
                                 double d) {
    // With d = 0 and the element in line with an edge, ru or rv would be 0 and the quotients 0 /
    // 0. The substitute's square, about 1.2e-38, is still above 0 in single precision.
    d = NonZero(d);
    // The squared distance is taken in single precision.
    const double d2 = static_cast<float>(d * d);
    const double u[2] = {px - x0, px - x1}, v[2] = {py - y0, py - y1};
    double sum = 0.0;
    for (int i = 0; i < 2; ++i) {
        const double ru = std::sqrt(u[i] * u[i] + d2);
        for (int j = 0; j < 2; ++j) {
            const double rv = std::sqrt(v[j] * v[j] + d2);
            // For a square centred on the element and growing without limit, each bracket tends to
            // ±π/2 and the signs make all four positive: 2π / 2π = 1, the whole view.
            sum +=
                Sign(i + j) * (v[j] / rv * std::atan(u[i] / rv) + u[i] / ru * std::atan(v[j] / ru));
        }
    }
    return Cut(sum / (2.0 * kPi));
}

double RectToRectExchangePerpendicular(double a0, double a1, double b0, double b1, double c0,
                                       double c1, double d0, double d1) {
    const double a[2] = {a0, a1}, b[2] = {b0, b1}, c[2] = {c0, c1}, d[2] = {d0, d1};
    double sum = 0.0;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            // On the common line a and d are both 0: without the lower bound y / x would divide by
            // 0 and, for y = 0, the logarithm would be taken of 0.
            const double x2 = std::max(a[i] * a[i] + d[j] * d[j], kMinSquare);
            const double x = std::sqrt(x2);
            for (int k = 0; k < 2; ++k) {
                for (int m = 0; m < 2; ++m) {
                    const double y = b[k] - c[m];
                    // The logarithm's argument has a unit, but a change of unit adds only a
                    // multiple of x2 − y², which cancels over the signed corners.
                    sum += Sign(i + j + k + m) *
                           (4.0 * x * y * std::atan(y / x) - (x2 - y * y) * std::log(x2 + y * y));
                }
            }
        }
    }
    return Cut(sum / (8.0 * kPi));
}

double RectToRectExchangeParallel(double x0, double x1, double y0, double y1, double xp0,
                                  double xp1, double yp0, double yp1, double d) {
    d = NonZero(d);
    const double x[2] = {x0, x1}, y[2] = {y0, y1}, xp[2] = {xp0, xp1}, yp[2] = {yp0, yp1};
    double sum = 0.0;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const double u = (xp[j] - x[i]) / d;
            const double ru = std::sqrt(1.0 + u * u);
            for (int k = 0; k < 2; ++k) {
                for (int m = 0; m < 2; ++m) {
                    const double v = (yp[m] - y[k]) / d;
                    const double rv = std::sqrt(1.0 + v * v);
                    sum += Sign(i + j + k + m) *
                           (u * rv * std::atan(u / rv) + v * ru * std::atan(v / ru) -
                            0.5 * std::log(1.0 + u * u + v * v));
                }
            }
        }
    }
    // The lengths were divided by d, so d² restores the area. Cut therefore compares an area, not
    // a ratio, with kNegligible.
    return Cut(d * d / (2.0 * kPi) * sum);
}
