// The room sheet: the checks of both pages with their messages and the
// control they focus, a project without a room, the reflectance presets,
// the preview following the dimensions, Cancel and OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/room.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "drawing/view_projection.h"
#include "edit_room_lum/room_advanced_page.h"
#include "edit_room_lum/room_definition_page.h"
#include "edit_room_lum/room_sheet.h"
#include "edit_room_lum/tests/text_tables_fixture.h"
#include "platform/button.h"
#include "platform/command_ids.h"
#include "platform/edit.h"
#include "platform/list_box.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

using orv::testing::PostTask;
using orv::testing::ProcessEvents;
using orv::testing::TypeText;

namespace {

// Control ids of the pages.
constexpr int kWidth = 4415, kLength = 4412, kHeight = 4410, kPlane = 4416, kX = 4417;
constexpr int kCeiling = 4407, kLeft = 4411, kRight = 4414, kFront = 4409, kBack = 4406,
              kFloor = 4408;
constexpr int kPresetsButton = 4420, kPresetList = 4405;
constexpr int kDivX = 4453, kDivY = 4451, kDivZ = 4449;
constexpr int kUseZones = 4444, kLeftZone = 4450, kRightZone = 4452, kFrontZone = 4448,
              kBackZone = 4447;
constexpr int kNormal = 4457, kMedium = 4456, kHigh = 4455, kFree = 4454;

// The sheet is modal, so a test hands its actions to Run as a step, which is executed inside the
// sheet's own message loop. The fixture supplies the project, the defaults and the room check the
// sheet calls, and counts those checks, so that a test can tell a refused OK from one that got as
// far as asking.
class RoomSheetTest : public TextTablesFixture {
protected:
    void SetUp() override {
        TextTablesFixture::SetUp();
        // The presets go in with the brighter one first, the reverse of the order the list has to
        // show them in. The three numbers are ceiling, walls and floor.
        CReflectanceSetArray presets(4);
        presets.Add(CReflectanceSet(0.7f, 0.5f, 0.3f));
        presets.Add(CReflectanceSet(0.3f, 0.1f, 0.1f));
        m_defaults.SetReflectancePresets(presets);
        // These differ from the 0.5 that GiveProjectARoom puts on its surfaces, so a value taken
        // from the defaults can be told from one of the project's room.
        m_defaults.SetRoomReflectances(CReflectanceSet(0.8f, 0.6f, 0.2f));
        m_defaults.workingPlaneHeightM = 0.75f;
        m_defaults.borderZones = 1;
        m_defaults.borderZoneWidthM = 0.5f;
        m_defaults.computeUGR = 0;
    }
    // The sheet holds pointers to the project and the defaults and a callback into this fixture,
    // so it is destroyed first, before the base fixture is torn down.
    void TearDown() override {
        m_sheet.reset();
        TextTablesFixture::TearDown();
    }

    // A project room 4.05 m wide, 6 m long and 3 m high.
    void GiveProjectARoom() {
        CRoom room;
        // An odd number of centimetres: half of it, 2.025 m, does not fall on a whole centimetre,
        // which the centring test relies on. Together with zones of 2 m on both sides it leaves
        // just 0.05 m.
        room.SetWidth(4.05f);
        room.SetLength(6);
        room.SetHeight(3);
        room.SetWorkingPlaneHeight(0.8f);
        // Surface 0 is the floor, 1 the ceiling and 2 to 5 the walls.
        for (int s = 0; s < 6; ++s)
            room.SetReflectance(s, 0.5f);
        m_project.ChangeRoom(room);
        ASSERT_TRUE(m_project.HasRoom());
    }
    // Runs the sheet; the step runs inside it.
    int Run(const std::function<void()>& step) {
        // Each run builds a new sheet, and it stays in m_sheet after DoModal returns, until the
        // next run or TearDown. The accessors below dereference m_sheet, so they need a run to
        // have started.
        m_sheet = std::make_unique<CRoomSheet>(
            137,
            [this](const CRoom& room) {
                // The count is not reset between runs, so a test with several runs sees their sum.
                ++m_checks;
                m_checkedWidth = room.GetWidth();
                return m_allowChange;
            },
            &m_project, &m_defaults);
        // DoModal does not return until the sheet ends, so the step has to be posted beforehand;
        // the sheet's message loop then picks it up. An ASSERT that fails in the step leaves just
        // the step, and the code after it still closes the sheet.
        PostTask([this, step] {
            orv::testing::ActivateWindow(m_sheet.get());
            // Remembered because m_checks goes on counting over the runs: what matters is whether
            // this step caused a check.
            const int checks = m_checks;
            step();
            // OK ends the sheet once the room change was allowed; else the
            // sheet is still running.
            const bool ended = m_checks > checks && m_allowChange;
            // Without this a step that leaves the sheet open would keep DoModal from returning and
            // hang the test. It also means that IDCANCEL from Run can stand for "still open after
            // the step" as well as for a pressed Cancel.
            if (!ended)
                m_sheet->EndDialog(IDCANCEL);
        });
        return m_sheet->DoModal();
    }
    CRoomDefinitionPage& Definition() { return m_sheet->GetDefinitionPage(); }
    CRoomAdvancedPage& Advanced() { return m_sheet->GetAdvancedPage(); }
    // The room the pages edit, not the project's: m_project keeps its own until OK has been
    // accepted.
    CRoom& Room() { return m_sheet->GetWorkingRoom(); }

    // Types the text over the edit's contents, as a user does.
    static void Type(CWnd* page, int id, const std::string& text) {
        orv::testing::TypeOver(page->GetDlgItem(id), text);
    }
    static std::string Text(CWnd* page, int id) {
        return std::string(page->GetDlgItem(id)->GetWindowText());
    }
    // Near the left end: where radio buttons and check boxes have their box.
    static void Click(CWnd* page, int id) { orv::testing::ClickBox(page->GetDlgItem(id)); }
    void PressOK() { orv::testing::Click(m_sheet->GetDlgItem(IDOK)); }
    // Gives -1 when no window has the focus, which matches none of the control ids, so a
    // comparison fails instead of dereferencing null.
    static int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }
    // The numbers of the messages shown since the last call: each box's
    // text compared with the table's texts (arguments as %d or %s).
    std::vector<std::string> TakeMessages() { return m_capture.TakeTexts(); }
    // Looks the expected text up in the message table, so the tests name a message by its number
    // and don't repeat its wording.
    std::string Message(int number) { return m_messageTexts.GetText(number); }

    MessageCapture m_capture;
    CDefSettings m_defaults;
    CProjData m_project;
    // Declared after the project and the defaults it points to, so that it would also be destroyed
    // before them.
    std::unique_ptr<CRoomSheet> m_sheet;
    // The answer the room check gives the sheet: 0 refuses the change and keeps the sheet open, 1
    // lets OK store the room.
    int m_allowChange = 1;
    int m_checks = 0;
    // The width of the room last handed to the check, which shows that the check is asked about
    // the edited room and not the stored one.
    float m_checkedWidth = 0.0f;
};

// Calls OnKillActive directly, the check made when a page is left, so that many values can be
// tried in one run without changing pages. The focus column is compared for refused values alone.
TEST_F(RoomSheetTest, DefinitionChecksGiveTheirMessageAndFocus) {
    GiveProjectARoom();
    struct Case {
        int id;
        const char* text;
        int message; // 0: accepted; -1: the numeric edit's own message
        int focus;
    };
    // The room is 4.05 m wide, so X at 995 puts the far side at 999.05 m, while 996 gives 1000.05
    // m and is refused. That refusal puts the focus on the length, not on the X edit that was
    // typed into.
    const Case cases[] = {
        {kPlane, "2.90", 0, 0},       // 0.1 m below the 3 m ceiling
        {kPlane, "2.89", 0, 0},       // 0.11 m below
        {kPlane, "3.00", 11, kPlane}, // at the ceiling
        {kPlane, "2.95", 11, kPlane}, // 5 cm below
        {kX, "995", 0, 0},            // the far side at 999.05 m
        {kX, "996", 197, kLength},    // the far side beyond 1000 m
        {kX, "-1000", 0, 0},          // the left side on the limit
        {kWidth, "0.05", -1, kWidth}, // below the 0.1 m of a width
        {kCeiling, "0.96", -1, kCeiling},
    };
    Run([&] {
        for (const Case& c : cases) {
            // Kept so that the value can be put back at the end of the round; a refused value left
            // in its edit would make the following cases fail too.
            const std::string before = Text(&Definition(), c.id);
            Type(&Definition(), c.id, c.text);
            const BOOL passed = Definition().OnKillActive();
            const std::vector<std::string> shown = TakeMessages();
            if (c.message == 0) {
                EXPECT_TRUE(passed) << c.id << " " << c.text;
                EXPECT_TRUE(shown.empty()) << c.id << " " << c.text;
            } else {
                EXPECT_FALSE(passed) << c.id << " " << c.text;
                // An ASSERT, because shown[0] below needs an element to exist.
                ASSERT_EQ(shown.size(), 1u) << c.id << " " << c.text;
                // For -1 the wording belongs to the numeric edit, so just the number of messages
                // and the focus are checked.
                if (c.message > 0) {
                    EXPECT_EQ(shown[0], Message(c.message)) << c.text;
                }
                EXPECT_EQ(FocusId(), c.focus) << c.id << " " << c.text;
            }
            Type(&Definition(), c.id, before);
        }
    });
    EXPECT_EQ(m_project.GetRoom()->GetWidth(), 4.05f) << "the project waits for OK";
}

TEST_F(RoomSheetTest, FreeDivisionsAreLimitedToTenThousandPatches) {
    GiveProjectARoom();
    Run([&] {
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        ASSERT_EQ(m_sheet->GetActiveIndex(), 1);
        // The division edits accept input in the free setting alone, so it has to be chosen before
        // the cases type into them.
        Click(&Advanced(), kFree);
        EXPECT_EQ(Room().GetAccuracy(), kRoomAccuracyFree);
        EXPECT_TRUE(Advanced().GetDlgItem(kDivX)->IsWindowEnabled());
        // With one patch per division on the six surfaces, 50 x 50 x 1 makes 2 * (2500 + 1 * 100)
        // = 5200 patches and passes, while 100 x 100 x 1 has 20000 on floor and ceiling alone. The
        // last case shows that the page recovers after a refusal, and leaves 1 x 1 x 1 for the
        // count after the loop.
        struct Case {
            const char *x, *y, *z;
            bool passes;
        } cases[] = {{"50", "50", "1", true}, {"100", "100", "1", false}, {"1", "1", "1", true}};
        for (const Case& c : cases) {
            Type(&Advanced(), kDivX, c.x);
            Type(&Advanced(), kDivY, c.y);
            Type(&Advanced(), kDivZ, c.z);
            const BOOL passed = Advanced().OnKillActive();
            const std::vector<std::string> shown = TakeMessages();
            EXPECT_EQ(passed != 0, c.passes) << c.x;
            if (c.passes) {
                EXPECT_TRUE(shown.empty()) << c.x;
                continue;
            }
            {
                ASSERT_EQ(shown.size(), 1u);
                // This message has numbers filled in, so it is searched for them instead of being
                // compared with the table's text.
                EXPECT_NE(shown[0].find("100 divisions"), std::string::npos) << shown[0];
                EXPECT_NE(shown[0].find("10000 patches"), std::string::npos) << shown[0];
                EXPECT_EQ(FocusId(), kDivX);
            }
        }
        // One patch on each of the six surfaces: floor and ceiling, and two pairs of walls.
        EXPECT_EQ(Room().GetPatchCount(), 2 * (1 + 1 * 2)) << "1 x 1 x 1";
        // The fixed levels derive their divisions: never too many patches,
        // even in the largest room, and the division edits are greyed.
        Room().SetWidth(1000);
        Room().SetLength(1000);
        for (int level : {kNormal, kMedium, kHigh}) {
            Click(&Advanced(), level);
            EXPECT_FALSE(Advanced().GetDlgItem(kDivX)->IsWindowEnabled()) << level;
            EXPECT_TRUE(Advanced().OnKillActive()) << level;
            EXPECT_TRUE(TakeMessages().empty()) << level;
        }
    });
}

// Zones of 2 m on all sides take 4 m off each dimension. The width of 4.05 m keeps 0.05 m, too
// little, which gives message 70. With a length of 3.90 m both dimensions are too short, and the
// length's message 71 is the one expected. The page showing when OK is pressed decides the focus:
// a zone edit on page 1, the dimension itself on page 0.
TEST_F(RoomSheetTest, BorderZonesMustLeaveATenthOfAMetre) {
    GiveProjectARoom();
    struct Case {
        int page;
        const char* length;
        int message, focus;
    } cases[] = {{1, "6.00", 70, kLeftZone},
                 {0, "6.00", 70, kWidth},
                 {1, "3.90", 71, kFrontZone},
                 {0, "3.90", 71, kLength}};
    for (const Case& c : cases) {
        // Every case ends without storing anything, so the next run starts again from the same
        // project room with its zones as they were.
        const int result = Run([&] {
            Type(&Definition(), kLength, c.length);
            m_sheet->SetActivePage(1);
            Click(&Advanced(), kUseZones);
            for (int id : {kLeftZone, kRightZone, kFrontZone, kBackZone})
                Type(&Advanced(), id, "2");
            m_sheet->SetActivePage(c.page);
            // Drops whatever typing and changing pages may have shown, so that the count below
            // covers the press of OK alone.
            TakeMessages();
            PressOK();
            const std::vector<std::string> shown = TakeMessages();
            ASSERT_EQ(shown.size(), 1u) << c.page << c.length;
            EXPECT_EQ(shown[0], Message(c.message)) << c.page << c.length;
            EXPECT_EQ(FocusId(), c.focus) << c.page << c.length;
            EXPECT_TRUE(m_sheet->GetSafeHwnd()) << "the sheet stays open";
        });
        EXPECT_EQ(result, IDCANCEL);
        // The zones are checked before the sheet asks whether the room may change, so a refused OK
        // must not reach the callback.
        EXPECT_EQ(m_checks, 0);
    }
}

TEST_F(RoomSheetTest, LeavingAPageWithAnInvalidValueKeepsItAndFocusesTheEdit) {
    GiveProjectARoom();
    Run([&] {
        // The plane is put at the height of the 3 m ceiling, which the page refuses. SetActivePage
        // must then leave the index at 0; once 0.85 is typed the same call succeeds.
        Type(&Definition(), kPlane, "3.00");
        m_sheet->SetActivePage(1);
        EXPECT_EQ(m_sheet->GetActiveIndex(), 0);
        EXPECT_EQ(FocusId(), kPlane);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(11)});
        Type(&Definition(), kPlane, "0.85");
        m_sheet->SetActivePage(1);
        EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
        // Makes the division edits writable for the value typed next.
        Click(&Advanced(), kFree);
        Type(&Advanced(), kDivX, "0");
        m_sheet->SetActivePage(0);
        EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
        EXPECT_EQ(FocusId(), kDivX);
        EXPECT_EQ(TakeMessages().size(), 1u) << "the edit's range message";
    });
}

// First the refusals while the dimensions are still 0.00, then the same sheet completed and
// stored. This covers both the values the pages show from the defaults and those that arrive in
// the project's new room.
TEST_F(RoomSheetTest, AProjectWithoutARoomOpensWithTheDefaults) {
    ASSERT_FALSE(m_project.HasRoom());
    const int result = Run([&] {
        for (int id : {kWidth, kLength, kHeight})
            EXPECT_EQ(Text(&Definition(), id), "0.00") << id;
        EXPECT_EQ(Text(&Definition(), kPlane), "0.75");
        EXPECT_EQ(Text(&Definition(), kCeiling), "0.80");
        for (int id : {kLeft, kRight, kFront, kBack})
            EXPECT_EQ(Text(&Definition(), id), "0.60") << id;
        EXPECT_EQ(Text(&Definition(), kFloor), "0.20");
        m_sheet->SetActivePage(1);
        EXPECT_EQ(m_sheet->GetActiveIndex(), 0) << "no dimensions yet";
        // The refused page change has already shown a message; it is taken away here so that the
        // next count belongs to OK.
        TakeMessages();
        PressOK();
        EXPECT_EQ(TakeMessages().size(), 1u) << "the width's range message";
        EXPECT_EQ(FocusId(), kWidth);
        EXPECT_TRUE(m_sheet->GetSafeHwnd());
        Type(&Definition(), kWidth, "5");
        Type(&Definition(), kLength, "7");
        Type(&Definition(), kHeight, "3");
        m_sheet->SetActivePage(1);
        EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
        // The check box and the zone widths below follow from borderZones = 1 and borderZoneWidthM
        // = 0.5 in SetUp.
        EXPECT_TRUE(static_cast<CButton*>(Advanced().GetDlgItem(kUseZones))->GetCheck());
        EXPECT_TRUE(Advanced().GetDlgItem(kLeftZone)->IsWindowEnabled());
        for (int id : {kLeftZone, kRightZone, kFrontZone, kBackZone})
            EXPECT_EQ(Text(&Advanced(), id), "0.50") << id;
        EXPECT_FALSE(static_cast<CButton*>(Advanced().GetDlgItem(4470))->GetCheck());
        // Has to come last in the step: an accepted OK ends the sheet, so its controls are not to
        // be read after this.
        PressOK();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_TRUE(m_project.HasRoom());
    const CRoom& room = *m_project.GetRoom();
    EXPECT_EQ(room.GetWidth(), 5.0f);
    EXPECT_EQ(room.GetWorkingPlaneHeight(), 0.75f);
    // Ceiling, one wall and floor, in that order: the default set of 0.8, 0.6 and 0.2 spread over
    // the surface numbers.
    EXPECT_EQ(room.GetReflectance(1), 0.8f);
    EXPECT_EQ(room.GetReflectance(4), 0.6f);
    EXPECT_EQ(room.GetReflectance(0), 0.2f);
    EXPECT_EQ(room.GetBorderZones(), 1);
    EXPECT_EQ(room.GetZone(3), 0.5f);
    EXPECT_EQ(room.GetComputeUGR(), 0);
    // Just the second OK counts; the first stopped at the width and never got to the callback.
    EXPECT_EQ(m_checks, 1);
}

TEST_F(RoomSheetTest, PresetsAreSortedAndADoubleClickSetsTheWalls) {
    GiveProjectARoom();
    Run([&] {
        auto* list = static_cast<CListBox*>(Definition().GetDlgItem(kPresetList));
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_FALSE(list->IsWindowVisible());
        CString first;
        list->GetText(0, first);
        // SetUp added this preset second, so finding it at index 0 shows the sorting. A tab
        // precedes each of the three columns, the first included.
        EXPECT_EQ(std::string(first), "\t0.30\t0.10\t0.10");
        Click(&Definition(), kPresetsButton);
        EXPECT_EQ(Definition().GetPresetMode(), 1);
        EXPECT_TRUE(list->IsWindowVisible());
        // The list takes the place of the wall edits and their labels, while the ceiling's label
        // stays visible.
        EXPECT_FALSE(Definition().GetDlgItem(kLeft)->IsWindowVisible());
        EXPECT_FALSE(Definition().GetDlgItem(4426)->IsWindowVisible()) << "left wall label";
        EXPECT_TRUE(Definition().GetDlgItem(4422)->IsWindowVisible()) << "ceiling label";
        EXPECT_EQ(list->GetCurSel(), 0);
        list->SetCurSel(1);
        // What the list tells its page on a double click.
        Definition().SendMessage(WM_COMMAND, MAKEWPARAM(kPresetList, LBN_DBLCLK),
                                 reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
        EXPECT_EQ(Definition().GetPresetMode(), 0);
        EXPECT_FALSE(list->IsWindowVisible());
        // The list that was double-clicked is hidden now, so the focus has to move to a control
        // that can still be seen.
        EXPECT_EQ(FocusId(), kPresetsButton);
        EXPECT_EQ(Text(&Definition(), kCeiling), "0.70");
        for (int id : {kLeft, kRight, kFront, kBack})
            EXPECT_EQ(Text(&Definition(), id), "0.50") << id;
        EXPECT_EQ(Text(&Definition(), kFloor), "0.30");
        for (int wall = 2; wall <= 5; ++wall)
            EXPECT_EQ(Room().GetReflectance(wall), 0.5f) << wall;
    });
}

// A preset the user selected is taken by a double click on it, by the
// Presets button pressed again and by OK; the first preset, (0.3, 0.1, 0.1),
// is selected when the list opens, the user clicks the second.
TEST_F(RoomSheetTest, TheSelectedPresetIsTakenByDoubleClickPresetsOrOk) {
    enum class Take { DoubleClick, PresetsButton, Ok };
    const struct {
        const char* name;
        Take take;
    } cases[] = {{"double click", Take::DoubleClick},
                 {"Presets pressed again", Take::PresetsButton},
                 {"OK", Take::Ok}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores the room anew in each round, so that every way of taking the preset starts from
        // reflectances of 0.5.
        GiveProjectARoom();
        CReflectanceSet taken;
        // Stays -1 if the step stops early, so the check for mode 0 after the run cannot pass by
        // accident.
        int modeAfter = -1;
        Run([&] {
            auto* list = static_cast<CListBox*>(Definition().GetDlgItem(kPresetList));
            Click(&Definition(), kPresetsButton);
            ASSERT_TRUE(list->IsWindowVisible());
            // The second item is chosen with a real mouse click in its row, 8 pixels from the left
            // and halfway down, so that the selection comes about as a user makes it and not
            // through SetCurSel.
            CRect item;
            list->GetItemRect(1, &item);
            orv::testing::MouseClickAt(list, item.left + 8, (item.top + item.bottom) / 2);
            ASSERT_EQ(list->GetCurSel(), 1);
            switch (c.take) {
            case Take::DoubleClick:
                orv::testing::MouseDoubleClickAt(list, item.left + 8, (item.top + item.bottom) / 2);
                break;
            case Take::PresetsButton:
                Click(&Definition(), kPresetsButton);
                break;
            case Take::Ok:
                PressOK();
                // OK has ended the sheet, so this case skips the reads below; its result is taken
                // from the project's room after the run.
                return;
            }
            // Lets events still waiting be handled before the mode and the reflectances are read.
            ProcessEvents();
            modeAfter = Definition().GetPresetMode();
            // Surfaces: 0 the floor, 1 the ceiling, 2 to 5 the walls.
            taken = CReflectanceSet(Room().GetReflectance(1), Room().GetReflectance(2),
                                    Room().GetReflectance(0));
        });
        if (c.take == Take::Ok) {
            const CRoom& room = *m_project.GetRoom();
            taken = CReflectanceSet(room.GetReflectance(1), room.GetReflectance(2),
                                    room.GetReflectance(0));
        } else {
            EXPECT_EQ(modeAfter, 0) << "the list closes";
        }
        EXPECT_EQ(taken.ceiling, 0.7f);
        EXPECT_EQ(taken.walls, 0.5f);
        EXPECT_EQ(taken.floor, 0.3f);
    }
}

// The corner goes to whole centimetres, as X and Y show it, so that the
// walls stand where the grids fitted to them are rounded: a room 4.05 m
// wide spans −2.03 to 2.02 m, one 8.25 m wide −4.13 to 4.12 m.
TEST_F(RoomSheetTest, CentrePutsTheRoomsMiddleOnTheOrigin) {
    GiveProjectARoom();
    Run([&] {
        Type(&Definition(), kLength, "7");
        COrvMonitor& monitor = Definition().GetMonitor();
        // Clears the fitted state, so that IsFitted further down can be true just because centring
        // and the new width refitted the preview.
        monitor.ResetFit();
        Click(&Definition(), 4419);
        // Half of 4.05 m is 2.025 m, rounded to 2.03; half of the typed length of 7 m is 3.5 m and
        // needs no rounding. For the later width of 8.25 m it is 4.125 m, which becomes 4.13 and
        // leaves 8.25 - 4.13 = 4.12 m on the far side.
        EXPECT_EQ(Room().GetPosition().x, -2.03f);
        EXPECT_EQ(Room().GetPosition().y, -3.5f);
        EXPECT_EQ(Text(&Definition(), kX), "-2.03");
        EXPECT_EQ(Text(&Definition(), 4418), "-3.50");
        Type(&Definition(), kWidth, "8.25");
        Click(&Definition(), 4419);
        EXPECT_EQ(Room().GetPosition().x, -4.13f);
        EXPECT_EQ(Text(&Definition(), kX), "-4.13");
        // Compared with a tolerance because the far corner comes from float arithmetic on position
        // and width.
        EXPECT_NEAR(Room().GetFarCorner().x, 4.12f, 1e-6f);
        EXPECT_TRUE(monitor.IsFitted()) << "refitted and painted";
        // An invalid width stops it with the width's message.
        Type(&Definition(), kWidth, "0");
        Click(&Definition(), 4419);
        EXPECT_EQ(TakeMessages().size(), 1u);
        EXPECT_EQ(FocusId(), kWidth);
        // The refused press must leave the corner where the last accepted one put it.
        EXPECT_EQ(Room().GetPosition().y, -3.5f);
    });
}

TEST_F(RoomSheetTest, WidthRefitsThePreviewAtOnceAndAReflectanceDoesNotRepaint) {
    GiveProjectARoom();
    Run([&] {
        COrvMonitor& monitor = Definition().GetMonitor();
        // Lets the sheet paint once, so that the scale read next belongs to the 4.05 m room.
        ProcessEvents();
        ASSERT_TRUE(monitor.IsFitted());
        const float before = monitor.GetProjection()->GetScaleX();
        Type(&Definition(), kWidth, "40");
        EXPECT_TRUE(monitor.IsFitted()) << "painted at once";
        // The scale value rises as the room is drawn smaller, so a width going from 4.05 m to 40 m
        // must make it clearly larger.
        EXPECT_GT(monitor.GetProjection()->GetScaleX(), 1.5f * before) << "a smaller scale";
        // A reflectance leaves a pending refit pending: nothing painted.
        monitor.ResetFit();
        // The value must reach the working room although the preview is left alone; a repaint
        // would carry out the pending refit and set IsFitted again.
        Type(&Definition(), kCeiling, "0.3");
        EXPECT_EQ(Room().GetReflectance(1), 0.3f);
        EXPECT_FALSE(monitor.IsFitted());
    });
}

// Three runs on one project: Cancel, OK with the change refused, OK with it allowed. The first two
// must leave 4.05 m in place, which is also what the next run starts from.
TEST_F(RoomSheetTest, CancelLeavesTheProjectsRoomAndOkStoresItAfterTheCheck) {
    GiveProjectARoom();
    int result = Run([&] {
        Type(&Definition(), kWidth, "8");
        orv::testing::Click(m_sheet->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_project.GetRoom()->GetWidth(), 4.05f);

    m_allowChange = 0; // the user keeps the objects: the sheet stays
    result = Run([&] {
        Type(&Definition(), kWidth, "8");
        PressOK();
        EXPECT_TRUE(m_sheet->GetSafeHwnd());
    });
    // The refused OK left the sheet open, so this result comes from Run closing it after the step.
    EXPECT_EQ(result, IDCANCEL);
    // One check over both runs so far: Cancel did not ask, the refused OK asked once.
    EXPECT_EQ(m_checks, 1);
    EXPECT_EQ(m_project.GetRoom()->GetWidth(), 4.05f);

    m_allowChange = 1;
    result = Run([&] {
        Type(&Definition(), kWidth, "8");
        PressOK();
    });
    EXPECT_EQ(result, IDOK);
    // The callback was given the edited room with its 8 m, not the project's old 4.05 m.
    EXPECT_EQ(m_checkedWidth, 8.0f);
    EXPECT_EQ(m_project.GetRoom()->GetWidth(), 8.0f);
}

TEST_F(RoomSheetTest, PicturesOfBothPages) {
    GiveProjectARoom();
    const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
    // Creates missing parent folders too and accepts a folder that already exists, so the test can
    // be repeated.
    std::filesystem::create_directories(folder);
    Run([&] {
        // Pending painting has to be finished before the window is saved, or the picture could
        // show a half-drawn sheet.
        ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/room_definition.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/room_definition.png");
        Click(&Definition(), kPresetsButton);
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/room_presets.png"));
        // The second press closes the preset list again before the page is changed.
        Click(&Definition(), kPresetsButton);
        m_sheet->SetActivePage(1);
        Click(&Advanced(), kUseZones);
        ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/room_advanced.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/room_advanced.png");
    });
}

} // namespace
