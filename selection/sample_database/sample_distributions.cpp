/*
 * Computes the light distributions of the sample optics from formulas, with the angles at which to
 * tabulate them. The intensities are relative, so the caller has to scale them, and all angles
 * passed in or out are degrees. SamplePlaneAngles covers only the planes that SamplePlaneSymmetry
 * leaves independent, so a kind's symmetry must agree with its formula.
 */
#include "sample_distributions.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

namespace {

constexpr double kDegree = kPi / 180.0;

// Across a linear batwing: the rise of sin²(2g) over the nadir value.
constexpr double kBatwingRise = 1.5;
// The asymmetric flood's half-value width sideways, degrees of arc.
constexpr double kFloodSideWidth = 26.0;
// The road lantern (header): its beams' direction and widths in degrees,
// its share of light straight below and how much more of it goes to the
// street side.
constexpr double kRoadPeakGamma = 68.0;
constexpr double kRoadPeakC = 6.0;
constexpr double kRoadBelowWidth = 22.0;
constexpr double kRoadAboveWidth = 7.0;
constexpr double kRoadSideWidth = 10.0;
constexpr double kRoadBase = 0.22;
constexpr double kRoadStreetBias = 0.8;

// Cuts off the light from the horizontal upwards, 90 degrees included.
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
    // Rounding can push the product for equal directions just past 1, where acos would give no
    // number.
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
        // At C90 and gamma 45 this is 0.707 * 2.5, about 1.77 times the nadir value; towards C0
        // the squared cosine blends it into a plain cosine.
        const double across = cg * (1.0 + kBatwingRise * s2g * s2g);
        const double cc = std::cos(c * kDegree);
        return Below(gamma, cc * cc * cg + (1.0 - cc * cc) * across);
    }
    case SampleDistribution::WallWasher:
        // The maximum stops negative light on the side away from the wall: at C180 and gamma 60
        // the factor would be about -0.39.
        return Below(gamma, cg * std::max(0.0, 1.0 + 1.6 * std::sin(gamma * kDegree) *
                                                         std::cos(c * kDegree)));
    case SampleDistribution::SymmetricFlood:
        return Below(gamma, std::exp(-M_LN2 * (gamma / width) * (gamma / width)));
    case SampleDistribution::AsymmetricFlood: {
        // The arc along the cone, not the difference in C, which means little near the nadir.
        const double off = AngleBetween(c, gamma, 0.0, gamma) / kFloodSideWidth;
        const double g = (gamma - 60.0) / width;
        return Below(gamma, std::exp(-M_LN2 * (g * g + off * off)) + 0.03 * cg);
    }
    case SampleDistribution::RoadLantern: {
        const double up = gamma - kRoadPeakGamma;
        // The beam falls off faster above its peak than below, which limits the light near the
        // horizontal.
        const double sigma = up < 0.0 ? kRoadBelowWidth : kRoadAboveWidth;
        const double vertical = std::exp(-up * up / (2.0 * sigma * sigma));
        double lobes = 0.0;
        for (double lobeC : {kRoadPeakC, 180.0 - kRoadPeakC}) {
            const double side = AngleBetween(c, gamma, lobeC, gamma);
            lobes += vertical * std::exp(-side * side / (2.0 * kRoadSideWidth * kRoadSideWidth));
        }
        // More light towards C90, less towards C270, and none of this at the nadir.
        const double street =
            1.0 + kRoadStreetBias * std::sin(gamma * kDegree) * std::sin(c * kDegree);
        return Below(gamma, kRoadBase * cg * street + lobes);
    }
    case SampleDistribution::PostTop: {
        // Rises from 0.3 at the nadir to 1 just below the horizontal; the upper half gets 0.6 of
        // it.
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
    // A new kind that varies with C needs a case above, or only its C0 plane is tabulated.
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
        // The road lantern's narrow beams need the finer steps.
        return Steps(90.0, 270.0, 5.0);
    default:
        return {0.0};
    }
}

std::vector<double> SampleConeAngles() {
    // Includes the upper half, which PostTop lights.
    return Steps(0.0, 180.0, 5.0);
}
