// A fixture project printed end to end as an A4 PDF (title page, contents,
// three chapters running over pages) and read back with poppler's pdfinfo
// and pdftotext; the same pages on other resolutions, an image and the
// print preview, and pages written as PNGs to be looked at.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <sstream>

#include "platform/preview_dc.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "report/rep_toc.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

std::string PageText(const std::string& pdf, int page) {
    return Poppler("pdftotext", "-layout -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " '" + pdf + "' -");
}

// The fixture's chapters: A (heading), B (no heading), C (heading).
void ThreeChapters(CReport& report) {
    report.AppendComponent(
        LinesChapter(report, "Lighting",
                     {{"Hall lights", 30}, {"Unlisted notes", 20, false}, {"Quay lights", 60}}));
    report.AppendComponent(LinesChapter(report, "Controls", {{"Switching", 10}}));
    report.AppendComponent(LinesChapter(report, "Appendix", {{"Parts list", 80}}));
}

// Every element of every page: its rectangle and text.
std::string Dump(CRepGenerator& generator) {
    std::ostringstream out;
    CReport& report = generator.GetReport();
    for (int n = 1; n <= report.GetPageCount(); ++n) {
        out << "page " << n << "\n";
        for (CRepPageElement* e : report.GetPage(n)->GetElements()) {
            const CRect& r = e->GetRect();
            out << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            if (auto* t = dynamic_cast<CRepTextElement*>(e))
                out << " " << t->GetText();
            out << "\n";
        }
    }
    return out.str();
}

struct Printed {
    std::string pdf;
    std::string dump;
    int pages = 0;
};

Printed PrintPdf(const CProjData& project, const CStringTable& texts, int dpi,
                 const std::string& name) {
    Printed printed;
    printed.pdf = (OutputFolder() / name).string();
    CRepSources sources = Sources(project, texts);
    sources.extraChapters = ThreeChapters;
    CRepGenerator generator(sources);
    printed.pages = PrintToPdf(generator, printed.pdf, dpi);
    printed.dump = Dump(generator);
    return printed;
}

TEST(ReportPdf, AFixtureProjectPrintsWithTitlePageContentsHeadersAndFooters) {
    auto texts = ReportTexts();
    auto project = FixtureProject();
    // Noon on 14 November 2023 in UTC: the same day in every time zone near it.
    project->GetProjInfo().SetDate(1699963200);
    const Printed printed = PrintPdf(*project, *texts, 300, "fixture_300.pdf");
    ASSERT_GT(printed.pages, 4);

    EXPECT_EQ(PdfPageCount(printed.pdf), printed.pages);
    const std::string total = std::to_string(printed.pages);
    // "Arial" prints as Liberation Sans, regular and bold.
    const std::string fonts = Poppler("pdffonts", "'" + printed.pdf + "'");
    EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSans "), std::string::npos) << fonts;

    // The title page: the project, no header and no footer.
    const std::string title = PageText(printed.pdf, 1);
    EXPECT_NE(title.find("Harbour Hall"), std::string::npos) << title;
    EXPECT_NE(title.find("Port Authority"), std::string::npos) << title;
    EXPECT_EQ(title.find("Date:"), std::string::npos) << title;
    EXPECT_EQ(title.find("1/" + total), std::string::npos) << title;

    // The contents: chapter and paragraph lines with the pages their
    // headings landed on; the paragraph without heading has no line.
    const std::string contents = PageText(printed.pdf, 2);
    EXPECT_NE(contents.find("Contents"), std::string::npos) << contents;
    EXPECT_EQ(contents.find("Unlisted"), std::string::npos) << contents;
    const struct {
        const char* line;    // as listed
        const char* heading; // as printed on its page
    } listed[] = {
        {R"(1\.\s+Lighting\s+(\d+))", "1. Lighting"},
        {R"(1\.1\s+Hall lights\s+(\d+))", "1.1 Hall lights"},
        {R"(1\.2\s+Quay lights\s+(\d+))", "1.2 Quay lights"},
        {R"(2\.\s+Controls\s+(\d+))", "2. Controls"},
        {R"(2\.1\s+Switching\s+(\d+))", "2.1 Switching"},
        {R"(3\.\s+Appendix\s+(\d+))", "3. Appendix"},
        {R"(3\.1\s+Parts list\s+(\d+))", "3.1 Parts list"},
    };
    int previous = 0;
    std::smatch m;
    for (const auto& l : listed) {
        ASSERT_TRUE(std::regex_search(contents, m, std::regex(l.line))) << l.line << "\n"
                                                                        << contents;
        const int page = std::stoi(m[1]);
        EXPECT_GE(page, previous);
        previous = page;
        EXPECT_NE(PageText(printed.pdf, page).find(l.heading), std::string::npos)
            << l.heading << " not on page " << page;
    }
    // Quay lights runs over pages: its heading is not on the last page.
    EXPECT_GT(printed.pages, previous);

    // Headers and footers on every page after the title page.
    for (int n = 2; n <= printed.pages; ++n) {
        const std::string text = PageText(printed.pdf, n);
        EXPECT_NE(text.find(std::to_string(n) + "/" + total), std::string::npos) << "page " << n;
        EXPECT_NE(text.find("Date: 14-11-2023"), std::string::npos) << "page " << n;
        EXPECT_NE(text.find("Orvalite Indoor 1.0"), std::string::npos) << "page " << n;
        EXPECT_NE(text.find("HH-7"), std::string::npos) << "page " << n;
    }

    // The other date format.
    project->GetRepLayout().SetDateFormat(1);
    const Printed us = PrintPdf(*project, *texts, 300, "fixture_month_first.pdf");
    EXPECT_NE(PageText(us.pdf, 2).find("Date: 11-14-2023"), std::string::npos);
}

// The same elements in the same places on paper at two resolutions, on an
// image and through the print preview of the PDF printer.
TEST(ReportPdf, PagesAreTheSameOnEveryDevice) {
    auto texts = ReportTexts();
    auto project = FixtureProject();
    const Printed at300 = PrintPdf(*project, *texts, 300, "same_300.pdf");
    const Printed at1200 = PrintPdf(*project, *texts, 1200, "same_1200.pdf");
    EXPECT_EQ(at300.dump, at1200.dump);

    CRepSources sources = Sources(*project, *texts);
    sources.extraChapters = ThreeChapters;
    {
        CImageDC image(827, 1169, 100);
        SetReportMapping(&image);
        CRepGenerator generator(sources);
        generator.Generate(&image);
        EXPECT_EQ(Dump(generator), at300.dump);
    }

    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, "PDF", nullptr));
    CPreviewDC preview;
    preview.SetAttribDC(&printer);
    const int dpi = printer.GetDeviceCaps(LOGPIXELSX);
    CImageDC screen(printer.GetDeviceCaps(HORZRES) * 96 / dpi + 1,
                    printer.GetDeviceCaps(VERTRES) * 96 / dpi + 1, 96);
    preview.SetScaleRatio(96, dpi);
    preview.SetTopLeftOffset(CSize(0, 0));
    preview.SetOutputDC(&screen);
    SetReportMapping(&preview);
    CRepGenerator generator(sources);
    generator.Generate(&preview);
    EXPECT_EQ(Dump(generator), at300.dump);
    preview.ReleaseOutputDC();

    // Pages 1 and 2 as the preview shows them and as poppler renders them.
    for (int n = 1; n <= 2; ++n) {
        CImageDC shown(printer.GetDeviceCaps(HORZRES) * 96 / dpi + 1,
                       printer.GetDeviceCaps(VERTRES) * 96 / dpi + 1, 96);
        preview.SetOutputDC(&shown);
        SetReportMapping(&preview);
        generator.PrintPage(&preview, static_cast<uint16_t>(n));
        preview.ReleaseOutputDC();
        const std::string png =
            (OutputFolder() / ("preview_page" + std::to_string(n) + ".png")).string();
        EXPECT_TRUE(shown.SavePng(png.c_str()));
        // The preview draws the elements the PDF prints (the dumps above are
        // equal): both pictures go with the PDF page's text.
        const std::string text = PageText(at300.pdf, n);
        EXPECT_PAGE_MATCHES_REFERENCE(png, text);
        EXPECT_TRUE(PdfPageToPng(at300.pdf, n, "pdf_page" + std::to_string(n)));
        EXPECT_PAGE_MATCHES_REFERENCE(
            (OutputFolder() / ("pdf_page" + std::to_string(n) + ".png")).string(), text);
    }
}

} // namespace
