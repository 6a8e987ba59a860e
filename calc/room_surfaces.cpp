//-----------------------------------------------------------------------------
// The room surfaces as grids of patches.
//-----------------------------------------------------------------------------
#include "calc/room_surfaces.h"

namespace {

// Facing: +1 for floor, left and front wall, -1 for their opposites.
double NormalSign(int surface) {
    return surface % 2 == 0 ? 1.0 : -1.0;
}

} // namespace

std::array<RoomSurface, kRoomSurfaces> RoomSurfacesOf(const CRoom& room) {
    const CVector3D& o = room.GetPosition();
    const double size[3] = {room.GetWidth(), room.GetLength(), room.GetHeight()};
    const int32_t n[3] = {room.GetDivisionsX(), room.GetDivisionsY(), room.GetDivisionsZ()};
    const int16_t sub[3] = {room.GetSubDivisionsX(), room.GetSubDivisionsY(),
                            room.GetSubDivisionsZ()};
    // Patch sizes as the matrix build takes them (single precision).
    const double step[3] = {static_cast<float>(size[0] / n[0]), static_cast<float>(size[1] / n[1]),
                            static_cast<float>(size[2] / n[2])};
    std::array<RoomSurface, kRoomSurfaces> surfaces;
    for (int s = 0; s < kRoomSurfaces; ++s) {
        RoomSurface& f = surfaces[static_cast<size_t>(s)];
        f = RoomSurface{};
        f.normalAxis = s < 2 ? 2 : (s < 4 ? 0 : 1);
        // Floor and ceiling run along x then y, the side walls along y then
        // z, the front and back wall along x then z.
        f.first = f.normalAxis == 0 ? 1 : 0;
        f.second = f.normalAxis == 2 ? 1 : 2;
        f.normalSign = NormalSign(s);
        f.corner[0] = o.x, f.corner[1] = o.y, f.corner[2] = o.z;
        if (f.normalSign < 0)
            f.corner[f.normalAxis] += size[f.normalAxis];
        f.nFirst = n[f.first], f.nSecond = n[f.second];
        f.stepFirst = step[f.first], f.stepSecond = step[f.second];
        f.subFirst = sub[f.first], f.subSecond = sub[f.second];
    }
    return surfaces;
}
