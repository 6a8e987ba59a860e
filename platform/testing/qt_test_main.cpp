//-----------------------------------------------------------------------------
// main() for UI tests: headless Qt, the scripted answerer and the watchdog
// against modal windows left open.
//-----------------------------------------------------------------------------
#include "platform/testing/qt_test_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <QPointer>

#include <clocale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/left_behind_check.h"
#include "platform/answerer.h"
#include "platform/resources.h"

namespace {

// Fails the running test when a modal window is still open after the
// watchdog interval, and closes that window so its loop ends; checks after
// each test that every scripted press was used.
class ModalWatchdog : public ::testing::EmptyTestEventListener {
public:
    ModalWatchdog() {
        m_timer = std::make_unique<QTimer>();
        QObject::connect(m_timer.get(), &QTimer::timeout, [] { CloseModalWindow(); });
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        Answerer::Reset();
        // The pointer where an earlier test left it would light up whatever
        // lies under it in this test's windows (a tool bar button, its
        // status text): every test starts with it far off.
        QCursor::setPos(-10000, -10000);
        Restart(kModalWatchdogDefaultMs);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        m_timer->stop();
        EXPECT_EQ(Answerer::PendingPresses(), 0u) << "scripted presses left unused";
        Answerer::Reset();
    }

    void Restart(int ms) { m_timer->start(ms); }

private:
    static void CloseModalWindow() {
        // An open popup menu runs its own loop over the modal window's.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ADD_FAILURE() << "watchdog: popup menu still open; closing it";
            popup->close();
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        ADD_FAILURE() << "watchdog: modal window \"" << modal->windowTitle().toStdString()
                      << "\" still open; closing it";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }

    std::unique_ptr<QTimer> m_timer;
};

ModalWatchdog* g_watchdog = nullptr;
QtMessageHandler g_qtMessages = nullptr;

// The offscreen platform says these about dialogs and popup menus it shows;
// nothing to act on.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QStringLiteral("does not support propagateSizeHints")) ||
        text.contains(QStringLiteral("does not support grabbing")) ||
        text.contains(QStringLiteral("does not support raise")))
        return;
    g_qtMessages(type, context, text);
}

// The windows that are open: every top-level window without a parent, and
// every visible one (a dialog of a frame that outlives the test). Windows
// waiting to be deleted go first. Tooltips are Qt's own, kept for reuse.
class OpenWindows {
public:
    std::vector<std::string> operator()() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_found.clear();
        std::vector<std::string> items;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A hidden window with a parent goes with its parent.
            if (!w->isVisible() && w->parentWidget())
                continue;
            if (w->inherits("QTipLabel"))
                continue;
            std::ostringstream item;
            item << w->metaObject()->className() << " \"" << w->windowTitle().toStdString() << "\""
                 << (w->isVisible() ? "" : " (hidden)") << " at " << static_cast<const void*>(w);
            items.push_back(item.str());
            m_found[item.str()] = w;
        }
        return items;
    }

    // Closes and deletes the windows a test left open, so that the next test
    // starts without them.
    void Close(const std::vector<std::string>& added) {
        for (const std::string& item : added) {
            const auto found = m_found.find(item);
            if (found == m_found.end() || !found->second)
                continue;
            QWidget* w = found->second;
            w->hide();
            delete w;
        }
    }

private:
    std::map<std::string, QPointer<QWidget>> m_found;
};

std::vector<std::string> MessageHandlerOfQt() {
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    std::ostringstream item;
    item << reinterpret_cast<const void*>(current);
    return {item.str()};
}

} // namespace

void SetModalWatchdogMilliseconds(int ms) {
    if (g_watchdog)
        g_watchdog->Restart(ms);
}

int main(int argc, char** argv) {
    // An explicitly chosen platform (xcb to watch a test, offscreen with
    // options of its own) wins. The plain offscreen platform gets a screen
    // of 1280 by 1024 pixels in place of its own 800 by 800, so that the
    // program's larger dialogs fit on it as on a real screen.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORV_TEST_SCREEN_FILE);
    ::testing::InitGoogleTest(&argc, argv);
    g_qtMessages = qInstallMessageHandler(QuietQtMessages);
    QApplication app(argc, argv);
    // Controls without a font of their own (menu bars, status bars) take the
    // application's: pinned to Liberation Sans, the face the drawings' "Arial"
    // maps to, so the pictures compared with references do not depend on the
    // sans-serif font a machine prefers.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    // Qt takes the user's locale; the program formats and parses numbers with a point.
    std::setlocale(LC_NUMERIC, "C");
    Answerer::EnableScripting([](const std::string& what) { ADD_FAILURE() << what; });
    // Tests read the dialog templates, menus and bitmaps of the source tree;
    // the programs read theirs from their data folder.
    AddResourceFolder(ORV_TEST_RESOURCE_DIR);
    g_watchdog = new ModalWatchdog;
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(g_watchdog);
    // After the watchdog, which closes a modal window left open first.
    LeftBehindCheck& leftBehind = InstallLeftBehindCheck();
    auto windows = std::make_shared<OpenWindows>();
    leftBehind.AddProbe(
        "windows", [windows] { return (*windows)(); },
        [windows](const std::vector<std::string>& added) { windows->Close(added); });
    leftBehind.AddProbe("Qt message handler", MessageHandlerOfQt);
    const int result = RUN_ALL_TESTS();
    // The watchdog's timer must go before the application does.
    delete listeners.Release(g_watchdog);
    delete listeners.Release(&leftBehind);
    g_watchdog = nullptr;
    return result;
}
