//-----------------------------------------------------------------------------
// The fonts of device contexts (private to platform/).
//-----------------------------------------------------------------------------
#pragma once

#include <QFont>

#include "platform/backend/dc.h"

namespace orv::qt {

// The Qt font of a LOGFONT at scale device pixels per logical unit: a
// negative height is the em height, a positive one the cell height, 0 twelve
// points at dpi. "Arial" is drawn with the metric-compatible Liberation Sans.
QFont DeviceFont(const LOGFONT& lf, double scale, int dpi);

} // namespace orv::qt
