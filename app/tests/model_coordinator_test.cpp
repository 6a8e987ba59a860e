// The model coordinator on a full project: the observers dialog's working
// copies and their checks, the switching modes dialog's rows with the
// deletion check and the commit.
#include "app/model_coordinator.h"
#include "app/swi_mod_rows.h"
#include "base/obj_archive.h"
#include "calc/calc_def.h"
#include "full_project_fixture.h"
#include "model/observer.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"

namespace {

// Runs the coordinator's two editing sessions on a full project with two observers and the
// switching modes "*" and "Evening". Observers are edited as working copies between
// BeginObserverEdit and EndObserverEdit, and reach the project through CommitObserverEdits.
// Switching modes are edited as rows: built from the project, changed, checked for deletion,
// committed and freed. The tests follow what a commit does to the calculations that use an
// observer or a mode, and whether their results stay valid.
class Coordinator : public FullProjectFixture {};

// ---------------------------------------------------------------------------
// Observers

TEST_F(Coordinator, ARenameKeepsTheResultsAMoveDropsThem) {
    CCalc* road = Calc("Road L");
    ASSERT_NE(road, nullptr);
    // Set by hand, as nothing is calculated here; the flag then shows whether a commit dropped the
    // results.
    road->MarkResultsValid();
    Co().BeginObserverEdit();
    ASSERT_EQ(Co().GetObserverCount(), 2);
    CObserver* driver = Co().GetObserver(0);
    EXPECT_TRUE(Co().IsObserverUsed(driver));
    driver->SetName("Driver 2");
    EXPECT_TRUE(Co().CommitObserverEdits());
    Co().EndObserverEdit();
    EXPECT_EQ(Project().GetObservers().GetAt(0)->GetName(), "Driver 2");
    EXPECT_TRUE(road->GetResultsValid());

    // A new session with new working copies, so the observer is fetched again instead of using the
    // pointer from the first one.
    Co().BeginObserverEdit();
    Co().GetObserver(0)->SetPosition(CVector3D(58.0, -61.0, 1.5));
    EXPECT_TRUE(Co().CommitObserverEdits());
    Co().EndObserverEdit();
    EXPECT_FALSE(road->GetResultsValid());
}

TEST_F(Coordinator, AnObserverAddedAndDeletedInOneEditLeavesNoTrace) {
    Co().BeginObserverEdit();
    CObserver* added = Co().AddNewObserver();
    added->SetName("Passer-by");
    EXPECT_EQ(Co().GetObserverCount(), 3);
    // A working copy added in this session has no counterpart in the project yet. No calculation
    // can use it either, so the check below passes without a message.
    EXPECT_EQ(Co().GetProjectObserver(added), nullptr);
    EXPECT_EQ(Co().CheckObserverCalcs(added), 1);
    Co().MarkObserverDeleted(added);
    EXPECT_EQ(Co().GetObserverCount(), 2);
    // The deleted copy no longer counts, so index 2 is past the end and gives null.
    EXPECT_EQ(Co().GetObserver(2), nullptr);
    // False says that nothing changed in the project: the addition and the deletion cancel out.
    EXPECT_FALSE(Co().CommitObserverEdits());
    Co().EndObserverEdit();
    EXPECT_EQ(Project().GetObservers().GetCount(), 2);
}

TEST_F(Coordinator, DeletingAUsedObserverTakesItsCalculations) {
    const int16_t before = Project().GetCalcs().GetCount();
    Co().BeginObserverEdit();
    Co().MarkObserverDeleted(Co().GetObserver(1)); // "Window", seen by "Glare"
    EXPECT_TRUE(Co().CommitObserverEdits());
    Co().EndObserverEdit();
    EXPECT_EQ(Project().GetObservers().GetCount(), 1);
    EXPECT_EQ(Project().GetCalcs().GetCount(), before - 1);
    EXPECT_EQ(Calc("Glare"), nullptr);
}

TEST_F(Coordinator, AnObserverOutsideTheRoomOrTheLimitsIsReported) {
    Co().BeginObserverEdit();
    CObserver* window = Co().GetObserver(1);
    // Answers the message for the observer's stored position. The second check, at (5, 5, 1.5),
    // needs no answer because it shows nothing.
    Answerer::Press(IDOK);
    EXPECT_EQ(Co().CheckObserverInRoom(window), 0); // outside the 10 × 8 m room
    window->SetPosition(CVector3D(5, 5, 1.5));
    EXPECT_EQ(Co().CheckObserverInRoom(window), 1);
    Co().EndObserverEdit();

    COrvaliteDocument* empty = NewDocument(); // no room: the project limits
    ASSERT_NE(empty, nullptr);
    // The new document has its own coordinator with its own session; Co() still belongs to the
    // full project.
    empty->GetCoordinator().BeginObserverEdit();
    CObserver* far = empty->GetCoordinator().AddNewObserver();
    far->SetPosition(CVector3D(1500, 0, 1.5));
    Answerer::Press(IDOK);
    EXPECT_EQ(empty->GetCoordinator().CheckObserverInRoom(far), 0);
    empty->GetCoordinator().EndObserverEdit();
    // Messages of both documents land in one record: 165 for the room, then 166 for the limits.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(165), Box(166)}));
}

TEST_F(Coordinator, EachCalculationTheMovedObserverFailsGivesOneMessage) {
    // The copy keeps the same observer, so one move affects both calculations; the new name tells
    // their messages apart.
    auto* second = new CCalc(*Calc("Glare"));
    CCalcDef def(second->GetDefinition());
    def.SetName("Glare 2");
    second->SetDefinition(def);
    Project().GetCalcs().Add(second);
    Co().BeginObserverEdit();
    CObserver* window = Co().GetObserver(1);
    EXPECT_EQ(Co().CheckObserverCalcs(window), 1);
    EXPECT_TRUE(BoxTexts().empty());
    window->SetPosition(CVector3D(25, 10, 0)); // on a corner of the court grid
    Answerer::Press(IDOK);
    Answerer::Press(IDOK);
    EXPECT_EQ(Co().CheckObserverCalcs(window), 0);
    Co().EndObserverEdit();
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The messages come in list order, "Glare" before the added "Glare 2". The number may be
        // any of three, so the test fixes the name and the order but not the wording.
        const std::string name = i == 0 ? "Glare" : "Glare 2";
        EXPECT_TRUE(boxes[i] == Box(135, name) || boxes[i] == Box(139, name) ||
                    boxes[i] == Box(143, name))
            << boxes[i];
    }
}

// ---------------------------------------------------------------------------
// Switching modes

TEST_F(Coordinator, RowsShowEachModesCountAndDimmingRange) {
    Project().GetProjOpt().lightRegulation = 1;
    CSwiModDlgList rows;
    Co().BuildSwiModRows(rows);
    ASSERT_EQ(rows.GetCount(), 2);
    EXPECT_EQ(rows.At(1).name, "Evening");
    // Row and mode share their index, which the other tests rely on when they pick a row.
    EXPECT_EQ(rows.At(1).mode, Project().GetSwiMods().GetAt(1));
    EXPECT_EQ(rows.At(1).lumCount, Project().CountLumsInSwiMod(*rows.At(1).mode));
    EXPECT_EQ(rows.At(1).lowestLevel, 0.5f);
    EXPECT_EQ(rows.At(1).highestLevel, 1.0f);
    Co().FreeSwiModRows(rows);
    EXPECT_EQ(rows.GetCount(), 0);
}

// Rows "*", "Evening" and a duplicate of "Evening" not stored yet.
struct DeleteCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no spaces.
    const char* name;
    bool shownEvening;
    int row;
    // The rows to be deleted together, including the one being checked; empty when that row goes
    // alone.
    std::vector<int> deleting;
    int allowed;
    int reason;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

// Row 1 may go alone because its duplicate in row 2 still holds the same luminaires, and the
// reverse. With {1, 2} both go and those luminaires would be in no mode, so the check refuses
// whichever of the two it is asked about.
const DeleteCase kDeleteCases[] = {
    {"luminaires_of_no_other_mode", false, 0, {}, 0, kSwiModDeleteLeavesLuminaire},
    {"a_duplicate_keeps_them", false, 1, {}, 1, kSwiModDeleteAllowed},
    {"the_duplicate_alone", false, 2, {}, 1, kSwiModDeleteAllowed},
    {"mode_and_duplicate_together", false, 1, {1, 2}, 0, kSwiModDeleteLeavesLuminaire},
    {"duplicate_and_mode_together", false, 2, {1, 2}, 0, kSwiModDeleteLeavesLuminaire},
    {"the_shown_mode", true, 1, {}, 0, kSwiModDeleteShownMode},
    {"a_new_row", false, 3, {}, 1, kSwiModDeleteAllowed},
};

class SwiModDelete : public Coordinator, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SwiModDelete, KeepsEveryLuminaireInSomeMode) {
    const DeleteCase& c = GetParam();
    CSwiModDlgList rows;
    Co().BuildSwiModRows(rows);
    auto duplicate = std::make_unique<CSwiModDlgData>();
    // The duplicate has a source but no stored mode of its own; the check has to find its
    // luminaires through the source. It becomes row 2, and the new row after it, without a source,
    // row 3.
    duplicate->source = rows.At(1).mode;
    duplicate->name = "Evening 2";
    rows.Add(std::move(duplicate));
    auto fresh = std::make_unique<CSwiModDlgData>();
    fresh->name = "New";
    rows.Add(std::move(fresh));
    // Set in either case, so the result does not depend on what the project showed before.
    Project().GetProjOpt().shownSwiMod = c.shownEvening ? Project().GetSwiMods().GetAt(1) : nullptr;
    int reason = -1;
    EXPECT_EQ(Co().CheckSwiModDelete(c.row, rows, reason, c.deleting), c.allowed);
    EXPECT_EQ(reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Coordinator, SwiModDelete, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Coordinator, CommittingRowsRenamesAddsDeletesAndSetsLevels) {
    Project().GetProjOpt().shownSwiMod = nullptr;
    // Kept to prove that renaming changes the stored mode in place and does not replace it.
    CSwiMod* star = Project().GetSwiMods().GetAt(0);
    CSwiModDlgList rows;
    Co().BuildSwiModRows(rows);
    rows.At(0).name = "All";
    rows.At(0).lowestLevel = 0.8f;
    // Marks the row's level as one to be written; the commit then gives 0.8 to each luminaire and
    // arrangement of the mode.
    rows.At(0).levelsChanged = 1;
    // Leaving out the row is how a deletion is expressed: the commit deletes a stored mode that no
    // row refers to. "Night" then moves up to index 1.
    rows.RemoveAt(1); // "Evening" goes with its calculation "Glare"
    auto fresh = std::make_unique<CSwiModDlgData>();
    fresh->name = "Night";
    rows.Add(std::move(fresh));
    Calc("Floor E")->MarkResultsValid();

    Co().CommitSwiModRows(rows);
    const CListSwiMod& modes = Project().GetSwiMods();
    ASSERT_EQ(modes.GetCount(), 2);
    EXPECT_EQ(modes.GetAt(0), star);
    EXPECT_EQ(modes.GetAt(0)->GetName(), "All");
    EXPECT_EQ(modes.GetAt(1)->GetName(), "Night");
    // The commit writes the mode it created back into the row, which had none before.
    EXPECT_EQ(rows.At(1).mode, modes.GetAt(1));
    EXPECT_EQ(Calc("Glare"), nullptr);
    for (int16_t i = 0; i < star->GetLums().GetCount(); ++i)
        EXPECT_EQ(star->GetLums().GetLevel(i), 0.8f);
    for (int16_t i = 0; i < star->GetArrs().GetCount(); ++i)
        EXPECT_EQ(star->GetArrs().GetLevel(i), 0.8f);
    EXPECT_FALSE(Calc("Floor E")->GetResultsValid());
    Co().FreeSwiModRows(rows);
}

TEST_F(Coordinator, NewLevelsOfArrangementsOnlyKeepTheResults) {
    Project().GetProjOpt().shownSwiMod = nullptr;
    auto* mode = new CSwiMod(Project().GetRoom(), "Block only", 1000.0f, 1);
    Project().GetSwiMods().Add(mode);
    // Index 2 is the mode just added, behind "*" and "Evening"; the same index picks its row
    // below.
    Project().AddArrToSwiMod(Project().GetArrs().GetAt(0), 2, 1.0f);
    // The case needs a mode with an arrangement and no single luminaire; with luminaires in it,
    // new levels drop the results as in the test before.
    ASSERT_EQ(mode->GetArrs().GetCount(), 1);
    ASSERT_EQ(mode->GetLums().GetCount(), 0);
    CCalcDef def(Calc("Floor E")->GetDefinition());
    def.SetName("Block E");
    def.SetSwiMod(mode);
    auto* calc = new CCalc(def);
    Project().GetCalcs().Add(calc);
    calc->MarkResultsValid();

    CSwiModDlgList rows;
    Co().BuildSwiModRows(rows);
    rows.At(2).lowestLevel = 0.6f;
    rows.At(2).levelsChanged = 1;
    Co().CommitSwiModRows(rows);
    // The new level does reach the arrangement, so the results stay valid despite a real change
    // and not for lack of one.
    EXPECT_EQ(mode->GetArrs().GetLevel(0), 0.6f);
    EXPECT_TRUE(calc->GetResultsValid());
}

} // namespace
