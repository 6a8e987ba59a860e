//-----------------------------------------------------------------------------
// A popup menu loaded from a menu resource; every operation acts on its
// first sub-menu. Item texts come from the dialog text table.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/menu.h"

class COrvPopupMenu : public CMenu {
public:
    BOOL Load(UINT menuId);
    // The item of the command gets the dialog text of textNumber.
    void SetItemText(UINT commandId, int textNumber);
    // flags as for menus: MF_BYCOMMAND or MF_BYPOSITION.
    void DeleteItem(UINT item, UINT flags);
    // flags: MF_BYCOMMAND or MF_BYPOSITION with MF_ENABLED or MF_GRAYED.
    void EnableItem(UINT commandId, UINT flags);
    int GetItemCount() const;
    UINT GetItemID(int position) const;
    // Shows the sub-menu at (x, y), screen coordinates; owner gets its commands.
    BOOL TrackPopup(UINT flags, int x, int y, CWnd* owner, const CRect* rect = nullptr);

private:
    CMenu* Items() const { return GetSubMenu(0); }
};
