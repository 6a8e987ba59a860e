#include "platform/testing/tab_driver.h"

#include <QTabBar>
#include <QToolButton>

#include "platform/qt/window_impl.h"

namespace orv::testing {

bool GetTabBarLayout(CWnd* tabControl, TabBarLayout* layout) {
    if (!tabControl || !CWnd::IsWindow(tabControl->m_hWnd))
        return false;
    QWidget* control = tabControl->m_hWnd->widget;
    auto* bar = control->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return false;
    auto toRect = [](const QRect& r) {
        return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    };
    layout->tabs.clear();
    layout->titleWidths.clear();
    for (int i = 0; i < bar->count(); ++i) {
        layout->tabs.push_back(toRect(bar->tabRect(i).translated(bar->pos())));
        layout->titleWidths.push_back(bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
    }
    layout->bar = toRect(bar->geometry().intersected(control->rect()));
    layout->fullWidth = bar->sizeHint().width();
    layout->scrollArrows = false;
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
        layout->scrollArrows = layout->scrollArrows || arrow->isVisible();
    return true;
}

} // namespace orv::testing
