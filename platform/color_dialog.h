//-----------------------------------------------------------------------------
// The colour dialog: an initial colour (with CC_RGBINIT), a free choice of
// any colour and the caller's 16 custom colours, which it shows and, on OK,
// updates. OnColorOK may refuse a colour. Interactively it is Qt's own
// colour dialog; a scripted test answers it.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/dialog.h"

constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_ANYCOLOR = 0x0100;

// The number of custom colours the dialog keeps.
inline constexpr int kCustomColourCount = 16;

struct CHOOSECOLOR {
    DWORD Flags = 0;
    COLORREF rgbResult = 0;
    // kCustomColourCount colours of the caller; null for none.
    COLORREF* lpCustColors = nullptr;
};

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    CHOOSECOLOR m_cc;

    // IDOK with a colour chosen, else IDCANCEL.
    int DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

protected:
    // OK with a colour (GetColor gives it); TRUE keeps the dialog open.
    virtual BOOL OnColorOK() { return FALSE; }
};
