//-----------------------------------------------------------------------------
// COrvColorDialog.
//-----------------------------------------------------------------------------
#include "controls/orv_color_dialog.h"

// Opens the common colour dialog on the caller's colour, which CC_RGBINIT makes it honour.
IMPLEMENT_DYNAMIC(COrvColorDialog, CColorDialog)

COrvColorDialog::COrvColorDialog(COLORREF initial, COLORREF* customColours, CWnd* parent)
    : CColorDialog(initial, CC_RGBINIT | CC_ANYCOLOR, parent) {
    // Only the pointer is stored, so the array must outlive the dialog.
    m_cc.lpCustColors = customColours;
}
