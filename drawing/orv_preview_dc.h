//-----------------------------------------------------------------------------
// A copy of a print preview's device context, made only to reach the
// preview's printer-to-screen mapping: the projection maps its clip area
// onto the preview window with it. It is never drawn on, owns nothing of
// the preview it copies and leaves visibility to that preview.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/preview_dc.h"

class COrvPreviewDC : public CPreviewDC {
public:
    COrvPreviewDC() = default;
    // The copied preview keeps its surfaces: the copy holds only its
    // mapping and a pointer back, so nothing of the source is released here.
    ~COrvPreviewDC() override = default;

    // Takes the preview's scale and page offset and remembers the preview.
    void CopyFrom(const CPreviewDC* preview);
    // Both corners from printer device units to the preview window's pixels.
    void MapRectToScreen(CRect* rect) const;
    // Answered by the copied preview as it is, with no mapping of the copy's.
    BOOL PtVisible(int x, int y) const override;
    BOOL RectVisible(const CRect* rect) const override;

    const CPreviewDC* GetSource() const { return m_source; }

private:
    const CPreviewDC* m_source = nullptr;
};
