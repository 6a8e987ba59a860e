#include "sample_distributions.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

namespace {

constexpr double kDegree = kPi / 180.0;

double Below(double gamma, double value) {
    return gamma < 90.0 ? value : 0.0;
}

// The angle in degrees between two directions given as (C, gamma).
double AngleBetween(double c1, double g1, double c2, double g2) {
    const double x1 = std::sin(g1 * kDegree) * std::cos(c1 * kDegree);
    const double y1 = std::sin(g1 * kDegree) * std::sin(c1 * kDegree);
    const double z1 = std::cos(g1 * kDegree);
    const double x2 = std::sin(g2 * kDegree) * std::cos(c2 * kDegree);
    const double y2 = std::sin(g2 * kDegree) * std::sin(c2 * kDegree);
    const double z2 = std::cos(g2 * kDegree);
    return std::acos(std::clamp(x1 * x2 + y1 * y2 + z1 * z2, -1.0, 1.0)) / kDegree;
}

std::vector<double> Steps(double from, double to, double step) {
    std::vector<double> angles;
    for (double a = from; a <= to + 1e-9; a += step)
        angles.push_back(a);
    return angles;
}

} // namespace

double SampleIntensity(SampleDistribution kind, double width, double c, double gamma) {
    const double cg = std::cos(gamma * kDegree);
    switch (kind) {
    case SampleDistribution::LambertianDownlight:
        return Below(gamma, cg);
    case SampleDistribution::NarrowBeam:
        return Below(gamma, std::pow(cg, width));
    case SampleDistribution::BatwingLinear: {
        const double s2g = std::sin(2.0 * gamma * kDegree);
        const double across = cg * (0.35 + 2.5 * s2g * s2g);
        const double cc = std::cos(c * kDegree);
        return Below(gamma, cc * cc * cg + (1.0 - cc * cc) * across);
    }
    case SampleDistribution::WallWasher:
        return Below(gamma, cg * std::max(0.0, 1.0 + 1.6 * std::sin(gamma * kDegree) *
                                                         std::cos(c * kDegree)));
    case SampleDistribution::SymmetricFlood:
        return Below(gamma, std::exp(-M_LN2 * (gamma / width) * (gamma / width)));
    case SampleDistribution::AsymmetricFlood: {
        const double off = std::min(c, 360.0 - c);
        const double g = (gamma - 60.0) / width;
        return Below(gamma, std::exp(-M_LN2 * (g * g + (off / 30.0) * (off / 30.0))) + 0.03 * cg);
    }
    case SampleDistribution::RoadLantern: {
        double lobes = 0.0;
        for (double lobeC : {75.0, 105.0}) {
            const double a = AngleBetween(c, gamma, lobeC, 68.0);
            lobes += std::exp(-a * a / (2.0 * 18.0 * 18.0));
        }
        return Below(gamma, 0.25 * cg + lobes);
    }
    case SampleDistribution::PostTop: {
        const double side = 0.3 + 0.7 * std::sin(gamma * kDegree);
        return gamma < 90.0 ? side : 0.6 * side;
    }
    }
    return 0.0;
}

int16_t SamplePlaneSymmetry(SampleDistribution kind) {
    switch (kind) {
    case SampleDistribution::BatwingLinear:
        return kSymBoth;
    case SampleDistribution::WallWasher:
    case SampleDistribution::AsymmetricFlood:
        return kSymC0C180;
    case SampleDistribution::RoadLantern:
        return kSymC90C270;
    default:
        return kSymRotational;
    }
}

std::vector<double> SamplePlaneAngles(SampleDistribution kind) {
    switch (SamplePlaneSymmetry(kind)) {
    case kSymBoth:
        return Steps(0.0, 90.0, 15.0);
    case kSymC0C180:
        return Steps(0.0, 180.0, 15.0);
    case kSymC90C270:
        return Steps(90.0, 270.0, 15.0);
    default:
        return {0.0};
    }
}

std::vector<double> SampleConeAngles() {
    return Steps(0.0, 180.0, 5.0);
}
