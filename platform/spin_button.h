//-----------------------------------------------------------------------------
// Spin (up-down) controls of the "msctls_updown32" window class. Each arrow
// click asks the parent first (WM_NOTIFY, UDN_DELTAPOS with NMUPDOWN); a
// non-zero answer refuses the change. A range of lower = upper does nothing.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    // Returns the previous position.
    int SetPos(int pos);
    int GetPos() const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
};
