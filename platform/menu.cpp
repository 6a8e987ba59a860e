//-----------------------------------------------------------------------------
// CMenu over menu records; the backend shows them (platform/qt/menu_bar.cpp).
//-----------------------------------------------------------------------------
#include "platform/menu.h"
#include "platform/wnd.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/backend/menus.h"
#include "platform/backend/window.h"
#include "platform/command_ids.h"
#include "platform/resources.h"

namespace {

std::unordered_set<const OrvMenu*>& LiveMenus() {
    static std::unordered_set<const OrvMenu*> live;
    return live;
}

} // namespace

OrvMenu::OrvMenu() = default;
OrvMenu::~OrvMenu() = default;

bool IsLiveMenu(const OrvMenu* m) {
    return m && LiveMenus().count(m) != 0;
}

namespace {

OrvMenu* NewMenu() {
    auto* m = new OrvMenu;
    LiveMenus().insert(m);
    return m;
}

void FreeMenu(OrvMenu* m) {
    if (!IsLiveMenu(m))
        return;
    for (auto& item : m->items)
        FreeMenu(item.sub);
    LiveMenus().erase(m);
    if (m->object)
        m->object->m_hMenu = nullptr;
    if (m->plain)
        m->plain->m_hMenu = nullptr;
    delete m;
}

OrvMenu* Build(const std::vector<MenuItemTemplate>& items) {
    OrvMenu* m = NewMenu();
    for (const MenuItemTemplate& t : items) {
        OrvMenu::Item item;
        item.id = t.id;
        item.text = t.text;
        item.flags = t.flags;
        if (t.flags & MF_POPUP)
            item.sub = Build(t.items);
        m->items.push_back(item);
    }
    return m;
}

// The menu and index of an item by command (searching sub-menus) or position.
std::pair<OrvMenu*, size_t> Locate(OrvMenu* m, UINT item, UINT flags) {
    if (!IsLiveMenu(m))
        return {nullptr, 0};
    if (flags & MF_BYPOSITION)
        return item < m->items.size() ? std::make_pair(m, static_cast<size_t>(item))
                                      : std::make_pair(nullptr, size_t{0});
    for (size_t i = 0; i < m->items.size(); ++i) {
        const OrvMenu::Item& it = m->items[i];
        if (it.sub) {
            auto found = Locate(it.sub, item, flags);
            if (found.first)
                return found;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
            return {m, i};
        }
    }
    return {nullptr, 0};
}

// Replaces the item's flags of the mask; the old ones, (UINT) -1 without the item.
UINT ReplaceFlags(OrvMenu* m, UINT item, UINT flags, UINT mask) {
    auto [menu, index] = Locate(m, item, flags);
    if (!menu)
        return static_cast<UINT>(-1);
    UINT& state = menu->items[index].flags;
    const UINT old = state & mask;
    state = (state & ~mask) | (flags & mask);
    return old;
}

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!IsLiveMenu(menu))
        return nullptr;
    if (menu->object)
        return menu->object;
    if (!menu->plain) {
        menu->plain = std::make_unique<CMenu>();
        menu->plain->m_hMenu = menu;
    }
    return menu->plain.get();
}

BOOL CMenu::LoadMenu(UINT id) {
    const MenuTemplate* t = FindMenuTemplate(static_cast<int>(id));
    return t && Attach(Build(t->items));
}

BOOL CMenu::CreatePopupMenu() {
    if (m_hMenu)
        return FALSE;
    OrvMenu* menu = NewMenu();
    if (Attach(menu))
        return TRUE;
    FreeMenu(menu);
    return FALSE;
}

BOOL CMenu::DestroyMenu() {
    if (!IsLiveMenu(m_hMenu))
        return FALSE;
    // A plain object is the record's own; its menu belongs to the record.
    if (m_hMenu->plain.get() == this)
        return FALSE;
    FreeMenu(m_hMenu);
    m_hMenu = nullptr;
    return TRUE;
}

BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu || !IsLiveMenu(menu) || menu->object)
        return FALSE;
    menu->object = this;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    if (IsLiveMenu(menu) && menu->object == this)
        menu->object = nullptr;
    m_hMenu = nullptr;
    return menu;
}

CMenu* CMenu::GetSubMenu(int position) const {
    if (!IsLiveMenu(m_hMenu) || position < 0 ||
        static_cast<size_t>(position) >= m_hMenu->items.size())
        return nullptr;
    return FromHandle(m_hMenu->items[static_cast<size_t>(position)].sub);
}

int CMenu::GetMenuItemCount() const {
    return IsLiveMenu(m_hMenu) ? static_cast<int>(m_hMenu->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const {
    if (!IsLiveMenu(m_hMenu) || position < 0 ||
        static_cast<size_t>(position) >= m_hMenu->items.size())
        return static_cast<UINT>(-1);
    const OrvMenu::Item& item = m_hMenu->items[static_cast<size_t>(position)];
    if (item.sub)
        return static_cast<UINT>(-1);
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT newId, const char* text) {
    auto [menu, index] = Locate(m_hMenu, item, flags);
    if (!menu)
        return FALSE;
    OrvMenu::Item& it = menu->items[index];
    it.flags =
        (it.flags & MF_POPUP) | (flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR));
    if (!it.sub)
        it.id = newId;
    it.text = text ? text : "";
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags) {
    auto [menu, index] = Locate(m_hMenu, item, flags);
    if (!menu)
        return FALSE;
    FreeMenu(menu->items[index].sub);
    menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT item, UINT flags, UINT newId, const char* text) {
    OrvMenu* menu = m_hMenu;
    size_t index = 0;
    if ((flags & MF_BYPOSITION) && IsLiveMenu(menu)) {
        index = std::min<size_t>(item, menu->items.size());
    } else {
        std::tie(menu, index) = Locate(m_hMenu, item, flags);
        if (!menu)
            return FALSE;
    }
    OrvMenu::Item it;
    it.id = newId;
    it.text = text ? text : "";
    it.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(index), it);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT newId, const char* text) {
    if (!IsLiveMenu(m_hMenu))
        return FALSE;
    return InsertMenu(static_cast<UINT>(m_hMenu->items.size()), flags | MF_BYPOSITION, newId, text);
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
    return ReplaceFlags(m_hMenu, item, flags, MF_GRAYED | MF_DISABLED);
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags) {
    return ReplaceFlags(m_hMenu, item, flags, MF_CHECKED);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    auto [menu, index] = Locate(m_hMenu, item, flags);
    return menu ? menu->items[index].flags : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    auto [menu, index] = Locate(m_hMenu, item, flags);
    text = menu ? menu->items[index].text : CString();
    return static_cast<int>(text.size());
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect*) {
    if (!IsLiveMenu(m_hMenu) || !owner || !orv::backend::IsLive(owner->m_hWnd))
        return FALSE;
    OrvWindow* ownerWindow = owner->m_hWnd;
    // No command of a window that a run holds may start meanwhile.
    if (orv::backend::HeldByRun(ownerWindow))
        return FALSE;
    orv::backend::Send(ownerWindow, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);
    const UINT id = orv::backend::RunPopupMenu(m_hMenu, ownerWindow, x, y);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(id);
    if (id)
        orv::backend::Post(ownerWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}
