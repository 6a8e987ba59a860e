//-----------------------------------------------------------------------------
// Road schemes: results, requirement checks, finance figures per kilometre
// and the archive record.
//-----------------------------------------------------------------------------
#include "road/road_scheme.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/numeric.h"
#include "photometry/r_table.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"

namespace {

// Record versions: 8501 lacks the first four finance values, 8501 and 8502
// lack I85.
constexpr int16_t kTagNoFinance = 8501;
// The tags are compared by order, not for equality: 8502 lies above kTagNoFinance and so has the
// finance values, but does not lie above this one and so has no I85.
constexpr int16_t kTagNoI85 = 8502;
// Metres in a kilometre.
constexpr double kMetresPerKm = 1000.0;
// W·h to kW·h.
constexpr double kKiloPerUnit = 0.001;
// Percent to a fraction.
constexpr double kPerPercent = 0.01;

// False for 0 and for NaN, so a divisor tested with it can be used without a further check.
bool IsPositive(float v) {
    return v > 0.0f;
}

// How far above 1 a uniformity over an average may lie: the average of
// equal values rounded below them.
constexpr float kUniformityRoundOff = 1e-5f;

// A design length from 0 (above 0 when strictly) to the longest.
bool IsDesignLength(float v, bool strictly) {
    // NaN fails both comparisons and is therefore no design length.
    return (strictly ? v > 0.0f : v >= 0.0f) && v <= kMaxRoadDesignM;
}

// Reads or writes float fields in record order.
int16_t ReadAll(CObjArchive& ar, std::initializer_list<float*> fields) {
    // Stops at the first failure; the fields before it have already been overwritten.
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
    // Halves go up, towards plus infinity: 0.125 becomes floor(13.0) * 0.01 = 0.13, and -0.125
    // becomes floor(-12.0) * 0.01 = -0.12. Amounts below 0.005 become 0, which matters where the
    // result is a divisor.
    return std::floor(x * 100.0 + 0.5) * 0.01;
}

bool IsRoadFigure(float value) {
    return std::isfinite(value);
}

bool HasRoadStatistics(const RoadStats& stats) {
    const float minimum = stats[kStatMinimum], maximum = stats[kStatMaximum];
    // A minimum above the maximum marks statistics over no point. Finite numbers alone do not show
    // that there was anything to measure.
    return IsRoadFigure(stats[kStatAverage]) && IsRoadFigure(minimum) && IsRoadFigure(maximum) &&
           minimum <= maximum;
}

namespace {

// A quotient as the computation gives it: finite, and 0 when its divisor
// is 0.
bool IsQuotient(float quotient, float divisor) {
    // With a divisor of 0, a quotient of 0 is accepted and 0.3 is not.
    return IsRoadFigure(quotient) && (divisor != 0.0f || quotient == 0.0f);
}

} // namespace

bool HasRoadStatistic(const RoadStats& stats, int k) {
    // A single figure counts only when the whole set does: a good average is still refused if the
    // minimum lies above the maximum. The two quotients must also agree with their own divisors.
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
    // The average at place 0 is the divisor of the uniformity at place 1; a k other than 0 or 1
    // gives false.
    return k == 0 || (k == 1 && IsQuotient(strip[1], strip[0]));
}

float CRoadScheme::GetObserverValue(int i) const {
    // An index outside the lane slots reads as a missing value, the same number that
    // MeetsOrMissing looks for.
    return (i >= 0 && i < kMaxRoadLanes) ? m_observerValues[static_cast<size_t>(i)] : kNoRoadValue;
}

CVector3D CRoadScheme::GetObserverPositionOf(int i) const {
    return (i >= 0 && i < kMaxRoadLanes) ? m_observerPositions[static_cast<size_t>(i)]
                                         : CVector3D();
}

void CRoadScheme::TakeLuminanceResults(const RoadStats& stats, const CVector3D& observerPosition) {
    // Like the other Take methods, this leaves m_computed alone. Until that flag is set,
    // CheckEntries goes on failing the scheme whatever results have been stored.
    m_luminance = stats;
    m_observerPosition = observerPosition;
}

void CRoadScheme::TakeObserverResult(int i, float value, const CVector3D& position) {
    // A result for a lane without a slot is dropped; writing it would run past both arrays.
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
    // The average comes first because CheckEntries pairs the places with entries 31 and 32 in that
    // order.
    m_leftStrip = {average, minOverAverage};
}

void CRoadScheme::TakeRightStripResults(float average, float minOverAverage) {
    m_rightStrip = {average, minOverAverage};
}

void CRoadScheme::TakeLeftSurroundRatio(double halvesRatio) {
    // The left side stores the reciprocal of the given ratio: 0.8 becomes 1.25. A ratio of 0 would
    // divide to infinity, which IsRoadFigure refuses, so the largest float stands in for it.
    m_surroundLeft = halvesRatio == 0.0 ? FLT_MAX : static_cast<float>(1.0 / halvesRatio);
}

void CRoadScheme::TakeRightSurroundRatio(double halvesRatio) {
    // Unlike on the left side, the ratio is stored the way it comes, so 0 stays 0.
    m_surroundRight = static_cast<float>(halvesRatio);
}

bool CRoadScheme::IsSurroundRatio(float ratio) {
    // FLT_MAX is a finite number and gets through IsRoadFigure, so it has to be excluded by name.
    return IsRoadFigure(ratio) && ratio != FLT_MAX;
}

// --- requirement checks -------------------------------------------------

bool CRoadScheme::Meets(const CRequirementSet& set, int entry, float value) const {
    return set.GetEntry(entry).Passes(value, m_levelSelector);
}

bool CRoadScheme::MeetsOrMissing(const CRequirementSet& set, int entry, float value) const {
    // A missing value must not reach the comparison: -1 would satisfy a requirement such as "less
    // than 10". It passes only when the entry's check flag is off, even if calculate is off,
    // whereas a real value also passes when calculate is off.
    return value == kNoRoadValue ? set.GetEntry(entry).PassesWithoutValue()
                                 : Meets(set, entry, value);
}

int16_t CRoadScheme::CheckEntries(const CRoadProfile& profile, int first, const float* values,
                                  int count) const {
    // The order of the two tests matters. Without requirements even a scheme that was never
    // computed passes; with them an uncomputed scheme fails, though no entry may be set to be
    // checked.
    if (profile.GetRequirementsUsage() == kRequirementsNone)
        return 1;
    if (!m_computed)
        return 0;
    // Value k belongs to entry first + k. For the horizontal group, which starts at 9, value 3
    // (minimum over maximum) is held against entry 12.
    for (int k = 0; k < count; ++k)
        if (!Meets(profile.GetRequirementSet(), first + k, values[k]))
            return 0;
    return 1;
}

int16_t CRoadScheme::CheckLuminance(const CRoadProfile& profile) const {
    if (!CheckEntries(profile, kReqLuminance, m_luminance.data(), 5))
        return 0;
    // CheckEntries gives 1 both for met requirements and for no requirements. Without this second
    // test a profile that demands nothing could still fail on the observer, TI or G entries below.
    if (profile.GetRequirementsUsage() == kRequirementsNone)
        return 1;
    const CRequirementSet& set = profile.GetRequirementSet();
    // One observer per lane; the slots bound the count whatever the lanes say.
    const int observers = set.GetSingleObserver() ? 1 : std::clamp<int>(m_lanes, 0, kMaxRoadLanes);
    // One entry judges the lanes one after another, and the first that misses it fails the scheme.
    // With three lanes slots 0 to 2 are tested; with the single-observer flag only slot 0 is.
    for (int i = 0; i < observers; ++i)
        if (!MeetsOrMissing(set, kReqEachObserver, m_observerValues[static_cast<size_t>(i)]))
            return 0;
    return MeetsOrMissing(set, kReqLowestObserver, m_lowestObserverValue) &&
           MeetsOrMissing(set, kReqTI, m_ti) && MeetsOrMissing(set, kReqG, m_g);
}

int16_t CRoadScheme::CheckHorizontal(const CRoadProfile& profile) const {
    // The statistics array has the same five places in the same order as its requirement group, so
    // it can be handed over whole. The three checks that follow work the same way.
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
    // A lone figure is passed as an array of one. The FLT_MAX of a side without inner light is
    // compared like an ordinary number here and so meets a "greater" requirement.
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
    // The per-kilometre figures that divide by the spacing start here; the negative result for an
    // unusable spacing is passed on by the methods that build on it.
    if (!IsPositive(m_spacing))
        return kNoRoadValue;
    // At 40 m spacing this gives 25 luminaires, 50 for the opposite and twin central arrangements,
    // and 100 for the two combined. Staggered takes the default of one per spacing, although
    // PoleRows counts two rows for it.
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

// InstallationPerKm multiplies the cable cost by this, so a staggered road pays for two cables
// while its poles number one per spacing.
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
    // Twin central carries two luminaires on a pole. The combined arrangement has four luminaires
    // on three poles per spacing: at 40 m, 100 luminaires stand on 0.75 * 100 = 75 poles.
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
    // Cable is charged per row and both pole costs per pole. Opposite at 40 m with cable at 1000
    // and pole costs of 300 and 200 gives 2 * 1000 + 50 * 500 = 27000.
    return RoundToHundredth(PoleRows() * static_cast<double>(m_cableCost) +
                            poles *
                                (RoundToHundredth(m_poleCost1) + RoundToHundredth(m_poleCost2)));
}

double CRoadScheme::InvestmentPerKm(int16_t lampCount) const {
    const double installation = InstallationPerKm();
    if (installation < 0.0 || lampCount < 0)
        return kNoRoadValue;
    // A known installation cost implies a usable spacing, so LumsPerKm needs no test of its own
    // here. Continuing the example with a luminaire at 150 and two lamps at 10: 27000 + 50 * (150
    // + 20) = 35500.
    return RoundToHundredth(installation +
                            LumsPerKm() * (RoundToHundredth(m_luminairePrice) +
                                           lampCount * RoundToHundredth(m_lampPrice)));
}

double CRoadScheme::AnnuityFactor() const {
    if (!IsPositive(m_depreciationYears))
        return kNoRoadValue;
    // At a rate of 0 the formula below would become 0 / 0. Repayment is then an equal share per
    // year, 0.1 over 10 years.
    if (m_interestRate <= 0.0f)
        return 1.0 / m_depreciationYears;
    const double q = m_interestRate * kPerPercent;
    // The yearly share that pays back 1 with interest. At 5 % over 10 years: 0.05 / (1 - 1.05^-10)
    // = 0.05 / 0.3861, about 0.1295.
    return q / (1.0 - std::pow(1.0 / (1.0 + q), static_cast<double>(m_depreciationYears)));
}

double CRoadScheme::CapitalPerKm() const {
    const double installation = InstallationPerKm();
    const double annuity = AnnuityFactor();
    if (installation < 0.0 || annuity < 0.0)
        return kNoRoadValue;
    // Lamps are left out, unlike in InvestmentPerKm, because LampsPerKm charges them as a yearly
    // cost and AnnualCostPerKm adds the two. In the example, at rate 0 over 10 years: (27000 + 50
    // * 150) * 0.1 = 3450.
    return RoundToHundredth((installation + LumsPerKm() * RoundToHundredth(m_luminairePrice)) *
                            annuity);
}

double CRoadScheme::EnergyPerKm(float powerW) const {
    const double lums = LumsPerKm();
    // A power that is no number is not known either.
    if (lums < 0.0 || !(powerW >= 0.0f))
        return kNoRoadValue;
    // The power is per luminaire and in watts, so the last factor turns watt-hours into
    // kilowatt-hours. 50 luminaires at 100 W, 4000 hours and a price of 0.20 cost 4000 a year.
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
    // The price of a full set of lamps spread over their life in years: 50 luminaires with 2 lamps
    // at 10 and a life of 4 years give 1000 / 4 = 250 a year.
    return RoundToHundredth(lums * lampCount * RoundToHundredth(m_lampPrice) / life);
}

double CRoadScheme::RelampingPerKm() const {
    const double lums = LumsPerKm();
    const double life = RoundToHundredth(m_lampLife);
    if (lums < 0.0 || !(life > 0.0))
        return kNoRoadValue;
    // The relamping cost applies per luminaire and not per lamp, which is why no lamp count is
    // taken: 50 * 20 / 4 = 250.
    return RoundToHundredth(lums * RoundToHundredth(m_relampingCost) / life);
}

double CRoadScheme::AnnualCostPerKm(int16_t lampCount, float powerW) const {
    const double parts[] = {LampsPerKm(lampCount), RelampingPerKm(), EnergyPerKm(powerW),
                            CapitalPerKm()};
    double sum = 0.0;
    for (double part : parts) {
        // One unknown part makes the total unknown. Adding its negative marker would instead give
        // a plausible sum that is too low.
        if (part < 0.0)
            return kNoRoadValue;
        sum += part;
    }
    // The parts are already rounded, so the total agrees with the figures listed beside it; this
    // last step clears the residue of adding them. The example comes to 250 + 250 + 4000 + 3450 =
    // 7950.
    return RoundToHundredth(sum);
}

// --- archive record -----------------------------------------------------

// Record: design fields with the R-table and luminaire-type ids, the
// results, the finance values, then the R-table's record (when not written
// before). The luminaire type's record is the project's to write, before
// the schemes. Spacing and the lanes are divisors and indices, and the road
// generator lays its grids and rows out from the design lengths: values
// outside their ranges (NaN included) fail the read, as a design that
// would otherwise change. Q0, the tilt and the finance values are held
// within the sheet's ranges (the depreciation period and lamp life are
// divisors from above 0); results no computation could give, or those of
// a Q0 or tilt the scheme no longer has, read as not computed. Every held
// value is noted with the archive.
int16_t CRoadScheme::Read(CObjArchive& ar, int16_t tag) {
    // The tag arrives from the caller, so the archive must already stand behind the object header
    // that Write puts in front.
    if (tag < kTagNoFinance || tag > kArchiveTag)
        return 0;
    int32_t rTableId = 0, lumTypeId = 0;
    // Q0 goes into a local first, so that the stored number can still be compared with the clamped
    // one further down.
    float storedQ0 = 0.0f;
    bool tiltHeld = false;
    if (!ar.ReadShort(&m_roadType) || !ReadAll(ar, {&m_reserveWidth, &m_width}) ||
        !ar.ReadShort(&m_lanes) || !ar.ReadLong(&rTableId) || !ar.ReadFloat(&storedQ0) ||
        !ar.ReadLong(&lumTypeId) || !ar.ReadShort(&m_arrangement) ||
        !ReadAll(ar, {&m_height, &m_spacing, &m_overhang}) ||
        !ar.ReadFloatHeld(&m_tilt, -kMaxSchemeTiltRad, kMaxSchemeTiltRad, tiltHeld) ||
        !ar.ReadShort(&m_levelSelector) || !ar.ReadShort(&m_computed) || !ReadResults(ar, tag))
        return 0;
    bool energyHeld = false, yearsHeld = false, rateHeld = false, hoursHeld = false;
    // Six amounts share priceHeld, the two prices and the four costs in the loop below, and so
    // lead to one note between them.
    bool priceHeld = false, lifeHeld = false;
    // For an 8501 record the first four finance values are skipped and keep what the scheme held
    // before.
    if ((tag > kTagNoFinance &&
         (!ar.ReadFloatHeld(&m_energyPrice, 0.0f, kMaxSchemeEnergyPrice, energyHeld) ||
          !ar.ReadFloatHeld(&m_depreciationYears, kMinSchemeDepreciationYears,
                            kMaxSchemeDepreciationYears, yearsHeld) ||
          !ar.ReadFloatHeld(&m_interestRate, 0.0f, kMaxSchemeInterestRate, rateHeld) ||
          !ar.ReadFloatHeld(&m_burningHours, 0.0f, kMaxSchemeBurningHours, hoursHeld))) ||
        !ar.ReadFloatHeld(&m_luminairePrice, 0.0f, kMaxSchemePrice, priceHeld) ||
        !ar.ReadFloatHeld(&m_lampPrice, 0.0f, kMaxSchemePrice, priceHeld) ||
        !ar.ReadFloatHeld(&m_lampLife, kMinSchemeLampLife, kMaxSchemeLampLife, lifeHeld))
        return 0;
    for (float* cost : {&m_relampingCost, &m_poleCost1, &m_poleCost2, &m_cableCost})
        if (!ar.ReadFloatHeld(cost, 0.0f, kMaxSchemePrice, priceHeld))
            return 0;
    ar.NoteReadChange(this, "road_scheme.energy_price", energyHeld);
    ar.NoteReadChange(this, "road_scheme.depreciation_years", yearsHeld);
    ar.NoteReadChange(this, "road_scheme.interest_rate", rateHeld);
    ar.NoteReadChange(this, "road_scheme.burning_hours", hoursHeld);
    ar.NoteReadChange(this, "road_scheme.price", priceHeld);
    ar.NoteReadChange(this, "road_scheme.lamp_life", lifeHeld);
    if (m_lanes < 1 || m_lanes > kMaxRoadLanes)
        return 0;
    // Widths and height may be 0, but the spacing may not. The overhang may point either way, so
    // its size is what counts.
    if (!IsDesignLength(m_width, false) || !IsDesignLength(m_reserveWidth, false) ||
        !IsDesignLength(m_height, false) || !IsDesignLength(m_spacing, true) ||
        !IsDesignLength(std::fabs(m_overhang), false))
        return 0;
    m_q0 = ClampReadValue(storedQ0, 0.0f, static_cast<float>(kMaxRTableQ0));
    // A stored NaN is unequal to whatever the clamp returns and therefore counts as held.
    const bool q0Held = m_q0 != storedQ0;
    ar.NoteReadChange(this, "road_scheme.q0", q0Held);
    ar.NoteReadChange(this, "road_scheme.tilt", tiltHeld);
    // Its results are the scheme's own: they read as not computed here.
    if (q0Held || tiltHeld)
        m_computed = 0;
    // Runs whatever the computed flag says, so impossible numbers are cleared even from a scheme
    // stored as not computed.
    if (!LiftResults()) {
        ClearResults();
        m_computed = 0;
    }
    // The R-table's record comes after the scheme's last field, so the ids read near the start are
    // resolved at the very end.
    return ResolveReference(ar, rTableId, m_rTable) && ResolveReference(ar, lumTypeId, m_lumType);
}

// The results as stored, the points where they were found included,
// judged afterwards (LiftResults).
int16_t CRoadScheme::ReadResults(CObjArchive& ar, int16_t tag) {
    // Raw reading keeps a strange number from failing the whole scheme, whose design may be sound.
    // In records up to 8502 the I85 step is skipped without consuming anything, and I90 follows
    // I80 directly.
    return ar.ReadFloatsAsStored(m_luminance.data(), 5) &&
           ar.ReadVector3DAsStored(&m_observerPosition) &&
           ar.ReadFloatsAsStored(m_observerValues.data(), kMaxRoadLanes) &&
           ar.ReadVector3DsAsStored(m_observerPositions.data(), kMaxRoadLanes) &&
           ar.ReadFloatAsStored(&m_lowestObserverValue) &&
           ar.ReadVector3DAsStored(&m_lowestObserverPosition) && ar.ReadFloatAsStored(&m_ti) &&
           ar.ReadVector3DAsStored(&m_tiPosition) && ar.ReadFloatAsStored(&m_g) &&
           ar.ReadVector3DAsStored(&m_gPosition) && ar.ReadFloatsAsStored(m_horizontal.data(), 5) &&
           ar.ReadFloatsAsStored(m_vertical.data(), 5) &&
           ar.ReadFloatsAsStored(m_semiCylindrical.data(), 5) &&
           ar.ReadFloatsAsStored(m_hemispherical.data(), 5) &&
           ar.ReadFloatAsStored(&m_surroundLeft) && ar.ReadFloatAsStored(&m_surroundRight) &&
           ar.ReadFloatsAsStored(m_leftStrip.data(), 2) &&
           ar.ReadFloatsAsStored(m_rightStrip.data(), 2) && ar.ReadFloatAsStored(&m_i70) &&
           ar.ReadFloatAsStored(&m_i80) && (tag <= kTagNoI85 || ar.ReadFloatAsStored(&m_i85)) &&
           ar.ReadFloatAsStored(&m_i90);
}

namespace {

// A uniformity (a minimum over an average or a maximum) from 0 to 1, with
// the average's round-off above; a hair below 0 from an older file's light
// reads as 0.
bool LiftUniformity(float& u) {
    u = WithoutRoundOff(u, LightRoundOff(&u, 1));
    // With the allowance of 0.00001 a uniformity of 1.000005 is possible and 1.001 is not. NaN
    // fails both comparisons.
    return u >= 0.0f && u <= 1.0f + kUniformityRoundOff;
}

// Light from 0 up, as the statistics of one calculation.
bool LiftLight(float* values, size_t count) {
    // The tolerance is taken from the values together, before the loop changes them, so one
    // calculation is judged by one measure.
    const float roundOff = LightRoundOff(values, count);
    bool possible = true;
    for (size_t i = 0; i < count; ++i) {
        values[i] = WithoutRoundOff(values[i], roundOff);
        possible = possible && values[i] >= 0.0f;
    }
    return possible;
}

// Statistics over no point (the minimum above the maximum, as a grid
// without included points gives them) are shown as missing whatever they
// hold; otherwise light from 0 up and uniformities from 0 to 1.
bool LiftStats(RoadStats& stats) {
    if (!std::all_of(stats.begin(), stats.end(), IsRoadFigure))
        return false;
    // The order of the tests matters: statistics over no point return here before their odd
    // minimum and maximum could be judged as light and spoil the scheme's other results.
    if (!HasRoadStatistics(stats))
        return true;
    // Average, minimum and maximum are amounts of light; the two quotients behind them have their
    // own bounds and are handled singly.
    bool possible = LiftLight(stats.data(), 3);
    for (const int k : {kStatMinOverMax, kStatMinOverAverage})
        possible = LiftUniformity(stats[static_cast<size_t>(k)]) && possible;
    return possible;
}

// A lengthwise uniformity: from 0 to 1, or not computed.
bool IsLengthwiseOrNone(float u) {
    // No round-off is allowed above 1 here, unlike in LiftUniformity.
    return u == kNoRoadValue || (u >= 0.0f && u <= 1.0f);
}

// TI and intensities: from 0 up, or not computed.
bool IsFigureOrNone(float v) {
    // Infinity passes the test for 0 and up, so the finite test is needed as well.
    return v == kNoRoadValue || (v >= 0.0f && IsRoadFigure(v));
}

} // namespace

bool CRoadScheme::LiftResults() {
    bool possible = true;
    // The lifting call stands before "&& possible", so the remaining statistics are still adjusted
    // after one has failed. From the observer values on nothing is modified, and the order is
    // reversed to skip needless tests.
    for (RoadStats* stats :
         {&m_luminance, &m_horizontal, &m_vertical, &m_semiCylindrical, &m_hemispherical})
        possible = LiftStats(*stats) && possible;
    for (std::array<float, 2>* strip : {&m_leftStrip, &m_rightStrip})
        possible = IsRoadFigure((*strip)[0]) && IsRoadFigure((*strip)[1]) &&
                   LiftLight(strip->data(), 1) && LiftUniformity((*strip)[1]) && possible;
    possible = possible &&
               std::all_of(m_observerValues.begin(), m_observerValues.end(), IsLengthwiseOrNone);
    possible = possible && IsLengthwiseOrNone(m_lowestObserverValue);
    // A surround ratio of an inner half without light is the largest float.
    for (const float ratio : {m_surroundLeft, m_surroundRight})
        possible = possible && ratio >= 0.0f && IsRoadFigure(ratio);
    for (const float v : {m_ti, m_i70, m_i80, m_i85, m_i90})
        possible = possible && IsFigureOrNone(v);
    for (const CVector3D& p :
         {m_observerPosition, m_lowestObserverPosition, m_tiPosition, m_gPosition})
        possible = possible && IsStoredPoint(p);
    possible = possible &&
               std::all_of(m_observerPositions.begin(), m_observerPositions.end(), IsStoredPoint);
    // G has no lower bound here and need only be finite.
    return possible && IsRoadFigure(m_g);
}

void CRoadScheme::ClearResults() {
    // Taking the values from a new scheme keeps the defaults in one place. Design, finance and
    // m_computed stay as they are, so the caller resets the flag itself. A result field missing
    // from this list would survive a failed LiftResults.
    const CRoadScheme fresh;
    m_luminance = fresh.m_luminance;
    m_observerPosition = fresh.m_observerPosition;
    m_observerValues = fresh.m_observerValues;
    m_observerPositions = fresh.m_observerPositions;
    m_lowestObserverValue = fresh.m_lowestObserverValue;
    m_lowestObserverPosition = fresh.m_lowestObserverPosition;
    m_ti = fresh.m_ti;
    m_tiPosition = fresh.m_tiPosition;
    m_g = fresh.m_g;
    m_gPosition = fresh.m_gPosition;
    m_horizontal = fresh.m_horizontal;
    m_vertical = fresh.m_vertical;
    m_semiCylindrical = fresh.m_semiCylindrical;
    m_hemispherical = fresh.m_hemispherical;
    m_surroundLeft = fresh.m_surroundLeft;
    m_surroundRight = fresh.m_surroundRight;
    m_leftStrip = fresh.m_leftStrip;
    m_rightStrip = fresh.m_rightStrip;
    m_i70 = fresh.m_i70;
    m_i80 = fresh.m_i80;
    m_i85 = fresh.m_i85;
    m_i90 = fresh.m_i90;
}

int16_t CRoadScheme::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // The scheme is already in the archive, which counts as success.
    if (written)
        return 1;
    // Fields are found by position alone, so a change of order here needs the same change in Read
    // and ReadResults, and a new field needs a new tag.
    if (!ar.WriteShort(&m_roadType) || !WriteAll(ar, {&m_reserveWidth, &m_width}) ||
        !ar.WriteShort(&m_lanes) || !ar.WriteReference(m_rTable) || !ar.WriteFloat(&m_q0) ||
        !WriteLumTypeReference(ar, m_lumType) || !ar.WriteShort(&m_arrangement) ||
        !WriteAll(ar, {&m_height, &m_spacing, &m_overhang, &m_tilt}) ||
        !ar.WriteShort(&m_levelSelector) || !ar.WriteShort(&m_computed))
        return 0;
    // Results are written even when m_computed is 0, which keeps the layout the same for every
    // scheme.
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
    // I85 stands between I80 and I90 in this record, whereas the requirement set keeps it last, as
    // entry 38.
    if (!WriteAll(ar, {&m_i70, &m_i80, &m_i85, &m_i90}) ||
        !WriteAll(ar, {&m_energyPrice, &m_depreciationYears, &m_interestRate, &m_burningHours,
                       &m_luminairePrice, &m_lampPrice, &m_lampLife, &m_relampingCost, &m_poleCost1,
                       &m_poleCost2, &m_cableCost}))
        return 0;
    // A scheme without an R-table is complete at this point.
    return !m_rTable || m_rTable->Write(ar);
}
