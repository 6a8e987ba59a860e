//-----------------------------------------------------------------------------
// The stock pens and brushes (private to platform/): a DC starts with the
// black pen and the white brush and falls back on them for null objects.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/dc.h"

namespace orv::qt {

// WHITE_PEN, BLACK_PEN (also for any other index) or NULL_PEN.
CPen& StockPen(int index);
// WHITE_BRUSH (also for any other index), LTGRAY_BRUSH, GRAY_BRUSH,
// BLACK_BRUSH or NULL_BRUSH.
CBrush& StockBrush(int index);

} // namespace orv::qt
