/*
 * Copies a calculation's grid of values into the cells of a spreadsheet window that this object
 * owns. The constructor creates the window from the point counts, but Fill writes the headers and
 * values and shows it. HandleKey merely changes the zoom level, which takes effect at the next
 * Fill. When the counts change, as on swapping a grid that is not square, Fill replaces the sheet,
 * so a reference from GetSheet must not be kept across that call.
 */
#include "drawing/draw_textual_table_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/orv_spread_sheet_format.h"
#include "controls/value_formatter.h"
#include "model/grid.h"
#include "platform/wnd.h"

namespace {

// Any block may be selected, for copying.
constexpr int kSelectAnyBlock = 3;
constexpr int kHeaderColumnWidth = 7;
constexpr int kHeaderRowHeight = 2;
// SetSheetTextColor: the window text colour, red.
constexpr int kTextNormal = 0;
constexpr int kTextRed = 2;

// The format must take exactly one double; longer text is cut to fit the buffer.
CString Printf(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One axis of the table: its name, its start and end position (metres).
struct Axis {
    const char* name;
    double start, end;
};

// The world axis a side runs along ("Z ", "Y " or "X "), from A's to the
// end point's coordinate on it.
Axis WorldAxis(const CVector3D& a, const CVector3D& end) {
    const CVector3D side = end - a;
    const double length = side.Length();
    // True where the axis makes up more than half of the side's direction. A side of (3, 4, 0) has
    // length 5, so y gives 0.8 and the result is Y. Z is tested before Y, and a side without
    // length falls through to X.
    const auto along = [&](double c) { return length > 0.0 && std::fabs(c / length) > 0.5; };
    if (along(side.z))
        return {"Z ", a.z, end.z};
    if (along(side.y))
        return {"Y ", a.y, end.y};
    return {"X ", a.x, end.x};
}

// Step between neighbouring points; no step along a side of one point.
double AxisStep(const Axis& axis, int count) {
    // Eleven points from 0 to 10 m lie 1 m apart; the test avoids dividing by zero for one point.
    return count > 1 ? (axis.end - axis.start) / (count - 1) : 0.0;
}

} // namespace

CDrawTextualTableObj::CDrawTextualTableObj(CCalc* calc, CWnd* view)
    : CDrawObj(0, RGB(0, 0, 0)), m_view(view), m_calc(calc) {
    SetUpSheet(m_calc->GetPointCountAB(), m_calc->GetPointCountAC());
}

CDrawTextualTableObj::~CDrawTextualTableObj() {
    // The window goes while the sheet object is still whole; the handle is null if the window is
    // already gone.
    if (m_sheet && m_sheet->GetSafeHwnd() != nullptr)
        m_sheet->DestroyWindow();
}

void CDrawTextualTableObj::SetUpSheet(int cols, int rows) {
    if (m_sheet && m_sheet->GetSafeHwnd() != nullptr)
        m_sheet->DestroyWindow();
    m_sheet = std::make_unique<COrvSpreadSheet>();
    m_sheet->CreateInView(cols, rows, 1, 1, kSelectAnyBlock, 0, m_view);
    m_sheet->SetSheetCellType(kSheetText);
    m_sheet->SetSheetLock(kSheetLocked);
    m_sheet->SetColWidth(0, kHeaderColumnWidth);
    m_sheet->SetRowHeight(0, kHeaderRowHeight);
    m_cols = cols;
    // A new sheet starts in the normal colour, so Fill must set red again if it is needed.
    m_red = false;
}

int CDrawTextualTableObj::HandleKey(UINT key) {
    if (key == kKeyZoomIn) {
        // The limits are applied in Fill: at level 6 this gives 7, and the next Fill brings it
        // back to 6.
        ++m_zoom;
        return 0;
    }
    if (key == kKeyZoomOut) {
        --m_zoom;
        return 0;
    }
    return 1;
}

void CDrawTextualTableObj::SizeToView() {
    if (m_view == nullptr || m_sheet->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_view->GetClientRect(&rect);
    m_sheet->MoveWindow(rect, TRUE);
}

void CDrawTextualTableObj::CopyToClipboard() {
    m_sheet->CopyToClipboard();
}

void CDrawTextualTableObj::Fill(int swap) {
    const int nAB = m_calc->GetPointCountAB(), nAC = m_calc->GetPointCountAC();
    // Swapping a grid that is not square needs the other counts.
    const int cols = swap ? nAC : nAB, rows = swap ? nAB : nAC;
    if (cols != m_cols || rows != m_sheet->GetRowCount())
        SetUpSheet(cols, rows);
    // Repainting is held back until the cells are written.
    m_sheet->SetRedraw(false);
    m_zoom = std::clamp(m_zoom, kTableZoomMin, kTableZoomMax);
    // Out-of-date results in red; valid ones (again) in the normal colour.
    const bool valid = m_calc->GetResultsValid();
    // Valid results need the colour set only when the sheet still shows red.
    if (!valid || m_red)
        m_sheet->SetSheetTextColor(valid ? kTextNormal : kTextRed);
    m_red = !valid;
    m_sheet->SetZoom(m_zoom);

    const CVector3D a = m_calc->GetGridPointA(), b = m_calc->GetGridPointB(),
                    c = m_calc->GetGridPointC();
    // An oblique grid is headed by distances from A, other grids by world coordinates.
    Axis first{"AB", 0.0, (b - a).Length()}, second{"AC", 0.0, (c - a).Length()};
    if (!m_calc->IsResultGridOblique()) {
        first = WorldAxis(a, b);
        second = WorldAxis(a, c);
    }
    // The steps belong to AB and AC whether or not the table is swapped.
    const double s1 = AxisStep(first, nAB), s2 = AxisStep(second, nAC);
    const Axis& colAxis = swap ? second : first;
    const Axis& rowAxis = swap ? first : second;
    char corner[64];
    std::snprintf(corner, sizeof corner, "    %s(m)\n%s(m)", colAxis.name, rowAxis.name);
    m_sheet->SetCellText(0, 0, corner);

    for (int col = 1; col <= cols; ++col)
        m_sheet->SetCellText(
            col, 0,
            Printf("%6.2f", swap ? second.start + (col - 1) * s2 : first.start + (col - 1) * s1));
    // With three points from 0 to 4 m, rows read 4, 2, 0 unswapped and 0, 2, 4 swapped, matching
    // the indexes used for the values below.
    for (int row = 1; row <= rows; ++row)
        m_sheet->SetCellText(
            0, row,
            Printf("%6.2f", swap ? first.end - (nAB - row) * s1 : second.start + (nAC - row) * s2));

    const float* const* values = m_calc->GetValues();
    const CValueFormatter formatter(m_calc->GetAverage());
    const CGrid* grid = m_calc->GetDefinition().GetGrid();
    for (int col = 1; col <= cols && values != nullptr; ++col) {
        for (int row = 1; row <= rows; ++row) {
            // Unswapped, rows run down from the last point along AC;
            // swapped, they run up along AB.
            const int i = swap ? row - 1 : col - 1;
            // The values are stored by AC index first, then AB. Unswapped with nAC = 3, row 1
            // shows j = 2.
            const int j = swap ? col - 1 : nAC - row;
            // A point outside the grid's area keeps this empty text, which also clears a value
            // left by an earlier Fill.
            CString text;
            if (grid == nullptr || grid->IsPointIncluded(i, j)) {
                const float v = values[j][i];
                // When all values are equal the minimum's mark wins. The blank keeps unmarked
                // numbers in line with marked ones.
                const char mark = v == m_calc->GetMinimum()   ? '<'
                                  : v == m_calc->GetMaximum() ? '>'
                                                              : ' ';
                text = formatter.FormatValue(v) + mark;
            }
            m_sheet->SetCellText(col, row, text);
        }
    }
    m_sheet->SetRedraw(true);
    m_sheet->ShowWindow(SW_SHOW);
}
