// The command line: what each form asks for, what the application does with
// it, and the program run headless as a separate process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "app_fixture.h"
#include "platform/answerer.h"
#include "platform/command_line.h"

namespace {

// One row of the table: the arguments after the program's name, then the values the parse must
// leave in CCommandLineInfo. An empty string means that the field must stay empty, so a row also
// checks that no argument strays into a field it does not belong to. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    int command;
    const char* file;
    const char* printer;
    const char* driver;
    const char* port;
};

const CommandLineCase kCases[] = {
    {"none", {}, CCommandLineInfo::FileNew, "", "", "", ""},
    {"file", {"plan.ovi"}, CCommandLineInfo::FileOpen, "plan.ovi", "", "", ""},
    {"print", {"/p", "plan.ovi"}, CCommandLineInfo::FilePrint, "plan.ovi", "", "", ""},
    {"print_upper_case", {"/P", "plan.ovi"}, CCommandLineInfo::FilePrint, "plan.ovi", "", "", ""},
    {"print_to",
     {"/pt", "plan.ovi", "Office", "laser", "lp0"},
     CCommandLineInfo::FilePrintTo,
     "plan.ovi",
     "Office",
     "laser",
     "lp0"},
    {"print_to_pdf_file_without_driver",
     {"/pt", "plan.ovi", "PDF", "", "out.pdf"},
     CCommandLineInfo::FilePrintTo,
     "plan.ovi",
     "PDF",
     "",
     "out.pdf"},
    {"print_with_dash", {"-p", "plan.ovi"}, CCommandLineInfo::FilePrint, "plan.ovi", "", "", ""},
    {"absolute_path", {"/home/u/a.OVI"}, CCommandLineInfo::FileOpen, "/home/u/a.OVI", "", "", ""},
    {"unknown_switch", {"-q", "plan.ovi"}, CCommandLineInfo::FileOpen, "plan.ovi", "", "", ""},
    {"slash_word_is_a_path", {"/q"}, CCommandLineInfo::FileOpen, "/q", "", "", ""},
    {"unknown_switch_alone", {"-q"}, CCommandLineInfo::FileNew, "", "", "", ""},
    // After /p and /pt the arguments are taken as given: names may begin
    // with '-' or '/', and may be a switch's word.
    {"print_file_named_like_a_switch",
     {"/p", "-lead.ovi"},
     CCommandLineInfo::FilePrint,
     "-lead.ovi",
     "",
     "",
     ""},
    {"print_file_named_like_the_print_switch",
     {"-p", "/pt"},
     CCommandLineInfo::FilePrint,
     "/pt",
     "",
     "",
     ""},
    {"print_to_names_like_switches",
     {"/pt", "-lead.ovi", "-Office", "/p", "-other.pdf"},
     CCommandLineInfo::FilePrintTo,
     "-lead.ovi",
     "-Office",
     "/p",
     "-other.pdf"},
    {"print_to_file_in_this_folder",
     {"/pt", "./-lead.ovi", "PDF", "", "-other.pdf"},
     CCommandLineInfo::FilePrintTo,
     "./-lead.ovi",
     "PDF",
     "",
     "-other.pdf"},
    {"unknown_switch_before_print",
     {"-q", "/p", "a.ovi"},
     CCommandLineInfo::FilePrint,
     "a.ovi",
     "",
     "",
     ""},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of CommandLineCase. Without it a failure would show the row as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ParsesIntoTheShellCommand) {
    const CommandLineCase& c = GetParam();
    CWinApp app("Parse");
    // The program's name takes element 0, as in a real start. For {"/p", "plan.ovi"} the switch is
    // then element 1 and the file element 2.
    app.m_arguments = {"orv"};
    app.m_arguments.insert(app.m_arguments.end(), c.arguments.begin(), c.arguments.end());
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(info.m_strPrinterName, c.printer);
    EXPECT_EQ(info.m_strDriverName, c.driver);
    EXPECT_EQ(info.m_strPortName, c.port);
}

// The generator turns a row's name into the test's: the "print_to" row runs as
// Forms/CommandLine.ParsesIntoTheShellCommand/print_to.
INSTANTIATE_TEST_SUITE_P(Forms, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The arguments past those a print takes are kept apart, in their order,
// and never fill a field; without a print nothing is kept.
TEST(CommandLineExtraArguments, ArePastWhatThePrintTakes) {
    // /p takes one argument and /pt takes four, so what follows those is extra: "/pt plan.ovi PDF
    // '' out.pdf extra" keeps {"extra"} and the port stays "out.pdf". An empty driver still counts
    // as one of the four. The port column shows whether an extra argument slipped into the last
    // field.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> extra;
        const char* port;
    } cases[] = {
        {{"/p", "plan.ovi"}, {}, ""},
        {{"/p", "plan.ovi", "extra"}, {"extra"}, ""},
        {{"/p", "plan.ovi", "/pt", ""}, {"/pt", ""}, ""},
        {{"/pt", "plan.ovi", "PDF", "", "out.pdf"}, {}, "out.pdf"},
        {{"/pt", "plan.ovi", "PDF", "", "out.pdf", "extra"}, {"extra"}, "out.pdf"},
        {{"/pt", "plan.ovi", "PDF", "", "out.pdf", "", "-x"}, {"", "-x"}, "out.pdf"},
        {{"/pt", "plan.ovi", "PDF"}, {}, ""},
        {{"plan.ovi", "other.ovi"}, {}, ""},
    };
    for (const auto& c : cases) {
        std::string line;
        // The quotes make empty arguments visible in the trace: the third row reads '/p'
        // 'plan.ovi' '/pt' ''.
        for (const std::string& a : c.arguments)
            line += "'" + a + "' ";
        SCOPED_TRACE(line);
        CWinApp app("Parse");
        app.m_arguments = {"orv"};
        app.m_arguments.insert(app.m_arguments.end(), c.arguments.begin(), c.arguments.end());
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_extraArguments, c.extra);
        // Every row names this file first, so a later word such as "other.ovi" must not replace
        // it.
        EXPECT_EQ(info.m_strFileName, "plan.ovi");
        EXPECT_EQ(info.m_strPortName, c.port);
    }
}

class ShellCommand : public TestApplication {};

TEST_F(ShellCommand, NoneMakesANewDocumentAndAFileOpensIt) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Untitled1");
    Quit();
    // Quit() has reset m_app to null, and Start() and the accessors use it, so a second start
    // needs a new object.
    m_app = std::make_unique<CTextApp>();
    const std::string path = WriteFile("a.OVI", "text");
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(ActiveDoc()->m_text, "text");
    EXPECT_EQ(ActiveDoc()->GetPathName(), path);
}

// False from Start() is the expected result here: InitInstance did the printing itself and leaves
// no main window to run. The application object outlives it, so its exit status can still be
// asked. SetUp() empties the log, so the comparison also proves that the file was printed just
// once.
TEST_F(ShellCommand, PrintingOpensHiddenPrintsClosesAndEnds) {
    const std::string path = WriteFile("b.txt", "printed text");
    EXPECT_FALSE(Start({"/p", path}));
    EXPECT_EQ(TestLog(), std::vector<std::string>{"print b.txt"});
    EXPECT_EQ(m_app->m_nCmdShow, SW_HIDE);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 0);
}

TEST_F(ShellCommand, PrintingToANamedPrinterTellsTheViewThePrinter) {
    const std::string path = WriteFile("d.txt", "text");
    // "Office" is the printer that SetUp() pretends the system has, so the name is found without
    // reaching a real one.
    EXPECT_FALSE(Start({"/pt", path, "Office", "laser", "lp0"}));
    EXPECT_EQ(TestLog(), std::vector<std::string>{"print d.txt to Office"});
    EXPECT_EQ(m_app->m_pCmdInfo, nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 0);
}

// "Nowhere" is not among the pretended printers. The failure shows in the exit status, since
// Start() returns false after a successful print too.
TEST_F(ShellCommand, PrintingToAnUnknownPrinterPrintsNothingAndEndsWithAFailure) {
    const std::string path = WriteFile("e.txt", "text");
    EXPECT_FALSE(Start({"/pt", path, "Nowhere", "laser", "lp0"}));
    EXPECT_TRUE(TestLog().empty());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->ExitInstance(), 1);
}

TEST_F(ShellCommand, PrintingAMissingFileEndsWithAFailure) {
    // The answer is set before Start(), because control does not come back to the test until
    // InitInstance has ended.
    Answerer::Press(IDOK);
    EXPECT_FALSE(Start({"/pt", (m_folder / "missing.txt").string(), "Office", "laser", "lp0"}));
    EXPECT_TRUE(TestLog().empty());
    EXPECT_EQ(m_app->ExitInstance(), 1);
}

// Runs the test application with the arguments; its exit status, what it
// wrote to standard output, and to standard error.
struct ProgramRun {
    // Stays -1 when the pipe cannot be opened, and is -1 again after an abnormal end, so neither
    // can pass for an expected 0 or 1.
    int status = -1;
    std::string out;
    std::string err;
};

// The command goes through the shell, and the arguments are pasted in as they are: the caller
// quotes each path. The folder must exist already, as the shell creates the error file in it.
ProgramRun RunProgram(const std::filesystem::path& folder, const std::string& arguments) {
    // The pipe from popen carries standard output alone, so standard error goes through a file.
    const std::string errFile = (folder / "stderr.txt").string();
    // Its settings stay in the test's folder; no display, no answerer.
    const std::string command = "XDG_CONFIG_HOME='" + (folder / "config").string() +
                                "' QT_QPA_PLATFORM=offscreen '" ORV_TEST_APP_EXE "' " + arguments +
                                " 2>'" + errFile + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    // Reads until fread returns 0 at the end of the output. Appending by count keeps any zero
    // bytes, and draining the pipe before closing it keeps a program with much output from being
    // cut off.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    // pclose waits for the end of the command, so the error file is complete when it is read
    // below. It returns a wait status, not the exit code, hence the macros.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

TEST_F(ShellCommand, AHeadlessRunShowsItsBoxOnStandardErrorAndEnds) {
    const std::string missing = (m_folder / "missing.txt").string();
    const ProgramRun run = RunProgram(m_folder, "'" + missing + "'");
    EXPECT_EQ(run.status, 1);
    // Searched for rather than compared whole, so other lines on standard error do not matter.
    EXPECT_NE(run.err.find("Text Test: Cannot open " + missing + "."), std::string::npos)
        << run.err;
}

TEST_F(ShellCommand, AHeadlessPrintWritesTheTextAndEndsWithSuccess) {
    const std::string path = WriteFile("c.txt", "line one\nline two\n");
    const ProgramRun run = RunProgram(m_folder, "/p '" + path + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "line one\nline two\n");
}

// The recent-file list is one for every program on the settings: the files
// another run opened while this one runs stay in the list when this one
// opens a file, and when it ends.
TEST_F(ShellCommand, FilesAnotherRunOpenedStayInTheRecentList) {
    // The settings the other runs use ($XDG_CONFIG_HOME/orvalite).
    orv::registry::UseFolder((m_folder / "config" / "orvalite").string());
    std::vector<std::string> paths;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        paths.push_back(WriteFile(name, name));
    // Reads m_app at each call, so the same lambda serves the second application object made
    // below. Index 0 is the file opened last.
    const auto listed = [this] {
        std::vector<std::string> files;
        for (int i = 0; i < m_app->m_pRecentFileList->Count(); ++i)
            files.push_back((*m_app->m_pRecentFileList)[i]);
        return files;
    };
    ASSERT_TRUE(Start());
    ASSERT_NE(m_app->OpenDocumentFile(paths[0].c_str()), nullptr);
    // A print in another process adds its file to the stored list while this application still
    // holds a list without it.
    const ProgramRun b = RunProgram(m_folder, "/p '" + paths[1] + "'");
    ASSERT_EQ(b.status, 0) << b.err;
    // Opening the third file must take in what the other run stored: writing back only this
    // application's own list would give c, a and lose b.
    ASSERT_NE(m_app->OpenDocumentFile(paths[2].c_str()), nullptr);
    EXPECT_EQ(listed(), (std::vector<std::string>{paths[2], paths[1], paths[0]}));
    // This run comes after the last file opened here, so only the ending of this application could
    // still drop d from the list.
    const ProgramRun d = RunProgram(m_folder, "/p '" + paths[3] + "'");
    ASSERT_EQ(d.status, 0) << d.err;
    // This one ends as the program does.
    m_app->ExitInstance();
    Quit();
    // A new object starts without the old one's list in memory, so the four names it shows must
    // come from the settings.
    m_app = std::make_unique<CTextApp>();
    ASSERT_TRUE(Start());
    EXPECT_EQ(listed(), (std::vector<std::string>{paths[3], paths[2], paths[1], paths[0]}));
}

} // namespace
