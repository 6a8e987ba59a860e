//-----------------------------------------------------------------------------
// The spin control of the library: it steps the numeric edit that is its
// buddy (COrvNumEdit::Step) and refuses to move otherwise. It takes the
// control states itself: only state 0 lets it move.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/control_ops.h"
#include "platform/spin_button.h"

class COrvSpinButtonCtrl : public CSpinButtonCtrl, public COrvStatefulControl {
    DECLARE_DYNAMIC(COrvSpinButtonCtrl)
public:
    void ApplyControlState(int state) override;

protected:
    // Range -16383 to 16383, position 0.
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnDeltaPos(NMUPDOWN* change, LRESULT* result);
};
