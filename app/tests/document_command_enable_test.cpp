// The document's commands in the running program: each has its handler
// and is enabled by its rule, greyed for the reason its rule gives; and the
// way the editing commands end (modified, then the hint).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/main_frame.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "document_fixture.h"
#include "hint_view.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/frame_wnd.h"
#include "platform/menu.h"
#include "platform/tool_bar.h"
#include "project/proj_data.h"

namespace {

// A command-update request that remembers what the handler set.
class RecordingCmdUI : public CCmdUI {
public:
    // Stores the value instead of touching a menu item or button, so a test can read what the
    // update handler decided.
    void Enable(BOOL on) override { enabled = on; }
    // Stays -1 until a handler calls Enable, which tells a handler that set nothing apart from one
    // that disabled the command (0).
    int enabled = -1;
};

// Starts a test with the program running and one new, unmodified document without a room. The
// tests then change the command variant or fill the project and ask the document again through
// Enabled.
class DocumentCommands : public DocumentFixture {
protected:
    // The base class must start the application first, because NewDocument opens the document
    // through the application's template. A failed ASSERT here keeps the test body from running
    // with a null m_doc.
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        ASSERT_EQ(Project().HasRoom(), 0) << "a new project has no room";
    }
    // Puts the variant back to Indoor, since tests switch it through ChangeFlags, and does so
    // before the base class stops the application.
    void TearDown() override {
        ChangeFlags([&](EditionFlags& f) { f.commandVariant = CommandVariant::Indoor; });
        DocumentFixture::TearDown();
    }
    CProjData& Project() { return *m_doc->GetProject(); }

    // Whether the document's update handler enables the command.
    bool Enabled(UINT id) {
        // Asks the document the way the framework does for a menu item or button, with
        // CN_UPDATE_COMMAND_UI. A command without a handler, or one whose handler leaves the state
        // alone, also returns false here, so the two EXPECT lines are what keep it from passing as
        // greyed.
        RecordingCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(m_doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui)) << "no rule for " << id;
        EXPECT_NE(ui.enabled, -1) << "command " << id << " left as it was";
        return ui.enabled == 1;
    }
    void GiveRoom() {
        CRoom room;
        room.SetWidth(6.0f);
        room.SetLength(8.0f);
        room.SetHeight(3.0f);
        Project().ChangeRoom(room);
    }
    // A luminaire type, a luminaire, a grid and a calculation on it.
    void FillEverything() {
        // The order matters: the luminaire points to its type and the calculation to its grid, so
        // each is created after the object it uses. The calculation also takes switching mode 0,
        // which the project must already have.
        GiveRoom();
        // release() gives up the smart pointer's hold, so the type is not freed at the end of this
        // function while the project and the luminaire still refer to it.
        CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
        type->SetName("Iso");
        Project().AddLumType(type);
        // The luminaire hangs over the middle of the 6 by 8 floor, at (3, 4), and at 2.5 stays
        // below the room height of 3.
        Project().AddLum(new CLum(CVector3D(3, 4, 2.5), type), 0, 1.0f);
        auto* grid = new CGrid;
        grid->SetName("Floor");
        grid->SetPointA(CVector3D(0, 0, 0));
        // Points B and C lie 6 along x and 8 along y from A, so the grid covers the floor of the
        // room made by GiveRoom.
        grid->SetPointB(CVector3D(6, 0, 0));
        grid->SetPointC(CVector3D(0, 8, 0));
        Project().GetGrids().Add(grid);
        Project().GetCalcs().Add(new CCalc(CCalcDef(grid, Project().GetSwiMods().GetAt(0))));
        // The objects were added straight to the project, so the flag is set here by hand; the
        // rule of Save depends on it.
        m_doc->SetModifiedFlag(TRUE);
    }

    COrvaliteDocument* m_doc = nullptr;
};

TEST_F(DocumentCommands, IndoorWithoutARoomGreysTheRoomsContents) {
    // Save is greyed for another reason than the room: the new document is not modified.
    for (UINT id : {kCmdObservers, kCmdObstacles, kCmdShowResults, ID_FILE_SAVE})
        EXPECT_FALSE(Enabled(id)) << id;
    for (UINT id :
         {kCmdRoom, kCmdSwitchingModes, ID_FILE_SAVE_AS, ID_WINDOW_NEW, kCmdCloseResultViews})
        EXPECT_TRUE(Enabled(id)) << id;
    // Nothing but the room is added, so the change from greyed to enabled for the next two
    // commands can come from it alone.
    GiveRoom();
    EXPECT_TRUE(Enabled(kCmdObservers));
    EXPECT_TRUE(Enabled(kCmdObstacles));
}

TEST_F(DocumentCommands, AreaOffersObserversAndObstaclesWithoutARoom) {
    // In this variant the room is no condition for the two commands, while Show Results still
    // lacks a calculation and stays greyed.
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = CommandVariant::Area; });
    EXPECT_TRUE(Enabled(kCmdObservers));
    EXPECT_TRUE(Enabled(kCmdObstacles));
    EXPECT_FALSE(Enabled(kCmdShowResults));
}

TEST_F(DocumentCommands, ShowResultsAndSaveFollowTheProject) {
    FillEverything();
    EXPECT_TRUE(Enabled(kCmdShowResults));
    EXPECT_TRUE(Enabled(ID_FILE_SAVE));
    // The project keeps its contents and the flag alone changes, which ties Save to the flag and
    // not to what the project holds.
    m_doc->SetModifiedFlag(FALSE);
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
}

TEST_F(DocumentCommands, EveryCommandHasItsHandler) {
    // CN_QUERY_COMMAND asks whether a handler exists. CN_COMMAND would run the commands, and some
    // of them open modal dialogs.
    for (const UINT id : DocumentCommandIds())
        EXPECT_TRUE(m_doc->OnCmdMsg(id, CN_QUERY_COMMAND, nullptr)) << "command " << id;
}

// The commands greyed in each state, with the reason; every other command
// of the document is enabled.
TEST_F(DocumentCommands, EachCommandIsGreyedOnlyForTheReasonOfItsRule) {
    // Maps a greyed command to its reason. The reason is used as text in a failure message; for
    // the check it matters whether the id is in the map, since an id that is absent must be
    // enabled.
    const std::map<UINT, std::string> emptyIndoor = {
        {kCmdApplFields, "no room"},
        {kCmdIndividualLums, "no luminaire type, no room"},
        {kCmdArrangedLums, "no luminaire type, no room"},
        {kCmdGrids, "no room"},
        {kCmdObservers, "no room"},
        {kCmdObstacles, "no room"},
        {kCmdDrawings, "no room"},
        {kCmdCalcDefine, "no grid"},
        {kCmdCalcPresentation, "no calculation"},
        {kCmdShowResults, "no calculation"},
        {kCmdQualityFigures, "no calculation"},
        {kCmdRoomIlluminances, "no room"},
        {kCmdCostCalcs, "no luminaire"},
        {ID_FILE_SAVE, "not modified"}};
    std::map<UINT, std::string> emptyOutdoor = emptyIndoor;
    // Outside the Indoor variant these five no longer need a room. The room illuminances command
    // is left in the map, because it needs one in the other variants too.
    for (const UINT id : {kCmdApplFields, kCmdGrids, kCmdObservers, kCmdObstacles, kCmdDrawings})
        emptyOutdoor.erase(id);
    // The two luminaire commands stay greyed outdoors, but the missing type is then their one
    // remaining reason.
    emptyOutdoor[kCmdIndividualLums] = emptyOutdoor[kCmdArrangedLums] = "no luminaire type";
    // Walks the document's own list of commands and not the map, so a command that is enabled or
    // greyed against expectation fails either way.
    const auto check = [&](const std::map<UINT, std::string>& greyed) {
        for (const UINT id : DocumentCommandIds()) {
            const auto reason = greyed.find(id);
            if (reason == greyed.end())
                EXPECT_TRUE(Enabled(id)) << "command " << id;
            else
                EXPECT_FALSE(Enabled(id)) << "command " << id << ": " << reason->second;
        }
    };
    // The empty project must be checked before FillEverything, because the same document is used
    // for both halves and is not emptied again.
    for (const CommandVariant variant :
         {CommandVariant::Indoor, CommandVariant::Area, CommandVariant::Road}) {
        SCOPED_TRACE("variant " + std::to_string(static_cast<int>(variant)));
        ChangeFlags([&](EditionFlags& f) { f.commandVariant = variant; });
        check(variant == CommandVariant::Indoor ? emptyIndoor : emptyOutdoor);
    }
    FillEverything();
    for (const CommandVariant variant :
         {CommandVariant::Indoor, CommandVariant::Area, CommandVariant::Road}) {
        SCOPED_TRACE("full project, variant " + std::to_string(static_cast<int>(variant)));
        ChangeFlags([&](EditionFlags& f) { f.commandVariant = variant; });
        // An empty map means that no command may be greyed. The filled project also has a room, so
        // the room illuminances command is enabled in the outdoor variants as well.
        check({});
        // Clearing the flag may grey Save and nothing else. It is set again below so that the next
        // variant starts from a fully enabled document.
        m_doc->SetModifiedFlag(FALSE);
        check({{ID_FILE_SAVE, "not modified"}});
        m_doc->SetModifiedFlag(TRUE);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DocumentCommands, TheMenuGreysWhatTheDocumentGreys) {
    auto* frame = static_cast<CFrameWnd*>(m_app->m_pMainWnd);
    // Sends the message a popup gets just before it opens, which makes the frame update its items,
    // and then reads the item's state. Without it the state read could date from before the last
    // change to the project.
    const auto greyed = [frame](int popup, UINT id) {
        CMenu* menu = frame->GetMenu()->GetSubMenu(popup);
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu->m_hMenu), 0);
        return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    // Submenu positions count from zero, so this is the second popup of the menu bar.
    const int data = 1;
    // GetMenuState returns -1 for an item that is not there, and that value has the MF_GRAYED bit
    // set. A missing Grids item would therefore pass as greyed below, so its presence is asserted
    // first.
    ASSERT_NE(frame->GetMenu()->GetSubMenu(data)->GetMenuState(kCmdGrids, MF_BYCOMMAND),
              static_cast<UINT>(-1))
        << "Grids is not in the menu";
    EXPECT_FALSE(greyed(data, kCmdRoom));
    EXPECT_FALSE(greyed(data, kCmdSwitchingModes));
    EXPECT_TRUE(greyed(data, kCmdGrids));
    FillEverything();
    // Grids follows its rule, and so does the luminaire types' dialog.
    EXPECT_FALSE(greyed(data, kCmdGrids));
    EXPECT_FALSE(greyed(data, kCmdProjectLums));
}

TEST_F(DocumentCommands, TheToolBarFollowsTheRules) {
    auto* frame = dynamic_cast<COrvaliteMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CToolBarCtrl& bar = frame->ToolBar().GetToolBarCtrl();
    const auto enabled = [&bar](UINT id) { return bar.IsButtonEnabled(id) != 0; };
    // The tool bar's buttons are updated in idle time, so an idle pass must run before their
    // states are read, and again after the project changes.
    orv::testing::RunIdle();
    EXPECT_FALSE(enabled(ID_FILE_SAVE));
    EXPECT_FALSE(enabled(kCmdShowResults));
    EXPECT_TRUE(enabled(ID_WINDOW_NEW));
    EXPECT_TRUE(enabled(kCmdCloseResultViews));

    FillEverything();
    // Gives the frame a fixed size before its picture is taken; the idle pass after it also brings
    // the buttons up to date.
    frame->MoveWindow(CRect(0, 0, 900, 560));
    orv::testing::RunIdle();
    EXPECT_TRUE(enabled(ID_FILE_SAVE));
    EXPECT_TRUE(enabled(kCmdShowResults));
    EXPECT_TRUE(enabled(kCmdQualityFigures));
    for (UINT id : {kCmdAddTypesFromDatabase, kCmdAddTypesFromFiles})
        EXPECT_TRUE(enabled(id)) << id;
    const std::string png = std::string(ORV_APP_TEST_OUTPUT) + "/document_commands_toolbar.png";
    // Checks that the picture could be saved; its contents are not compared with anything.
    EXPECT_TRUE(orv::testing::SaveWindowImage(frame, png));
}

// ---------------------------------------------------------------------------
// The ending of an editing command

class EditInDialog : public DocumentCommands {
protected:
    void SetUp() override {
        DocumentCommands::SetUp();
        // Starts from an unmodified document, so a flag found set later comes from EditInDialog.
        m_doc->SetModifiedFlag(FALSE);
        m_doc->AddView(&m_view);
    }
    void TearDown() override {
        // The view is a member of the fixture and not owned by the document, so it must leave the
        // document's list before the application stops and the fixture is destroyed.
        m_doc->RemoveView(&m_view);
        DocumentCommands::TearDown();
    }
    HintView m_view;
};

TEST_F(EditInDialog, OkTakesTheEditMarksTheDocumentThenSendsTheHint) {
    std::vector<std::string> order;
    // The arguments are the function that runs the dialog, the hint for the views and the function
    // that takes the edit. A plain lambda returning IDOK stands for the dialog, so no window
    // opens.
    const bool ok = m_doc->EditInDialog(
        [] { return IDOK; }, 2,
        [&] {
            // Records the state at the moment the edit is taken. If the document were already
            // marked, the other text would be stored and the comparison of order below would fail;
            // comparing the whole vector also catches a second call.
            order.push_back(m_doc->IsModified() ? "take after modified" : "take");
            EXPECT_TRUE(m_view.hints.empty());
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(order, std::vector<std::string>{"take"});
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
}

TEST_F(EditInDialog, CancelChangesNothingAndNoHintSendsNone) {
    bool taken = false;
    // Anything but OK must leave all three traces untouched: the edit is not taken, the flag stays
    // clear and the view hears nothing.
    EXPECT_FALSE(m_doc->EditInDialog([] { return IDCANCEL; }, 1, [&] { taken = true; }));
    EXPECT_FALSE(taken);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
    // The function that takes the edit may be left out. OK then still marks the document, and
    // kNoHint keeps the views from being told.
    EXPECT_TRUE(m_doc->EditInDialog([] { return IDOK; }, COrvaliteDocument::kNoHint));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

} // namespace
