//-----------------------------------------------------------------------------
// Buttons of the "Button" window class: push buttons, check boxes, radio
// buttons, group boxes. An owner-drawn button (BS_OWNERDRAW) draws itself
// in DrawItem.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
    // 0 clear, 1 checked, 2 indeterminate.
    int GetCheck() const;
    void SetCheck(int check);
    // The low byte of the window style; setting it changes the button type.
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    virtual void DrawItem(DRAWITEMSTRUCT* item);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
