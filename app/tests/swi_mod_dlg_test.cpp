// The switching modes dialog on the full test project: duplicating with
// numbered names, the Delete and Duplicate states, the deletion refusals,
// the light regulation factor, the checks at OK, a name the files cannot
// keep, the dialog without dimming, and the command that stores the rows.
#include <string>
#include <vector>

#include "app/swi_mod_dlg.h"
#include "app/swi_mod_rows.h"
#include "calc/calc_def.h"
#include "full_project_fixture.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"
#include "project/proj_opt.h"

namespace {

using orv::testing::Click;
using orv::testing::ClickCell;

// The rows belong to the fixture, not to the dialog, so a test can still read what the dialog did
// to them after Run has returned.
class SwiModDialog : public FullProjectFixture {
protected:
    void TearDown() override {
        // The rows are released through the coordinator, so this has to come before the base class
        // takes the project down.
        Co().FreeSwiModRows(m_rows);
        FullProjectFixture::TearDown();
    }

    // Runs the dialog on rows built from the project.
    int Run(const std::function<void(CSwiModDlg&)>& steps) {
        Co().BuildSwiModRows(m_rows);
        // The light regulation is read here, once for each dialog, so a test sets it in the
        // project options before it calls Run.
        CSwiModDlg dialog(&m_rows, Project().GetProjOpt().lightRegulation, &Co(),
                          m_doc->Services().Confirmation(), nullptr);
        return RunDialog<CSwiModDlg>(dialog, steps);
    }
    static bool Enabled(CSwiModDlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    static void Press(CSwiModDlg& d, int id) { Click(d.GetDlgItem(id)); }
    // Column 1 holds the name. Grid rows count from 1 and the list from 0, so grid row 3 is
    // m_rows.At(2).
    static std::string Name(CSwiModDlg& d, int row) { return d.Grid().GetCellText(1, row); }
    static int Percent(CSwiModDlg& d, int col, int row) {
        // Adding a half before the cast rounds a level to the nearest whole percent: 69.99999
        // gives 70, where the cast alone would give 69. This holds for values from zero up, as
        // levels are.
        return static_cast<int>(d.Grid().GetCellFloat(col, row) + 0.5f);
    }

    CSwiModDlgList m_rows;
};

struct DuplicateCase {
    const char* name;
    std::string first, second;
    // The third row's name; empty when nothing is added (message 220).
    std::string made;
};

// Row 1 is the one duplicated and row 2 may occupy the name it would get. "X1" would become "X2",
// which is taken, so the copy is "X3"; "Evening" has no number and starts at "Evening1", also
// taken, so it becomes "Evening2".
const DuplicateCase kDuplicateCases[] = {
    {"next_free_number", "X1", "X2", "X3"},
    {"number_of_the_row_itself", "Hall 7", "Office", "Hall 8"},
    {"name_without_number", "Evening", "Evening1", "Evening2"},
    {"no_number_fits", "X000000000", "Other", ""},
};

// GoogleTest finds this by the argument's type, so it stays in the same namespace as the struct; a
// failing case is then reported by its name.
void PrintTo(const DuplicateCase& c, std::ostream* out) {
    *out << c.name;
}

class SwiModDuplicate : public SwiModDialog, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(SwiModDuplicate, TakesTheFirstNameNoRowHas) {
    const DuplicateCase& c = GetParam();
    // The answer is queued before the dialog runs, because the message box comes up inside the
    // press of Duplicate and waits there.
    if (c.made.empty())
        Answerer::Press(IDOK);
    Run([&](CSwiModDlg& d) {
        // The names are typed over those of the project's two modes, so each case decides for
        // itself which names are taken.
        d.Grid().SetCellText(1, 1, c.first);
        d.Grid().SetCellText(1, 2, c.second);
        SelectRows(d.Grid(), 1, 1);
        ASSERT_TRUE(Enabled(d, CSwiModDlg::kDuplicateId));
        Press(d, CSwiModDlg::kDuplicateId);
        EXPECT_EQ(d.Grid().GetRowCount(), c.made.empty() ? 2 : 3);
        if (!c.made.empty()) {
            EXPECT_EQ(Name(d, 3), c.made);
        }
    });
    if (c.made.empty()) {
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(220)});
        EXPECT_EQ(m_rows.GetCount(), 2);
    } else {
        ASSERT_EQ(m_rows.GetCount(), 3);
        // An added row has no mode of its own yet: mode stays null and source points at the mode
        // it was copied from. The luminaire count is copied along, and the mode of row 1 must
        // still be found in the list.
        EXPECT_EQ(m_rows.At(2).mode, nullptr);
        EXPECT_EQ(m_rows.At(2).source, m_rows.At(0).mode);
        EXPECT_EQ(m_rows.At(2).lumCount, m_rows.At(0).lumCount);
        EXPECT_TRUE(m_rows.Contains(m_rows.At(0).mode));
        EXPECT_TRUE(BoxTexts().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(SwiModDialog, SwiModDuplicate, ::testing::ValuesIn(kDuplicateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwiModDialog, EverySelectedRowDisablesDeleteOneRowEnablesDuplicate) {
    Run([&](CSwiModDlg& d) {
        EXPECT_EQ(FocusId(), CSwiModDlg::kGridId);
        SelectRows(d.Grid(), 2, 2);
        EXPECT_TRUE(Enabled(d, CSwiModDlg::kDeleteId));
        EXPECT_TRUE(Enabled(d, CSwiModDlg::kDuplicateId));
        // The project has two modes, so rows 1 to 2 are the whole list. Deleting them would leave
        // no mode, and Duplicate works on a single row.
        SelectRows(d.Grid(), 1, 2);
        EXPECT_FALSE(Enabled(d, CSwiModDlg::kDeleteId));
        EXPECT_FALSE(Enabled(d, CSwiModDlg::kDuplicateId));
    });
}

TEST_F(SwiModDialog, TheShownModeCannotBeDeleted) {
    Answerer::Press(IDOK);
    Run([&](CSwiModDlg& d) {
        SelectRows(d.Grid(), 2, 2); // "Evening", named by the project options
        Press(d, CSwiModDlg::kDeleteId);
        EXPECT_EQ(d.Grid().GetRowCount(), 2);
    });
    // One box and no more: the refusal comes in place of the question that a permitted deletion
    // asks, message 22.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(156, "Evening")});
    EXPECT_EQ(m_rows.GetCount(), 2);
}

// "Evening" and its duplicate together hold luminaire C, which "*" does
// not: each may go alone, both together may not.
TEST_F(SwiModDialog, TwoModesThatTogetherHoldALuminaireAreNotDeletedTogether) {
    // The project options name "Evening" as the shown mode. Without clearing that, the deletion
    // would be refused with message 156 before the luminaires mattered.
    Project().GetProjOpt().shownSwiMod = nullptr;
    Answerer::Press(IDOK);
    Run([&](CSwiModDlg& d) {
        SelectRows(d.Grid(), 2, 2);
        Press(d, CSwiModDlg::kDuplicateId);
        ASSERT_EQ(d.Grid().GetRowCount(), 3);
        // Rows 2 and 3 are "Evening" and its copy; only "*" would remain, and luminaire C would be
        // in no mode.
        SelectRows(d.Grid(), 2, 3);
        Press(d, CSwiModDlg::kDeleteId);
        EXPECT_EQ(d.Grid().GetRowCount(), 3);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(112, "Evening")});
    EXPECT_EQ(m_rows.GetCount(), 3);
}

TEST_F(SwiModDialog, TheDuplicateAloneIsDeletedAfterTheConfirmation) {
    // Cleared so that the shown mode plays no part in whether the copy may go.
    Project().GetProjOpt().shownSwiMod = nullptr;
    Answerer::Press(IDYES);
    Run([&](CSwiModDlg& d) {
        SelectRows(d.Grid(), 2, 2);
        Press(d, CSwiModDlg::kDuplicateId);
        SelectRows(d.Grid(), 3, 3);
        Press(d, CSwiModDlg::kDeleteId);
        // After the deletion the list is back to two rows and the focus returns from the button to
        // the grid.
        EXPECT_EQ(d.Grid().GetRowCount(), 2);
        EXPECT_EQ(FocusId(), CSwiModDlg::kGridId);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(22)});
    ASSERT_EQ(m_rows.GetCount(), 2);
    EXPECT_EQ(m_rows.At(1).name, "Evening");
}

TEST_F(SwiModDialog, AnLrfSetsBothLevelsOfModesWithLuminairesOnly) {
    // Regulation has to be on before the dialog is built, otherwise the factor's edit and its
    // Apply button are not visible.
    Project().GetProjOpt().lightRegulation = 1;
    Run([&](CSwiModDlg& d) {
        Press(d, CSwiModDlg::kNewId);
        EXPECT_EQ(FocusId(), CSwiModDlg::kNewId);
        d.Grid().SetCellText(1, 3, "Night");
        // All three rows are selected, which disables Delete but not Apply: the factor may go to
        // the whole list at once.
        SelectRows(d.Grid(), 1, 3);
        EXPECT_FALSE(Enabled(d, CSwiModDlg::kDeleteId));
        ASSERT_TRUE(Enabled(d, CSwiModDlg::kApplyId));
        d.LrfEdit().SetWindowText("70");
        Press(d, CSwiModDlg::kApplyId);
        // Columns 3 and 4 are the lowest and the highest level in percent; the factor sets both to
        // the same value.
        for (int row = 1; row <= 2; ++row) {
            EXPECT_EQ(Percent(d, 3, row), 70) << row;
            EXPECT_EQ(Percent(d, 4, row), 70) << row;
        }
        // The new row holds no luminaires, so it is passed over although it is selected, and keeps
        // the 0 to 100 percent it was created with.
        EXPECT_EQ(Percent(d, 3, 3), 0);
        EXPECT_EQ(Percent(d, 4, 3), 100);
        // The two rows the dialog opened with are numbered as the added one.
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(d.Grid().GetCellText(0, row), std::to_string(row));
        orv::testing::SaveModalImage(ORV_APP_TEST_OUTPUT "/swi_mod_dlg.png");
        EXPECT_MATCHES_REFERENCE(ORV_APP_TEST_OUTPUT "/swi_mod_dlg.png");
    });
    // No step pressed OK, yet the rows carry the changes: the dialog works directly on the list it
    // was given. Levels are stored there as fractions, so 70 percent becomes 0.7, and
    // levelsChanged marks just the rows the factor reached.
    EXPECT_EQ(m_rows.At(0).levelsChanged, 1);
    EXPECT_FLOAT_EQ(m_rows.At(1).lowestLevel, 0.7f);
    EXPECT_EQ(m_rows.At(2).levelsChanged, 0);
    EXPECT_EQ(m_rows.At(2).name, "Night");
    EXPECT_FLOAT_EQ(m_rows.At(2).highestLevel, 1.0f);
}

TEST_F(SwiModDialog, AnLrfOutOfRangeChangesNothing) {
    Project().GetProjOpt().lightRegulation = 1;
    Answerer::Press(IDOK);
    Run([&](CSwiModDlg& d) {
        SelectRows(d.Grid(), 1, 1);
        d.LrfEdit().SetWindowText("140");
        Press(d, CSwiModDlg::kApplyId);
    });
    EXPECT_EQ(BoxTexts().size(), 1u);
    // The value 140 is refused as a whole; it is not cut down to 100 and applied.
    EXPECT_EQ(m_rows.At(0).levelsChanged, 0);
}

TEST_F(SwiModDialog, WithoutDimmingTheLrfAndTheLevelsAreAbsent) {
    for (const int16_t dimming : {0, 1}) {
        Project().GetProjOpt().lightRegulation = dimming;
        Run([&](CSwiModDlg& d) {
            // The four controls of the factor show and hide together with the two level columns;
            // the luminaire count in column 2 stays in both cases.
            for (const int id : {CSwiModDlg::kLrfGroupId, CSwiModDlg::kLrfLabelId,
                                 CSwiModDlg::kLrfEditId, CSwiModDlg::kApplyId})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowVisible(), dimming != 0) << id;
            EXPECT_EQ(d.Grid().IsColHidden(3), dimming == 0);
            EXPECT_EQ(d.Grid().IsColHidden(4), dimming == 0);
            EXPECT_FALSE(d.Grid().IsColHidden(2));
        });
        // Run builds the rows anew, so those of this pass are released first. TearDown calls the
        // same function again after the last pass.
        Co().FreeSwiModRows(m_rows);
    }
}

// A name with letters the files cannot keep (Kyiv in Cyrillic), typed
// after F2, is refused as Return leaves the cell: message 292 names the
// first of them and the dialog stays; the rows keep their names.
TEST_F(SwiModDialog, ANameTheFilesCannotKeepIsRefusedAsItsCellIsLeft) {
    Answerer::Press(IDOK);
    std::string before;
    bool stayed = false;
    const int result = Run([&](CSwiModDlg& d) {
        before = Name(d, 1);
        ASSERT_TRUE(ClickCell(&d.Grid(), 1, 1));
        // F2 opens the cell for editing and Return leaves it, which is when the text is checked;
        // the box therefore appears inside that key press.
        orv::testing::PressKey(VK_F2);
        orv::testing::TypeText("\u041A\u0438\u0457\u0432");
        orv::testing::PressKey(VK_RETURN);
        stayed = d.IsWindowVisible() != FALSE;
        EXPECT_EQ(Name(d, 1), before);
        // Escape gives up the refused text, so that OK finds the old name in the cell and can
        // close the dialog.
        orv::testing::PressKey(VK_ESCAPE);
        Press(d, IDOK);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(292, "\"\u041A\" (U+041A)")});
    EXPECT_EQ(m_rows.At(0).name, before);
}

struct OkCase {
    const char* name;
    // Names typed into rows 1 and 2, and whether a new row is left empty.
    std::string first, second;
    bool newRow;
    // The message expected at OK, or 0 when the names are accepted.
    int message;
    // The grid row the refusal moves the cell cursor to, counted from 1; not looked at when
    // message is 0.
    int activeRow;
};

// For two equal names the later row is reported, so "Day" twice points at row 2. Names are
// compared with their case, so "Day" and "day" may stand side by side.
const OkCase kOkCases[] = {
    {"new_row_left_unnamed", "*", "Evening", true, 109, 3},
    {"renamed_to_nothing", "", "Evening", false, 109, 1},
    {"same_name_twice", "Day", "Day", false, 110, 2},
    {"names_differ_only_in_case", "Day", "day", false, 0, 0},
};

void PrintTo(const OkCase& c, std::ostream* out) {
    *out << c.name;
}

class SwiModOk : public SwiModDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(SwiModOk, EveryRowNeedsANameOfItsOwn) {
    const OkCase& c = GetParam();
    if (c.message)
        Answerer::Press(IDOK);
    const int result = Run([&](CSwiModDlg& d) {
        // The added third row gets no name, so with two good names above it the check must stop at
        // row 3.
        if (c.newRow)
            Press(d, CSwiModDlg::kNewId);
        d.Grid().SetCellText(1, 1, c.first);
        d.Grid().SetCellText(1, 2, c.second);
        Press(d, IDOK);
        // An accepted OK ends the dialog, so its window and grid are examined only after a
        // refusal.
        if (!c.message)
            return;
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(d.Grid().GetActiveCol(), 1);
        EXPECT_EQ(d.Grid().GetActiveRow(), c.activeRow);
        EXPECT_EQ(FocusId(), CSwiModDlg::kGridId);
    });
    // IDCANCEL after a refusal shows that the press of OK did not end the dialog; it was closed
    // later.
    EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
    if (c.message)
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(c.message)});
    else
        EXPECT_EQ(m_rows.At(1).name, c.second);
}

INSTANTIATE_TEST_SUITE_P(SwiModDialog, SwiModOk, ::testing::ValuesIn(kOkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The Switching Modes command

class SwiModCommand : public FullProjectFixture {
protected:
    // Marks the results valid without calculating anything, so a result found invalid later was
    // invalidated by the command.
    void MarkAllResultsValid() {
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
            Project().GetCalcs().GetAt(i)->MarkResultsValid();
    }
    bool AllResultsValid() {
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
            if (!Project().GetCalcs().GetAt(i)->GetResultsValid())
                return false;
        return true;
    }
    // Goes through the document's command, so the steps see the dialog it opens, and the checks
    // afterwards see what it stored in the project.
    void Run(const std::function<void(CSwiModDlg&)>& steps) {
        RunCommand([this] { m_doc->EditSwitchingModes(); },
                   [&](CWnd* w) {
                       auto* d = dynamic_cast<CSwiModDlg*>(w);
                       ASSERT_NE(d, nullptr);
                       steps(*d);
                   });
    }
};

TEST_F(SwiModCommand, ARenameKeepsEveryResult) {
    MarkAllResultsValid();
    // Cleared first, so that the flag checked at the end can only come from the command.
    m_doc->SetModifiedFlag(FALSE);
    Run([](CSwiModDlg& d) {
        d.Grid().SetCellText(1, 2, "Late evening");
        Click(d.GetDlgItem(IDOK));
    });
    EXPECT_EQ(Project().GetSwiMods().GetAt(1)->GetName(), "Late evening");
    EXPECT_EQ(Project().GetSwiMods().GetCount(), 2);
    // A new name does not change the light, so the mode is renamed in place and its calculations
    // stay valid.
    EXPECT_TRUE(AllResultsValid());
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(SwiModCommand, CancelLeavesTheProjectAlone) {
    m_doc->SetModifiedFlag(FALSE);
    Run([](CSwiModDlg& d) {
        d.Grid().SetCellText(1, 2, "Late evening");
        Click(d.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(Project().GetSwiMods().GetAt(1)->GetName(), "Evening");
    EXPECT_FALSE(m_doc->IsModified());
}

// A mode whose members are arrangements only counts no luminaires: the
// factor passes it by, and its levels and results stay.
TEST_F(SwiModCommand, AnLrfPassesAModeOfArrangementsOnlyBy) {
    Project().GetProjOpt().lightRegulation = 1;
    auto* mode = new CSwiMod(Project().GetRoom(), "Block only", 1000.0f, 1);
    Project().GetSwiMods().Add(mode);
    // The project had two modes, so the one just added has index 2. The arrangement joins it at
    // level 1.0, the value checked again at the end.
    Project().AddArrToSwiMod(Project().GetArrs().GetAt(0), 2, 1.0f);
    ASSERT_EQ(mode->GetLums().GetCount(), 0);
    // A copy of an existing calculation is pointed at the new mode, so that there is a result
    // which a change to this mode would make invalid.
    CCalcDef def(Calc("Floor E")->GetDefinition());
    def.SetName("Block E");
    def.SetSwiMod(mode);
    Project().GetCalcs().Add(new CCalc(def));
    // This comes after the new calculation is added, so that its result is marked as well.
    MarkAllResultsValid();

    Run([](CSwiModDlg& d) {
        EXPECT_EQ(d.Grid().GetCellLong(2, 3), 0);
        // The level cells of a mode without luminaires are locked and grey, while those of row 1
        // are locked without the grey.
        EXPECT_EQ(d.Grid().GetCellLock(3, 3), kSheetLockedGrey);
        EXPECT_EQ(d.Grid().GetCellLock(3, 1), kSheetLocked);
        // A click in column 0, the row's number, selects row 3 for the factor.
        ASSERT_TRUE(ClickCell(&d.Grid(), 0, 3));
        d.LrfEdit().SetWindowText("60");
        Click(d.GetDlgItem(CSwiModDlg::kApplyId));
        EXPECT_EQ(d.Grid().GetCellLong(3, 3), 0);
        Click(d.GetDlgItem(IDOK));
    });
    EXPECT_FLOAT_EQ(mode->GetArrs().GetLevel(0), 1.0f);
    EXPECT_TRUE(AllResultsValid());
    EXPECT_TRUE(m_doc->IsModified());
}

} // namespace
