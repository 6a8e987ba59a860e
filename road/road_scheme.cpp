//-----------------------------------------------------------------------------
// Road schemes: results, requirement checks, finance figures per kilometre
// and the archive record.
//-----------------------------------------------------------------------------
#include "road/road_scheme.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "photometry/r_table.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"

namespace {

// Record versions: 8501 lacks the first four finance values, 8501 and 8502
// lack I85.
constexpr int16_t kTagNoFinance = 8501;
constexpr int16_t kTagNoI85 = 8502;
// Metres in a kilometre.
constexpr double kMetresPerKm = 1000.0;
// W·h to kW·h.
constexpr double kKiloPerUnit = 0.001;
// Percent to a fraction.
constexpr double kPerPercent = 0.01;

bool IsPositive(float v) {
    return v > 0.0f;
}

// A design length from 0 (above 0 when strictly) to the longest.
bool IsDesignLength(float v, bool strictly) {
    return (strictly ? v > 0.0f : v >= 0.0f) && v <= kMaxRoadDesignM;
}

// Reads or writes float fields in record order.
int16_t ReadAll(CObjArchive& ar, std::initializer_list<float*> fields) {
    for (float* f : fields)
        if (!ar.ReadFloat(f))
            return 0;
    return 1;
}

int16_t WriteAll(CObjArchive& ar, std::initializer_list<const float*> fields) {
    for (const float* f : fields)
        if (!ar.WriteFloat(f))
            return 0;
    return 1;
}

} // namespace

double RoundToHundredth(double x) {
    return std::floor(x * 100.0 + 0.5) * 0.01;
}

bool IsRoadFigure(float value) {
    return std::isfinite(value);
}

bool HasRoadStatistics(const RoadStats& stats) {
    const float minimum = stats[kStatMinimum], maximum = stats[kStatMaximum];
    return IsRoadFigure(stats[kStatAverage]) && IsRoadFigure(minimum) && IsRoadFigure(maximum) &&
           minimum <= maximum;
}

namespace {

// A quotient as the computation gives it: finite, and 0 when its divisor
// is 0.
bool IsQuotient(float quotient, float divisor) {
    return IsRoadFigure(quotient) && (divisor != 0.0f || quotient == 0.0f);
}

} // namespace

bool HasRoadStatistic(const RoadStats& stats, int k) {
    if (k < kStatAverage || k > kStatMinOverAverage || !HasRoadStatistics(stats))
        return false;
    if (k == kStatMinOverMax)
        return IsQuotient(stats[kStatMinOverMax], stats[kStatMaximum]);
    if (k == kStatMinOverAverage)
        return IsQuotient(stats[kStatMinOverAverage], stats[kStatAverage]);
    return true;
}

bool HasStripFigure(const std::array<float, 2>& strip, int k) {
    if (!IsRoadFigure(strip[0]))
        return false;
    return k == 0 || (k == 1 && IsQuotient(strip[1], strip[0]));
}

float CRoadScheme::GetObserverValue(int i) const {
    return (i >= 0 && i < kMaxRoadLanes) ? m_observerValues[static_cast<size_t>(i)] : kNoRoadValue;
}

CVector3D CRoadScheme::GetObserverPositionOf(int i) const {
    return (i >= 0 && i < kMaxRoadLanes) ? m_observerPositions[static_cast<size_t>(i)]
                                         : CVector3D();
}

void CRoadScheme::TakeLuminanceResults(const RoadStats& stats, const CVector3D& observerPosition) {
    m_luminance = stats;
    m_observerPosition = observerPosition;
}

void CRoadScheme::TakeObserverResult(int i, float value, const CVector3D& position) {
    if (i < 0 || i >= kMaxRoadLanes)
        return;
    m_observerValues[static_cast<size_t>(i)] = value;
    m_observerPositions[static_cast<size_t>(i)] = position;
}

void CRoadScheme::TakeLowestObserver(float value, const CVector3D& position) {
    m_lowestObserverValue = value;
    m_lowestObserverPosition = position;
}

void CRoadScheme::TakeTI(float value, const CVector3D& position) {
    m_ti = value;
    m_tiPosition = position;
}

void CRoadScheme::TakeG(float value, const CVector3D& position) {
    m_g = value;
    m_gPosition = position;
}

void CRoadScheme::TakeLeftStripResults(float average, float minOverAverage) {
    m_leftStrip = {average, minOverAverage};
}

void CRoadScheme::TakeRightStripResults(float average, float minOverAverage) {
    m_rightStrip = {average, minOverAverage};
}

void CRoadScheme::TakeLeftSurroundRatio(double halvesRatio) {
    m_surroundLeft = halvesRatio == 0.0 ? FLT_MAX : static_cast<float>(1.0 / halvesRatio);
}

void CRoadScheme::TakeRightSurroundRatio(double halvesRatio) {
    m_surroundRight = static_cast<float>(halvesRatio);
}

bool CRoadScheme::IsSurroundRatio(float ratio) {
    return IsRoadFigure(ratio) && ratio != FLT_MAX;
}

// --- requirement checks -------------------------------------------------

bool CRoadScheme::Meets(const CRequirementSet& set, int entry, float value) const {
    return set.GetEntry(entry).Passes(value, m_levelSelector);
}

bool CRoadScheme::MeetsOrMissing(const CRequirementSet& set, int entry, float value) const {
    return value == kNoRoadValue ? set.GetEntry(entry).PassesWithoutValue()
                                 : Meets(set, entry, value);
}

int16_t CRoadScheme::CheckEntries(const CRoadProfile& profile, int first, const float* values,
                                  int count) const {
    if (profile.GetRequirementsUsage() == kRequirementsNone)
        return 1;
    if (!m_computed)
        return 0;
    for (int k = 0; k < count; ++k)
        if (!Meets(profile.GetRequirementSet(), first + k, values[k]))
            return 0;
    return 1;
}

int16_t CRoadScheme::CheckLuminance(const CRoadProfile& profile) const {
    if (!CheckEntries(profile, kReqLuminance, m_luminance.data(), 5))
        return 0;
    if (profile.GetRequirementsUsage() == kRequirementsNone)
        return 1;
    const CRequirementSet& set = profile.GetRequirementSet();
    // One observer per lane; the slots bound the count whatever the lanes say.
    const int observers = set.GetSingleObserver() ? 1 : std::clamp<int>(m_lanes, 0, kMaxRoadLanes);
    for (int i = 0; i < observers; ++i)
        if (!MeetsOrMissing(set, kReqEachObserver, m_observerValues[static_cast<size_t>(i)]))
            return 0;
    return MeetsOrMissing(set, kReqLowestObserver, m_lowestObserverValue) &&
           MeetsOrMissing(set, kReqTI, m_ti) && MeetsOrMissing(set, kReqG, m_g);
}

int16_t CRoadScheme::CheckHorizontal(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqHorizontal, m_horizontal.data(), 5);
}

int16_t CRoadScheme::CheckVertical(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqVertical, m_vertical.data(), 5);
}

int16_t CRoadScheme::CheckSemiCylindrical(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqSemiCylindrical, m_semiCylindrical.data(), 5);
}

int16_t CRoadScheme::CheckHemispherical(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqHemispherical, m_hemispherical.data(), 5);
}

int16_t CRoadScheme::CheckLeftStrip(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqLeftStrip, m_leftStrip.data(), 2);
}

int16_t CRoadScheme::CheckRightStrip(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqRightStrip, m_rightStrip.data(), 2);
}

int16_t CRoadScheme::CheckLeftSurroundRatio(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqSurroundRatioLeft, &m_surroundLeft, 1);
}

int16_t CRoadScheme::CheckRightSurroundRatio(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqSurroundRatioRight, &m_surroundRight, 1);
}

int16_t CRoadScheme::CheckI70(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqI70, &m_i70, 1);
}

int16_t CRoadScheme::CheckI80(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqI80, &m_i80, 1);
}

int16_t CRoadScheme::CheckI85(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqI85, &m_i85, 1);
}

int16_t CRoadScheme::CheckI90(const CRoadProfile& profile) const {
    return CheckEntries(profile, kReqI90, &m_i90, 1);
}

// --- finance per kilometre ----------------------------------------------

double CRoadScheme::LumsPerKm() const {
    if (!IsPositive(m_spacing))
        return kNoRoadValue;
    switch (m_arrangement) {
    case kArrangeOpposite:
    case kArrangeTwinCentral:
        return 2.0 * kMetresPerKm / m_spacing;
    case kArrangeOppositeAndTwinCentral:
        return 4.0 * kMetresPerKm / m_spacing;
    default:
        return kMetresPerKm / m_spacing;
    }
}

int16_t CRoadScheme::PoleRows() const {
    switch (m_arrangement) {
    case kArrangeOpposite:
    case kArrangeStaggered:
        return 2;
    case kArrangeOppositeAndTwinCentral:
        return 3;
    default:
        return 1;
    }
}

double CRoadScheme::PolesPerKm() const {
    const double lums = LumsPerKm();
    if (lums < 0.0)
        return kNoRoadValue;
    switch (m_arrangement) {
    case kArrangeTwinCentral:
        return 0.5 * lums;
    case kArrangeOppositeAndTwinCentral:
        return 0.75 * lums;
    default:
        return lums;
    }
}

double CRoadScheme::InstallationPerKm() const {
    const double poles = PolesPerKm();
    if (poles < 0.0)
        return kNoRoadValue;
    return RoundToHundredth(PoleRows() * static_cast<double>(m_cableCost) +
                            poles *
                                (RoundToHundredth(m_poleCost1) + RoundToHundredth(m_poleCost2)));
}

double CRoadScheme::InvestmentPerKm(int16_t lampCount) const {
    const double installation = InstallationPerKm();
    if (installation < 0.0 || lampCount < 0)
        return kNoRoadValue;
    return RoundToHundredth(installation +
                            LumsPerKm() * (RoundToHundredth(m_luminairePrice) +
                                           lampCount * RoundToHundredth(m_lampPrice)));
}

double CRoadScheme::AnnuityFactor() const {
    if (!IsPositive(m_depreciationYears))
        return kNoRoadValue;
    if (m_interestRate <= 0.0f)
        return 1.0 / m_depreciationYears;
    const double q = m_interestRate * kPerPercent;
    return q / (1.0 - std::pow(1.0 / (1.0 + q), static_cast<double>(m_depreciationYears)));
}

double CRoadScheme::CapitalPerKm() const {
    const double installation = InstallationPerKm();
    const double annuity = AnnuityFactor();
    if (installation < 0.0 || annuity < 0.0)
        return kNoRoadValue;
    return RoundToHundredth((installation + LumsPerKm() * RoundToHundredth(m_luminairePrice)) *
                            annuity);
}

double CRoadScheme::EnergyPerKm(float powerW) const {
    const double lums = LumsPerKm();
    if (lums < 0.0 || powerW < 0.0f)
        return kNoRoadValue;
    return RoundToHundredth(lums * RoundToHundredth(m_energyPrice) *
                            RoundToHundredth(m_burningHours) * RoundToHundredth(powerW) *
                            kKiloPerUnit);
}

double CRoadScheme::LampsPerKm(int16_t lampCount) const {
    const double lums = LumsPerKm();
    const double life = RoundToHundredth(m_lampLife);
    // The rounded life is the divisor: a life under 0.005 years rounds to 0.
    if (lums < 0.0 || lampCount < 0 || !(life > 0.0))
        return kNoRoadValue;
    return RoundToHundredth(lums * lampCount * RoundToHundredth(m_lampPrice) / life);
}

double CRoadScheme::RelampingPerKm() const {
    const double lums = LumsPerKm();
    const double life = RoundToHundredth(m_lampLife);
    if (lums < 0.0 || !(life > 0.0))
        return kNoRoadValue;
    return RoundToHundredth(lums * RoundToHundredth(m_relampingCost) / life);
}

double CRoadScheme::AnnualCostPerKm(int16_t lampCount, float powerW) const {
    const double parts[] = {LampsPerKm(lampCount), RelampingPerKm(), EnergyPerKm(powerW),
                            CapitalPerKm()};
    double sum = 0.0;
    for (double part : parts) {
        if (part < 0.0)
            return kNoRoadValue;
        sum += part;
    }
    return RoundToHundredth(sum);
}

// --- archive record -----------------------------------------------------

// Record: design fields with the R-table and luminaire-type ids, the
// results, the finance values, then the R-table's record (when not written
// before). The luminaire type's record is the project's to write, before
// the schemes. Spacing, depreciation period and lamp life are divisors of
// the finance figures and the lanes index the observer slots, the road
// generator lays its grids and rows out from the design lengths and hands
// Q0, the energy price, depreciation period, interest rate and burning
// hours on to the project: values outside their ranges (NaN included) fail
// the read.
int16_t CRoadScheme::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kTagNoFinance || tag > kArchiveTag)
        return 0;
    int32_t rTableId = 0, lumTypeId = 0;
    if (!ar.ReadShort(&m_roadType) || !ReadAll(ar, {&m_reserveWidth, &m_width}) ||
        !ar.ReadShort(&m_lanes) || !ar.ReadLong(&rTableId) ||
        !ar.ReadFloatWithin(&m_q0, 0.0f, static_cast<float>(kMaxRTableQ0)) ||
        !ar.ReadLong(&lumTypeId) || !ar.ReadShort(&m_arrangement) ||
        !ReadAll(ar, {&m_height, &m_spacing, &m_overhang, &m_tilt}) ||
        !ar.ReadShort(&m_levelSelector) || !ar.ReadShort(&m_computed))
        return 0;
    if (!ar.ReadFloats(m_luminance.data(), 5) || !ar.ReadVector3D(&m_observerPosition) ||
        !ar.ReadFloats(m_observerValues.data(), kMaxRoadLanes) ||
        !ar.ReadVector3Ds(m_observerPositions.data(), kMaxRoadLanes) ||
        !ar.ReadFloat(&m_lowestObserverValue) || !ar.ReadVector3D(&m_lowestObserverPosition) ||
        !ar.ReadFloat(&m_ti) || !ar.ReadVector3D(&m_tiPosition) || !ar.ReadFloat(&m_g) ||
        !ar.ReadVector3D(&m_gPosition))
        return 0;
    if (!ar.ReadFloats(m_horizontal.data(), 5) || !ar.ReadFloats(m_vertical.data(), 5) ||
        !ar.ReadFloats(m_semiCylindrical.data(), 5) || !ar.ReadFloats(m_hemispherical.data(), 5) ||
        !ReadAll(ar, {&m_surroundLeft, &m_surroundRight}) ||
        !ar.ReadFloats(m_leftStrip.data(), 2) || !ar.ReadFloats(m_rightStrip.data(), 2))
        return 0;
    if (!ReadAll(ar, {&m_i70, &m_i80}) || (tag > kTagNoI85 && !ar.ReadFloat(&m_i85)) ||
        !ar.ReadFloat(&m_i90))
        return 0;
    if ((tag > kTagNoFinance &&
         (!ar.ReadFloatWithin(&m_energyPrice, 0.0f, kMaxSchemeEnergyPrice) ||
          !ar.ReadFloatWithin(&m_depreciationYears, kMinSchemeDepreciationYears,
                              kMaxSchemeDepreciationYears) ||
          !ar.ReadFloatWithin(&m_interestRate, 0.0f, kMaxSchemeInterestRate) ||
          !ar.ReadFloatWithin(&m_burningHours, 0.0f, kMaxSchemeBurningHours))) ||
        !ReadAll(ar, {&m_luminairePrice, &m_lampPrice, &m_lampLife, &m_relampingCost, &m_poleCost1,
                      &m_poleCost2, &m_cableCost}))
        return 0;
    if (m_lanes < 1 || m_lanes > kMaxRoadLanes || !IsPositive(m_lampLife))
        return 0;
    if (!IsDesignLength(m_width, false) || !IsDesignLength(m_reserveWidth, false) ||
        !IsDesignLength(m_height, false) || !IsDesignLength(m_spacing, true) ||
        !IsDesignLength(std::fabs(m_overhang), false))
        return 0;
    return ResolveReference(ar, rTableId, m_rTable) && ResolveReference(ar, lumTypeId, m_lumType);
}

int16_t CRoadScheme::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (!ar.WriteShort(&m_roadType) || !WriteAll(ar, {&m_reserveWidth, &m_width}) ||
        !ar.WriteShort(&m_lanes) || !ar.WriteReference(m_rTable) || !ar.WriteFloat(&m_q0) ||
        !WriteLumTypeReference(ar, m_lumType) || !ar.WriteShort(&m_arrangement) ||
        !WriteAll(ar, {&m_height, &m_spacing, &m_overhang, &m_tilt}) ||
        !ar.WriteShort(&m_levelSelector) || !ar.WriteShort(&m_computed))
        return 0;
    if (!ar.WriteFloats(m_luminance.data(), 5) || !ar.WriteVector3D(&m_observerPosition) ||
        !ar.WriteFloats(m_observerValues.data(), kMaxRoadLanes) ||
        !ar.WriteVector3Ds(m_observerPositions.data(), kMaxRoadLanes) ||
        !ar.WriteFloat(&m_lowestObserverValue) || !ar.WriteVector3D(&m_lowestObserverPosition) ||
        !ar.WriteFloat(&m_ti) || !ar.WriteVector3D(&m_tiPosition) || !ar.WriteFloat(&m_g) ||
        !ar.WriteVector3D(&m_gPosition))
        return 0;
    if (!ar.WriteFloats(m_horizontal.data(), 5) || !ar.WriteFloats(m_vertical.data(), 5) ||
        !ar.WriteFloats(m_semiCylindrical.data(), 5) ||
        !ar.WriteFloats(m_hemispherical.data(), 5) ||
        !WriteAll(ar, {&m_surroundLeft, &m_surroundRight}) ||
        !ar.WriteFloats(m_leftStrip.data(), 2) || !ar.WriteFloats(m_rightStrip.data(), 2))
        return 0;
    if (!WriteAll(ar, {&m_i70, &m_i80, &m_i85, &m_i90}) ||
        !WriteAll(ar, {&m_energyPrice, &m_depreciationYears, &m_interestRate, &m_burningHours,
                       &m_luminairePrice, &m_lampPrice, &m_lampLife, &m_relampingCost, &m_poleCost1,
                       &m_poleCost2, &m_cableCost}))
        return 0;
    return !m_rTable || m_rTable->Write(ar);
}
