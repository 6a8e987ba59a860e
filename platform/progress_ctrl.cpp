//-----------------------------------------------------------------------------
// CProgressCtrl.
//-----------------------------------------------------------------------------
#include "platform/progress_ctrl.h"

#include <algorithm>

#include "platform/backend/controls.h"

using namespace orv::backend;

// Keeps a bar's range, position and step in the backend's ProgressState, looked up by window
// handle. The position is clamped whenever it or the range changes; OffsetPos and StepIt go
// through SetPos to obey the same limits and refresh the bar. Without a state the setters do
// nothing and values read as 0.
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "msctls_progress32", "", style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (ProgressState* s = ProgressOf(m_hWnd)) {
        s->lower = lower;
        // An upper end below the lower one collapses the range to the lower, which keeps the
        // bounds valid for std::clamp.
        s->upper = std::max(lower, upper);
        s->pos = std::clamp(s->pos, s->lower, s->upper);
        ProgressUpdate(m_hWnd);
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    const ProgressState* s = ProgressOf(m_hWnd);
    lower = s ? s->lower : 0;
    upper = s ? s->upper : 0;
}

int CProgressCtrl::SetPos(int pos) {
    ProgressState* s = ProgressOf(m_hWnd);
    if (!s)
        return 0;
    const int old = s->pos;
    s->pos = std::clamp(pos, s->lower, s->upper);
    ProgressUpdate(m_hWnd);
    return old;
}

int CProgressCtrl::GetPos() const {
    const ProgressState* s = ProgressOf(m_hWnd);
    return s ? s->pos : 0;
}

int CProgressCtrl::OffsetPos(int delta) {
    return SetPos(GetPos() + delta);
}

int CProgressCtrl::SetStep(int step) {
    ProgressState* s = ProgressOf(m_hWnd);
    if (!s)
        return 0;
    const int old = s->step;
    s->step = step;
    return old;
}

int CProgressCtrl::StepIt() {
    ProgressState* s = ProgressOf(m_hWnd);
    if (!s)
        return 0;
    const int old = s->pos;
    int next = s->pos + s->step;
    // The overshoot carries over: with range 0 to 100, position 95 and step 10, 105 becomes 5. A
    // negative step stops at the lower end in SetPos.
    if (next > s->upper)
        next = s->lower + (next - s->upper);
    SetPos(next);
    return old;
}
