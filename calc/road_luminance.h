//-----------------------------------------------------------------------------
// Road luminance through the reflection table of the road surface: the
// luminance one light vector gives at a point as an observer sees it, and
// the tolerances the road figures share.
//-----------------------------------------------------------------------------
#pragma once

#include "base/numbers.h"

class CRTable;
class CVector3D;

// Luminaire positions are rounded to 0.01 m: two positions closer than the
// rounding's diagonal, plus the float round-off of a position anywhere in
// the project (whose co-ordinates stay within 1000 m), count as the same
// coordinate.
constexpr double kRoadPositionTolerance = 1.4142135623730951 * 0.01 + FloatRoundOff(1000.0);
// Unit vectors within this of each other's direction count as parallel,
// angles within this as equal.
constexpr double kRoadAxisTolerance = 2.384185791015625e-7;

// The luminance (cd/m²) at a point of a road surface with the unit normal n
// lit by the light vector e (lux on a plane facing the source, pointing from
// the source to the point), seen from the eye at the point plus toEye:
// r(β, tan γ) × E / (cos³ γ × 10000) = r I / (10000 h²), with r × 10000
// from the table as it stands. 0 for light from below the surface.
double CalcRTableLuminance(const CVector3D& e, const CVector3D& toEye, const CVector3D& n,
                           const CRTable& table);

// The factor on the table's luminance for a calculation whose Q0 is
// definitionQ0. The tables hold the surface's own reduced coefficients
// (r, not r / Q0), so a definition that takes the table's Q0 leaves the
// luminance as the table gives it, and another Q0 scales it in proportion.
// A table that states no Q0 (0) is taken as it stands.
double RoadLuminanceScale(float definitionQ0, const CRTable& table);
