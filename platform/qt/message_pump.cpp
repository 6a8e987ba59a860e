//-----------------------------------------------------------------------------
// Dispatching waiting messages, and the runs that hold the windows that were
// there before them while they dispatch.
//-----------------------------------------------------------------------------
#include "platform/backend/message_pump.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/qt/window_impl.h"

void PumpWaitingMessages() {
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

namespace {

// A message posted to a held window, kept for the run's end.
struct HeldMessage {
    OrvWindow* window;
    uint64_t serial;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Run {
    // Windows made after it (a larger serial) are the run's own.
    uint64_t lastSerialBefore = 0;
    const OrvWindow* allowed = nullptr;
    std::vector<HeldMessage> held;
};

// The runs in progress, the innermost last.
std::vector<Run*>& Runs() {
    static std::vector<Run*> runs;
    return runs;
}

const OrvWindow* TopLevelOf(const OrvWindow* w) {
    while (w && w->parent)
        w = w->parent;
    return w;
}

bool OwnedBy(const OrvWindow* w, const OrvWindow* owner) {
    for (const OrvWindow* o = w; o; o = o->owner)
        if (o == owner)
            return true;
    return false;
}

} // namespace

namespace orv::backend {

bool HeldByRun(const OrvWindow* w) {
    if (Runs().empty() || !IsLive(w))
        return false;
    const Run& run = *Runs().back();
    const OrvWindow* top = TopLevelOf(w);
    if (top->serial > run.lastSerialBefore)
        return false;
    return !(run.allowed && OwnedBy(top, run.allowed));
}

bool RunInProgress() {
    return !Runs().empty();
}

bool HoldPostedMessage(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!HeldByRun(w))
        return false;
    // A command would start other work in the middle of the run.
    if (message != WM_COMMAND)
        Runs().back()->held.push_back({w, w->serial, message, wParam, lParam});
    return true;
}

} // namespace orv::backend

struct CTopLevelInputBlock::Impl {
    std::vector<QPointer<QWidget>> disabled;
    Run run;
    bool holding = false;
    // The window the run started from, active again as it ends.
    std::unique_ptr<CActivationReturn> giveBack;
};

CTopLevelInputBlock::CTopLevelInputBlock() : m_impl(std::make_unique<Impl>()) {}

CTopLevelInputBlock::~CTopLevelInputBlock() {
    if (m_impl->holding)
        std::erase(Runs(), &m_impl->run);
    for (auto it = m_impl->disabled.rbegin(); it != m_impl->disabled.rend(); ++it) {
        if (!*it)
            continue;
        if (OrvWindow* w = orv::backend::RecordOf(it->data()); w && orv::backend::IsLive(w))
            orv::backend::EnableWindowRecord(w, true);
        else
            (*it)->setEnabled(true);
    }
    // In their order, to the windows still there; an outer run may hold
    // them again.
    for (const HeldMessage& m : m_impl->run.held)
        if (orv::backend::IsLive(m.window) && m.window->serial == m.serial)
            orv::backend::Post(m.window, m.message, m.wParam, m.lParam);
    m_impl->giveBack.reset();
}

void CTopLevelInputBlock::Block(const CWnd* allowed) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const HWND allowedWindow = orv::backend::HandleOf(allowed);
    const QWidget* keep = allowedWindow ? allowedWindow->widget : nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isEnabled() || (keep && (widget == keep || keep->isAncestorOf(widget))))
            continue;
        if (OrvWindow* w = orv::backend::RecordOf(widget); w && orv::backend::IsLive(w))
            orv::backend::EnableWindowRecord(w, false);
        else
            widget->setEnabled(false);
        m_impl->disabled.emplace_back(widget);
    }
    if (!m_impl->holding) {
        m_impl->giveBack = std::make_unique<CActivationReturn>();
        m_impl->run.lastSerialBefore = orv::backend::LastWindowSerial();
        m_impl->run.allowed = TopLevelOf(allowedWindow);
        Runs().push_back(&m_impl->run);
        m_impl->holding = true;
    }
}
