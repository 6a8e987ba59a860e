//-----------------------------------------------------------------------------
// The wait cursor and the beep of the stand-in.
//-----------------------------------------------------------------------------
#include "platform/backend/app.h"

#include <QApplication>
#include <QCursor>

namespace orv::backend {
namespace {
int g_beeps = 0;
}

void BeginWaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWaitCursor() {
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Beep() {
    ++g_beeps;
    QApplication::beep();
}

int BeepCount() {
    return g_beeps;
}

} // namespace orv::backend
