// Calculations: which edits keep results valid, invalidation, the value
// rows and their preparation, copies, the figures read from the results, the
// result frame, the plot data and the list of calculations.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/iso_contour_tracer.h"
#include "calc/switching_mode.h"
#include "calc/tests/calc_grid_fixture.h"
#include "calc/value_mesh.h"
#include "model/grid.h"
#include "model/observer.h"
#include "photometry/r_table.h"
#include "road/pres_forms.h"

namespace {

// Frame mappings are single-precision rotations of a few metres.
constexpr float kFrameToleranceM = 1e-5f;
// Ratios of single-precision values.
constexpr float kRatioTolerance = 1e-6f;

void ExpectNear(const CVector3D& actual, const CVector3D& expected, const std::string& what) {
    ExpectNearVector(actual, expected, kFrameToleranceM, what);
}

// Prepares the calculation on its grid and fills the rows, row j = values[j].
void FillValues(CCalc& calc, const std::vector<std::vector<float>>& values) {
    // PrepareResults has to come first, because it sizes the rows to the grid and clears the
    // validity flag. The flag is therefore set again only after the last value is written.
    calc.PrepareResults();
    // The outer size is the count along AC and each inner size the count along AB, so a grid of 3
    // by 2 points takes two rows of three. A failed ASSERT leaves this helper before the results
    // are marked valid, but does not end the calling test.
    ASSERT_EQ(calc.GetPointCountAC(), static_cast<int16_t>(values.size()));
    for (size_t j = 0; j < values.size(); ++j) {
        ASSERT_EQ(calc.GetPointCountAB(), static_cast<int16_t>(values[j].size()));
        for (size_t i = 0; i < values[j].size(); ++i)
            calc.GetValues()[j][i] = values[j][i];
    }
    calc.MarkResultsValid();
}

// --- validity across an edit ------------------------------------------------------

// The project objects a definition points to, two of each.
struct Objects {
    // The definitions keep plain pointers to these objects, so an Objects instance has to outlive
    // each calculation built on it. The second grid is the first one raised by 1 m.
    CGrid grid = MakeGrid({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, 3, 3);
    CGrid otherGrid = MakeGrid({0, 0, 1}, {10, 0, 1}, {0, 5, 1}, 3, 3);
    // Both modes come from the same default constructor, so an edit that swaps them tests the
    // change of pointer rather than of contents. The two tables below work the same way.
    CSwiMod mode, otherMode;
    CObserver observer{"Eye", {50, 2, 1.5}, 0}, otherObserver{"Other", {60, 2, 1.5}, 0};
    CRTable table, otherTable;
};

// One edit of a single member.
struct Edit {
    // This is the key that ties an edit to the expectations. It has to be spelled exactly as in
    // kValidityTable and in the list of members that count for each kind, since a name without a
    // match is taken as one that keeps the results valid.
    const char* member;
    std::function<void(CCalcDef&, Objects&)> apply;
};

// Each edit has to leave a value that differs from the one before it, whatever kind the row sets.
// Several are therefore relative: kind 2 becomes 3 and other kinds become 2, a result type of 0
// becomes 1 and others become 0, and point kinds 0, 1, 2 go to 1, 2, 0. The static vector is built
// on the first call and shared afterwards.
const std::vector<Edit>& Edits() {
    static const std::vector<Edit> edits = {
        {"name", [](CCalcDef& d, Objects&) { d.SetName("Renamed"); }},
        {"grid", [](CCalcDef& d, Objects& o) { d.SetGrid(&o.otherGrid); }},
        {"switching_mode", [](CCalcDef& d, Objects& o) { d.SetSwiMod(&o.otherMode); }},
        {"observer", [](CCalcDef& d, Objects& o) { d.SetObserver(&o.otherObserver); }},
        {"kind", [](CCalcDef& d, Objects&) { d.SetKind(d.GetKind() == 2 ? 3 : 2); }},
        {"result_type", [](CCalcDef& d, Objects&) { d.SetResultType(d.GetResultType() ? 0 : 1); }},
        {"height", [](CCalcDef& d, Objects&) { d.SetHeight(d.GetHeight() + 1.0f); }},
        {"value_factor", [](CCalcDef& d, Objects&) { d.SetValueFactor(2.0f); }},
        {"point_kind", [](CCalcDef& d, Objects&) { d.SetPointKind((d.GetPointKind() + 1) % 3); }},
        {"fixed_direction",
         [](CCalcDef& d, Objects&) { d.SetFixedDirection(1 - d.GetFixedDirection()); }},
        {"direction",
         [](CCalcDef& d, Objects&) {
             // The vector has unit length, as 0.36 + 0.64 = 1, so normalising it would not alter
             // it.
             d.SetDirection({0.6, 0, 0.8});
         }},
        {"axis",
         [](CCalcDef& d, Objects&) {
             d.SetAxis({1, 0, 0});
         }},
        {"lanes", [](CCalcDef& d, Objects&) { d.SetLanes(3); }},
        {"observer_method", [](CCalcDef& d, Objects&) { d.SetObserverMethod(1); }},
        {"r_table", [](CCalcDef& d, Objects& o) { d.SetRTable(&o.otherTable); }},
        {"q0", [](CCalcDef& d, Objects&) { d.SetQ0(0.09f); }},
        {"reflectance", [](CCalcDef& d, Objects&) { d.SetReflectance(0.5f); }},
    };
    return edits;
}

// Per kind, the members whose change invalidates the results: grid,
// switching mode, kind, point kind and value factor always, and the kind's own.
struct ValidityRow {
    int16_t kind;
    // Members listed here come on top of the shared ones held in the test body. They use the names
    // given in Edits().
    std::set<std::string> ownMembers;
};

// A member missing from a row is expected to keep the results valid. For kind 9, a new observer
// drops them while a new height does not. The name is in no row, so renaming is expected to keep
// the results of all kinds. A new kind needs a row here, and a new member needs an edit in Edits()
// to be exercised at all.
const ValidityRow kValidityTable[] = {
    {0, {"result_type", "direction", "fixed_direction"}},
    {1, {"result_type", "direction", "fixed_direction"}},
    {2, {"result_type", "height", "direction", "fixed_direction"}},
    {3, {"height", "direction", "axis", "fixed_direction", "observer"}},
    {4, {"height", "direction", "axis", "fixed_direction", "observer"}},
    {5, {"height", "direction", "axis", "fixed_direction", "observer"}},
    {6, {"height", "direction", "axis", "fixed_direction", "observer"}},
    {7, {"height", "direction", "axis", "fixed_direction", "observer"}},
    {8, {"observer", "r_table", "q0", "lanes", "observer_method"}},
    {9, {"observer"}},
    {10, {"reflectance", "observer"}},
    {11, {"result_type", "height", "fixed_direction", "direction"}},
    {12, {"reflectance"}},
};

class ValidityTable : public ::testing::TestWithParam<ValidityRow> {};

// Every kind runs through every edit, which checks both directions: the listed members drop the
// results and the others leave them alone.
TEST_P(ValidityTable, OnlyTheKindsMembersInvalidate) {
    const ValidityRow& row = GetParam();
    const std::set<std::string> always = {"grid", "switching_mode", "kind", "point_kind",
                                          "value_factor"};
    // Declared before the definition and the calculations, so that the objects they point to are
    // destroyed last.
    Objects objects;
    CCalcDef base(&objects.grid, &objects.mode);
    base.SetKind(row.kind);
    base.SetName("Calc");
    // With an observer and a table already set, the edits swap one object for another instead of
    // filling an empty pointer.
    base.SetObserver(&objects.observer);
    base.SetRTable(&objects.table);
    for (const Edit& edit : Edits()) {
        // A fresh calculation for each edit keeps the edits from adding up, so a lost validity can
        // be put down to one member.
        CCalc calc(base);
        calc.MarkResultsValid();
        // The edit is made on a copy. SetDefinition then sees the old and the new definition side
        // by side and can decide from their difference whether the results survive.
        CCalcDef edited = calc.GetDefinition();
        edit.apply(edited, objects);
        calc.SetDefinition(edited);
        // For kind 10, the edit of reflectance is found in the row and expects 0, while the edit
        // of q0 is found in neither set and expects 1.
        const bool invalidates = always.count(edit.member) || row.ownMembers.count(edit.member);
        EXPECT_EQ(calc.GetResultsValid(), invalidates ? 0 : 1)
            << "kind " << row.kind << ", edit of " << edit.member;
        // The edited definition is taken over either way.
        EXPECT_EQ(calc.GetName(), edited.GetName());
        EXPECT_EQ(calc.GetDefinition().GetGrid(), edited.GetGrid());
        // Reflectance invalidates just kinds 10 and 12, so for the other kinds this shows that a
        // member without influence on the results is still stored.
        EXPECT_EQ(calc.GetDefinition().GetReflectance(), edited.GetReflectance());
    }
}

INSTANTIATE_TEST_SUITE_P(Calc, ValidityTable, ::testing::ValuesIn(kValidityTable),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes and needs them to be unique, which holds as long as each
                             // kind has one row.
                             return "kind_" + std::to_string(info.param.kind);
                         });

TEST(Calc, DirectionsCompareWithTheVectorTolerance) {
    Objects objects;
    CCalcDef def(&objects.grid, &objects.mode);
    // Kind 2 is used because the direction is one of its own members; for a kind such as 9 a
    // changed direction would not touch the results.
    def.SetKind(2);
    def.SetDirection({0, 0, 1});
    CCalc calc(def);
    calc.MarkResultsValid();
    def.SetDirection({0, 0, 1.00000005f});
    calc.SetDefinition(def);
    EXPECT_EQ(calc.GetResultsValid(), 1);
    // A difference of 0.001 in one component counts as a new direction.
    def.SetDirection({0, 0, 0.999f});
    calc.SetDefinition(def);
    EXPECT_EQ(calc.GetResultsValid(), 0);
}

// The argument of Invalidate tells whether direct light is affected too. With 0, results of type 0
// survive and those of types 1 and 2 are dropped; with 1, type 0 goes as well.
TEST(Calc, InvalidateOnlyIndirectResultsWhenAskedSo) {
    CCalcDef def;
    def.SetResultType(0);
    CCalc direct(def);
    direct.MarkResultsValid();
    direct.Invalidate(0);
    EXPECT_EQ(direct.GetResultsValid(), 1) << "direct light only";
    direct.Invalidate(1);
    EXPECT_EQ(direct.GetResultsValid(), 0);

    for (int16_t type : {1, 2}) {
        def.SetResultType(type);
        CCalc withIndirect(def);
        withIndirect.MarkResultsValid();
        withIndirect.Invalidate(0);
        EXPECT_EQ(withIndirect.GetResultsValid(), 0) << "result type " << type;
    }
}

// --- construction and values ----------------------------------------------------------

TEST(Calc, NewCalculationHasNoResults) {
    CCalc calc;
    EXPECT_EQ(calc.GetResultsValid(), 0);
    EXPECT_EQ(calc.GetPlotDataValid(), 0);
    // Without rows the pointer is null and the counts are 0, so loops over the counts do not touch
    // it.
    EXPECT_EQ(calc.GetValues(), nullptr);
    EXPECT_EQ(calc.GetPointCountAB(), 0);
    EXPECT_EQ(calc.HasThresholdIncrement(), 0);
    EXPECT_EQ(calc.HasGlareMark(), 0);
    for (int i = 0; i < kObserverSlots; ++i)
        EXPECT_EQ(calc.HasObserverValue(i), 0);
    EXPECT_EQ(calc.GetDefinition().GetKind(), 2);
    // The default forms: textual table and iso contours.
    EXPECT_EQ(calc.ShowsTextualTable(), 1);
    EXPECT_EQ(calc.ShowsGraphicalTable(), 0);
    EXPECT_EQ(calc.ShowsIsoContours(), 1);
    EXPECT_EQ(calc.ShowsFilledIsoContours(), 0);
    EXPECT_EQ(calc.ShowsMountainPlot(), 0);
    // Screen and report keep separate forms. The Shows queries follow the screen forms, and the
    // report forms stay as they were.
    calc.GetScreenForms().SetMountainPlot(1);
    EXPECT_EQ(calc.ShowsMountainPlot(), 1);
    EXPECT_EQ(calc.GetReportForms().GetMountainPlot(), 0);
}

TEST(Calc, PrepareResultsFollowsTheGridsCounts) {
    CGrid grid = MakeGrid({1, 2, 0}, {5, 2, 0}, {1, 4, 0}, 4, 3);
    // The corners give a normal of (0, 0, 1), since AB runs along x and AC along y. The other side
    // turns it to (0, 0, -1), which is checked below.
    grid.SetOtherSide(1);
    CCalc calc(CCalcDef(&grid, nullptr));
    // Marked valid first, so that the 0 expected after PrepareResults is its doing and not the
    // initial state.
    calc.MarkResultsValid();
    calc.PrepareResults();
    EXPECT_EQ(calc.GetResultsValid(), 0);
    ASSERT_NE(calc.GetValues(), nullptr);
    EXPECT_EQ(calc.GetPointCountAB(), 4);
    EXPECT_EQ(calc.GetPointCountAC(), 3);
    ExpectNear(calc.GetGridPointB(), {5, 2, 0}, "stored B");
    ExpectNear(calc.GetResultNormal(), {0, 0, -1}, "other side");

    // Same counts: the rows and their contents stay until overwritten.
    calc.GetValues()[2][3] = 7.0f;
    float* const* rows = calc.GetValues();
    // The address of a row is kept to tell reused storage from new rows that happen to hold the
    // same values. Because storage is reused, a computation has to write every point or old values
    // remain.
    const float* lastRow = rows[2];
    calc.PrepareResults();
    EXPECT_EQ(calc.GetValues()[2], lastRow);
    EXPECT_EQ(calc.GetValues()[2][3], 7.0f);

    // New counts: new rows of zeros.
    grid.SetPointsAB(2);
    // The counts go from 4 by 3 to 2 by 5, one shrinking and the other growing. Element [4][1] is
    // then the last point of the last row.
    grid.SetPointsAC(5);
    calc.PrepareResults();
    EXPECT_EQ(calc.GetPointCountAB(), 2);
    EXPECT_EQ(calc.GetPointCountAC(), 5);
    EXPECT_EQ(calc.GetValues()[4][1], 0.0f);

    // A grid without points leaves no values.
    grid.SetPointsAC(0);
    // Only the AC count is 0 while the grid still has 2 points along AB, yet both stored counts
    // become 0. Null rows and zero counts go together.
    calc.PrepareResults();
    EXPECT_EQ(calc.GetValues(), nullptr);
    EXPECT_EQ(calc.GetPointCountAB(), 0);
    EXPECT_EQ(calc.GetPointCountAC(), 0);
}

TEST(Calc, DeleteResultsDropsValuesAndPlotData) {
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, 2, 2);
    CCalc calc(CCalcDef(&grid, nullptr));
    FillValues(calc, {{0, 10}, {0, 10}});
    // The first argument asks for the iso lines and the second for the value mesh, so both have to
    // be gone after DeleteResults.
    calc.UpdatePlotData(1, 1);
    calc.DeleteResults();
    EXPECT_EQ(calc.GetValues(), nullptr);
    EXPECT_EQ(calc.GetPointCountAB(), 0);
    EXPECT_EQ(calc.GetResultsValid(), 0);
    EXPECT_EQ(calc.GetPlotDataValid(), 0);
    EXPECT_EQ(calc.GetIsoLines(), nullptr);
    EXPECT_EQ(calc.GetValueMesh(), nullptr);
}

TEST(Calc, DuplicateCopiesResultsAndPresentation) {
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, 3, 2);
    CCalcDef def(&grid, nullptr);
    def.SetName("Original");
    CCalc calc(def);
    FillValues(calc, {{1, 2, 3}, {4, 5, 6}});
    calc.SetStatistics(3.5f, 1.0f, 6.0f);
    calc.SetThresholdIncrement(12.0f, {1, 2, 3});
    calc.SetObserverValue(2, 0.7f, {4, 5, 1.5});
    calc.SetRoadGenerated(1);
    calc.GetReportForms().SetGraphicalTable(1);
    calc.GetPresOpt().SetDensity(kIsoDensityFine);
    // Iso lines are requested without a mesh, which is why the copy is expected to have lines but
    // no mesh.
    calc.UpdatePlotData(1, 0);

    const CCalc copy(calc);
    EXPECT_EQ(copy.GetName(), "Original");
    // The grid is shared and not duplicated: original and copy point to the same one, so it has to
    // outlive both.
    EXPECT_EQ(copy.GetDefinition().GetGrid(), &grid);
    EXPECT_EQ(copy.GetResultsValid(), 1);
    EXPECT_EQ(copy.GetPlotDataValid(), 1);
    EXPECT_EQ(copy.GetRoadGenerated(), 1);
    EXPECT_EQ(copy.GetAverage(), 3.5f);
    EXPECT_EQ(copy.GetThresholdIncrement(), 12.0f);
    EXPECT_EQ(copy.GetObserverValue(2), 0.7f);
    ExpectNear(copy.GetObserverPosition(2), {4, 5, 1.5}, "observer 2");
    EXPECT_EQ(copy.GetReportForms().GetGraphicalTable(), 1);
    EXPECT_EQ(copy.GetPresOpt().GetDensity(), kIsoDensityFine);
    ASSERT_NE(copy.GetValues(), nullptr);
    // Different addresses with equal contents show a deep copy. With shared rows, preparing or
    // deleting the results of one calculation would pull them from under the other.
    EXPECT_NE(copy.GetValues(), calc.GetValues()) << "own rows";
    EXPECT_EQ(copy.GetValues()[1][2], 6.0f);
    ASSERT_NE(copy.GetIsoLines(), nullptr);
    EXPECT_NE(copy.GetIsoLines(), calc.GetIsoLines());
    EXPECT_EQ(copy.GetIsoLines()->GetLineCount(), calc.GetIsoLines()->GetLineCount());
    EXPECT_EQ(copy.GetValueMesh(), nullptr);

    // Copying a calculation without values drops the own ones.
    CCalc empty;
    CCalc target(calc);
    // The source has no rows, so the rows and iso lines that target took over from calc have to go
    // rather than stay as leftovers.
    target.CopyResults(empty);
    EXPECT_EQ(target.GetValues(), nullptr);
    EXPECT_EQ(target.GetIsoLines(), nullptr);
    // Copying onto itself must not clear members before they are read; the name has to survive.
    target.Copy(target);
    EXPECT_EQ(target.GetName(), "Original");
}

// --- figures read from the results ------------------------------------------------------

struct HalvesCase {
    const char* name;
    // One inner vector per step along AC, with the values along AB. All rows need the same length,
    // because the grid takes its AB count from the first.
    std::vector<std::vector<float>> rows;
    float ratio;
    friend void PrintTo(const HalvesCase& c, std::ostream* os) { *os << c.name; }
};

// The rows are split across AB. In odd_rows the near half is 1 + 1 + 4 + 2.5 = 8.5 and the far
// half 3 + 1 + 6 + 2.5 = 12.5. Two dark halves count as equal and give 1, while light in the far
// half alone gives FLT_MAX instead of a division by zero. A single column is all middle value, so
// both halves get 3 and the ratio is 1.
const HalvesCase kHalvesCases[] = {
    // Odd rows: half of the middle value goes to each side.
    {"odd_rows", {{1, 2, 3}, {4, 5, 6}}, 12.5f / 8.5f},
    {"even_row", {{1, 2, 3, 4}}, 7.0f / 3.0f},
    {"all_zero", {{0, 0}, {0, 0}}, 1.0f},
    {"zero_near_half", {{0, 5}, {0, 1}}, FLT_MAX},
    {"single_column", {{4}, {2}}, 1.0f},
};

class HalvesRatio : public ::testing::TestWithParam<HalvesCase> {};

TEST_P(HalvesRatio, FarHalvesOverNearHalves) {
    const HalvesCase& c = GetParam();
    const auto nAB = static_cast<int16_t>(c.rows[0].size());
    const auto nAC = static_cast<int16_t>(c.rows.size());
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, nAB, nAC);
    CCalc calc(CCalcDef(&grid, nullptr));
    FillValues(calc, c.rows);
    // The tolerance scales with the expected ratio. For FLT_MAX it is large but finite, so an
    // infinite result would still fail.
    EXPECT_NEAR(calc.GetHalvesRatio(), c.ratio, c.ratio * kRatioTolerance);
}

INSTANTIATE_TEST_SUITE_P(Calc, HalvesRatio, ::testing::ValuesIn(kHalvesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A quotient whose divisor is 0 reads 0, a figure of a calculation
// without light; one without statistics, or one beyond what a float holds,
// is no figure.
TEST(Calc, UniformitiesGuardZero) {
    CCalc calc;
    calc.SetStatistics(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(calc.GetMinMaxUniformity(), 0.0f);
    EXPECT_EQ(calc.GetMinAvgUniformity(), 0.0f);
    EXPECT_TRUE(calc.HasMinMaxUniformity());
    EXPECT_TRUE(calc.HasMinAvgUniformity());
    // The order is average, minimum, maximum: 20 / 80 gives 0.25 and 20 / 50 gives 0.4.
    calc.SetStatistics(50.0f, 20.0f, 80.0f);
    EXPECT_FLOAT_EQ(calc.GetMinMaxUniformity(), 0.25f);
    EXPECT_FLOAT_EQ(calc.GetMinAvgUniformity(), 0.4f);
    EXPECT_TRUE(calc.HasMinMaxUniformity());
    EXPECT_TRUE(calc.HasMinAvgUniformity());
    EXPECT_EQ(calc.GetHalvesRatio(), 1.0f) << "no values";
    // The divisors are tiny but not 0, so the zero rule does not apply. The quotient of about
    // -3e68 exceeds the float range of about 3.4e38, so there is no figure.
    calc.SetStatistics(1e-30f, -3e38f, 1e-30f);
    EXPECT_FALSE(calc.HasMinMaxUniformity());
    EXPECT_FALSE(calc.HasMinAvgUniformity());
    calc.ClearStatistics();
    EXPECT_FALSE(calc.HasStatistics());
    EXPECT_FALSE(calc.HasMinMaxUniformity());
    EXPECT_FALSE(calc.HasMinAvgUniformity());
}

struct LowestCase {
    const char* name;
    std::vector<float> values; // observers 0.. (the rest not computed)
    int16_t lanes;
    int16_t method;
    // An index into the observer slots, not a value.
    int16_t lowest;
    friend void PrintTo(const LowestCase& c, std::ostream* os) { *os << c.name; }
};

// The scan covers as many slots as there are lanes and returns the first slot without a value at
// once, so 0.8, 0.5, -1 gives 2 and the 0.3 behind it is not reached. Otherwise a later slot has
// to be strictly lower to win, so 0.5, 0.5 gives 0. Observer method 1 gives 0 even where slot 1 is
// lower.
const LowestCase kLowestCases[] = {
    {"first_without_value_stops", {0.8f, 0.5f, -1.0f, 0.3f}, 4, 0, 2},
    {"lowest_of_three", {0.8f, 0.5f, 0.5f}, 3, 0, 1},
    {"tie_keeps_earlier", {0.5f, 0.5f}, 2, 0, 0},
    {"all_six_lanes", {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f}, 6, 0, 5},
    {"lanes_limit_the_scan", {0.9f, 0.8f, 0.1f}, 2, 0, 1},
    {"first_without_value", {-1.0f, 0.2f}, 2, 0, 0},
    {"own_observer_method", {0.8f, 0.5f}, 2, 1, 0},
};

class LowestObserver : public ::testing::TestWithParam<LowestCase> {};

TEST_P(LowestObserver, ScansTheLanes) {
    const LowestCase& c = GetParam();
    CCalcDef def;
    // Lanes and observer method belong to kind 8, as its row in the validity table shows. No grid
    // is needed, since the observer values are kept apart from the rows.
    def.SetKind(8);
    def.SetLanes(c.lanes);
    def.SetObserverMethod(c.method);
    CCalc calc(def);
    for (size_t i = 0; i < c.values.size(); ++i)
        calc.SetObserverValue(static_cast<int>(i), c.values[i], {});
    EXPECT_EQ(calc.GetLowestObserver(), c.lowest);
}

INSTANTIATE_TEST_SUITE_P(Calc, LowestObserver, ::testing::ValuesIn(kLowestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calc, ObserverSlotsOutsideTheSixHaveNoValue) {
    CCalc calc;
    for (int i = 0; i < kObserverSlots; ++i)
        calc.SetObserverValue(i, 0.5f, {1, 1, 1});
    for (int i : {-1, 6, 100}) {
        // A write outside slots 0 to 5 has to be dropped without a trace: the reads give
        // kNotComputed and a zero position, not the 0.9 and (7, 7, 7) passed here.
        calc.SetObserverValue(i, 0.9f, {7, 7, 7});
        EXPECT_EQ(calc.HasObserverValue(i), 0) << i;
        EXPECT_EQ(calc.GetObserverValue(i), kNotComputed) << i;
        ExpectNear(calc.GetObserverPosition(i), {0, 0, 0}, "slot " + std::to_string(i));
    }
    EXPECT_EQ(calc.HasObserverValue(5), 1);
    // −1.0 exactly means not computed; a value near it is a value.
    calc.SetGlareMark(-1.0f, {});
    EXPECT_EQ(calc.HasGlareMark(), 0);
    calc.SetGlareMark(-0.999f, {});
    EXPECT_EQ(calc.HasGlareMark(), 1);
}

// --- the result frame and the plot data -------------------------------------------------

TEST(Calc, ResultFrameLiesInTheStoredGrid) {
    // Turned about y: (B − A) × (C − A) = (−30, 0, 40).
    CGrid grid = MakeGrid({1, 1, 1}, {9, 1, 7}, {1, 6, 1}, 2, 2);
    CCalc calc(CCalcDef(&grid, nullptr));
    // The frame is taken from the corners stored by PrepareResults, so it has to run before the
    // frame is read.
    calc.PrepareResults();
    // A is the origin, local x runs along AB and local y along AC. B - A = (8, 0, 6) has length
    // 10, so B lands at (10, 0, 0). The normal is (-30, 0, 40) / 50 = (-0.6, 0, 0.8).
    const CPlacement frame = calc.GetResultFrame();
    ExpectNear(frame.ToLocal({1, 1, 1}), {0, 0, 0}, "A");
    ExpectNear(frame.ToLocal({9, 1, 7}), {10, 0, 0}, "B on local x");
    ExpectNear(frame.ToLocal({1, 6, 1}), {0, 5, 0}, "C on local y");
    ExpectNear(frame.ToLocal(CVector3D(1, 1, 1) + CVector3D(-0.6, 0, 0.8)), {0, 0, 1}, "normal");
    ExpectNear(calc.GetResultNormal(), {-0.6, 0, 0.8}, "result normal");
    EXPECT_EQ(calc.IsResultGridOblique(), 1);

    // AB and AC swap the usual axes, which flips the normal to (0, 0, -1) but does not make the
    // grid oblique, because its edges still run along the axes.
    CGrid square = MakeGrid({0, 0, 0}, {0, 4, 0}, {3, 0, 0}, 2, 2);
    CCalc flat(CCalcDef(&square, nullptr));
    flat.PrepareResults();
    EXPECT_EQ(flat.IsResultGridOblique(), 0);
    ExpectNear(flat.GetResultNormal(), {0, 0, -1}, "AB along y, AC along x");
}

TEST(Calc, UpdatePlotDataNeedsValidResults) {
    // A room-coupled grid: its effective corners lie half a step outside.
    CGrid grid = MakeGrid({1, 1, 0}, {3, 1, 0}, {1, 3, 0}, 2, 2);
    grid.SetCoupling(GridCoupling::Floor);
    CCalc calc(CCalcDef(&grid, nullptr));
    calc.PrepareResults();
    // PrepareResults leaves the results invalid, so this call has to do nothing although both
    // kinds of plot data are requested.
    calc.UpdatePlotData(1, 1);
    EXPECT_EQ(calc.GetPlotDataValid(), 0);
    EXPECT_EQ(calc.GetIsoLines(), nullptr);

    FillValues(calc, {{0, 10}, {0, 10}});
    calc.SetStatistics(5.0f, 0.0f, 10.0f);
    // With both arguments 0 no lines are built, but the corners are still computed and the plot
    // data count as valid. The points lie 2 m apart, so half a step moves A from (1, 1) to (0, 0)
    // and B from (3, 1) to (4, 0).
    calc.UpdatePlotData(0, 0);
    EXPECT_EQ(calc.GetPlotDataValid(), 1);
    EXPECT_EQ(calc.GetIsoLines(), nullptr);
    ExpectNear(calc.GetCornerA(), {0, 0, 0}, "A'");
    ExpectNear(calc.GetCornerB(), {4, 0, 0}, "B'");
    ExpectNear(calc.GetCornerC(), {0, 4, 0}, "C'");
    ExpectNear(calc.GetCornerD(), {4, 4, 0}, "D'");
}

TEST(Calc, IsoLinesFollowThePresentationOptions) {
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, 2, 2);
    CCalc calc(CCalcDef(&grid, nullptr));
    FillValues(calc, {{0, 10}, {0, 10}});
    calc.SetStatistics(5.0f, 0.0f, 10.0f);
    // In absolute mode the levels come from the list of iso values, of which the first one is used
    // here.
    calc.GetPresOpt().SetIsoMode(static_cast<int16_t>(IsoMode::Absolute));
    calc.GetPresOpt().SetIsoValueCount(1);
    calc.GetPresOpt().SetIsoValue(0, 5.0f);
    calc.UpdatePlotData(1, 0);
    ASSERT_NE(calc.GetIsoLines(), nullptr);
    // Values rise along AB: the line of 5 crosses the grid at x = 2.
    ASSERT_EQ(calc.GetIsoLines()->GetLineCount(), 1u);
    const CIsoLine& line = calc.GetIsoLines()->GetLine(0);
    EXPECT_EQ(line.GetLevel(), 5.0f);
    for (size_t k = 0; k < line.GetPointCount(); ++k)
        EXPECT_NEAR(line.GetPoint(k).x, 2.0f, kFrameToleranceM);
    // A built tracer stays until it is deleted.
    calc.GetPresOpt().SetIsoValue(0, 2.5f);
    calc.UpdatePlotData(1, 0);
    EXPECT_EQ(calc.GetIsoLines()->GetLine(0).GetLevel(), 5.0f);
    // Changed options do not reach a tracer that already exists, so the lines have to be deleted
    // before the update can apply the level 2.5.
    calc.DeleteIsoLines();
    calc.UpdatePlotData(1, 0);
    EXPECT_EQ(calc.GetIsoLines()->GetLine(0).GetLevel(), 2.5f);

    // Density 5 over 0 to 500: steps of 100.
    calc.SetStatistics(250.0f, 0.0f, 500.0f);
    // In relative mode the levels follow from the minimum and maximum of the statistics, so these
    // are set to the range of the new values before the update.
    calc.GetPresOpt().SetIsoMode(static_cast<int16_t>(IsoMode::Relative));
    FillValues(calc, {{0, 500}, {0, 500}});
    calc.UpdatePlotData(1, 0);
    // The levels are 100, 200, 300 and 400. The ends 0 and 500 get no line, which leaves four,
    // with 400 at index 3.
    ASSERT_EQ(calc.GetIsoLines()->GetLineCount(), 4u);
    EXPECT_EQ(calc.GetIsoLines()->GetLine(3).GetLevel(), 400.0f);
}

TEST(Calc, ValueMeshLeavesExcludedPointsAtMinusOne) {
    CGrid grid = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, 3, 3);
    CShape hole;
    hole.SetOrigin({1.5f, 1.5f});
    hole.SetWidth(1.0f);
    hole.SetLength(1.0f);
    grid.GetShapes().Add(new CShape(hole));
    // Confirms that the hole really takes out the middle point; otherwise the height check below
    // would have no excluded point to look at.
    ASSERT_EQ(grid.IsPointIncluded(1, 1), 0);
    CCalc calc(CCalcDef(&grid, nullptr));
    FillValues(calc, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    calc.UpdatePlotData(0, 1);
    const CValueMesh* mesh = calc.GetValueMesh();
    ASSERT_NE(mesh, nullptr);
    // Three kept points and one edge point on each side.
    EXPECT_EQ(mesh->GetColumnCount(), 5);
    EXPECT_EQ(mesh->GetRowCount(), 5);
    // Heights are v × S: the excluded centre lies below the plane.
    EXPECT_LT(mesh->GetPoint(2, 2).z, 0.0f);
    // The edge points shift the mesh indices by one, so grid point (1, 1) is mesh point (2, 2).
    // Its neighbour is kept and has a positive value, so it rises above the plane.
    EXPECT_GT(mesh->GetPoint(2, 1).z, 0.0f);
}

// --- the list -------------------------------------------------------------------------

class CalcList : public ::testing::Test {
protected:
    // The fixture owns the calculations and deletes them itself. The body of the destructor runs
    // before the members are destroyed, so the grids and modes still exist while the calculations
    // pointing to them are deleted.
    ~CalcList() override { DeleteAll(); }
    void DeleteAll() {
        while (!calcs.IsEmpty())
            delete calcs.RemoveAt(0);
    }
    // The returned pointer is borrowed and ends with the fixture. Result type 2 is the default, so
    // unless a test asks for 0 the results include indirect light. They are marked valid without
    // any rows, which is enough for tests that look at flags alone.
    CCalc* Add(const std::string& name, CGrid* grid, CSwiMod* mode, int16_t resultType = 2) {
        CCalcDef def(grid, mode);
        def.SetName(name);
        def.SetResultType(resultType);
        auto* calc = new CCalc(def);
        calc->MarkResultsValid();
        calcs.Add(calc);
        return calc;
    }
    std::vector<std::string> Names(const CListCalc& list) const {
        std::vector<std::string> names;
        for (int16_t i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetAt(i)->GetName());
        return names;
    }
    CListCalc calcs;
    CGrid grid1 = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, 2, 2);
    CGrid grid2 = MakeGrid({0, 0, 1}, {4, 0, 1}, {0, 4, 1}, 2, 2);
    CSwiMod mode1, mode2;
};

// Duplicate names are allowed, and the calculation added first is found. The match is on the whole
// name and on case, so neither "floor" nor "Floo" finds anything.
TEST_F(CalcList, FindByNameTakesTheFirstExactMatch) {
    CCalc* first = Add("Floor", &grid1, &mode1);
    Add("Floor", &grid2, &mode1);
    Add("Floor 2", &grid2, &mode1);
    EXPECT_EQ(calcs.FindByName("Floor"), first);
    EXPECT_EQ(calcs.FindByName("Floor 2"), calcs.GetAt(2));
    EXPECT_EQ(calcs.FindByName("floor"), nullptr);
    EXPECT_EQ(calcs.FindByName("Floo"), nullptr);
}

TEST_F(CalcList, InvalidationBySwitchingModeAndIndirectLight) {
    CCalc* a = Add("A", &grid1, &mode1, 0);
    CCalc* b = Add("B", &grid1, &mode2, 2);
    CCalc* c = Add("C", &grid1, &mode1, 2);
    // Two conditions have to meet: the calculation uses this mode, and its results include
    // indirect light. The second argument works like that of Invalidate, so with 1 below the
    // direct results of A go as well, while B is still spared by its mode.
    calcs.InvalidateForSwiMod(&mode1, 0);
    EXPECT_EQ(a->GetResultsValid(), 1) << "direct only";
    EXPECT_EQ(b->GetResultsValid(), 1) << "other mode";
    EXPECT_EQ(c->GetResultsValid(), 0);
    calcs.InvalidateForSwiMod(&mode1, 1);
    EXPECT_EQ(a->GetResultsValid(), 0);
    EXPECT_EQ(b->GetResultsValid(), 1);
    // No mode is named here, so B is reached at last; its result type 2 lets the argument 0 apply
    // to it.
    calcs.InvalidateAll(0);
    EXPECT_EQ(b->GetResultsValid(), 0);
}

TEST_F(CalcList, ClearPlotDataOfTheGridsCalculations) {
    CCalc* a = Add("A", &grid1, &mode1);
    CCalc* b = Add("B", &grid2, &mode1);
    for (CCalc* calc : {a, b}) {
        FillValues(*calc, {{0, 10}, {0, 10}});
        calc->UpdatePlotData(1, 1);
    }
    // Just the derived drawing data go. The results stay valid, so UpdatePlotData can build the
    // lines and mesh again without a new calculation.
    calcs.ClearPlotDataForGrid(&grid1);
    EXPECT_EQ(a->GetPlotDataValid(), 0);
    EXPECT_EQ(a->GetIsoLines(), nullptr);
    EXPECT_EQ(a->GetValueMesh(), nullptr);
    EXPECT_EQ(a->GetResultsValid(), 1);
    EXPECT_EQ(b->GetPlotDataValid(), 1);
    EXPECT_NE(b->GetValueMesh(), nullptr);
}

TEST_F(CalcList, SortLikeAnotherList) {
    for (const char* name : {"A", "B", "C", "D"})
        Add(name, &grid1, &mode1);
    CListCalc order;
    std::vector<CCalc> others;
    // Room for all four keeps the vector from moving its calculations while it grows.
    others.reserve(4);
    for (const char* name : {"C", "A", "D", "B"}) {
        CCalcDef def;
        def.SetName(name);
        others.emplace_back(def);
    }
    // The addresses are taken once the vector is complete, since growth could make earlier ones
    // invalid.
    for (CCalc& calc : others)
        order.Add(&calc);
    // The order list holds other objects than the sorted list, so the entries can be matched by
    // name alone: A, B, C, D becomes C, A, D, B.
    calcs.SortLike(order);
    EXPECT_EQ(Names(calcs), (std::vector<std::string>{"C", "A", "D", "B"}));

    // An order list shorter than this one changes nothing.
    order.RemoveAt(3);
    calcs.SortLike(order);
    EXPECT_EQ(Names(calcs), (std::vector<std::string>{"C", "A", "D", "B"}));
    // The vector is declared after the order list and so is destroyed before it. Emptying the list
    // first means that it holds no pointers to destroyed calculations.
    order.RemoveAll();
}

} // namespace
