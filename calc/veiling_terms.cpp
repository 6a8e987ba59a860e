//-----------------------------------------------------------------------------
// The veiling-luminance terms of the glare figures and the threshold increment.
//-----------------------------------------------------------------------------
#include "calc/veiling_terms.h"

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/vector.h"

namespace {

// A source this close to the line of sight (degrees) leaves the veiling
// luminance undefined; beyond the wider angle a source adds nothing.
constexpr double kMinGlareAngleDeg = 1.5;
constexpr double kMaxGlareAngleDeg = 60.0;

} // namespace

bool AddVeilingTerms(const CVector3D* vectors, int count, const CVector3D& sight, double& sum) {
    for (int k = 0; k < count; ++k) {
        const CVector3D& e = vectors[k];
        const double length = e.Length();
        if (!(length > 0.0))
            continue;
        const double en = -static_cast<double>(e.Dot(sight));
        const double theta = SafeAcos(en / length) * kDegPerRad;
        if (theta < kMinGlareAngleDeg)
            return false;
        if (theta <= kMaxGlareAngleDeg)
            sum += en / (theta * theta);
    }
    return true;
}
