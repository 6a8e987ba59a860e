//-----------------------------------------------------------------------------
// The message box over QMessageBox. Under a scripted answerer the real box
// is still built and shown; the answerer's press is then delivered to it
// (a button click, the Escape key or the close button) from inside its
// modal loop, so tests exercise the box the user would see.
//-----------------------------------------------------------------------------
#include "platform/backend/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/answerer.h"
#include "platform/backend/headless_answer.h"
#include "platform/backend/message_pump.h"
#include "platform/qt/qt_text.h"

namespace {

struct ButtonId {
    QMessageBox::StandardButton button;
    int id;
};

constexpr ButtonId kButtonIds[] = {{QMessageBox::Ok, IDOK},
                                   {QMessageBox::Cancel, IDCANCEL},
                                   {QMessageBox::Retry, IDRETRY},
                                   {QMessageBox::Yes, IDYES},
                                   {QMessageBox::No, IDNO}};

QMessageBox::StandardButton ButtonOfId(int id) {
    for (const ButtonId& b : kButtonIds)
        if (b.id == id)
            return b.button;
    return QMessageBox::NoButton;
}

int IdOfButton(QMessageBox::StandardButton button) {
    for (const ButtonId& b : kButtonIds)
        if (b.button == button)
            return b.id;
    return 0;
}

// The buttons of a style, first (default) button first.
std::vector<int> ButtonsOfStyle(unsigned style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// Escape and the close button: Cancel, else No, else OK.
int EscapeOf(const std::vector<int>& buttons) {
    for (int id : {IDCANCEL, IDNO, IDOK})
        for (int b : buttons)
            if (b == id)
                return id;
    return buttons.front();
}

QMessageBox::Icon IconOfStyle(unsigned style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

unsigned StyleIconOf(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Critical:
        return MB_ICONSTOP;
    case QMessageBox::Warning:
        return MB_ICONEXCLAMATION;
    case QMessageBox::Information:
        return MB_ICONINFORMATION;
    default:
        return 0;
    }
}

// The box as the answerer sees it, read back from the window itself.
AnswererQuestion Describe(const QMessageBox& box, const std::vector<int>& styleOrder) {
    AnswererQuestion q;
    q.kind = "message box";
    q.caption = Utf8FromQt(box.windowTitle());
    q.text = Utf8FromQt(box.text());
    q.icon = StyleIconOf(box.icon());
    for (int id : styleOrder)
        if (box.button(ButtonOfId(id)))
            q.buttons.push_back(id);
    if (box.defaultButton())
        q.defaultButton = IdOfButton(box.standardButton(box.defaultButton()));
    return q;
}

// Delivers the answerer's press to the open box.
void Deliver(QMessageBox& box, const AnswererQuestion& question) {
    const std::optional<int> press = Answerer::Answer(question);
    if (press && *press == kPressEscape) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
        return;
    }
    if (press && *press == kPressClose) {
        box.close();
        return;
    }
    if (press) {
        if (QAbstractButton* button = box.button(ButtonOfId(*press))) {
            button->click();
            return;
        }
        Answerer::Complain("asked to press button " + std::to_string(*press) +
                           " in a message box without it: " + question.text);
    }
    box.escapeButton()->click();
}

} // namespace

bool NobodyToAnswer() {
    return !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
           (!Answerer::IsScripting() &&
            (IsRunUnattended() || QGuiApplication::platformName() == QLatin1String("offscreen")));
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    const std::vector<int> buttons = ButtonsOfStyle(style);
    // Unattended, or without a display, and without a scripted answerer
    // nobody could press a button: a command-line run must not wait.
    if (NobodyToAnswer()) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return HeadlessAnswer(style);
    }
    QMessageBox box(IconOfStyle(style), QtFromUtf8(caption), QtFromUtf8(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    for (int id : buttons)
        box.addButton(ButtonOfId(id));
    box.setDefaultButton(ButtonOfId(buttons.front()));
    box.setEscapeButton(box.button(ButtonOfId(EscapeOf(buttons))));
    if (Answerer::IsScripting())
        QTimer::singleShot(0, &box, [&box, &buttons] { Deliver(box, Describe(box, buttons)); });
    const CActivationReturn giveBack;
    box.exec();
    const int pressed =
        box.clickedButton() ? IdOfButton(box.standardButton(box.clickedButton())) : 0;
    return pressed ? pressed : EscapeOf(buttons);
}
