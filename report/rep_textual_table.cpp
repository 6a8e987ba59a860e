/*
 * Prints the results of a calculation grid as tabbed text lines, in blocks of columns that may run
 * over several pages. Layout lets the base class lay out the surroundings, then has LayoutBlock
 * print every row for one range of columns; m_nextColumn carries the start of the next range back
 * to it until no column is left. MeasureColumns sets the tab stops, Coordinate and ValueAt supply
 * the numbers, and PlaceLine puts each line down and advances the page's current height. Each
 * change of page goes through ContinueOnNewPage, which marks both pages and repeats the
 * information blocks. m_rotate swaps which grid side runs across, and every lookup has to follow
 * it.
 */
#include "report/rep_textual_table.h"

#include <algorithm>
#include <cmath>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"
#include "model/grid.h"
#include "model/rep_layout.h"
#include "report/rep_context.h"
#include "report/rep_page.h"
#include "report/rep_text_element.h"

namespace {

// Measured from a sample without word wrap. The minimum of 1 matters because LayoutBlock derives
// its row pitch from this height and divides by it.
int LineHeight(CRepContext* context, CDC* dc) {
    CRepTextElement probe(context, "QWERTY");
    probe.SetWordWrap(false);
    probe.SetRect(CRect(0, 0, 1000, 1));
    return std::max(1, probe.CalcRect(dc, true).Height());
}

// Width of a text in the report's default font, 0.1 mm.
int TextWidth(CRepContext* context, CDC* dc, const std::string& text) {
    CRepTextElement probe(context, text);
    probe.SetWordWrap(false);
    return probe.GetTextExtent(dc, false).cx;
}

} // namespace

// Scale, element borders and legend are switched off, as text rows fill the figure's area.
// Rotation follows the layout setting for the page's orientation; a square page counts as
// portrait.
CRepTextualTable::CRepTextualTable(const CCalc* calc, CRepChapter* chapter, CRepContext* context)
    : CRepResultFig(calc, kFigureContentTextualTable, chapter, context) {
    m_title = calc->GetName() + ": " + context->Text(33);
    m_showScale = 0;
    m_elementBorders = 0;
    m_legend = 0;
    const CRepLayout& settings = context->GetSettings();
    m_rotate = context->GetPageWidth() > context->GetPageHeight() ? settings.GetRotateLandscape()
                                                                  : settings.GetRotatePortrait();
}

void CRepTextualTable::Prepare() {
    const bool valid = m_calc->GetResultsValid() && m_calc->GetValues() &&
                       m_calc->GetPointCountAB() > 0 && m_calc->GetPointCountAC() > 0;
    if (!valid) {
        m_included = 0;
        return;
    }
    CRepResultFig::Prepare();
    m_included = 1;
}

// Interpolates evenly between the ends of the side: with 5 points from 0 to 8, k = 2 gives 0 + 2 *
// 8 / 4 = 4. A side with a single point returns its start, which avoids dividing by zero.
double CRepTextualTable::Coordinate(int axis, int k) const {
    // Columns run along A->B unless rotated; rows the other side.
    bool alongAB = (axis == 0) != (m_rotate != 0);
    const CVector3D& a = m_calc->GetGridPointA();
    const CVector3D& end = alongAB ? m_calc->GetGridPointB() : m_calc->GetGridPointC();
    int count = alongAB ? m_calc->GetPointCountAB() : m_calc->GetPointCountAC();
    double first = 0, last = 0;
    CVector3D d = end - a;
    double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // An oblique grid has no matching room axis, so its positions are distances from A, starting
    // at 0.
    if (m_calc->IsResultGridOblique()) {
        last = length;
    } else {
        double uy = length > 0 ? std::fabs(d.y) / length : 0;
        double uz = length > 0 ? std::fabs(d.z) / length : 0;
        // The axis is the one holding more than half of the side's length. Z is tested before Y,
        // so a side at 45 degrees between them (0.71 each) counts as Z; AxisLabel tests in the
        // same order, and both must agree or the label would not match the numbers.
        if (uz > 0.5) {
            first = a.z, last = end.z;
        } else if (uy > 0.5) {
            first = a.y, last = end.y;
        } else {
            first = a.x, last = end.x;
        }
    }
    return count > 1 ? first + k * (last - first) / (count - 1) : first;
}

std::string CRepTextualTable::AxisLabel(int axis) const {
    bool alongAB = (axis == 0) != (m_rotate != 0);
    if (m_calc->IsResultGridOblique())
        return alongAB ? "AB" : "AC";
    CVector3D d =
        (alongAB ? m_calc->GetGridPointB() : m_calc->GetGridPointC()) - m_calc->GetGridPointA();
    double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0 && std::fabs(d.z) / length > 0.5)
        return "Z ";
    if (length > 0 && std::fabs(d.y) / length > 0.5)
        return "Y ";
    return "X ";
}

// Takes the printed row, not the grid point, and turns it round itself: with 4 points along AC and
// no rotation, row 0 reads j = 3. For a point outside the grid it returns false and leaves the
// value untouched.
bool CRepTextualTable::ValueAt(int row, int column, float* value) const {
    // i along AB, j along AC. Not rotated: A's row is printed last.
    int i, j;
    if (m_rotate) {
        i = row;
        j = column;
    } else {
        i = column;
        j = m_calc->GetPointCountAC() - 1 - row;
    }
    const CGrid* grid = m_calc->GetDefinition().GetGrid();
    if (grid && !grid->IsPointIncluded(i, j))
        return false;
    *value = m_calc->GetValues()[j][i];
    return true;
}

// Starts at the page's current height and moves it to the bottom of the measured line, so
// successive calls stack. Without stops the element keeps its default tab settings.
CRepPage* CRepTextualTable::PlaceLine(CDC* dc, CRepPage* page, const std::string& text,
                                      const std::vector<int>& stops) {
    CRepTextElement line(m_context, text);
    line.SetWordWrap(false);
    if (!stops.empty()) {
        line.SetTabCount(static_cast<int>(stops.size()));
        line.SetTabPositions(stops.data(), static_cast<int>(stops.size()));
    }
    line.SetRect(CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomLimit));
    CRect r = line.CalcRect(dc, true);
    page->AddElement(&line, true);
    page->m_curY = r.bottom;
    return page;
}

CRepTextualTable::ColumnLayout CRepTextualTable::MeasureColumns(CDC* dc, int width) const {
    // A piece is written from its tab stop on; the next one's stop must lie
    // a blank beyond the end of the widest piece. Coordinates are padded
    // with leading blanks, which the column before may run into.
    const int gap = TextWidth(m_context, dc, " ");
    auto visible = [&](const std::string& text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? 0 : TextWidth(m_context, dc, text.substr(first));
    };
    const std::string& unit = m_context->Text(185);
    int key = 0;
    for (int axis = 0; axis < 2; ++axis)
        key = std::max(key, TextWidth(m_context, dc, " " + AxisLabel(axis) + " " + unit));
    // The first and last rows stand for all, since the coordinates run linearly between them. The
    // counts must have been read by ReadAxes before this.
    for (int row : {0, m_rowCount - 1})
        key = std::max(key, TextWidth(m_context, dc, StringPrintf("%6.2f", Coordinate(1, row))));
    int column = 0;
    for (int k = 0; k < m_columnCount; ++k)
        column = std::max(column, visible(StringPrintf("%6.2f", Coordinate(0, k))));
    // Built from the average just as in LayoutBlock, so the widths measured here belong to the
    // same number format that is printed.
    const CValueFormatter formatter(m_calc->GetAverage());
    for (const auto& [value, mark] :
         {std::pair{m_calc->GetMinimum(), '<'}, std::pair{m_calc->GetMaximum(), '>'}})
        column = std::max(
            column, TextWidth(m_context, dc,
                              StringPrintf("%s%c", formatter.FormatValue(value).c_str(), mark)));
    ColumnLayout layout;
    layout.key = key + gap;
    column += gap;
    // As many columns as the width holds, at least one; the blocks share
    // the columns evenly rather than leaving a last block of a few.
    const int most = std::max(1, (width - layout.key) / std::max(column, 1));
    const int count = std::max(m_columnCount, 1);
    const int blocks = (count + most - 1) / most;
    layout.perBlock = (count + blocks - 1) / blocks;
    layout.pitch = std::max(column, (width - layout.key) / most);
    return layout;
}

// A leading marker opens a continuation page, remembers its top and moves the current height below
// itself. A trailing marker leaves the current height alone.
CRepPage* CRepTextualTable::PlaceMarker(CDC* dc, CRepPage* page, bool trailing) {
    const std::string& word = m_context->Text(148);
    CRepTextElement marker(m_context, trailing ? word + " >" : "< " + word);
    marker.SetWordWrap(false);
    int h = LineHeight(m_context, dc);
    if (!trailing) {
        m_continuationTop = page->m_curY;
        marker.SetRect(
            CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomLimit));
        CRect r = marker.CalcRect(dc, true);
        page->AddElement(&marker, true);
        page->m_curY = r.bottom + h; // one blank line after it
        return page;
    }
    // The first block's marker takes the bottom line of the page. Later ones go to the right end
    // of the line that already holds the page's leading marker, hence the use of
    // m_continuationTop.
    if (m_firstBlock) {
        marker.SetRect(CRect(page->m_leftLimit, page->m_bottomLimit - h, page->m_rightLimit,
                             page->m_bottomLimit));
    } else {
        marker.SetHAlign(1);
        marker.SetRect(CRect(page->m_rightLimit - 500, m_continuationTop, page->m_rightLimit,
                             m_continuationTop + h));
    }
    m_firstBlock = 0;
    page->AddElement(&marker, true);
    return page;
}

// The trailing marker has to be placed before the new page is requested: it belongs to the old
// page and reads m_continuationTop, which the leading marker then overwrites.
CRepPage* CRepTextualTable::ContinueOnNewPage(CDC* dc, CRepPage* page) {
    page = PlaceMarker(dc, page, true);
    page->m_curY = page->m_bottomLimit;
    page = m_context->NewPage();
    page = PlaceMarker(dc, page, false);
    page = LayoutInfoBlock(dc, page);
    page = LayoutStatistics(dc, page);
    return LayoutCornerBlock(dc, page);
}

void CRepTextualTable::ReadAxes() {
    int ab = m_calc->GetPointCountAB(), ac = m_calc->GetPointCountAC();
    m_columnCount = m_rotate ? ac : ab;
    m_rowCount = m_rotate ? ab : ac;
}

CRepPage* CRepTextualTable::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    // Heading, information block, statistics row and corner block; the
    // table takes the (empty) figure's place.
    m_legend = 0;
    page = CRepResultFig::Layout(dc, page);
    ReadAxes();
    page->m_curY = m_figureTop;
    m_tableTop = page->m_curY;
    // Prints all rows of the first column range, over as many pages as needed, and sets
    // m_nextColumn for the loop.
    page = LayoutBlock(dc, page, 0, 0);
    while (m_nextColumn < m_columnCount) {
        m_nextRow = 0;
        page = ContinueOnNewPage(dc, page);
        // Never over the repeated information block.
        page->m_curY = std::max(page->m_curY, m_tableTop);
        page = LayoutBlock(dc, page, 0, m_nextColumn);
    }
    page->m_curY = page->m_bottomLimit;
    m_lastPage = page;
    return page;
}

CRepPage* CRepTextualTable::LayoutBlock(CDC* dc, CRepPage* page, int firstRow, int firstColumn) {
    if (!IsIncluded())
        return page;
    // Allows a call that did not come through Layout, where the counts have not been read yet.
    if (m_columnCount == 0)
        ReadAxes();
    for (;;) {
        int left = page->m_leftLimit, right = page->m_rightLimit, bottom = page->m_bottomLimit;
        int h = LineHeight(m_context, dc);
        int pitch = static_cast<int>(1.5 * h);
        // At least one column per block, so every block makes progress.
        const ColumnLayout columns = MeasureColumns(dc, right - left);
        // The last block may hold fewer columns: 13 columns at 7 per block give 7 and 6. The stops
        // are still made for a full block.
        int end = firstColumn + std::min(columns.perBlock, m_columnCount - firstColumn);
        m_nextColumn = end;
        std::vector<int> stops;
        for (int k = 0; k < columns.perBlock; ++k)
            stops.push_back(columns.key + k * columns.pitch);

        const std::string& unit = m_context->Text(185);
        std::string header = " " + AxisLabel(0) + " " + unit + "\t";
        for (int k = firstColumn; k < end; ++k)
            header += StringPrintf("%6.2f\t", Coordinate(0, k));
        page = PlaceLine(dc, page, header, stops);
        page = PlaceLine(dc, page, " " + AxisLabel(1) + " " + unit + "\t", {});

        int y = page->m_curY;
        // The last row needs only its line height, not a whole pitch. With h = 40, pitch = 60 and
        // 400 left, fit = 420 / 60 = 7, as 6 * 60 + 40 = 400. If 10 rows remain, 6 are printed
        // here.
        int fit = (pitch - h + bottom - y) / pitch;
        int last;
        if (m_rowCount - firstRow <= fit)
            last = m_rowCount;
        else
            // One line stays free for the marker; at least one row per page.
            last = firstRow + std::max(1, fit - 1);
        last = std::min(last, m_rowCount);

        CValueFormatter formatter(m_calc->GetAverage());
        for (int row = firstRow; row < last; ++row) {
            // Not rotated, the rows run from C's side down to A's.
            int point = m_rotate ? row : m_rowCount - 1 - row;
            std::string text = StringPrintf("%6.2f\t", Coordinate(1, point));
            for (int column = firstColumn; column < end; ++column) {
                float value = 0;
                if (!ValueAt(row, column, &value)) {
                    // The bare tab keeps the following values under their own columns.
                    text += "\t";
                    continue;
                }
                // The minimum is tested first, so a grid of equal values is marked '<' throughout.
                // The blank for other values stands in the mark's place.
                char mark = value == m_calc->GetMinimum()   ? '<'
                            : value == m_calc->GetMaximum() ? '>'
                                                            : ' ';
                text += StringPrintf("%s%c\t", formatter.FormatValue(value).c_str(), mark);
            }
            // PlaceLine leaves the current height at the bottom of its line, so it is set anew for
            // each row to keep the 1.5-line pitch.
            page->m_curY = y;
            PlaceLine(dc, page, text, stops);
            y += pitch;
        }
        page->m_curY = y;
        m_nextRow = last;
        // The switching mode's name heads the first block only.
        m_showSwitchingMode = 0;
        if (last >= m_rowCount)
            return page;
        // Same columns, next rows: the loop measures and prints the header again on the new page.
        page = ContinueOnNewPage(dc, page);
        firstRow = last;
    }
}
