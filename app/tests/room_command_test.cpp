// The Room command of the document: the room sheet on the document's
// project, the room change asked about through the model coordinator, and
// on OK the document modified and every view told with hint 0.
#include <gtest/gtest.h>

#include <vector>

#include "calc/calculation.h"
#include "calc/room.h"
#include "command_fixture.h"
#include "document_fixture.h"
#include "edit_room_lum/room_advanced_page.h"
#include "edit_room_lum/room_definition_page.h"
#include "edit_room_lum/room_sheet.h"
#include "hint_view.h"
#include "model/grid.h"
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

// OK on the sheet as it opened, on the page given (0 definition, 1
// advanced); a sheet still open afterwards is cancelled.
void PressOkUnchanged(int page) {
    PostTask([page] {
        auto* sheet = dynamic_cast<CRoomSheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
        if (page == 1) {
            ASSERT_TRUE(sheet->SetActivePage(&sheet->GetAdvancedPage()));
        }
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        if (orv::testing::ModalWindow() == sheet)
            orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
    });
}

// The shipped sample: the room confirmed as it is keeps the grid, the
// computed results and the document as they were, from either page.
class RoomUnchangedOnSample : public DocumentFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = Open(ORV_SAMPLES_DIR "/office.OVI");
        ASSERT_NE(m_doc, nullptr);
        m_doc->AddView(&m_view);
    }
    void TearDown() override {
        if (m_doc)
            m_doc->RemoveView(&m_view);
        DocumentFixture::TearDown();
    }

    COrvaliteDocument* m_doc = nullptr;
    HintView m_view;
};

TEST_P(RoomUnchangedOnSample, KeepsTheResultsAndLeavesTheDocumentUnmodified) {
    CProjData& project = *m_doc->GetProject();
    ASSERT_EQ(project.GetCalcs().GetCount(), 1);
    CCalc& calc = *project.GetCalcs().GetAt(0);
    ASSERT_TRUE(calc.GetResultsValid());
    const float average = calc.GetAverage();
    const CGrid& grid = *project.GetGrids().GetAt(0);
    const CVector3D a = grid.GetPointA(), b = grid.GetPointB(), c = grid.GetPointC();
    const int16_t nab = grid.GetPointsAB(), nac = grid.GetPointsAC();
    ASSERT_FALSE(m_doc->IsModified());

    PressOkUnchanged(GetParam());
    EXPECT_TRUE(m_doc->OnCmdMsg(kRoomCommand, CN_COMMAND, nullptr));

    EXPECT_EQ(orv::testing::ModalWindow(), nullptr) << "OK ended the sheet";
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(calc.GetResultsValid());
    EXPECT_EQ(calc.GetAverage(), average);
    ASSERT_EQ(project.GetGrids().GetCount(), 1);
    EXPECT_EQ(grid.GetPointsAB(), nab);
    EXPECT_EQ(grid.GetPointsAC(), nac);
    for (const auto& [now, was] : {std::pair{grid.GetPointA(), a}, std::pair{grid.GetPointB(), b},
                                   std::pair{grid.GetPointC(), c}}) {
        EXPECT_EQ(now.x, was.x);
        EXPECT_EQ(now.y, was.y);
        EXPECT_EQ(now.z, was.z);
    }
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

INSTANTIATE_TEST_SUITE_P(FromEitherPage, RoomUnchangedOnSample, ::testing::Values(0, 1));

// A room whose sizes have more decimals than the sheet shows: confirmed as
// shown, it keeps its own sizes and the document stays unmodified; typed
// over, the room takes the new value.
TEST_F(RoomCommand, ValuesShownRoundedStayExactUntilTyped) {
    CRoom finer(*Project().GetRoom());
    finer.SetWidth(20.333f);
    finer.SetBorderZones(1);
    for (int side = 0; side < 4; ++side)
        finer.SetZone(side, 0.125f);
    Project().ChangeRoom(finer);
    for (int page : {0, 1}) {
        PressOkUnchanged(page);
        EXPECT_TRUE(m_doc->OnCmdMsg(kRoomCommand, CN_COMMAND, nullptr));
        EXPECT_EQ(Project().GetRoom()->GetWidth(), 20.333f) << page;
        EXPECT_EQ(Project().GetRoom()->GetZone(0), 0.125f) << page;
        EXPECT_FALSE(m_doc->IsModified()) << page;
        EXPECT_TRUE(m_view.hints.empty()) << page;
    }

    PostTask([] {
        auto* sheet = dynamic_cast<CRoomSheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
        orv::testing::TypeOver(sheet->GetDefinitionPage().GetDlgItem(kWidthEdit), "20.5");
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        if (orv::testing::ModalWindow() == sheet)
            orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kRoomCommand, CN_COMMAND, nullptr));
    EXPECT_EQ(Project().GetRoom()->GetWidth(), 20.5f);
    EXPECT_EQ(Project().GetRoom()->GetZone(0), 0.125f);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{0});
}

} // namespace
