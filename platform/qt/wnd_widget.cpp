//-----------------------------------------------------------------------------
// The widget's side of the window state that CWnd keeps: style and
// visibility, show states, client geometry, position, repainting and fonts;
// and the queries of the window system's input and metrics (cursor, screen,
// keys held).
//-----------------------------------------------------------------------------
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <utility>

#include "platform/backend/desktop.h"
#include "platform/backend/window.h"
#include "platform/qt/dc_impl.h"
#include "platform/qt/event_router.h"
#include "platform/qt/top_level_geometry.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {

void SetStyle(OrvWindow* w, DWORD style) {
    const DWORD old = std::exchange(w->style, style);
    if ((old ^ style) & WS_DISABLED)
        w->widget->setEnabled(!(style & WS_DISABLED));
    if ((old ^ style) & WS_VISIBLE)
        w->widget->setVisible(style & WS_VISIBLE);
    w->native->StyleChanged(w);
}

bool IsWidgetVisible(const OrvWindow* w) {
    return w->widget->isVisible();
}

void ShowWidget(OrvWindow* w, int cmd, bool wasVisible) {
    const bool show = cmd != SW_HIDE;
    if (show)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    w->widget->setVisible(show);
    const bool topLevel = w->widget->isWindow();
    // A child frame in a client area takes a show state too, but showing
    // it the first time leaves it as the client area places it.
    const bool childFrame =
        qobject_cast<QMdiSubWindow*>(w->widget) && (wasVisible || cmd != SW_SHOWNORMAL);
    if (show && (topLevel || childFrame)) {
        // The show states of top-level windows and of child frames.
        if (cmd == SW_SHOWMAXIMIZED)
            w->widget->showMaximized();
        else if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE)
            w->widget->showMinimized();
        else if (cmd == SW_SHOWNORMAL || cmd == SW_RESTORE)
            w->widget->showNormal();
        if (topLevel) {
            KeepInWorkArea(w);
            w->widget->activateWindow();
        }
    }
}

bool IsTopLevelWidget(const OrvWindow* w) {
    return w->widget->isWindow();
}

CRect ClientRect(const OrvWindow* w) {
    return CRect(0, 0, w->widget->width(), w->widget->height());
}

CPoint ClientOrigin(const OrvWindow* w) {
    const QPoint origin = ScreenOrigin(w);
    return CPoint(origin.x(), origin.y());
}

CRect WindowGeometry(const OrvWindow* w) {
    // A top-level window is placed by its frame.
    return FromQtRect(w->widget->isWindow() ? FrameRectOf(w) : w->widget->geometry());
}

void PlaceWindow(OrvWindow* w, const CRect& rect) {
    if (w->widget->isWindow())
        PlaceFrame(w, ToQtRect(rect));
    else
        SetWindowGeometry(w, ToQtRect(rect));
}

void UpdateWidget(OrvWindow* w) {
    w->widget->update();
}

void RepaintWidget(OrvWindow* w) {
    w->widget->repaint();
}

void GetWidgetFont(const OrvWindow* w, CFont* font) {
    font->m_impl->font = w->widget->font();
}

void SetWidgetFont(OrvWindow* w, const CFont& font) {
    w->widget->setFont(font.m_impl->font);
}

} // namespace orv::backend

using namespace orv::backend;

BOOL GetCursorPos(CPoint* point) {
    if (!point)
        return FALSE;
    const QPoint at = QCursor::pos();
    *point = CPoint(at.x(), at.y());
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        return index == SM_CXSCREEN ? area.width() : area.height();
    }
    case SM_CXEDGE:
    case SM_CYEDGE:
        // The width of a 3-D border: two one-pixel lines.
        return 2;
    case SM_CXICON:
    case SM_CYICON:
        // The size of a window's large icon.
        return 32;
    case SM_CXHTHUMB:
    case SM_CYVTHUMB:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    default:
        return 0;
    }
}

short GetKeyState(int key) {
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    bool down = false;
    switch (key) {
    case VK_SHIFT:
        down = ShiftPressed() || (held & Qt::ShiftModifier);
        break;
    case VK_CONTROL:
        down = ControlPressed() || (held & Qt::ControlModifier);
        break;
    case VK_MENU:
        down = AltPressed() || (held & Qt::AltModifier);
        break;
    default:
        break;
    }
    return down ? static_cast<short>(0x8000) : 0;
}
