// The observers dialog: the opening focus, generated observers' locked
// rows, the deletion questions, typed names and positions, the checks at
// OK, Cancel, and the command that stores the observers.
#include <string>
#include <vector>

#include "app/obs_dlg.h"
#include "calc/room.h"
#include "full_project_fixture.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"

namespace {

using orv::testing::Click;
using orv::testing::ClickCell;

// The tests compare two sides: Co(), whose observers the running dialog edits, and Project(),
// which has to stay as it was unless OK goes through. Grid rows and columns count from 1 and list
// indexes from 0, so row 2 is GetObserver(1).
class ObsDialog : public FullProjectFixture {
protected:
    // The dialog works on the document's own coordinator, so steps run on m_doc can read its edits
    // through Co() while it is open. The result is the dialog's end code; the tests expect
    // IDCANCEL for a dialog that the steps leave open.
    int Run(COrvaliteDocument* doc, const std::function<void(CObsDlg&)>& steps) {
        CObsDlg dialog(&doc->GetCoordinator(), doc->Services().Confirmation(), nullptr);
        return RunDialog<CObsDlg>(dialog, steps);
    }
    // The full project with a generated observer after "Driver" and "Window".
    void AddGenerated() {
        // Call this before Run, since the row has to be among those the dialog opens with. It
        // becomes grid row 3, list index 2.
        Project().GetObservers().Add(new CObserver("Gantry", CVector3D(5, 5, 6), 1));
    }
    static bool DeleteEnabled(CObsDlg& d) {
        return d.GetDlgItem(CObsDlg::kDeleteId)->IsWindowEnabled();
    }
    // Columns 1 to 4 are name, x, y and z. Return ends the cell's edit, so the new value can be
    // checked right after the call. A failed ASSERT leaves this helper alone; the calling steps go
    // on.
    static void TypeInto(CObsDlg& d, int col, int row, const std::string& text) {
        ASSERT_TRUE(ClickCell(&d.Grid(), col, row));
        orv::testing::TypeText(text);
        orv::testing::PressKey(VK_RETURN);
    }
    // Reads the project's own list in its order and not the copy being edited, which is what makes
    // it a check that Cancel kept everything.
    std::vector<std::string> ProjectObserverNames() {
        std::vector<std::string> names;
        for (int16_t i = 0; i < Project().GetObservers().GetCount(); ++i)
            names.push_back(Project().GetObservers().GetAt(i)->GetName());
        return names;
    }
};

TEST_F(ObsDialog, NoObserversOpensOnNewWithDeleteDisabled) {
    COrvaliteDocument* empty = NewDocument();
    ASSERT_NE(empty, nullptr);
    Run(empty, [](CObsDlg& d) {
        EXPECT_EQ(d.Grid().GetRowCount(), 0);
        EXPECT_EQ(FocusId(), CObsDlg::kNewId);
        EXPECT_FALSE(DeleteEnabled(d));
        // The click has to do three things: add row 1, make it the active row and move the focus
        // from the button to the grid, ready for typing.
        Click(d.GetDlgItem(CObsDlg::kNewId));
        EXPECT_EQ(d.Grid().GetRowCount(), 1);
        EXPECT_EQ(FocusId(), CObsDlg::kGridId);
        EXPECT_EQ(d.Grid().GetActiveRow(), 1);
    });
}

TEST_F(ObsDialog, AGeneratedObserverIsLockedAndStaysWhenOthersAreDeleted) {
    AddGenerated();
    Answerer::Press(IDOK); // 164: "Window" is used
    Run(m_doc, [&](CObsDlg& d) {
        ASSERT_EQ(d.Grid().GetRowCount(), 3);
        EXPECT_EQ(d.Grid().GetCellText(1, 3), "Gantry");
        EXPECT_EQ(FocusId(), CObsDlg::kGridId);
        // Row 2 is checked beside row 3 to show that the lock belongs to the generated observer's
        // row and not to the columns.
        for (int col = 1; col <= 4; ++col) {
            EXPECT_NE(d.Grid().GetCellLock(col, 3), kSheetEditable) << col;
            EXPECT_EQ(d.Grid().GetCellLock(col, 2), kSheetEditable) << col;
        }
        // Column 5 tells the two kinds apart: ticked for "Driver", clear for the generated
        // "Gantry".
        EXPECT_TRUE(d.Grid().GetCellCheck(5, 1));
        EXPECT_FALSE(d.Grid().GetCellCheck(5, 3));
        // The rows the dialog opens with are numbered as added ones are.
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(d.Grid().GetCellText(0, row), std::to_string(row));
        orv::testing::SaveModalImage(ORV_APP_TEST_OUTPUT "/obs_dlg.png");
        EXPECT_MATCHES_REFERENCE(ORV_APP_TEST_OUTPUT "/obs_dlg.png");
        // A selection holding nothing but the generated row leaves nothing to delete, so the
        // button is greyed.
        SelectRows(d.Grid(), 3, 3);
        EXPECT_FALSE(DeleteEnabled(d));
        // One deletable row in the range is enough to enable Delete. Of rows 2 and 3 only "Window"
        // goes, so three rows become two and "Gantry" moves from row 3 to row 2, in the copy from
        // index 2 to index 1.
        SelectRows(d.Grid(), 2, 3);
        ASSERT_TRUE(DeleteEnabled(d));
        Click(d.GetDlgItem(CObsDlg::kDeleteId));
        ASSERT_EQ(d.Grid().GetRowCount(), 2);
        EXPECT_EQ(d.Grid().GetCellText(1, 1), "Driver");
        EXPECT_EQ(d.Grid().GetCellText(0, 2), "2") << "the row moved up takes its number";
        EXPECT_EQ(d.Grid().GetCellText(1, 2), "Gantry");
        EXPECT_EQ(Co().GetObserverCount(), 2);
        EXPECT_EQ(Co().GetObserver(1)->GetName(), "Gantry");
        EXPECT_FALSE(DeleteEnabled(d));
    });
    // Exactly one box: the generated row in the selection is passed over without a question or
    // message of its own.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(164)});
}

// The question depends on use: "Window" in row 2 is used and brings 164, answered with OK or
// Cancel, while a newly added observer brings 22, answered with Yes or No.
struct DeleteCase {
    const char* name;
    bool used; // else a new, unused observer in row 3
    int press;
    int message;
    // Counted from three rows, the project's two and the one added by New: an agreed deletion
    // leaves 2, a refused one 3.
    int rowsAfter;
};

const DeleteCase kDeleteCases[] = {
    {"used_ok", true, IDOK, 164, 2},
    {"used_cancel", true, IDCANCEL, 164, 3},
    {"unused_yes", false, IDYES, 22, 2},
    {"unused_no", false, IDNO, 22, 3},
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same namespace as
// the type; failures then show the case's name and not its raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class ObsDelete : public ObsDialog, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ObsDelete, AsksAccordingToUse) {
    const DeleteCase& c = GetParam();
    // The answer has to be waiting before the dialog runs, because the question opens inside the
    // click on Delete.
    Answerer::Press(c.press);
    Run(m_doc, [&](CObsDlg& d) {
        // New is clicked in the "used" cases too, although they delete row 2, so that each case
        // starts from the same three rows.
        Click(d.GetDlgItem(CObsDlg::kNewId));
        SelectRows(d.Grid(), c.used ? 2 : 3, c.used ? 2 : 3);
        Click(d.GetDlgItem(CObsDlg::kDeleteId));
        EXPECT_EQ(d.Grid().GetRowCount(), c.rowsAfter);
        EXPECT_EQ(Co().GetObserverCount(), c.rowsAfter);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(c.message)});
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ObsDialog, ObsDelete, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObsDialog, TypedNamesAndPositionsGoToTheCopyRoundedToCentimetres) {
    Run(m_doc, [&](CObsDlg& d) {
        TypeInto(d, 1, 2, "Door");
        EXPECT_EQ(Co().GetObserver(1)->GetName(), "Door");
        TypeInto(d, 3, 2, "7.25");
        EXPECT_FLOAT_EQ(Co().GetObserver(1)->GetPosition().y, 7.25f);
        // A value with more decimals than the column shows.
        d.Grid().SetCellText(2, 2, "1.236");
        d.Grid().SetCellText(4, 2, "-0.004");
        // The cells were filled without the keyboard, so the change is reported by hand. One
        // notification, for column 2, is sent, and all three coordinates are checked after it.
        d.Notify(CObsDlg::kGridId, kSheetNotifyChange, 2, 2);
        const CVector3D& p = Co().GetObserver(1)->GetPosition();
        // 1.236 becomes 1.24 and -0.004 becomes 0, while y keeps the 7.25 typed before.
        EXPECT_FLOAT_EQ(p.x, 1.24f);
        EXPECT_FLOAT_EQ(p.y, 7.25f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    });
    // Cancel: the project keeps its observers.
    EXPECT_EQ(ProjectObserverNames(), (std::vector<std::string>{"Driver", "Window"}));
}

TEST_F(ObsDialog, ANewObserverTypedCellAfterCellWithTabKeepsEveryValue) {
    Run(m_doc, [&](CObsDlg& d) {
        ASSERT_TRUE(orv::testing::ClickDialogControl(&d, CObsDlg::kNewId));
        const int row = d.Grid().GetRowCount();
        ASSERT_EQ(row, 3);
        // No cell is clicked first: New has to leave the new row's name cell ready to take the
        // keys.
        orv::testing::KeyClicks("Door");
        // Each Tab ends the current cell and moves one to the right, so the values land in columns
        // 2, 3 and 4. Return ends the last one, which has no Tab after it.
        for (const char* value : {"1.5", "2.25", "1.2"}) {
            orv::testing::KeyClick(VK_TAB);
            orv::testing::KeyClicks(value);
        }
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(d.Grid().GetCellText(1, row), "Door");
        // The cells show two decimals whatever was typed: "1.5" reads "1.50".
        EXPECT_EQ(d.Grid().GetCellText(2, row), "1.50");
        EXPECT_EQ(d.Grid().GetCellText(3, row), "2.25");
        EXPECT_EQ(d.Grid().GetCellText(4, row), "1.20");
        const CObserver* typed = Co().GetObserver(2);
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->GetName(), "Door");
        EXPECT_FLOAT_EQ(typed->GetPosition().x, 1.5f);
        EXPECT_FLOAT_EQ(typed->GetPosition().y, 2.25f);
        EXPECT_FLOAT_EQ(typed->GetPosition().z, 1.2f);
    });
}

TEST_F(ObsDialog, CancelAfterDeletesAndRenamesLeavesTheProjectUnchanged) {
    // A copy taken by value before the dialog runs, to compare with the project's position
    // afterwards.
    const CVector3D window = Project().GetObservers().GetAt(1)->GetPosition();
    Answerer::Press(IDOK); // 164
    const int result = Run(m_doc, [&](CObsDlg& d) {
        // "Window" is renamed and moved before "Driver" is deleted, so Cancel has a rename, a move
        // and a deletion to drop.
        TypeInto(d, 1, 2, "Pilot");
        TypeInto(d, 2, 2, "3");
        SelectRows(d.Grid(), 1, 1);
        Click(d.GetDlgItem(CObsDlg::kDeleteId));
        ASSERT_EQ(d.Grid().GetRowCount(), 1);
        Click(d.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(ProjectObserverNames(), (std::vector<std::string>{"Driver", "Window"}));
    EXPECT_EQ(Project().GetObservers().GetAt(1)->GetPosition(), window);
    // The agreed deletion must not have reached the project's calculations either.
    EXPECT_NE(Calc("Road L"), nullptr);
    EXPECT_EQ(Co().GetObserverCount(), 0); // the edit ended with the dialog
}

// A message of 0 marks a case in which OK succeeds; activeRow is then not looked at.
struct OkCase {
    const char* name;
    std::vector<std::string> names; // of new observers, in order
    int message;
    int activeRow;
};

// For "A", "B", "A" the check stops at row 3, the later of the equal names, and not at row 1. "A"
// and "a" count as different names, so that case closes with OK.
const OkCase kOkCases[] = {
    {"two_unnamed_stop_at_the_first", {"", ""}, 113, 1},
    {"unnamed_after_named", {"A", ""}, 113, 2},
    {"same_name_later", {"A", "B", "A"}, 114, 3},
    {"names_differ_in_case", {"A", "a"}, 0, 0},
};

void PrintTo(const OkCase& c, std::ostream* out) {
    *out << c.name;
}

class ObsOk : public ObsDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ObsOk, EveryObserverNeedsANameOfItsOwn) {
    const OkCase& c = GetParam();
    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    if (c.message)
        Answerer::Press(IDOK);
    const int result = Run(doc, [&](CObsDlg& d) {
        for (size_t i = 0; i < c.names.size(); ++i) {
            Click(d.GetDlgItem(CObsDlg::kNewId));
            // An empty name means that nothing is typed, which leaves the row as New made it,
            // without a name. Observer i stands in row i + 1.
            if (!c.names[i].empty())
                TypeInto(d, 1, static_cast<int>(i) + 1, c.names[i]);
        }
        Click(d.GetDlgItem(IDOK));
        // After an accepted OK the dialog has ended, so its grid and focus are checked only when a
        // message kept it open.
        if (!c.message)
            return;
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(d.Grid().GetActiveCol(), 1);
        EXPECT_EQ(d.Grid().GetActiveRow(), c.activeRow);
        EXPECT_EQ(FocusId(), CObsDlg::kGridId);
    });
    EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
    if (c.message)
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(c.message)});
    else
        EXPECT_EQ(doc->GetProject()->GetObservers().GetCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(ObsDialog, ObsOk, ::testing::ValuesIn(kOkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Driver" lies outside the project's room: OK stops at its row.
TEST_F(ObsDialog, AnObserverOutsideTheRoomKeepsTheDialogOnItsRow) {
    Answerer::Press(IDOK);
    const int result = Run(m_doc, [&](CObsDlg& d) {
        // Row 2 is selected beforehand so that a selection on row 1 afterwards can come only from
        // the check at OK.
        SelectRows(d.Grid(), 2, 2);
        Click(d.GetDlgItem(IDOK));
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(d.Grid().IsRowSelected(1));
        EXPECT_FALSE(d.Grid().IsRowSelected(2));
        EXPECT_EQ(FocusId(), CObsDlg::kGridId);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(165)});
}

// Without a room only the project limits bound the observers; "Window"
// moved onto the court grid no longer suits the calculation "Glare".
TEST_F(ObsDialog, AnObserverACalculationCannotUseKeepsTheDialogOnItsRow) {
    // A width of zero makes HasRoom() false. With the room in place, OK would already stop at
    // "Driver" with 165 and never show what is tested here.
    Project().GetRoom()->SetWidth(0.0f);
    ASSERT_FALSE(Project().HasRoom());
    Answerer::Press(IDOK);
    const int result = Run(m_doc, [&](CObsDlg& d) {
        TypeInto(d, 2, 2, "25");
        TypeInto(d, 3, 2, "10");
        TypeInto(d, 4, 2, "0");
        Click(d.GetDlgItem(IDOK));
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_FALSE(d.Grid().IsRowSelected(1));
        EXPECT_TRUE(d.Grid().IsRowSelected(2));
        EXPECT_EQ(FocusId(), CObsDlg::kGridId);
    });
    EXPECT_EQ(result, IDCANCEL);
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    // The test does not fix which of the three messages comes, only that it is a single one and
    // names "Glare".
    EXPECT_TRUE(boxes[0] == Box(135, "Glare") || boxes[0] == Box(139, "Glare") ||
                boxes[0] == Box(143, "Glare"))
        << boxes[0];
}

TEST_F(ObsDialog, TheObserversCommandStoresTheNewObserverAndMarksTheProject) {
    COrvaliteDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // The flag is cleared first so that IsModified() at the end can be the command's doing alone.
    doc->SetModifiedFlag(FALSE);
    // The command creates the dialog itself, so the steps get it as a plain window and have to
    // cast it before using its grid.
    RunCommand([doc] { doc->EditObservers(); },
               [](CWnd* w) {
                   auto* d = dynamic_cast<CObsDlg*>(w);
                   ASSERT_NE(d, nullptr);
                   Click(d->GetDlgItem(CObsDlg::kNewId));
                   TypeInto(*d, 1, 1, "Entrance");
                   TypeInto(*d, 4, 1, "1.6");
                   Click(d->GetDlgItem(IDOK));
               });
    const CListObs& observers = doc->GetProject()->GetObservers();
    ASSERT_EQ(observers.GetCount(), 1);
    EXPECT_EQ(observers.GetAt(0)->GetName(), "Entrance");
    EXPECT_FLOAT_EQ(observers.GetAt(0)->GetPosition().z, 1.6f);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace
