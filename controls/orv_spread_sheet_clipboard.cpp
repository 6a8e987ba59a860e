//-----------------------------------------------------------------------------
// COrvSpreadSheet: the selected blocks and their queries, and copy and
// paste of cell texts as plain clipboard text (a line per row, fields
// separated by tabs). Paste checks every field against its cell before it
// stores any, and refuses with a warning when the text does not fit.
//-----------------------------------------------------------------------------
#include <algorithm>

#include "base/decimal_text.h"
#include "base/text_encoding.h"
#include "controls/message.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_spread_sheet_numbers.h"
#include "controls/storable_text.h"
#include "platform/clipboard.h"

namespace {

// Warnings of a refused paste.
constexpr int kPasteFieldCounts = 323;
constexpr int kPasteTooManyLines = 324;
constexpr int kPasteTooManyFields = 325;
constexpr int kPasteInvalidValue = 326;
constexpr int kPasteNoText = 327;

// Lines at every line feed (the rest after the last one only when it is
// not empty): visit(start, end) for each line's characters [start, end).
template <class Visit> void ForEachClipLine(const CString& text, Visit&& visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == CString::npos)
            end = text.size();
        visit(start, end);
        start = end + 1;
    }
}

// The lines, split into fields at every tab; nothing else is removed.
std::vector<COrvStringArray> SplitClip(const CString& text) {
    std::vector<COrvStringArray> lines;
    ForEachClipLine(text, [&](size_t start, size_t end) {
        const CString line = text.substr(start, end - start);
        COrvStringArray fields;
        size_t from = 0;
        for (;;) {
            const size_t tab = line.find('\t', from);
            fields.Add(line.substr(from, tab == CString::npos ? CString::npos : tab - from));
            if (tab == CString::npos)
                break;
            from = tab + 1;
        }
        lines.push_back(std::move(fields));
    });
    return lines;
}

// The number of lines SplitClip makes and their field counts, found by one
// scan that allocates nothing: a clipboard too large for the table is
// refused before it is split.
struct ClipShape {
    size_t lines = 0;
    int fields = 0;
    bool sameFields = true;
};

ClipShape ShapeOfClip(const CString& text) {
    ClipShape shape;
    ForEachClipLine(text, [&](size_t start, size_t end) {
        const int fields =
            1 + static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                                            text.begin() + static_cast<std::ptrdiff_t>(end), '\t'));
        if (shape.lines == 0)
            shape.fields = fields;
        else if (fields != shape.fields)
            shape.sameFields = false;
        ++shape.lines;
    });
    return shape;
}

// Whether v lies in [a, b], -1 standing for every row or column.
bool Covers(int v, int a, int b) {
    return (a == -1 && b == -1) || (v >= a && v <= b);
}

} // namespace

// ---- Selecting ----------------------------------------------------------------

void COrvSpreadSheet::SelectBlock(int col1, int row1, int col2, int row2) {
    SetBool(sheet::kBlockMode, true);
    SetCurrentCell(col1, row1);
    SetBlockEnd(col2, row2);
    SetLong(sheet::kAction, sheet::kActionSelectBlock);
    SetBool(sheet::kBlockMode, false);
    Notify(kSheetNotifySelect, col1, row1);
}

void COrvSpreadSheet::SelectRow(int row) {
    SelectBlock(-1, row, -1, row);
}

void COrvSpreadSheet::ClearSelection() {
    SetLong(sheet::kAction, sheet::kActionClearSelection);
}

// ---- Querying -----------------------------------------------------------------

bool COrvSpreadSheet::HasSelection() {
    return GetBool(sheet::kIsBlockSelected);
}

bool COrvSpreadSheet::GetSelectedBlock(int* col1, int* row1, int* col2, int* row2) {
    *col1 = GetLong(sheet::kSelCol1);
    *row1 = GetLong(sheet::kSelRow1);
    *col2 = GetLong(sheet::kSelCol2);
    *row2 = GetLong(sheet::kSelRow2);
    return true;
}

bool COrvSpreadSheet::IsAllSelected() {
    return GetLong(sheet::kSelCol1) == -1 && GetLong(sheet::kSelRow1) == -1;
}

int COrvSpreadSheet::GetSelectedRowCount() {
    if (GetLong(sheet::kSelCol1) != -1)
        return 0;
    int count = 0;
    for (int row = 1; row <= m_nRows; ++row)
        count += IsRowSelected(row) ? 1 : 0;
    return count;
}

int COrvSpreadSheet::GetSelectedColCount() {
    if (GetLong(sheet::kSelRow1) != -1)
        return 0;
    int count = 0;
    for (int col = 1; col <= m_nCols; ++col)
        count += IsColSelected(col) ? 1 : 0;
    return count;
}

// A block whose rows (columns) are -1 spans every row (column).
bool COrvSpreadSheet::IsSelected(bool rows, int index) {
    SetLong(sheet::kAction, sheet::kActionGetSelBlocks);
    const int blocks = GetLong(sheet::kSelBlockCount);
    if (!GetBool(sheet::kIsBlockSelected) && blocks == 0)
        return false;
    for (int i = 0; i < blocks; ++i) {
        SetLong(sheet::kSelBlockIndex, i);
        const int first = GetLong(rows ? sheet::kRow : sheet::kCol);
        const int last = GetLong(rows ? sheet::kRow2 : sheet::kCol2);
        if (Covers(index, first, last))
            return true;
    }
    return false;
}

bool COrvSpreadSheet::IsRowSelected(int row) {
    return IsSelected(true, row);
}

bool COrvSpreadSheet::IsColSelected(int col) {
    return IsSelected(false, col);
}

// The first selected row (column) from `from` on in steps of `step`,
// within low..high.
bool COrvSpreadSheet::FindSelected(bool rows, int from, int step, int low, int high, int* found) {
    for (int i = from; i >= low && i <= high; i += step) {
        if (IsSelected(rows, i)) {
            *found = i;
            return true;
        }
    }
    return false;
}

bool COrvSpreadSheet::GetFirstSelectedRow(int* row) {
    if (FindSelected(true, 1, 1, 1, m_nRows, row))
        return true;
    *row = 0;
    return false;
}

bool COrvSpreadSheet::GetNextSelectedRow(int* row) {
    return FindSelected(true, *row + 1, 1, 1, m_nRows, row);
}

bool COrvSpreadSheet::GetLastSelectedRow(int* row) {
    if (FindSelected(true, m_nRows, -1, 1, m_nRows, row))
        return true;
    *row = m_nRows + 1;
    return false;
}

bool COrvSpreadSheet::GetPrevSelectedRow(int* row) {
    return FindSelected(true, std::min(*row - 1, m_nRows), -1, 1, m_nRows, row);
}

bool COrvSpreadSheet::GetFirstSelectedCol(int* col) {
    if (FindSelected(false, 1, 1, 1, m_nCols, col))
        return true;
    *col = 0;
    return false;
}

bool COrvSpreadSheet::GetNextSelectedCol(int* col) {
    return FindSelected(false, *col + 1, 1, 1, m_nCols, col);
}

bool COrvSpreadSheet::GetLastSelectedCol(int* col) {
    if (FindSelected(false, m_nCols, -1, 1, m_nCols, col))
        return true;
    *col = m_nCols + 1;
    return false;
}

// Goes down to the header column 0, where the row search stops at row 1.
bool COrvSpreadSheet::GetPrevSelectedCol(int* col) {
    return FindSelected(false, std::min(*col - 1, m_nCols), -1, 0, m_nCols, col);
}

int COrvSpreadSheet::VisibleCols(int first, int last) {
    int count = 0;
    for (int col = first; col <= last; ++col)
        count += IsColHidden(col) ? 0 : 1;
    return count;
}

int COrvSpreadSheet::VisibleRows(int first, int last) {
    int count = 0;
    for (int row = first; row <= last; ++row)
        count += IsRowHidden(row) ? 0 : 1;
    return count;
}

// ---- Copy -----------------------------------------------------------------------

void COrvSpreadSheet::CopyToClipboard() {
    int col1 = 0, row1 = 0, col2 = m_nCols, row2 = m_nRows;
    if (HasSelection()) {
        GetSelectedBlock(&col1, &row1, &col2, &row2);
        if (col1 == -1) {
            col1 = 0;
            col2 = m_nCols;
        }
        if (row1 == -1) {
            row1 = 0;
            row2 = m_nRows;
        }
    }
    col2 = std::min(col2, m_nCols);
    row2 = std::min(row2, m_nRows);
    CString clip;
    for (int row = row1; row <= row2; ++row) {
        if (IsRowHidden(row))
            continue;
        CString line;
        bool taken = false;
        for (int col = col1; col <= col2; ++col) {
            if (IsColHidden(col))
                continue;
            if (taken)
                line += '\t';
            line += GetCellText(col, row);
            taken = true;
        }
        if (!taken)
            continue;
        if (row != row2)
            line += '\n';
        clip += line;
    }
    SetClipboardText(clip);
}

// ---- Paste ----------------------------------------------------------------------

void COrvSpreadSheet::PasteFromClipboard() {
    CString text;
    if (!GetClipboardText(&text)) {
        ShowMessage(kMessageError, kPasteNoText);
        return;
    }
    const ClipShape shape = ShapeOfClip(text);
    if (shape.lines == 0)
        return;
    if (!shape.sameFields) {
        ShowMessage(kMessageError, kPasteFieldCounts);
        return;
    }
    const int fields = shape.fields;

    int col1 = GetActiveCol(), row1 = GetActiveRow(), col2 = m_nCols, row2 = m_nRows;
    if (HasSelection()) {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        GetSelectedBlock(&c1, &r1, &c2, &r2);
        if (c1 == c2 && r1 == r2 && c1 >= 0 && r1 >= 0) {
            col1 = c1;
            row1 = r1;
        } else if (c1 == -1 && r1 == -1) {
            col1 = row1 = 0;
        } else if (c1 == -1) {
            col1 = 0;
            row1 = r1;
            row2 = r2;
        } else if (r1 == -1) {
            col1 = c1;
            col2 = c2;
            row1 = 0;
        } else {
            col1 = c1;
            row1 = r1;
            col2 = c2;
            row2 = r2;
        }
    }
    col2 = std::min(col2, m_nCols);
    row2 = std::min(row2, m_nRows);

    if (VisibleCols(col1, col2) < fields) {
        ShowMessage(kMessageError, kPasteTooManyFields);
        return;
    }
    if (static_cast<size_t>(VisibleRows(row1, row2)) < shape.lines) {
        ShowMessage(kMessageError, kPasteTooManyLines);
        return;
    }
    // Now known to fit the table: split it.
    std::vector<COrvStringArray> lines = SplitClip(text);

    // A clip of the grid from its headers on carries a header column and row.
    const bool headerCol = fields == VisibleCols(0, col2);
    const bool headerRow = static_cast<int>(lines.size()) == VisibleRows(0, row2);
    if (headerRow)
        lines.erase(lines.begin());
    const int firstField = headerCol ? 1 : 0;
    col1 = std::max(col1, 1);
    row1 = std::max(row1, 1);

    // Each field with its cell: visible rows take lines, visible columns fields.
    auto forEachPair = [&](auto&& visit) {
        size_t line = 0;
        for (int row = row1; row <= row2 && line < lines.size(); ++row) {
            if (IsRowHidden(row))
                continue;
            const COrvStringArray& values = lines[line++];
            int field = firstField;
            for (int col = col1; col <= col2 && field < values.GetSize(); ++col) {
                if (IsColHidden(col))
                    continue;
                if (!visit(col, row, values.GetAt(field++)))
                    return false;
            }
        }
        return true;
    };
    // The first field its cell refuses is reported: a text the cell would
    // take but for a character the files cannot keep with message 292
    // naming it, as when the cell is left after typing it; any other as a
    // value not valid for its cell.
    int refusedCol = 0, refusedRow = 0;
    CString refused;
    if (!forEachPair([&](int col, int row, const CString& value) {
            if (CheckCellText(col, row, value))
                return true;
            refusedCol = col;
            refusedRow = row;
            refused = value;
            return false;
        })) {
        if (!(GetCellType(refusedCol, refusedRow) == kSheetText &&
              TextLengthFits(refusedCol, refusedRow, refused) && !IsStorableText(refused, true)))
            ShowMessage(kMessageError, kPasteInvalidValue);
        return;
    }
    forEachPair([this](int col, int row, const CString& value) {
        if (GetCellLock(col, row) == kSheetEditable)
            SetCellTextChecked(col, row, value);
        return true;
    });
}

bool COrvSpreadSheet::CheckCellText(int col, int row, const CString& text) {
    switch (GetCellType(col, row)) {
    case kSheetText:
        return TextLengthFits(col, row, text) && IsStorableText(text, false);
    case kSheetInteger: {
        int64_t value = 0;
        return IsDecimalNumber(text) && ReadLeadingLong(text, &value) &&
               GetCellMin(col, row) <= value && value <= GetCellMax(col, row);
    }
    case kSheetFloat: {
        float value = 0;
        return IsDecimalNumber(text) && ReadLeadingFloat(text, &value) &&
               GetCellFloatMin(col, row) <= value && value <= GetCellFloatMax(col, row);
    }
    case kSheetCheckBox:
        return text == "0" || text == "1";
    case kSheetComboBox:
        return FindCellComboItem(col, row, text) >= 0;
    case kSheetButton:
        return true;
    default:
        return false;
    }
}

void COrvSpreadSheet::SetCellTextChecked(int col, int row, const CString& text) {
    if (!CheckCellText(col, row, text))
        return;
    switch (GetCellType(col, row)) {
    case kSheetText:
        SetCellText(col, row, text);
        break;
    case kSheetInteger: {
        int64_t value = 0;
        ReadLeadingLong(text, &value);
        SetCellLong(col, row, static_cast<int32_t>(value));
        break;
    }
    case kSheetFloat: {
        float value = 0;
        ReadLeadingFloat(text, &value);
        SetCellFloat(col, row, value);
        break;
    }
    case kSheetCheckBox:
        SetCellCheckQuiet(col, row, text != "0");
        break;
    case kSheetComboBox:
        SetCellComboText(col, row, text);
        break;
    default:
        return;
    }
    Notify(kSheetNotifyChange, col, row);
}

bool COrvSpreadSheet::TextLengthFits(int col, int row, const CString& text) {
    // Characters, not the bytes of their UTF-8.
    const auto length = static_cast<int64_t>(CountCharacters(text));
    return length >= GetCellMin(col, row) && length <= GetCellMax(col, row);
}
