/*
 * Builds report tables from columns of text cells and breaks them over pages. The cells'
 * rectangles are the shared state: measuring writes one common height per row into them, the
 * formatter reads those heights to decide how many rows and columns fit a page, and placing then
 * moves the same rectangles to their position on it. Pages receive copies, because a repeated
 * heading or key cell is moved again for the next block. Filling and joining cells therefore has
 * to be finished before layout. The formatter calls itself for the remaining rows first and then
 * for the remaining columns.
 */
#include "report/rep_table.h"

#include <algorithm>

#include "report/rep_context.h"

namespace {

// Room a block keeps free above the bottom limit before it starts a page.
constexpr int kMinRoom = 100;
// Gap below the heading row and below a block.
constexpr int kHeadingGap = 10;
constexpr int kBlockGap = 50;

} // namespace

CRepColumn::CRepColumn(const std::string& heading, int width, int alignment, CRepTable* table,
                       CRepContext* context)
    : m_table(table), m_width(width), m_alignment(alignment), m_context(context) {
    // Cell 0 has to exist from here on: GetHeading reads the front cell without a check, and each
    // later cell is made as a copy of it.
    auto cell = std::make_unique<CRepTextElement>(context, heading);
    cell->SetRect(CRect(m_offset, 0, m_offset + width, 0));
    cell->SetHAlign(alignment);
    cell->SetBorders(0);
    cell->SetWordWrap(true);
    m_cells.push_back(std::move(cell));
}

// Copies the heading cell, so font, alignment and word wrap set on the heading before this call
// carry over, while changes made to it afterwards do not reach existing cells. The links to a page
// and to a joined cell are cleared, since the new cell belongs to neither.
std::unique_ptr<CRepTextElement> CRepColumn::NewCell() const {
    auto cell = std::make_unique<CRepTextElement>(*GetHeading());
    cell->m_pageOwned = 0;
    cell->m_owner = nullptr;
    cell->SetRect(CRect(m_offset, 0, m_offset + m_width, 0));
    return cell;
}

CRepTextElement* CRepColumn::AddCell() {
    m_cells.push_back(NewCell());
    return m_cells.back().get();
}

CRepTextElement* CRepColumn::InsertCell(int i) {
    // An index outside the column is moved to its nearest end. Index 0 puts the new cell in front
    // of the heading, so it becomes the heading cell itself.
    i = std::clamp(i, 0, GetCellCount());
    return m_cells.insert(m_cells.begin() + i, NewCell())->get();
}

CRepTextElement* CRepColumn::GetCell(int row) const {
    if (row < 0 || row >= GetCellCount())
        return nullptr;
    return m_cells[static_cast<size_t>(row)].get();
}

// Changes left and right only. The heights stay as they were, so wrapped text needs a new
// measurement before layout.
void CRepColumn::SetWidth(int width) {
    m_width = width;
    for (auto& cell : m_cells) {
        CRect r = cell->GetRect();
        r.left = m_offset;
        r.right = m_offset + width;
        cell->SetRect(r);
    }
}

void CRepColumn::SetRowHeights(const std::vector<int>& heights) {
    // The heights are counted from the first column of the block, and this column may have fewer
    // or more cells; surplus entries on either side are left alone.
    const size_t n = std::min(heights.size(), m_cells.size());
    for (size_t row = 0; row < n; ++row) {
        CRect r = m_cells[row]->GetRect();
        if (r.Height() != heights[row]) {
            r.bottom = r.top + heights[row];
            m_cells[row]->SetRect(r);
        }
    }
}

// A heading that is not joined takes row 0 alone. A joined one takes at least rows 0 and 1: joined
// over row 0 only gives 1, over rows 0 to 2 gives 2. The result never passes the column's last
// cell, so a column with nothing but its heading gives 0.
int CRepColumn::LastHeadingRow() const {
    const CRepPageElement* heading = GetHeading();
    if (!heading->m_merged || !heading->m_owner)
        return 0;
    return std::min(std::max(heading->m_owner->m_lastRow, 1), GetCellCount() - 1);
}

int CRepColumn::PlaceCells(int* x, int y, int from, int to, int lastHeadingRow,
                           std::vector<int>* placed) {
    // Moves one cell to the given top, keeping its measured height but taking the column's width,
    // which also undoes any widening by the measurement of a long single line.
    auto put = [&](int row, int top) {
        CRepTextElement* cell = m_cells[static_cast<size_t>(row)].get();
        const int height = cell->GetRect().Height();
        cell->SetRect(CRect(*x, top, *x + m_width, top + height));
        placed->push_back(row);
        return top + height;
    };
    to = std::min(to, GetCellCount() - 1);
    int bottom = y;
    int first = std::max(from, 1);
    // With y 100, a heading of 40 and rows of 30, the heading stands at 100 to 140, row 1 at 150
    // to 180 and row 2 at 180 to 210, and 210 is returned.
    if (from == 0) {
        bottom = put(0, y) + kHeadingGap;
    } else {
        // The heading area again: the heading (or the rows of its joined
        // cell and the line below), each line 10 below the one before.
        const int last = std::min(lastHeadingRow, GetCellCount() - 1);
        for (int row = 0; row <= last; ++row)
            bottom = put(row, row == 0 ? y : bottom) + kHeadingGap;
        // Rows already placed as part of the repeated heading area are not placed a second time as
        // data.
        first = std::max(first, last + 1);
    }
    // The gap belongs between heading and data, so a block that places no data row returns the
    // bottom of the heading without it.
    int below = bottom - kHeadingGap;
    for (int row = first; row <= to; ++row) {
        below = put(row, bottom);
        bottom = below;
    }
    *x += m_width;
    return below;
}

// Appends the cells to what the list already holds and cuts the range to the rows that exist. The
// pointers stay owned by the column.
void CRepColumn::CollectCells(std::vector<CRepTextElement*>& list, int from, int to) const {
    for (int row = std::max(from, 0); row <= to && row < GetCellCount(); ++row)
        list.push_back(m_cells[static_cast<size_t>(row)].get());
}

std::unique_ptr<CRepColumn> CRepColumn::Clone() const {
    auto copy = std::make_unique<CRepColumn>(GetHeading()->GetText(), m_width, m_alignment, nullptr,
                                             m_context);
    copy->m_offset = m_offset;
    copy->m_visible = m_visible;
    copy->m_index = m_index;
    // The constructor has made a heading cell from the text alone; it is dropped here so that the
    // loop can bring in every cell, heading included, with its full format.
    copy->m_cells.clear();
    for (const auto& cell : m_cells) {
        auto c = std::make_unique<CRepTextElement>(*cell);
        // The copy must not refer to a page or a joined cell of the source table. The copy
        // constructor has already cleared the merged mark.
        c->m_pageOwned = 0;
        c->m_owner = nullptr;
        c->SetRect(cell->GetRect());
        copy->m_cells.push_back(std::move(c));
    }
    return copy;
}

CRepTable::CRepTable(const std::string& title, CRepChapter* chapter, CRepContext* context)
    : CRepParagraph(title, chapter, context) {}

// The joined cells hold plain pointers to cells owned by the columns, so they are deleted before
// the columns.
CRepTable::~CRepTable() {
    for (CRepJoinedCell* joined : m_joined)
        delete joined;
    for (CRepColumn* column : m_columns)
        delete column;
}

// Has to follow each change to the column list, because SpanWidth compares these indices with the
// column range of a joined cell. Joined cells keep the numbers they were made with, so columns
// should be inserted before cells are joined.
void CRepTable::Reindex() {
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_columns[i]->SetIndex(static_cast<int>(i));
}

CRepColumn* CRepTable::AddColumn(const std::string& heading, int width, int alignment) {
    return InsertColumn(GetColumnCount(), heading, width, alignment);
}

CRepColumn* CRepTable::InsertColumn(int i, const std::string& heading, int width, int alignment) {
    i = std::clamp(i, 0, GetColumnCount());
    auto* column = new CRepColumn(heading, width, alignment, this, m_context);
    m_columns.insert(m_columns.begin() + i, column);
    Reindex();
    return column;
}

// Sets the back pointer that a cloned column lacks and takes over its deletion, so the caller must
// have released the column from its own owner.
void CRepTable::AppendColumn(CRepColumn* column) {
    column->m_table = this;
    m_columns.push_back(column);
    Reindex();
}

CRepColumn* CRepTable::GetColumn(int i) const {
    if (i < 0 || i >= GetColumnCount())
        return nullptr;
    return m_columns[static_cast<size_t>(i)];
}

CRepColumn* CRepTable::SetColumnVisible(int i, bool visible) {
    CRepColumn* column = GetColumn(i);
    if (column)
        column->SetVisible(visible);
    return column;
}

CRepTextElement* CRepTable::GetCell(int column, int row) {
    CRepColumn* c = GetColumn(column);
    if (!c || row < 0)
        return nullptr;
    // The count is read after the new cell is added. Asking for row 3 of a column with only a
    // heading adds rows 1 and 2 empty, and row 3 with the heading's text, as AddCell does, for the
    // caller to overwrite.
    while (c->GetCellCount() <= row)
        c->AddCell()->SetText(c->GetCellCount() - 1 < row ? "" : c->GetHeading()->GetText());
    return c->GetCell(row);
}

// Applies to every column, hidden ones too, so that rows stay level. Joined cells keep their row
// numbers, so rows should be inserted before joining.
void CRepTable::InsertRow(int i) {
    for (CRepColumn* column : m_columns)
        column->InsertCell(i);
}

CRepJoinedCell* CRepTable::JoinCells(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    auto* joined = new CRepJoinedCell(firstColumn, lastColumn, firstRow, lastRow, m_context);
    // The members are added column by column, and CRepJoinedCell::CalcRect depends on this order:
    // it takes the first members, one per row, as those of the first column. GetCell creates rows
    // that are not there yet.
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row)
            if (CRepTextElement* cell = GetCell(column, row)) {
                // The blank has to be set before AddMember, which appends the member's text to the
                // joined cell. SetText also drops a stored figure that would otherwise be written
                // back when the cell is measured.
                cell->SetText(" ");
                joined->AddMember(cell);
            }
    m_joined.push_back(joined);
    return joined;
}

void CRepTable::SetJoinedHeading(CRepJoinedCell* joined, const std::string& text, int hAlign,
                                 bool ruled) {
    // Replaces the blanks collected from the members while joining.
    joined->SetText(text);
    joined->SetHAlign(hAlign);
    joined->SetVAlign(2);
    if (ruled)
        joined->SetBorders(kRepBorderBottom);
}

CRepJoinedCell* CRepTable::FindJoinedCell(int firstColumn, int lastColumn, int firstRow,
                                          int lastRow) const {
    // Searches from the newest, so when the same rectangle was joined twice the later cell is
    // found.
    for (auto it = m_joined.rbegin(); it != m_joined.rend(); ++it)
        if ((*it)->m_firstColumn == firstColumn && (*it)->m_lastColumn == lastColumn &&
            (*it)->m_firstRow == firstRow && (*it)->m_lastRow == lastRow)
            return *it;
    return nullptr;
}

int CRepTable::GetVisibleWidth() const {
    int width = 0;
    for (const CRepColumn* column : m_columns)
        if (column->IsVisible())
            width += column->GetWidth();
    return width;
}

// Governs the paragraph heading printed above the table. Row 0 of the columns is placed either
// way.
void CRepTable::SetShowHeading(bool on) {
    m_showTableHeading = on ? 1 : 0;
    CRepParagraph::SetShowHeading(on);
}

// Blocks can share one start height only if each has its own page, or they would print over each
// other; hence the second flag. Switching this off leaves that flag as it is.
void CRepTable::SetKeepStartPosition(bool on) {
    m_keepStart = on ? 1 : 0;
    if (on)
        m_newPagePerBlock = 1;
}

// Positions in this list are what the formatter counts in, and they differ from GetIndex once a
// column is hidden. The first visible column becomes the key column.
std::vector<CRepColumn*> CRepTable::VisibleColumns() const {
    std::vector<CRepColumn*> visible;
    for (CRepColumn* column : m_columns)
        if (column->IsVisible())
            visible.push_back(column);
    return visible;
}

std::vector<int> CRepTable::MeasureRows(CDC* dc, const std::vector<CRepColumn*>& columns) {
    // Joined cells come first: a text that needs more height than its members offer fixes the
    // members at a larger rectangle, which the row loop below then reads. One with no column in
    // this block has width 0 and is skipped.
    for (CRepJoinedCell* joined : m_joined)
        if (const int width = SpanWidth(*joined, columns); width > 0)
            joined->CalcRect(dc, width);
    std::vector<int> heights;
    if (columns.empty())
        return heights;
    heights.assign(static_cast<size_t>(columns.front()->GetCellCount()), 0);
    CFont* selected = nullptr;
    for (size_t row = 0; row < heights.size(); ++row)
        for (CRepColumn* column : columns) {
            CRepTextElement* cell = column->GetCell(static_cast<int>(row));
            if (!cell)
                continue;
            // CalcRect is called without selecting a font, so the cell's font must be selected
            // here. It is changed only when it differs from the last one, which saves a selection
            // per cell in a uniform table.
            if (cell->GetFont() && cell->GetFont() != selected) {
                dc->SelectObject(cell->GetFont());
                selected = cell->GetFont();
            }
            heights[row] = std::max(heights[row], cell->CalcRect(dc, false).Height());
        }
    // Every column gets the tallest height of each row. Layout relies on this when it takes the
    // key column's heights for the whole block.
    for (CRepColumn* column : columns)
        column->SetRowHeights(heights);
    return heights;
}

// Also sets the row heights as a side effect. The added room matches what Layout asks for before
// it starts: rows of 40, 30 and 30 without a paragraph heading give 200.
int CRepTable::GetHeight(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return 0;
    int height = m_showTableHeading ? GetHeadingHeight(dc, page) : 0;
    for (int h : MeasureRows(dc, VisibleColumns()))
        height += h;
    return height + kMinRoom;
}

// Compares table indices, not positions in the list, so hidden columns do not count: a group over
// columns 1 to 3, each 200 wide, with column 2 hidden is 400 wide.
int CRepTable::SpanWidth(const CRepJoinedCell& joined, const std::vector<CRepColumn*>& columns) {
    int width = 0;
    for (const CRepColumn* column : columns)
        if (column->GetIndex() >= joined.m_firstColumn && column->GetIndex() <= joined.m_lastColumn)
            width += column->GetWidth();
    return width;
}

void CRepTable::PlaceCell(CRepPage* page, CRepTextElement* cell, bool clone) {
    if (!cell->m_merged)
        page->AddElement(cell, clone);
}

void CRepTable::PlaceJoinedCells(CRepPage* page, const std::vector<CRepTextElement*>& placed,
                                 bool clone) {
    const auto wasPlaced = [&placed](const CRepTextElement* cell) {
        return cell && std::find(placed.begin(), placed.end(), cell) != placed.end();
    };
    for (CRepJoinedCell* joined : m_joined) {
        bool lastRow = false;
        // One placed member of the last row is enough, since the group's other columns may be
        // hidden or stand in another block. Testing the last row prints a group cut by a page
        // break once, where it ends.
        for (int c = joined->m_firstColumn; c <= joined->m_lastColumn && !lastRow; ++c)
            if (const CRepColumn* column = GetColumn(c))
                lastRow = wasPlaced(column->GetCell(joined->m_lastRow));
        if (!lastRow)
            continue;
        // Only members placed by this block count. The others still hold rectangles from an
        // earlier block or page and would stretch the joined cell over foreign columns.
        CRect united;
        for (const CRepTextElement* member : joined->GetMembers())
            if (wasPlaced(member))
                united = UniteRects(united, member->GetRect());
        joined->SetRect(united);
        page->AddElement(joined, clone);
    }
}

CRepPage* CRepTable::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    if (m_showTableHeading)
        page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    if (page->m_bottomLimit - page->m_curY <= kMinRoom)
        page = m_context->NewPage();
    // The formatter decides from the rectangles alone, so the rows must be measured before it
    // runs.
    const std::vector<CRepColumn*> columns = VisibleColumns();
    MeasureRows(dc, columns);
    if (columns.empty()) {
        m_lastPage = page;
        return page;
    }
    CRepTableFormatter formatter(this, columns, 0, 0);
    formatter.SetNewPagePerColumnBlock(m_newPagePerBlock != 0);
    // Every column block then begins at the height where the first one does, below the paragraph
    // heading of the first page.
    if (m_newPagePerBlock && m_keepStart)
        formatter.SetStartY(page->m_curY);
    if (m_indentOn)
        formatter.SetIndent(m_indent);
    page = formatter.Layout(dc, page);
    m_lastPage = page;
    return page;
}

CRepTableFormatter::CRepTableFormatter(CRepTable* table, const std::vector<CRepColumn*>& columns,
                                       int firstRow, int firstColumn)
    : m_table(table), m_columns(columns), m_firstColumn(firstColumn), m_firstRow(firstRow) {}

int CRepTableFormatter::LastHeadingRow() const {
    int last = 0;
    for (const CRepColumn* column : m_columns)
        last = std::max(last, column->LastHeadingRow());
    return last;
}

int CRepTableFormatter::HeadingHeight() const {
    const CRepColumn* key = m_columns.front();
    int height = 0;
    for (int row = 0; row <= LastHeadingRow() && row < key->GetCellCount(); ++row)
        height += key->GetCell(row)->GetRect().Height();
    return height;
}

// A continuation block first pays for the repeated heading area. With first row 5, a heading of
// 40, rows of 30 and a height of 120, rows 5 and 6 fit (100) and 6 is returned. If nothing fits,
// the result is the first row minus 1.
int CRepTableFormatter::RowsThatFit(int height) const {
    const CRepColumn* key = m_columns.front();
    int sum = m_firstRow > 0 ? HeadingHeight() : 0;
    int last = m_firstRow - 1;
    for (int row = m_firstRow; row < key->GetCellCount(); ++row) {
        sum += key->GetCell(row)->GetRect().Height();
        if (sum > height)
            break;
        last = row;
    }
    return last;
}

int CRepTableFormatter::ColumnsThatFit(int width) const {
    // A later block repeats the key column, so its width is spent first; in the first block the
    // loop counts it. With a width of 1000, a key of 300 and others of 250, the first block ends
    // at column 2 and the next holds columns 3 and 4.
    int sum = m_firstColumn == 0 ? m_indent : m_columns.front()->GetWidth();
    int last = m_firstColumn - 1;
    for (int c = m_firstColumn; c < static_cast<int>(m_columns.size()); ++c) {
        sum += m_columns[static_cast<size_t>(c)]->GetWidth();
        if (sum > width)
            break;
        last = c;
    }
    return last;
}

void CRepTableFormatter::ClipRow(int row, int top, int bottom) {
    const int height = std::max(bottom - top, 0);
    for (CRepColumn* column : m_columns)
        if (CRepTextElement* cell = column->GetCell(row)) {
            CRect r = cell->GetRect();
            r.bottom = r.top + height;
            cell->SetRect(r);
        }
}

CRepPage* CRepTableFormatter::Layout(CDC* dc, CRepPage* page) {
    CRepContext* context = m_table->GetContext();
    if (m_startY >= 0)
        page->m_curY = m_startY;
    else if (page->m_bottomLimit - page->m_curY <= kMinRoom)
        page = context->NewPage();
    const int lastCol = ColumnsThatFit(page->m_rightLimit - page->m_leftLimit);
    // No further column fits. Returning also ends the chain, since another block would start with
    // the same column again.
    if (lastCol < m_firstColumn)
        return page;
    const int columnCount = static_cast<int>(m_columns.size());
    if (m_firstRow == 0 && (m_firstColumn > 0 || lastCol < columnCount - 1)) {
        // A column block: a group heading split between blocks has only
        // this block's columns for its text, so the rows are measured anew.
        std::vector<CRepColumn*> block{m_columns.front()};
        for (int c = std::max(m_firstColumn, 1); c <= lastCol; ++c)
            block.push_back(m_columns[static_cast<size_t>(c)]);
        // Only done at row 0. The blocks that continue these rows keep the heights found here, so
        // a row is as tall as its group needs in this column block.
        m_table->MeasureRows(dc, block);
    }
    // The first block keeps its heading rows with its first data row: they
    // never stay alone at the foot of a page.
    const int keptRow = m_firstRow > 0
                            ? m_firstRow
                            : std::min(LastHeadingRow() + 1, m_columns.front()->GetCellCount() - 1);
    int lastRow = RowsThatFit(page->m_bottomLimit - page->m_curY);
    if (lastRow < keptRow) {
        page = context->NewPage();
        if (m_startY >= 0)
            page->m_curY = m_startY;
        // On a fresh page one row is enough, even if the heading then stands without data, because
        // another page would offer no more room.
        lastRow = RowsThatFit(page->m_bottomLimit - page->m_curY);
        if (lastRow < m_firstRow) {
            // Not even one row fits a fresh page: print it cut at the
            // bottom limit so that layout always goes on.
            lastRow = m_firstRow;
            const int above = m_firstRow > 0 ? HeadingHeight() + kHeadingGap : 0;
            ClipRow(lastRow, 0, page->m_bottomLimit - page->m_curY - above);
        }
    }
    int x = page->m_leftLimit + m_indent;
    const int y = page->m_curY;
    std::vector<int> placed;
    std::vector<CRepTextElement*> merged;
    const int headingRows = LastHeadingRow();
    // Places one column from the common top y, while x moves right with each call. Copies go on
    // the page, as the next block moves the same cells again. Merged cells are gathered over all
    // columns of the block for the joined cells.
    auto placeColumn = [&](CRepColumn* column) {
        placed.clear();
        column->PlaceCells(&x, y, m_firstRow, lastRow, headingRows, &placed);
        for (int row : placed) {
            CRepTextElement* cell = column->GetCell(row);
            m_table->PlaceCell(page, cell, true);
            if (cell->m_merged)
                merged.push_back(cell);
        }
    };
    CRepColumn* key = m_columns.front();
    placeColumn(key);
    const int lastIndex = std::min(lastRow, key->GetCellCount() - 1);
    for (int c = std::max(m_firstColumn, 1); c <= lastCol; ++c)
        placeColumn(m_columns[static_cast<size_t>(c)]);
    // Has to wait until all columns are placed, because a joined cell spans the new rectangles of
    // its members.
    m_table->PlaceJoinedCells(page, merged, true);
    // The key column can stand for all others here, as the rows of a block have equal heights.
    page->m_curY = key->GetCell(lastIndex)->GetRect().bottom + kBlockGap;

    const int rowCount = key->GetCellCount();
    const int lastColumn = static_cast<int>(m_columns.size()) - 1;
    // The rows go on before the next columns do, because a new column block measures the key
    // column anew and would change the heights these rows rely on. The continuation must not chain
    // to further columns; this formatter does that itself once the rows are finished.
    if (lastRow < rowCount - 1) {
        CRepTableFormatter next(m_table, m_columns, lastRow + 1, m_firstColumn);
        if (lastCol < lastColumn)
            next.SetChainColumns(false);
        page = next.Layout(dc, page);
    }
    if (m_chainColumns && lastCol < lastColumn) {
        if (m_newPagePerBlock)
            page = context->NewPage();
        // Starts again at this block's first row with the next columns, so the blocks follow one
        // another in full, each with the key column at its left.
        CRepTableFormatter next(m_table, m_columns, m_firstRow, lastCol + 1);
        next.SetNewPagePerColumnBlock(m_newPagePerBlock != 0);
        if (m_newPagePerBlock)
            next.SetStartY(m_startY);
        page = next.Layout(dc, page);
    }
    return page;
}
