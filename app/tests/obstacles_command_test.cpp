// The Obstacles command of the document: the obstacle list on the
// document's project, a block added through its editor and checked by the
// model coordinator, the document modified and the views told with hint 2
// only when the project changed.
#include <gtest/gtest.h>

#include "edit_room_lum/obstacle_dlg.h"
#include "edit_room_lum/obstacles_dlg.h"
#include "list_command_fixture.h"
#include "model/obstacle.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kObstaclesCommand = 33063;

class ObstaclesCommand : public ListCommandFixture<CObstaclesDlg> {
protected:
    ObstaclesCommand() : ListCommandFixture(kObstaclesCommand, IDCANCEL) {}
};

TEST_F(ObstaclesCommand, AnAddedBlockIsCheckedStoredAndMarksTheDocument) {
    ASSERT_TRUE(CommandEnabled()) << "not disabled";
    Run([](CObstaclesDlg& list) {
        PostTask([] {
            auto* editor = dynamic_cast<CObstacleBlockDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(editor, nullptr);
            // X, Y, length, width, height: a 1 m cube at (2, 2) inside the room.
            for (int id : {4511, 4514, 4522, 4524, 4526})
                editor->GetDlgItem(id)->SetWindowText(id < 4520 ? "2" : "1");
            orv::testing::Click(editor->GetDlgItem(IDOK));
            if (orv::testing::ModalWindow() == editor)
                orv::testing::Click(editor->GetDlgItem(IDCANCEL));
        });
        list.OnAdd(0);
    });
    ASSERT_EQ(Project().GetObstacles().GetCount(), 1);
    const CObstacle& block = *Project().GetObstacles().GetAt(0);
    EXPECT_EQ(block.GetName(), "Block");
    EXPECT_FLOAT_EQ(block.GetPlacement().GetPosition().x, 2);
    EXPECT_FLOAT_EQ(block.GetHeight(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
}

TEST_F(ObstaclesCommand, ClosingWithoutAChangeLeavesTheDocumentAsItWas) {
    auto obstacle = std::make_unique<CObstacle>();
    obstacle->SetName("Column");
    ASSERT_EQ(Project().AddObstacle(obstacle.get()), 1);
    obstacle.release();
    Run([](CObstaclesDlg&) {});
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

} // namespace
