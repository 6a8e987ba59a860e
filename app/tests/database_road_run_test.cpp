// The Road program takes a road lantern from the luminaire database shipped
// with it, as a new user does: fresh settings, the road sample open, Add
// from Database finds the shipped database without asking, the
// application-area dialog offers the street lighting area and opens the
// add-one-product dialog, whose road lantern (with its picture) becomes a
// luminaire type of the project. In the schemes editor the current scheme
// takes the new type, is computed again with it, and on OK the road's
// luminaires are made anew of that type; the road results change. The
// dialogs are written as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/edition_flags.h"
#include "app/shipped_database.h"
#include "database_dialog_driver.h"
#include "document_fixture.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "road/road_scheme.h"
#include "road_design/road_layer.h"
#include "road_design/schemes_editor_dlg.h"
#include "selection/add_luminaire_database_single_dlg.h"
#include "selection/select_application_area_dlg.h"

namespace {

using A = CVexSelectApplicationAreaDialog;
using S = CVexAddLuminaireDatabaseSingleDlg;
using namespace database_dialogs;

class DatabaseRoadRun : public DocumentFixture {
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
    CProjData& Project() { return *m_doc->GetProject(); }
    std::vector<std::string> TypeNames() {
        std::vector<std::string> names;
        for (int16_t i = 0; i < Project().GetLumTypes().GetCount(); ++i)
            names.push_back(Project().GetLumTypes().GetAt(i)->GetName());
        return names;
    }
    static float Luminance(const CRoadScheme& scheme) {
        return scheme.GetLuminanceResults()[kStatAverage];
    }

    COrvaliteDocument* m_doc = nullptr;
};

TEST_F(DatabaseRoadRun, ARoadLanternFromTheDatabaseLightsTheRoad) {
    ASSERT_EQ(m_app->Edition().Code(), "OVR");
    ASSERT_EQ(m_app->Settings().GetString(RegRoot::PerMachine, "", "Database", ""), "")
        << "fresh settings";
    UseOwnShippedDatabase(*m_app, m_files.Path() / "program");
    const std::filesystem::path shipped = FindShippedDatabase(m_app->DataFolder());
    ASSERT_FALSE(shipped.empty()) << "the shipped database in the data folder";
    CRoadScheme* scheme = Project().GetCurrentRoadScheme();
    ASSERT_NE(scheme, nullptr) << "the sample's current scheme";
    CLumType* sampleType = scheme->GetLumType();
    ASSERT_NE(sampleType, nullptr);
    ASSERT_EQ(
        m_doc->GetRoadLayer().ComputeScheme(*scheme, Project().GetRoadProfile(), m_app->m_pMainWnd),
        1);
    const float before = Luminance(*scheme);
    ASSERT_GT(before, 0.0f);
    const std::vector<std::string> sampleTypes = TypeNames();

    // Add from Database: the area dialog opens the add-one dialog, where
    // the road lantern is chosen.
    AddOneRun run;
    PostAddOne({"Orva Road", "Road 600", "Type II", "1 x LED 4800"}, "database_road", run);
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdAddTypesFromDatabase, CN_COMMAND, nullptr));
    EXPECT_TRUE(BoxTexts().empty()) << "no question, no message";
    EXPECT_TRUE(std::filesystem::equivalent(run.path, shipped)) << run.path;
    EXPECT_NE(std::find(run.areas.begin(), run.areas.end(), "Street lighting"), run.areas.end());
    EXPECT_TRUE(run.pictureShown);
    ASSERT_FALSE(run.added.empty());
    std::vector<std::string> expected = sampleTypes;
    expected.push_back(run.added);
    ASSERT_EQ(TypeNames(), expected);
    CLumType* lantern = Project().GetLumTypes().GetAt(Project().GetLumTypes().GetCount() - 1);
    EXPECT_EQ(lantern->GetLumDat()->GetHousingName(), "Road 600");
    EXPECT_GT(lantern->GetLumDat()->GetBlobSize(), 0) << "the picture comes along";

    // The schemes editor: the current scheme takes the lantern, is computed
    // with it, and OK keeps it.
    std::string offered, computedFigure;
    orv::testing::PostTask([&] {
        auto* editor = dynamic_cast<CSchemesEditorDlg*>(orv::testing::ModalWindow());
        ASSERT_NE(editor, nullptr) << "the schemes editor";
        orv::testing::ActivateWindow(editor);
        CSchemesSpreadSheet& grid = editor->GetGrid();
        const int col = kSchemeFirstCol + grid.GetCurrentScheme();
        const int item = grid.FindCellComboItem(col, kSchemeRowLumType, run.added.c_str());
        EXPECT_GE(item, 0) << "the new type is offered";
        grid.SetCellComboText(col, kSchemeRowLumType, run.added.c_str());
        grid.SetCellComboIndex(col, kSchemeRowLumType, item);
        grid.Notify(kSheetNotifyChange, col, kSchemeRowLumType);
        offered = grid.GetCellComboText(col, kSchemeRowLumType);
        EXPECT_FALSE(grid.GetCellCheck(col, kSchemeRowComputed)) << "a new type clears results";
        grid.SelectBlock(col, -1, col, -1);
        Command(editor, CSchemesEditorDlg::kComputeButton);
        computedFigure = grid.GetCellText(col, kSchemeRowFirstFigure);
        EXPECT_TRUE(grid.GetCellCheck(col, kSchemeRowComputed));
        EXPECT_TRUE(orv::testing::SaveWindowImage(editor, Picture("database_road_schemes.png")));
        Command(editor, IDOK);
        if (orv::testing::ModalWindow() == editor)
            editor->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdSchemes, CN_COMMAND, nullptr));
    EXPECT_EQ(offered, run.added);
    EXPECT_FALSE(computedFigure.empty()) << "the editor shows the new results";
    EXPECT_TRUE(BoxTexts().empty());

    scheme = Project().GetCurrentRoadScheme();
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->GetLumType(), lantern);
    EXPECT_EQ(scheme->GetComputed(), 1);
    EXPECT_GT(Luminance(*scheme), 0.0f);
    EXPECT_NE(Luminance(*scheme), before) << "the road results change with the lantern";
    // The road's luminaires, made anew, are lanterns.
    ASSERT_GT(Project().GetLums().GetCount(), 0);
    for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i)
        EXPECT_EQ(Project().GetLums().GetAt(i)->GetLumType(), lantern) << i;
    EXPECT_TRUE(m_doc->IsModified());
}

} // namespace
