//-----------------------------------------------------------------------------
// Test driving of the stand-in's windows through real Qt events.
//-----------------------------------------------------------------------------
#include "platform/testing/ui_driver.h"

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include "base/text_encoding.h"
#include "platform/backend/app.h"
#include "platform/backend/frames.h"
#include "platform/command_ids.h"
#include "platform/edit.h"
#include "platform/qt/event_router.h"
#include "platform/qt/window_impl.h"
#include "platform/tool_bar.h"
#include "platform/win_app.h"

namespace orv::testing {
namespace {

QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

void SendKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* target = KeyTarget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    target = KeyTarget();
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

QMenu* OpenPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

void ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void WaitForEventsUntil(const std::function<bool()>& done) {
    ProcessEvents();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void PostTask(std::function<void()> task) {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

void AtEveryPump(const std::function<bool()>& task) {
    PostTask([task] {
        if (!task())
            AtEveryPump(task);
    });
}

bool ActivateWindow(CWnd* w) {
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return false;
    QWidget* window = w->m_hWnd->widget->window();
    window->show();
    window->activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (!window->isActiveWindow() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ProcessEvents();
    return window->isActiveWindow();
}

void PressKey(UINT key, bool shift, bool control, bool alt) {
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    if (alt)
        modifiers |= Qt::AltModifier;
    QString text;
    switch (key) {
    case VK_RETURN:
        text = "\r";
        break;
    case VK_TAB:
        text = "\t";
        break;
    case VK_BACK:
        text = "\b";
        break;
    case VK_ESCAPE:
        text = "\x1b";
        break;
    case VK_SPACE:
        text = " ";
        break;
    default:
        if (control && key >= 'A' && key <= 'Z')
            text = QChar(char16_t(key - 'A' + 1));
        break;
    }
    const int qtKey = (key == VK_TAB && shift) ? Qt::Key_Backtab : backend::QtKeyOf(key);
    SendKey(qtKey, modifiers, text);
}

void TypeText(const std::string& text) {
    // A key for each character of the UTF-8 text.
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t u = NextCodePoint(text, i);
        int qtKey = Qt::Key_unknown;
        if (u >= 'a' && u <= 'z')
            qtKey = Qt::Key_A + static_cast<int>(u - 'a');
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '.' ||
                 u == '-' || u == '+' || u == ',')
            qtKey = static_cast<int>(u);
        SendKey(qtKey, Qt::NoModifier, backend::ToQt(text.substr(start, i - start)));
    }
}

void ClickBox(CWnd* w) {
    CRect rect;
    w->GetClientRect(&rect);
    ClickAt(w, 6, rect.Height() / 2);
}

void TypeOver(CWnd* edit, const std::string& text) {
    edit->SetFocus();
    static_cast<CEdit*>(edit)->SetSel(0, -1);
    if (text.empty())
        PressKey(VK_DELETE);
    else
        TypeText(text);
}

void Click(CWnd* w) {
    if (w && CWnd::IsWindow(w->m_hWnd))
        ClickAt(w, w->m_hWnd->widget->width() / 2, w->m_hWnd->widget->height() / 2);
}

namespace {

// The widget the mouse meets at (x, y) of the window (a list's viewport,
// say), and the point in its coordinates.
QWidget* MouseTarget(CWnd* w, int x, int y, QPointF* local) {
    QWidget* widget = w->m_hWnd->widget;
    QWidget* target = widget->childAt(x, y);
    if (!target)
        target = widget;
    *local = QPointF(target->mapFrom(widget, QPoint(x, y)));
    return target;
}

} // namespace

void ClickAt(CWnd* w, int x, int y) {
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return;
    QPointF local;
    QWidget* widget = MouseTarget(w, x, y, &local);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void MoveMouseTo(CWnd* w, int x, int y) {
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return;
    QPointF local;
    QWidget* widget = MouseTarget(w, x, y, &local);
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

bool ShowsHandCursor(CWnd* w) {
    return w && CWnd::IsWindow(w->m_hWnd) && w->m_hWnd->widget->testAttribute(Qt::WA_SetCursor) &&
           w->m_hWnd->widget->cursor().shape() == Qt::PointingHandCursor;
}

bool ShowsEveryLineWhole(CWnd* edit) {
    if (!edit || !CWnd::IsWindow(edit->m_hWnd))
        return false;
    auto* text = qobject_cast<QAbstractScrollArea*>(edit->m_hWnd->widget);
    if (!text)
        return false;
    // Room for the widest line: nothing lies beyond the right edge.
    QCoreApplication::processEvents();
    return text->horizontalScrollBar()->maximum() == 0;
}

bool ShowsVerticalScrollBar(CWnd* control) {
    if (!control || !CWnd::IsWindow(control->m_hWnd))
        return false;
    auto* area = qobject_cast<QAbstractScrollArea*>(control->m_hWnd->widget);
    QCoreApplication::processEvents();
    return area && area->verticalScrollBar()->isVisible();
}

int TimerPeriod(CWnd* w, UINT id) {
    return w ? backend::TimerPeriod(w->m_hWnd, id) : -1;
}

int BeepCount() {
    return backend::BeepCount();
}

std::vector<UINT> OpenPopupItems() {
    std::vector<UINT> ids;
    if (QMenu* menu = OpenPopup())
        for (QAction* action : menu->actions())
            ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    return ids;
}

std::vector<std::string> OpenPopupTexts() {
    std::vector<std::string> texts;
    if (QMenu* menu = OpenPopup())
        for (QAction* action : menu->actions())
            texts.push_back(backend::FromQt(action->text()));
    return texts;
}

bool OpenPopupRect(CRect* rect) {
    QMenu* menu = OpenPopup();
    if (!menu)
        return false;
    const QRect g = menu->geometry();
    *rect = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    return true;
}

bool OpenDropListRect(CRect* rect, int* widestItem) {
    auto* list = qobject_cast<QListWidget*>(QApplication::activePopupWidget());
    if (!list || !list->isVisible())
        return false;
    const QRect g = list->geometry();
    *rect = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    *widestItem = list->sizeHintForColumn(0);
    return true;
}

bool ChoosePopupItem(UINT id) {
    QMenu* menu = OpenPopup();
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->data().toUInt() != id || !action->isEnabled())
            continue;
        // As the keyboard chooses: make it the current item, press Enter.
        menu->setActiveAction(action);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
        return true;
    }
    return false;
}

bool CloseOpenPopup() {
    QMenu* menu = OpenPopup();
    if (!menu)
        return false;
    menu->close();
    return true;
}

COLORREF WindowPixel(CWnd* w, int x, int y) {
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return 0;
    const QColor c = w->m_hWnd->widget->grab().toImage().pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

std::vector<COLORREF> WindowPixels(CWnd* w, int* width, int* height) {
    *width = *height = 0;
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return {};
    const QImage image = w->m_hWnd->widget->grab().toImage();
    *width = image.width();
    *height = image.height();
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) *
                   static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            pixels.push_back(RGB(c.red(), c.green(), c.blue()));
        }
    return pixels;
}

void MouseButtonAt(CWnd* w, int x, int y, bool right, bool doubleClick, bool shift, bool control) {
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return;
    QPointF local;
    QWidget* widget = MouseTarget(w, x, y, &local);
    const QPointF global = widget->mapToGlobal(local);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    const QEvent::Type pressType =
        doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
    QMouseEvent press(pressType, local, global, button, button, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

bool StartApplication(CWinApp* app, const std::vector<std::string>& commandLine) {
    app->m_arguments = commandLine;
    return app->InitInstance();
}

void SendCommand(UINT id) {
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, id);
}

void RunIdle() {
    ProcessEvents();
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

int RunEventLoopFor(int milliseconds) {
    int passes = 0;
    bool busy = false;
    const QMetaObject::Connection idling =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, qApp, [&passes, &busy] {
                             if (busy)
                                 return;
                             busy = true;
                             ++passes;
                             if (CWinApp* app = AfxGetApp())
                                 app->OnIdle(0);
                             busy = false;
                         });
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(idling);
    return passes;
}

namespace {

// Counts the events any object is sent, timer ticks aside.
class EventCounter : public QObject {
public:
    EventCounter() { qApp->installEventFilter(this); }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Timer)
            ++m_count;
        return false;
    }
    int m_count = 0;
};

} // namespace

bool IdleSettles(int rounds) {
    EventCounter counter;
    for (int round = 0; round < rounds; ++round) {
        counter.m_count = 0;
        ProcessEvents();
        if (CWinApp* app = AfxGetApp())
            app->OnIdle(0);
        ProcessEvents();
        if (counter.m_count == 0)
            return true;
    }
    return false;
}

class CaptionLog::Filter : public QObject {
public:
    explicit Filter(QWidget* window) : m_window(window) {
        if (m_window)
            m_window->installEventFilter(this);
    }
    ~Filter() override {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    std::vector<std::string> captions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::WindowTitleChange)
            captions.push_back(backend::FromQt(m_window->windowTitle()));
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

CaptionLog::CaptionLog(CWnd* window)
    : m_filter(std::make_unique<Filter>(
          window && CWnd::IsWindow(window->m_hWnd) ? window->m_hWnd->widget->window() : nullptr)) {}

CaptionLog::~CaptionLog() = default;

const std::vector<std::string>& CaptionLog::Captions() const {
    return m_filter->captions;
}

int StopApplication(CWinApp* app) {
    if (app->m_pMainWnd)
        app->m_pMainWnd->SendMessage(WM_CLOSE);
    ProcessEvents();
    return app->m_pMainWnd ? -1 : app->ExitInstance();
}

bool LogOut() {
    CWnd* main = AfxGetMainWnd();
    if (!main)
        return true;
    if (!main->SendMessage(WM_QUERYENDSESSION))
        return false;
    main->SendMessage(WM_ENDSESSION, TRUE);
    return true;
}

void PressCloseButton(CWnd* w) {
    if (w && CWnd::IsWindow(w->m_hWnd))
        w->m_hWnd->widget->close();
    ProcessEvents();
}

std::vector<std::string> MenuBarTitles(CWnd* frame) {
    std::vector<std::string> titles;
    auto* main = frame && CWnd::IsWindow(frame->m_hWnd)
                     ? qobject_cast<QMainWindow*>(frame->m_hWnd->widget)
                     : nullptr;
    if (main)
        for (QAction* action : main->menuBar()->actions())
            titles.push_back(backend::FromQt(action->text()));
    return titles;
}

void DropFiles(CWnd* w, const std::vector<std::string>& paths) {
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return;
    QWidget* widget = w->m_hWnd->widget;
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    const QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
    QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
}

bool ClickToolBarButton(CToolBar* bar, UINT id) {
    // The bar lays out its buttons (hides hidden ones) when events run.
    ProcessEvents();
    QWidget* button = bar ? backend::ToolBarButtonWidget(bar->m_hWnd, id) : nullptr;
    if (!button || !button->isVisible())
        return false;
    const QPointF middle(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    ProcessEvents();
    return true;
}

std::string ToolTipOf(CToolBar* bar, UINT id) {
    return bar ? backend::ToolBarToolTip(bar->m_hWnd, id) : std::string();
}

bool SaveWindowImage(CWnd* w, const std::string& path) {
    if (!w || !CWnd::IsWindow(w->m_hWnd))
        return false;
    return w->m_hWnd->widget->window()->grab().save(QString::fromStdString(path), "PNG");
}

bool SaveWindowWithPopupImage(CWnd* w, const std::string& path) {
    QMenu* menu = OpenPopup();
    if (!menu || !w || !CWnd::IsWindow(w->m_hWnd))
        return false;
    QWidget* window = w->m_hWnd->widget->window();
    const QPixmap base = window->grab();
    const QPixmap popup = menu->grab();
    // The popup's place in the window's picture; the picture grows to hold it.
    const QPoint at = menu->pos() - window->mapToGlobal(QPoint(0, 0));
    const QRect all = QRect(QPoint(0, 0), base.size()).united(QRect(at, popup.size()));
    QPixmap picture(all.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(-all.topLeft(), base);
    painter.drawPixmap(at - all.topLeft(), popup);
    painter.end();
    return picture.save(QString::fromStdString(path), "PNG");
}

CWnd* ModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? backend::ObjectOf(backend::RecordOf(modal)) : nullptr;
}

bool SaveModalImage(const std::string& path) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace orv::testing
