//-----------------------------------------------------------------------------
// The choice of iso values: a round step for a value range and a density,
// or the explicit values of the presentation options.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/calc_pres_opt.h"

// At most this many iso values are traced: as many as the presentation
// options hold.
inline constexpr int kMaxIsoValues = kMaxPresIsoValues;

// A round step (1, 2, 2.5, 5 × a power of ten, or 0.005 and 0.01 at the
// bottom) near (maximum − minimum) / count. 0 for an empty or reversed range,
// for count < 1 and for infinite or NaN bounds.
float NiceIsoStep(float minimum, float maximum, int count);

// The iso values of a result with the given statistics. isoMode 1 with one
// to twenty explicit values takes those; otherwise the multiples of
// NiceIsoStep strictly between minimum and maximum (at most twenty), or the
// mean alone when the density is below 1 or the step is 0. No values when
// the statistics hold no included point (minimum above maximum) or are not
// finite.
std::vector<float> ChooseIsoValues(int16_t isoMode, int16_t density,
                                   std::span<const float> explicitValues, float minimum,
                                   float maximum);
