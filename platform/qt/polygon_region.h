//-----------------------------------------------------------------------------
// A polygon's inside as a region (private to platform/). QRegion's own
// polygon constructor allocates per pixel row and takes seconds, and
// gigabytes of address space churned page by page, for a polygon tens of
// thousands of rows high, as a 3-D view's cut-out makes when the polygon
// runs behind the eye and its corners are clamped far outside the window.
// This one scan-converts row by row and joins equal rows into bands, so its
// cost follows the rows and edges alone; its pixels are QRegion's: row y
// takes the pixels from the first whole x at or right of each crossing of
// the line at y to the one before the next, an edge holding its top row and
// not its bottom one. A polygon reaching more than 65 536 pixels from the
// origin is first cut to the square within that distance, beyond any device:
// its region is the part inside the square.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QRegion>

class QPoint;

namespace orv::backend {

// The region the polygon of count points covers by the rule; empty for fewer
// than three points.
QRegion PolygonRegion(const QPoint* points, int count, Qt::FillRule rule);

} // namespace orv::backend
