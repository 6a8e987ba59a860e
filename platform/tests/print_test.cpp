// Printers, print jobs on the PDF printer, the print dialog through the
// answerer, and the print preview of the test application's view, whose
// pages are numbered and carry a clipped rectangle and turned text.
#include <gtest/gtest.h>

#include <zlib.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "app_fixture.h"
#include "platform/answerer.h"
#include "platform/command_ids.h"
#include "platform/command_line.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/preview_view.h"
#include "platform/print_dialog.h"
#include "platform/printer.h"
#include "platform/safe_file_write.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/pdf_tools.h"
#include "platform/testing/reference_picture.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::PdfInfo;
using orv::testing::PdfText;
using orv::testing::RunIdle;
using orv::testing::SendCommand;

// The bounding box of the pixels of that colour within area, as fractions
// of area's size.
struct Box {
    double left = 1, top = 1, right = 0, bottom = 0;
    bool found = false;
};

Box ColourBox(const QImage& image, const QRect& area, QColor colour) {
    Box box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) > 40 ||
                std::abs(c.green() - colour.green()) > 40 ||
                std::abs(c.blue() - colour.blue()) > 40)
                continue;
            const double fx = double(x - area.left()) / area.width();
            const double fy = double(y - area.top()) / area.height();
            box.left = std::min(box.left, fx);
            box.top = std::min(box.top, fy);
            box.right = std::max(box.right, fx + 1.0 / area.width());
            box.bottom = std::max(box.bottom, fy + 1.0 / area.height());
            box.found = true;
        }
    return box;
}

class Printing : public TestApplication {
protected:
    // Starts with a document opened from the test folder.
    CTextView* StartWith(const std::string& name) {
        if (!Start())
            return nullptr;
        const std::string path = WriteFile(name, "A document to print");
        if (!m_app->OpenDocumentFile(path.c_str()))
            return nullptr;
        return ActiveView();
    }
    std::string Pdf(const std::string& name) const { return (m_folder / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_folder / name); }
    // A job on the "PDF" printer writing output, with the abort procedure
    // given set: what StartDoc answered, SP_ERROR without the printer.
    static int StartPdfJob(CDC& dc, const char* name, const std::string& output,
                           ABORTPROC abort = nullptr) {
        if (!dc.CreateDC(nullptr, "PDF", nullptr))
            return SP_ERROR;
        if (abort)
            dc.SetAbortProc(abort);
        return StartJob(dc, name, output);
    }
    // A further job on the same printer.
    static int StartJob(CDC& dc, const char* name, const std::string& output) {
        DOCINFO info;
        info.lpszDocName = name;
        info.lpszOutput = output.c_str();
        return dc.StartDoc(&info);
    }
    // A page with a line of text, drawn and ended: EndPage's answer.
    static int DrawTextPage(CDC& dc, const char* text) {
        if (dc.StartPage() <= 0)
            return SP_ERROR;
        dc.TextOut(100, 100, text);
        return dc.EndPage();
    }
};

//-----------------------------------------------------------------------------
// Printer DCs
//-----------------------------------------------------------------------------

TEST_F(Printing, ThePdfPrinterIsAlwaysListedAndTheDefaultWithoutASystemOne) {
    EXPECT_EQ(GetPrinterNames(), (std::vector<CString>{"Office", "PDF"}));
    EXPECT_EQ(GetDefaultPrinterName(), "PDF");
    orv::testing::SetSystemPrinters({"Office", "Draft"}, "Draft");
    EXPECT_EQ(GetDefaultPrinterName(), "Draft");
    // A default that is not in the list falls back to "PDF".
    orv::testing::SetSystemPrinters({"Office"}, "Gone");
    EXPECT_EQ(GetDefaultPrinterName(), "PDF");
}

TEST_F(Printing, APdfPrinterDcHasTheMetricsOfAnA4PageAt600Dpi) {
    CDC dc;
    EXPECT_FALSE(dc.CreateDC(nullptr, "Nowhere", nullptr));
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", nullptr));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    // 210 x 297 mm at 600 dpi (A4 is 595 x 842 points).
    EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 4961, 5);
    EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 7016, 5);
    // Without a file to write the job cannot start.
    EXPECT_EQ(dc.StartDoc("nameless"), SP_ERROR);
    // A pretended system printer never prints.
    CDC office;
    ASSERT_TRUE(office.CreateDC(nullptr, "Office", nullptr));
    EXPECT_EQ(office.StartDoc("anything"), SP_ERROR);
}

int g_abortCalls = 0;
BOOL StopAtSecondPage(CDC*, int) {
    return ++g_abortCalls < 2;
}

TEST_F(Printing, AnAbortedJobLeavesNoFileAndKeepsAnOlderOne) {
    const std::string path = Pdf("aborted.pdf");
    { std::ofstream(path) << "older"; }
    CDC dc;
    g_abortCalls = 0;
    ASSERT_GT(StartPdfJob(dc, "aborted", path, StopAtSecondPage), 0);
    EXPECT_GT(DrawTextPage(dc, "first page"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // The abort procedure is asked at the end of each page.
    EXPECT_EQ(dc.EndPage(), SP_APPABORT);
    EXPECT_EQ(g_abortCalls, 2);
    EXPECT_GT(dc.AbortDoc(), 0);
    std::ifstream older(path);
    std::string text;
    older >> text;
    EXPECT_EQ(text, "older");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    // The DC can run the next job.
    const std::string next = Pdf("next.pdf");
    dc.SetAbortProc(nullptr);
    ASSERT_GT(StartJob(dc, "aborted", next), 0);
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    EXPECT_TRUE(std::filesystem::exists(next));
}

// What may stand where a PDF job writes. A regular file is replaced in one
// step (a link's: the file it leads to, the link staying a link); a device,
// a pipe or a folder is never replaced, nor is a file in a missing folder
// made: the job is refused at its start. The name's bytes need not be UTF-8.
// Nothing else is left in the folders (no temporary file, no ".part").
struct OutputCase {
    const char* name;
    // Makes what stands at the output in folder; the output's name, or ""
    // when that thing cannot be made here.
    std::function<std::string(const fs::path& folder)> make;
    bool printed;
    // What is at the output afterwards (with links not followed), and where
    // the PDF is when printed.
    fs::file_type kind;
    const char* pdfAt;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const OutputCase kOutputCases[] = {
    {"new_file", [](const fs::path&) { return std::string("new.pdf"); }, true,
     fs::file_type::regular, "new.pdf"},
    {"older_file",
     [](const fs::path& folder) {
         std::ofstream(folder / "older.pdf") << "older";
         return std::string("older.pdf");
     },
     true, fs::file_type::regular, "older.pdf"},
    {"link_to_a_file_elsewhere",
     [](const fs::path& folder) {
         fs::create_directories(folder / "elsewhere");
         std::ofstream(folder / "elsewhere" / "target.pdf") << "older";
         fs::create_symlink("elsewhere/target.pdf", folder / "link.pdf");
         return std::string("link.pdf");
     },
     true, fs::file_type::symlink, "elsewhere/target.pdf"},
    {"link_to_a_missing_file",
     [](const fs::path& folder) {
         fs::create_directories(folder / "elsewhere");
         fs::create_symlink("elsewhere/made.pdf", folder / "dangling.pdf");
         return std::string("dangling.pdf");
     },
     true, fs::file_type::symlink, "elsewhere/made.pdf"},
    {"latin1_name", [](const fs::path&) { return std::string("caf\xe9.pdf"); }, true,
     fs::file_type::regular, "caf\xe9.pdf"},
    {"character_device",
     [](const fs::path& folder) {
         // The same device as /dev/null, made here; only root may.
         const std::string path = (folder / "device").string();
         return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? std::string("device")
                                                                          : std::string();
     },
     false, fs::file_type::character, nullptr},
    {"fifo",
     [](const fs::path& folder) {
         const std::string path = (folder / "fifo").string();
         return ::mkfifo(path.c_str(), 0666) == 0 ? std::string("fifo") : std::string();
     },
     false, fs::file_type::fifo, nullptr},
    {"link_to_a_fifo",
     [](const fs::path& folder) {
         const std::string path = (folder / "fifo").string();
         if (::mkfifo(path.c_str(), 0666) != 0)
             return std::string();
         fs::create_symlink("fifo", folder / "to_fifo.pdf");
         return std::string("to_fifo.pdf");
     },
     false, fs::file_type::symlink, nullptr},
    {"folder",
     [](const fs::path& folder) {
         fs::create_directories(folder / "folder.pdf");
         return std::string("folder.pdf");
     },
     false, fs::file_type::directory, nullptr},
    {"missing_folder", [](const fs::path&) { return std::string("missing/out.pdf"); }, false,
     fs::file_type::not_found, nullptr},
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintOutput : public Printing, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(PrintOutput, ReplacesOnlyARegularFileAndLeavesNothingElse) {
    const OutputCase& c = GetParam();
    const fs::path folder = m_folder / "out";
    fs::create_directories(folder);
    const std::string name = c.make(folder);
    if (name.empty())
        GTEST_SKIP() << "cannot make a " << c.name << " here";
    const fs::path output = folder / name;
    std::set<std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        before.insert(entry.path().lexically_relative(folder).string());
    CDC dc;
    const int started = StartPdfJob(dc, "output", output.string());
    if (c.printed) {
        ASSERT_GT(started, 0);
        EXPECT_GT(DrawTextPage(dc, "Printed"), 0);
        EXPECT_GT(dc.EndDoc(), 0);
        EXPECT_EQ(ReadAll(folder / c.pdfAt).substr(0, 5), "%PDF-");
        before.insert(c.pdfAt);
    } else {
        EXPECT_EQ(started, SP_ERROR);
    }
    std::error_code ec;
    EXPECT_EQ(fs::symlink_status(output, ec).type(), c.kind);
    std::set<std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        after.insert(entry.path().lexically_relative(folder).string());
    EXPECT_EQ(after, before);
    // The DC runs the next job.
    const std::string next = Pdf("next.pdf");
    ASSERT_GT(StartJob(dc, "output", next), 0);
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    EXPECT_TRUE(fs::is_regular_file(next));
}

INSTANTIATE_TEST_SUITE_P(Outputs, PrintOutput, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A job that cannot write its file at the end (a full disk) fails and
// leaves the older file as it was, and nothing beside it.
TEST_F(Printing, AJobWhoseFileCannotBeWrittenFailsAndKeepsTheOlderFile) {
    const fs::path folder = m_folder / "full";
    fs::create_directories(folder);
    const fs::path path = folder / "full.pdf";
    std::ofstream(path) << "older";
    CDC dc;
    ASSERT_GT(StartPdfJob(dc, "full", path.string()), 0);
    EXPECT_GT(DrawTextPage(dc, "Never written"), 0);
    FailNextSafeWriteAfter(100);
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    EXPECT_EQ(ReadAll(path), "older");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

std::string Inflated(const std::string& data) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[65536];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string();
}

// The longest stream of a PDF file, as written.
std::string LongestStream(const std::string& pdf) {
    std::string longest;
    size_t at = 0;
    while ((at = pdf.find(">>\nstream\n", at)) != std::string::npos) {
        const size_t begin = at + 10;
        const size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        if (end - begin > longest.size())
            longest = pdf.substr(begin, end - begin);
        at = end;
    }
    // The line break before "endstream" is not the stream's.
    if (!longest.empty() && longest.back() == '\n')
        longest.pop_back();
    return longest;
}

// The stroke operators of a PDF page's content.
int Strokes(const std::string& content) {
    int strokes = 0;
    std::istringstream in(content);
    for (std::string token; in >> token;)
        strokes += token == "S";
    return strokes;
}

TEST_F(Printing, APolyLineWithAWidePenIsOneStrokeOnAPdfPage) {
    // A zigzag of 24 sides; the same sides drawn as lines for comparison.
    std::vector<CPoint> zigzag;
    for (int k = 0; k <= 24; ++k)
        zigzag.emplace_back(1000 + 100 * k, 2000 + k % 2 * 300);
    auto page = [&](const std::string& name, bool asOne) {
        CDC dc;
        if (!dc.CreateDC(nullptr, "PDF", nullptr))
            return std::string();
        const std::string path = Pdf(name);
        DOCINFO info;
        info.lpszDocName = name.c_str();
        info.lpszOutput = path.c_str();
        CPen pen(PS_SOLID, 4, RGB(0, 0, 255));
        if (dc.StartDoc(&info) <= 0 || dc.StartPage() <= 0)
            return std::string();
        dc.SelectObject(&pen);
        if (asOne) {
            dc.Polyline(zigzag.data(), static_cast<int>(zigzag.size()));
        } else {
            dc.MoveTo(zigzag[0].x, zigzag[0].y);
            for (const CPoint& p : zigzag)
                dc.LineTo(p.x, p.y);
        }
        dc.EndPage();
        dc.EndDoc();
        std::ifstream in(path, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        return Inflated(LongestStream(file));
    };
    const std::string path = page("polyline.pdf", true);
    const std::string lines = page("lines.pdf", false);
    ASSERT_NE(path.find(" l"), std::string::npos) << path.substr(0, 200);
    EXPECT_EQ(Strokes(path), 1) << path.substr(0, 400);
    EXPECT_GE(Strokes(lines), 24) << lines.substr(0, 400);
}

//-----------------------------------------------------------------------------
// Print jobs through the print dialog
//-----------------------------------------------------------------------------

TEST_F(Printing, PrintingOnPdfWritesEveryPageOnA4WithItsTextAndTheDocumentAsTitle) {
    SKIP_WITHOUT_POPPLER();
    CTextView* view = StartWith("hall.txt");
    ASSERT_NE(view, nullptr);
    view->m_printPages = 3;
    // "PDF" prints to a file, whose name is asked next.
    Answerer::Choose("PDF");
    Answerer::Choose(Pdf("out.pdf"));
    SendCommand(ID_FILE_PRINT);
    EXPECT_EQ(Answerer::PendingPresses(), 0u);
    ASSERT_GE(Answerer::Questions().size(), 2u);
    EXPECT_EQ(Answerer::Questions()[0].kind, "print dialog");
    EXPECT_EQ(Answerer::Questions()[1].kind, "save file dialog");
    EXPECT_EQ(view->m_printedPages, (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(view->m_beginPrinting, 1);
    EXPECT_EQ(view->m_endPrinting, 1);
    const std::string pdf = Pdf("out.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "3");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "hall.txt");
    EXPECT_NE(PdfInfo(pdf, "Page size").find("(A4)"), std::string::npos)
        << PdfInfo(pdf, "Page size");
    const std::string text = PdfText(pdf);
    const size_t one = text.find("Page 1 of 3");
    const size_t two = text.find("Page 2 of 3");
    const size_t three = text.find("Page 3 of 3");
    ASSERT_NE(three, std::string::npos) << text;
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_NE(text.find("Turned 2"), std::string::npos);
}

TEST_F(Printing, AJobIsNamedByTheFirst31CharactersOfTheDocumentTitle) {
    SKIP_WITHOUT_POPPLER();
    const std::string title = "A title of forty characters, 1234567.txt";
    ASSERT_EQ(title.size(), 40u);
    CTextView* view = StartWith(title);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ActiveDoc()->GetTitle(), title);
    EXPECT_TRUE(view->RunPrintJob(TRUE));
    EXPECT_EQ(PdfInfo(Pdf("A title of forty characters, 1234567.pdf"), "Title"),
              title.substr(0, 31));
}

TEST_F(Printing, PageRangesOfTheDialogPrintThosePagesAndAReversedOneBackwards) {
    SKIP_WITHOUT_POPPLER();
    CTextView* view = StartWith("range.txt");
    ASSERT_NE(view, nullptr);
    view->m_printPages = 4;
    struct Case {
        const char* answer;
        std::vector<UINT> pages;
    };
    const Case cases[] = {
        {"PDF|2-3", {2, 3}},
        {"PDF|3-1", {3, 2, 1}},
        // Beyond the last page: up to it.
        {"PDF|3-9", {3, 4}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        view->m_printedPages.clear();
        const std::string pdf = Pdf("range" + std::to_string(++n) + ".pdf");
        Answerer::Choose(c.answer);
        Answerer::Choose(pdf);
        SendCommand(ID_FILE_PRINT);
        EXPECT_EQ(view->m_printedPages, c.pages);
        EXPECT_EQ(PdfInfo(pdf, "Pages"), std::to_string(c.pages.size()));
        // The file's pages in the order printed.
        const std::string text = PdfText(pdf);
        size_t at = 0;
        for (UINT page : c.pages) {
            const size_t found = text.find("Page " + std::to_string(page) + " of 4", at);
            EXPECT_NE(found, std::string::npos) << "page " << page << " in " << text;
            at = found == std::string::npos ? at : found;
        }
    }
}

TEST_F(Printing, CancellingThePrintDialogOrTheFileNameStartsNoJob) {
    CTextView* view = StartWith("cancel.txt");
    ASSERT_NE(view, nullptr);
    Answerer::Press(IDCANCEL);
    SendCommand(ID_FILE_PRINT);
    Answerer::Choose("PDF");
    Answerer::Press(IDCANCEL);
    SendCommand(ID_FILE_PRINT);
    EXPECT_EQ(Answerer::PendingPresses(), 0u);
    EXPECT_EQ(view->m_beginPrinting, 0);
    EXPECT_TRUE(view->m_printedPages.empty());
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

TEST_F(Printing, PrintSetupChangesThePrinterOfLaterJobs) {
    CTextView* view = StartWith("setup.txt");
    ASSERT_NE(view, nullptr);
    Answerer::Choose("Office");
    SendCommand(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(Answerer::Questions().back().kind, "print setup dialog");
    EXPECT_EQ(m_app->m_strPrinterName, "Office");
    // The print dialog now offers Office.
    Answerer::Press(IDCANCEL);
    SendCommand(ID_FILE_PRINT);
    EXPECT_EQ(Answerer::Questions().back().value, "Office");
    // A print without the dialog goes to Office, which (pretended) fails,
    // and says so.
    Answerer::Press(IDOK);
    EXPECT_FALSE(view->RunPrintJob(TRUE));
    EXPECT_EQ(Answerer::Questions().back().kind, "message box");
    EXPECT_NE(Answerer::Questions().back().text.find("Office"), std::string::npos);
    EXPECT_EQ(view->m_beginPrinting, view->m_endPrinting);
    EXPECT_TRUE(view->m_printedPages.empty());
}

TEST_F(Printing, ADirectPrintOnPdfWritesBesideTheDocumentOrToThePrintToPort) {
    CTextView* view = StartWith("hall.OVI");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->RunPrintJob(TRUE));
    EXPECT_TRUE(Exists("hall.pdf"));
    // A print-to names the printer and, for "PDF", the file.
    CCommandLineInfo command;
    command.m_nShellCommand = CCommandLineInfo::FilePrintTo;
    command.m_strPrinterName = "PDF";
    command.m_strPortName = Pdf("out.pdf");
    m_app->m_pCmdInfo = &command;
    EXPECT_TRUE(view->RunPrintJob(TRUE));
    EXPECT_TRUE(Exists("out.pdf"));
    // An unknown printer prints nothing and fails for the caller.
    command.m_strPrinterName = "Nowhere";
    command.m_strPortName = Pdf("never.pdf");
    view->m_printedPages.clear();
    EXPECT_FALSE(view->RunPrintJob(TRUE));
    m_app->m_pCmdInfo = nullptr;
    EXPECT_TRUE(view->m_printedPages.empty());
    EXPECT_FALSE(Exists("never.pdf"));
}

//-----------------------------------------------------------------------------
// Print preview
//-----------------------------------------------------------------------------

class Preview : public Printing {
protected:
    CPreviewView* StartPreview() {
        SendCommand(ID_FILE_PRINT_PREVIEW);
        return dynamic_cast<CPreviewView*>(Frame()->GetActiveView());
    }
    // Where a test's preview starts: the frame's size (none: as the program
    // opened it), the children tiled side by side or not, and the pages the
    // view prints (0: its own count).
    struct Layout {
        std::optional<CSize> frame = CSize(900, 700);
        bool tiled = false;
        UINT pages = 0;
    };
    struct Shown {
        CTextView* view = nullptr;
        CPreviewView* preview = nullptr; // null when a step failed
    };
    // Opens the document `name`, lays the frame out, starts the preview of
    // its view and lets it show.
    Shown ShowPreview(const std::string& name, const Layout& layout) {
        Shown shown;
        shown.view = StartWith(name);
        if (!shown.view)
            return shown;
        if (layout.frame)
            Frame()->MoveWindow(0, 0, layout.frame->cx, layout.frame->cy);
        if (layout.tiled)
            SendCommand(ID_WINDOW_TILE_VERT);
        if (layout.pages != 0)
            shown.view->m_printPages = layout.pages;
        shown.preview = StartPreview();
        if (shown.preview)
            orv::testing::ProcessEvents();
        return shown;
    }
    void ClickBar(CPreviewView* preview, UINT id) {
        CWnd* button = preview->GetToolBar()->GetDlgItem(static_cast<int>(id));
        ASSERT_NE(button, nullptr);
        orv::testing::Click(button);
    }
    // Paints the preview (as showing it does) and returns the pages drawn.
    std::vector<UINT> Painted(CTextView* view, CPreviewView* preview) {
        view->m_printedPages.clear();
        preview->Invalidate(TRUE);
        orv::testing::WindowPixel(preview, 0, 0);
        return view->m_printedPages;
    }
};

TEST_F(Preview, PagesTurnShowTwoZoomAndCloseEndingThePrintingOnce) {
    const auto [view, preview] = ShowPreview("preview.txt", {.tiled = true, .pages = 3});
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_TRUE(preview->GetPreviewDC()->IsKindOf(RUNTIME_CLASS(CPreviewDC)));
    EXPECT_TRUE(preview->GetPreviewDC()->IsKindOf(RUNTIME_CLASS(CDC)));
    CDC plain;
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CPreviewDC)));
    EXPECT_EQ(view->m_beginPrinting, 1);
    EXPECT_EQ(Painted(view, preview), (std::vector<UINT>{1}));
    CWnd* bar = preview->GetToolBar();
    auto enabled = [bar](UINT id) {
        return bar->GetDlgItem(static_cast<int>(id))->IsWindowEnabled();
    };
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_PREV));
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_NEXT));

    ClickBar(preview, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_EQ(Painted(view, preview), (std::vector<UINT>{2}));
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_PREV));

    ClickBar(preview, AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPages(), 2u);
    EXPECT_EQ(bar->GetDlgItem(AFX_ID_PREVIEW_NUMPAGE)->GetWindowText(), "&One Page");
    EXPECT_EQ(Painted(view, preview), (std::vector<UINT>{2, 3}));
    // Pages 2 and 3 of 3: nothing further.
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NEXT));
    const CRect first = preview->GetPageRect(0);
    const CRect second = preview->GetPageRect(1);
    EXPECT_LT(first.right, second.left);
    EXPECT_EQ(first.Size(), second.Size());

    ClickBar(preview, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_MIDDLE);
    // Zoomed in: one page, larger, and no two-page choice.
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NUMPAGE));
    EXPECT_EQ(Painted(view, preview), (std::vector<UINT>{2}));
    EXPECT_GT(preview->GetPageRect(0).Width(), first.Width());
    // Zoomed in, page 3 is next again.
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_NEXT));
    ClickBar(preview, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_IN);
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_ZOOMIN));
    // At the real size: 210 mm at 96 pixels an inch.
    EXPECT_NEAR(preview->GetPageRect(0).Width(), 210 / 25.4 * 96, 2);
    // The page is taller than the view: it scrolls.
    int minPos = 0;
    int maxPos = 0;
    preview->GetScrollRange(SB_VERT, &minPos, &maxPos);
    EXPECT_GT(maxPos, 300);
    const int top = preview->GetPageRect(0).top;
    preview->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0));
    EXPECT_LT(preview->GetPageRect(0).top, top);
    EXPECT_EQ(preview->GetPageRect(0).top, top - preview->GetScrollPos(SB_VERT));
    QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
    EXPECT_TRUE(orv::testing::SaveWindowImage(Frame(), std::string(ORV_PLATFORM_TEST_OUTPUT) +
                                                           "/print_preview_zoomed.png"));
    ClickBar(preview, AFX_ID_PREVIEW_ZOOMOUT);
    ClickBar(preview, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_OUT);
    EXPECT_EQ(Painted(view, preview), (std::vector<UINT>{2, 3}));
    // Fitting pages need no scrolling.
    preview->GetScrollRange(SB_VERT, &minPos, &maxPos);
    EXPECT_EQ(maxPos, 0);
    EXPECT_EQ(preview->GetPageRect(0), first);
    ClickBar(preview, AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(Painted(view, preview), (std::vector<UINT>{1, 2}));

    QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
    const std::string png = std::string(ORV_PLATFORM_TEST_OUTPUT) + "/print_preview.png";
    ASSERT_TRUE(orv::testing::SaveWindowImage(Frame(), png));
    EXPECT_MATCHES_REFERENCE(png);

    ClickBar(preview, AFX_ID_PREVIEW_CLOSE);
    RunIdle();
    EXPECT_EQ(view->m_endPrinting, 1);
    EXPECT_EQ(Frame()->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    // The preview is gone; the view paints its text again.
    CWnd* parent = view->GetParent();
    int previews = 0;
    for (CWnd* w = parent->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
        previews += dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(w->m_hWnd)) != nullptr;
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(view->m_endPrinting, 1);
}

// The preview by keys alone: the pages turn, Escape closes it, and the view
// it came from has the focus again. The keys work from the bar's buttons
// too, where a click leaves the focus.
TEST_F(Preview, PageKeysTurnThePagesAndEscapeGivesTheViewBack) {
    using orv::testing::KeyClick;
    const auto [view, preview] = ShowPreview("keys.txt", {.pages = 5});
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(CWnd::GetFocus(), preview);
    const struct {
        UINT key;
        UINT page;
    } steps[] = {{VK_NEXT, 2}, {VK_NEXT, 3}, {VK_PRIOR, 2}, {VK_END, 5},
                 {VK_NEXT, 5}, {VK_HOME, 1}, {VK_PRIOR, 1}};
    for (const auto& step : steps) {
        KeyClick(step.key);
        EXPECT_EQ(preview->GetCurrentPage(), step.page) << "key " << step.key;
    }
    // Two pages: End shows the last two.
    ClickBar(preview, AFX_ID_PREVIEW_NUMPAGE);
    ASSERT_EQ(preview->GetPages(), 2u);
    KeyClick(VK_END);
    EXPECT_EQ(preview->GetCurrentPage(), 4u);
    // From a button of the bar that has the focus.
    ClickBar(preview, AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    CWnd* prev = preview->GetToolBar()->GetDlgItem(AFX_ID_PREVIEW_PREV);
    prev->SetFocus();
    orv::testing::ProcessEvents();
    ASSERT_EQ(CWnd::GetFocus(), prev);
    KeyClick(VK_HOME);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    KeyClick(VK_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);

    KeyClick(VK_ESCAPE);
    RunIdle();
    EXPECT_EQ(view->m_endPrinting, 1);
    EXPECT_EQ(Frame()->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), view);
}

TEST_F(Preview, EscapeOnTheViewItselfClosesIt) {
    const auto [view, preview] = ShowPreview("escape.txt", {.frame = std::nullopt});
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(CWnd::GetFocus(), preview);
    orv::testing::KeyClick(VK_ESCAPE);
    RunIdle();
    EXPECT_EQ(view->m_endPrinting, 1);
    EXPECT_EQ(CWnd::GetFocus(), view);
}

// The bar's underlined letters win over the frame's menu bar while the
// preview has the focus ("&View" and "Pre&v Page" share V), also when
// their button is greyed; once the preview is closed they are the menu
// bar's again.
TEST_F(Preview, TheBarsLettersPressItsButtonsNotTheMenuBars) {
    using orv::testing::KeyClick;
    const auto [view, preview] = ShowPreview("letters.txt", {.pages = 3});
    ASSERT_NE(preview, nullptr);
    CWnd* bar = preview->GetToolBar();
    ASSERT_FALSE(bar->GetDlgItem(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());
    KeyClick('V', false, false, true);
    EXPECT_TRUE(orv::testing::OpenPopupItems().empty());
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    KeyClick('N', false, false, true);
    EXPECT_TRUE(orv::testing::OpenPopupItems().empty());
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    KeyClick('V', false, false, true);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    KeyClick('I', false, false, true);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_MIDDLE);
    KeyClick('O', false, false, true);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_OUT);
    KeyClick('T', false, false, true);
    EXPECT_EQ(preview->GetPages(), 2u);
    EXPECT_TRUE(orv::testing::OpenPopupItems().empty());
    KeyClick('C', false, false, true);
    RunIdle();
    EXPECT_EQ(view->m_endPrinting, 1);
    EXPECT_EQ(CWnd::GetFocus(), view);
    // The view's frame: Alt+V opens the View menu again.
    KeyClick('V', false, false, true);
    EXPECT_EQ(orv::testing::OpenPopupItems(), (std::vector<UINT>{59392, 59393}));
    orv::testing::CloseMenus();
}

TEST_F(Preview, ArrowsAndTheWheelScrollAZoomedPageAndTheWheelTurnsFittingOnes) {
    using orv::testing::KeyClick;
    const auto [view, preview] = ShowPreview("scroll.txt", {.tiled = true, .pages = 3});
    ASSERT_NE(preview, nullptr);
    CRect client;
    preview->GetClientRect(&client);
    const CPoint middle((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    // Pages that fit: the wheel turns them, the arrows have nothing to do.
    orv::testing::MouseWheelAt(preview, middle.x, middle.y, -1);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    orv::testing::MouseWheelAt(preview, middle.x, middle.y, 1);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    const CRect fitting = preview->GetPageRect(0);
    KeyClick(VK_DOWN);
    EXPECT_EQ(preview->GetPageRect(0), fitting);

    // At the real size the page is larger than the view both ways.
    ClickBar(preview, AFX_ID_PREVIEW_ZOOMIN);
    ClickBar(preview, AFX_ID_PREVIEW_ZOOMIN);
    ASSERT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_IN);
    preview->SetFocus();
    orv::testing::ProcessEvents();
    const CRect top = preview->GetPageRect(0);
    KeyClick(VK_DOWN);
    KeyClick(VK_DOWN);
    EXPECT_EQ(preview->GetScrollPos(SB_VERT), 32);
    EXPECT_EQ(preview->GetPageRect(0).top, top.top - 32);
    KeyClick(VK_UP);
    EXPECT_EQ(preview->GetScrollPos(SB_VERT), 16);
    KeyClick(VK_RIGHT);
    EXPECT_EQ(preview->GetScrollPos(SB_HORZ), 16);
    EXPECT_EQ(preview->GetPageRect(0).left, top.left - 16);
    KeyClick(VK_LEFT);
    KeyClick(VK_LEFT);
    EXPECT_EQ(preview->GetScrollPos(SB_HORZ), 0);
    // A notch is three arrow steps; the page stays the same page.
    orv::testing::MouseWheelAt(preview, middle.x, middle.y, -2);
    EXPECT_EQ(preview->GetScrollPos(SB_VERT), 16 + 2 * 48);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    orv::testing::MouseWheelAt(preview, middle.x, middle.y, -1, true);
    EXPECT_EQ(preview->GetScrollPos(SB_HORZ), 48);
    orv::testing::MouseWheelAt(preview, middle.x, middle.y, 10);
    EXPECT_EQ(preview->GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(preview->GetPageRect(0).top, top.top);
}

// However narrow the child, the bar's buttons wrap onto more rows: each
// is whole, inside the preview and clear of the others, and the page
// starts below the bar.
TEST_F(Preview, EveryBarButtonStaysInSightInASmallChild) {
    CPreviewView* preview = ShowPreview("small.txt", {}).preview;
    ASSERT_NE(preview, nullptr);
    CWnd* child = preview->GetParentFrame();
    ASSERT_NE(child, nullptr);
    CWnd* bar = preview->GetToolBar();
    int rowsAtNarrowest = 0;
    for (const int width : {860, 420, 260, 150}) {
        child->MoveWindow(0, 0, width, 360);
        orv::testing::ProcessEvents();
        CRect area;
        preview->GetClientRect(&area);
        preview->ClientToScreen(&area);
        CRect barRect;
        bar->GetWindowRect(&barRect);
        std::vector<CRect> buttons;
        std::set<int> rows;
        for (CWnd* b = bar->GetWindow(GW_CHILD); b; b = b->GetWindow(GW_HWNDNEXT)) {
            CRect r;
            b->GetWindowRect(&r);
            EXPECT_TRUE(b->IsWindowVisible());
            EXPECT_GE(r.left, area.left) << width << " " << b->GetWindowText();
            EXPECT_LE(r.right, area.right) << width << " " << b->GetWindowText();
            EXPECT_LE(r.bottom, barRect.bottom) << width;
            for (const CRect& other : buttons)
                EXPECT_TRUE(r.right <= other.left || other.right <= r.left ||
                            r.bottom <= other.top || other.bottom <= r.top)
                    << width << " " << b->GetWindowText();
            buttons.push_back(r);
            rows.insert(r.top);
        }
        EXPECT_EQ(buttons.size(), 7u);
        CRect page = preview->GetPageRect(0);
        preview->ClientToScreen(&page);
        EXPECT_GT(page.top, barRect.bottom) << width;
        if (width == 860) {
            EXPECT_EQ(rows.size(), 1u);
        }
        rowsAtNarrowest = static_cast<int>(rows.size());
        if (width == 260) {
            QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
            EXPECT_TRUE(orv::testing::SaveWindowImage(
                Frame(), std::string(ORV_PLATFORM_TEST_OUTPUT) + "/print_preview_small.png"));
        }
    }
    EXPECT_GE(rowsAtNarrowest, 4);
}

// A program's preview: its own texts on the bar, or a refusal to start.
class CLabelledPreview : public CPreviewView {
    DECLARE_DYNCREATE(CLabelledPreview)
public:
    static inline bool refuse = false;
    BOOL OnCreate() override {
        if (!CPreviewView::OnCreate() || refuse)
            return FALSE;
        GetToolBar()->GetDlgItem(AFX_ID_PREVIEW_PRINT)->SetWindowText("Send to paper");
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CLabelledPreview, CPreviewView)

TEST_F(Preview, AProgramsPreviewClassSetsItsBarOrRefusesToStart) {
    CTextView* view = StartWith("labelled.txt");
    ASSERT_NE(view, nullptr);
    CLabelledPreview::refuse = true;
    EXPECT_FALSE(
        view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(CLabelledPreview)));
    RunIdle();
    // The view stays, and the printing it began has ended.
    EXPECT_EQ(Frame()->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(view->m_beginPrinting, 1);
    EXPECT_EQ(view->m_endPrinting, 1);

    CLabelledPreview::refuse = false;
    ASSERT_TRUE(
        view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(CLabelledPreview)));
    auto* preview = dynamic_cast<CLabelledPreview*>(Frame()->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetToolBar()->GetDlgItem(AFX_ID_PREVIEW_PRINT)->GetWindowText(),
              "Send to paper");
    preview->OnPreviewClose();
    RunIdle();
    EXPECT_EQ(view->m_endPrinting, 2);
}

TEST_F(Preview, PrintingFromThePreviewClosesItAndRunsThePrintJob) {
    SKIP_WITHOUT_POPPLER();
    const auto [view, preview] =
        ShowPreview("from_preview.txt", {.frame = std::nullopt, .pages = 2});
    ASSERT_NE(preview, nullptr);
    Answerer::Choose("PDF");
    Answerer::Choose(Pdf("from_preview.pdf"));
    ClickBar(preview, AFX_ID_PREVIEW_PRINT);
    RunIdle();
    EXPECT_EQ(PdfInfo(Pdf("from_preview.pdf"), "Pages"), "2");
    // Once for the preview, once for the job.
    EXPECT_EQ(view->m_beginPrinting, 2);
    EXPECT_EQ(view->m_endPrinting, 2);
    EXPECT_EQ(Frame()->GetActiveView(), view);
}

TEST_F(Preview, TheClippedRectangleStandsWhereThePrintedPageClipsIt) {
    SKIP_WITHOUT_POPPLER();
    const auto [view, preview] = ShowPreview("clip.txt", {.frame = CSize(900, 900), .tiled = true});
    ASSERT_NE(preview, nullptr);
    Painted(view, preview);
    // The page offset and the printer-to-screen mapping of the last page.
    CPreviewDC* dc = preview->GetPreviewDC();
    const CRect page = preview->GetPageRect(0);
    EXPECT_EQ(CPoint(dc->GetTopLeftOffset().cx, dc->GetTopLeftOffset().cy), page.TopLeft());
    EXPECT_EQ(dc->GetScreenPageRect(), page);
    CPoint origin(0, 0);
    dc->PrinterDPtoScreenDP(&origin);
    EXPECT_EQ(origin, page.TopLeft());

    // The clip as PtVisible sees it, on the screen as on paper.
    EXPECT_TRUE(view->m_clipCentreVisible);
    EXPECT_FALSE(view->m_fillCornerVisible);
    QImage shown;
    const std::string previewPng = std::string(ORV_PLATFORM_TEST_OUTPUT) + "/preview_clip.png";
    QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
    ASSERT_TRUE(orv::testing::SaveWindowImage(preview, previewPng));
    ASSERT_TRUE(shown.load(QString::fromStdString(previewPng)));
    // The picture is of the whole top-level window.
    CPoint at = page.TopLeft();
    preview->ClientToScreen(&at);
    CPoint top(0, 0);
    Frame()->ClientToScreen(&top);
    const Box onScreen = ColourBox(
        shown, QRect(at.x - top.x, at.y - top.y, page.Width(), page.Height()), QColor(0, 160, 0));
    ClickBar(preview, AFX_ID_PREVIEW_CLOSE);
    RunIdle();

    Answerer::Choose("PDF|1-1");
    Answerer::Choose(Pdf("clip.pdf"));
    SendCommand(ID_FILE_PRINT);
    const std::string rendered = std::string(ORV_PLATFORM_TEST_OUTPUT) + "/print_clip";
    ASSERT_EQ(
        std::system(("pdftoppm -png -r 50 -singlefile '" + Pdf("clip.pdf") + "' '" + rendered + "'")
                        .c_str()),
        0);
    EXPECT_TRUE(view->m_clipCentreVisible);
    EXPECT_FALSE(view->m_fillCornerVisible);
    QImage printed;
    ASSERT_TRUE(printed.load(QString::fromStdString(rendered + ".png")));
    const Box onPaper = ColourBox(printed, printed.rect(), QColor(0, 160, 0));
    ASSERT_TRUE(onScreen.found);
    ASSERT_TRUE(onPaper.found);
    // Clipped to 30..130 mm across and 60..110 mm down of the 210 x 297 mm page.
    const double tolerance = 0.012;
    for (const Box& box : {onScreen, onPaper}) {
        EXPECT_NEAR(box.left, 30 / 210.0, tolerance);
        EXPECT_NEAR(box.right, 130 / 210.0, tolerance);
        EXPECT_NEAR(box.top, 60 / 297.0, tolerance);
        EXPECT_NEAR(box.bottom, 110 / 297.0, tolerance);
    }
    EXPECT_NEAR(onScreen.left, onPaper.left, tolerance);
    EXPECT_NEAR(onScreen.top, onPaper.top, tolerance);
    EXPECT_NEAR(onScreen.right, onPaper.right, tolerance);
    EXPECT_NEAR(onScreen.bottom, onPaper.bottom, tolerance);
}

TEST_F(Printing, ThePrintDialogOffersThePrintersPrintToFileAndThePages) {
    CTextView* view = StartWith("dialog.txt");
    ASSERT_NE(view, nullptr);
    QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
    const std::string png = std::string(ORV_PLATFORM_TEST_OUTPUT) + "/print_dialog.png";
    bool saved = false;
    orv::testing::PostTask([&saved, png] { saved = orv::testing::SaveModalImage(png); });
    Answerer::Press(IDCANCEL);
    SendCommand(ID_FILE_PRINT);
    EXPECT_TRUE(saved);
    ASSERT_FALSE(Answerer::Questions().empty());
    EXPECT_EQ(Answerer::Questions().back().caption, "Print");
    // The default printer, all pages.
    EXPECT_EQ(Answerer::Questions().back().value, "PDF");
    EXPECT_EQ(view->m_beginPrinting, 0);
}

// A single-document frame: the preview takes the middle of the frame and
// gives it back.
TEST_F(Printing, APreviewInASingleDocumentFrameGivesTheViewBackWhenClosed) {
    ASSERT_TRUE(Start());
    CTextDoc* doc = ActiveDoc();
    ASSERT_NE(doc, nullptr);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTextView);
    context.m_pCurrentDoc = doc;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kTestAppResource, WS_OVERLAPPEDWINDOW, nullptr, &context));
    frame->ShowWindow(SW_SHOW);
    frame->MoveWindow(0, 0, 500, 600);
    auto* view = dynamic_cast<CTextView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(CPreviewView)));
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_TRUE(preview->IsWindowVisible());
    CRect area;
    preview->GetClientRect(&area);
    EXPECT_GT(area.Width(), 300);
    orv::testing::WindowPixel(preview, 0, 0);
    EXPECT_EQ(view->m_printedPages, (std::vector<UINT>{1}));
    preview->OnPreviewClose();
    RunIdle();
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(view->m_endPrinting, 1);
    view->GetClientRect(&area);
    EXPECT_GT(area.Width(), 300);
    frame->DestroyWindow();
}

} // namespace
