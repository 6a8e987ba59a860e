//-----------------------------------------------------------------------------
// The child frame that holds one view of a project document.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/mdi.h"

class CProjectChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CProjectChildFrame)
};
