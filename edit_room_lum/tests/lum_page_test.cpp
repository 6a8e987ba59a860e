// The luminaire page: the aiming presentation, aim points of luminaires
// aimed by angles, conversions between the aiming modes, the quantity and
// switching-mode checks of a row, New in a point arrangement, moving rows
// and copying them.
#include <gtest/gtest.h>

#include <vector>

#include "base/numbers.h"
#include "edit_room_lum/tests/lum_sheet_fixture.h"
#include "model/arrangement.h"
#include "platform/clipboard.h"
#include "platform/testing/ui_driver.h"

namespace {

// Each test fills a small project, opens a luminaire sheet modally and runs its step from a posted
// task inside the sheet's message loop, so clicks and keys go through the real controls. The step
// then compares what the grid shows with the working copies behind it and with the messages
// collected so far. Grid rows count from 1 with the headings in row 0, while working copies count
// from 0, so row r shows copy r - 1. New project luminaires go to the front of the list, so the
// one added last stands in row 1.
constexpr double kRadiansPerDegree = kRadPerDeg;

// A sheet over `count` new luminaires of an arrangement, as the arrangement
// sheet hands them to the page.
class ArrangedLumsSheet : public CLumSheet {
public:
    // The page gets pointers to the sheet's own lists, not to the local parameters, so a luminaire
    // deleted or added on the page is seen at once through GetWorkingLums. The source list stays
    // empty, because these luminaires have no counterpart in the project.
    ArrangedLumsSheet(const CLumSheetLinks& links, CArr* arr, CLumType* type, int count)
        : CLumSheet(1502, links, 0, 0, 1491) {
        const int modes = m_project->GetSwiMods().GetCount();
        // Steps of 1 cm keep even 250 luminaires inside the fixture's room: the last one stands at
        // x = 1.5 + 2.49 = 3.99, and the room reaches from 1 to 5.
        for (int i = 0; i < count; ++i)
            m_lums.Add(new CLumIndex(CVector3D(1.5f + 0.01f * i, 3, 2.5f), type, modes, -1));
        // One level per switching mode, so the vector can be indexed by the mode number.
        m_levels.assign(static_cast<size_t>(modes), 100);
        for (int16_t i = 0; i < m_project->GetSwiMods().GetCount(); ++i)
            m_swiMods.Add(m_project->GetSwiMods().GetAt(i));
        m_lumPage->SetArrangement(arr);
        m_lumPage->SetRows(&m_lums);
        m_lumPage->SetSources(&m_sourceLums);
        m_viewPage->ShowLuminaires(m_lums);
        AddPage(m_lumPage.get());
        AddPage(m_viewPage.get());
    }
    const std::vector<uint32_t>& GetSwiModLevels() const override { return m_levels; }

private:
    std::vector<uint32_t> m_levels;
};

class LumPageTest : public LumSheetFixture {
protected:
    // The base set-up has to come first: it creates the project that AddType adds to. The type is
    // handed to that project, and m_type is a plain pointer that is not deleted here.
    void SetUp() override {
        LumSheetFixture::SetUp();
        m_type = AddType("Downlight");
    }
    // RemoveLum takes the luminaire out of the list and hands it back for deletion. The list is
    // held by reference, so it shrinks with each removal and index 0 reaches every element.
    void ClearLums() {
        CListLum& lums = Project().GetLums();
        while (!lums.IsEmpty())
            delete Project().RemoveLum(lums.GetAt(0));
    }
    // AddLum alone leaves a luminaire aimed by angles; setting the aim point is what switches it
    // to the other mode.
    CLum* AimedLum(const CVector3D& at, const CVector3D& aim) {
        CLum* lum = AddLum(at, m_type);
        lum->SetAimPoint(aim, 0.0, 0);
        return lum;
    }
    // The task is posted before DoModal because DoModal blocks until EndDialog. The sheet can be
    // captured by reference since it lives on this stack frame until then. The step must use the
    // sheet it is given: Page(), Grid() and Working() refer to m_sheet, which this function does
    // not set.
    void RunArranged(CArr* arr, int count, const std::function<void(ArrangedLumsSheet&)>& step) {
        ArrangedLumsSheet sheet(Links(), arr, m_type, count);
        orv::testing::PostTask([&sheet, step] {
            orv::testing::ActivateWindow(&sheet);
            step(sheet);
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }
    bool Enabled(int id) { return Page().GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Whether the aim cells of the row show the point to their 2 decimals.
    bool AimCellsShow(int row, const CVector3D& p) {
        // Columns 6 to 8 hold x, y and z. Rounding to 2 decimals shifts a value by up to 0.005,
        // and the rest of the tolerance covers float error.
        const float v[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i)
            if (std::fabs(Grid().GetCellFloat(6 + i, row) - v[i]) > 0.0051f)
                return false;
        return true;
    }

    CLumType* m_type = nullptr;
};

// The majority wins even against the project's default, as 3 to 2 does in the first case. The
// default decides a tie, and a tie includes the empty project with 0 to 0.
TEST_F(LumPageTest, PresentationFollowsTheMoreCommonAimMode) {
    struct Case {
        int atPoints, byAngles;
        int16_t projectDefault;
        int shown;
    } cases[] = {
        {3, 2, kAimByAngles, kPresentXYZ}, {2, 3, kAimAtPoint, kPresentRBA},
        {2, 2, kAimByAngles, kPresentRBA}, {2, 2, kAimAtPoint, kPresentXYZ},
        {0, 0, kAimAtPoint, kPresentXYZ},  {0, 0, kAimByAngles, kPresentRBA},
    };
    for (const Case& c : cases) {
        // All cases share one project, so the luminaires of the previous case would otherwise be
        // counted again.
        ClearLums();
        Project().GetProjOpt().aimingType = c.projectDefault;
        for (int i = 0; i < c.atPoints; ++i)
            AimedLum({2.0f + i * 0.5f, 3, 3}, {3, 5, 0});
        for (int i = 0; i < c.byAngles; ++i)
            AddLum({2.0f + i * 0.5f, 6, 3}, m_type);
        RunSheet([&] {
            EXPECT_EQ(Page().GetPresentation(), c.shown) << c.atPoints << "/" << c.byAngles;
            const int checked = c.shown == kPresentXYZ ? CLumPage::kXYZRadio : CLumPage::kRBARadio;
            EXPECT_EQ(static_cast<CButton*>(Page().GetDlgItem(checked))->GetCheck(), 1);
            // The heading text is chosen by whether c.shown is zero, which relies on exactly one
            // of the two presentation constants being 0.
            EXPECT_EQ(Grid().GetCellText(6, 0), m_dialogTexts.GetText(c.shown ? 1488 : 1485));
        });
    }
}

// Two luminaires aimed by angles against one aimed at a point open the sheet in the angle
// presentation. The rows run against the order of adding: row 1 is the aimed one, row 2 points
// straight down, row 3 points upward.
TEST_F(LumPageTest, XYZShowsWhereAnAngleAimedAxisMeetsTheAimingPlane) {
    CLum* upward = AddLum({2, 3, 2}, m_type);
    upward->SetAngles(0, 120 * kRadiansPerDegree, 0, 0); // axis above the horizon
    AddLum({3, 5, 3}, m_type);
    AimedLum({4, 6, 3}, {2, 3, 0.5f});
    RunSheet([&] {
        ASSERT_EQ(Page().GetPresentation(), kPresentRBA);
        EXPECT_NEAR(Grid().GetCellFloat(7, 3), 120.0, 0.05) << "Tilt90 in degrees";
        EXPECT_EQ(Grid().GetCellLock(6, 3), kSheetEditable);
        EXPECT_EQ(Grid().GetCellLock(6, 1), kSheetLocked) << "aimed at a point";

        ClickRadio(&Page(), CLumPage::kXYZRadio);
        ASSERT_EQ(Page().GetPresentation(), kPresentXYZ);
        // Project order: aimed, down, upward.
        EXPECT_TRUE(AimCellsShow(1, CVector3D(2, 3, 0.5f)));
        EXPECT_EQ(Grid().GetCellLock(7, 1), kSheetEditable);
        // Straight down from (3, 5, 3) the axis meets the aiming plane at z = 0, directly below
        // the luminaire.
        EXPECT_TRUE(AimCellsShow(2, CVector3D(3, 5, 0)));
        EXPECT_EQ(Grid().GetCellLock(7, 2), kSheetLocked);
        // An axis above the horizon never meets the plane below, so the page falls back to the
        // point 1 m along the axis. At 120 degrees from straight down the axis climbs 0.5 m per
        // metre, from z = 2 to about 2.5.
        const CVector3D oneMetre = upward->GetPlacement(0).ToWorld(CVector3D(0, 0, -1));
        EXPECT_GT(oneMetre.z, 2.0f);
        EXPECT_TRUE(AimCellsShow(3, oneMetre));
        EXPECT_EQ(Grid().GetCellLock(7, 3), kSheetLockedGrey) << "only the fallback point";
        // The presentation changes no luminaire's aim mode.
        EXPECT_EQ(Working(1)->GetAimMode(0), kAimByAngles);
        EXPECT_EQ(Working(2)->GetAimMode(0), kAimByAngles);
        EXPECT_EQ(Working(0)->GetAimMode(0), kAimAtPoint);
    });
}

TEST_F(LumPageTest, ToXYZIsRefusedWhereTheConventionFixesANonZeroTilt) {
    CLumType* tilt0Type = AddType("Tilt0 aimed");
    tilt0Type->SetAimingConvention(kAimTilt0);
    m_type->SetAimingConvention(kAimTilt90);
    // An aim point can replace the angles if the tilt that the type's convention keeps is 0. Rows
    // 0 and 2 break this with 10 degrees each, so two of the four are refused.
    const struct {
        CLumType* type;
        double tilt90, tilt0;
        bool converts;
    } lums[] = {
        {m_type, 0, 10, false},    // convention 1 keeps Tilt0, which is not 0
        {m_type, 10, 0, true},     // convention 1 with Tilt0 = 0
        {tilt0Type, 10, 0, false}, // convention 2 keeps Tilt90
        {tilt0Type, 0, 0, true},
    };
    // Added last first, so that row i shows lums[i].
    for (int i = 3; i >= 0; --i)
        AddLum({2.0f + i * 0.5f, 4, 3}, lums[i].type)
            ->SetAngles(0, lums[i].tilt90 * kRadiansPerDegree, lums[i].tilt0 * kRadiansPerDegree,
                        0);
    RunSheet([&] {
        EXPECT_FALSE(Enabled(CLumPage::kToXYZButton)) << "nothing selected";
        // A column of -1 selects whole rows, here 1 to 4; further down a row of -1 selects a whole
        // column.
        Grid().SelectBlock(-1, 1, -1, 4);
        ASSERT_TRUE(Enabled(CLumPage::kToXYZButton));
        PressButton(&Page(), CLumPage::kToXYZButton);
        // The refusals are gathered into a single message with their count, and the other
        // luminaires are still converted.
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(176, 2)});
        for (int i = 0; i < 4; ++i) {
            const CLumIndex* lum = Working(i);
            EXPECT_EQ(lum->GetAimMode(0), lums[i].converts ? kAimAtPoint : kAimByAngles) << i;
            if (lums[i].converts) {
                // Converting must not turn the luminaire: the new aim point has to be where its
                // axis meets the project's aiming plane.
                CVector3D hit;
                ASSERT_TRUE(lum->GetAxisHitPoint(0, Project().GetProjOpt().aimingPlane, hit));
                EXPECT_TRUE(Near(lum->GetAimPoint(0), hit)) << i;
            }
        }
        // A whole aiming column converts every row back.
        Grid().SelectBlock(7, -1, 7, -1);
        ASSERT_TRUE(Enabled(CLumPage::kToRBAButton));
        PressButton(&Page(), CLumPage::kToRBAButton);
        // Rows 0 and 2 were aimed by angles all along, so converting them again must neither
        // change them nor raise a message.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Working(i)->GetAimMode(0), kAimByAngles) << i;
        EXPECT_TRUE(TakeMessages().empty());
    });
}

TEST_F(LumPageTest, QuantityOutsideZeroToNinetyNineNeverReachesTheLuminaire) {
    AddLum({3, 5, 3}, m_type);
    RunSheet([&] {
        // 100 is out of range: Return says so and the cell keeps its editor.
        const int quantity = Working(0)->GetQuantity();
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 2, 1));
        orv::testing::TypeText("100");
        orv::testing::PressKey(VK_RETURN);
        EXPECT_EQ(TakeMessages(), (std::vector<std::string>{Expected(252, "0", "99")}));
        EXPECT_TRUE(orv::testing::IsEditingCell(&Grid()));
        EXPECT_EQ(Working(0)->GetQuantity(), quantity);
        // Corrected to 10, it is taken.
        orv::testing::PressKey(VK_END);
        // The refused editor still holds 100, so deleting its last digit leaves 10.
        orv::testing::PressKey(VK_BACK);
        orv::testing::PressKey(VK_RETURN);
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(Working(0)->GetQuantity(), 10);

        // A pasted -1: the grid refuses the paste.
        SetClipboardText("-1");
        Grid().SetActiveCell(2, 1);
        PressButton(&Page(), CLumPage::kPasteButton);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(326)});
        EXPECT_EQ(Working(0)->GetQuantity(), 10);

        // A -1 that reaches the cell anyway: the row refuses with a beep.
        Grid().SetCellLong(2, 1, -1);
        Grid().SetRowChanged(1, true);
        // The beep counter keeps running, so the test compares it with its value just before the
        // call.
        const int before = orv::testing::BeepCount();
        EXPECT_FALSE(Page().ApplyRow(1, false));
        EXPECT_EQ(orv::testing::BeepCount(), before + 1);
        EXPECT_EQ(m_sheet->GetRangeCheck(), 0);
        EXPECT_EQ(Working(0)->GetQuantity(), 10);
        EXPECT_TRUE(TakeMessages().empty());
    });
}

// With the fixture's own mode there are three, numbered 0 to 2. AddLum makes each luminaire a
// member of mode 0 alone, so clearing that one box leaves row 1 without a mode.
TEST_F(LumPageTest, ARowWithoutASwitchingModeIsRefusedOnLeaving) {
    AddMode("Evening");
    AddMode("Night");
    AddLum({2, 4, 3}, m_type);
    AddLum({3, 5, 3}, m_type);
    RunSheet([&] {
        const int col = Page().ModeCheckCol(0);
        ASSERT_TRUE(Grid().GetCellCheck(col, 1));
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), col, 1)); // unchecks
        ASSERT_FALSE(Grid().GetCellCheck(col, 1));
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 3, 2));
        // Messages still queued by the click are handled first, so that the refusal and the return
        // to the old cell are complete before the checks.
        orv::testing::ProcessEvents();
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Expected(153, "Downlight")});
        EXPECT_EQ(Grid().GetActiveRow(), 1) << "the cell is kept";
        EXPECT_EQ(Grid().GetActiveCol(), col);
        // Checking another mode lets the row go.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), Page().ModeCheckCol(2), 1));
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), 3, 2));
        orv::testing::ProcessEvents();
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(Grid().GetActiveRow(), 2);
        EXPECT_FALSE(Working(0)->IsInSwiMod(0));
        EXPECT_TRUE(Working(0)->IsInSwiMod(2));
    });
}

// The limit is tested from both sides: a full arrangement of 250 blocks New, deleting one
// luminaire frees it at 249, and adding one blocks it again.
TEST_F(LumPageTest, PointArrangementTakesAtMost250Luminaires) {
    CArr point;
    point.SetPoint(250);
    RunArranged(&point, 250, [&](ArrangedLumsSheet& sheet) {
        CLumPage& page = sheet.GetLumPage();
        EXPECT_FALSE(page.GetDlgItem(CLumPage::kNewButton)->IsWindowEnabled());
        page.Grid().SelectRow(250);
        PressButton(&page, CLumPage::kDeleteButton);
        EXPECT_EQ(sheet.GetWorkingLums().GetCount(), 249);
        EXPECT_EQ(page.Grid().GetRowCount(), 249);
        EXPECT_TRUE(page.GetDlgItem(CLumPage::kNewButton)->IsWindowEnabled());
        PressButton(&page, CLumPage::kNewButton);
        EXPECT_EQ(sheet.GetWorkingLums().GetCount(), 250);
        EXPECT_FALSE(page.GetDlgItem(CLumPage::kNewButton)->IsWindowEnabled());
    });
}

TEST_F(LumPageTest, CtrlDownMovesTheSelectedLuminaireOneRowDown) {
    AddLum({2, 4, 3}, m_type);
    AddLum({3, 4, 3}, m_type);
    AddLum({4, 4, 3}, m_type);
    RunSheet([&] {
        // The pointers identify the objects themselves, which shows that the luminaires changed
        // places and not just their values. Row 2 is the luminaire at x = 3.
        const CLum* second = Working(1);
        const CLum* third = Working(2);
        Grid().SelectRow(2);
        Grid().SetActiveCell(3, 2);
        // The key press goes to the window with the focus, so the grid must have it before
        // Ctrl+Down is sent.
        Grid().SetFocus();
        orv::testing::PressKey(VK_DOWN, false, true);
        EXPECT_EQ(Working(2), second);
        EXPECT_EQ(Working(1), third);
        EXPECT_FLOAT_EQ(Grid().GetCellFloat(3, 3), 3.0f) << "the row moved with it";
        EXPECT_TRUE(Grid().IsRowSelected(3));
    });

    // In a line arrangement the order is the arrangement's.
    CArr line;
    line.SetLine(3, 1.0f);
    RunArranged(&line, 3, [&](ArrangedLumsSheet& sheet) {
        const CLum* second = sheet.GetWorkingLum(1);
        sheet.GetLumPage().Grid().SelectRow(2);
        sheet.GetLumPage().Grid().SetActiveCell(3, 2);
        sheet.GetLumPage().Grid().SetFocus();
        orv::testing::PressKey(VK_DOWN, false, true);
        // The same key must leave the second luminaire in its place here.
        EXPECT_EQ(sheet.GetWorkingLum(1), second);
    });
}

// Row 1 shows the luminaire added last, at (3.5, 5.5, 2.5), and is the source; row 2 starts at (2,
// 4, 3) and is overwritten. The source is checked too, since copying must not alter it.
TEST_F(LumPageTest, CopiedRowPastedOverAnotherRowGivesItsValues) {
    AddLum({2, 4, 3}, m_type);
    AddLum({3.5f, 5.5f, 2.5f}, m_type);
    RunSheet([&] {
        Grid().SelectRow(1);
        PressButton(&Page(), CLumPage::kCopyButton);
        Grid().SelectRow(2);
        PressButton(&Page(), CLumPage::kPasteButton);
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_TRUE(Near(Working(1)->GetPosition(0), CVector3D(3.5f, 5.5f, 2.5f)));
        EXPECT_TRUE(Near(Working(0)->GetPosition(0), CVector3D(3.5f, 5.5f, 2.5f)));
    });
}

} // namespace
