// The textual result table over the indoor fixture computed by the engine:
// printed as a PDF, its heading, axis labels and the grid's values as the
// number formatter prints them, with the minimum and maximum marked; a page
// so short that it holds only one row still ends its layout; and over grids
// of set values: blocks of columns, rows that fit exactly or not, markers,
// oblique and rotated axes.
#include <gtest/gtest.h>

#include <regex>

#include "calc/calc_def.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"
#include "model/grid.h"
#include "model/shape.h"
#include "platform/surface_dc.h"
#include "report/rep_generator.h"
#include "report/rep_page.h"
#include "report/rep_textual_table.h"
#include "report/tests/computed_projects.h"
#include "report/tests/program_texts.h"
#include "report/tests/report_fixture.h"
#include "report/tests/result_projects.h"
#include "road/pres_forms.h"

namespace {

using namespace orv::testing;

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
    auto texts = ProgramReportTexts();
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
        pattern += " +" + std::regex_replace(cell(PrintedValue(calc, 0, k)), std::regex(R"([.<>])"),
                                             R"(\$&)");
    EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << pattern << "\n" << text;
    EXPECT_NE(text.find(Trimmed(formatter.FormatValue(calc.GetMinimum())) + "<"), std::string::npos)
        << text;
    EXPECT_NE(text.find(Trimmed(formatter.FormatValue(calc.GetMaximum())) + ">"), std::string::npos)
        << text;
}

// A page so short that no row fits below the two header lines: every
// page still takes one row, so the layout ends, and every row is printed
// once in order.
TEST(RepTextualTable, AShortPageStillPrintsOneRowPerPage) {
    auto texts = ProgramReportTexts();
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    const CCalc& calc = WorkingPlane(*project);
    CImageDC dc{827, 1169, 100};
    SetReportMapping(&dc);
    CRepSources sources = Sources(*project, *texts);
    CRepGenerator generator(sources);
    generator.Generate(&dc);
    CReport& report = generator.GetReport();
    CRepChapter chapter("Results", &report.GetContext());
    CRepTextualTable table(&calc, &chapter, &report.GetContext());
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

// --- grids of set values ---------------------------------------------------

// What one page of a laid-out table shows.
struct TablePage {
    int headerTop = -1;
    std::vector<std::string> columns; // the first header line's coordinates
    std::string columnLabel, rowLabel;
    std::vector<std::vector<std::string>> rows; // coordinate, then the cells
    bool trailing = false, leading = false;
};

std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(text.substr(start, tab - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A report on A4 (limits 1900 apart) for the project, and its pages from
// `first` on read back as table pages.
struct TableRig {
    explicit TableRig(const CProjData& project) : texts(ProgramReportTexts()), dc{827, 1169, 100} {
        SetReportMapping(&dc);
        generator = std::make_unique<CRepGenerator>(Sources(project, *texts));
        generator->Generate(&dc);
        chapter = std::make_unique<CRepChapter>("Results", &Report().GetContext());
    }
    CReport& Report() { return generator->GetReport(); }
    std::vector<TablePage> Pages(int first) {
        const std::string trailing = texts->GetText(148) + " >";
        const std::string leading = "< " + texts->GetText(148);
        const std::regex header(R"( (X |Y |Z |AB|AC) \[m\]\t(.*))");
        const std::regex row(R"( *-?[0-9]+\.[0-9]{2}\t.*)");
        std::vector<TablePage> pages;
        for (int n = first; n <= Report().GetPageCount(); ++n) {
            TablePage page;
            for (const CRepPageElement* e : Report().GetPage(n)->GetElements()) {
                auto* t = dynamic_cast<const CRepTextElement*>(e);
                if (!t)
                    continue;
                std::smatch m;
                const std::string& text = t->GetText();
                if (text == trailing)
                    page.trailing = true;
                else if (text == leading)
                    page.leading = true;
                else if (std::regex_match(text, m, header) && page.headerTop < 0) {
                    page.headerTop = t->GetRect().top;
                    page.columnLabel = m[1];
                    for (const std::string& c : SplitTabs(m[2]))
                        if (!Trimmed(c).empty())
                            page.columns.push_back(Trimmed(c));
                } else if (std::regex_match(text, m, header)) {
                    page.rowLabel = m[1];
                } else if (std::regex_match(text, row)) {
                    std::vector<std::string> cells = SplitTabs(text);
                    cells.pop_back(); // after the last tab
                    for (std::string& c : cells)
                        c = Trimmed(c);
                    page.rows.push_back(cells);
                }
            }
            pages.push_back(page);
        }
        return pages;
    }
    // Lays the table of the project's first calculation out from a new page.
    std::vector<TablePage> LayOut() {
        CRepTextualTable& table = Table(Report().GetContext().GetProject().GetCalcs().GetAt(0));
        table.Prepare();
        EXPECT_TRUE(table.IsIncluded());
        CRepPage* page = Report().NewPage();
        const int first = page->m_pageNumber;
        table.Layout(&dc, page);
        return Pages(first);
    }
    // A table of the calculation, owned by the chapter.
    CRepTextualTable& Table(const CCalc* calc) {
        auto* table = new CRepTextualTable(calc, chapter.get(), &Report().GetContext());
        chapter->AddParagraph(table, true);
        return *table;
    }
    CheckedTexts texts;
    CImageDC dc;
    // The chapter owns the tables and outlives the pages.
    std::unique_ptr<CRepChapter> chapter;
    std::unique_ptr<CRepGenerator> generator;
};

// Value 100 + i + 100 j: every cell tells its point.
float PointValue(int i, int j) {
    return 100.0f + static_cast<float>(i) + 100.0f * static_cast<float>(j);
}

// A block holds as many columns as their texts leave room for across the
// page: a grid of 15 points a side prints on one page, and a wider one is
// shared evenly between the blocks instead of ending in a block of one.
TEST(RepTextualTable, ColumnBlocksShareTheColumnsEachOnANewPageAtTheTableTop) {
    struct Case {
        const char* name;
        int16_t columns;
        std::vector<size_t> blocks;
    } cases[] = {{"ten_columns", 10, {10}}, {"forty_columns", 40, {14, 14, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CProjData> project =
            ValueProject(c.columns, 10, CVector3D(0, 0, 0), CVector3D(c.columns - 1, 0, 0),
                         CVector3D(0, 9, 0), PointValue);
        project->GetRepLayout().SetRotatePortrait(0);
        TableRig rig(*project);
        const std::vector<TablePage> pages = rig.LayOut();
        ASSERT_EQ(pages.size(), c.blocks.size());
        int column = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p);
            const TablePage& page = pages[p];
            ASSERT_EQ(page.columns.size(), c.blocks[p]);
            EXPECT_EQ(page.columns.front(), StringPrintf("%.2f", static_cast<double>(column)));
            EXPECT_EQ(page.headerTop, pages.front().headerTop);
            // All ten rows of the block, A's row last.
            ASSERT_EQ(page.rows.size(), 10u);
            EXPECT_EQ(page.rows.front().front(), "9.00");
            EXPECT_EQ(page.rows.back().front(), "0.00");
            EXPECT_EQ(page.rows.back()[1].substr(0, 3),
                      StringPrintf("%.0f", static_cast<double>(PointValue(column, 0))));
            EXPECT_EQ(page.trailing, p + 1 < pages.size());
            EXPECT_EQ(page.leading, p > 0);
            column += static_cast<int>(c.blocks[p]);
        }
    }
}

// A working plane of 15 x 11 points, 0.5 m apart, with values of three
// digits (as the sample office's) prints all its columns on one page.
TEST(RepTextualTable, FifteenColumnsOfAnOfficePlaneOnOnePage) {
    std::unique_ptr<CProjData> project = ValueProject(
        15, 11, CVector3D(0.5f, 0.5f, 0.8f), CVector3D(7.5f, 0.5f, 0.8f),
        CVector3D(0.5f, 5.5f, 0.8f), [](int i, int j) { return 180.0f + 13.0f * i + 7.0f * j; });
    project->GetRepLayout().SetRotatePortrait(0);
    TableRig rig(*project);
    const std::vector<TablePage> pages = rig.LayOut();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].columns.size(), 15u);
    EXPECT_EQ(pages[0].columns.back(), "7.50");
    EXPECT_FALSE(pages[0].trailing);
    ASSERT_EQ(pages[0].rows.size(), 11u);
    EXPECT_EQ(pages[0].rows.front().size(), 16u);
}

// Rows laid out by LayoutBlock from a page whose bottom limit is lowered
// until the rows no longer fit: at the last bottom where they fit all rows
// print and no marker; one unit less, n − 1 rows and the marker.
TEST(RepTextualTable, RowsThatFitExactlyPrintNoMarker) {
    std::unique_ptr<CProjData> project =
        ValueProject(3, 6, CVector3D(0, 0, 0), CVector3D(2, 0, 0), CVector3D(0, 5, 0), PointValue);
    TableRig rig(*project);
    const CCalc* calc = project->GetCalcs().GetAt(0);
    struct Result {
        size_t firstPageRows;
        bool marker;
        size_t allRows;
    };
    auto layOut = [&](int bottom) {
        CRepTextualTable& table = rig.Table(calc);
        table.Prepare();
        CRepPage* page = rig.Report().NewPage();
        const int first = page->m_pageNumber;
        page->m_curY = 300;
        page->m_bottomLimit = bottom;
        table.LayoutBlock(&rig.dc, page, 0, 0);
        const std::vector<TablePage> pages = rig.Pages(first);
        size_t all = 0;
        for (const TablePage& p : pages)
            all += p.rows.size();
        return Result{pages.front().rows.size(), pages.front().trailing, all};
    };
    int bottom = 2000;
    ASSERT_EQ(layOut(bottom).firstPageRows, 6u);
    while (bottom > 300 && layOut(bottom - 1).firstPageRows == 6u)
        --bottom;
    const Result fit = layOut(bottom);
    EXPECT_EQ(fit.firstPageRows, 6u);
    EXPECT_FALSE(fit.marker);
    const Result tight = layOut(bottom - 1);
    // Room for 5 rows: 4 print and the marker takes the fifth line.
    EXPECT_EQ(tight.firstPageRows, 4u);
    EXPECT_TRUE(tight.marker);
    EXPECT_EQ(tight.allRows, 6u);
}

TEST(RepTextualTable, MinimumAndMaximumMarks) {
    struct Case {
        const char* name;
        std::function<float(int, int)> value;
        // Cells of the first printed row (C's side) and of A's row.
        std::vector<std::string> top, bottom;
    } cases[] = {
        {"min_and_max", PointValue, {"300", "301", "302>"}, {"100<", "101", "102"}},
        // A constant grid: every value is the minimum.
        {"constant",
         [](int, int) { return 5.0f; },
         {"5.00<", "5.00<", "5.00<"},
         {"5.00<", "5.00<", "5.00<"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CProjData> project =
            ValueProject(3, 3, CVector3D(0, 0, 0), CVector3D(2, 0, 0), CVector3D(0, 2, 0), c.value);
        project->GetRepLayout().SetRotatePortrait(0);
        TableRig rig(*project);
        const CValueFormatter formatter(project->GetCalcs().GetAt(0)->GetAverage());
        const std::vector<TablePage> pages = rig.LayOut();
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].rows.size(), 3u);
        auto cells = [](const std::vector<std::string>& row) {
            return std::vector<std::string>(row.begin() + 1, row.end());
        };
        auto expected = [&](const std::vector<std::string>& texts) {
            // The value as the formatter prints it for the average.
            std::vector<std::string> out;
            for (const std::string& t : texts) {
                const bool marked = t.back() == '<' || t.back() == '>';
                const std::string number = marked ? t.substr(0, t.size() - 1) : t;
                out.push_back(Trimmed(formatter.FormatValue(std::stod(number))) +
                              (marked ? std::string(1, t.back()) : std::string()));
            }
            return out;
        };
        EXPECT_EQ(cells(pages[0].rows.front()), expected(c.top));
        EXPECT_EQ(cells(pages[0].rows.back()), expected(c.bottom));
    }
}

TEST(RepTextualTable, AxesOfObliqueAndRotatedGrids) {
    struct Case {
        const char* name;
        CVector3D a, b, c;
        bool rotate;
        std::string columnLabel, rowLabel;
        std::vector<std::string> columns, rows;
        // The first printed row's cells.
        std::vector<float> firstRow;
    } cases[] = {
        // Sides of 5 along no axis: distances from A.
        {"oblique",
         {1, 1, 0},
         {4, 5, 0},
         {-3, 4, 0},
         false,
         "AB",
         "AC",
         {"0.00", "2.50", "5.00"},
         {"5.00", "2.50", "0.00"},
         {PointValue(0, 2), PointValue(1, 2), PointValue(2, 2)}},
        // Rotated: the columns run along A->C, the rows along A->B from A.
        {"rotated",
         {1, 0, 0},
         {3, 0, 0},
         {1, 4, 0},
         true,
         "Y ",
         "X ",
         {"0.00", "2.00", "4.00"},
         {"1.00", "2.00", "3.00"},
         {PointValue(0, 0), PointValue(0, 1), PointValue(0, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CProjData> project = ValueProject(3, 3, c.a, c.b, c.c, PointValue);
        project->GetRepLayout().SetRotatePortrait(c.rotate ? 1 : 0);
        project->GetRepLayout().SetRotateLandscape(0);
        TableRig rig(*project);
        const CValueFormatter formatter(project->GetCalcs().GetAt(0)->GetAverage());
        const std::vector<TablePage> pages = rig.LayOut();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].columnLabel, c.columnLabel);
        EXPECT_EQ(pages[0].rowLabel, c.rowLabel);
        EXPECT_EQ(pages[0].columns, c.columns);
        ASSERT_EQ(pages[0].rows.size(), c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(pages[0].rows[r].front(), c.rows[r]) << r;
        for (size_t k = 0; k < c.firstRow.size(); ++k) {
            const std::string cell = pages[0].rows.front()[k + 1];
            EXPECT_EQ(cell.substr(0, cell.find_first_of("<>")),
                      Trimmed(formatter.FormatValue(c.firstRow[k])))
                << k;
        }
    }
}

// A page narrower than one column still takes one column per block, so
// the layout ends with every column printed once.
TEST(RepTextualTable, APageNarrowerThanAColumnTakesOneColumnPerBlock) {
    std::unique_ptr<CProjData> project =
        ValueProject(3, 2, CVector3D(0, 0, 0), CVector3D(2, 0, 0), CVector3D(0, 1, 0), PointValue);
    project->GetRepLayout().SetRotatePortrait(0);
    TableRig rig(*project);
    CRepPage* narrow = rig.Report().GetTemplatePage();
    narrow->m_rightLimit = narrow->m_leftLimit + 50;
    const std::vector<TablePage> pages = rig.LayOut();
    ASSERT_EQ(pages.size(), 3u);
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(pages[p].columns.size(), 1u);
        EXPECT_EQ(pages[p].columns.front(), StringPrintf("%.2f", static_cast<double>(p)));
        EXPECT_EQ(pages[p].rows.size(), 2u);
    }
}

// A point under an active shape prints as an empty cell; an inactive
// shape hides nothing.
TEST(RepTextualTable, PointsInsideActiveShapesPrintEmpty) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        std::unique_ptr<CProjData> project = ValueProject(
            3, 3, CVector3D(0, 0, 0), CVector3D(2, 0, 0), CVector3D(0, 2, 0), PointValue);
        project->GetRepLayout().SetRotatePortrait(0);
        // Around the middle point (1, 1) only.
        auto* shape = new CShape;
        shape->SetKind(ShapeKind::Rectangle);
        shape->SetOrigin(CVector2D(0.5, 0.5));
        shape->SetWidth(1.0f);
        shape->SetLength(1.0f);
        shape->SetActive(active ? 1 : 0);
        project->GetGrids().GetAt(0)->GetShapes().Add(shape);
        TableRig rig(*project);
        const CValueFormatter formatter(project->GetCalcs().GetAt(0)->GetAverage());
        const std::vector<TablePage> pages = rig.LayOut();
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].rows.size(), 3u);
        const std::vector<std::string>& middle = pages[0].rows[1];
        ASSERT_EQ(middle.size(), 4u);
        EXPECT_EQ(middle[0], "1.00");
        EXPECT_EQ(middle[1], Trimmed(formatter.FormatValue(PointValue(0, 1))));
        EXPECT_EQ(middle[2], active ? "" : Trimmed(formatter.FormatValue(PointValue(1, 1))));
        EXPECT_EQ(middle[3], Trimmed(formatter.FormatValue(PointValue(2, 1))));
    }
}

} // namespace
