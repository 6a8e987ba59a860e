//-----------------------------------------------------------------------------
// COrvSpreadSheet: set-up, cell types, locks and bounds, sizes and zoom,
// rows and columns with their formats and item data, cell values, combo
// lists, and the control's events turned into notification codes.
//-----------------------------------------------------------------------------
#include "controls/orv_spread_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/decimal_text.h"
#include "base/numbers.h"
#include "controls/control_text.h"
#include "controls/orv_spread_sheet_numbers.h"
#include "platform/dc.h"

// Drives a spreadsheet control through numbered properties, actions and methods, and keeps beside
// it what is needed to build new rows and columns. Calls first select a cell or block with
// SetCurrentCell and SetBlockEnd, then read or write properties there, so the selected cell is
// state that the methods share and move. SetUp must run first: it fills the counts, size units and
// format lists that the others rely on. Settings for a column or row go both to the existing cells
// and to a stored format, which ApplyFormat replays in AddRow and AddCol. Item data is kept per
// cell and item here, and has to follow when rows or columns are deleted or swapped. Events come
// in through OnSheetEvent and leave as notifications to the observer.
IMPLEMENT_DYNAMIC(COrvSpreadSheet, CSpreadSheet)

namespace {

// Zoom steps: one level up, and one level down (the inverse).
constexpr double kZoomIn = 1.2;
constexpr double kZoomOut = 0.8333333333333334;
// Row 0 is this much higher than a data row of the same number of units.
constexpr double kHeaderRowFactor = 1.25;
// The tolerance of the float bounds when a cell is left: one float step at 1.
constexpr double kFloatLeaveTolerance = kFloatEpsilon;
// The control's cell type of each grid type (0 text .. 5 button).
constexpr int kControlTypes[] = {sheet::kTypeText,  sheet::kTypeInteger, sheet::kTypeFloat,
                                 sheet::kTypeCheck, sheet::kTypeCombo,   sheet::kTypeButton};
// Set-up properties of the control: scroll bars, headers, grid lines,
// editing, the header colours and the number characters.
constexpr DISPID kAppearance = 191;
constexpr DISPID kFixedCols = 27;
constexpr DISPID kFixedRows = 107;
constexpr DISPID kColHeaderStyle = 193;
constexpr DISPID kRowHeaderStyle = 194;
constexpr DISPID kHeaderBackColor = 55;
constexpr DISPID kGridLineColor = 124;
constexpr DISPID kHeaderTextColor = 125;
constexpr DISPID kDecimalPointChar = 52;
constexpr DISPID kGroupSeparatorChar = 53;
constexpr DISPID kTypeSetting168 = 168;
constexpr DISPID kSetUpDone = 6;

// Shared by the operation mode and the selection mode. For the latter it also guards the index
// into kSelectOptionsOf, which has four entries.
bool ValidMode(int mode) {
    return mode >= 0 && mode <= 3;
}

} // namespace

COrvSpreadSheet::~COrvSpreadSheet() {
    // The owner is going too; the window's last events reach no one.
    SetObserver(nullptr);
}

// ---- Set-up ------------------------------------------------------------------

int COrvSpreadSheet::Initialize(int cols, int rows, int fixedRows, int fixedCols, int selectionMode,
                                int operationMode, CWnd*) {
    // Set before SetUp, because SetUp ends in SetSheetLock, which picks the background of locked
    // cells by this flag, and SetBlockType reads it for text cells.
    m_bHostedInDialog = 1;
    return SetUp(cols, rows, fixedRows, fixedCols, selectionMode, operationMode);
}

// Like Initialize but for a grid inside a view: the window is created here to fill the client
// area, unless it exists already. Without a view the rectangle stays empty.
int COrvSpreadSheet::CreateInView(int cols, int rows, int fixedRows, int fixedCols,
                                  int selectionMode, int operationMode, CWnd* view) {
    CRect rect;
    if (view)
        view->GetClientRect(&rect);
    if (!m_hWnd)
        Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, view, 1);
    // Has to precede SetUp for the same reason as in Initialize. With 0, locked cells keep the
    // window background instead of the button face.
    m_bHostedInDialog = 0;
    return SetUp(cols, rows, fixedRows, fixedCols, selectionMode, operationMode);
}

// Returns 1, or 0 if either mode is outside 0 to 3. A bad mode does not stop the set-up: that one
// property keeps its earlier value and the rest is still carried out, so the grid is usable after
// a 0. Negative counts are taken as 0.
int COrvSpreadSheet::SetUp(int cols, int rows, int fixedRows, int fixedCols, int selectionMode,
                           int operationMode) {
    int result = 1;
    m_nCols = std::max(0, cols);
    m_nRows = std::max(0, rows);
    m_nFixedRows = fixedRows;
    m_nFixedCols = fixedCols;
    // Redraw stays off through the whole set-up and comes back on at the end, so the many single
    // property writes are not painted one by one.
    SetRedraw(false);
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);
    // Written to the control in the order listed. The type of each value (int, bool, double or
    // string) is what the property receives, so a 0 must not be exchanged for false without
    // checking the property.
    const std::pair<DISPID, CDispValue> settings[] = {
        {kAppearance, 2},
        {sheet::kMaxCols, m_nCols},
        {sheet::kMaxRows, m_nRows},
        {4, false},
        {5, false},
        {7, false},
        {8, true},
        {9, true},
        {10, false},
        {11, false},
        {215, 1},
        {13, 0},
        {24, 0},
        {104, 1},
        {kFixedCols, fixedCols - 1},
        {kFixedRows, fixedRows - 1},
        {36, true},
        {37, true},
        {38, true},
        {39, true},
        {40, 0},
        {43, true},
        {46, 7},
        {48, false},
        {49, true},
        {-514, true},
        {207, false},
        {208, false},
        {sheet::kFontName, "Arial"},
        {211, false},
        {212, false},
        {kHeaderBackColor, static_cast<int>(buttonFace)},
        {59, false},
        {56, 0},
        {57, true},
        {58, true},
        {71, true},
        {74, false},
        {75, false},
        {76, 0},
        {77, 0},
        {96, false},
        {97, true},
        {99, false},
        {100, false},
        {101, true},
        {108, true},
        {109, true},
        {110, 3},
        {111, true},
        {sheet::kSelectOptions, 15},
        {123, static_cast<int>(buttonFace)},
        {kGridLineColor, 0x808080},
        {kHeaderTextColor, static_cast<int>(GetSysColor(COLOR_BTNTEXT))},
        {127, 1},
        {128, 1},
        {199, false},
        {205, false},
        {kDecimalPointChar, CString(1, GetDecimalPoint())},
        {kGroupSeparatorChar, CString(1, GetDigitGroupSeparator())},
        {sheet::kHeaderRowShown, true},
        {sheet::kHeaderColShown, true},
    };
    for (const auto& [id, value] : settings)
        SetProperty(id, value);

    // The units are measured on row 0 and column 0 while the last two settings above have both
    // headers shown; the next lines may hide them. A column unit is a quarter of the width read,
    // so SetColWidth(col, 4) gives that width again.
    m_dRowHeightUnit = GetProperty(sheet::kRowHeight, 0).AsDouble();
    m_dColWidthUnit = GetProperty(sheet::kColWidth, 0).AsDouble() * 0.25;

    SetBool(sheet::kHeaderRowShown, fixedRows >= 1);
    SetBool(sheet::kHeaderColShown, fixedCols >= 1);
    // Done after the unit is known, since SetRowHeight multiplies by it. One unit in row 0 comes
    // out as 1.25 times the measured height.
    if (fixedRows >= 1)
        SetRowHeight(0, 1);

    // Formats are indexed from 0 for column or row 1, while m_rowValues has one slot more and is
    // indexed by the row number itself, slot 0 being the header row. With 10 rows there are 10 row
    // formats and 11 row values.
    m_colFormats.assign(static_cast<size_t>(m_nCols), COrvSpreadSheetCellFormat());
    m_rowFormats.assign(static_cast<size_t>(m_nRows), COrvSpreadSheetCellFormat());
    m_rowValues.assign(static_cast<size_t>(m_nRows) + 1, 0);
    m_itemData.clear();

    if (ValidMode(operationMode))
        SetLong(sheet::kOperationMode, operationMode);
    else
        result = 0;

    // Goes over the header columns, counted from 0: with fixedCols 2 these are columns 0 and 1.
    // The loop after it does the same for the header rows.
    for (int col = 0; col < fixedCols; ++col) {
        SetLong(sheet::kCol, col);
        SetLong(kColHeaderStyle, 2);
    }
    for (int row = 0; row < fixedRows; ++row) {
        SetLong(sheet::kRow, row);
        SetLong(kRowHeaderStyle, 2);
    }

    // Selection modes none, rows, columns, any block.
    constexpr int kSelectOptionsOf[] = {0, 2, 1, 15};
    // The mode is translated by the table: mode 1 (rows) writes 2, mode 2 (columns) writes 1, mode
    // 3 writes 15. For a bad mode the 15 from the settings table stays.
    if (ValidMode(selectionMode))
        SetLong(sheet::kSelectOptions, kSelectOptionsOf[selectionMode]);
    else
        result = 0;

    SetBool(kSetUpDone, true);

    // The position -1, -1 stands for the whole sheet, so the font settings that follow are not
    // tied to one cell.
    SetCurrentCell(-1, -1);
    SetBool(207, false);
    SetBool(208, false);
    SetString(sheet::kFontName, "Arial");
    SetBool(211, false);
    SetBool(212, false);
    // Read before SetZoom runs, as SetZoom overwrites the font size with a scaled one.
    m_fBaseFontSize = static_cast<float>(GetDouble(sheet::kFontSize));

    // The row-number column numbers the rows the grid opens with, as
    // AddRow numbers the rows it adds.
    if (fixedCols >= 1)
        for (int row = 1; row <= m_nRows; ++row)
            SetCellText(0, row, std::to_string(row));

    SetZoom(0);
    // Needs the format lists filled above: besides unlocking the cells it stores the mode in each
    // column and row format, where later rows and columns pick it up.
    SetSheetLock(kSheetEditable);
    SetRedraw(true);
    return result;
}

// ---- Redraw, counts, the active cell --------------------------------------------

void COrvSpreadSheet::SetRedraw(bool redraw) {
    SetBool(sheet::kRedraw, redraw);
}

// An empty grid answers 0, without asking the control. AddRow and AddCol raise their count before
// they ask, but the other count may still be 0.
int COrvSpreadSheet::GetActiveCol() const {
    return (m_nRows == 0 || m_nCols == 0) ? 0 : GetLong(sheet::kActiveCol);
}

int COrvSpreadSheet::GetActiveRow() const {
    return (m_nRows == 0 || m_nCols == 0) ? 0 : GetLong(sheet::kActiveRow);
}

// Selecting the cell with SetCurrentCell only directs property access; the action is what moves
// the user's active cell.
void COrvSpreadSheet::SetActiveCell(int col, int row) {
    SetCurrentCell(col, row);
    SetLong(sheet::kAction, sheet::kActionActivateCell);
}

// Chooses the cell that later property reads and writes apply to. A -1 for the column means the
// whole row, and the other way round. Nothing restores the earlier cell, so a method must select
// again after calling a helper that may have moved it, such as GetCellType.
void COrvSpreadSheet::SetCurrentCell(int col, int row) {
    SetLong(sheet::kCol, col);
    SetLong(sheet::kRow, row);
}

void COrvSpreadSheet::SetBlockEnd(int col, int row) {
    SetLong(sheet::kCol2, col);
    SetLong(sheet::kRow2, row);
}

// Gives null for column 0 and for numbers past the end, so callers can pass a header or a bad
// number and just skip the format.
COrvSpreadSheetCellFormat* COrvSpreadSheet::ColFormat(int col) {
    return (col >= 1 && col <= static_cast<int>(m_colFormats.size()))
               ? &m_colFormats[static_cast<size_t>(col) - 1]
               : nullptr;
}

COrvSpreadSheetCellFormat* COrvSpreadSheet::RowFormat(int row) {
    return (row >= 1 && row <= static_cast<int>(m_rowFormats.size()))
               ? &m_rowFormats[static_cast<size_t>(row) - 1]
               : nullptr;
}

// ---- Cell types, locks, decimals (set on a block in one step) --------------------

void COrvSpreadSheet::SetBlockType(int col1, int row1, int col2, int row2, int type) {
    if (m_nRows == 0 || m_nCols == 0 || col1 == 0 || row1 == 0 || col2 == 0 || row2 == 0)
        return;
    if (type < kSheetText || type > kSheetButton)
        return;
    // Item data belongs to the combo list of the old type. If it stayed, GetCellComboData could
    // find values of a list that was replaced.
    RemoveItemData(col1, row1, col2, row2);
    // While block mode is on, property writes reach the whole block from the current cell to the
    // block end. It must be off again before returning, or later writes meant for one cell would
    // spread.
    SetBool(sheet::kBlockMode, true);
    SetCurrentCell(col1, row1);
    SetBlockEnd(col2, row2);
    SetLong(sheet::kCellType, kControlTypes[type]);
    int code168 = 2;
    switch (type) {
    case kSheetText:
        code168 = m_bHostedInDialog ? 0 : 2;
        break;
    case kSheetInteger:
        code168 = 1;
        break;
    case kSheetFloat:
        code168 = 1;
        // A float cell starts with 6 decimals each time its type is set, so a call that sets other
        // decimals has to come after this one. ApplyFormat keeps that order.
        SetLong(sheet::kDecimals, 6);
        SetBool(166, false);
        break;
    case kSheetCheckBox:
        SetLong(143, 1);
        SetBool(141, true);
        break;
    case kSheetButton:
        SetLong(140, 0);
        break;
    default:
        break;
    }
    SetLong(kTypeSetting168, code168);
    SetBool(sheet::kBlockMode, false);
}

// Applies one setting to the sheet, a column or a row, and records it in the format. The setter is
// a block method and the field is the matching member of the format, so the two must be passed as
// a pair. With no rows yet, a column call gives the block rows 1 to 0, which the setters turn
// away, but the format is still recorded and AddRow applies it later.
void COrvSpreadSheet::SetInForm(SheetForm form, int index, BlockSetter setter,
                                int COrvSpreadSheetCellFormat::*field, int value) {
    switch (form) {
    case SheetForm::kSheet:
        (this->*setter)(1, 1, m_nCols, m_nRows, value);
        // Both lists are written because a later AddRow reads the column formats and a later
        // AddCol the row formats.
        for (auto& format : m_colFormats)
            format.*field = value;
        for (auto& format : m_rowFormats)
            format.*field = value;
        break;
    case SheetForm::kColumn:
        (this->*setter)(index, 1, index, m_nRows, value);
        if (auto* format = ColFormat(index))
            format->*field = value;
        break;
    case SheetForm::kRow:
        (this->*setter)(1, index, m_nCols, index, value);
        if (auto* format = RowFormat(index))
            format->*field = value;
        break;
    }
}

void COrvSpreadSheet::SetSheetCellType(int type) {
    SetInForm(SheetForm::kSheet, 0, &COrvSpreadSheet::SetBlockType,
              &COrvSpreadSheetCellFormat::m_cellType, type);
}

void COrvSpreadSheet::SetColCellType(int col, int type) {
    SetInForm(SheetForm::kColumn, col, &COrvSpreadSheet::SetBlockType,
              &COrvSpreadSheetCellFormat::m_cellType, type);
}

void COrvSpreadSheet::SetRowCellType(int row, int type) {
    SetInForm(SheetForm::kRow, row, &COrvSpreadSheet::SetBlockType,
              &COrvSpreadSheetCellFormat::m_cellType, type);
}

void COrvSpreadSheet::SetCellType(int col, int row, int type) {
    SetBlockType(col, row, col, row, type);
}

// A lock consists of three properties: background, text colour and the lock flag. The grey mode
// differs from the plain lock in the text colour alone, and GetCellLock depends on that. Reversed
// or empty blocks, such as rows 1 to 0, are ignored.
void COrvSpreadSheet::SetBlockLock(int col1, int row1, int col2, int row2, int mode) {
    if (mode < kSheetEditable || mode > kSheetLockedGrey || col1 > col2 || row1 > row2)
        return;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // In a dialog a locked cell takes the button face colour; in a view it looks like an editable
    // one, apart from grey text in the grey mode.
    const COLORREF locked = m_bHostedInDialog ? GetSysColor(COLOR_BTNFACE) : window;
    SetBool(sheet::kBlockMode, true);
    SetCurrentCell(col1, row1);
    SetBlockEnd(col2, row2);
    SetLong(sheet::kBackColor, static_cast<int32_t>(mode == kSheetEditable ? window : locked));
    SetLong(sheet::kForeColor, static_cast<int32_t>(GetSysColor(
                                   mode == kSheetLockedGrey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT)));
    SetBool(sheet::kLock, mode != kSheetEditable);
    SetBool(sheet::kBlockMode, false);
}

void COrvSpreadSheet::SetSheetLock(int mode) {
    SetInForm(SheetForm::kSheet, 0, &COrvSpreadSheet::SetBlockLock,
              &COrvSpreadSheetCellFormat::m_lockMode, mode);
}

void COrvSpreadSheet::SetColLock(int col, int mode) {
    SetInForm(SheetForm::kColumn, col, &COrvSpreadSheet::SetBlockLock,
              &COrvSpreadSheetCellFormat::m_lockMode, mode);
}

void COrvSpreadSheet::SetRowLock(int row, int mode) {
    SetInForm(SheetForm::kRow, row, &COrvSpreadSheet::SetBlockLock,
              &COrvSpreadSheetCellFormat::m_lockMode, mode);
}

void COrvSpreadSheet::SetCellLock(int col, int row, int mode) {
    SetBlockLock(col, row, col, row, mode);
}

// An empty block, such as rows 1 to 0 in a grid without rows, is ignored. The type of the cells is
// not checked here.
void COrvSpreadSheet::SetBlockDecimals(int col1, int row1, int col2, int row2, int decimals) {
    if (col1 > col2 || row1 > row2)
        return;
    SetBool(sheet::kBlockMode, true);
    SetCurrentCell(col1, row1);
    SetBlockEnd(col2, row2);
    SetLong(sheet::kDecimals, decimals);
    SetBool(sheet::kBlockMode, false);
}

void COrvSpreadSheet::SetSheetDecimals(int decimals) {
    SetInForm(SheetForm::kSheet, 0, &COrvSpreadSheet::SetBlockDecimals,
              &COrvSpreadSheetCellFormat::m_decimals, decimals);
}

void COrvSpreadSheet::SetColDecimals(int col, int decimals) {
    SetInForm(SheetForm::kColumn, col, &COrvSpreadSheet::SetBlockDecimals,
              &COrvSpreadSheetCellFormat::m_decimals, decimals);
}

void COrvSpreadSheet::SetRowDecimals(int row, int decimals) {
    SetInForm(SheetForm::kRow, row, &COrvSpreadSheet::SetBlockDecimals,
              &COrvSpreadSheetCellFormat::m_decimals, decimals);
}

void COrvSpreadSheet::SetCellDecimals(int col, int row, int decimals) {
    SetBlockDecimals(col, row, col, row, decimals);
}

// ---- Text colours and bounds (cell by cell: they depend on the cell type) --------

void COrvSpreadSheet::SetCellTextColor(int col, int row, int kind) {
    COLORREF color = RGB(0, 0, 0);
    if (kind == 0)
        color = GetSysColor(COLOR_WINDOWTEXT);
    else if (kind == 1)
        color = RGB(0, 0, 255);
    else if (kind == 2)
        color = RGB(255, 0, 0);
    const bool button = GetCellType(col, row) == kSheetButton;
    SetCurrentCell(col, row);
    SetLong(button ? sheet::kButtonColor : sheet::kForeColor, static_cast<int32_t>(color));
}

void COrvSpreadSheet::SetSheetTextColor(int kind) {
    for (int row = 1; row <= m_nRows; ++row)
        for (int col = 1; col <= m_nCols; ++col)
            SetCellTextColor(col, row, kind);
    // The kind is stored, not the colour, so a row added later looks up the system colour at that
    // time.
    for (auto& format : m_colFormats)
        format.m_textColor = kind;
    for (auto& format : m_rowFormats)
        format.m_textColor = kind;
}

// The meaning of the bounds follows the type the cell has now: for text and buttons max is the
// longest text and min is unused, for integers both are value bounds, and other types ignore the
// call. So the type has to be set before the limits.
void COrvSpreadSheet::SetCellLimits(int col, int row, int min, int max) {
    const int type = GetCellType(col, row);
    SetCurrentCell(col, row);
    if (type == kSheetText || type == kSheetButton) {
        SetLong(sheet::kMaxTextLength, max);
    } else if (type == kSheetInteger) {
        SetLong(sheet::kIntMin, min);
        SetLong(sheet::kIntMax, max);
    }
}

void COrvSpreadSheet::SetColLimits(int col, int min, int max) {
    for (int row = 1; row <= m_nRows; ++row)
        SetCellLimits(col, row, min, max);
    // The pair is stored even when the column has no rows. ApplyFormat hands it to SetCellLimits,
    // which interprets it by the type of the new cell.
    if (auto* format = ColFormat(col)) {
        format->m_intMin = min;
        format->m_intMax = max;
    }
}

void COrvSpreadSheet::SetRowLimits(int row, int min, int max) {
    for (int col = 1; col <= m_nCols; ++col)
        SetCellLimits(col, row, min, max);
    if (auto* format = RowFormat(row)) {
        format->m_intMin = min;
        format->m_intMax = max;
    }
}

// Both bounds are widened to double for the control. They are narrowed back by GetCellFloatMin and
// GetCellFloatMax, so LeaveCell compares with the same float that was set here.
void COrvSpreadSheet::SetCellFloatRange(int col, int row, float min, float max) {
    SetCurrentCell(col, row);
    SetDouble(sheet::kFloatMin, static_cast<double>(min));
    SetDouble(sheet::kFloatMax, static_cast<double>(max));
}

void COrvSpreadSheet::SetColFloatRange(int col, float min, float max) {
    for (int row = 1; row <= m_nRows; ++row)
        SetCellFloatRange(col, row, min, max);
    if (auto* format = ColFormat(col)) {
        format->m_floatMin = min;
        format->m_floatMax = max;
    }
}

void COrvSpreadSheet::SetRowFloatRange(int row, float min, float max) {
    for (int col = 1; col <= m_nCols; ++col)
        SetCellFloatRange(col, row, min, max);
    if (auto* format = RowFormat(row)) {
        format->m_floatMin = min;
        format->m_floatMax = max;
    }
}

// ---- Reading cell settings -----------------------------------------------------

int COrvSpreadSheet::GetCellType(int col, int row) {
    SetCurrentCell(col, row);
    switch (GetLong(sheet::kCellType)) {
    case sheet::kTypeFloat:
        return kSheetFloat;
    case sheet::kTypeInteger:
        return kSheetInteger;
    case sheet::kTypeButton:
        return kSheetButton;
    case sheet::kTypeCombo:
        return kSheetComboBox;
    case sheet::kTypeCheck:
        return kSheetCheckBox;
    default:
        return kSheetText;
    }
}

// Buttons always count as locked, which also keeps LeaveCell from checking their contents.
int COrvSpreadSheet::GetCellLock(int col, int row) {
    if (GetCellType(col, row) == kSheetButton)
        return kSheetLocked;
    SetCurrentCell(col, row);
    if (!GetBool(sheet::kLock))
        return kSheetEditable;
    // The control has one lock flag for two lock modes, so the mode is told by the text colour:
    // window text means the plain lock, anything else the grey one. A change of the text colour of
    // a locked cell can therefore change this answer.
    return static_cast<COLORREF>(GetLong(sheet::kForeColor)) == GetSysColor(COLOR_WINDOWTEXT)
               ? kSheetLocked
               : kSheetLockedGrey;
}

int COrvSpreadSheet::GetCellMin(int col, int row) {
    if (GetCellType(col, row) == kSheetText)
        return 0;
    SetCurrentCell(col, row);
    return GetLong(sheet::kIntMin);
}

// Mirrors SetCellLimits for text, where the maximum is a length and GetCellMin answers 0. The flag
// is taken before the cell is selected, as GetCellType makes a selection of its own.
int COrvSpreadSheet::GetCellMax(int col, int row) {
    const bool text = GetCellType(col, row) == kSheetText;
    SetCurrentCell(col, row);
    return GetLong(text ? sheet::kMaxTextLength : sheet::kIntMax);
}

float COrvSpreadSheet::GetCellFloatMin(int col, int row) {
    SetCurrentCell(col, row);
    return static_cast<float>(GetDouble(sheet::kFloatMin));
}

float COrvSpreadSheet::GetCellFloatMax(int col, int row) {
    SetCurrentCell(col, row);
    return static_cast<float>(GetDouble(sheet::kFloatMax));
}

// ---- Sizes and zoom --------------------------------------------------------------

void COrvSpreadSheet::SetColWidth(int col, int n) {
    SetCurrentCell(col, -1);
    SetProperty(sheet::kColWidth, -2, CDispValue(n * m_dColWidthUnit));
}

void COrvSpreadSheet::SetRowHeight(int row, int n) {
    // With a unit of 12, two units make a data row 24 high and the header row 2 * 12 * 1.25 = 30.
    const double height = n * m_dRowHeightUnit * (row == 0 ? kHeaderRowFactor : 1.0);
    SetLong(sheet::kRow, row);
    SetProperty(sheet::kRowHeight, -2, CDispValue(height));
}

// Scales font, column widths and row heights from the present level to the new one. It works on
// the difference of the levels, so m_nZoom must match the sizes on screen. Calling it with the
// present level writes the sizes back with factor 1. Redraw is on when it returns, whatever it was
// before.
void COrvSpreadSheet::SetZoom(int level) {
    const int d = level - m_nZoom;
    // The sizes, headers included, are collected before the font changes, so the factor applies to
    // the old sizes and not to ones the control may have adjusted to the new font.
    std::vector<double> widths, heights;
    for (int col = 0; col <= m_nCols; ++col)
        widths.push_back(GetProperty(sheet::kColWidth, col).AsDouble());
    for (int row = 0; row <= m_nRows; ++row)
        heights.push_back(GetProperty(sheet::kRowHeight, row).AsDouble());
    // From level 0 to 2 the factor is 1.2 * 1.2 = 1.44; from 2 back to 0 it is 0.8333 * 0.8333 =
    // 0.6944, and 1.44 * 0.6944 gives 1 again, but for rounding.
    const double factor = d > 0 ? std::pow(kZoomIn, d) : d < 0 ? std::pow(kZoomOut, -d) : 1.0;
    SetRedraw(false);
    SetCurrentCell(-1, -1);
    SetDouble(sheet::kFontSize, GetDouble(sheet::kFontSize) * factor);
    m_nZoom = level;
    for (int col = 0; col <= m_nCols; ++col)
        SetProperty(sheet::kColWidth, col, CDispValue(widths[static_cast<size_t>(col)] * factor));
    for (int row = 0; row <= m_nRows; ++row)
        SetProperty(sheet::kRowHeight, row, CDispValue(heights[static_cast<size_t>(row)] * factor));
    SetRedraw(true);
}

// ---- Clearing -------------------------------------------------------------------

void COrvSpreadSheet::ClearCell(int col, int row) {
    ClearRange(col, row, col, row);
}

// The action works on the selected block, so the corners and block mode must be in place before it
// is triggered.
void COrvSpreadSheet::ClearRange(int col1, int row1, int col2, int row2) {
    SetCurrentCell(col1, row1);
    SetBlockEnd(col2, row2);
    SetBool(sheet::kBlockMode, true);
    SetLong(sheet::kAction, sheet::kActionClearText);
    SetBool(sheet::kBlockMode, false);
}

// ---- Rows and columns ------------------------------------------------------------

void COrvSpreadSheet::ApplyFormat(int col, int row, const COrvSpreadSheetCellFormat& format) {
    SetCellType(col, row, format.m_cellType);
    SetCellLock(col, row, format.m_lockMode);
    switch (format.m_cellType) {
    case kSheetText:
    case kSheetInteger:
        SetCellLimits(col, row, format.m_intMin, format.m_intMax);
        break;
    case kSheetFloat:
        SetCellFloatRange(col, row, format.m_floatMin, format.m_floatMax);
        SetCellDecimals(col, row, format.m_decimals);
        break;
    case kSheetComboBox:
        // Texts and values are parallel lists; a text without a value gets 0. The items are added
        // in stored order, so they have the same indexes as in the other cells built from this
        // format.
        for (int i = 0; i < format.m_comboTexts.GetSize(); ++i)
            AddCellComboItem(col, row, format.m_comboTexts.GetAt(i),
                             static_cast<size_t>(i) < format.m_comboValues.size()
                                 ? format.m_comboValues[static_cast<size_t>(i)]
                                 : 0);
        break;
    default:
        break;
    }
    SetCellTextColor(col, row, format.m_textColor);
}

// Appends a row at the bottom and makes it active, staying in the active column. Its cells are
// built from the column formats; the row's own format starts with the defaults.
void COrvSpreadSheet::AddRow() {
    SetRedraw(false);
    // The count goes up first, because the control must have the row before ApplyFormat can
    // address its cells.
    ++m_nRows;
    SetLong(sheet::kMaxRows, m_nRows);
    for (int col = 1; col <= m_nCols; ++col)
        ApplyFormat(col, m_nRows, m_colFormats[static_cast<size_t>(col) - 1]);
    SetZoom(m_nZoom);
    m_rowFormats.emplace_back();
    // One slot more than rows, since slot 0 belongs to the header row. The new row's value is 0.
    m_rowValues.resize(static_cast<size_t>(m_nRows) + 1, 0);
    SetActiveCell(GetActiveCol(), m_nRows);
    SetCellText(0, m_nRows, std::to_string(m_nRows));
    SetRedraw(true);
}

// The counterpart of AddRow: the cells of the new column come from the row formats, and the
// column's own format starts with the defaults.
void COrvSpreadSheet::AddCol() {
    SetRedraw(false);
    ++m_nCols;
    SetLong(sheet::kMaxCols, m_nCols);
    for (int row = 1; row <= m_nRows; ++row)
        ApplyFormat(m_nCols, row, m_rowFormats[static_cast<size_t>(row) - 1]);
    SetZoom(m_nZoom);
    m_colFormats.emplace_back();
    SetActiveCell(m_nCols, GetActiveRow());
    SetRedraw(true);
}

void COrvSpreadSheet::DeleteRow(int row) {
    if (row < 1 || row > m_nRows)
        return;
    // The data of the deleted row goes first, then the rows below move up by one. After deleting
    // row 3, data of row 5 belongs to row 4. In the other order the data of row 4 would become row
    // 3 and be removed too.
    std::erase_if(m_itemData, [row](const auto& d) { return d.m_row == row; });
    for (auto& d : m_itemData)
        if (d.m_row > row)
            --d.m_row;
    // Erased at the row number itself because slot 0 is the header row, whereas the format list
    // below starts with row 1 and needs row - 1.
    m_rowValues.erase(m_rowValues.begin() + row);
    SetCurrentCell(-1, row);
    SetBlockEnd(-1, row);
    SetBool(sheet::kLock, false);
    SetLong(sheet::kAction, sheet::kActionDeleteRows);
    --m_nRows;
    SetLong(sheet::kMaxRows, m_nRows);
    m_rowFormats.erase(m_rowFormats.begin() + (row - 1));
    // The rows that moved up keep their numbers in line.
    for (int r = row; r <= m_nRows; ++r)
        RenumberRowHeader(r, r + 1);
}

// Rewrites a row header only if it still shows the old automatic number, so a caption that a
// caller has put there survives. If row 2 is deleted, the old row 3 now stands in row 2 with the
// text 3, and this turns it into 2.
void COrvSpreadSheet::RenumberRowHeader(int row, int from) {
    if (GetCellText(0, row) == std::to_string(from))
        SetCellText(0, row, std::to_string(row));
}

// Empties the grid but keeps the column formats, so rows added afterwards have the same types,
// locks and lists. The value of the header row in slot 0 also remains.
void COrvSpreadSheet::DeleteAllRows() {
    std::erase_if(m_itemData, [](const auto& d) { return d.m_row >= 1; });
    m_rowValues.resize(1);
    // The block end needs the old count, so m_nRows is set to 0 only after the deletion. In an
    // empty grid the block would be rows 1 to 0, hence the check.
    if (m_nRows > 0) {
        SetCurrentCell(-1, 1);
        SetBlockEnd(-1, m_nRows);
        SetBool(sheet::kLock, false);
        SetLong(sheet::kAction, sheet::kActionDeleteRows);
    }
    m_nRows = 0;
    SetLong(sheet::kMaxRows, 0);
    m_rowFormats.clear();
}

void COrvSpreadSheet::DeleteCol(int col) {
    if (col < 1 || col > m_nCols)
        return;
    // Same order as in DeleteRow: remove first, then shift, so that the data of the next column is
    // not caught by the removal.
    std::erase_if(m_itemData, [col](const auto& d) { return d.m_col == col; });
    for (auto& d : m_itemData)
        if (d.m_col > col)
            --d.m_col;
    SetCurrentCell(col, -1);
    SetBlockEnd(col, -1);
    SetBool(sheet::kLock, false);
    SetLong(sheet::kAction, sheet::kActionDeleteCols);
    --m_nCols;
    SetLong(sheet::kMaxCols, m_nCols);
    m_colFormats.erase(m_colFormats.begin() + (col - 1));
}

// Exchanges two data rows in the control and, in step with it, their item data and row values. The
// header row cannot take part, and a row number out of range makes the call do nothing.
void COrvSpreadSheet::SwapRows(int rowA, int rowB) {
    if (rowA < 1 || rowA > m_nRows || rowB < 1 || rowB > m_nRows)
        return;
    SetCurrentCell(-1, rowA);
    SetBlockEnd(-1, rowA);
    SetLong(sheet::kDestCol, 0);
    SetLong(sheet::kDestRow, rowB);
    SetLong(sheet::kAction, sheet::kActionSwapRow);
    // Each entry is changed at most once in a single pass. Two passes, first A to B and then B to
    // A, would put the entries of both rows into row A.
    for (auto& d : m_itemData) {
        if (d.m_row == rowA)
            d.m_row = rowB;
        else if (d.m_row == rowB)
            d.m_row = rowA;
    }
    std::swap(m_rowValues[static_cast<size_t>(rowA)], m_rowValues[static_cast<size_t>(rowB)]);
    // The headers were swapped along with the rows. After swapping 2 and 5, row 2 shows 5 and row
    // 5 shows 2; the two calls put both numbers right and leave other captions moved with their
    // row.
    RenumberRowHeader(rowA, rowB);
    RenumberRowHeader(rowB, rowA);
}

void COrvSpreadSheet::SetRowHidden(int row, bool hidden) {
    SetCurrentCell(-1, row);
    SetBool(sheet::kRowHidden, hidden);
}

void COrvSpreadSheet::SetColHidden(int col, bool hidden) {
    SetCurrentCell(col, -1);
    SetBool(sheet::kColHidden, hidden);
}

bool COrvSpreadSheet::IsRowHidden(int row) {
    SetCurrentCell(-1, row);
    return GetBool(sheet::kRowHidden);
}

bool COrvSpreadSheet::IsColHidden(int col) {
    SetCurrentCell(col, -1);
    return GetBool(sheet::kColHidden);
}

// ---- Cell values ----------------------------------------------------------------

void COrvSpreadSheet::SetCellText(int col, int row, const CString& text) {
    const bool button = GetCellType(col, row) == kSheetButton;
    SetCurrentCell(col, row);
    SetString(button ? sheet::kButtonText : sheet::kText, text);
}

void COrvSpreadSheet::SetCellTextId(int col, int row, int textNumber) {
    SetCellText(col, row, GetControlText(textNumber));
}

void COrvSpreadSheet::SetCellLong(int col, int row, int32_t value) {
    SetCellText(col, row, std::to_string(value));
}

void COrvSpreadSheet::SetCellFloat(int col, int row, float value) {
    // Even the largest float fits: 39 digits, a sign, the point, 6 decimals and the final zero
    // make 48 characters. Digits after the sixth decimal are rounded away, so 0.0000001 is written
    // as 0.000000.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    SetCellText(col, row, buffer);
}

void COrvSpreadSheet::SetCellCheck(int col, int row, bool check) {
    SetCurrentCell(col, row);
    SetString(sheet::kCheckValue, check ? "1" : "0");
}

// Sets a check box without a button notification. Each quiet write adds one to a count and
// OnSheetEvent takes one off for a button event it swallows, so the two must stay paired.
void COrvSpreadSheet::SetCellCheckQuiet(int col, int row, bool check) {
    // Only a check-box cell raises the event that the count swallows.
    if (GetCellType(col, row) == kSheetCheckBox)
        ++m_nPendingQuietChecks;
    // Comes after the count is raised, as the control may raise the event while the value is still
    // being written.
    SetCellCheck(col, row, check);
}

CString COrvSpreadSheet::GetCellText(int col, int row) {
    const bool button = GetCellType(col, row) == kSheetButton;
    SetCurrentCell(col, row);
    return GetString(button ? sheet::kButtonText : sheet::kText);
}

// The text is read into 64 bits first so that a number too large for 32 bits can be recognised. A
// text like 3000000000 gives 0, and so does one without a leading number; callers cannot tell
// these from a real 0.
int32_t COrvSpreadSheet::GetCellLong(int col, int row) {
    int64_t value = 0;
    return ReadLeadingLong(GetCellText(col, row), &value) && FitsInt32(value)
               ? static_cast<int32_t>(value)
               : 0;
}

float COrvSpreadSheet::GetCellFloat(int col, int row) {
    float value = 0;
    return ReadLeadingFloat(GetCellText(col, row), &value) ? value : 0.0f;
}

bool COrvSpreadSheet::GetCellCheck(int col, int row) {
    return GetCellText(col, row) == "1";
}

// ---- Combo lists ------------------------------------------------------------------

void COrvSpreadSheet::AddCellComboItem(int col, int row, const CString& text,
                                       SheetItemValue value) {
    SetCurrentCell(col, row);
    // The count before the addition is the index of the new item, as indexes start at 0: with two
    // items present the new one is number 2. It must be read before the text is written.
    const int count = GetLong(sheet::kComboCount);
    SetLong(sheet::kComboIndex, -1);
    SetString(sheet::kComboText, text);
    m_itemData.push_back({col, row, count, value});
}

// Adds the item to the column's present cells and to its format, from which AddRow fills the lists
// of later rows.
void COrvSpreadSheet::AddColComboItem(int col, const CString& text, SheetItemValue value) {
    for (int row = 1; row <= m_nRows; ++row)
        AddCellComboItem(col, row, text, value);
    if (auto* format = ColFormat(col)) {
        format->m_comboTexts.Add(text);
        format->m_comboValues.push_back(value);
    }
}

void COrvSpreadSheet::AddRowComboItem(int row, const CString& text) {
    for (int col = 1; col <= m_nCols; ++col)
        AddCellComboItem(col, row, text, 0);
    if (auto* format = RowFormat(row)) {
        format->m_comboTexts.Add(text);
        // Row items carry no value of their own; the 0 keeps this list as long as the list of
        // texts.
        format->m_comboValues.push_back(0);
    }
}

void COrvSpreadSheet::AddCellComboItemId(int col, int row, int textNumber, SheetItemValue value) {
    AddCellComboItem(col, row, GetControlText(textNumber), value);
}

void COrvSpreadSheet::AddColComboItemId(int col, int textNumber, SheetItemValue value) {
    AddColComboItem(col, GetControlText(textNumber), value);
}

// Setting the combo type once more resets the cells and drops their item data. It goes through
// SetBlockType and not SetColCellType, so the type in the column format is untouched. The format's
// lists are cleared even without rows, so later rows do not bring the old items back.
void COrvSpreadSheet::ClearColComboList(int col) {
    if (m_nRows > 0)
        SetBlockType(col, 1, col, m_nRows, kSheetComboBox);
    if (auto* format = ColFormat(col)) {
        format->m_comboTexts.RemoveAll();
        format->m_comboValues.clear();
    }
}

int COrvSpreadSheet::GetCellComboIndex(int col, int row) {
    SetCurrentCell(col, row);
    return GetLong(sheet::kComboCurSel);
}

CString COrvSpreadSheet::GetCellComboText(int col, int row) {
    SetCurrentCell(col, row);
    // The text property reads the item that kComboIndex points to, so the pointer is moved to the
    // selected item first. The selection itself does not change.
    SetLong(sheet::kComboIndex, GetLong(sheet::kComboCurSel));
    return GetString(sheet::kComboText);
}

// Looks up the value stored for the selected item. The answer 0 means either that nothing matches
// or that the item's value is 0.
SheetItemValue COrvSpreadSheet::GetCellComboData(int col, int row) {
    const int selected = GetCellComboIndex(col, row);
    for (const auto& d : m_itemData)
        if (d.m_col == col && d.m_row == row && d.m_item == selected)
            return d.m_value;
    return 0;
}

void COrvSpreadSheet::SetCellComboIndex(int col, int row, int index) {
    SetCurrentCell(col, row);
    SetLong(sheet::kComboCurSel, index);
}

// Selects the first item with exactly this text; if there is none, the present selection stays.
void COrvSpreadSheet::SetCellComboText(int col, int row, const CString& text) {
    const int index = FindCellComboItem(col, row, text);
    if (index >= 0)
        SetCellComboIndex(col, row, index);
}

// With equal values in one list the item added first wins. An unknown value leaves the selection
// as it is.
void COrvSpreadSheet::SetCellComboByData(int col, int row, SheetItemValue value) {
    for (const auto& d : m_itemData) {
        if (d.m_col == col && d.m_row == row && d.m_value == value) {
            SetCellComboIndex(col, row, d.m_item);
            return;
        }
    }
}

// Walks through the list by moving kComboIndex, which is left on the item found, or on the last
// one if the text is missing. Gives the first match or -1, also for an empty list.
int COrvSpreadSheet::FindCellComboItem(int col, int row, const CString& text) {
    SetCurrentCell(col, row);
    const int count = GetLong(sheet::kComboCount);
    for (int i = 0; i < count; ++i) {
        SetLong(sheet::kComboIndex, i);
        if (GetString(sheet::kComboText) == text)
            return i;
    }
    return -1;
}

// The corners may come in either order, as min and max sort them. Both edges of the block are
// included.
void COrvSpreadSheet::RemoveItemData(int col1, int row1, int col2, int row2) {
    std::erase_if(m_itemData, [=](const auto& d) {
        return d.m_col >= std::min(col1, col2) && d.m_col <= std::max(col1, col2) &&
               d.m_row >= std::min(row1, row2) && d.m_row <= std::max(row1, row2);
    });
}

// ---- Row values and changed flags -------------------------------------------------

void COrvSpreadSheet::SetRowItemData(int row, SheetItemValue value) {
    if (row >= 0 && row < static_cast<int>(m_rowValues.size()))
        m_rowValues[static_cast<size_t>(row)] = value;
}

SheetItemValue COrvSpreadSheet::GetRowItemData(int row) const {
    return (row >= 0 && row < static_cast<int>(m_rowValues.size()))
               ? m_rowValues[static_cast<size_t>(row)]
               : 0;
}

// Asks the control about the whole row, which the column -1 stands for. OnSheetEvent sets the flag
// when a cell changes; a caller resets it with SetRowChanged.
bool COrvSpreadSheet::IsRowChanged(int row) {
    return InvokeMethod(sheet::kIsChanged, {-1, row}).AsBool();
}

void COrvSpreadSheet::SetRowChanged(int row, bool changed) {
    InvokeMethod(sheet::kSetChanged, {-1, row, changed});
}

void COrvSpreadSheet::SetColChanged(int col, bool changed) {
    InvokeMethod(sheet::kSetChanged, {col, -1, changed});
}

// ---- Events -----------------------------------------------------------------------

void COrvSpreadSheet::OnSheetEvent(CSheetEvent& event) {
    switch (event.id) {
    case sheet::kEventClick:
        // A click is reported twice, first as a click and then as a selection, so an observer that
        // follows the selection gets it from single clicks and from selected blocks alike.
        Notify(kSheetNotifyClick, event.col, event.row);
        Notify(kSheetNotifySelect, event.col, event.row);
        break;
    case sheet::kEventDoubleClick:
        Notify(kSheetNotifyDoubleClick, event.col, event.row);
        break;
    case sheet::kEventButton:
        // Each swallowed event uses up one quiet write of SetCellCheckQuiet; after that, button
        // events are reported again.
        if (m_nPendingQuietChecks > 0)
            --m_nPendingQuietChecks;
        else
            Notify(kSheetNotifyButton, event.col, event.row);
        break;
    case sheet::kEventChange:
        // The flags are set before the notification, so an observer that calls IsRowChanged from
        // it already gets the new state.
        SetRowChanged(event.row, true);
        SetColChanged(event.col, true);
        Notify(kSheetNotifyChange, event.col, event.row);
        break;
    case sheet::kEventBlockSelected:
        Notify(kSheetNotifySelect, event.col, event.row);
        break;
    case sheet::kEventLeaveCell:
        LeaveCell(event);
        break;
    case sheet::kEventCheckEdit:
        CheckEdit(event);
        break;
    case sheet::kEventKeyDown:
        KeyDown(event);
        break;
    case sheet::kEventKeyUp:
        // For key events the two numbers of the notification are the key code and the shift state,
        // not a column and a row.
        Notify(kSheetNotifyKeyUp, event.keyCode, event.shift);
        break;
    default:
        break;
    }
}

// Only the minimum of a non-negative value and the maximum of a negative
// one are checked here; a value typed into the cell editor has passed the
// whole check of CheckEdit before.
void COrvSpreadSheet::LeaveCell(CSheetEvent& event) {
    // Without a cell to go to, or in an empty grid, nothing is checked or reported and
    // event.cancel keeps the value it came with.
    if (event.col2 == -1 || event.row2 == -1 || m_nRows == 0 || m_nCols == 0)
        return;
    const int col = event.col;
    const int row = event.row;
    bool written = false;
    // Locked cells, and buttons with them, are not corrected: the user could not have typed the
    // value.
    if (GetCellLock(col, row) == kSheetEditable) {
        const int type = GetCellType(col, row);
        if (type == kSheetInteger) {
            const int32_t value = GetCellLong(col, row);
            const int min = GetCellMin(col, row);
            const int max = GetCellMax(col, row);
            // With bounds 10 to 100, a 5 is replaced by 10. With bounds -50 to -10, a -3 is
            // replaced by -10.
            if (value >= 0 && value < min) {
                SetCellLong(col, row, min);
                written = true;
            } else if (value < 0 && value > max) {
                SetCellLong(col, row, max);
                written = true;
            }
        } else if (type == kSheetFloat) {
            const double value = GetCellFloat(col, row);
            const float min = GetCellFloatMin(col, row);
            const float max = GetCellFloatMax(col, row);
            // The tolerance lets a value through that misses the bound by float rounding: with a
            // minimum of 1, the float just below it, about 0.99999994, is accepted.
            if (value >= 0 && value < min - kFloatLeaveTolerance) {
                SetCellFloat(col, row, min);
                written = true;
            } else if (value < 0 && value > max + kFloatLeaveTolerance) {
                SetCellFloat(col, row, max);
                written = true;
            }
        }
    }
    // After a correction the user hears a beep and stays in the cell to see the new value. No
    // notification is sent; leaving again finds the value within the bound.
    if (written) {
        MessageBeep(0xFFFFFFFF);
        event.cancel = true;
        return;
    }
    // The move is made before the notification, so the observer finds the new cell active while
    // the numbers it receives name the cell that was left.
    SetActiveCell(event.col2, event.row2);
    Notify(kSheetNotifyLeaveCell, col, row);
    event.cancel = false;
}

void COrvSpreadSheet::KeyDown(CSheetEvent& event) {
    constexpr int kKeyC = 67;
    constexpr int kKeyV = 86;
    // The state must be Ctrl alone; with Shift held as well, neither copy nor paste runs. Both run
    // before the observer hears of the key.
    if (event.shift == sheet::kCtrlKey) {
        if (event.keyCode == kKeyC)
            CopyToClipboard();
        else if (event.keyCode == kKeyV)
            PasteFromClipboard();
    }
    Notify(kSheetNotifyKeyDown, event.keyCode, event.shift);
    // Checked after the notification, so an observer can set the flag from there and have this
    // very key replaced by a plain Ctrl. The flag serves for one key and is then reset.
    if (m_bIgnoreNextKey) {
        event.keyCode = VK_CONTROL;
        m_bIgnoreNextKey = 0;
    }
    // Escape closes the dialog around the grid. As the key code may just have been replaced, an
    // Escape that was to be ignored does not get here. The message is posted, not sent, so the
    // window is not closed while this handler is still running.
    if (m_bHostedInDialog && event.keyCode == VK_ESCAPE) {
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CLOSE);
    }
}
