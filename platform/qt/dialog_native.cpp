//-----------------------------------------------------------------------------
// The dialog window class ("#32770"): a top-level dialog window, or a child
// dialog (a property page, a sub-dialog) that blends into its parent. Its
// class behaviour is the dialog manager's. A top-level dialog paints itself
// (WM_PAINT) on the button face, as windows of registered classes do, and
// gets the mouse messages with their MK_* flags.
//-----------------------------------------------------------------------------
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/backend/dc.h"
#include "platform/backend/values.h"
#include "platform/qt/dc_impl.h"

#include "platform/backend/controls.h"
#include "platform/backend/dialog_manager.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

class DialogWidget : public QWidget, public NativeWindow {
public:
    DialogWidget(OrvWindow* w, QWidget* parent)
        : QWidget(parent, (w->style & WS_CHILD) ? Qt::Widget : Qt::Dialog), m_window(w) {
        setFocusPolicy(Qt::NoFocus);
    }
    bool PaintsItself() const override { return !(m_window->style & WS_CHILD); }
    CString GetText(const OrvWindow* w) const override {
        return isWindow() ? FromQt(windowTitle()) : w->text;
    }
    void SetText(OrvWindow* w, const CString& text) override {
        w->text = text;
        if (isWindow())
            setWindowTitle(ToQt(text));
    }
    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) override {
        if (message == WM_NCLBUTTONDBLCLK) {
            *handled = true;
            if (wParam == HTCAPTION && isWindow() && (w->style & WS_CAPTION) == WS_CAPTION) {
                if (isMaximized())
                    showNormal();
                else
                    showMaximized();
            }
            return 0;
        }
        return DialogDefProc(w, message, wParam, lParam, handled);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!PaintsItself())
            return;
        QPainter painter(this);
        PaintWindow(m_window, &painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override { SendMouse(m_window, WM_MOUSEMOVE, event); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            SendMouse(m_window, WM_LBUTTONDOWN, event);
        else if (event->button() == Qt::RightButton)
            SendMouse(m_window, WM_RBUTTONDOWN, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            SendMouse(m_window, WM_LBUTTONUP, event);
        else if (event->button() == Qt::RightButton)
            SendMouse(m_window, WM_RBUTTONUP, event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            SendMouse(m_window, WM_LBUTTONDBLCLK, event);
        else if (event->button() == Qt::RightButton)
            SendMouse(m_window, WM_RBUTTONDBLCLK, event);
    }

private:
    OrvWindow* m_window;
};

} // namespace

QWidget* CreateDialogWidget(OrvWindow* w, QWidget* parent) {
    // Dialogs paint on the button face.
    RegisterWindowClass("#32770", GetSysColorBrush(COLOR_BTNFACE));
    auto* widget = new DialogWidget(w, parent);
    w->native = widget;
    w->dialog = std::make_unique<DialogState>();
    return widget;
}

} // namespace orv::backend
