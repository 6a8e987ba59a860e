// The Road program on its sample with fresh settings, as a new user starts
// a design to a lighting class: Road Profile, Requirements, Open shows the
// folder of the shipped classes without asking for one, and the class chosen
// there fills the page and, on OK, the project's road profile. The page is
// written as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/document_commands.h"
#include "app/edition_flags.h"
#include "database_dialog_driver.h"
#include "document_fixture.h"
#include "platform/data_folder.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_design/profile_quality_fig_page.h"
#include "road_design/profile_sheet.h"

namespace {

namespace fs = std::filesystem;
using Q = CProfileQualityFigPage;

class RequirementClassesRun : public DocumentFixture {
protected:
    int32_t Edition() const override { return kEditionRoad; }
    std::vector<std::string> CommandLine() const override {
        return {ORV_ROAD_EXE, ORV_SAMPLES_DIR "/road.OVR"};
    }
    void SetUp() override {
        DocumentFixture::SetUp();
        for (POSITION pos = Template()->GetFirstDocPosition(); pos;)
            if (auto* doc = dynamic_cast<COrvaliteDocument*>(Template()->GetNextDoc(pos)))
                m_doc = doc;
        ASSERT_NE(m_doc, nullptr);
    }

    COrvaliteDocument* m_doc = nullptr;
};

TEST_F(RequirementClassesRun, OpenStartsInTheShippedClassesAndTheChosenOneIsTaken) {
    ASSERT_EQ(m_app->Settings().GetString(RegRoot::PerMachine, "", "Requirement", ""), "")
        << "fresh settings";
    const fs::path classes = DataPath(DataKind::Requirements, m_app->DataFolder());
    ASSERT_TRUE(fs::exists(classes / "M4.rrf")) << classes;
    std::string shownFolder, name;
    float luminance = 0.0f, ti = 0.0f;
    orv::testing::PostTask([&] {
        auto* sheet = dynamic_cast<CProfileSheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr) << "the profile sheet";
        orv::testing::ActivateWindow(sheet);
        ASSERT_TRUE(sheet->SetActivePage(1));
        Q& page = sheet->GetRequirementsPage();
        Answerer::Choose((classes / "M4.rrf").string());
        orv::testing::Click(page.GetDlgItem(Q::kOpenButton));
        for (const AnswererQuestion& q : Answerer::Questions())
            if (q.kind == "open file dialog")
                shownFolder = q.text;
        name = page.GetDlgItem(Q::kNameEdit)->GetWindowText();
        // Row r shows entry r - 1; the sample judges with one level.
        luminance = page.GetGrid().GetCellFloat(Q::kColLevel1, kReqLuminance + kStatAverage + 1);
        ti = page.GetGrid().GetCellFloat(Q::kColLevel1, kReqTI + 1);
        EXPECT_TRUE(orv::testing::SaveWindowImage(
            sheet, database_dialogs::Picture("requirement_class_m4.png")));
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        if (orv::testing::ModalWindow() == sheet)
            sheet->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdProfile, CN_COMMAND, nullptr));
    EXPECT_TRUE(fs::equivalent(fs::path(shownFolder), classes)) << shownFolder;
    EXPECT_EQ(name, "M4 (EN 13201-2:2015)");
    EXPECT_FLOAT_EQ(luminance, 0.75f);
    EXPECT_FLOAT_EQ(ti, 15.0f);
    const CRequirementSet& taken = m_doc->GetProject()->GetRoadProfile().GetRequirementSet();
    EXPECT_EQ(taken.GetName(), "M4 (EN 13201-2:2015)");
    EXPECT_FLOAT_EQ(taken.GetEntry(kReqLuminance + kStatAverage).level1, 0.75f);
    EXPECT_FLOAT_EQ(taken.GetEntry(kReqEachObserver).level1, 0.6f);
    EXPECT_EQ(taken.GetEntry(kReqSurroundRatioRight).check, 1);
    EXPECT_TRUE(m_doc->IsModified());
}

} // namespace
