//-----------------------------------------------------------------------------
// Menu records shown as Qt menus: pop-up menus and a frame's menu bar.
//-----------------------------------------------------------------------------
#include "platform/qt/menu_bar.h"

#include <QAction>
#include <QMenu>

#include "platform/backend/menus.h"
#include "platform/backend/values.h"
#include "platform/qt/window_impl.h"

namespace {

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
            QMenu* sub = qmenu->addMenu(orv::backend::ToQt(item.text));
            sub->setEnabled(enabled);
            OrvMenu* subRecord = item.sub;
            const auto index = static_cast<unsigned>(i);
            QObject::connect(sub, &QMenu::aboutToShow, [sub, subRecord, owner, index] {
                if (orv::backend::IsLive(owner))
                    orv::backend::Send(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(subRecord),
                                       static_cast<LPARAM>(MAKEWPARAM(index, 0)));
                Fill(sub, subRecord, owner);
            });
            continue;
        }
        QAction* action = qmenu->addAction(orv::backend::ToQt(item.text));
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

namespace orv::backend {

UINT RunPopupMenu(OrvMenu* menu, OrvWindow* owner, int x, int y) {
    QMenu popup(owner->widget);
    Fill(&popup, menu, owner);
    QAction* chosen = popup.exec(QPoint(x, y));
    return chosen ? chosen->data().toUInt() : 0;
}

} // namespace orv::backend

namespace orv::backend {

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

} // namespace orv::backend
