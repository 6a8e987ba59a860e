/*
 * Plays the user in the modal luminaire database dialogs: it sets a control's state and then sends
 * the dialog the notification that a real click would have caused. Choose and Pick work in these
 * two steps and Command sends the message. PostAddOne strings them together into a task that has
 * to be posted before the command that opens the dialogs, since that command does not return until
 * they are closed. What the task sees goes into the caller's AddOneRun. UseOwnShippedDatabase
 * comes before all of this, while no dialog has opened the database yet.
 */
#include "database_dialog_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/orvalite_app.h"
#include "app/shipped_database.h"
#include "controls/orv_combo_box.h"
#include "controls/orv_list_box.h"
#include "platform/testing/ui_driver.h"
#include "selection/add_luminaire_database_single_dlg.h"
#include "selection/select_application_area_dlg.h"

namespace database_dialogs {

std::string Picture(const std::string& name) {
    return (std::filesystem::path(ORV_APP_TEST_OUTPUT) / name).string();
}

// SendMessage returns after the dialog has handled the notification, so callers can read the
// result on the next line. No control handle is passed along, just the id and the code.
void Command(CWnd* dialog, int id, int code) {
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// Selecting an entry from code sends no CBN_SELCHANGE, so it is sent by hand. A failed ASSERT
// leaves this function but not its caller, whose later steps still run.
void Choose(CWnd* dialog, int id, const std::string& text) {
    auto* combo = static_cast<COrvComboBox*>(dialog->GetDlgItem(id));
    ASSERT_GE(combo->SelectString(text), 0) << text;
    Command(dialog, id, CBN_SELCHANGE);
}

void Pick(CWnd* dialog, int id, const std::string& text) {
    auto* list = static_cast<COrvListBox*>(dialog->GetDlgItem(id));
    // Clears the old selection first, since a list with multiple selection would otherwise keep it
    // beside the new entry. The first selected index must then carry the wanted text.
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

std::filesystem::path UseOwnShippedDatabase(COrvaliteApp& app,
                                            const std::filesystem::path& folder) {
    // Looked up before SetDataFolder, because afterwards the search would start in the new folder.
    const std::filesystem::path original = FindShippedDatabase(app.DataFolder());
    EXPECT_FALSE(original.empty()) << "the shipped database in the data folder";
    std::filesystem::create_directories(folder / "luminaires");
    const std::filesystem::path copy = folder / "luminaires" / "orvalite.db";
    // copy_file throws when the target exists, so the folder must not hold a database already.
    std::filesystem::copy_file(original, copy);
    app.SetDataFolder(folder);
    return copy;
}

// The run is held by reference and filled later, so it must outlive the posted task; product and
// prefix are copied.
void PostAddOne(const Product& product, const std::string& prefix, AddOneRun& run) {
    using A = CVexSelectApplicationAreaDialog;
    using S = CVexAddLuminaireDatabaseSingleDlg;
    orv::testing::PostTask([product, prefix, &run] {
        // The add-one dialog is the innermost modal window, and the area dialog is reached as its
        // parent.
        auto* add = dynamic_cast<S*>(orv::testing::ModalWindow());
        ASSERT_NE(add, nullptr) << "the add-one-product dialog";
        if (auto* areaDialog = dynamic_cast<A*>(add->GetParent())) {
            run.path = areaDialog->GetDlgItem(A::kPath)->GetWindowText();
            run.areas = Items(areaDialog, A::kAreas);
            EXPECT_TRUE(orv::testing::SaveWindowImage(areaDialog, Picture(prefix + "_areas.png")));
        }
        orv::testing::ActivateWindow(add);
        Choose(add, S::kFamilyName, product.family);
        Pick(add, S::kHousings, product.housing);
        Pick(add, S::kDistributors, product.optic);
        Pick(add, S::kLamps, product.lamps);
        // Without a matching type nothing is read or added, and run.added stays empty, which the
        // tests check.
        if (add->GetLumType()) {
            run.pictureShown = add->GetPicture().HasImage();
            run.added = add->GetDlgItem(S::kReferenceName)->GetWindowText();
            EXPECT_TRUE(orv::testing::SaveWindowImage(add, Picture(prefix + "_add_one.png")));
            Command(add, S::kAdd);
        }
        // Reached with or without a type, so the waiting command can return.
        add->EndDialog(IDCANCEL);
    });
}

} // namespace database_dialogs
