//-----------------------------------------------------------------------------
// The specific luminaire index SLI of the road glare control mark, a figure
// of a luminaire type from its intensities at 80 and 88 degrees, its
// luminous surface at 76 degrees and its colour factor.
//-----------------------------------------------------------------------------
#pragma once

class CLumDat;

// SLI of the data set; -1 outside the validity range.
float GetSpecificLuminaireIndex(const CLumDat& dat);
// Whether I80, I80/I88 and the luminous surface at 76 degrees lie in the
// validity range of the index.
bool CanComputeSpecificLuminaireIndex(const CLumDat& dat);
