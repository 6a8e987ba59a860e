// Report tables over pages: rows continued on the next page under the
// repeated heading, column blocks (side by side or each on a new page at
// the same height), joined cells, two-line headings, rows taller than a
// page, and filling cells out of order.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "platform/surface_dc.h"
#include "report/rep_table.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// A table that starts `room` units above the page's bottom limit and is
// filled by `fill` before layout.
class CTestTable : public CRepTable {
public:
    CTestTable(CRepChapter* chapter, CRepContext* context, int room,
               std::function<void(CRepTable&)> fill)
        : CRepTable("table", chapter, context), m_room(room) {
        SetShowHeading(false);
        fill(*this);
    }
    void Prepare() override { m_included = 1; }
    CRepPage* Layout(CDC* dc, CRepPage* page) override {
        if (m_room > 0)
            page->m_curY = page->m_bottomLimit - m_room;
        m_startPage = page->m_pageNumber;
        m_startY = page->m_curY;
        return CRepTable::Layout(dc, page);
    }
    int m_room;
    int m_startPage = 0;
    int m_startY = 0;
};

struct TableRun {
    std::unique_ptr<CStringTable> texts = ReportTexts();
    std::unique_ptr<CProjData> project = FixtureProject();
    CImageDC dc{827, 1169, 100};
    CRepSources sources = Sources(*project, *texts);
    std::unique_ptr<CRepGenerator> generator;
    CTestTable* table = nullptr;

    TableRun() {
        SetReportMapping(&dc);
        project->GetRepLayout().SetTitlePage(0);
        project->GetRepLayout().SetTableOfContents(0);
    }
    // Generates a report whose only chapter holds the table; room < 0
    // keeps the y the chapter heading leaves.
    CReport& Generate(int room, std::function<void(CRepTable&)> fill) {
        sources.extraChapters = [this, room, fill](CReport& report) {
            auto* chapter = new CRepChapter("Tables", &report.GetContext());
            table = new CTestTable(chapter, &report.GetContext(), room, fill);
            chapter->AddParagraph(table, false);
            report.AppendComponent(chapter);
        };
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
        return generator->GetReport();
    }
    int LineHeight() {
        CRepTextElement probe(&generator->GetReport().GetContext(), "Xg");
        probe.SetRect(CRect(0, 0, 1000, 0));
        return probe.CalcRect(&dc, true).Height();
    }
};

// The text elements of a page with the given text (page copies).
std::vector<const CRepTextElement*> Find(const CReport& report, int pageNumber,
                                         const std::string& text) {
    std::vector<const CRepTextElement*> found;
    for (const CRepPageElement* e : report.GetPage(pageNumber)->GetElements())
        if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == text)
            found.push_back(t);
    return found;
}

// Key column "Key" and `columns` - 1 further columns, `rows` data rows
// "r<row>" and "c<column>.<row>".
std::function<void(CRepTable&)> Grid(int columns, int rows, int keyWidth, int width) {
    return [=](CRepTable& table) {
        table.AddColumn("Key", keyWidth, 0);
        for (int c = 1; c < columns; ++c)
            table.AddColumn(StringPrintf("Col %d", c), width, 0);
        for (int row = 1; row <= rows; ++row) {
            table.GetCell(0, row)->SetText(StringPrintf("r%d", row));
            for (int c = 1; c < columns; ++c)
                table.GetCell(c, row)->SetText(StringPrintf("c%d.%d", c, row));
        }
    };
}

TEST(RepTable, RowsContinueUnderTheRepeatedHeading) {
    TableRun run;
    run.Generate(0, [](CRepTable&) {}); // to learn the line height
    const int line = run.LineHeight();
    // Heading and 20 data rows fit, the 21st does not.
    CReport& report = run.Generate(21 * line + line / 2, Grid(2, 30, 300, 300));
    const int first = run.table->m_startPage;
    ASSERT_EQ(report.GetPageCount(), first + 1);
    for (int row = 1; row <= 30; ++row) {
        const int page = row <= 20 ? first : first + 1;
        EXPECT_EQ(Find(report, page, StringPrintf("r%d", row)).size(), 1u) << row;
        EXPECT_EQ(Find(report, page, StringPrintf("c1.%d", row)).size(), 1u) << row;
    }
    for (int page : {first, first + 1}) {
        ASSERT_EQ(Find(report, page, "Key").size(), 1u) << page;
        ASSERT_EQ(Find(report, page, "Col 1").size(), 1u) << page;
    }
    const CRect heading = Find(report, first + 1, "Key")[0]->GetRect();
    EXPECT_EQ(heading.top, report.GetTemplatePage()->m_curY); // below the page header
    EXPECT_EQ(Find(report, first + 1, "r21")[0]->GetRect().top, heading.bottom + 10);
    EXPECT_EQ(Find(report, first, "r1")[0]->GetRect().top,
              Find(report, first, "Key")[0]->GetRect().bottom + 10);
    // Rows stack without gaps; the page's y ends 50 below the last row.
    EXPECT_EQ(Find(report, first + 1, "r22")[0]->GetRect().top,
              Find(report, first + 1, "r21")[0]->GetRect().bottom);
    EXPECT_LE(Find(report, first, "r20")[0]->GetRect().bottom,
              report.GetPage(first)->m_bottomLimit);
}

TEST(RepTable, ColumnBlocks) {
    // Content width 1900: key 400 + two columns of 700 per block; six
    // columns make three blocks.
    struct Case {
        const char* name;
        bool keepStart;
        int rows;
    };
    for (const Case c : {Case{"keep start, block over two pages", true, 30},
                         Case{"blocks one below the other", false, 3}}) {
        TableRun run;
        run.Generate(0, [](CRepTable&) {});
        const int line = run.LineHeight();
        CReport& report = run.Generate(21 * line + line / 2, [&](CRepTable& table) {
            Grid(6, c.rows, 400, 700)(table);
            table.SetKeepStartPosition(c.keepStart);
        });
        const int first = run.table->m_startPage;
        const int startY = run.table->m_startY;
        EXPECT_EQ(run.table->GetVisibleWidth(), 400 + 5 * 700) << c.name;
        if (c.keepStart) {
            // Each block runs over two pages; blocks 2 and 3 begin on a new
            // page at the height where block 1 began.
            ASSERT_EQ(report.GetPageCount(), first + 5) << c.name;
            const int blockStart[] = {first, first, first, first + 2, first + 2, first + 4};
            for (int col = 1; col <= 5; ++col) {
                const auto heading = Find(report, blockStart[col], StringPrintf("Col %d", col));
                ASSERT_EQ(heading.size(), 1u) << c.name << col;
                EXPECT_EQ(heading[0]->GetRect().top, startY) << c.name << col;
                EXPECT_EQ(Find(report, blockStart[col] + 1, StringPrintf("c%d.30", col)).size(), 1u)
                    << c.name << col;
                // The key column is repeated on the left of every block page.
                EXPECT_EQ(Find(report, blockStart[col], "Key")[0]->GetRect().left,
                          report.GetPage(first)->m_leftLimit)
                    << c.name;
            }
            EXPECT_EQ(Find(report, first + 4, "Key")[0]->GetRect().top, startY) << c.name;
        } else {
            ASSERT_EQ(report.GetPageCount(), first) << c.name;
            const auto keys = Find(report, first, "r3");
            ASSERT_EQ(keys.size(), 3u) << c.name;
            const auto col3 = Find(report, first, "Col 3");
            ASSERT_EQ(col3.size(), 1u);
            EXPECT_EQ(col3[0]->GetRect().top, keys[0]->GetRect().bottom + 50) << c.name;
            EXPECT_EQ(col3[0]->GetRect().left, report.GetPage(first)->m_leftLimit + 400);
            EXPECT_EQ(Find(report, first, "Col 5")[0]->GetRect().top,
                      keys[1]->GetRect().bottom + 50);
        }
    }
}

TEST(RepTable, JoinedCellDrawnOnceWithItsLastRow) {
    for (const int fitting : {5, 2}) {
        TableRun run;
        run.Generate(0, [](CRepTable&) {});
        const int line = run.LineHeight();
        CReport& report = run.Generate((fitting + 1) * line + line / 2, [](CRepTable& table) {
            Grid(2, 5, 300, 300)(table);
            table.JoinCells(1, 1, 2, 3)->SetText("J");
        });
        const int first = run.table->m_startPage;
        const auto joined = Find(report, first, "J");
        if (fitting == 5) {
            ASSERT_EQ(joined.size(), 1u);
            EXPECT_NE(dynamic_cast<const CRepJoinedCell*>(joined[0]), nullptr);
            EXPECT_EQ(joined[0]->GetRect().top, Find(report, first, "r2")[0]->GetRect().top);
            EXPECT_EQ(joined[0]->GetRect().bottom, Find(report, first, "r3")[0]->GetRect().bottom);
            EXPECT_TRUE(Find(report, first, " ").empty()); // members stay off the page
        } else {
            EXPECT_TRUE(joined.empty()); // the block ends after row 2
            EXPECT_EQ(Find(report, first + 1, "J").size(), 1u);
        }
    }
}

TEST(RepTable, TwoLineHeadingRepeatsInContinuationBlocks) {
    TableRun run;
    run.Generate(0, [](CRepTable&) {});
    const int line = run.LineHeight();
    CReport& report = run.Generate(12 * line + line / 2, [](CRepTable& table) {
        Grid(3, 20, 300, 300)(table);
        table.GetCell(0, 1)->SetText("unit");
        table.GetCell(1, 1)->SetText("min");
        table.GetCell(2, 1)->SetText("max");
        table.JoinCells(1, 2, 0, 0)->SetText("Illuminance");
    });
    const int first = run.table->m_startPage;
    ASSERT_GE(report.GetPageCount(), first + 1);
    for (int page : {first, first + 1}) {
        const auto group = Find(report, page, "Illuminance");
        ASSERT_EQ(group.size(), 1u) << page;
        const auto min = Find(report, page, "min");
        ASSERT_EQ(min.size(), 1u) << page;
        EXPECT_EQ(group[0]->GetRect().left, min[0]->GetRect().left) << page;
        EXPECT_EQ(group[0]->GetRect().right, Find(report, page, "max")[0]->GetRect().right);
    }
    const CRect group = Find(report, first + 1, "Illuminance")[0]->GetRect();
    const CRect sub = Find(report, first + 1, "min")[0]->GetRect();
    EXPECT_EQ(sub.top, group.bottom + 10);
    const auto r = Find(report, first + 1, "c1.12");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->GetRect().top, sub.bottom + 10);
}

TEST(RepTable, GroupHeadingSplitBetweenColumnBlocksShowsOverItsColumnsInEach) {
    // Key 400 and four columns of 550: columns 1 and 2 make the first
    // block, 3 and 4 the second, one below the other. The group over
    // columns 1 to 3 is one line over two columns, two over one.
    const std::string text = "Maintained illuminance on the whole of the task area";
    TableRun run;
    run.Generate(0, [](CRepTable&) {});
    const int line = run.LineHeight();
    CReport& report = run.Generate(-1, [&](CRepTable& table) {
        Grid(5, 3, 400, 550)(table);
        for (int c = 0; c < 5; ++c)
            table.GetCell(c, 1)->SetText(StringPrintf("unit %d", c));
        table.JoinCells(1, 3, 0, 0)->SetText(text);
    });
    const int first = run.table->m_startPage;
    ASSERT_EQ(report.GetPageCount(), first);
    const auto group = Find(report, first, text);
    ASSERT_EQ(group.size(), 2u);
    const auto unit = [&](int c) {
        return Find(report, first, StringPrintf("unit %d", c))[0]->GetRect();
    };
    EXPECT_EQ(group[0]->GetRect().left, unit(1).left);
    EXPECT_EQ(group[0]->GetRect().right, unit(2).right);
    EXPECT_EQ(group[0]->GetRect().Height(), line);
    EXPECT_EQ(group[1]->GetRect().left, unit(3).left);
    EXPECT_EQ(group[1]->GetRect().right, unit(3).right);
    EXPECT_GE(group[1]->GetRect().Height(), 2 * line);
    // Each stands above its block's unit row, on the same page.
    EXPECT_EQ(unit(1).top, group[0]->GetRect().bottom + 10);
    EXPECT_EQ(unit(3).top, group[1]->GetRect().bottom + 10);
}

// The heading rows never stay alone at the foot of a page: with room for
// them but not for the first data row below them, the table starts on the
// next page; with room for both, it starts where it is.
TEST(RepTable, HeadingRowsGoOnWithTheFirstDataRow) {
    // A group heading of two lines over a unit row: more than the 100 units
    // a table asks for before it starts on a page.
    const auto threeLines = [](CRepTable& table) {
        Grid(3, 20, 300, 300)(table);
        table.GetCell(0, 1)->SetText("unit");
        table.GetCell(1, 1)->SetText("min");
        table.GetCell(2, 1)->SetText("max");
        table.JoinCells(1, 2, 0, 0)->SetText("Maintained illuminance on the whole task area");
    };
    TableRun run;
    CReport& whole = run.Generate(-1, threeLines);
    const int line = run.LineHeight();
    const int start = run.table->m_startPage;
    ASSERT_EQ(Find(whole, start, "r2").size(), 1u);
    // The heading rows' own heights, without the gap below the first.
    const int headingRows = Find(whole, start, "r2")[0]->GetRect().top -
                            Find(whole, start, "Key")[0]->GetRect().top - 10;
    ASSERT_GT(headingRows, 100);
    struct Case {
        const char* name;
        int room;
        bool startsHere;
    };
    const Case cases[] = {
        {"heading_rows_but_no_data_row", headingRows + line / 2, false},
        {"heading_rows_and_the_first_data_row", headingRows + 10 + line + line / 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReport& report = run.Generate(c.room, threeLines);
        const int first = run.table->m_startPage;
        const int page = c.startsHere ? first : first + 1;
        if (!c.startsHere) {
            EXPECT_TRUE(Find(report, first, "Key").empty());
            EXPECT_TRUE(Find(report, first, "min").empty());
        }
        ASSERT_EQ(Find(report, page, "Key").size(), 1u);
        ASSERT_EQ(Find(report, page, "min").size(), 1u);
        ASSERT_EQ(Find(report, page, "r2").size(), 1u);
        EXPECT_EQ(Find(report, page, "r2")[0]->GetRect().top,
                  Find(report, page, "min")[0]->GetRect().bottom);
    }
}

TEST(RepTable, RowTallerThanAPageIsCutAndLayoutEnds) {
    TableRun run;
    run.Generate(0, [](CRepTable&) {});
    std::string tall;
    for (int i = 0; i < 200; ++i)
        tall += StringPrintf("line %d\n", i);
    CReport& report = run.Generate(-1, [&](CRepTable& table) {
        Grid(2, 3, 300, 300)(table);
        table.GetCell(1, 2)->SetText(tall);
    });
    const int first = run.table->m_startPage;
    ASSERT_EQ(report.GetPageCount(), first + 2);
    const auto cut = Find(report, first + 1, tall);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0]->GetRect().bottom, report.GetPage(first + 1)->m_bottomLimit);
    EXPECT_EQ(Find(report, first + 2, "r3").size(), 1u);
}

TEST(RepTable, CellsFilledOutOfOrderKeepTheirRows) {
    TableRun run;
    CReport& report = run.Generate(-1, Grid(2, 2, 300, 300));
    CRepTable& table = *run.table;
    // Row 7 of a column with 3 cells: rows 3 to 6 are padded empty.
    CRepTextElement* cell = table.GetCell(1, 7);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table.GetColumn(1)->GetCellCount(), 8);
    EXPECT_EQ(table.GetColumn(1)->GetCell(7), cell);
    for (int row = 3; row < 7; ++row)
        EXPECT_EQ(table.GetColumn(1)->GetCell(row)->GetText(), "") << row;
    EXPECT_EQ(table.GetCell(1, 2)->GetText(), "c1.2");
    // An inserted column re-indexes the ones after it.
    table.InsertColumn(1, "New", 200, 0);
    EXPECT_EQ(table.GetColumn(2)->GetIndex(), 2);
    EXPECT_EQ(table.GetCell(2, 1)->GetText(), "c1.1");
    EXPECT_GT(table.GetHeight(&run.dc, report.GetPage(1)), 0);
    table.m_included = 0;
    EXPECT_EQ(table.GetHeight(&run.dc, report.GetPage(1)), 0);
}

// A table over two pages printed as a PDF and read back: the heading row
// on both pages, the rows in order, the group heading above its columns.
TEST(RepTable, PrintsOverTwoPdfPages) {
    TableRun run;
    const std::string pdf = (OutputFolder() / "table.pdf").string();
    run.sources.extraChapters = [&run](CReport& report) {
        auto* chapter = new CRepChapter("Tables", &report.GetContext());
        run.table = new CTestTable(chapter, &report.GetContext(), -1, [](CRepTable& table) {
            Grid(3, 70, 400, 500)(table);
            table.GetCell(0, 1)->SetText("unit");
            table.GetCell(1, 1)->SetText("min");
            table.GetCell(2, 1)->SetText("max");
            table.JoinCells(1, 2, 0, 0)->SetText("Illuminance");
            table.GetColumn(0)->GetHeading()->SetBorders(kRepBorderBottom);
        });
        chapter->AddParagraph(run.table, false);
        report.AppendComponent(chapter);
    };
    CRepGenerator generator(run.sources);
    ASSERT_EQ(PrintToPdf(generator, pdf), 2);
    const std::string page2 = Poppler("pdftotext", "-layout -f 2 -l 2 '" + pdf + "' -");
    EXPECT_NE(page2.find("Illuminance"), std::string::npos);
    EXPECT_NE(page2.find("c2.70"), std::string::npos);
    const std::regex headingRow(R"(unit\s+min\s+max)");
    EXPECT_TRUE(std::regex_search(page2, headingRow)) << page2;
    const std::regex lastRow(R"(r70\s+c1\.70\s+c2\.70)");
    EXPECT_TRUE(std::regex_search(page2, lastRow)) << page2;
    const std::string page1 = Poppler("pdftotext", "-layout -f 1 -l 1 '" + pdf + "' -");
    EXPECT_EQ(page1.find("c2.70"), std::string::npos);
    EXPECT_TRUE(PdfPageToPng(pdf, 2, "table_page2"));
}

} // namespace
