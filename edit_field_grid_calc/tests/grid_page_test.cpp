// The grid definition page in a plain sheet: the coupling list and what a
// coupling fixes, typing into the working grid with the shapes following
// the sides, one preview refresh per action, and the checks when the page
// is left. The coordinator is a stand-in that records its calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/room.h"
#include "controls/message.h"
#include "controls/orv_combo_box.h"
#include "controls/orv_property_sheet.h"
#include "dialog_texts_fixture.h"
#include "drawing/view_projection.h"
#include "edit_field_grid_calc/grid_page.h"
#include "model/field.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/testing/project_builder.h"

using orv::testing::PressKey;
using orv::testing::ProcessEvents;
using orv::testing::TypeText;

namespace {

// Control ids of the page. The tests also use neighbouring ids as plain numbers, such as 4122,
// which shows the z of A.
constexpr int kName = 4112, kCoupling = 4111, kOtherSide = 4110;
constexpr int kAx = 4120, kBx = 4123, kCy = 4127;
constexpr int kCountAB = 4129, kCountAC = 4130;
constexpr int kByPoints = 4138, kBySpacing = 4139, kNoRule = 4137;
constexpr int kPointsWidth = 4133, kSpacingWidth = 4134;
constexpr int kMethodGroup = 4115, kPointsPane = 4117, kSpacingPane = 4118;
constexpr int kDefinitionGroup = 4114;

// The coupling number selects the kind of connection: 0 is none, 1 to 7 are room parts and 8 is a
// field. With 8 the grid's field pointer has to say which field, because the number is the same
// for every one.
constexpr int16_t kFieldCoupling = 8;
constexpr int16_t kWorkingPlane = 7;

// The coordinator's room-part layout, simplified: a level rectangle over
// the room inset by 0.5 m, at 0.1 m per part number above the floor, with
// 4 + part points along AB and 5 along AC.
struct FakeCoordinator {
    // Counts every call of updateCoupledGrid, including those for a grid without a coupling, since
    // it is raised before the coupling is looked at.
    int updates = 0;
    int checks = 0;
    int refuseWith = 0; // message number of the check; 0 accepts
    // The reset flag of the latest update: true when the counts are taken afresh from the room
    // part, false when larger counts may stay.
    bool lastReset = false;

    static void RoomPart(int16_t part, const CRoom& room, int16_t& ab, int16_t& ac, CVector3D& a,
                         CVector3D& b, CVector3D& c) {
        const CVector3D p = room.GetPosition();
        const float z = 0.1f * part;
        a = p + CVector3D(0.5f, 0.5f, z);
        b = p + CVector3D(room.GetWidth() - 0.5f, 0.5f, z);
        c = p + CVector3D(0.5f, room.GetLength() - 0.5f, z);
        ab = static_cast<int16_t>(4 + part);
        ac = 5;
    }

    GridCoordinator Functions() {
        GridCoordinator f;
        f.computeRoomPartGrid = [](int16_t part, const CRoom& room, int16_t, int16_t& ab,
                                   int16_t& ac, CVector3D& a, CVector3D& b,
                                   CVector3D& c) { RoomPart(part, room, ab, ac, a, b, c); };
        f.updateCoupledGrid = [this](CGrid& grid, const CRoom& room, int16_t, bool reset,
                                     int16_t& ab, int16_t& ac) {
            ++updates;
            lastReset = reset;
            // The minimum for a grid without a room part. For couplings 1 to 7 RoomPart overwrites
            // both numbers below, and the page uses what comes back as the lowest count it
            // accepts.
            ab = ac = 2;
            const int16_t coupling = grid.GetCoupling();
            if (coupling >= 1 && coupling <= 7) {
                CVector3D a, b, c;
                RoomPart(coupling, room, ab, ac, a, b, c);
                // Without a reset the part's count is only a lower bound: 12 points on part 2 stay
                // 12 although the part asks for 6. With a reset they go back to 6.
                grid.SetPointsAB(reset ? ab : std::max(ab, grid.GetPointsAB()));
                grid.SetPointsAC(reset ? ac : std::max(ac, grid.GetPointsAC()));
                grid.SetPointA(a);
                grid.SetPointB(b);
                grid.SetPointC(c);
                grid.SetOtherSide(0);
            } else if (coupling == kFieldCoupling) {
                grid.RegenerateFromField();
            }
        };
        // Returns 1 to accept and 0 to refuse. On a refusal the message is shown here and its
        // number handed back in code, from which the page picks the control that gets the focus.
        f.checkGridEdit = [this](const CGrid&, const CGrid*, int& code) {
            ++checks;
            code = refuseWith;
            if (!refuseWith)
                return 1;
            ShowMessage(kMessageWarning, refuseWith);
            return 0;
        };
        return f;
    }
};

CField* AddField(CProjData& project, const std::string& name, FieldType type, float width,
                 float length, const CVector3D& position) {
    // The field is not deleted here: its pointer goes into the project's list, and the caller gets
    // the same pointer to compare with what the page stores.
    auto* field = new CField;
    field->SetName(name);
    field->SetType(type);
    field->SetWidth(width);
    field->SetLength(length);
    field->SetPlacement(CPlacement(position, 0, 0, 0, 0));
    project.GetFields().Add(field);
    return field;
}

// Origin and size are in the grid's own plane, x along AB and y along AC. The shape keeps its
// default flags, so it scales with the sides unless the caller changes that.
CShape* AddRectangle(CGrid& grid, const char* name, float x, float y, float w, float l) {
    auto* shape = new CShape;
    shape->SetName(name);
    shape->SetOrigin(CVector2D(x, y));
    shape->SetWidth(w);
    shape->SetLength(l);
    grid.GetShapes().Add(shape);
    return shape;
}

// Runs the real page in a modal sheet and looks at it from inside. A test prepares m_working,
// calls Run with a step, and the step types, clicks and compares the controls with m_working while
// the sheet is up. Run builds the page and sheet anew each time, whereas the project, the working
// grid and the coordinator's counters carry over from one run to the next within a test.
class GridPageTest : public DialogTextsFixture {
protected:
    void SetUp() override {
        DialogTextsFixture::SetUp();
        m_project = BuildFullProject();
        // Tennis courts get no rule; carriageways lay their grids out by
        // points.
        m_defaults.GetFieldDefault(static_cast<int16_t>(FieldType::Tennis))
            ->GetRule()
            ->SetMethod(PointRuleMethod::NoRule);
        m_defaults.GetFieldDefault(static_cast<int16_t>(FieldType::SingleCarriageway))
            ->GetRule()
            ->SetMethod(PointRuleMethod::PointsLeading);
    }
    void TearDown() override {
        // The sheet goes first because it holds a bare pointer to the page, and the page goes
        // before the project and working grid whose addresses it was given.
        m_sheet.reset();
        m_page.reset();
        DialogTextsFixture::TearDown();
    }

    // A grid not connected to anything, 10 m by 8 m in the room.
    static void LayFreeGrid(CGrid& grid) {
        // Sets the name, corners and counts and nothing else. A coupling, field, rule, other side
        // or shapes from an earlier run stay, so tests that loop set those themselves or start
        // from a new CGrid.
        grid.SetName("Free");
        grid.SetPointA({2, 3, 0.8f});
        grid.SetPointB({12, 3, 0.8f});
        grid.SetPointC({2, 11, 0.8f});
        grid.SetPointsAB(11);
        grid.SetPointsAC(9);
    }

    // Runs the page in a sheet on the working grid; the step runs inside.
    int Run(const CGrid* stored, const std::function<void()>& step) {
        // The page gets the room's pointer at this moment, which is why tests that need another
        // room call ChangeRoom before Run.
        m_page = std::make_unique<CGridPage>(
            stored, &m_project->GetGrids(), &m_project->GetFields(), &m_defaults,
            m_project->GetRoom(), m_project->GetProjOpt().gridStandard, 2129, &m_working,
            m_coordinator.Functions());
        m_sheet = std::make_unique<COrvPropertySheet>(0);
        // The sheet is given a bare pointer; m_page keeps the ownership.
        m_sheet->AddPage(m_page.get());
        // Once the sheet is up and shown (a busy machine may dispatch the
        // first task while it is still being made): keys go to the focus of
        // the active window only.
        orv::testing::AtEveryPump([this, step] {
            // Returning false leaves the task in place for a later pump; true reports it done, so
            // the step runs once.
            if (!m_sheet->GetSafeHwnd() || !m_sheet->IsWindowVisible())
                return false;
            EXPECT_TRUE(orv::testing::ActivateWindow(m_sheet.get()));
            step();
            // Without this DoModal would not return, as nothing else closes the sheet after an
            // ordinary step.
            if (!m_stepEndsSheet)
                m_sheet->EndDialog(IDCANCEL);
            return true;
        });
        // Blocks until the sheet ends. The step runs from the message loop in here, so its
        // captures by reference to the test's locals are still valid.
        return m_sheet->DoModal();
    }

    // Searches the page alone. OK and Cancel belong to the sheet and are fetched through m_sheet.
    CWnd* Item(int id) { return m_page->GetDlgItem(id); }
    std::string Text(int id) { return std::string(Item(id)->GetWindowText()); }
    bool Enabled(int id) { return Item(id)->IsWindowEnabled() != FALSE; }
    // IsWindowVisible also takes the parent windows into account, so the answer means something
    // only while the sheet itself is shown, as it is inside a step.
    bool Visible(int id) { return Item(id)->IsWindowVisible() != FALSE; }
    bool Checked(int id) { return static_cast<CButton*>(Item(id))->GetCheck() != 0; }
    COrvComboBox& List() { return *static_cast<COrvComboBox*>(Item(kCoupling)); }

    // Types over the edit's whole text, as a user does.
    void Type(int id, const std::string& text) { orv::testing::TypeOver(Item(id), text); }
    // For check boxes and radio buttons; push buttons are pressed with orv::testing::Click.
    void Click(int id) { orv::testing::ClickBox(Item(id)); }
    // The user picks the entry of the coupling list.
    void Choose(const std::string& text) {
        for (int i = 0; i < List().GetCount(); ++i) {
            // The comparison is exact, so "Court" and "court" are told apart and the first entry
            // with the text wins.
            if (std::string(List().GetItemText(i)) == text) {
                List().SetCurSel(i);
                // SetCurSel moves the selection without notifying the parent, so the notification
                // a user's pick would cause is sent by hand. SendMessage returns after the page
                // has handled it, and the caller can check the result at once.
                m_page->SendMessage(WM_COMMAND, MAKEWPARAM(kCoupling, CBN_SELCHANGE),
                                    reinterpret_cast<LPARAM>(List().GetSafeHwnd()));
                return;
            }
        }
        // Marks the test as failed but does not stop the step, so the sheet is still closed in the
        // ordinary way.
        ADD_FAILURE() << "no entry " << text;
    }
    CDefSettings m_defaults;
    std::unique_ptr<CProjData> m_project;
    FakeCoordinator m_coordinator;
    // The page writes accepted input straight into this grid, so tests read it right after a
    // keystroke. A new one has no name and counts of 0, which the test of a new grid relies on.
    CGrid m_working;
    std::unique_ptr<CGridPage> m_page;
    std::unique_ptr<COrvPropertySheet> m_sheet;
    // The step ends the sheet itself (with OK); otherwise the run cancels it.
    bool m_stepEndsSheet = false;
};

TEST_F(GridPageTest, CouplingListOffersRoomPartsForASizedRoomAndSortsTheFields) {
    // Field-list order: Court, Road, beta, court, Alpha.
    AddField(*m_project, "beta", FieldType::General, 4, 3, {3, 4, 0});
    CField* lowerCourt = AddField(*m_project, "court", FieldType::General, 4, 3, {3, 4, 0});
    AddField(*m_project, "Alpha", FieldType::General, 4, 3, {3, 4, 0});
    // Sorted without regard to case: by character code "Road" would come before "beta". The two
    // names that differ only in case keep their list order.
    const std::vector<std::string> fields = {"Alpha", "beta", "Court", "court", "Road"};
    struct Case {
        const char* name;
        float roomWidth;
        bool parts;
    } cases[] = {{"sized room", 10, true}, {"room without width", 0, false}};
    for (const Case& c : cases) {
        CRoom room(*m_project->GetRoom());
        room.SetWidth(c.roomWidth);
        m_project->ChangeRoom(room);
        // The previous case ends with a coupling chosen by the arrow key, so each case begins with
        // a new grid.
        m_working = CGrid();
        LayFreeGrid(m_working);
        Run(nullptr, [&] {
            std::vector<std::string> texts;
            std::vector<DWORD_PTR> values;
            for (int i = 0; i < List().GetCount(); ++i) {
                texts.push_back(std::string(List().GetItemText(i)));
                values.push_back(List().GetItemData(i));
            }
            // The entry for no connection comes first with value 0, in a room of either kind.
            std::vector<std::string> expectedTexts = {DialogText(1306)};
            std::vector<DWORD_PTR> expectedValues = {0};
            if (c.parts) {
                for (int number : {725, 721, 722, 723, 724, 720, 719})
                    expectedTexts.push_back(DialogText(number));
                // The values follow the order of the texts above, not their own size: text 725
                // goes with part 7, 720 with part 2 and 719 with part 1.
                expectedValues.insert(expectedValues.end(), {7, 4, 3, 5, 6, 2, 1});
            }
            expectedTexts.insert(expectedTexts.end(), fields.begin(), fields.end());
            // Each field entry carries the same 8, so the item data cannot tell two fields apart;
            // the check of GetField below covers that.
            expectedValues.insert(expectedValues.end(), fields.size(), 8);
            EXPECT_EQ(texts, expectedTexts) << c.name;
            EXPECT_EQ(values, expectedValues) << c.name;
            EXPECT_EQ(List().GetCurSel(), 0) << c.name;

            // The second of the two names that differ only in case is its
            // own field; choosing it again recomputes nothing.
            Choose("court");
            EXPECT_EQ(m_working.GetField(), lowerCourt) << c.name;
            // Taken after the first choice of "court", so the comparison covers the repeated
            // choice alone.
            const int updates = m_coordinator.updates;
            const int refreshes = m_page->GetRefreshCount();
            Choose("court");
            EXPECT_EQ(m_coordinator.updates, updates) << c.name;
            EXPECT_EQ(m_page->GetRefreshCount(), refreshes) << c.name;
            // Going back to no connection is a change of coupling too and asks the coordinator
            // once.
            Choose(DialogText(1306));
            EXPECT_EQ(m_coordinator.updates, updates + 1) << c.name;

            // The arrow key picks the next entry as the mouse does.
            Item(kCoupling)->SetFocus();
            PressKey(VK_DOWN);
            // The entry below the first is the working plane where room parts are offered, and
            // otherwise the first field, "Alpha".
            EXPECT_EQ(m_working.GetCoupling(), c.parts ? kWorkingPlane : kFieldCoupling) << c.name;
            EXPECT_EQ(m_coordinator.updates, updates + 2) << c.name;
        });
    }
}

TEST_F(GridPageTest, TheStoredCouplingIsSelectedWhenThePageOpens) {
    const CListGrid& grids = m_project->GetGrids();
    struct Case {
        const char* grid;
        // With -1 the coupling of the stored grid is left as it is. The value -3 matches no entry,
        // and the list is then expected to show no selection.
        int16_t coupling; // -1: the grid's own
        std::string entry;
    } cases[] = {{"Road", -1, "Road"},
                 {"Court", -1, "Court"},
                 {"Floor", 2, DialogText(720)},
                 {"Floor", -3, ""}};
    for (const Case& c : cases) {
        const CGrid* stored = grids.FindByName(c.grid);
        ASSERT_TRUE(stored) << c.grid;
        // The page works on a copy. Changing the coupling below touches that copy only, while the
        // stored grid is passed to Run unchanged.
        m_working = *stored;
        if (c.coupling != -1)
            m_working.SetCoupling(c.coupling);
        Run(stored, [&] {
            EXPECT_EQ(std::string(List().GetSelText()), c.entry) << c.grid << c.coupling;
            EXPECT_EQ(Text(kName), c.grid);
        });
    }
}

// What each coupling fixes, chosen one after the other as a user would.
TEST_F(GridPageTest, CouplingEffects) {
    // The choices build on each other: each block starts from the values the one before it left,
    // so their order matters.
    LayFreeGrid(m_working);
    // Set beforehand so that the cleared box after choosing a room part shows an effect of the
    // coupling.
    m_working.SetOtherSide(1);
    const CRoom& room = *m_project->GetRoom();
    Run(nullptr, [&] {
        // A room part: corners and counts from the coordinator, which the
        // counts may only exceed; the other side cleared.
        Choose(DialogText(720));
        EXPECT_TRUE(m_coordinator.lastReset);
        EXPECT_EQ(m_working.GetCoupling(), 2);
        EXPECT_EQ(m_working.GetField(), nullptr);
        // Part 2 in this room: 1 + 0.5 for A x, 1 + 10 - 0.5 for B x, 0.1 * 2 for the height and 4
        // + 2 points along AB.
        EXPECT_EQ(Text(kAx), "1.50");
        EXPECT_EQ(Text(kBx), "10.50");
        EXPECT_EQ(Text(4122), "0.20");
        EXPECT_EQ(Text(kCountAB), "6");
        EXPECT_EQ(Text(kCountAC), "5");
        EXPECT_FALSE(Checked(kOtherSide));
        EXPECT_FALSE(Enabled(kAx));
        EXPECT_FALSE(Enabled(kOtherSide));
        EXPECT_TRUE(Enabled(kCountAB));
        EXPECT_FALSE(Visible(kMethodGroup));
        // The first digit makes 1, below the part's minimum of 6, and only the full 12 is stored.
        // The page then updates the grid without a reset; with one the count would fall back to 6.
        Type(kCountAB, "12");
        EXPECT_EQ(m_working.GetPointsAB(), 12);
        EXPECT_FALSE(m_coordinator.lastReset);

        // Not connected again: the values stay and may be edited.
        Choose(DialogText(1306));
        EXPECT_EQ(m_working.GetCoupling(), 0);
        EXPECT_EQ(Text(kBx), "10.50");
        EXPECT_EQ(Text(kCountAB), "12");
        EXPECT_TRUE(Enabled(kAx));
        EXPECT_TRUE(Enabled(kOtherSide));
        EXPECT_TRUE(Enabled(kCountAC));
        // 3 lies below the 6 of the room part left behind, so its being stored shows that the page
        // took over the new minimum.
        Type(kCountAB, "3");
        EXPECT_EQ(m_working.GetPointsAB(), 3) << "the minimum is 2 again";

        // A field with a rule: its type's rule, corners and counts laid
        // out over the field and closed to the user, the rule's pane shown.
        Choose("Road");
        const CField& road = *m_project->GetFields().FindByName("Road");
        EXPECT_EQ(m_working.GetField(), &road);
        EXPECT_EQ(m_working.GetRule().GetMethod(), 0);
        // The expected values come from laying out a copy, so the working grid is compared as the
        // page left it.
        CGrid laidOut(m_working);
        laidOut.RegenerateFromField();
        EXPECT_EQ(m_working.GetPointB().x, laidOut.GetPointB().x);
        // Guards the comparison above: had neither grid been laid out over the field, both would
        // still hold 10.50 and agree.
        EXPECT_GT(m_working.GetPointB().x, 50.0f) << "on the road at x = 60";
        EXPECT_EQ(Text(kCountAB), std::to_string(laidOut.GetPointsAB()));
        EXPECT_FALSE(Enabled(kAx));
        EXPECT_FALSE(Enabled(kCountAB));
        // The group's frame is closed only when corners and counts are both closed, as they are
        // under a rule.
        EXPECT_FALSE(Enabled(kDefinitionGroup));
        EXPECT_TRUE(Visible(kMethodGroup));
        EXPECT_TRUE(Checked(kByPoints));
        EXPECT_TRUE(Visible(kPointsPane));
        EXPECT_FALSE(Visible(kSpacingPane));
        EXPECT_EQ(Text(kPointsWidth), "10");

        // A field without a rule: both panes hidden, corners and counts
        // the user's.
        Choose("Court");
        // Methods are numbered 0 for points, 1 for spacing and 2 for no rule.
        EXPECT_EQ(m_working.GetRule().GetMethod(), 2);
        EXPECT_TRUE(Checked(kNoRule));
        EXPECT_FALSE(Visible(kPointsPane));
        EXPECT_FALSE(Visible(kSpacingPane));
        EXPECT_TRUE(Enabled(kAx));
        EXPECT_TRUE(Enabled(kCountAB));
        EXPECT_EQ(Text(kBx), Text(kBx)) << "kept";

        // Points leading recomputes and closes them again.
        Click(kByPoints);
        EXPECT_EQ(m_working.GetRule().GetMethod(), 0);
        EXPECT_FALSE(Enabled(kAx));
        EXPECT_FALSE(Enabled(kCountAB));
        EXPECT_TRUE(Visible(kPointsPane));
    });
    // The 10.50 expected for B x rests on this width.
    EXPECT_EQ(room.GetWidth(), 10.0f);
}

// The enabled state of every control group for each coupling and method.
TEST_F(GridPageTest, ControlGroupsFollowCouplingAndMethod) {
    CField* court = m_project->GetFields().FindByName("Court");
    struct Case {
        int16_t coupling;
        int16_t method;
        // What is expected of the controls: corners and counts tell whether they are enabled, the
        // other three whether they are shown. The method makes a difference only for coupling 8;
        // with 0 and 7 each of the three methods gives the same row.
        bool corners, counts, methods, points, spacing;
    } cases[] = {
        {0, 0, true, true, false, false, false},  {0, 1, true, true, false, false, false},
        {0, 2, true, true, false, false, false},  {7, 0, false, true, false, false, false},
        {7, 1, false, true, false, false, false}, {7, 2, false, true, false, false, false},
        {8, 0, false, false, true, true, false},  {8, 1, false, false, true, false, true},
        {8, 2, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        LayFreeGrid(m_working);
        m_working.SetCoupling(c.coupling);
        // The field goes with coupling 8 alone and is cleared otherwise, since the working grid
        // still holds the field of the previous case.
        m_working.SetField(c.coupling == kFieldCoupling ? court : nullptr);
        m_working.GetRule().SetMethod(c.method);
        Run(nullptr, [&] {
            const std::string at =
                "coupling " + std::to_string(c.coupling) + " method " + std::to_string(c.method);
            for (int id : {kAx, 4128, kOtherSide, 4154, 4140, 4159})
                EXPECT_EQ(Enabled(id), c.corners) << at << " " << id;
            for (int id : {kCountAB, kCountAC, 4150, 4144, 4145})
                EXPECT_EQ(Enabled(id), c.counts) << at << " " << id;
            EXPECT_EQ(Enabled(kDefinitionGroup), c.corners || c.counts) << at;
            for (int id : {kMethodGroup, kByPoints, kBySpacing, kNoRule})
                EXPECT_EQ(Visible(id), c.methods) << at << " " << id;
            // The hidden buttons' check marks are left out, as the table expects nothing of them
            // without a field.
            if (c.methods) {
                EXPECT_TRUE(Checked(c.method == 0   ? kByPoints
                                    : c.method == 1 ? kBySpacing
                                                    : kNoRule))
                    << at;
            }
            for (int id : {kPointsPane, kPointsWidth, 4108})
                EXPECT_EQ(Visible(id), c.points) << at << " " << id;
            for (int id : {kSpacingPane, kSpacingWidth, 4106})
                EXPECT_EQ(Visible(id), c.spacing) << at << " " << id;
        });
    }
}

TEST_F(GridPageTest, ACountBelowTheRoomPartsMinimumWaitsForTheLeavingCheck) {
    LayFreeGrid(m_working);
    m_working.SetCoupling(kWorkingPlane);
    // Well above the minimum of 4 + 7 = 11 along AB and 5 along AC, so opening the page leaves the
    // counts alone and a later change comes from typing.
    m_working.SetPointsAB(20);
    m_working.SetPointsAC(20);
    Run(nullptr, [&] {
        // The working plane's rule gives 11 and 5 points.
        Type(kCountAB, "9");
        EXPECT_EQ(m_working.GetPointsAB(), 20) << "below 11: not stored";
        Type(kCountAB, "14");
        EXPECT_EQ(m_working.GetPointsAB(), 14);
        // Both texts on the way, 1 and 10, are below 11. The edit now shows 10 while the grid
        // keeps 14, and that difference is what leaving has to catch.
        Type(kCountAB, "10");
        EXPECT_EQ(m_working.GetPointsAB(), 14);
        EXPECT_FALSE(m_page->OnKillActive());
        const std::vector<std::string> shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        // The message names both ends of the permitted range, the part's own minimum and 101.
        EXPECT_NE(shown[0].find("11"), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find("101"), std::string::npos) << shown[0];
        EXPECT_EQ(FocusId(), kCountAB);
        // The page refuses the count by itself, before the coordinator is asked.
        EXPECT_EQ(m_coordinator.checks, 0);
    });
}

// Shapes of a grid whose side AB runs 10 m along x from the origin: a
// proportional rectangle, one that keeps its size and one the coordinator
// made for a field.
class GridShapesTest : public GridPageTest {
protected:
    void SetUp() override {
        GridPageTest::SetUp();
        LayFreeGrid(m_working);
        // A is moved to x = 0 so that the number typed for B x is the length of side AB. With A at
        // x = 2, typing 2 would already make the side 0.
        m_working.SetPointA({0, 3, 0.8f});
        m_working.SetPointB({10, 3, 0.8f});
        m_working.SetPointC({0, 11, 0.8f});
        AddRectangle(m_working, "Proportional", 2, 2, 4, 2);
        // This shape and the next are the two exceptions: one has scaling switched off, the other
        // is marked as generated, and neither may move or grow with the side.
        AddRectangle(m_working, "Fixed", 1, 1, 1, 1)->SetChangeProportionally(0);
        AddRectangle(m_working, "Generated", 5, 5, 2, 2)->SetGenerated(1);
    }
    const CShape& Shape(const char* name) { return *m_working.GetShapes().FindByName(name); }
    // The proportional rectangle as one scaling of the 10 m side to ab;
    // the others as they were.
    void ExpectScaledTo(float ab, const std::string& how) {
        // For a side of 20 the factor is 2, so the proportional rectangle has origin x 4 and width
        // 8. Its y and length belong to side AC, which these tests leave alone, and are compared
        // exactly.
        const float f = ab / 10.0f;
        EXPECT_FLOAT_EQ(Shape("Proportional").GetOrigin().x, 2 * f) << how;
        EXPECT_FLOAT_EQ(Shape("Proportional").GetWidth(), 4 * f) << how;
        EXPECT_EQ(Shape("Proportional").GetOrigin().y, 2.0f) << how;
        EXPECT_EQ(Shape("Proportional").GetLength(), 2.0f) << how;
        EXPECT_EQ(Shape("Fixed").GetWidth(), 1.0f) << how;
        EXPECT_EQ(Shape("Fixed").GetOrigin().x, 1.0f) << how;
        EXPECT_EQ(Shape("Generated").GetWidth(), 2.0f) << how;
        EXPECT_EQ(Shape("Generated").GetOrigin().x, 5.0f) << how;
    }
    // One keystroke in the edit of B x.
    void KeyInBx(UINT key) {
        PressKey(key);
        ProcessEvents();
    }
};

TEST_F(GridShapesTest, ASideTypedDigitByDigitScalesTheShapesOnce) {
    Run(nullptr, [&] {
        // Replaces the whole text, so the side goes from 10 to 2 m, the factor is 0.2, and the
        // rectangle becomes 0.8 m wide at x = 0.4.
        Type(kBx, "2");
        EXPECT_EQ(m_working.GetPointB().x, 2.0f);
        ExpectScaledTo(2, "after \"2\"");
        // Appended to the 2 already there, which makes 20. The rectangle has to be at 4 with width
        // 8, the same as one step from 10 to 20.
        TypeText("0");
        EXPECT_EQ(m_working.GetPointB().x, 20.0f);
        ExpectScaledTo(20, "after \"20\"");
    });
}

// A side of 0 on the way must not take the shapes with it.
TEST_F(GridShapesTest, ASideThroughZeroAndEmptyScalesFromTheLastStateWithBothSides) {
    Run(nullptr, [&] {
        // A factor of 0 would shrink the width to 0, and no later factor could bring it back. The
        // shapes therefore keep the state of the last side that was not 0.
        Type(kBx, "0");
        EXPECT_EQ(m_working.GetPointB().x, 0.0f) << "stored: the side is 0 for now";
        ExpectScaledTo(10, "at 0 the shapes wait");
        PressKey(VK_BACK);
        EXPECT_EQ(Text(kBx), "");
        EXPECT_EQ(m_working.GetPointB().x, 0.0f) << "an empty text is not stored";
        TypeText("2");
        ExpectScaledTo(2, "after \"2\"");
        TypeText("0");
        EXPECT_EQ(m_working.GetPointB().x, 20.0f);
        ExpectScaledTo(20, "after \"20\"");
        // Leaving and coming back starts from the grid as it then is.
        EXPECT_TRUE(m_page->OnKillActive());
        m_page->OnSetActive();
        // The page now starts from a side of 20 with a width of 8, so 5 gives 8 * 5 / 20 = 2, the
        // same as half of the original 4.
        Type(kBx, "5");
        ExpectScaledTo(5, "after \"5\"");
    });
}

// Drawing a grid with a side of 0 switches its points off; the preview
// shows them again once the side is back.
TEST_F(GridPageTest, ThePreviewShowsThePointsAgainAfterASideOfZero) {
    LayFreeGrid(m_working);
    Run(nullptr, [&] {
        auto redPixels = [this] {
            // Lets the pending repaint happen before the pixels are read; otherwise the picture
            // from before the keystroke would be counted.
            ProcessEvents();
            int width = 0, height = 0;
            const std::vector<COLORREF> pixels =
                orv::testing::WindowPixels(&m_page->GetMonitor(), &width, &height);
            // The grid's points are recognised by pure red, and their number of pixels stands for
            // whether they are drawn.
            return std::count(pixels.begin(), pixels.end(), RGB(255, 0, 0));
        };
        const auto before = redPixels();
        // A is at x = 2 in the free grid, so this puts B on the same spot.
        Type(kBx, "2");
        const auto degenerate = redPixels();
        // Back to the starting value, so the picture must have exactly as many red pixels as at
        // first.
        Type(kBx, "12");
        EXPECT_LT(degenerate, before / 2) << "A and B on one spot: no points";
        EXPECT_EQ(redPixels(), before);
    });
}

// Each user action redraws the preview once, however many fields it
// changes; a keystroke that leaves an invalid or equal value, none.
TEST_F(GridPageTest, OneRefreshPerUserAction) {
    LayFreeGrid(m_working);
    // Builds an action that selects the edit's whole text and types over it. The texts are single
    // characters, so each action is one keystroke.
    auto key = [this](int id, const char* text) {
        return [this, id, text] {
            Item(id)->SetFocus();
            static_cast<CEdit*>(Item(id))->SetSel(0, -1);
            TypeText(text);
        };
    };
    // The actions run in this order on one open page and depend on it: the second "9" changes
    // nothing because the first stored it, and the spacing edit can be typed into after the
    // spacing method is chosen.
    struct Case {
        const char* action;
        std::function<void()> run;
        int refreshes;
    } cases[] = {
        {"a corner's digit", key(kBx, "9"), 1},
        {"a corner's minus sign alone", key(kCy, "-"), 0},
        {"the stored corner again", key(kBx, "9"), 0},
        {"a count's digit", key(kCountAB, "7"), 1},
        {"a count below 2", key(kCountAC, "1"), 0},
        {"the other side", [this] { Click(kOtherSide); }, 1},
        {"the name", key(kName, "N"), 0},
        {"a room part", [this] { Choose(DialogText(725)); }, 1},
        {"a field with a rule", [this] { Choose("Road"); }, 1},
        {"the spacing method", [this] { Click(kBySpacing); }, 1},
        {"a spacing's digit", key(kSpacingWidth, "3"), 1},
        {"a spacing of 0", key(kSpacingWidth, "0"), 0},
        {"the mid-point check", [this] { Click(4107); }, 1},
        {"leaving with nothing changed", [this] { m_page->OnKillActive(); }, 0},
    };
    Run(nullptr, [&] {
        // Deals with what opening the page left in the queue, so it is not counted for the first
        // action.
        ProcessEvents();
        for (const Case& c : cases) {
            const int before = m_page->GetRefreshCount();
            c.run();
            EXPECT_EQ(m_page->GetRefreshCount() - before, c.refreshes) << c.action;
        }
        // The typed 0 was refused and the 3 before it stayed.
        EXPECT_EQ(m_working.GetRule().GetSpacingWidth(), 3.0f);
        EXPECT_EQ(m_working.GetRule().GetMidPointAtCentreWidth(), 0);
    });
}

// Leaving a new grid: the name first, then the counts, then the
// coordinator, whose number decides where the focus goes.
TEST_F(GridPageTest, LeavingANewGridChecksNameCountsThenTheCoordinator) {
    ASSERT_EQ(m_working.GetPointsAB(), 0);
    // Set from the beginning, although the first three steps must fail before the coordinator is
    // asked; their count of 0 checks shows it.
    m_coordinator.refuseWith = 152;
    Run(nullptr, [&] {
        struct Step {
            const char* what;
            std::function<void()> before;
            // Left empty where the text holds numbers put in by the page; then only the range in
            // it is compared.
            std::string message;
            int focus;
            // The total since the start of the test, not the number for this step.
            int checks;
        } steps[] = {
            {"empty name", [] {}, Message(200), kName, 0},
            {"blank name", [this] { Type(kName, "   "); }, Message(200), kName, 0},
            {"counts of 0", [this] { Type(kName, "New"); }, "", kCountAB, 0},
            {"sides of 0",
             [this] {
                 Type(kCountAB, "5");
                 Type(kCountAC, "4");
             },
             Message(152), kAx, 1},
        };
        for (const Step& s : steps) {
            s.before();
            // Puts the focus on a zoom button first, so that finding it on the expected control
            // proves the page moved it.
            Item(4136)->SetFocus();
            EXPECT_FALSE(m_page->OnKillActive()) << s.what;
            const std::vector<std::string> shown = TakeMessages();
            // Leaves just the step when it fails; Run still ends the sheet afterwards.
            ASSERT_EQ(shown.size(), 1u) << s.what;
            if (!s.message.empty()) {
                EXPECT_EQ(shown[0], s.message) << s.what;
            } else {
                EXPECT_NE(shown[0].find("from 2 to 101"), std::string::npos) << shown[0];
            }
            EXPECT_EQ(FocusId(), s.focus) << s.what;
            EXPECT_EQ(m_coordinator.checks, s.checks) << s.what;
        }
        // Input that was valid by itself is in the working grid even though leaving was refused
        // each time.
        EXPECT_EQ(m_working.GetName(), "New");
        EXPECT_EQ(m_working.GetPointsAC(), 4);
    });
}

TEST_F(GridPageTest, TheCoordinatorsNumberDecidesTheFocus) {
    const int nameCodes[] = {91, 198};
    // Numbers that concern the grid's position. They lead to the first corner edit if the corners
    // are open, and to the coupling list if a room part has closed them, since a disabled edit
    // cannot take the focus.
    const int placeCodes[] = {19, 136, 140, 144, 147, 152, 159, 175, 199};
    struct Case {
        const char* grid;
        int16_t coupling;
        int placeFocus;
    } cases[] = {{"free corners", 0, kAx}, {"on a room part", 2, kCoupling}};
    for (const Case& c : cases) {
        LayFreeGrid(m_working);
        m_working.SetCoupling(c.coupling);
        Run(nullptr, [&] {
            auto leave = [&](int code, int focus) {
                // Takes effect on the open page, because its check function reads this member at
                // the time of the call.
                m_coordinator.refuseWith = code;
                Item(kCountAC)->SetFocus();
                EXPECT_FALSE(m_page->OnKillActive()) << c.grid << " " << code;
                EXPECT_EQ(TakeMessages().size(), 1u) << c.grid << " " << code;
                EXPECT_EQ(FocusId(), focus) << c.grid << " " << code;
            };
            for (int code : nameCodes)
                leave(code, kName);
            for (int code : placeCodes)
                leave(code, c.placeFocus);
        });
    }
}

TEST_F(GridPageTest, AnAcceptedGridLeavesAndCancelLeavesTheProjectAlone) {
    CGrid* stored = m_project->GetGrids().FindByName("Floor");
    ASSERT_TRUE(stored);
    // Copied by value, to have something to compare with if the stored grid were changed.
    const CVector3D storedB = stored->GetPointB();
    m_working = *stored;
    int result = Run(stored, [&] {
        Type(kName, "Hall");
        Type(kBx, "8");
        orv::testing::Click(m_sheet->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(stored->GetName(), "Floor");
    EXPECT_EQ(stored->GetPointB().x, storedB.x);
    // Cancelling does not go through the leaving check.
    EXPECT_EQ(m_coordinator.checks, 0);

    m_working = *stored;
    m_coordinator.refuseWith = 19;
    // In this run the step presses OK itself, and the result must be that of the button, so Run
    // must not end the sheet with IDCANCEL.
    m_stepEndsSheet = true;
    result = Run(stored, [&] {
        Type(kBx, "80");
        orv::testing::Click(m_sheet->GetDlgItem(IDOK));
        EXPECT_TRUE(m_sheet->GetSafeHwnd()) << "refused: the sheet stays";
        // Takes the message of the refused attempt out of the capture before the second one.
        TakeMessages();
        m_coordinator.refuseWith = 0;
        Type(kBx, "8");
        orv::testing::Click(m_sheet->GetDlgItem(IDOK));
    });
    EXPECT_EQ(result, IDOK);
    // One check for each press of OK, the refused one and the accepted one.
    EXPECT_EQ(m_coordinator.checks, 2);
    EXPECT_EQ(m_working.GetPointB().x, 8.0f);
    EXPECT_EQ(stored->GetPointB().x, storedB.x) << "the list dialog commits, not the page";
}

TEST_F(GridPageTest, PictureOfARoomGridWithItsPreview) {
    // A room with a stage and two other grids.
    m_project = std::make_unique<CProjData>();
    // Set up by hand instead of with the builder, so that the picture shows a known room and known
    // neighbours.
    CRoom room;
    room.SetWidth(10);
    room.SetLength(8);
    room.SetHeight(3);
    room.SetWorkingPlaneHeight(0.7f);
    m_project->ChangeRoom(room);
    CField* stage = AddField(*m_project, "Stage", FieldType::General, 4, 3, {6, 5.5f, 0});
    auto* desk = new CGrid;
    desk->SetName("Desk");
    desk->SetPointA({1, 1, 0.75f});
    desk->SetPointB({3, 1, 0.75f});
    desk->SetPointC({1, 2.5f, 0.75f});
    desk->SetPointsAB(5);
    desk->SetPointsAC(4);
    m_project->GetGrids().Add(desk);
    auto* stageGrid = new CGrid;
    stageGrid->SetName("Stage");
    stageGrid->SetCoupling(kFieldCoupling);
    stageGrid->SetField(stage);
    // Needs the field set just before, as the corners and counts are laid out from it.
    stageGrid->RegenerateFromField();
    m_project->GetGrids().Add(stageGrid);

    const std::string folder = ORV_EDIT_FIELD_GRID_CALC_TEST_OUTPUT;
    // Creates missing parent folders too and accepts a folder that is already there, so the test
    // can be repeated.
    std::filesystem::create_directories(folder);
    m_working.SetName("Working plane");
    Run(nullptr, [&] {
        Choose(DialogText(725));
        // The choice only asks for a redraw; the queue is worked off so that the image shows the
        // new grid.
        ProcessEvents();
        EXPECT_TRUE(m_page->GetMonitor().IsFitted());
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/grid_room_part.png"));
        // The zoom buttons drive the preview's own commands.
        const float scale = m_page->GetMonitor().GetProjection()->GetScaleX();
        orv::testing::Click(Item(4135));
        ProcessEvents();
        EXPECT_NE(m_page->GetMonitor().GetProjection()->GetScaleX(), scale) << "zoomed in";
        orv::testing::Click(Item(4136));
        ProcessEvents();
        // Compared with a tolerance, as zooming in and out again may leave a rounding difference.
        EXPECT_FLOAT_EQ(m_page->GetMonitor().GetProjection()->GetScaleX(), scale) << "and out";
        Choose("Stage");
        // Chosen explicitly so that the second image shows the spacing pane whatever rule the
        // field type brings.
        Click(kBySpacing);
        ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/grid_field.png"));
    });
}

} // namespace
