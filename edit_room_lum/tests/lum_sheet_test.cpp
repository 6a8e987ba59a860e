// The luminaire sheet framework: where new luminaires start, the levels of
// the working copies, the level set-up switch of a derived sheet, the
// colours of the preview and the view page's buttons.
#include <gtest/gtest.h>

#include <vector>

#include "drawing/draw_lum.h"
#include "drawing/draw_obj.h"
#include "edit_room_lum/tests/lum_sheet_fixture.h"
#include "platform/button.h"

namespace {

// A sheet over every project luminaire that sets the copies' levels itself.
class SelfLevelledSheet : public CLumSheet {
public:
    // Source and copy are added in the same pass, so entry i of both lists belongs to project
    // luminaire i, the index the copy also carries. InitSwiModLevels runs last, when the copies
    // already have their levels, and must leave those levels alone.
    explicit SelfLevelledSheet(const CLumSheetLinks& links) : CLumSheet(1502, links, 1, 0, 1491) {
        const int modes = m_project->GetSwiMods().GetCount();
        for (int16_t i = 0; i < m_project->GetLums().GetCount(); ++i) {
            m_sourceLums.Add(m_project->GetLums().GetAt(i));
            auto* copy = new CLumIndex(*m_project->GetLums().GetAt(i), modes, i);
            for (int m = 0; m < modes; ++m) {
                // Level 7 is a marker: it matches neither the 50 percent that the test gives its
                // luminaire nor the 100 in m_levels, so any overwriting shows up.
                copy->SetInSwiMod(m, 1);
                copy->SetSwiModLevel(m, 7);
            }
            m_lums.Add(copy);
        }
        m_levels.assign(static_cast<size_t>(modes), 100);
        InitSwiModLevels();
    }
    const std::vector<uint32_t>& GetSwiModLevels() const override { return m_levels; }

private:
    std::vector<uint32_t> m_levels;
};

class LumSheetTest : public LumSheetFixture {
protected:
    // The luminaire objects of the preview, in array order.
    std::vector<const CDrawLumObj*> LumObjects() {
        // The vector borrows the objects from the view page, so it has to be fetched again after
        // UpdateView. The cast relies on the type check before it.
        std::vector<const CDrawLumObj*> found;
        for (const CDrawObj* obj : m_sheet->GetViewPage().GetObjects())
            if (obj->GetType() == kDrawLum)
                found.push_back(static_cast<const CDrawLumObj*>(obj));
        return found;
    }
    int CountOf(int type) {
        int n = 0;
        // Each comparison adds 1 for a match and 0 otherwise.
        for (const CDrawObj* obj : m_sheet->GetViewPage().GetObjects())
            n += obj->GetType() == type;
        return n;
    }
};

// The room's corner is at (1, 2) and it measures 4 by 6 m, so its centre is at x = 1 + 2 = 3 and y
// = 2 + 3 = 5, with the ceiling at z = 3.
TEST_F(LumSheetTest, NewLuminairesStartAtTheCeilingCentreOrTheOrigin) {
    CLumType* type = AddType("Downlight");
    int ended = RunSheet([&] {
        EXPECT_TRUE(Near(m_sheet->GetDefaultPosition(), CVector3D(3, 5, 3)));
        PressButton(&Page(), CLumPage::kNewButton);
        ASSERT_EQ(Grid().GetRowCount(), 1);
        EXPECT_TRUE(Near(Working(0)->GetPosition(0), CVector3D(3, 5, 3)));
        EXPECT_EQ(Working(0)->GetLumType(), type);
        // OK commits and ends the sheet. RunSheet notices the commit by the room grid update it
        // triggers and then leaves out its own cancel, so DoModal returns IDOK.
        PressOK();
    });
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(ended, IDOK);
    ASSERT_EQ(Project().GetLums().GetCount(), 1);
    EXPECT_TRUE(Near(Project().GetLums().GetAt(0)->GetPosition(0), CVector3D(3, 5, 3)));

    // Without a room.
    Project().ChangeRoom(CRoom());
    // A default-constructed room counts as no room, which is the condition for the origin as the
    // starting point.
    ASSERT_FALSE(Project().HasRoom());
    RunSheet([&] { EXPECT_TRUE(Near(m_sheet->GetDefaultPosition(), CVector3D(0, 0, 0))); });
}

TEST_F(LumSheetTest, LevelsRoundToTheNearestPercentAndNonMembersShowFull) {
    Project().GetProjOpt().lightRegulation = 1;
    AddMode("Evening");
    AddMode("Night");
    CLumType* type = AddType("Downlight");
    // 33.3 percent rounds down to 33 and 33.6 rounds up to 34; cutting off the decimals would give
    // 33 for both. The third mode is left out, so the luminaire is no member of it.
    AddLum({3, 5, 3}, type, {{0, 0.333f}, {1, 0.336f}});
    RunSheet([&] {
        const CLumIndex* copy = Working(0);
        EXPECT_TRUE(copy->IsInSwiMod(0));
        EXPECT_TRUE(copy->IsInSwiMod(1));
        EXPECT_FALSE(copy->IsInSwiMod(2));
        EXPECT_EQ(copy->GetSwiModLevel(0), 33u);
        EXPECT_EQ(copy->GetSwiModLevel(1), 34u);
        EXPECT_EQ(copy->GetSwiModLevel(2), 100u);
        // The grid: check box and level per mode, the level locked grey for
        // a mode the luminaire is no member of.
        const int night = Page().ModeCheckCol(2);
        // The level of a mode stands in the column right of its check box.
        EXPECT_EQ(Grid().GetCellLong(Page().ModeCheckCol(0) + 1, 1), 33);
        EXPECT_EQ(Grid().GetCellLong(Page().ModeCheckCol(1) + 1, 1), 34);
        EXPECT_FALSE(Grid().GetCellCheck(night, 1));
        EXPECT_EQ(Grid().GetCellLong(night + 1, 1), 100);
        EXPECT_EQ(Grid().GetCellLock(night + 1, 1), kSheetLockedGrey);
        // Checking the box makes its level editable.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), night, 1));
        ASSERT_TRUE(Grid().GetCellCheck(night, 1));
        EXPECT_EQ(Grid().GetCellLock(night + 1, 1), kSheetEditable);
    });
}

// The project luminaire has 50 percent in mode 0 and is no member of mode 1. Levels taken from it
// would therefore be 50 and 100, so finding 7 and membership in both modes proves that the derived
// sheet's values survived. The sheet is never shown, as its constructor does all the work under
// test.
TEST_F(LumSheetTest, LevelSetUpSwitchKeepsTheDerivedSheetsLevels) {
    AddMode("Evening");
    CLumType* type = AddType("Downlight");
    AddLum({3, 5, 3}, type, {{0, 0.5f}});
    SelfLevelledSheet sheet(Links());
    const CLumIndex* copy = sheet.GetWorkingLum(0);
    for (int m = 0; m < 2; ++m) {
        EXPECT_TRUE(copy->IsInSwiMod(m)) << m;
        EXPECT_EQ(copy->GetSwiModLevel(m), 7u) << m;
    }
}

TEST_F(LumSheetTest, TypesDrawInSixColoursInTurnAndAMissingTypeInRed) {
    std::vector<CLumType*> types;
    // Seven types are one more than the colours: index 6 comes round to the colour of index 0,
    // while index 1 has its own.
    for (const char* name : {"T1", "T2", "T3", "T4", "T5", "T6", "T7"})
        types.push_back(AddType(name));
    AddLum({2, 3, 3}, types[0]);
    AddLum({3, 3, 3}, types[6]);
    AddLum({4, 3, 3}, types[1]);
    RunSheet([&] {
        // Each luminaire went to the front of the project's list, and the
        // preview walks the list backwards: T1, T7, T2.
        const std::vector<const CDrawLumObj*> lums = LumObjects();
        ASSERT_EQ(lums.size(), 3u);
        EXPECT_EQ(lums[1]->GetOwnColor(), lums[0]->GetOwnColor()) << "seventh type as the first";
        EXPECT_NE(lums[2]->GetOwnColor(), lums[0]->GetOwnColor());

        // This type is never added to the project, so the preview cannot find it there. Working(0)
        // is the luminaire added last, and the preview draws it last, hence back() below.
        CLumType stray;
        Working(0)->SetLumType(&stray);
        m_sheet->UpdateView();
        EXPECT_EQ(LumObjects().back()->GetOwnColor(), RGB(255, 0, 0));
        // The stray type lives on the stack of this step, so the working copy must point to a
        // project type again before the step ends and the sheet goes on using it.
        Working(0)->SetLumType(types[6]);
        m_sheet->UpdateView();
    });
}

TEST_F(LumSheetTest, ViewButtonsKeepOneRulerObjectAndResetTheOrientation) {
    CLumType* type = AddType("Downlight");
    AddLum({3, 5, 3}, type);
    RunSheet([&] {
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        CLumViewPage& view = m_sheet->GetViewPage();
        auto checked = [&view](int id) {
            return static_cast<CButton*>(view.GetDlgItem(id))->GetCheck() == 1;
        };
        EXPECT_TRUE(checked(6177)) << "Top";
        EXPECT_TRUE(checked(6170)) << "0 degrees";
        // View type 7 is the 3D view and shows an orientation arrow in place of rulers; the other
        // two show rulers and no arrow. The last step goes from one ruler view to another, where a
        // leftover object would make the count 2.
        struct Step {
            int button;
            int viewType;
            int rulers;
            int arrows;
        } steps[] = {{6171, 7, 0, 1}, {6174, 5, 1, 0}, {6177, 1, 1, 0}};
        for (const Step& s : steps) {
            // Each round first turns the view to 90 degrees, which gives orientation 0. Without
            // this the return to 0 degrees, orientation 1, could not be told from a view that was
            // never turned.
            ClickRadio(&view, 6172); // 90 degrees
            EXPECT_EQ(view.GetOrientation(), 0);
            EXPECT_EQ(view.GetMonitor().GetPlanRotation(), 0);
            ClickRadio(&view, s.button);
            EXPECT_EQ(view.GetMonitor().GetViewType(), s.viewType) << s.button;
            EXPECT_EQ(view.Is3D(), s.viewType == 7 ? 1 : 0);
            EXPECT_EQ(CountOf(kDrawScreenAxes), s.rulers) << s.button;
            EXPECT_EQ(CountOf(kDrawOrientation), s.arrows) << s.button;
            // The ruler or arrow object must also close the object list, behind the luminaires.
            const int last = view.GetObjects().back()->GetType();
            EXPECT_EQ(last, s.rulers ? kDrawScreenAxes : kDrawOrientation);
            EXPECT_EQ(view.GetOrientation(), 1) << s.button;
            EXPECT_EQ(view.GetMonitor().GetPlanRotation(), 1) << s.button;
            EXPECT_TRUE(checked(6170)) << s.button;
            EXPECT_FALSE(checked(6172)) << s.button;
        }
    });
}

} // namespace
