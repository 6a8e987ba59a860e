//-----------------------------------------------------------------------------
// The picture device context of the clipboard copy: every point and every
// rectangle counts as visible, so a view draws all it holds into the
// picture and not only what its window happens to show.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/metafile_dc.h"

class COrvMetaFileDC : public CMetaFileDC {
public:
    BOOL PtVisible(int, int) const override { return TRUE; }
    BOOL RectVisible(const CRect*) const override { return TRUE; }
};
