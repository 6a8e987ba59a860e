//-----------------------------------------------------------------------------
// The light from a solved room's surfaces at points: the surfaces, their
// patches and the switching mode's exitances taken once, so that a
// calculation asks for it at every point (on every thread) without
// preparing anything there.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/vector.h"
#include "calc/room.h"
#include "calc/room_surfaces.h"

class CSwiMod;

class CRoomIndirectLight {
public:
    // The room and the mode's results are read, not kept: both must stay
    // unchanged while this is asked.
    CRoomIndirectLight(const CRoom& room, const CSwiMod& mode);

    // As CRoom::GetIndirectIlluminance.
    float At(const CVector3D& point, const CVector3D& direction) const;

private:
    // Null when the mode holds no patch values of this room.
    const std::vector<float>* m_exitance = nullptr;
    std::array<RoomSurface, kRoomSurfaces> m_surfaces;
    std::array<int32_t, kRoomSurfaces + 1> m_start;
};
