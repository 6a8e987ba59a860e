//-----------------------------------------------------------------------------
// Small window classes: the progress bar ("msctls_progress32"), the tab
// control of property sheets ("SysTabControl32", a tab strip over a framed
// pane) and windows of any other class: a plain widget that paints itself
// through WM_PAINT and reports the mouse. A borderless top-level popup
// (WS_POPUP without a caption) is a Qt popup: it has the mouse and the
// keyboard while it is open.
//-----------------------------------------------------------------------------
#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>

#include "platform/backend/controls.h"
#include "platform/qt/dc_impl.h"
#include "platform/qt/event_router.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

class ProgressWidget : public QProgressBar, public NativeWindow {
public:
    explicit ProgressWidget(QWidget* parent) : QProgressBar(parent) {
        setTextVisible(false);
        setFocusPolicy(Qt::NoFocus);
    }
    ProgressState state;
};

// Notification of the tab control when the user picks another tab.
constexpr int TCN_SELCHANGE = -551;

// The strip of tabs. While the tab control has the focus and the user
// works it by the keyboard, the current tab shows the focus frame (drawn
// over the tabs).
class TabStrip : public QTabBar {
public:
    explicit TabStrip(QWidget* parent) : QTabBar(parent) {}
    bool keyboardCues = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        if (!keyboardCues || !parentWidget()->hasFocus() || currentIndex() < 0)
            return;
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        focus.rect = tabRect(currentIndex()).adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
};

class TabWidget : public QWidget, public TabNative {
public:
    TabWidget(OrvWindow* w, QWidget* parent) : QWidget(parent), m_bar(new TabStrip(this)) {
        setFocusPolicy(Qt::ClickFocus);
        m_bar->setFocusPolicy(Qt::NoFocus);
        m_bar->setDrawBase(false);
        // Titles stay whole: a bar narrower than its tabs scrolls them
        // with arrows (the current tab kept in view) rather than cutting
        // every title down to a letter.
        m_bar->setUsesScrollButtons(true);
        m_bar->setElideMode(Qt::ElideNone);
        QObject::connect(m_bar, &QTabBar::currentChanged, [w](int) {
            NMHDR header{w, static_cast<uintptr_t>(w->id), TCN_SELCHANGE};
            if (w->parent)
                Send(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id),
                     reinterpret_cast<LPARAM>(&header));
        });
    }
    int AddTab(const CString& text) override {
        // The first tab becomes current: no notification for that.
        const QSignalBlocker block(m_bar);
        const int index = m_bar->addTab(ToQt(text));
        m_bar->adjustSize();
        return index;
    }
    int CurrentTab() const override { return m_bar->currentIndex(); }
    void SetCurrentTab(int index) override {
        const QSignalBlocker block(m_bar);
        m_bar->setCurrentIndex(index);
        if (RoutingKey())
            m_bar->keyboardCues = true;
        update();
    }
    int TabCount() const override { return m_bar->count(); }
    int StripHeight() const override { return m_bar->sizeHint().height(); }
    int StripWidth() const override { return m_bar->sizeHint().width(); }
    LRESULT DefProc(OrvWindow*, UINT message, WPARAM wParam, LPARAM, bool* handled) override {
        *handled = message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT);
        if (*handled)
            m_bar->keyboardCues = true;
        if (*handled && m_bar->count() > 0)
            m_bar->setCurrentIndex(
                (m_bar->currentIndex() + (wParam == VK_LEFT ? -1 : 1) + m_bar->count()) %
                m_bar->count());
        return 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.rect = QRect(0, StripHeight() - 1, width(), height() - StripHeight() + 1);
        frame.tabBarSize = m_bar->sizeHint();
        frame.shape = QTabBar::RoundedNorth;
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }
    void resizeEvent(QResizeEvent*) override { m_bar->setGeometry(0, 0, width(), StripHeight()); }
    // The focus frame shows from a focus that came by a key (Tab) on,
    // until the focus comes by other means (a click, the dialog's start).
    void focusInEvent(QFocusEvent*) override {
        m_bar->keyboardCues = RoutingKey();
        m_bar->update();
    }
    void focusOutEvent(QFocusEvent*) override { m_bar->update(); }

private:
    TabStrip* m_bar;
};

class GenericWidget : public QWidget, public NativeWindow {
public:
    GenericWidget(OrvWindow* w, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), m_window(w) {
        setMouseTracking(true);
    }
    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM, LPARAM, bool* handled) override {
        *handled = message == WM_CLOSE;
        // Closing destroys the window, after the close event is done with it.
        if (*handled)
            Later(w, [](OrvWindow* window) { DestroyWindowObject(window); });
        return 0;
    }
    bool PaintsItself() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintWindow(m_window, &painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override { Mouse(WM_MOUSEMOVE, event); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            Mouse(WM_LBUTTONDOWN, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            Mouse(WM_LBUTTONUP, event);
    }

private:
    void Mouse(UINT message, const QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        const WPARAM keys = (event->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
        Send(m_window, message, keys,
             static_cast<LPARAM>(MAKEWPARAM(static_cast<unsigned>(p.x()) & 0xFFFF,
                                            static_cast<unsigned>(p.y()) & 0xFFFF)));
    }

    OrvWindow* m_window;
};

} // namespace

QWidget* CreateProgressWidget(OrvWindow* w, QWidget* parent) {
    auto* widget = new ProgressWidget(parent);
    w->native = widget;
    return widget;
}

ProgressState* ProgressOf(OrvWindow* w) {
    auto* bar = IsLive(w) ? dynamic_cast<ProgressWidget*>(w->native) : nullptr;
    return bar ? &bar->state : nullptr;
}

void ProgressUpdate(OrvWindow* w) {
    auto* bar = IsLive(w) ? dynamic_cast<ProgressWidget*>(w->native) : nullptr;
    if (!bar)
        return;
    bar->setRange(bar->state.lower, bar->state.upper);
    bar->setValue(bar->state.pos);
}

QWidget* CreateTabWidget(OrvWindow* w, QWidget* parent) {
    auto* widget = new TabWidget(w, parent);
    w->native = widget;
    return widget;
}

TabNative* TabOf(OrvWindow* w) {
    return IsLive(w) ? dynamic_cast<TabNative*>(w->native) : nullptr;
}

int TabAdd(OrvWindow* w, const CString& text) {
    return TabOf(w)->AddTab(text);
}

int TabCurrent(OrvWindow* w) {
    return TabOf(w)->CurrentTab();
}

void TabSetCurrent(OrvWindow* w, int index) {
    TabOf(w)->SetCurrentTab(index);
}

int TabStripHeight(OrvWindow* w) {
    return TabOf(w)->StripHeight();
}

int TabStripWidth(OrvWindow* w) {
    return TabOf(w)->StripWidth();
}

QWidget* CreateGenericWidget(OrvWindow* w, QWidget* parent) {
    GenericWidget* widget = nullptr;
    if (w->style & WS_CHILD)
        widget = new GenericWidget(w, parent, Qt::Widget);
    else if ((w->style & WS_POPUP) && !(w->style & WS_CAPTION))
        // Not a Qt child of its owner: it stays usable while the owner is disabled.
        widget = new GenericWidget(w, nullptr, Qt::Popup | Qt::FramelessWindowHint);
    else
        widget = new GenericWidget(w, parent, Qt::Window);
    w->native = widget;
    return widget;
}

bool PaintsItself(const OrvWindow* w) {
    return IsLive(w) && w->native && w->native->PaintsItself();
}

} // namespace orv::backend
