// The Room command of the document: the room sheet on the document's
// project, the room change asked about through the model coordinator, and
// on OK the document modified and every view told with hint 0.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "edit_room_lum/room_definition_page.h"
#include "edit_room_lum/room_sheet.h"
#include "platform/edit.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kRoomCommand = 33015;
constexpr int kWidthEdit = 4415;
constexpr int kLengthEdit = 4412;

class RoomCommand : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        AddObserver("Far", {15, 5, 1.5f}); // outside a 10 m room
    }
    // Runs the command; inside the sheet the room becomes 10 × 10 m and OK
    // is pressed, then Cancel if the sheet is still open.
    void RunRoomCommand() {
        PostTask([] {
            auto* sheet = dynamic_cast<CRoomSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
            EXPECT_EQ(std::string(sheet->GetWindowText()), "Room");
            for (int id : {kWidthEdit, kLengthEdit}) {
                orv::testing::TypeOver(sheet->GetDefinitionPage().GetDlgItem(id), "10");
            }
            orv::testing::Click(sheet->GetDlgItem(IDOK));
            if (orv::testing::ModalWindow() == sheet)
                orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(kRoomCommand, CN_COMMAND, nullptr));
    }
};

TEST_F(RoomCommand, YesStoresTheRoomMarksTheDocumentAndSendsHintZero) {
    ASSERT_TRUE(m_doc->OnCmdMsg(kRoomCommand, CN_QUERY_COMMAND, nullptr)) << "not disabled";
    Answerer::Press(IDYES);
    RunRoomCommand();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(194, "Far")});
    EXPECT_EQ(Project().GetRoom()->GetWidth(), 10.0f);
    EXPECT_EQ(Project().GetRoom()->GetLength(), 10.0f);
    EXPECT_EQ(Project().GetObservers().GetCount(), 0);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{0});
}

TEST_F(RoomCommand, NoKeepsTheSheetAndCancelLeavesTheProjectAsItWas) {
    Answerer::Press(IDNO);
    RunRoomCommand();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(194, "Far")});
    EXPECT_EQ(Project().GetRoom()->GetWidth(), 20.0f);
    EXPECT_EQ(Project().GetObservers().GetCount(), 1);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

} // namespace
