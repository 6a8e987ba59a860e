//-----------------------------------------------------------------------------
// Threshold-increment calculations: the veiling luminance of the sources
// within 60° of the line of sight, the TI it causes at the adaptation
// luminance, and the record.
//-----------------------------------------------------------------------------
#include "project/ti_calculation.h"

#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/obj_archive.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "calc/veiling_terms.h"
#include "model/field.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Equality of the stored floats.
constexpr float kFloatTolerance = kFloatEpsilon;

} // namespace

CTICalculation::CTICalculation(CObserver* observer, CSwiMod* swiMod, CField* viewTarget,
                               float adaptationCdM2)
    : m_observer(observer), m_swiMod(swiMod), m_viewTarget(viewTarget),
      m_adaptationCdM2(adaptationCdM2) {}

bool CTICalculation::operator==(const CTICalculation& other) const {
    return m_observer == other.m_observer && m_swiMod == other.m_swiMod &&
           m_viewTarget == other.m_viewTarget &&
           std::fabs(m_adaptationCdM2 - other.m_adaptationCdM2) <= kFloatTolerance &&
           std::fabs(m_resultPercent - other.m_resultPercent) <= kFloatTolerance &&
           m_computed == other.m_computed;
}

void CTICalculation::SetObserver(CObserver* observer) {
    m_observer = observer;
    m_computed = 0;
}

void CTICalculation::SetSwiMod(CSwiMod* swiMod) {
    m_swiMod = swiMod;
    m_computed = 0;
}

void CTICalculation::SetViewTarget(CField* field) {
    m_viewTarget = field;
    m_computed = 0;
}

void CTICalculation::SetAdaptationLuminance(float cdM2) {
    m_adaptationCdM2 = cdM2;
    m_computed = 0;
}

void CTICalculation::Invalidate() {
    m_resultPercent = kNoThresholdIncrement;
    m_computed = 0;
}

bool CTICalculation::UsesLum(const CLum* lum) const {
    return m_swiMod && m_swiMod->GetLums().Find(lum) >= 0;
}

void CTICalculation::Compute(const CProjData& project) {
    const CProjOpt& options = project.GetProjOpt();
    Compute(options.lumSplitUp, options.interpolationMode, project.GetMaintenanceFactor(),
            project.GetObstacles());
}

void CTICalculation::Compute(int16_t subSources, int16_t mode, float maintenance,
                             const CListObstacle& obstacles) {
    m_resultPercent = kNoThresholdIncrement;
    m_computed = 1;
    if (!m_observer || !m_swiMod || !m_viewTarget)
        return;
    const CVector3D v = m_viewTarget->GetPlacement().VectorToWorld(CVector3D(0, 1, 0));
    const CVector3D eye = m_observer->GetPosition();
    std::vector<CVector3D> buffer(subSources ? kMaxSubSources : 1);
    const CSwiModMemberList<CLum>& members = m_swiMod->GetLums();
    double veiling = 0.0;
    for (int16_t m = 0; m < members.GetCount(); ++m) {
        const CLum* lum = members.GetAt(m);
        const double k = maintenance * 10.0 *
                         (members.GetFlag(m) ? static_cast<double>(members.GetLevel(m)) : 1.0);
        for (int i = 0; i < lum->GetPlacementCount(); ++i) {
            int count = 0;
            uint32_t code = kCalcErrorNone;
            if (!lum->LightTowards(i, eye, subSources, mode, obstacles, count, buffer.data(), 0,
                                   code))
                return;
            double terms = 0.0;
            if (!AddVeilingTerms(buffer.data(), count, v, terms))
                return;
            veiling += k * terms;
        }
    }
    if (m_adaptationCdM2 > 0.0f)
        m_resultPercent = static_cast<float>(65.0 * veiling /
                                             std::pow(static_cast<double>(m_adaptationCdM2), 0.8));
}

// Record: observer, switching-mode and view-target references, adaptation
// luminance, with-results flag (not in 14801), the result (always in
// 14801), computed flag, then the records of observer, switching mode and
// field where they are first written. An adaptation luminance the page
// would not take reads as a new calculation's, and the result, which
// belonged to the stored one, as not computed.
int16_t CTICalculation::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag && tag != kArchiveTagFirst)
        return 0;
    int32_t observerId = 0, swiModId = 0, fieldId = 0;
    int16_t withResults = 1;
    m_resultPercent = kNoThresholdIncrement;
    float adaptation = 0.0f;
    if (!ar.ReadLong(&observerId) || !ar.ReadLong(&swiModId) || !ar.ReadLong(&fieldId) ||
        !ar.ReadFloatAsStored(&adaptation))
        return 0;
    const bool adaptationTaken =
        adaptation >= kMinAdaptationCdM2 && adaptation <= kMaxAdaptationCdM2;
    m_adaptationCdM2 = adaptationTaken ? adaptation : kNewAdaptationCdM2;
    if (tag == kArchiveTag && !ar.ReadShort(&withResults))
        return 0;
    if (withResults && !ar.ReadFloatAsStored(&m_resultPercent))
        return 0;
    if (!ar.ReadShort(&m_computed) || !ResolveReference(ar, observerId, m_observer) ||
        !ResolveReference(ar, swiModId, m_swiMod) || !ResolveReference(ar, fieldId, m_viewTarget))
        return 0;
    // A result no computation gives (below 0 but undefined, no number)
    // reads as not computed.
    const bool possible = m_resultPercent == kNoThresholdIncrement ||
                          (m_resultPercent >= 0.0f && std::isfinite(m_resultPercent));
    if (!withResults || !possible || !adaptationTaken)
        Invalidate();
    return 1;
}

int16_t CTICalculation::Write(CObjArchive& ar, int16_t withResults) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (!ar.WriteReference(m_observer) || !ar.WriteReference(m_swiMod) ||
        !ar.WriteReference(m_viewTarget) || !ar.WriteFloat(&m_adaptationCdM2) ||
        !ar.WriteShort(&withResults))
        return 0;
    if (withResults && !ar.WriteFloat(&m_resultPercent))
        return 0;
    return ar.WriteShort(&m_computed) && (!m_observer || m_observer->Write(ar)) &&
           (!m_swiMod || m_swiMod->Write(ar)) && (!m_viewTarget || m_viewTarget->Write(ar));
}
