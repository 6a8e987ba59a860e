//-----------------------------------------------------------------------------
// Inter-reflection results: setters and the record (class 70).
//-----------------------------------------------------------------------------
#include "calc/room_results.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "base/obj_archive.h"

// Keeps the outcome of an inter-reflection for one room in three parts, each with a flag that its
// own setter raises, and moves it to and from an archive. Read takes three record layouts and
// checks the surface values with LiftSurfaceValues; since it clears the patch flag, IsComputed
// stays false until SetPatchValues runs again. Write gives the newest layout only, and its field
// order must match the first branch of Read.
float CRoomResults::GetIlluminance(int surface) const {
    return (surface >= 0 && surface < kRoomSurfaces) ? m_illuminances[static_cast<size_t>(surface)]
                                                     : 0.0f;
}

float CRoomResults::GetLuminance(int surface) const {
    return (surface >= 0 && surface < kRoomSurfaces) ? m_luminances[static_cast<size_t>(surface)]
                                                     : 0.0f;
}

void CRoomResults::SetSurfaceValues(const float illuminances[kRoomSurfaces],
                                    const float luminances[kRoomSurfaces]) {
    std::copy(illuminances, illuminances + kRoomSurfaces, m_illuminances.begin());
    std::copy(luminances, luminances + kRoomSurfaces, m_luminances.begin());
    m_surfacesValid = 1;
}

// A count of 0 or less leaves an empty list that still counts as valid.
void CRoomResults::SetPatchValues(const float* values, int32_t n) {
    m_patchValues.assign(values, values + (n > 0 ? n : 0));
    m_patchesValid = 1;
}

void CRoomResults::SetUGR(float ugr) {
    m_ugr = ugr;
    m_ugrValid = 1;
}

namespace {

// The surfaces' illuminances and luminances, as the inter-reflection gives
// them: never below 0, but for the round-off a file written before the
// engine kept them there may hold, which reads as 0. False for values no
// inter-reflection gives: further below 0, or no numbers.
bool LiftSurfaceValues(std::array<float, kRoomSurfaces>& values) {
    // Taken from the whole array before the loop starts to change it.
    const float roundOff = LightRoundOff(values.data(), values.size());
    bool possible = true;
    for (float& v : values) {
        v = WithoutRoundOff(v, roundOff);
        // NaN fails both comparisons and infinity the second; the loop runs on so that the other
        // values are lifted too.
        possible = possible && v >= 0.0f && v <= std::numeric_limits<float>::max();
    }
    return possible;
}

} // namespace

int16_t CRoomResults::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kFirstArchiveTag || tag > kArchiveTag)
        return 0;
    // No layout holds the patch values or the residual, and the older two give no UGR flag, so
    // these are reset rather than left from an earlier state.
    m_patchesValid = 0;
    m_patchValues.clear();
    m_solverResidual = -1.0;
    m_ugrValid = 0;
    m_room = nullptr;
    int32_t roomId = 0;
    int16_t ok = 0;
    if (tag == kArchiveTag) {
        if (!ar.ReadShort(&m_surfacesValid) || !ar.ReadShort(&m_ugrValid) || !ar.ReadLong(&roomId))
            return 0;
        // Write ends the record after a null room reference, so no values follow.
        if (roomId == 0)
            return 1;
        ok = ar.ReadFloatsAsStored(m_illuminances.data(), kRoomSurfaces) &&
             ar.ReadFloatsAsStored(m_luminances.data(), kRoomSurfaces) &&
             ar.ReadFloatAsStored(&m_ugr) && ResolveReference(ar, roomId, m_room);
    } else if (tag == 7003) {
        if (!ar.ReadShort(&m_surfacesValid) || !ar.ReadLong(&roomId))
            return 0;
        if (roomId == 0)
            return 1;
        ok = ar.ReadFloatsAsStored(m_illuminances.data(), kRoomSurfaces) &&
             ar.ReadFloatsAsStored(m_luminances.data(), kRoomSurfaces) &&
             ResolveReference(ar, roomId, m_room);
    } else {
        // Here the room id stands behind the values, and eight bytes in three places are passed
        // over.
        ok = ar.ReadShort(&m_surfacesValid) && ar.Skip(2) &&
             ar.ReadFloatsAsStored(m_illuminances.data(), kRoomSurfaces) &&
             ar.ReadFloatsAsStored(m_luminances.data(), kRoomSurfaces) && ar.Skip(4) &&
             ar.Skip(2) && ar.ReadLong(&roomId) && ResolveReference(ar, roomId, m_room);
    }
    if (!ok)
        return 0;
    // Results no inter-reflection gives read as not computed: the next
    // calculation gives them again. A room UGR is a figure or -1.
    const bool illuminances = LiftSurfaceValues(m_illuminances);
    const bool luminances = LiftSurfaceValues(m_luminances);
    // One impossible value spoils both arrays and the UGR flag: a single NaN luminance leaves
    // every surface value 0 and all three flags cleared.
    if (!illuminances || !luminances) {
        Invalidate();
        m_illuminances.fill(0.0f);
        m_luminances.fill(0.0f);
    }
    // -1 is finite and stays. A NaN or infinite UGR is dropped alone, without touching the surface
    // values.
    if (!std::isfinite(m_ugr)) {
        m_ugrValid = 0;
        m_ugr = 0.0f;
    }
    return 1;
}

int16_t CRoomResults::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (!ar.WriteShort(&m_surfacesValid) || !ar.WriteShort(&m_ugrValid) ||
        !ar.WriteReference(m_room))
        return 0;
    if (!m_room)
        return 1;
    // The room's record comes last because Read resolves the room after the values.
    return ar.WriteFloats(m_illuminances.data(), kRoomSurfaces) &&
           ar.WriteFloats(m_luminances.data(), kRoomSurfaces) && ar.WriteFloat(&m_ugr) &&
           m_room->Write(ar);
}
