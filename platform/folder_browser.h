//-----------------------------------------------------------------------------
// The folder browser, shaped like the desktop shell's: SHBrowseForFolder
// shows it with an instruction above the folders, an optional status line
// and a callback that hears when it has initialised and when the selection
// changes, and that may select a folder, set the status text or change the
// window's texts (the window has IDOK and IDCANCEL). The chosen folder comes
// back as an item that ILFree frees. Interactively it is Qt's own dialog; a
// scripted test answers it. Paths are not cut to any length.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/common_dialogs.h"
#include "platform/wnd.h"

// A folder of the shell's namespace.
struct ITEMIDLIST {
    CString path;
};

// The browser calls it with BFFM_INITIALIZED (lParam 0) and BFFM_SELCHANGED
// (lParam the new selection's item); data is BROWSEINFO::lParam. It returns 0.
using BFFCALLBACK = int (*)(HWND window, UINT message, LPARAM lParam, LPARAM data);

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_RETURNFSANCESTORS = 0x0008;

constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
// Messages to the browser window: the status text (lParam const char*),
// and the folder to select (wParam TRUE, lParam the path as const char*).
constexpr UINT BFFM_SETSTATUSTEXT = kFolderBrowserSetStatusText;
constexpr UINT BFFM_SETSELECTION = kFolderBrowserSetSelection;

struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    // The root of the tree; null for the whole namespace.
    const ITEMIDLIST* pidlRoot = nullptr;
    // Receives the chosen folder's display name when not null.
    CString* pszDisplayName = nullptr;
    // The instruction above the folders.
    const char* lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
};

// The chosen folder, null when the user cancelled.
ITEMIDLIST* SHBrowseForFolder(BROWSEINFO* info);
// The item's file-system path; FALSE (and an empty path) for none.
BOOL SHGetPathFromIDList(const ITEMIDLIST* item, CString& path);
void ILFree(ITEMIDLIST* item);
