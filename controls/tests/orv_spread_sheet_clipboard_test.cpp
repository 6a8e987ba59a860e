// Grid selection and clipboard: the selection queries, copy of blocks and
// whole rows, and paste with every refusal leaving the grid unchanged.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/orv_spread_sheet.h"
#include "controls/string_table.h"
#include "controls/tests/grid_host.h"
#include "controls/tests/message_capture.h"
#include "platform/clipboard.h"
#include "platform/testing/desktop_probe.h"

using orv::testing::PressKey;

namespace {

// Drives a 4 by 4 integer grid through selection, copy, paste and checked text entry, and judges
// it by what the grid, the clipboard and the observer hold afterwards. The fixture fills the cells
// with values that name their place, captures warnings and clears the notes, so that a test sees
// just its own effects. Two tables feed parameterized tests, one for pastes and one for single
// cell texts. Coordinates are given column first, and -1 in a block stands for whole rows or
// columns.
constexpr int kCols = 4;
constexpr int kRows = 4;

// The value a data cell starts with: 10 × row + column.
int Start(int col, int row) {
    // Unique for the columns and rows in use, so a value tells which cell it came from: column 3,
    // row 2 holds 23, and column 2, row 3 holds 32.
    return 10 * row + col;
}

// A 4 × 4 grid of integer cells (0..1000) with header texts "A".."D" and
// "1".."4"; warnings are captured and read back by number.
class GridClipTest : public GridTest {
protected:
    // The message texts are loaded and installed before the grid is opened and used, because
    // Warnings() recognises a box by comparing its text with that table. A failed load ends the
    // set-up, and the test body is then not run.
    void SetUp() override {
        ASSERT_TRUE(m_texts.Load(ExecutableFolder(), "OVI_UK.ERR"));
        SetMessageTextTable(&m_texts);
        Open(kCols, kRows);
        Grid().SetSheetCellType(kSheetInteger);
        for (int col = 1; col <= kCols; ++col) {
            Grid().SetColLimits(col, 0, 1000);
            Grid().SetCellText(col, 0, std::string(1, static_cast<char>('A' + col - 1)));
        }
        for (int row = 1; row <= kRows; ++row) {
            Grid().SetCellText(0, row, std::to_string(row));
            for (int col = 1; col <= kCols; ++col)
                Grid().SetCellLong(col, row, Start(col, row));
        }
        host->notes.clear();
    }

    // The numbers of the warnings shown, in order.
    std::vector<int> Warnings() const {
        // A box whose text is none of 323 to 327 is still listed, as 0, so an unexpected warning
        // makes the comparison with the expected list fail instead of being lost.
        std::vector<int> numbers;
        for (const CapturedBox& box : m_capture.boxes) {
            int number = 0;
            for (int n = 323; n <= 327; ++n)
                if (box.text == m_texts.GetText(n))
                    number = n;
            numbers.push_back(number);
        }
        return numbers;
    }

    static void ClearClipboard() { orv::testing::ClearClipboard(); }

    static CString Clip() {
        CString text;
        return GetClipboardText(&text) ? text : CString("<no text>");
    }

    MessageCapture m_capture;
    CStringTable m_texts;
};

struct CellValue {
    int col, row, value;
};

struct PasteCase {
    const char* name;
    const char* clip; // null: the clipboard holds no text
    int activeCol, activeRow;
    // Passed on as first column, first row, last column, last row; the test indexes four entries,
    // so a block given here must have all four.
    std::optional<std::vector<int>> select; // a block to select first
    // A hidden column takes no field. With column 3 hidden, 7 and 8 pasted from column 2 land in
    // columns 2 and 4, and a third field has no column left, which gives 325.
    bool hideCol3;
    // A locked cell uses up its field but keeps its value: 7, 8, 9 from column 2 write 7 and 9
    // around the 13 in column 3. Its field must still be valid, so abc there refuses the paste
    // with 326.
    bool lockCol3Row1;
    int warning; // 0: none
    // Just the cells that differ afterwards; the test expects Start(col, row) in the others. A
    // refused paste lists none, so a valid field ahead of a bad one must not have been written.
    std::vector<CellValue> changed;
    // One note per cell written, so it equals the length of changed in these cases: 16 for the
    // whole grid, 2 when a locked cell is passed over.
    int changeNotes;
};

class GridPasteTest : public GridClipTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(GridPasteTest, PastesOrRefusesLeavingTheGridUnchanged) {
    const PasteCase& c = GetParam();
    if (c.hideCol3)
        Grid().SetColHidden(3, true);
    if (c.lockCol3Row1)
        Grid().SetCellLock(3, 1, kSheetLocked);
    Grid().SetActiveCell(c.activeCol, c.activeRow);
    // Set after the active cell, so the two can disagree: in one case the active cell is 1, 1 but
    // the single selected cell 2, 2 receives the first field.
    if (c.select) {
        const std::vector<int>& b = *c.select;
        Grid().SelectBlock(b[0], b[1], b[2], b[3]);
    }
    if (c.clip)
        SetClipboardText(c.clip);
    else
        ClearClipboard();
    // Drops notes from the hiding, selecting and activating above, so that changeNotes counts the
    // paste alone.
    host->notes.clear();

    Grid().PasteFromClipboard();

    EXPECT_EQ(Warnings(), c.warning ? std::vector<int>{c.warning} : std::vector<int>{});
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            int expected = Start(col, row);
            for (const CellValue& v : c.changed)
                if (v.col == col && v.row == row)
                    expected = v.value;
            EXPECT_EQ(Grid().GetCellLong(col, row), expected) << "cell " << col << ", " << row;
        }
    }
    EXPECT_EQ(static_cast<int>(host->Of(kSheetNotifyChange).size()), c.changeNotes);
}

// The expected result of a whole-grid paste. An offset of 500 gives 511 for column 1, row 1 up to
// 544 for column 4, row 4, the numbers in that case's clip.
std::vector<CellValue> AllCells(int offset) {
    std::vector<CellValue> cells;
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            cells.push_back({col, row, offset + Start(col, row)});
    return cells;
}

// clang-format off
const PasteCase kPasteCases[] = {
    {"two_by_two_at_active_cell", "1\t2\n3\t4", 2, 2, std::nullopt, false, false, 0,
     {{2, 2, 1}, {3, 2, 2}, {2, 3, 3}, {3, 3, 4}}, 4},
    {"one_selected_cell_is_the_start", "1\t2\n3\t4", 1, 1, std::vector<int>{2, 2, 2, 2},
     false, false, 0, {{2, 2, 1}, {3, 2, 2}, {2, 3, 3}, {3, 3, 4}}, 4},
    {"whole_grid_clip_skips_header_row_and_column",
     "\tA\tB\tC\tD\n1\t511\t512\t513\t514\n2\t521\t522\t523\t524\n"
     "3\t531\t532\t533\t534\n4\t541\t542\t543\t544",
     1, 1, std::vector<int>{-1, -1, -1, -1}, false, false, 0, AllCells(500), 16},
    {"whole_rows_from_column_one", "1\t2\t3\t4\n5\t6\t7\t8", 1, 1,
     std::vector<int>{-1, 2, -1, 3}, false, false, 0,
     {{1, 2, 1}, {2, 2, 2}, {3, 2, 3}, {4, 2, 4}, {1, 3, 5}, {2, 3, 6}, {3, 3, 7}, {4, 3, 8}}, 8},
    {"trailing_line_feed_makes_no_line", "5\t6\n", 1, 4, std::nullopt, false, false, 0,
     {{1, 4, 5}, {2, 4, 6}}, 2},
    {"field_counts_differ_323", "1\t2\n3", 1, 1, std::nullopt, false, false, 323, {}, 0},
    {"more_lines_than_rows_324", "1\n2\n3", 1, 3, std::nullopt, false, false, 324, {}, 0},
    {"more_fields_than_columns_325", "1\t2\t3", 3, 1, std::nullopt, false, false, 325, {}, 0},
    {"hidden_column_counts_no_field_325", "1\t2\t3", 2, 1, std::nullopt, true, false, 325, {}, 0},
    {"invalid_field_326", "1\tabc", 1, 1, std::nullopt, false, false, 326, {}, 0},
    {"out_of_range_field_326", "1\t2000", 1, 1, std::nullopt, false, false, 326, {}, 0},
    {"overflowing_field_326", "1\t99999999999999999999", 1, 1, std::nullopt, false, false, 326,
     {}, 0},
    {"locked_cell_is_checked_too_326", "1\tabc\t3", 2, 1, std::nullopt, false, true, 326, {}, 0},
    {"no_text_327", nullptr, 1, 1, std::nullopt, false, false, 327, {}, 0},
    {"empty_text_pastes_nothing", "", 1, 1, std::nullopt, false, false, 0, {}, 0},
    {"hidden_column_skipped_without_a_field", "7\t8", 2, 1, std::nullopt, true, false, 0,
     {{2, 1, 7}, {4, 1, 8}}, 2},
    {"locked_cell_keeps_value_but_uses_its_field", "7\t8\t9", 2, 1, std::nullopt, false, true, 0,
     {{2, 1, 7}, {4, 1, 9}}, 2},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Controls, GridPasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridClipTest, WholeGridCopyPastesBackWithHeadersSkipped) {
    Grid().CopyToClipboard();
    EXPECT_EQ(Clip(), "\tA\tB\tC\tD\n"
                      "1\t11\t12\t13\t14\n"
                      "2\t21\t22\t23\t24\n"
                      "3\t31\t32\t33\t34\n"
                      "4\t41\t42\t43\t44");
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            Grid().SetCellLong(col, row, 0);
    // The clip is one line and one field larger than the data cells. The whole-grid selection
    // makes the paste treat the first line and the first fields as headers and skip them.
    Grid().SelectBlock(-1, -1, -1, -1);
    host->notes.clear();
    Grid().PasteFromClipboard();
    EXPECT_TRUE(Warnings().empty());
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            EXPECT_EQ(Grid().GetCellLong(col, row), Start(col, row));
    EXPECT_EQ(host->Of(kSheetNotifyChange).size(), 16u);
}

TEST_F(GridClipTest, HugeClipboardIsRefusedBeforeItIsSplit) {
    // 20 million empty lines: refused from their count alone (splitting
    // them first took a minute and gigabytes), with the grid unchanged;
    // mixed field counts are still reported first.
    const struct {
        CString clip;
        int warning;
    } cases[] = {
        {CString(20'000'000, '\n'), 324},
        {"1\t2\n" + CString(20'000'000, '\n'), 323},
    };
    for (const auto& c : cases) {
        SetClipboardText(c.clip);
        // The capture keeps boxes across pastes, so the first text's 324 would otherwise be in the
        // second list.
        m_capture.boxes.clear();
        Grid().PasteFromClipboard();
        EXPECT_EQ(Warnings(), std::vector<int>{c.warning});
        for (int row = 1; row <= kRows; ++row)
            for (int col = 1; col <= kCols; ++col)
                EXPECT_EQ(Grid().GetCellLong(col, row), Start(col, row));
    }
    EXPECT_TRUE(host->Of(kSheetNotifyChange).empty());
}

TEST_F(GridClipTest, CopyOfWholeRowsStartsEachLineWithTheRowHeader) {
    Grid().SelectBlock(-1, 2, -1, 3);
    Grid().CopyToClipboard();
    EXPECT_EQ(Clip(), "2\t21\t22\t23\t24\n3\t31\t32\t33\t34");
    // Whole columns work the other way round: the header row becomes the first line, and the lines
    // have no row number in front.
    Grid().SelectBlock(2, -1, 3, -1);
    Grid().CopyToClipboard();
    EXPECT_EQ(Clip(), "B\tC\n12\t13\n22\t23\n32\t33\n42\t43");
}

TEST_F(GridClipTest, CopySkipsHiddenRowsAndColumns) {
    Grid().SetColHidden(2, true);
    Grid().SetRowHidden(3, true);
    Grid().SelectBlock(1, 2, 3, 4);
    Grid().CopyToClipboard();
    EXPECT_EQ(Clip(), "21\t23\n41\t43");
}

TEST_F(GridClipTest, KeysCopyAndPaste) {
    Grid().SelectBlock(1, 1, 2, 1);
    PressKey('C', false, /*control*/ true);
    EXPECT_EQ(Clip(), "11\t12");
    EXPECT_EQ(host->Of(kSheetNotifyKeyDown),
              (std::vector<Note>{{kSheetNotifyKeyDown, 'C', sheet::kCtrlKey}}));
    // A remaining selection could decide where the paste starts; without one it is the active
    // cell, here column 3 of the last row, where two fields just fit.
    Grid().ClearSelection();
    Grid().SetActiveCell(3, 4);
    PressKey('V', false, true);
    EXPECT_EQ(Grid().GetCellLong(3, 4), 11);
    EXPECT_EQ(Grid().GetCellLong(4, 4), 12);
}

TEST_F(GridClipTest, SelectRowNotifiesWithColumnMinusOne) {
    Grid().SelectRow(3);
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifySelect, -1, 3}}));
    EXPECT_TRUE(Grid().HasSelection());
    EXPECT_FALSE(Grid().IsAllSelected());
    EXPECT_EQ(Grid().GetSelectedRowCount(), 1);
    // Whole columns are counted: a row block reaches across the four columns but selects none of
    // them from top to bottom.
    EXPECT_EQ(Grid().GetSelectedColCount(), 0);
    Grid().ClearSelection();
    EXPECT_FALSE(Grid().HasSelection());
    EXPECT_FALSE(Grid().IsRowSelected(3));
}

TEST_F(GridClipTest, WholeGridSelectionCoversEveryRowAndColumn) {
    Grid().SelectBlock(-1, -1, -1, -1);
    EXPECT_TRUE(Grid().IsAllSelected());
    EXPECT_EQ(Grid().GetSelectedRowCount(), kRows);
    EXPECT_EQ(Grid().GetSelectedColCount(), kCols);
    Grid().SelectBlock(2, -1, 3, -1);
    EXPECT_EQ(Grid().GetSelectedRowCount(), 0);
    EXPECT_EQ(Grid().GetSelectedColCount(), 2);
    EXPECT_TRUE(Grid().HasSelectedCols());
    EXPECT_FALSE(Grid().HasSelectedRows());
}

TEST_F(GridClipTest, RowSearchesWalkTheSelectedRows) {
    // A value no search returns, to show that the failed searches below write to it: the first-row
    // search leaves 0, one before the rows, and the last-row search 5, one past them.
    int row = -7;
    EXPECT_FALSE(Grid().GetFirstSelectedRow(&row));
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(Grid().GetLastSelectedRow(&row));
    EXPECT_EQ(row, kRows + 1);

    Grid().SelectBlock(-1, 2, -1, 3);
    ASSERT_TRUE(Grid().GetFirstSelectedRow(&row));
    EXPECT_EQ(row, 2);
    ASSERT_TRUE(Grid().GetNextSelectedRow(&row));
    EXPECT_EQ(row, 3);
    // Unlike the first and last searches, a failed step leaves the row where it was.
    EXPECT_FALSE(Grid().GetNextSelectedRow(&row));
    EXPECT_EQ(row, 3);
    ASSERT_TRUE(Grid().GetLastSelectedRow(&row));
    EXPECT_EQ(row, 3);
    ASSERT_TRUE(Grid().GetPrevSelectedRow(&row));
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(Grid().GetPrevSelectedRow(&row));
    EXPECT_EQ(row, 2);
}

TEST_F(GridClipTest, BackwardColumnSearchReachesTheHeaderColumnButRowSearchStopsAtOne) {
    // Whole columns: every row, the header row too, lies in the block.
    Grid().SelectBlock(1, -1, 1, -1);
    EXPECT_TRUE(Grid().IsRowSelected(0));
    int row = 1;
    // Row 0 lies in the block, but the backward step does not go below row 1; the column step
    // further down does reach 0.
    EXPECT_FALSE(Grid().GetPrevSelectedRow(&row));
    EXPECT_EQ(row, 1);

    // Whole rows: every column, the header column too.
    Grid().SelectRow(2);
    int col = 1;
    ASSERT_TRUE(Grid().GetPrevSelectedCol(&col));
    EXPECT_EQ(col, 0);
    col = 3;
    ASSERT_TRUE(Grid().GetPrevSelectedCol(&col));
    EXPECT_EQ(col, 2);

    // This block starts in the header column. Stepping back from 1 finds 0, while the search for
    // the first column begins at 1 and does not report the header.
    Grid().SelectBlock(0, 1, 2, 2);
    col = 1;
    ASSERT_TRUE(Grid().GetPrevSelectedCol(&col));
    EXPECT_EQ(col, 0);
    ASSERT_TRUE(Grid().GetFirstSelectedCol(&col));
    EXPECT_EQ(col, 1);
    ASSERT_TRUE(Grid().GetLastSelectedCol(&col));
    EXPECT_EQ(col, 2);
    EXPECT_FALSE(Grid().GetNextSelectedCol(&col));
}

// CheckCellText for each cell type, and what SetCellTextChecked stores.
struct CheckCase {
    const char* name;
    int type;
    const char* text;
    bool valid;
    const char* stored; // the cell text afterwards (null: unchanged)
};

class GridCheckTextTest : public GridClipTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(GridCheckTextTest, ChecksAndStoresByCellType) {
    const CheckCase& c = GetParam();
    Grid().SetCellType(1, 1, c.type);
    // Gives the cell the bounds the rows are written for: five characters, -50 to 50, -2.5 to 2.5
    // with two decimals, or two list items. Check boxes and buttons need none.
    switch (c.type) {
    case kSheetText:
        Grid().SetCellLimits(1, 1, 0, 5);
        break;
    case kSheetInteger:
        Grid().SetCellLimits(1, 1, -50, 50);
        break;
    case kSheetFloat:
        Grid().SetCellFloatRange(1, 1, -2.5f, 2.5f);
        Grid().SetCellDecimals(1, 1, 2);
        break;
    case kSheetComboBox:
        Grid().AddCellComboItem(1, 1, "Steel");
        Grid().AddCellComboItem(1, 1, "Glass");
        break;
    default:
        break;
    }
    Grid().SetCellText(1, 1, c.type == kSheetCheckBox ? "0" : "");
    const CString before = Grid().GetCellText(1, 1);
    host->notes.clear();
    EXPECT_EQ(Grid().CheckCellText(1, 1, c.text), c.valid);
    Grid().SetCellTextChecked(1, 1, c.text);
    EXPECT_EQ(Grid().GetCellText(1, 1), c.stored ? CString(c.stored) : before);
    const bool notified = c.stored && c.type != kSheetButton;
    EXPECT_EQ(host->Of(kSheetNotifyChange).size(), notified ? 1u : 0u);
    EXPECT_TRUE(host->Of(kSheetNotifyButton).empty()); // check boxes are set quietly
}

// Some rows are valid but stored in another form: 12.7 is cut to 12, a trailing carriage return is
// dropped, and 2.5 gets the cell's two decimals as 2.50. List items must match by letter case, so
// glass is refused although Glass is an item.
const CheckCase kCheckCases[] = {
    {"text_at_maximum_length", kSheetText, "abcde", true, "abcde"},
    {"text_too_long", kSheetText, "abcdef", false, nullptr},
    // Five characters, ten bytes: the maximum counts characters.
    {"accented_text_at_maximum_length", kSheetText, "\u00E4\u00F6\u00FC\u00DF\u00E9", true,
     "\u00E4\u00F6\u00FC\u00DF\u00E9"},
    {"accented_text_too_long", kSheetText, "\u00E4\u00F6\u00FC\u00DF\u00E9\u00E8", false, nullptr},
    // Letters the files cannot keep (Cyrillic) are refused, as in a text field.
    {"text_outside_the_files_code_page", kSheetText, "\u041A\u0438\u0457\u0432", false, nullptr},
    {"integer", kSheetInteger, "-12", true, "-12"},
    {"integer_with_carriage_return", kSheetInteger, "12\r", true, "12"},
    {"integer_fraction_cut", kSheetInteger, "12.7", true, "12"},
    {"integer_out_of_range", kSheetInteger, "51", false, nullptr},
    {"integer_overflow", kSheetInteger, "99999999999999999999", false, nullptr},
    {"integer_not_a_number", kSheetInteger, "1e2", false, nullptr},
    {"float_at_bound", kSheetFloat, "2.5", true, "2.50"},
    {"float_beyond_bound", kSheetFloat, "2.51", false, nullptr},
    {"check_one", kSheetCheckBox, "1", true, "1"},
    {"check_two", kSheetCheckBox, "2", false, nullptr},
    {"combo_exact_item", kSheetComboBox, "Glass", true, "Glass"},
    {"combo_other_case", kSheetComboBox, "glass", false, nullptr},
    {"button_always_valid", kSheetButton, "anything", true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Controls, GridCheckTextTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
