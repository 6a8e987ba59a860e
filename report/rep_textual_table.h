//-----------------------------------------------------------------------------
// The textual result table of a calculation: every result value of its grid
// as rows of numbers, split over pages by rows and then by blocks of columns,
// with continuation markers between the pages.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "report/rep_component.h"

class CCalc;
class CDC;

class CRepTextualTable : public CRepParagraph {
public:
    // The title is the calculation's name, ": " and the table's name.
    CRepTextualTable(const CCalc* calc, CRepChapter* chapter, CReport* report);

    // Included when the calculation's results are valid.
    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    // Places rows from firstRow of the columns from firstColumn; continues
    // on new pages while rows remain. Returns the last page.
    CRepPage* LayoutBlock(CDC* dc, CRepPage* page, int firstRow, int firstColumn);

private:
    // The rotate switch for the page's orientation and the row and column
    // counts it gives.
    void ReadAxes(const CRepPage* page);
    // Coordinate of point k along a table axis (0: columns, 1: rows).
    double Coordinate(int axis, int k) const;
    std::string AxisLabel(int axis) const;
    // The value at table row (in printing order) and column; false when the
    // point lies inside an active shape.
    bool ValueAt(int row, int column, float* value) const;
    CRepPage* PlaceLine(CDC* dc, CRepPage* page, const std::string& text, int tabWidth);
    CRepPage* PlaceMarker(CDC* dc, CRepPage* page, bool trailing);
    CRepPage* ContinueOnNewPage(CDC* dc, CRepPage* page);

    const CCalc* m_calc;
    int m_nextColumn = 0;
    int m_nextRow = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_tableTop = 0;
    int m_firstBlock = 1;
    int m_continuationTop = 0;
    int m_rotate = 0;
};
