//-----------------------------------------------------------------------------
// The clipboard, Qt's own modal windows, the work area and the window
// manager's framing and moves of top-level windows, for UI tests.
//-----------------------------------------------------------------------------
#include "platform/testing/desktop_probe.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/qt/top_level_geometry.h"
#include "platform/qt/window_impl.h"
#include "platform/testing/ui_driver.h"
#include "platform/wnd.h"

namespace orv::testing {

void ClearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void RunForeignModalDialog(const std::string& title) {
    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.exec();
}

ScopedWorkArea::ScopedWorkArea(const CRect& area) {
    orv::backend::SetWorkAreaOverride(QRect(area.left, area.top, area.Width(), area.Height()));
}

ScopedWorkArea::~ScopedWorkArea() {
    orv::backend::SetWorkAreaOverride(std::nullopt);
}

ScopedWindowManager::ScopedWindowManager() {
    orv::backend::HoldFraming(true);
}

ScopedWindowManager::~ScopedWindowManager() {
    orv::backend::HoldFraming(false);
}

void FrameWindow(CWnd* w, int left, int top) {
    // What the window had before it was framed (its activation) comes first,
    // and then the frame with the place reported for it.
    ProcessEvents();
    orv::backend::FrameByHand(w->m_hWnd->widget);
    ReportFrameMoved(w, left, top);
}

void ReportFrameMoved(CWnd* w, int left, int top) {
    QWindow* window = w->m_hWnd->widget->windowHandle();
    // The platform's own window takes the place and reports it back as the
    // window system's, as it would a window manager's move.
    const QMargins frame = window->frameMargins();
    window->setPosition(left + frame.left(), top + frame.top());
}

} // namespace orv::testing
