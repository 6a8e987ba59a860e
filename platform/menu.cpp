//-----------------------------------------------------------------------------
// CMenu over menu records; popups are shown as Qt menus built from them.
//-----------------------------------------------------------------------------
#include "platform/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/command_ids.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/window_impl.h"
#include "platform/resources.h"

struct OrvMenu {
    struct Item {
        UINT id = 0;
        CString text;
        UINT flags = 0;
        OrvMenu* sub = nullptr;
    };
    std::vector<Item> items;
    CMenu* object = nullptr;
    std::unique_ptr<CMenu> plain;
};

namespace {

std::unordered_set<const OrvMenu*>& LiveMenus() {
    static std::unordered_set<const OrvMenu*> live;
    return live;
}

bool IsLiveMenu(const OrvMenu* m) {
    return m && LiveMenus().count(m) != 0;
}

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

void Fill(QMenu* qmenu, OrvMenu* m, OrvWindow* owner);

void AddItems(QMenu* qmenu, OrvMenu* m, OrvWindow* owner) {
    for (size_t i = 0; i < m->items.size(); ++i) {
        const OrvMenu::Item& item = m->items[i];
        if (item.flags & MF_SEPARATOR) {
            qmenu->addSeparator();
            continue;
        }
        const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        if (item.sub) {
            QMenu* sub = qmenu->addMenu(orv::qt::ToQt(item.text));
            sub->setEnabled(enabled);
            OrvMenu* subRecord = item.sub;
            const auto index = static_cast<unsigned>(i);
            QObject::connect(sub, &QMenu::aboutToShow, [sub, subRecord, owner, index] {
                if (orv::qt::IsLive(owner))
                    orv::qt::Send(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(subRecord),
                                  static_cast<LPARAM>(MAKEWPARAM(index, 0)));
                Fill(sub, subRecord, owner);
            });
            continue;
        }
        QAction* action = qmenu->addAction(orv::qt::ToQt(item.text));
        action->setData(item.id);
        action->setEnabled(enabled);
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

void Fill(QMenu* qmenu, OrvMenu* m, OrvWindow* owner) {
    qmenu->clear();
    if (IsLiveMenu(m))
        AddItems(qmenu, m, owner);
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
    if (!IsLiveMenu(m_hMenu) || !owner || !orv::qt::IsLive(owner->m_hWnd))
        return FALSE;
    OrvWindow* ownerWindow = owner->m_hWnd;
    orv::qt::Send(ownerWindow, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);
    QMenu popup(ownerWindow->widget);
    Fill(&popup, m_hMenu, ownerWindow);
    QAction* chosen = popup.exec(QPoint(x, y));
    const UINT id = chosen ? chosen->data().toUInt() : 0;
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(id);
    if (id)
        orv::qt::Post(ownerWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}

namespace orv::qt {

namespace {

// The bar's own signals reach its owner through one connection each, made
// the first time the bar is filled: a bar filled again (DrawMenuBar) must
// not post its commands twice.
constexpr const char* kBarConnected = "orvMenuBarConnected";

void ConnectBar(QMenuBar* bar, OrvWindow* owner) {
    if (bar->property(kBarConnected).toBool())
        return;
    bar->setProperty(kBarConnected, true);
    QObject::connect(bar, &QMenuBar::triggered, [owner](QAction* action) {
        const UINT id = action->data().toUInt();
        if (id && IsLive(owner))
            Post(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    QObject::connect(bar, &QMenuBar::hovered, [owner](QAction* action) {
        const UINT id = action->data().toUInt();
        if (id && IsLive(owner))
            Send(owner, WM_SETMESSAGESTRING, id);
    });
}

} // namespace

void FillMenuBar(QMenuBar* bar, HMENU menu, OrvWindow* owner) {
    ConnectBar(bar, owner);
    // The pop-ups of the old items are the bar's children until they are
    // deleted; later, since one of them may be the sender of this refill.
    std::vector<QMenu*> oldPopups;
    for (QAction* action : bar->actions())
        if (QMenu* popup = action->menu())
            oldPopups.push_back(popup);
    bar->clear();
    for (QMenu* popup : oldPopups)
        popup->deleteLater();
    if (!IsLiveMenu(menu))
        return;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const OrvMenu::Item& item = menu->items[i];
        if (!item.sub) {
            QAction* action = bar->addAction(ToQt(item.text));
            action->setData(item.id);
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            continue;
        }
        QMenu* sub = bar->addMenu(ToQt(item.text));
        OrvMenu* subRecord = item.sub;
        const auto index = static_cast<unsigned>(i);
        QObject::connect(sub, &QMenu::aboutToShow, [sub, subRecord, owner, index] {
            if (IsLive(owner))
                Send(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(subRecord),
                     static_cast<LPARAM>(MAKEWPARAM(index, 0)));
            Fill(sub, subRecord, owner);
        });
        // The idle prompt again when the menu closes.
        QObject::connect(sub, &QMenu::aboutToHide, [owner] {
            if (IsLive(owner))
                Send(owner, WM_SETMESSAGESTRING, 0);
        });
    }
}

} // namespace orv::qt
