//-----------------------------------------------------------------------------
// The off-screen application object of fuzz targets.
//-----------------------------------------------------------------------------
#include "platform/testing/offscreen_app.h"

#include <QApplication>

namespace orv::testing {

void StartOffscreenApplication(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
}

} // namespace orv::testing
