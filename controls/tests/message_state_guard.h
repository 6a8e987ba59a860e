// Test helper: while it lives a test may install its own message box
// handler and its own message and dialog text tables; when it goes it puts
// back those it found, so that the tests after it find them as they were.
#pragma once

#include <utility>

#include "controls/control_text.h"
#include "controls/message.h"

class MessageStateGuard {
public:
    MessageStateGuard()
        : m_handler(SetMessageBoxHandler(nullptr)), m_messageTexts(GetMessageTextTable()),
          m_dialogTexts(GetControlTextTable()) {
        SetMessageBoxHandler(m_handler);
    }
    ~MessageStateGuard() {
        SetMessageBoxHandler(std::move(m_handler));
        SetMessageTextTable(m_messageTexts);
        SetControlTextTable(m_dialogTexts);
    }
    MessageStateGuard(const MessageStateGuard&) = delete;
    MessageStateGuard& operator=(const MessageStateGuard&) = delete;

private:
    MessageBoxHandler m_handler;
    const CStringTable* m_messageTexts;
    const CStringTable* m_dialogTexts;
};
