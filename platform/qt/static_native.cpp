//-----------------------------------------------------------------------------
// The "Static" window class: a text with mnemonic marks ("&" underlines the
// next character, "&&" shows one ampersand) unless SS_NOPREFIX, aligned by
// the style, wrapped at words; SS_SUNKEN adds a sunken frame; SS_OWNERDRAW
// asks the parent to draw it; SS_ICON shows the icon its text numbers;
// SS_GRAYFRAME is a grey frame.
// Only a notifying static (SS_NOTIFY) takes the mouse: it reports clicks
// (STN_CLICKED) and asks for its cursor.
//-----------------------------------------------------------------------------
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <qdrawutil.h>

#include <cstdlib>

#include "platform/backend/bitmap.h"
#include "platform/backend/controls.h"
#include "platform/backend/values.h"
#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

class StaticWidget : public QWidget, public NativeWindow {
public:
    StaticWidget(OrvWindow* w, QWidget* parent) : QWidget(parent), m_window(w) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void SetText(OrvWindow* w, const CString& text) override {
        w->text = text;
        update();
    }
    void StyleChanged(OrvWindow* w) override {
        const bool notify = w->style & SS_NOTIFY;
        setAttribute(Qt::WA_TransparentForMouseEvents, !notify);
        setMouseTracking(notify);
        update();
    }

protected:
    void mouseMoveEvent(QMouseEvent*) override { AskCursor(m_window, WM_MOUSEMOVE); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            NotifyParent(m_window, STN_CLICKED);
    }
    void paintEvent(QPaintEvent*) override {
        const DWORD bits = m_window->style;
        if ((bits & SS_TYPEMASK) == SS_OWNERDRAW) {
            OwnerDraw(m_window, this, ODT_STATIC, isEnabled() ? 0 : ODS_DISABLED);
            return;
        }
        QPainter painter(this);
        if ((bits & SS_TYPEMASK) == SS_ICON) {
            // The icon at its own size in the top left corner, as the
            // window system draws it, scaled down only to fit.
            if (HICON icon =
                    LoadIconResource(static_cast<UINT>(std::atoi(m_window->text.c_str())))) {
                const QSize size = icon->image.size().boundedTo(rect().size());
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRect(QPoint(0, 0), size), icon->image);
            }
            return;
        }
        if ((bits & SS_TYPEMASK) == SS_GRAYFRAME) {
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            return;
        }
        QRect area = rect();
        if (bits & SS_SUNKEN) {
            qDrawShadePanel(&painter, area, palette(), true, 1);
            area.adjust(2, 1, -2, -1);
        }
        int flags = Qt::AlignTop | Qt::TextWordWrap;
        switch (bits & SS_TYPEMASK) {
        case SS_CENTER:
            flags |= Qt::AlignHCenter;
            break;
        case SS_RIGHT:
            flags |= Qt::AlignRight;
            break;
        default:
            flags |= Qt::AlignLeft;
            break;
        }
        if (!(bits & SS_NOPREFIX))
            flags |= Qt::TextShowMnemonic;
        style()->drawItemText(&painter, area, flags, palette(), isEnabled(), ToQt(m_window->text),
                              QPalette::WindowText);
    }

private:
    OrvWindow* m_window;
};

} // namespace

QWidget* CreateStaticWidget(OrvWindow* w, QWidget* parent) {
    auto* widget = new StaticWidget(w, parent);
    w->native = widget;
    return widget;
}

} // namespace orv::backend
