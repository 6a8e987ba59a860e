// The cost calculation: the worked example, the truncation of typed
// values, the edge cases of the inputs, and the setters' refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "options/cost_calc.h"
#include "options/tests/cost_fixture.h"

namespace {

using namespace orv::testing;

// The six results as the dialog prints them, in the order initial
// investment, investment, lamp, maintenance, energy, total.
struct Results {
    // The amounts are yearly except the initial investment, which is not part of the total. In the
    // tables below, -1 stands for an amount the calculation reports as unknown.
    double initial, investment, lamp, maintenance, energy, total;
};

void ExpectResults(const CCostCalc& calc, const Results& r, const std::string& what) {
    // Results are whole cents (the energy cost excepted): a cent's fraction
    // is far above any rounding left.
    constexpr double kTolerance = 1e-6;
    EXPECT_NEAR(calc.GetInitialInvestment(), r.initial, kTolerance) << what;
    EXPECT_NEAR(calc.GetInvestmentCost(), r.investment, kTolerance) << what;
    EXPECT_NEAR(calc.GetLampCost(), r.lamp, kTolerance) << what;
    EXPECT_NEAR(calc.GetMaintenanceCost(), r.maintenance, kTolerance) << what;
    EXPECT_NEAR(calc.GetEnergyCost(), r.energy, kTolerance) << what;
    EXPECT_NEAR(calc.GetTotalCost(), r.total, kTolerance) << what;
}

// One type of 10 luminaires with the worked example's costs; 5.0 % over
// 10 years; one mode of 1000 W burning 2000 h at 0.15 per kWh.
TEST(CostCalc, WorkedExample) {
    // The fixture owns the objects the calculation works on, so it is declared first and destroyed
    // last.
    CostFixture f;
    CCostCalc calc(0.15f, 5.0f, 10.0f);
    // Per luminaire 100 + 20 + 2 × 5 = 130, so 1300 for ten. The lamps cost 10 × 2 × 5 = 100 every
    // 2 years, 50 a year, and the maintenance 10 × 8 / 2 = 40.
    ASSERT_EQ(calc.AddLumType(f.AddType("Downlight", 2, WorkedExampleCosts()), 10), 1);
    // The mode brings a luminaire type of its own that is not added to the calculation, so it
    // counts only as energy: 2000 kWh at 0.15 is 300.
    ASSERT_EQ(calc.AddSwiMod(f.AddMode("*", 2000.0f, 1000.0f)), 1);
    calc.Compute();
    ExpectResults(calc, {1300.00, 155.41, 50.00, 40.00, 300.00, 545.41}, "worked example");
    // The annuity factor of 5 % over 10 years: 120 × 10 × 0.1295046.
    char shown[32];
    std::snprintf(shown, sizeof shown, "%8.2f", calc.GetTotalCost());
    EXPECT_STREQ(shown, "  545.41");
}

// A typed decimal often has no exact float: 0.29f is held a little below 0.29, and scaling it by
// 100 in double and cutting plainly would give 0.28. The function must forgive that error and
// still cut a real further digit, as from 0.129 to 0.12.
TEST(CostCalc, TruncateDecimalsCutsTheTypedValue) {
    // The error to forgive grows with the value: 12345.67f lies about 0.00008 below the typed
    // number, 0.29f less than 0.00000001. A negative number of decimals counts as 0, so 7.9 to -1
    // gives 7.
    const struct {
        float value;
        int decimals;
        double cut;
    } cases[] = {
        {2.99f, 1, 2.9},  {5.05f, 1, 5.0},     {0.129f, 2, 0.12}, // cut, not rounded
        {0.12f, 2, 0.12}, {0.29f, 2, 0.29},    {0.57f, 2, 0.57},  // held just below
        {4.1f, 1, 4.1},   {2.3f, 1, 2.3},      {12345.67f, 2, 12345.67},
        {10.0f, 1, 10.0}, {7.9f, 0, 7.0},      {7.9f, -1, 7.0},
        {0.0f, 2, 0.0},   {-0.129f, 2, -0.13}, // down, not towards zero
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CCostCalc::TruncateDecimals(c.value, c.decimals), c.cut)
            << c.value << " to " << c.decimals;
}

TEST(CostCalc, EdgeCases) {
    const struct {
        const char* name;
        std::function<void(CostFixture&, CCostCalc&)> setup;
        Results expected;
    } cases[] = {
        {"no types: all 0 even with a mode",
         [](CostFixture& f, CCostCalc& c) { c.AddSwiMod(f.AddMode("*", 2000.0f, 1000.0f)); },
         {0, 0, 0, 0, 0, 0}},
        {"no modes: energy 0",
         [](CostFixture& f, CCostCalc& c) {
             c.AddLumType(f.AddType("A", 2, WorkedExampleCosts()), 10);
         },
         {1300.00, 155.41, 50.00, 40.00, 0.0, 245.41}},
        {"interest 0: a = 1 / n",
         [](CostFixture& f, CCostCalc& c) {
             c.SetInterestRate(0.0f);
             c.AddLumType(f.AddType("A", 2, WorkedExampleCosts()), 10);
         },
         {1300.00, 120.00, 50.00, 40.00, 0.0, 210.00}},
        {"interest below 0.1 % counts as none (no 0 / 0)",
         [](CostFixture& f, CCostCalc& c) {
             c.SetInterestRate(0.05f);
             c.AddLumType(f.AddType("A", 2, WorkedExampleCosts()), 10);
         },
         {1300.00, 120.00, 50.00, 40.00, 0.0, 210.00}},
        {"replacement period 0 or less adds only to the investment",
         [](CostFixture& f, CCostCalc& c) {
             CostValues v = WorkedExampleCosts();
             // The period divides the lamp and maintenance costs: 0 would divide by zero, and -2
             // would turn 50 and 40 a year into -50 and -40.
             v.replacementYears = 0.0f;
             c.AddLumType(f.AddType("A", 2, v), 10);
             v.replacementYears = -2.0f;
             // Each type's 155.4055 is rounded into the sum by itself, which gives 310.82;
             // rounding only at the end would give 310.81.
             c.AddLumType(f.AddType("B", 2, v), 10);
         },
         {2600.00, 310.82, 0.0, 0.0, 0.0, 310.82}},
        {"count 0 adds nothing",
         [](CostFixture& f, CCostCalc& c) {
             c.AddLumType(f.AddType("A", 2, WorkedExampleCosts()), 0);
         },
         {0, 0, 0, 0, 0, 0}},
        {"a mode of unknown power: energy and total unknown, later modes unread",
         [](CostFixture& f, CCostCalc& c) {
             c.AddLumType(f.AddType("A", 2, WorkedExampleCosts()), 10);
             c.AddSwiMod(f.AddMode("*", 2000.0f, 1000.0f));
             // The lamp type of this mode has no power. The 300 of the first mode are not reported
             // as a partial sum, while the costs that need no power stay known.
             c.AddSwiMod(f.AddMode("night", 1000.0f, -1.0f));
             c.AddSwiMod(f.AddMode("day", 1000.0f, 1000.0f));
         },
         {1300.00, 155.41, 50.00, 40.00, -1.0, -1.0}},
        {"lamps not given: no lamp price times -1",
         [](CostFixture& f, CCostCalc& c) {
             // Taken as a number, -1 lamps at 5.00 for ten luminaires would lower 1200 to 1150.
             // Instead the initial investment, the lamp cost and the total that contains it become
             // -1.
             c.AddLumType(f.AddType("A", -1, WorkedExampleCosts()), 10);
             c.AddSwiMod(f.AddMode("*", 2000.0f, 1000.0f));
         },
         {-1.0, 155.41, -1.0, 40.00, 300.00, -1.0}},
        {"lamps not given but no lamp price: nothing unknown",
         [](CostFixture& f, CCostCalc& c) {
             CostValues v = WorkedExampleCosts();
             v.lampPrice = 0.0f;
             c.AddLumType(f.AddType("A", -1, v), 10);
         },
         {1200.00, 155.41, 0.0, 40.00, 0.0, 195.41}},
        {"an energy price of 0.12 is 0.12, not 0.11",
         [](CostFixture& f, CCostCalc& c) {
             c.SetKWhPrice(0.12f);
             // A type without costs, needed because without any type all results are 0. The 1000
             // kWh then cost 120; a price cut to 0.11 would give 110.
             c.AddLumType(f.AddType("A", 0, {}), 1);
             c.AddSwiMod(f.AddMode("*", 1000.0f, 1000.0f));
         },
         {0, 0, 0, 0, 120.00, 120.00}},
        {"sums rounded to cents after every type",
         [](CostFixture& f, CCostCalc& c) {
             c.SetInterestRate(0.0f);
             // Each type adds 0.01 / 3 = 0.0033 a year, which rounds back to 0.00 every time;
             // summed unrounded, the three would come to 0.01.
             c.SetAmortizationYears(3.0f); // a third of a cent per type
             for (const char* name : {"A", "B", "C"})
                 c.AddLumType(f.AddType(name, 0, {0.01f, 0, 0, 0, 1}), 1);
         },
         {0.03, 0.0, 0, 0, 0, 0.0}},
    };
    for (const auto& c : cases) {
        CostFixture f;
        CCostCalc calc(0.15f, 5.0f, 10.0f);
        c.setup(f, calc);
        calc.Compute();
        ExpectResults(calc, c.expected, c.name);
    }
}

// Every type and mode counts: the totals are complete however many there are.
TEST(CostCalc, NoLimitOnTypesAndModes) {
    CostFixture f;
    CCostCalc calc(1.0f, 0.0f, 1.0f);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(calc.AddLumType(f.AddType("T", 0, {1.0f, 0, 0, 0, 1}), 1), 1) << i;
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(calc.AddSwiMod(f.AddMode("M", 1.0f, 1000.0f)), 1) << i;
    EXPECT_EQ(calc.GetLumTypeCount(), 600);
    // Positions count from 0 here. The fixture also keeps the types that AddMode creates, but
    // those come after the first 600, so both positions mean the same type.
    EXPECT_EQ(calc.GetLumType(599), f.types[599].get());
    EXPECT_EQ(calc.GetLumType(600), nullptr);
    calc.Compute();
    EXPECT_NEAR(calc.GetInitialInvestment(), 600.0, 1e-6);
    EXPECT_NEAR(calc.GetEnergyCost(), 600.0, 1e-6);
}

TEST(CostCalc, ParametersAreReplacedNotRefused) {
    const CCostCalc clamped(-1.0f, -2.0f, 0.5f);
    EXPECT_EQ(clamped.GetKWhPrice(), 0.0f);
    EXPECT_EQ(clamped.GetInterestRate(), 0.0f);
    EXPECT_EQ(clamped.GetAmortizationYears(), 1.0f);
    CCostCalc calc;
    // A period outside 1 to 50 becomes 1 on either side: 51 is not limited to 50. Both ends and
    // fractions of a year are kept.
    for (const auto& [years, stored] :
         {std::pair{0.5f, 1.0f}, {51.0f, 1.0f}, {50.0f, 50.0f}, {1.0f, 1.0f}, {2.5f, 2.5f}}) {
        calc.SetAmortizationYears(years);
        EXPECT_EQ(calc.GetAmortizationYears(), stored) << years;
    }
}

TEST(CostCalc, SettersWriteIntoTheHeldObjectsOrRefuse) {
    CostFixture f;
    CCostCalc calc;
    CLumType* type = f.AddType("A", 2, WorkedExampleCosts());
    CSwiMod* mode = f.AddMode("*", 2000.0f, 1000.0f);
    calc.AddLumType(type, 10);
    calc.AddSwiMod(mode);

    // The rows run in order on one mode, so a refused value must leave what an earlier row stored:
    // 8784.5 and -1 both leave 8784. Modes and types count from 1 in these calls.
    const struct {
        float hours;
        int result;
        float stored;
    } hours[] = {
        {8784.0f, 1, 8784.0f}, {8784.5f, 0, 8784.0f}, {-1.0f, 0, 8784.0f}, {0.0f, 1, 0.0f}};
    for (const auto& h : hours) {
        EXPECT_EQ(calc.SetBurningHours(1, h.hours), h.result) << h.hours;
        EXPECT_EQ(mode->GetHours(), h.stored) << h.hours;
        EXPECT_EQ(calc.GetBurningHours(1), h.stored) << h.hours;
    }
    EXPECT_EQ(calc.SetBurningHours(2, 10.0f), 0); // no second mode

    // Kind k from 3 to 7 is the type's cost value k - 3. Kind 7, the replacement period, must be
    // above 0, while kind 3 may be 0 but not negative. Kind 1 returns 1 and reads as 0; kind 8 is
    // refused.
    const struct {
        int kind;
        float value;
        int result;
        float stored; // the type's value of kind 7 (or of the kind)
    } values[] = {
        {7, 0.0f, 0, 2.0f}, {7, -1.0f, 0, 2.0f},  {7, 0.5f, 1, 0.5f},  {3, -0.01f, 0, 100.0f},
        {3, 0.0f, 1, 0.0f}, {6, 12.5f, 1, 12.5f}, {1, 99.0f, 1, 0.0f}, {8, 1.0f, 0, 0.0f},
    };
    for (const auto& v : values) {
        EXPECT_EQ(calc.SetLumTypeValue(v.kind, 1, v.value), v.result) << v.kind << " " << v.value;
        EXPECT_EQ(calc.GetLumTypeValue(v.kind, 1), v.stored) << v.kind << " " << v.value;
    }
    // Kind 1 and 8 changed nothing of the type.
    EXPECT_EQ(type->GetCostValue(0), 0.0f);
    // No row wrote kinds 4 and 5, so a value stored under a neighbouring kind would show here.
    EXPECT_EQ(type->GetCostValue(1), 5.0f);
    EXPECT_EQ(type->GetCostValue(2), 20.0f);
    EXPECT_EQ(type->GetCostValue(3), 12.5f);
    EXPECT_EQ(type->GetCostValue(4), 0.5f);
    EXPECT_EQ(calc.SetLumTypeValue(3, 2, 1.0f), 0); // no second type
}

} // namespace
