//-----------------------------------------------------------------------------
// Switching modes: room results, power and upward light ratio, and the
// record (class 72) with its member lists (classes 63 and 51).
//-----------------------------------------------------------------------------
#include "calc/switching_mode.h"

#include "calc/room_results.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"

namespace {

// Describes one state of the installation through its member lists and owns the room results that
// belong to it. Power and upward light ratio are worked out from the luminaire list at each call
// and not stored. SetRoom replaces the results object, while InvalidateRoomResults only clears its
// flags, for one mode or through the list for all. In the current record the results' reference
// comes before the member lists and their record after them.
constexpr int32_t kNameField = kSwiModNameLength + 1;
// The name field of version 7202, and the reserved bytes of 7201 and 7202.
constexpr int32_t kOldNameField = 14;
constexpr int32_t kOldReserved = 16;

} // namespace

CSwiMod::CSwiMod() = default;

CSwiMod::CSwiMod(CRoom* room, const std::string& name, float hours, int16_t dimming)
    : m_hours(hours), m_dimming(dimming) {
    SetName(name);
    SetRoom(room);
}

CSwiMod::CSwiMod(const CSwiMod& other)
    : m_name(other.m_name), m_hours(other.m_hours), m_dimming(other.m_dimming),
      m_lums(other.m_lums), m_arrs(other.m_arrs) {
    if (other.m_roomResults)
        m_roomResults = std::make_unique<CRoomResults>(other.m_roomResults->GetRoom());
}

// Stands here because the header only declares CRoomResults, and unique_ptr needs the full type to
// delete it.
CSwiMod::~CSwiMod() = default;

// Even the same room gives new, uncomputed results, and a pointer taken earlier from
// GetRoomResults no longer holds.
void CSwiMod::SetRoom(CRoom* room) {
    m_roomResults.reset(room ? new CRoomResults(room) : nullptr);
}

void CSwiMod::InvalidateRoomResults() {
    if (m_roomResults)
        m_roomResults->Invalidate();
}

bool CSwiMod::IsPowerKnown() const {
    for (int16_t i = static_cast<int16_t>(m_lums.GetCount() - 1); i >= 0; --i) {
        if (!m_lums.GetAt(i)->IsPowerKnown())
            return false;
        // A level counts only with its flag: 0.5 with flag 0 passes, 0.5 with flag 1 does not,
        // because GetTotalPower leaves dimming out.
        if (m_lums.GetFlag(i) && m_lums.GetLevel(i) != 1.0f)
            return false;
    }
    return true;
}

double CSwiMod::GetTotalPower() const {
    double sum = 0.0;
    for (int16_t i = 0; i < m_lums.GetCount(); ++i)
        sum += m_lums.GetAt(i)->GetTotalPower();
    return sum;
}

float CSwiMod::GetUpwardLightRatio() const {
    double up = 0.0, total = 0.0;
    for (int16_t i = 0; i < m_lums.GetCount(); ++i) {
        const CLum& lum = *m_lums.GetAt(i);
        const CLumType* type = lum.GetLumType();
        float f = type ? static_cast<float>(type->GetFluxFactor()) : 0.0f;
        // The level scales upward and total flux alike, so it cancels for a single luminaire and
        // matters in a mix: with flux factors of 1, 200 up and 800 down at level 0.5 beside 300 up
        // and 700 down at full output give 400 / 1500, about 0.27.
        if (m_lums.GetFlag(i))
            f *= m_lums.GetLevel(i);
        for (int p = 0; p < lum.GetPlacementCount(); ++p) {
            const float u = lum.GetUpwardFlux(p), d = lum.GetDownwardFlux(p);
            up += f * u;
            total += f * (u + d);
        }
    }
    // Written this way round, the test also turns a NaN total into 0, besides an empty list or one
    // without flux.
    if (!(total > 0.0))
        return 0.0f;
    const double r = up / total;
    return r < 0.0 ? 0.0f : (r > 1.0 ? 1.0f : static_cast<float>(r));
}

int16_t CSwiMod::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kFirstArchiveTag || tag > kArchiveTag)
        return 0;
    // A 7201 record has no results id, so the present results stay.
    if (tag >= 7202)
        m_roomResults.reset();
    m_dimming = 0;
    int32_t resultsId = 0;
    bool hoursHeld = false, levelsHeld = false;
    if (!ar.ReadText(m_name, tag == 7202 ? kOldNameField : kNameField, kSwiModNameLength) ||
        (tag >= 7202 && !ar.ReadLong(&resultsId)) ||
        !ar.ReadFloatHeld(&m_hours, 0.0f, kMaxBurningHours, hoursHeld) ||
        (tag <= 7202 && !ar.Skip(kOldReserved)) || (tag == 7204 && !ar.ReadShort(&m_dimming)))
        return 0;
    CRoomResults* results = nullptr;
    // 7202 carries the results' record before the member lists, later
    // versions after them.
    if (tag == 7202) {
        if (!ResolveOwnedReference(ar, resultsId, results))
            return 0;
        m_roomResults.reset(results);
    }
    if (!m_lums.ReadLums(ar, levelsHeld) || !m_arrs.ReadArrs(ar, levelsHeld))
        return 0;
    ar.NoteReadChange(this, "switching_mode.hours", hoursHeld);
    // The mode's light was computed with the levels stored.
    ar.NoteReadChange(this, "switching_mode.dimming_level", levelsHeld);
    // Write puts the results' record last, so it can be resolved only once both lists are read.
    if (tag >= 7203) {
        if (!ResolveOwnedReference(ar, resultsId, results))
            return 0;
        m_roomResults.reset(results);
    }
    return 1;
}

int16_t CSwiMod::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    // Without results a null reference goes out and no record follows the lists.
    return ar.WriteText(m_name, kNameField) && ar.WriteReference(m_roomResults.get()) &&
           ar.WriteFloat(&m_hours) && ar.WriteShort(&m_dimming) && m_lums.WriteLums(ar) &&
           m_arrs.WriteArrs(ar) && (!m_roomResults || m_roomResults->Write(ar));
}

void CListSwiMod::InvalidateRoomResults() {
    for (int16_t i = static_cast<int16_t>(GetCount() - 1); i >= 0; --i)
        GetAt(i)->InvalidateRoomResults();
}
