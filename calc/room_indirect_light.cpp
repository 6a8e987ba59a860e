//-----------------------------------------------------------------------------
// The indirect light at a point: the patches' exitances weighted by their
// point-to-patch form factors, surface by surface from the last.
//-----------------------------------------------------------------------------
#include "calc/room_indirect_light.h"

#include <algorithm>
#include <cmath>

#include "calc/form_factors.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"

// Adds up what the patches of a solved room send to one receiving plane at a point. The
// constructor gathers the surfaces, the patch numbering and a pointer to the mode's exitances; At
// only reads these, so threads can share one object. The pointer stays null when the results do
// not fit the room, and At then answers 0.
CRoomIndirectLight::CRoomIndirectLight(const CRoom& room, const CSwiMod& mode)
    : m_surfaces(RoomSurfacesOf(room)), m_start(room.GetSurfacePatchStart()) {
    const CRoomResults* results = mode.GetRoomResults();
    const int32_t patches = room.GetPatchCount();
    // At indexes the exitances by patch number, so a count from other divisions would pair values
    // with the wrong patches or run past the end.
    if (results && patches > 0 && results->GetPatchValueCount() == patches &&
        room.GetDivisionsX() >= 1 && room.GetDivisionsY() >= 1 && room.GetDivisionsZ() >= 1)
        m_exitance = &results->GetPatchValues();
}

float CRoomIndirectLight::At(const CVector3D& point, const CVector3D& direction) const {
    if (!m_exitance)
        return 0.0f;
    const double dir[3] = {direction.x, direction.y, direction.z};
    int a = 0;
    // The test for zero is exact: a normal of (0, 0.6, 0.8) counts as +y.
    while (a < 3 && dir[a] == 0.0)
        ++a;
    if (a == 3)
        return 0.0f;
    const double sign = dir[a] > 0.0 ? 1.0 : -1.0;
    const double p[3] = {point.x, point.y, point.z};
    const std::vector<float>& exitance = *m_exitance;
    const auto& start = m_start;

    double sum = 0.0;
    for (int s = kRoomSurfaces - 1; s >= 0; --s) {
        const RoomSurface& f = m_surfaces[static_cast<size_t>(s)];
        const int m = f.normalAxis;
        // A patch facing the way the receiving plane faces lies behind it.
        if (m == a && f.normalSign == sign)
            continue;
        const double plane = f.corner[m];
        // The axes 0, 1 and 2 sum to 3, so a = 2 and m = 0 leave t = 1. With m == a this is no
        // valid axis, and t goes unused.
        const int t = 3 - a - m;
        for (int32_t q = start[static_cast<size_t>(s) + 1] - 1; q >= start[static_cast<size_t>(s)];
             --q) {
            const int32_t index = q - start[static_cast<size_t>(s)];
            double lo[3], hi[3];
            lo[m] = hi[m] = plane;
            // Patches run fastest along the first axis: with nFirst = 4, index 6 is column 2, row
            // 1.
            lo[f.first] = f.corner[f.first] + (index % f.nFirst) * f.stepFirst;
            hi[f.first] = lo[f.first] + f.stepFirst;
            lo[f.second] = f.corner[f.second] + (index / f.nFirst) * f.stepSecond;
            hi[f.second] = lo[f.second] + f.stepSecond;
            double factor = 0.0;
            if (m == a) {
                const int b = (a + 1) % 3, c = (a + 2) % 3;
                factor = PointToRectFactorParallel(lo[b], hi[b], lo[c], hi[c], p[b], p[c],
                                                   std::fabs(plane - p[a]));
            } else {
                // The part of the patch in front of the receiving plane.
                const double nearest = sign > 0 ? lo[a] - p[a] : p[a] - hi[a];
                const double farthest = sign > 0 ? hi[a] - p[a] : p[a] - lo[a];
                // Facing up from 0.8, a wall patch from 0.5 to 1.0 gives nearest -0.3, cut to 0,
                // and farthest 0.2. A patch wholly behind the plane adds nothing.
                if (farthest > 0.0)
                    factor = PointToRectFactorPerpendicular(std::max(nearest, 0.0), farthest, lo[t],
                                                            hi[t], p[t], std::fabs(plane - p[m]));
            }
            sum += factor * exitance[static_cast<size_t>(q)];
        }
    }
    // Light is never below 0: the closed forms' and the solver's round-off
    // near a point without light is none.
    return sum < 0.0 ? 0.0f : static_cast<float>(sum);
}

float CRoom::GetIndirectIlluminance(const CSwiMod& mode, const CVector3D& point,
                                    const CVector3D& direction) const {
    // Every call prepares the surfaces anew; for many points, keep one CRoomIndirectLight.
    return CRoomIndirectLight(*this, mode).At(point, direction);
}
