//-----------------------------------------------------------------------------
// A road scheme: one design variant of a road (cross-section, surface,
// luminaire type, arrangement and mounting), the results of its last
// computation, its requirement checks and its finance figures per kilometre.
// It refers to an R-table and a luminaire type and owns neither.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>

#include "base/list_object.h"
#include "base/numbers.h"
#include "base/obj_archive.h"
#include "base/vector.h"
#include "road/lum_type_ref.h"

class CRoadProfile;
class CRequirementSet;
class CRTable;

// Road types: the application-field type of the generated road.
constexpr int16_t kRoadSingleCarriageway = 6;
constexpr int16_t kRoadDualCarriageway = 7;

// Arrangements of the luminaires.
constexpr int16_t kArrangeLowEdge = 0;
constexpr int16_t kArrangeHighEdge = 1;
constexpr int16_t kArrangeOpposite = 2;
constexpr int16_t kArrangeStaggered = 3;
constexpr int16_t kArrangeTwinCentral = 4;
constexpr int16_t kArrangeOppositeAndTwinCentral = 5;
constexpr int16_t kArrangeCentral = 6;

// Observer slots, one per lane: a scheme has at most six lanes.
constexpr int16_t kMaxRoadLanes = 6;
// The longest design length of a scheme, metres: the scheme sheet and the
// lists of design values end here for the road's width and reserve and the
// luminaires' height, spacing and overhang (either way for the overhang).
// The road generator's grid counts follow from the width and the spacing.
constexpr float kMaxRoadDesignM = 500.0f;
// A result or figure that is not computed or not given.
constexpr float kNoRoadValue = -1.0f;
// The finance values the schemes sheet takes and a stored scheme holds. A
// new scheme takes its energy price, depreciation period, interest rate
// and burning hours from the defaults (an older project's schemes from the
// project), and the road generator hands them on to the project's cost
// parameters and switching mode: they keep to the bounds of those records
// (the sheet takes prices below kMaxSchemeEnergyPrice).
constexpr float kMaxSchemeEnergyPrice = 100000.0f;
constexpr float kMinSchemeDepreciationYears = 1.0f;
constexpr float kMaxSchemeDepreciationYears = 50.0f;
constexpr float kMaxSchemeInterestRate = 1000.0f;
constexpr float kMaxSchemeBurningHours = 8784.0f;
// The other prices and costs of the schemes sheet (luminaire and lamp
// price, relamping, poles, cable), the energy price as it shows it, and
// the lamp life in years.
constexpr float kMaxSchemePrice = 99999.99f;
constexpr float kMinSchemeLampLife = 0.01f;
constexpr float kMaxSchemeLampLife = 99.99f;
// The luminaires' tilt, either way: the sheet and the design lists take
// degrees, a scheme holds radians.
constexpr float kMaxSchemeTiltDeg = 180.0f;
constexpr float kMaxSchemeTiltRad = static_cast<float>(kMaxSchemeTiltDeg * kRadPerDeg);
// The lengths the sheet takes: its reserve from 0, width, height and
// spacing from the least, the overhang either way, up to the longest.
constexpr float kMinSchemeEnteredM = 0.01f;
constexpr float kMaxSchemeEnteredM = 499.99f;

// Five statistics of a calculation, in this order.
using RoadStats = std::array<float, 5>;
constexpr int kStatAverage = 0;
constexpr int kStatMinimum = 1;
constexpr int kStatMaximum = 2;
constexpr int kStatMinOverMax = 3;
constexpr int kStatMinOverAverage = 4;

// floor(x × 100 + 0.5) × 0.01: money and figures rounded to hundredths.
double RoundToHundredth(double x);

// Whether a stored result is a figure to show. A uniformity whose average
// or maximum is 0 (a road or strip without light) is 0, a figure; a
// surround ratio whose inner half has no light is kept as the largest
// float, as the requirement checks judge it, and the reports and the
// schemes editor show it as missing, as they show a result that is no
// finite number (a damaged file).
// The average, minimum and maximum: finite, the minimum not above the
// maximum (without a point the minimum is 3.4028235e38, the maximum
// −3.4028235e38).
bool HasRoadStatistics(const RoadStats& stats);
// Statistic k (kStatAverage to kStatMinOverAverage): the first three as
// HasRoadStatistics, a quotient also finite itself, and 0 when its divisor
// is 0.
bool HasRoadStatistic(const RoadStats& stats, int k);
// Figure k of a surround strip's average (0) and minimum / average (1).
bool HasStripFigure(const std::array<float, 2>& strip, int k);
// Any other result (a lengthwise uniformity, TI, G, an intensity): finite.
bool IsRoadFigure(float value);

class CRoadScheme {
public:
    static constexpr int16_t kArchiveTag = 8503;

    CRoadScheme() = default;

    // --- design; every setter clears the computed flag when the value changes
    int16_t GetRoadType() const { return m_roadType; }
    void SetRoadType(int16_t type) { Change(m_roadType, type); }
    float GetReserveWidth() const { return m_reserveWidth; }
    void SetReserveWidth(float widthM) { Change(m_reserveWidth, widthM); }
    float GetWidth() const { return m_width; }
    void SetWidth(float widthM) { Change(m_width, widthM); }
    int16_t GetLanes() const { return m_lanes; }
    void SetLanes(int16_t lanes) { Change(m_lanes, lanes); }
    float GetQ0() const { return m_q0; }
    void SetQ0(float q0) { Change(m_q0, q0); }
    int16_t GetArrangement() const { return m_arrangement; }
    void SetArrangement(int16_t arrangement) { Change(m_arrangement, arrangement); }
    float GetHeight() const { return m_height; }
    void SetHeight(float heightM) { Change(m_height, heightM); }
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacingM) { Change(m_spacing, spacingM); }
    float GetOverhang() const { return m_overhang; }
    void SetOverhang(float overhangM) { Change(m_overhang, overhangM); }
    // Radians.
    float GetTilt() const { return m_tilt; }
    void SetTilt(float tiltRad) { Change(m_tilt, tiltRad); }
    // These two always clear the computed flag.
    CRTable* GetRTable() const { return m_rTable; }
    void SetRTable(CRTable* table) { m_rTable = table, m_computed = 0; }
    CLumType* GetLumType() const { return m_lumType; }
    void SetLumType(CLumType* type) { m_lumType = type, m_computed = 0; }

    // 0: every requirement uses level 1, otherwise level 2.
    int16_t GetLevelSelector() const { return m_levelSelector; }
    void SetLevelSelector(int16_t selector) { m_levelSelector = selector; }
    int16_t GetComputed() const { return m_computed; }
    void SetComputed(int16_t computed) { m_computed = computed; }

    // --- results of the last computation
    const RoadStats& GetLuminanceResults() const { return m_luminance; }
    const CVector3D& GetObserverPosition() const { return m_observerPosition; }
    // Value and position of observer slot i (0..5); -1 and the origin for a bad slot.
    float GetObserverValue(int i) const;
    bool HasObserverValue(int i) const { return GetObserverValue(i) != kNoRoadValue; }
    CVector3D GetObserverPositionOf(int i) const;
    float GetLowestObserverValue() const { return m_lowestObserverValue; }
    bool HasLowestObserverValue() const { return m_lowestObserverValue != kNoRoadValue; }
    const CVector3D& GetLowestObserverPosition() const { return m_lowestObserverPosition; }
    float GetTI() const { return m_ti; }
    bool HasTI() const { return m_ti != kNoRoadValue; }
    const CVector3D& GetTIPosition() const { return m_tiPosition; }
    float GetG() const { return m_g; }
    bool HasG() const { return m_g != kNoRoadValue; }
    const CVector3D& GetGPosition() const { return m_gPosition; }
    const RoadStats& GetHorizontalResults() const { return m_horizontal; }
    const RoadStats& GetVerticalResults() const { return m_vertical; }
    const RoadStats& GetSemiCylindricalResults() const { return m_semiCylindrical; }
    const RoadStats& GetHemisphericalResults() const { return m_hemispherical; }
    float GetLeftSurroundRatio() const { return m_surroundLeft; }
    float GetRightSurroundRatio() const { return m_surroundRight; }
    // Whether a surround ratio is a figure: finite and not the largest
    // float that stands for an inner half without light.
    bool HasLeftSurroundRatio() const { return IsSurroundRatio(m_surroundLeft); }
    bool HasRightSurroundRatio() const { return IsSurroundRatio(m_surroundRight); }
    // Average and minimum / average of a surround strip.
    const std::array<float, 2>& GetLeftStripResults() const { return m_leftStrip; }
    const std::array<float, 2>& GetRightStripResults() const { return m_rightStrip; }
    float GetI70() const { return m_i70; }
    float GetI80() const { return m_i80; }
    float GetI85() const { return m_i85; }
    float GetI90() const { return m_i90; }

    // Results taken from the calculations by the road layer; values are
    // copied unrounded, -1 marks a value the calculation does not have.
    void TakeLuminanceResults(const RoadStats& stats, const CVector3D& observerPosition);
    void TakeObserverResult(int i, float value, const CVector3D& position);
    void TakeLowestObserver(float value, const CVector3D& position);
    void TakeTI(float value, const CVector3D& position);
    void TakeG(float value, const CVector3D& position);
    void TakeHorizontalResults(const RoadStats& stats) { m_horizontal = stats; }
    void TakeVerticalResults(const RoadStats& stats) { m_vertical = stats; }
    void TakeSemiCylindricalResults(const RoadStats& stats) { m_semiCylindrical = stats; }
    void TakeHemisphericalResults(const RoadStats& stats) { m_hemispherical = stats; }
    void TakeLeftStripResults(float average, float minOverAverage);
    void TakeRightStripResults(float average, float minOverAverage);
    // From the halves ratio h of the surround grids (second half over first
    // half): left 1 / h (the largest float for h = 0), right h itself.
    void TakeLeftSurroundRatio(double halvesRatio);
    void TakeRightSurroundRatio(double halvesRatio);
    void SetI70(float cdPerKlm) { m_i70 = cdPerKlm; }
    void SetI80(float cdPerKlm) { m_i80 = cdPerKlm; }
    void SetI85(float cdPerKlm) { m_i85 = cdPerKlm; }
    void SetI90(float cdPerKlm) { m_i90 = cdPerKlm; }

    // --- requirement checks: 1 met, 0 not. Usage 0 passes everything; an
    // uncomputed scheme fails; then each entry in turn.
    int16_t CheckLuminance(const CRoadProfile& profile) const;
    int16_t CheckHorizontal(const CRoadProfile& profile) const;
    int16_t CheckVertical(const CRoadProfile& profile) const;
    int16_t CheckSemiCylindrical(const CRoadProfile& profile) const;
    int16_t CheckHemispherical(const CRoadProfile& profile) const;
    int16_t CheckLeftStrip(const CRoadProfile& profile) const;
    int16_t CheckRightStrip(const CRoadProfile& profile) const;
    int16_t CheckLeftSurroundRatio(const CRoadProfile& profile) const;
    int16_t CheckRightSurroundRatio(const CRoadProfile& profile) const;
    int16_t CheckI70(const CRoadProfile& profile) const;
    int16_t CheckI80(const CRoadProfile& profile) const;
    int16_t CheckI85(const CRoadProfile& profile) const;
    int16_t CheckI90(const CRoadProfile& profile) const;

    // --- finance values, set without touching the computed flag
    float GetEnergyPrice() const { return m_energyPrice; }
    void SetEnergyPrice(float price) { m_energyPrice = price; }
    float GetDepreciationYears() const { return m_depreciationYears; }
    void SetDepreciationYears(float years) { m_depreciationYears = years; }
    // Percent per year.
    float GetInterestRate() const { return m_interestRate; }
    void SetInterestRate(float percent) { m_interestRate = percent; }
    float GetBurningHours() const { return m_burningHours; }
    void SetBurningHours(float hoursPerYear) { m_burningHours = hoursPerYear; }
    float GetLuminairePrice() const { return m_luminairePrice; }
    void SetLuminairePrice(float price) { m_luminairePrice = price; }
    float GetLampPrice() const { return m_lampPrice; }
    void SetLampPrice(float price) { m_lampPrice = price; }
    // Years between lamp replacements.
    float GetLampLife() const { return m_lampLife; }
    void SetLampLife(float years) { m_lampLife = years; }
    float GetRelampingCost() const { return m_relampingCost; }
    void SetRelampingCost(float cost) { m_relampingCost = cost; }
    float GetPoleCost1() const { return m_poleCost1; }
    void SetPoleCost1(float cost) { m_poleCost1 = cost; }
    float GetPoleCost2() const { return m_poleCost2; }
    void SetPoleCost2(float cost) { m_poleCost2 = cost; }
    float GetCableCost() const { return m_cableCost; }
    void SetCableCost(float costPerKm) { m_cableCost = costPerKm; }

    // --- finance figures per kilometre of road. Each is -1 when it cannot be
    // given: a spacing, depreciation period or lamp life that is not
    // positive, an unknown lamp count (-1) or an unknown power (-1). The
    // caller reads the lamp count and the power consumption (W) from the
    // luminaire type's photometric data set.
    double LumsPerKm() const;
    int16_t PoleRows() const;
    double PolesPerKm() const;
    double InstallationPerKm() const;
    double InvestmentPerKm(int16_t lampCount) const;
    // q / (1 - (1 + q)^-years) with q the interest rate / 100; 1 / years
    // without interest.
    double AnnuityFactor() const;
    double CapitalPerKm() const;
    double EnergyPerKm(float powerW) const;
    double LampsPerKm(int16_t lampCount) const;
    double RelampingPerKm() const;
    double AnnualCostPerKm(int16_t lampCount, float powerW) const;

    // Archive record: 8501..8503 are read, 8503 is written. The tilt and the
    // finance values are held within the sheet's ranges; results no
    // computation gives read as not computed.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    template <class T> void Change(T& field, T value) {
        if (field != value) {
            field = value;
            m_computed = 0;
        }
    }
    static bool IsSurroundRatio(float ratio);
    // The common rule of the checks: usage, computed flag, then the entries.
    int16_t CheckEntries(const CRoadProfile& profile, int first, const float* values,
                         int count) const;
    bool Meets(const CRequirementSet& set, int entry, float value) const;
    // As Meets, judging a missing value (-1) by the check flag alone.
    bool MeetsOrMissing(const CRequirementSet& set, int entry, float value) const;
    [[nodiscard]] int16_t ReadFinance(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t ReadResults(CObjArchive& ar, int16_t tag);
    // Whether a computation could have given the results read; light a hair
    // below 0 from an older file is lifted to 0 on the way.
    bool LiftResults();
    // The results of a new scheme.
    void ClearResults();

    int16_t m_roadType = kRoadSingleCarriageway;
    float m_reserveWidth = 1.0f;
    float m_width = 7.5f;
    int16_t m_lanes = 2;
    CRTable* m_rTable = nullptr;
    float m_q0 = 0.0f;
    CLumType* m_lumType = nullptr;
    int16_t m_arrangement = kArrangeLowEdge;
    float m_height = 10.0f;
    float m_spacing = 30.0f;
    float m_overhang = 0.0f;
    float m_tilt = 0.0f;
    int16_t m_levelSelector = 0;
    int16_t m_computed = 0;

    RoadStats m_luminance{};
    CVector3D m_observerPosition;
    std::array<float, kMaxRoadLanes> m_observerValues{};
    std::array<CVector3D, kMaxRoadLanes> m_observerPositions{};
    float m_lowestObserverValue = 0.0f;
    CVector3D m_lowestObserverPosition;
    float m_ti = kNoRoadValue;
    CVector3D m_tiPosition;
    float m_g = kNoRoadValue;
    CVector3D m_gPosition;
    RoadStats m_horizontal{};
    RoadStats m_vertical{};
    RoadStats m_semiCylindrical{};
    RoadStats m_hemispherical{};
    float m_surroundLeft = 0.0f;
    float m_surroundRight = 0.0f;
    std::array<float, 2> m_leftStrip{};
    std::array<float, 2> m_rightStrip{};
    float m_i70 = 0.0f;
    float m_i80 = 0.0f;
    float m_i85 = 0.0f;
    float m_i90 = 0.0f;

    float m_energyPrice = 0.0f;
    float m_depreciationYears = 1.0f;
    float m_interestRate = 0.0f;
    float m_burningHours = 0.0f;
    float m_luminairePrice = 0.0f;
    float m_lampPrice = 0.0f;
    float m_lampLife = 2.0f;
    float m_relampingCost = 0.0f;
    float m_poleCost1 = 0.0f;
    float m_poleCost2 = 0.0f;
    float m_cableCost = 0.0f;
};

// The project's road schemes; the project owns them.
class CListRoadScheme : public CListObject<CRoadScheme, 8500> {};
