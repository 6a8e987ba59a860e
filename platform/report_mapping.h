//-----------------------------------------------------------------------------
// The mapping of printed and previewed report pages: a logical unit is
// 0.1 mm and y grows downwards.
//-----------------------------------------------------------------------------
#pragma once

class CDC;

// MM_ANISOTROPIC with a window extent of (100, 100) and a viewport extent of
// (LOGPIXELSX x 100 / 254, LOGPIXELSY x 100 / 254), integer arithmetic.
void SetReportMapping(CDC* dc);
