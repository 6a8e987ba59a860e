// The overview of road schemes over schemes the road layer computed: the
// rows the schemes and the requirements call for, values that are not
// computed, cost rows and the per-kilometre figures a scheme cannot give,
// the notes, and the table's place on the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <regex>
#include <string>

#include "base/numbers.h"
#include "base/testing/missing_input.h"
#include "controls/value_formatter.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/rep_layout.h"
#include "platform/surface_dc.h"
#include "project/proj_opt.h"
#include "report/rep_lum_types.h"
#include "report/rep_main_road.h"
#include "report/rep_overview_of_schemes.h"
#include "report/rep_road_costs.h"
#include "report/tests/report_fixture.h"
#include "report/tests/road_schemes.h"

namespace {

using namespace orv::testing;

// The row whose label is the text, or -1.
int RowOf(const CRepTable& table, const std::string& label) {
    const CRepColumn* labels = table.GetColumn(0);
    for (int row = 1; row < labels->GetCellCount(); ++row)
        if (labels->GetCell(row)->GetText() == label)
            return row;
    return -1;
}

std::string Cell(const CRepTable& table, int column, int row) {
    const CRepColumn* c = table.GetColumn(column);
    return c && row >= 0 && row < c->GetCellCount() ? c->GetCell(row)->GetText() : "<no cell>";
}

// The overview of the project prepared on its own.
struct Prepared {
    CheckedTexts texts = ProgramReportTexts();
    CRepSources sources;
    std::unique_ptr<CRepContext> context;
    std::unique_ptr<CRepOverviewOfSchemes> overview;

    explicit Prepared(RoadSchemesProject& road) {
        sources = road.OverviewSources(*texts, 0);
        context = std::make_unique<CRepContext>(sources);
        overview = std::make_unique<CRepOverviewOfSchemes>("", nullptr, context.get());
        overview->Prepare();
    }
    const std::string& Text(int n) const { return texts->GetText(n); }
    // The cell of the labelled row in the column; "<no row>" when the
    // table has no such row.
    std::string At(int label, int column) const {
        const int row = RowOf(*overview, Text(label));
        return row < 0 ? "<no row>" : Cell(*overview, column, row);
    }
};

// A formatted value after its tab (the formatter pads to its width).
const char* const kNumber = R"(\t *\d+\.\d+)";

TEST(RepOverviewOfSchemes, RowsFollowTheSchemesAndTheRequirements) {
    struct Expect {
        int label;
        int column;
        const char* value; // a regex over the whole cell; nullptr: no such row
    };
    struct Case {
        const char* name;
        std::vector<int16_t> lanes;
        std::vector<int16_t> roadTypes;
        int16_t singleObserver;
        std::vector<int> wanted;
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        {"two, three and four lanes: four observer rows",
         {2, 3, 4},
         {6, 6, 6},
         0,
         {kReqLuminance, kReqEachObserver},
         {{508, 1, kNumber},
          {509, 1, kNumber},
          {510, 1, " "},
          {511, 1, " "},
          {510, 2, kNumber},
          {511, 2, " "},
          {511, 3, kNumber},
          {512, 1, nullptr},
          {507, 1, nullptr},
          {502, 3, kNumber},
          {503, 1, nullptr}}},
        {"single observer: no per-lane rows",
         {2, 3},
         {6, 6},
         1,
         {kReqEachObserver},
         {{508, 1, nullptr}, {507, 1, kNumber}, {507, 2, kNumber}, {502, 1, nullptr}}},
        {"all single carriageways: no reserve row",
         {2, 2},
         {6, 6},
         0,
         {kReqHorizontal},
         {{484, 1, nullptr}, {485, 1, R"(\t7\.00)"}, {519, 2, kNumber}, {524, 1, nullptr}}},
        {"one dual carriageway: the reserve row, empty for the others",
         {2, 2, 2},
         {6, 7, 6},
         0,
         {kReqHorizontal},
         {{484, 1, ""}, {484, 2, R"(\t1\.00)"}, {484, 3, ""}, {481, 2, "Dual carriageway"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadSchemesProject road;
        for (int e : c.wanted)
            road.Want({e});
        road.SetSingleObserver(c.singleObserver);
        for (size_t i = 0; i < c.lanes.size(); ++i)
            road.AddScheme(c.lanes[i], c.roadTypes[i]);
        ASSERT_TRUE(road.Compute());
        Prepared p(road);
        ASSERT_TRUE(p.overview->IsIncluded());
        EXPECT_EQ(p.overview->GetColumnCount(), static_cast<int>(c.lanes.size()) + 1);
        for (size_t b = 1; b <= c.lanes.size(); ++b)
            EXPECT_EQ(p.overview->GetColumn(static_cast<int>(b))->GetHeading()->GetText(),
                      p.Text(480) + " " + std::to_string(b));
        for (const Expect& e : c.expect) {
            const std::string cell = p.At(e.label, e.column);
            if (!e.value)
                EXPECT_EQ(cell, "<no row>") << "label " << e.label;
            else
                EXPECT_TRUE(std::regex_match(cell, std::regex(e.value)))
                    << "label " << e.label << " column " << e.column << ": '" << cell << "'";
        }
        // Every column has a cell in every row: nothing shifts.
        for (int column = 1; column < p.overview->GetColumnCount(); ++column)
            EXPECT_EQ(p.overview->GetColumn(column)->GetCellCount(),
                      p.overview->GetColumn(0)->GetCellCount());
    }
}

// The values a row prints come from the scheme: observer 0 alone, or the
// lowest observer, the results as the column's formatter gives them, and
// the texts of values that are not computed.
TEST(RepOverviewOfSchemes, ValuesAndValuesThatAreNotComputed) {
    RoadSchemesProject road;
    road.Want({kReqLuminance, kReqEachObserver, kReqTI, kReqG, kReqI70});
    road.SetSingleObserver(1);
    CRoadScheme* first = road.AddScheme(3);
    CRoadScheme* second = road.AddScheme(3);
    second->SetHeight(12.0f);
    CRoadScheme* third = road.AddScheme(2);
    ASSERT_TRUE(road.Compute());
    // Values the computation could not give, and a scheme changed since.
    first->TakeTI(kNoRoadValue, CVector3D());
    first->TakeG(kNoRoadValue, CVector3D());
    first->TakeObserverResult(0, kNoRoadValue, CVector3D());
    third->SetSpacing(40.0f);
    ASSERT_EQ(third->GetComputed(), 0);

    Prepared p(road);
    CValueFormatter format(second->GetLuminanceResults()[kStatAverage]);
    EXPECT_EQ(p.At(502, 2), "\t" + format.FormatAverage(second->GetLuminanceResults()[0]));
    EXPECT_EQ(p.At(507, 2), "\t" + format.FormatObserverValue(second->GetObserverValue(0)));
    EXPECT_EQ(p.At(507, 1), p.Text(445));
    EXPECT_EQ(p.At(515, 1), p.Text(516));
    EXPECT_EQ(p.At(517, 1), p.Text(518));
    EXPECT_EQ(p.At(545, 2), StringPrintf("\t%.1f", static_cast<double>(second->GetI70())));
    EXPECT_EQ(p.At(498, 2), "\t12.00");
    // Not computed: the design values, no results.
    EXPECT_EQ(p.At(499, 3), "\t40.00");
    for (int label : {502, 507, 515, 517, 545})
        EXPECT_EQ(p.At(label, 3), "") << label;
    // Requirement 5 in use: the lowest observer instead of observer 0.
    road.Want({kReqLowestObserver});
    ASSERT_TRUE(road.Compute());
    Prepared lowest(road);
    EXPECT_EQ(lowest.At(507, 2),
              "\t" + format.FormatObserverValue(second->GetLowestObserverValue()));
}

// Per-kilometre figures a scheme cannot give print "-", never "-1.00";
// the others are the scheme's own figures.
TEST(RepOverviewOfSchemes, CostRowsAndFiguresThatCannotBeGiven) {
    RoadSchemesProject road;
    road.SetCosts(1);
    road.project->GetCostParams().SetCurrency("EUR");
    auto typeWithout = [&](const char* name, bool power, bool lamps) {
        CLumType* t = TypeOf(IsotropicDataSet(10000.0f, 2)).release();
        t->SetName(name);
        if (power)
            t->GetLumDat()->SetPowerConsumption(150.0f);
        if (!lamps)
            t->GetLumDat()->ClearNrOfLamps();
        road.project->AddLumType(t);
        return t;
    };
    struct Case {
        const char* name;
        std::function<void(CRoadScheme&)> change;
        std::vector<int> dashes; // figure rows 559..564 printing "-"
    };
    const Case cases[] = {
        {"every figure given", [](CRoadScheme&) {}, {}},
        {"no power",
         [&](CRoadScheme& s) { s.SetLumType(typeWithout("NoW", false, true)); },
         {559, 563}},
        {"no lamp count",
         [&](CRoadScheme& s) { s.SetLumType(typeWithout("NoN", true, false)); },
         {561, 563, 564}},
        {"no data set", [](CRoadScheme& s) { s.SetLumType(nullptr); }, {559, 561, 563, 564}},
        {"spacing 0", [](CRoadScheme& s) { s.SetSpacing(0.0f); }, {559, 560, 561, 562, 563, 564}},
        {"depreciation 0 years", [](CRoadScheme& s) { s.SetDepreciationYears(0.0f); }, {560, 563}},
        {"lamp life 0", [](CRoadScheme& s) { s.SetLampLife(0.0f); }, {561, 562, 563}},
    };
    for (const Case& c : cases) {
        CRoadScheme* s = road.AddScheme(2);
        s->SetEnergyPrice(0.25f);
        s->SetBurningHours(4000.0f);
        s->SetLuminairePrice(400.0f);
        s->SetLampPrice(30.0f);
        s->SetRelampingCost(20.0f);
        s->SetPoleCost1(500.0f);
        s->SetPoleCost2(120.0f);
        s->SetCableCost(8000.0f);
        s->SetInterestRate(4.0f);
        s->SetDepreciationYears(20.0f);
        c.change(*s);
    }
    Prepared p(road);
    EXPECT_FALSE(p.overview->IsCostNoteDue());
    EXPECT_FALSE(p.overview->IsOwnLumsNoteDue());
    // Money labels carry the currency after a tab.
    const int priceRow = RowOf(*p.overview, p.Text(548) + "\tEUR");
    ASSERT_GT(priceRow, 0);
    EXPECT_EQ(Cell(*p.overview, 1, priceRow), "\t0.25");
    EXPECT_EQ(p.At(549, 1), "\t20.0");
    EXPECT_EQ(p.At(551, 1), "\t4000");
    const int energyRow = RowOf(*p.overview, p.Text(559) + "\tEUR");
    ASSERT_GT(energyRow, 0);
    EXPECT_EQ(Cell(*p.overview, 0, energyRow - 1), " ");
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        const int column = static_cast<int>(k) + 1;
        const CRoadScheme& s = *road.project->GetRoadSchemes().GetAt(static_cast<int16_t>(k));
        const CLumDat* dat = s.GetLumType() ? s.GetLumType()->GetLumDat() : nullptr;
        const int16_t lamps = dat ? dat->GetNrOfLamps() : int16_t{-1};
        const float power = dat ? dat->GetPowerConsumption() : -1.0f;
        const double figures[] = {s.EnergyPerKm(power),
                                  s.CapitalPerKm(),
                                  s.LampsPerKm(lamps),
                                  s.RelampingPerKm(),
                                  s.AnnualCostPerKm(lamps, power),
                                  s.InvestmentPerKm(lamps)};
        for (int i = 0; i < 6; ++i) {
            const int label = 559 + i;
            const std::string cell = Cell(*p.overview, column, energyRow + i);
            const bool dash = std::find(cases[k].dashes.begin(), cases[k].dashes.end(), label) !=
                              cases[k].dashes.end();
            if (dash) {
                EXPECT_EQ(cell, "\t-") << label;
            } else {
                EXPECT_GT(figures[i], 0.0) << label;
                EXPECT_EQ(cell, StringPrintf("\t%.2f", figures[i])) << label;
            }
        }
    }
}

// Schemes at the bounds of a read (a megawatt luminaire of 32767 lamps, the
// dearest finance, the most luminaires a kilometre: four rows at the
// sheet's 0.01 m, and at a read's 1e-30 m): on the page each figure per
// kilometre lies on its decimal stop within its 40 mm column, in a shorter
// form where its full one is too wide, reading back as the scheme's figure,
// or as "###" where no form fits; never "inf" or "nan".
TEST(RepOverviewOfSchemes, CostFiguresAtTheBoundsFitTheirColumn) {
    RoadSchemesProject road;
    road.SetCosts(1);
    road.project->GetCostParams().SetCurrency("EUR");
    for (const float spacing : {35.0f, 0.01f, 1e-30f}) {
        CRoadScheme* s = road.AddScheme(2, kRoadSingleCarriageway, kArrangeOppositeAndTwinCentral);
        s->SetSpacing(spacing);
        SetDearestFinance(*s);
    }
    auto texts = ProgramReportTexts();
    CRepSources sources = road.OverviewSources(*texts, 1);
    CImageDC dc{827, 1169, 100};
    SetReportMapping(&dc);
    CRepGenerator generator(sources);
    generator.Generate(&dc);
    auto* overview = FindParagraph<CRepOverviewOfSchemes>(generator.GetReport());
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(overview->IsIncluded());
    const int energyRow = RowOf(*overview, texts->GetText(559) + "\tEUR");
    ASSERT_GT(energyRow, 0);
    int shortened = 0, marked = 0;
    for (int k = 0; k < 3; ++k) {
        const CRoadScheme& s = *road.project->GetRoadSchemes().GetAt(static_cast<int16_t>(k));
        const RoadCostFigures figures = RoadCostsPerKm(s);
        for (int i = 0; i < kRoadCostFigures; ++i) {
            const CRepTextElement* cell = overview->GetColumn(k + 1)->GetCell(energyRow + i);
            const std::string& text = cell->GetText();
            SCOPED_TRACE(std::to_string(k) + ", " + std::to_string(i) + ": " + text);
            const double figure = figures[static_cast<size_t>(i)];
            ASSERT_GT(figure, 0.0);
            ASSERT_EQ(text.rfind("\t", 0), 0u);
            EXPECT_FALSE(std::regex_search(text, std::regex("inf|nan", std::regex::icase)));
            EXPECT_TRUE(DecimalFigureFits(dc, *cell, 1));
            double back = 0.0, halfUnit = 0.0;
            if (text == "\t###") {
                ++marked;
            } else {
                ASSERT_TRUE(ReadFigureBack(text.substr(1), back, halfUnit));
                EXPECT_LE(std::fabs(back - figure), halfUnit * (1.0 + 1e-9));
                shortened += text != StringPrintf("\t%.2f", figure) ? 1 : 0;
            }
        }
    }
    EXPECT_GE(shortened, 6);
    // 1e-30 m apart, the energy alone is some 10^45 a kilometre: beyond
    // any form.
    EXPECT_GE(marked, 1);
}

// A tabbed label keeps its unit after the tab, right-aligned at 48 mm; a
// value after a tab sits on a decimal stop.
TEST(RepOverviewOfSchemes, TabStopsOfLabelsAndValues) {
    RoadSchemesProject road;
    road.SetCosts(1);
    road.AddScheme(2);
    Prepared p(road);
    const CRepTable& t = *p.overview;
    const struct {
        int label;
        int column;
        int position, kind; // position 0: no stop
    } cases[] = {
        {485, 0, 480, kRepTabRight},   {486, 0, 0, 0}, {485, 1, 60, kRepTabDecimal}, {487, 1, 0, 0},
        {548, 1, 150, kRepTabDecimal},
    };
    for (const auto& c : cases) {
        const int row = RowOf(t, p.Text(c.label)) > 0 ? RowOf(t, p.Text(c.label))
                                                      : RowOf(t, p.Text(c.label) + "\t");
        ASSERT_GT(row, 0) << c.label;
        const CRepTabStopList& stops = t.GetColumn(c.column)->GetCell(row)->GetTabStops();
        if (c.position == 0) {
            EXPECT_EQ(stops.count, 0) << c.label;
            continue;
        }
        ASSERT_EQ(stops.count, 1) << c.label;
        EXPECT_EQ(stops.stops[0].position, c.position) << c.label;
        EXPECT_EQ(stops.stops[0].kind, c.kind) << c.label;
    }
}

// Sets the page's current y before the paragraphs that follow.
class CMoveTo : public CRepParagraph {
public:
    CMoveTo(CRepChapter* chapter, CRepContext* context, int y)
        : CRepParagraph("", chapter, context), m_y(y) {}
    void Prepare() override { m_included = 1; }
    CRepPage* Layout(CDC*, CRepPage* page) override {
        page->m_curY = m_y;
        return page;
    }

private:
    int m_y;
};

struct LaidOut {
    CheckedTexts texts = ProgramReportTexts();
    CImageDC dc{827, 1169, 100};
    std::unique_ptr<CRepGenerator> generator;
    CRepOverviewOfSchemes* overview = nullptr;

    // The overview alone in a chapter, its table starting at y (as a
    // fraction of the page height; 0 where the chapter leaves it).
    LaidOut(RoadSchemesProject& road, double y) {
        SetReportMapping(&dc);
        CRepSources sources = road.OverviewSources(*texts, 0);
        sources.extraChapters = [this, y](CReport& report) {
            auto* chapter = new CRepChapter("Schemes", &report.GetContext());
            if (y > 0)
                chapter->AddParagraph(
                    new CMoveTo(chapter, &report.GetContext(),
                                static_cast<int>(y * report.GetContext().GetPageHeight())),
                    false);
            overview = new CRepOverviewOfSchemes("", chapter, &report.GetContext());
            chapter->AddParagraph(overview, true);
            report.AppendComponent(chapter);
        };
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
    }
    CReport& Report() const { return generator->GetReport(); }
    // The page and element of the first text that is exactly `text`.
    std::pair<int, const CRepPageElement*> Find(const std::string& text) const {
        for (int n = 1; n <= Report().GetPageCount(); ++n)
            for (const CRepPageElement* e : Report().GetPage(n)->GetElements())
                if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == text)
                    return {n, e};
        return {0, nullptr};
    }
};

// Where the table starts and how its column blocks and notes follow: a
// table that does not fit the rest of the page starts on a new page only
// when the page is used beyond 30 %; each further column block starts a
// new page at the table's start height; the notes follow the table.
TEST(RepOverviewOfSchemes, PlaceOnThePage) {
    struct Case {
        const char* name;
        int schemes;
        bool allRows; // every requirement and the costs: taller than a page
        bool ownLums;
        double startY;
        int firstPage; // page of "Scheme 1"
    };
    const Case cases[] = {
        {"tall table on a page used at most 30 %", 2, true, false, 0.28, 1},
        {"tall table on a page used beyond 30 %", 2, true, false, 0.35, 2},
        {"short table below 30 % that fits", 2, false, false, 0.5, 1},
        {"wider than the page: three column blocks", 8, false, false, 0.4, 1},
        {"own luminaires: the two notes", 3, false, true, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadSchemesProject road;
        if (c.allRows) {
            for (int e = 0; e < kRequirementCount; ++e)
                road.Want({e});
            road.SetCosts(1);
        } else {
            road.Want({kReqLuminance});
        }
        if (c.ownLums) {
            road.SetCosts(1);
            road.project->AddLum(new CLum(CVector3D(5, 5, 8), road.type), 0, 1.0f);
        }
        for (int i = 0; i < c.schemes; ++i)
            road.AddScheme(2);
        LaidOut run(road, c.startY);
        CReport& report = run.Report();
        ASSERT_TRUE(run.overview->IsIncluded());
        const auto [page1, heading1] = run.Find(run.texts->GetText(480) + " 1");
        ASSERT_NE(heading1, nullptr);
        EXPECT_EQ(page1, c.firstPage);
        const int tableTop = heading1->GetRect().top;
        if (c.startY > 0 && c.firstPage == 1) {
            EXPECT_EQ(tableTop, static_cast<int>(c.startY * report.GetContext().GetPageHeight()));
        }
        const int pageWidth = report.GetPage(1)->m_rightLimit - report.GetPage(1)->m_leftLimit;
        const int perBlock = (pageWidth - 550) / 400;
        for (int b = 2; b <= c.schemes; ++b) {
            const auto [page, heading] =
                run.Find(run.texts->GetText(480) + " " + std::to_string(b));
            ASSERT_NE(heading, nullptr) << b;
            const int block = (b - 1) / perBlock;
            EXPECT_EQ(page, page1 + block) << b;
            EXPECT_EQ(heading->GetRect().top, tableTop) << b;
            if (block > 0 && (b - 1) % perBlock == 0) {
                // The label column again on the left of the block.
                const auto* left = dynamic_cast<const CRepTextElement*>(
                    report.GetPage(page)->GetElements().front());
                ASSERT_NE(left, nullptr);
                EXPECT_EQ(left->GetText(), run.texts->GetText(479));
                EXPECT_EQ(left->GetRect().top, tableTop);
            }
        }
        const auto [costPage, costNote] = run.Find(run.texts->GetText(478));
        const auto [ownPage, ownNote] = run.Find(run.texts->GetText(446));
        if (!c.ownLums) {
            EXPECT_EQ(costNote, nullptr);
            EXPECT_EQ(ownNote, nullptr);
            continue;
        }
        ASSERT_NE(costNote, nullptr);
        ASSERT_NE(ownNote, nullptr);
        EXPECT_EQ(costPage, ownPage);
        EXPECT_EQ(ownNote->GetRect().top, costNote->GetRect().bottom);
        EXPECT_EQ(RowOf(*run.overview, run.texts->GetText(548) + "\t"), -1);
        EXPECT_EQ(RowOf(*run.overview, run.texts->GetText(549)), -1); // no cost rows
        EXPECT_GT(costNote->GetRect().top, tableTop);
    }
}

} // namespace

namespace {

// The chapter of the schemes overview as the report builds it: only with
// its switch on; the luminaire types of the schemes (no count, total
// power, mode or arrangement table) below the maintenance factor, then
// the table, neither under a heading of its own; left out without schemes.
TEST(RepOverviewOfSchemes, TheSchemesOverviewChapter) {
    const struct {
        const char* name;
        bool on;
        int schemes;
        bool chapter, included;
        bool reciprocal = false;
        float factor = 0.8f;
        const char* factorText = " 0.80."; // after its label
    } cases[] = {
        {"switch off", false, 2, false, false},
        {"no schemes", true, 0, true, false},
        {"two schemes", true, 2, true, true},
        // No reciprocal of a factor of 0.
        {"reciprocal factor of 0", true, 2, true, true, true, 0.0f, " -."},
        {"reciprocal factor of 0.8", true, 2, true, true, true, 0.8f, " 1.25."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoadSchemesProject road;
        road.Want({kReqLuminance});
        road.SetCosts(1);
        // A type of the user's own luminaire, which no scheme uses.
        CLumType* spot = TypeOf(IsotropicDataSet(2000.0f)).release();
        spot->SetName("Spot");
        road.project->AddLumType(spot);
        road.project->AddLum(new CLum(CVector3D(5, 5, 8), spot), 0, 1.0f);
        road.type->SetFluxFactor1(0.9f);
        for (int i = 0; i < c.schemes; ++i)
            road.AddScheme(2);
        ASSERT_TRUE(road.Compute());
        road.project->GetProjOpt().maintenanceFactor = c.factor;
        auto texts = ProgramReportTexts();
        CRepSources sources = road.OverviewSources(*texts, c.on);
        sources.useReciprocalFactors = c.reciprocal;
        CImageDC dc{827, 1169, 100};
        SetReportMapping(&dc);
        CRepGenerator generator(sources);
        generator.Generate(&dc);
        CReport& report = generator.GetReport();

        auto* types = FindParagraph<CRepLumTypes>(report);
        auto* overview = FindParagraph<CRepOverviewOfSchemes>(report);
        ASSERT_EQ(types != nullptr, c.chapter);
        ASSERT_EQ(overview != nullptr, c.chapter);
        if (!c.chapter)
            continue;
        CRepChapter* chapter = types->GetChapter();
        EXPECT_EQ(chapter->GetTitle(), texts->GetText(447));
        EXPECT_EQ(chapter->GetParagraphs(), (std::vector<CRepParagraph*>{types, overview}));
        EXPECT_EQ(chapter->IsIncluded(), c.included);
        EXPECT_EQ(types->IsIncluded(), c.included);
        EXPECT_EQ(overview->IsIncluded(), c.included);
        EXPECT_FALSE(types->GetShowHeading());
        EXPECT_FALSE(overview->GetShowHeading());
        if (!c.included) {
            EXPECT_EQ(report.GetPageCount(), 0);
            continue;
        }
        // Only the schemes' type, without its count.
        const CRepTable& table = types->GetTypesTable();
        EXPECT_FALSE(table.GetColumn(1)->IsVisible());
        ASSERT_EQ(table.GetColumn(0)->GetCellCount(), 3); // two heading rows, one type
        EXPECT_EQ(table.GetColumn(0)->GetCell(2)->GetText(), "A");
        // The generated rows are arrangements: their table is switched off.
        ASSERT_GT(road.project->GetArrs().GetCount(), 0);
        EXPECT_FALSE(types->GetArrTable().IsIncluded());
        EXPECT_FALSE(types->GetModeTable().IsIncluded());
        std::vector<std::string> texts1;
        int factorTop = -1, codeTop = -1, schemeTop = -1;
        for (const CRepPageElement* e : report.GetPage(1)->GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e)) {
                texts1.push_back(t->GetText());
                if (t->GetText() == types->GetFactorText().GetText())
                    factorTop = t->GetRect().top;
                if (t->GetText() == "A" && codeTop < 0) // the types table's, first
                    codeTop = t->GetRect().top;
                if (t->GetText() == texts->GetText(480) + " 1")
                    schemeTop = t->GetRect().top;
            }
        EXPECT_EQ(types->GetFactorText().GetText(),
                  texts->GetText(c.reciprocal ? 188 : 187) + c.factorText);
        ASSERT_GE(factorTop, 0);
        EXPECT_LT(factorTop, codeTop);
        EXPECT_LT(codeTop, schemeTop);
        for (const std::string& t : texts1) {
            EXPECT_EQ(t.find(texts->GetText(296)), std::string::npos) << t; // total power
            EXPECT_NE(t, texts->GetText(293));                              // mode table
            EXPECT_NE(t, texts->GetText(294));                              // arrangements
            EXPECT_NE(t, "B");                                              // the user's type
        }
    }
}

} // namespace

namespace {

std::string PdfText(const std::string& pdf) {
    return Poppler("pdftotext", "-layout '" + pdf + "' -");
}

// The uniformities of a road without light (scheme 2) print 0.00; the
// surround ratios of inner halves without light (scheme 3) print as a
// missing value does, after the value's tab. Two dark halves give the ratio
// 1 (scheme 2), a dark outer half 0 (scheme 4): figures. The report of the
// dark road with the overview printed, its pages as PNGs.
TEST(RepOverviewOfSchemes, ADarkRoadsUniformitiesPrint0AndARatioWithoutADivisorAsMissing) {
    RoadSchemesProject road;
    road.Want({kReqLuminance + 3, kReqLuminance + 4, kReqEachObserver, kReqLowestObserver,
               kReqHorizontal + 3, kReqHorizontal + 4, kReqSurroundRatioLeft,
               kReqSurroundRatioRight, kReqLeftStrip + 1, kReqRightStrip + 1});
    road.AddScheme(2);
    CRoadScheme* dark = road.AddScheme(2);
    CLumType* up = TypeOf(UpwardDataSet(10000.0f)).release();
    up->SetName("Up");
    road.project->AddLumType(up);
    dark->SetLumType(up);
    CRoadScheme* inner = road.AddScheme(2);
    CRoadScheme* outer = road.AddScheme(2);
    ASSERT_TRUE(road.Compute());
    // Halves ratios as the calculations give them for a dark half.
    inner->TakeLeftSurroundRatio(0.0);
    inner->TakeRightSurroundRatio(FLT_MAX);
    outer->TakeLeftSurroundRatio(FLT_MAX);

    Prepared p(road);
    const std::vector<int> labels = {505, 506, 508, 509, 507, 522, 523, 539, 540, 542, 544};
    const std::vector<int> missing[] = {{}, {}, {539, 540}, {}};
    for (int column = 1; column <= 4; ++column) {
        const std::vector<int>& none = missing[column - 1];
        for (int label : labels) {
            const std::string cell = p.At(label, column);
            if (std::find(none.begin(), none.end(), label) != none.end())
                EXPECT_EQ(cell, "\t" + p.Text(333)) << column << " " << label;
            else
                EXPECT_TRUE(std::regex_match(cell, std::regex(kNumber)))
                    << column << " " << label << " " << cell;
        }
    }
    for (int label : {505, 506, 508, 509, 507, 522, 523, 542, 544})
        EXPECT_EQ(p.At(label, 2), "\t0.00") << label;
    EXPECT_EQ(p.At(539, 2), "\t1.00");
    EXPECT_EQ(p.At(539, 4), "\t0.00");

    // Printed with the road summary of the dark road.
    road.project->SetCurrentRoadSchemeIndex(1);
    auto texts = ProgramReportTexts();
    CRepSources sources = road.OverviewSources(*texts, 1);
    road.project->GetRepLayout().SetSummary(1);
    sources.summaryKind = SummaryKind::Road;
    sources.editionTitle = "Road";
    const std::string pdf = (OutputFolder() / "schemes_without_divisor.pdf").string();
    CRepGenerator generator(sources);
    const int pages = PrintToPdf(generator, pdf);
    ASSERT_GE(pages, 1);
    const std::string text = PdfText(pdf);
    // Schemes 1 to 3 on the first page, scheme 4 on the next.
    for (const char* row :
         {R"(Uo \(Lmin/Lav\) +\d\.\d\d +0\.00 +\d\.\d\d\s)",
          R"(Ul lane 2 +\d\.\d\d +0\.00 +\d\.\d\d\s)",
          R"(Surround ratio left +\d\.\d\d +1\.00 +-\s)",
          R"(Surround ratio right +\d\.\d\d +1\.00 +-\s)", R"(Surround ratio left +0\.00\s)",
          R"(Overall uniformity Uo += +0\.00\s)", R"(SR left += +1\.00\s)"})
        EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
    EXPECT_FALSE(
        std::regex_search(text, std::regex(R"(\b(inf|nan)\b|[eE][+-]3[89]\b)", std::regex::icase)))
        << text;
    // The overview and the summary: the pages to look at.
    const CRepMainRoad* summary = FindParagraph<CRepMainRoad>(generator.GetReport());
    ASSERT_NE(summary, nullptr);
    for (int n = 1; n <= summary->m_lastPage->m_pageNumber; ++n)
        EXPECT_TRUE(PdfPageToPng(pdf, n, "schemes_without_divisor_page" + std::to_string(n)));
}

// Three schemes computed on the standard R3 surface, printed: one column
// per scheme, the road geometry and the costs per kilometre as the
// schemes give them; the pages as PNGs to be looked at.
TEST(RepOverviewOfSchemes, ThreeComputedSchemesPrintAsPdf) {
    CRTable* r3 = StandardRTable();
    if (!r3)
        MISSING_TEST_INPUT() << "no standard R-table R3 in the shared test data at "
                             << ORV_TESTDATA_DIR;
    RoadSchemesProject road(r3);
    road.Want({0, 1, 2, 3, 4, kReqEachObserver, kReqTI, kReqG, kReqI80});
    road.SetCosts(1);
    road.project->GetCostParams().SetCurrency("EUR");
    road.project->GetProjOpt().maintenanceFactor = 0.8f;
    road.type->SetFluxFactor1(0.9f);
    CRoadScheme* wide = road.AddScheme(3);
    wide->SetWidth(10.5f);
    wide->SetHeight(12.0f);
    wide->SetSpacing(36.0f);
    wide->SetOverhang(1.0f);
    wide->SetTilt(static_cast<float>(10.0 * kRadPerDeg));
    CRoadScheme* opposite = road.AddScheme(2, kRoadSingleCarriageway, kArrangeOpposite);
    opposite->SetSpacing(40.0f);
    CRoadScheme* dual = road.AddScheme(2, kRoadDualCarriageway, kArrangeTwinCentral);
    dual->SetReserveWidth(3.0f);
    for (int16_t i = 0; i < 3; ++i) {
        CRoadScheme& s = *road.project->GetRoadSchemes().GetAt(i);
        s.SetEnergyPrice(0.21f);
        s.SetBurningHours(4100.0f);
        s.SetDepreciationYears(25.0f);
        s.SetInterestRate(3.5f);
        s.SetLuminairePrice(450.0f + 50.0f * i);
        s.SetLampPrice(35.0f);
        s.SetLampLife(4.0f);
        s.SetRelampingCost(25.0f);
        s.SetPoleCost1(900.0f);
        s.SetPoleCost2(150.0f);
        s.SetCableCost(9000.0f);
    }
    ASSERT_TRUE(road.Compute());
    auto texts = ProgramReportTexts();
    CRepSources sources = road.OverviewSources(*texts, 1);
    sources.editionTitle = "Road";
    const std::string pdf = (OutputFolder() / "schemes_overview.pdf").string();
    CRepGenerator generator(sources);
    const int pages = PrintToPdf(generator, pdf);
    ASSERT_GE(pages, 1);
    const std::string text = PdfText(pdf);

    EXPECT_NE(text.find("1. " + texts->GetText(447)), std::string::npos) << text;
    EXPECT_NE(text.find(texts->GetText(187) + " 0.80."), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Scheme 1 +Scheme 2 +Scheme 3"))) << text;
    EXPECT_TRUE(
        std::regex_search(text, std::regex(R"(Carriageway width +m +10\.50 +7\.00 +7\.00)")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Lanes +3 +2 +2)"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(R-table +R3 +R3 +R3)"))) << text;
    // Every per-kilometre figure of every scheme, in its row.
    for (int i = 0; i < kRoadCostFigures; ++i) {
        std::string row = texts->GetText(559 + i) + " +EUR";
        for (int16_t b = 0; b < 3; ++b) {
            const double figure = RoadCostsPerKm(*road.project->GetRoadSchemes().GetAt(b))[i];
            ASSERT_GT(figure, 0.0) << i;
            row += " +" +
                   std::regex_replace(StringPrintf("%.2f", figure), std::regex(R"(\.)"), R"(\.)");
        }
        EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
    }
    EXPECT_EQ(text.find("-1.00"), std::string::npos);
    for (int n = 1; n <= pages; ++n)
        EXPECT_TRUE(PdfPageToPng(pdf, n, "schemes_overview_page" + std::to_string(n)));

    // Four more schemes make the table wider than the page: the second
    // column block on the next page with the labels again; a luminaire of
    // the user's own takes the cost rows out and adds the two notes.
    for (int i = 0; i < 4; ++i)
        road.project->GetRoadSchemes().Add(new CRoadScheme(*wide));
    road.project->AddLum(new CLum(CVector3D(5, 5, 8), road.type), 0, 1.0f);
    // The new luminaire takes the schemes' results: computed again, as
    // before printing.
    ASSERT_TRUE(road.Compute());
    const std::string widePdf = (OutputFolder() / "schemes_overview_wide.pdf").string();
    CRepGenerator wideGenerator(sources);
    ASSERT_GE(PrintToPdf(wideGenerator, widePdf), 3);
    auto page = [&](int n) {
        return Poppler("pdftotext", "-layout -f " + std::to_string(n) + " -l " + std::to_string(n) +
                                        " '" + widePdf + "' -");
    };
    const std::string blocks[] = {page(1), page(2), page(3)};
    EXPECT_TRUE(std::regex_search(blocks[0], std::regex("Scheme 1 +Scheme 2 +Scheme 3\\s")))
        << blocks[0];
    EXPECT_TRUE(std::regex_search(blocks[1], std::regex("Unit +Scheme 4 +Scheme 5 +Scheme 6\\s")))
        << blocks[1];
    EXPECT_TRUE(std::regex_search(blocks[2], std::regex("Unit +Scheme 7\\s"))) << blocks[2];
    EXPECT_TRUE(std::regex_search(blocks[1], std::regex(R"(Lav +cd/m2 +\d+\.\d+)"))) << blocks[1];
    EXPECT_EQ(blocks[0].find(texts->GetText(559)), std::string::npos) << blocks[0];
    const size_t costNote = blocks[2].find(texts->GetText(478));
    ASSERT_NE(costNote, std::string::npos) << blocks[2];
    EXPECT_LT(costNote, blocks[2].find(texts->GetText(446)));
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(PdfPageToPng(widePdf, n, "schemes_overview_wide_page" + std::to_string(n)));
}

} // namespace
