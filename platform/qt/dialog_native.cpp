//-----------------------------------------------------------------------------
// The dialog window class ("#32770"): a top-level dialog window, or a child
// dialog (a property page, a sub-dialog) that blends into its parent. Its
// class behaviour is the dialog manager's.
//-----------------------------------------------------------------------------
#include <QWidget>

#include "platform/qt/dialog_manager.h"
#include "platform/qt/natives.h"

namespace orv::qt {
namespace {

class DialogWidget : public QWidget, public NativeWindow {
public:
    DialogWidget(OrvWindow* w, QWidget* parent)
        : QWidget(parent, (w->style & WS_CHILD) ? Qt::Widget : Qt::Dialog) {
        setFocusPolicy(Qt::NoFocus);
    }
    CString GetText(const OrvWindow* w) const override {
        return isWindow() ? FromQt(windowTitle()) : w->text;
    }
    void SetText(OrvWindow* w, const CString& text) override {
        w->text = text;
        if (isWindow())
            setWindowTitle(ToQt(text));
    }
    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) override {
        return DialogDefProc(w, message, wParam, lParam, handled);
    }
};

} // namespace

QWidget* CreateDialogWidget(OrvWindow* w, QWidget* parent) {
    auto* widget = new DialogWidget(w, parent);
    w->native = widget;
    w->dialog = std::make_unique<DialogState>();
    return widget;
}

} // namespace orv::qt
