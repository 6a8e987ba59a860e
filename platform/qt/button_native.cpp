//-----------------------------------------------------------------------------
// The "Button" window class: push buttons (with the default look taken from
// the style, and owner drawing), check boxes, radio buttons and group boxes.
// Radio buttons exclude each other within their group (from a WS_GROUP
// control to the next), not within their parent as Qt would.
//-----------------------------------------------------------------------------
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include "platform/backend/controls.h"
#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

DWORD TypeOf(const OrvWindow* w) {
    return w->style & BS_TYPEMASK;
}

bool IsAutoRadio(const OrvWindow* w) {
    return HasClass(w, "Button") && TypeOf(w) == BS_AUTORADIOBUTTON;
}

// Behaviour shared by the button widgets: text, clicks, space bar, style.
template <class QtButton> class ButtonWidget : public QtButton, public NativeWindow {
public:
    ButtonWidget(OrvWindow* w, QWidget* parent) : QtButton(parent), m_window(w) {
        this->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(this, &QAbstractButton::clicked, [w] { NotifyParent(w, BN_CLICKED); });
    }
    CString GetText(const OrvWindow*) const override { return FromQt(this->text()); }
    void SetText(OrvWindow*, const CString& text) override { this->setText(ToQt(text)); }
    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM, bool* handled) override {
        *handled = true;
        switch (message) {
        case BM_SETSTYLE:
            w->style = (w->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
            StyleChanged(w);
            return 0;
        case BM_CLICK:
            this->click();
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE)
                this->setDown(true);
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && this->isDown()) {
                this->setDown(false);
                this->click();
            }
            return 0;
        default:
            *handled = false;
            return 0;
        }
    }

protected:
    OrvWindow* m_window;
};

class PushButton : public ButtonWidget<QPushButton> {
public:
    using ButtonWidget::ButtonWidget;
    void StyleChanged(OrvWindow*) override { update(); }

protected:
    // The default look follows the style bit, not Qt's default-button rules.
    void initStyleOption(QStyleOptionButton* option) const override {
        QPushButton::initStyleOption(option);
        if (TypeOf(m_window) == BS_DEFPUSHBUTTON)
            option->features |= QStyleOptionButton::DefaultButton;
        else
            option->features &= ~QStyleOptionButton::DefaultButton;
    }
    void paintEvent(QPaintEvent* event) override {
        if (TypeOf(m_window) != BS_OWNERDRAW) {
            QPushButton::paintEvent(event);
            return;
        }
        UINT state = 0;
        if (isDown())
            state |= ODS_SELECTED;
        if (hasFocus())
            state |= ODS_FOCUS;
        if (!isEnabled())
            state |= ODS_DISABLED;
        OwnerDraw(m_window, this, ODT_BUTTON, state);
    }
};

class CheckBox : public ButtonWidget<QCheckBox> {
public:
    using ButtonWidget::ButtonWidget;
    void StyleChanged(OrvWindow* w) override {
        setTristate(TypeOf(w) == BS_3STATE || TypeOf(w) == BS_AUTO3STATE);
    }

protected:
    // Only the automatic styles change their state when clicked.
    void nextCheckState() override {
        if (TypeOf(m_window) == BS_AUTOCHECKBOX || TypeOf(m_window) == BS_AUTO3STATE)
            QCheckBox::nextCheckState();
    }
};

class RadioButton : public ButtonWidget<QRadioButton> {
public:
    RadioButton(OrvWindow* w, QWidget* parent) : ButtonWidget(w, parent) {
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override {
        if (!IsAutoRadio(m_window))
            return;
        setChecked(true);
        UncheckGroup();
    }

private:
    void UncheckGroup() {
        const auto& siblings = m_window->parent->children;
        auto self = std::find(siblings.begin(), siblings.end(), m_window);
        auto first = self;
        while (first != siblings.begin() && !((*first)->style & WS_GROUP))
            --first;
        for (auto it = first; it != siblings.end(); ++it) {
            if (it != first && ((*it)->style & WS_GROUP))
                break;
            if (*it != m_window && IsAutoRadio(*it))
                ButtonSetCheck(*it, 0);
        }
    }
};

class GroupBox : public QGroupBox, public NativeWindow {
public:
    explicit GroupBox(QWidget* parent) : QGroupBox(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    CString GetText(const OrvWindow*) const override { return FromQt(title()); }
    void SetText(OrvWindow*, const CString& text) override { setTitle(ToQt(text)); }
};

} // namespace

QWidget* CreateButtonWidget(OrvWindow* w, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (TypeOf(w)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* b = new CheckBox(w, parent);
        w->native = b;
        widget = b;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* b = new RadioButton(w, parent);
        w->native = b;
        widget = b;
        break;
    }
    case BS_GROUPBOX: {
        auto* b = new GroupBox(parent);
        w->native = b;
        widget = b;
        break;
    }
    default: {
        auto* b = new PushButton(w, parent);
        b->setAutoDefault(false);
        w->native = b;
        widget = b;
        break;
    }
    }
    return widget;
}

bool ButtonIsPushLike(const OrvWindow* w) {
    return dynamic_cast<PushButton*>(w->native) != nullptr;
}

int ButtonGetCheck(const OrvWindow* w) {
    if (auto* check = dynamic_cast<QCheckBox*>(w->native))
        return check->checkState() == Qt::Checked            ? 1
               : check->checkState() == Qt::PartiallyChecked ? 2
                                                             : 0;
    if (auto* radio = dynamic_cast<QRadioButton*>(w->native))
        return radio->isChecked() ? 1 : 0;
    return 0;
}

void ButtonSetCheck(OrvWindow* w, int check) {
    if (auto* box = dynamic_cast<QCheckBox*>(w->native))
        box->setCheckState(check == 2 ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
    else if (auto* radio = dynamic_cast<QRadioButton*>(w->native))
        radio->setChecked(check != 0);
}

} // namespace orv::backend
