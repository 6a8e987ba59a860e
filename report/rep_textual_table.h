//-----------------------------------------------------------------------------
// The textual result table of a calculation: a result figure without
// drawing, legend and scale, whose space between the information block and
// the statistics row holds every result value of the grid as rows of
// numbers, split over pages by rows and then by blocks of columns, with
// continuation markers between the pages.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "report/rep_result_fig.h"

class CCalc;
class CDC;

class CRepTextualTable : public CRepResultFig {
public:
    // The title is the calculation's name, ": " and the table's name. The
    // rotate switch for the paper's orientation is read here.
    CRepTextualTable(const CCalc* calc, CRepChapter* chapter, CRepContext* context);

    // Included when the calculation's results are valid.
    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    // Places rows from firstRow of the columns from firstColumn; continues
    // on new pages while rows remain. Returns the last page.
    CRepPage* LayoutBlock(CDC* dc, CRepPage* page, int firstRow, int firstColumn);

private:
    // The row and column counts the rotate switch gives.
    void ReadAxes();
    // Coordinate of point k along a table axis (0: columns, 1: rows).
    double Coordinate(int axis, int k) const;
    std::string AxisLabel(int axis) const;
    // The value at table row (in printing order) and column; false when the
    // point lies inside an active shape.
    bool ValueAt(int row, int column, float* value) const;
    // How the columns of every block stand: the key column's width, the
    // pitch of the value columns and the columns per block, all blocks of
    // the table holding the same number but for the last, one less at most.
    struct ColumnLayout {
        int key = 0;
        int pitch = 0;
        int perBlock = 1;
    };
    ColumnLayout MeasureColumns(CDC* dc, int width) const;
    // A line at the page's current height; the tab stops (0.1 mm from the
    // left limit) place its pieces, none for an untabbed line.
    CRepPage* PlaceLine(CDC* dc, CRepPage* page, const std::string& text,
                        const std::vector<int>& stops);
    CRepPage* PlaceMarker(CDC* dc, CRepPage* page, bool trailing);
    // The trailing marker, a new page with the leading marker and the
    // information block, statistics row and corner block repeated.
    CRepPage* ContinueOnNewPage(CDC* dc, CRepPage* page);

    int m_nextColumn = 0;
    int m_nextRow = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_tableTop = 0;
    int m_firstBlock = 1;
    int m_continuationTop = 0;
    int m_rotate = 0;
};
