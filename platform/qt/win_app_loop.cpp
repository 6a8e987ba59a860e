//-----------------------------------------------------------------------------
// The application's start and message loop over Qt: AfxWinMain makes the
// QApplication and runs the application object; Run is Qt's event loop with
// the idle work and the desktop's log-out. A start that prints from its
// command line where no display can be opened runs on the offscreen
// platform, chosen before the QApplication exists.
//-----------------------------------------------------------------------------
#include "platform/win_app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSessionManager>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/values.h"
#include "platform/display_probe.h"
#include "platform/wnd.h"

int CWinApp::Run() {
    m_running = true;
    // Idle work each time the loop is about to wait for events.
    const QMetaObject::Connection idle =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, qApp, [this] {
                             static bool busy = false;
                             if (busy)
                                 return;
                             busy = true;
                             OnIdle(0);
                             busy = false;
                         });
    // The desktop logs out: the main window is asked first, then told.
    const QMetaObject::Connection logOut = QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, qApp, [this](QSessionManager& manager) {
            CWnd* main = m_pMainWnd;
            if (!main || !CWnd::IsWindow(main->m_hWnd))
                return;
            if (!main->SendMessage(WM_QUERYENDSESSION)) {
                manager.cancel();
                return;
            }
            main->SendMessage(WM_ENDSESSION, TRUE);
        });
    if (m_pMainWnd && CWnd::IsWindow(m_pMainWnd->m_hWnd))
        QApplication::exec();
    QObject::disconnect(idle);
    QObject::disconnect(logOut);
    m_running = false;
    return ExitInstance();
}

void CWinApp::MainWindowDestroyed(CWnd* window) {
    if (window != m_pMainWnd)
        return;
    m_pMainWnd = nullptr;
    if (m_running)
        QApplication::exit(0);
}

int AfxWinMain(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string platform = ChooseWindowPlatform(arguments, DisplayEnvironment::OfProcess());
    if (!platform.empty())
        ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    QApplication qtApp(argc, argv);
    // Qt takes the user's locale; the program formats and parses numbers with a point.
    std::setlocale(LC_NUMERIC, "C");
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "no application object\n");
        return 1;
    }
    app->m_arguments.assign(argv, argv + argc);
    if (!app->InitInstance()) {
        if (app->m_pMainWnd && CWnd::IsWindow(app->m_pMainWnd->m_hWnd))
            app->m_pMainWnd->DestroyWindow();
        const int status = app->ExitInstance();
        // A start that failed is no success, unless it was a print that worked.
        return status != 0 || app->m_bPrintedFromCommandLine ? status : 1;
    }
    return app->Run();
}
