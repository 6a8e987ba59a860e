//-----------------------------------------------------------------------------
// COrvSpinButtonCtrl.
//-----------------------------------------------------------------------------
#include "controls/orv_spin_button.h"

#include "controls/orv_num_edit.h"

// Lets a spin drive the COrvNumEdit that is its buddy: OnChildNotify picks out the delta
// notification and OnDeltaPos hands the delta to Step, where the edit's own step size and bounds
// apply. The spin's range acts as a switch, wide while enabled and 0 to 0 in the other states.
IMPLEMENT_DYNAMIC(COrvSpinButtonCtrl, CSpinButtonCtrl)

namespace {
// The full range of a spin that moves; a spin of range 0 to 0 does nothing.
constexpr short kSpinLimit = 16383;
} // namespace

void COrvSpinButtonCtrl::PreSubclassWindow() {
    CSpinButtonCtrl::PreSubclassWindow();
    // Position 0 in the middle of a symmetric range leaves room to move both ways.
    SetRange(-kSpinLimit, kSpinLimit);
    SetPos(0);
}

void COrvSpinButtonCtrl::ApplyControlState(int state) {
    // The test relies on the enabled state being the lowest constant and the hidden state the
    // highest; other values change nothing.
    if (state < kStateEnabled || state > kStateHidden)
        return;
    if (state == kStateEnabled)
        SetRange(-kSpinLimit, kSpinLimit);
    else
        SetRange(0, 0);
    SetPos(0);
    ::ApplyControlState(this, state);
}

BOOL COrvSpinButtonCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* result) {
    // The message is tested first because lParam points to an NMHDR only for WM_NOTIFY.
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
        OnDeltaPos(reinterpret_cast<NMUPDOWN*>(lParam), result);
        return TRUE;
    }
    return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, result);
}

void COrvSpinButtonCtrl::OnDeltaPos(NMUPDOWN* change, LRESULT* result) {
    CWnd* buddy = GetBuddy();
    if (buddy && buddy->IsKindOf(RUNTIME_CLASS(COrvNumEdit))) {
        // Result 0 lets the spin's position change; 1, given without a numeric buddy, refuses the
        // change.
        static_cast<COrvNumEdit*>(buddy)->Step(change->iDelta);
        *result = 0;
    } else {
        *result = 1;
    }
}
