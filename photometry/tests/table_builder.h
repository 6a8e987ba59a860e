// Builds photometric data sets whose tables sample an analytic intensity
// distribution, for tests that compare the lookup with the distribution.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

constexpr double kDeg = kRadPerDeg;

// count evenly spaced angles from first to last (one angle: first).
inline std::vector<double> Steps(double first, double last, int count) {
    std::vector<double> a(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        a[static_cast<size_t>(i)] = count == 1 ? first : first + (last - first) * i / (count - 1);
    return a;
}

// Value of the table at (plane angle, cone angle) of the table's system.
using TableFunction = std::function<double(double plane, double cone)>;

// A complete data set: codes, angles, values f(plane, cone), flags, lumen
// basis 1000 lm, one lamp of 1000 lm, correction factor 1.
inline void FillTable(CLumDat& d, int16_t system, int16_t planeCode, int16_t coneCode,
                      const std::vector<double>& planes, const std::vector<double>& cones,
                      const TableFunction& f) {
    d.Reset();
    d.SetMeasurementSystem(system, 0);
    d.SetSymmetryCodePlanes(planeCode, 0);
    d.SetSymmetryCodeCones(coneCode, 0);
    d.SetLumenBasis(1000.0f, 0);
    d.SetLampFlux(1000.0f);
    d.SetNrOfLamps(1);
    d.AllocateTable(static_cast<int16_t>(cones.size()), static_cast<int16_t>(planes.size()));
    for (size_t j = 0; j < planes.size(); ++j)
        d.GetPlaneAngles()[j] = planes[j];
    for (size_t i = 0; i < cones.size(); ++i) {
        d.GetConeAngles()[i] = cones[i];
        for (size_t j = 0; j < planes.size(); ++j)
            d.GetRow(static_cast<int16_t>(i))[j] = static_cast<float>(f(planes[j], cones[i]));
    }
    d.UpdateTableFlags();
    d.ClearModified();
}

// The range of plane or cone angles that a symmetry code covers.
struct AngleRange {
    double first;
    double last;
};

inline AngleRange PlaneRange(int16_t system, int16_t code) {
    const bool b = system == kSystemBBeta;
    switch (code) {
    case kSymC0C180:
        return {0.0, kPi};
    case kSymC90C270:
        return b ? AngleRange{-kPi / 2, kPi / 2} : AngleRange{kPi / 2, 3 * kPi / 2};
    case kSymNone:
        return b ? AngleRange{-kPi, kPi} : AngleRange{0.0, 2 * kPi};
    case kSymBoth:
        return {0.0, kPi / 2};
    default:
        return {0.0, 0.0};
    }
}

inline AngleRange ConeRange(int16_t system, int16_t code) {
    const bool b = system == kSystemBBeta;
    switch (code) {
    case kSymNone:
        return b ? AngleRange{-kPi / 2, kPi / 2} : AngleRange{0.0, kPi};
    case kSymBoth:
        return {0.0, kPi / 2};
    default:
        return {0.0, 0.0};
    }
}

// Angles over a range with steps of about stepDeg degrees (one angle for an
// empty range).
inline std::vector<double> Cover(AngleRange r, double stepDeg) {
    if (r.last <= r.first)
        return {r.first};
    const int n = static_cast<int>(std::lround((r.last - r.first) / (stepDeg * kDeg)));
    return Steps(r.first, r.last, n + 1);
}
