//-----------------------------------------------------------------------------
// The illuminance of a square array of one luminaire type aimed straight
// down, and the widest spacing at which the array is uniform enough: the
// spacing class of the zonal-multiplier utilisation factors.
//-----------------------------------------------------------------------------
#pragma once

class CLumDat;

// Largest spacing-to-height ratio from 2.5 down to 0.75 at which a square
// array reaches a uniformity of 0.7; 0.5 when none does.
float FindMaxSpacingRatio(const CLumDat& dat);

// Minimum over maximum illuminance between the four central luminaires of a
// 4 × 4 array of spacing s, 1 m above the working plane; 0 when dark.
float GetArrayUniformity(const CLumDat& dat, float s);

// Minimum, maximum and mean illuminance (lux) on m × m points over the
// central square of an n × n array of spacing s (metres), the luminaires
// 1 m above the working plane and aimed straight down.
void ComputeArrayIlluminance(const CLumDat& dat, float s, int n, int m, float& minimum,
                             float& maximum, float& mean);
