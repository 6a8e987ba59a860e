//-----------------------------------------------------------------------------
// The table control of the program: a grid control with six cell types,
// three lock modes with their colours, a format per data row and column for
// cells added later, combo lists whose items carry caller values, a zoom, a
// check of the cell being left, keyboard copy and paste, and the report of
// cell events to one observer. Every operation takes the column first, then
// the row; column 0 and row 0 are the headers.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "controls/orv_spread_sheet_format.h"
#include "controls/orv_subject.h"
#include "platform/spread_sheet.h"

// Notification codes the grid reports to its observer (a, b in brackets).
enum SheetNotifyCode : int {
    kSheetNotifyClick = 0,       // (column, row), before kSheetNotifySelect
    kSheetNotifyDoubleClick = 1, // (column, row)
    kSheetNotifyButton = 2,      // (column, row): a button or check box was pressed
    kSheetNotifyChange = 3,      // (column, row): the user or a paste changed the cell
    kSheetNotifySelect = 4,      // (column, row): a click, or the first cell of a block
    kSheetNotifyLeaveCell = 5,   // (column, row): the cell left, its value accepted
    kSheetNotifyKeyDown = 6,     // (key code, shift state)
    kSheetNotifyKeyUp = 7,       // (key code, shift state)
};

class COrvSpreadSheet : public CSpreadSheet, public COrvSubject {
    DECLARE_DYNAMIC(COrvSpreadSheet)
public:
    COrvSpreadSheet() : COrvSubject(0) {}
    explicit COrvSpreadSheet(int subjectId) : COrvSubject(subjectId) {}
    ~COrvSpreadSheet() override;

    // Sets up a grid that a dialog's data exchange attached; 0 when the
    // selection mode (0 none, 1 rows, 2 columns, 3 any block) or the
    // operation mode lies outside 0..3 (everything else is set up anyway).
    int Initialize(int cols, int rows, int fixedRows, int fixedCols, int selectionMode,
                   int operationMode, CWnd* parent);
    // Creates the grid over the view's client area (control id 1) and sets it up.
    int CreateInView(int cols, int rows, int fixedRows, int fixedCols, int selectionMode,
                     int operationMode, CWnd* view);

    void SetRedraw(bool redraw);
    int GetRowCount() const { return m_nRows; }
    // 0 when the grid has no rows or no columns.
    int GetActiveCol() const;
    int GetActiveRow() const;
    void SetActiveCell(int col, int row);

    // Cell settings for the sheet, a column, a row or a cell; the sheet,
    // column and row forms also record the value in the formats.
    void SetSheetCellType(int type);
    void SetColCellType(int col, int type);
    void SetRowCellType(int row, int type);
    void SetCellType(int col, int row, int type);
    void SetSheetLock(int mode);
    void SetColLock(int col, int mode);
    void SetRowLock(int row, int mode);
    void SetCellLock(int col, int row, int mode);
    void SetSheetTextColor(int kind);
    void SetCellTextColor(int col, int row, int kind);
    void SetColLimits(int col, int min, int max);
    void SetRowLimits(int row, int min, int max);
    void SetCellLimits(int col, int row, int min, int max);
    void SetColFloatRange(int col, float min, float max);
    void SetRowFloatRange(int row, float min, float max);
    void SetCellFloatRange(int col, int row, float min, float max);
    void SetSheetDecimals(int decimals);
    void SetColDecimals(int col, int decimals);
    void SetRowDecimals(int row, int decimals);
    void SetCellDecimals(int col, int row, int decimals);

    int GetCellType(int col, int row);
    int GetCellLock(int col, int row);
    int GetCellMin(int col, int row);
    int GetCellMax(int col, int row);
    float GetCellFloatMin(int col, int row);
    float GetCellFloatMax(int col, int row);

    // n units: a quarter of the header column's first width, and the header
    // row's first height (row 0 gets 1.25 times that).
    void SetColWidth(int col, int n);
    void SetRowHeight(int row, int n);
    // Each level up enlarges fonts and sizes by 1.2, each level down by 1/1.2.
    void SetZoom(int level);

    // Only the text goes; type, lock and combo list stay.
    void ClearCell(int col, int row);
    void ClearRange(int col1, int row1, int col2, int row2);

    void AddRow();
    void AddCol();
    void DeleteRow(int row);
    void DeleteAllRows();
    void DeleteCol(int col);
    void SwapRows(int rowA, int rowB);
    void SetRowHidden(int row, bool hidden);
    void SetColHidden(int col, bool hidden);
    bool IsRowHidden(int row);
    bool IsColHidden(int col);

    void SetCellText(int col, int row, const CString& text);
    void SetCellTextId(int col, int row, int textNumber);
    void SetCellLong(int col, int row, int32_t value);
    void SetCellFloat(int col, int row, float value);
    // The observer hears code 2; the quiet form (on a check-box cell) keeps it silent.
    void SetCellCheck(int col, int row, bool check);
    void SetCellCheckQuiet(int col, int row, bool check);
    CString GetCellText(int col, int row);
    // 0 for a text that does not start with a number in range.
    int32_t GetCellLong(int col, int row);
    float GetCellFloat(int col, int row);
    bool GetCellCheck(int col, int row);

    void AddCellComboItem(int col, int row, const CString& text, SheetItemValue value = 0);
    void AddColComboItem(int col, const CString& text, SheetItemValue value = 0);
    void AddRowComboItem(int row, const CString& text);
    void AddCellComboItemId(int col, int row, int textNumber, SheetItemValue value);
    void AddColComboItemId(int col, int textNumber, SheetItemValue value);
    void ClearColComboList(int col);
    int GetCellComboIndex(int col, int row);
    CString GetCellComboText(int col, int row);
    SheetItemValue GetCellComboData(int col, int row);
    void SetCellComboIndex(int col, int row, int index);
    void SetCellComboText(int col, int row, const CString& text);
    void SetCellComboByData(int col, int row, SheetItemValue value);
    // -1 when no item has exactly this text.
    int FindCellComboItem(int col, int row, const CString& text);

    // A caller's value per row; it moves with DeleteRow and SwapRows.
    void SetRowItemData(int row, SheetItemValue value);
    SheetItemValue GetRowItemData(int row) const;
    bool IsRowChanged(int row);
    void SetRowChanged(int row, bool changed);
    void SetColChanged(int col, bool changed);

    // Called while handling code 6: the control does nothing with that key.
    void IgnoreNextKey() { m_bIgnoreNextKey = 1; }

    // Selection.
    void SelectBlock(int col1, int row1, int col2, int row2);
    void SelectRow(int row);
    void ClearSelection();
    bool HasSelection();
    bool GetSelectedBlock(int* col1, int* row1, int* col2, int* row2);
    bool IsAllSelected();
    int GetSelectedRowCount();
    bool HasSelectedRows() { return GetSelectedRowCount() > 0; }
    int GetSelectedColCount();
    bool HasSelectedCols() { return GetSelectedColCount() > 0; }
    bool IsRowSelected(int row);
    bool IsColSelected(int col);
    bool GetFirstSelectedRow(int* row);
    bool GetNextSelectedRow(int* row);
    bool GetLastSelectedRow(int* row);
    bool GetPrevSelectedRow(int* row);
    bool GetFirstSelectedCol(int* col);
    bool GetNextSelectedCol(int* col);
    bool GetLastSelectedCol(int* col);
    bool GetPrevSelectedCol(int* col);

    // Clipboard: tab-separated fields, one line per row.
    void CopyToClipboard();
    void PasteFromClipboard();
    // Whether the cell could take the text: a text within the cell's length
    // bounds whose characters the files can keep, a number within its
    // bounds, a check state, one of its list's items.
    bool CheckCellText(int col, int row, const CString& text);
    void SetCellTextChecked(int col, int row, const CString& text);

    void OnSheetEvent(CSheetEvent& event) override;

private:
    int SetUp(int cols, int rows, int fixedRows, int fixedCols, int selectionMode,
              int operationMode);
    void SetCurrentCell(int col, int row);
    void SetBlockEnd(int col, int row);
    // A row header that shows the number `from` (a row moved there from
    // row `from`) shows the row's own number; other header texts stay.
    void RenumberRowHeader(int row, int from);
    // A setting of the sheet, a column or a row: set on its block in one
    // step, and recorded in the formats it belongs to.
    enum class SheetForm { kSheet, kColumn, kRow };
    using BlockSetter = void (COrvSpreadSheet::*)(int, int, int, int, int);
    void SetInForm(SheetForm form, int index, BlockSetter setter,
                   int COrvSpreadSheetCellFormat::*field, int value);
    void SetBlockType(int col1, int row1, int col2, int row2, int type);
    void SetBlockLock(int col1, int row1, int col2, int row2, int mode);
    void SetBlockDecimals(int col1, int row1, int col2, int row2, int decimals);
    void ApplyFormat(int col, int row, const COrvSpreadSheetCellFormat& format);
    void RemoveItemData(int col1, int row1, int col2, int row2);
    COrvSpreadSheetCellFormat* ColFormat(int col);
    COrvSpreadSheetCellFormat* RowFormat(int row);
    void LeaveCell(CSheetEvent& event);
    // Refuses a text typed into a number cell that is not a number within
    // the cell's bounds, as the numeric edit of a dialog does, and one typed
    // into a text cell with a character the files cannot keep, as a text
    // field does.
    void CheckEdit(CSheetEvent& event);
    // Whether the text's length lies within the text cell's bounds.
    bool TextLengthFits(int col, int row, const CString& text);
    void KeyDown(CSheetEvent& event);
    // Whether the selected block (index 0, 1, ...) covers the row or column.
    bool IsSelected(bool rows, int index);
    bool FindSelected(bool rows, int from, int step, int low, int high, int* found);
    // Visible columns (rows) from first to last.
    int VisibleCols(int first, int last);
    int VisibleRows(int first, int last);

    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nRows = 0;
    int m_nFixedCols = 0;
    int m_nPendingQuietChecks = 0;
    float m_fBaseFontSize = 0.0f;
    double m_dRowHeightUnit = 0.0;
    double m_dColWidthUnit = 0.0;
    int m_nZoom = 0;
    int m_bHostedInDialog = 0;
    int m_bIgnoreNextKey = 0;
    std::vector<COrvSpreadSheetCellFormat> m_colFormats;
    std::vector<COrvSpreadSheetCellFormat> m_rowFormats;
    std::vector<COrvSpreadSheetItemData> m_itemData;
    // The caller's value of each row (index 0 is the header row).
    std::vector<SheetItemValue> m_rowValues;
};
