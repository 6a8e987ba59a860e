//-----------------------------------------------------------------------------
// The grid control's data (private to platform/): cells with their types,
// locks, texts, colours, bounds and combo lists; row heights, column widths
// and hidden flags; the current cell and block that properties act on; the
// active cell and the selected blocks; the dispatch of properties, methods
// and actions; and the input operations that raise the control's events.
// Column 0 and row 0 are the headers. The backend's view draws from it.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/backend/sheet_dispatch.h"
#include "platform/backend/values.h"

namespace orv::backend {

struct SheetCell {
    CString text;
    CString buttonText;
    std::vector<CString> comboItems;
    double floatMin = -99999999.0;
    double floatMax = 99999999.0;
    int32_t intMin = -99999999;
    int32_t intMax = 99999999;
    int32_t maxLength = 255;
    COLORREF foreColor = 0;
    COLORREF backColor = 0xFFFFFF;
    COLORREF buttonColor = 0;
    int16_t type = sheet::kTypeText;
    int16_t decimals = 2;
    int16_t comboCurSel = -1;
    int16_t comboIndex = -1;
    bool locked = false;
};

// A block of cells; -1 columns stand for whole rows, -1 rows for whole columns.
struct SheetBlock {
    int32_t col1 = 0, row1 = 0, col2 = 0, row2 = 0;
};

// What changed since the view last looked (the view resets it).
struct SheetDirty {
    bool cells = false;
    bool counts = false;
    bool sizes = false;
    bool hidden = false;
    bool font = false;
    // A cell was made active from outside: the view scrolls it into sight.
    bool showActive = false;
    bool any() const { return cells || counts || sizes || hidden || font || showActive; }
};

// A whole decimal or float text with nothing after the number (leading
// blanks allowed); false for anything else.
bool ParseSheetNumber(const CString& text, double* value);

class SheetControl {
public:
    SheetControl();
    ~SheetControl();
    SheetControl(const SheetControl&) = delete;
    SheetControl& operator=(const SheetControl&) = delete;

    // Raises an event to the window's wrapper (set by the view).
    std::function<void(CSheetEvent&)> raise;
    // Called after each outside call that changed something while redraw is on.
    std::function<void()> refresh;

    // The dispatch interface.
    CDispValue Get(DISPID id) const;
    void Set(DISPID id, const CDispValue& value);
    CDispValue GetIndexed(DISPID id, int32_t index) const;
    void SetIndexed(DISPID id, int32_t index, const CDispValue& value);
    CDispValue Invoke(DISPID id, std::span<const CDispValue> args);

    // What the view reads.
    int32_t Cols() const { return m_cols; }
    int32_t Rows() const { return m_rows; }
    const SheetCell& Cell(int32_t col, int32_t row) const { return m_cells[Index(col, row)]; }
    // A cell's text as shown and read: a combo cell's selected item, a float
    // cell's number with the cell's decimals.
    CString DisplayText(int32_t col, int32_t row) const;
    double ColWidth(int32_t col) const { return m_colWidth[static_cast<size_t>(col)]; }
    double RowHeight(int32_t row) const { return m_rowHeight[static_cast<size_t>(row)]; }
    bool ColHidden(int32_t col) const { return m_colHidden[static_cast<size_t>(col)]; }
    bool RowHidden(int32_t row) const { return m_rowHidden[static_cast<size_t>(row)]; }
    bool HeaderRowShown() const;
    bool HeaderColShown() const;
    int32_t ActiveCol() const { return m_activeCol; }
    int32_t ActiveRow() const { return m_activeRow; }
    bool InSelection(int32_t col, int32_t row) const;
    bool IsBlockSelected() const { return !m_blocks.empty(); }
    // Selection changes that raise no event: a plain move drops the blocks,
    // a block being dragged shows before the user lets go.
    void ClearSelectionQuiet();
    void ShowBlockQuiet(const SheetBlock& block);
    const std::vector<SheetBlock>& Selection() const { return m_blocks; }
    int32_t SelectOptions() const;
    bool Redraw() const { return m_redraw; }
    const CString& FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    SheetDirty& Dirty() { return m_dirty; }
    // Data cells (not headers) that the user may change.
    bool Editable(int32_t col, int32_t row) const;

    // User input; each raises the events it causes, in order.
    // Moves the active cell after the leave-cell event; false when refused.
    bool UserMoveTo(int32_t col, int32_t row);
    void UserClick(int32_t col, int32_t row);
    void UserDoubleClick(int32_t col, int32_t row);
    void UserSelect(const SheetBlock& block, bool addBlock);
    // Whether the cell takes the text typed into its editor (the handler
    // tells the user why not when report is set).
    bool UserCheckEdit(int32_t col, int32_t row, const CString& text, bool report);
    // A typed value committed into the cell.
    void UserSetText(int32_t col, int32_t row, const CString& text);
    void UserChooseComboItem(int32_t col, int32_t row, int index);
    // Presses a button cell or toggles a check-box cell.
    void UserPress(int32_t col, int32_t row);
    // Raises the key event; returns the key code as the handler left it.
    int16_t UserKey(DISPID event, int16_t key, int16_t shift);

private:
    size_t Index(int32_t col, int32_t row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(m_cols + 1) +
               static_cast<size_t>(col);
    }
    bool Valid(int32_t col, int32_t row) const {
        return col >= 0 && col <= m_cols && row >= 0 && row <= m_rows;
    }
    SheetCell& CellAt(int32_t col, int32_t row) { return m_cells[Index(col, row)]; }
    // The cells a property write reaches: the current cell or block, -1
    // standing for every column or row.
    void Target(int32_t* c1, int32_t* r1, int32_t* c2, int32_t* r2) const;
    int32_t ReadCol() const;
    int32_t ReadRow() const;
    void SetCellProperty(DISPID id, const CDispValue& value);
    CDispValue GetCellProperty(DISPID id) const;
    void SetCellValue(SheetCell& cell, DISPID id, const CDispValue& value);
    void Resize(int32_t cols, int32_t rows);
    void DoAction(int action);
    void DeleteCols(int32_t first, int32_t last);
    void DeleteRows(int32_t first, int32_t last);
    void SwapRow(int32_t a, int32_t b);
    void ClampActive();
    void MarkChanged(int32_t col, int32_t row);
    // False when the handler destroyed the control.
    bool Raise(CSheetEvent& event);
    void Changed();

    std::vector<SheetCell> m_cells;
    std::vector<double> m_colWidth;
    std::vector<double> m_rowHeight;
    std::vector<bool> m_colHidden;
    std::vector<bool> m_rowHidden;
    std::vector<bool> m_colChanged;
    std::vector<bool> m_rowChanged;
    std::vector<SheetBlock> m_blocks;
    // Properties that only configure the look and behaviour, kept as written.
    std::map<DISPID, CDispValue> m_settings;
    CString m_fontName = "Arial";
    double m_fontSize = 8.25;
    int32_t m_cols = 0;
    int32_t m_rows = 0;
    int32_t m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    int32_t m_destCol = 0, m_destRow = 0;
    int32_t m_activeCol = 1, m_activeRow = 1;
    int32_t m_blockIndex = 0;
    bool m_blockMode = false;
    bool m_redraw = true;
    SheetDirty m_dirty;
    std::shared_ptr<bool> m_alive;
};

// The control of a grid window; null for any other window.
SheetControl* SheetOf(OrvWindow* w);

// Gives an event of the control to the grid window's wrapper, if it has one
// (defined with CSpreadSheet, platform/spread_sheet.cpp).
void RaiseSheetEvent(OrvWindow* w, CSheetEvent& event);

} // namespace orv::backend
