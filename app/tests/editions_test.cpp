// The three programs of the code base, each as a user starts it: on its own
// sample project, with its own texts, menus, caption, About box, settings
// key and recent-file list; Show Results; the report printed to PDF from
// the command line with the edition's own chapters; the Area program
// converting the Road sample with its log; the Road program refusing the
// Indoor sample. One table of cases over the three editions; the command-line
// prints, run without a display, in a table of their own, and again with
// DISPLAY pointing at each kind of display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/about_dlg.h"
#include "app/open_file_log_dlg.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "controls/control_text.h"
#include "controls/string_table.h"
#include "controls/tests/temp_folder.h"
#include "edit_field_grid_calc/appl_fields_dlg.h"
#include "edit_field_grid_calc/field_type_table.h"
#include "options/env_opt_pages.h"
#include "orvalite_fixture.h"
#include "platform/command_ids.h"
#include "platform/mdi.h"
#include "platform/property_sheet.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/pdf_tools.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"
#include "test_displays.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::ModalWindow;

constexpr UINT kShowResults = 33000;
constexpr UINT kProfile = 33012, kSchemes = 33016, kRoom = 33015, kIndividualLums = 33009,
               kObservers = 33011, kObstacles = 33063, kObtrusiveLight = 33064;

struct Edition {
    const char* name; // the edition's name, as in its settings key
    int32_t edition;
    const char* program;
    const char* code;
    const char* sample;
    std::vector<UINT> offered;
    std::vector<UINT> lacking;
    // Report texts the edition's report holds and another edition's lacks
    // (128, the closing line of the title page, names the edition).
    std::vector<int> chapters;
    // Lines of the printed report (pdftotext -layout) that name the
    // sample's luminaire type where its data set's description is printed.
    std::vector<const char*> typeLines;
};

void PrintTo(const Edition& e, std::ostream* os) {
    *os << e.name;
}

const Edition kEditions[] = {
    {"Indoor",
     kEditionIndoor,
     ORV_ORVALITE_EXE,
     "OVI",
     "office.OVI",
     {kRoom, kIndividualLums},
     {kProfile, kSchemes, kObservers, kObstacles, kObtrusiveLight},
     {128},
     {}},
    {"Area",
     kEditionArea,
     ORV_AREA_EXE,
     "OVA",
     "pitch.OVA",
     {kObservers, kObstacles, kObtrusiveLight, kIndividualLums},
     {kProfile, kSchemes, kRoom},
     {128, 145, 654, 660, 666},
     {R"(A\s+\d+\s+Floodlight\s+1 \* Halide 1000 W)"}},
    {"Road",
     kEditionRoad,
     ORV_ROAD_EXE,
     "OVR",
     "road.OVR",
     {kProfile, kSchemes, kObservers},
     {kIndividualLums, kRoom, kObstacles, kObtrusiveLight},
     {128, 330, 345, 447},
     {R"(Luminaire\s+:\s+Street lantern)", R"(1 \* Sodium 150 W)",
      R"(A\s+Street lantern\s+1 \* Sodium 150 W)"}},
};

std::string Png(const std::string& name) {
    return (fs::path(ORV_APP_TEST_OUTPUT) / name).string();
}

class Editions : public OrvaliteFixture, public ::testing::WithParamInterface<Edition> {
protected:
    void SetUp() override {
        OrvaliteFixture::SetUp();
        m_app = std::make_unique<COrvaliteApp>(GetParam().edition);
    }
    void TearDown() override {
        if (m_started) {
            for (POSITION pos = m_app->GetFirstDocTemplatePosition(); pos;) {
                CDocTemplate* t = m_app->GetNextDocTemplate(pos);
                for (POSITION d = t->GetFirstDocPosition(); d;)
                    t->GetNextDoc(d)->SetModifiedFlag(FALSE);
            }
            orv::testing::StopApplication(m_app.get());
        }
        OrvaliteFixture::TearDown();
    }

    // Starts the program as its main does, on the command line's arguments.
    bool Start(const std::vector<std::string>& arguments) {
        Answerer::Press(IDOK); // the first start's defaults warning
        std::vector<std::string> line = {GetParam().program};
        line.insert(line.end(), arguments.begin(), arguments.end());
        m_started = orv::testing::StartApplication(m_app.get(), line);
        Answerer::Reset();
        return m_started;
    }

    CMDIFrameWnd* Frame() const { return dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd); }

    std::vector<COrvaliteDocument*> Documents() const {
        std::vector<COrvaliteDocument*> docs;
        POSITION pos = m_app->GetFirstDocTemplatePosition();
        CDocTemplate* t = m_app->GetNextDocTemplate(pos);
        for (POSITION d = t->GetFirstDocPosition(); d;)
            if (auto* doc = dynamic_cast<COrvaliteDocument*>(t->GetNextDoc(d)))
                docs.push_back(doc);
        return docs;
    }
    static std::vector<COrvView*> ResultViews(CDocument* doc) {
        std::vector<COrvView*> views;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;)
            if (auto* view = dynamic_cast<COrvView*>(doc->GetNextView(pos)))
                if (view->IsResultView())
                    views.push_back(view);
        return views;
    }

    static fs::path Sample(const char* name) { return fs::path(ORV_SAMPLES_DIR) / name; }

    TempFolder m_files;
    bool m_started = false;
};

TEST_P(Editions, StartsOnItsSampleWithItsOwnTextsMenusCaptionAndResults) {
    const Edition& e = GetParam();
    const fs::path sample = m_files.Path() / e.sample;
    fs::copy_file(Sample(e.sample), sample);
    ASSERT_TRUE(Start({sample.string()}));

    // Its own text tables, found in its data folder by the edition code.
    EXPECT_EQ(m_app->Edition().Code(), e.code);
    EXPECT_EQ(m_app->TextTables().GetLanguage(), "UK");
    EXPECT_EQ(GetControlText(86), "&About Orvalite " + std::string(e.name) + "...");
    EXPECT_EQ(m_app->Edition().Name(), e.name);
    EXPECT_EQ(Frame()->GetTitle(), "Orvalite " + m_app->Edition().Title());
    EXPECT_EQ(m_app->Edition().SettingsKeyPath(),
              "Software\\Zandral\\Orvalite " + std::string(e.name) + "\\4.5b");

    // The menus the running frame built.
    CMenu* menu = Frame()->GetMenu();
    for (UINT id : e.offered)
        EXPECT_NE(menu->GetMenuState(id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
    for (UINT id : e.lacking)
        EXPECT_EQ(menu->GetMenuState(id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;

    // The sample opens as saved, with its results; Show Results shows them.
    const std::vector<COrvaliteDocument*> docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_FALSE(docs[0]->IsModified());
    EXPECT_EQ(docs[0]->GetFileEdition(), m_app->Edition().Flags().archiveEditionCode);
    Frame()->MoveWindow(CRect(0, 0, 1100, 720));
    orv::testing::SendCommand(kShowResults);
    orv::testing::ProcessEvents();
    const std::vector<COrvView*> results = ResultViews(docs[0]);
    EXPECT_GE(results.size(), 1u);
    for (COrvView* view : results)
        EXPECT_NE(view->GetCalc(), nullptr);
    Frame()->MDITile();
    orv::testing::ProcessEvents();
    EXPECT_TRUE(orv::testing::SaveWindowImage(
        Frame(), Png("edition_" + std::string(e.code) + "_results.png")));
    EXPECT_MATCHES_REFERENCE(Png("edition_" + std::string(e.code) + "_results.png"));

    // The About box names the edition.
    bool shown = false;
    orv::testing::PostTask([&] {
        auto* box = dynamic_cast<CAboutDlg*>(ModalWindow());
        ASSERT_NE(box, nullptr);
        shown = true;
        EXPECT_NE(box->GetWindowText().find("Orvalite " + m_app->Edition().Title()),
                  std::string::npos)
            << box->GetWindowText();
        EXPECT_TRUE(
            orv::testing::SaveModalImage(Png("edition_" + std::string(e.code) + "_about.png")));
        box->EndDialog(IDOK);
    });
    orv::testing::SendCommand(ID_APP_ABOUT);
    EXPECT_TRUE(shown);
}

TEST_P(Editions, KeepsItsRecentFilesUnderItsOwnSettingsKey) {
    const Edition& e = GetParam();
    const fs::path sample = m_files.Path() / e.sample;
    fs::copy_file(Sample(e.sample), sample);
    ASSERT_TRUE(Start({sample.string()}));
    EXPECT_EQ(orv::testing::StopApplication(m_app.get()), 0);
    m_started = false;
    m_app.reset();
    for (const Edition& other : kEditions) {
        COrvaliteApp reader(other.edition);
        ASSERT_TRUE(reader.SetupEdition(other.edition));
        const CString first =
            reader.Settings().GetString(RegRoot::PerUser, "Recent File List", "File1", "");
        if (other.edition == e.edition)
            EXPECT_EQ(first, sample.string()) << other.name;
        else
            EXPECT_EQ(first, "") << other.name;
    }
}

// The program run on arguments in folder, with its settings there, no
// system printer to be seen and the display variables removed, as for a
// cron job, then set as display says. Its exit status; a run that does not
// end is killed.
int RunProgram(const char* program, const fs::path& folder, const std::string& arguments,
               const std::string& display = "") {
    const std::string command =
        "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET " +
        "-u QT_QPA_PLATFORM -u XAUTHORITY " + display + " XDG_CONFIG_HOME='" +
        (folder / "config").string() + "' CUPS_SERVER=127.0.0.1:9 timeout -s KILL 300 '" + program +
        "' " + arguments + " </dev/null >/dev/null 2>'" + (folder / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A report printed from the command line: a program on a sample project.
struct CommandLinePrint {
    const char* name;
    const Edition& program;
    const char* sample;
    // Report texts (of the program's tables) the PDF holds, and lacks.
    std::vector<int> holds;
    std::vector<int> lacks;
    // Dialog texts of the conversion log the program writes to standard
    // error; none when the project needs no conversion.
    std::vector<int> log;
    const char* pages; // the page pictures' names: <pages>-1.png, ...
};

void PrintTo(const CommandLinePrint& p, std::ostream* os) {
    *os << p.name;
}

// 128 names the edition; 145, 654, 660 and 666 are the Area edition's
// chapters, 330, 345 and 447 the Road edition's.
const CommandLinePrint kCommandLinePrints[] = {
    {"Indoor",
     kEditions[0],
     "office.OVI",
     {128},
     {145, 654, 660, 666, 330, 345, 447},
     {},
     "edition_OVI_page"},
    {"Area",
     kEditions[1],
     "pitch.OVA",
     {128, 145, 654, 660, 666},
     {330, 345, 447},
     {},
     "edition_OVA_page"},
    {"Road",
     kEditions[2],
     "road.OVR",
     {128, 330, 345, 447},
     {145, 654, 660, 666},
     {},
     "edition_OVR_page"},
    // The road design is taken out, and its chapters with it.
    {"AreaConvertingRoad",
     kEditions[1],
     "road.OVR",
     {128},
     {447},
     {2048, 2051},
     "edition_OVA_road_page"},
};

class CommandLinePrints : public OrvaliteFixture,
                          public ::testing::WithParamInterface<CommandLinePrint> {
protected:
    TempFolder m_files;
};

TEST_P(CommandLinePrints, EndWithThePdfOfTheProgramsOwnChaptersWithoutADisplay) {
    SKIP_WITHOUT_POPPLER();
    const CommandLinePrint& p = GetParam();
    const Edition& e = p.program;
    fs::copy_file(fs::path(ORV_SAMPLES_DIR) / p.sample, m_files.Path() / p.sample);
    const int status =
        RunProgram(e.program, m_files.Path(), std::string("/pt ") + p.sample + " PDF '' out.pdf");
    std::ifstream errFile(m_files.Path() / "stderr.txt");
    const std::string err((std::istreambuf_iterator<char>(errFile)), {});
    ASSERT_EQ(status, 0) << err;
    const fs::path pdf = m_files.Path() / "out.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = orv::testing::PdfText(pdf.string());
    CStringTable own;
    ASSERT_TRUE(own.Load(DataRoot(), std::string(e.code) + "_UK.RPT"));
    for (int number : p.holds)
        EXPECT_NE(text.find(own.GetText(number)), std::string::npos)
            << number << " \"" << own.GetText(number) << "\"";
    for (int number : p.lacks)
        EXPECT_EQ(text.find(own.GetText(number)), std::string::npos)
            << number << " \"" << own.GetText(number) << "\"";

    // The conversion log, once, under the program's name; none without a
    // conversion.
    CStringTable dialogTexts;
    ASSERT_TRUE(dialogTexts.Load(DataRoot(), std::string(e.code) + "_UK.DLG"));
    const std::string caption = "Orvalite " + std::string(e.name) + ": " +
                                dialogTexts.GetText(COpenFileLogDlg::kCaptionText) + "\n";
    const std::size_t at = err.find(caption);
    if (p.log.empty()) {
        EXPECT_EQ(at, std::string::npos) << err;
    } else {
        ASSERT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(caption, at + 1), std::string::npos) << err;
        for (int number : p.log)
            EXPECT_NE(err.find(dialogTexts.GetText(number)), std::string::npos)
                << number << " \"" << dialogTexts.GetText(number) << "\"\n"
                << err;
        EXPECT_EQ(err.find('\r'), std::string::npos) << err;
    }
    // The luminaire type's description where the report prints it (on the
    // program's own sample; a converted project has the other's types).
    const std::string layout =
        orv::testing::CommandOutput("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    if (std::string(p.sample) == e.sample) {
        for (const char* line : e.typeLines)
            EXPECT_TRUE(std::regex_search(layout, std::regex(line))) << line << "\n" << layout;
    }
    // Every page as a picture to look at: edition_OVR_page-1.png, ...
    const std::string pages = Png(p.pages);
    EXPECT_EQ(std::system(("pdftoppm -r 60 -png '" + pdf.string() + "' '" + pages + "'").c_str()),
              0);
    const std::vector<std::string> pictures = orv::testing::PagePictures(pages);
    EXPECT_FALSE(pictures.empty());
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_PAGE_MATCHES_REFERENCE(pictures[i],
                                      orv::testing::PdfText(pdf.string(), static_cast<int>(i) + 1));
}

// The prints wherever DISPLAY points: at a working X server, at one that
// refuses the client (which lacks the server's authority file), at a socket
// that takes the connection and never answers, and at nothing. A print
// from the command line has nobody to answer, display or not: each run ends
// by itself, and what it would show in a window goes to standard error.
struct DisplayPrint {
    const Edition& program;
    TestDisplayKind display;
};

void PrintTo(const DisplayPrint& p, std::ostream* os) {
    *os << p.program.name << "_" << TestDisplayKindName(p.display);
}

class CommandLinePrintsOnDisplays : public ::testing::TestWithParam<DisplayPrint> {
protected:
    TempFolder m_files;
};

// The lines of the program's own messages on standard error.
std::vector<std::string> ProgramLines(const std::string& err, const Edition& e) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    const std::string own = "Orvalite " + std::string(e.name) + ": ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(own, 0) == 0)
            lines.push_back(line);
    return lines;
}

// In one folder, one after the other: an account's first run (its defaults
// made anew, message 243) prints the sample; a file that is no project gives
// one message and a failure; the Area program prints the Road sample with
// its conversion log.
TEST_P(CommandLinePrintsOnDisplays, EndByThemselvesWithThePdfOrOneMessage) {
    SKIP_WITHOUT_POPPLER();
    const DisplayPrint& p = GetParam();
    const Edition& e = p.program;
    const bool needsServer =
        p.display == TestDisplayKind::Working || p.display == TestDisplayKind::Refusing;
    if (needsServer && !CanStartTestXServer())
        MISSING_TEST_INPUT() << "Xvfb is missing (scripts/install-deps installs it)";
    std::string why;
    const std::unique_ptr<TestDisplay> display = TestDisplay::Start(p.display, m_files.Path(), why);
    ASSERT_NE(display, nullptr) << why;
    // The display is what the case says: the server's first answer to a
    // client without authority.
    const int answers[] = {-1, 1, 0, -1}; // none, working, refusing, silent
    ASSERT_EQ(display->SetupAnswer(5), answers[static_cast<int>(p.display)]);
    const std::string environment = display->Environment();
    const fs::path& folder = m_files.Path();

    CStringTable messages;
    ASSERT_TRUE(messages.Load(DataRoot(), std::string(e.code) + "_UK.ERR"));
    const std::string defaultsReset = messages.GetText(243);
    ASSERT_FALSE(defaultsReset.empty());
    CStringTable reportTexts;
    ASSERT_TRUE(reportTexts.Load(DataRoot(), std::string(e.code) + "_UK.RPT"));
    const std::string editionLine = reportTexts.GetText(128);

    // The account's first run.
    fs::copy_file(fs::path(ORV_SAMPLES_DIR) / e.sample, folder / e.sample);
    int status = RunProgram(e.program, folder, std::string("/pt ") + e.sample + " PDF '' out.pdf",
                            environment);
    std::string err = ReadText(folder / "stderr.txt");
    ASSERT_EQ(status, 0) << err;
    ASSERT_TRUE(fs::exists(folder / "out.pdf")) << err;
    EXPECT_NE(orv::testing::PdfText((folder / "out.pdf").string()).find(editionLine),
              std::string::npos);
    EXPECT_EQ(ProgramLines(err, e),
              std::vector<std::string>{"Orvalite " + std::string(e.name) + ": " + defaultsReset});

    // A file that is no project, on the default printer.
    const std::string bad = std::string("bad.") + e.code;
    std::ofstream(folder / bad, std::ios::binary) << "no project\n";
    status = RunProgram(e.program, folder, "/p " + bad, environment);
    err = ReadText(folder / "stderr.txt");
    EXPECT_NE(status, 0) << err;
    const std::vector<std::string> lines = ProgramLines(err, e);
    ASSERT_EQ(lines.size(), 2u) << err;
    EXPECT_NE(lines[0].find(bad), std::string::npos) << err;
    EXPECT_NE(lines[1].find("cannot print"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(folder / "bad.pdf"));

    // The Road sample in the Area program: converted, its log written.
    if (e.edition != kEditionArea)
        return;
    fs::copy_file(fs::path(ORV_SAMPLES_DIR) / "road.OVR", folder / "road.OVR");
    status = RunProgram(e.program, folder, "/pt road.OVR PDF '' converted.pdf", environment);
    err = ReadText(folder / "stderr.txt");
    ASSERT_EQ(status, 0) << err;
    EXPECT_TRUE(fs::exists(folder / "converted.pdf")) << err;
    CStringTable dialogTexts;
    ASSERT_TRUE(dialogTexts.Load(DataRoot(), std::string(e.code) + "_UK.DLG"));
    EXPECT_EQ(ProgramLines(err, e),
              std::vector<std::string>{"Orvalite " + std::string(e.name) + ": " +
                                       dialogTexts.GetText(COpenFileLogDlg::kCaptionText)});
    EXPECT_NE(err.find(dialogTexts.GetText(2047)), std::string::npos) << err;
}

std::vector<DisplayPrint> DisplayPrints() {
    std::vector<DisplayPrint> prints;
    for (const Edition& e : kEditions)
        for (TestDisplayKind d : {TestDisplayKind::Working, TestDisplayKind::Refusing,
                                  TestDisplayKind::Silent, TestDisplayKind::None})
            prints.push_back({e, d});
    return prints;
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndDisplays, CommandLinePrintsOnDisplays,
                         ::testing::ValuesIn(DisplayPrints()), [](const auto& info) {
                             return std::string(info.param.program.name) + "_" +
                                    TestDisplayKindName(info.param.display);
                         });

// ---------------------------------------------------------------------------
// Dialogs of the main menu, opened with the mouse in each program

// Looks at the open dialog; the program and the test's output name given.
using LookAt = std::function<void(CWnd* dialog, COrvaliteApp& app)>;

struct EditionDialog {
    const char* name;
    UINT command;
    LookAt look;
};

// The field list's Add menu offers exactly the edition's field kinds.
void LookAtFieldAddMenu(CWnd* dialog, COrvaliteApp& app) {
    std::vector<UINT> offered;
    for (int16_t type = 0; type < kFieldTypeCount; ++type)
        if (app.Edition().Flags().fieldTypes[static_cast<std::size_t>(type)])
            offered.push_back(FieldTypeEntryOf(type)->addCommand);
    std::vector<UINT> shown;
    // The click that opens the menu runs events itself: wait for the menu.
    const auto done = std::make_shared<bool>(false);
    orv::testing::AtEveryPump([&shown, done] {
        if (*done)
            return true;
        shown = orv::testing::OpenPopupItems();
        if (shown.empty())
            return false;
        orv::testing::CloseOpenPopup();
        return true;
    });
    EXPECT_TRUE(orv::testing::ClickDialogControl(dialog, CApplFieldsDlg::kAddId));
    orv::testing::ProcessEvents();
    *done = true;
    std::sort(offered.begin(), offered.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_FALSE(offered.empty());
    EXPECT_EQ(shown, offered);
}

// The folders page offers the requirement folder where the edition has it.
void LookAtRequirementFolder(CWnd* dialog, COrvaliteApp& app) {
    auto* sheet = dynamic_cast<CPropertySheet*>(dialog);
    ASSERT_NE(sheet, nullptr);
    CEnvOptDirPage* folders = nullptr;
    for (int i = 0; i < sheet->GetPageCount() && !folders; ++i)
        folders = dynamic_cast<CEnvOptDirPage*>(sheet->GetPage(i));
    ASSERT_NE(folders, nullptr);
    ASSERT_TRUE(sheet->SetActivePage(folders));
    orv::testing::ProcessEvents();
    CWnd* edit = folders->GetDlgItem(CEnvOptDirPage::kEditIds[CEnvOptDirPage::kRequirements]);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->IsWindowVisible() != FALSE, app.Edition().Flags().requirementFolderOption != 0);
    EXPECT_EQ(folders->Offered(CEnvOptDirPage::kRequirements),
              app.Edition().Flags().requirementFolderOption != 0);
}

const EditionDialog kEditionDialogs[] = {
    {"presentation", 33003, nullptr},
    {"project_options", 33013, nullptr},
    {"field_list_add_menu", 33007, LookAtFieldAddMenu},
    {"field_defaults", 33023, nullptr},
    {"environment_folders", 33030, LookAtRequirementFolder},
};

TEST_P(Editions, OpensItsDialogsFromTheMainMenu) {
    const Edition& e = GetParam();
    const fs::path sample = m_files.Path() / e.sample;
    fs::copy_file(Sample(e.sample), sample);
    ASSERT_TRUE(Start({sample.string()}));
    orv::testing::ActivateWindow(Frame());
    for (const EditionDialog& d : kEditionDialogs) {
        SCOPED_TRACE(d.name);
        const auto over = std::make_shared<bool>(false);
        std::string caption;
        orv::testing::AtEveryPump([&, over] {
            if (*over)
                return true;
            CWnd* dialog = ModalWindow();
            if (!dialog || !dialog->IsWindowVisible())
                return false;
            *over = true;
            caption = dialog->GetWindowText();
            orv::testing::ActivateWindow(dialog);
            if (d.look)
                d.look(dialog, *m_app);
            EXPECT_TRUE(orv::testing::SaveModalImage(
                Png("edition_" + std::string(e.code) + "_" + d.name + ".png")));
            orv::testing::KeyClick(VK_ESCAPE);
            return true;
        });
        ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), d.command))
            << "no enabled item " << d.command;
        orv::testing::ProcessEvents();
        *over = true;
        EXPECT_FALSE(caption.empty()) << "the dialog opened";
        EXPECT_EQ(ModalWindow(), nullptr) << "and closed";
    }
    EXPECT_TRUE(BoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLinePrints, ::testing::ValuesIn(kCommandLinePrints),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Programs, Editions, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Projects of another edition

class AreaProgram : public Editions {};

TEST_P(AreaProgram, OpensTheRoadSampleConvertsItAndShowsTheLog) {
    ASSERT_TRUE(Start({}));
    const fs::path road = m_files.Path() / "road.OVR";
    fs::copy_file(Sample("road.OVR"), road);
    std::string log;
    const auto over = std::make_shared<bool>(false);
    orv::testing::AtEveryPump([&log, over] {
        if (*over)
            return true;
        auto* dialog = dynamic_cast<COpenFileLogDlg*>(ModalWindow());
        if (!dialog || !dialog->IsWindowVisible())
            return false;
        log = dialog->GetDlgItem(COpenFileLogDlg::kLogId)->GetWindowText();
        EXPECT_TRUE(orv::testing::SaveModalImage(Png("edition_OVA_open_road_log.png")));
        dialog->EndDialog(IDOK);
        return true;
    });
    auto* doc = dynamic_cast<COrvaliteDocument*>(m_app->OpenReadableFile(road.string()));
    *over = true;
    ASSERT_NE(doc, nullptr);
    // The road design is gone; the luminaires, grids and results stay.
    EXPECT_NE(log.find(road.string()), std::string::npos) << log;
    EXPECT_NE(log.find(GetControlText(2048)), std::string::npos) << log;
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(fs::path(doc->GetPathName()).extension(), ".OVA");
    EXPECT_EQ(doc->GetProject()->GetRoadSchemes().GetCount(), 0);
    EXPECT_GT(doc->GetProject()->GetLums().GetCount(), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, AreaProgram, ::testing::Values(kEditions[1]),
                         [](const auto& info) { return std::string(info.param.name); });

class RoadProgram : public Editions {};

TEST_P(RoadProgram, RefusesTheIndoorSampleWithItsMessage) {
    ASSERT_TRUE(Start({}));
    const fs::path office = m_files.Path() / "office.OVI";
    fs::copy_file(Sample("office.OVI"), office);
    Answerer::Press(IDOK);
    EXPECT_EQ(m_app->OpenReadableFile(office.string()), nullptr);
    const std::string expected =
        "The file " + office.string() + " is not an accepted Road Project file.";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{expected});
    EXPECT_TRUE(Documents().empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, RoadProgram, ::testing::Values(kEditions[2]),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
