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

// The open cell editor of the grid, null when none.
QWidget* SheetEditor(OrvWindow* w);

} // namespace orv::backend
