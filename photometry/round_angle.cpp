//-----------------------------------------------------------------------------
// Rounding of an angle to the nearest hundredth of a degree.
//-----------------------------------------------------------------------------
#include "photometry/round_angle.h"

#include "base/numbers.h"
#include "base/numeric.h"

namespace {
// Hundredths of a degree in one radian, and radians in one degree.
constexpr double kHundredthsPerRadian = 100 * kDegPerRad;
constexpr double kRadiansPerDegree = kRadPerDeg;
} // namespace

double RoundAngle(double angle) {
    return RoundNearest(angle * kHundredthsPerRadian) * 0.01 * kRadiansPerDegree;
}
