// Test helper: the option sheets run modally with the program's texts, a
// step running inside the sheet, message boxes captured, and the controls
// driven as a user does.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/tests/message_capture.h"
#include "controls/tests/text_tables_fixture.h"
#include "platform/button.h"
#include "platform/command_ids.h"
#include "platform/edit.h"
#include "platform/property_sheet.h"
#include "platform/testing/ui_driver.h"

class OptionsFixture : public TextTablesFixture {
protected:
    // Runs the sheet; the step runs inside it, and the sheet is cancelled
    // afterwards unless the step ended it.
    static int RunSheet(CPropertySheet& sheet, const std::function<void()>& step) {
        bool ended = false;
        orv::testing::PostTask([&sheet, &ended, step] {
            orv::testing::ActivateWindow(&sheet);
            orv::testing::ProcessEvents();
            step();
            if (sheet.GetSafeHwnd() && sheet.IsWindowVisible() && !ended)
                sheet.EndDialog(IDCANCEL);
        });
        return sheet.DoModal();
    }

    // Types the text over the edit's contents.
    static void Type(CWnd* page, int id, const std::string& text) {
        orv::testing::TypeOver(page->GetDlgItem(id), text);
    }
    static std::string Text(CWnd* page, int id) {
        return std::string(page->GetDlgItem(id)->GetWindowText());
    }
    // Near the left end, where radio buttons and check boxes have their box.
    static void Click(CWnd* page, int id) { orv::testing::ClickBox(page->GetDlgItem(id)); }
    static bool Checked(CWnd* page, int id) {
        return static_cast<CButton*>(page->GetDlgItem(id))->GetCheck() != 0;
    }
    static bool Shown(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowVisible() != 0; }
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool ReadOnly(CWnd* page, int id) {
        return (page->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0;
    }
    static int FocusId() {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }
    static void PressOK(CPropertySheet& sheet) { orv::testing::Click(sheet.GetDlgItem(IDOK)); }

    std::string Message(int number) { return m_messageTexts.GetText(number); }
    static std::string PicturePath(const std::string& name) {
        const std::string folder = ORV_OPTIONS_TEST_OUTPUT;
        std::filesystem::create_directories(folder);
        return folder + "/" + name;
    }

    MessageCapture m_capture;
};
