//-----------------------------------------------------------------------------
// Figures of a photometric data set computed from its table: maximum
// intensities, intensities at 80 and 88 degrees, luminance, the CIE flux
// code with the zonal shares, and the light output ratios.
//-----------------------------------------------------------------------------
#include "photometry/lum_dat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "photometry/round_angle.h"

namespace {

// One degree and a tenth of one, radians: the sampling steps.
constexpr double kOneDegree = kRadPerDeg;
constexpr double kTenthDegree = 0.1 * kRadPerDeg;
// 80 and 88 degrees, radians.
constexpr double kGamma80 = 80 * kRadPerDeg;
constexpr double kGamma88 = 88 * kRadPerDeg;
// Luminous areas below this (m²) have no meaningful luminance.
constexpr double kMinLuminousArea = 1e-6;
// π plus a hair: the zone count is the whole part of this over the step.
constexpr double kPiPlusEps = kPi + kFloatEpsilon;

// Smallest gap between neighbouring angles, starting from 2π, at least a
// tenth of a degree (so equal angles cannot make a zero step).
double SmallestStep(const double* a, int n) {
    double step = kTwoPi;
    for (int i = 1; i < n; ++i)
        step = std::min(step, a[i] - a[i - 1]);
    return std::max(step, kTenthDegree);
}

// The range of C that a search has to cover, given the symmetries.
void SearchRange(bool s0, bool s90, double& start, double& end) {
    if (s0 && s90) {
        start = 0.0, end = kHalfPi;
    } else if (s0) {
        start = 0.0, end = kPi;
    } else if (s90) {
        start = kHalfPi, end = 3 * kHalfPi;
    } else {
        start = 0.0, end = kTwoPi;
    }
}

} // namespace

float CLumDat::GetMaxTableIntensity(double* outC, double* outGamma) const {
    if (!HasTable()) {
        if (outC)
            *outC = 0.0;
        if (outGamma)
            *outGamma = 0.0;
        return 0.0f;
    }
    const int nc = m_nrConeAngles, np = m_nrPlaneAngles;
    int bestCone = 0, bestPlane = 0;
    // Negative values are no light (GetIntensity): a table of nothing else
    // gives 0 at the first sample.
    float best = m_table[0] > 0.0f ? m_table[0] : 0.0f;
    for (int j = 0; j < np; ++j)
        for (int i = 0; i < nc; ++i)
            if (m_table[static_cast<size_t>(i * np + j)] > best) {
                best = m_table[static_cast<size_t>(i * np + j)];
                bestCone = i, bestPlane = j;
            }
    if (outC || outGamma) {
        double plane = m_planeAngles[static_cast<size_t>(bestPlane)];
        const double cone = m_coneAngles[static_cast<size_t>(bestCone)];
        const double tilt = m_v.tiltAtMeasurement;
        double c = 0.0, gamma = 0.0;
        if (m_v.measurementSystem == kSystemBBeta) {
            const double b = tilt != 0.0 ? WrapPlusMinusPi(plane - tilt) : plane;
            BBetaToCGamma(b, cone, c, gamma);
        } else {
            if (m_v.symmetryPlanes == kSymC90C270) {
                plane = kPi - plane;
                if (plane < 0.0)
                    plane += kTwoPi;
            }
            if (tilt == 0.0) {
                c = plane, gamma = cone;
            } else {
                double b = 0.0, beta = 0.0;
                CGammaToBBeta(plane, cone, b, beta);
                BBetaToCGamma(WrapPlusMinusPi(b - tilt), beta, c, gamma);
            }
        }
        if (outC)
            *outC = RoundAngle(c);
        if (outGamma)
            *outGamma = RoundAngle(gamma);
    }
    return PerKlm(best);
}

float CLumDat::GetMaxIntensity(double gamma, double tilt, double* outC) const {
    const bool bBeta = m_v.measurementSystem == kSystemBBeta;
    const bool s0 = tilt == 0.0 && IsSymmetricAboutC0C180();
    // A tilt about the C0-C180 axis keeps the C90-C270 symmetry.
    const bool s90 = IsSymmetricAboutC90C270();
    const double step = (!bBeta && m_v.tiltAtMeasurement == 0.0 && tilt == 0.0)
                            ? SmallestStep(m_planeAngles.data(), m_nrPlaneAngles)
                            : kOneDegree;
    double start = 0.0, end = 0.0;
    SearchRange(s0, s90, start, end);
    const bool aboutC90 = s90 && !s0;
    const int n = std::max(1, static_cast<int>(RoundNearest((end - start) / step)));
    const double dC = (end - start) / n;
    const double d = m_v.tiltAtMeasurement - tilt;

    float best = 0.0f;
    double bestC = aboutC90 ? kPi : start;
    for (int i = 0; i <= n; ++i) {
        const double ci = start + i * dC;
        double plane = ci, cone = gamma;
        if (bBeta || d != 0.0) {
            double b = 0.0, beta = 0.0;
            CGammaToBBeta(ci, gamma, b, beta);
            if (d != 0.0)
                b = WrapPlusMinusPi(b + d);
            if (bBeta)
                plane = b, cone = beta;
            else
                BBetaToCGamma(b, beta, plane, cone);
        }
        const float value = GetIntensity(plane, cone, kInterpolateBilinear);
        if (value > best) {
            best = value;
            bestC = ci;
        }
    }
    if (outC) {
        if (aboutC90) {
            // The mirror image about the C90-C270 plane holds the same value.
            bestC = kPi - bestC;
            if (bestC < 0.0)
                bestC += kTwoPi;
        }
        *outC = RoundAngle(bestC);
    }
    return PerKlm(best);
}

float CLumDat::GetI80() const {
    return static_cast<float>(GetIntensityPerKlm(0.0, kGamma80, kInterpolateThreePoint, 0) *
                              GetTotalLampFlux() * 0.001);
}

float CLumDat::GetI88() const {
    return static_cast<float>(GetIntensityPerKlm(0.0, kGamma88, kInterpolateThreePoint, 0) *
                              GetTotalLampFlux() * 0.001);
}

float CLumDat::GetLuminance(double c, double gamma) const {
    const double area = m_v.opticalShape.GetProjectedArea(c, gamma);
    if (area < kMinLuminousArea)
        return -1.0f;
    return static_cast<float>(GetIntensityPerKlm(c, gamma, kInterpolateBilinear, 0) *
                              GetTotalLampFlux() * 0.001 / area);
}

float CLumDat::InterpolateZonal(int n, const float* values, double gamma) {
    if (gamma <= 0.0)
        return values[0];
    if (gamma >= kPi)
        return values[n];
    const double x = n * gamma / kPi;
    const int lo = static_cast<int>(std::floor(x));
    const int hi = static_cast<int>(std::ceil(x));
    if (lo == hi)
        return values[lo];
    // Linear in the cosine, that is in solid angle.
    const double c0 = std::cos(lo * kPi / n), c1 = std::cos(hi * kPi / n);
    return static_cast<float>(values[lo] +
                              (values[hi] - values[lo]) * (c0 - std::cos(gamma)) / (c0 - c1));
}

void CLumDat::ComputeCIECodes() {
    if (!HasTable())
        return;
    // Sampling steps: the table's own spacing where the table is sampled
    // in its own angles, otherwise one degree. The midpoint sum over zones
    // as wide as a coarse table's steps misses the interpolated table's
    // flux by percents (a narrow beam every 5 degrees, planes every 22.5),
    // so no step is wider than one degree.
    double coneStep = kOneDegree, planeStep = kOneDegree;
    if (m_v.measurementSystem != kSystemBBeta &&
        std::fabs(m_v.tiltAtMeasurement) < kPhotometryEps) {
        coneStep = std::min(kOneDegree, SmallestStep(m_coneAngles.data(), m_nrConeAngles));
        planeStep = std::min(kOneDegree, SmallestStep(m_planeAngles.data(), m_nrPlaneAngles));
    }
    const int n = std::max(1, static_cast<int>(kPiPlusEps / coneStep));
    const double w = kPi / n;

    const bool s0 = IsSymmetricAboutC0C180();
    const bool s90 = IsSymmetricAboutC90C270();
    double start = 0.0, end = 0.0;
    SearchRange(s0, s90, start, end);
    int m = std::max(1, static_cast<int>((end - start) / planeStep));
    if (!s0 && m % 2 == 1)
        ++m; // so that C = π falls on a sample boundary
    const double dC = (end - start) / m;
    const double f = dC * 0.001 * (s90 ? 2.0 : 1.0);

    // Cumulative shares of the lumen basis within k zones of the nadir, for
    // the halves C < π (low) and C >= π (high).
    std::vector<float> low(static_cast<size_t>(n) + 1, 0.0f), high(low);
    double sumLow = 0.0, sumHigh = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double band = std::cos((k - 1) * w) - std::cos(k * w);
        const double middle = k * w - w / 2;
        for (int j = 0; j < m; ++j) {
            const double cj = start + (j + 0.5) * dC;
            const double v = GetIntensityPerKlm(cj, middle, kInterpolateBilinear, 0) * band;
            (cj < kPi ? sumLow : sumHigh) += v;
        }
        low[static_cast<size_t>(k)] = static_cast<float>(sumLow * f);
        high[static_cast<size_t>(k)] = static_cast<float>((s0 ? sumLow : sumHigh) * f);
    }
    auto within = [&](double g) {
        return static_cast<double>(InterpolateZonal(n, low.data(), g)) +
               InterpolateZonal(n, high.data(), g);
    };
    const double total = within(kPi);
    const double down = within(kHalfPi);
    if (down < kPhotometryEps) {
        m_v.cie = {0.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(total)};
        m_v.derived.fill(0.0f);
        return;
    }
    m_v.cie[0] = static_cast<float>(within(std::acos(0.75)) / down);
    m_v.cie[1] = static_cast<float>(within(std::acos(0.5)) / down);
    m_v.cie[2] = static_cast<float>(within(std::acos(0.25)) / down);
    m_v.cie[3] = static_cast<float>(down / total);
    m_v.cie[4] = static_cast<float>(total);
    for (int k = 1; k <= 9; ++k)
        m_v.derived[static_cast<size_t>(k - 1)] = static_cast<float>(within(k * 10 * kOneDegree));
}

float CLumDat::GetUpwardLightOutputRatio() const {
    const float upward = GetLightOutputRatio() - GetDownwardLightOutputRatio();
    return upward > 0.0f ? upward : 0.0f;
}

float CLumDat::GetLuminaireFlux() const {
    return static_cast<float>(GetTotalLampFlux() * GetCIECode(5));
}
