// The drawing list: opening on an empty project, default names of added
// drawings, duplicating with the next free number or message 115, deleting
// with the question and the selection after it, changing in place, and
// entries that find their own drawing (two of one name, a name with a
// tab). A picture of the list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/tests/message_capture.h"
#include "edit_field_grid_calc/drawing_dlg.h"
#include "edit_field_grid_calc/drawings_dlg.h"
#include "edit_field_grid_calc/tests/drawing_fixture.h"
#include "model/drawing.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"

using orv::testing::PostTask;

namespace {

constexpr int kRectName = 5006, kRectX = 5012;

class DrawingList : public DrawingFixture {
protected:
    // Swaps the base fixture's project for an empty one, so that each test starts with only the
    // drawings it adds.
    void SetUp() override {
        DrawingFixture::SetUp();
        m_project = std::make_unique<CProjData>();
    }
    // The dialog was built with a pointer to the project, so it goes before the base fixture
    // cleans up.
    void TearDown() override {
        m_dialog.reset();
        DrawingFixture::TearDown();
    }

    // Runs the list; the step runs inside it, then the list is closed.
    void Run(const std::function<void()>& step) {
        DrawingListServices services;
        // An answer of 1 lets the editor's OK go through, so no drawing in these tests is refused
        // by the check.
        services.check = [](const CDrawing&) { return 1; };
        services.askDelete = [this] {
            ++m_questions;
            return m_yes;
        };
        services.changed = [this](int hint) { m_hints.push_back(hint); };
        m_dialog = std::make_unique<CDrawingsDlg>(&Project(), services, nullptr);
        // DoModal blocks until the dialog ends, so the step has to be posted beforehand; it then
        // runs inside the dialog's message loop.
        PostTask([this, step] {
            orv::testing::ActivateWindow(m_dialog.get());
            step();
            m_dialog->EndDialog(IDOK);
        });
        EXPECT_EQ(m_dialog->DoModal(), IDOK);
    }
    // The editor the next command opens: the step runs in it, then OK
    // (after which the editor has ended) or Cancel.
    void InEditor(const std::function<void(CDrawingKindDlg&)>& step, bool ok) {
        // Call this before the command that opens the editor: the command blocks in the editor's
        // own modal loop, and only an already posted task can drive and close it.
        PostTask([this, step, ok] {
            auto* editor = dynamic_cast<CDrawingKindDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(editor, nullptr);
            ++m_editors;
            // The name is recorded before the step runs, so it is the one the editor proposed and
            // not one typed by the test. Only the rectangle editor has kRectName; for the others
            // the field is looked up by FirstEditOf.
            m_shownNames.push_back(
                TextOf(editor, editor->GetDlgItem(kRectName) ? kRectName : FirstEditOf(*editor)));
            if (step)
                step(*editor);
            // OnOK goes through the editor's own acceptance, while ending with IDCANCEL leaves
            // without it.
            if (ok)
                editor->OnOK();
            else
                editor->EndDialog(IDCANCEL);
        });
    }
    // The name field of the editors other than the rectangle's: the first of these ids that exists
    // in the dialog, or 0 if none does.
    static int FirstEditOf(CDrawingKindDlg& editor) {
        for (const int id : {5032, 5050, 5073})
            if (editor.GetDlgItem(id))
                return id;
        return 0;
    }
    // The texts in display order, each with name and kind joined by a tab.
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        for (int i = 0; i < m_dialog->List().GetCount(); ++i)
            texts.push_back(m_dialog->List().GetItemText(i));
        return texts;
    }
    bool Enabled(int id) const { return m_dialog->GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Finds the entry by the drawing pointer kept as its item data, which works for equal names
    // and for names containing a tab. Returns -1 if no entry belongs to the drawing.
    int EntryOf(const CDrawing* drawing) const {
        for (int i = 0; i < m_dialog->List().GetCount(); ++i)
            if (m_dialog->List().GetItemData(i) == reinterpret_cast<DWORD_PTR>(drawing))
                return i;
        return -1;
    }

    // Stays alive after Run returns, until the next Run replaces it or TearDown releases it.
    std::unique_ptr<CDrawingsDlg> m_dialog;
    // The hints passed to the changed service, in order: 2 after adding, duplicating or deleting,
    // 1 after changing a drawing in place. Cancelled or refused commands leave no entry.
    std::vector<int> m_hints;
    std::vector<std::string> m_shownNames;
    int m_editors = 0;
    int m_questions = 0;
    bool m_yes = true;
};

TEST_F(DrawingList, AnEmptyProjectOpensWithAddAsTheDefault) {
    Run([this] {
        EXPECT_EQ(m_dialog->GetWindowText(), Dlg(171));
        EXPECT_EQ(m_dialog->List().GetCount(), 0);
        EXPECT_EQ(m_dialog->GetDefaultButton(), CDrawingsDlg::kAddId);
        EXPECT_EQ(FocusId(), CDrawingsDlg::kAddId);
        for (const int id :
             {CDrawingsDlg::kChangeId, CDrawingsDlg::kDuplicateId, CDrawingsDlg::kDeleteId})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(m_dialog->List().GetColumnPositions(), std::vector<float>{0.7f});
        // Nothing to change, duplicate or delete.
        m_dialog->OnChange();
        // Calling the handlers directly bypasses the disabled buttons, so each handler must itself
        // cope with having no selection.
        m_dialog->OnDuplicate();
        m_dialog->OnDelete();
    });
    // Both counters only grow, so a sum of 0 means that neither an editor nor a question appeared.
    EXPECT_EQ(m_editors + m_questions, 0);
    EXPECT_TRUE(m_hints.empty());
}

TEST_F(DrawingList, AddedDrawingsAreNamedFromTheDefaultTextAndNumbered) {
    Run([this] {
        for (int i = 0; i < 3; ++i) {
            InEditor({}, true);
            m_dialog->OnAddRectangle();
            if (i == 0) {
                // With the first entry present, the default button moves from Add to Change,
                // although the focus stays on Add.
                EXPECT_EQ(m_dialog->GetDefaultButton(), CDrawingsDlg::kChangeId);
                orv::testing::ProcessEvents(); // the list is active again
                EXPECT_EQ(FocusId(), CDrawingsDlg::kAddId);
                EXPECT_TRUE(Enabled(CDrawingsDlg::kChangeId));
            }
        }
        // A cancelled line must not use up its name: the next one is again offered the plain
        // default text without a number.
        InEditor({}, false);
        m_dialog->OnAddLine();
        InEditor({}, true);
        m_dialog->OnAddLine();
        InEditor({}, true);
        m_dialog->OnAddArc();
        EXPECT_EQ(m_dialog->List().GetCurSel(), 0) << "the new arc's entry, sorted first";
        InEditor({}, true);
        m_dialog->OnAddText();
        // The list is sorted by name, while the project keeps the order of adding, as the indices
        // checked below show.
        EXPECT_EQ(Entries(), (std::vector<std::string>{
                                 "Arc\tArc", "Line\tLine", "Rectangle\tRectangle",
                                 "Rectangle1\tRectangle", "Rectangle2\tRectangle", "Text\tText"}));
    });
    // Seven editors opened, including the cancelled one, so the line's default name appears twice.
    EXPECT_EQ(m_shownNames, (std::vector<std::string>{Dlg(2033), Dlg(2033) + "1", Dlg(2033) + "2",
                                                      Dlg(2034), Dlg(2034), Dlg(2035), Dlg(2036)}));
    const CListDrawing& drawings = Project().GetDrawings();
    ASSERT_EQ(drawings.GetCount(), 6) << "the cancelled line is not added";
    EXPECT_EQ(drawings.GetAt(3)->GetName(), "Line");
    EXPECT_EQ(drawings.GetAt(3)->GetPoints().GetCount(), 2);
    EXPECT_EQ(drawings.GetAt(4)->GetKind(), static_cast<int16_t>(DrawingKind::Arc));
    EXPECT_EQ(drawings.GetAt(4)->GetAngle(), static_cast<float>(kTwoPi))
        << "a new arc is a full circle";
    // One hint for each of the six drawings added and none for the cancelled line.
    EXPECT_EQ(m_hints, std::vector<int>(6, 2));
}

// A copy's name counts on from the number at the end of the original's: Lamp7 would give Lamp8,
// which is taken, so Lamp9 is offered. For Post000000000 no name is found, and message 115 appears
// instead of an editor.
TEST_F(DrawingList, DuplicateTakesTheNextFreeNumberOrRefusesWith115) {
    CDrawing* lamp7 = AddDrawing("Lamp7", DrawingKind::Rectangle);
    lamp7->SetWidth(3);
    AddDrawing("Lamp8", DrawingKind::Text);
    AddDrawing("Post000000000", DrawingKind::Line);
    MessageCapture messages;
    SetMessageTextTable(&m_messageTexts); // the capture's end clears it
    Run([&] {
        m_dialog->List().SetCurSel(EntryOf(lamp7));
        // Cancelling drops the copy, so the second attempt is offered Lamp9 again.
        InEditor({}, false);
        m_dialog->OnDuplicate();
        InEditor({}, true);
        m_dialog->OnDuplicate();
        EXPECT_EQ(m_dialog->List().GetItemText(m_dialog->List().GetCurSel()), "Lamp9\tRectangle");
        m_dialog->List().SetCurSel(EntryOf(Drawing(2)));
        // No InEditor precedes this call because the refusal comes before an editor would open.
        m_dialog->OnDuplicate();
    });
    EXPECT_EQ(m_shownNames, (std::vector<std::string>{"Lamp9", "Lamp9"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, Err(115));
    ASSERT_EQ(Project().GetDrawings().GetCount(), 4);
    // The copy is appended at the end of the project, behind the three originals, and not next to
    // its source.
    const CDrawing& copy = *Drawing(3);
    EXPECT_EQ(copy.GetName(), "Lamp9");
    EXPECT_FLOAT_EQ(copy.GetWidth(), 3);
    EXPECT_NE(&copy, lamp7);
    EXPECT_EQ(m_hints, std::vector<int>{2});
}

// The list taking the focus sets the buttons and the default button for
// its selection, as a change of the selection does.
TEST_F(DrawingList, TheListGainingTheFocusFollowsItsSelection) {
    for (const char* name : {"A", "B"})
        AddDrawing(name, DrawingKind::Rectangle);
    Run([this] {
        // Moves the focus off the list first, so that SetFocus below is a real gain of focus.
        m_dialog->FocusControl(CDrawingsDlg::kCloseId);
        orv::testing::ProcessEvents();
        // Sets a default button that differs from the expected one, so the check at the end can
        // only pass if the list resets it.
        m_dialog->SetDefaultButton(CDrawingsDlg::kAddId);
        // Clearing the selection from code does not notify the dialog, which leaves the buttons in
        // their old state.
        m_dialog->List().SetCurSel(-1);
        EXPECT_TRUE(Enabled(CDrawingsDlg::kChangeId)) << "nothing noticed the selection yet";
        m_dialog->List().SetFocus();
        orv::testing::ProcessEvents();
        for (const int id :
             {CDrawingsDlg::kChangeId, CDrawingsDlg::kDuplicateId, CDrawingsDlg::kDeleteId})
            EXPECT_FALSE(Enabled(id)) << id;
        // With entries present but none selected the default is Change, unlike in an empty list,
        // where it is Add.
        EXPECT_EQ(m_dialog->GetDefaultButton(), CDrawingsDlg::kChangeId);
        EXPECT_EQ(FocusId(), CDrawingsDlg::kListId);
    });
}

TEST_F(DrawingList, DeleteAsksThenSelectsTheEntryAtItsPlace) {
    for (const char* name : {"A", "B", "C"})
        AddDrawing(name, DrawingKind::Rectangle);
    Run([this] {
        m_dialog->List().SetCurSel(1);
        // Answering no still counts as a question but removes nothing and sends no hint.
        m_yes = false;
        m_dialog->OnDelete();
        EXPECT_EQ(m_dialog->List().GetCount(), 3);
        m_yes = true;
        m_dialog->OnDelete();
        EXPECT_EQ(Entries(), (std::vector<std::string>{"A\tRectangle", "C\tRectangle"}));
        EXPECT_EQ(m_dialog->List().GetCurSel(), 1) << "the entry now at the deleted place";
        // Removes C at index 1. No entry is left at that place, so the selection falls back to
        // index 0.
        m_dialog->OnDelete();
        EXPECT_EQ(m_dialog->List().GetCurSel(), 0) << "the new last entry";
        // The Delete key goes to the focused control, so the list needs the focus before the key
        // is pressed.
        m_dialog->List().SetFocus();
        orv::testing::PressKey(VK_DELETE);
        orv::testing::ProcessEvents();
        EXPECT_EQ(m_dialog->List().GetCount(), 0);
        EXPECT_EQ(m_dialog->GetDefaultButton(), CDrawingsDlg::kAddId);
        // With the last entry gone the focus moves from the list to Add, the only one of the four
        // commands that still applies.
        EXPECT_EQ(FocusId(), CDrawingsDlg::kAddId);
        EXPECT_FALSE(Enabled(CDrawingsDlg::kDeleteId));
    });
    // One question answered no and three answered yes, the last of them raised by the key; only
    // those three send a hint.
    EXPECT_EQ(m_questions, 4);
    EXPECT_EQ(Project().GetDrawings().GetCount(), 0);
    EXPECT_EQ(m_hints, (std::vector<int>{2, 2, 2}));
}

TEST_F(DrawingList, AChangedDrawingKeepsItsPlaceInTheProject) {
    for (const char* name : {"A", "B", "C"})
        AddDrawing(name, DrawingKind::Rectangle);
    CDrawing* b = Drawing(1);
    Run([this] {
        m_dialog->List().SetCurSel(1);
        // Renaming B to Z moves its entry from the middle to the end of the sorted list, and the
        // selection has to follow it to index 2.
        InEditor([](CDrawingKindDlg& editor) { Type(&editor, kRectName, "Z"); }, true);
        m_dialog->OnChange();
        EXPECT_EQ(Entries(),
                  (std::vector<std::string>{"A\tRectangle", "C\tRectangle", "Z\tRectangle"}));
        EXPECT_EQ(m_dialog->List().GetCurSel(), 2);
        InEditor({}, false);
        m_dialog->OnChange();
    });
    // The same object is still at index 1: the edit is written into the existing drawing, so
    // pointers to it stay valid and the project order does not change.
    EXPECT_EQ(Drawing(1), b);
    EXPECT_EQ(b->GetName(), "Z");
    EXPECT_EQ(m_hints, std::vector<int>{1});
}

TEST_F(DrawingList, EachEntryActsOnItsOwnDrawing) {
    CDrawing* first = AddDrawing("Twin", DrawingKind::Rectangle);
    CDrawing* second = AddDrawing("Twin", DrawingKind::Rectangle);
    // The different x positions tell the drawings apart where their names cannot: 5 for the second
    // twin and 7 for the tabbed one.
    second->GetPlacement().SetPosition(CVector3D(5, 0, 0), kAimTilt90);
    // Entry texts use a tab between name and kind, so a name taken back from the text would be cut
    // at "Tab".
    CDrawing* tabbed = AddDrawing("Tab\tName", DrawingKind::Rectangle);
    tabbed->GetPlacement().SetPosition(CVector3D(7, 0, 0), kAimTilt90);
    std::vector<double> shownX;
    const auto readX = [&](CDrawingKindDlg& editor) {
        shownX.push_back(std::stod(TextOf(&editor, kRectX)));
    };
    Run([&] {
        m_dialog->List().SetCurSel(EntryOf(second));
        InEditor(
            [&](CDrawingKindDlg& editor) {
                readX(editor);
                Type(&editor, kRectName, "Twin B");
            },
            true);
        m_dialog->OnChange();
        m_dialog->List().SetCurSel(EntryOf(tabbed));
        InEditor(readX, false);
        m_dialog->OnChange();
        // The other twin has been renamed and the list sorted again by now, yet the entry must
        // still lead to the first drawing.
        m_dialog->List().SetCurSel(EntryOf(first));
        m_dialog->OnDelete();
        m_dialog->List().SetCurSel(EntryOf(tabbed));
        m_dialog->OnDelete();
    });
    EXPECT_EQ(shownX, (std::vector<double>{5, 7}));
    ASSERT_EQ(Project().GetDrawings().GetCount(), 1);
    // Only the second twin is left, as the same object, which shows that both deletions hit the
    // drawings meant.
    EXPECT_EQ(Drawing(0), second);
    EXPECT_EQ(second->GetName(), "Twin B");
}

TEST_F(DrawingList, PictureOfTheList) {
    // The full project already holds a rectangle and a text, so with the line and the arc added
    // here the picture shows all four kinds.
    m_project = BuildFullProject();
    AddDrawing("Entrance line", DrawingKind::Line);
    AddDrawing("Stage", DrawingKind::Arc);
    Run([this] {
        // Handles pending events first, so that the window is painted before its image is saved.
        orv::testing::ProcessEvents();
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(m_dialog.get(), PictureFolder() + "/drawings.png"));
    });
}

} // namespace
