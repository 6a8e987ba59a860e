// The road schemes editor: opening with a first scheme, Duplicate, Delete
// and the current scheme, the enabling of the commands, Compute stopping at
// the first failure, the optimisations with cancel and without a winner,
// OK and Cancel, the keys of its grid and the new column brought into view;
// and a picture of the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/command_ids.h"
#include "platform/frame_wnd.h"
#include "platform/testing/desktop_probe.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"
#include "road_design/change_design_setup.h"

#include "road_design/tests/schemes_fixture.h"

namespace {

using E = CSchemesEditorDlg;

// The helpers here complement the fixture's: tests fill road.project first, call Open, then select
// whole columns and send commands. What the grid shows and what the project holds are checked
// separately, because the project's schemes change only on OK.
class SchemesEditor : public SchemesFixture {
protected:
    // Sent straight to the dialog with the bare id, as a menu choice arrives, and handled before
    // the call returns, so the grid can be checked on the next line. IsCommandEnabled is not asked
    // here, so a command that is greyed still reaches its handler, and the handler has to refuse
    // it by itself.
    void Command(UINT id) { editor->SendMessage(WM_COMMAND, id, 0); }
    // Replaces the fixture's whole requirement set by one that has just this limit entered, the
    // same for both levels. A limit of 0.0 is met by any scheme that can be computed, 100000.0 by
    // none, which lets a test choose whether an optimisation finds a winner. Call it before Open.
    void Wants(float averageAtLeast) {
        CRoadProfile& profile = road.project.GetRoadProfile();
        CRequirementSet set;
        set.SetEntry(kReqLuminance, 1, 1, kCompareGreaterEqual, averageAtLeast, averageAtLeast);
        profile.SetRequirementSet(set);
    }
};

// No scheme is put in the project, so the one column found here is made by the editor while
// opening.
TEST_F(SchemesEditor, OpeningWithoutSchemesAddsACurrentOne) {
    Open();
    ASSERT_EQ(Grid().GetSchemeCount(), 1);
    EXPECT_EQ(Grid().GetCurrentScheme(), 0);
    // Row 0 is the column header. The current scheme's header has text 1932 before its name and
    // text 1933 after it; the name is text 1860 followed by the scheme's number counted from 1, so
    // index 0 reads 1.
    EXPECT_EQ(Grid().GetCellText(Col(0), 0),
              DialogText(1932) + " " + DialogText(1860) + "1 " + DialogText(1933));
    EXPECT_EQ(Grid().GetCellComboText(Col(0), kSchemeRowRTable), "Alpha")
        << "the first table by name";
    // This is the Q0 the fixture gave table Alpha (0.1), in three decimals; the schemes the
    // fixture adds itself carry 0.07 instead.
    EXPECT_EQ(Grid().GetCellText(Col(0), kSchemeRowQ0), "0.100");
    EXPECT_EQ(Grid().GetCellComboText(Col(0), kSchemeRowLumType), "Iso");
    EXPECT_TRUE(road.project.GetRoadSchemes().IsEmpty()) << "nothing stored before OK";
}

TEST_F(SchemesEditor, DuplicateCopiesResultsAndComputedFlag) {
    MakeComputed(*AddProjectScheme());
    Open();
    SelectSchemes(0, 0);
    ASSERT_TRUE(editor->IsCommandEnabled(E::kCmdDuplicate));
    Command(E::kCmdDuplicate);
    ASSERT_EQ(Grid().GetSchemeCount(), 2);
    // Row 14 is the average luminance, 1.2 from MakeComputed. A copy that dropped the results
    // would show an empty text here.
    EXPECT_EQ(Grid().GetCellText(Col(1), 14), "1.20");
    EXPECT_TRUE(Grid().GetCellCheck(Col(1), kSchemeRowComputed));
    // The plain name, without the marks of the current scheme: duplicating leaves the original
    // current and numbers the copy by its position.
    EXPECT_EQ(Grid().GetCellText(Col(1), 0), DialogText(1860) + "2");
}

// Indexes are zero-based scheme indexes, and first to last is the selected range with both ends
// included.
struct DeleteCase {
    const char* name;
    int schemes;
    int current;
    int first;
    int last;
    int currentAfter;
    int countAfter;
};

class SchemesDelete : public SchemesEditor, public testing::WithParamInterface<DeleteCase> {};

// In the first case scheme 2 slides into index 1, so the current index stays 1 though it now means
// another scheme. In the second nothing stands to the right, so 2 becomes 1. In the third two
// columns go from before the current one, 3 - 2 = 1, and the same scheme stays current. In the
// last, deleting both would leave no scheme, so count and current stay as they were.
const DeleteCase kDeleteCases[] = {
    {"current_goes_to_its_right_neighbour", 3, 1, 1, 1, 1, 2},
    {"last_current_goes_to_its_left", 3, 2, 2, 2, 1, 2},
    {"current_after_the_deleted_moves_down", 4, 3, 0, 1, 1, 2},
    {"every_column_selected_is_refused", 2, 0, 0, 1, 0, 2},
};

TEST_P(SchemesDelete, KeepsACurrentScheme) {
    const DeleteCase& c = GetParam();
    for (int i = 0; i < c.schemes; ++i)
        AddProjectScheme()->SetHeight(5.0f + static_cast<float>(i));
    road.project.SetCurrentRoadSchemeIndex(static_cast<int16_t>(c.current));
    Open();
    SelectSchemes(c.first, c.last);
    // Sent for the refused case too, where it is the handler that must keep the columns.
    Command(E::kCmdDelete);
    EXPECT_EQ(Grid().GetSchemeCount(), c.countAfter);
    EXPECT_EQ(Grid().GetCurrentScheme(), c.currentAfter);
    // The Delete key obeys the same rule.
    if (c.countAfter == c.schemes) {
        // Reached just for the refused case, where the count has not changed. The columns are
        // selected anew so that the key meets the same full selection as the command did.
        SelectSchemes(c.first, c.last);
        Grid().Notify(kSheetNotifyKeyDown, VK_DELETE, 0);
        EXPECT_EQ(Grid().GetSchemeCount(), c.schemes);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, SchemesDelete, testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on a column's header makes its scheme the current one (its
// header marked, every other one plain) and OK stores it; a click on a
// requirement column's header changes nothing.
struct HeaderClickCase {
    const char* name;
    // A grid column, whereas currentAfter is a scheme index: the scheme columns begin at
    // kSchemeFirstCol, with the requirement columns before them.
    int col;
    int currentAfter;
};

// Scheme 1 is current before each click, so the last two cases expect 1 for different reasons: one
// sets it again, the other leaves it alone.
const HeaderClickCase kHeaderClicks[] = {
    {"first_scheme", kSchemeFirstCol, 0},
    {"last_scheme", kSchemeFirstCol + 2, 2},
    {"the_current_one_again", kSchemeFirstCol + 1, 1},
    {"a_requirement_column", kSchemeColLevel1, 1},
};

class SchemesHeaderClick : public SchemesEditor,
                           public testing::WithParamInterface<HeaderClickCase> {};

TEST_P(SchemesHeaderClick, MakesItsSchemeCurrent) {
    const HeaderClickCase& c = GetParam();
    for (int i = 0; i < 3; ++i)
        AddProjectScheme();
    road.project.SetCurrentRoadSchemeIndex(1);
    Open();
    ASSERT_EQ(Grid().GetCurrentScheme(), 1);
    ASSERT_TRUE(orv::testing::ClickCell(&Grid(), c.col, 0));
    EXPECT_EQ(Grid().GetCurrentScheme(), c.currentAfter);
    // Every header is compared, not just the clicked one, so a mark left behind on the old current
    // scheme is found. After a click on the last scheme, 3 must be marked while 1 and 2 are plain.
    for (int i = 0; i < 3; ++i) {
        const std::string plain = DialogText(1860) + std::to_string(i + 1);
        EXPECT_EQ(Grid().GetCellText(Col(i), 0),
                  i == c.currentAfter ? DialogText(1932) + " " + plain + " " + DialogText(1933)
                                      : plain);
    }
    // The project's index is read after OK has closed the editor, since until then the choice
    // lives in the grid.
    ASSERT_TRUE(orv::testing::ClickDialogControl(editor.get(), IDOK));
    EXPECT_EQ(road.project.GetCurrentRoadSchemeIndex(), c.currentAfter);
}

INSTANTIATE_TEST_SUITE_P(Editor, SchemesHeaderClick, testing::ValuesIn(kHeaderClicks),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys of the grid: Ctrl+Space selects the active cell's whole scheme
// column (Compute needs whole columns), Shift with Right adds the next
// column, Shift+Space selects the row instead; Ctrl+Return makes the active
// column's scheme current, on a requirement column it changes nothing. No
// key of these opens the cell's editor or types a space into it.
TEST_F(SchemesEditor, KeysSelectSchemeColumnsAndMakeTheCurrentScheme) {
    for (int i = 0; i < 3; ++i)
        AddProjectScheme();
    road.project.SetCurrentRoadSchemeIndex(0);
    Open();
    CWnd* compute = editor->GetDlgItem(E::kComputeButton);
    // Kept to compare at the end: a space typed into the cell by one of the shortcuts would alter
    // this text.
    const CString width = Grid().GetCellText(Col(1), kSchemeRowWidth);
    ASSERT_TRUE(orv::testing::ClickCell(&Grid(), Col(1), kSchemeRowWidth));
    // An active cell is not a selected column, so there is nothing to compute yet.
    EXPECT_FALSE(compute->IsWindowEnabled());
    // The two flags after the key are Shift and Ctrl, in that order: here Ctrl+Space, further down
    // Shift+Right and Shift+Space.
    orv::testing::KeyClick(VK_SPACE, false, true);
    CListInt selected;
    Grid().GetSelectedSchemes(selected);
    ASSERT_EQ(selected.GetCount(), 1);
    // The list holds scheme indexes and not grid columns, so Col(1) is reported as 1.
    EXPECT_EQ(selected.GetAt(0), 1);
    EXPECT_TRUE(compute->IsWindowEnabled()) << "a whole column is selected";
    orv::testing::KeyClick(VK_RIGHT, true);
    EXPECT_EQ(Grid().GetSelectedSchemeCount(), 2) << "Shift+Right adds the next whole column";
    EXPECT_TRUE(compute->IsWindowEnabled());
    // The overall optimisation needs more than one selected scheme, which the selection of schemes
    // 1 and 2 now gives.
    EXPECT_TRUE(editor->IsCommandEnabled(E::kCmdOptimizeOverall));

    // Two columns are selected at this point, yet the active cell is still in Col(1); the shortcut
    // follows the active cell and so picks scheme 1 and not scheme 2.
    orv::testing::KeyClick(VK_RETURN, false, true);
    EXPECT_EQ(Grid().GetCurrentScheme(), 1) << "the active column's scheme";
    EXPECT_EQ(Grid().GetCellText(Col(1), 0),
              DialogText(1932) + " " + DialogText(1860) + "2 " + DialogText(1933));
    EXPECT_EQ(Grid().GetCellText(Col(0), 0), DialogText(1860) + "1");

    orv::testing::KeyClick(VK_SPACE, true);
    EXPECT_TRUE(Grid().IsRowSelected(kSchemeRowWidth)) << "Shift+Space selects the row";
    EXPECT_FALSE(Grid().IsRowSelected(kSchemeRowReserve));
    // A selected row crosses every scheme column without selecting any of them. Commands that work
    // on schemes must therefore see an empty selection, or they would act on all the schemes at
    // once.
    EXPECT_EQ(Grid().GetSelectedColCount(), 0);
    EXPECT_EQ(Grid().GetSelectedSchemeCount(), 0) << "a row is not every scheme";
    EXPECT_FALSE(compute->IsWindowEnabled());
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdDuplicate));
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdOptimizeIndividual));
    // The command was just found disabled; sending it anyway shows that its handler does nothing
    // without a selected scheme column.
    Command(E::kCmdDuplicate);
    EXPECT_EQ(Grid().GetSchemeCount(), 3) << "nothing duplicated for a row";
    EXPECT_FALSE(orv::testing::IsEditingCell(&Grid()));
    EXPECT_EQ(Grid().GetCellText(Col(1), kSchemeRowWidth), width) << "no space typed";

    // Clicking an ordinary cell of a requirement column moves the active cell there without
    // touching the current scheme, so scheme 1 must still be current after the shortcut.
    ASSERT_TRUE(orv::testing::ClickCell(&Grid(), kSchemeColLevel1, kSchemeRowRoadType));
    orv::testing::KeyClick(VK_RETURN, false, true);
    EXPECT_EQ(Grid().GetCurrentScheme(), 1) << "a requirement column holds no scheme";
    EXPECT_FALSE(orv::testing::IsEditingCell(&Grid()));
    ASSERT_TRUE(orv::testing::ClickDialogControl(editor.get(), IDOK));
    EXPECT_EQ(road.project.GetCurrentRoadSchemeIndex(), 1);
}

// Add and Duplicate bring the new scheme's column into view, however many
// columns stand before it.
TEST_F(SchemesEditor, AddAndDuplicateScrollTheNewColumnIntoView) {
    for (int i = 0; i < 12; ++i)
        AddProjectScheme();
    Open();
    orv::testing::ProcessEvents();
    ASSERT_TRUE(orv::testing::CellInView(&Grid(), Col(0), kSchemeRowRoadType));
    // With twelve columns the last must lie outside the window; on a screen wide enough to hold
    // them all, the later checks would pass without any scrolling, so the test stops here instead.
    ASSERT_FALSE(orv::testing::CellInView(&Grid(), Col(11), kSchemeRowRoadType))
        << "the test needs columns out of view";
    Command(E::kCmdAdd);
    orv::testing::ProcessEvents();
    EXPECT_TRUE(orv::testing::CellInView(&Grid(), Col(12), kSchemeRowRoadType)) << "added";
    ASSERT_TRUE(orv::testing::ClickCell(&Grid(), Col(12), 0));
    EXPECT_EQ(Grid().GetCurrentScheme(), 12);
    // Moving the active cell back to the first column scrolls the grid back with it. Otherwise the
    // end of the grid would still be in view and the duplicate could appear there without being
    // scrolled to.
    Grid().SetActiveCell(Col(0), kSchemeRowRoadType);
    orv::testing::ProcessEvents();
    ASSERT_FALSE(orv::testing::CellInView(&Grid(), Col(12), kSchemeRowRoadType));
    SelectSchemes(0, 0);
    Command(E::kCmdDuplicate);
    orv::testing::ProcessEvents();
    // Twelve schemes, one added, one duplicated. The copy of scheme 0 goes to the end, index 13,
    // and not beside its original, which is why Col(13) is the column to look for.
    ASSERT_EQ(Grid().GetSchemeCount(), 14);
    EXPECT_TRUE(orv::testing::CellInView(&Grid(), Col(13), kSchemeRowRoadType)) << "duplicated";
}

TEST_F(SchemesEditor, CommandsAreEnabledBySelectionAndUsage) {
    AddProjectScheme();
    AddProjectScheme();
    Open();
    EXPECT_TRUE(editor->IsCommandEnabled(E::kCmdAdd));
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdDuplicate));
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdDelete));
    SelectSchemes(0, 0);
    // One of two schemes is selected, so one would remain. With both selected, below, Delete is
    // off because the editor keeps at least one scheme.
    EXPECT_TRUE(editor->IsCommandEnabled(E::kCmdDelete));
    EXPECT_TRUE(editor->IsCommandEnabled(E::kCmdOptimizeIndividual));
    // A single scheme can be optimised individually, but the overall optimisation takes two or
    // more.
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdOptimizeOverall));
    SelectSchemes(0, 1);
    EXPECT_TRUE(editor->IsCommandEnabled(E::kCmdOptimizeOverall));
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdDelete));
    // Clearing the only optimise flag greys both optimisations.
    Grid().SetCellCheck(kSchemeColOptimise, kSchemeRowHeight, false);
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdOptimizeIndividual));
    EXPECT_FALSE(editor->GetDlgItem(E::kOptimiseButton)->IsWindowEnabled());
}

TEST_F(SchemesEditor, AddAndDuplicateStopAtTheLimit) {
    // One short of the limit: kMaxRoadSchemes is 496, so the project starts with 495. Duplicate is
    // checked before Add because adding uses up the last free place. One selected scheme gives
    // 496, which still fits, while two would give 497.
    for (int i = 0; i < kMaxRoadSchemes - 1; ++i)
        AddProjectScheme();
    Open();
    EXPECT_TRUE(editor->IsCommandEnabled(E::kCmdAdd));
    SelectSchemes(0, 0);
    EXPECT_TRUE(editor->IsCommandEnabled(E::kCmdDuplicate)) << "495 + 1 stays below 497";
    SelectSchemes(0, 1);
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdDuplicate)) << "495 + 2 reaches 497";
    Command(E::kCmdAdd);
    EXPECT_EQ(Grid().GetSchemeCount(), kMaxRoadSchemes);
    EXPECT_FALSE(editor->IsCommandEnabled(E::kCmdAdd));
}

TEST_F(SchemesEditor, ComputeStopsAtTheFirstFailure) {
    // A limit of zero keeps the requirements out of the way: the second scheme stops the run
    // because it has no R-table, not because its result is poor.
    Wants(0.0f);
    AddProjectScheme();
    AddProjectScheme()->SetRTable(nullptr); // cannot be computed
    // This scheme could be computed. Its box staying clear is what tells a run that stopped from
    // one that skipped the failing scheme and went on.
    AddProjectScheme();
    Open();
    SelectSchemes(0, 2);
    EXPECT_TRUE(editor->GetDlgItem(E::kComputeButton)->IsWindowEnabled());
    editor->OnCompute();
    EXPECT_TRUE(Grid().GetCellCheck(Col(0), kSchemeRowComputed));
    // The first scheme's figures stay although the run as a whole failed: results are kept scheme
    // by scheme.
    EXPECT_NE(Grid().GetCellText(Col(0), 14), "");
    EXPECT_FALSE(Grid().GetCellCheck(Col(1), kSchemeRowComputed));
    EXPECT_FALSE(Grid().GetCellCheck(Col(2), kSchemeRowComputed)) << "not tried after the failure";
    EXPECT_FALSE(TakeMessages().empty()) << "the road layer said why";
}

TEST_F(SchemesEditor, OverallWithoutAWinnerShowsOneMessageAndChangesNothing) {
    // Far above what any height in the list can give, so every combination is computed and
    // rejected.
    Wants(100000.0f);
    AddProjectScheme();
    AddProjectScheme();
    Open();
    SelectSchemes(0, 1);
    Command(E::kCmdOptimizeOverall);
    // Comparing the whole list also proves the count: one message for the selection, not one for
    // each of the two schemes.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(182)});
    for (int i = 0; i < 2; ++i) {
        // 10.00 is the height the schemes started with. The heights tried are 8 and 10, so a trial
        // value left behind would show as 8.00, and the clear Computed box rules out leftover
        // results.
        EXPECT_EQ(Grid().GetCellText(Col(i), kSchemeRowHeight), "10.00");
        EXPECT_FALSE(Grid().GetCellCheck(Col(i), kSchemeRowComputed));
    }
}

// A scheme whose every combination fails to compute has no winner: the
// editor says so, and the engine's error is not shown on top of it.
TEST_F(SchemesEditor, AnEngineErrorInTheOptimisationOnlySaysNoWinner) {
    Wants(0.0f);
    AddProjectScheme()->SetRTable(nullptr);
    Open();
    SelectSchemes(0, 0);
    Command(E::kCmdOptimizeIndividual);
    // The individual optimisation names the scheme without a winner by its number counted from 1,
    // so index 0 is reported as 1.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(183, {"1"})});
}

TEST_F(SchemesEditor, IndividualCancelledInTheSecondRunKeepsTheFirst) {
    // One thread: each run makes the same progress calls.
    const ScopedWorkerThreads oneThread(1);
    Wants(0.0f);
    // 12 is not in the fixture's list of heights (8 and 10), so a scheme that was optimised can be
    // told from an untouched one by its height alone.
    for (int i = 0; i < 3; ++i)
        AddProjectScheme()->SetHeight(12.0f);
    Open();
    SelectSchemes(0, 2);
    // Each run reports its percentages; the first run's calls come first.
    host.cancelAtPercentCall = 0;
    editor->OnOptimizeIndividual();
    // The first pass is there to measure. All three runs go through, and with equal schemes on one
    // thread each makes a third of the calls.
    const int perRun = static_cast<int>(host.percents.size()) / 3;
    ASSERT_GT(perRun, 0);
    // OK was never pressed, so the project still holds three schemes of height 12 and the editor
    // opened next starts from the same state as the first.
    editor->DestroyWindow();
    host.percents.clear();
    // The first call of the second run: if a run made 4 calls, this would be the fifth, with the
    // first run complete and the second barely begun.
    host.cancelAtPercentCall = perRun + 1;
    Open();
    SelectSchemes(0, 2);
    editor->OnOptimizeIndividual();
    EXPECT_EQ(Grid().GetCellText(Col(0), kSchemeRowHeight), "8.00") << "the first won";
    EXPECT_TRUE(Grid().GetCellCheck(Col(0), kSchemeRowComputed));
    // Neither the interrupted scheme nor the one after it may change: cancelling ends the whole
    // command and not just the run in progress.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(Grid().GetCellText(Col(i), kSchemeRowHeight), "12.00");
        EXPECT_FALSE(Grid().GetCellCheck(Col(i), kSchemeRowComputed));
    }
    // Cancelling is the user's own choice and brings up no message, unlike a run that finds no
    // winner.
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SchemesEditor, OkStoresAndCancelOnlyRegenerates) {
    AddProjectScheme();
    // Makes the same four edits in a new editor and leaves it by the given button, so the two
    // outcomes differ by the button alone.
    auto run = [&](int button) {
        editor = std::make_unique<CSchemesEditorDlg>(&road.project, &layer, nullptr);
        // Posted before DoModal, which does not return until the dialog closes; the task runs
        // inside the dialog's own message loop. Its last step ends that loop, so the captured
        // references stay valid throughout.
        orv::testing::PostTask([&] {
            orv::testing::ActivateWindow(editor.get());
            Command(E::kCmdAdd);
            // A click on the header of the scheme just added makes it current, giving the index 1
            // expected after OK.
            Grid().OnCellClicked(Col(1), 0);
            Grid().SetCellFloat(Col(0), kSchemeRowSpacing, 41.0f);
            Grid().SetCellCheck(kSchemeColOptimise, kSchemeRowHeight, false);
            editor->SendMessage(WM_COMMAND, static_cast<WPARAM>(button), 0);
        });
        return editor->DoModal();
    };
    EXPECT_EQ(run(IDCANCEL), IDCANCEL);
    EXPECT_EQ(road.project.GetRoadSchemes().GetCount(), 1);
    EXPECT_FLOAT_EQ(road.project.GetRoadSchemes().GetAt(0)->GetSpacing(), 30.0f);
    // Must be read before the OK run, which would leave no way to tell which button had set the
    // flag.
    EXPECT_TRUE(host.modified) << "Cancel regenerates all the same";
    EXPECT_EQ(road.project.GetRoadProfile().GetOptimiseHeights(), 1);

    // Cancel stored nothing, so this run starts again from one scheme with spacing 30 and its
    // edits give exactly two schemes.
    EXPECT_EQ(run(IDOK), IDOK);
    ASSERT_EQ(road.project.GetRoadSchemes().GetCount(), 2);
    EXPECT_FLOAT_EQ(road.project.GetRoadSchemes().GetAt(0)->GetSpacing(), 41.0f);
    EXPECT_EQ(road.project.GetCurrentRoadSchemeIndex(), 1);
    EXPECT_EQ(road.project.GetRoadProfile().GetOptimiseHeights(), 0) << "the profile stored";
}

TEST_F(SchemesEditor, FillsTheScreenAndIsDrawn) {
    CListFloat heights;
    MakeComputed(*AddProjectScheme());
    AddProjectScheme()->SetArrangement(kArrangeStaggered);
    AddProjectScheme()->SetLanes(3);
    Open();
    CRect area, window;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    editor->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), area.Width());
    EXPECT_EQ(window.Height(), area.Height());
    CRect grid;
    Grid().GetWindowRect(&grid);
    // Integer arithmetic: a work area 1024 wide asks for a grid wider than 921.
    EXPECT_GT(grid.Width(), area.Width() * 9 / 10) << "the grid grew with the dialog";
    // A double click on the caption leaves the editor as it is, where it
    // maximises and restores another dialog.
    editor->SetWindowPos(nullptr, 10, 10, 300, 200, SWP_NOZORDER);
    // The window was first made small, so that maximising it would visibly change the width of
    // 300.
    editor->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    editor->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 300);
    // The same message sent to another dialog is the counter-check: it does maximise there, so the
    // unchanged width above comes from the editor and not from a message without effect.
    CChangeDesignSetup other(kMaxDesignValues, kDesignHeights, &heights, false);
    ASSERT_TRUE(other.Create(CChangeDesignSetup::kTemplateId));
    other.ShowWindow(SW_SHOW);
    CRect before, after;
    other.GetWindowRect(&before);
    other.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    orv::testing::ProcessEvents();
    other.GetWindowRect(&after);
    EXPECT_GT(after.Width(), before.Width()) << "the caption maximises a dialog";
    other.DestroyWindow();
    // Back to full size before the picture is taken, as the reference shows the editor filling the
    // work area.
    editor->MoveWindow(area.left, area.top, area.Width(), area.Height());
    // The average of 1.2 fails the fixture's limit of 1.5. Red also makes the cell it asks about
    // active, so this call decides where the cell cursor stands in the picture.
    EXPECT_TRUE(Red(Col(0), 14));
    EXPECT_EQ(Grid().GetCellText(Col(0), 0),
              DialogText(1932) + " " + DialogText(1860) + "1 " + DialogText(1933))
        << "a project without a current scheme makes the first current";
    const std::filesystem::path out = ORV_ROAD_DESIGN_TEST_OUTPUT;
    std::filesystem::create_directories(out);
    EXPECT_TRUE(orv::testing::SaveWindowImage(editor.get(), (out / "schemes_editor.png").string()));
    EXPECT_MATCHES_REFERENCE((out / "schemes_editor.png").string());
}

// On a 1024 by 768 screen with a panel along its bottom, the editor's frame
// fills the work area, caption included, and its row of buttons stands
// within its client area above the panel.
TEST_F(SchemesEditor, ItsFrameFillsTheWorkAreaWithEveryButtonOnTheScreen) {
    // Of the 768 rows of the screen, 740 are left to the editor and 28 to the panel.
    const CRect area(0, 0, 1024, 740);
    // Has to be in place before Open, since the editor takes its size from the work area while it
    // opens.
    orv::testing::ScopedWorkArea workArea(area);
    AddProjectScheme();
    Open();
    orv::testing::ProcessEvents();
    CRect frame, client;
    editor->GetWindowRect(&frame);
    EXPECT_EQ(frame, area);
    editor->GetClientRect(&client);
    // GetClientRect counts from the client area's own corner; without this the comparison with the
    // frame and the buttons, both in screen coordinates, would mean nothing.
    editor->ClientToScreen(&client);
    EXPECT_GT(client.top, frame.top) << "the caption is within the rectangle";
    for (int id : {IDOK, IDCANCEL, E::kComputeButton, E::kModifyButton, E::kOptimiseButton}) {
        CRect button;
        editor->GetDlgItem(id)->GetWindowRect(&button);
        // A rectangle's right and bottom lie one past its last pixel, so a button that ends
        // exactly at the client area's edge is still wholly inside and equality is allowed.
        EXPECT_TRUE(button.left >= client.left && button.right <= client.right &&
                    button.top >= client.top && button.bottom <= client.bottom)
            << "button " << id;
    }
}

} // namespace
