// The report setup commands: the document's Report Setup (33031) runs the
// sheet on the project, marks the document modified after OK and loads the
// report texts again when the language changed; the main frame's Report
// Setup Defaults (33027) runs it on the defaults and saves them after OK;
// and what the sheet takes of each edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/document_commands.h"
#include "app/edition.h"
#include "app/main_frame.h"
#include "app/report_setup.h"
#include "command_fixture.h"
#include "model/rep_layout.h"
#include "project/def_settings.h"
#include "report/rep_contents_page.h"
#include "report/rep_layout_page.h"
#include "report/rep_setup_sheet.h"

using orv::testing::PostTask;

namespace {

// The open sheet, active; null (with a failure) without one.
CRepSetupSheet* OpenSheet() {
    auto* sheet = dynamic_cast<CRepSetupSheet*>(orv::testing::ModalWindow());
    EXPECT_NE(sheet, nullptr);
    if (sheet)
        orv::testing::ActivateWindow(sheet);
    return sheet;
}

// Ends the sheet with Cancel when the step left it open.
void CloseIfOpen(CRepSetupSheet* sheet) {
    if (sheet && orv::testing::ModalWindow() == sheet)
        sheet->EndDialog(IDCANCEL);
}

// A double click on the entry of that code (a click first, as a user's).
void DoubleClickEntry(COrvListBox& list, int code) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (static_cast<int>(list.GetItemData(i)) != code)
            continue;
        list.SetTopIndex(i);
        CRect rect;
        list.GetItemRect(i, &rect);
        const int y = (rect.top + rect.bottom) / 2;
        orv::testing::MouseButtonAt(&list, rect.left + 4, y, false, false);
        orv::testing::MouseButtonAt(&list, rect.left + 4, y, false, true);
    }
}

class ReportSetupCommand : public CommandFixture {};

TEST_F(ReportSetupCommand, OkMarksTheDocumentModifiedWithoutUpdatingTheViews) {
    CRepLayout& layout = Project().GetRepLayout();
    layout.SetSummary(0);
    PostTask([] {
        CRepSetupSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(std::string(sheet->GetWindowText()), GetControlText(kReportSetupCaption));
        EXPECT_TRUE(sheet->IsProjectVariant());
        DoubleClickEntry(sheet->GetContentsPage().ExcludedList(), 11);
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        CloseIfOpen(sheet);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdReportSetup, CN_COMMAND, nullptr));
    EXPECT_EQ(layout.GetSummary(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(ReportSetupCommand, CancelLeavesTheDocumentAlone) {
    CRepLayout& layout = Project().GetRepLayout();
    const CRepLayout before = layout;
    PostTask([] {
        CRepSetupSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        DoubleClickEntry(sheet->GetContentsPage().IncludedList(), 1);
        orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
        CloseIfOpen(sheet);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdReportSetup, CN_COMMAND, nullptr));
    EXPECT_TRUE(layout.IsEqual(before));
    EXPECT_FALSE(m_doc->IsModified());
}

// A program folder with the English report texts under two names: the
// language chosen on the layout page is loaded after OK.
TEST_F(ReportSetupCommand, AChangedLanguageLoadsTheReportTextsAgain) {
    TempFolder program;
    const std::filesystem::path english = m_app->DataFolder() / "OVI_UK.RPT";
    ASSERT_TRUE(std::filesystem::exists(english));
    std::filesystem::copy_file(english, program.Path() / "OVI_UK.RPT");
    std::filesystem::copy_file(english, program.Path() / "OVI_DE.RPT");
    m_app->SetDataFolder(program.Path());
    m_doc->LoadReportTexts();
    ASSERT_EQ(m_app->TextTables().GetReportLanguage(), "UK");
    for (const char* chosen : {"UK", "DE"}) {
        const CStringTable* before = m_app->TextTables().RptTextTable();
        PostTask([chosen] {
            CRepSetupSheet* sheet = OpenSheet();
            ASSERT_NE(sheet, nullptr);
            ASSERT_TRUE(sheet->SetActivePage(1));
            COrvComboBox& languages = sheet->GetLayoutPage().LanguageCombo();
            EXPECT_EQ(languages.GetCount(), 2);
            EXPECT_GE(languages.SelectString(chosen), 0);
            orv::testing::Click(sheet->GetDlgItem(IDOK));
            CloseIfOpen(sheet);
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(kCmdReportSetup, CN_COMMAND, nullptr));
        EXPECT_EQ(Project().GetRepLayout().GetLanguage(), chosen);
        EXPECT_EQ(m_app->TextTables().GetReportLanguage(), chosen);
        // The same language keeps the loaded table; another one replaces it.
        EXPECT_EQ(m_app->TextTables().RptTextTable() == before, std::string(chosen) == "UK")
            << chosen;
    }
}

TEST_F(ReportSetupCommand, EditionOfferFollowsTheEditionFlags) {
    struct Case {
        int32_t edition;
        std::vector<int> offered;
        bool imax, obtrusive;
    };
    const Case cases[] = {
        {kEditionIndoor, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14}, false, false},
        {kEditionArea, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14}, false, true},
        {kEditionRoad, {1, 2, 3, 4, 8, 10, 11, 12}, true, false},
    };
    for (const Case& c : cases) {
        const RepSetupEdition offer =
            RepSetupEditionOf(CEdition(c.edition, ""), m_app->DataFolder());
        std::vector<int> offered;
        for (int code = 1; code <= kRepComponentCount; ++code)
            if (offer.components[static_cast<size_t>(code)])
                offered.push_back(code);
        EXPECT_EQ(offered, c.offered) << c.edition;
        EXPECT_EQ(offer.imaxGroup, c.imax) << c.edition;
        EXPECT_EQ(offer.obtrusiveLightGroup, c.obtrusive) << c.edition;
        EXPECT_EQ(offer.programFolder, m_app->DataFolder());
    }
}

} // namespace
