//-----------------------------------------------------------------------------
// The fonts of device contexts (private to platform/).
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QFont>

#include "platform/backend/dc.h"

namespace orv::backend {

// The Qt font of a LOGFONT at scale device pixels per logical unit: a
// negative height is the em height, a positive one the cell height, 0 twelve
// points at dpi. "Arial" is drawn with the metric-compatible Liberation Sans.
QFont DeviceFont(const LOGFONT& lf, double scale, int dpi);

} // namespace orv::backend
