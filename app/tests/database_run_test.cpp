// Adding luminaire types from the luminaire database shipped with the
// program, as a new user does it: fresh settings, the office sample open,
// Add from Database finds the shipped database without asking, the
// application-area dialog offers its areas and opens the add-one-product
// dialog, whose product (with its picture) becomes a luminaire type of the
// project; a luminaire of that type is placed and the project computed
// again. With multiple selection the add-many-products dialog adds three
// products at once. The dialogs are written as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/calc_controller.h"
#include "app/document_commands.h"
#include "app/orvalite_product_selector.h"
#include "app/shipped_database.h"
#include "calc/calculation.h"
#include "database_dialog_driver.h"
#include "document_fixture.h"
#include "edit_room_lum/individual_lums_sheet.h"
#include "edit_room_lum/lum_page.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "selection/add_luminaire_database_multi_dlg.h"
#include "selection/add_luminaire_database_single_dlg.h"
#include "selection/product_selector.h"
#include "selection/select_application_area_dlg.h"

namespace {

using A = CVexSelectApplicationAreaDialog;
using S = CVexAddLuminaireDatabaseSingleDlg;
using M = CVexAddLuminaireDatabaseMultiDlg;
constexpr UINT kIndividualLumsCommand = 33009;
using namespace database_dialogs;

// Opens the sample through the command line, as if the program had been started with the file, and
// then finds the document in the template's list.
class DatabaseRunFromSample : public DocumentFixture {
protected:
    std::vector<std::string> CommandLine() const override {
        return {"orvalite", ORV_SAMPLES_DIR "/office.OVI"};
    }
    void SetUp() override {
        DocumentFixture::SetUp();
        // Keeps the last document of the matching class, which is the sample as long as it is the
        // one document open.
        for (POSITION pos = Template()->GetFirstDocPosition(); pos;)
            if (auto* doc = dynamic_cast<COrvaliteDocument*>(Template()->GetNextDoc(pos)))
                m_doc = doc;
        ASSERT_NE(m_doc, nullptr);
    }
    CProjData& Project() { return *m_doc->GetProject(); }
    // Names in project order; the test relies on new types being appended at the end.
    std::vector<std::string> TypeNames() {
        std::vector<std::string> names;
        for (int16_t i = 0; i < Project().GetLumTypes().GetCount(); ++i)
            names.push_back(Project().GetLumTypes().GetAt(i)->GetName());
        return names;
    }
    float FirstAverage() { return Project().GetCalcs().GetAt(0)->GetAverage(); }
    // Done means that the controller returned 1. The validity of each calculation is checked apart
    // from that, with EXPECT, so one stale result is reported without hiding the others.
    bool Compute() {
        const bool done = m_doc->GetCalcController().ComputeAllCalcs(m_app->m_pMainWnd) == 1;
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
            EXPECT_TRUE(Project().GetCalcs().GetAt(i)->GetResultsValid());
        return done;
    }

    COrvaliteDocument* m_doc = nullptr;
};

// One long run whose stages build on each other: the type added first is the one placed, and the
// list of names after it is the base for counting the three added last.
TEST_F(DatabaseRunFromSample, AddOneProductPlaceItAndAddThreeAtOnce) {
    ASSERT_EQ(m_app->Settings().GetString(RegRoot::PerMachine, "", "Database", ""), "")
        << "fresh settings";
    // Must come before the first database command. It moves the data folder, so the lookup on the
    // next line finds the copy and not the original.
    UseOwnShippedDatabase(*m_app, m_files.Path() / "program");
    const std::filesystem::path shipped = FindShippedDatabase(m_app->DataFolder());
    ASSERT_FALSE(shipped.empty()) << "the shipped database in the data folder";
    ASSERT_TRUE(Compute());
    // Taken after a fresh computation, so the later comparison does not rest on results stored in
    // the sample file.
    const float before = FirstAverage();
    const std::vector<std::string> sampleTypes = TypeNames();

    // Add from Database: the area dialog opens the add-one dialog for all
    // of its areas at once.
    AddOneRun run;
    // Posted first, because the command below stays in its modal dialogs until the posted steps
    // have closed them.
    PostAddOne({"Orva Disc", "Disc 150", "Opal", "1 x LED 2000"}, "database", run);
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdAddTypesFromDatabase, CN_COMMAND, nullptr));
    EXPECT_TRUE(BoxTexts().empty()) << "no question, no message";
    // Compares the files themselves, so a different spelling of the same path passes.
    EXPECT_TRUE(std::filesystem::equivalent(run.path, shipped)) << run.path;
    // The whole list is compared, so both a missing area and a changed order fail here.
    EXPECT_EQ(run.areas, (std::vector<std::string>{"Architectural lighting", "Floodlighting",
                                                   "Industrial lighting", "Interior lighting",
                                                   "Residential lighting", "Special lighting",
                                                   "Street lighting", "Tunnel lighting"}));
    EXPECT_TRUE(run.pictureShown);
    ASSERT_FALSE(run.added.empty());
    std::vector<std::string> expected = sampleTypes;
    expected.push_back(run.added);
    ASSERT_EQ(TypeNames(), expected);
    // The new type is the last one, as the comparison of the names has just shown.
    CLumType* type = Project().GetLumTypes().GetAt(Project().GetLumTypes().GetCount() - 1);
    EXPECT_EQ(type->GetLumDat()->GetHousingName(), "Disc 150");
    EXPECT_GT(type->GetLumDat()->GetBlobSize(), 0) << "the picture comes along";
    EXPECT_TRUE(m_doc->IsModified());

    // A luminaire of the new type, placed through Individual Luminaires.
    const int16_t lums = Project().GetLums().GetCount();
    // The type pointer is captured by value and serves as the key: the list entries carry their
    // type as item data, so the entry is found without relying on its name.
    orv::testing::PostTask([type] {
        auto* sheet = dynamic_cast<CIndividualLumsSheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr);
        orv::testing::ActivateWindow(sheet);
        CLumPage& page = sheet->GetLumPage();
        // Clears what the page selected on opening, leaving the database type as the single
        // selection when New is pressed.
        for (int i = 0; i < page.TypesList().GetCount(); ++i)
            page.TypesList().SelectItem(i, FALSE, FALSE);
        EXPECT_GE(page.TypesList().SelectItemByData(reinterpret_cast<DWORD_PTR>(type), TRUE, FALSE),
                  0);
        orv::testing::Click(page.GetDlgItem(CLumPage::kNewButton));
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        // If OK did not close the sheet, it is ended here; otherwise the command would never
        // return and the test would hang instead of failing.
        if (orv::testing::ModalWindow() == sheet)
            sheet->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kIndividualLumsCommand, CN_COMMAND, nullptr));
    ASSERT_EQ(Project().GetLums().GetCount(), lums + 1);
    int ofType = 0;
    // Counts over all luminaires and expects exactly 1: the type has just come into the project,
    // so no earlier luminaire can have it, and a count of 0 would mean that New took another type.
    for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i)
        ofType += Project().GetLums().GetAt(i)->GetLumType() == type ? 1 : 0;
    EXPECT_EQ(ofType, 1) << "the new luminaire is of the database's type";
    // The placed luminaire shows up in the average after a new computation, so this has to run
    // before the comparison.
    ASSERT_TRUE(Compute());
    EXPECT_GT(FirstAverage(), before) << "the new luminaire adds light";

    // Add many: the three products of one family and gear in one go.
    m_app->GetProductSelector()->SetMultipleSelection(true);
    std::vector<std::string> selected;
    // Capturing by reference works because the command below runs the task before it returns,
    // while the locals are still alive.
    orv::testing::PostTask([&] {
        auto* many = dynamic_cast<M*>(orv::testing::ModalWindow());
        ASSERT_NE(many, nullptr) << "the add-many-products dialog";
        orv::testing::ActivateWindow(many);
        Choose(many, M::kFamilyName, "Orva Flood");
        // Choosing the family is the single step here; the dialog is expected to list that
        // family's products as selected by itself, and Add takes them all.
        selected = Items(many, M::kSelected);
        EXPECT_TRUE(orv::testing::SaveWindowImage(many, Picture("database_add_many.png")));
        Command(many, M::kAdd);
        many->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdAddTypesFromDatabase, CN_COMMAND, nullptr));
    // Switched back before the checks, since the ASSERT on the count may leave the test early.
    m_app->GetProductSelector()->SetMultipleSelection(false);
    EXPECT_EQ(selected.size(), 3u);
    EXPECT_TRUE(BoxTexts().empty());
    const std::vector<std::string> names = TypeNames();
    ASSERT_EQ(names.size(), expected.size() + 3);
    // Starts behind the known names: with 4 names expected before, the new types would be at
    // indexes 4, 5 and 6.
    for (std::size_t i = expected.size(); i < names.size(); ++i) {
        const CLumDat* data = Project().GetLumTypes().GetAt(static_cast<int16_t>(i))->GetLumDat();
        EXPECT_EQ(data->GetHousingName(), "Flood 500") << names[i];
        // The flux shows that the photometric data came along with the name and housing.
        EXPECT_GT(data->GetLuminaireFlux(), 10000.0f) << names[i];
    }
}

} // namespace
