//-----------------------------------------------------------------------------
// The light distributions of the shipped sample luminaires: simple closed
// formulas of the direction (C, gamma) in degrees, C-gamma system, gamma 0
// straight down. Each gives a relative intensity; the generator scales the
// table so that the luminaire emits its light output ratio.
//
//   LambertianDownlight  cos(g) below the horizontal, nothing above.
//   NarrowBeam           cos(g)^n below the horizontal; n = width parameter
//                        (n = 30 gives a half-value angle of about 12 degrees).
//   BatwingLinear        across the luminaire (C90) cos(g) (1 + 1.5 sin²(2g)),
//                        along it (C0) cos(g); cos²C and sin²C blend the two,
//                        which agree straight down.
//   WallWasher           cos(g) max(0, 1 + 1.6 sin(g) cos(C)): throws towards C0.
//   SymmetricFlood       exp(-ln2 (g / w)²), w = width parameter (the half-value
//                        angle), rotationally symmetric.
//   AsymmetricFlood      exp(-ln2 (((g - 60) / w)² + (s / 26)²)) + 0.03 cos(g):
//                        a beam 60 degrees off the nadir towards C0; s is the
//                        arc on the cone g from the direction to the plane C0
//                        (0 straight down, so all planes meet there).
//   RoadLantern          a road lantern of a type-II-like lateral throw, C90
//                        towards the street (the carriageway), C0 and C180
//                        along the road: 0.22 cos(g) (1 + 0.8 sin(g) sin(C))
//                        below the lantern, more towards the street, and two
//                        beams around the directions (C 6, g 68) and
//                        (C 174, g 68), each exp(-(g - 68)² / (2 v²))
//                        exp(-s² / (2 · 10²)) with v = 22 below the peak and
//                        7 above it (a sharp cut-off towards the horizon), s
//                        the arc on the cone g to the beam's plane (0 on the
//                        nadir, so all planes meet there): the peaks land
//                        2.5 mounting heights along the road either way and
//                        a quarter of a height into the street, so the light
//                        stays on a carriageway about as wide as the lantern
//                        is high (on a 7 m road from 10 m, one side, about
//                        0.39 of the lamp flux lands on the road).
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
// rotational one, 15-degree steps over the range the symmetry leaves (5 for
// the road lantern).
int16_t SamplePlaneSymmetry(SampleDistribution kind);
std::vector<double> SamplePlaneAngles(SampleDistribution kind);
// Cone angles 0 to 180 degrees in 5-degree steps.
std::vector<double> SampleConeAngles();
