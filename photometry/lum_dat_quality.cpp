//-----------------------------------------------------------------------------
// Figures that rate a photometric data set as a whole: the turning of its C
// planes by multiples of 90 degrees and the specific luminaire index SLI of
// the road glare control mark.
//-----------------------------------------------------------------------------
#include "photometry/lum_dat.h"

#include <cmath>

#include "base/numbers.h"
#include "photometry/round_angle.h"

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

bool CLumDat::CanRotatePlanes(int16_t type) const {
    if (type == 0)
        return true;
    if (type < 0 || type > 3 || m_v.measurementSystem == kSystemBBeta || m_planeAngles.empty())
        return false;
    if (std::fabs(m_planeAngles.front() - GetMinPlaneAngle()) >= kPhotometryEps ||
        std::fabs(m_planeAngles.back() - GetMaxPlaneAngle()) >= kPhotometryEps)
        return false;
    if (m_v.symmetryPlanes == kSymNone)
        return HasPlaneAngle(kHalfPi) && HasPlaneAngle(kPi) && HasPlaneAngle(3 * kHalfPi);
    return true;
}

bool CLumDat::RotatePlanes(int16_t type) {
    if (!CanRotatePlanes(type))
        return false;
    int16_t& code = m_v.symmetryPlanes;
    if (type == 0 || code == kSymRotational)
        return true;
    std::vector<double>& planes = m_planeAngles;
    // Replaces every plane angle by f(C).
    auto map = [&](auto f) {
        for (double& c : planes)
            c = f(c);
    };
    switch (code) {
    case kSymC0C180:
        if (type == 1) {
            map([](double c) { return c + kHalfPi; });
            code = kSymC90C270;
        } else if (type == 2) {
            map([](double c) { return kPi - c; });
            SortPlaneAngles();
        } else {
            map([](double c) { return 3 * kHalfPi - c; });
            SortPlaneAngles();
            code = kSymC90C270;
        }
        break;
    case kSymC90C270:
        if (type == 1) {
            map([](double c) { return 3 * kHalfPi - c; });
            SortPlaneAngles();
            code = kSymC0C180;
        } else if (type == 2) {
            map([](double c) { return kTwoPi - c; });
            SortPlaneAngles();
        } else {
            map([](double c) { return c - kHalfPi; });
            code = kSymC0C180;
        }
        break;
    case kSymBoth:
        // Mirrored about both planes: a half turn changes nothing.
        if (type != 2) {
            map([](double c) { return kHalfPi - c; });
            SortPlaneAngles();
        }
        break;
    case kSymNone: {
        const double turn = type * kHalfPi;
        map([&](double c) {
            const double t = std::fmod(c + turn, kTwoPi);
            // The plane that lands a hair short of 2π is the plane 0.
            return t > kTwoPi - kPhotometryEps ? 0.0 : t;
        });
        // The old closing plane is the closing plane again.
        planes.back() = kTwoPi;
        SortPlaneAngles();
        for (int16_t i = 0; i < m_nrConeAngles && HasTable(); ++i) {
            float* row = GetRow(i);
            row[m_nrPlaneAngles - 1] = row[0];
        }
        break;
    }
    default:
        break;
    }
    map([](double c) { return RoundAngle(c); });
    InvalidateDerived();
    UpdateTableFlags();
    SetModified();
    return true;
}

bool CLumDat::CanComputeSpecificLuminaireIndex() const {
    const float i80 = GetI80(), i88 = GetI88();
    if (!(i88 > 0.0f) || !HasSurface76())
        return false;
    const float ratio = i80 / i88;
    const float f = GetSurface76();
    return i80 >= kMinI80 && i80 <= kMaxI80 && ratio >= kMinI80OverI88 && ratio <= kMaxI80OverI88 &&
           f >= kMinSurface76 && f <= kMaxSurface76;
}

float CLumDat::GetSpecificLuminaireIndex() const {
    if (!CanComputeSpecificLuminaireIndex())
        return -1.0f;
    const double i80 = GetI80(), i88 = GetI88();
    const double f = GetSurface76();
    const double colour = HasColourFactor() ? GetColourFactor() : 0.0;
    const double logRatio = std::log10(i80 / i88);
    return static_cast<float>(13.84f - 3.31f * std::log10(i80) + 1.3f * std::sqrt(logRatio) -
                              0.08f * logRatio + 1.29f * std::log10(f) + colour);
}
