//-----------------------------------------------------------------------------
// The event router: key presses become WM_KEYDOWN, WM_CHAR and WM_KEYUP,
// each offered to PreTranslateMessage from the focus window up and to the
// dialog manager before it is sent; focus changes become WM_KILLFOCUS and
// WM_SETFOCUS; closing a top-level window becomes WM_CLOSE.
//-----------------------------------------------------------------------------
#include "platform/qt/event_router.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>

#include "base/text_encoding.h"
#include "platform/backend/dialog_manager.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

// F1, the help key.
constexpr UINT kVkF1 = 0x70;

struct KeyMap {
    int qtKey;
    UINT vk;
};
constexpr KeyMap kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_F1, kVkF1},         {Qt::Key_F2, VK_F2},
    {Qt::Key_F4, VK_F4},           {Qt::Key_F6, VK_F6},         {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},         {Qt::Key_Minus, 0xBD},       {Qt::Key_Period, 0xBE},
};

UINT VirtualKeyOf(int qtKey) {
    for (const KeyMap& k : kKeys)
        if (k.qtKey == qtKey)
            return k.vk;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<UINT>(qtKey);
    return 0;
}

// The key event being routed, for ForwardKeyToQt and the modifiers.
const QKeyEvent* g_current = nullptr;
bool g_passThrough = false;
OrvWindow* g_lostFocus = nullptr;
int g_focusQuiet = 0;

// The characters a key press types, in the program's code page.
std::vector<UINT> CharactersOf(const QKeyEvent* ke) {
    std::vector<UINT> chars;
    const bool control = ke->modifiers() & Qt::ControlModifier;
    if (control && ke->key() >= Qt::Key_A && ke->key() <= Qt::Key_Z) {
        chars.push_back(static_cast<UINT>(ke->key() - Qt::Key_A + 1));
        return chars;
    }
    if (ke->key() == Qt::Key_Backtab) {
        chars.push_back('\t');
        return chars;
    }
    // A character's code, as a Unicode window is given it.
    const CString text = FromQt(ke->text());
    for (size_t i = 0; i < text.size();)
        chars.push_back(static_cast<UINT>(NextCodePoint(text, i)));
    return chars;
}

// Whether the window may be given the user's keys and close requests.
bool TakesInput(const OrvWindow* w) {
    return w->widget->isEnabled() && !HeldByRun(w);
}

// One message through PreTranslateMessage, the dialog manager and
// dispatch; true when it was sent to the window.
bool Pump(MSG& msg) {
    for (OrvWindow* w = msg.hwnd; IsLive(w); w = w->parent)
        if (PreTranslate(w, &msg))
            return false;
    if (!IsLive(msg.hwnd))
        return false;
    const Qt::KeyboardModifiers mods = g_current ? g_current->modifiers() : Qt::NoModifier;
    if (DialogKey(msg, mods & Qt::ShiftModifier, mods & Qt::ControlModifier,
                  mods & Qt::AltModifier))
        return false;
    Send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
}

void RouteKey(OrvWindow* w, const QKeyEvent* ke) {
    const QKeyEvent* outer = g_current;
    g_current = ke;
    const UINT vk = VirtualKeyOf(ke->key());
    const LPARAM repeat = ke->isAutoRepeat() ? 2 : 1;
    if (ke->type() == QEvent::KeyPress) {
        MSG down{w, WM_KEYDOWN, vk, repeat};
        if (Pump(down)) {
            for (UINT ch : CharactersOf(ke)) {
                MSG typed{w, WM_CHAR, ch, repeat};
                if (IsLive(w))
                    Pump(typed);
            }
        }
    } else {
        MSG up{w, WM_KEYUP, vk, repeat};
        Pump(up);
    }
    g_current = outer;
}

class Router : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Keys of Qt's own windows (the common dialogs) stay Qt's.
            OrvWindow* w = g_passThrough ? nullptr : RecordOf(object);
            if (!w || w->foreign)
                return false;
            // A disabled window takes no keys (Qt hands them to the window
            // itself once its focus is gone), nor does one a run holds.
            if (TakesInput(w))
                RouteKey(w, static_cast<QKeyEvent*>(event));
            return true;
        }
        case QEvent::ShortcutOverride:
            // Keys of our windows are ours, never an application shortcut,
            // except Alt with a letter in a frame: its menu bar's mnemonics,
            // unless the controls around the focus (a dialog in the frame,
            // the bar of a print preview) underline that letter themselves.
            if (const OrvWindow* w = g_passThrough ? nullptr : RecordOf(object); w && !w->foreign) {
                const auto* ke = static_cast<QKeyEvent*>(event);
                if (TakesInput(w) && (ke->modifiers() & Qt::AltModifier) &&
                    qobject_cast<QMainWindow*>(w->widget->window()) &&
                    !ClaimsMnemonic(w, VirtualKeyOf(ke->key())))
                    return false;
                event->accept();
                return true;
            }
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return Focus(object, static_cast<QFocusEvent*>(event));
        case QEvent::Close: {
            // Qt's own dialogs close themselves.
            OrvWindow* w = RecordOf(object);
            if (!w || w->foreign || !w->widget->isWindow() || w->widget != object)
                return false;
            event->ignore();
            // The window manager's close of a disabled window is input too.
            if (TakesInput(w))
                Send(w, WM_CLOSE);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // The middle button pastes the X selection into text widgets,
            // past the edits' typing filter: not on our edits.
            OrvWindow* w = RecordOf(object);
            return w && HasClass(w, "Edit") &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        }
        default:
            return false;
        }
    }

private:
    static bool Focus(QObject* object, const QFocusEvent* event) {
        // A popup menu takes the keyboard for a while; the control keeps
        // the focus as far as the program is concerned.
        if (event->reason() == Qt::PopupFocusReason || g_focusQuiet > 0)
            return false;
        OrvWindow* w = RecordOf(object);
        if (!w || w->widget != object)
            return false;
        if (event->type() == QEvent::FocusOut) {
            g_lostFocus = w;
            Send(w, WM_KILLFOCUS, reinterpret_cast<WPARAM>(FocusWindow()));
            return false;
        }
        OrvWindow* old = (IsLive(g_lostFocus) && g_lostFocus != w) ? g_lostFocus : nullptr;
        g_lostFocus = nullptr;
        FocusChanged(old, w);
        if (IsLive(w))
            Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
        return false;
    }
};

} // namespace

void EnsureEventRouter() {
    static Router* router = nullptr;
    if (!router) {
        router = new Router;
        router->setParent(qApp);
        qApp->installEventFilter(router);
    }
}

void ForwardKeyToQt(OrvWindow* w, UINT message, UINT key) {
    if (!IsLive(w))
        return;
    const QEvent::Type type = message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress;
    const bool same =
        g_current && g_current->type() == type && VirtualKeyOf(g_current->key()) == key;
    QKeyEvent copy(type, same ? g_current->key() : QtKeyOf(key),
                   same ? g_current->modifiers() : Qt::NoModifier);
    const bool outer = g_passThrough;
    g_passThrough = true;
    QCoreApplication::sendEvent(w->widget, &copy);
    g_passThrough = outer;
}

int QtKeyOf(UINT vk) {
    for (const KeyMap& k : kKeys)
        if (k.vk == vk)
            return k.qtKey;
    return static_cast<int>(vk);
}

bool RoutingKey() {
    return g_current != nullptr;
}

bool ShiftPressed() {
    return g_current && (g_current->modifiers() & Qt::ShiftModifier);
}

bool ControlPressed() {
    return g_current && (g_current->modifiers() & Qt::ControlModifier);
}

bool AltPressed() {
    return g_current && (g_current->modifiers() & Qt::AltModifier);
}

FocusMessagesOff::FocusMessagesOff() {
    ++g_focusQuiet;
}

FocusMessagesOff::~FocusMessagesOff() {
    --g_focusQuiet;
}

bool PassingThrough() {
    return g_passThrough;
}

} // namespace orv::backend
