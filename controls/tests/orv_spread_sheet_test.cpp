// The spreadsheet grid: set-up, cell types and locks, sizes and zoom,
// formats of added rows and columns, item data that follows deleted and
// exchanged rows, and the notifications an observer receives for clicks,
// changes, check boxes, leaving a cell and keys, driven as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/control_kind.h"
#include "controls/orv_spread_sheet.h"
#include "controls/tests/grid_host.h"
#include "platform/dc.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"

using orv::testing::BeepCount;
using orv::testing::ClickCell;
using orv::testing::PressKey;
using orv::testing::ProcessEvents;
using orv::testing::TypeText;

namespace {

// Values wider than 32 bits, as object pointers are here.
constexpr SheetItemValue kWideA = 0x0000'7FF0'1234'5678ull;
// The three values share their upper half and differ in the last byte alone. A store that cut them
// to 32 bits would return 0x12345690 here, and the comparison with the full value would fail.
constexpr SheetItemValue kWideB = 0x0000'7FF0'1234'5690ull;
constexpr SheetItemValue kWideC = 0x0000'7FF0'1234'56A8ull;
// Sizes compare exactly up to the rounding of the zoom factors.
constexpr double kSizeTolerance = 1e-9;

// ---- Set-up -----------------------------------------------------------------------

TEST_F(GridTest, InitializeRefusesModesOutsideRangeButSetsUpTheRest) {
    // A refused selection mode shows in the result 0, but the rows, the cell locks and a selection
    // option are set all the same. The second opening refuses the operation mode instead, and
    // still applies selection mode 1 as option 2.
    Open(3, 2, 1, 1, /*selectionMode*/ 4);
    EXPECT_EQ(initResult, 0);
    EXPECT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(Grid().GetLong(sheet::kSelectOptions), 15);
    EXPECT_EQ(Grid().GetCellLock(3, 2), kSheetEditable);

    Open(3, 2, 1, 1, 1, /*operationMode*/ -1);
    EXPECT_EQ(initResult, 0);
    EXPECT_EQ(Grid().GetLong(sheet::kSelectOptions), 2);

    // Both modes are in range here, so the result turns to 1 and selection mode 2 gives option 1.
    Open(3, 2, 1, 1, 2, 3);
    EXPECT_EQ(initResult, 1);
    EXPECT_EQ(Grid().GetLong(sheet::kSelectOptions), 1);
}

TEST_F(GridTest, ControlKindsTellTheGridFromTheBareControl) {
    Open(2, 2);
    EXPECT_EQ(GetControlKind(&Grid()), kOrvSpreadSheet);
    CSpreadSheet bare;
    ASSERT_TRUE(bare.Create(WS_VISIBLE, CRect(0, 0, 100, 80), host.get(), 1020));
    EXPECT_EQ(GetControlKind(&bare), kFrameworkSpreadSheet);
    EXPECT_TRUE(HasWindowClass(&bare, kSpreadSheetClass));
}

TEST_F(GridTest, GridWithoutRowsHasNoActiveCellAndTakesNoCellType) {
    Open(3, 0);
    EXPECT_EQ(Grid().GetActiveCol(), 0);
    EXPECT_EQ(Grid().GetActiveRow(), 0);
    Grid().SetColCellType(2, kSheetInteger); // recorded in the format only
    // The first row added takes up the format recorded for column 2 and becomes the active row.
    Grid().AddRow();
    EXPECT_EQ(Grid().GetCellType(2, 1), kSheetInteger);
    EXPECT_EQ(Grid().GetActiveRow(), 1);
}

TEST_F(GridTest, CellTypeChangeWithColumnZeroChangesNothing) {
    Open(3, 4);
    Grid().SetCellType(2, 3, kSheetCheckBox);
    // A header cell, in column 0 or row 0, ignores a type change. The check box set before in the
    // same row shows that the call does not reach the row's other cells either.
    Grid().SetCellType(0, 3, kSheetInteger);
    EXPECT_EQ(Grid().GetCellType(0, 3), kSheetText);
    EXPECT_EQ(Grid().GetCellType(2, 3), kSheetCheckBox);
    Grid().SetCellType(2, 0, kSheetInteger);
    EXPECT_EQ(Grid().GetCellType(2, 0), kSheetText);
}

TEST_F(GridTest, EveryCellTypeReadsBack) {
    Open(6, 1);
    for (int type = kSheetText; type <= kSheetButton; ++type) {
        // Type plus one is the column, so each type gets its own cell; this needs the type
        // constants to lie between 0 and 5, to fit columns 1 to 6.
        Grid().SetCellType(type + 1, 1, type);
        EXPECT_EQ(Grid().GetCellType(type + 1, 1), type) << type;
    }
}

struct LockCase {
    const char* name;
    int type;
    int mode;
    int textColorKind; // -1: none set
    int expected;
};

class GridLockTest : public GridTest, public ::testing::WithParamInterface<LockCase> {};

// The mode read back can differ from the one set. A locked cell given text colour 1 or 2 reads as
// 2, the grey mode; a button set to editable reads as 1; and mode 7 is ignored, so the cell stays
// at 0.
TEST_P(GridLockTest, LockModeReadsBack) {
    const LockCase& c = GetParam();
    Open(2, 2);
    Grid().SetCellType(1, 1, c.type);
    Grid().SetCellLock(1, 1, c.mode);
    if (c.textColorKind >= 0)
        Grid().SetCellTextColor(1, 1, c.textColorKind);
    EXPECT_EQ(Grid().GetCellLock(1, 1), c.expected);
}

const LockCase kLockCases[] = {
    {"editable", kSheetText, kSheetEditable, -1, 0},
    {"locked", kSheetText, kSheetLocked, -1, 1},
    {"locked_grey", kSheetInteger, kSheetLockedGrey, -1, 2},
    {"locked_blue_text_reads_grey", kSheetText, kSheetLocked, 1, 2},
    {"locked_red_text_reads_grey", kSheetFloat, kSheetLocked, 2, 2},
    {"editable_blue_text_stays_editable", kSheetText, kSheetEditable, 1, 0},
    {"unknown_mode_changes_nothing", kSheetText, 7, -1, 0},
    {"button_counts_as_locked", kSheetButton, kSheetEditable, -1, 1},
};

INSTANTIATE_TEST_SUITE_P(Controls, GridLockTest, ::testing::ValuesIn(kLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, LockedCellsInADialogGetTheButtonFaceColour) {
    Open(2, 2);
    Grid().SetCellLock(1, 1, kSheetLockedGrey);
    // GetLong names no cell and reads the active one, so the cell to be examined is made active
    // first. The decimals and the button colour are read the same way elsewhere.
    Grid().SetActiveCell(1, 1);
    EXPECT_EQ(static_cast<COLORREF>(Grid().GetLong(sheet::kBackColor)), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(static_cast<COLORREF>(Grid().GetLong(sheet::kForeColor)),
              GetSysColor(COLOR_GRAYTEXT));
}

// ---- Sizes and zoom ---------------------------------------------------------------

TEST_F(GridTest, HeaderRowHeightIsOneAndAQuarterUnits) {
    Open(2, 2);
    // Row 1 still has its opening height of one unit, which serves as the measure: the header row
    // set to 2 must read 2 × 1.25 = 2.5 units, while row 2 set to 3 reads plain 3.
    const double unit = Grid().GetProperty(sheet::kRowHeight, 1).AsDouble();
    EXPECT_NEAR(Grid().GetProperty(sheet::kRowHeight, 0).AsDouble(), 1.25 * unit, kSizeTolerance);
    Grid().SetRowHeight(0, 2);
    EXPECT_NEAR(Grid().GetProperty(sheet::kRowHeight, 0).AsDouble(), 2.5 * unit, kSizeTolerance);
    Grid().SetRowHeight(2, 3);
    EXPECT_NEAR(Grid().GetProperty(sheet::kRowHeight, 2).AsDouble(), 3.0 * unit, kSizeTolerance);
}

TEST_F(GridTest, ZoomScalesSizesAndFontAndComesBack) {
    Open(3, 2);
    Grid().SetColWidth(2, 7);
    const double width2 = Grid().GetProperty(sheet::kColWidth, 2).AsDouble();
    const double height1 = Grid().GetProperty(sheet::kRowHeight, 1).AsDouble();
    const double font = Grid().GetDouble(sheet::kFontSize);

    Grid().SetZoom(2);
    // Level 2 stands for a factor of 1.44, which is 1.2 × 1.2, applied alike to column widths, row
    // heights and the font. The sizes are compared with values read before the zoom, so the test
    // does not depend on the units.
    EXPECT_NEAR(Grid().GetProperty(sheet::kColWidth, 2).AsDouble(), width2 * 1.44, 1e-6);
    EXPECT_NEAR(Grid().GetProperty(sheet::kRowHeight, 1).AsDouble(), height1 * 1.44, 1e-6);
    EXPECT_NEAR(Grid().GetDouble(sheet::kFontSize), font * 1.44, 1e-6);
    Grid().SetZoom(2); // the current level rewrites the sizes unchanged
    EXPECT_NEAR(Grid().GetProperty(sheet::kColWidth, 2).AsDouble(), width2 * 1.44, 1e-6);

    Grid().SetZoom(0);
    EXPECT_NEAR(Grid().GetProperty(sheet::kColWidth, 2).AsDouble(), width2, 1e-6);
    EXPECT_NEAR(Grid().GetProperty(sheet::kRowHeight, 1).AsDouble(), height1, 1e-6);
    EXPECT_NEAR(Grid().GetDouble(sheet::kFontSize), font, 1e-6);
}

TEST_F(GridTest, ColumnWidthIsNotScaledByTheZoom) {
    Open(3, 2);
    // The width unit is a quarter of the header column's first width.
    const double headerWidth = Grid().GetProperty(sheet::kColWidth, 0).AsDouble();
    Grid().SetZoom(2);
    // Four units of a quarter header width make one header width. The header width was read before
    // the zoom, so a width scaled on setting would come out 1.44 times too large.
    Grid().SetColWidth(1, 4);
    EXPECT_NEAR(Grid().GetProperty(sheet::kColWidth, 1).AsDouble(), headerWidth, kSizeTolerance);
}

// ---- Formats of added rows and columns ----------------------------------------------

TEST_F(GridTest, AddRowGivesEachCellItsColumnFormat) {
    // Opened without rows, so the formats below have no data cells to act on and can reach the
    // rows only by being recorded and then applied when a row is added.
    Open(5, 0);
    Grid().SetColCellType(1, kSheetInteger);
    Grid().SetColLimits(1, 5, 50);
    Grid().SetColLock(1, kSheetLockedGrey);
    Grid().SetColCellType(2, kSheetFloat);
    Grid().SetColFloatRange(2, 0.5f, 2.5f);
    Grid().SetColDecimals(2, 3);
    Grid().SetColCellType(3, kSheetCheckBox);
    Grid().SetColCellType(4, kSheetText);
    Grid().SetColLimits(4, 0, 8);
    Grid().SetColCellType(5, kSheetButton);
    Grid().SetSheetTextColor(2); // red everywhere

    // Two rows, to show that a column's format serves again for later rows and is not used up by
    // the first.
    Grid().AddRow();
    Grid().AddRow();
    ASSERT_EQ(Grid().GetRowCount(), 2);
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Grid().GetCellText(0, row), std::to_string(row));
        EXPECT_EQ(Grid().GetCellType(1, row), kSheetInteger);
        EXPECT_EQ(Grid().GetCellMin(1, row), 5);
        EXPECT_EQ(Grid().GetCellMax(1, row), 50);
        EXPECT_EQ(Grid().GetCellLock(1, row), kSheetLockedGrey);
        EXPECT_EQ(Grid().GetCellType(2, row), kSheetFloat);
        EXPECT_FLOAT_EQ(Grid().GetCellFloatMin(2, row), 0.5f);
        EXPECT_FLOAT_EQ(Grid().GetCellFloatMax(2, row), 2.5f);
        Grid().SetActiveCell(2, row);
        EXPECT_EQ(Grid().GetLong(sheet::kDecimals), 3);
        EXPECT_EQ(static_cast<COLORREF>(Grid().GetLong(sheet::kForeColor)), RGB(255, 0, 0));
        EXPECT_EQ(Grid().GetCellType(3, row), kSheetCheckBox);
        EXPECT_EQ(Grid().GetCellMax(4, row), 8);
        EXPECT_EQ(Grid().GetCellType(5, row), kSheetButton);
        Grid().SetActiveCell(5, row);
        EXPECT_EQ(static_cast<COLORREF>(Grid().GetLong(sheet::kButtonColor)), RGB(255, 0, 0));
    }
    EXPECT_EQ(Grid().GetActiveRow(), 2);
}

TEST_F(GridTest, ColumnComboFormatGivesNewRowsItsItemsWithTheirValues) {
    Open(3, 0);
    Grid().SetColCellType(2, kSheetComboBox);
    Grid().AddColComboItem(2, "first", kWideA);
    Grid().AddColComboItem(2, "second", kWideB);
    Grid().AddColComboItem(2, "third", kWideC);
    Grid().AddRow();
    EXPECT_EQ(Grid().GetCellType(2, 1), kSheetComboBox);
    // Items are counted from 0 and matched by letter case: third is at 2, and Third is not found
    // and gives -1.
    EXPECT_EQ(Grid().FindCellComboItem(2, 1, "third"), 2);
    EXPECT_EQ(Grid().FindCellComboItem(2, 1, "Third"), -1);
    // The cell is set by index, by value and by text in turn. Reading value and text after the
    // index, and the index after the value, shows that the three stay paired.
    Grid().SetCellComboIndex(2, 1, 1);
    EXPECT_EQ(Grid().GetCellComboData(2, 1), kWideB);
    EXPECT_EQ(Grid().GetCellComboText(2, 1), "second");
    Grid().SetCellComboByData(2, 1, kWideC);
    EXPECT_EQ(Grid().GetCellComboIndex(2, 1), 2);
    Grid().SetCellComboText(2, 1, "first");
    EXPECT_EQ(Grid().GetCellText(2, 1), "first");

    // An emptied column list gives later rows no items and drops the values.
    Grid().ClearColComboList(2);
    // Row 1, added before the list was emptied, loses its items as well, not just rows added
    // later.
    EXPECT_EQ(Grid().FindCellComboItem(2, 1, "first"), -1);
    EXPECT_EQ(Grid().GetCellComboData(2, 1), 0u);
    Grid().AddRow();
    EXPECT_EQ(Grid().FindCellComboItem(2, 2, "first"), -1);
}

TEST_F(GridTest, AddColGivesEachCellItsRowFormat) {
    // The mirror case: without columns the row formats are recorded, and AddCol applies them to
    // its new cells.
    Open(0, 2);
    Grid().SetRowCellType(1, kSheetInteger);
    Grid().SetRowLimits(1, 0, 9);
    Grid().SetRowLock(2, kSheetLocked);
    Grid().AddRowComboItem(2, "unused"); // row 2 is text: the item list stays unused
    Grid().AddCol();
    EXPECT_EQ(Grid().GetCellType(1, 1), kSheetInteger);
    EXPECT_EQ(Grid().GetCellMax(1, 1), 9);
    EXPECT_EQ(Grid().GetCellLock(1, 2), kSheetLocked);
    Grid().AddCol();
    EXPECT_EQ(Grid().GetActiveCol(), 2);
}

// ---- Item data follows rows --------------------------------------------------------

class GridRowsTest : public GridTest {
protected:
    // Four rows: a combo in column 1 (items A, B), a label in column 2, and a
    // row value per row; row r selects item (r % 2).
    void SetUp() override {
        Open(2, 0);
        Grid().SetColCellType(1, kSheetComboBox);
        Grid().AddColComboItem(1, "A", kWideA);
        Grid().AddColComboItem(1, "B", kWideB);
        for (int row = 1; row <= 4; ++row) {
            Grid().AddRow();
            // Odd rows select B and even rows A, so neighbouring rows differ and a value left
            // behind in the wrong row shows.
            Grid().SetCellComboIndex(1, row, row % 2);
            Grid().SetCellText(2, row, "row " + std::to_string(row));
            // The address of an int of the fixture serves as the row's value: a real pointer,
            // different for each row, that stays the same for the whole test.
            Grid().SetRowItemData(row, reinterpret_cast<SheetItemValue>(&m_objects[row]));
        }
    }

    // Takes the row number from the set-up, not the present one: after row 2 is deleted, Object(3)
    // is the value expected in row 2.
    SheetItemValue Object(int formerRow) const {
        return reinterpret_cast<SheetItemValue>(&m_objects[formerRow]);
    }

private:
    // Five elements, so that row numbers 1 to 4 index it directly and element 0 stays unused. Just
    // the addresses matter; the ints are not read.
    int m_objects[5] = {};
};

TEST_F(GridRowsTest, DeleteRowMovesLaterRowsDataUp) {
    Grid().DeleteRow(2);
    ASSERT_EQ(Grid().GetRowCount(), 3);
    // Indexed by the new row number, with an unused 0 in front: the present row 2 was row 3, and
    // row 3 was row 4.
    const int formerRows[] = {0, 1, 3, 4};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const int former = formerRows[row];
        EXPECT_EQ(Grid().GetCellText(2, row), "row " + std::to_string(former));
        EXPECT_EQ(Grid().GetRowItemData(row), Object(former));
        // Former row 3 had item B and former row 4 item A, so the item values must have moved up
        // with the texts and not stayed with the row numbers.
        EXPECT_EQ(Grid().GetCellComboData(1, row), former % 2 ? kWideB : kWideA);
    }
    EXPECT_EQ(Grid().GetRowItemData(4), 0u);
    // The row formats shrank with the rows: a new row still gets the combo.
    Grid().AddRow();
    EXPECT_EQ(Grid().FindCellComboItem(1, 4, "B"), 1);
    EXPECT_EQ(Grid().GetRowItemData(4), 0u);
}

TEST_F(GridRowsTest, SwapRowsExchangesDataAndItemData) {
    Grid().SwapRows(1, 4);
    EXPECT_EQ(Grid().GetCellText(2, 1), "row 4");
    EXPECT_EQ(Grid().GetCellText(2, 4), "row 1");
    EXPECT_EQ(Grid().GetRowItemData(1), Object(4));
    EXPECT_EQ(Grid().GetRowItemData(4), Object(1));
    EXPECT_EQ(Grid().GetCellComboData(1, 1), kWideA); // former row 4 selected item 0
    EXPECT_EQ(Grid().GetCellComboData(1, 4), kWideB);
    Grid().SetCellComboByData(1, 4, kWideA);
    EXPECT_EQ(Grid().GetCellComboIndex(1, 4), 0);
    // The row headers keep their numbers.
    EXPECT_EQ(Grid().GetCellText(0, 1), "1");
}

// The row-number column numbers the rows the grid opens with as AddRow
// numbers added ones; a deleted row's followers take their new numbers,
// while a header text of the caller's own stays; a grid without the
// column writes no numbers.
TEST_F(GridTest, RowNumbersForOpeningAddedAndMovedRows) {
    const auto headers = [this] {
        std::vector<std::string> texts;
        for (int row = 1; row <= Grid().GetRowCount(); ++row)
            texts.push_back(std::string(Grid().GetCellText(0, row)));
        return texts;
    };
    Open(2, 3);
    EXPECT_EQ(headers(), (std::vector<std::string>{"1", "2", "3"}));
    Grid().AddRow();
    EXPECT_EQ(headers(), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The caller's text moves up with its row, while the rows after it are renumbered: Sum, 3, 4
    // becomes Sum, 2, 3.
    Grid().SetCellText(0, 2, "Sum");
    Grid().DeleteRow(1);
    EXPECT_EQ(headers(), (std::vector<std::string>{"Sum", "2", "3"}));
    // The rows change places but their headers 2 and 3 do not, because a number belongs to the
    // position.
    Grid().SwapRows(2, 3);
    EXPECT_EQ(headers(), (std::vector<std::string>{"Sum", "2", "3"}));
    Open(2, 2, 1, 0);
    EXPECT_EQ(headers(), (std::vector<std::string>{"", ""}));
}

TEST_F(GridRowsTest, DeleteAllRowsDropsEveryRowValue) {
    Grid().DeleteAllRows();
    EXPECT_EQ(Grid().GetRowCount(), 0);
    EXPECT_EQ(Grid().GetActiveRow(), 0);
    // The new row 1 takes the number of a deleted row: its row value and combo value must be 0,
    // yet the column's item A is found at 0, as the column format outlives the rows.
    Grid().AddRow();
    EXPECT_EQ(Grid().GetRowItemData(1), 0u);
    EXPECT_EQ(Grid().GetCellComboData(1, 1), 0u);
    EXPECT_EQ(Grid().FindCellComboItem(1, 1, "A"), 0);
}

TEST_F(GridTest, DeleteColMovesLaterColumnsItemDataLeft) {
    Open(3, 1);
    for (int col = 2; col <= 3; ++col) {
        Grid().SetCellType(col, 1, kSheetComboBox);
        Grid().AddCellComboItem(col, 1, "x", col == 2 ? kWideA : kWideB);
        Grid().SetCellComboIndex(col, 1, 0);
    }
    Grid().DeleteCol(2);
    EXPECT_EQ(Grid().GetCellComboData(2, 1), kWideB);
    EXPECT_EQ(Grid().GetCellComboData(3, 1), 0u);
}

// ---- Notifications from user input ------------------------------------------------

TEST_F(GridTest, ClickNotifiesLeaveThenClickThenSelect) {
    Open(4, 4);
    ASSERT_TRUE(ClickCell(&Grid(), 3, 2));
    // The leave note names the cell being left, 1, 1, where the grid opens, and comes before the
    // click on the new cell. The whole list is compared, so a change of order fails the test.
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifyLeaveCell, 1, 1},
                                              {kSheetNotifyClick, 3, 2},
                                              {kSheetNotifySelect, 3, 2}}));
    EXPECT_EQ(host->wrongSubject, 0);
    EXPECT_EQ(Grid().GetActiveCol(), 3);
    EXPECT_EQ(Grid().GetActiveRow(), 2);

    host->notes.clear();
    // The cell is already active, so no leave note comes; the double click is reported after a
    // click and a selection.
    ASSERT_TRUE(orv::testing::DoubleClickCell(&Grid(), 3, 2));
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifyClick, 3, 2},
                                              {kSheetNotifySelect, 3, 2},
                                              {kSheetNotifyDoubleClick, 3, 2}}));
}

TEST_F(GridTest, DoubleClickOnAHeaderNotifiesItsColumnZeroOrRowZero) {
    Open(4, 4);
    host->notes.clear();
    ASSERT_TRUE(orv::testing::DoubleClickCell(&Grid(), 0, 2));
    ASSERT_FALSE(host->notes.empty());
    EXPECT_EQ(host->notes.back(), (Note{kSheetNotifyDoubleClick, 0, 2})) << "a row header";
    host->notes.clear();
    ASSERT_TRUE(orv::testing::DoubleClickCell(&Grid(), 3, 0));
    ASSERT_FALSE(host->notes.empty());
    EXPECT_EQ(host->notes.back(), (Note{kSheetNotifyDoubleClick, 3, 0})) << "a column header";
}

// A click on a header is a click on its cell of row 0 or column 0, reported
// before the whole column or row it selects.
struct HeaderClickCase {
    const char* name;
    int col, row;
    // The selected block's corners as the selection reports its first cell.
    Note select;
};

const HeaderClickCase kHeaderClicks[] = {
    {"ColumnHeader", 3, 0, {kSheetNotifySelect, 3, -1}},
    {"RowHeader", 0, 2, {kSheetNotifySelect, -1, 2}},
};

class GridHeaderClick : public GridTest, public ::testing::WithParamInterface<HeaderClickCase> {};

TEST_P(GridHeaderClick, NotifiesAClickOnTheHeaderCellThenTheSelection) {
    const HeaderClickCase& c = GetParam();
    Open(4, 4);
    ASSERT_TRUE(ClickCell(&Grid(), c.col, c.row));
    // Guards the indexing below. For column header 3 the order is click 3, 0, then selection 3, 0
    // of the header cell, and at the end 3, -1 for the whole column.
    ASSERT_GE(host->notes.size(), 3u);
    EXPECT_EQ(host->notes[0], (Note{kSheetNotifyClick, c.col, c.row}));
    EXPECT_EQ(host->notes[1], (Note{kSheetNotifySelect, c.col, c.row}));
    EXPECT_EQ(host->notes.back(), c.select);
    if (c.row == 0)
        EXPECT_TRUE(Grid().IsColSelected(c.col));
    else
        EXPECT_TRUE(Grid().IsRowSelected(c.row));
}

INSTANTIATE_TEST_SUITE_P(Headers, GridHeaderClick, ::testing::ValuesIn(kHeaderClicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, TypedValueNotifiesChangeAndMarksTheRow) {
    Open(3, 3);
    Grid().SetColCellType(2, kSheetInteger);
    Grid().SetColLimits(2, 0, 100);
    ASSERT_TRUE(ClickCell(&Grid(), 2, 1));
    host->notes.clear();
    TypeText("42");
    EXPECT_TRUE(orv::testing::IsEditingCell(&Grid()));
    PressKey(VK_RETURN);
    EXPECT_FALSE(orv::testing::IsEditingCell(&Grid()));
    // Just the first digit is reported as a key: it opens the editor, and neither the 2 nor the
    // press of Return in it gives a note. Return ends the edit, so the change comes next, followed
    // by the release of Return, which the grid reports again.
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifyKeyDown, '4', 0},
                                              {kSheetNotifyChange, 2, 1},
                                              {kSheetNotifyKeyUp, VK_RETURN, 0}}));
    EXPECT_EQ(Grid().GetCellLong(2, 1), 42);
    // The mark belongs to the row, is set by the change and stays until the caller clears it with
    // SetRowChanged.
    EXPECT_TRUE(Grid().IsRowChanged(1));
    EXPECT_FALSE(Grid().IsRowChanged(2));
    Grid().SetRowChanged(1, false);
    EXPECT_FALSE(Grid().IsRowChanged(1));
}

TEST_F(GridTest, CheckBoxNotifiesUnlessSetQuietly) {
    Open(3, 2);
    Grid().SetColCellType(3, kSheetCheckBox);
    Grid().SetCellCheck(3, 1, true);
    // A check set from code is reported like a user's click; SetCellCheckQuiet is the way to avoid
    // that.
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifyButton, 3, 1}}));
    EXPECT_TRUE(Grid().GetCellCheck(3, 1));

    host->notes.clear();
    Grid().SetCellCheckQuiet(3, 1, false);
    EXPECT_TRUE(host->notes.empty());
    EXPECT_FALSE(Grid().GetCellCheck(3, 1));

    // The next user click is reported again.
    Grid().SetActiveCell(3, 1);
    // The cell is already active, so the click brings no leave note; the button note follows click
    // and selection, and the row is marked as changed.
    ASSERT_TRUE(ClickCell(&Grid(), 3, 1));
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifyClick, 3, 1},
                                              {kSheetNotifySelect, 3, 1},
                                              {kSheetNotifyButton, 3, 1}}));
    EXPECT_TRUE(Grid().GetCellCheck(3, 1));
    EXPECT_TRUE(Grid().IsRowChanged(1));
}

TEST_F(GridTest, QuietCheckOnAnotherCellTypeDoesNotSwallowTheNextClick) {
    Open(3, 2);
    Grid().SetCellType(3, 1, kSheetCheckBox);
    Grid().SetCellCheckQuiet(2, 1, true); // a text cell raises no event to swallow
    Grid().SetActiveCell(3, 1);
    // If the quiet call on the text cell had left a pending suppression, this click's button note
    // would be missing.
    ASSERT_TRUE(ClickCell(&Grid(), 3, 1));
    EXPECT_EQ(host->Of(kSheetNotifyButton), (std::vector<Note>{{kSheetNotifyButton, 3, 1}}));
}

TEST_F(GridTest, ButtonCellNotifiesOnSpace) {
    Open(3, 2);
    Grid().SetCellType(2, 2, kSheetButton);
    Grid().SetCellText(2, 2, "Details");
    EXPECT_EQ(Grid().GetCellText(2, 2), "Details");
    Grid().SetActiveCell(2, 2);
    // Space works the button from the keyboard while its cell is active; it must not open the
    // editor, though typing into a number cell starts an edit.
    PressKey(VK_SPACE);
    EXPECT_EQ(host->Of(kSheetNotifyButton), (std::vector<Note>{{kSheetNotifyButton, 2, 2}}));
    EXPECT_FALSE(orv::testing::IsEditingCell(&Grid()));
}

TEST_F(GridTest, ComboChoiceNotifiesChange) {
    Open(2, 2);
    Grid().SetColCellType(1, kSheetComboBox);
    Grid().AddColComboItem(1, "red", kWideA);
    Grid().AddColComboItem(1, "green", kWideB);
    Grid().SetActiveCell(1, 2);
    std::vector<std::string> shown;
    // Queued before the key that opens the list, so that it runs while the list is open. It stores
    // the texts first, because choosing an item closes the list.
    orv::testing::PostTask([&shown] {
        shown = orv::testing::OpenPopupTexts();
        // ChoosePopupItem counts from 1: 2 picks green, whose value kWideB is then expected in the
        // cell.
        orv::testing::ChoosePopupItem(2);
    });
    PressKey(VK_RETURN); // opens the list of a combo cell
    EXPECT_EQ(shown, (std::vector<std::string>{"red", "green"}));
    EXPECT_EQ(host->Of(kSheetNotifyChange), (std::vector<Note>{{kSheetNotifyChange, 1, 2}}));
    EXPECT_EQ(Grid().GetCellComboData(1, 2), kWideB);
}

// The list of a combo cell opens on the cell's item, so that the arrows go
// on from it: with R2 in the cell, Alt+Down, Down and Return choose R3
// (the list's first item, C1, when it opened on none).
TEST_F(GridTest, ComboListOpensOnTheCellsItem) {
    Open(2, 2);
    Grid().SetColCellType(1, kSheetComboBox);
    for (const char* item : {"C1", "C2", "R1", "R2", "R3"})
        Grid().AddColComboItem(1, item);
    Grid().SetCellComboText(1, 2, "R2");
    Grid().SetActiveCell(1, 2);
    orv::testing::PostTask([this] {
        // The picture has to be taken before the keys, since Return closes the list.
        orv::testing::SaveWindowWithPopupImage(
            host.get(),
            (std::filesystem::path(ORV_SCREENSHOT_DIR) / "grid_combo_opened.png").string());
        orv::testing::KeyClick(VK_DOWN);
        orv::testing::KeyClick(VK_RETURN);
    });
    orv::testing::KeyClick(VK_DOWN, false, false, true);
    EXPECT_EQ(Grid().GetCellComboText(1, 2), "R3");
}

// A column added, widened and made active (as a new road scheme's column
// is) comes wholly into view, not only as far as its first width reached.
TEST_F(GridTest, ACellMadeActiveInAnAddedColumnComesWhollyIntoView) {
    Open(2, 3);
    for (int col = 1; col <= 2; ++col)
        Grid().SetColWidth(col, 20);
    for (int added = 3; added <= 6; ++added) {
        // With drawing off, adding, widening and activating reach the view as one step; events are
        // then processed before the position is checked.
        Grid().SetRedraw(false);
        Grid().AddCol();
        Grid().SetColWidth(added, 20);
        Grid().SetActiveCell(added, 2);
        Grid().SetRedraw(true);
        ProcessEvents();
        EXPECT_TRUE(orv::testing::CellWhollyInView(&Grid(), added, 2)) << "column " << added;
    }
    host->UpdateWindow();
    EXPECT_TRUE(orv::testing::SaveWindowImage(
        host.get(),
        (std::filesystem::path(ORV_SCREENSHOT_DIR) / "grid_added_column.png").string()));
    // Column 1 must have scrolled out by now; otherwise six columns would fit and the checks in
    // the loop would prove nothing.
    EXPECT_FALSE(orv::testing::CellInView(&Grid(), 1, 2)) << "the grid is narrower than six";
}

// An integer cell with bounds, or a float cell with bounds and decimals.
void SetNumberCell(COrvSpreadSheet& grid, int col, int row, int type, double min, double max,
                   int decimals) {
    // The type comes first and the bounds for that type after it. An integer cell has its bounds
    // cut to whole numbers and ignores decimals; a type other than kSheetInteger takes the float
    // path.
    grid.SetCellType(col, row, type);
    if (type == kSheetInteger) {
        grid.SetCellLimits(col, row, static_cast<int>(min), static_cast<int>(max));
    } else {
        grid.SetCellFloatRange(col, row, static_cast<float>(min), static_cast<float>(max));
        grid.SetCellDecimals(col, row, decimals);
    }
}

// Leaving a cell: non-negative values below the minimum and negative values
// above the maximum are written back to the bound, with a beep, and the cell
// stays active; everything else is accepted and reported with code 5.
struct LeaveCase {
    const char* name;
    int type;
    double min, max;
    int lock;
    const char* value;
    const char* expectedText;
    bool refused;
};

class GridLeaveTest : public GridTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GridLeaveTest, LeaveCheckClampsOrAccepts) {
    const LeaveCase& c = GetParam();
    Open(3, 3);
    // Eight decimals keep 0.49999995 from being rounded in the cell, and make a bound written back
    // read 0.50000000.
    SetNumberCell(Grid(), 2, 1, c.type, c.min, c.max, 8);
    Grid().SetCellLock(2, 1, c.lock);
    Grid().SetActiveCell(2, 1);
    // Stored directly instead of typed, so the value first meets the bounds when the cell is left.
    Grid().SetCellText(2, 1, c.value);
    const int beeps = BeepCount();
    // Down tries to leave for row 2. With 5 in a cell of 10 to 100 the text becomes 10, one beep
    // sounds, row 1 stays active and no leave note is sent; 150 is accepted, and the note names
    // the cell left, 2, 1.
    PressKey(VK_DOWN);
    EXPECT_EQ(Grid().GetCellText(2, 1), c.expectedText);
    EXPECT_EQ(BeepCount() - beeps, c.refused ? 1 : 0);
    EXPECT_EQ(Grid().GetActiveRow(), c.refused ? 1 : 2);
    const std::vector<Note> accepted = {{kSheetNotifyLeaveCell, 2, 1}};
    EXPECT_EQ(host->Of(kSheetNotifyLeaveCell), c.refused ? std::vector<Note>() : accepted);
}

// The float rows fix the tolerance from both sides: 0.49999995 lies 0.00000005 below the minimum
// 0.5 and passes, 0.49 is 0.01 below and is refused. A locked cell is left with 5 although its
// minimum is 10.
const LeaveCase kLeaveCases[] = {
    {"integer_below_minimum", kSheetInteger, 10, 100, 0, "5", "10", true},
    {"integer_above_maximum_accepted", kSheetInteger, 10, 100, 0, "150", "150", false},
    {"integer_in_range", kSheetInteger, 10, 100, 0, "50", "50", false},
    {"negative_integer_above_maximum", kSheetInteger, -100, -10, 0, "-5", "-10", true},
    {"negative_integer_below_minimum_accepted", kSheetInteger, -100, -10, 0, "-500", "-500", false},
    {"float_within_tolerance", kSheetFloat, 0.5, 10, 0, "0.49999995", "0.49999995", false},
    {"float_below_minimum", kSheetFloat, 0.5, 10, 0, "0.49", "0.50000000", true},
    {"negative_float_above_maximum", kSheetFloat, -10, -0.5, 0, "-0.25", "-0.50000000", true},
    {"locked_cell_not_checked", kSheetInteger, 10, 100, kSheetLocked, "5", "5", false},
};

INSTANTIATE_TEST_SUITE_P(Controls, GridLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cell editor refuses characters that cannot stand in the cell's
// number; a number beyond the bounds is typed, and refused when the edit
// ends (grid_edit_check_test.cpp).
struct TypingCase {
    const char* name;
    int type;
    double min, max;
    const char* typed;
    const char* shown; // what the editor holds afterwards
    int beeps;
};

class GridTypingTest : public GridTest, public ::testing::WithParamInterface<TypingCase> {};

// Characters are judged one by one as typed: for 4x2 the 4 goes in, x is refused with a beep, and
// 2 still goes in, leaving 42. A minus is refused when the minimum is 0, but taken for -100 to
// -10.
TEST_P(GridTypingTest, EditorRefusesCharactersThatCannotStandInTheNumber) {
    const TypingCase& c = GetParam();
    Open(2, 2);
    SetNumberCell(Grid(), 1, 1, c.type, c.min, c.max, 2);
    Grid().SetActiveCell(1, 1);
    const int beeps = BeepCount();
    TypeText(c.typed);
    EXPECT_EQ(orv::testing::EditorText(&Grid()), c.shown);
    EXPECT_EQ(BeepCount() - beeps, c.beeps);
    PressKey(VK_ESCAPE); // cancels the edit only
    ProcessEvents();
    EXPECT_FALSE(orv::testing::IsEditingCell(&Grid()));
    // The Escape was used up by the editor; with no edit open it would have posted a close to the
    // host.
    EXPECT_EQ(host->closes, 0);
}

const TypingCase kTypingCases[] = {
    {"integer_past_maximum_typed", kSheetInteger, 10, 100, "150", "150", 0},
    {"integer_below_minimum_may_grow", kSheetInteger, 10, 100, "5", "5", 0},
    {"minus_refused_for_non_negative_range", kSheetInteger, 0, 100, "-5", "5", 1},
    {"negative_past_minimum_typed", kSheetInteger, -100, -10, "-150", "-150", 0},
    {"letters_refused", kSheetInteger, 0, 100, "4x2", "42", 1},
    {"float_decimals_limited", kSheetFloat, 0, 10, "1.234", "1.23", 1},
    {"float_past_maximum_typed", kSheetFloat, 0, 10, "12", "12", 0},
    {"second_point_refused", kSheetFloat, 0, 10, "1.2.", "1.2", 1},
};

INSTANTIATE_TEST_SUITE_P(Controls, GridTypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text cell's maximum counts characters: five accented letters (ten
// bytes) fill a cell of five, and the sixth is refused.
TEST_F(GridTest, TextCellMaximumCountsCharacters) {
    Open(2, 2);
    Grid().SetCellType(1, 1, kSheetText);
    Grid().SetCellLimits(1, 1, 0, 5);
    Grid().SetActiveCell(1, 1);
    TypeText("\u00E4\u00F6\u00FC\u00DF\u00E9\u00E8");
    EXPECT_EQ(orv::testing::EditorText(&Grid()), "\u00E4\u00F6\u00FC\u00DF\u00E9");
    PressKey(VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Grid().GetCellText(1, 1), "\u00E4\u00F6\u00FC\u00DF\u00E9");
}

// F2, as Return, opens the active cell's editor on its text, kept whole
// for changing; Escape leaves the cell as it was.
TEST_F(GridTest, F2EditsTheActiveCellKeepingItsText) {
    Open(2, 2);
    Grid().SetCellType(1, 1, kSheetText);
    Grid().SetCellText(1, 1, "Hall");
    Grid().SetActiveCell(1, 1);
    PressKey(VK_F2);
    ASSERT_TRUE(orv::testing::IsEditingCell(&Grid()));
    EXPECT_EQ(orv::testing::EditorText(&Grid()), "Hall");
    PressKey(VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(orv::testing::IsEditingCell(&Grid()));
    EXPECT_EQ(Grid().GetCellText(1, 1), "Hall");
}

TEST_F(GridTest, KeysNotifyDownAndUpWithTheShiftState) {
    Open(3, 3);
    PressKey(VK_DOWN);
    // The key-down note comes before the grid acts on the key, and the key-up note after it: down,
    // then leaving 1, 1, then up. This is what lets an observer stop the key with IgnoreNextKey.
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifyKeyDown, VK_DOWN, 0},
                                              {kSheetNotifyLeaveCell, 1, 1},
                                              {kSheetNotifyKeyUp, VK_DOWN, 0}}));
    host->notes.clear();
    PressKey(VK_RIGHT, /*shift*/ true);
    EXPECT_EQ(host->Of(kSheetNotifyKeyDown),
              (std::vector<Note>{{kSheetNotifyKeyDown, VK_RIGHT, sheet::kShiftKey}}));
    // Shift and an arrow stretch a block from the active cell.
    EXPECT_EQ(host->Of(kSheetNotifySelect), (std::vector<Note>{{kSheetNotifySelect, 1, 2}}));
    // The plain Down moved the active cell to 1, 2, so Shift and Right mark columns 1 to 2 of row
    // 2.
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    Grid().GetSelectedBlock(&c1, &r1, &c2, &r2);
    EXPECT_EQ((std::vector<int>{c1, r1, c2, r2}), (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(GridTest, IgnoredKeyIsNotActedOn) {
    Open(3, 3);
    // The request is made from inside the key-down note, before the grid has moved, so row 1 stays
    // active and no cell is left.
    host->onNotify = [this](const Note& n) {
        if (n.code == kSheetNotifyKeyDown && n.a == VK_DOWN)
            Grid().IgnoreNextKey();
    };
    PressKey(VK_DOWN);
    EXPECT_EQ(Grid().GetActiveRow(), 1);
    EXPECT_TRUE(host->Of(kSheetNotifyLeaveCell).empty());
    PressKey(VK_RIGHT); // the flag was used up
    EXPECT_EQ(Grid().GetActiveCol(), 2);
}

TEST_F(GridTest, EscapeInADialogPostsCloseToTheParent) {
    Open(2, 2);
    PressKey(VK_ESCAPE);
    // The close is posted, not sent, so it reaches the host when the waiting events are processed.
    ProcessEvents();
    EXPECT_EQ(host->closes, 1);
    EXPECT_EQ(host->Of(kSheetNotifyKeyDown),
              (std::vector<Note>{{kSheetNotifyKeyDown, VK_ESCAPE, 0}}));
}

// A window that counts the WM_CLOSE it receives.
class ViewHost : public CWnd {
public:
    int closes = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            ++closes;
            // Answered here and not passed on, because the default handling of WM_CLOSE would
            // destroy the window in the middle of the test.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(GridTest, EscapeInAViewDoesNothing) {
    ViewHost view;
    ASSERT_TRUE(view.CreateEx(0, "OrvTestView", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                              nullptr, 0));
    // Declared after its parent view, so it is destroyed before it.
    COrvSpreadSheet table;
    EXPECT_EQ(table.CreateInView(3, 2, 1, 1, 3, 3, &view), 1);
    EXPECT_EQ(table.GetDlgCtrlID(), 1);
    CRect rect;
    table.GetClientRect(&rect);
    EXPECT_GT(rect.Width(), 300);
    orv::testing::ActivateWindow(&view);
    table.SetFocus();
    ProcessEvents();
    PressKey(VK_ESCAPE);
    // A posted close would arrive now; without this the count of 0 would prove nothing.
    ProcessEvents();
    EXPECT_EQ(view.closes, 0);
    // Locked cells in a view keep the window colour.
    table.SetCellLock(1, 1, kSheetLocked);
    table.SetActiveCell(1, 1);
    EXPECT_EQ(static_cast<COLORREF>(table.GetLong(sheet::kBackColor)), GetSysColor(COLOR_WINDOW));
}

TEST_F(GridTest, DraggedBlockAndRowHeaderNotifySelect) {
    Open(4, 4);
    ASSERT_TRUE(orv::testing::DragCells(&Grid(), 1, 2, 3, 3));
    // The selection note names the block's first cell, 1, 2; the far corner 3, 3 has to be read
    // with GetSelectedBlock.
    EXPECT_EQ(host->notes.back(), (Note{kSheetNotifySelect, 1, 2}));
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    ASSERT_TRUE(Grid().HasSelection());
    Grid().GetSelectedBlock(&c1, &r1, &c2, &r2);
    EXPECT_EQ((std::vector<int>{c1, r1, c2, r2}), (std::vector<int>{1, 2, 3, 3}));

    host->notes.clear();
    ASSERT_TRUE(ClickCell(&Grid(), 0, 3));
    EXPECT_EQ(host->notes, (std::vector<Note>{{kSheetNotifyClick, 0, 3},
                                              {kSheetNotifySelect, 0, 3},
                                              {kSheetNotifySelect, -1, 3}}));
    // Shift with a click on header 4 stretches the selection from row 3, so two rows count.
    ASSERT_TRUE(ClickCell(&Grid(), 0, 4, /*shift*/ true));
    EXPECT_EQ(Grid().GetSelectedRowCount(), 2);
}

// A grid with every cell type and lock mode, for a person to look at:
// grid.png in the test's build folder.
TEST_F(GridTest, EveryCellTypeScreenshot) {
    Open(6, 4);
    const char* headers[] = {"Name", "Count", "Height", "On", "Kind", "Details"};
    const int types[] = {kSheetText,     kSheetInteger,  kSheetFloat,
                         kSheetCheckBox, kSheetComboBox, kSheetButton};
    for (int col = 1; col <= 6; ++col) {
        Grid().SetCellText(col, 0, headers[col - 1]);
        // Formats set for a column also reach the cells that exist already, so the values written
        // below meet the right types and limits.
        Grid().SetColCellType(col, types[col - 1]);
        Grid().SetColWidth(col, col == 1 || col == 5 ? 6 : 4);
    }
    Grid().SetColLimits(2, 0, 999);
    Grid().SetColFloatRange(3, 0.0f, 20.0f);
    Grid().SetColDecimals(3, 2);
    for (const char* kind : {"Downlight", "Spot", "Wallwasher"})
        Grid().AddColComboItem(5, kind);
    const char* names[] = {"Editable", "Locked", "Locked grey", "Red text"};
    for (int row = 1; row <= 4; ++row) {
        Grid().SetCellText(0, row, std::to_string(row));
        Grid().SetCellText(1, row, names[row - 1]);
        Grid().SetCellLong(2, row, 12 * row);
        // Row 2 gets 2.85 × 2 = 5.7, which the column's two decimals turn into the 5.70 checked at
        // the end.
        Grid().SetCellFloat(3, row, 2.85f * static_cast<float>(row));
        Grid().SetCellCheckQuiet(4, row, row % 2 == 1);
        Grid().SetCellComboIndex(5, row, (row - 1) % 3);
        Grid().SetCellText(6, row, "...");
    }
    Grid().SetRowLock(2, kSheetLocked);
    Grid().SetRowLock(3, kSheetLockedGrey);
    for (int col = 1; col <= 5; ++col)
        Grid().SetCellTextColor(col, 4, 2);
    Grid().SelectBlock(2, 1, 3, 2);
    Grid().SetActiveCell(2, 1);
    // Waiting events and the repaint are finished before the window is saved; otherwise the
    // picture could miss the last changes and differ from the reference.
    ProcessEvents();
    host->UpdateWindow();
    const std::string path = (std::filesystem::path(ORV_SCREENSHOT_DIR) / "grid.png").string();
    ASSERT_TRUE(orv::testing::SaveWindowImage(host.get(), path));
    EXPECT_MATCHES_REFERENCE(path);
    EXPECT_GT(std::filesystem::file_size(path), 2000u);
    EXPECT_EQ(Grid().GetCellText(3, 2), "5.70");
    EXPECT_EQ(Grid().GetCellText(5, 3), "Wallwasher");
}

} // namespace
