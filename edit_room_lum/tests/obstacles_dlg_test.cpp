// The obstacle list: button states, default names of added obstacles,
// changed entries moving to the end, the shadowing switches written back
// only when they changed, Delete asking first, Duplicate without a free
// name, and a picture of the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "edit_room_lum/obstacles_dlg.h"
#include "edit_room_lum/tests/text_tables_fixture.h"
#include "model/obstacle.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"

using orv::testing::PostTask;

namespace {

// What the list handed to the edit callback in one call. The name is a copy, so a later rename of
// the obstacle does not change the record.
struct EditCall {
    std::string name;
    int index = 0;
    int mode = 0;
    // Lets whole vectors of calls be compared with EXPECT_EQ.
    bool operator==(const EditCall&) const = default;
};

// The obstacle editor, the question before deleting and the update of the document are replaced by
// callbacks. A test sets their answers in m_answer, m_rename and m_yes, and reads what the dialog
// did from m_edits, m_questions and m_hints.
class ObstacleList : public TextTablesFixture {
protected:
    void SetUp() override { TextTablesFixture::SetUp(); }
    void TearDown() override {
        // The dialog points to the project and its callbacks to the fixture, so it goes while both
        // are whole.
        m_dialog.reset();
        TextTablesFixture::TearDown();
    }

    void AddToProject(const std::string& name, ObstacleKind kind, int16_t castsShadow = 1) {
        auto obstacle = std::make_unique<CObstacle>();
        obstacle->SetName(name);
        obstacle->SetKind(kind);
        obstacle->SetCastsShadow(castsShadow);
        // The project takes the obstacle when this gives 1; only then is the pointer released. On
        // failure the assertion leaves this helper alone, and the test goes on.
        ASSERT_EQ(m_project.AddObstacle(obstacle.get()), 1);
        obstacle.release();
    }

    // Runs the dialog; the step runs inside it, then Close.
    int Run(const std::function<void()>& step) {
        m_dialog = std::make_unique<CObstaclesDlg>(
            &m_project,
            [this](CObstacle& obstacle, int index, int mode) {
                // Recorded before the rename, so m_edits shows the name the dialog passed in.
                m_edits.push_back({obstacle.GetName(), index, mode});
                if (m_rename)
                    obstacle.SetName(m_rename);
                return m_answer;
            },
            [this] {
                ++m_questions;
                return m_yes;
            },
            [this](int hint) { m_hints.push_back(hint); }, nullptr);
        // Posted first, since DoModal returns only after the dialog has closed.
        PostTask([this, step] {
            orv::testing::ActivateWindow(m_dialog.get());
            step();
            // The Close button's way out: it ends the dialog with IDOK, as the first test expects,
            // and the shadowing switches are written back by the time Run returns.
            m_dialog->OnCancel();
        });
        return m_dialog->DoModal();
    }

    // Each text is the name, a tab and the kind, in the order of the list.
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        for (int i = 0; i < m_dialog->List().GetCount(); ++i)
            texts.push_back(m_dialog->List().GetItemText(i));
        return texts;
    }
    bool Enabled(int id) const { return m_dialog->GetDlgItem(id)->IsWindowEnabled(); }
    const CObstacle* Obstacle(const std::string& name) const {
        return m_project.GetObstacles().FindByName(name);
    }

    CProjData m_project;
    std::unique_ptr<CObstaclesDlg> m_dialog;
    std::vector<EditCall> m_edits;
    std::vector<int> m_hints;
    int m_answer = IDOK;
    // Null leaves the name alone; otherwise each edit gives the obstacle this name.
    const char* m_rename = nullptr;
    int m_questions = 0;
    bool m_yes = true;
};

TEST_F(ObstacleList, AnEmptyListOffersOnlyAddAndClosingChangesNothing) {
    EXPECT_EQ(Run([this] {
                  // With nothing to change, Add is the default button; once an entry is selected,
                  // Change takes over.
                  EXPECT_EQ(m_dialog->GetDefaultButton(), CObstaclesDlg::kAddId);
                  for (const int id : {CObstaclesDlg::kChangeId, CObstaclesDlg::kDuplicateId,
                                       CObstaclesDlg::kDeleteId})
                      EXPECT_FALSE(Enabled(id)) << id;
              }),
              IDOK);
    EXPECT_TRUE(m_hints.empty());
}

TEST_F(ObstacleList, AddedBlocksAreNamedFromTheDefaultText) {
    Run([this] {
        m_dialog->OnAdd(0);
        m_dialog->OnAdd(0);
        // The third obstacle reaches the editor under its default name "Pillar", but the Cancel
        // keeps it out of both list and project.
        m_answer = IDCANCEL;
        m_dialog->OnAdd(2);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"Block\tBlock", "Block1\tBlock"}));
        // The entry added last is selected, and the cancelled one does not move the selection.
        EXPECT_EQ(m_dialog->List().GetCurSel(), 1);
        EXPECT_TRUE(Enabled(CObstaclesDlg::kChangeId));
        EXPECT_EQ(m_dialog->GetDefaultButton(), CObstaclesDlg::kChangeId);
    });
    // A new obstacle has no place in the project yet and is passed with index -1.
    EXPECT_EQ(m_edits, (std::vector<EditCall>{{"Block", -1, kObstacleAdd},
                                              {"Block1", -1, kObstacleAdd},
                                              {"Pillar", -1, kObstacleAdd}}));
    ASSERT_EQ(m_project.GetObstacles().GetCount(), 2) << "the cancelled pillar is not kept";
    EXPECT_EQ(m_project.GetObstacles().GetAt(1)->GetCastsShadow(), 1);
    EXPECT_EQ(m_hints, (std::vector<int>{2, 2})) << "once per added obstacle, none on Cancel";
}

TEST_F(ObstacleList, AChangedObstacleMovesToTheEndAndIsFoundByName) {
    AddToProject("Column", ObstacleKind::Pillar);
    AddToProject("Shelf", ObstacleKind::PolygonBlock);
    Run([this] {
        ASSERT_EQ(m_dialog->List().GetCurSel(), 0);
        // The renamed obstacle must be found again under its new name, both for the second change
        // and for the delete.
        m_rename = "Column east";
        m_dialog->OnChange();
        EXPECT_EQ(Entries(),
                  (std::vector<std::string>{"Shelf\tPoly block", "Column east\tPillar"}));
        EXPECT_EQ(m_dialog->List().GetCurSel(), 1);
        m_rename = nullptr;
        // An edit that changes nothing but ends with OK still counts as a change and sends its
        // hint.
        m_dialog->OnChange();
        m_dialog->OnDelete();
    });
    EXPECT_EQ(m_edits, (std::vector<EditCall>{{"Column", 0, kObstacleChange},
                                              {"Column east", 0, kObstacleChange}}));
    ASSERT_EQ(m_project.GetObstacles().GetCount(), 1);
    EXPECT_EQ(m_project.GetObstacles().GetAt(0)->GetName(), "Shelf");
    // Hint 1 for each change, then 2 for the delete, as for an added obstacle.
    EXPECT_EQ(m_hints, (std::vector<int>{1, 1, 2}));
}

TEST_F(ObstacleList, OnlyChangedSwitchesAreWrittenBack) {
    AddToProject("Column", ObstacleKind::Pillar);
    AddToProject("Screen", ObstacleKind::Block, 0);
    // The first run only looks at the switches, so closing must not touch the document.
    Run([this] {
        EXPECT_EQ(m_dialog->List().GetCheck(0), 1);
        EXPECT_EQ(m_dialog->List().GetCheck(1), 0);
    });
    EXPECT_TRUE(m_hints.empty()) << "closing without a change leaves the document as it was";
    // The switches are set in the list alone; the obstacles are read after Run, when closing has
    // written them back.
    Run([this] {
        m_dialog->List().SetCheck(0, 0);
        m_dialog->List().SetCheck(1, 1);
    });
    EXPECT_EQ(Obstacle("Column")->GetCastsShadow(), 0);
    EXPECT_EQ(Obstacle("Screen")->GetCastsShadow(), 1);
    EXPECT_EQ(m_hints, std::vector<int>{2}) << "one update for the whole write-back";
}

TEST_F(ObstacleList, DeleteAsksFirstAndTheDeleteKeySendsIt) {
    AddToProject("Column", ObstacleKind::Pillar);
    AddToProject("Shelf", ObstacleKind::Block);
    Run([this] {
        m_yes = false;
        // The answer No leaves both entries in place and sends no hint.
        m_dialog->OnDelete();
        EXPECT_EQ(m_dialog->List().GetCount(), 2);
        m_yes = true;
        // The key must reach the list, and its messages must be handled before the entries are
        // read.
        m_dialog->List().SetFocus();
        orv::testing::PressKey(VK_DELETE);
        orv::testing::ProcessEvents();
        EXPECT_EQ(Entries(), std::vector<std::string>{"Shelf\tBlock"});
        EXPECT_EQ(m_dialog->List().GetCurSel(), 0) << "the entry now at the deleted place";
        m_dialog->OnDelete();
        // With the last entry gone the dialog is back in its empty state.
        EXPECT_EQ(m_dialog->GetDefaultButton(), CObstaclesDlg::kAddId);
        EXPECT_FALSE(Enabled(CObstaclesDlg::kDeleteId));
    });
    // The refused delete, the one by key and the last one each asked once; only the two that were
    // confirmed sent a hint.
    EXPECT_EQ(m_questions, 3);
    EXPECT_EQ(m_project.GetObstacles().GetCount(), 0);
    EXPECT_EQ(m_hints, (std::vector<int>{2, 2}));
}

TEST_F(ObstacleList, DuplicateNumbersTheNameOrRefusesWith276) {
    AddToProject("Shelf", ObstacleKind::Block);
    AddToProject("Wall000000000", ObstacleKind::HalfPillar);
    MessageCapture messages;
    Run([this] {
        m_dialog->OnDuplicate();
        // The copy "Shelf1" went to the end, so place 1 is still the wall.
        m_dialog->List().SetCurSel(1);
        m_dialog->OnDuplicate();
    });
    // The wall was refused before the editor was called, so only the copy of the shelf is
    // recorded.
    EXPECT_EQ(m_edits, std::vector<EditCall>({{"Shelf1", -1, kObstacleDuplicate}}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, m_messageTexts.GetText(276));
    // The two obstacles from the start and the one copy.
    EXPECT_EQ(m_project.GetObstacles().GetCount(), 3);
}

TEST_F(ObstacleList, PictureOfTheList) {
    AddToProject("Column", ObstacleKind::Pillar);
    // Added without shadowing, so the picture shows a switch in each state.
    AddToProject("Shelf", ObstacleKind::PolygonBlock, 0);
    const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    Run([&] {
        orv::testing::ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), folder + "/obstacles.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/obstacles.png");
    });
}

} // namespace
