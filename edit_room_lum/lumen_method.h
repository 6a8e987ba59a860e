//-----------------------------------------------------------------------------
// The lumen (utilisation-factor) method for a room block: how many
// luminaires of a type light the room's working plane to its required
// illuminance, and the rows and columns of a block of about that many that
// keep within the type's spacing-to-height ratios and housing and match the
// room's proportions. Windowless: the room block page and the product
// selector's callbacks use it.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/numbers.h"

class CLumType;
class CProjData;
class CRoom;

// The lengthwise Rot of a layout whose luminaires lie along Y (90 degrees).
inline constexpr float kRoomBlockAlongY = static_cast<float>(kHalfPi);

// The number of luminaires of the type the project's room needs, not
// rounded; 0 when the data set has no flux codes, the luminaire gives no
// light after maintenance, the room has no dimensions or the utilisation
// factor cannot be determined.
float LumenMethodEstimate(const CProjData& project, const CLumType& type);

// The length of one side of the room left inside the free border that the
// second grid standard keeps along both of its walls: the side less twice
// the border, for a mounting height h above the working plane.
float BorderedSide(float side, float h);

// Rows and columns for n luminaires in a W x L room: of the divisors b of n
// from smallest to largest (inclusive), the one whose spacings W / b along
// X and L / (n / b) along Y match best, searched while the match improves
// (a tie keeps the smaller b). 1 with the counts in X and Y; 0, the outputs
// untouched, when no divisor lies in the range.
int16_t ChooseRowsColumns(int n, int smallest, int largest, float w, float l, int16_t& countX,
                          int16_t& countY);

// The smallest block of at least `needed` luminaires (at least one) that
// the room takes: its counts in X and Y and the Rot of its luminaires (0
// lengthwise along X, kRoomBlockAlongY along Y). 0, outputs untouched,
// when none fits.
int16_t ComputeRoomBlockLayout(const CRoom& room, const CLumType& type, float needed,
                               int16_t& countX, int16_t& countY, float& rot);
