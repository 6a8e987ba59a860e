//-----------------------------------------------------------------------------
// Dispatching waiting messages and blocking the input of top-level windows.
//-----------------------------------------------------------------------------
#include "platform/backend/message_pump.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/qt/window_impl.h"

void PumpWaitingMessages() {
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct CTopLevelInputBlock::Impl {
    std::vector<QPointer<QWidget>> disabled;
};

CTopLevelInputBlock::CTopLevelInputBlock() : m_impl(std::make_unique<Impl>()) {}

CTopLevelInputBlock::~CTopLevelInputBlock() {
    for (auto it = m_impl->disabled.rbegin(); it != m_impl->disabled.rend(); ++it) {
        if (!*it)
            continue;
        if (OrvWindow* w = orv::qt::RecordOf(it->data()); w && orv::qt::IsLive(w))
            orv::qt::EnableWindowRecord(w, true);
        else
            (*it)->setEnabled(true);
    }
}

void CTopLevelInputBlock::Block(const CWnd* allowed) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const HWND allowedWindow = orv::qt::HandleOf(allowed);
    const QWidget* keep = allowedWindow ? allowedWindow->widget : nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isEnabled() || (keep && (widget == keep || keep->isAncestorOf(widget))))
            continue;
        if (OrvWindow* w = orv::qt::RecordOf(widget); w && orv::qt::IsLive(w))
            orv::qt::EnableWindowRecord(w, false);
        else
            widget->setEnabled(false);
        m_impl->disabled.emplace_back(widget);
    }
}
