//-----------------------------------------------------------------------------
// The UGR table of a luminaire type by the tabular method: an observer at the
// middle of one wall looks horizontally along rooms of several sizes filled
// with the luminaires on a square grid; the UGR of each room size and its
// spread with the observer position. Works over a photometric data set.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <span>

class CArrayNxM;
class CLumDat;

// Modes of the UGR table: intensities per 1000 lm with 1000 lm per
// luminaire, or luminances of the luminous area for the real lamp flux.
constexpr int16_t kUGRModeIntensity = 0;
constexpr int16_t kUGRModeLuminance = 1;

// Largest room side of the UGR table, in H'; larger sizes give -1.
constexpr float kMaxUGRRoomSize = 200.0f;

// The installation and the room sizes of one UGR table. H' is the height h
// of the luminaires above the eye; the luminaires lie H'/4 apart.
struct RoomUGRParams {
    int16_t mode = kUGRModeIntensity;
    // Heights above the floor, metres.
    float workPlaneHeight = 0.0f;
    float eyeHeight = 0.0f;
    float h = 0.0f;
    // Reflectances of ceiling, walls and floor (fractions).
    float rhoCeiling = 0.0f;
    float rhoWalls = 0.0f;
    float rhoFloor = 0.0f;
    // Turns the luminaires about their vertical axis, radians; at 0 the
    // C0-C180 plane lies along the line of sight, C180 towards the observer.
    double lumAngle = 0.0;
    // Room sizes in H': X across the line of sight (rows of the result), Y
    // along it (columns).
    std::span<const float> xValues;
    std::span<const float> yValues;
};

// UGR of regular installations of the luminaire in rooms of X[x] by Y[y]
// times H' seen from the middle of one wall. Cell [x][y] of the result gets
// the UGR or -1; the result is allocated X count × Y count when it is
// smaller. With a variation result, that (3 × 2) receives the spread of the
// UGR for the spacings 1, 1.5 and 2 H'; without, nothing else is computed.
// Every cell is -1 when h is not above the eye. The background luminance
// comes from GetUtilisationFactors, which computes the flux code into the
// data set when it is missing.
void ComputeRoomUGR(CLumDat& dat, const RoomUGRParams& params, CArrayNxM& result,
                    CArrayNxM* variationResult);

// Glare term of every grid position (i across, j along) with i < nI and
// j < nJ; the rest of the terms array, if any, becomes 0. Reads the mode,
// h, the eye height and the luminaire angle of the parameters.
void ComputeUGRTerms(const CLumDat& dat, int32_t nI, int32_t nJ, const RoomUGRParams& params,
                     CArrayNxM& terms);

// UGR of every room size of the parameters from the terms; a size whose
// positions reach beyond the terms array gets -1. The luminaire angle is
// not read: the terms hold it.
void ComputeUGRValues(CLumDat& dat, const RoomUGRParams& params, const CArrayNxM& terms,
                      CArrayNxM& result);

// Grid positions on one side of the line of sight (2 per H') and along it
// (4 per H') of a room size in H' (halves round away from zero); 0 for
// sizes that are not numbers from 0 to kMaxUGRRoomSize.
int32_t GetUGRCountAcross(float x);
int32_t GetUGRCountAlong(float y);

// Rise and fall (columns 0 and 1) of the UGR against its mean when the
// observer moves against grids of spacing 1, 1.5 and 2 H' (rows 0 to 2);
// -1 where an extreme or the mean is 0. Positions beyond nI × nJ or beyond
// the terms array count as 0.
void ComputeUGRVariation(const CArrayNxM& terms, int32_t nI, int32_t nJ, CArrayNxM& result);
