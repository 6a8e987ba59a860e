//-----------------------------------------------------------------------------
// The "msctls_updown32" window class: two arrows that ask the parent
// (UDN_DELTAPOS) before changing the position. UDS_AUTOBUDDY takes the
// previous control as buddy, UDS_ALIGNRIGHT joins its right edge and
// UDS_ARROWKEYS lets its up and down keys step the spin.
//-----------------------------------------------------------------------------
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "platform/backend/controls.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

// Draws two arrow halves and turns a left press into one step of a bounded position. The press
// goes to SpinStep, which lets the parent alter or refuse the change, then wraps or clamps the
// result and may write it into the buddy. CreateSpinWidget puts the widget in the window record,
// where SpinOf finds its SpinState; SpinSetBuddy ties an edit to the spin for the arrow keys.
class SpinWidget : public QWidget, public NativeWindow {
public:
    SpinWidget(OrvWindow* w, QWidget* parent) : QWidget(parent), m_window(w) {
        setFocusPolicy(Qt::NoFocus);
    }
    // The buddy cannot be set in the constructor: SpinSetBuddy finds the state through w->native,
    // which CreateSpinWidget fills in after construction.
    void Created(OrvWindow* w) override {
        if (w->style & UDS_AUTOBUDDY)
            SpinSetBuddy(w, Sibling(w, false));
    }
    SpinState state;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // An odd height gives the spare row to the lower half: 21 splits into 10 and 11. The hit
        // test in mousePressEvent divides at the same place.
        const int half = height() / 2;
        DrawHalf(&painter, QRect(0, 0, width(), half), QStyle::PE_IndicatorArrowUp, m_pressed > 0);
        DrawHalf(&painter, QRect(0, half, width(), height() - half), QStyle::PE_IndicatorArrowDown,
                 m_pressed < 0);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressed = event->position().y() < height() / 2 ? 1 : -1;
        update();
        SpinStep(m_window, m_pressed);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        m_pressed = 0;
        update();
    }

private:
    void DrawHalf(QPainter* painter, const QRect& area, QStyle::PrimitiveElement arrow,
                  bool pressed) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = area;
        if (pressed)
            option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, painter, this);
        option.rect = area.adjusted(2, 1, -2, -1);
        style()->drawPrimitive(arrow, &option, painter, this);
    }

    OrvWindow* m_window;
    // 1 while the upper half is held, -1 for the lower, 0 for neither; the same value is the step
    // passed to SpinStep.
    int m_pressed = 0;
};

SpinWidget* SpinWidgetOf(OrvWindow* w) {
    return IsLive(w) ? dynamic_cast<SpinWidget*>(w->native) : nullptr;
}

} // namespace

QWidget* CreateSpinWidget(OrvWindow* w, QWidget* parent) {
    auto* widget = new SpinWidget(w, parent);
    w->native = widget;
    return widget;
}

SpinState* SpinOf(OrvWindow* w) {
    SpinWidget* spin = SpinWidgetOf(w);
    return spin ? &spin->state : nullptr;
}

void SpinSetBuddy(OrvWindow* w, OrvWindow* buddy) {
    SpinState* state = SpinOf(w);
    if (!state)
        return;
    // The old buddy is released only if it still points to this spin, so a link that another spin
    // has made since is kept.
    if (EditNative* old = EditOf(state->buddy); old && old->upDown == w)
        old->upDown = nullptr;
    state->buddy = buddy;
    if (!IsLive(buddy))
        return;
    if (EditNative* edit = EditOf(buddy); edit && (w->style & UDS_ARROWKEYS))
        edit->upDown = w;
    // The spin takes its width from the buddy's right end: a buddy at x 10, 100 wide, with a spin
    // 16 wide becomes 84 wide, and the spin moves to x 94. Both need the same parent, as the two
    // geometries are in its coordinates.
    if ((w->style & UDS_ALIGNRIGHT) && buddy->parent == w->parent) {
        const QRect b = buddy->widget->geometry();
        const int width = w->widget->width();
        buddy->widget->setGeometry(b.x(), b.y(), b.width() - width, b.height());
        w->widget->setGeometry(b.x() + b.width() - width, b.y(), width, b.height());
    }
}

void SpinStep(OrvWindow* w, int delta) {
    SpinState* state = SpinOf(w);
    if (!state || state->lower == state->upper || !w->widget->isEnabled())
        return;
    // With an inverted range the up arrow counts down.
    if (state->lower > state->upper)
        delta = -delta;
    NMUPDOWN change;
    change.hdr = {w, static_cast<uintptr_t>(w->id), UDN_DELTAPOS};
    change.iPos = state->pos;
    change.iDelta = delta;
    // A nonzero answer refuses the step. The parent may also change iDelta, which is read back
    // below in place of the delta sent.
    if (w->parent &&
        Send(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&change)))
        return;
    // The parent's handler may have destroyed the window, and state points into its widget.
    if (!IsLive(w))
        return;
    const int low = std::min(state->lower, state->upper);
    const int high = std::max(state->lower, state->upper);
    // In a range of 0 to 10, a step of 1 from 10 gives 11, which becomes 0 with UDS_WRAP and is
    // clamped to 10 without it.
    int pos = state->pos + change.iDelta;
    if (w->style & UDS_WRAP)
        pos = pos > high ? low : pos < low ? high : pos;
    state->pos = std::clamp(pos, low, high);
    if ((w->style & UDS_SETBUDDYINT) && IsLive(state->buddy))
        state->buddy->native->SetText(state->buddy, std::to_string(state->pos));
}

} // namespace orv::backend
