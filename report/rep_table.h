//-----------------------------------------------------------------------------
// Report tables: a paragraph of columns of text cells, filled by (column,
// row) and laid out over pages. Row 0 of every column is its heading; a
// table continues on the next page with the heading row repeated, and a
// table wider than the page is cut into column blocks that each repeat
// the first (key) column on their left.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/string_printf.h"
#include "report/rep_component.h"

class CRepTable;

class CRepColumn {
public:
    // The heading becomes cell 0: no borders, word-wrapped, aligned as given.
    CRepColumn(const std::string& heading, int width, int alignment, CRepTable* table,
               CRepContext* context);
    CRepColumn(const CRepColumn&) = delete;
    CRepColumn& operator=(const CRepColumn&) = delete;

    // A new cell in the heading's format (and with its text).
    CRepTextElement* AddCell();
    // Such a cell before row i.
    CRepTextElement* InsertCell(int i);
    // The cell of the row, or none when the row does not exist.
    CRepTextElement* GetCell(int row) const;
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    CRepTextElement* GetHeading() const { return m_cells.front().get(); }
    void SetWidth(int width);
    int GetWidth() const { return m_width; }
    int GetAlignment() const { return m_alignment; }
    void SetRowHeights(const std::vector<int>& heights);
    // Positions rows from..to of the column at (x, y) and appends the rows
    // it positioned to `placed`, in order. A continuation block (from > 0)
    // first repeats the heading rows 0..lastHeadingRow, the same for every
    // column of the block so that rows stay level. x advances by the
    // width; returns the y below the last row.
    int PlaceCells(int* x, int y, int from, int to, int lastHeadingRow, std::vector<int>* placed);
    void CollectCells(std::vector<CRepTextElement*>& list, int from, int to) const;
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    // The program's own printf formats only.
    template <typename... Args> void FormatHeading(const char* format, Args... args) {
        GetHeading()->SetText(StringPrintf(format, args...));
    }
    // A deep copy without table; its cells are not merged.
    std::unique_ptr<CRepColumn> Clone() const;
    bool IsVisible() const { return m_visible != 0; }
    void SetVisible(bool visible) { m_visible = visible ? 1 : 0; }
    // The rows the heading area takes: 0, or 0 to the end of the joined
    // heading and the line below it.
    int LastHeadingRow() const;

    CRepTable* m_table;

private:
    friend class CRepTable;
    std::unique_ptr<CRepTextElement> NewCell() const;

    int m_width;
    int m_offset = 0;
    int m_alignment;
    std::vector<std::unique_ptr<CRepTextElement>> m_cells;
    int m_visible = 1;
    int m_index = 0;
    CRepContext* m_context;
};

class CRepTable : public CRepParagraph {
public:
    CRepTable(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepTable() override;

    CRepColumn* AddColumn(const std::string& heading, int width, int alignment);
    CRepColumn* InsertColumn(int i, const std::string& heading, int width, int alignment);
    // The table owns the column from now on.
    void AppendColumn(CRepColumn* column);
    CRepColumn* GetColumn(int i) const;
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CRepColumn* SetColumnVisible(int i, bool visible);
    // The cell; a column without that row gets empty cells up to it, so a
    // caller that skips a cell never shifts later values up the column.
    CRepTextElement* GetCell(int column, int row);
    void InsertRow(int i);
    // The cells of the rectangle become blanks merged into a new joined
    // cell, which the caller then fills.
    CRepJoinedCell* JoinCells(int firstColumn, int lastColumn, int firstRow, int lastRow);
    // A joined heading cell's text and alignment, vertically centred,
    // optionally ruled below.
    static void SetJoinedHeading(CRepJoinedCell* joined, const std::string& text, int hAlign,
                                 bool ruled);
    CRepJoinedCell* FindJoinedCell(int firstColumn, int lastColumn, int firstRow,
                                   int lastRow) const;
    int GetVisibleWidth() const;
    void SetShowHeading(bool on);
    void SetKeepStartPosition(bool on);
    void SetNewPagePerColumnBlock(bool on) { m_newPagePerBlock = on ? 1 : 0; }
    void SetIndent(int indent) {
        m_indentOn = 1;
        m_indent = indent;
    }
    // The height the table needs: 0 when excluded.
    int GetHeight(CDC* dc, CRepPage* page);
    // A copy of an unmerged cell goes on the page; merged ones are left to
    // PlaceJoinedCells.
    void PlaceCell(CRepPage* page, CRepTextElement* cell, bool clone);
    // The joined cells of which a block placed a member of the last row go
    // on the page, each over the members that block placed: a group split
    // between column blocks is shown over its columns in each.
    void PlaceJoinedCells(CRepPage* page, const std::vector<CRepTextElement*>& placed, bool clone);
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

private:
    std::vector<CRepColumn*> VisibleColumns() const;
    // The width of the columns among `columns` that a joined cell spans.
    static int SpanWidth(const CRepJoinedCell& joined, const std::vector<CRepColumn*>& columns);
    friend class CRepTableFormatter;
    // Measures the rows over the given columns and gives each of them
    // these heights; a joined cell takes the width of its columns among
    // them.
    std::vector<int> MeasureRows(CDC* dc, const std::vector<CRepColumn*>& columns);
    void Reindex();

    std::vector<CRepColumn*> m_columns;
    std::vector<CRepJoinedCell*> m_joined;
    int m_showTableHeading = 1;
    int m_indentOn = 0;
    int m_indent = 0;
    int m_newPagePerBlock = 0;
    int m_keepStart = 0;
};

class CRepTableFormatter {
public:
    CRepTableFormatter(CRepTable* table, const std::vector<CRepColumn*>& columns, int firstRow,
                       int firstColumn);
    virtual ~CRepTableFormatter() = default;

    void SetIndent(int indent) { m_indent = indent; }
    void SetStartY(int y) { m_startY = y; }
    void SetNewPagePerColumnBlock(bool on) { m_newPagePerBlock = on ? 1 : 0; }
    void SetChainColumns(bool on) { m_chainColumns = on ? 1 : 0; }
    virtual CRepPage* Layout(CDC* dc, CRepPage* page);
    // The last row (column) index that fits into the height (width).
    int RowsThatFit(int height) const;
    int ColumnsThatFit(int width) const;

private:
    // Cuts row `row` so that it ends at `bottom`: a row taller than a
    // whole page is printed cut rather than pushed on forever.
    void ClipRow(int row, int top, int bottom);
    // The heading area of a continuation block: the heading row, and
    // under a group heading the rows to the line below it, in every column.
    int LastHeadingRow() const;
    int HeadingHeight() const;

    CRepTable* m_table;
    std::vector<CRepColumn*> m_columns;
    int m_firstColumn;
    int m_firstRow;
    int m_indent = 0;
    int m_startY = -1;
    int m_newPagePerBlock = 0;
    int m_chainColumns = 1;
};
