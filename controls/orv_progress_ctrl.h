//-----------------------------------------------------------------------------
// The library's progress bar (range, position, step of the framework's).
//-----------------------------------------------------------------------------
#pragma once

#include "platform/progress_ctrl.h"

class COrvProgressCtrl : public CProgressCtrl {
    DECLARE_DYNAMIC(COrvProgressCtrl)
public:
    // Destroys the control's window when it still exists.
    ~COrvProgressCtrl() override { DestroyWindow(); }
};
