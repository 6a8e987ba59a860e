//-----------------------------------------------------------------------------
// CButton.
//-----------------------------------------------------------------------------
#include "platform/button.h"

#include "platform/backend/controls.h"

using namespace orv::backend;

// Forwards button operations to the backend by window handle and turns the parent's reflected
// WM_DRAWITEM into a DrawItem call. The object holds no check state of its own.
IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "Button", text, style, rect, parent, id);
}

// Without a live window the button reads as clear (0), and SetCheck does nothing.
int CButton::GetCheck() const {
    return IsLive(m_hWnd) ? ButtonGetCheck(m_hWnd) : 0;
}

void CButton::SetCheck(int check) {
    if (IsLive(m_hWnd))
        ButtonSetCheck(m_hWnd, check);
}

UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFF;
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}

void CButton::DrawItem(DRAWITEMSTRUCT*) {}

// FALSE leaves other messages unhandled. WM_DRAWITEM counts as handled even when DrawItem is not
// overridden and draws nothing.
BOOL CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    if (message != WM_DRAWITEM)
        return FALSE;
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}
