//-----------------------------------------------------------------------------
// Progress bars of the "msctls_progress32" window class.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Each returns the previous position; positions stay inside the range.
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    // Advances by the step; past the upper end it starts again from the lower.
    int StepIt();
};
