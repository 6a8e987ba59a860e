//-----------------------------------------------------------------------------
// The six room surfaces as grids of patches, as the direct-light pass and
// the indirect light at a point walk them.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>

#include "calc/room.h"

// One room surface as a grid of patches: its corner, the two axes along it
// (0 x, 1 y, 2 z) with patch counts, patch sizes and sample cells, and the
// axis and sign of its normal into the room.
struct RoomSurface {
    double corner[3];
    int first, second, normalAxis;
    double normalSign;
    int32_t nFirst, nSecond;
    double stepFirst, stepSecond;
    int16_t subFirst, subSecond;
};

// The surfaces in patch order: floor, ceiling, left, right, front, back.
std::array<RoomSurface, kRoomSurfaces> RoomSurfacesOf(const CRoom& room);
