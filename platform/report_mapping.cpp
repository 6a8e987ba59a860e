#include "platform/report_mapping.h"

#include "platform/dc.h"

void SetReportMapping(CDC* dc) {
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX) * 100 / 254,
                       dc->GetDeviceCaps(LOGPIXELSY) * 100 / 254);
}
