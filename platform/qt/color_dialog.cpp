//-----------------------------------------------------------------------------
// CColorDialog over Qt's own colour dialog.
//-----------------------------------------------------------------------------
#include "platform/color_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <cstdio>

#include "platform/qt/common_dialogs.h"

using namespace orv::qt;

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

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

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) {
    m_cc.Flags = flags;
    m_cc.rgbResult = initial;
    m_pParentWnd = parent;
}

int CColorDialog::DoModal() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return IDCANCEL;
    ChooserColourDialog chooser(DialogParentWidget(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr));
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    chooser.setWindowTitle("Colour");
    // Without the caller's colours the custom colours start white.
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, m_cc.lpCustColors ? ToQColor(m_cc.lpCustColors[i])
                                                          : QColor(Qt::white));
    chooser.setCurrentColor(ToQColor((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0));
    const COLORREF initial = m_cc.rgbResult;
    chooser.onAccept = [this, &chooser] {
        m_cc.rgbResult = FromQColor(chooser.currentColor());
        return !OnColorOK();
    };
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
    if (result != QDialog::Accepted) {
        m_cc.rgbResult = initial;
        return IDCANCEL;
    }
    if (m_cc.lpCustColors)
        for (int i = 0; i < kCustomColourCount; ++i)
            m_cc.lpCustColors[i] = FromQColor(QColorDialog::customColor(i));
    return IDOK;
}
