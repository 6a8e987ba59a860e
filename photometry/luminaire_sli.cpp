//-----------------------------------------------------------------------------
// The specific luminaire index SLI of the road glare control mark, from the
// intensities of the whole luminaire at 80 and 88 degrees, the luminous
// surface at 76 degrees and the colour factor.
//-----------------------------------------------------------------------------
#include "photometry/luminaire_sli.h"

#include <cmath>

#include "photometry/lum_dat.h"

namespace {

// Validity range of the specific luminaire index: I80 in candela, I80/I88,
// and the luminous surface at 76 degrees in m² (0.4 plus a float step).
constexpr float kMinI80 = 50.0f;
constexpr float kMaxI80 = 7000.0f;
constexpr float kMinI80OverI88 = 1.0f;
constexpr float kMaxI80OverI88 = 50.0f;
constexpr float kMinSurface76 = 0.007f;
constexpr double kMaxSurface76 = 0.4000001192092896;

} // namespace

bool CanComputeSpecificLuminaireIndex(const CLumDat& dat) {
    const float i80 = dat.GetI80(), i88 = dat.GetI88();
    if (!(i88 > 0.0f) || !dat.HasSurface76())
        return false;
    const float ratio = i80 / i88;
    const float f = dat.GetSurface76();
    return i80 >= kMinI80 && i80 <= kMaxI80 && ratio >= kMinI80OverI88 && ratio <= kMaxI80OverI88 &&
           f >= kMinSurface76 && f <= kMaxSurface76;
}

float GetSpecificLuminaireIndex(const CLumDat& dat) {
    if (!CanComputeSpecificLuminaireIndex(dat))
        return -1.0f;
    const double i80 = dat.GetI80(), i88 = dat.GetI88();
    const double f = dat.GetSurface76();
    const double colour = dat.HasColourFactor() ? dat.GetColourFactor() : 0.0;
    const double logRatio = std::log10(i80 / i88);
    return static_cast<float>(13.84f - 3.31f * std::log10(i80) + 1.3f * std::sqrt(logRatio) -
                              0.08f * logRatio + 1.29f * std::log10(f) + colour);
}
