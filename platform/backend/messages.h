//-----------------------------------------------------------------------------
// The records that messages carry between the window objects and the native
// widgets: notification headers and the owner-drawing requests. Part of the
// face between the framework and its backend, with MSG and the constants of
// platform/win_defs.h.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/values.h"

#include <cstdint>

class CDC;

// Header of a control notification (WM_NOTIFY).
struct NMHDR {
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    int code = 0;
};

// A spin control's position change request.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};

// What an owner-drawn control is asked to draw.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    // The item of a list or combo box; (UINT) -1 for the focus rectangle
    // of an empty list.
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    CDC* pDC = nullptr;
    CRect rcItem;
    DWORD_PTR itemData = 0;
};
constexpr UINT WM_DRAWITEM = 0x002B;

// Where an item goes in a sorted owner-drawn list without texts
// (WM_COMPAREITEM): the answer is -1, 0 or 1 as item 1 sorts before, with
// or after item 2. An item that is not in the list (the one being added
// or searched for) has the id (UINT) -1.
struct COMPAREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    HWND hwndItem = nullptr;
    UINT itemID1 = 0;
    DWORD_PTR itemData1 = 0;
    UINT itemID2 = 0;
    DWORD_PTR itemData2 = 0;
};

// An item of an owner-drawn list, or one with item data, is being removed
// (WM_DELETEITEM, once for each item, also when the list is destroyed).
struct DELETEITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    HWND hwndItem = nullptr;
    DWORD_PTR itemData = 0;
};
