// The project luminaire types dialog through the Project Luminaires
// command: the states of an empty project, deleting a type in use and an
// unused one, the hints of changing a type's text or its light, adding from
// files through the real file dialog, and a picture of the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/proj_lum.h"
#include "command_fixture.h"
#include "controls/control_ops.h"
#include "controls/update_hints.h"
#include "edit_room_lum/lum_details_sheet.h"
#include "photometry/lum_type.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/answerer.h"
#include "platform/testing/ui_driver.h"
#include "road/road_scheme.h"

namespace {

namespace fs = std::filesystem;

// The description page's name and lamp flux edits of the details sheet.
constexpr int kSheetName = 7061;
constexpr int kSheetFlux = 7054;

class ProjLumCommand : public CommandFixture {
protected:
    void TearDown() override {
        Answerer::Reset();
        CommandFixture::TearDown();
    }
    CLumType* AddType(const std::string& name) {
        CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
        type->SetName(name);
        EXPECT_TRUE(Project().AddLumType(type));
        return type;
    }
    void Open(const std::function<void(CProjLum&)>& step) {
        Run<CProjLum>(kCmdProjectLums, step);
    }
    static int State(CProjLum& d, int id) { return GetControlWindowState(d.GetDlgItem(id)); }
    static std::vector<std::string> Entries(CProjLum& d) {
        std::vector<std::string> texts;
        for (int i = 0; i < d.List().GetCount(); ++i)
            texts.push_back(d.List().GetItemText(i));
        return texts;
    }
    // Changes the selected type in the details sheet: the edit set to the
    // text, then OK.
    static void ChangeInSheet(CProjLum& d, int edit, const char* text) {
        orv::testing::PostTask([edit, text] {
            auto* sheet = dynamic_cast<CLumDetailsSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            orv::testing::ActivateWindow(sheet);
            sheet->GetPage(0)->GetDlgItem(edit)->SetWindowText(text);
            orv::testing::Click(sheet->GetDlgItem(IDOK));
        });
        d.OnChange();
    }
};

TEST_F(ProjLumCommand, AnEmptyProjectOffersOnlyAdd) {
    EXPECT_TRUE(Enabled(kCmdProjectLums));
    Open([](CProjLum& d) {
        EXPECT_EQ(d.List().GetCount(), 0);
        for (int id : {CProjLum::kChangeId, CProjLum::kDeleteId, CProjLum::kDetailsId,
                       CProjLum::kReplaceId})
            EXPECT_EQ(State(d, id), kStateDisabled) << id;
        EXPECT_EQ(State(d, CProjLum::kAddId), kStateEnabled);
        EXPECT_EQ(d.GetDefaultButton(), CProjLum::kAddId);
    });
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(ProjLumCommand, ATypeInUseStaysAnUnusedOneGoesAfterTheQuestion) {
    CLumType* road = AddType("Road lantern");
    AddType("Spare");
    auto* scheme = new CRoadScheme;
    scheme->SetLumType(road);
    Project().GetRoadSchemes().Add(scheme);
    Open([this](CProjLum& d) {
        EXPECT_EQ(Entries(d), (std::vector<std::string>{"Road lantern", "Spare"}));
        EXPECT_EQ(d.GetDefaultButton(), CProjLum::kChangeId);
        EXPECT_EQ(State(d, CProjLum::kChangeId), kStateEnabled);
        EXPECT_EQ(State(d, CProjLum::kReplaceId), kStateDisabled) << "not offered yet";
        Answerer::Press(IDOK); // 28
        d.OnDelete();
        EXPECT_EQ(Answerer::PendingPresses(), 0u) << "message 28 shown";
        EXPECT_EQ(Project().GetLumTypes().GetCount(), 2);
        EXPECT_TRUE(m_view.hints.empty());

        d.List().SetCurSel(1);
        Answerer::Press(IDNO);
        d.OnDelete();
        EXPECT_EQ(Project().GetLumTypes().GetCount(), 2) << "No keeps it";
        Answerer::Press(IDYES);
        d.OnDelete();
        EXPECT_EQ(Answerer::PendingPresses(), 0u);
        EXPECT_EQ(Entries(d), std::vector<std::string>{"Road lantern"});
        EXPECT_EQ(d.List().GetCurSel(), 0) << "the last entry selected";
    });
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintRepaint});
}

TEST_F(ProjLumCommand, ChangingTheTextSendsHint4AndTheLightHint1First) {
    CLumType* type = AddType("Downlight");
    Open([](CProjLum& d) { ChangeInSheet(d, kSheetName, "Downlight 2"); });
    EXPECT_EQ(type->GetName(), "Downlight 2");
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintTypeChanged});
    EXPECT_TRUE(m_doc->IsModified());

    m_view.hints.clear();
    Open([](CProjLum& d) {
        ChangeInSheet(d, kSheetFlux, "2500");
        EXPECT_EQ(d.List().GetCurSel(), 0) << "the changed type selected again";
    });
    EXPECT_EQ(type->GetLumDat()->GetLampFlux(), 2500.0f);
    EXPECT_EQ(m_view.hints, (std::vector<LPARAM>{kHintLayout, kHintTypeChanged}));

    // Cancelling the sheet changes nothing.
    m_view.hints.clear();
    m_doc->SetModifiedFlag(FALSE);
    Open([](CProjLum& d) {
        orv::testing::PostTask([] {
            auto* sheet = dynamic_cast<CLumDetailsSheet*>(orv::testing::ModalWindow());
            ASSERT_NE(sheet, nullptr);
            sheet->EndDialog(IDCANCEL);
        });
        d.OnChange();
    });
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

TEST_F(ProjLumCommand, AddingFromAFileMarksTheDocumentAndSelectsTheNewType) {
    const fs::path folder = fs::temp_directory_path() / "orv_proj_lum_files";
    fs::create_directories(folder);
    fs::copy_file(fs::path(ORV_READER_FIXTURES) / "ldt_isym2_three_blocks.ldt",
                  folder / "lamp.ldt", fs::copy_options::overwrite_existing);
    m_app->SetRegString(RegRoot::PerMachine, "", "Zanphot", folder.string());
    Open([](CProjLum& d) {
        Answerer::Select({"lamp.ldt"});
        Answerer::Press(IDOK);
        Answerer::Press(IDCANCEL);
        d.OnAdd(CProjLum::kAddFromFile);
        Answerer::Reset();
        EXPECT_EQ(d.List().GetCount(), 1);
        EXPECT_EQ(d.List().GetCurSel(), 0);
        EXPECT_EQ(d.GetDefaultButton(), CProjLum::kChangeId);
        EXPECT_EQ(State(d, CProjLum::kChangeId), kStateEnabled);
        const std::string png = std::string(ORV_APP_TEST_OUTPUT) + "/proj_lum_dialog.png";
        EXPECT_TRUE(orv::testing::SaveWindowImage(&d, png));
    });
    fs::remove_all(folder);
    EXPECT_EQ(Project().GetLumTypes().GetCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintRepaint});
}

} // namespace
