//-----------------------------------------------------------------------------
// Menus: loaded from menu resources or built, items addressed by command id
// (searched through sub-menus) or by position, shown as popups. A popup's
// owner gets WM_INITMENUPOPUP before a menu shows (to update its items) and
// WM_COMMAND with the chosen item's id afterwards.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/object.h"
#include "platform/strings.h"
#include "platform/win_defs.h"

class CWnd;
struct CRect;

class CMenu : public CObject {
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Destroys the menu it holds.
    ~CMenu() override;

    // The attached object, else a plain one that lives as long as the menu.
    static CMenu* FromHandle(HMENU menu);

    BOOL LoadMenu(UINT id);
    // An empty popup menu, filled with AppendMenu.
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();

    CMenu* GetSubMenu(int position) const;
    // -1 without a menu.
    int GetMenuItemCount() const;
    // 0 for a separator, (UINT) -1 for a sub-menu or a bad position.
    UINT GetMenuItemID(int position) const;
    // item: a command id (MF_BYCOMMAND) or a position (MF_BYPOSITION).
    BOOL ModifyMenu(UINT item, UINT flags, UINT newId, const char* text);
    BOOL DeleteMenu(UINT item, UINT flags);
    // A new item (a separator with MF_SEPARATOR) before item (by command
    // or position); a position past the end appends.
    BOOL InsertMenu(UINT item, UINT flags, UINT newId, const char* text);
    // A new item (flags as for InsertMenu) after the last one.
    BOOL AppendMenu(UINT flags, UINT newId, const char* text);
    // The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED) or (UINT) -1.
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    // The item's flags, (UINT) -1 when there is no such item.
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    // Shows the menu at (x, y), screen coordinates; with TPM_RETURNCMD
    // returns the chosen id, else posts it to the owner as WM_COMMAND.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect* rect = nullptr);
};
