//-----------------------------------------------------------------------------
// The control library's static text, push button, check box and radio
// button. Dialogs attach them to template controls by subclassing; the
// library tells them apart by class.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/button.h"
#include "platform/static_ctrl.h"

class COrvStatic : public CStatic {
    DECLARE_DYNAMIC(COrvStatic)
public:
    virtual CString GetText();
    // "&B" shows B underlined, "&&" one ampersand.
    virtual void SetText(const CString& text);
    // Every "&" doubled, so the text shows as written.
    virtual void SetTextLiteral(const CString& text);
    virtual CDC* GetDC();
    virtual void ReleaseDC(CDC* dc);
};

// The class of the standard buttons of every property sheet.
class COrvButton : public CButton {
    DECLARE_DYNAMIC(COrvButton)
public:
    virtual CDC* GetDC();
    virtual void ReleaseDC(CDC* dc);
};

class COrvCheckBox : public CButton {
    DECLARE_DYNAMIC(COrvCheckBox)
public:
    // Any non-zero flag sets the check mark.
    void SetCheck(int on) { CButton::SetCheck(on ? 1 : 0); }
    int GetCheck() const { return CButton::GetCheck(); }
};

class COrvRadioButton : public CButton {
    DECLARE_DYNAMIC(COrvRadioButton)
public:
    void SetCheck(int on) { CButton::SetCheck(on ? 1 : 0); }
    int GetCheck() const { return CButton::GetCheck(); }
};
