// The program printing from its command line (/p and /pt) on files that are
// no project: each run shows its one message (on standard error, nobody
// being there to see a box) and ends with a failure status, never asking
// again; and each edition's sample, whose report shows the project and the
// chapters a client is handed. The program runs as the user would run it, in
// a process of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/testing/missing_input.h"

namespace {

namespace fs = std::filesystem;

// Seconds a run may take before it counts as hanging: far above the time
// the program needs to refuse a file, in any build.
constexpr int kHangSeconds = 60;
// Statuses of the timeout command when it had to end the program.
constexpr int kTimedOut = 124;
constexpr int kKilled = 137;

class HeadlessPrint : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orv_headless_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    struct Run {
        int status = -1;
        std::string err;
    };

    // environment: further NAME=value settings of the run; folder: where it
    // runs, when not in the test's folder.
    Run RunProgram(const std::string& arguments, const char* program = ORV_ORVALITE_EXE,
                   const std::string& environment = "", const fs::path& folder = {}) const {
        const fs::path err = m_folder / "stderr.txt";
        const std::string command = "cd '" + (folder.empty() ? m_folder : folder).string() +
                                    "' && XDG_CONFIG_HOME='" + (m_folder / "config").string() +
                                    "' QT_QPA_PLATFORM=offscreen CUPS_SERVER=127.0.0.1:9 " +
                                    environment + " timeout -s KILL " +
                                    std::to_string(kHangSeconds) + " '" + program + "' " +
                                    arguments + " </dev/null >/dev/null 2>'" + err.string() + "'";
        Run run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        run.err.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }

    std::string SampleHead(std::size_t bytes) const {
        std::ifstream in(fs::path(ORV_SAMPLES_DIR) / "office.OVI", std::ios::binary);
        std::string head(bytes, '\0');
        in.read(head.data(), static_cast<std::streamsize>(bytes));
        head.resize(static_cast<std::size_t>(in.gcount()));
        return head;
    }

    void Write(const fs::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path m_folder;
};

// Lines of the program's own messages: "<program>: <text>".
std::vector<std::string> ProgramLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Orvalite ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// The bytes of a file.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct HostileFile {
    const char* name;
    // Makes the file x.OVI in the folder.
    std::function<void(const fs::path& file)> make;
    // A distinctive part of the one message the user gets.
    const char* message;
};

// Wrappers start a program through the dynamic loader; the process is then
// the loader, and the program still finds its data folder and prints.
TEST_F(HeadlessPrint, AStartThroughTheDynamicLoaderPrints) {
    const char* loader = "/lib64/ld-linux-x86-64.so.2";
    if (!fs::exists(loader))
        GTEST_SKIP() << loader << " is not this machine's dynamic loader";
    fs::copy_file(fs::path(ORV_SAMPLES_DIR) / "office.OVI", m_folder / "office.OVI");
    const Run run = RunProgram(
        std::string("'") + ORV_ORVALITE_EXE + "' /pt office.OVI PDF '' office.pdf", loader);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(m_folder / "office.pdf"));
}

TEST_F(HeadlessPrint, AFileThatIsNoProjectGivesOneMessageAndAFailure) {
    const std::string sample = SampleHead(4096);
    ASSERT_GT(sample.size(), 2962u) << "the sample project is missing";
    const char* const kCannotRead = "cannot be read, or it is not a valid project";
    const std::vector<HostileFile> files = {
        {"truncated sample", [&](const fs::path& f) { Write(f, sample.substr(0, 2962)); },
         kCannotRead},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, kCannotRead},
        {"/dev/zero behind a link", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         kCannotRead},
        {"a pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, kCannotRead},
        {"over the size cap",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << "Orvalite Indoor Project file";
             fs::resize_file(f, (std::uintmax_t{256} << 20) + 1);
         },
         kCannotRead},
        {"header and random bytes",
         [&](const fs::path& f) {
             std::string bytes = sample.substr(0, 80);
             std::mt19937 random(82);
             for (int i = 0; i < 4000; ++i)
                 bytes.push_back(static_cast<char>(random() & 0xFF));
             Write(f, bytes);
         },
         kCannotRead},
    };
    // The sample prints, and the first run has made the settings and
    // defaults a later run reads.
    fs::copy_file(fs::path(ORV_SAMPLES_DIR) / "office.OVI", m_folder / "good.OVI");
    const Run good = RunProgram("/pt good.OVI PDF '' good.pdf");
    ASSERT_EQ(good.status, 0) << good.err;
    ASSERT_TRUE(fs::exists(m_folder / "good.pdf"));

    const std::vector<std::string> commands = {"/pt x.OVI PDF '' out.pdf", "/p x.OVI"};
    for (const HostileFile& file : files) {
        for (const std::string& command : commands) {
            SCOPED_TRACE(std::string(file.name) + ": " + command);
            const fs::path path = m_folder / "x.OVI";
            std::error_code ec;
            fs::remove_all(path, ec);
            file.make(path);
            const Run run = RunProgram(command);
            ASSERT_NE(run.status, kTimedOut) << "the program did not end";
            ASSERT_NE(run.status, kKilled) << "the program did not end";
            EXPECT_NE(run.status, 0);
            EXPECT_LT(run.err.size(), 4096u) << run.err.substr(0, 4096);
            // The message once, then the line that printing failed.
            const std::vector<std::string> lines = ProgramLines(run.err);
            ASSERT_EQ(lines.size(), 2u) << run.err;
            EXPECT_NE(lines[0].find(file.message), std::string::npos) << run.err;
            EXPECT_NE(lines[1].find("cannot print"), std::string::npos) << run.err;
            EXPECT_FALSE(fs::exists(m_folder / "out.pdf"));
            EXPECT_FALSE(fs::exists(m_folder / "x.pdf"));
        }
    }
}

// The names of the files below a folder, relative to it, with '/' between
// folders.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(entry.path().lexically_relative(folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

// One print of a copy of the sample in a fresh folder: the project's copy,
// the arguments after the program's name, and the one file it must write.
struct PrintRun {
    const char* project;
    const char* arguments;
    const char* written;
};

class HeadlessPrintRuns : public HeadlessPrint {
protected:
    void PrintsInAFreshFolder(const fs::path& sample, const PrintRun& run,
                              const std::string& environment) const {
        const fs::path work = m_folder / "work";
        fs::remove_all(work);
        fs::create_directories((work / run.project).parent_path());
        fs::copy_file(sample, work / run.project);
        const Run result = RunProgram(run.arguments, ORV_ORVALITE_EXE, environment, work);
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> expected = {run.project, run.written};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesBelow(work), expected);
    }
};

// File names are bytes: a project and an output named in any script, in
// folders named so too, or in bytes that are no UTF-8 (Latin-1), reach the
// file system exactly as given, whatever the locale says; nothing else is
// written.
TEST_F(HeadlessPrintRuns, NamesInAnyScriptReachTheFileSystemUnchanged) {
    const fs::path sample = fs::path(ORV_SAMPLES_DIR) / "office.OVI";
    if (!fs::exists(sample))
        MISSING_TEST_INPUT() << sample << " is missing";
    const PrintRun runs[] = {
        {"office.OVI", "/pt office.OVI PDF '' 'Ausgabe B\u00FCro.pdf'", "Ausgabe B\u00FCro.pdf"},
        {"\u00DCnterlagen/office.OVI",
         "/pt '\u00DCnterlagen/office.OVI' PDF '' '\u00DCnterlagen/Ausgabe.pdf'",
         "\u00DCnterlagen/Ausgabe.pdf"},
        {"\u0416\u0443\u043A.OVI",
         "/pt '\u0416\u0443\u043A.OVI' PDF '' '\u0416\u0443\u043A\u20AC.pdf'",
         "\u0416\u0443\u043A\u20AC.pdf"},
        {"\u65E5\u672C/\u0416\u0443\u043A.OVI", "/p '\u65E5\u672C/\u0416\u0443\u043A.OVI'",
         "\u65E5\u672C/\u0416\u0443\u043A.pdf"},
        {"B\xfcro.OVI", "/p 'B\xfcro.OVI'", "B\xfcro.pdf"},
        {"office.OVI", "/pt office.OVI PDF '' 'caf\xe9.pdf'", "caf\xe9.pdf"},
        {"Z\xfcrich/office.OVI", "/pt 'Z\xfcrich/office.OVI' PDF '' 'Z\xfcrich/B\xfcro.pdf'",
         "Z\xfcrich/B\xfcro.pdf"},
    };
    for (const char* locale : {"LC_ALL=C", "LC_ALL=C.UTF-8"}) {
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(locale) + ": " + run.arguments);
            PrintsInAFreshFolder(sample, run, locale);
        }
    }
}

// The arguments after /p and /pt are the program's, as given: a project or
// a file whose name begins with '-' is no switch, nor one named like an
// option of the window system.
TEST_F(HeadlessPrintRuns, ThePrintsArgumentsAreTakenAsGiven) {
    const fs::path sample = fs::path(ORV_SAMPLES_DIR) / "office.OVI";
    if (!fs::exists(sample))
        MISSING_TEST_INPUT() << sample << " is missing";
    const PrintRun runs[] = {
        {"-lead.OVI", "/pt ./-lead.OVI PDF '' -other.pdf", "-other.pdf"},
        {"-lead.OVI", "/pt -lead.OVI PDF '' x.pdf", "x.pdf"},
        {"-lead.OVI", "/p -lead.OVI", "-lead.pdf"},
        {"-reverse", "/pt -reverse PDF '' -style", "-style"},
        {"-h", "/pt -h PDF '' -platform", "-platform"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.arguments);
        PrintsInAFreshFolder(sample, run, "");
    }
}

// A print's file replaces only a regular file, as a save does: through a
// link, the file it leads to; a device or a pipe in its place stays what it
// is, and the print fails with its message.
TEST_F(HeadlessPrint, APrintReplacesOnlyARegularFile) {
    const fs::path sample = fs::path(ORV_SAMPLES_DIR) / "office.OVI";
    if (!fs::exists(sample))
        MISSING_TEST_INPUT() << sample << " is missing";
    const fs::path work = m_folder / "work";
    fs::create_directories(work / "elsewhere");
    fs::copy_file(sample, work / "office.OVI");
    Write(work / "elsewhere" / "target.pdf", "older");
    fs::create_symlink("elsewhere/target.pdf", work / "link.pdf");
    ASSERT_EQ(::mkfifo((work / "fifo").c_str(), 0666), 0);
    // A device made here (the same as /dev/null), when this user may.
    const bool device = ::mknod((work / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    Run run = RunProgram("/pt office.OVI PDF '' link.pdf", ORV_ORVALITE_EXE, "", work);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(work / "link.pdf"));
    std::ifstream in(work / "elsewhere" / "target.pdf", std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");

    for (const char* name : {"fifo", "device", "missing/x.pdf"}) {
        if (std::string(name) == "device" && !device)
            continue;
        SCOPED_TRACE(name);
        run = RunProgram(std::string("/pt office.OVI PDF '' ") + name, ORV_ORVALITE_EXE, "", work);
        EXPECT_EQ(run.status, 1) << run.err;
        const std::vector<std::string> lines = ProgramLines(run.err);
        ASSERT_FALSE(lines.empty()) << run.err;
        EXPECT_NE(lines[0].find(std::string("The file ") + name + " cannot be written."),
                  std::string::npos)
            << run.err;
    }
    std::error_code ec;
    EXPECT_EQ(fs::symlink_status(work / "fifo", ec).type(), fs::file_type::fifo);
    if (device) {
        EXPECT_EQ(fs::symlink_status(work / "device", ec).type(), fs::file_type::character);
    }
    EXPECT_FALSE(fs::exists(work / "missing"));
    // Nothing else was made: no temporary file, no ".part" (the link counts
    // as the file it leads to).
    EXPECT_EQ(FilesBelow(work),
              (std::vector<std::string>{"elsewhere/target.pdf", "link.pdf", "office.OVI"}));
}

// A print whose file is the project itself, by its name or through a link
// (symbolic or hard), is refused before its first page with the message
// naming the file: the project stays as it was, byte for byte, and nothing
// else is written.
TEST_F(HeadlessPrint, APrintNeverReplacesTheProjectItPrints) {
    const fs::path sample = fs::path(ORV_SAMPLES_DIR) / "office.OVI";
    if (!fs::exists(sample))
        MISSING_TEST_INPUT() << sample << " is missing";
    const std::string bytes = FileBytes(sample);
    ASSERT_GT(bytes.size(), 1000u);
    struct OwnFile {
        const char* name;
        // The project's name in the work folder.
        const char* project;
        // Makes the other names of the project (links), in the work folder.
        std::function<void(const fs::path& work)> links;
        const char* arguments;
        // The end of the file's name in the message, and the names the
        // folder holds after.
        const char* named;
        std::vector<std::string> files;
    };
    const auto none = [](const fs::path&) {};
    const OwnFile cases[] = {
        {"/p of a project named like its PDF",
         "plan.pdf",
         none,
         "/p plan.pdf",
         "work/plan.pdf",
         {"plan.pdf"}},
        {"/pt to the project's own name",
         "plan.OVI",
         none,
         "/pt plan.OVI PDF '' plan.OVI",
         "plan.OVI",
         {"plan.OVI"}},
        {"/pt to the project by another spelling",
         "plan.OVI",
         none,
         "/pt plan.OVI PDF '' ./sub/../plan.OVI",
         "./sub/../plan.OVI",
         {"plan.OVI"}},
        {"/pt to a symbolic link to the project",
         "plan.OVI",
         [](const fs::path& work) { fs::create_symlink("plan.OVI", work / "link.pdf"); },
         "/pt plan.OVI PDF '' link.pdf",
         "link.pdf",
         {"link.pdf", "plan.OVI"}},
        {"/pt to a hard link to the project",
         "plan.OVI",
         [](const fs::path& work) { fs::create_hard_link(work / "plan.OVI", work / "hard.pdf"); },
         "/pt plan.OVI PDF '' hard.pdf",
         "hard.pdf",
         {"hard.pdf", "plan.OVI"}},
        {"/p beside the project, a symbolic link to it",
         "plan.OVI",
         [](const fs::path& work) { fs::create_symlink("plan.OVI", work / "plan.pdf"); },
         "/p plan.OVI",
         "work/plan.pdf",
         {"plan.OVI", "plan.pdf"}},
        {"/p beside the project, a hard link to it",
         "plan.OVI",
         [](const fs::path& work) { fs::create_hard_link(work / "plan.OVI", work / "plan.pdf"); },
         "/p plan.OVI",
         "work/plan.pdf",
         {"plan.OVI", "plan.pdf"}},
        {"/p of a project opened through a link, beside the link",
         "plan.OVI",
         [](const fs::path& work) { fs::create_symlink("plan.OVI", work / "alias.pdf"); },
         "/p alias.pdf",
         "work/alias.pdf",
         {"alias.pdf", "plan.OVI"}},
    };
    const fs::path work = m_folder / "work";
    for (const OwnFile& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work);
        fs::create_directories(work / "sub");
        Write(work / c.project, bytes);
        c.links(work);
        const Run run = RunProgram(c.arguments, ORV_ORVALITE_EXE, "", work);
        EXPECT_EQ(run.status, 1) << run.err;
        // The message once, naming the file as the print was given it (by
        // /p beside the project's path), then the line that printing failed.
        const std::vector<std::string> lines = ProgramLines(run.err);
        const std::string refused = std::string(c.named) + ": that file is the project itself";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.find("The report cannot be printed to ") !=
                                               std::string::npos &&
                                           line.find(refused) != std::string::npos;
                                }),
                  1)
            << run.err;
        ASSERT_FALSE(lines.empty()) << run.err;
        EXPECT_NE(lines.back().find("cannot print"), std::string::npos) << run.err;
        EXPECT_EQ(FileBytes(work / c.project), bytes);
        // Each link still leads to the project.
        for (const std::string& name : c.files)
            EXPECT_TRUE(fs::equivalent(work / name, work / c.project)) << name;
        fs::remove(work / "sub");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(work))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.files);
    }
}

// An argument past those the print takes is refused with its message on
// standard error and a failure, and nothing is printed: the project stays
// alone in its folder.
TEST_F(HeadlessPrint, AnArgumentPastWhatThePrintTakesIsRefused) {
    const fs::path sample = fs::path(ORV_SAMPLES_DIR) / "office.OVI";
    if (!fs::exists(sample))
        MISSING_TEST_INPUT() << sample << " is missing";
    const struct {
        const char* arguments;
        const char* extra;
    } cases[] = {
        {"/pt office.OVI PDF '' out.pdf extra", "extra"},
        {"/pt office.OVI PDF '' out.pdf '' more", ""},
        {"/p office.OVI out.pdf", "out.pdf"},
        {"/p office.OVI /pt", "/pt"},
    };
    const fs::path work = m_folder / "work";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        fs::remove_all(work);
        fs::create_directories(work);
        fs::copy_file(sample, work / "office.OVI");
        const Run run = RunProgram(c.arguments, ORV_ORVALITE_EXE, "", work);
        EXPECT_EQ(run.status, 1) << run.err;
        const std::vector<std::string> lines = ProgramLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(std::string("The argument \"") + c.extra + "\" is one too many"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(FilesBelow(work), std::vector<std::string>{"office.OVI"});
    }
}

// A file that cannot be written when the pages are done (here a file size
// limit stands for a full disk) fails the print with the message of a file
// refused, and leaves nothing behind.
TEST_F(HeadlessPrint, AFileThatCannotBeWrittenAtTheEndFailsWithItsMessage) {
    const fs::path sample = fs::path(ORV_SAMPLES_DIR) / "office.OVI";
    if (!fs::exists(sample))
        MISSING_TEST_INPUT() << sample << " is missing";
    fs::copy_file(sample, m_folder / "office.OVI");
    // Writes beyond 8 blocks fail (the signal that would end the program
    // ignored, as its shell leaves it); the report's PDF is far larger.
    const Run run = RunProgram(std::string("-c \"trap '' XFSZ; ulimit -f 8; exec '") +
                                   ORV_ORVALITE_EXE + "' /pt office.OVI PDF '' out.pdf\"",
                               "/bin/sh");
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = ProgramLines(run.err);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("The file out.pdf cannot be written.") != std::string::npos;
    })) << run.err;
    EXPECT_FALSE(fs::exists(m_folder / "out.pdf"));
    for (const auto& entry : fs::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename().string().find("out.pdf"), std::string::npos)
            << entry.path() << " left behind";
}

// The text of a PDF file, empty when pdftotext cannot read it.
std::string PdfWords(const fs::path& pdf) {
    const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// Each edition prints its sample as a designer hands it to a client: the
// project information, and the chapters that show what the edition does.
TEST_F(HeadlessPrint, EachSamplePrintsItsProjectInformationAndItsChapters) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        MISSING_TEST_INPUT() << "pdftotext is missing (scripts/install-deps installs it)";
    const struct {
        const char* program;
        const char* sample;
        std::vector<std::string> texts;
    } samples[] = {
        {ORV_ORVALITE_EXE,
         "office.OVI",
         {"Office 2.14, second floor", "Harbour Quarter Offices Ltd", "Summary",
          "Luminaire type information", "Installation data", "Calculation results",
          "Running costs"}},
        {ORV_ORVALITE_AREA_EXE,
         "pitch.OVA",
         {"Riverside Park, main pitch", "Riverside Athletic FC", "Summary",
          "Luminaire type information", "Installation data", "Calculation results", "Running costs",
          "Obtrusive"}},
        {ORV_ORVALITE_ROAD_EXE,
         "road.OVR",
         {"Mill Road, two-lane section", "Northbridge County Council", "Summary",
          "Luminaire type information", "Installation data", "Overview of road schemes",
          "Calculation results"}},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.sample);
        fs::copy_file(fs::path(ORV_SAMPLES_DIR) / sample.sample, m_folder / sample.sample,
                      fs::copy_options::overwrite_existing);
        const Run run =
            RunProgram(std::string("/pt ") + sample.sample + " PDF '' out.pdf", sample.program);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = PdfWords(m_folder / "out.pdf");
        ASSERT_FALSE(text.empty());
        std::vector<std::string> texts = sample.texts;
        for (const char* common : {"Anna Verhoeven", "Lumen & Line Lighting Design", "Contents"})
            texts.push_back(common);
        for (const std::string& expected : texts)
            EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected;
    }
}

// A PDF with the digits of what says when it was written turned into
// zeros: the document information's dates ("/CreationDate (D:...)"), the
// metadata's (xmp:CreateDate>...<) and the document id, which the engine
// may make from them. The length stays, and with it every offset. Counts
// the fields it found.
std::string WithoutDates(std::string pdf, int& fields) {
    const auto zeroFrom = [&pdf](std::size_t at, const std::string& stop) {
        for (; at < pdf.size() && pdf.compare(at, stop.size(), stop) != 0; ++at)
            if (std::isxdigit(static_cast<unsigned char>(pdf[at])))
                pdf[at] = '0';
    };
    fields = 0;
    const std::pair<std::string, std::string> kinds[] = {
        {"/CreationDate (", ")"}, {"/ModDate (", ")"}, {"CreateDate>", "<"}, {"ModifyDate>", "<"},
        {"MetadataDate>", "<"},   {"/ID [", "]"},      {"DocumentID>", "<"}, {"InstanceID>", "<"},
    };
    for (const auto& [start, stop] : kinds)
        for (std::size_t at = pdf.find(start); at != std::string::npos;
             at = pdf.find(start, at + 1)) {
            zeroFrom(at + start.size(), stop);
            ++fields;
        }
    return pdf;
}

// Two prints of one project are the same file but for when each was made:
// every object, in the same order, at the same place. Each print runs in a
// process of its own, as the user would print the project twice.
TEST_F(HeadlessPrint, TwoPrintsOfAProjectAreTheSameFileButForTheirDates) {
    const fs::path sample = fs::path(ORV_SAMPLES_DIR) / "office.OVI";
    if (!fs::exists(sample))
        MISSING_TEST_INPUT() << sample << " is missing";
    fs::copy_file(sample, m_folder / "office.OVI");
    // The first run makes the settings a later run reads.
    ASSERT_EQ(RunProgram("/pt office.OVI PDF '' first.pdf").status, 0);
    std::vector<std::string> prints;
    for (const char* name : {"second.pdf", "third.pdf"}) {
        const Run run = RunProgram(std::string("/pt office.OVI PDF '' ") + name);
        ASSERT_EQ(run.status, 0) << run.err;
        int fields = 0;
        prints.push_back(WithoutDates(FileBytes(m_folder / name), fields));
        // Its creation date at least, so that the comparison is no empty one.
        EXPECT_GE(fields, 1) << name;
    }
    ASSERT_GT(prints[0].size(), 1000u);
    ASSERT_EQ(prints[0].size(), prints[1].size());
    const auto differ = std::mismatch(prints[0].begin(), prints[0].end(), prints[1].begin());
    EXPECT_TRUE(differ.first == prints[0].end())
        << "the prints differ from byte " << (differ.first - prints[0].begin()) << ": \""
        << prints[0].substr(static_cast<std::size_t>(differ.first - prints[0].begin()), 60) << "\"";
}

} // namespace
