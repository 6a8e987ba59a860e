// Test helper: the road dialogs with the program's texts, their message
// boxes captured (and answered from a script), and the typing and clicking
// of a user.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/tests/message_capture.h"
#include "controls/tests/text_tables_fixture.h"
#include "platform/answerer.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/testing/ui_driver.h"

class RoadDialogsFixture : public TextTablesFixture {
protected:
    void TearDown() override {
        Answerer::Reset();
        TextTablesFixture::TearDown();
    }

    // Types the text over the edit's contents, as a user does.
    static void Type(CWnd* dialog, int id, const std::string& text) {
        orv::testing::TypeOver(dialog->GetDlgItem(id), text);
    }
    static void Click(CWnd* dialog, int id) { orv::testing::Click(dialog->GetDlgItem(id)); }
    // Near the left end: where radio buttons and check boxes have their box.
    static void Tick(CWnd* dialog, int id) { orv::testing::ClickBox(dialog->GetDlgItem(id)); }
    static bool Checked(CWnd* dialog, int id) {
        return static_cast<CButton*>(dialog->GetDlgItem(id))->GetCheck() != 0;
    }
    static bool Enabled(CWnd* dialog, int id) { return dialog->GetDlgItem(id)->IsWindowEnabled(); }
    static bool Visible(CWnd* dialog, int id) { return dialog->GetDlgItem(id)->IsWindowVisible(); }
    static int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }

    // The message text n with its %s and %d filled by the arguments.
    std::string Message(int number, const std::vector<std::string>& args = {}) {
        std::string text = m_messageTexts.GetText(number);
        for (const std::string& arg : args) {
            const size_t at = text.find('%');
            if (at == std::string::npos || at + 1 >= text.size())
                break;
            text.replace(at, 2, arg);
        }
        return text;
    }
    std::vector<std::string> TakeMessages() { return m_capture.TakeTexts(); }
    std::string DialogText(int number) { return m_dialogTexts.GetText(number); }

    MessageCapture m_capture;
};
