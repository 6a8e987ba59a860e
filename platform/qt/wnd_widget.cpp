//-----------------------------------------------------------------------------
// The members of CWnd that act on its widget: style and visibility, show
// states, client geometry, position, repainting and fonts; and the queries
// of the window system's input and metrics (cursor, screen, keys held).
//-----------------------------------------------------------------------------
#include "platform/wnd.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

#include "platform/command_ids.h"
#include "platform/qt/dc_impl.h"
#include "platform/qt/dialog_impl.h"
#include "platform/qt/event_router.h"
#include "platform/qt/window_impl.h"

using namespace orv::qt;

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!IsLive(m_hWnd))
        return FALSE;
    const DWORD old = m_hWnd->style;
    const DWORD style = (old & ~remove) | add;
    if (style == old)
        return FALSE;
    m_hWnd->style = style;
    if ((old ^ style) & WS_DISABLED)
        m_hWnd->widget->setEnabled(!(style & WS_DISABLED));
    if ((old ^ style) & WS_VISIBLE)
        m_hWnd->widget->setVisible(style & WS_VISIBLE);
    m_hWnd->native->StyleChanged(m_hWnd);
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const {
    return IsLive(m_hWnd) && m_hWnd->widget->isVisible();
}

BOOL CWnd::ShowWindow(int cmd) {
    if (!IsLive(m_hWnd))
        return FALSE;
    const BOOL wasVisible = (m_hWnd->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = cmd != SW_HIDE;
    if (show != static_cast<bool>(wasVisible))
        SendMessage(WM_SHOWWINDOW, show, 0);
    if (!IsLive(m_hWnd))
        return wasVisible;
    if (show)
        m_hWnd->style |= WS_VISIBLE;
    else
        m_hWnd->style &= ~WS_VISIBLE;
    m_hWnd->widget->setVisible(show);
    const bool topLevel = m_hWnd->widget->isWindow();
    // A child frame in a client area takes a show state too, but showing
    // it the first time leaves it as the client area places it.
    const bool childFrame =
        qobject_cast<QMdiSubWindow*>(m_hWnd->widget) && (wasVisible || cmd != SW_SHOWNORMAL);
    if (show && (topLevel || childFrame)) {
        // The show states of top-level windows and of child frames.
        if (cmd == SW_SHOWMAXIMIZED)
            m_hWnd->widget->showMaximized();
        else if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE)
            m_hWnd->widget->showMinimized();
        else if (cmd == SW_SHOWNORMAL || cmd == SW_RESTORE)
            m_hWnd->widget->showNormal();
        if (topLevel)
            m_hWnd->widget->activateWindow();
    }
    return wasVisible;
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect =
        IsLive(m_hWnd) ? CRect(0, 0, m_hWnd->widget->width(), m_hWnd->widget->height()) : CRect();
}

void CWnd::ClientToScreen(CPoint* point) const {
    if (!IsLive(m_hWnd))
        return;
    const QPoint origin = ScreenOrigin(m_hWnd);
    point->x += origin.x();
    point->y += origin.y();
}

void CWnd::ClientToScreen(CRect* rect) const {
    if (!IsLive(m_hWnd))
        return;
    const QPoint origin = ScreenOrigin(m_hWnd);
    rect->OffsetRect(origin.x(), origin.y());
}

void CWnd::ScreenToClient(CPoint* point) const {
    if (!IsLive(m_hWnd))
        return;
    const QPoint origin = ScreenOrigin(m_hWnd);
    point->x -= origin.x();
    point->y -= origin.y();
}

void CWnd::ScreenToClient(CRect* rect) const {
    if (!IsLive(m_hWnd))
        return;
    const QPoint origin = ScreenOrigin(m_hWnd);
    rect->OffsetRect(-origin.x(), -origin.y());
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!IsLive(m_hWnd))
        return;
    SetWindowGeometry(m_hWnd, QRect(x, y, width, height));
    if (repaint)
        m_hWnd->widget->update();
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!IsLive(m_hWnd))
        return FALSE;
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == &wndBottom)
            PlaceAfter(m_hWnd, nullptr, true);
        else
            PlaceAfter(m_hWnd,
                       (insertAfter && insertAfter != &wndTop) ? insertAfter->m_hWnd : nullptr,
                       false);
    }
    QRect geometry = m_hWnd->widget->geometry();
    if (!(flags & SWP_NOMOVE))
        geometry.moveTo(x, y);
    if (!(flags & SWP_NOSIZE))
        geometry.setSize(QSize(cx, cy));
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
        SetWindowGeometry(m_hWnd, geometry);
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::UpdateWindow() {
    if (IsLive(m_hWnd))
        m_hWnd->widget->repaint();
}

CFont* CWnd::GetFont() const {
    if (!IsLive(m_hWnd))
        return nullptr;
    if (!m_hWnd->font)
        m_hWnd->font = std::make_unique<CFont>();
    m_hWnd->font->m_impl->font = m_hWnd->widget->font();
    return m_hWnd->font.get();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    if (!IsLive(m_hWnd) || !font)
        return;
    m_hWnd->widget->setFont(font->m_impl->font);
    if (redraw)
        m_hWnd->widget->update();
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    if (!IsLive(m_hWnd) || !m_hWnd->widget->isWindow())
        return;
    OrvWindow* owner = m_hWnd->owner;
    if (alternateOwner && IsLive(alternateOwner->m_hWnd))
        m_hWnd->owner = alternateOwner->m_hWnd;
    CenterOverOwner(m_hWnd);
    m_hWnd->owner = owner;
}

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
