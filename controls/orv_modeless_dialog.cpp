//-----------------------------------------------------------------------------
// COrvModelessDialog: command-update of popup menus.
//-----------------------------------------------------------------------------
#include "controls/orv_modeless_dialog.h"

#include "platform/menu.h"

// Brings a popup menu's items up to date before it shows, by sending each command through the
// dialog's update handlers. A submenu is updated through the id of its first item.
IMPLEMENT_DYNAMIC(COrvModelessDialog, CDialog)

void COrvModelessDialog::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
    if (sysMenu || !popup)
        return;
    const UINT submenu = static_cast<UINT>(-1);
    CCmdUI state;
    state.m_pMenu = popup;
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_pSubMenu = nullptr;
        const UINT id = popup->GetMenuItemID(i);
        if (id == 0)
            continue;
        if (id == submenu) {
            CMenu* sub = popup->GetSubMenu(i);
            const UINT first = sub ? sub->GetMenuItemID(0) : 0;
            // An empty submenu, or one that starts with a separator or another submenu, has no
            // command to ask about.
            if (first == 0 || first == submenu)
                continue;
            state.m_nID = first;
            state.m_pSubMenu = sub;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_nID = id;
            // Items without a handler are disabled, except system commands, whose ids start at
            // SC_FIRST.
            state.DoUpdate(this, id < SC_FIRST);
        }
    }
}
