//-----------------------------------------------------------------------------
// Driving the grid control from tests as a user would: mouse clicks on
// cells and headers, drags over cells, and the state of the cell editor.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "platform/wnd.h"

namespace orv::testing {

// A left click on the cell (row 0 and column 0 are the headers); false
// when the cell is not shown.
bool ClickCell(CWnd* sheet, int col, int row, bool shift = false, bool control = false);
bool DoubleClickCell(CWnd* sheet, int col, int row);
// Whether the cell's middle lies in the visible part of the grid (scrolled
// into view, not hidden).
bool CellInView(CWnd* sheet, int col, int row);
// Whether the whole cell lies in the visible part of the grid.
bool CellWhollyInView(CWnd* sheet, int col, int row);
// Presses on one cell, moves to the other and lets go.
bool DragCells(CWnd* sheet, int col1, int row1, int col2, int row2);
// True while a cell editor is open; its text.
bool IsEditingCell(CWnd* sheet);
std::string EditorText(CWnd* sheet);

} // namespace orv::testing
