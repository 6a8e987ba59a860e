//-----------------------------------------------------------------------------
// The project document's child frame.
//-----------------------------------------------------------------------------
#include "app/project_child_frame.h"

IMPLEMENT_DYNCREATE(CProjectChildFrame, CMDIChildWnd)
