//-----------------------------------------------------------------------------
// The clipboard, Qt's own modal windows and the work area, for UI tests.
//-----------------------------------------------------------------------------
#include "platform/testing/desktop_probe.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>

#include "platform/qt/top_level_geometry.h"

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

} // namespace orv::testing
