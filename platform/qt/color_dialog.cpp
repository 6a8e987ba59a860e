//-----------------------------------------------------------------------------
// The colour chooser over Qt's own colour dialog.
//-----------------------------------------------------------------------------
#include <QApplication>
#include <QColorDialog>
#include <cstdio>
#include <functional>

#include "platform/backend/common_dialogs.h"
#include "platform/qt/common_dialogs.h"

using namespace orv::backend;

namespace {

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

// "#rrggbb", as the scripted answerer gives colours.
std::string ColourText(COLORREF c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// The colour dialog whose OK first asks onAccept (which may refuse).
class ChooserColourDialog : public QColorDialog {
public:
    using QColorDialog::QColorDialog;
    std::function<bool()> onAccept;
    void accept() override {
        if (!onAccept || onAccept())
            QColorDialog::accept();
    }
};

} // namespace

bool RunColourChooser(HWND owner, COLORREF initial, COLORREF* custom, int customCount,
                      const std::function<bool(COLORREF)>& accept) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    ChooserColourDialog chooser(DialogParentWidget(owner));
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    chooser.setWindowTitle("Colour");
    // Without the caller's colours the custom colours start white.
    for (int i = 0; i < customCount; ++i)
        QColorDialog::setCustomColor(i, custom ? ToQColor(custom[i]) : QColor(Qt::white));
    chooser.setCurrentColor(ToQColor(initial));
    chooser.onAccept = [&accept, &chooser] { return accept(FromQColor(chooser.currentColor())); };
    const int result = RunChooser(
        chooser,
        [&chooser] {
            AnswererQuestion q;
            q.kind = "colour dialog";
            q.caption = FromQt(chooser.windowTitle());
            q.value = ColourText(FromQColor(chooser.currentColor()));
            return q;
        },
        [&chooser](const AnswererAnswer& answer) {
            if (answer.value) {
                const QColor colour(QString::fromStdString(*answer.value));
                if (colour.isValid())
                    chooser.setCurrentColor(colour);
                else
                    Answerer::Complain("not a colour: " + *answer.value);
                chooser.accept();
            } else if (answer.press == IDOK) {
                chooser.accept();
            } else {
                chooser.reject();
            }
        });
    if (result != QDialog::Accepted)
        return false;
    if (custom)
        for (int i = 0; i < customCount; ++i)
            custom[i] = FromQColor(QColorDialog::customColor(i));
    return true;
}
