//-----------------------------------------------------------------------------
// The grid control's dispatch interface, as values: its window class, the
// ids of its properties, methods, events and actions, the values crossing
// the interface and its events. Part of the face between the framework's
// CSpreadSheet and the control that the backend keeps (platform/backend/sheet.h).
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/values.h"

#include <cstdint>
#include <variant>

using DISPID = int32_t;

// The window class of the grid control (dialog templates name it).
inline constexpr const char* kSpreadSheetClass = "OrvSpreadSheet";

// Properties, methods, events and actions of the grid control.
namespace sheet {
// Properties.
inline constexpr DISPID kAction = 1;           // short, write: an action below
inline constexpr DISPID kActiveCol = 2;        // long, read
inline constexpr DISPID kActiveRow = 3;        // long, read
inline constexpr DISPID kBlockMode = 12;       // bool
inline constexpr DISPID kCellType = 18;        // short: a control cell type below
inline constexpr DISPID kCol = 22;             // long: current column (-1 all)
inline constexpr DISPID kCol2 = 23;            // long: last column of the block
inline constexpr DISPID kColHidden = 25;       // bool
inline constexpr DISPID kDestCol = 41;         // long: destination of kActionSwapRow
inline constexpr DISPID kDestRow = 42;         // long
inline constexpr DISPID kIsBlockSelected = 62; // bool, read
inline constexpr DISPID kHeaderRowShown = 44;  // bool: row 0 shown as column headers
inline constexpr DISPID kHeaderColShown = 45;  // bool: column 0 shown as row headers
inline constexpr DISPID kLock = 64;            // bool
inline constexpr DISPID kMaxCols = 67;         // long: number of columns
inline constexpr DISPID kMaxRows = 68;         // long: number of rows
inline constexpr DISPID kSelBlockCount = 72;   // long, read
inline constexpr DISPID kSelBlockIndex = 73;   // long: selects the block kCol.. read
inline constexpr DISPID kRedraw = 98;          // bool
inline constexpr DISPID kRow = 102;            // long: current row (-1 all)
inline constexpr DISPID kRow2 = 103;           // long: last row of the block
inline constexpr DISPID kRowHidden = 105;      // bool
inline constexpr DISPID kSelCol1 = 112;        // long, read: the selected block
inline constexpr DISPID kSelCol2 = 113;
inline constexpr DISPID kSelRow1 = 114;
inline constexpr DISPID kSelRow2 = 115;
inline constexpr DISPID kSelectOptions = 116; // short: bit 0 columns, 1 rows, 2 blocks, 3 several
inline constexpr DISPID kButtonText = 138;    // string
inline constexpr DISPID kButtonColor = 139;   // long (COLORREF)
inline constexpr DISPID kComboCount = 144;    // short, read
inline constexpr DISPID kComboCurSel = 145;   // short: selected item, -1 none
inline constexpr DISPID kComboIndex = 147;    // short: item that kComboText addresses, -1 appends
inline constexpr DISPID kComboText = 149;     // string
inline constexpr DISPID kMaxTextLength = 157; // long
inline constexpr DISPID kDecimals = 162;      // short
inline constexpr DISPID kFloatMax = 163;      // double
inline constexpr DISPID kFloatMin = 164;      // double
inline constexpr DISPID kIntMax = 169;        // long
inline constexpr DISPID kIntMin = 170;        // long
inline constexpr DISPID kOperationMode = 192; // short
inline constexpr DISPID kCheckValue = 195;    // string "1" or "0"
inline constexpr DISPID kFontName = 209;      // string
inline constexpr DISPID kFontSize = 210;      // float
inline constexpr DISPID kColWidth = 217;      // double, indexed by column (-2 current)
inline constexpr DISPID kRowHeight = 220;     // double, indexed by row (-2 current)
inline constexpr DISPID kBackColor = -501;    // long (COLORREF)
inline constexpr DISPID kForeColor = -513;    // long (COLORREF)
inline constexpr DISPID kText = -517;         // string
// Methods.
inline constexpr DISPID kIsChanged = 237;  // (column, row) -> bool
inline constexpr DISPID kSetChanged = 261; // (column, row, bool) -> bool
// Events.
inline constexpr DISPID kEventBlockSelected = 2; // column, row, last column, last row
inline constexpr DISPID kEventButton = 3;        // column, row, button state
inline constexpr DISPID kEventChange = 4;        // column, row
inline constexpr DISPID kEventClick = 5;         // column, row
inline constexpr DISPID kEventDoubleClick = 11;  // column, row
inline constexpr DISPID kEventLeaveCell = 17;    // column, row, new column, new row, cancel
// Column, row and the text typed into the cell's editor, before the cell
// takes it; cancel refuses it (the editor stays open), report asks the
// handler to tell the user why.
inline constexpr DISPID kEventCheckEdit = 30;
inline constexpr DISPID kEventKeyDown = -602; // key code (may be changed), shift state
inline constexpr DISPID kEventKeyUp = -604;   // key code, shift state
// Actions (kAction).
inline constexpr int kActionActivateCell = 0;
inline constexpr int kActionSelectBlock = 2;
inline constexpr int kActionDeleteCols = 4;
inline constexpr int kActionDeleteRows = 5;
inline constexpr int kActionClearText = 12;
inline constexpr int kActionClearSelection = 14;
inline constexpr int kActionGetSelBlocks = 18;
inline constexpr int kActionSwapRow = 21;
// Control cell types (kCellType).
inline constexpr int kTypeText = 1;
inline constexpr int kTypeFloat = 2;
inline constexpr int kTypeInteger = 3;
inline constexpr int kTypeButton = 7;
inline constexpr int kTypeCombo = 8;
inline constexpr int kTypeCheck = 10;
// Shift states of the key events.
inline constexpr int16_t kShiftKey = 1;
inline constexpr int16_t kCtrlKey = 2;
inline constexpr int16_t kAltKey = 4;
} // namespace sheet

// A value crossing the dispatch interface; each kind converts to the others
// as the control's properties need (numbers to and from their text).
class CDispValue {
public:
    CDispValue() : m_value(int32_t{0}) {}
    CDispValue(bool value) : m_value(value) {}
    CDispValue(int value) : m_value(static_cast<int32_t>(value)) {}
    CDispValue(double value) : m_value(value) {}
    CDispValue(const char* value) : m_value(CString(value)) {}
    CDispValue(const CString& value) : m_value(value) {}

    bool AsBool() const;
    // Numbers saturate at the 32-bit range; a text that is not a whole
    // number gives 0.
    int32_t AsLong() const;
    double AsDouble() const;
    CString AsString() const;

private:
    std::variant<bool, int32_t, double, CString> m_value;
};

// One event of the control. Parameters by reference (the key code of a key
// event, the cancel flag of the leave-cell and edit-check events) are read
// back after the handler returns.
struct CSheetEvent {
    DISPID id = 0;
    int32_t col = 0;
    int32_t row = 0;
    // Last column and row of a selected block; new column and row of the
    // leave-cell event.
    int32_t col2 = 0;
    int32_t row2 = 0;
    int16_t buttonState = 0;
    int16_t keyCode = 0;
    int16_t shift = 0;
    bool cancel = false;
    // The typed text of the edit-check event, and whether to report a refusal.
    CString text = {};
    bool report = false;
};
