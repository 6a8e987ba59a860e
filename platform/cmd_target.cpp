//-----------------------------------------------------------------------------
// Command routing and command-update requests.
//-----------------------------------------------------------------------------
#include "platform/cmd_target.h"

#include "platform/backend/app.h"
#include "platform/menu.h"

// Finds command handlers in two maps, one keyed by id and notification code, the other by id for
// update requests. DoUpdate sends a CCmdUI through the target's OnCmdMsg, and the handler found
// there calls back into it to change the menu item at m_nIndex.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

void CCmdUI::Enable(BOOL on) {
    // Noted even without a menu, so that DoUpdate knows the state was set explicitly and does not
    // grey the item over it.
    m_enableChanged = true;
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int check) {
    // An item that opens a sub-menu is skipped, since the request concerns the sub-menu's first
    // item, not the one at m_nIndex.
    if (m_pMenu && !m_pSubMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : 0));
}

void CCmdUI::SetText(const char* text) {
    if (!m_pMenu || m_pSubMenu)
        return;
    // ModifyMenu takes the flags along with the text, so the current ones are read first: a
    // greyed, checked item stays both. A state of -1 means there is no item to change.
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    if (state != static_cast<UINT>(-1))
        m_pMenu->ModifyMenu(m_nIndex,
                            MF_BYPOSITION | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), m_nID,
                            text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    m_enableChanged = false;
    const BOOL handled = target && target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    // A target may call Enable and still return FALSE; its choice then stands.
    if (!handled && disableIfNoHandler && !m_enableChanged)
        Enable(FALSE);
    return handled;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
    if (code == CN_UPDATE_COMMAND_UI) {
        auto it = m_updates.find(id);
        if (it == m_updates.end() || !ui)
            return FALSE;
        it->second(ui);
        return TRUE;
    }
    // Only plain commands are looked up here, so an id mapped just for another notification code
    // answers FALSE.
    if (code == CN_QUERY_COMMAND)
        return m_commands.count({id, CN_COMMAND}) ? TRUE : FALSE;
    auto it = m_commands.find({id, code});
    if (it == m_commands.end())
        return FALSE;
    // A handler may end the dialog that owns this map; run a copy.
    auto handler = it->second;
    handler();
    return TRUE;
}

void CCmdTarget::MapNotify(UINT id, int code, std::function<void()> handler) {
    // Mapping the same id and code again replaces the earlier handler, so a derived constructor
    // can override its base's.
    m_commands[{id, code}] = std::move(handler);
}

void CCmdTarget::MapUpdate(UINT id, std::function<void(CCmdUI*)> handler) {
    m_updates[id] = std::move(handler);
}

void CCmdTarget::BeginWaitCursor() {
    orv::backend::BeginWaitCursor();
}

void CCmdTarget::EndWaitCursor() {
    orv::backend::EndWaitCursor();
}
