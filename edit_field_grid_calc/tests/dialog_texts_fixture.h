// The base of the dialog tests here: the shipped dialog and message texts
// loaded, message boxes captured, and the focus and the captured messages
// read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/text_tables_fixture.h"
#include "platform/wnd.h"

class DialogTextsFixture : public TextTablesFixture {
protected:
    static int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }
    // The texts of the message boxes shown since the last call.
    std::vector<std::string> TakeMessages() { return m_capture.TakeTexts(); }
    std::string Message(int number) { return m_messageTexts.GetText(number); }
    std::string DialogText(int number) { return m_dialogTexts.GetText(number); }

    MessageCapture m_capture;
};
