//-----------------------------------------------------------------------------
// The product pictures of the shipped sample luminaires: a plain drawing of
// the luminaire's form on a light background, with its light in pale yellow,
// encoded as a small JPEG.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

#include "sample_distributions.h"

inline constexpr int kSamplePictureWidth = 160;
inline constexpr int kSamplePictureHeight = 120;

// The JPEG of a luminaire with that distribution; the body drawn in the
// colour given (0xRRGGBB).
std::vector<uint8_t> DrawSamplePicture(SampleDistribution kind, uint32_t bodyColour);
