//-----------------------------------------------------------------------------
// CStatic.
//-----------------------------------------------------------------------------
#include "platform/static_ctrl.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "Static", text, style, rect, parent, id);
}

void CStatic::DrawItem(DRAWITEMSTRUCT*) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    if (message != WM_DRAWITEM)
        return FALSE;
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}
