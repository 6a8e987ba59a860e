//-----------------------------------------------------------------------------
// The turning of the C planes of a photometric data set by multiples of 90
// degrees about the luminaire's vertical axis.
//-----------------------------------------------------------------------------
#include "photometry/lum_dat.h"

#include <cmath>

#include "base/numbers.h"
#include "photometry/round_angle.h"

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
