//-----------------------------------------------------------------------------
// The framework's standard command ids, window ids and the messages of the
// frame windows and views, with the numbers menus, tool bars and the
// program's own handlers rely on.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/win_defs.h"

// File commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
// The recent files, first (newest) to last.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_EDIT_COPY = 57634;
// Window commands.
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
// Show or hide the tool bar and the status bar (also their window ids).
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
// The view of a frame, and the client area of a multiple-document frame.
constexpr UINT AFX_IDW_PANE_FIRST = 59648;
// The print preview's bar (dialog resource) and its buttons.
constexpr UINT AFX_IDD_PREVIEW_TOOLBAR = 30723;
constexpr UINT AFX_ID_PREVIEW_CLOSE = 58112;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 58113;
constexpr UINT AFX_ID_PREVIEW_NEXT = 58114;
constexpr UINT AFX_ID_PREVIEW_PREV = 58115;
constexpr UINT AFX_ID_PREVIEW_PRINT = 58116;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 58117;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 58118;
// A status bar pane without an indicator; a tool bar separator.
constexpr UINT ID_SEPARATOR = 0;

// Messages of sizes, scroll bars, the mouse and frames.
constexpr UINT WM_SIZE = 0x0005;
// The window under the mouse is asked for its cursor: wParam is that
// window, the low word of lParam the hit code (HTCLIENT), the high word the
// mouse message. A child offers it to its parent first; TRUE ends it.
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT HTCLIENT = 1;
// A double click on a window's frame: wParam is the hit code (HTCAPTION on
// the caption). A top-level dialog with a caption is maximised by it, or
// restored when it was maximised.
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT HTCAPTION = 2;
// A timer of SetTimer ran out: wParam is its id.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MDIACTIVATE = 0x0222;
// Files dropped on a window that accepts them: wParam points at the
// paths (const std::vector<CString>*), valid during the message.
constexpr UINT WM_DROPFILES = 0x0233;
// The fly-by prompt of a command id (wParam) for the status bar; 0 for
// none (the menu closed, the mouse left the tool bar).
constexpr UINT WM_SETMESSAGESTRING = 0x0362;

// Key and button flags of mouse messages (MK_LBUTTON comes with the windows).
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Scroll bars and their request codes (the low word of WM_HSCROLL and
// WM_VSCROLL; the high word holds the position for the thumb codes).
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_BOTH = 3;
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_ENDSCROLL = 8;

// Show states beyond SW_HIDE and SW_SHOW.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Frame styles.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000u;
constexpr DWORD WS_MAXIMIZE = 0x01000000u;
constexpr DWORD WS_MINIMIZE = 0x20000000u;
// The frame's caption shows the active document's title.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000u;

// Tool tips asked of the tool bar's owner (WM_NOTIFY with TOOLTIPTEXT).
constexpr int TTN_NEEDTEXT = -520;

// Sizes of the window elements beyond those of the controls.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
