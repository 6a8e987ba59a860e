//-----------------------------------------------------------------------------
// The clipboard and Qt's own modal windows, for UI tests.
//-----------------------------------------------------------------------------
#include "platform/testing/desktop_probe.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>

namespace orv::testing {

void ClearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void RunForeignModalDialog(const std::string& title) {
    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.exec();
}

} // namespace orv::testing
