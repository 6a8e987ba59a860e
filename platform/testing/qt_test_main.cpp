//-----------------------------------------------------------------------------
// main() for UI tests: headless Qt, the scripted answerer and the watchdog
// against modal windows left open.
//-----------------------------------------------------------------------------
#include "platform/testing/qt_test_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <memory>
#include <string>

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

} // namespace

void SetModalWatchdogMilliseconds(int ms) {
    if (g_watchdog)
        g_watchdog->Restart(ms);
}

int main(int argc, char** argv) {
    // An explicitly chosen platform (xcb to watch a test) wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    const int result = RUN_ALL_TESTS();
    // The watchdog's timer must go before the application does.
    delete listeners.Release(g_watchdog);
    g_watchdog = nullptr;
    return result;
}
