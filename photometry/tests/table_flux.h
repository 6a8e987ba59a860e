// Test helper: the flux of a data set's interpolated table, integrated
// exactly over the sphere, to hold the flux codes against.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

namespace orv::testing {

// Gauss-Legendre nodes and weights on [-1, 1]: five points across the
// cones (a linear function times sin gamma), two along C (linear there).
inline constexpr std::array<double, 5> kGaussNode = {-0.9061798459386640, -0.5384693101172110, 0.0,
                                                     0.5384693101172110, 0.9061798459386640};
inline constexpr std::array<double, 5> kGaussWeight = {0.2369268850561891, 0.4786286704993665,
                                                       0.5688888888888889, 0.4786286704993665,
                                                       0.2369268850561891};
inline constexpr std::array<double, 2> kGaussNode2 = {-0.5773502691896258, 0.5773502691896258};

// Sorted, distinct angles within [first, last], both ends included.
inline std::vector<double> Breaks(std::vector<double> a, double first, double last) {
    a.push_back(first);
    a.push_back(last);
    std::vector<double> kept;
    for (double x : a)
        if (x >= first - 1e-12 && x <= last + 1e-12)
            kept.push_back(std::clamp(x, first, last));
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end(),
                           [](double x, double y) { return std::fabs(x - y) < 1e-9; }),
               kept.end());
    return kept;
}

// Every `step` from first to last.
inline std::vector<double> Even(double first, double last, double step) {
    std::vector<double> a;
    for (double x = first; x < last; x += step)
        a.push_back(x);
    return a;
}

// The integral of the bilinearly interpolated intensity per 1000 lm over
// the sphere, in units of the lumen basis (the light output ratio that
// flux code N5 stands for). A table sampled in its own C and gamma is
// bilinear between its angles and their mirror images, so the integral is
// split there and each piece integrated by Gauss-Legendre: exact to
// rounding. Any other table (B-beta, tilted) is split every degree, close
// enough for its smooth interpolation.
inline double ExactTableFlux(const CLumDat& d) {
    const bool ownAngles =
        d.GetMeasurementSystem() == kSystemCGamma && std::fabs(d.GetTiltAtMeasurement()) < 1e-9;
    std::vector<double> cones, planes;
    if (ownAngles) {
        cones.assign(d.GetConeAngles(), d.GetConeAngles() + d.GetNrConeAngles());
        for (int i = 0; i < d.GetNrPlaneAngles(); ++i) {
            const double c = d.GetPlaneAngles()[i];
            for (double image : {c, 2 * kPi - c, kPi - c, kPi + c})
                planes.push_back(std::fmod(image + 4 * kPi, 2 * kPi));
        }
    } else {
        cones = Even(0.0, kPi, kPi / 180);
        planes = Even(0.0, 2 * kPi, kPi / 180);
    }
    const std::vector<double> g = Breaks(cones, 0.0, kPi);
    const std::vector<double> c = Breaks(planes, 0.0, 2 * kPi);
    double sum = 0.0;
    for (size_t i = 1; i < g.size(); ++i) {
        const double gm = (g[i] + g[i - 1]) / 2, gh = (g[i] - g[i - 1]) / 2;
        for (size_t j = 1; j < c.size(); ++j) {
            const double cm = (c[j] + c[j - 1]) / 2, ch = (c[j] - c[j - 1]) / 2;
            for (size_t a = 0; a < kGaussNode.size(); ++a) {
                const double gamma = gm + gh * kGaussNode[a];
                double ring = 0.0;
                for (double node : kGaussNode2)
                    ring += d.GetIntensityPerKlm(cm + ch * node, gamma, kInterpolateBilinear, 0);
                sum += kGaussWeight[a] * std::sin(gamma) * ring * gh * ch;
            }
        }
    }
    return sum / 1000.0;
}

} // namespace orv::testing
