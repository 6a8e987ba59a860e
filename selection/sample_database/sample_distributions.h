//-----------------------------------------------------------------------------
// The light distributions of the shipped sample luminaires: simple closed
// formulas of the direction (C, gamma) in degrees, C-gamma system, gamma 0
// straight down. Each gives a relative intensity; the generator scales the
// table so that the luminaire emits its light output ratio.
//
//   LambertianDownlight  cos(g) below the horizontal, nothing above.
//   NarrowBeam           cos(g)^n below the horizontal; n = width parameter
//                        (n = 30 gives a half-value angle of about 12 degrees).
//   BatwingLinear        across the luminaire (C90) cos(g) (0.35 + 2.5 sin²(2g)),
//                        along it (C0) cos(g); cos²C and sin²C blend the two.
//   WallWasher           cos(g) max(0, 1 + 1.6 sin(g) cos(C)): throws towards C0.
//   SymmetricFlood       exp(-ln2 (g / w)²), w = width parameter (the half-value
//                        angle), rotationally symmetric.
//   AsymmetricFlood      exp(-ln2 (((g - 60) / w)² + (C / 30)²)) + 0.03 cos(g):
//                        a beam 60 degrees off the nadir towards C0.
//   RoadLantern          0.25 cos(g) + two lobes exp(-a² / (2 · 18²)) around the
//                        directions (C 75, g 68) and (C 105, g 68), a the angle
//                        to the lobe: wide along the road, towards the street
//                        side (C90), a type-II-like spread.
//   PostTop              (0.3 + 0.7 sin(g)) below the horizontal, 0.6 times that
//                        above it: mostly sideways, some light upwards.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

enum class SampleDistribution {
    LambertianDownlight,
    NarrowBeam,
    BatwingLinear,
    WallWasher,
    SymmetricFlood,
    AsymmetricFlood,
    RoadLantern,
    PostTop,
};

// The relative intensity in the direction (C, gamma), degrees.
double SampleIntensity(SampleDistribution kind, double width, double c, double gamma);

// The plane symmetry code the distribution is stored with (the photometric
// data set's codes), and its plane angles in degrees: one plane for a
// rotational one, 15-degree steps over the range the symmetry leaves.
int16_t SamplePlaneSymmetry(SampleDistribution kind);
std::vector<double> SamplePlaneAngles(SampleDistribution kind);
// Cone angles 0 to 180 degrees in 5-degree steps.
std::vector<double> SampleConeAngles();
