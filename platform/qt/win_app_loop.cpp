//-----------------------------------------------------------------------------
// The toolkit's application and event loop over Qt: the QApplication the
// program's main runs within, and Qt's event loop with the idle work and
// the desktop's log-out.
//-----------------------------------------------------------------------------
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSessionManager>
#include <clocale>
#include <functional>

#include "platform/backend/app.h"

namespace orv::backend {

int RunWithToolkit(int& argc, char** argv, const std::function<int()>& body) {
    QApplication qtApp(argc, argv);
    // Qt takes the user's locale; the program formats and parses numbers with a point.
    std::setlocale(LC_NUMERIC, "C");
    return body();
}

void RunEventLoop(const std::function<void()>& idle, const std::function<bool()>& logOut) {
    // Idle work each time the loop is about to wait for events.
    const QMetaObject::Connection idling =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, qApp, [&idle] { idle(); });
    // The desktop logs out: the program may refuse.
    const QMetaObject::Connection loggingOut = QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, qApp, [&logOut](QSessionManager& manager) {
            if (!logOut())
                manager.cancel();
        });
    QApplication::exec();
    QObject::disconnect(idling);
    QObject::disconnect(loggingOut);
}

void ExitEventLoop() {
    QApplication::exit(0);
}

} // namespace orv::backend
