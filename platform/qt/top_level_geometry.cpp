//-----------------------------------------------------------------------------
// Top-level windows placed by their frame, within the work area.
//
// The window manager frames a window only as it is shown, so the frame of a
// window about to be shown is not known yet: it is taken from a decorated
// window already on the screen (or, on a platform that frames windows
// itself, from the platform), and when the window system then reports other
// widths, the window is placed again by the frame asked for.
//
// A window manager may also frame the window elsewhere first and then move
// the frame by itself without telling the window: icewm frames a new window
// a caption's height below the place asked for, reports that place, and
// then moves the frame up to where it belongs with no configure notify, so
// that Qt's place for the window, and for everything in it (where its
// buttons are on the screen, where its pop-ups open), stays a caption's
// height low. So the first place reported for a framed window is checked
// against the one asked for, and where it differs the window is asked for
// once more: the manager answers that request with a place Qt hears of.
//-----------------------------------------------------------------------------
#include "platform/qt/top_level_geometry.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

std::optional<QRect>& WorkAreaOverride() {
    static std::optional<QRect> area;
    return area;
}

// Tests: while framing is held, the windows framed so far.
std::optional<std::vector<QPointer<const QWidget>>>& FramedByHand() {
    static std::optional<std::vector<QPointer<const QWidget>>> framed;
    return framed;
}

bool IsFramedWidget(const QWidget* widget) {
    if (!widget->isWindow() || (widget->windowFlags() & Qt::FramelessWindowHint))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// The widths the window system gives the window's frame: none before it
// knows them (before its native window is made, or before a window manager
// framed it).
QMargins ReportedMargins(const QWidget* top) {
    if (const auto& framed = FramedByHand();
        framed && std::find(framed->begin(), framed->end(), top) == framed->end())
        return {};
    const QWindow* window = top->windowHandle();
    return window && window->handle() ? window->frameMargins() : QMargins();
}

// The frame a platform with frames of its own (offscreen) gives every
// decorated window as its native window is made: learnt once from a native
// window made for the asking. None where a window manager frames windows
// only as they are shown.
QMargins PlatformMargins() {
    static const QMargins margins = [] {
        QWindow probe;
        probe.create();
        return probe.frameMargins();
    }();
    return margins;
}

// The frame of a decorated window on the screen: the active one first.
QMargins ShownWindowsMargins() {
    if (const QWidget* active = QApplication::activeWindow();
        active && active->isVisible() && IsFramedWidget(active)) {
        const QMargins m = ReportedMargins(active);
        if (!m.isNull())
            return m;
    }
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !IsFramedWidget(top))
            continue;
        const QMargins m = ReportedMargins(top);
        if (!m.isNull())
            return m;
    }
    return {};
}

// The frame pulled into the area, no larger than it.
QRect IntoArea(QRect frame, const QRect& area) {
    frame.setWidth(std::min(frame.width(), area.width()));
    frame.setHeight(std::min(frame.height(), area.height()));
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

// Kept with a decorated top-level widget: the frame the program asked for
// and the widths it was placed with, so that the window is placed again
// when the window manager frames it otherwise.
class FramePlacement : public QObject {
public:
    explicit FramePlacement(QWidget* top) : QObject(top), m_top(top) {
        top->installEventFilter(this);
    }

    static FramePlacement* Of(QWidget* top) {
        for (QObject* child : top->children())
            if (auto* placement = dynamic_cast<FramePlacement*>(child))
                return placement;
        return new FramePlacement(top);
    }

    void Placed(const std::optional<QRect>& requested, FrameRequest request, const QMargins& used) {
        if (requested) {
            m_requested = requested;
            m_request = request;
            // The program's own placement, not the one made again here: the
            // place reported once the window is framed is looked at.
            if (!m_settling)
                m_answerDue = true;
        }
        m_used = used;
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (object == m_top && (type == QEvent::Move || type == QEvent::Resize ||
                                type == QEvent::Show || type == QEvent::WindowActivate))
            Settle();
        return false;
    }

private:
    void Settle() {
        if (m_settling || !m_top || !m_top->isVisible() ||
            m_top->windowState() != Qt::WindowNoState)
            return;
        OrvWindow* w = RecordOf(m_top);
        const QMargins reported = ReportedMargins(m_top);
        if (!IsLive(w) || reported.isNull())
            return;
        // The first place reported for the framed window: another one than
        // asked for may be a stale one (above), and the window is asked for
        // again. Later moves are the user's or the manager's and are kept.
        const bool answer = std::exchange(m_answerDue, false);
        if (reported == m_used &&
            !(answer && m_requested &&
              m_top->geometry().marginsAdded(reported) != AskedFrame(reported)))
            return;
        m_settling = true;
        if (m_requested && m_request == FrameRequest::PlaceAndSize) {
            PlaceFrame(w, *m_requested);
        } else if (m_requested) {
            QRect frame = m_top->geometry().marginsAdded(reported);
            frame.moveCenter(m_requested->center());
            PlaceFrame(w, frame, FrameRequest::PlaceOnly);
            m_requested->moveCenter(frame.center());
        } else
            KeepInWorkArea(w);
        m_used = reported;
        m_settling = false;
    }

    // Where the frame asked for was placed: pulled into the work area, and,
    // when only its place was asked for, at the window's size about the
    // centre asked for.
    QRect AskedFrame(const QMargins& reported) const {
        QRect frame = *m_requested;
        if (m_request == FrameRequest::PlaceOnly) {
            frame.setSize(m_top->geometry().marginsAdded(reported).size());
            frame.moveCenter(m_requested->center());
        }
        return IntoArea(frame, WorkAreaRect());
    }

    QPointer<QWidget> m_top;
    std::optional<QRect> m_requested;
    FrameRequest m_request = FrameRequest::PlaceAndSize;
    QMargins m_used;
    bool m_settling = false;
    bool m_answerDue = false;
};

} // namespace

QRect WorkAreaRect() {
    if (WorkAreaOverride())
        return *WorkAreaOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void SetWorkAreaOverride(std::optional<QRect> area) {
    WorkAreaOverride() = area;
}

void HoldFraming(bool hold) {
    if (hold)
        FramedByHand().emplace();
    else
        FramedByHand().reset();
}

void FrameByHand(const QWidget* top) {
    if (FramedByHand())
        FramedByHand()->emplace_back(top);
}

QMargins ExpectedFrameMargins() {
    const QMargins shown = ShownWindowsMargins();
    return shown.isNull() ? PlatformMargins() : shown;
}

bool IsDecorated(const OrvWindow* w) {
    return IsLive(w) && IsFramedWidget(w->widget);
}

QMargins FrameMarginsOf(const OrvWindow* w) {
    if (!IsDecorated(w))
        return {};
    const QMargins own = ReportedMargins(w->widget);
    if (!own.isNull())
        return own;
    const QMargins shown = ShownWindowsMargins();
    return shown.isNull() ? PlatformMargins() : shown;
}

QRect FrameRectOf(const OrvWindow* w) {
    return w->widget->geometry().marginsAdded(FrameMarginsOf(w));
}

void PlaceFrame(OrvWindow* w, const QRect& frame, FrameRequest request) {
    if (!IsDecorated(w)) {
        SetWindowGeometry(w, frame);
        return;
    }
    const QMargins margins = FrameMarginsOf(w);
    const bool normal = w->widget->windowState() == Qt::WindowNoState;
    const QRect placed = normal ? IntoArea(frame, WorkAreaRect()) : frame;
    FramePlacement::Of(w->widget)->Placed(frame, request, margins);
    SetWindowGeometry(w, placed.marginsRemoved(margins));
}

void KeepInWorkArea(OrvWindow* w) {
    if (!IsDecorated(w) || w->widget->windowState() != Qt::WindowNoState)
        return;
    const QRect frame = FrameRectOf(w);
    const QRect area = WorkAreaRect();
    if (area.contains(frame))
        FramePlacement::Of(w->widget)->Placed(std::nullopt, FrameRequest::PlaceOnly,
                                              FrameMarginsOf(w));
    else
        PlaceFrame(w, IntoArea(frame, area), FrameRequest::PlaceOnly);
}

} // namespace orv::backend
