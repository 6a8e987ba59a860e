//-----------------------------------------------------------------------------
// CSpinButtonCtrl.
//-----------------------------------------------------------------------------
#include "platform/spin_button.h"

#include <algorithm>

#include "platform/backend/controls.h"

using namespace orv::backend;

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "msctls_updown32", "", style, rect, parent, id);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    if (SpinState* s = SpinOf(m_hWnd)) {
        s->lower = lower;
        s->upper = upper;
        s->pos = std::clamp(s->pos, std::min(lower, upper), std::max(lower, upper));
    }
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    const SpinState* s = SpinOf(m_hWnd);
    lower = s ? s->lower : 0;
    upper = s ? s->upper : 0;
}

int CSpinButtonCtrl::SetPos(int pos) {
    SpinState* s = SpinOf(m_hWnd);
    if (!s)
        return 0;
    const int old = s->pos;
    s->pos = std::clamp(pos, std::min(s->lower, s->upper), std::max(s->lower, s->upper));
    return old;
}

int CSpinButtonCtrl::GetPos() const {
    const SpinState* s = SpinOf(m_hWnd);
    return s ? s->pos : 0;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    CWnd* old = GetBuddy();
    SpinSetBuddy(m_hWnd, buddy ? buddy->m_hWnd : nullptr);
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
    const SpinState* s = SpinOf(m_hWnd);
    return s ? FromHandle(s->buddy) : nullptr;
}
