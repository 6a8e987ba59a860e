// Road schemes: setters and the computed flag, requirement checks, finance
// figures per kilometre against hand calculations, and the records of every
// version with the checks of untrusted values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "photometry/r_table.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road/tests/road_test_util.h"

TEST(RoadScheme, NewScheme) {
    const CRoadScheme s;
    EXPECT_EQ(s.GetRoadType(), kRoadSingleCarriageway);
    EXPECT_EQ(s.GetReserveWidth(), 1.0f);
    EXPECT_EQ(s.GetWidth(), 7.5f);
    EXPECT_EQ(s.GetLanes(), 2);
    EXPECT_EQ(s.GetRTable(), nullptr);
    EXPECT_EQ(s.GetLumType(), nullptr);
    EXPECT_EQ(s.GetHeight(), 10.0f);
    EXPECT_EQ(s.GetSpacing(), 30.0f);
    EXPECT_EQ(s.GetComputed(), 0);
    EXPECT_FALSE(s.HasTI());
    EXPECT_FALSE(s.HasG());
    EXPECT_TRUE(s.HasObserverValue(0));
    EXPECT_TRUE(s.HasLowestObserverValue());
    EXPECT_EQ(s.GetDepreciationYears(), 1.0f);
    EXPECT_EQ(s.GetLampLife(), 2.0f);
    EXPECT_EQ(s.GetEnergyPrice(), 0.0f);
}

namespace {

struct SetterCase {
    const char* name;
    std::function<void(CRoadScheme&)> sameValue; // null: the setter always clears
    std::function<void(CRoadScheme&)> newValue;
    bool clears;
    friend void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }
};

const SetterCase kSetterCases[] = {
    {"road_type", [](CRoadScheme& s) { s.SetRoadType(6); },
     [](CRoadScheme& s) { s.SetRoadType(7); }, true},
    {"reserve_width", [](CRoadScheme& s) { s.SetReserveWidth(1.0f); },
     [](CRoadScheme& s) { s.SetReserveWidth(2.0f); }, true},
    {"width", [](CRoadScheme& s) { s.SetWidth(7.5f); }, [](CRoadScheme& s) { s.SetWidth(7.0f); },
     true},
    {"lanes", [](CRoadScheme& s) { s.SetLanes(2); }, [](CRoadScheme& s) { s.SetLanes(3); }, true},
    {"q0", [](CRoadScheme& s) { s.SetQ0(0.0f); }, [](CRoadScheme& s) { s.SetQ0(0.07f); }, true},
    {"arrangement", [](CRoadScheme& s) { s.SetArrangement(0); },
     [](CRoadScheme& s) { s.SetArrangement(2); }, true},
    {"height", [](CRoadScheme& s) { s.SetHeight(10.0f); },
     [](CRoadScheme& s) { s.SetHeight(12.0f); }, true},
    {"spacing", [](CRoadScheme& s) { s.SetSpacing(30.0f); },
     [](CRoadScheme& s) { s.SetSpacing(35.0f); }, true},
    {"overhang", [](CRoadScheme& s) { s.SetOverhang(0.0f); },
     [](CRoadScheme& s) { s.SetOverhang(1.0f); }, true},
    {"tilt", [](CRoadScheme& s) { s.SetTilt(0.0f); }, [](CRoadScheme& s) { s.SetTilt(0.1f); },
     true},
    {"r_table_always", nullptr, [](CRoadScheme& s) { s.SetRTable(nullptr); }, true},
    {"lum_type_always", nullptr, [](CRoadScheme& s) { s.SetLumType(nullptr); }, true},
    {"level_selector_never", nullptr, [](CRoadScheme& s) { s.SetLevelSelector(1); }, false},
    {"interest_never", nullptr, [](CRoadScheme& s) { s.SetInterestRate(4.0f); }, false},
    {"lamp_life_never", nullptr, [](CRoadScheme& s) { s.SetLampLife(4.0f); }, false},
};

class RoadSchemeSetter : public ::testing::TestWithParam<SetterCase> {};

} // namespace

TEST_P(RoadSchemeSetter, ClearsTheComputedFlagOnChange) {
    CRoadScheme s;
    s.SetComputed(1);
    if (GetParam().sameValue) {
        GetParam().sameValue(s);
        EXPECT_EQ(s.GetComputed(), 1) << "an unchanged value keeps the results";
    }
    GetParam().newValue(s);
    EXPECT_EQ(s.GetComputed(), GetParam().clears ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(RoadScheme, RoadSchemeSetter, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoadSchemeResults, SurroundRatiosFromTheHalvesRatio) {
    CRoadScheme s;
    s.TakeLeftSurroundRatio(0.0);
    EXPECT_EQ(s.GetLeftSurroundRatio(), FLT_MAX);
    s.TakeLeftSurroundRatio(0.8);
    EXPECT_FLOAT_EQ(s.GetLeftSurroundRatio(), 1.25f);
    s.TakeRightSurroundRatio(0.8);
    EXPECT_FLOAT_EQ(s.GetRightSurroundRatio(), 0.8f);
}

// --- requirement checks -------------------------------------------------

namespace {

// A computed scheme whose results all lie at 10 (observers and intensities
// included), and a profile whose one wanted entry asks for more than 5.
CRoadScheme ComputedScheme() {
    CRoadScheme s;
    const RoadStats tens = {10, 10, 10, 10, 10};
    s.TakeLuminanceResults(tens, CVector3D());
    for (int i = 0; i < kMaxRoadLanes; ++i)
        s.TakeObserverResult(i, 10, CVector3D());
    s.TakeLowestObserver(10, CVector3D());
    s.TakeTI(10, CVector3D());
    s.TakeG(10, CVector3D());
    s.TakeHorizontalResults(tens);
    s.TakeVerticalResults(tens);
    s.TakeSemiCylindricalResults(tens);
    s.TakeHemisphericalResults(tens);
    s.TakeLeftSurroundRatio(0.1);
    s.TakeRightSurroundRatio(10);
    s.TakeLeftStripResults(10, 10);
    s.TakeRightStripResults(10, 10);
    s.SetI70(10), s.SetI80(10), s.SetI85(10), s.SetI90(10);
    s.SetComputed(1);
    return s;
}

CRoadProfile ProfileWanting(int entry, float level1 = 5.0f, float level2 = 5.0f) {
    CRoadProfile p;
    p.SetRequirementsUsage(kRequirementsDualLevel);
    p.GetRequirementSet().SetEntry(entry, 1, 1, kCompareGreater, level1, level2);
    return p;
}

using Check = int16_t (CRoadScheme::*)(const CRoadProfile&) const;

struct CheckCase {
    const char* name;
    Check check;
    std::vector<int> entries;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

const CheckCase kCheckCases[] = {
    {"luminance", &CRoadScheme::CheckLuminance, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"horizontal", &CRoadScheme::CheckHorizontal, {9, 10, 11, 12, 13}},
    {"vertical", &CRoadScheme::CheckVertical, {14, 15, 16, 17, 18}},
    {"semi_cylindrical", &CRoadScheme::CheckSemiCylindrical, {19, 20, 21, 22, 23}},
    {"hemispherical", &CRoadScheme::CheckHemispherical, {24, 25, 26, 27, 28}},
    {"surround_left", &CRoadScheme::CheckLeftSurroundRatio, {29}},
    {"surround_right", &CRoadScheme::CheckRightSurroundRatio, {30}},
    {"left_strip", &CRoadScheme::CheckLeftStrip, {31, 32}},
    {"right_strip", &CRoadScheme::CheckRightStrip, {33, 34}},
    {"i70", &CRoadScheme::CheckI70, {35}},
    {"i80", &CRoadScheme::CheckI80, {36}},
    {"i90_is_entry_37", &CRoadScheme::CheckI90, {37}},
    {"i85_is_entry_38", &CRoadScheme::CheckI85, {38}},
};

class RoadSchemeCheck : public ::testing::TestWithParam<CheckCase> {};

} // namespace

TEST_P(RoadSchemeCheck, JudgesItsOwnEntriesOnly) {
    const CheckCase& c = GetParam();
    const CRoadScheme s = ComputedScheme();
    for (int entry = 0; entry < kRequirementCount; ++entry) {
        const bool own = std::find(c.entries.begin(), c.entries.end(), entry) != c.entries.end();
        // The level 20 fails the value 10 only where the check reads the entry.
        EXPECT_EQ((s.*c.check)(ProfileWanting(entry, 20, 20)), own ? 0 : 1) << "entry " << entry;
        EXPECT_EQ((s.*c.check)(ProfileWanting(entry, 5, 5)), 1) << "entry " << entry;
    }
    // Usage 0 passes even a scheme never computed; otherwise it fails.
    CRoadProfile none = ProfileWanting(c.entries.front(), 20, 20);
    none.SetRequirementsUsage(kRequirementsNone);
    EXPECT_EQ((CRoadScheme().*c.check)(none), 1);
    EXPECT_EQ((CRoadScheme().*c.check)(ProfileWanting(c.entries.front(), 5, 5)), 0);
}

INSTANTIATE_TEST_SUITE_P(RoadScheme, RoadSchemeCheck, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoadSchemeCheckLuminance, LevelSelectorChoosesLevel2) {
    CRoadScheme s = ComputedScheme();
    const CRoadProfile p = ProfileWanting(kReqLuminance, 5, 20);
    EXPECT_EQ(s.CheckLuminance(p), 1);
    s.SetLevelSelector(1);
    EXPECT_EQ(s.CheckLuminance(p), 0);
}

TEST(RoadSchemeCheckLuminance, ObserversPerLaneOrOnlyTheFirst) {
    CRoadScheme s = ComputedScheme();
    s.SetLanes(4);
    s.SetComputed(1);
    s.TakeObserverResult(3, 1, CVector3D()); // lane 4 fails
    s.TakeObserverResult(4, 1, CVector3D()); // no fifth lane: not judged
    CRoadProfile p = ProfileWanting(kReqEachObserver);
    EXPECT_EQ(s.CheckLuminance(p), 0);
    p.GetRequirementSet().SetSingleObserver(1);
    EXPECT_EQ(s.CheckLuminance(p), 1);
    s.TakeObserverResult(3, 10, CVector3D());
    p.GetRequirementSet().SetSingleObserver(0);
    EXPECT_EQ(s.CheckLuminance(p), 1);
    // More lanes than observer slots reads no slot beyond the sixth.
    s.SetLanes(9);
    s.SetComputed(1);
    EXPECT_EQ(s.CheckLuminance(p), 0);
}

TEST(RoadSchemeCheckLuminance, MissingValuesFailOnlyWhenChecked) {
    const int entries[] = {kReqEachObserver, kReqLowestObserver, kReqTI, kReqG};
    for (int entry : entries) {
        CRoadScheme s = ComputedScheme();
        s.TakeObserverResult(1, kNoRoadValue, CVector3D());
        s.TakeLowestObserver(kNoRoadValue, CVector3D());
        s.TakeTI(kNoRoadValue, CVector3D());
        s.TakeG(kNoRoadValue, CVector3D());
        // Any level: the missing value fails with the check flag set.
        CRoadProfile p = ProfileWanting(entry, -100, -100);
        EXPECT_EQ(s.CheckLuminance(p), 0) << entry;
        p.GetRequirementSet().SetEntry(entry, 1, 0, kCompareGreater, 100, 100);
        EXPECT_EQ(s.CheckLuminance(p), 1) << entry;
    }
}

// Figures to show: the uniformities of a road without light are 0; a
// surround ratio without a divisor, statistics without a point, a quotient
// its divisor of 0 could not give and values that are no finite number are
// none.
TEST(RoadSchemeResults, WhatIsAFigure) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct StatsCase {
        const char* name;
        RoadStats stats;
        std::array<bool, 5> figures;
    } const statsCases[] = {
        {"lit", {2.0f, 1.0f, 4.0f, 0.25f, 0.5f}, {true, true, true, true, true}},
        {"without light", {0, 0, 0, 0, 0}, {true, true, true, true, true}},
        {"quotients of a divisor 0", {0, 0, 0, 0.5f, 0.7f}, {true, true, true, false, false}},
        {"minimum 0", {2.0f, 0.0f, 4.0f, 0.0f, 0.0f}, {true, true, true, true, true}},
        {"without a point", {0, FLT_MAX, -FLT_MAX, -1, 0}, {false, false, false, false, false}},
        {"infinite average", {inf, 1, 4, 0.25f, 0}, {false, false, false, false, false}},
        {"quotient NaN", {2, 1, 4, nan, 0.5f}, {true, true, true, false, true}},
    };
    for (const StatsCase& c : statsCases)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(HasRoadStatistic(c.stats, k), c.figures[static_cast<size_t>(k)])
                << c.name << " " << k;
    EXPECT_FALSE(HasRoadStatistic(statsCases[0].stats, 5));

    struct StripCase {
        std::array<float, 2> strip;
        bool average, ratio;
    } const stripCases[] = {
        {{3.0f, 0.5f}, true, true},  {{0.0f, 0.0f}, true, true}, {{0.0f, 0.5f}, true, false},
        {{nan, 0.5f}, false, false}, {{3.0f, inf}, true, false},
    };
    for (const StripCase& c : stripCases) {
        EXPECT_EQ(HasStripFigure(c.strip, 0), c.average) << c.strip[0] << " " << c.strip[1];
        EXPECT_EQ(HasStripFigure(c.strip, 1), c.ratio) << c.strip[0] << " " << c.strip[1];
    }

    // Halves ratios as the calculation gives them: 0 for a left grid whose
    // inner (second) half is dark, the largest float for a right grid whose
    // inner (first) half is, 1 for both halves dark.
    struct RatioCase {
        double halves;
        bool left, right;
    } const ratioCases[] = {
        {0.8, true, true}, {0.0, false, true},  {FLT_MAX, true, false},
        {1.0, true, true}, {nan, false, false},
    };
    for (const RatioCase& c : ratioCases) {
        CRoadScheme s;
        s.TakeLeftSurroundRatio(c.halves);
        s.TakeRightSurroundRatio(c.halves);
        EXPECT_EQ(s.HasLeftSurroundRatio(), c.left) << c.halves;
        EXPECT_EQ(s.HasRightSurroundRatio(), c.right) << c.halves;
    }

    // The checks judge what is stored: the largest float is above any
    // level, the 0 of a road without light below one.
    CRoadScheme dark;
    dark.TakeLeftSurroundRatio(0.0);
    dark.TakeLuminanceResults({0, 0, 0, 0, 0}, CVector3D());
    dark.SetComputed(1);
    EXPECT_EQ(dark.CheckLeftSurroundRatio(ProfileWanting(kReqSurroundRatioLeft, 1e30f, 1e30f)), 1);
    EXPECT_EQ(dark.CheckLuminance(ProfileWanting(kReqLuminance + 4, -1.0f, -1.0f)), 1);
    EXPECT_EQ(dark.CheckLuminance(ProfileWanting(kReqLuminance + 4, 0.0f, 0.0f)), 0);

    // A lengthwise uniformity, TI, G: any finite value.
    EXPECT_TRUE(IsRoadFigure(0.0f));
    EXPECT_FALSE(IsRoadFigure(nan));
    EXPECT_TRUE(IsRoadFigure(-1.0f));
    EXPECT_FALSE(IsRoadFigure(-inf));
}

// --- finance per kilometre ----------------------------------------------

namespace {

// Opposite rows every 40 m: 2000 / 40 = 50 luminaires and 50 poles per km
// in 2 rows.
CRoadScheme FinanceScheme() {
    CRoadScheme s;
    s.SetArrangement(kArrangeOpposite);
    s.SetSpacing(40);
    s.SetCableCost(5000);
    s.SetPoleCost1(800);
    s.SetPoleCost2(150.5f);
    s.SetLuminairePrice(350);
    s.SetLampPrice(25.5f);
    s.SetEnergyPrice(0.12f);
    s.SetBurningHours(4000);
    s.SetLampLife(3);
    s.SetRelampingCost(12);
    s.SetInterestRate(5);
    s.SetDepreciationYears(20);
    return s;
}

// Sums of money to the cent.
constexpr double kMoneyTolerance = 1e-6;

} // namespace

TEST(RoadSchemeFinance, WorkedExample) {
    const CRoadScheme s = FinanceScheme();
    const int16_t lamps = 2;
    const float powerW = 150.5f;
    EXPECT_DOUBLE_EQ(s.LumsPerKm(), 50.0);
    EXPECT_EQ(s.PoleRows(), 2);
    EXPECT_DOUBLE_EQ(s.PolesPerKm(), 50.0);
    // 2 × 5000 + 50 × (800 + 150.50)
    EXPECT_NEAR(s.InstallationPerKm(), 57525.0, kMoneyTolerance);
    // 57525 + 50 × (350 + 2 × 25.50)
    EXPECT_NEAR(s.InvestmentPerKm(lamps), 77575.0, kMoneyTolerance);
    // q = 0.05: a = 0.05 / (1 − 1.05^−20) = 0.0802425872
    EXPECT_NEAR(s.AnnuityFactor(), 0.0802425872, 1e-10);
    // (57525 + 50 × 350) × a = 6020.2001 → 6020.20
    EXPECT_NEAR(s.CapitalPerKm(), 6020.20, kMoneyTolerance);
    // 50 × 0.12 × 4000 × 150.50 × 0.001
    EXPECT_NEAR(s.EnergyPerKm(powerW), 3612.0, kMoneyTolerance);
    // 50 × 2 × 25.50 / 3 and 50 × 12 / 3
    EXPECT_NEAR(s.LampsPerKm(lamps), 850.0, kMoneyTolerance);
    EXPECT_NEAR(s.RelampingPerKm(), 200.0, kMoneyTolerance);
    EXPECT_NEAR(s.AnnualCostPerKm(lamps, powerW), 850 + 200 + 3612 + 6020.20, kMoneyTolerance);
}

TEST(RoadSchemeFinance, NoInterestDepreciatesLinearly) {
    CRoadScheme s = FinanceScheme();
    s.SetInterestRate(0);
    EXPECT_DOUBLE_EQ(s.AnnuityFactor(), 1.0 / 20);
    // 75025 / 20
    EXPECT_NEAR(s.CapitalPerKm(), 3751.25, kMoneyTolerance);
    s.SetInterestRate(-2);
    EXPECT_DOUBLE_EQ(s.AnnuityFactor(), 1.0 / 20);
}

TEST(RoadSchemeFinance, PricesAreRoundedToTheCentFirst) {
    CRoadScheme s = FinanceScheme();
    s.SetLuminairePrice(349.996f); // rounds to 350.00
    s.SetLampPrice(25.504f);       // rounds to 25.50
    EXPECT_NEAR(s.InvestmentPerKm(2), 77575.0, kMoneyTolerance);
}

TEST(RoadSchemeFinance, LuminairesPolesAndRowsPerArrangement) {
    // Spacing 25 m: 40 luminaires per km and row.
    struct Row {
        int16_t arrangement;
        double lums;
        int16_t rows;
        double poles;
    };
    const Row rows[] = {{0, 40, 1, 40}, {1, 40, 1, 40},   {2, 80, 2, 80}, {3, 40, 2, 40},
                        {4, 80, 1, 40}, {5, 160, 3, 120}, {6, 40, 1, 40}};
    for (const Row& r : rows) {
        CRoadScheme s;
        s.SetSpacing(25);
        s.SetArrangement(r.arrangement);
        EXPECT_DOUBLE_EQ(s.LumsPerKm(), r.lums) << r.arrangement;
        EXPECT_EQ(s.PoleRows(), r.rows) << r.arrangement;
        EXPECT_DOUBLE_EQ(s.PolesPerKm(), r.poles) << r.arrangement;
    }
}

TEST(RoadSchemeFinance, UnknownFiguresAreMinusOne) {
    const CRoadScheme s = FinanceScheme();
    // An unknown lamp count leaves the lamp figures unknown, never negative sums.
    EXPECT_EQ(s.InvestmentPerKm(-1), kNoRoadValue);
    EXPECT_EQ(s.LampsPerKm(-1), kNoRoadValue);
    EXPECT_EQ(s.AnnualCostPerKm(-1, 100), kNoRoadValue);
    EXPECT_NEAR(s.CapitalPerKm(), 6020.20, kMoneyTolerance);
    // An unknown power.
    EXPECT_EQ(s.EnergyPerKm(-1), kNoRoadValue);
    EXPECT_EQ(s.AnnualCostPerKm(2, -1), kNoRoadValue);
    // Divisors that are not positive.
    CRoadScheme noSpacing = s;
    noSpacing.SetSpacing(0);
    EXPECT_EQ(noSpacing.LumsPerKm(), kNoRoadValue);
    EXPECT_EQ(noSpacing.InvestmentPerKm(2), kNoRoadValue);
    EXPECT_EQ(noSpacing.AnnualCostPerKm(2, 100), kNoRoadValue);
    CRoadScheme noYears = s;
    noYears.SetDepreciationYears(0);
    EXPECT_EQ(noYears.CapitalPerKm(), kNoRoadValue);
    CRoadScheme shortLife = s;
    shortLife.SetLampLife(0.004f); // rounds to 0.00 years
    EXPECT_EQ(shortLife.LampsPerKm(2), kNoRoadValue);
    EXPECT_EQ(shortLife.RelampingPerKm(), kNoRoadValue);
}

// --- records ------------------------------------------------------------

namespace {

// Field values of a scheme record; the ones older versions lack hold the
// values of a new scheme.
struct SchemeRecord {
    int16_t tag = 8503;
    int32_t id = 1;
    int32_t rTableId = 0;
    int32_t lumTypeId = 0;
    int16_t lanes = 3;
    float q0 = 0.07f;
    float reserve = 2.5f, width = 8.25f;
    float height = 12.0f, spacing = 32.5f, overhang = 1.5f;
    float years = 20.0f;
    float lampLife = 4.0f;
    float i85 = 55.0f;
    float energy = 0.12f, interest = 4.5f, hours = 4100.0f;
    float tilt = 0.1f, lampPrice = 25.5f;
    // Results to write in place of the numbered ones, by their number.
    std::map<int, float> results;
};

// Whether the k-th result (counted from 1 in record order, the observers'
// positions included) is a uniformity: those lie from 0 to 1.
bool IsUniformityPlace(int k) {
    if (k == 4 || k == 5 || (k >= 9 && k <= 14) || k == 33 || k == 68 || k == 70)
        return true;
    return k >= 45 && k <= 64 && (k - 45) % 5 >= 3;
}

// Results are k = 1, 2, 3... in record order (a uniformity k / 100), so
// every field is distinct.
Bytes SchemeBytes(const SchemeRecord& r) {
    RawBytes b;
    int k = 0;
    auto next = [&]() {
        ++k;
        const auto given = r.results.find(k);
        if (given != r.results.end())
            return given->second;
        return IsUniformityPlace(k) ? static_cast<float>(k) / 100.0f : static_cast<float>(k);
    };
    // Components in order: the order in which arguments are evaluated is not fixed.
    auto nextVec = [&]() {
        const float x = next(), y = next(), z = next();
        b.Vec(x, y, z);
    };
    b.Record(r.id, r.tag)
        .Short(kRoadDualCarriageway)
        .Float(r.reserve)
        .Float(r.width)
        .Short(r.lanes);
    b.Long(r.rTableId).Float(r.q0).Long(r.lumTypeId);
    b.Short(kArrangeStaggered).Float(r.height).Float(r.spacing).Float(r.overhang).Float(r.tilt);
    b.Short(1).Short(1);
    for (int i = 0; i < 5; ++i)
        b.Float(next());
    nextVec();
    for (int i = 0; i < 6; ++i)
        b.Float(next());
    for (int i = 0; i < 6; ++i)
        nextVec();
    for (int i = 0; i < 3; ++i) { // lowest observer, TI, G
        b.Float(next());
        nextVec();
    }
    for (int i = 0; i < 20 + 2 + 4; ++i)
        b.Float(next());
    b.Float(300).Float(100);
    if (r.tag >= 8503)
        b.Float(r.i85);
    b.Float(10);
    if (r.tag >= 8502)
        b.Float(r.energy).Float(r.years).Float(r.interest).Float(r.hours);
    b.Float(350)
        .Float(r.lampPrice)
        .Float(r.lampLife)
        .Float(12)
        .Float(800)
        .Float(150.5f)
        .Float(5000);
    return b.Get();
}

// The scheme a record reads as, owned; null when the read fails, leaves the
// scheme unclaimed or leaves bytes over.
std::unique_ptr<CRoadScheme> ReadScheme(const SchemeRecord& r) {
    ImageReader reader(SchemeBytes(r));
    auto* s = static_cast<CRoadScheme*>(reader.Archive().ReadObject(1, 8500));
    if (s == nullptr || !reader.Archive().Claim(s))
        return nullptr;
    std::unique_ptr<CRoadScheme> owned(s);
    return reader.AtEnd() ? std::move(owned) : nullptr;
}

// The record of version v written back as the current one.
SchemeRecord AsCurrent(SchemeRecord r) {
    if (r.tag < 8503)
        r.i85 = 0.0f;
    if (r.tag < 8502)
        r.energy = 0, r.years = 1, r.interest = 0, r.hours = 0;
    r.tag = 8503;
    return r;
}

void ExpectFields(const CRoadScheme& s, const SchemeRecord& r) {
    EXPECT_EQ(s.GetRoadType(), kRoadDualCarriageway);
    EXPECT_EQ(s.GetReserveWidth(), 2.5f);
    EXPECT_EQ(s.GetWidth(), 8.25f);
    EXPECT_EQ(s.GetLanes(), r.lanes);
    EXPECT_EQ(s.GetQ0(), 0.07f);
    EXPECT_EQ(s.GetArrangement(), kArrangeStaggered);
    EXPECT_EQ(s.GetSpacing(), r.spacing);
    EXPECT_EQ(s.GetTilt(), r.tilt);
    EXPECT_EQ(s.GetLevelSelector(), 1);
    EXPECT_EQ(s.GetComputed(), 1);
    // Spot checks along the numbered results.
    EXPECT_EQ(s.GetLuminanceResults()[kStatMinOverAverage], 0.05f);
    EXPECT_EQ(s.GetObserverPosition().z, 8.0f);
    EXPECT_EQ(s.GetObserverValue(5), 0.14f);
    EXPECT_EQ(s.GetObserverPositionOf(5).x, 30.0f);
    EXPECT_EQ(s.GetLowestObserverValue(), 0.33f);
    EXPECT_EQ(s.GetTI(), 37.0f);
    EXPECT_EQ(s.GetGPosition().z, 44.0f);
    EXPECT_EQ(s.GetHorizontalResults()[0], 45.0f);
    EXPECT_EQ(s.GetHemisphericalResults()[4], 0.64f);
    EXPECT_EQ(s.GetLeftSurroundRatio(), 65.0f);
    EXPECT_EQ(s.GetRightSurroundRatio(), 66.0f);
    EXPECT_EQ(s.GetRightStripResults()[1], 0.70f);
    EXPECT_EQ(s.GetI70(), 300.0f);
    EXPECT_EQ(s.GetI80(), 100.0f);
    EXPECT_EQ(s.GetI90(), 10.0f);
    const SchemeRecord c = AsCurrent(r);
    EXPECT_EQ(s.GetI85(), c.i85);
    EXPECT_EQ(s.GetEnergyPrice(), c.energy);
    EXPECT_EQ(s.GetDepreciationYears(), c.years);
    EXPECT_EQ(s.GetInterestRate(), c.interest);
    EXPECT_EQ(s.GetBurningHours(), c.hours);
    EXPECT_EQ(s.GetLuminairePrice(), 350.0f);
    EXPECT_EQ(s.GetLampLife(), r.lampLife);
    EXPECT_EQ(s.GetCableCost(), 5000.0f);
}

class RoadSchemeRecordVersion : public ::testing::TestWithParam<int16_t> {};

} // namespace

TEST_P(RoadSchemeRecordVersion, ReadsAndWritesBackAsCurrent) {
    SchemeRecord r;
    r.tag = GetParam();
    const std::unique_ptr<CRoadScheme> s = ReadScheme(r);
    ASSERT_NE(s, nullptr);
    ExpectFields(*s, r);
    ImageWriter w;
    ASSERT_TRUE(s->Write(w.Archive()));
    EXPECT_EQ(w.Image(), SchemeBytes(AsCurrent(r)));
}

INSTANTIATE_TEST_SUITE_P(RoadScheme, RoadSchemeRecordVersion, ::testing::Values(8501, 8502, 8503),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

TEST(RoadSchemeRecord, ReferencesResolveAndTheRTableIsWrittenOnce) {
    // The project writes the luminaire type first (id 1); the scheme (id 2)
    // carries the R-table's record (id 3), met there for the first time.
    SchemeRecord r;
    r.id = 2, r.rTableId = 3, r.lumTypeId = 1;
    RawBytes table;
    table.Record(3, 7402).Text("R2", 25).Float(0.07f).Short(2).Short(2).Long(1).Long(1).Long(1);
    table.Double(0).Double(1).Double(0).Double(1).Pad(4).Short(10).Short(20).Short(30).Short(40);
    RawBytes typeRecord;
    const Bytes image =
        AppendLumType(typeRecord, 1, "T5").Append(SchemeBytes(r)).Append(table.Get()).Get();

    ImageReader reader(image);
    CObjArchive& ar = reader.Archive();
    auto* type = static_cast<CLumType*>(ar.ReadObject(1, CLumType::kArchiveTag));
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(ar.Claim(type));
    std::unique_ptr<CLumType> ownedType(type);
    auto* s = static_cast<CRoadScheme*>(ar.ReadObject(2, 8500));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(ar.Claim(s));
    std::unique_ptr<CRoadScheme> owned(s);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(s->GetLumType(), type);
    ASSERT_NE(s->GetRTable(), nullptr);
    EXPECT_EQ(s->GetRTable()->GetName(), "R2");
    // The scheme does not own its R-table; here the test does.
    ASSERT_TRUE(ar.Claim(s->GetRTable()));
    std::unique_ptr<CRTable> ownedTable(s->GetRTable());

    ImageWriter w;
    ASSERT_TRUE(type->Write(w.Archive()));
    ASSERT_TRUE(s->Write(w.Archive()));
    EXPECT_EQ(w.Image(), image);
    // A second scheme on the same table carries its id only.
    CRoadScheme other;
    other.SetRTable(s->GetRTable());
    const int32_t before = w.Archive().GetLength();
    ASSERT_TRUE(other.Write(w.Archive()));
    EXPECT_EQ(w.Archive().GetLength() - before, static_cast<int32_t>(SchemeBytes(r).size()));
}

TEST(RoadSchemeRecord, ALuminaireTypeNotWrittenBeforeFailsTheWrite) {
    CLumType type;
    CRoadScheme s;
    s.SetLumType(&type);
    ImageWriter w;
    EXPECT_FALSE(s.Write(w.Archive()));
    ImageWriter after;
    ASSERT_TRUE(type.Write(after.Archive()));
    EXPECT_TRUE(s.Write(after.Archive()));
}

namespace {

struct BadSchemeCase {
    const char* name;
    std::function<void(SchemeRecord&)> change;
    friend void PrintTo(const BadSchemeCase& c, std::ostream* os) { *os << c.name; }
};

const BadSchemeCase kBadSchemes[] = {
    {"spacing_0", [](SchemeRecord& r) { r.spacing = 0; }},
    {"spacing_negative", [](SchemeRecord& r) { r.spacing = -30; }},
    {"spacing_not_a_number", [](SchemeRecord& r) { r.spacing = std::nanf(""); }},
    // The design lengths end at 500 m, as the scheme sheet's do.
    {"spacing_beyond_500", [](SchemeRecord& r) { r.spacing = 500.01f; }},
    {"spacing_infinite", [](SchemeRecord& r) { r.spacing = HUGE_VALF; }},
    {"width_beyond_500", [](SchemeRecord& r) { r.width = 1e6f; }},
    {"width_negative", [](SchemeRecord& r) { r.width = -5; }},
    {"width_not_a_number", [](SchemeRecord& r) { r.width = std::nanf(""); }},
    {"reserve_beyond_500", [](SchemeRecord& r) { r.reserve = 3.1e38f; }},
    {"height_negative", [](SchemeRecord& r) { r.height = -1; }},
    {"overhang_beyond_minus_500", [](SchemeRecord& r) { r.overhang = -600; }},
    {"overhang_not_a_number", [](SchemeRecord& r) { r.overhang = std::nanf(""); }},
    {"tilt_not_a_number", [](SchemeRecord& r) { r.tilt = std::nanf(""); }},
    {"lamp_price_not_a_number", [](SchemeRecord& r) { r.lampPrice = std::nanf(""); }},
    {"q0_not_a_number", [](SchemeRecord& r) { r.q0 = std::nanf(""); }},
    {"lanes_0", [](SchemeRecord& r) { r.lanes = 0; }},
    {"lanes_7", [](SchemeRecord& r) { r.lanes = 7; }},
    {"tag_8500", [](SchemeRecord& r) { r.tag = 8500; }},
    {"tag_8504", [](SchemeRecord& r) { r.tag = 8504; }},
    {"r_table_id_without_record", [](SchemeRecord& r) { r.rTableId = 9; }},
    {"lum_type_id_naming_the_scheme", [](SchemeRecord& r) { r.lumTypeId = 1; }},
};

class RoadSchemeBadRecord : public ::testing::TestWithParam<BadSchemeCase> {};

} // namespace

TEST_P(RoadSchemeBadRecord, FailsTheLoad) {
    SchemeRecord r;
    GetParam().change(r);
    ImageReader reader(SchemeBytes(r));
    EXPECT_EQ(reader.Archive().ReadObject(1, 8500), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RoadScheme, RoadSchemeBadRecord, ::testing::ValuesIn(kBadSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoadSchemeRecord, ValidRecordOfTheBadCasesLoads) {
    // The builder makes a valid record, so each case above fails for its one defect.
    ImageReader reader(SchemeBytes(SchemeRecord()));
    EXPECT_NE(reader.Archive().ReadObject(1, 8500), nullptr);
    // The longest design lengths load.
    SchemeRecord longest;
    longest.reserve = longest.width = longest.height = longest.spacing = kMaxRoadDesignM;
    longest.overhang = -kMaxRoadDesignM;
    ImageReader most(SchemeBytes(longest));
    EXPECT_NE(most.Archive().ReadObject(1, 8500), nullptr);
}

// The tilt and the finance values a file holds outside the sheet's ranges
// are held at the nearer end: a tilt of 100 rad would print as 5729.6°, a
// lamp price of 1e30 as annual costs of as much, and a lamp life or
// depreciation period of 0 divides. A held tilt leaves the results, of the
// tilt stored, not computed.
TEST(RoadSchemeRecord, TiltAndFinanceValuesAreHeldWithinTheSheetsRanges) {
    struct Case {
        const char* name;
        void (*change)(SchemeRecord&);
        float (CRoadScheme::*get)() const;
        float held;
        // The results were computed with the value stored: a tilt the
        // scheme no longer has leaves them not computed; costs are no
        // results.
        bool computed = true;
    };
    const Case cases[] = {
        {"tilt_100_rad", [](SchemeRecord& r) { r.tilt = 100.0f; }, &CRoadScheme::GetTilt,
         kMaxSchemeTiltRad, false},
        {"tilt_minus_100_rad", [](SchemeRecord& r) { r.tilt = -100.0f; }, &CRoadScheme::GetTilt,
         -kMaxSchemeTiltRad, false},
        {"tilt_at_its_end", [](SchemeRecord& r) { r.tilt = kMaxSchemeTiltRad; },
         &CRoadScheme::GetTilt, kMaxSchemeTiltRad},
        {"lamp_price_1e30", [](SchemeRecord& r) { r.lampPrice = 1e30f; },
         &CRoadScheme::GetLampPrice, kMaxSchemePrice},
        {"lamp_price_negative", [](SchemeRecord& r) { r.lampPrice = -5.0f; },
         &CRoadScheme::GetLampPrice, 0.0f},
        {"lamp_life_0", [](SchemeRecord& r) { r.lampLife = 0.0f; }, &CRoadScheme::GetLampLife,
         kMinSchemeLampLife},
        {"lamp_life_3_4e38", [](SchemeRecord& r) { r.lampLife = 3.4e38f; },
         &CRoadScheme::GetLampLife, kMaxSchemeLampLife},
        {"depreciation_years_0", [](SchemeRecord& r) { r.years = 0.0f; },
         &CRoadScheme::GetDepreciationYears, kMinSchemeDepreciationYears},
        {"energy_price_negative", [](SchemeRecord& r) { r.energy = -1.0f; },
         &CRoadScheme::GetEnergyPrice, 0.0f},
        {"burning_hours_a_year_and_more", [](SchemeRecord& r) { r.hours = 9000.0f; },
         &CRoadScheme::GetBurningHours, kMaxSchemeBurningHours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchemeRecord r;
        c.change(r);
        const std::unique_ptr<CRoadScheme> s = ReadScheme(r);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(((*s).*c.get)(), c.held);
        EXPECT_EQ(s->GetComputed(), c.computed ? 1 : 0);
    }
}

// Q0 is the sheet's (0 to an R-table's largest): one outside is held at the
// nearer end, and the results, of the Q0 stored, read as not computed.
TEST(RoadSchemeRecord, AQ0TheSheetWouldNotTakeIsHeldAndTheResultsNotComputed) {
    const struct {
        const char* name;
        float stored, read;
        bool computed;
    } cases[] = {
        {"none", 0.0f, 0.0f, true},
        {"the_largest_a_table_has", static_cast<float>(kMaxRTableQ0),
         static_cast<float>(kMaxRTableQ0), true},
        {"above_every_table", 0.5f, static_cast<float>(kMaxRTableQ0), false},
        {"negative", -0.07f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchemeRecord r;
        r.q0 = c.stored;
        const std::unique_ptr<CRoadScheme> s = ReadScheme(r);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetQ0(), c.read);
        EXPECT_EQ(s->GetComputed(), c.computed ? 1 : 0);
        EXPECT_EQ(s->GetSpacing(), r.spacing);
    }
}

// A result no computation gives leaves the scheme not computed, its results
// those of a new scheme, while its design and finance values read; the
// marks of figures not computed, statistics over no point, the surround
// ratio of a dark inner half and light a hair below 0 are results.
TEST(RoadSchemeRecord, ResultsNoComputationGivesReadAsNotComputed) {
    const float nan = std::nanf("");
    // The numbered luminance minimum and TI, as written.
    constexpr float kMinimum = 2.0f, kTI = 37.0f;
    struct Case {
        const char* name;
        std::map<int, float> results;
        bool computed;
        // Read when computed.
        float minimum = kMinimum;
        float ti = kTI;
    };
    const Case cases[] = {
        {"average_luminance_negative", {{1, -5.0f}}, false},
        {"average_luminance_not_a_number", {{1, nan}}, false},
        {"lengthwise_uniformity_minus_1e30", {{9, -1e30f}}, false},
        {"lengthwise_uniformity_not_computed", {{9, kNoRoadValue}}, true},
        {"lowest_lengthwise_uniformity_above_1", {{33, 1.5f}}, false},
        {"uniformity_above_1", {{5, 1.5f}}, false},
        {"horizontal_uniformity_not_a_number", {{48, nan}}, false},
        {"ti_negative", {{37, -3.0f}}, false},
        {"ti_not_computed", {{37, kNoRoadValue}}, true, kMinimum, kNoRoadValue},
        {"glare_mark_infinite", {{41, HUGE_VALF}}, false},
        {"surround_ratio_negative", {{65, -2.0f}}, false},
        {"surround_ratio_of_a_dark_inner_half", {{65, FLT_MAX}}, true},
        {"strip_uniformity_above_1", {{68, 2.0f}}, false},
        {"minimum_a_hair_below_0", {{2, -1e-6f}}, true, 0.0f},
        {"statistics_over_no_point",
         {{1, 0.0f}, {2, FLT_MAX}, {3, -FLT_MAX}, {4, -1.0f}},
         true,
         FLT_MAX},
        // The points where figures were found.
        {"observer_position_not_a_number", {{7, nan}}, false},
        {"lane_observer_beyond_any_site", {{20, 2e6f}}, false},
        {"ti_position_infinite", {{39, HUGE_VALF}}, false},
        {"glare_mark_position_not_a_number", {{43, nan}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchemeRecord r;
        r.results = c.results;
        const std::unique_ptr<CRoadScheme> s = ReadScheme(r);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetComputed(), c.computed ? 1 : 0);
        EXPECT_EQ(s->GetSpacing(), r.spacing);
        EXPECT_EQ(s->GetLampLife(), r.lampLife);
        EXPECT_EQ(s->GetEnergyPrice(), r.energy);
        if (c.computed) {
            EXPECT_EQ(s->GetLuminanceResults()[kStatMinimum], c.minimum);
            EXPECT_EQ(s->GetTI(), c.ti);
            continue;
        }
        const CRoadScheme fresh;
        EXPECT_EQ(s->GetLuminanceResults(), fresh.GetLuminanceResults());
        EXPECT_EQ(s->GetObserverValue(0), fresh.GetObserverValue(0));
        EXPECT_EQ(s->GetTI(), fresh.GetTI());
        EXPECT_EQ(s->GetG(), fresh.GetG());
        EXPECT_EQ(s->GetLeftSurroundRatio(), fresh.GetLeftSurroundRatio());
        EXPECT_EQ(s->GetHorizontalResults(), fresh.GetHorizontalResults());
    }
}
