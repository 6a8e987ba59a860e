//-----------------------------------------------------------------------------
// Static text and buttons of the control library.
//-----------------------------------------------------------------------------
#include "controls/orv_buttons.h"

// Gives the four control classes their run-time class data and implements text access for the
// static control and device context access for it and the push button.
IMPLEMENT_DYNAMIC(COrvStatic, CStatic)
IMPLEMENT_DYNAMIC(COrvButton, CButton)
IMPLEMENT_DYNAMIC(COrvCheckBox, CButton)
IMPLEMENT_DYNAMIC(COrvRadioButton, CButton)

CString COrvStatic::GetText() {
    return GetWindowText();
}

void COrvStatic::SetText(const CString& text) {
    SetWindowText(text);
}

// Windows reads a single ampersand as an underline mark, so "R&D" is set as "R&&D" and shows as
// "R&D".
void COrvStatic::SetTextLiteral(const CString& text) {
    CString literal;
    for (char c : text) {
        literal.push_back(c);
        if (c == '&')
            literal.push_back('&');
    }
    SetWindowText(literal);
}

CDC* COrvStatic::GetDC() {
    return CWnd::GetDC();
}

void COrvStatic::ReleaseDC(CDC* dc) {
    CWnd::ReleaseDC(dc);
}

CDC* COrvButton::GetDC() {
    return CWnd::GetDC();
}

void COrvButton::ReleaseDC(CDC* dc) {
    CWnd::ReleaseDC(dc);
}
