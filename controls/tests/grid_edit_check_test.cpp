// A number typed into a grid cell, as a user types it: the cell takes only
// a number within its bounds, says why not with the numeric edit's message
// and keeps the editor open; Return ends the edit and never the dialog. A
// text cell refuses the characters the files cannot keep, as a text field,
// typed or pasted; a text longer than its cell takes can be shortened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/string_table.h"
#include "controls/tests/grid_host.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/temp_folder.h"
#include "platform/clipboard.h"

using orv::testing::BeepCount;
using orv::testing::ClickCell;
using orv::testing::EditorText;
using orv::testing::IsEditingCell;
using orv::testing::PressKey;
using orv::testing::ProcessEvents;
using orv::testing::TypeText;

namespace {

class GridEditCheck : public GridTest {
protected:
    // A grid of two columns: a float cell (-999 to 999, 2 decimals) holding
    // 2.5 in column 1 and an integer cell (1 to 100) holding 7 in column 2;
    // in row 2 text cells of up to 20 characters, "Hall" in column 1.
    // The messages name their number and arguments ("252 1 100"); 326 is
    // a pasted value not valid for its cell.
    void SetUp() override {
        m_folder.Write("T_UK.ERR",
                       "250 \"250 %d\"\n251 \"251\"\n252 \"252 %s %s\"\n292 \"292 %s\"\n"
                       "326 \"326\"\n");
        ASSERT_TRUE(m_messageTexts.Load(m_folder.Path(), "T_UK.ERR"));
        SetMessageTextTable(&m_messageTexts);
        Open(2, 2);
        Grid().SetColCellType(1, kSheetFloat);
        Grid().SetColFloatRange(1, -999.0f, 999.0f);
        Grid().SetColDecimals(1, 2);
        Grid().SetColCellType(2, kSheetInteger);
        Grid().SetColLimits(2, 1, 100);
        Grid().SetCellFloat(1, 1, 2.5f);
        Grid().SetCellLong(2, 1, 7);
        for (int col : {1, 2}) {
            Grid().SetCellType(col, 2, kSheetText);
            Grid().SetCellLimits(col, 2, 0, 20);
        }
        Grid().SetCellText(1, 2, "Hall");
        host->notes.clear();
    }
    std::vector<std::string> TakeMessages() { return m_messages.TakeTexts(); }

    TempFolder m_folder;
    CStringTable m_messageTexts;
    MessageCapture m_messages;
};

struct EditCase {
    const char* name;
    int col;
    const char* typed;
    const char* message; // "" when the cell takes the text
    const char* cell;    // the cell's text afterwards (a float cell's with its decimals)
};

class GridEditReturn : public GridEditCheck, public ::testing::WithParamInterface<EditCase> {};

TEST_P(GridEditReturn, ReturnTakesANumberWithinTheBoundsOrSaysWhy) {
    const EditCase& c = GetParam();
    ASSERT_TRUE(ClickCell(&Grid(), c.col, 1));
    host->notes.clear();
    TypeText(c.typed);
    const std::string typed = EditorText(&Grid());
    PressKey(VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(host->oks, 0) << "Return belongs to the cell";
    EXPECT_EQ(host->closes, 0);
    EXPECT_EQ(Grid().GetCellText(c.col, 1), c.cell);
    if (*c.message) {
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(IsEditingCell(&Grid())) << "the editor stays open";
        EXPECT_EQ(EditorText(&Grid()), typed);
        EXPECT_TRUE(host->Of(kSheetNotifyChange).empty());
        // Escape gives the cell's value back, and only ends the edit.
        PressKey(VK_ESCAPE);
        ProcessEvents();
        EXPECT_FALSE(IsEditingCell(&Grid()));
        EXPECT_EQ(host->closes, 0);
    } else {
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_FALSE(IsEditingCell(&Grid()));
        EXPECT_EQ(host->Of(kSheetNotifyChange),
                  (std::vector<Note>{{kSheetNotifyChange, c.col, 1}}));
    }
}

const EditCase kEditCases[] = {
    {"letters_are_no_number", 1, "abc", "251", "2.50"},
    {"a_sign_alone_is_no_number", 1, "-", "251", "2.50"},
    {"far_above_the_maximum", 1, "99999999999", "252 -999.00 999.00", "2.50"},
    {"below_the_minimum", 1, "-1000", "252 -999.00 999.00", "2.50"},
    {"float_in_range", 1, "12.5", "", "12.50"},
    {"float_on_the_bound", 1, "-999", "", "-999.00"},
    {"integer_below_the_minimum", 2, "0", "252 1 100", "7"},
    {"integer_above_the_maximum", 2, "101", "252 1 100", "7"},
    {"integer_in_range", 2, "100", "", "100"},
};

INSTANTIATE_TEST_SUITE_P(Controls, GridEditReturn, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridEditCheck, LettersBeepAndNeverBecomeZero) {
    ASSERT_TRUE(ClickCell(&Grid(), 1, 1));
    const int beeps = BeepCount();
    TypeText("x");
    EXPECT_EQ(BeepCount() - beeps, 1);
    PressKey(VK_RETURN);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"251"});
    EXPECT_FLOAT_EQ(Grid().GetCellFloat(1, 1), 2.5f);
}

TEST_F(GridEditCheck, ARefusedNumberKeepsTheActiveCell) {
    ASSERT_TRUE(ClickCell(&Grid(), 1, 1));
    TypeText("5000");
    // Neither a click on another cell nor an arrow key leaves the cell.
    ASSERT_TRUE(ClickCell(&Grid(), 2, 2));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"252 -999.00 999.00"});
    PressKey(VK_DOWN);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"252 -999.00 999.00"});
    EXPECT_EQ(Grid().GetActiveCol(), 1);
    EXPECT_EQ(Grid().GetActiveRow(), 1);
    EXPECT_TRUE(IsEditingCell(&Grid()));
    EXPECT_TRUE(host->Of(kSheetNotifyLeaveCell).empty());
    // Corrected, the arrow takes the value and moves on.
    PressKey(VK_END);
    PressKey(VK_BACK);
    PressKey(VK_DOWN);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Grid().GetCellText(1, 1), "500.00");
    EXPECT_EQ(Grid().GetActiveRow(), 2);
}

TEST_F(GridEditCheck, FocusLeavingTheGridDropsARefusedNumberAndSaysWhy) {
    ASSERT_TRUE(ClickCell(&Grid(), 2, 1));
    TypeText("500");
    const int beeps = BeepCount();
    host->GetDlgItem(IDCANCEL)->SetFocus();
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_FALSE(IsEditingCell(&Grid()));
    EXPECT_EQ(Grid().GetCellText(2, 1), "7") << "the cell keeps its value";
    ProcessEvents();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"252 1 100"});
    EXPECT_TRUE(host->Of(kSheetNotifyChange).empty());
    // A number within the bounds is taken as the focus leaves.
    ASSERT_TRUE(ClickCell(&Grid(), 2, 1));
    TypeText("50");
    host->GetDlgItem(IDCANCEL)->SetFocus();
    ProcessEvents();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Grid().GetCellText(2, 1), "50");
}

// A name with letters the files cannot keep (Kyiv in Cyrillic) is refused
// as the cell is left, by Return, an arrow or a click on another cell,
// with message 292 naming the first of them; the editor stays open with
// the typed text. Letters of the files' code page are taken.
TEST_F(GridEditCheck, ATextCellRefusesCharactersTheFilesCannotKeep) {
    ASSERT_TRUE(ClickCell(&Grid(), 1, 2));
    TypeText("\u041A\u0438\u0457\u0432");
    const std::string typed = EditorText(&Grid());
    ASSERT_EQ(typed, "\u041A\u0438\u0457\u0432");
    const std::vector<std::string> refused = {"292 \"\u041A\" (U+041A)"};
    PressKey(VK_RETURN);
    EXPECT_EQ(TakeMessages(), refused);
    EXPECT_EQ(host->oks, 0);
    PressKey(VK_DOWN);
    EXPECT_EQ(TakeMessages(), refused);
    ASSERT_TRUE(ClickCell(&Grid(), 2, 2));
    EXPECT_EQ(TakeMessages(), refused);
    EXPECT_TRUE(IsEditingCell(&Grid()));
    EXPECT_EQ(EditorText(&Grid()), typed);
    EXPECT_EQ(Grid().GetActiveCol(), 1);
    EXPECT_EQ(Grid().GetActiveRow(), 2);
    EXPECT_EQ(Grid().GetCellText(1, 2), "Hall");
    EXPECT_TRUE(host->Of(kSheetNotifyChange).empty());
    // Letters of the code page are taken.
    PressKey(VK_ESCAPE);
    PressKey(VK_F2);
    PressKey(VK_END);
    TypeText(" Caf\u00E9");
    PressKey(VK_RETURN);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Grid().GetCellText(1, 2), "Hall Caf\u00E9");
}

// The focus leaving the grid (for OK, say) drops a refused name, with a
// beep and the message after.
TEST_F(GridEditCheck, FocusLeavingTheGridDropsARefusedName) {
    ASSERT_TRUE(ClickCell(&Grid(), 2, 2));
    TypeText("\u0416");
    const int beeps = BeepCount();
    host->GetDlgItem(IDCANCEL)->SetFocus();
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_FALSE(IsEditingCell(&Grid()));
    EXPECT_EQ(Grid().GetCellText(2, 2), "");
    ProcessEvents();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"292 \"\u0416\" (U+0416)"});
}

// A paste (Ctrl+V on the active cell) refused for a character the files
// cannot keep says so, naming it, as leaving a cell typed with it does;
// the paste is refused whole. A field refused for anything else is a value
// not valid for its cell.
TEST_F(GridEditCheck, APasteRefusedForACharacterTheFilesCannotKeepNamesIt) {
    struct Case {
        const char* what;
        int col, row; // the active cell
        const char* clip;
        const char* message;  // "" when pasted
        const char* nameCell; // cell (1, 2) afterwards
    };
    const Case cases[] = {
        {"a name in Cyrillic", 1, 2, "\u041A\u0438\u0457\u0432", "292 \"\u041A\" (U+041A)", "Hall"},
        {"the second field of a line", 1, 2, "Caf\u00E9\t\u0416", "292 \"\u0416\" (U+0416)",
         "Hall"},
        {"too long for the cell as well", 1, 2, "\u0416bcdefghijklmnopqrstu", "326", "Hall"},
        {"a number field refused first", 1, 1, "x\n\u0416", "326", "Hall"},
        {"letters of the code page", 1, 2, "Caf\u00E9 \u20AC", "", "Caf\u00E9 \u20AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid().SetCellText(1, 2, "Hall");
        ASSERT_TRUE(ClickCell(&Grid(), c.col, c.row));
        ASSERT_FALSE(IsEditingCell(&Grid()));
        SetClipboardText(c.clip);
        host->notes.clear();
        PressKey('V', false, true);
        ProcessEvents();
        EXPECT_EQ(TakeMessages(),
                  *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(Grid().GetCellText(1, 2), c.nameCell);
        EXPECT_EQ(Grid().GetCellText(2, 2), "") << "nothing of a refused paste is stored";
        EXPECT_FLOAT_EQ(Grid().GetCellFloat(1, 1), 2.5f);
        EXPECT_EQ(host->Of(kSheetNotifyChange).empty(), *c.message != 0);
    }
}

// A name longer than its cell takes (from a file, say) can be shortened in
// the cell's editor; it cannot grow.
TEST_F(GridEditCheck, AnOverLongNameCanBeShortenedInTheCell) {
    const std::string name(25, 'n');
    Grid().SetCellText(2, 2, name);
    ASSERT_TRUE(ClickCell(&Grid(), 2, 2));
    PressKey(VK_F2);
    ASSERT_TRUE(IsEditingCell(&Grid()));
    PressKey(VK_END);
    PressKey(VK_BACK);
    EXPECT_EQ(EditorText(&Grid()), name.substr(1));
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    EXPECT_EQ(EditorText(&Grid()), name.substr(2));
    const int beeps = BeepCount();
    TypeText("x");
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_EQ(EditorText(&Grid()), name.substr(2));
    PressKey(VK_RETURN);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Grid().GetCellText(2, 2), name.substr(2));
}

} // namespace
