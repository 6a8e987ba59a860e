// The environment options sheet, headless, on settings kept in a map: empty
// values, folders that cannot be entered, relative folders made absolute
// without changing the working folder, the rows per edition, a missing
// database file, the database browser's result, a setting that cannot be
// written, the general switches; a picture of the directories page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "options/env_opt_sheet.h"
#include "options/tests/options_fixture.h"
#include "platform/testing/reference_picture.h"
#include "project/def_settings.h"

using orv::testing::ProcessEvents;

namespace {

namespace fs = std::filesystem;
using Dir = CEnvOptDirPage;

// The first switch offers the row of the R-tables, the second the row of the requirements.
constexpr EnvOptEdition kIndoor = {false, false};
constexpr EnvOptEdition kArea = {true, false};
constexpr EnvOptEdition kRoad = {true, true};

// Reads come from m_settings and writes go to m_written, so a test sees exactly what OK wrote,
// apart from what was there before. m_refused names a setting whose write fails.
class EnvOptSheetTest : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        // Process id and test name keep tests that run at the same time out of each other's
        // folder. The text file serves as a path that exists but is no folder.
        m_folder = fs::temp_directory_path() /
                   ("env_opt_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder / "projects");
        std::ofstream(m_folder / "a_file.txt") << "x";
    }
    void TearDown() override {
        // The sheet holds a pointer to m_defaults and callbacks into this object, so it goes
        // before the fixture is taken down.
        m_sheet.reset();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
        OptionsFixture::TearDown();
    }
    EnvOptServices Services() {
        EnvOptServices services;
        // The callbacks capture this, not copies of the values, so a test can change an answer
        // while the sheet is open. A setting absent from the map reads as empty.
        services.readSetting = [this](const char* name) {
            const auto found = m_settings.find(name);
            return found == m_settings.end() ? CString() : found->second;
        };
        services.writeSetting = [this](const char* name, const CString& value) {
            if (m_refused == name)
                return false;
            m_written[name] = value;
            return true;
        };
        services.browseDatabase = [this](CString& path) {
            // Keeps the path the browser was opened with before the answer replaces it; an empty
            // answer stands for Cancel.
            m_browseStart = path;
            if (m_browseAnswer.empty())
                return false;
            path = m_browseAnswer;
            return true;
        };
        return services;
    }
    // Runs a fresh sheet and does the step while it is open. When OK is refused the sheet stays
    // open and the run ends with IDCANCEL, which is how the tests tell a refusal from a saved
    // sheet.
    int Run(const std::function<void()>& step, const EnvOptEdition& edition = kArea) {
        m_sheet = std::make_unique<CEnvOptSheet>(923, &m_defaults, edition, Services());
        return RunSheet(*m_sheet, step);
    }
    CPropertyPage* Show(int index) {
        // Page 0 holds the directories, 1 the database, 2 the general switches.
        m_sheet->SetActivePage(index);
        ProcessEvents();
        return m_sheet->GetActivePage();
    }

    fs::path m_folder;
    CDefSettings m_defaults;
    std::map<std::string, CString> m_settings;
    std::map<std::string, CString> m_written;
    std::string m_refused;
    CString m_browseAnswer;
    CString m_browseStart;
    std::unique_ptr<CEnvOptSheet> m_sheet;
};

TEST_F(EnvOptSheetTest, EmptyValuesPassAndAreWrittenEmpty) {
    const int result = Run([&] {
        Show(1);
        Show(2);
        PressOK(*m_sheet);
    });
    ASSERT_EQ(result, IDOK);
    // Comparing the whole map also shows that this edition writes no Requirement.
    const std::map<std::string, CString> expected = {
        {"Project", ""}, {"Zanphot", ""}, {"Vignette", ""}, {"RTables", ""}, {"Database", ""}};
    EXPECT_EQ(m_written, expected);
    EXPECT_TRUE(m_capture.boxes.empty());
}

TEST_F(EnvOptSheetTest, FoldersThatCannotBeEnteredAreRefused) {
    // Entering a folder to test it would move the whole process, so the working folder must come
    // out unchanged.
    const fs::path before = fs::current_path();
    struct Case {
        int row;
        std::string value;
    };
    const Case cases[] = {
        {Dir::kProject, (m_folder / "a_file.txt").string()},
        {Dir::kLuminaireFiles, (m_folder / "missing").string()},
        {Dir::kRTables, (m_folder / "a_file.txt").string()},
    };
    for (const Case& c : cases) {
        m_capture.boxes.clear();
        int focus = -1;
        const int result = Run([&] {
            CPropertyPage* page = Show(0);
            Type(page, Dir::kEditIds[static_cast<std::size_t>(c.row)], c.value);
            PressOK(*m_sheet);
            // The focus is read inside the step, while the sheet is still open, and after the
            // events that move it to the refused row.
            ProcessEvents();
            focus = FocusId();
        });
        EXPECT_EQ(result, IDCANCEL) << c.value;
        ASSERT_EQ(m_capture.boxes.size(), 1u) << c.value;
        EXPECT_EQ(m_capture.boxes[0].text, Message(Dir::kFolderMessage));
        EXPECT_EQ(focus, Dir::kEditIds[static_cast<std::size_t>(c.row)]);
        // The folders are checked before the first write, so one bad row keeps the valid ones from
        // being stored too.
        EXPECT_TRUE(m_written.empty());
    }
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(EnvOptSheetTest, RelativeFolderIsStoredAbsolute) {
    const fs::path before = fs::current_path();
    // Relative paths resolve against this folder: projects/ must lose its trailing slash, and the
    // dot becomes the folder itself.
    fs::current_path(m_folder);
    const int result = Run([&] {
        CPropertyPage* page = Show(0);
        Type(page, Dir::kEditIds[Dir::kProject], "projects/");
        Type(page, Dir::kEditIds[Dir::kCompanyRecords], ".");
        PressOK(*m_sheet);
    });
    // Read before the next line restores it. The restoring comes before the assertions because a
    // failed ASSERT leaves the test at once, and later tests would then start in a folder that
    // TearDown removes.
    const fs::path after = fs::current_path();
    fs::current_path(before);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(after, m_folder);
    EXPECT_EQ(std::string(m_written["Project"]), (m_folder / "projects").string());
    EXPECT_EQ(std::string(m_written["Vignette"]), m_folder.string());
}

TEST_F(EnvOptSheetTest, RowsPerEdition) {
    m_settings = {{"RTables", "/nowhere/rtables"}, {"Requirement", "/nowhere/requirements"}};
    struct Case {
        EnvOptEdition edition;
        bool rTables;
        bool requirements;
    };
    for (const Case& c :
         {Case{kIndoor, false, false}, Case{kArea, true, false}, Case{kRoad, true, true}}) {
        m_written.clear();
        // An offered row is left empty, which passes. A row that is not offered gets a folder that
        // does not exist: if it were checked, OK would be refused.
        m_settings["RTables"] = c.rTables ? CString() : CString("/nowhere/rtables");
        m_settings["Requirement"] = c.requirements ? CString() : CString("/nowhere/req");
        const int result = Run(
            [&] {
                CPropertyPage* page = Show(0);
                EXPECT_EQ(Shown(page, Dir::kEditIds[Dir::kRTables]), c.rTables);
                EXPECT_EQ(Shown(page, 9013), c.rTables);
                EXPECT_EQ(Shown(page, Dir::kBrowseIds[Dir::kRequirements]), c.requirements);
                EXPECT_EQ(Shown(page, Dir::kEditIds[Dir::kRequirements]), c.requirements);
                // The labels of the rows, each a name and a colon.
                const std::pair<int, const char*> labels[] = {{9012, "Projects:"},
                                                              {9011, "Photometric files:"},
                                                              {9014, "Company records:"},
                                                              {9013, "R-tables:"},
                                                              {9016, "Requirements:"}};
                for (const auto& [id, text] : labels)
                    EXPECT_EQ(std::string(page->GetDlgItem(id)->GetWindowText()), text) << id;
                PressOK(*m_sheet);
            },
            c.edition);
        // A row not offered is not checked (its missing folder passes) and
        // not written.
        ASSERT_EQ(result, IDOK);
        // Looks for the key and not the value, because an offered row is written empty here.
        EXPECT_EQ(m_written.count("RTables") != 0, c.rTables);
        EXPECT_EQ(m_written.count("Requirement") != 0, c.requirements);
    }
}

TEST_F(EnvOptSheetTest, DatabasePathMustExist) {
    m_settings["Database"] = (m_folder / "missing.db").string().c_str();
    int focus = -1;
    const int result = Run([&] {
        Show(1);
        PressOK(*m_sheet);
        ProcessEvents();
        focus = FocusId();
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(m_capture.boxes.size(), 1u);
    EXPECT_EQ(m_capture.boxes[0].text, Message(CEnvOptDBPage::kMissingMessage));
    EXPECT_EQ(focus, CEnvOptDBPage::kPathId);
}

TEST_F(EnvOptSheetTest, DatabaseBrowseTakesTheChosenFile) {
    // The text file passes on OK, so the check looks for the file and not at its content.
    const std::string chosen = (m_folder / "a_file.txt").string();
    m_settings["Database"] = "/old/luminaires.db";
    const int result = Run([&] {
        CPropertyPage* page = Show(1);
        // Cancelled: the value stays.
        orv::testing::Click(page->GetDlgItem(CEnvOptDBPage::kBrowseId));
        EXPECT_EQ(Text(page, CEnvOptDBPage::kPathId), "/old/luminaires.db");
        m_browseAnswer = chosen.c_str();
        orv::testing::Click(page->GetDlgItem(CEnvOptDBPage::kBrowseId));
        EXPECT_EQ(Text(page, CEnvOptDBPage::kPathId), chosen);
        PressOK(*m_sheet);
    });
    ASSERT_EQ(result, IDOK);
    // Each click overwrites m_browseStart, so this is the start of the second browse: the
    // cancelled one had left the old path in the field.
    EXPECT_EQ(std::string(m_browseStart), "/old/luminaires.db");
    EXPECT_EQ(std::string(m_written["Database"]), chosen);
}

TEST_F(EnvOptSheetTest, SettingThatCannotBeWrittenKeepsTheSheetOpen) {
    m_refused = "Vignette";
    // The click below turns the box from 1 to 0 on the page, yet the default must still be 1 at
    // the end. The settings therefore have to be written before the preferences are taken over.
    m_defaults.envOpt.confirmations = 1;
    const int result = Run([&] {
        Click(Show(2), CEnvOptGeneralPage::kConfirmId);
        PressOK(*m_sheet);
        ProcessEvents();
        EXPECT_TRUE(m_sheet->IsWindowVisible());
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(m_capture.boxes.size(), 1u);
    EXPECT_NE(m_capture.boxes[0].text.find("Vignette"), std::string::npos);
    // Nothing reported as saved: the preferences stay as they were.
    EXPECT_EQ(m_defaults.envOpt.confirmations, 1);
}

TEST_F(EnvOptSheetTest, GeneralSwitchesGoIntoTheDefaults) {
    // The two start opposite, so one click on each box tests both switching off and switching on.
    m_defaults.envOpt.confirmations = 1;
    m_defaults.envOpt.inverseMaintenanceFactor = 0;
    const int result = Run([&] {
        CPropertyPage* page = Show(2);
        EXPECT_TRUE(Checked(page, CEnvOptGeneralPage::kConfirmId));
        Click(page, CEnvOptGeneralPage::kConfirmId);
        Click(page, CEnvOptGeneralPage::kReciprocalId);
        PressOK(*m_sheet);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(m_defaults.envOpt.confirmations, 0);
    EXPECT_EQ(m_defaults.envOpt.inverseMaintenanceFactor, 1);
}

TEST_F(EnvOptSheetTest, Picture) {
    m_settings = {{"Project", "/home/designer/projects"}, {"RTables", "/opt/rtables"}};
    // The step ends without OK, so the folders need not exist and the result does not matter. The
    // road edition shows all five rows.
    Run(
        [&] {
            Show(0);
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(),
                                                      PicturePath("env_opt_directories.png")));
            EXPECT_MATCHES_REFERENCE(PicturePath("env_opt_directories.png"));
        },
        kRoad);
}

} // namespace
