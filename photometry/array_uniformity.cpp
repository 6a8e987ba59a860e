//-----------------------------------------------------------------------------
// The illuminance of a square array of one luminaire type aimed straight
// down, and the widest spacing at which the array reaches the uniformity
// that picks the spacing class of the zonal multipliers.
//-----------------------------------------------------------------------------
#include "photometry/array_uniformity.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/vector.h"
#include "photometry/lum_dat.h"
#include "photometry/uf_tables.h"

namespace {

// The uniformity (minimum / maximum) that a spacing class has to reach.
constexpr float kRequiredUniformity = 0.7f;
// Spacing class when no wider one reaches the uniformity.
constexpr float kNarrowestSpacing = 0.5f;
// Luminaires per side and points per side of the uniformity array.
constexpr int kUniformityLuminaires = 4;
constexpr int kUniformityPoints = 9;
// Largest float: the start of a minimum search.
constexpr float kFloatMax = 3.4028235e38f;

} // namespace

float FindMaxSpacingRatio(const CLumDat& dat) {
    for (int e = 0; e + 1 < kSpacingClasses; ++e)
        if (GetArrayUniformity(dat, kSpacingClass[e]) >= kRequiredUniformity)
            return kSpacingClass[e];
    return kNarrowestSpacing;
}

float GetArrayUniformity(const CLumDat& dat, float s) {
    float minimum = 0.0f, maximum = 0.0f, mean = 0.0f;
    ComputeArrayIlluminance(dat, s, kUniformityLuminaires, kUniformityPoints, minimum, maximum,
                            mean);
    return maximum == 0.0f ? 0.0f : minimum / maximum;
}

void ComputeArrayIlluminance(const CLumDat& dat, float s, int n, int m, float& minimum,
                             float& maximum, float& mean) {
    minimum = maximum = mean = 0.0f;
    if (n <= 0 || m <= 0)
        return;
    const bool bBeta = dat.GetMeasurementSystem() == kSystemBBeta;
    const double tilt = dat.GetTiltAtMeasurement();
    const bool untilted = std::fabs(tilt) < kPhotometryEps;
    const int f = n / 2 - 1;
    double low = kFloatMax, high = 0.0, sum = 0.0;
    for (int pi = 0; pi < m; ++pi)
        for (int pj = 0; pj < m; ++pj) {
            // One point alone lies at the origin.
            const double px = m > 1 ? static_cast<double>(pi) / (m - 1) * s : 0.0;
            const double py = m > 1 ? static_cast<double>(pj) / (m - 1) * s : 0.0;
            double e = 0.0;
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) {
                    const CVector3D l(px - (a - f) * static_cast<double>(s),
                                      py - (b - f) * static_cast<double>(s), -1.0);
                    const double d = l.Length();
                    double intensity = 0.0;
                    if (!bBeta && untilted) {
                        const double gamma = std::acos(-l.z / d);
                        const double c = l.GetAxis() == 3 ? 0.0 : std::atan2(-l.x, l.y) + kPi;
                        intensity = dat.GetIntensity(c, gamma, kInterpolateBilinear);
                    } else {
                        const double beta = std::asin(-l.y / d);
                        double bAngle = l.GetAxis() == 2 ? 0.0 : std::atan2(l.x, -l.z);
                        if (!untilted)
                            bAngle = CLumDat::WrapPlusMinusPi(bAngle + tilt);
                        if (bBeta) {
                            intensity = dat.GetIntensity(bAngle, beta, kInterpolateBilinear);
                        } else {
                            double c = 0.0, gamma = 0.0;
                            CLumDat::BBetaToCGamma(bAngle, beta, c, gamma);
                            intensity = dat.GetIntensity(c, gamma, kInterpolateBilinear);
                        }
                    }
                    e += intensity / (d * d * d);
                }
            low = std::min(low, e);
            high = std::max(high, e);
            sum += e;
        }
    // Table values to lux for the luminaire's lamps; none without a basis.
    const double basis = dat.GetLumenBasis();
    const double scale =
        basis > 0.0 ? dat.GetTotalLampFlux() * dat.GetCorrectionFactor() / basis : 0.0;
    minimum = static_cast<float>(low * scale);
    maximum = static_cast<float>(high * scale);
    mean = static_cast<float>(sum / (static_cast<double>(m) * m) * scale);
}
