// The program used as a person uses it: the sample project opened from the
// command line, then menu items chosen with mouse clicks and Alt+letter
// keys, dialogs counted as they show, and the program ended from its File
// menu. A menu that posts its command twice, an end that runs twice or a
// child window that opens tiny shows here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/orvalite_document.h"
#include "controls/control_text.h"
#include "controls/tests/temp_folder.h"
#include "model/proj_info.h"
#include "orvalite_fixture.h"
#include "platform/mdi.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::ProcessEvents;

// Runs the real application object inside the test process, on a private copy of the sample
// project. A test starts the program, queues the answers to coming questions with Answerer,
// chooses a menu item, lets events run and then reads what was asked. The answers must be queued
// before the menu choice, so that they are there when the question comes.
class UserInput : public OrvaliteFixture {
protected:
    // The sample is copied into the test's own folder, so a test that saves cannot change the
    // shipped file. copy_file throws when the sample is missing, which fails the test before the
    // program starts.
    void SetUp() override {
        OrvaliteFixture::SetUp();
        m_sample = m_files.Path() / "office.OVI";
        fs::copy_file(fs::path(ORV_SAMPLES_DIR) / "office.OVI", m_sample);
    }

    // The modified flags are cleared first, because closing a changed project asks whether to save
    // it and no answer is queued here. After a test that ended the program itself there is no main
    // window, and the stop is skipped.
    void TearDown() override {
        if (m_app && m_app->m_pMainWnd) {
            for (CDocument* doc : Documents())
                doc->SetModifiedFlag(FALSE);
            orv::testing::StopApplication(m_app.get());
        }
        OrvaliteFixture::TearDown();
    }

    // Starts as main does, with the arguments after the program's name; the
    // first start's defaults warning is answered.
    bool Start(const std::vector<std::string>& arguments) {
        std::vector<std::string> commandLine{"orvalite"};
        commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
        // The press is queued for the first start of a test only. On later starts of the same test
        // it would have no warning to answer.
        if (!m_started)
            Answerer::Press(IDOK);
        m_started = true;
        const bool running = orv::testing::StartApplication(m_app.get(), commandLine);
        if (running)
            orv::testing::ActivateWindow(m_app->m_pMainWnd);
        // Drops the questions and presses of the start, so the counts in a test cover only what
        // the test itself brings about.
        Answerer::Reset();
        return running;
    }
    bool StartWithSample() { return Start({m_sample.string()}); }

    // Null when there is no main window, or when it is not an MDI frame.
    CMDIFrameWnd* Frame() const { return dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd); }

    // Collects the open documents of all templates. The pointers are not owned and the list is a
    // snapshot: fetch it again after anything that opens or closes a project.
    std::vector<CDocument*> Documents() const {
        std::vector<CDocument*> docs;
        for (POSITION t = m_app->GetFirstDocTemplatePosition(); t;) {
            CDocTemplate* docTemplate = m_app->GetNextDocTemplate(t);
            for (POSITION d = docTemplate->GetFirstDocPosition(); d;)
                docs.push_back(docTemplate->GetNextDoc(d));
        }
        return docs;
    }

    // Counts the message boxes with exactly three buttons since the last Reset; that is how the
    // question to save changes is told from boxes with fewer buttons.
    static int SaveQuestions() {
        int n = 0;
        for (const AnswererQuestion& q : Answerer::Questions())
            n += q.kind == "message box" && q.buttons.size() == 3 ? 1 : 0;
        return n;
    }

    TempFolder m_files;
    fs::path m_sample;
    bool m_started = false;
};

// --- Each main-menu item opens its dialog once, ready for keys -----------------

struct MenuDialogCase {
    // The name becomes part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    UINT id;
    // A common dialog (file, print): the scripted answerer cancels it.
    bool common;
};

const MenuDialogCase kMenuDialogs[] = {
    {"FileOpen", 57601, true},
    {"FileSaveAs", 57604, true},
    {"FilePrint", 57607, true},
    {"FilePrintSetup", 57606, true},
    {"ProjectInformation", 33014, false},
    {"ProjectOptions", 33013, false},
    {"Room", 33015, false},
    {"ApplicationFields", 33007, false},
    {"LuminaireTypes", 33010, false},
    {"IndividualLuminaires", 33009, false},
    {"Arrangements", 33005, false},
    {"Grids", 33008, false},
    {"SwitchingModes", 33017, false},
    {"Drawings", 33006, false},
    {"Calculations", 33001, false},
    {"Presentation", 33003, false},
    {"QualityFigures", 33004, false},
    {"RoomLuminances", 33002, false},
    {"ReportSetup", 33031, false},
    {"CostCalculation", 33020, false},
    {"Environment", 33030, false},
    {"ProjectOptionsDefaults", 33026, false},
    {"ApplicationFieldDefaults", 33023, false},
    {"RoomDefaults", 33029, false},
    {"ReportSetupDefaults", 33027, false},
    {"CalculationPresentationDefaults", 33028, false},
    {"MiscellaneousDefaults", 33024, false},
    {"About", 57664, false},
};

struct MenuDialogParam {
    MenuDialogCase item;
    bool keys;
};

// Pairs each menu item with both ways to choose it: first all items by mouse, then all by keys.
// The 28 rows above give 56 tests, and a new row adds two.
std::vector<MenuDialogParam> MenuDialogParams() {
    std::vector<MenuDialogParam> params;
    for (bool keys : {false, true})
        for (const MenuDialogCase& c : kMenuDialogs)
            params.push_back({c, keys});
    return params;
}

// UserInput is a plain fixture without a parameter, so the parameter interface is added beside it
// instead of deriving from TestWithParam.
class MenuItemDialog : public UserInput, public ::testing::WithParamInterface<MenuDialogParam> {};

TEST_P(MenuItemDialog, OpensOnce) {
    const MenuDialogCase& c = GetParam().item;
    ASSERT_TRUE(StartWithSample());
    if (c.common)
        Answerer::Press(IDCANCEL);
    // Created after the start, so that a dialog shown while starting is not counted.
    orv::testing::ShownDialogLog shown;
    const bool chosen = GetParam().keys ? orv::testing::ChooseMenuCommandWithKeys(Frame(), c.id)
                                        : orv::testing::ChooseMenuCommandWithMouse(Frame(), c.id);
    ASSERT_TRUE(chosen) << "no enabled menu item " << c.id;
    // Events are run twice, so that a command posted during the first round is also carried out
    // before the dialogs are counted.
    ProcessEvents();
    ProcessEvents();
    std::string captions;
    for (const std::string& caption : shown.Captions())
        captions += "\"" + caption + "\" ";
    EXPECT_EQ(shown.Count(), 1) << captions;
    if (!c.common) {
        // The first key typed goes to a control of the dialog, a sheet's
        // to its page, not to its tab bar.
        const std::vector<std::string> focus = shown.FocusClasses();
        ASSERT_EQ(focus.size(), 1u) << captions;
        EXPECT_NE(focus[0], "") << captions;
        EXPECT_NE(focus[0], "SysTabControl32") << captions;
    }
    // For a common dialog this shows that the queued cancel was really used, so the dialog did
    // ask.
    EXPECT_EQ(Answerer::PendingPresses(), 0u);
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_FALSE(Documents()[0]->IsModified()) << "closing a dialog changes nothing";
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MenuItemDialog, ::testing::ValuesIn(MenuDialogParams()),
                         [](const auto& info) {
                             // Each item comes twice in the list, and the suffix keeps the names
                             // apart: About_Mouse and About_Keys.
                             return std::string(info.param.item.name) +
                                    (info.param.keys ? "_Keys" : "_Mouse");
                         });

// --- File menu ------------------------------------------------------------------

TEST_F(UserInput, FileNewMakesOneProject) {
    ASSERT_TRUE(StartWithSample());
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_NEW));
    ProcessEvents();
    // The sample is the first project, so one New by mouse makes two and one by keys makes three.
    // A command carried out twice would give one more.
    EXPECT_EQ(Documents().size(), 2u);
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithKeys(Frame(), ID_FILE_NEW));
    ProcessEvents();
    EXPECT_EQ(Documents().size(), 3u);
}

TEST_F(UserInput, ExitWithTwoChangedProjectsAndNoToBothEndsWithStatusZeroEveryTime) {
    // The crash came and went with the order of frees: many runs in a row.
    constexpr int kRuns = 20;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(StartWithSample());
        ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_NEW));
        ProcessEvents();
        ASSERT_EQ(Documents().size(), 2u);
        // Both projects are marked as changed directly, without an edit, so that each has to ask
        // before it closes.
        for (CDocument* doc : Documents())
            doc->SetModifiedFlag(TRUE);
        // One No for each changed project. An exit that ran twice would ask more than two
        // questions, and one that stopped early would leave a press unused; both are checked
        // below.
        Answerer::Press(IDNO);
        Answerer::Press(IDNO);
        // Even runs use the mouse and odd runs the keys, so each way is tried ten times.
        const bool chosen = run % 2
                                ? orv::testing::ChooseMenuCommandWithKeys(Frame(), ID_APP_EXIT)
                                : orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_APP_EXIT);
        ASSERT_TRUE(chosen);
        ProcessEvents();
        EXPECT_EQ(SaveQuestions(), 2);
        EXPECT_EQ(Answerer::PendingPresses(), 0u);
        ASSERT_EQ(m_app->m_pMainWnd, nullptr) << "the program ended";
        // The test calls ExitInstance itself; in MFC its result is the program's exit status.
        EXPECT_EQ(m_app->ExitInstance(), 0);
        // The ended application is not started again: each run gets a fresh object. After the last
        // run, TearDown finds this one, which was never started.
        m_app = std::make_unique<COrvaliteApp>();
        Answerer::Reset();
    }
}

// --- Window sizes -----------------------------------------------------------------

// The child window's size as a share of the main window's client area.
void ExpectUsefulChildSize(CMDIFrameWnd* frame, const char* how) {
    // The child must take at least half of the client area in each direction and no more than all
    // of it: for an area 1000 wide, from 500 to 1000.
    SCOPED_TRACE(how);
    auto* child = dynamic_cast<CMDIChildWnd*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    CRect area, rect;
    // GetClientRect counts from the window's own corner and GetWindowRect from the screen's, so
    // only widths and heights may be compared here, not positions.
    frame->GetMDIClient()->GetClientRect(&area);
    child->GetWindowRect(&rect);
    EXPECT_GE(rect.Width(), area.Width() / 2) << rect.Width() << " of " << area.Width();
    EXPECT_GE(rect.Height(), area.Height() / 2) << rect.Height() << " of " << area.Height();
    EXPECT_LE(rect.Width(), area.Width());
    EXPECT_LE(rect.Height(), area.Height());
}

TEST_F(UserInput, AProjectOpensInAChildWindowOfTheDefaultSizeFromTheCommandLineAsFromTheMenu) {
    ASSERT_TRUE(StartWithSample());
    ProcessEvents();
    ExpectUsefulChildSize(Frame(), "command line");
    // The second child comes from the menu while the first is still open, and has to meet the same
    // limits.
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_NEW));
    ProcessEvents();
    ExpectUsefulChildSize(Frame(), "File New");
}

// --- Save As of a new project --------------------------------------------------------

TEST_F(UserInput, SaveAsOfANewProjectStartsInTheProjectFolderWithTheProjectsName) {
    ASSERT_TRUE(StartWithSample());
    const fs::path projects = m_files.Path() / "projects";
    fs::create_directory(projects);
    ASSERT_TRUE(m_app->Settings().SetString(RegRoot::PerMachine, "", "Project", projects.string()));
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_NEW));
    ProcessEvents();
    auto* doc = dynamic_cast<COrvaliteDocument*>(Frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // A project never saved has no path, so the offered name can only come from the project's own
    // name.
    ASSERT_TRUE(doc->GetPathName().empty());
    // A name that is no plain file name is offered as one.
    doc->GetProject()->GetProjInfo().SetName("Office 2/North");
    // The dialog is cancelled: the test only needs what it offered, and no file is written.
    Answerer::Press(IDCANCEL);
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_SAVE_AS));
    ProcessEvents();
    // Stops the test when nothing was asked, since the next line takes the first question.
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    const AnswererQuestion& q = Answerer::Questions()[0];
    EXPECT_EQ(q.kind, "save file dialog");
    // For a save dialog, text is the folder it starts in and value the file name it offers.
    // "Office 2/North" becomes "Office 2_North.OVI": the slash turns into an underscore, the space
    // stays and the extension is added.
    EXPECT_EQ(fs::path(q.text), projects);
    EXPECT_EQ(q.value, "Office 2_North.OVI");
}

// Without a project folder in the options, the folder of the project used
// last, not the home folder.
TEST_F(UserInput, SaveAsOfANewProjectWithoutAProjectFolderStartsInTheLastFolderUsed) {
    ASSERT_TRUE(StartWithSample());
    // The test means something only while this option is empty; with a folder set, the dialog
    // would start there.
    ASSERT_TRUE(m_app->Settings().GetString(RegRoot::PerMachine, "", "Project", "").empty());
    // The project used last: saved under a new name in a folder of its own.
    const fs::path studies = m_files.Path() / "studies";
    fs::create_directory(studies);
    Answerer::Choose((studies / "office copy.OVI").string());
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_SAVE_AS));
    ProcessEvents();
    // Makes sure the first save really took place. The sample was opened from the parent folder,
    // so only this save can make studies the last folder used.
    ASSERT_TRUE(fs::exists(studies / "office copy.OVI"));
    // Forgets the first save dialog, so that question 0 below is the one for the new project.
    Answerer::Reset();
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_NEW));
    ProcessEvents();
    Answerer::Press(IDCANCEL);
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), ID_FILE_SAVE_AS));
    ProcessEvents();
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].kind, "save file dialog");
    EXPECT_EQ(fs::path(Answerer::Questions()[0].text), studies);
}

// --- The command line --------------------------------------------------------------

TEST_F(UserInput, APlainStartOpensNoProjectAsItsHelpSays) {
    // With no arguments the command line holds the program's name alone. The main window still
    // comes up, just without a project or a child window.
    ASSERT_TRUE(Start({}));
    ProcessEvents();
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(Frame()->MDIGetActive(), nullptr);
}

TEST_F(UserInput, HelpPrintsTheCommandLineFormsAndEndsWithoutAWindow) {
    // No display and no offscreen platform: a window could not even start.
    const fs::path out = m_files.Path() / "help.txt";
    // Runs the built program as a process of its own, through the shell. Normal output and errors
    // go to the same file, so a failure message shows both. The single quotes keep paths with
    // spaces whole.
    const std::string command = "cd '" + m_files.Path().string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                ORV_ORVALITE_EXE + "' --help >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be taken apart with these
    // macros.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The forms are searched for as plain parts of the text. None of them is contained in another,
    // so each must be printed in its own right. If the output file could not be read, the text is
    // empty and every form is reported.
    for (const char* form :
         {"orvalite PROJECT", "orvalite /p PROJECT", "orvalite /pt PROJECT PRINTER DRIVER PORT",
          "starts with no project open"})
        EXPECT_NE(text.find(form), std::string::npos) << form << " in:\n" << text;
}

} // namespace
