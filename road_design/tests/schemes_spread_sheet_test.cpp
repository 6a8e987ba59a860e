// The road schemes grid: the rules between road type, arrangement, reserve
// width and overhang; a new R-table's Q0; the level selector; the per-lane
// rows; the requirement columns by usage; the finance rows; writing a
// scheme into its column and reading it back; red figures and the texts of
// figures that cannot be given.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>

#include "platform/testing/ui_driver.h"

#include "base/numbers.h"
#include "road_design/change_design_setup.h"
#include "road_design/tests/schemes_fixture.h"

namespace {

using SchemesGrid = SchemesFixture;

// The rules run both ways: the road type decides which arrangements are offered, and the
// arrangement which road types. Each step makes one choice and then checks both lists and the
// locks of the reserve width and the overhang.
TEST_F(SchemesGrid, RoadTypeAndArrangementRestrictEachOther) {
    AddProjectScheme()->SetRoadType(kRoadDualCarriageway);
    Open();
    const int c = Col(0);
    EXPECT_EQ(Grid().GetCellLock(c, kSchemeRowReserve), kSheetEditable);
    // ComboValues tries each value from 0 to 7 and keeps those the list accepts, then puts the old
    // choice back, so this compares what is offered and not what is chosen.
    EXPECT_EQ(ComboValues(c, kSchemeRowArrangement), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    struct Step {
        int row;
        int value;
        int reserveLock;
        int overhangLock;
        std::vector<int> roadTypes;
        std::vector<int> arrangements;
    };
    // The steps share one column and each starts from the state the last one left, so their order
    // matters. A single carriageway drops arrangements 4 and 5 and locks the reserve width; the
    // second step must restore the dual carriageway before twin central can be chosen. Twin
    // central then leaves 7 as the sole road type, and central gives 6 back but locks the
    // overhang.
    const Step steps[] = {
        {kSchemeRowRoadType,
         kRoadSingleCarriageway,
         kSheetLocked,
         kSheetEditable,
         {6, 7},
         {0, 1, 2, 3, 6}},
        {kSchemeRowRoadType,
         kRoadDualCarriageway,
         kSheetEditable,
         kSheetEditable,
         {6, 7},
         {0, 1, 2, 3, 4, 5, 6}},
        {kSchemeRowArrangement,
         kArrangeTwinCentral,
         kSheetEditable,
         kSheetEditable,
         {7},
         {0, 1, 2, 3, 4, 5, 6}},
        {kSchemeRowArrangement,
         kArrangeCentral,
         kSheetEditable,
         kSheetLocked,
         {6, 7},
         {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Step& s : steps) {
        Grid().SetCellComboByData(c, s.row, s.value);
        // Writing the cell from code does not count as a user's change; this report is what makes
        // the grid apply its rules.
        Changed(c, s.row);
        SCOPED_TRACE(testing::Message() << "row " << s.row << " value " << s.value);
        EXPECT_EQ(Grid().GetCellLock(c, kSchemeRowReserve), s.reserveLock);
        EXPECT_EQ(Grid().GetCellLock(c, kSchemeRowOverhang), s.overhangLock);
        EXPECT_EQ(ComboValues(c, kSchemeRowRoadType), s.roadTypes);
        EXPECT_EQ(ComboValues(c, kSchemeRowArrangement), s.arrangements);
        EXPECT_EQ(Grid().GetCellComboData(c, s.row), s.value) << "the choice stays";
    }
}

TEST_F(SchemesGrid, ANewRTableSetsItsQ0AndClearsTheFigures) {
    MakeComputed(*AddProjectScheme());
    Open();
    const int c = Col(0);
    // Guards the check further down: the text can only be seen to be cleared if a figure stood
    // there first.
    ASSERT_EQ(Grid().GetCellText(c, 14), "1.20");
    Grid().SetCellComboText(c, kSchemeRowRTable, "Alpha");
    // The choice is made by position, which is looked up by name because the list is sorted and
    // not in the project's order.
    Grid().SetCellComboIndex(c, kSchemeRowRTable,
                             Grid().FindCellComboItem(c, kSchemeRowRTable, "Alpha"));
    Changed(c, kSchemeRowRTable);
    // The scheme came with 0.07; the new table brings its own 0.1 along. The figures were computed
    // with the old table, so they go and the Computed box is cleared with them.
    EXPECT_EQ(Grid().GetCellText(c, kSchemeRowQ0), "0.100");
    EXPECT_EQ(Grid().GetCellText(c, 14), "");
    EXPECT_FALSE(Grid().GetCellCheck(c, kSchemeRowComputed));
    // Reading the column back shows that the cleared flag and the new table reach the scheme that
    // would be stored, and not just the display.
    CRoadScheme read;
    Grid().ReadColumn(0, read);
    EXPECT_EQ(read.GetComputed(), 0);
    EXPECT_EQ(read.GetRTable()->GetName(), "Alpha");
}

TEST_F(SchemesGrid, RTableNamesAreSorted) {
    AddProjectScheme();
    Open();
    // "Flat" was added first; "Alpha" sorts before it and is a new scheme's table.
    EXPECT_EQ(Grid().FindCellComboItem(Col(0), kSchemeRowRTable, "Alpha"), 0);
    EXPECT_EQ(Grid().FindCellComboItem(Col(0), kSchemeRowRTable, "Flat"), 1);
}

TEST_F(SchemesGrid, TheLevelSelectorRecoloursWithoutClearing) {
    road.project.GetRoadProfile().SetRequirementsUsage(kRequirementsDualLevel);
    MakeComputed(*AddProjectScheme());
    Open();
    const int c = Col(0);
    EXPECT_FALSE(Grid().IsRowHidden(kSchemeRowLevel));
    // The limits are 1.5 for level 1 and 1.0 for level 2, so the same average of 1.2 lies between
    // them and changes colour with the level alone.
    EXPECT_TRUE(Red(c, 14)) << "1.2 fails level 1 (1.5)";
    // The selector's values count from 0, so 1 means level 2.
    Grid().SetCellComboByData(c, kSchemeRowLevel, 1);
    Changed(c, kSchemeRowLevel);
    EXPECT_EQ(Grid().GetCellText(c, 14), "1.20");
    EXPECT_FALSE(Red(c, 14)) << "1.2 passes level 2 (1.0)";
    // The level decides how results are judged, not what they are, so unlike a new R-table it
    // leaves the figures and the flag in place.
    EXPECT_TRUE(Grid().GetCellCheck(c, kSchemeRowComputed));
}

TEST_F(SchemesGrid, LaneRowsFollowTheLargestLaneCount) {
    AddProjectScheme();
    MakeComputed(*AddProjectScheme());
    Open();
    auto shown = [&] {
        std::vector<int> rows;
        // Rows 19 to 24 hold one lane each, six at most.
        for (int row = 19; row <= 24; ++row)
            if (!Grid().IsRowHidden(row))
                rows.push_back(row);
        return rows;
    };
    EXPECT_EQ(shown(), (std::vector<int>{19, 20}));
    Grid().SetCellLong(Col(0), kSchemeRowLanes, 5);
    Changed(Col(0), kSchemeRowLanes);
    // Five lanes in one scheme show five rows for the whole grid, 19 to 23, although the other
    // scheme still has two.
    EXPECT_EQ(shown(), (std::vector<int>{19, 20, 21, 22, 23}));
    EXPECT_EQ(Grid().GetCellText(Col(1), 19), "0.70");
    // Lane 2 exists but its result is missing, so it shows the text for that; lane 3, in the next
    // row, does not exist in this scheme and stays empty.
    EXPECT_EQ(Grid().GetCellText(Col(1), 20), DialogText(kTextMissingFigure));
    EXPECT_EQ(Grid().GetCellText(Col(1), 21), "") << "two lanes leave the rest empty";
}

TEST_F(SchemesGrid, ASingleObserverShowsOneLaneRow) {
    CRequirementSet set = road.project.GetRoadProfile().GetRequirementSet();
    set.SetSingleObserver(1);
    road.project.GetRoadProfile().SetRequirementSet(set);
    // Four lanes would show rows 19 to 22 if each lane had its observer; with a single observer
    // the lane count no longer matters.
    AddProjectScheme()->SetLanes(4);
    Open();
    for (int row = 19; row <= 24; ++row)
        EXPECT_EQ(Grid().IsRowHidden(row), row != 19) << row;
    // Column 0 holds the row titles, and the remaining lane row takes a title of its own.
    EXPECT_EQ(Grid().GetCellText(0, 19), DialogText(1773));
}

TEST_F(SchemesGrid, WithoutRequirementsNothingIsRedAndNoOptimisation) {
    road.project.GetRoadProfile().SetRequirementsUsage(kRequirementsNone);
    MakeComputed(*AddProjectScheme());
    Open();
    // The requirement columns, which have nothing to show when no requirements are used.
    for (int col = 1; col <= 3; ++col)
        EXPECT_TRUE(Grid().IsColHidden(col)) << col;
    EXPECT_TRUE(Grid().IsRowHidden(kSchemeRowLevel));
    EXPECT_FALSE(Red(Col(0), 14));
    // G is missing in this scheme. With requirements in use a missing figure that is checked turns
    // red; here there is no check to fail.
    EXPECT_FALSE(Red(Col(0), 27));
    // One selected scheme and the height flag are otherwise enough for this command, so it is the
    // absence of requirements that keeps it off.
    SelectSchemes(0, 0);
    EXPECT_FALSE(editor->IsCommandEnabled(CSchemesEditorDlg::kCmdOptimizeIndividual));
    EXPECT_FALSE(editor->GetDlgItem(CSchemesEditorDlg::kOptimiseButton)->IsWindowEnabled());
}

TEST_F(SchemesGrid, FinanceRowsNeedCostsAndNoUserLuminaires) {
    road.project.GetRoadProfile().SetCosts(1);
    AddProjectScheme()->SetEnergyPrice(0.25f);
    Open();
    EXPECT_FALSE(Grid().IsRowHidden(58));
    EXPECT_EQ(Grid().GetCellText(Col(0), 58), "0.25");
    // The rows are laid out for the profile found at opening, so the editor is closed and opened
    // again after the costs are switched off.
    editor->DestroyWindow();
    road.project.GetRoadProfile().SetCosts(0);
    Open();
    for (int row = 58; row <= 74; ++row)
        EXPECT_TRUE(Grid().IsRowHidden(row)) << row;
}

TEST_F(SchemesGrid, AnUnknownCostShowsItsTextNotMinusOne) {
    road.project.GetRoadProfile().SetCosts(1);
    // The isotropic type gives no power: energy and annual costs are unknown.
    CRoadScheme* s = AddProjectScheme();
    s->SetLampLife(2.0f);
    Open();
    EXPECT_EQ(Grid().GetCellText(Col(0), 69), DialogText(kTextUnknownCost));
    EXPECT_EQ(Grid().GetCellText(Col(0), 73), DialogText(kTextUnknownCost));
    // Row 70 is not held to a particular text; what must not happen is that the number marking an
    // unknown cost is printed as if it were a price.
    EXPECT_NE(Grid().GetCellText(Col(0), 70), "-1.00");
}

TEST_F(SchemesGrid, AnEmptiedValueListClearsAndLocksItsBox) {
    road.project.GetRoadProfile().SetOptimiseTilts(1); // an empty list
    AddProjectScheme();
    Open();
    // The profile asks for tilts to be optimised, but there is no value to try. The grid overrides
    // the stored flag: the box is cleared and locked, and GetOptimiseFlag answers 0. The height
    // row, whose list has two values, shows that other rows are not affected.
    EXPECT_EQ(Grid().GetCellLock(kSchemeColOptimise, kSchemeRowTilt), kSheetLocked);
    EXPECT_FALSE(Grid().GetCellCheck(kSchemeColOptimise, kSchemeRowTilt));
    EXPECT_EQ(Grid().GetOptimiseFlag(kDesignTilts), 0);
    EXPECT_EQ(Grid().GetCellLock(kSchemeColOptimise, kSchemeRowHeight), kSheetEditable);
    EXPECT_TRUE(Grid().GetCellCheck(kSchemeColOptimise, kSchemeRowHeight));
}

TEST_F(SchemesGrid, EmptyingAListInItsDialogClearsAndLocksTheBox) {
    AddProjectScheme();
    Open();
    ASSERT_TRUE(Grid().GetCellCheck(kSchemeColOptimise, kSchemeRowHeight));
    int seen = 0;
    // Posted first because the notification below opens a modal dialog and does not return until
    // that dialog is closed.
    orv::testing::PostTask([&seen] {
        auto* d = dynamic_cast<CChangeDesignSetup*>(orv::testing::ModalWindow());
        ASSERT_NE(d, nullptr);
        // Counted before anything is deleted, so the check after the dialog compares it with the
        // two heights of the fixture.
        seen = d->GetList().GetCount();
        d->GetList().SelectRange(0, seen - 1, TRUE);
        // Selecting from code does not make a list box send its selection message, so the test
        // sends it, as a user's click would have done.
        d->SendMessage(WM_COMMAND, MAKEWPARAM(CChangeDesignSetup::kValueList, LBN_SELCHANGE), 0);
        d->OnDelete();
        d->SendMessage(WM_COMMAND, IDOK, 0);
    });
    Grid().Notify(kSheetNotifyButton, kSchemeColLevel1, kSchemeRowHeight);
    EXPECT_EQ(seen, 2) << "the dialog showed the working list";
    EXPECT_EQ(Grid().GetValues(kDesignHeights).GetCount(), 0);
    EXPECT_EQ(Grid().GetCellLock(kSchemeColOptimise, kSchemeRowHeight), kSheetLocked);
    EXPECT_FALSE(Grid().GetCellCheck(kSchemeColOptimise, kSchemeRowHeight));
    SelectSchemes(0, 0);
    EXPECT_FALSE(editor->IsCommandEnabled(CSchemesEditorDlg::kCmdOptimizeIndividual))
        << "no optimise flag is left";
    Grid().CommitAll();
    // The deletion changed the grid's own copy of the list; after committing the cells the profile
    // still has 8 and 10, so Cancel can still drop the change.
    EXPECT_EQ(road.project.GetRoadProfile().GetHeights().GetCount(), 2)
        << "the project waits for OK";
}

// The uniformities of a road without light (scheme 2) show 0.00; the
// surround ratios of inner halves without light (scheme 3) show as figures
// that cannot be given. Both are red as the check judges the stored value.
// Two dark halves give the ratio 1, a figure.
TEST_F(SchemesGrid, ADarkRoadsUniformitiesShow0AndARatioWithoutADivisorAsMissing) {
    CRoadProfile& profile = road.project.GetRoadProfile();
    CRequirementSet set = profile.GetRequirementSet();
    set.SetEntry(kReqLowestObserver, 1, 0, kCompareGreaterEqual, 0.0f, 0.0f);
    // Both ratios have an upper limit, so a ratio that grows without bound fails and a low one
    // passes.
    set.SetEntry(kReqSurroundRatioLeft, 1, 1, kCompareLessEqual, 5.0f, 5.0f);
    set.SetEntry(kReqSurroundRatioRight, 1, 1, kCompareLessEqual, 5.0f, 5.0f);
    set.SetEntry(kReqLeftStrip + 1, 1, 1, kCompareGreaterEqual, 0.5f, 0.5f);
    profile.SetRequirementSet(set);
    CRoadScheme* lit = AddProjectScheme();
    MakeComputed(*lit);
    // The left ratio is shown as the reciprocal of the stored value, 1 / 0.8 = 1.25, while the
    // right one is shown as stored, 0.50.
    lit->TakeLeftSurroundRatio(0.8);
    lit->TakeRightSurroundRatio(0.5);
    lit->TakeLeftStripResults(2.0f, 0.6f);
    CRoadScheme* dark = AddProjectScheme();
    MakeComputed(*dark);
    // Zero fails the limits on the average (1.5), Uo (0.4) and the observers (0.5). Rows 17 and 25
    // have a limit of zero, so the same 0.00 is not red there.
    dark->TakeLuminanceResults({0, 0, 0, 0, 0}, CVector3D());
    dark->TakeObserverResult(0, 0.0f, CVector3D());
    dark->TakeObserverResult(1, 0.0f, CVector3D());
    dark->TakeLowestObserver(0.0f, CVector3D());
    dark->TakeLeftSurroundRatio(1.0);
    dark->TakeRightSurroundRatio(1.0);
    dark->TakeLeftStripResults(0.0f, 0.0f);
    CRoadScheme* inner = AddProjectScheme();
    MakeComputed(*inner);
    // The two sides mark a missing divisor differently: on the left a stored 0.0, whose reciprocal
    // does not exist, on the right FLT_MAX. Both must end as the same text and never as a huge
    // number.
    inner->TakeLeftSurroundRatio(0.0);
    inner->TakeRightSurroundRatio(FLT_MAX);
    inner->TakeLeftStripResults(2.0f, 0.6f);
    Open();

    const std::string missing = DialogText(kTextMissingFigure);
    struct Case {
        // Zero-based: 0 is the lit road, 1 the dark one and 2 the one with dark inner halves.
        int scheme, row;
        std::string text;
        bool red;
    } const cases[] = {
        {0, 17, "0.25", false}, {0, 18, "0.42", false}, {0, 19, "0.70", false},
        {0, 48, "1.25", false}, {0, 49, "0.50", false}, {0, 51, "0.60", false},
        {1, 14, "0.00", true},  {1, 17, "0.00", false}, {1, 18, "0.00", true},
        {1, 19, "0.00", true},  {1, 20, "0.00", true},  {1, 25, "0.00", false},
        {1, 48, "1.00", false}, {1, 49, "1.00", false}, {1, 50, "0.00", false},
        {1, 51, "0.00", true},  {2, 48, missing, true}, {2, 49, missing, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Grid().GetCellText(Col(c.scheme), c.row), c.text) << c.scheme << " " << c.row;
        EXPECT_EQ(Red(Col(c.scheme), c.row), c.red) << c.scheme << " " << c.row;
    }
    // The picture to look at.
    const std::filesystem::path out = ORV_ROAD_DESIGN_TEST_OUTPUT;
    std::filesystem::create_directories(out);
    EXPECT_TRUE(orv::testing::SaveWindowImage(editor.get(),
                                              (out / "schemes_without_divisor.png").string()));
}

// A figure that fails its check shows enough digits that it never reads
// as its limit (nor past it); a passing figure, and a figure that is its
// limit and fails a strict comparison, keep the row's decimals.
TEST_F(SchemesGrid, AFailingFigureNeverReadsAsItsLimit) {
    CRoadProfile& profile = road.project.GetRoadProfile();
    CRequirementSet set = profile.GetRequirementSet();
    // Row 17 (entry 3) more than 0.25.
    set.SetEntry(kReqLuminance + 3, 1, 1, kCompareGreater, 0.25f, 0.25f);
    profile.SetRequirementSet(set);
    // Rows 14 L average (>= 1.5), 17 (> 0.25), 18 Uo (>= 0.40), 19 lane 1
    // (>= 0.50) with two decimals; 26 TI (<= 10.0) with one.
    const struct {
        const char* what;
        int row;
        float value;
        const char* shown;
        bool red;
    } cases[] = {
        {"Uo a hair under", 18, 0.3996f, "0.3996", true},
        {"Uo closer still", 18, 0.39996f, "0.39996", true},
        {"Uo rounding up at two decimals", 18, 0.395f, "0.395", true},
        {"Uo clearly under", 18, 0.38f, "0.38", true},
        {"Uo on its limit passes", 18, 0.4f, "0.40", false},
        {"Uo over it passes", 18, 0.4049f, "0.40", false},
        {"lane 1 a hair under", 19, 0.4999f, "0.4999", true},
        {"L average under", 14, 1.2f, "1.20", true},
        {"L average a hair under", 14, 1.497f, "1.497", true},
        {"on the limit of a strict comparison", 17, 0.25f, "0.25", true},
        {"TI a hair over", 26, 10.04f, "10.04", true},
        {"TI over", 26, 10.2f, "10.2", true},
        {"TI on its limit passes", 26, 10.0f, "10.0", false},
    };
    for (const auto& c : cases) {
        // One scheme for each case, added in order to an empty project, so the case's index is
        // also its column.
        CRoadScheme* s = AddProjectScheme();
        MakeComputed(*s);
        // These stand-by values, like the lane's and TI's below, all pass, so the case's own
        // figure is the one that can turn red for the value under test.
        std::vector<float> luminance = {1.6f, 0.5f, 2.0f, 0.3f, 0.45f};
        float lane = 0.6f;
        float ti = 8.5f;
        // Rows 14 to 18 follow the order of the five luminance results, so row 18 is index 4. Of
        // the rows used in the table, what is left after row 19 is TI in row 26.
        if (c.row >= 14 && c.row <= 18)
            luminance[static_cast<size_t>(c.row - 14)] = c.value;
        else if (c.row == 19)
            lane = c.value;
        else
            ti = c.value;
        s->TakeLuminanceResults(
            {luminance[0], luminance[1], luminance[2], luminance[3], luminance[4]}, CVector3D());
        s->TakeObserverResult(0, lane, CVector3D());
        s->TakeTI(ti, CVector3D());
    }
    Open();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(Grid().GetCellText(Col(i), cases[i].row), cases[i].shown);
        EXPECT_EQ(Red(Col(i), cases[i].row), cases[i].red);
    }
    EXPECT_EQ(Grid().GetCellText(kSchemeColLevel1, 18), DialogText(1820) + "0.40");
    // The picture to look at, on the first schemes.
    Grid().SetActiveCell(Col(0), 18);
    orv::testing::ProcessEvents();
    const std::filesystem::path out = ORV_ROAD_DESIGN_TEST_OUTPUT;
    std::filesystem::create_directories(out);
    EXPECT_TRUE(orv::testing::SaveWindowImage(editor.get(),
                                              (out / "schemes_failing_figures.png").string()));
}

TEST_F(SchemesGrid, AComputedColumnReadsBackComputed) {
    CRoadScheme* s = AddProjectScheme();
    s->SetRoadType(kRoadDualCarriageway);
    s->SetReserveWidth(2.5f);
    s->SetWidth(7.0f);
    s->SetArrangement(kArrangeOppositeAndTwinCentral);
    s->SetHeight(9.5f);
    s->SetSpacing(33.0f);
    s->SetOverhang(-1.25f);
    // The scheme keeps radians and the grid shows degrees with one decimal, so the angle read back
    // has been rounded; hence the tolerance of 0.05 degrees instead of an exact comparison.
    s->SetTilt(static_cast<float>(15 * kRadPerDeg)); // 15.0° shown as "15.0"
    MakeComputed(*s);
    Open();
    // Starting from a copy, the checks tell that passing through the cells' texts and lists
    // altered none of these values.
    CRoadScheme read(*s);
    Grid().ReadColumn(0, read);
    EXPECT_EQ(read.GetComputed(), 1);
    EXPECT_EQ(read.GetRoadType(), kRoadDualCarriageway);
    EXPECT_EQ(read.GetArrangement(), kArrangeOppositeAndTwinCentral);
    EXPECT_FLOAT_EQ(read.GetReserveWidth(), 2.5f);
    EXPECT_FLOAT_EQ(read.GetOverhang(), -1.25f);
    EXPECT_NEAR(read.GetTilt() * static_cast<float>(kDegPerRad), 15.0f, 0.05f);
    EXPECT_EQ(read.GetLumType(), road.type);
    EXPECT_EQ(read.GetRTable()->GetName(), "Flat");

    // Red exactly where the entry does not pass; missing checked figures red too.
    const CRequirementSet& set = road.project.GetRoadProfile().GetRequirementSet();
    // The expected colour comes from the requirement entry itself, with 0 for the first level. For
    // row 14, 1.2 against 1.5 must be red; for row 18, 0.42 against 0.40 must not.
    for (int row : {14, 15, 16, 17, 18}) {
        const float value = s->GetLuminanceResults()[static_cast<size_t>(row - 14)];
        EXPECT_EQ(Red(Col(0), row), !set.GetEntry(row - 14).Passes(value, 0)) << row;
    }
    EXPECT_FALSE(Red(Col(0), 26)) << "TI 8.5 <= 10";
    EXPECT_EQ(Grid().GetCellText(Col(0), 26), "8.5");
    EXPECT_EQ(Grid().GetCellText(Col(0), 27), DialogText(kTextMissingFigure));
    // A figure that is missing cannot meet its limit, so it counts as failed and is red like a
    // poor one.
    EXPECT_TRUE(Red(Col(0), 27));
    EXPECT_TRUE(Red(Col(0), 20)) << "lane 2 missing and checked";
    EXPECT_EQ(Grid().GetCellText(kSchemeColLevel1, 14), DialogText(1820) + "1.50");
}

} // namespace
