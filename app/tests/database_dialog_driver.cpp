#include "database_dialog_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "controls/orv_combo_box.h"
#include "controls/orv_list_box.h"

namespace database_dialogs {

std::string Picture(const std::string& name) {
    return (std::filesystem::path(ORV_APP_TEST_OUTPUT) / name).string();
}

void Command(CWnd* dialog, int id, int code) {
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

void Choose(CWnd* dialog, int id, const std::string& text) {
    auto* combo = static_cast<COrvComboBox*>(dialog->GetDlgItem(id));
    ASSERT_GE(combo->SelectString(text), 0) << text;
    Command(dialog, id, CBN_SELCHANGE);
}

void Pick(CWnd* dialog, int id, const std::string& text) {
    auto* list = static_cast<COrvListBox*>(dialog->GetDlgItem(id));
    for (int i = 0; i < list->GetCount(); ++i)
        list->SelectItem(i, FALSE, FALSE);
    list->SelectItemByText(text, TRUE, FALSE);
    int index = -1;
    ASSERT_TRUE(list->GetFirstSel(index)) << text;
    ASSERT_EQ(std::string(list->GetItemText(index)), text);
    Command(dialog, id, LBN_SELCHANGE);
}

std::vector<std::string> Items(CWnd* dialog, int id) {
    auto* list = static_cast<COrvListBox*>(dialog->GetDlgItem(id));
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts.push_back(list->GetItemText(i));
    return texts;
}

} // namespace database_dialogs
