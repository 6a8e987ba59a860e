// Test helpers: report texts, a fixture project and chapters of numbered
// text lines that run over pages.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "controls/string_printf.h"
#include "controls/string_table.h"
#include "controls/tests/missing_texts.h"
#include "model/address.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "platform/report_mapping.h"
#include "platform/surface_dc.h"
#include "project/proj_data.h"
#include "report/rep_component.h"
#include "report/rep_generator.h"
#include "report/rep_page.h"
#include "report/rep_text_element.h"

namespace orv::testing {

inline std::filesystem::path OutputFolder() {
    std::filesystem::path folder(ORV_REPORT_TEST_OUTPUT);
    std::filesystem::create_directories(folder);
    return folder;
}

// The report texts the engine uses, as a loaded table.
inline std::unique_ptr<CStringTable> ReportTexts() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("orv_report_texts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "TEST.RPT");
        out << "28 \"Overview\"\n29 \"Remarks\"\n32 \"Results\"\n40 \"Code\"\n"
               "42 \"Customer\"\n43 \"Designer\"\n49 \"Date\"\n50 \"Page\"\n"
               "111 \"Title page\"\n112 \"Contents\"\n127 \"Prepared with care.\"\n"
               "128 \"All figures without guarantee.\"\n149 \"E-mail\"\n150 \"Tel\"\n"
               "151 \"Fax\"\n152 \"Telex\"\n153 \"Customer code\"\n304 \"Date:\"\n"
               "625 \"Representative\"\n";
    }
    auto table = std::make_unique<CStringTable>();
    EXPECT_TRUE(table->Load(folder, "TEST.RPT"));
    std::filesystem::remove_all(folder);
    return table;
}

// Deletes a text table after failing the running test for every number
// it was asked for and does not hold.
struct MissingTextCheck {
    void operator()(CStringTable* table) const {
        if (table)
            ExpectNoMissingTexts(*table);
        delete table;
    }
};
using CheckedTexts = std::unique_ptr<CStringTable, MissingTextCheck>;

// The program's own report texts (resources/text); a report made with them
// that looks up a text they lack fails its test.
inline CheckedTexts ProgramReportTexts() {
    CheckedTexts table(new CStringTable);
    EXPECT_TRUE(table->Load(ORV_TEXT_DIR, "OVI_UK.RPT"));
    return table;
}

inline std::unique_ptr<CProjData> FixtureProject() {
    auto project = std::make_unique<CProjData>();
    CProjInfo& info = project->GetProjInfo();
    info.SetName("Harbour Hall");
    info.SetSubname("Main floor");
    info.SetCode("HH-7");
    info.SetCustomerName("Port Authority");
    info.SetDesigner("J. Lamp");
    info.SetRemarks("Lighting of the hall & the quay.");
    info.SetDate(1700000000);
    CAddress company;
    company.SetName("Bright Works");
    company.SetAddressLine1("1 Quay Street");
    company.SetTelephone("0123 456");
    info.SetCompany(company);
    CRepLayout& layout = project->GetRepLayout();
    layout.SetTitlePage(1);
    layout.SetTableOfContents(1);
    layout.SetShowPageNumber(1);
    layout.SetShowFileName(0);
    layout.SetDateFormat(0);
    return project;
}

// A paragraph of numbered text lines that starts new pages as it needs.
class CLinesParagraph : public CRepParagraph {
public:
    CLinesParagraph(const std::string& title, CRepChapter* chapter, CRepContext* context, int lines,
                    bool included = true)
        : CRepParagraph(title, chapter, context), m_lines(lines), m_include(included) {}
    void Prepare() override { m_included = m_include ? 1 : 0; }
    CRepPage* Layout(CDC* dc, CRepPage* page) override {
        page = CRepParagraph::Layout(dc, page);
        m_firstPage = m_firstPage ? m_firstPage : page;
        for (int i = 1; i <= m_lines; ++i) {
            auto* line = new CRepTextElement(m_context, m_title + StringPrintf(" line %d", i));
            line->SetWordWrap(false);
            line->SetRect(CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_curY));
            CRect r = line->CalcRect(dc, true);
            if (r.bottom > page->m_bottomLimit) {
                page = m_context->NewPage();
                r.OffsetRect(0, page->m_curY - r.top);
                line->SetRect(r);
            }
            page->AddElementNoClone(line);
            page->m_curY = r.bottom;
        }
        return page;
    }

private:
    int m_lines;
    bool m_include;
};

// A chapter with paragraphs of (title, lines, heading shown, included).
struct ParagraphSpec {
    std::string title;
    int lines;
    bool heading = true;
    bool included = true;
};

inline CRepChapter* LinesChapter(CReport& report, const std::string& title,
                                 std::initializer_list<ParagraphSpec> paragraphs) {
    auto* chapter = new CRepChapter(title, &report.GetContext());
    for (const ParagraphSpec& p : paragraphs)
        chapter->AddParagraph(
            new CLinesParagraph(p.title, chapter, &report.GetContext(), p.lines, p.included),
            p.heading);
    return chapter;
}

inline CRepSources Sources(const CProjData& project, const CStringTable& texts) {
    CRepSources sources;
    sources.project = &project;
    sources.reportTexts = &texts;
    sources.applicationText = "Orvalite";
    sources.supportText = "Support: see the program's help";
    sources.editionTitle = "Indoor";
    sources.version = "1.0";
    return sources;
}

// Output of a poppler program run on a file the test wrote; fails the
// test with a clear message when the program is missing.
inline std::string Poppler(const std::string& program, const std::string& arguments) {
    if (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) != 0) {
        ADD_FAILURE() << program << " is missing: install poppler-utils (scripts/install-deps)";
        return {};
    }
    std::string out;
    FILE* pipe = ::popen((program + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

// Generates the report onto an A4 PDF and prints every page; returns the
// page count.
inline int PrintToPdf(CRepGenerator& generator, const std::string& pdf, int dpi = 300) {
    CPdfDC dc(pdf.c_str(), 2100, 2970, dpi);
    SetReportMapping(&dc);
    generator.Generate(&dc);
    for (int n = 1; n <= generator.GetPageCount(); ++n) {
        if (n > 1)
            dc.NewPage();
        SetReportMapping(&dc);
        generator.PrintPage(&dc, static_cast<uint16_t>(n));
    }
    EXPECT_TRUE(dc.EndDoc());
    return generator.GetPageCount();
}

// The page count pdfinfo reads from the file; -1 when it reads none.
inline int PdfPageCount(const std::string& pdf) {
    const std::string info = Poppler("pdfinfo", "'" + pdf + "'");
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) {
        ADD_FAILURE() << "no page count from pdfinfo:\n" << info;
        return -1;
    }
    return std::stoi(m[1]);
}

// Page n of the PDF as a PNG at 60 dpi in the output folder; true when
// written.
inline bool PdfPageToPng(const std::string& pdf, int n, const std::string& name) {
    Poppler("pdftoppm", "-r 60 -png -f " + std::to_string(n) + " -l " + std::to_string(n) +
                            " -singlefile '" + pdf + "' '" + (OutputFolder() / name).string() +
                            "'");
    return std::filesystem::exists(OutputFolder() / (name + ".png"));
}

// The text of a report page laid out at dpi, as pdftotext reads it from the
// page drawn alone on a PDF page (name.pdf in the output folder) at that
// resolution: its texts and its figures' texts. A page's picture drawn on an
// image is compared with its reference together with this text
// (EXPECT_PAGE_MATCHES_REFERENCE), which catches a changed digit.
inline std::string PrintedPageText(CRepPage& page, int dpi, const std::string& name) {
    const std::string pdf = (OutputFolder() / (name + ".pdf")).string();
    {
        CPdfDC dc(pdf.c_str(), 2100, 2970, dpi);
        SetReportMapping(&dc);
        page.Draw(&dc);
        EXPECT_TRUE(dc.EndDoc());
    }
    return Poppler("pdftotext", "-f 1 -l 1 '" + pdf + "' -");
}

// The first paragraph of type T in the report's chapters, or none.
template <typename T> T* FindParagraph(CReport& report) {
    std::vector<CRepComponent*> components;
    report.GetComponents(components);
    for (CRepComponent* component : components)
        if (auto* chapter = dynamic_cast<CRepChapter*>(component))
            for (CRepParagraph* paragraph : chapter->GetParagraphs())
                if (auto* found = dynamic_cast<T*>(paragraph))
                    return found;
    return nullptr;
}

// What a fitted figure shows, read back: its number times its prefix's
// power of a thousand, and half a unit of its last digit. False for a text
// that is no such figure.
inline bool ReadFigureBack(const std::string& text, double& value, double& halfUnit) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return false;
    const char* point = std::strchr(text.c_str(), '.');
    const int decimals = point && point < end ? static_cast<int>(end - point - 1) : 0;
    double scale = 1.0;
    const std::string rest = end;
    if (!rest.empty()) {
        const std::string prefixes = "kMGTPE";
        if (rest.size() != 2 || rest[0] != ' ' || prefixes.find(rest[1]) == std::string::npos)
            return false;
        scale = std::pow(1000.0, static_cast<double>(prefixes.find(rest[1]) + 1));
    }
    value = number * scale;
    halfUnit = 0.5 * std::pow(10.0, -decimals) * scale;
    return true;
}

// Whether the figure after the kth tab of a tabbed element, on a decimal
// stop, lies a space clear of the piece before it, of the next stop, and
// within the element's width: measured here apart from the element's own
// fitting, in its font on the dc.
inline bool DecimalFigureFits(CDC& dc, const CRepTextElement& element, size_t k) {
    std::vector<std::string> pieces(1);
    for (const char c : element.GetText()) {
        if (c == '\t')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    const std::vector<CRepTabStop>& stops = element.GetTabStops().stops;
    if (k == 0 || k >= pieces.size() || k > stops.size() || stops[k - 1].kind != kRepTabDecimal)
        return false;
    dc.SelectObject(element.GetFont());
    auto width = [&](const std::string& text) {
        return text.empty() ? 0 : static_cast<int>(dc.GetTextExtent(text).cx);
    };
    const int space = width(" ");
    const std::string& figure = pieces[k];
    const size_t dot = figure.find('.');
    const int at = stops[k - 1].position;
    const int left = at - width(figure.substr(0, dot));
    const int right = at + (dot == std::string::npos ? 0 : width(figure.substr(dot)));
    const int before = k >= 2 ? stops[k - 2].position : 0;
    if (!pieces[k - 1].empty() && before + width(pieces[k - 1]) + space > left)
        return false;
    const int limit = k < stops.size() && k + 1 < pieces.size() ? stops[k].position - space
                                                                : element.GetRect().Width();
    return left >= 0 && right <= limit;
}

} // namespace orv::testing
