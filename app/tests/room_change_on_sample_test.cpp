// A room change on the shipped sample, as a user makes it: grids connected
// to the room's parts by the Grids list, then the room shrunk, grown, moved
// and centred in the room sheet. The grids follow the new room without a
// question, their calculations stay and compute; a No to a question that
// is asked leaves the project as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calc_controller.h"
#include "app/model_coordinator.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "document_fixture.h"
#include "edit_field_grid_calc/grid_page.h"
#include "edit_field_grid_calc/grid_sheet.h"
#include "edit_field_grid_calc/grids_dlg.h"
#include "edit_room_lum/room_definition_page.h"
#include "edit_room_lum/room_sheet.h"
#include "hint_view.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"
#include "project/project_file.h"

using orv::testing::ModalWindow;
using orv::testing::PostTask;

namespace {

constexpr UINT kGridsCommand = 33008;
constexpr UINT kRoomCommand = 33015;
constexpr int kCouplingList = 4111;
constexpr int kWidthEdit = 4415;
constexpr int kLengthEdit = 4412;
constexpr int kHeightEdit = 4410;
constexpr int kXEdit = 4417;
constexpr int kYEdit = 4418;
constexpr int kCentreButton = 4419;

// A grid connected to a room part: its name and the entry of the
// "Connected to" list (0 is "Not connected").
struct RoomPart {
    const char* name;
    int entry;
};
constexpr RoomPart kParts[] = {{"WP", 1},   {"Left", 2},  {"Right", 3},  {"Front", 4},
                               {"Back", 5}, {"Floor", 6}, {"Ceiling", 7}};

// A room change typed into the room sheet: the edits with their new texts,
// whether Centre is pressed after them, and the questions it asks.
struct RoomEdit {
    const char* what;
    std::vector<std::pair<int, std::string>> edits;
    bool centre;
    std::vector<std::pair<int, std::string>> questions; // message, argument
};

class RoomChangeOnSample : public DocumentFixture {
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
    CProjData& Project() { return *m_doc->GetProject(); }

    // Grids › Add: the grid named and connected to the room part, OK; the
    // list is closed after.
    void AddRoomPartGrid(const RoomPart& part) {
        PostTask([part] {
            auto* list = dynamic_cast<CGridsDlg*>(ModalWindow());
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(list));
            orv::testing::AtEveryPump([part] {
                auto* sheet = dynamic_cast<CGridSheet*>(ModalWindow());
                if (!sheet || !sheet->IsWindowVisible())
                    return false;
                EXPECT_TRUE(orv::testing::ActivateWindow(sheet));
                // The proposed name is selected: the keys replace it.
                orv::testing::KeyClicks(part.name);
                sheet->GetGridPage().GetDlgItem(kCouplingList)->SetFocus();
                for (int i = 0; i < part.entry; ++i)
                    orv::testing::PressKey(VK_DOWN);
                orv::testing::Click(sheet->GetDlgItem(IDOK));
                if (ModalWindow() == sheet) {
                    ADD_FAILURE() << "the sheet of " << part.name << " stayed open";
                    orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
                }
                return true;
            });
            EXPECT_TRUE(orv::testing::ClickDialogControl(list, CGridsDlg::kAddId));
            orv::testing::Click(list->GetDlgItem(IDOK));
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(kGridsCommand, CN_COMMAND, nullptr));
    }

    // Room: the edit typed in the sheet, OK; a sheet still open afterwards
    // (the change was refused) is cancelled. Whether OK ended the sheet.
    bool ChangeRoom(const RoomEdit& change) {
        bool ended = false;
        PostTask([&change, &ended] {
            auto* sheet = dynamic_cast<CRoomSheet*>(ModalWindow());
            ASSERT_NE(sheet, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
            CRoomDefinitionPage& page = sheet->GetDefinitionPage();
            for (const auto& [id, text] : change.edits)
                orv::testing::TypeOver(page.GetDlgItem(id), text);
            if (change.centre) {
                EXPECT_TRUE(orv::testing::ClickDialogControl(&page, kCentreButton));
            }
            orv::testing::Click(sheet->GetDlgItem(IDOK));
            ended = ModalWindow() != sheet;
            if (!ended)
                orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(kRoomCommand, CN_COMMAND, nullptr));
        return ended;
    }

    std::vector<CCalc*> RoomPartCalcs() {
        std::vector<CCalc*> calcs;
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i) {
            CCalc* calc = Project().GetCalcs().GetAt(i);
            const int16_t coupling = calc->GetDefinition().GetGrid()->GetCoupling();
            if (coupling >= static_cast<int16_t>(GridCoupling::Ceiling) &&
                coupling <= static_cast<int16_t>(GridCoupling::WorkingPlane))
                calcs.push_back(calc);
        }
        return calcs;
    }
    std::vector<uint8_t> Image() {
        std::vector<uint8_t> image;
        EXPECT_TRUE(WriteProjectImage(Project(), kFileKindIndoor, image));
        return image;
    }

    COrvaliteDocument* m_doc = nullptr;
    HintView m_view;
};

TEST_F(RoomChangeOnSample, ShrunkGrownMovedAndCentredTheRoomKeepsItsRoomPartCalculations) {
    // A downlight of its own lights the room once the arrangement, which
    // the centred room leaves outside, is gone.
    CLumType* type = Project().GetLumTypes().GetAt(0);
    ASSERT_NE(type, nullptr);
    Project().AddLum(new CLum(CVector3D(3.5f, 3.0f, 2.9f), type), 0, 1.0f);
    for (const RoomPart& part : kParts)
        AddRoomPartGrid(part);
    std::vector<std::string> names;
    for (const CCalc* calc : RoomPartCalcs())
        names.push_back(calc->GetName());
    ASSERT_EQ(names, (std::vector<std::string>{"WP", "Left", "Right", "Front", "Back", "Floor",
                                               "Ceiling"}));
    EXPECT_TRUE(BoxTexts().empty());

    const std::vector<RoomEdit> changes = {
        // The sample's own grid, placed by its corners, is asked about.
        {"width 8.00 to 7.00", {{kWidthEdit, "7"}}, false, {{23, "Working plane"}}},
        {"grown to 10.00 x 7.50", {{kWidthEdit, "10"}, {kLengthEdit, "7.5"}}, false, {}},
        {"moved to X 1.25, Y -0.50", {{kXEdit, "1.25"}, {kYEdit, "-0.5"}}, false, {}},
        {"centred", {}, true, {{60, "Downlights"}}},
    };
    for (const RoomEdit& change : changes) {
        SCOPED_TRACE(change.what);
        Answerer::Reset();
        std::vector<std::string> asked;
        for (const auto& [number, argument] : change.questions) {
            asked.push_back(Box(number, argument));
            Answerer::Press(IDYES);
        }
        ASSERT_TRUE(ChangeRoom(change));
        EXPECT_EQ(BoxTexts(), asked);
        EXPECT_TRUE(m_doc->IsModified());

        // Every calculation on a room part stayed, on a grid fitted to the
        // stored room: refitting it again changes nothing.
        const CRoom& room = *Project().GetRoom();
        const CVector3D lo = room.GetPosition();
        const CVector3D hi = lo + CVector3D(room.GetWidth(), room.GetLength(), room.GetHeight());
        const std::vector<CCalc*> calcs = RoomPartCalcs();
        ASSERT_EQ(calcs.size(), std::size(kParts));
        for (CCalc* calc : calcs) {
            const CGrid& grid = *calc->GetDefinition().GetGrid();
            CGrid refit;
            ASSERT_TRUE(m_doc->GetCoordinator().RefitRoomGrid(grid, room, refit));
            EXPECT_EQ(refit.GetPointA(), grid.GetPointA()) << grid.GetName();
            EXPECT_EQ(refit.GetPointB(), grid.GetPointB()) << grid.GetName();
            EXPECT_EQ(refit.GetPointC(), grid.GetPointC()) << grid.GetName();
            EXPECT_TRUE(calc->GetDefinition().IsInsideBox(lo, hi, grid)) << grid.GetName();
        }

        // And they compute, without a message.
        Answerer::Reset();
        EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(m_app->m_pMainWnd), 1);
        EXPECT_TRUE(BoxTexts().empty());
        for (const CCalc* calc : calcs)
            EXPECT_TRUE(calc->GetResultsValid()) << calc->GetName();
        EXPECT_GT(calcs[0]->GetAverage(), 0.0f) << "the working plane is lit";
    }
    EXPECT_EQ(Project().GetRoom()->GetPosition(), CVector3D(-5.0f, -3.75f, 0.0f));
}

// Centred and lowered, the office asks about its arrangement, its own
// grid and a calculation raised above the new ceiling; a No to any of them
// leaves the project, its computed results and the document as they were,
// and the sheet open until it is cancelled.
TEST_F(RoomChangeOnSample, ANoToAQuestionLeavesTheProjectAsItWas) {
    for (const RoomPart& part : kParts)
        AddRoomPartGrid(part);
    CCalcDef raised(RoomPartCalcs()[0]->GetDefinition());
    raised.SetName("WP raised");
    raised.SetHeight(1.9f); // 2.7 m above the floor
    Project().GetCalcs().Add(new CCalc(raised));
    ASSERT_EQ(m_doc->GetCalcController().ComputeAllCalcs(m_app->m_pMainWnd), 1);
    m_doc->SetModifiedFlag(FALSE);
    m_view.hints.clear();
    const std::vector<uint8_t> before = Image();
    const RoomEdit lower = {"centred, 2.50 m high", {{kHeightEdit, "2.5"}}, true, {}};
    const std::vector<std::string> questions = {Box(60, "Downlights"), Box(23, "Working plane"),
                                                Box(148, "WP raised")};
    for (size_t no = 0; no < questions.size(); ++no) {
        SCOPED_TRACE(no);
        Answerer::Reset();
        for (size_t i = 0; i < no; ++i)
            Answerer::Press(IDYES);
        Answerer::Press(IDNO);
        EXPECT_FALSE(ChangeRoom(lower)) << "No keeps the sheet open";
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>(questions.begin(), questions.begin() + no + 1));
        EXPECT_EQ(Project().GetRoom()->GetHeight(), 3.0f);
        EXPECT_EQ(Image(), before);
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
            EXPECT_TRUE(Project().GetCalcs().GetAt(i)->GetResultsValid())
                << Project().GetCalcs().GetAt(i)->GetName();
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_TRUE(m_view.hints.empty());
    }

    // All Yes: the room changes, and the calculations on the room parts
    // that are not raised stay.
    Answerer::Reset();
    for (size_t i = 0; i < questions.size(); ++i)
        Answerer::Press(IDYES);
    EXPECT_TRUE(ChangeRoom(lower));
    EXPECT_EQ(BoxTexts(), questions);
    EXPECT_EQ(Project().GetRoom()->GetHeight(), 2.5f);
    EXPECT_EQ(RoomPartCalcs().size(), std::size(kParts));
}

} // namespace
