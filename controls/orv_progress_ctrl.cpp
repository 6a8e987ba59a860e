//-----------------------------------------------------------------------------
// COrvProgressCtrl.
//-----------------------------------------------------------------------------
#include "controls/orv_progress_ctrl.h"

// Supplies the runtime class data that lets IsKindOf recognise this progress bar.
IMPLEMENT_DYNAMIC(COrvProgressCtrl, CProgressCtrl)
