//-----------------------------------------------------------------------------
// CColorDialog: the record of the choice and the check of OnColorOK; the
// chooser itself is the backend's.
//-----------------------------------------------------------------------------
#include "platform/color_dialog.h"

#include "platform/backend/common_dialogs.h"

// Runs the backend's colour chooser and keeps m_cc.rgbResult in step with it: the proposed colour
// while OnColorOK judges it, the final choice on IDOK, the starting colour on cancel.
IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) {
    m_cc.Flags = flags;
    m_cc.rgbResult = initial;
    m_pParentWnd = parent;
}

int CColorDialog::DoModal() {
    const COLORREF initial = m_cc.rgbResult;
    const bool chosen =
        RunColourChooser(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr,
                         (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0, m_cc.lpCustColors,
                         kCustomColourCount, [this](COLORREF colour) {
                             // Stored before OnColorOK runs so that an override can read it; a
                             // nonzero answer refuses the colour.
                             m_cc.rgbResult = colour;
                             return !OnColorOK();
                         });
    if (!chosen) {
        m_cc.rgbResult = initial;
        return IDCANCEL;
    }
    return IDOK;
}
