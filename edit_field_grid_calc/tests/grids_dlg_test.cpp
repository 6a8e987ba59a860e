// The grid list: buttons and the default button, names of added and
// duplicated grids, the sheet's OK and Cancel, name order, grids of the road
// design, and deleting. The coordinator stand-in stores what is committed.
#include <filesystem>

#include "edit_field_grid_calc/grid_page.h"
#include "edit_field_grid_calc/grids_dlg.h"
#include "grid_sheet_fixture.h"
#include "platform/testing/reference_picture.h"

using orv::testing::ModalWindow;
using orv::testing::PostTask;

namespace {

// The list is modal, so a test's actions run inside its message loop: RunList posts the step
// before DoModal, and InNextSheet posts one more task for the sheet that the following action
// opens. The question passed to the list is answered from m_answer and counted in m_questions;
// m_captions gathers the titles of the sheets met, for checks after the list has closed.
class GridsDialog : public GridSheetFixture {
protected:
    // The project's list receives the grid; the returned pointer serves later comparisons and must
    // not be deleted by the test.
    CGrid* AddGrid(const std::string& name, int16_t roadGenerated = 0) {
        auto* grid = new CGrid;
        LayGrid(*grid);
        grid->SetName(name);
        grid->SetRoadGenerated(roadGenerated);
        m_project->GetGrids().Add(grid);
        return grid;
    }
    // Runs the list; the step runs inside, then Close is pressed.
    void RunList(const std::function<void(CGridsDlg&)>& step) {
        CGridsDlg dialog(
            m_project.get(), &m_defaults, Coordinator(),
            [this] {
                ++m_questions;
                return m_answer;
            },
            nullptr);
        // Posted before DoModal because that call does not return until the dialog ends. The
        // captures by reference hold, since dialog and step both live until DoModal has returned.
        PostTask([&] {
            ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
            step(dialog);
            orv::testing::Click(dialog.GetDlgItem(IDOK));
        });
        dialog.DoModal();
    }
    // The next sheet: the step runs in it, then OK (or Cancel) is pressed.
    void InNextSheet(bool ok, const std::function<void(CGridSheet&)>& step = {}) {
        // Call this before the action that opens the sheet. The step is captured by value, because
        // this function has returned long before the task runs.
        PostTask([this, ok, step] {
            auto* sheet = dynamic_cast<CGridSheet*>(ModalWindow());
            ASSERT_NE(sheet, nullptr);
            m_captions.push_back(std::string(sheet->GetWindowText()));
            if (step)
                step(*sheet);
            orv::testing::Click(sheet->GetDlgItem(ok ? IDOK : IDCANCEL));
            // A sheet that is still modal after the press did not accept its input. Its messages
            // are taken and Cancel pressed, so that the list's own loop gets control back and the
            // test ends with a failure instead of hanging.
            if (ModalWindow() == sheet) {
                ADD_FAILURE() << "the sheet refused OK";
                TakeMessages();
                orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
            }
        });
    }
    // Gives a new grid's definition page corners and counts it accepts.
    static void Define(CGridSheet& sheet) {
        // The values go in as window texts, as typing would leave them: B lies at x = 10, C at y =
        // 8, with 5 and 4 as the counts.
        CGridPage& page = sheet.GetGridPage();
        page.GetDlgItem(4123)->SetWindowText("10"); // B x
        page.GetDlgItem(4127)->SetWindowText("8");  // C y
        page.GetDlgItem(4129)->SetWindowText("5");
        page.GetDlgItem(4130)->SetWindowText("4");
    }
    static std::vector<std::string> Entries(CGridsDlg& d) {
        std::vector<std::string> texts;
        for (int i = 0; i < d.List().GetCount(); ++i)
            texts.push_back(std::string(d.List().GetItemText(i)));
        return texts;
    }
    static bool Enabled(CGridsDlg& d, int id) {
        return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
    }
    static int DefaultButton(CGridsDlg& d) { return d.GetDefaultButton(); }
    static void Press(CGridsDlg& d, int id) {
        // SendMessage returns after the command is handled, so a sheet opened by the button has
        // already closed when the next expectation runs.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // Names in the project's order, whereas Entries gives the order shown in the list; the two
    // agree if the grids were added in name order.
    std::vector<std::string> GridNames() const {
        std::vector<std::string> names;
        for (int16_t i = 0; i < m_project->GetGrids().GetCount(); ++i)
            names.push_back(m_project->GetGrids().GetAt(i)->GetName());
        return names;
    }

    int m_questions = 0;
    // True lets a deletion go ahead, false stands for a refusal.
    bool m_answer = true;
    std::vector<std::string> m_captions;
};

TEST_F(GridsDialog, AnEmptyProjectOffersAddOnlyAndAddedGridsAreNumbered) {
    RunList([&](CGridsDlg& d) {
        EXPECT_EQ(DefaultButton(d), CGridsDlg::kAddId);
        EXPECT_EQ(FocusId(), CGridsDlg::kAddId);
        for (int id : {CGridsDlg::kChangeId, CGridsDlg::kDuplicateId, CGridsDlg::kDeleteId})
            EXPECT_FALSE(Enabled(d, id)) << id;

        // Cancel after Add leaves nothing behind.
        InNextSheet(false, Define);
        // The sheet was filled in before Cancel, so an empty project afterwards shows that the new
        // grid was dropped and not merely left undefined.
        Press(d, CGridsDlg::kAddId);
        EXPECT_TRUE(m_project->GetGrids().IsEmpty());
        EXPECT_TRUE(m_commits.empty());

        InNextSheet(true, Define);
        Press(d, CGridsDlg::kAddId);
        InNextSheet(true, Define);
        Press(d, CGridsDlg::kAddId);
        // The first name is dialog text 2024 as a whole, the second ends in 2. The cancelled Add
        // before them used up no number.
        EXPECT_EQ(GridNames(), (std::vector<std::string>{DialogText(2024), "Grid 2"}));
        ASSERT_EQ(m_commits.size(), 2u);
        // A commit without a stored grid means an addition; a change carries the grid it replaces.
        EXPECT_EQ(m_commits[1].stored, nullptr) << "an addition";
        EXPECT_EQ(d.List().GetCurSel(), 1);
        EXPECT_TRUE(Enabled(d, CGridsDlg::kChangeId));
    });
    // Three sheets were opened, the cancelled one and the two confirmed ones, all under the
    // caption for a new grid.
    EXPECT_EQ(m_captions, (std::vector<std::string>(3, DialogText(2126))));
}

TEST_F(GridsDialog, TheListIsInNameOrderAndRoadGridsCanOnlyBeDuplicated) {
    AddGrid("Walls");
    AddGrid("Carriageway", 1);
    AddGrid("area");
    RunList([&](CGridsDlg& d) {
        // The order ignores case: by character codes "area" would come last, after "Walls".
        EXPECT_EQ(Entries(d), (std::vector<std::string>{"area", "Carriageway", "Walls"}));
        EXPECT_EQ(d.List().GetCurSel(), 0);
        EXPECT_EQ(DefaultButton(d), CGridsDlg::kChangeId);
        EXPECT_EQ(FocusId(), CGridsDlg::kListId);
        EXPECT_EQ(d.List().GetItemRecord(1)->grey, 1);
        EXPECT_EQ(d.List().GetItemRecord(0)->grey, 0);

        d.List().SetCurSel(1);
        // Setting the selection from code does not notify the dialog, so the handler is called by
        // hand to bring the buttons up to date.
        d.OnListSelChange();
        EXPECT_FALSE(Enabled(d, CGridsDlg::kChangeId));
        EXPECT_FALSE(Enabled(d, CGridsDlg::kDeleteId));
        EXPECT_TRUE(Enabled(d, CGridsDlg::kDuplicateId));
        EXPECT_EQ(DefaultButton(d), CGridsDlg::kDuplicateId);
        // Neither a double click nor the Delete key touches it.
        d.OnListDblClk();
        // The list itself is still the topmost modal window, so the double click opened no sheet.
        EXPECT_EQ(ModalWindow(), &d);
        d.List().SetFocus();
        orv::testing::PressKey(VK_DELETE);
        EXPECT_EQ(m_questions, 0);
        EXPECT_EQ(m_project->GetGrids().GetCount(), 3);

        // Its duplicate is an ordinary grid.
        InNextSheet(true);
        Press(d, CGridsDlg::kDuplicateId);
        // A name without a number at its end gets 1 directly behind it, with no space.
        CGrid* copy = m_project->GetGrids().FindByName("Carriageway1");
        ASSERT_NE(copy, nullptr);
        // The copy loses the mark of the road design, which is why Change is enabled for it below.
        EXPECT_EQ(copy->GetRoadGenerated(), 0);
        EXPECT_EQ(std::string(d.List().GetItemText(d.List().GetCurSel())), "Carriageway1");
        EXPECT_TRUE(Enabled(d, CGridsDlg::kChangeId));
    });
}

// The list taking the focus sets the buttons for its selection, as a
// change of the selection does: a road grid chosen without a notification
// gets Duplicate as the default once the list has the focus again.
TEST_F(GridsDialog, TheListGainingTheFocusFollowsItsSelection) {
    AddGrid("area");
    AddGrid("Carriageway", 1);
    RunList([&](CGridsDlg& d) {
        EXPECT_EQ(DefaultButton(d), CGridsDlg::kChangeId);
        // The focus has to leave the list first; otherwise the later SetFocus would change nothing
        // and the list would not report gaining it.
        d.FocusControl(IDOK);
        orv::testing::ProcessEvents();
        d.List().SetCurSel(1);
        EXPECT_TRUE(Enabled(d, CGridsDlg::kChangeId)) << "nothing noticed the selection yet";
        d.List().SetFocus();
        orv::testing::ProcessEvents();
        EXPECT_FALSE(Enabled(d, CGridsDlg::kChangeId));
        EXPECT_FALSE(Enabled(d, CGridsDlg::kDeleteId));
        EXPECT_EQ(DefaultButton(d), CGridsDlg::kDuplicateId);
        EXPECT_EQ(FocusId(), CGridsDlg::kListId);
    });
}

TEST_F(GridsDialog, DuplicateNamesContinueTheNumber) {
    // "Hall 9" simply counts on to 10. "Sports hall lighting 999" has 24 characters and 1000 would
    // make it 25, so the space is given up and the result keeps 24. The name ending in nine zeros
    // gets no successor at all.
    struct Case {
        std::string name;
        std::string duplicate; // empty: message 218, nothing made
    } cases[] = {
        {"Hall 9", "Hall 10"},
        {"Sports hall lighting 999", "Sports hall lighting1000"},
        {"Floor 000000000", ""},
    };
    for (const Case& c : cases) {
        m_project = std::make_unique<CProjData>();
        CGrid* original = AddGrid(c.name);
        // One shape on the original lets the check below tell a full copy from one that takes over
        // the definition alone.
        original->GetShapes().Add(new CShape);
        m_captions.clear();
        RunList([&](CGridsDlg& d) {
            d.List().SelectItemByText(c.name.c_str(), TRUE, TRUE);
            // A sheet step is posted just for the cases that open a sheet. In the refused case the
            // task would find the list as the modal window and fail its cast.
            if (!c.duplicate.empty())
                InNextSheet(true);
            Press(d, CGridsDlg::kDuplicateId);
        });
        if (c.duplicate.empty()) {
            EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(218)}) << c.name;
            EXPECT_EQ(m_project->GetGrids().GetCount(), 1) << c.name;
            continue;
        }
        const CGrid* copy = m_project->GetGrids().FindByName(c.duplicate);
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_EQ(copy->GetShapes().GetCount(), 1) << "shapes copied";
        EXPECT_EQ(copy->GetPointsAB(), original->GetPointsAB());
        EXPECT_EQ(m_captions, std::vector<std::string>{DialogText(2126)});
    }
}

TEST_F(GridsDialog, ChangeCommitsTheWorkingCopyOnlyOnOk) {
    CGrid* stored = AddGrid("Hall");
    RunList([&](CGridsDlg& d) {
        InNextSheet(false, [](CGridSheet& sheet) {
            sheet.GetGridPage().GetDlgItem(4129)->SetWindowText("3");
        });
        Press(d, CGridsDlg::kChangeId);
        // LayGrid's count of 11 is still there: the 3 typed into the sheet went to a working copy
        // that Cancel threw away.
        EXPECT_EQ(stored->GetPointsAB(), 11);
        EXPECT_TRUE(m_commits.empty());
        InNextSheet(true, [](CGridSheet& sheet) {
            sheet.GetGridPage().GetDlgItem(4129)->SetWindowText("3");
        });
        d.OnListDblClk();
        // The pointer taken before the dialog opened still names the grid in the project, so the
        // commit changed that object in place.
        EXPECT_EQ(stored->GetPointsAB(), 3);
        ASSERT_EQ(m_commits.size(), 1u);
        EXPECT_EQ(m_commits[0].stored, stored);
        EXPECT_EQ(d.List().GetCurSel(), 0);
    });
    EXPECT_EQ(m_captions, (std::vector<std::string>(2, DialogText(2127))));
}

TEST_F(GridsDialog, DeleteAsksAndSelectsTheSameIndexOrTheNewLast) {
    AddGrid("A");
    AddGrid("B");
    AddGrid("C");
    RunList([&](CGridsDlg& d) {
        m_answer = false;
        Press(d, CGridsDlg::kDeleteId);
        EXPECT_EQ(m_questions, 1);
        EXPECT_EQ(m_project->GetGrids().GetCount(), 3);
        m_answer = true;
        // From A, B, C, deleting index 1 leaves A, C with C selected at 1. Deleting index 1 again
        // leaves A, and as index 1 is gone the selection falls to 0. Deleting A empties the list,
        // which gives -1.
        struct Step {
            int select;
            std::vector<std::string> left;
            int selected;
        } steps[] = {{1, {"A", "C"}, 1}, {1, {"A"}, 0}, {0, {}, -1}};
        for (const Step& s : steps) {
            d.List().SetCurSel(s.select);
            d.OnListSelChange();
            d.List().SetFocus();
            orv::testing::PressKey(VK_DELETE);
            EXPECT_EQ(Entries(d), s.left);
            EXPECT_EQ(GridNames(), s.left);
            EXPECT_EQ(d.List().GetCurSel(), s.selected);
        }
        // One refused question from the button and three accepted ones from the key.
        EXPECT_EQ(m_questions, 4);
        EXPECT_EQ(DefaultButton(d), CGridsDlg::kAddId);
        EXPECT_EQ(FocusId(), CGridsDlg::kAddId);
        EXPECT_FALSE(Enabled(d, CGridsDlg::kDeleteId));
    });
}

TEST_F(GridsDialog, PictureOfTheList) {
    AddGrid("Working plane");
    AddGrid("Carriageway", 1);
    AddGrid("Desk");
    const std::string folder = ORV_EDIT_FIELD_GRID_CALC_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    RunList([&](CGridsDlg& d) {
        // Pending paint messages are handled first, so that the picture shows the finished dialog.
        orv::testing::ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(&d, folder + "/grid_list.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/grid_list.png");
    });
}

} // namespace
