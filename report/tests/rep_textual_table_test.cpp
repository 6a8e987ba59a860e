// The textual result table over the indoor fixture computed by the engine:
// printed as a PDF, its heading, axis labels and the grid's values as the
// number formatter prints them, with the minimum and maximum marked; and a
// page so short that it holds only one row still ends its layout.
#include <gtest/gtest.h>

#include <regex>

#include "calc/calc_def.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"
#include "model/grid.h"
#include "platform/surface_dc.h"
#include "report/rep_generator.h"
#include "report/rep_page.h"
#include "report/rep_textual_table.h"
#include "report/tests/computed_projects.h"
#include "report/tests/report_fixture.h"
#include "road/pres_forms.h"

namespace {

using namespace orv::testing;

std::unique_ptr<CStringTable> ProgramTexts() {
    auto texts = std::make_unique<CStringTable>();
    EXPECT_TRUE(texts->Load(ORV_TEXT_DIR, "OVI_UK.RPT"));
    return texts;
}

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    const size_t last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// The fixture's working-plane calculation with its textual table on.
CCalc& WorkingPlane(CProjData& project) {
    CCalc& calc = *project.GetCalcs().FindByName("Working plane E");
    calc.GetReportForms().SetTextualTable(1);
    return calc;
}

// The value of table row `row` (printing order: A's row last) and column
// `column` of a grid that is not rotated.
float PrintedValue(const CCalc& calc, int row, int column) {
    return calc.GetValues()[calc.GetPointCountAC() - 1 - row][column];
}

TEST(RepTextualTable, IndoorWorkingPlanePrintsItsValuesToPdf) {
    auto texts = ProgramTexts();
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    project->GetRepLayout().SetTitlePage(0);
    project->GetRepLayout().SetTableOfContents(0);
    project->GetRepLayout().SetRotatePortrait(0);
    const CCalc& calc = WorkingPlane(*project);
    ASSERT_TRUE(calc.GetResultsValid());
    ASSERT_GE(calc.GetPointCountAB(), 2);
    ASSERT_FALSE(calc.IsResultGridOblique());

    const std::string pdf = (OutputFolder() / "textual_table.pdf").string();
    CRepSources sources = Sources(*project, *texts);
    CRepGenerator generator(sources);
    const int pages = PrintToPdf(generator, pdf);
    ASSERT_GE(pages, 1);
    const std::string text = Poppler("pdftotext", "-layout '" + pdf + "' -");
    for (int n = 1; n <= pages; ++n)
        EXPECT_TRUE(PdfPageToPng(pdf, n, "textual_table_page" + std::to_string(n)));

    EXPECT_NE(text.find("Working plane E: " + texts->GetText(33)), std::string::npos) << text;
    // The columns run along x, the rows along y, both in metres.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(X +\[m\])"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Y +\[m\])"))) << text;

    // The first printed row (the last one along A->C), in its first
    // columns, with the markers of the minimum and maximum; and every
    // value's mark in the whole grid.
    const CValueFormatter formatter(calc.GetAverage());
    auto cell = [&](float v) {
        const char mark = v == calc.GetMinimum() ? '<' : v == calc.GetMaximum() ? '>' : ' ';
        return Trimmed(formatter.FormatValue(v) + mark);
    };
    const CVector3D& c = calc.GetGridPointC();
    std::string row = StringPrintf("%6.2f", c.y);
    const int columns = std::min<int>(calc.GetPointCountAB(), 3);
    std::string pattern = std::regex_replace(Trimmed(row), std::regex(R"(\.)"), R"(\.)");
    for (int k = 0; k < columns; ++k)
        pattern += " +" + std::regex_replace(cell(PrintedValue(calc, 0, k)),
                                             std::regex(R"([.<>])"), R"(\$&)");
    EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << pattern << "\n" << text;
    EXPECT_NE(text.find(Trimmed(formatter.FormatValue(calc.GetMinimum())) + "<"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(Trimmed(formatter.FormatValue(calc.GetMaximum())) + ">"),
              std::string::npos)
        << text;
}

// A page so short that no row fits below the two header lines: every
// page still takes one row, so the layout ends, and every row is printed
// once in order.
TEST(RepTextualTable, AShortPageStillPrintsOneRowPerPage) {
    auto texts = ProgramTexts();
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    const CCalc& calc = WorkingPlane(*project);
    CImageDC dc{827, 1169, 100};
    SetReportMapping(&dc);
    CRepSources sources = Sources(*project, *texts);
    CRepGenerator generator(sources);
    generator.Generate(&dc);
    CReport& report = generator.GetReport();
    CRepChapter chapter("Results", &report);
    CRepTextualTable table(&calc, &chapter, &report);
    table.Prepare();
    CRepPage* page = report.NewPage();
    const int first = page->m_pageNumber;
    // Room for the header lines only.
    page->m_curY = page->m_bottomLimit - 60;
    page = table.LayoutBlock(&dc, page, 0, 0);
    std::vector<std::string> rows;
    for (int n = first; n <= report.GetPageCount(); ++n)
        for (const CRepPageElement* e : report.GetPage(n)->GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e);
                t && std::regex_match(t->GetText(), std::regex(R"( *-?[0-9]+\.[0-9]{2}\t.*)")))
                rows.push_back(t->GetText().substr(0, t->GetText().find('\t')));
    ASSERT_EQ(rows.size(), static_cast<size_t>(calc.GetPointCountAC()));
    EXPECT_EQ(rows.front(), StringPrintf("%6.2f", calc.GetGridPointC().y));
    EXPECT_EQ(rows.back(), StringPrintf("%6.2f", calc.GetGridPointA().y));
}

} // namespace
