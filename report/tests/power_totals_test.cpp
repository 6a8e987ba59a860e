// The report's power and cost figures of a thousand luminaires at the most
// a luminaire may draw, a megawatt each: the totals are summed in double
// (a thousand megawatts and ten downlights' 1000 W print to the watt), and
// every figure of the types, mode and arrangement tables and of the running
// costs stays within its column, in a shorter form where its full one is
// too wide; none prints "inf" or "nan". The pages are written as PNGs to be
// looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/rep_layout.h"
#include "options/tests/cost_project_fixture.h"
#include "photometry/lum_dat_check.h"
#include "platform/surface_dc.h"
#include "report/rep_financial.h"
#include "report/rep_installation_legend.h"
#include "report/rep_lum_types.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// The largest lamp count a photometric file gives.
constexpr int kMostLamps = 32767;

// The worked example (ten 100 W downlights burning 2000 h) with a thousand
// floodlights of a megawatt, each with the most lamps of the most flux a
// read allows, in the same mode, a second mode and an empty
// arrangement, so that the mode and arrangement tables print; the summary
// and the financial chapter alone.
std::unique_ptr<CProjData> MegawattProject(float energyPrice, float hours) {
    auto project = WorkedExampleProject();
    project->GetSwiMods().GetAt(0)->SetHours(hours);
    project->GetSwiMods().Add(new CSwiMod(nullptr, "Night", 500.0f, 0));
    CLumType* floodlight = AddCostType(*project, "Floodlight", kMostLamps, {}, kMaxLuminairePowerW);
    floodlight->GetLumDat()->SetLampFlux(kMaxLampFluxLm);
    AddCostLums(*project, floodlight, 1000);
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

// Expects the figure, shown after the text before it, to read back as the
// value to its last digit.
void ExpectToReadBack(const std::string& shown, const std::string& before, double value,
                      const std::string& what) {
    ASSERT_EQ(shown.rfind(before, 0), 0u) << what << ": " << shown;
    double back = 0.0, halfUnit = 0.0;
    ASSERT_TRUE(ReadFigureBack(shown.substr(before.size()), back, halfUnit))
        << what << ": " << shown;
    EXPECT_LE(std::fabs(back - value), halfUnit * (1.0 + 1e-9)) << what << ": " << shown;
}

// The lamp flux column of a types table: every row's "count * flux" within
// the column, the floodlight's the most lamps of the most flux, its flux
// shortened to fit; returns whether the floodlight's row was seen.
bool ExpectLampFluxesInTheColumn(CDC& dc, const CRepColumn& column, const std::string& what) {
    const std::string before = std::to_string(kMostLamps) + " * ";
    bool floodlight = false;
    for (int row = 1; row < column.GetCellCount(); ++row) {
        const CRepTextElement* flux = column.GetCell(row);
        ExpectAFigureInItsColumn(dc, flux, what + ", row " + std::to_string(row));
        if (flux->GetText().rfind(before, 0) == 0) {
            floodlight = true;
            ExpectToReadBack(flux->GetText(), before, kMaxLampFluxLm, what);
        }
    }
    return floodlight;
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
        EXPECT_TRUE(ExpectLampFluxesInTheColumn(dc, *types->GetTypesTable().GetColumn(6),
                                                "types table lamp flux"));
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
        auto* legend = FindParagraph<CRepInstallationDataLegend>(report);
        ASSERT_NE(legend, nullptr);
        EXPECT_TRUE(ExpectLampFluxesInTheColumn(dc, *legend->GetTypesTable().GetColumn(5),
                                                "legend lamp flux"));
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

// Luminaire counts of six figures (2600 floodlights of 99 each, 257 400)
// in the 10 mm count columns of the types table and of the financial
// chapter, and in the mode and arrangement tables: each within its column
// and read back right.
TEST(PowerTotals, LargeLuminaireCountsPrintInTheirColumns) {
    auto project = WorkedExampleProject();
    project->GetSwiMods().Add(new CSwiMod(nullptr, "Night", 500.0f, 0));
    CLumType* floodlight = AddCostType(*project, "Floodlight", 1, {}, 400.0f);
    constexpr int kLums = 2600;
    for (int i = 0; i < kLums; ++i) {
        auto* lum = new CLum(CVector3D(1.0 + i, 2.0, 3.0), floodlight);
        lum->SetQuantity(kMaxLumQuantity);
        project->AddLum(lum, 0, 1.0f);
    }
    auto* arr = new CArr;
    arr->SetName("Mast row");
    project->GetArrs().Add(arr);
    CRepLayout& layout = project->GetRepLayout();
    layout.SetTitlePage(0);
    layout.SetTableOfContents(0);
    layout.SetSummary(1);
    layout.SetLumTypeInfo(0);
    layout.SetInstallationData(0);
    layout.SetFinancial(1);
    const double count = kLums * kMaxLumQuantity;

    auto texts = ProgramReportTexts();
    CImageDC dc(827, 1169, 100);
    SetReportMapping(&dc);
    CRepGenerator generator(Sources(*project, *texts));
    generator.Generate(&dc);
    CReport& report = generator.GetReport();

    // Every count of the column fits; the floodlights' (all but the ten
    // downlights) reads back. Returns how many read back.
    auto expectCounts = [&](const CRepColumn& column, int firstRow, const std::string& what) {
        int read = 0;
        for (int row = firstRow; row < column.GetCellCount(); ++row) {
            const CRepTextElement* cell = column.GetCell(row);
            ExpectAFigureInItsColumn(dc, cell, what + ", row " + std::to_string(row));
            if (cell->GetText() != "10" && cell->GetText() != "0") {
                ExpectToReadBack(cell->GetText(), "", count, what);
                ++read;
            }
        }
        return read;
    };
    auto* types = FindParagraph<CRepLumTypes>(report);
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(types->GetTypesTable().GetColumn(1)->IsVisible());
    EXPECT_EQ(expectCounts(*types->GetTypesTable().GetColumn(1), 1, "types table count"), 1);
    // The floodlights in the first mode, and as individual luminaires.
    for (const CRepTable* table : {&types->GetModeTable(), &types->GetArrTable()}) {
        ASSERT_TRUE(table->IsIncluded());
        int read = 0;
        for (int c = 1; c + 1 < table->GetColumnCount(); ++c)
            read += expectCounts(*table->GetColumn(c), 2, table->GetTitle());
        EXPECT_EQ(read, 1) << table->GetTitle();
    }
    auto* costs = FindParagraph<CRepFinancialLumInfo>(report);
    ASSERT_NE(costs, nullptr);
    ASSERT_TRUE(costs->IsIncluded());
    EXPECT_EQ(expectCounts(*costs->GetColumn(1), 2, "financial count"), 1);
}

} // namespace
