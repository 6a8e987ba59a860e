// Environment options (33030) in the running program: a changed R-table
// folder makes every open project reload its R-tables, the same folder text
// reloads nothing, and a settings store that cannot be written keeps the
// sheet open with a message naming the setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/app_services.h"
#include "controls/control_text.h"
#include "document_fixture.h"
#include "options/env_opt_sheet.h"
#include "photometry/r_table.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "road/list_r_table.h"
#include "road_design/profile_quality_fig_page.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kEnvOptCommand = 33030;

std::string TableText(const std::string& name) {
    return "title\n" + name + "\n2\n0 1\n2\n0 180\n0.07\n10 20\n30 40\n";
}

class EnvOptCommand : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // The R-table row, as the Area and Road editions offer it.
        ChangeFlags([&](EditionFlags& f) { f.rTableFolderOption = 1; });
        for (const auto& [folder, table] : {std::pair{"first", "ALPHA"}, {"second", "BETA"}}) {
            fs::create_directory(m_files.Path() / folder);
            std::ofstream(m_files.Path() / folder / "r.rtb") << TableText(table);
        }
        m_app->Settings().SetString(RegRoot::PerMachine, "", "RTables",
                                    (m_files.Path() / "first").string());
    }
    // Runs the command; the step runs inside the sheet, which is
    // cancelled afterwards unless the step ended it.
    void RunCommand(const std::function<void(CEnvOptSheet&)>& step) {
        orv::testing::PostTask([step] {
            auto* sheet = dynamic_cast<CEnvOptSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            orv::testing::ActivateWindow(sheet);
            step(*sheet);
            if (orv::testing::ModalWindow() == sheet)
                sheet->EndDialog(IDCANCEL);
        });
        orv::testing::SendCommand(kEnvOptCommand);
    }
    static void SetRTables(CEnvOptSheet& sheet, const std::string& folder) {
        sheet.GetActivePage()
            ->GetDlgItem(CEnvOptDirPage::kEditIds[CEnvOptDirPage::kRTables])
            ->SetWindowText(folder.c_str());
    }
    static std::string FirstTable(COrvaliteDocument* doc) {
        const CListRTable& tables = doc->GetProject()->GetRTables();
        return tables.GetCount() > 0 ? tables.GetAt(0)->GetName() : std::string();
    }
};

TEST_F(EnvOptCommand, ChangedRTableFolderReloadsEveryOpenProject) {
    COrvaliteDocument* first = NewDocument();
    COrvaliteDocument* second = NewDocument();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(FirstTable(first), "ALPHA");
    // The same folder text: nothing is reloaded, so a table nothing uses stays.
    auto* extra = new CRTable;
    extra->SetName("EXTRA");
    first->GetProject()->GetRTables().Add(extra);
    RunCommand([](CEnvOptSheet& sheet) { orv::testing::Click(sheet.GetDlgItem(IDOK)); });
    EXPECT_EQ(first->GetProject()->GetRTables().GetCount(), 2);
    // Another folder: both projects drop what nothing uses and load it.
    const std::string folder = (m_files.Path() / "second").string();
    RunCommand([&](CEnvOptSheet& sheet) {
        SetRTables(sheet, folder);
        orv::testing::Click(sheet.GetDlgItem(IDOK));
    });
    EXPECT_EQ(std::string(m_app->Settings().GetString(RegRoot::PerMachine, "", "RTables", "")),
              folder);
    for (COrvaliteDocument* doc : {first, second}) {
        EXPECT_EQ(doc->GetProject()->GetRTables().GetCount(), 1);
        EXPECT_EQ(FirstTable(doc), "BETA");
    }
}

// The requirement row shows the folder the requirement dialogs start in:
// the shipped one while the user has named none. Kept as shown, it stays
// unnamed; another folder is stored and the dialogs start there.
TEST_F(EnvOptCommand, TheRequirementRowShowsTheShippedFolderUntilAnotherIsNamed) {
    ChangeFlags([&](EditionFlags& f) { f.requirementFolderOption = 1; });
    const fs::path data = m_files.Path() / "data";
    fs::create_directories(data / "requirements");
    m_app->SetDataFolder(data);
    const std::string shipped = (data / "requirements").string();
    const auto requirementEdit = [](CEnvOptSheet& sheet) {
        return sheet.GetActivePage()->GetDlgItem(
            CEnvOptDirPage::kEditIds[CEnvOptDirPage::kRequirements]);
    };
    const auto stored = [this] {
        return std::string(m_app->Settings().GetString(RegRoot::PerMachine, "", "Requirement", ""));
    };
    const auto dialogsStartIn = [this] {
        return RequirementFilesOf(m_app->Edition(), m_app->Settings(), m_app->DataFolder())
            .initialFolder;
    };
    ASSERT_EQ(dialogsStartIn(), shipped);

    std::string shown;
    RunCommand([&](CEnvOptSheet& sheet) {
        shown = requirementEdit(sheet)->GetWindowText();
        orv::testing::Click(sheet.GetDlgItem(IDOK));
    });
    EXPECT_EQ(shown, shipped);
    EXPECT_EQ(stored(), "") << "the shipped folder stays unnamed";
    EXPECT_EQ(dialogsStartIn(), shipped);

    const std::string own = (m_files.Path() / "first").string();
    RunCommand([&](CEnvOptSheet& sheet) {
        requirementEdit(sheet)->SetWindowText(own.c_str());
        orv::testing::Click(sheet.GetDlgItem(IDOK));
    });
    EXPECT_EQ(stored(), own);
    EXPECT_EQ(dialogsStartIn(), own);
    RunCommand([&](CEnvOptSheet& sheet) { shown = requirementEdit(sheet)->GetWindowText(); });
    EXPECT_EQ(shown, own);
}

TEST_F(EnvOptCommand, UnwritableSettingsKeepTheSheetOpen) {
    // The store's folder becomes a file: nothing can be written, for root
    // too.
    const fs::path store = m_config.Path() / "orvalite";
    fs::remove_all(store);
    std::ofstream(store) << "not a folder";
    m_app->Preferences().Defaults()->envOpt.confirmations = 1;
    bool stayed = false;
    Answerer::Reset();
    Answerer::Press(IDOK);
    RunCommand([&](CEnvOptSheet& sheet) {
        sheet.SetActivePage(2);
        static_cast<CButton*>(sheet.GetActivePage()->GetDlgItem(CEnvOptGeneralPage::kConfirmId))
            ->SetCheck(0);
        orv::testing::Click(sheet.GetDlgItem(IDOK));
        stayed = orv::testing::ModalWindow() == &sheet;
    });
    fs::remove(store);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("Project"), std::string::npos);
    EXPECT_EQ(m_app->Preferences().Defaults()->envOpt.confirmations, 1);
}

} // namespace
