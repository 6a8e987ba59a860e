// The requirements page of the road profile sheet: the rows' lock rules,
// the two observer rows that exclude each other, the columns by the
// requirements usage, the rows of the intensities, the name check, the
// level ranges and the comparisons = and <> that sets may hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"
#include "road_design/tests/profile_sheet_fixture.h"

namespace {

using Q = CProfileQualityFigPage;

// Cells are addressed column first. Row 0 is the header and entry e of the set stands in row e +
// 1, so kReqLuminance + 3 is checked in row 4.
class RequirementsPage : public ProfileSheetFixture {
protected:
    // Runs the project's sheet with the requirements page shown.
    int RunOnPage(const std::function<void()>& step) {
        return Run(false, [&] {
            // A failed ASSERT leaves only this lambda: the step is skipped, and Run still cancels
            // the sheet, so DoModal returns.
            ASSERT_TRUE(m_sheet->SetActivePage(1));
            step();
        });
    }
    // The sheet exists only once Run has made it, so Grid, Lock and ClickBox belong inside a step.
    COrvSpreadSheet& Grid() { return Requirements().GetGrid(); }
    int Lock(int col, int row) { return Grid().GetCellLock(col, row); }
    // A click on a check-box cell, as the user does it.
    void ClickBox(int col, int row) {
        // On failure this returns from ClickBox alone and the calling step goes on. The events are
        // processed afterwards so that the locks are up to date when the caller reads them.
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), col, row)) << col << "," << row;
        orv::testing::ProcessEvents();
    }
};

TEST_F(RequirementsPage, CalculateAndCheckUnlockTheirRow) {
    m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    RunOnPage([&] {
        const int row = 10;
        // The steps build on one another, as the row keeps its state between them. Calculate
        // unlocks only the check column; Check then opens columns 4 to 6, closes them and opens
        // them again. The last click takes Calculate away while Check is still on, and everything
        // must go grey all the same.
        struct Step {
            int click;  // the column clicked, 0 for none
            int check;  // lock of column 3 after it
            int levels; // lock of columns 4 to 6 after it
        } steps[] = {{0, kSheetLockedGrey, kSheetLockedGrey},
                     {Q::kColCalculate, kSheetEditable, kSheetLockedGrey},
                     {Q::kColCheck, kSheetEditable, kSheetEditable},
                     {Q::kColCheck, kSheetEditable, kSheetLockedGrey},
                     {Q::kColCheck, kSheetEditable, kSheetEditable},
                     {Q::kColCalculate, kSheetLockedGrey, kSheetLockedGrey}};
        for (const Step& s : steps) {
            if (s.click)
                ClickBox(s.click, row);
            EXPECT_EQ(Lock(Q::kColCheck, row), s.check) << "after column " << s.click;
            for (int col = Q::kColComparison; col <= Q::kColLevel2; ++col)
                EXPECT_EQ(Lock(col, row), s.levels) << "after column " << s.click;
        }
    });
}

TEST_F(RequirementsPage, TheTwoObserverRowsExcludeEachOther) {
    m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    // Entry kReqLowestObserver stands in row 6 and kReqEachObserver in row 7. The sheet therefore
    // opens with row 6 calculated and checked, its levels editable.
    m_profile.GetRequirementSet().SetEntry(kReqLowestObserver, 1, 1, kCompareGreater, 0.4f, 0.5f);
    RunOnPage([&] {
        EXPECT_TRUE(Grid().GetCellCheck(Q::kColCalculate, 6));
        EXPECT_EQ(Lock(Q::kColLevel1, 6), kSheetEditable);
        ClickBox(Q::kColCalculate, 7);
        EXPECT_TRUE(Grid().GetCellCheck(Q::kColCalculate, 7));
        EXPECT_FALSE(Grid().GetCellCheck(Q::kColCalculate, 6));
        // Losing Calculate to the other row must lock the whole row, even though its Check was on
        // when the sheet opened.
        for (int col = Q::kColCheck; col <= Q::kColLevel2; ++col)
            EXPECT_EQ(Lock(col, 6), kSheetLockedGrey) << col;
        // The exclusion has to work in the other direction too, and the last click decides what OK
        // stores: row 6 on, row 7 off.
        ClickBox(Q::kColCalculate, 6);
        EXPECT_FALSE(Grid().GetCellCheck(Q::kColCalculate, 7));
        EXPECT_EQ(Lock(Q::kColCheck, 7), kSheetLockedGrey);
        EXPECT_TRUE(PressOK());
    });
    const CRequirementSet& set = m_profile.GetRequirementSet();
    EXPECT_EQ(set.GetEntry(kReqLowestObserver).calculate, 1);
    EXPECT_EQ(set.GetEntry(kReqEachObserver).calculate, 0);
}

TEST_F(RequirementsPage, ColumnsFollowTheRequirementsUsage) {
    // Without requirements only the label and Calculate remain. A single level adds Check, the
    // comparison and one level column, and dual level adds the second. The first level's header
    // text differs between single and dual level.
    struct Case {
        int16_t usage;
        bool checkShown, levelShown, level2Shown;
        // Read only when levelShown is true, so the number in the kRequirementsNone case has no
        // effect.
        int level1Header;
    } cases[] = {{kRequirementsNone, false, false, false, 1699},
                 {kRequirementsSingleLevel, true, true, false, 1701},
                 {kRequirementsDualLevel, true, true, true, 1699}};
    for (const Case& c : cases) {
        m_profile.SetRequirementsUsage(c.usage);
        RunOnPage([&] {
            EXPECT_FALSE(Grid().IsColHidden(Q::kColLabel));
            EXPECT_FALSE(Grid().IsColHidden(Q::kColCalculate));
            EXPECT_EQ(!Grid().IsColHidden(Q::kColCheck), c.checkShown) << c.usage;
            EXPECT_EQ(!Grid().IsColHidden(Q::kColComparison), c.checkShown) << c.usage;
            EXPECT_EQ(!Grid().IsColHidden(Q::kColLevel1), c.levelShown) << c.usage;
            EXPECT_EQ(!Grid().IsColHidden(Q::kColLevel2), c.level2Shown) << c.usage;
            if (c.levelShown) {
                EXPECT_EQ(Grid().GetCellText(Q::kColLevel1, 0), DialogText(c.level1Header));
            }
        });
    }
    // The usage the options page commits is the one the page shows.
    m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    // Uses Run and not RunOnPage, because the step has to start on the options page. The profile
    // is dual level when the sheet opens, so the hidden second column shows that the change of
    // page alone, without OK, carries the new choice over.
    Run(false, [&] {
        Tick(&Options(), CProfileOptPage::kSingleLevel);
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        EXPECT_TRUE(Grid().IsColHidden(Q::kColLevel2));
    });
}

TEST_F(RequirementsPage, TheIntensityRowsEditTheirEntries) {
    CRequirementSet& set = m_profile.GetRequirementSet();
    set.SetEntry(kReqI85, 1, 1, kCompareLessEqual, 85.0f, 0.0f);
    set.SetEntry(kReqI90, 1, 1, kCompareLessEqual, 90.0f, 0.0f);
    m_profile.SetRequirementsUsage(kRequirementsSingleLevel);
    RunOnPage([&] {
        // The label texts do not simply follow the row number. Rows 1 and 37 match 1709 + row
        // (1710 and 1746), row 38 breaks the run with 2560, and row 39 goes on with 1747. Checking
        // both sides of the break catches labels shifted by one row.
        EXPECT_EQ(Grid().GetCellText(Q::kColLabel, 38), DialogText(2560));
        EXPECT_EQ(Grid().GetCellText(Q::kColLabel, 39), DialogText(1747));
        EXPECT_EQ(Grid().GetCellText(Q::kColLabel, 1), DialogText(1710));
        EXPECT_EQ(Grid().GetCellText(Q::kColLabel, 37), DialogText(1746));
        EXPECT_FLOAT_EQ(Grid().GetCellFloat(Q::kColLevel1, 38), 85.0f);
        EXPECT_FLOAT_EQ(Grid().GetCellFloat(Q::kColLevel1, 39), 90.0f);
        // Only row 38 is changed; row 39 must still hold 90 after OK, so an edit stored in the
        // neighbouring entry would show.
        Grid().SetCellFloat(Q::kColLevel1, 38, 123.4f);
        EXPECT_TRUE(PressOK());
    });
    EXPECT_FLOAT_EQ(m_profile.GetRequirementSet().GetEntry(kReqI85).level1, 123.4f);
    EXPECT_FLOAT_EQ(m_profile.GetRequirementSet().GetEntry(kReqI90).level1, 90.0f);
}

TEST_F(RequirementsPage, LevelsTakeTheirRowsRanges) {
    m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    RunOnPage([&] {
        // Several cases stand on either side of a limit: row 9 takes 15.0 but not 15.1, row 8
        // takes 100 but not 100.5, and row 5 takes 1 but not 1.01. Both level columns of a row
        // must give the same answer.
        struct Case {
            int row;
            const char* text;
            bool accepted;
        } cases[] = {{9, "15.0", true},   {9, "15.1", false},   {8, "100", true},
                     {8, "100.5", false}, {5, "1", true},       {5, "1.01", false},
                     {13, "1.5", false},  {12, "999999", true}, {39, "1000000", true},
                     {33, "1.2", false},  {32, "2000", true},   {1, "-1", false}};
        for (const Case& c : cases)
            for (int col : {Q::kColLevel1, Q::kColLevel2})
                EXPECT_EQ(Grid().CheckCellText(col, c.row, c.text), c.accepted)
                    << "row " << c.row << " " << c.text;
        // The decimals belong to the row as well: row 9 shows one and row 10 shows two. As a
        // float, 12.345 is slightly more than 12.345, so it rounds up to 12.35.
        Grid().SetCellFloat(Q::kColLevel1, 9, 12.34f);
        EXPECT_EQ(Grid().GetCellText(Q::kColLevel1, 9), "12.3");
        Grid().SetCellFloat(Q::kColLevel1, 10, 12.345f);
        EXPECT_EQ(Grid().GetCellText(Q::kColLevel1, 10), "12.35");
    });
}

TEST_F(RequirementsPage, AnEmptyNameKeepsThePageButTheRowsAreStored) {
    m_profile.GetRequirementSet().SetName("ME3a");
    RunOnPage([&] {
        Type(&Requirements(), Q::kNameEdit, "");
        // Row 10 is the entry kReqHorizontal. It is changed in the same step as the name to show
        // that the refused name does not hold back the rows.
        Grid().SetCellCheck(Q::kColCalculate, 10, true);
        EXPECT_FALSE(PressOK());
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(205)});
        EXPECT_EQ(FocusId(), Q::kNameEdit);
        EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
    });
    // Run has cancelled the sheet by now, yet the profile holds the changed row: the refused OK
    // had already stored it. Only the name kept its old value.
    EXPECT_EQ(m_profile.GetRequirementSet().GetName(), "ME3a");
    EXPECT_EQ(m_profile.GetRequirementSet().GetEntry(kReqHorizontal).calculate, 1);
}

// The name's 60 are characters: a 57-character name of accented letters
// (more than 60 bytes) is taken, also in the defaults' sheet.
TEST_F(RequirementsPage, TheNameLengthCountsCharacters) {
    std::string name;
    // 19 rounds of three letters make 57 characters. Each letter takes two bytes in UTF-8, so the
    // name is 114 bytes long and a limit counted in bytes would refuse it.
    for (int i = 0; i < 19; ++i)
        name += "\u00E4\u00F6\u00DF";
    ASSERT_EQ(CountCharacters(name), 57u);
    ASSERT_GT(name.size(), 60u);
    for (const bool defaults : {false, true}) {
        // Puts the short name back before each round; otherwise the second round would start with
        // the long name that the first one stored, and the last check would prove nothing.
        m_profile.GetRequirementSet().SetName("ME3a");
        Run(defaults, [&] {
            ASSERT_TRUE(m_sheet->SetActivePage(1));
            Type(&Requirements(), Q::kNameEdit, name);
            EXPECT_TRUE(PressOK());
            EXPECT_TRUE(TakeMessages().empty());
        });
        EXPECT_EQ(m_profile.GetRequirementSet().GetName(), name) << defaults;
    }
}

// A name the files cannot keep is refused at the OK, naming the character,
// with the sheet kept open; changed there, the OK takes it together with
// the driving side changed in the same sheet.
TEST_F(RequirementsPage, ANameTheFilesCannotKeepIsRefusedAtOk) {
    m_profile.GetRequirementSet().SetName("ME3a");
    // Starts from the side that the step does not choose, so that the 1 at the end can only come
    // from the tick in this sheet.
    m_profile.SetDrivingSide(0);
    Run(true, [&] {
        Tick(&Options(), CProfileOptPage::kLeftHand);
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        Type(&Requirements(), Q::kNameEdit, "M3 \u041A\u0438\u0457\u0432");
        EXPECT_FALSE(PressOK());
        // Several characters of the name are Cyrillic, but the one message names only the first of
        // them, with its code point.
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(292, {"\"\u041A\" (U+041A)"})});
        EXPECT_EQ(FocusId(), Q::kNameEdit);
        EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
        // The corrected name is typed into the same open sheet. The accented letter in it is
        // accepted, so the check is not limited to plain ASCII.
        Type(&Requirements(), Q::kNameEdit, "M3 Ky\u00EFv");
        EXPECT_TRUE(PressOK());
        EXPECT_TRUE(TakeMessages().empty());
    });
    EXPECT_EQ(m_profile.GetRequirementSet().GetName(), "M3 Ky\u00EFv");
    EXPECT_EQ(m_profile.GetDrivingSide(), 1);
}

TEST_F(RequirementsPage, EqualAndNotEqualSurviveThePage) {
    CRequirementSet& set = m_profile.GetRequirementSet();
    set.SetEntry(kReqLuminance + 3, 1, 1, kCompareEqual, 0.4f, 0.5f);
    set.SetEntry(kReqLuminance + 4, 1, 1, kCompareNotEqual, 0.4f, 0.5f);
    set.SetEntry(kReqTI, 1, 1, kCompareLess, 10.0f, 15.0f);
    // Copied by value before the sheet opens, since set refers to the profile's own object and
    // would change along with it.
    const CRequirementSet before = set;
    m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    RunOnPage([&] {
        // Rows 4, 5 and 8 show the entries set above. The first two hold comparisons that the
        // drop-down list does not offer, so the cell has to show them from the stored value.
        EXPECT_EQ(Grid().GetCellComboText(Q::kColComparison, 4), DialogText(1822));
        EXPECT_EQ(Grid().GetCellComboText(Q::kColComparison, 5), DialogText(1823));
        EXPECT_EQ(Grid().GetCellComboText(Q::kColComparison, 8), DialogText(1705));
        // New choices stay the four of the list.
        EXPECT_LT(Grid().FindCellComboItem(Q::kColComparison, 1, DialogText(1822)), 0);
        // The counterpart to the check above: a comparison that belongs to the list is found, so
        // the negative result really means that = is missing.
        EXPECT_GE(Grid().FindCellComboItem(Q::kColComparison, 1, DialogText(1707)), 0);
        // Leaving the page and coming back shows them again.
        ASSERT_TRUE(m_sheet->SetActivePage(0));
        // Changing pages takes the rows out of the grid and back in, which is where a comparison
        // outside the list could be lost or replaced by a listed one.
        ASSERT_TRUE(m_sheet->SetActivePage(1));
        EXPECT_EQ(Grid().GetCellComboText(Q::kColComparison, 4), DialogText(1822));
        EXPECT_TRUE(PressOK());
    });
    // Compares the whole set, so a change to an entry that the step never looked at would fail as
    // well.
    EXPECT_EQ(m_profile.GetRequirementSet(), before);
}

TEST_F(RequirementsPage, Picture) {
    const std::string folder = ORV_ROAD_DESIGN_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    CRequirementSet& set = m_profile.GetRequirementSet();
    set.SetName("ME3a (wet and dry)");
    set.SetGridRule(2);
    // The third luminance entry is calculated but not checked, so the picture also shows a row
    // whose comparison and levels are locked.
    for (int e = kReqLuminance; e <= kReqG; ++e)
        set.SetEntry(e, 1, e != kReqLuminance + 2 ? 1 : 0, kCompareGreaterEqual, 0.4f, 0.5f);
    set.SetEntry(kReqTI, 1, 1, kCompareLessEqual, 15.0f, 10.0f);
    // Kept off, because the page lets only one of the two observer rows be calculated.
    set.SetEntry(kReqEachObserver, 0, 0, kCompareGreater, 0, 0);
    // Calculated without a check: the entry has a level of 100, but its level cells are locked.
    set.SetEntry(kReqI80, 1, 0, kCompareLessEqual, 100.0f, 0.0f);
    m_profile.SetRequirementsUsage(kRequirementsDualLevel);
    RunOnPage([&] {
        orv::testing::ProcessEvents();
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(m_sheet.get(), folder + "/profile_requirements.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/profile_requirements.png");
    });
}

} // namespace
