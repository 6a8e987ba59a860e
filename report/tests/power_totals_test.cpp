// The report's power and cost figures of a thousand luminaires at the most
// a luminaire may draw, a megawatt each: the totals are summed in double
// (a thousand megawatts and ten downlights' 1000 W print to the watt), and
// every figure of the types, mode and arrangement tables and of the running
// costs stays within its column, in a shorter form where its full one is
// too wide; none prints "inf" or "nan". The pages are written as PNGs to be
// looked at.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/rep_layout.h"
#include "options/tests/cost_project_fixture.h"
#include "photometry/lum_dat_check.h"
#include "platform/surface_dc.h"
#include "report/rep_financial.h"
#include "report/rep_lum_types.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// The worked example (ten 100 W downlights burning 2000 h) with a thousand
// floodlights of a megawatt in the same mode, a second mode and an empty
// arrangement, so that the mode and arrangement tables print; the summary
// and the financial chapter alone.
std::unique_ptr<CProjData> MegawattProject(float energyPrice, float hours) {
    auto project = WorkedExampleProject();
    project->GetSwiMods().GetAt(0)->SetHours(hours);
    project->GetSwiMods().Add(new CSwiMod(nullptr, "Night", 500.0f, 0));
    AddCostLums(*project, AddCostType(*project, "Floodlight", 1, {}, kMaxLuminairePowerW), 1000);
    auto* arr = new CArr;
    arr->SetName("Mast row");
    project->GetArrs().Add(arr);
    project->GetCostParams().energyPrice = energyPrice;
    CRepLayout& layout = project->GetRepLayout();
    layout.SetTitlePage(0);
    layout.SetTableOfContents(0);
    layout.SetSummary(1);
    layout.SetLumTypeInfo(0);
    layout.SetInstallationData(1);
    layout.SetFinancial(1);
    return project;
}

// Whether the element's text, on one line in its font, fits its rectangle.
bool FitsItsColumn(CDC& dc, const CRepTextElement& element) {
    dc.SelectObject(element.GetFont());
    return dc.GetTextExtent(element.GetText()).cx <= element.GetRect().Width();
}

void ExpectAFigureInItsColumn(CDC& dc, const CRepTextElement* element, const std::string& what) {
    ASSERT_NE(element, nullptr) << what;
    const std::string& text = element->GetText();
    EXPECT_FALSE(text.empty()) << what;
    EXPECT_FALSE(std::regex_search(text, std::regex("inf|nan", std::regex::icase)))
        << what << ": " << text;
    EXPECT_TRUE(FitsItsColumn(dc, *element)) << what << ": " << text;
}

TEST(PowerTotals, AThousandMegawattLuminairesPrintInTheirColumns) {
    const struct {
        const char* name;
        float price;
        float hours;
        const char* energy; // the energy cost as printed, in its column
    } cases[] = {
        // 1 000 001 kW for 2000 h at 0.15: 300 000 300.00 a year, in
        // thousands.
        {"at 0.15 a kWh", 0.15f, 2000.0f, "300000 k"},
        // The dearest energy, every hour of a leap year: 8.78401e14, in
        // thousands of millions.
        {"at the dearest price all year", kMaxEnergyPrice, kMaxBurningHours, "878401 G"},
    };
    auto texts = ProgramReportTexts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = MegawattProject(c.price, c.hours);
        CImageDC dc(827, 1169, 100);
        SetReportMapping(&dc);
        CRepGenerator generator(Sources(*project, *texts));
        generator.Generate(&dc);
        CReport& report = generator.GetReport();

        auto* types = FindParagraph<CRepLumTypes>(report);
        ASSERT_NE(types, nullptr);
        ASSERT_TRUE(types->IsIncluded());
        // A thousand megawatts and 1000 W, to the watt: a sum in single
        // precision would give 1000001.02 kW.
        EXPECT_EQ(types->GetTotalPowerText().GetText(),
                  texts->GetText(296) + " 1000001.00" + texts->GetText(297));
        const CRepColumn& powerColumn = *types->GetTypesTable().GetColumn(5);
        bool floodlight = false;
        for (int row = 1; row < powerColumn.GetCellCount(); ++row) {
            const CRepTextElement* power = powerColumn.GetCell(row);
            ExpectAFigureInItsColumn(dc, power, "types table power, row " + std::to_string(row));
            floodlight = floodlight || power->GetText() == "1000000.0";
        }
        EXPECT_TRUE(floodlight) << "a megawatt prints in full";
        for (const CRepTable* powers : {&types->GetModeTable(), &types->GetArrTable()}) {
            ASSERT_TRUE(powers->IsIncluded());
            const CRepColumn* column = powers->GetColumn(powers->GetColumnCount() - 1);
            for (int row = 2; row < column->GetCellCount(); ++row)
                ExpectAFigureInItsColumn(dc, column->GetCell(row),
                                         powers->GetTitle() + ", row " + std::to_string(row));
        }
        // The first mode's thousand megawatts, in kW.
        EXPECT_EQ(types->GetModeTable().GetColumn(3)->GetCell(2)->GetText(), "1000001.00");

        auto* totals = FindParagraph<CRepFinancialTotalCost>(report);
        ASSERT_NE(totals, nullptr);
        ASSERT_TRUE(totals->IsIncluded());
        for (int row = 0; row < CRepFinancialTotalCost::kRowCount; ++row)
            ExpectAFigureInItsColumn(
                dc, &totals->GetValue(static_cast<CRepFinancialTotalCost::Row>(row)),
                "running costs, row " + std::to_string(row));
        EXPECT_EQ(totals->GetValue(CRepFinancialTotalCost::kEnergy).GetText(), c.energy);
        // The other costs, of the downlights, print in full.
        EXPECT_EQ(totals->GetValue(CRepFinancialTotalCost::kInitial).GetText(), "1300.00");
        auto* data = FindParagraph<CRepFinancialInstallationData>(report);
        ASSERT_NE(data, nullptr);
        for (int row = 1; row < 4; ++row)
            ExpectAFigureInItsColumn(dc, &data->GetValue(row),
                                     "installation data, row " + std::to_string(row));
    }
}

// The same report as a PDF, the pages of the totals as PNGs: what a
// reader sees.
TEST(PowerTotals, AThousandMegawattLuminairesOnThePdfPages) {
    auto texts = ProgramReportTexts();
    auto project = MegawattProject(0.15f, 2000.0f);
    CRepGenerator generator(Sources(*project, *texts));
    const std::string pdf = (OutputFolder() / "power_totals.pdf").string();
    const int pages = PrintToPdf(generator, pdf);
    ASSERT_GE(pages, 1);
    std::string all;
    int pictured = 0;
    for (int n = 1; n <= pages; ++n) {
        const std::string text = Poppler("pdftotext", "-layout -f " + std::to_string(n) + " -l " +
                                                          std::to_string(n) + " '" + pdf + "' -");
        all += text;
        // The pages of the totals, not those listing a thousand luminaires.
        if (text.find("Total power") != std::string::npos ||
            text.find("Total per year") != std::string::npos) {
            EXPECT_TRUE(PdfPageToPng(pdf, n, "power_totals_page" + std::to_string(n)));
            ++pictured;
        }
    }
    EXPECT_EQ(pictured, 2);
    for (const char* shown : {"1000001.00", "1000000.0", "300000 k", "1300.00"})
        EXPECT_NE(all.find(shown), std::string::npos) << shown << "\n" << all;
    EXPECT_FALSE(std::regex_search(all, std::regex("\\b(inf|nan)\\b", std::regex::icase))) << all;
}

} // namespace
