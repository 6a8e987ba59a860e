//-----------------------------------------------------------------------------
// Maximum-intensity calculations: the intensity of each luminaire position
// towards the observer point, the sort that keeps the three result lists
// parallel, and the record.
//-----------------------------------------------------------------------------
#include "project/mi_calculation.h"

#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/obj_archive.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "model/observer.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// A squared distance below this puts the position on the observer point.
constexpr double kCoincidentM2 = kFloatEpsilon;

} // namespace

CMICalculation::CMICalculation(CObserver* observer, CSwiMod* swiMod, float limitCd)
    : m_observer(observer), m_swiMod(swiMod), m_limitCd(limitCd) {}

CMICalculation::CMICalculation(const CMICalculation& other)
    : m_observer(other.m_observer), m_swiMod(other.m_swiMod), m_limitCd(other.m_limitCd),
      m_intensities(other.m_intensities), m_placements(other.m_placements),
      m_computed(other.m_computed) {
    for (int16_t i = 0; i < other.m_lums.GetCount(); ++i)
        m_lums.Add(other.m_lums.GetAt(i));
}

bool CMICalculation::operator==(const CMICalculation& other) const {
    if (m_lums.GetCount() != other.m_lums.GetCount())
        return false;
    for (int16_t i = 0; i < m_lums.GetCount(); ++i)
        if (m_lums.GetAt(i) != other.m_lums.GetAt(i))
            return false;
    return m_observer == other.m_observer && m_swiMod == other.m_swiMod &&
           m_limitCd == other.m_limitCd && m_intensities == other.m_intensities &&
           m_placements == other.m_placements && m_computed == other.m_computed;
}

void CMICalculation::SetObserver(CObserver* observer) {
    m_observer = observer;
    m_computed = 0;
}

void CMICalculation::SetSwiMod(CSwiMod* swiMod) {
    m_swiMod = swiMod;
    m_computed = 0;
}

void CMICalculation::Invalidate() {
    m_computed = 0;
    m_intensities.RemoveAll();
    m_lums.RemoveAll();
    m_placements.RemoveAll();
}

void CMICalculation::Compute(const CProjData& project) {
    const CProjOpt& options = project.GetProjOpt();
    Compute(options.lumSplitUp, options.interpolationMode, project.GetMaintenanceFactor(),
            project.GetObstacles());
}

void CMICalculation::Compute(int16_t subSources, int16_t mode, float maintenance,
                             const CListObstacle& obstacles) {
    Invalidate();
    if (!m_observer || !m_swiMod)
        return;
    const CVector3D o = m_observer->GetPosition();
    std::vector<CVector3D> buffer(subSources ? kMaxSubSources : 1);
    const CSwiModMemberList<CLum>& members = m_swiMod->GetLums();
    for (int16_t m = 0; m < members.GetCount(); ++m) {
        CLum* lum = members.GetAt(m);
        const int16_t quantity = lum->GetQuantity();
        const float w = members.GetFlag(m) ? maintenance * members.GetLevel(m) : maintenance;
        for (int i = 0; i < lum->GetPlacementCount(); ++i) {
            const CVector3D d = lum->GetPosition(i) - o;
            const double d2 = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                              static_cast<double>(d.z) * d.z;
            float value = kNoIntensity;
            // A luminaire without quantity gives no light at all, so its
            // intensity is undefined rather than 0.
            if (d2 >= kCoincidentM2 && quantity > 0) {
                int count = 0;
                uint32_t code = kCalcErrorNone;
                lum->LightTowards(i, o, subSources, mode, obstacles, count, buffer.data(), 0, code);
                CVector3D sum;
                for (int k = 0; k < count; ++k)
                    sum += buffer[static_cast<size_t>(k)];
                const double e = sum.Length();
                value = e > 0.0 ? static_cast<float>(e * d2 * w / quantity) : 0.0f;
            }
            // A full list (32767 positions) keeps the three lists parallel
            // by taking no further entry.
            if (m_lums.GetCount() >= kMaxListCount)
                break;
            m_lums.Add(lum);
            m_intensities.Add(value);
            m_placements.Add(i);
        }
    }
    SortByIntensity();
    m_computed = 1;
}

void CMICalculation::SortByIntensity() {
    const int16_t n = m_intensities.GetCount();
    for (int16_t k = 0; k < n; ++k) {
        int16_t largest = k;
        for (int16_t j = static_cast<int16_t>(k + 1); j < n; ++j)
            if (m_intensities[j] > m_intensities[largest])
                largest = j;
        m_intensities.Swap(k, largest);
        m_lums.Swap(k, largest);
        m_placements.Swap(k, largest);
    }
}

bool CMICalculation::ResultsPossible() const {
    const int16_t n = m_lums.GetCount();
    if (m_intensities.GetCount() != n || m_placements.GetCount() != n)
        return false;
    for (int16_t k = 0; k < n; ++k) {
        const float value = m_intensities.GetAt(k);
        if (value != kNoIntensity && !(value >= 0.0f && std::isfinite(value)))
            return false;
        // Highest first, the undefined ones last.
        if (k > 0 && value > m_intensities.GetAt(static_cast<int16_t>(k - 1)))
            return false;
        const CLum* lum = m_lums.GetAt(k);
        const int32_t placement = m_placements.GetAt(k);
        if (!lum || placement < 0 || placement >= lum->GetPlacementCount())
            return false;
    }
    return true;
}

// Record: observer and switching-mode references, limit, with-results flag
// (not in 14701), the three lists (always in 14701), computed flag, then the
// observer's and the switching mode's records where they are first written.
// A limit the page would not take reads as a new calculation's; the results
// do not depend on it.
int16_t CMICalculation::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag && tag != kArchiveTagFirst)
        return 0;
    Invalidate();
    int32_t observerId = 0, swiModId = 0;
    int16_t withResults = 1;
    bool limitDefaulted = false;
    if (!ar.ReadLong(&observerId) || !ar.ReadLong(&swiModId) ||
        !ar.ReadSetting(&m_limitCd, 0.0f, kMaxMILimitCd, kNewMILimitCd, limitDefaulted))
        return 0;
    ar.NoteReadChange(this, "mi_calculation.limit", limitDefaulted);
    if (tag == kArchiveTag && !ar.ReadShort(&withResults))
        return 0;
    // The luminaires belong to the project's list, which claims them; the
    // intensities are judged once the luminaires are known.
    if (withResults &&
        (!m_intensities.ReadAsStored(ar) || !m_lums.Read(ar, false) || !m_placements.Read(ar)))
        return 0;
    if (!ar.ReadShort(&m_computed) || !ResolveReference(ar, observerId, m_observer) ||
        !ResolveReference(ar, swiModId, m_swiMod))
        return 0;
    if (tag == kArchiveTagFirst || !withResults || !ResultsPossible())
        Invalidate();
    return 1;
}

int16_t CMICalculation::Write(CObjArchive& ar, int16_t withResults) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (!ar.WriteReference(m_observer) || !ar.WriteReference(m_swiMod) ||
        !ar.WriteFloat(&m_limitCd) || !ar.WriteShort(&withResults))
        return 0;
    if (withResults && (!m_intensities.Write(ar) || !m_lums.Write(ar) || !m_placements.Write(ar)))
        return 0;
    return ar.WriteShort(&m_computed) && (!m_observer || m_observer->Write(ar)) &&
           (!m_swiMod || m_swiMod->Write(ar));
}
