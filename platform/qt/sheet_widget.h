//-----------------------------------------------------------------------------
// Where the grid control shows its cells (private to platform/), for the
// test driver that clicks them as a user would.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QPoint>
#include <QWidget>

#include "platform/qt/window_impl.h"

namespace orv::backend {

// The widget that shows the cell (the cell area or a header) and the
// cell's middle in it; false when the window is not a grid or the cell
// is not shown.
bool SheetCellPoint(OrvWindow* w, int col, int row, QWidget** target, QPoint* point);

// The data cell's rectangle in the cell area's viewport (which it may
// overlap only in part); false when the window is not a grid, the cell is
// a header's or it is hidden.
bool SheetCellRect(OrvWindow* w, int col, int row, QWidget** viewport, QRect* rect);

// The open cell editor of the grid, null when none.
QWidget* SheetEditor(OrvWindow* w);

} // namespace orv::backend
