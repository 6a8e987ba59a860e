//-----------------------------------------------------------------------------
// COrvPopupMenu.
//-----------------------------------------------------------------------------
#include "controls/orv_popup_menu.h"

#include "controls/control_text.h"

// Wraps a loaded menu so that the other methods work on its first sub-menu, which Items looks up
// again at each call. Load comes first. Whenever Items gives null, changes are skipped, the count
// is 0, the item ID is -1 and TrackPopup returns FALSE.
BOOL COrvPopupMenu::Load(UINT menuId) {
    return LoadMenu(menuId);
}

// The command id is passed twice, to find the item and as its new id, so the item keeps its
// command.
void COrvPopupMenu::SetItemText(UINT commandId, int textNumber) {
    if (CMenu* items = Items())
        items->ModifyMenu(commandId, MF_BYCOMMAND | MF_STRING, commandId,
                          GetControlText(textNumber).c_str());
}

void COrvPopupMenu::DeleteItem(UINT item, UINT flags) {
    if (CMenu* items = Items())
        items->DeleteMenu(item, flags);
}

void COrvPopupMenu::EnableItem(UINT commandId, UINT flags) {
    if (CMenu* items = Items())
        items->EnableMenuItem(commandId, flags);
}

int COrvPopupMenu::GetItemCount() const {
    const CMenu* items = Items();
    return items ? items->GetMenuItemCount() : 0;
}

UINT COrvPopupMenu::GetItemID(int position) const {
    const CMenu* items = Items();
    return items ? items->GetMenuItemID(position) : static_cast<UINT>(-1);
}

BOOL COrvPopupMenu::TrackPopup(UINT flags, int x, int y, CWnd* owner, const CRect* rect) {
    CMenu* items = Items();
    return items && items->TrackPopupMenu(flags, x, y, owner, rect);
}
