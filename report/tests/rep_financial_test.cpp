// The financial chapter: its three paragraphs for projects of one and of
// three switching modes, without luminaires, without types, with unused
// types and with an energy cost that cannot be computed; the running costs
// paragraph kept together on a new page; the worked example on a PDF page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "model/rep_layout.h"
#include "options/cost_calc.h"
#include "options/tests/cost_project_fixture.h"
#include "platform/surface_dc.h"
#include "report/rep_financial.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// The financial chapter alone.
void FinancialOnly(CProjData& project) {
    CRepLayout& layout = project.GetRepLayout();
    layout.SetTitlePage(0);
    layout.SetTableOfContents(0);
    layout.SetSummary(0);
    layout.SetLumTypeInfo(0);
    layout.SetInstallationData(0);
    layout.SetFinancial(1);
}

// Whether the element itself was put on any page of the report.
bool Placed(CReport& report, const CRepPageElement* element) {
    for (int n = 1; n <= report.GetPageCount(); ++n) {
        const auto& elements = report.GetPage(n)->GetElements();
        if (std::find(elements.begin(), elements.end(), element) != elements.end())
            return true;
    }
    return false;
}

// The data rows of a table: its cells below the heading rows that hold text.
int FilledRows(CRepTable& table, int column, int firstRow) {
    int rows = 0;
    while (table.GetColumn(column)->GetCell(firstRow + rows) &&
           !table.GetColumn(column)->GetCell(firstRow + rows)->GetText().empty())
        ++rows;
    return rows;
}

TEST(RepFinancial, ParagraphsFollowTheProject) {
    const struct {
        const char* name;
        std::function<void(CProjData&)> change;
        bool installation;  // installation data printed
        const char* hours;  // row 1's value, or null when row 1 is not printed
        int hourRows;       // rows of the burning-hours table (0: no table)
        int typeRows;       // rows of the luminaire cost table (0: not printed)
        bool totals;        // running costs printed
        const char* energy; // the printed energy cost and total
        const char* total;
    } cases[] = {
        {"one mode", [](CProjData&) {}, true, "  2000", 0, 1, true, "300.00", "545.41"},
        {"three modes",
         [](CProjData& p) {
             p.GetSwiMods().Add(new CSwiMod(nullptr, "Evening", 1000.0f, 0));
             p.GetSwiMods().Add(new CSwiMod(nullptr, "Night", 500.0f, 0));
         },
         true, nullptr, 3, 1, true, "300.00", "545.41"},
        {"no mode: row 1 empty",
         [](CProjData& p) {
             // The mode goes, its luminaires stay.
             delete p.GetSwiMods().RemoveAt(0);
         },
         true, "", 0, 1, true, "  0.00", "245.41"},
        {"no luminaires: no installation data, no cost rows, totals of nothing",
         [](CProjData& p) {
             while (p.GetLums().GetCount() > 0)
                 delete p.RemoveLum(p.GetLums().GetAt(0));
         },
         false, nullptr, 0, 0, true, "  0.00", "  0.00"},
        {"no types: neither cost table nor totals", [](CProjData& p) { p.DeleteLumType(0); }, false,
         nullptr, 0, 0, false, nullptr, nullptr},
        {"an unused type leaves no row but counts in the totals",
         [](CProjData& p) {
             AddCostType(p, "Spare", 1, {50.0f, 0, 0, 0, 1});
         },
         true, "  2000", 0, 1, true, "300.00", "545.41"},
        {"a luminaire without power: energy and total \"-\"",
         [](CProjData& p) { AddCostLums(p, AddCostType(p, "Unknown power", 1, {}, -1.0f), 1); },
         true, "  2000", 0, 2, true, "-", "-"},
    };
    auto texts = ProgramReportTexts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = WorkedExampleProject();
        FinancialOnly(*project);
        c.change(*project);
        CImageDC dc(827, 1169, 100);
        SetReportMapping(&dc);
        CRepGenerator generator(Sources(*project, *texts));
        generator.Generate(&dc);
        CReport& report = generator.GetReport();

        auto* data = FindParagraph<CRepFinancialInstallationData>(report);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->IsIncluded(), c.installation);
        if (c.installation) {
            EXPECT_EQ(Placed(report, &data->GetValue(0)), c.hours != nullptr);
            if (c.hours) {
                EXPECT_EQ(data->GetValue(0).GetText(), c.hours);
            }
            for (int row = 1; row < 4; ++row)
                EXPECT_TRUE(Placed(report, &data->GetValue(row))) << row;
            EXPECT_EQ(data->GetValue(1).GetText(), "10.0");
            EXPECT_EQ(data->GetValue(2).GetText(), "5.0");
            EXPECT_EQ(data->GetValue(3).GetText(), "  0.15");
            EXPECT_EQ(data->GetUnit(3).GetText(), "EUR");
            EXPECT_EQ(data->GetHoursTable().IsIncluded(), c.hourRows > 0);
            if (c.hourRows > 0) {
                EXPECT_EQ(FilledRows(data->GetHoursTable(), 0, 1), c.hourRows);
                EXPECT_EQ(data->GetHoursTable().GetCell(0, 2)->GetText(), "Evening");
                EXPECT_EQ(data->GetHoursTable().GetCell(1, 3)->GetText(), "   500");
            }
        }

        auto* types = FindParagraph<CRepFinancialLumInfo>(report);
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->IsIncluded(), c.typeRows > 0);
        if (c.typeRows > 0) {
            EXPECT_EQ(FilledRows(*types, 1, 2), c.typeRows);
            EXPECT_EQ(types->GetGroupHeader(), "Costs per luminaire (EUR)");
            // Lamp price, investment 1, investment 2, maintenance, period.
            EXPECT_EQ(types->GetCell(0, 2)->GetText(), "Downlight housing");
            const char* row[] = {"10", "  5.00", "100.00", " 20.00", "  8.00", "  2.00"};
            for (int col = 1; col < 7; ++col)
                EXPECT_EQ(types->GetCell(col, 2)->GetText(), row[col - 1]) << col;
        }

        auto* totals = FindParagraph<CRepFinancialTotalCost>(report);
        ASSERT_NE(totals, nullptr);
        EXPECT_EQ(totals->IsIncluded(), c.totals);
        if (c.totals) {
            EXPECT_EQ(totals->GetCostCalc().GetLumTypeCount(), project->GetLumTypes().GetCount());
            EXPECT_EQ(totals->GetValue(CRepFinancialTotalCost::kEnergy).GetText(), c.energy);
            EXPECT_EQ(totals->GetValue(CRepFinancialTotalCost::kTotal).GetText(), c.total);
            EXPECT_TRUE(Placed(report, &totals->GetValue(CRepFinancialTotalCost::kInitial)));
        }
        // Nothing at all: the chapter is left out.
        EXPECT_EQ(data->GetChapter()->IsIncluded(), c.installation || c.typeRows > 0 || c.totals);
    }
}

// With less than nine lines and 15 mm left the whole paragraph, heading
// included, starts a new page; so it does when that much is left but the
// paragraph needs more (it would run into the footer); with room it stays.
TEST(RepFinancial, RunningCostsKeptTogether) {
    auto texts = ProgramReportTexts();
    auto project = WorkedExampleProject();
    FinancialOnly(*project);
    CImageDC dc(827, 1169, 100);
    SetReportMapping(&dc);
    // A paragraph is laid out once: each case lays out one of its own,
    // kept until the report's pages are gone.
    std::vector<std::unique_ptr<CRepFinancialTotalCost>> paragraphs;
    CRepGenerator generator(Sources(*project, *texts));
    generator.Generate(&dc);
    CReport& report = generator.GetReport();
    auto* chapter = FindParagraph<CRepFinancialTotalCost>(report)->GetChapter();
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int nineLines = 9 * (tm.tmHeight + tm.tmExternalLeading) + 150;
    const struct {
        int room;
        bool newPage;
    } cases[] = {{nineLines - 1, true}, {nineLines, true}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        CRepPage* page = report.NewPage();
        page->m_curY = page->m_bottomLimit - c.room;
        paragraphs.push_back(
            std::make_unique<CRepFinancialTotalCost>("Costs", chapter, &report.GetContext()));
        CRepFinancialTotalCost& totals = *paragraphs.back();
        totals.Prepare();
        const size_t before = page->GetElements().size();
        CRepPage* next = totals.Layout(&dc, page);
        EXPECT_EQ(next != page, c.newPage);
        if (c.newPage) {
            EXPECT_EQ(page->GetElements().size(), before); // nothing left behind
        }
        // Everything, the initial investment last, above the bottom limit.
        EXPECT_GT(next->GetElements().size(), before);
        EXPECT_LE(next->m_curY, next->m_bottomLimit);
    }
}

// The worked example's six numbers as pdftotext reads them from the page.
TEST(RepFinancial, WorkedExampleOnThePdfPage) {
    auto texts = ProgramReportTexts();
    auto project = WorkedExampleProject();
    FinancialOnly(*project);
    // A second type and mode, so that the page shows the tables too.
    project->GetSwiMods().Add(new CSwiMod(nullptr, "Cleaning", 0.0f, 0));
    AddCostLums(*project, AddCostType(*project, "Wall washer", 1, {}, 0.0f), 2, 1);
    CRepGenerator generator(Sources(*project, *texts));
    const std::string pdf = (OutputFolder() / "financial.pdf").string();
    const int pages = PrintToPdf(generator, pdf);
    ASSERT_GE(pages, 1);
    int found = 0;
    for (int n = 1; n <= pages && !found; ++n) {
        const std::string text = Poppler("pdftotext", "-layout -f " + std::to_string(n) + " -l " +
                                                          std::to_string(n) + " '" + pdf + "' -");
        if (text.find("Initial investment") != std::string::npos)
            found = n;
        else
            continue;
        for (const char* shown :
             {"1300.00", "155.41", "50.00", "40.00", "300.00", "545.41", "Running costs"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
        EXPECT_NE(text.find("Cleaning"), std::string::npos) << text;
    }
    ASSERT_GT(found, 0);
    EXPECT_TRUE(PdfPageToPng(pdf, found, "financial_page"));
}

// The cost columns name the project's currency in brackets; a project
// without a currency prints the heading without empty brackets.
TEST(RepFinancial, CostColumnsHeadingNamesTheCurrency) {
    auto texts = ProgramReportTexts();
    const struct {
        const char* currency;
        const char* heading; // in the PDF text
    } cases[] = {{"EUR", "Costs per luminaire (EUR)"},
                 {"", "Costs per luminaire"},
                 {"  ", "Costs per luminaire"}};
    for (const auto& c : cases) {
        auto project = WorkedExampleProject();
        FinancialOnly(*project);
        project->GetCostParams().SetCurrency(c.currency);
        CRepGenerator generator(Sources(*project, *texts));
        const std::string pdf =
            (OutputFolder() /
             ("financial_currency_" + std::to_string(std::strlen(c.currency)) + ".pdf"))
                .string();
        const int pages = PrintToPdf(generator, pdf);
        ASSERT_GE(pages, 1);
        std::string all;
        for (int n = 1; n <= pages; ++n)
            all += Poppler("pdftotext", "-layout -f " + std::to_string(n) + " -l " +
                                            std::to_string(n) + " '" + pdf + "' -");
        EXPECT_NE(all.find(c.heading), std::string::npos) << c.currency << "\n" << all;
        EXPECT_EQ(all.find("()"), std::string::npos) << c.currency << "\n" << all;
        EXPECT_EQ(all.find("(  )"), std::string::npos) << c.currency;
    }
}

} // namespace
