// Test helper for the control library's windows: the test templates, a
// dialog text table and a message table whose texts name their number and
// arguments ("252 0.00 0.95"), messages captured, and the focus.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "controls/control_text.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/temp_folder.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/ui_driver.h"

// Dialog texts of the tests.
inline constexpr int kCaptionText = 100;
inline constexpr int kNameText = 101;
inline constexpr int kAmpersandText = 102;
inline constexpr int kBlockText = 110;
inline constexpr int kPolarText = 111;
inline constexpr int kLineText = 112;
inline constexpr int kGeneralText = 120;
inline constexpr int kDetailsText = 121;
inline constexpr int kSheetText = 122;

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool added = [] {
            AddResourceFolder(ORV_CONTROLS_TEST_DATA);
            return true;
        }();
        (void)added;
        m_folder.Write("T_UK.DLG", "100 \"Luminaire\"\n"
                                   "101 \"&Name:\"\n"
                                   "102 \"Size && place\"\n"
                                   "110 \"&Block\"\n"
                                   "111 \"&Polar\"\n"
                                   "112 \"&Line\"\n"
                                   "120 \"General\"\n"
                                   "121 \"Details\"\n"
                                   "122 \"Room\"\n");
        std::string messages;
        for (const char* line :
             {"250 \"250 %d\"", "251 \"251\"", "252 \"252 %s %s\"", "253 \"253 %s %s\"",
              "254 \"254 %s %s\"", "255 \"255 %s %s\"", "256 \"256 %s\"", "257 \"257 %s\"",
              "258 \"258 %s\"", "259 \"259 %s\"", "261 \"261\"", "262 \"262 %d\"", "292 \"292 %s\"",
              "300 \"300 %d\"", "303 \"303 %d\"", "312 \"312 %d\"", "315 \"315\"", "327 \"327\""})
            messages += std::string(line) + "\n";
        m_folder.Write("T_UK.ERR", messages);
        ASSERT_TRUE(m_dialogTexts.Load(m_folder.Path(), "T_UK.DLG"));
        ASSERT_TRUE(m_messageTexts.Load(m_folder.Path(), "T_UK.ERR"));
        SetControlTextTable(&m_dialogTexts);
        SetMessageTextTable(&m_messageTexts);
    }
    void TearDown() override {
        SetControlTextTable(nullptr);
        SetMessageTextTable(nullptr);
    }

    // The texts of the messages shown so far, and forget them.
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> texts;
        for (const CapturedBox& box : m_messages.boxes)
            texts.push_back(box.text);
        m_messages.boxes.clear();
        return texts;
    }

    // Creates the dialog of the template modeless, shows it and waits until it is active.
    static void ShowActive(CDialog& dialog, UINT templateId) {
        ASSERT_TRUE(dialog.Create(templateId));
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
    }

    static int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }

    TempFolder m_folder;
    CStringTable m_dialogTexts;
    CStringTable m_messageTexts;
    MessageCapture m_messages;
};
