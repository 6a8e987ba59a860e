//-----------------------------------------------------------------------------
// The colour dialog the palette popup opens for a free choice: any colour,
// starting from the initial one, with the caller's custom colours.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/color_dialog.h"

class COrvColorDialog : public CColorDialog {
    DECLARE_DYNAMIC(COrvColorDialog)
public:
    // customColours: the 16 custom colours (null for none).
    COrvColorDialog(COLORREF initial, COLORREF* customColours, CWnd* parent);

protected:
    // Every colour is accepted.
    BOOL OnColorOK() override { return FALSE; }
};
