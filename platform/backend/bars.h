//-----------------------------------------------------------------------------
// The plain values of control bars that the frame's classes and the
// backend's bars share: the docking sides and looks of bars, the styles of
// status bar panes, and a tool bar's request for a tool tip.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/messages.h"
#include "platform/backend/values.h"

// A tool bar's request for a tool tip: idFrom is the button's command id.
struct TOOLTIPTEXT {
    NMHDR hdr;
    // The answer: points at szText or at a text that outlives the request.
    const char* lpszText = nullptr;
    char szText[80] = {};
    UINT uFlags = 0;
};

// The docking sides of control bars.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;

// Status bar pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_STRETCH = 0x0800;
