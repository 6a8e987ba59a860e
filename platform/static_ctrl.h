//-----------------------------------------------------------------------------
// Static texts and frames of the "Static" window class; an owner-drawn
// static (SS_OWNERDRAW) draws itself in DrawItem.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
    virtual void DrawItem(DRAWITEMSTRUCT* item);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
