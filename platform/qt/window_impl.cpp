//-----------------------------------------------------------------------------
// Window records: creation by window class, destruction, look-up from a Qt
// widget, z-order, messages and the keyboard focus.
//-----------------------------------------------------------------------------
#include "platform/qt/window_impl.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>

#include "platform/backend/controls.h"
#include "platform/backend/dc.h"
#include "platform/backend/sheet_dispatch.h"
#include "platform/backend/values.h"
#include "platform/qt/event_router.h"
#include "platform/qt/top_level_geometry.h"

namespace orv::backend {
namespace {

std::unordered_map<const QObject*, OrvWindow*>& Records() {
    static std::unordered_map<const QObject*, OrvWindow*> records;
    return records;
}

std::unordered_set<const OrvWindow*>& Live() {
    static std::unordered_set<const OrvWindow*> live;
    return live;
}

// Focus kept by disabled windows (EnableWindowRecord).
std::unordered_map<const OrvWindow*, OrvWindow*>& KeptFocus() {
    static std::unordered_map<const OrvWindow*, OrvWindow*> kept;
    return kept;
}

bool IsAncestorOf(const OrvWindow* ancestor, const OrvWindow* w) {
    for (const OrvWindow* p = w ? w->parent : nullptr; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

uint64_t g_lastSerial = 0;

void Register(OrvWindow* w, OrvWindow* parent) {
    w->serial = ++g_lastSerial;
    Records()[w->widget] = w;
    Live().insert(w);
    if (w->style & WS_CHILD)
        w->parent = parent;
    else
        w->owner = parent;
    if (w->parent)
        w->parent->children.push_back(w);
    if (w->owner)
        w->owner->owned.push_back(w);
}

QWidget* CreateWidgetOfClass(OrvWindow* w, QWidget* parent) {
    if (HasClass(w, "Button"))
        return CreateButtonWidget(w, parent);
    if (HasClass(w, "Edit"))
        return CreateEditWidget(w, parent);
    if (HasClass(w, "Static"))
        return CreateStaticWidget(w, parent);
    if (HasClass(w, "Listbox"))
        return CreateListWidget(w, parent);
    if (HasClass(w, "ComboBox"))
        return CreateComboWidget(w, parent);
    if (HasClass(w, "msctls_updown32"))
        return CreateSpinWidget(w, parent);
    if (HasClass(w, "msctls_progress32"))
        return CreateProgressWidget(w, parent);
    if (HasClass(w, "SysTabControl32"))
        return CreateTabWidget(w, parent);
    if (IsDialogWindow(w))
        return CreateDialogWidget(w, parent);
    if (HasClass(w, kSpreadSheetClass))
        return CreateSheetWidget(w, parent);
    if (QWidget* frame = CreateFrameOrViewWidget(w, parent))
        return frame;
    return CreateGenericWidget(w, parent);
}

} // namespace

LRESULT NativeWindow::DefProc(OrvWindow*, UINT, WPARAM, LPARAM, bool* handled) {
    *handled = false;
    return 0;
}

CRect NativeWindow::AdjustGeometry(OrvWindow*, const CRect& rect) {
    return rect;
}

void SetWidgetGeometry(OrvWindow* w, const CRect& rect) {
    w->widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void ResizeWidget(OrvWindow* w, int width, int height) {
    w->widget->resize(width, height);
}

const std::string& ClassNameOf(const OrvWindow* w) {
    return w->className;
}

DWORD StyleOf(const OrvWindow* w) {
    return w->style;
}

DWORD ExStyleOf(const OrvWindow* w) {
    return w->exStyle;
}

void SetExStyle(OrvWindow* w, DWORD exStyle) {
    w->exStyle = exStyle;
}

int IdOf(const OrvWindow* w) {
    return w->id;
}

void SetId(OrvWindow* w, int id) {
    w->id = id;
}

OrvWindow* ParentOf(const OrvWindow* w) {
    return w->parent;
}

OrvWindow* OwnerOf(const OrvWindow* w) {
    return w->owner;
}

std::vector<OrvWindow*> ChildrenOf(const OrvWindow* w) {
    return w->children;
}

CString WindowTextOf(const OrvWindow* w) {
    return w->native->GetText(w);
}

void SetWindowTextOf(OrvWindow* w, const CString& text) {
    w->native->SetText(w, text);
}

LRESULT DefaultProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    return w->native->DefProc(w, message, wParam, lParam, &handled);
}

bool HasDialogState(const OrvWindow* w) {
    return w->dialog != nullptr;
}

bool ModalEnded(const OrvWindow* w) {
    return w->dialog && w->dialog->ended;
}

void SetDefaultId(OrvWindow* w, int id) {
    if (w->dialog)
        w->dialog->defId = id;
}

void DialogBaseUnits(const OrvWindow* w, int* baseX, int* baseY) {
    const DialogState state;
    const DialogState& s = w->dialog ? *w->dialog : state;
    *baseX = s.baseX;
    *baseY = s.baseY;
}

bool HasClass(const OrvWindow* w, const char* className) {
    return w && strcasecmp(w->className.c_str(), className) == 0;
}

bool IsDialogWindow(const OrvWindow* w) {
    return HasClass(w, "#32770");
}

OrvWindow* CreateWindowRecord(const WindowParams& params) {
    EnsureEventRouter();
    auto* w = new OrvWindow;
    w->className = params.className;
    w->text = params.text;
    w->style = params.style;
    w->exStyle = params.exStyle;
    w->id = params.id;
    QWidget* parentWidget =
        params.parent ? params.parent->native->ClientWidget(params.parent) : nullptr;
    w->widget = CreateWidgetOfClass(w, parentWidget);
    if (params.font)
        w->widget->setFont(QtFont(*params.font));
    // The initial text notifies nobody: the window has no parent yet.
    w->native->SetText(w, params.text);
    Register(w, params.parent);
    w->native->StyleChanged(w);
    SetWindowGeometry(
        w, QRect(params.rect.left, params.rect.top, params.rect.Width(), params.rect.Height()));
    w->widget->setEnabled(!(w->style & WS_DISABLED));
    // A window of a run takes input also when a modal dialog was open as
    // the run began: the run holds that one too.
    if (!(w->style & WS_CHILD) && RunInProgress())
        w->widget->setWindowModality(Qt::ApplicationModal);
    // Explicitly, or Qt shows a child with its parent.
    w->widget->setVisible(w->style & WS_VISIBLE);
    w->native->Created(w);
    return w;
}

OrvWindow* AdoptWidget(QWidget* widget, std::unique_ptr<NativeWindow> native,
                       const std::string& className, DWORD style, int id, OrvWindow* parent) {
    EnsureEventRouter();
    auto* w = new OrvWindow;
    w->widget = widget;
    w->native = native.get();
    w->ownedNative = std::move(native);
    w->foreign = true;
    w->className = className;
    w->style = style;
    w->id = id;
    Register(w, parent);
    return w;
}

namespace {

// A message box or common dialog in its modal loop lives on the stack of
// the code that shows it, with the window it was shown over as its Qt
// parent. When that window goes, the dialog must not go with it: it lets
// go of the window, which closes it as the Escape key would, and its own
// code deletes it when the loop returns.
void ReleaseWaitingDialogs(QWidget* widget) {
    for (QDialog* dialog : widget->findChildren<QDialog*>())
        if (dialog->isWindow() && dialog->isVisible() && dialog->isModal())
            dialog->setParent(nullptr, dialog->windowFlags());
}

} // namespace

void DestroyWindowRecord(OrvWindow* w) {
    if (!IsLive(w))
        return;
    Send(w, WM_DESTROY);
    if (!IsLive(w))
        return;
    const std::vector<OrvWindow*> owned = w->owned;
    for (OrvWindow* window : owned)
        DestroyWindowRecord(window);
    const std::vector<OrvWindow*> children = w->children;
    for (OrvWindow* child : children)
        DestroyWindowRecord(child);
    if (w->dialog && w->dialog->loop)
        w->dialog->loop->quit();
    w->native->Destroying(w);
    // A timer may be stopping itself from its own WM_TIMER.
    for (const auto& [id, timer] : w->timers) {
        timer->stop();
        timer->deleteLater();
    }
    w->timers.clear();
    // The object lets go of the window (and may delete itself).
    Send(w, WM_NCDESTROY);
    if (GetCaptureWindow() == w)
        ReleaseCaptureWindow();
    KeptFocus().erase(w);
    std::erase_if(KeptFocus(), [w](const auto& entry) { return entry.second == w; });
    Live().erase(w);
    Records().erase(w->widget);
    for (OrvWindow* a = w->parent; a; a = a->parent)
        if (a->dialog && a->dialog->lastFocus == w)
            a->dialog->lastFocus = nullptr;
    if (w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    if (w->owner) {
        auto& owned = w->owner->owned;
        owned.erase(std::remove(owned.begin(), owned.end(), w), owned.end());
    }
    ReleaseObjects(w);
    // The window system gives the activation back to the owner of a popup
    // that goes; Qt may leave it with nobody.
    QWidget* ownerWindow = nullptr;
    if (w->widget->windowType() == Qt::Popup && IsLive(w->owner))
        ownerWindow = w->owner->widget->window();
    if (!w->foreign) {
        ReleaseWaitingDialogs(w->widget);
        delete w->widget;
    }
    delete w;
    if (ownerWindow && ownerWindow->isVisible())
        ownerWindow->activateWindow();
}

namespace {
OrvWindow* g_capture = nullptr;

std::unordered_map<std::string, HBRUSH>& ClassBackgrounds() {
    static std::unordered_map<std::string, HBRUSH> backgrounds;
    return backgrounds;
}
} // namespace

OrvWindow* GetCaptureWindow() {
    return IsLive(g_capture) ? g_capture : nullptr;
}

void SetCaptureWindow(OrvWindow* w) {
    ReleaseCaptureWindow();
    g_capture = w;
    // A popup has the mouse while it is open; other windows grab it.
    if (IsLive(w) && !(w->widget->windowType() == Qt::Popup))
        w->widget->grabMouse();
}

void ReleaseCaptureWindow() {
    OrvWindow* w = GetCaptureWindow();
    g_capture = nullptr;
    if (w && QWidget::mouseGrabber() == w->widget)
        w->widget->releaseMouse();
}

const char* RegisterWindowClass(const std::string& name, HBRUSH background) {
    auto it = ClassBackgrounds().try_emplace(name, background).first;
    return it->first.c_str();
}

HBRUSH ClassBackground(const std::string& className) {
    const auto it = ClassBackgrounds().find(className);
    return it == ClassBackgrounds().end() ? nullptr : it->second;
}

void SetWindowGeometry(OrvWindow* w, const QRect& rect) {
    w->widget->setGeometry(ToQtRect(w->native->AdjustGeometry(w, FromQtRect(rect))));
}

bool IsLive(const OrvWindow* w) {
    return w && Live().count(w) != 0;
}

OrvWindow* RecordOf(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        auto it = Records().find(o);
        if (it != Records().end())
            return it->second;
        const auto* widget = qobject_cast<const QWidget*>(o);
        if (!widget || widget->isWindow())
            return nullptr;
    }
    return nullptr;
}

OrvWindow* Sibling(const OrvWindow* w, bool next) {
    if (!w || !w->parent)
        return nullptr;
    const auto& list = w->parent->children;
    auto it = std::find(list.begin(), list.end(), w);
    if (it == list.end())
        return nullptr;
    if (next)
        return (it + 1 == list.end()) ? nullptr : *(it + 1);
    return (it == list.begin()) ? nullptr : *(it - 1);
}

void PlaceAfter(OrvWindow* w, OrvWindow* after, bool bottom) {
    if (!w || !w->parent)
        return;
    auto& list = w->parent->children;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (bottom) {
        list.push_back(w);
        return;
    }
    auto it = std::find(list.begin(), list.end(), after);
    list.insert(it == list.end() ? list.begin() : it + 1, w);
}

void Post(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam) {
    Later(w, [message, wParam, lParam](OrvWindow* target) {
        // A run that pumps messages decides when it arrives.
        if (!HoldPostedMessage(target, message, wParam, lParam))
            Send(target, message, wParam, lParam);
    });
}

uint64_t LastWindowSerial() {
    return g_lastSerial;
}

void Later(OrvWindow* w, std::function<void(OrvWindow*)> task) {
    if (!IsLive(w))
        return;
    const uint64_t serial = w->serial;
    QMetaObject::invokeMethod(
        qApp,
        [w, serial, task = std::move(task)] {
            if (IsLive(w) && w->serial == serial)
                task(w);
        },
        Qt::QueuedConnection);
}

void NotifyParent(OrvWindow* w, int code) {
    if (IsLive(w) && w->parent)
        Send(w->parent, WM_COMMAND,
             MAKEWPARAM(static_cast<unsigned>(w->id), static_cast<unsigned>(code)),
             reinterpret_cast<LPARAM>(w));
}

void SendMouse(OrvWindow* w, UINT message, const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    WPARAM keys = 0;
    if (event->buttons() & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (event->buttons() & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    Send(w, message, keys,
         static_cast<LPARAM>(MAKEWPARAM(static_cast<unsigned>(p.x()) & 0xFFFF,
                                        static_cast<unsigned>(p.y()) & 0xFFFF)));
}

namespace {
QWidget* g_cursorWidget = nullptr;
} // namespace

void AskCursor(OrvWindow* w, UINT mouseMessage) {
    if (!IsLive(w))
        return;
    QWidget* outer = std::exchange(g_cursorWidget, w->widget);
    const LRESULT set = Send(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w),
                             static_cast<LPARAM>(MAKEWPARAM(HTCLIENT, mouseMessage)));
    if (!set && IsLive(w))
        w->widget->unsetCursor();
    g_cursorWidget = outer;
}

QWidget* CursorWidget() {
    return g_cursorWidget;
}

void StartTimer(OrvWindow* w, UINT id, int periodMs) {
    QTimer*& timer = w->timers[id];
    if (!timer) {
        timer = new QTimer(w->widget);
        QObject::connect(timer, &QTimer::timeout, [w, id] {
            if (IsLive(w))
                Send(w, WM_TIMER, id);
        });
    }
    timer->start(std::max(0, periodMs));
}

bool StopTimer(OrvWindow* w, UINT id) {
    const auto it = w->timers.find(id);
    if (it == w->timers.end())
        return false;
    // A timer may be stopping itself from its own WM_TIMER.
    it->second->stop();
    it->second->deleteLater();
    w->timers.erase(it);
    return true;
}

int TimerPeriod(const OrvWindow* w, UINT id) {
    if (!IsLive(w))
        return -1;
    const auto it = w->timers.find(id);
    return it == w->timers.end() ? -1 : it->second->interval();
}

OrvWindow* FocusWindow() {
    return RecordOf(QApplication::focusWidget());
}

OrvWindow* FocusChildOf(OrvWindow* w) {
    if (!IsLive(w))
        return nullptr;
    QWidget* focus = w->widget->focusWidget();
    return focus && w->widget->isAncestorOf(focus) ? RecordOf(focus) : nullptr;
}

void EnableWindowRecord(OrvWindow* w, bool enable) {
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable) {
        // The focus within the window: the program's focus when it is there,
        // else the control the window gives the focus to when it is next
        // activated. A window whose modal dialog has just closed is not
        // active yet (the window manager activates it a moment later), but
        // still knows its focus control; losing it here would make the
        // activation focus the first control of the window instead, and in
        // a multiple-document frame that activates another child.
        OrvWindow* focus = FocusWindow();
        if (!IsAncestorOf(w, focus))
            focus = RecordOf(w->widget->focusWidget());
        if (!IsAncestorOf(w, focus)) {
            w->widget->setEnabled(false);
            return;
        }
        KeptFocus()[w] = focus;
        const FocusMessagesOff quiet;
        w->widget->setEnabled(false);
        return;
    }
    w->widget->setEnabled(true);
    const auto kept = KeptFocus().find(w);
    if (kept == KeptFocus().end())
        return;
    OrvWindow* focus = kept->second;
    KeptFocus().erase(kept);
    // Unless the focus has moved to another control of that window meanwhile.
    const QWidget* current = QApplication::focusWidget();
    if (IsLive(focus) && focus->widget->isEnabled() &&
        (!current || current->window() != focus->widget->window())) {
        const FocusMessagesOff quiet;
        focus->widget->setFocus(Qt::OtherFocusReason);
    }
}

void SetFocusTo(OrvWindow* w) {
    if (!IsLive(w))
        return;
    QWidget* top = w->widget->window();
    if (top->isVisible() && !top->isActiveWindow())
        top->activateWindow();
    w->widget->setFocus(Qt::OtherFocusReason);
}

QPoint ScreenOrigin(const OrvWindow* w) {
    return w->widget->mapToGlobal(QPoint(0, 0));
}

CRect ScreenRect(const OrvWindow* w) {
    // The window rectangle of a top-level window is its frame.
    if (w->widget->isWindow())
        return FromQtRect(FrameRectOf(w));
    const QPoint origin = ScreenOrigin(w);
    return CRect(origin.x(), origin.y(), origin.x() + w->widget->width(),
                 origin.y() + w->widget->height());
}

} // namespace orv::backend
