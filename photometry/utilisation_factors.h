//-----------------------------------------------------------------------------
// Utilisation factors of the floor, walls and ceiling of a rectangular room
// lit by a regular array of one luminaire type, with the direct share by the
// CIE flux code or by zonal multipliers. Works over a photometric data set.
//-----------------------------------------------------------------------------
#pragma once

class CLumDat;

// Methods of the direct share of the utilisation factors.
constexpr int kUFMethodFluxCode = 0; // CIE flux code (any value but 1)
constexpr int kUFMethodZonal = 1;    // zonal multipliers

// Utilisation factors of ceiling, walls and floor of a room of index k (of
// the cavity between the luminaire plane and the working plane) with the
// suspension ratio j (0 for luminaires on the ceiling, below 1) and the
// reflectances of ceiling, walls and floor; method kUFMethodZonal or the
// flux-code method. All three are -1 when they cannot be determined: k not
// above 0, j outside [0, 1), no flux code, a negative direct share, or a
// degenerate system. The one change to the data set: a missing flux code is
// computed into it (ComputeCIECodes) once the arguments pass.
void GetUtilisationFactors(CLumDat& dat, float j, float k, float rhoCeiling, float rhoWalls,
                           float rhoFloor, int method, float& ceiling, float& walls, float& floor);

// Direct share of the lamp flux on the working plane by the flux code; -1
// without a flux code.
float GetDirectUFByCIECode(const CLumDat& dat, float k);

// The same by zonal multipliers for the spacing class of the luminaire
// (FindMaxSpacingRatio); k that is not one of the standard room indices
// uses the row of 0.75. Computes the flux code with the zonal shares into
// the data set when the shares are missing; -1 without them.
float GetDirectUFByTable(CLumDat& dat, float k);
