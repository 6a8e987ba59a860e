//-----------------------------------------------------------------------------
// Housing and luminous-area shapes: comparison, projected area, record.
//-----------------------------------------------------------------------------
#include "photometry/lum_shape.h"

#include <cmath>

#include "base/numbers.h"
#include "base/obj_archive.h"

namespace {
// Area of a disc over its squared diameter, π/4.
constexpr double kQuarterPi = kPi / 4;
} // namespace

// A NaN in a length the kind uses makes a shape differ even from itself.
bool CLumShape::operator!=(const CLumShape& other) const {
    if (kind != other.kind)
        return true;
    switch (kind) {
    case kShapeSphere:
        return length[0] != other.length[0];
    case kShapeCylinder:
        return length[0] != other.length[0] || length[1] != other.length[1];
    case kShapeBox:
        return length[0] != other.length[0] || length[1] != other.length[1] ||
               length[2] != other.length[2];
    default:
        return false;
    }
}

// HasUsableLengths checks only this many lengths, so a new kind needs a case here as well as in
// the comparison and the projected area.
int CLumShape::UsedLengths() const {
    switch (kind) {
    case kShapeSphere:
        return 1;
    case kShapeCylinder:
        return 2;
    case kShapeBox:
        return 3;
    default:
        return 0;
    }
}

bool CLumShape::HasUsableLengths() const {
    // The negated range test also rejects NaN; a kind that uses no lengths passes without a check.
    for (int i = 0; i < UsedLengths(); ++i)
        if (!(length[i] >= 0.0f && length[i] <= kMaxLumShapeLengthM))
            return false;
    return true;
}

// Angles are in radians; the absolute values give opposite directions the same area.
double CLumShape::GetProjectedArea(double c, double gamma) const {
    const double a = length[0], b = length[1], h3 = length[2];
    switch (kind) {
    case kShapeSphere:
        return kQuarterPi * a * a;
    case kShapeCylinder:
        // Side seen across the axis, top seen along it.
        return b * a * std::fabs(std::sin(gamma)) + kQuarterPi * a * a * std::fabs(std::cos(gamma));
    // A box 0.3 wide, 1.2 long and 0.1 high shows 0.03 m² at C 0 and gamma π/2, but 0.36 m² from
    // straight below.
    case kShapeBox:
        // Width w = a, length l = b, height h = h3.
        return (a * h3 * std::fabs(std::cos(c)) + b * h3 * std::fabs(std::sin(c))) *
                   std::fabs(std::sin(gamma)) +
               a * b * std::fabs(std::cos(gamma));
    default:
        return 0.0;
    }
}

// All three lengths are written whatever the kind, which keeps the record's size fixed.
int16_t CLumShape::Write(CObjArchive& ar) const {
    return ar.WriteShort(&kind) && ar.WriteFloats(length, 3);
}

// The members are overwritten before the check, so a rejected shape keeps the values read.
int16_t CLumShape::Read(CObjArchive& ar) {
    return ar.ReadShort(&kind) && ar.ReadFloats(length, 3) && HasUsableLengths();
}
