//-----------------------------------------------------------------------------
// The grid control's data and dispatch: property writes reach the current
// cell or block, actions change blocks of rows and columns, and input
// operations raise the control's events synchronously, in the order a user
// causes them.
//-----------------------------------------------------------------------------
#include "platform/backend/sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/numeric.h"
#include "platform/backend/dc.h"

namespace orv::backend {
namespace {

// Sizes of a new grid in pixels: the header column and the data columns,
// and every row. The wrapper derives its width and height units from them.
constexpr double kDefaultColWidthPx = 60.0;
constexpr double kDefaultRowHeightPx = 20.0;
// Decimals a float cell may show.
constexpr int kMaxDecimals = 15;

bool IsCellProperty(DISPID id) {
    switch (id) {
    case sheet::kCellType:
    case sheet::kLock:
    case sheet::kButtonText:
    case sheet::kButtonColor:
    case sheet::kComboCurSel:
    case sheet::kComboIndex:
    case sheet::kComboText:
    case sheet::kMaxTextLength:
    case sheet::kDecimals:
    case sheet::kFloatMax:
    case sheet::kFloatMin:
    case sheet::kIntMax:
    case sheet::kIntMin:
    case sheet::kCheckValue:
    case sheet::kBackColor:
    case sheet::kForeColor:
    case sheet::kText:
        return true;
    default:
        return false;
    }
}

// A whole range when either end is -1, else the ordered pair, clipped to 0..last.
bool Span(int32_t a, int32_t b, int32_t last, int32_t* first, int32_t* end) {
    if (a < 0 || b < 0) {
        *first = 0;
        *end = last;
    } else {
        *first = std::min(a, b);
        *end = std::min(std::max(a, b), last);
    }
    return *first <= *end;
}

bool InRange(int32_t v, int32_t a, int32_t b) {
    return a < 0 || b < 0 || (v >= a && v <= b);
}

SheetCell DefaultCell() {
    SheetCell cell;
    cell.backColor = GetSysColor(COLOR_WINDOW);
    cell.foreColor = GetSysColor(COLOR_WINDOWTEXT);
    cell.buttonColor = GetSysColor(COLOR_BTNTEXT);
    return cell;
}

} // namespace

bool ParseSheetNumber(const CString& text, double* value) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ')
        ++p;
    if (p < end && *p == '+')
        ++p;
    while (end > p && end[-1] == ' ')
        --end;
    if (p == end)
        return false;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(p, end, parsed);
    if (error != std::errc() || stop != end || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

SheetControl::SheetControl() : m_alive(std::make_shared<bool>(true)) {
    Resize(0, 0);
}

SheetControl::~SheetControl() {
    *m_alive = false;
}

bool SheetControl::Raise(CSheetEvent& event) {
    const std::shared_ptr<bool> alive = m_alive;
    if (raise)
        raise(event);
    return *alive;
}

void SheetControl::Changed() {
    if (m_redraw && m_dirty.any() && refresh)
        refresh();
}

// ---- Addressing -------------------------------------------------------------

void SheetControl::Target(int32_t* c1, int32_t* r1, int32_t* c2, int32_t* r2) const {
    if (m_blockMode) {
        *c1 = m_col;
        *c2 = m_col2;
        *r1 = m_row;
        *r2 = m_row2;
    } else {
        *c1 = *c2 = m_col;
        *r1 = *r2 = m_row;
    }
}

int32_t SheetControl::ReadCol() const {
    return m_col < 0 ? 0 : m_col;
}
int32_t SheetControl::ReadRow() const {
    return m_row < 0 ? 0 : m_row;
}

bool SheetControl::HeaderRowShown() const {
    auto it = m_settings.find(sheet::kHeaderRowShown);
    return !m_rowHidden[0] && (it == m_settings.end() || it->second.AsBool());
}

bool SheetControl::HeaderColShown() const {
    auto it = m_settings.find(sheet::kHeaderColShown);
    return !m_colHidden[0] && (it == m_settings.end() || it->second.AsBool());
}

int32_t SheetControl::SelectOptions() const {
    auto it = m_settings.find(sheet::kSelectOptions);
    return it == m_settings.end() ? 15 : it->second.AsLong();
}

bool SheetControl::InSelection(int32_t col, int32_t row) const {
    for (const SheetBlock& b : m_blocks)
        if (InRange(col, b.col1, b.col2) && InRange(row, b.row1, b.row2))
            return true;
    return false;
}

void SheetControl::ClearSelectionQuiet() {
    m_blocks.clear();
    m_dirty.cells = true;
    Changed();
}

void SheetControl::ShowBlockQuiet(const SheetBlock& block) {
    m_blocks.assign(1, block);
    m_dirty.cells = true;
    Changed();
}

bool SheetControl::Editable(int32_t col, int32_t row) const {
    return col >= 1 && row >= 1 && Valid(col, row) && !Cell(col, row).locked;
}

CString SheetControl::DisplayText(int32_t col, int32_t row) const {
    const SheetCell& cell = Cell(col, row);
    switch (cell.type) {
    case sheet::kTypeButton:
        return cell.buttonText;
    case sheet::kTypeCombo:
        return (cell.comboCurSel >= 0 &&
                cell.comboCurSel < static_cast<int>(cell.comboItems.size()))
                   ? cell.comboItems[static_cast<size_t>(cell.comboCurSel)]
                   : CString();
    case sheet::kTypeFloat: {
        double value = 0;
        if (!ParseSheetNumber(cell.text, &value))
            return cell.text;
        char buffer[64];
        // A value that rounds to zero shows without a sign.
        const int decimals = static_cast<int>(cell.decimals);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals,
                      UnsignedIfPrintsAsZero(value, decimals));
        return buffer;
    }
    default:
        return cell.text;
    }
}

// ---- Dispatch ---------------------------------------------------------------

CDispValue SheetControl::Get(DISPID id) const {
    if (IsCellProperty(id))
        return GetCellProperty(id);
    const SheetBlock* block = m_blocks.empty() ? nullptr : &m_blocks.back();
    switch (id) {
    case sheet::kActiveCol:
        return m_activeCol;
    case sheet::kActiveRow:
        return m_activeRow;
    case sheet::kBlockMode:
        return m_blockMode;
    case sheet::kCol:
        return m_col;
    case sheet::kCol2:
        return m_col2;
    case sheet::kRow:
        return m_row;
    case sheet::kRow2:
        return m_row2;
    case sheet::kDestCol:
        return m_destCol;
    case sheet::kDestRow:
        return m_destRow;
    case sheet::kMaxCols:
        return m_cols;
    case sheet::kMaxRows:
        return m_rows;
    case sheet::kIsBlockSelected:
        return !m_blocks.empty();
    case sheet::kSelBlockCount:
        return static_cast<int32_t>(m_blocks.size());
    case sheet::kSelBlockIndex:
        return m_blockIndex;
    case sheet::kRedraw:
        return m_redraw;
    case sheet::kColHidden:
        return m_col >= 0 && m_col <= m_cols && m_colHidden[static_cast<size_t>(m_col)];
    case sheet::kRowHidden:
        return m_row >= 0 && m_row <= m_rows && m_rowHidden[static_cast<size_t>(m_row)];
    // Without a block these give the active cell.
    case sheet::kSelCol1:
        return block ? block->col1 : m_activeCol;
    case sheet::kSelCol2:
        return block ? block->col2 : m_activeCol;
    case sheet::kSelRow1:
        return block ? block->row1 : m_activeRow;
    case sheet::kSelRow2:
        return block ? block->row2 : m_activeRow;
    case sheet::kComboCount:
        return Valid(ReadCol(), ReadRow())
                   ? static_cast<int32_t>(Cell(ReadCol(), ReadRow()).comboItems.size())
                   : 0;
    case sheet::kFontName:
        return m_fontName;
    case sheet::kFontSize:
        return m_fontSize;
    default: {
        auto it = m_settings.find(id);
        return it == m_settings.end() ? CDispValue() : it->second;
    }
    }
}

void SheetControl::Set(DISPID id, const CDispValue& value) {
    if (IsCellProperty(id)) {
        SetCellProperty(id, value);
        Changed();
        return;
    }
    switch (id) {
    case sheet::kAction:
        DoAction(value.AsLong());
        break;
    case sheet::kBlockMode:
        m_blockMode = value.AsBool();
        break;
    case sheet::kCol:
        m_col = value.AsLong();
        break;
    case sheet::kCol2:
        m_col2 = value.AsLong();
        break;
    case sheet::kRow:
        m_row = value.AsLong();
        break;
    case sheet::kRow2:
        m_row2 = value.AsLong();
        break;
    case sheet::kDestCol:
        m_destCol = value.AsLong();
        break;
    case sheet::kDestRow:
        m_destRow = value.AsLong();
        break;
    case sheet::kMaxCols:
        Resize(std::max(0, value.AsLong()), m_rows);
        break;
    case sheet::kMaxRows:
        Resize(m_cols, std::max(0, value.AsLong()));
        break;
    case sheet::kSelBlockIndex:
        m_blockIndex = value.AsLong();
        if (m_blockIndex >= 0 && m_blockIndex < static_cast<int32_t>(m_blocks.size())) {
            const SheetBlock& b = m_blocks[static_cast<size_t>(m_blockIndex)];
            m_col = b.col1;
            m_col2 = b.col2;
            m_row = b.row1;
            m_row2 = b.row2;
        }
        break;
    case sheet::kRedraw:
        m_redraw = value.AsBool();
        m_dirty.cells = true;
        break;
    case sheet::kColHidden:
    case sheet::kRowHidden: {
        int32_t c1, r1, c2, r2, first, last;
        Target(&c1, &r1, &c2, &r2);
        const bool cols = id == sheet::kColHidden;
        if (cols ? Span(c1, c2, m_cols, &first, &last) : Span(r1, r2, m_rows, &first, &last))
            for (int32_t i = first; i <= last; ++i)
                (cols ? m_colHidden : m_rowHidden)[static_cast<size_t>(i)] = value.AsBool();
        m_dirty.hidden = true;
        break;
    }
    case sheet::kFontName:
        m_fontName = value.AsString();
        m_dirty.font = true;
        break;
    case sheet::kFontSize:
        if (value.AsDouble() > 0) {
            m_fontSize = value.AsDouble();
            m_dirty.font = true;
        }
        break;
    case sheet::kHeaderRowShown:
    case sheet::kHeaderColShown:
        m_settings[id] = value;
        m_dirty.hidden = true;
        break;
    case sheet::kActiveCol:
    case sheet::kActiveRow:
    case sheet::kIsBlockSelected:
    case sheet::kSelBlockCount:
    case sheet::kSelCol1:
    case sheet::kSelCol2:
    case sheet::kSelRow1:
    case sheet::kSelRow2:
    case sheet::kComboCount:
        break; // read only
    default:
        m_settings[id] = value;
        break;
    }
    Changed();
}

CDispValue SheetControl::GetIndexed(DISPID id, int32_t index) const {
    if (id == sheet::kColWidth) {
        const int32_t col = index == -2 ? m_col : index;
        return (col >= 0 && col <= m_cols) ? CDispValue(ColWidth(col)) : CDispValue(0.0);
    }
    if (id == sheet::kRowHeight) {
        const int32_t row = index == -2 ? m_row : index;
        return (row >= 0 && row <= m_rows) ? CDispValue(RowHeight(row)) : CDispValue(0.0);
    }
    return CDispValue();
}

void SheetControl::SetIndexed(DISPID id, int32_t index, const CDispValue& value) {
    const double size = value.AsDouble();
    if (size < 0 || (id != sheet::kColWidth && id != sheet::kRowHeight))
        return;
    const bool cols = id == sheet::kColWidth;
    std::vector<double>& sizes = cols ? m_colWidth : m_rowHeight;
    const int32_t at = index == -2 ? (cols ? m_col : m_row) : index;
    int32_t first, last;
    if (!Span(at, at, cols ? m_cols : m_rows, &first, &last))
        return;
    for (int32_t i = first; i <= last; ++i) {
        if (sizes[static_cast<size_t>(i)] != size) {
            sizes[static_cast<size_t>(i)] = size;
            m_dirty.sizes = true;
        }
    }
    Changed();
}

CDispValue SheetControl::Invoke(DISPID id, std::span<const CDispValue> args) {
    if (args.size() < 2)
        return false;
    const int32_t col = args[0].AsLong();
    const int32_t row = args[1].AsLong();
    const bool colOk = col >= 0 && col <= m_cols;
    const bool rowOk = row >= 0 && row <= m_rows;
    if (id == sheet::kIsChanged) {
        if (col == -1)
            return rowOk && m_rowChanged[static_cast<size_t>(row)];
        if (row == -1)
            return colOk && m_colChanged[static_cast<size_t>(col)];
        return colOk && rowOk && m_rowChanged[static_cast<size_t>(row)] &&
               m_colChanged[static_cast<size_t>(col)];
    }
    if (id == sheet::kSetChanged && args.size() >= 3) {
        const bool flag = args[2].AsBool();
        if (col == -1 || (colOk && rowOk)) {
            if (rowOk)
                m_rowChanged[static_cast<size_t>(row)] = flag;
        }
        if (row == -1 || (colOk && rowOk)) {
            if (colOk)
                m_colChanged[static_cast<size_t>(col)] = flag;
        }
        return true;
    }
    return false;
}

// ---- Cell properties ----------------------------------------------------------

CDispValue SheetControl::GetCellProperty(DISPID id) const {
    const int32_t col = ReadCol();
    const int32_t row = ReadRow();
    static const SheetCell kNone = SheetCell();
    const SheetCell& cell = Valid(col, row) ? Cell(col, row) : kNone;
    switch (id) {
    case sheet::kCellType:
        return static_cast<int32_t>(cell.type);
    case sheet::kLock:
        return cell.locked;
    case sheet::kButtonText:
        return cell.buttonText;
    case sheet::kButtonColor:
        return static_cast<int32_t>(cell.buttonColor);
    case sheet::kComboCurSel:
        return static_cast<int32_t>(cell.comboCurSel);
    case sheet::kComboIndex:
        return static_cast<int32_t>(cell.comboIndex);
    case sheet::kComboText:
        return (cell.comboIndex >= 0 && cell.comboIndex < static_cast<int>(cell.comboItems.size()))
                   ? cell.comboItems[static_cast<size_t>(cell.comboIndex)]
                   : CString();
    case sheet::kMaxTextLength:
        return cell.maxLength;
    case sheet::kDecimals:
        return static_cast<int32_t>(cell.decimals);
    case sheet::kFloatMax:
        return cell.floatMax;
    case sheet::kFloatMin:
        return cell.floatMin;
    case sheet::kIntMax:
        return cell.intMax;
    case sheet::kIntMin:
        return cell.intMin;
    case sheet::kCheckValue:
        return cell.text == "1" ? CString("1") : CString("0");
    case sheet::kBackColor:
        return static_cast<int32_t>(cell.backColor);
    case sheet::kForeColor:
        return static_cast<int32_t>(cell.foreColor);
    case sheet::kText:
        if (!Valid(col, row))
            return CString();
        return cell.type == sheet::kTypeButton ? cell.text : DisplayText(col, row);
    default:
        return CDispValue();
    }
}

void SheetControl::SetCellProperty(DISPID id, const CDispValue& value) {
    int32_t c1, r1, c2, r2, cFirst, cLast, rFirst, rLast;
    Target(&c1, &r1, &c2, &r2);
    if (!Span(c1, c2, m_cols, &cFirst, &cLast) || !Span(r1, r2, m_rows, &rFirst, &rLast))
        return;
    std::vector<std::pair<int32_t, int32_t>> checked;
    for (int32_t row = rFirst; row <= rLast; ++row) {
        for (int32_t col = cFirst; col <= cLast; ++col) {
            SheetCell& cell = CellAt(col, row);
            if (id == sheet::kCheckValue) {
                // A value set on a check-box cell raises one button event.
                if (cell.type != sheet::kTypeCheck)
                    continue;
                checked.emplace_back(col, row);
            }
            SetCellValue(cell, id, value);
        }
    }
    m_dirty.cells = true;
    for (const auto& [col, row] : checked) {
        CSheetEvent event{.id = sheet::kEventButton, .col = col, .row = row};
        event.buttonState = static_cast<int16_t>(Cell(col, row).text == "1");
        if (!Raise(event))
            return;
    }
}

void SheetControl::SetCellValue(SheetCell& cell, DISPID id, const CDispValue& value) {
    switch (id) {
    case sheet::kCellType:
        // Setting a type (again) empties the cell's combo list.
        cell.type = static_cast<int16_t>(value.AsLong());
        cell.comboItems.clear();
        cell.comboCurSel = -1;
        cell.comboIndex = -1;
        break;
    case sheet::kLock:
        cell.locked = value.AsBool();
        break;
    case sheet::kButtonText:
        cell.buttonText = value.AsString();
        break;
    case sheet::kButtonColor:
        cell.buttonColor = static_cast<COLORREF>(value.AsLong());
        break;
    case sheet::kComboCurSel: {
        const int32_t index = value.AsLong();
        if (index >= -1 && index < static_cast<int32_t>(cell.comboItems.size()))
            cell.comboCurSel = static_cast<int16_t>(index);
        break;
    }
    case sheet::kComboIndex:
        cell.comboIndex = static_cast<int16_t>(std::clamp(value.AsLong(), -1, 32767));
        break;
    case sheet::kComboText:
        if (cell.comboIndex < 0) {
            if (cell.comboItems.size() < 32767)
                cell.comboItems.push_back(value.AsString());
        } else if (cell.comboIndex < static_cast<int>(cell.comboItems.size())) {
            cell.comboItems[static_cast<size_t>(cell.comboIndex)] = value.AsString();
        }
        break;
    case sheet::kMaxTextLength:
        cell.maxLength = value.AsLong();
        break;
    case sheet::kDecimals:
        cell.decimals = static_cast<int16_t>(std::clamp(value.AsLong(), 0, kMaxDecimals));
        break;
    case sheet::kFloatMax:
        cell.floatMax = value.AsDouble();
        break;
    case sheet::kFloatMin:
        cell.floatMin = value.AsDouble();
        break;
    case sheet::kIntMax:
        cell.intMax = value.AsLong();
        break;
    case sheet::kIntMin:
        cell.intMin = value.AsLong();
        break;
    case sheet::kCheckValue:
        cell.text = value.AsString() == "1" ? "1" : "0";
        break;
    case sheet::kBackColor:
        cell.backColor = static_cast<COLORREF>(value.AsLong());
        break;
    case sheet::kForeColor:
        cell.foreColor = static_cast<COLORREF>(value.AsLong());
        break;
    case sheet::kText:
        cell.text = value.AsString();
        if (cell.type == sheet::kTypeCombo) {
            auto it = std::find(cell.comboItems.begin(), cell.comboItems.end(), cell.text);
            cell.comboCurSel = it == cell.comboItems.end()
                                   ? int16_t{-1}
                                   : static_cast<int16_t>(it - cell.comboItems.begin());
        }
        break;
    default:
        break;
    }
}

// ---- Rows, columns and actions -------------------------------------------------

void SheetControl::Resize(int32_t cols, int32_t rows) {
    if (cols == m_cols && rows == m_rows && !m_cells.empty())
        return;
    const SheetCell blank = DefaultCell();
    if (cols == m_cols && !m_cells.empty()) {
        // Rows are stored one after the other: only the end changes.
        m_cells.resize(static_cast<size_t>(cols + 1) * static_cast<size_t>(rows + 1), blank);
    } else {
        std::vector<SheetCell> cells(static_cast<size_t>(cols + 1) * static_cast<size_t>(rows + 1),
                                     blank);
        const int32_t keptRows = m_cells.empty() ? -1 : std::min(rows, m_rows);
        for (int32_t row = 0; row <= keptRows; ++row)
            for (int32_t col = 0; col <= std::min(cols, m_cols); ++col)
                cells[static_cast<size_t>(row) * static_cast<size_t>(cols + 1) +
                      static_cast<size_t>(col)] = std::move(CellAt(col, row));
        m_cells = std::move(cells);
    }
    m_colWidth.resize(static_cast<size_t>(cols + 1), kDefaultColWidthPx);
    m_rowHeight.resize(static_cast<size_t>(rows + 1), kDefaultRowHeightPx);
    m_colHidden.resize(static_cast<size_t>(cols + 1), false);
    m_rowHidden.resize(static_cast<size_t>(rows + 1), false);
    m_colChanged.resize(static_cast<size_t>(cols + 1), false);
    m_rowChanged.resize(static_cast<size_t>(rows + 1), false);
    if (cols < m_cols || rows < m_rows)
        m_blocks.clear();
    m_cols = cols;
    m_rows = rows;
    ClampActive();
    m_dirty.counts = true;
}

void SheetControl::ClampActive() {
    m_activeCol = std::clamp(m_activeCol, std::min(1, m_cols), m_cols);
    m_activeRow = std::clamp(m_activeRow, std::min(1, m_rows), m_rows);
}

void SheetControl::DoAction(int action) {
    int32_t first, last;
    switch (action) {
    case sheet::kActionActivateCell:
        if (m_col >= 0 && m_col <= m_cols)
            m_activeCol = m_col;
        if (m_row >= 0 && m_row <= m_rows)
            m_activeRow = m_row;
        m_dirty.cells = m_dirty.showActive = true;
        break;
    case sheet::kActionSelectBlock: {
        // A block of whole rows or columns keeps -1 in the other direction.
        SheetBlock block;
        block.col1 = (m_col < 0 || m_col2 < 0) ? -1 : std::min(m_col, m_col2);
        block.col2 = (m_col < 0 || m_col2 < 0) ? -1 : std::max(m_col, m_col2);
        block.row1 = (m_row < 0 || m_row2 < 0) ? -1 : std::min(m_row, m_row2);
        block.row2 = (m_row < 0 || m_row2 < 0) ? -1 : std::max(m_row, m_row2);
        m_blocks.assign(1, block);
        m_dirty.cells = true;
        break;
    }
    case sheet::kActionDeleteCols:
        if (m_col < 0 || m_col2 < 0)
            DeleteCols(1, m_cols);
        else if (Span(m_col, m_col2, m_cols, &first, &last))
            DeleteCols(std::max(first, 1), last);
        break;
    case sheet::kActionDeleteRows:
        if (m_row < 0 || m_row2 < 0)
            DeleteRows(1, m_rows);
        else if (Span(m_row, m_row2, m_rows, &first, &last))
            DeleteRows(std::max(first, 1), last);
        break;
    case sheet::kActionClearText: {
        int32_t c1, r1, c2, r2, cFirst, cLast, rFirst, rLast;
        Target(&c1, &r1, &c2, &r2);
        if (!Span(c1, c2, m_cols, &cFirst, &cLast) || !Span(r1, r2, m_rows, &rFirst, &rLast))
            break;
        for (int32_t row = rFirst; row <= rLast; ++row)
            for (int32_t col = cFirst; col <= cLast; ++col) {
                SheetCell& cell = CellAt(col, row);
                cell.text.clear();
                cell.comboCurSel = -1;
            }
        m_dirty.cells = true;
        break;
    }
    case sheet::kActionClearSelection:
        m_blocks.clear();
        m_dirty.cells = true;
        break;
    case sheet::kActionGetSelBlocks:
        m_blockIndex = 0;
        break;
    case sheet::kActionSwapRow:
        if (m_row >= 1 && m_row <= m_rows && m_destRow >= 1 && m_destRow <= m_rows)
            SwapRow(m_row, m_destRow);
        break;
    default:
        break;
    }
}

// Later columns move left; the freed last columns are blank until the
// column count is reduced.
void SheetControl::DeleteCols(int32_t first, int32_t last) {
    if (first > last)
        return;
    const int32_t n = last - first + 1;
    const SheetCell blank = DefaultCell();
    for (int32_t row = 0; row <= m_rows; ++row)
        for (int32_t col = first; col <= m_cols; ++col)
            CellAt(col, row) = col + n <= m_cols ? std::move(CellAt(col + n, row)) : blank;
    for (int32_t col = first; col <= m_cols; ++col) {
        const bool from = col + n <= m_cols;
        const auto i = static_cast<size_t>(col);
        m_colWidth[i] = from ? m_colWidth[i + static_cast<size_t>(n)] : kDefaultColWidthPx;
        m_colHidden[i] = from && m_colHidden[i + static_cast<size_t>(n)];
        m_colChanged[i] = from && m_colChanged[i + static_cast<size_t>(n)];
    }
    m_blocks.clear();
    m_dirty.counts = m_dirty.cells = m_dirty.sizes = m_dirty.hidden = true;
}

void SheetControl::DeleteRows(int32_t first, int32_t last) {
    if (first > last)
        return;
    const int32_t n = last - first + 1;
    const SheetCell blank = DefaultCell();
    for (int32_t row = first; row <= m_rows; ++row)
        for (int32_t col = 0; col <= m_cols; ++col)
            CellAt(col, row) = row + n <= m_rows ? std::move(CellAt(col, row + n)) : blank;
    for (int32_t row = first; row <= m_rows; ++row) {
        const bool from = row + n <= m_rows;
        const auto i = static_cast<size_t>(row);
        m_rowHeight[i] = from ? m_rowHeight[i + static_cast<size_t>(n)] : kDefaultRowHeightPx;
        m_rowHidden[i] = from && m_rowHidden[i + static_cast<size_t>(n)];
        m_rowChanged[i] = from && m_rowChanged[i + static_cast<size_t>(n)];
    }
    m_blocks.clear();
    m_dirty.counts = m_dirty.cells = m_dirty.sizes = m_dirty.hidden = true;
}

// The data cells of the two rows change places; the header cells, heights
// and hidden flags stay with their row numbers.
void SheetControl::SwapRow(int32_t a, int32_t b) {
    for (int32_t col = 1; col <= m_cols; ++col)
        std::swap(CellAt(col, a), CellAt(col, b));
    const bool changedA = m_rowChanged[static_cast<size_t>(a)];
    m_rowChanged[static_cast<size_t>(a)] = m_rowChanged[static_cast<size_t>(b)];
    m_rowChanged[static_cast<size_t>(b)] = changedA;
    m_dirty.cells = true;
}

void SheetControl::MarkChanged(int32_t col, int32_t row) {
    m_colChanged[static_cast<size_t>(col)] = true;
    m_rowChanged[static_cast<size_t>(row)] = true;
}

// ---- User input ----------------------------------------------------------------

bool SheetControl::UserMoveTo(int32_t col, int32_t row) {
    if (!Valid(col, row) || col < 1 || row < 1)
        return false;
    if (col == m_activeCol && row == m_activeRow)
        return true;
    CSheetEvent event{.id = sheet::kEventLeaveCell,
                      .col = m_activeCol,
                      .row = m_activeRow,
                      .col2 = col,
                      .row2 = row};
    if (!Raise(event) || event.cancel || !Valid(col, row)) {
        Changed();
        return false;
    }
    m_activeCol = col;
    m_activeRow = row;
    m_dirty.cells = true;
    Changed();
    return true;
}

void SheetControl::UserClick(int32_t col, int32_t row) {
    CSheetEvent event{.id = sheet::kEventClick, .col = col, .row = row};
    Raise(event);
}

void SheetControl::UserDoubleClick(int32_t col, int32_t row) {
    CSheetEvent event{.id = sheet::kEventDoubleClick, .col = col, .row = row};
    Raise(event);
}

void SheetControl::UserSelect(const SheetBlock& block, bool addBlock) {
    if (!addBlock)
        m_blocks.clear();
    m_blocks.push_back(block);
    m_dirty.cells = true;
    Changed();
    CSheetEvent event{.id = sheet::kEventBlockSelected,
                      .col = block.col1,
                      .row = block.row1,
                      .col2 = block.col2,
                      .row2 = block.row2};
    Raise(event);
}

bool SheetControl::UserCheckEdit(int32_t col, int32_t row, const CString& text, bool report) {
    CSheetEvent event{.id = sheet::kEventCheckEdit, .col = col, .row = row};
    event.text = text;
    event.report = report;
    return Raise(event) && !event.cancel;
}

void SheetControl::UserSetText(int32_t col, int32_t row, const CString& text) {
    if (!Editable(col, row))
        return;
    CellAt(col, row).text = text;
    MarkChanged(col, row);
    m_dirty.cells = true;
    Changed();
    CSheetEvent event{.id = sheet::kEventChange, .col = col, .row = row};
    Raise(event);
}

void SheetControl::UserChooseComboItem(int32_t col, int32_t row, int index) {
    if (!Editable(col, row))
        return;
    SheetCell& cell = CellAt(col, row);
    if (cell.type != sheet::kTypeCombo || index < 0 ||
        index >= static_cast<int>(cell.comboItems.size()))
        return;
    cell.comboCurSel = static_cast<int16_t>(index);
    MarkChanged(col, row);
    m_dirty.cells = true;
    Changed();
    CSheetEvent event{.id = sheet::kEventChange, .col = col, .row = row};
    Raise(event);
}

void SheetControl::UserPress(int32_t col, int32_t row) {
    if (!Valid(col, row) || col < 1 || row < 1)
        return;
    SheetCell& cell = CellAt(col, row);
    CSheetEvent event{.id = sheet::kEventButton, .col = col, .row = row};
    if (cell.type == sheet::kTypeCheck) {
        if (cell.locked)
            return;
        cell.text = cell.text == "1" ? "0" : "1";
        event.buttonState = static_cast<int16_t>(cell.text == "1");
        MarkChanged(col, row);
    } else if (cell.type == sheet::kTypeButton) {
        event.buttonState = 1;
    } else {
        return;
    }
    m_dirty.cells = true;
    Changed();
    Raise(event);
}

int16_t SheetControl::UserKey(DISPID id, int16_t key, int16_t shift) {
    CSheetEvent event{.id = id, .keyCode = key, .shift = shift};
    if (!Raise(event))
        return 0;
    return event.keyCode;
}

} // namespace orv::backend
