//-----------------------------------------------------------------------------
// The stock pens and brushes (private to platform/): a DC starts with the
// black pen and the white brush and falls back on them for null objects.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include "platform/backend/dc.h"

namespace orv::backend {

// WHITE_PEN, BLACK_PEN (also for any other index) or NULL_PEN.
CPen& StockPen(int index);
// WHITE_BRUSH (also for any other index), LTGRAY_BRUSH, GRAY_BRUSH,
// BLACK_BRUSH or NULL_BRUSH.
CBrush& StockBrush(int index);

} // namespace orv::backend
