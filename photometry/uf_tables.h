//-----------------------------------------------------------------------------
// The tables of the two methods of the direct share of the utilisation
// factors: the flux-code coefficients by room index, and the zonal
// multipliers by spacing class, standard room index and 10-degree zone.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

// One row of the flux-code method: the room index and the coefficients of
// N1, N2 and N3 and the constant, in thousandths.
struct DirectShareRow {
    float k;
    int16_t c[4];
};
constexpr int kDirectShareRows = 12;
extern const DirectShareRow kDirectShareTable[kDirectShareRows];

// The nine standard room indices and the nine spacing classes (spacing to
// height ratio, widest first) of the zonal multipliers.
constexpr int kStandardRoomIndices = 9;
constexpr int kSpacingClasses = 9;
constexpr int kZones = 9;
extern const float kStandardRoomIndex[kStandardRoomIndices];
extern const float kSpacingClass[kSpacingClasses];
// [spacing class][standard room index][zone]: the share of the flux of the
// zone from 10·l to 10·(l + 1) degrees off the nadir that reaches the working
// plane directly; rows of -1 where the class does not fit the room.
extern const double kZonalMultiplier[kSpacingClasses][kStandardRoomIndices][kZones];
