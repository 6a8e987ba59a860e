// Printing the report of the sample project from its view: the enable
// rules, the print job on the PDF printer with the printing dialog, page
// ranges, the job's name, Cancel, the program printing from its command
// line, the print preview with the program's bar texts, and the copy of a
// view to the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/orv_preview_view.h"
#include "app/orv_printing_dlg.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "app/scene_builder.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "controls/control_text.h"
#include "document_fixture.h"
#include "drawing/view_projection.h"
#include "model/address.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "platform/clipboard.h"
#include "platform/command_ids.h"
#include "platform/frame_wnd.h"
#include "platform/mdi.h"
#include "platform/metafile_dc.h"
#include "platform/printer.h"
#include "platform/report_mapping.h"
#include "platform/surface_dc.h"
#include "platform/testing/pdf_tools.h"
#include "platform/testing/reference_picture.h"
#include "project/proj_data.h"
#include "report/rep_generator.h"
#include "report/rep_page.h"
#include "report/rep_proj_overview.h"
#include "report/rep_result_fig.h"
#include "report/report.h"
#include "road/pres_forms.h"

namespace {

namespace fs = std::filesystem;

// The report's paragraphs of one kind, in report order.
template <typename T> std::vector<T*> Paragraphs(CReport& report) {
    std::vector<CRepComponent*> components;
    report.GetComponents(components);
    std::vector<T*> found;
    for (CRepComponent* component : components)
        if (auto* chapter = dynamic_cast<CRepChapter*>(component))
            for (CRepParagraph* paragraph : chapter->GetParagraphs())
                if (auto* p = dynamic_cast<T*>(paragraph))
                    found.push_back(p);
    return found;
}
using orv::testing::RunIdle;
using orv::testing::SendCommand;

constexpr char kProjectName[] = "Harbour Office";
// Printed on the title page only.
constexpr char kCustomer[] = "Port Authority";

std::string PdfInfo(const fs::path& pdf, const std::string& name) {
    return orv::testing::PdfInfo(pdf.string(), name);
}

std::string PageText(const fs::path& pdf, int page) {
    return orv::testing::PdfText(pdf.string(), page);
}

std::string OutputPath(const std::string& name) {
    return (fs::path(ORV_APP_TEST_OUTPUT) / name).string();
}

// The text of a report page laid out at dpi, as pdftotext reads it from the
// page drawn alone on a PDF page at that resolution (<name>.pdf): it goes
// with the page's picture to its reference (EXPECT_PAGE_MATCHES_REFERENCE),
// which catches a changed digit the picture lets pass.
std::string PrintedPageText(CRepPage& page, int dpi, const std::string& name) {
    const std::string pdf = OutputPath(name + ".pdf");
    {
        CPdfDC dc(pdf.c_str(), 2100, 2970, dpi);
        SetReportMapping(&dc);
        page.Draw(&dc);
        EXPECT_TRUE(dc.EndDoc());
    }
    return PageText(pdf, 1);
}

class PrintReport : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // No system printer: "PDF" is the default.
        orv::testing::SetSystemPrinters({}, "");
        fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", m_files.Path() / "office.OVI");
        m_doc = Open(m_files.Path() / "office.OVI");
        ASSERT_NE(m_doc, nullptr);
        m_doc->GetProject()->GetProjInfo().SetName(kProjectName);
        m_doc->GetProject()->GetProjInfo().SetCustomerName(kCustomer);
        // A fixed date (14 November 2023) in place of today's on the pages,
        // whose pictures are compared with references.
        m_doc->GetProject()->GetProjInfo().SetDate(1700000000);
        m_doc->GetProject()->GetRepLayout().SetSummary(1);
        m_view = Views().front();
        m_frame = m_view->GetParentFrame();
        m_app->m_pMainWnd->MoveWindow(0, 0, 1000, 760);
        static_cast<CMDIChildWnd*>(m_frame)->MDIActivate();
        SendCommand(ID_WINDOW_TILE_VERT);
        RunIdle();
    }
    void TearDown() override {
        orv::testing::UseRealPrinters();
        DocumentFixture::TearDown();
    }

    std::vector<COrvView*> Views() const {
        std::vector<COrvView*> views;
        for (POSITION pos = m_doc->GetFirstViewPosition(); pos;)
            if (auto* view = dynamic_cast<COrvView*>(m_doc->GetNextView(pos)))
                views.push_back(view);
        return views;
    }
    fs::path Pdf(const std::string& name) const { return m_files.Path() / name; }

    // The report's pages as the PDF printer gets them.
    int ReportPageCount() const {
        CDC printer;
        EXPECT_TRUE(printer.CreateDC(nullptr, kPdfPrinterName, nullptr));
        SetReportMapping(&printer);
        CRepGenerator generator(m_doc->ReportSources());
        generator.Generate(&printer);
        return generator.GetPageCount();
    }

    // A print to a file on the PDF printer, the file chosen, whose replacing
    // the user confirms, refused after: the message boxes shown.
    std::vector<std::string> RefusedPrintTo(const fs::path& chosen) {
        Answerer::Reset();
        Answerer::Choose("PDF");
        Answerer::Choose(chosen.string());
        Answerer::Press(IDYES);
        Answerer::Press(IDOK);
        EXPECT_FALSE(m_view->PrintReport(FALSE));
        EXPECT_EQ(Answerer::PendingPresses(), 0u);
        return BoxTexts();
    }

    // Whether the main menu greys the command.
    bool Greyed(UINT id) const {
        auto* frame = static_cast<CFrameWnd*>(m_app->m_pMainWnd);
        CMenu* file = frame->GetMenu()->GetSubMenu(0);
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->m_hMenu), 0);
        return (file->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    COrvaliteDocument* m_doc = nullptr;
    COrvView* m_view = nullptr;
    CFrameWnd* m_frame = nullptr;
};

// ---------------------------------------------------------------------------
// Enable rules

TEST_F(PrintReport, PrintAndPreviewNeedAReportLanguageAndARoom) {
    struct Case {
        const char* language;
        float roomWidth;
        CommandVariant commandVariant;
        bool offered;
    };
    constexpr CommandVariant kIndoor = CommandVariant::Indoor, kArea = CommandVariant::Area;
    const Case cases[] = {{"UK", 8.0f, kIndoor, true},
                          {"", 8.0f, kIndoor, false},
                          {"UK", 0.0f, kIndoor, false},
                          {"UK", 0.0f, kArea, true},
                          {"", 0.0f, kArea, false}};
    CProjData& project = *m_doc->GetProject();
    const CommandVariant variant = m_app->Edition().Flags().commandVariant;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("language '") + c.language + "' width " +
                     std::to_string(c.roomWidth) + " variant " +
                     std::to_string(static_cast<int>(c.commandVariant)));
        ChangeFlags([&](EditionFlags& f) { f.commandVariant = c.commandVariant; });
        project.GetRepLayout().SetLanguage(c.language);
        project.GetRoom()->SetWidth(c.roomWidth);
        EXPECT_EQ(m_view->CanPrintReport(), c.offered);
        EXPECT_EQ(Greyed(ID_FILE_PRINT), !c.offered);
        EXPECT_EQ(Greyed(ID_FILE_PRINT_PREVIEW), !c.offered);
    }
    ChangeFlags([&](EditionFlags& f) { f.commandVariant = variant; });
}

// ---------------------------------------------------------------------------
// Print jobs

TEST_F(PrintReport, PrintingOnPdfWritesTheReportAndShowsThePrintingDialog) {
    SKIP_WITHOUT_POPPLER();
    const int pages = ReportPageCount();
    ASSERT_GE(pages, 2);
    // What the printing dialog shows at each page, and whether the main
    // window takes input meanwhile.
    std::vector<std::string> shown;
    bool mainEnabled = true;
    bool saved = false;
    bool stop = false;
    orv::testing::AtEveryPump([&] {
        COrvPrintingDialog* dialog = RunningPrintingDialog();
        if (stop || !dialog || !CWnd::IsWindow(dialog->m_hWnd))
            return stop;
        mainEnabled = mainEnabled && m_app->m_pMainWnd->IsWindowEnabled();
        std::string line = dialog->GetWindowText() + "|";
        for (int id : {1100, 1102, 1101, 1103, 1104, 1105})
            line += dialog->GetDlgItem(id)->GetWindowText() + "|";
        if (shown.empty() || shown.back() != line)
            shown.push_back(line);
        if (!saved)
            saved = orv::testing::SaveWindowImage(dialog, OutputPath("printing_dialog.png"));
        return false;
    });
    // "PDF" prints to a file, asked next.
    Answerer::Choose("PDF");
    Answerer::Choose(Pdf("report.pdf").string());
    SendCommand(ID_FILE_PRINT);
    stop = true;
    orv::testing::ProcessEvents();
    EXPECT_EQ(Answerer::PendingPresses(), 0u);
    ASSERT_GE(Answerer::Questions().size(), 2u);
    EXPECT_EQ(Answerer::Questions()[0].kind, "print dialog");
    EXPECT_EQ(Answerer::Questions()[1].kind, "save file dialog");
    EXPECT_EQ(Answerer::Questions()[1].caption, GetControlText(2106));

    ASSERT_TRUE(fs::exists(Pdf("report.pdf")));
    EXPECT_EQ(PdfInfo(Pdf("report.pdf"), "Pages"), std::to_string(pages));
    EXPECT_EQ(PdfInfo(Pdf("report.pdf"), "Title"), "office.OVI");
    EXPECT_NE(PageText(Pdf("report.pdf"), 1).find(kProjectName), std::string::npos);
    // The dialog named the job, printer and file, and counted the pages
    // (the abort procedure asks after each page, the last one included).
    ASSERT_EQ(shown.size(), static_cast<size_t>(pages));
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(shown[static_cast<size_t>(page - 1)],
                  m_app->m_pszAppName + "|Printing|office.OVI|on the|PDF|to report.pdf|Page " +
                      std::to_string(page) + "|");
    EXPECT_TRUE(saved);
    EXPECT_FALSE(mainEnabled) << "the main window takes no input while printing";
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
    EXPECT_EQ(RunningPrintingDialog(), nullptr);
    EXPECT_FALSE(m_view->IsReportMode());
    EXPECT_EQ(m_view->GetReportGenerator(), nullptr);
}

TEST_F(PrintReport, PageRangesPrintTheirPagesAndAReversedOneBackwards) {
    SKIP_WITHOUT_POPPLER();
    ASSERT_GE(ReportPageCount(), 2);
    struct Case {
        const char* answer;
        std::vector<int> pages; // report pages in file order
    };
    const Case cases[] = {{"PDF|1-2", {1, 2}}, {"PDF|2-1", {2, 1}}, {"PDF|2-2", {2}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const fs::path pdf = Pdf("range" + std::to_string(++n) + ".pdf");
        Answerer::Choose(c.answer);
        Answerer::Choose(pdf.string());
        SendCommand(ID_FILE_PRINT);
        ASSERT_EQ(PdfInfo(pdf, "Pages"), std::to_string(c.pages.size()));
        // Only the title page (report page 1) names the customer.
        for (size_t i = 0; i < c.pages.size(); ++i) {
            const std::string text = PageText(pdf, static_cast<int>(i) + 1);
            EXPECT_EQ(text.find(kCustomer) != std::string::npos, c.pages[i] == 1)
                << "file page " << i + 1;
        }
    }
}

TEST_F(PrintReport, AFortyCharacterTitleNamesTheJobByItsFirst31) {
    SKIP_WITHOUT_POPPLER();
    const std::string title = "The harbour office, second floor, east 1";
    ASSERT_EQ(title.size(), 40u);
    m_doc->SetTitle(title.c_str());
    // Without the dialog the PDF goes beside the project.
    EXPECT_TRUE(m_view->PrintReport(TRUE));
    EXPECT_EQ(PdfInfo(Pdf("office.pdf"), "Title"), title.substr(0, 31));
}

TEST_F(PrintReport, WithoutAUserInterfaceTheDefaultPrinterPrintsWithoutAnyDialog) {
    SKIP_WITHOUT_POPPLER();
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = 0; });
    bool dialogShown = false;
    bool stop = false;
    orv::testing::AtEveryPump([&] {
        const COrvPrintingDialog* dialog = RunningPrintingDialog();
        dialogShown = dialogShown || (dialog && CWnd::IsWindow(dialog->m_hWnd));
        return stop;
    });
    const BOOL printed = m_view->PrintReport(FALSE);
    stop = true;
    orv::testing::ProcessEvents();
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = 1; });
    EXPECT_TRUE(printed);
    EXPECT_TRUE(Answerer::Questions().empty()) << Answerer::Questions().front().kind;
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(PdfInfo(Pdf("office.pdf"), "Pages"), std::to_string(ReportPageCount()));
}

TEST_F(PrintReport, CancelInThePrintingDialogAbortsTheJobAndLeavesNoFile) {
    int pagesSeen = 0;
    bool stop = false;
    orv::testing::AtEveryPump([&] {
        COrvPrintingDialog* dialog = RunningPrintingDialog();
        if (stop || !dialog || !CWnd::IsWindow(dialog->m_hWnd))
            return stop;
        ++pagesSeen;
        orv::testing::Click(dialog->GetDlgItem(IDCANCEL));
        return false;
    });
    Answerer::Choose("PDF");
    Answerer::Choose(Pdf("cancelled.pdf").string());
    const BOOL printed = m_view->PrintReport(FALSE);
    stop = true;
    orv::testing::ProcessEvents();
    EXPECT_FALSE(printed);
    EXPECT_GE(pagesSeen, 1);
    EXPECT_TRUE(IsPrintAborted());
    EXPECT_FALSE(fs::exists(Pdf("cancelled.pdf")));
    EXPECT_FALSE(fs::exists(Pdf("cancelled.pdf.part")));
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
    EXPECT_FALSE(m_view->IsReportMode());
}

TEST_F(PrintReport, APrinterThatCannotStartIsReportedWith264) {
    // A pretended system printer never starts a job.
    orv::testing::SetSystemPrinters({"Office"}, "Office");
    Answerer::Choose("Office");
    Answerer::Press(IDOK);
    EXPECT_FALSE(m_view->PrintReport(FALSE));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Message(264)});
    EXPECT_FALSE(m_view->IsReportMode());
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
}

// Print to a file on the project itself, chosen by its name or by a link to
// it: refused with message 286 naming the file, before the report is made;
// the project stays as it was.
TEST_F(PrintReport, PrintToAFileRefusesTheProjectsOwnFile) {
    const fs::path project = Pdf("office.OVI");
    const std::string bytes = Bytes(project);
    ASSERT_GT(bytes.size(), 1000u);
    fs::create_symlink("office.OVI", Pdf("link.pdf"));
    fs::create_hard_link(project, Pdf("hard.pdf"));
    const auto names = [this] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_files.Path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = names();
    for (const fs::path& chosen : {project, Pdf("link.pdf"), Pdf("hard.pdf")}) {
        SCOPED_TRACE(chosen.string());
        const std::vector<std::string> boxes = RefusedPrintTo(chosen);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[0].find("already exists"), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[1], Box(286, chosen.string()));
        // Nothing written, not even a temporary file; every link still
        // leads to the project.
        EXPECT_EQ(Bytes(project), bytes);
        EXPECT_EQ(names(), before);
        EXPECT_TRUE(fs::equivalent(chosen, project));
        EXPECT_FALSE(m_view->IsReportMode());
        EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
    }
    EXPECT_TRUE(fs::is_symlink(Pdf("link.pdf")));
    // Another file prints as before.
    Answerer::Reset();
    Answerer::Choose("PDF");
    Answerer::Choose(Pdf("report.pdf").string());
    EXPECT_TRUE(m_view->PrintReport(FALSE));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Bytes(project), bytes);
    EXPECT_EQ(Bytes(Pdf("report.pdf")).substr(0, 5), "%PDF-");
}

// Nor another project open in the program: it would be left open without
// its file. A project closed again prints over as any file does.
TEST_F(PrintReport, PrintToAFileRefusesAnotherOpenProjectsFile) {
    fs::copy_file(ORV_SAMPLES_DIR "/office.OVI", Pdf("other.OVI"));
    fs::create_symlink("other.OVI", Pdf("other-link.pdf"));
    const std::string bytes = Bytes(Pdf("other.OVI"));
    COrvaliteDocument* other = Open(Pdf("other.OVI"));
    ASSERT_NE(other, nullptr);
    static_cast<CMDIChildWnd*>(m_frame)->MDIActivate();
    RunIdle();
    for (const fs::path& chosen : {Pdf("other.OVI"), Pdf("other-link.pdf")}) {
        SCOPED_TRACE(chosen.string());
        const std::vector<std::string> boxes = RefusedPrintTo(chosen);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1], Box(296, chosen.string(), other->GetTitle()));
        EXPECT_EQ(Bytes(Pdf("other.OVI")), bytes);
        EXPECT_FALSE(m_view->IsReportMode());
    }
    other->OnCloseDocument();
    RunIdle();
    Answerer::Reset();
    Answerer::Choose("PDF");
    Answerer::Choose(Pdf("other.OVI").string());
    Answerer::Press(IDYES);
    EXPECT_TRUE(m_view->PrintReport(FALSE));
    EXPECT_EQ(Bytes(Pdf("other.OVI")).substr(0, 5), "%PDF-");
}

// ---------------------------------------------------------------------------
// Printing from the command line

// The program run headless on arguments in folder, with its settings there
// and no system printer to be seen.
struct ProgramRun {
    int status = -1;
    std::string err;
};

ProgramRun RunOrvalite(const fs::path& folder, const std::string& arguments) {
    const fs::path err = folder / "stderr.txt";
    const std::string command =
        "cd '" + folder.string() + "' && XDG_CONFIG_HOME='" + (folder / "config").string() +
        "' QT_QPA_PLATFORM=offscreen CUPS_SERVER=127.0.0.1:9 '" + ORV_ORVALITE_EXE + "' " +
        arguments + " >/dev/null 2>'" + err.string() + "'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST_F(PrintReport, TheProgramPrintsAProjectFromTheCommandLineToPdf) {
    SKIP_WITHOUT_POPPLER();
    const fs::path project = Pdf("office.OVI");
    ASSERT_TRUE(m_doc->OnSaveDocument(project.c_str()));
    const int pages = ReportPageCount();

    // /p: the default printer, "PDF" without a system printer, writes beside the project.
    ProgramRun run = RunOrvalite(m_files.Path(), "/p office.OVI");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::exists(Pdf("office.pdf"))) << run.err;
    EXPECT_EQ(PdfInfo(Pdf("office.pdf"), "Pages"), std::to_string(pages));
    EXPECT_NE(PageText(Pdf("office.pdf"), 1).find(kProjectName), std::string::npos);
    // Every page as a picture to look at: command_line_page-1.png, ...
    const std::string png = OutputPath("command_line_page");
    EXPECT_EQ(
        std::system(
            ("pdftoppm -r 60 -png '" + Pdf("office.pdf").string() + "' '" + png + "'").c_str()),
        0);
    // pdftoppm numbers the pages with two digits from ten pages on.
    EXPECT_TRUE(fs::exists(png + "-1.png") || fs::exists(png + "-01.png"));

    // /pt on "PDF" with the file as its port.
    run = RunOrvalite(m_files.Path(), "/pt office.OVI PDF '' out.pdf");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PdfInfo(Pdf("out.pdf"), "Pages"), std::to_string(pages));

    // /pt on a printer that does not exist: message 264, and a failure.
    run = RunOrvalite(m_files.Path(), "/pt office.OVI Nowhere laser lp0");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(Message(264)), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Pdf("lp0")));
}

// A measured table may hold a small negative value: the project with one
// saves, opens again with the value kept, and prints from the command line.
TEST_F(PrintReport, AProjectWithANegativeIntensitySavesOpensAndPrints) {
    SKIP_WITHOUT_POPPLER();
    CLumDat* data = m_doc->GetProject()->GetLumTypes().GetAt(0)->GetLumDat();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->HasTable());
    const int16_t last = static_cast<int16_t>(data->GetNrConeAngles() - 1);
    data->GetRow(last)[0] = -0.01f;
    const fs::path project = Pdf("negative.OVI");
    ASSERT_TRUE(m_doc->OnSaveDocument(project.c_str()));
    EXPECT_TRUE(BoxTexts().empty());

    COrvaliteDocument* reopened = Open(project);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, m_doc);
    EXPECT_EQ(reopened->GetProject()->GetLumTypes().GetAt(0)->GetLumDat()->GetRow(last)[0], -0.01f);
    EXPECT_TRUE(BoxTexts().empty());

    const ProgramRun run = RunOrvalite(m_files.Path(), "/pt negative.OVI PDF '' negative.pdf");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::exists(Pdf("negative.pdf"))) << run.err;
    EXPECT_NE(PageText(Pdf("negative.pdf"), 1).find(kProjectName), std::string::npos);
}

// ---------------------------------------------------------------------------
// The sample's whole report

// One word of a PDF page as pdftotext places it (points from the top left).
struct PdfWord {
    double x0, y0, x1, y1;
    std::string text;
};

std::vector<PdfWord> PageWords(const fs::path& pdf, int page) {
    const std::string html =
        orv::testing::CommandOutput("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " '" + pdf.string() + "' - 2>/dev/null");
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4]), (*it)[5]});
    return words;
}

bool Overlap(const PdfWord& a, const PdfWord& b) {
    // Boxes that share more than a sliver (a quarter point) overlap.
    constexpr double kSliver = 0.25;
    return a.x0 + kSliver < b.x1 && b.x0 + kSliver < a.x1 && a.y0 + kSliver < b.y1 &&
           b.y0 + kSliver < a.y1;
}

// The sample printed with every chapter and every result form switched on:
// the polar diagram's maximum marker stands clear of the legend, the value
// table of its 15 x 11 grid prints whole on one page, and the costs heading
// shows no empty brackets. Every page goes to a picture to be looked at.
TEST_F(PrintReport, EveryChapterOfTheSampleIsReadable) {
    SKIP_WITHOUT_POPPLER();
    CProjData& project = *m_doc->GetProject();
    CRepLayout& layout = project.GetRepLayout();
    layout.SetTitlePage(1);
    layout.SetTableOfContents(1);
    layout.SetSummary(1);
    layout.SetInstallationData(1);
    layout.Set3DViewFigure(1);
    layout.SetTopViewFigure(1);
    layout.SetBottomViewFigure(1);
    layout.SetLeftViewFigure(1);
    layout.SetRightViewFigure(1);
    layout.SetFrontViewFigure(1);
    layout.SetBackViewFigure(1);
    layout.SetLumTypeInfo(1);
    layout.SetDiagramType(kDiagramPolar);
    layout.SetFinancial(1);
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        CPresForms& forms = project.GetCalcs().GetAt(i)->GetReportForms();
        forms.SetIncluded(1);
        forms.SetIsoContours(1);
        forms.SetFilledIsoContours(1);
        forms.SetGraphicalTable(1);
        forms.SetMountainPlot(1);
        forms.SetTextualTable(1);
    }
    const fs::path pdf = Pdf("all_chapters.pdf");
    int pages = 0;
    {
        CPdfDC dc(pdf.c_str(), 2100, 2970, 300);
        SetReportMapping(&dc);
        CRepGenerator generator(m_doc->ReportSources());
        generator.Generate(&dc);
        pages = generator.GetPageCount();
        for (int n = 1; n <= pages; ++n) {
            if (n > 1)
                dc.NewPage();
            SetReportMapping(&dc);
            generator.PrintPage(&dc, static_cast<uint16_t>(n));
        }
        ASSERT_TRUE(dc.EndDoc());
    }
    ASSERT_GT(pages, 5);
    const std::string png = OutputPath("sample_all_chapters");
    EXPECT_EQ(std::system(("pdftoppm -r 60 -png '" + pdf.string() + "' '" + png + "'").c_str()), 0);
    const std::vector<std::string> pictures = orv::testing::PagePictures(png);
    EXPECT_EQ(static_cast<int>(pictures.size()), pages);
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_PAGE_MATCHES_REFERENCE(pictures[i], PageText(pdf, static_cast<int>(i) + 1));

    int markers = 0, tables = 0, costs = 0;
    for (int n = 1; n <= pages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        const std::vector<PdfWord> words = PageWords(pdf, n);
        const std::string text = PageText(pdf, n);
        for (const PdfWord& w : words) {
            if (w.text != "Imax")
                continue;
            ++markers;
            for (const PdfWord& other : words) {
                if (&other != &w) {
                    EXPECT_FALSE(Overlap(w, other)) << "Imax over \"" << other.text << "\"";
                }
            }
        }
        if (text.find("Table of values") != std::string::npos &&
            text.find("[m]") != std::string::npos) {
            ++tables;
            // The grid's 15 columns on this page: no continuation.
            EXPECT_EQ(text.find("continued"), std::string::npos) << text;
        }
        if (text.find("Costs per luminaire") != std::string::npos) {
            ++costs;
            EXPECT_EQ(text.find("()"), std::string::npos) << text;
        }
    }
    EXPECT_GT(markers, 0);
    EXPECT_GT(tables, 0);
    EXPECT_GT(costs, 0);
}

// ---------------------------------------------------------------------------
// Print preview

TEST_F(PrintReport, ThePreviewShowsTheProgramsBarTextsAndEndsReportModeWhenClosed) {
    SKIP_WITHOUT_POPPLER();
    SendCommand(ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<COrvPreviewView*>(m_frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(m_view->IsReportMode());
    ASSERT_NE(m_view->GetReportGenerator(), nullptr);
    EXPECT_EQ(m_view->GetReportGenerator()->GetPageCount(), ReportPageCount());
    CWnd* bar = preview->GetToolBar();
    const auto text = [bar](UINT id) {
        return bar->GetDlgItem(static_cast<int>(id))->GetWindowText();
    };
    const auto enabled = [bar](UINT id) {
        return bar->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    };
    const std::pair<UINT, int> texts[] = {
        {AFX_ID_PREVIEW_PRINT, 2094},   {AFX_ID_PREVIEW_NEXT, 2095},
        {AFX_ID_PREVIEW_PREV, 2096},    {AFX_ID_PREVIEW_ZOOMIN, 2097},
        {AFX_ID_PREVIEW_ZOOMOUT, 2098}, {AFX_ID_PREVIEW_CLOSE, 2099}};
    for (const auto& [id, number] : texts)
        EXPECT_EQ(text(id), GetControlText(number)) << id;
    // One page shown: the button offers two (745); two shown: one (849).
    EXPECT_EQ(text(AFX_ID_PREVIEW_NUMPAGE), GetControlText(745));
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_NUMPAGE));
    orv::testing::Click(bar->GetDlgItem(AFX_ID_PREVIEW_NUMPAGE));
    EXPECT_EQ(preview->GetPages(), 2u);
    EXPECT_EQ(text(AFX_ID_PREVIEW_NUMPAGE), GetControlText(849));
    // The child window keeps the view's title meanwhile.
    const CString title = m_frame->GetWindowText();
    RunIdle();
    EXPECT_EQ(m_frame->GetWindowText(), title);
    EXPECT_EQ(title.rfind("(office.OVI)  : ", 0), 0u) << title;
    orv::testing::WindowPixel(preview, 0, 0);
    EXPECT_TRUE(orv::testing::SaveWindowImage(m_app->m_pMainWnd, OutputPath("report_preview.png")));
    // The two pages shown, laid out for the printer, as their text.
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, "PDF", nullptr));
    const int dpi = printer.GetDeviceCaps(LOGPIXELSX);
    CReport& report = m_view->GetReportGenerator()->GetReport();
    const std::string shown = PrintedPageText(*report.GetPage(1), dpi, "report_preview_page1") +
                              PrintedPageText(*report.GetPage(2), dpi, "report_preview_page2");
    EXPECT_PAGE_MATCHES_REFERENCE(OutputPath("report_preview.png"), shown);
    // Zoomed in, one page at a time.
    orv::testing::Click(bar->GetDlgItem(AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NUMPAGE));
    orv::testing::Click(bar->GetDlgItem(AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_NUMPAGE));

    orv::testing::Click(bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE));
    RunIdle();
    EXPECT_FALSE(m_view->IsReportMode());
    EXPECT_EQ(m_view->GetReportGenerator(), nullptr);
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    // The view draws itself again, and prints the report again.
    SendCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(m_view->IsReportMode());
    static_cast<CPreviewView*>(m_frame->GetActiveView())->OnPreviewClose();
    RunIdle();
    EXPECT_FALSE(m_view->IsReportMode());
}

TEST_F(PrintReport, PrintFromThePreviewPrintsTheReport) {
    SKIP_WITHOUT_POPPLER();
    SendCommand(ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<COrvPreviewView*>(m_frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    Answerer::Choose("PDF");
    Answerer::Choose(Pdf("from_preview.pdf").string());
    orv::testing::Click(preview->GetToolBar()->GetDlgItem(AFX_ID_PREVIEW_PRINT));
    RunIdle();
    EXPECT_EQ(PdfInfo(Pdf("from_preview.pdf"), "Pages"), std::to_string(ReportPageCount()));
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    EXPECT_FALSE(m_view->IsReportMode());
    EXPECT_EQ(m_view->GetReportGenerator(), nullptr);
}

TEST_F(PrintReport, APreviewThatCannotStartShows244) {
    // A view of the document outside any frame has no place for a preview.
    COrvView loose;
    m_doc->AddView(&loose);
    Answerer::Press(IDOK);
    EXPECT_FALSE(loose.PreviewReport());
    m_doc->RemoveView(&loose);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Message(244)});
    EXPECT_FALSE(loose.IsReportMode());
    EXPECT_EQ(loose.GetReportGenerator(), nullptr);
}

// ---------------------------------------------------------------------------
// Copy

// Whether both diagonals of the image are red at a quarter and three
// quarters of their length.
bool Crossed(const CDC& image, int width, int height) {
    for (const CPoint p : {CPoint(width / 4, height / 4), CPoint(3 * width / 4, 3 * height / 4),
                           CPoint(3 * width / 4, height / 4), CPoint(width / 4, 3 * height / 4)})
        if (image.GetPixel(p.x, p.y) != RGB(255, 0, 0))
            return false;
    return true;
}

TEST_F(PrintReport, CopyPutsTheViewsPictureWithItsDescriptionOnTheClipboard) {
    CRect client;
    m_view->GetClientRect(&client);
    ASSERT_GT(client.Width(), 100);
    for (const UINT command : {ID_EDIT_COPY, COrvView::kCommandCopy}) {
        SCOPED_TRACE(command);
        SetClipboardText("before");
        SendCommand(command);
        CString svg;
        CString png;
        ASSERT_TRUE(GetClipboardPicture(&svg, &png));
        EXPECT_NE(svg.find("<title>" + m_app->m_pMainWnd->GetWindowText() + "</title>"),
                  std::string::npos);
        EXPECT_NE(svg.find("<desc>" + m_frame->GetWindowText() + "</desc>"), std::string::npos)
            << svg.substr(0, 600);
        CImageDC image(1, 1);
        ASSERT_TRUE(image.LoadPng(png));
        EXPECT_EQ(image.GetDeviceCaps(HORZRES), client.Width());
        EXPECT_EQ(image.GetDeviceCaps(VERTRES), client.Height());
        EXPECT_FALSE(Crossed(image, client.Width(), client.Height()));
        image.SavePng(OutputPath("copy_top_view.png").c_str());
    }
}

TEST_F(PrintReport, CopyingAnInvalidResultViewCopiesTheRedCross) {
    CCalc* calc = m_doc->GetProject()->GetCalcs().GetAt(0);
    COrvView* view = dynamic_cast<COrvView*>(m_doc->OpenView(kViewIsoContours, calc));
    ASSERT_NE(view, nullptr);
    calc->Invalidate(1);
    view->CopyToClipboard();
    CString svg;
    CString png;
    ASSERT_TRUE(GetClipboardPicture(&svg, &png));
    CImageDC image(1, 1);
    ASSERT_TRUE(image.LoadPng(png));
    image.SavePng(OutputPath("copy_invalid_iso_lines.png").c_str());
    EXPECT_TRUE(Crossed(image, image.GetDeviceCaps(HORZRES), image.GetDeviceCaps(VERTRES)));
}

TEST_F(PrintReport, CopyingATextualTableCopiesItsText) {
    CCalc* calc = m_doc->GetProject()->GetCalcs().GetAt(0);
    COrvView* view = dynamic_cast<COrvView*>(m_doc->OpenView(kViewTextualTable, calc));
    ASSERT_NE(view, nullptr);
    CImageDC dc(800, 600);
    view->Render(&dc, CRect(0, 0, 800, 600));
    ASSERT_NE(view->GetTextualTable(), nullptr);
    SetClipboardText("before");
    view->CopyToClipboard();
    CString text;
    ASSERT_TRUE(GetClipboardText(&text));
    EXPECT_NE(text, "before");
    // The sheet's cells, as the grid copies them: tab-separated rows.
    EXPECT_NE(text.find('\t'), CString::npos);
    EXPECT_NE(text.find('\n'), CString::npos);
    CString svg;
    CString png;
    EXPECT_FALSE(GetClipboardPicture(&svg, &png)) << "a table is copied as text only";
}

} // namespace

// The overview figures take the views' scene: the office sample's room,
// seen from the front in the 3-D figure, and the room's objects in the top
// view.
TEST_F(PrintReport, OverviewFiguresShowTheProjectsScene) {
    SKIP_WITHOUT_POPPLER();
    CRepLayout& layout = m_doc->GetProject()->GetRepLayout();
    layout.Set3DViewFigure(1);
    layout.SetTopViewFigure(1);
    // Laid out and drawn on the same device, as a printer does.
    CImageDC image(827, 1169, 100);
    SetReportMapping(&image);
    CRepGenerator generator(m_doc->ReportSources());
    generator.Generate(&image);
    const std::vector<CRepProjOverview*> figures =
        Paragraphs<CRepProjOverview>(generator.GetReport());
    ASSERT_EQ(figures.size(), 2u);
    for (CRepProjOverview* figure : figures) {
        const CRepFigureElement& element = *figure->GetElement();
        const CDrawObjArray& objects = element.GetObjects();
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                                [](CDrawObj* o) { return o->GetType() == kDrawRoom; }));
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                                [](CDrawObj* o) { return o->GetType() == kDrawLum; }));
    }
    EXPECT_EQ(figures[0]->GetElement()->GetViewType(), kViewFront);
    EXPECT_EQ(figures[1]->GetElement()->GetViewType(), kViewTop);
    EXPECT_EQ(figures[1]->GetScaleValue().GetText().rfind("1:", 0), 0u);

    // The two figure pages as PNGs, to be looked at.
    for (CRepProjOverview* figure : figures) {
        CRepPage* page = figure->GetFirstPage();
        ASSERT_NE(page, nullptr);
        image.FillSolidRect(CRect(0, 0, 2100, 2970), RGB(255, 255, 255));
        page->Draw(&image);
        const std::string name =
            figure == figures[0] ? "overview_3d_page.png" : "overview_top_page.png";
        EXPECT_TRUE(image.SavePng(OutputPath(name).c_str()));
        EXPECT_PAGE_MATCHES_REFERENCE(OutputPath(name), PrintedPageText(*page, 100, name));
    }
}

// The sample's report with every section and every form of its
// calculations: no text it prints is missing from the report texts (the
// fixture's end checks every table the program used).
TEST_F(PrintReport, EverySectionOfTheSampleReportFindsItsTexts) {
    SKIP_WITHOUT_POPPLER();
    CProjData& project = *m_doc->GetProject();
    CRepLayout& layout = project.GetRepLayout();
    for (auto set : {&CRepLayout::SetInstallationData,
                     &CRepLayout::SetShowPageNumber,
                     &CRepLayout::SetShowFileName,
                     &CRepLayout::SetTitlePage,
                     &CRepLayout::SetTableOfContents,
                     &CRepLayout::SetSummary,
                     &CRepLayout::Set3DViewFigure,
                     &CRepLayout::SetTopViewFigure,
                     &CRepLayout::SetLumTypeInfo,
                     &CRepLayout::SetFinancial,
                     &CRepLayout::SetBottomViewFigure,
                     &CRepLayout::SetLeftViewFigure,
                     &CRepLayout::SetRightViewFigure,
                     &CRepLayout::SetFrontViewFigure,
                     &CRepLayout::SetBackViewFigure,
                     &CRepLayout::SetShowAimingPoints,
                     &CRepLayout::SetShowAimingAngles,
                     &CRepLayout::SetImax70,
                     &CRepLayout::SetImax80,
                     &CRepLayout::SetImax85,
                     &CRepLayout::SetImax90,
                     &CRepLayout::SetShowObtrusiveLight,
                     &CRepLayout::SetShowULRInstallation,
                     &CRepLayout::SetShowULRLuminaire})
        (layout.*set)(1);
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        CPresForms& forms = project.GetCalcs().GetAt(i)->GetReportForms();
        forms.SetIncluded(1);
        forms.SetTextualTable(1);
        forms.SetGraphicalTable(1);
        forms.SetIsoContours(1);
        forms.SetFilledIsoContours(1);
        forms.SetMountainPlot(1);
    }
    ASSERT_TRUE(m_view->PrintReport(TRUE));
    EXPECT_GE(std::stoi(PdfInfo(Pdf("office.pdf"), "Pages")), 8);
    ExpectNoMissingTexts(*m_app->TextTables().RptTextTable());
}

// The company's contact lines on the title page, each with its label.
TEST_F(PrintReport, TheTitlePageLabelsTheCompanysContactLines) {
    SKIP_WITHOUT_POPPLER();
    CProjInfo& info = m_doc->GetProject()->GetProjInfo();
    CAddress company;
    company.SetName("Bright Works");
    company.SetAddressLine1("1 Quay Street");
    company.SetTelephone("0123 456");
    company.SetFax("0123 457");
    company.SetTelex("88 1234");
    company.SetEmail("office@bright.example");
    info.SetCompany(company);
    m_doc->GetProject()->GetRepLayout().SetTitlePage(1);
    ASSERT_TRUE(m_view->PrintReport(TRUE));
    const std::string title = PageText(Pdf("office.pdf"), 1);
    for (const char* line : {"Telephone: 0123 456", "Fax: 0123 457", "Telex: 88 1234",
                             "E-mail: office@bright.example"})
        EXPECT_NE(title.find(line), std::string::npos) << line << " in\n" << title;
}

// An Indoor calculation of indirect light says so: in the results table of
// the summary (the "Light" column) and on its result figure.
TEST_F(PrintReport, AnIndoorCalculationOfIndirectLightPrintsItsResultType) {
    SKIP_WITHOUT_POPPLER();
    ASSERT_NE(m_app->Edition().Flags().resultTypeShown, 0)
        << "the Indoor edition shows result types";
    EXPECT_TRUE(m_doc->ReportSources().showResultTypes);
    CProjData& project = *m_doc->GetProject();
    project.GetRepLayout().SetSummary(1);
    CCalc& calc = *project.GetCalcs().GetAt(0);
    CCalcDef definition = calc.GetDefinition();
    definition.SetResultType(static_cast<int16_t>(ResultType::Indirect));
    calc.SetDefinition(definition);
    calc.Invalidate(1);
    CPresForms& forms = calc.GetReportForms();
    forms.SetIncluded(1);
    forms.SetTextualTable(0);
    forms.SetIsoContours(1);
    // Printing computes the calculation again, as indirect light.
    ASSERT_TRUE(m_view->PrintReport(TRUE));
    ASSERT_TRUE(calc.GetResultsValid());
    const std::string text = PageText(Pdf("office.pdf"), 0);
    // The results table: the column and the calculation's value.
    EXPECT_NE(text.find("Light"), std::string::npos);
    EXPECT_NE(text.find("Indirect\n"), std::string::npos) << text;
    // The figure: its labelled line.
    EXPECT_NE(text.find("Result type"), std::string::npos) << text;
    EXPECT_NE(text.find("Indirect light"), std::string::npos) << text;
    EXPECT_EQ(text.find("Direct light"), std::string::npos);
}

// The result figures take the result views' scene and are seen from the
// calculation's frame as the result views see it (the mountain plot
// obliquely); their smallest scale is the calculation's own.
TEST_F(PrintReport, ResultFiguresShowTheCalculationsResultsFromItsFrame) {
    SKIP_WITHOUT_POPPLER();
    CProjData& project = *m_doc->GetProject();
    project.GetRepLayout().SetSummary(0);
    project.GetRepLayout().SetRotatePortrait(0);
    CCalc& calc = *project.GetCalcs().GetAt(0);
    ASSERT_TRUE(calc.GetResultsValid());
    CPresForms& forms = calc.GetReportForms();
    forms.SetIncluded(1);
    forms.SetTextualTable(0);
    forms.SetIsoContours(1);
    forms.SetMountainPlot(1);
    CCalcPresSettings settings = calc.GetPresOpt().GetSettings();
    settings.minReportScale = 500.0f;
    calc.GetPresOpt().SetSettings(settings);
    CImageDC image(827, 1169, 100);
    SetReportMapping(&image);
    CRepGenerator generator(m_doc->ReportSources());
    generator.Generate(&image);
    const std::vector<CRepResultFig*> figures = Paragraphs<CRepResultFig>(generator.GetReport());
    ASSERT_EQ(figures.size(), 2u);
    const struct {
        int sceneKind, drawType;
        const char* png;
    } expected[] = {{kSceneIsoLines, kDrawIso, "result_iso_page.png"},
                    {kSceneMountain, kDrawMountain, "result_mountain_page.png"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].png);
        const CRepFigureElement& element = *figures[i]->GetElement();
        const CDrawObjArray& objects = element.GetObjects();
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                                [&](CDrawObj* o) { return o->GetType() == expected[i].drawType; }));
        CPlacement view;
        CSceneBuilder::GetResultViewTransform(view, expected[i].sceneKind, calc);
        const CPlacement& seen = element.GetProjection()->GetViewPlacement();
        EXPECT_NEAR(seen.GetRot(), view.GetRot(), 1e-9);
        EXPECT_NEAR(seen.GetTilt90(), view.GetTilt90(), 1e-9);
        EXPECT_NEAR(seen.GetTilt0(), view.GetTilt0(), 1e-9);
        EXPECT_NEAR(seen.GetSpin(), view.GetSpin(), 1e-9);
        CRepPage* page = figures[i]->GetFirstPage();
        ASSERT_NE(page, nullptr);
        image.FillSolidRect(CRect(0, 0, 2100, 2970), RGB(255, 255, 255));
        page->Draw(&image);
        EXPECT_TRUE(image.SavePng(OutputPath(expected[i].png).c_str()));
        EXPECT_PAGE_MATCHES_REFERENCE(OutputPath(expected[i].png),
                                      PrintedPageText(*page, 100, expected[i].png));
    }
    // The office fits far below 1:500: the calculation's smallest scale.
    EXPECT_EQ(figures[0]->GetScaleValue().GetText(), "1:500");
}
