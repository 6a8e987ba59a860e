// The calculation results of the summary chapter over projects computed
// by the engine: the indoor fixture's tables, a table of the cases that
// change what is shown, filled texts as data, the layout near the bottom
// limit, and the indoor and area fixtures printed as PDFs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <unistd.h>

#include "calc/room_results.h"
#include "controls/value_formatter.h"
#include "model/arrangement.h"
#include "photometry/lum_type.h"
#include "platform/surface_dc.h"
#include "project/mi_calculation.h"
#include "project/project_file.h"
#include "report/rep_calc_results.h"
#include "report/tests/computed_projects.h"
#include "report/tests/report_fixture.h"
#include "road/pres_forms.h"

namespace {

using namespace orv::testing;
using Table = CRepCalcResults::Table;

// Sources with codes as the model coordinator gives them: "Aa", "Bb", ...
// for the observers in list order, 'A', 'B', ... for the luminaire types.
CRepSources CodedSources(const CProjData& project, const CStringTable& texts,
                         SummaryKind summaryKind) {
    CRepSources sources = Sources(project, texts);
    sources.observerCode = [&project](const CObserver* o) {
        const int i = project.GetObservers().Find(o);
        return i < 0 ? std::string() : std::string{char('A' + i), char('a' + i)};
    };
    sources.lumTypeCode = [&project](const CLumType* t) {
        return static_cast<char>('A' + project.GetLumTypeIndex(t));
    };
    sources.summaryKind = summaryKind;
    sources.showResultTypes = summaryKind == SummaryKind::Room;
    return sources;
}

struct ResultsRun {
    CheckedTexts texts = ProgramReportTexts();
    std::unique_ptr<CProjData> project;
    CImageDC dc{827, 1169, 100};
    std::unique_ptr<CRepGenerator> generator;
    CRepCalcResults* results = nullptr;

    explicit ResultsRun(std::unique_ptr<CProjData> p) : project(std::move(p)) {}
    CRepCalcResults* Generate(SummaryKind summaryKind, bool resultTypes) {
        SetReportMapping(&dc);
        CRepSources sources = CodedSources(*project, *texts, summaryKind);
        sources.showResultTypes = resultTypes;
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
        results = FindParagraph<CRepCalcResults>(generator->GetReport());
        return results;
    }
    CRepTable& operator[](Table t) const { return *results->GetTable(t); }
    const std::string& Text(int n) const { return texts->GetText(n); }
};

std::string Cell(const CRepTable& table, int column, int row) {
    const CRepColumn* c = table.GetColumn(column);
    return row < c->GetCellCount() ? c->GetCell(row)->GetText() : "<no row>";
}

// The rows of the table under its heading rows.
int DataRows(const CRepTable& table, int headingRows = 1) {
    return table.GetColumn(0)->GetCellCount() - headingRows;
}

// The row of the calculation in a results table, or -1.
int RowOf(const CRepTable& table, const std::string& name) {
    for (int row = 1; row < table.GetColumn(0)->GetCellCount(); ++row)
        if (Cell(table, 0, row) == name)
            return row;
    return -1;
}

std::vector<bool> Visible(const CRepTable& table) {
    std::vector<bool> visible;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        visible.push_back(table.GetColumn(c)->IsVisible());
    return visible;
}

const CCalc& CalcNamed(const CProjData& project, const std::string& name) {
    return *project.GetCalcs().FindByName(name);
}

// The indoor fixture: every group in its table with the values as the
// number formatter prints them, the texts of what each kind computes, the
// switching modes, the obtrusive-light tables.
TEST(RepCalcResults, IndoorFixtureTables) {
    ResultsRun run(IndoorFixture());
    ASSERT_NE(run.project, nullptr);
    ASSERT_NE(run.Generate(SummaryKind::Room, true), nullptr);
    ASSERT_TRUE(run.results->IsIncluded());
    const CProjData& project = *run.project;

    const CRepTable& general = run[CRepCalcResults::kGeneral];
    ASSERT_TRUE(general.IsIncluded());
    const struct {
        const char* name;
        std::string quantity;
    } rows[] = {
        {"Working plane E", run.Text(308)},
        {"Working plane Esc", "Semi-cylindrical illuminance in direction (0.00, 0.00, -1.00)"},
        {"Working plane Eh", run.Text(11)},
        {"Slanted E", "Illuminance in direction (-0.60, 0.00, -0.80)"},
        {"Evening E", run.Text(308)},
    };
    ASSERT_EQ(DataRows(general), 5);
    for (int i = 0; i < 5; ++i) {
        const int row = i + 1;
        const CCalc& calc = CalcNamed(project, rows[i].name);
        const CValueFormatter f(calc.GetAverage());
        EXPECT_EQ(Cell(general, 0, row), rows[i].name);
        EXPECT_EQ(Cell(general, 1, row), i == 4 ? "2" : "1") << rows[i].name;
        EXPECT_EQ(Cell(general, 2, row), rows[i].quantity);
        EXPECT_EQ(Cell(general, 3, row), "lx");
        EXPECT_EQ(Cell(general, 4, row), f.FormatAverage(calc.GetAverage())) << rows[i].name;
        // A calculation without light has a minimum over its average of 0.
        EXPECT_EQ(Cell(general, 7, row), calc.HasMinAvgUniformity()
                                             ? StringPrintf("%4.2f", calc.GetMinAvgUniformity())
                                             : run.Text(333))
            << rows[i].name;
        if (calc.GetAverage() == 0.0f) {
            EXPECT_EQ(Cell(general, 7, row), "0.00") << rows[i].name;
        }
        EXPECT_EQ(Cell(general, 9, row), run.Text(608 + calc.GetDefinition().GetResultType()));
    }
    EXPECT_GT(CalcNamed(project, "Working plane E").GetAverage(), 100.0f);
    // Minimum and maximum only for the first calculation, which asks.
    const CCalc& plane = CalcNamed(project, "Working plane E");
    const CValueFormatter f(plane.GetAverage());
    EXPECT_EQ(Cell(general, 5, 1), f.FormatMinimum(plane.GetMinimum()));
    EXPECT_EQ(Cell(general, 6, 1), f.FormatMaximum(plane.GetMaximum()));
    EXPECT_EQ(Cell(general, 5, 2), "");
    EXPECT_EQ(Visible(general), std::vector<bool>(10, true));

    const CRepTable& ugr = run[CRepCalcResults::kUGR];
    ASSERT_TRUE(ugr.IsIncluded());
    const float roomUGR = project.GetSwiMods().GetAt(0)->GetRoomResults()->GetUGR();
    ASSERT_GE(roomUGR, 0.0f);
    EXPECT_EQ(Cell(ugr, 2, 1), StringPrintf("%.0f", roomUGR));
    EXPECT_FALSE(ugr.GetColumn(3)->IsVisible());
    EXPECT_FALSE(run[CRepCalcResults::kRoadLuminance].IsIncluded());
    EXPECT_FALSE(run[CRepCalcResults::kGlareRating].IsIncluded());

    const CRepTable& modes = run[CRepCalcResults::kSwitchingModes];
    EXPECT_TRUE(modes.IsIncluded());
    EXPECT_EQ(DataRows(modes), 2);
    EXPECT_EQ(Cell(modes, 0, 2), "2");
    EXPECT_EQ(Cell(modes, 1, 2), "Evening");
    // The indoor summary lists no observers in this paragraph.
    EXPECT_FALSE(run[CRepCalcResults::kObservers].IsIncluded());

    // Obtrusive light: the brightest luminaire towards each observer.
    const CRepTable& intensity = run[CRepCalcResults::kMaxIntensity];
    ASSERT_TRUE(intensity.IsIncluded());
    ASSERT_EQ(DataRows(intensity, 2), 2);
    const CMICalculation& door = *project.GetMICalcs().GetAt(0);
    const CLum& brightest = *door.GetLums().GetAt(0);
    const CVector3D& at = brightest.GetPosition(door.GetPlacementIndices().GetAt(0));
    EXPECT_EQ(Cell(intensity, 11, 2), StringPrintf("%.0f", door.GetIntensities().GetAt(0)));
    EXPECT_EQ(Cell(intensity, 1, 2), "Bb");
    EXPECT_EQ(Cell(intensity, 2, 2), "A");
    EXPECT_EQ(Cell(intensity, 3, 2), StringPrintf("%.2f", at.x));
    EXPECT_EQ(Cell(intensity, 5, 2), StringPrintf("%.2f", at.z));
    EXPECT_EQ(Cell(intensity, 0, 3), "2");
    EXPECT_EQ(intensity.GetColumn(7)->GetCell(1)->GetText(), run.Text(271));
    const CRepTable& threshold = run[CRepCalcResults::kThresholdIncrement];
    ASSERT_TRUE(threshold.IsIncluded());
    EXPECT_EQ(Cell(threshold, 3, 1), "+y"); // the hall's local y axis
    EXPECT_EQ(Cell(threshold, 4, 1),
              StringPrintf("%.1f", project.GetTICalcs().GetAt(0)->GetResult()));
    EXPECT_TRUE(run[CRepCalcResults::kUpwardLightRatio].IsIncluded());
    EXPECT_EQ(DataRows(run[CRepCalcResults::kUpwardLightRatio]), 2);
    EXPECT_TRUE(CRepCalcResults::IsShown(run.results->GetObtrusiveHeading()));
    EXPECT_FALSE(CRepCalcResults::IsShown(run.results->GetULRSentence()));
}

// A case changes a computed project (and recomputes what it invalidated)
// and checks the paragraph.
struct Case {
    const char* name;
    bool indoor;   // the indoor fixture (else the area fixture)
    bool twoModes; // indoor only
    SummaryKind summaryKind;
    std::function<void(CProjData&)> change;
    std::function<void(const ResultsRun&)> check;
};

void ForEachCalc(CProjData& project, const std::function<void(CCalc&)>& f) {
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i)
        f(*project.GetCalcs().GetAt(i));
}

void Redefine(CCalc& calc, const std::function<void(CCalcDef&)>& f) {
    CCalcDef def(calc.GetDefinition());
    f(def);
    calc.SetDefinition(def);
}

// An observer "Lamp" at the first luminaire, which alone is in the new
// mode "Lamp": the mode's highest intensity towards it is not defined.
void AddUndefinedMaxIntensity(CProjData& p) {
    CLum* lum = p.GetLums().GetAt(0);
    auto* lamp = new CObserver("Lamp", lum->GetPosition(0), 0);
    p.GetObservers().Add(lamp);
    auto* mode = new CSwiMod(p.GetRoom(), "Lamp", 100.0f, 0);
    p.GetSwiMods().Add(mode);
    p.AddLumToSwiMod(static_cast<int16_t>(p.GetSwiMods().GetCount() - 1), lum, 1.0f);
    p.GetMICalcs().Add(new CMICalculation(lamp, mode, 2500.0f));
}

const Case kCases[] = {
    {"only road-generated calculations, obtrusive light off: excluded", false, true,
     SummaryKind::General,
     [](CProjData& p) {
         ForEachCalc(p, [](CCalc& c) { c.SetRoadGenerated(1); });
         p.GetRepLayout().SetShowObtrusiveLight(0);
     },
     [](const ResultsRun& run) { EXPECT_FALSE(run.results->IsIncluded()); }},
    {"only road-generated calculations, obtrusive light on: its tables", false, true,
     SummaryKind::General,
     [](CProjData& p) {
         ForEachCalc(p, [](CCalc& c) { c.SetRoadGenerated(1); });
         p.GetRepLayout().SetShowObtrusiveLight(1);
     },
     [](const ResultsRun& run) {
         EXPECT_TRUE(run.results->IsIncluded());
         EXPECT_TRUE(run[CRepCalcResults::kMaxIntensity].IsIncluded());
         // The area summary reports generated calculations too.
         EXPECT_TRUE(run[CRepCalcResults::kRoadLuminance].IsIncluded());
     }},
    {"road summary: no generated calculations, their observers listed", false, true,
     SummaryKind::Road,
     [](CProjData& p) {
         p.GetCalcs().FindByName("Road L")->SetRoadGenerated(1);
         p.GetRepLayout().SetShowObtrusiveLight(0);
     },
     [](const ResultsRun& run) {
         EXPECT_FALSE(run[CRepCalcResults::kRoadLuminance].IsIncluded());
         EXPECT_TRUE(run[CRepCalcResults::kGeneral].IsIncluded());
         // The road edition shows no result types either.
         EXPECT_FALSE(run[CRepCalcResults::kGeneral].GetColumn(9)->IsVisible());
         EXPECT_FALSE(run[CRepCalcResults::kGlareRating].GetColumn(6)->IsVisible());
         const CRepTable& observers = run[CRepCalcResults::kObservers];
         ASSERT_TRUE(observers.IsIncluded());
         // "Window" of the glare rating; "Driver" only of the generated one.
         EXPECT_EQ(DataRows(observers, 2), 1);
         EXPECT_EQ(Cell(observers, 1, 2), "Window");
         EXPECT_EQ(Cell(observers, 0, 2), "Bb");
         EXPECT_EQ(Cell(observers, 4, 2), " 5.00");
     }},
    {"one switching mode: no modes table or columns, the ratio as a sentence", true, false,
     SummaryKind::Room, [](CProjData&) {},
     [](const ResultsRun& run) {
         EXPECT_FALSE(run[CRepCalcResults::kSwitchingModes].IsIncluded());
         for (Table t : {CRepCalcResults::kGeneral, CRepCalcResults::kUGR})
             EXPECT_FALSE(run[t].GetColumn(1)->IsVisible()) << t;
         for (Table t : {CRepCalcResults::kMaxIntensity, CRepCalcResults::kThresholdIncrement})
             EXPECT_FALSE(run[t].GetColumn(0)->IsVisible()) << t;
         EXPECT_FALSE(run[CRepCalcResults::kUpwardLightRatio].IsIncluded());
         const CRepTextElement& sentence = run.results->GetULRSentence();
         EXPECT_TRUE(CRepCalcResults::IsShown(sentence));
         EXPECT_EQ(
             sentence.GetText(),
             run.Text(675) +
                 StringPrintf(" %.2f.", run.project->GetSwiMods().GetAt(0)->GetUpwardLightRatio()));
     }},
    {"directions along the axes", true, true, SummaryKind::Room,
     [](CProjData& p) {
         Redefine(*p.GetCalcs().FindByName("Working plane E"),
                  [](CCalcDef& d) { d.SetDirection(CVector3D(-1, 0, 0)); });
         Redefine(*p.GetCalcs().FindByName("Working plane Esc"),
                  [](CCalcDef& d) { d.SetDirection(CVector3D(0, 1, 0)); });
         Redefine(*p.GetCalcs().FindByName("Working plane Eh"),
                  [](CCalcDef& d) { d.SetDirection(CVector3D(0, 0, -1)); });
     },
     [](const ResultsRun& run) {
         const CRepTable& general = run[CRepCalcResults::kGeneral];
         EXPECT_EQ(Cell(general, 2, RowOf(general, "Working plane E")), run.Text(307));
         EXPECT_EQ(Cell(general, 2, RowOf(general, "Working plane Esc")), run.Text(10));
         EXPECT_EQ(Cell(general, 2, RowOf(general, "Working plane Eh")), run.Text(11));
     }},
    {"one calculation with only the average, one with only the minimum", true, true,
     SummaryKind::Room,
     [](CProjData& p) {
         ForEachCalc(p, [](CCalc& c) { c.GetReportForms().SetIncluded(0); });
         CCalc* plane = p.GetCalcs().FindByName("Working plane E");
         CCalc* evening = p.GetCalcs().FindByName("Evening E");
         for (CCalc* c : {plane, evening})
             c->GetReportForms().SetIncluded(1);
         ShowFigures(plane, true, false, false, false, false);
         ShowFigures(evening, false, true, false, false, false);
     },
     [](const ResultsRun& run) {
         const CRepTable& general = run[CRepCalcResults::kGeneral];
         ASSERT_EQ(DataRows(general), 2);
         const std::vector<bool> visible = Visible(general);
         EXPECT_EQ(std::vector<bool>(visible.begin() + 4, visible.begin() + 9),
                   (std::vector<bool>{true, true, false, false, false}));
         EXPECT_NE(Cell(general, 4, 1), "");
         EXPECT_EQ(Cell(general, 5, 1), "");
         EXPECT_EQ(Cell(general, 4, 2), "");
         const CCalc& evening = CalcNamed(*run.project, "Evening E");
         EXPECT_EQ(Cell(general, 5, 2),
                   CValueFormatter(evening.GetAverage()).FormatMinimum(evening.GetMinimum()));
         EXPECT_FALSE(run[CRepCalcResults::kUGR].IsIncluded());
     }},
    {"road luminance: four lane observers, and the worst of another", false, true,
     SummaryKind::General,
     [](CProjData& p) {
         auto* worst = new CCalc(*p.GetCalcs().FindByName("Road L"));
         Redefine(*worst, [](CCalcDef& d) { d.SetName("Road W"); });
         CCalcPresQualityFig q = worst->GetPresOpt().GetQualityFig();
         q.lengthwiseUniformity = CCalcPresQualityFig::kLengthwiseWorst;
         q.thresholdIncrement = 0;
         worst->GetPresOpt().SetQualityFig(q);
         p.GetCalcs().Add(worst);
     },
     [](const ResultsRun& run) {
         const CRepTable& road = run[CRepCalcResults::kRoadLuminance];
         ASSERT_EQ(DataRows(road), 2);
         const std::vector<bool> visible = Visible(road);
         // Observers 1-4, the worst observer, TI, G; no result type.
         EXPECT_EQ(
             std::vector<bool>(visible.begin() + 9, visible.end()),
             (std::vector<bool>{true, true, true, true, false, false, true, true, true, false}));
         const CCalc& calc = CalcNamed(*run.project, "Road L");
         const CValueFormatter f(calc.GetAverage());
         ASSERT_TRUE(calc.HasObserverValue(3));
         EXPECT_EQ(Cell(road, 12, 1), f.FormatObserverValue(calc.GetObserverValue(3)));
         EXPECT_EQ(Cell(road, 13, 1), "");
         EXPECT_EQ(Cell(road, 15, 1), "");
         EXPECT_EQ(Cell(road, 2, 1), "Road luminance, observer Aa");
         EXPECT_EQ(Cell(road, 16, 1), calc.HasThresholdIncrement()
                                          ? f.FormatOneDecimal(calc.GetThresholdIncrement())
                                          : run.Text(333));
         EXPECT_EQ(Cell(road, 9, 2), "");
         EXPECT_EQ(Cell(road, 15, 2),
                   f.FormatObserverValue(calc.GetObserverValue(calc.GetLowestObserver())));
         EXPECT_EQ(Cell(road, 16, 2), "");
     }},
    {"UGR without a computed room UGR", true, true, SummaryKind::Room,
     [](CProjData& p) { p.GetSwiMods().GetAt(0)->GetRoomResults()->SetUGR(-1.0f); },
     [](const ResultsRun& run) {
         EXPECT_EQ(Cell(run[CRepCalcResults::kUGR], 2, 1), run.Text(644));
     }},
    {"an undefined maximum intensity has no row", true, true, SummaryKind::Room,
     [](CProjData& p) { AddUndefinedMaxIntensity(p); },
     [](const ResultsRun& run) {
         const CListMICalculation& calcs = run.project->GetMICalcs();
         EXPECT_LT(calcs.GetAt(calcs.GetCount() - 1)->GetIntensities().GetAt(0), 0.0f);
         const CRepTable& intensity = run[CRepCalcResults::kMaxIntensity];
         EXPECT_EQ(DataRows(intensity, 2), 2);
         EXPECT_NE(Cell(intensity, 1, 3), "Cc");
     }},
    {"the only maximum intensity undefined: no table", true, true, SummaryKind::Room,
     [](CProjData& p) {
         p.DeleteAllMICalcs();
         AddUndefinedMaxIntensity(p);
     },
     [](const ResultsRun& run) {
         EXPECT_FALSE(run[CRepCalcResults::kMaxIntensity].IsIncluded());
         EXPECT_TRUE(CRepCalcResults::IsShown(run.results->GetObtrusiveHeading()));
     }},
    {"area edition: no result-type columns", false, true, SummaryKind::General, [](CProjData&) {},
     [](const ResultsRun& run) {
         EXPECT_FALSE(run[CRepCalcResults::kGeneral].GetColumn(9)->IsVisible());
         EXPECT_FALSE(run[CRepCalcResults::kRoadLuminance].GetColumn(18)->IsVisible());
         EXPECT_FALSE(run[CRepCalcResults::kGlareRating].GetColumn(6)->IsVisible());
         const CRepTable& glare = run[CRepCalcResults::kGlareRating];
         const CCalc& calc = CalcNamed(*run.project, "Glare");
         EXPECT_EQ(Cell(glare, 3, 1), "Court");
         EXPECT_EQ(Cell(glare, 2, 1), "Bb");
         EXPECT_EQ(Cell(glare, 5, 1),
                   CValueFormatter(calc.GetAverage()).FormatMaximum(calc.GetMaximum()));
     }},
};

TEST(RepCalcResults, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ResultsRun run(c.indoor ? IndoorFixture(c.twoModes) : AreaFixture());
        ASSERT_NE(run.project, nullptr);
        c.change(*run.project);
        ASSERT_EQ(ComputeProject(*run.project), "");
        ASSERT_NE(run.Generate(c.summaryKind, c.summaryKind == SummaryKind::Room), nullptr);
        c.check(run);
    }
}

// Report texts that are filled are data: conversions a text file should
// not hold ("%n", "%s" for a number, "%p") print as they stand.
TEST(RepCalcResults, FilledTextsAreNeverFormats) {
    ResultsRun run(IndoorFixture());
    ASSERT_NE(run.project, nullptr);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orv_calc_results_texts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "HOSTILE.RPT");
        out << "9 \"%n%s %p (%.2f, %.2f, %.2f)\"\n309 \"%n%n%n%.2f\"\n";
    }
    // The first definition of a number holds: these, then the program's.
    run.texts.reset(new CStringTable);
    ASSERT_TRUE(run.texts->Load(folder, "HOSTILE.RPT"));
    ASSERT_TRUE(run.texts->Load(ORV_TEXT_DIR, "OVI_UK.RPT"));
    std::filesystem::remove_all(folder);
    ASSERT_NE(run.Generate(SummaryKind::Room, true), nullptr);
    const CRepTable& general = run[CRepCalcResults::kGeneral];
    const std::string slanted = Cell(general, 2, RowOf(general, "Slanted E"));
    const std::string semi = Cell(general, 2, RowOf(general, "Working plane Esc"));
    EXPECT_EQ(slanted.rfind("%n%s %p (", 0), 0u) << slanted;
    EXPECT_EQ(semi.rfind("%n%n%n", 0), 0u) << semi;
}

// Wherever the paragraph starts on a page, none of its titles, tables and
// texts runs past the bottom limit into the footer; the note below the
// observers table, too, goes on a new page when that table filled one.
TEST(RepCalcResults, NeverRunsIntoTheFooter) {
    auto texts = ProgramReportTexts();
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    project->GetRepLayout().SetSummary(0);
    for (int lines = 0; lines <= 64; lines += 1) {
        CImageDC dc(827, 1169, 100);
        SetReportMapping(&dc);
        CRepSources sources = CodedSources(*project, *texts, SummaryKind::Room);
        CRepCalcResults* results = nullptr;
        sources.extraChapters = [lines, &results](CReport& report) {
            auto* chapter = new CRepChapter("Results", &report.GetContext());
            chapter->AddParagraph(new CLinesParagraph("fill", chapter, &report.GetContext(), lines),
                                  false);
            results = new CRepCalcResults("Calculation results", chapter, &report.GetContext());
            results->SetShowObservers(1);
            chapter->AddParagraph(results, true);
            report.AppendComponent(chapter);
        };
        CRepGenerator generator(sources);
        generator.Generate(&dc);
        ASSERT_TRUE(results && results->IsIncluded());
        CReport& report = generator.GetReport();
        int elements = 0;
        for (int n = results->GetFirstPage()->m_pageNumber; n <= report.GetPageCount(); ++n) {
            const CRepPage* page = report.GetPage(n);
            for (const CRepPageElement* e : page->GetElements()) {
                ++elements;
                // The tables leave the 10-unit gaps under their (at most two)
                // heading rows out of what fits, so rows may reach 20 below the
                // limit; the footer begins further down.
                EXPECT_LE(e->GetRect().bottom, page->m_bottomLimit + 20)
                    << lines << " lines, page " << n << ": "
                    << (dynamic_cast<const CRepTextElement*>(e)
                            ? dynamic_cast<const CRepTextElement*>(e)->GetText()
                            : std::string());
            }
        }
        EXPECT_GT(elements, 100) << lines;
    }
}

// The report of a fixture whose last chapter holds `lines` lines of text
// and then the calculation results, laid out.
struct FilledLayout {
    CImageDC dc{827, 1169, 100};
    std::unique_ptr<CRepGenerator> generator;
    CRepCalcResults* results = nullptr;

    FilledLayout(CProjData& project, const CStringTable& texts, SummaryKind summaryKind,
                 int lines) {
        SetReportMapping(&dc);
        // The summary chapter's own results would come first; no title page
        // or contents, so that the fill alone decides where they start.
        project.GetRepLayout().SetSummary(0);
        project.GetRepLayout().SetTitlePage(0);
        project.GetRepLayout().SetTableOfContents(0);
        CRepSources sources = CodedSources(project, texts, summaryKind);
        sources.extraChapters = [this, lines](CReport& report) {
            auto* chapter = new CRepChapter("Results", &report.GetContext());
            chapter->AddParagraph(new CLinesParagraph("fill", chapter, &report.GetContext(), lines),
                                  false);
            results = new CRepCalcResults("Calculation results", chapter, &report.GetContext());
            results->SetShowObservers(1);
            chapter->AddParagraph(results, true);
            report.AppendComponent(chapter);
        };
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
    }
    CReport& Report() const { return generator->GetReport(); }
};

// The texts that head what follows them in the results: the obtrusive-light
// heading, the titles of the tables that print one and the heading rows
// of every included table.
std::set<std::string> HeadingTexts(const CRepCalcResults& results, const CStringTable& texts) {
    std::set<std::string> headings{texts.GetText(654)};
    for (int t = 0; t < CRepCalcResults::kTableCount; ++t) {
        const CRepTable& table = *results.GetTable(static_cast<Table>(t));
        if (!table.IsIncluded())
            continue;
        if (t < CRepCalcResults::kMaxIntensity && !table.GetTitle().empty())
            headings.insert(table.GetTitle());
        int last = 0;
        for (int c = 0; c < table.GetColumnCount(); ++c)
            if (table.GetColumn(c)->IsVisible())
                last = std::max(last, table.GetColumn(c)->LastHeadingRow());
        for (int c = 0; c < table.GetColumnCount(); ++c)
            for (int row = 0; row <= last && table.GetColumn(c)->IsVisible(); ++row)
                if (const CRepTextElement* cell = table.GetColumn(c)->GetCell(row);
                    cell && !cell->m_merged &&
                    cell->GetText().find_first_not_of(' ') != std::string::npos)
                    headings.insert(cell->GetText());
    }
    return headings;
}

// The headings on the page with nothing but headings below them.
std::vector<std::string> HeadingsAlone(const CRepPage& page,
                                       const std::set<std::string>& headings) {
    const auto textOf = [](const CRepPageElement* e) {
        const auto* text = dynamic_cast<const CRepTextElement*>(e);
        return text ? text->GetText() : std::string();
    };
    std::vector<std::string> alone;
    for (const CRepPageElement* e : page.GetElements()) {
        if (!headings.count(textOf(e)))
            continue;
        const bool followed = std::any_of(
            page.GetElements().begin(), page.GetElements().end(), [&](const CRepPageElement* f) {
                return f->GetRect().top >= e->GetRect().bottom && !headings.count(textOf(f));
            });
        if (!followed)
            alone.push_back(textOf(e));
    }
    return alone;
}

struct FilledCase {
    bool area; // the area fixture, else the indoor one
    int lines;
};

// The fixtures, computed once.
CProjData& ComputedFixture(bool area) {
    static std::unique_ptr<CProjData> indoor, outdoor;
    std::unique_ptr<CProjData>& project = area ? outdoor : indoor;
    if (!project)
        project = area ? AreaFixture() : IndoorFixture();
    return *project;
}

class RepCalcResultsFilled : public ::testing::TestWithParam<FilledCase> {};

// Wherever the paragraph starts on a page, no heading stays alone at the
// foot of a page: the obtrusive-light heading, each table's title and
// each table's heading rows share their page with at least the first row
// of what follows them.
TEST_P(RepCalcResultsFilled, NoHeadingStaysAloneAtTheFootOfAPage) {
    const FilledCase& c = GetParam();
    auto texts = ProgramReportTexts();
    FilledLayout layout(ComputedFixture(c.area), *texts,
                        c.area ? SummaryKind::General : SummaryKind::Room, c.lines);
    ASSERT_NE(layout.results, nullptr);
    ASSERT_TRUE(layout.results->IsIncluded());
    ASSERT_TRUE(CRepCalcResults::IsShown(layout.results->GetObtrusiveHeading()));
    const std::set<std::string> headings = HeadingTexts(*layout.results, *texts);
    const CReport& report = layout.Report();
    for (int n = layout.results->GetFirstPage()->m_pageNumber; n <= report.GetPageCount(); ++n)
        for (const std::string& heading : HeadingsAlone(*report.GetPage(n), headings))
            ADD_FAILURE() << "\"" << heading << "\" alone at the foot of page " << n;
}

std::vector<FilledCase> FillLengths() {
    std::vector<FilledCase> cases;
    // Lines of the fill move the results' start down a page and more.
    for (bool area : {false, true})
        for (int lines = 0; lines <= 72; ++lines)
            cases.push_back({area, lines});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, RepCalcResultsFilled, ::testing::ValuesIn(FillLengths()),
                         [](const auto& info) {
                             return std::string(info.param.area ? "area_" : "indoor_") +
                                    std::to_string(info.param.lines);
                         });

// The obtrusive-light heading where the page before has room for it but
// not for the start of its table: it opens the next page, the table 25
// below it as anywhere else. The two pages printed to be looked at.
TEST(RepCalcResults, TheObtrusiveHeadingGoesOnWithItsTable) {
    auto texts = ProgramReportTexts();
    CProjData& project = ComputedFixture(false);
    const std::string& heading = texts->GetText(654);
    const auto find = [&heading](const CRepPage& page) -> const CRepPageElement* {
        for (const CRepPageElement* e : page.GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == heading)
                return e;
        return nullptr;
    };
    int moved = -1;
    for (int lines = 0; lines <= 72 && moved < 0; ++lines) {
        FilledLayout layout(project, *texts, SummaryKind::Room, lines);
        const CReport& report = layout.Report();
        for (int n = 2; n <= report.GetPageCount(); ++n) {
            const CRepPageElement* e = find(*report.GetPage(n));
            if (!e || e->GetRect().top != report.GetTemplatePage()->m_curY)
                continue;
            // Leading its page: did the page before have 200 left for it?
            const CRepPage& before = *report.GetPage(n - 1);
            int lowest = before.m_topLimit;
            for (const CRepPageElement* b : before.GetElements())
                lowest = std::max(lowest, static_cast<int>(b->GetRect().bottom));
            if (before.m_bottomLimit - lowest - 50 < 200)
                continue;
            moved = lines;
            // The maximum intensity table's heading 25 below it.
            int below = INT_MAX;
            for (const CRepPageElement* f : report.GetPage(n)->GetElements())
                if (f->GetRect().top > e->GetRect().top)
                    below = std::min(below, static_cast<int>(f->GetRect().top));
            EXPECT_EQ(below, e->GetRect().bottom + 25) << lines << " lines";
        }
    }
    ASSERT_GE(moved, 0) << "no fill left the heading room only above its table";
    // That layout printed: the heading leads a page.
    FilledLayout printed(project, *texts, SummaryKind::Room, moved);
    const std::string pdf = (OutputFolder() / "obtrusive_heading_kept.pdf").string();
    const int pages = PrintToPdf(*printed.generator, pdf);
    int leads = 0;
    for (int n = 2; n <= pages && !leads; ++n)
        if (const CRepPageElement* e = find(*printed.Report().GetPage(n));
            e && e->GetRect().top == printed.Report().GetTemplatePage()->m_curY)
            leads = n;
    ASSERT_GT(leads, 0);
    for (int n = leads - 1; n <= leads; ++n)
        EXPECT_TRUE(PdfPageToPng(pdf, n, "obtrusive_heading_kept_page" + std::to_string(n)));
}

// Everything on one line of the text poppler extracts, in this order.
bool OnOneLine(const std::string& text, const std::vector<std::string>& parts) {
    std::string pattern;
    for (const std::string& part : parts)
        pattern += (pattern.empty() ? "" : "[^\\n]*") +
                   std::regex_replace(part, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    return std::regex_search(text, std::regex(pattern));
}

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

struct PrintedSummary {
    std::string pdf;
    int pages = 0;
    std::string text; // as pdftotext -layout reads it
};

// The project's report without title page and contents, printed through
// the report generator into "<name>.pdf"; its pages as PNGs to be looked
// at.
PrintedSummary PrintSummary(CProjData& project, const CStringTable& texts, SummaryKind summaryKind,
                            const std::string& name) {
    project.GetRepLayout().SetTitlePage(0);
    project.GetRepLayout().SetTableOfContents(0);
    PrintedSummary printed;
    printed.pdf = (OutputFolder() / (name + ".pdf")).string();
    CRepGenerator generator(CodedSources(project, texts, summaryKind));
    printed.pages = PrintToPdf(generator, printed.pdf);
    printed.text = Poppler("pdftotext", "-layout '" + printed.pdf + "' -");
    for (int n = 1; n <= printed.pages; ++n)
        EXPECT_TRUE(PdfPageToPng(printed.pdf, n, name + "_page" + std::to_string(n)));
    return printed;
}

// A project file may hold a luminaire angle of any finite size (a
// hand-edited -1e30 rad): the obtrusive-light table prints each stored
// angle brought into one turn, the same direction as a figure of a few
// digits.
TEST(RepCalcResults, StoredAimingAnglesOfAnySizePrintWithinOneTurn) {
    std::unique_ptr<CProjData> built = IndoorFixture();
    ASSERT_NE(built, nullptr);
    built->GetRepLayout().SetShowAimingAngles(1);
    const CMICalculation& door = *built->GetMICalcs().GetAt(0);
    CLum& brightest = *door.GetLums().GetAt(0);
    // A rotation of its own, found in the image by its bytes; the other
    // angles stay.
    constexpr double kMarker = 0.123456789012345;
    brightest.SetAngles(kMarker, brightest.GetTilt90(0), brightest.GetTilt0(0),
                        brightest.GetSpin(0));
    std::vector<uint8_t> image;
    ASSERT_TRUE(WriteProjectImage(*built, kFileKindIndoor, image));
    for (const double stored : {-1e30, 1e30, 7.0 * kPi + 0.5, -2.0 * kPi}) {
        SCOPED_TRACE(stored);
        std::vector<uint8_t> edited = image;
        int places = 0;
        for (size_t at = 0; at + 8 <= edited.size(); ++at)
            if (std::memcmp(&edited[at], &kMarker, 8) == 0) {
                std::memcpy(&edited[at], &stored, 8);
                ++places;
            }
        ASSERT_GE(places, 1);
        std::unique_ptr<CProjData> read;
        int32_t kind = -1;
        ASSERT_EQ(ReadProjectImage(edited.data(), static_cast<int32_t>(edited.size()),
                                   kFileKindIndoor, read, kind),
                  kProjectLoaded);
        ResultsRun run(std::move(read));
        ASSERT_NE(run.Generate(SummaryKind::Room, true), nullptr);
        const CRepTable& intensity = run[CRepCalcResults::kMaxIntensity];
        ASSERT_TRUE(intensity.IsIncluded());
        const std::string rot = Cell(intensity, 7, 2);
        SCOPED_TRACE(rot);
        ASSERT_LE(rot.size(), 7u) << "at most -180.00";
        const double degrees = std::stod(rot);
        EXPECT_GE(degrees, -180.0);
        EXPECT_LE(degrees, 180.0);
        // The direction of the stored angle, to the 0.005 degree printed.
        const double printed = degrees * kRadPerDeg;
        EXPECT_NEAR(std::cos(printed), std::cos(stored), 1e-4);
        EXPECT_NEAR(std::sin(printed), std::sin(stored), 1e-4);
    }
}

// The indoor fixture printed through the report generator into a PDF:
// the summary chapter's numbered headings, the room dimensions, the
// surface luminances and every calculation with its average; its pages
// as PNGs to be looked at.
TEST(RepCalcResults, IndoorFixturePrintsToPdf) {
    auto texts = ProgramReportTexts();
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    const PrintedSummary printed =
        PrintSummary(*project, *texts, SummaryKind::Room, "indoor_summary");
    ASSERT_GE(printed.pages, 1);
    EXPECT_EQ(PdfPageCount(printed.pdf), printed.pages);
    const std::string& text = printed.text;

    // The overview chapter has nothing to show: the summary is chapter 1.
    // No obstacles: their paragraph is left out.
    for (const char* heading : {"1. Summary", "1.1 Room summary", "1.2 Observers",
                                "1.3 Luminaire types", "1.4 Calculation results"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
    EXPECT_EQ(text.find("Obstacles"), std::string::npos);

    EXPECT_TRUE(OnOneLine(text, {"Width", " 8.00", "m"})) << text;
    EXPECT_TRUE(OnOneLine(text, {"Length", " 6.00", "m"})) << text;
    EXPECT_TRUE(OnOneLine(text, {"Height", " 3.00", "m"})) << text;
    EXPECT_TRUE(OnOneLine(text, {"Working plane height", " 0.80", "m"})) << text;
    const CRoomResults& room = *project->GetSwiMods().GetAt(0)->GetRoomResults();
    std::vector<std::string> luminances{"*"};
    for (int surface : {1, 2, 3, 4, 5, 0})
        luminances.push_back(StringPrintf("%.1f", room.GetLuminance(surface)));
    EXPECT_TRUE(OnOneLine(text, luminances)) << text;

    for (int16_t i = 0; i < project->GetCalcs().GetCount(); ++i) {
        const CCalc& calc = *project->GetCalcs().GetAt(i);
        if (calc.GetDefinition().GetKind() == static_cast<int16_t>(CalcKind::UnifiedGlareRating)) {
            EXPECT_TRUE(OnOneLine(text, {calc.GetName(), "1", StringPrintf("%.0f", room.GetUGR())}))
                << calc.GetName() << "\n"
                << text;
            continue;
        }
        const std::string average =
            Trimmed(CValueFormatter(calc.GetAverage()).FormatAverage(calc.GetAverage()));
        EXPECT_TRUE(OnOneLine(text, {calc.GetName(), "lx", average}))
            << calc.GetName() << " " << average << "\n"
            << text;
    }
    EXPECT_NE(text.find("Obtrusive light"), std::string::npos);
    EXPECT_NE(text.find(texts->GetText(623)), std::string::npos);

    // The luminaire types: type A with its count and lamp flux, all
    // maintenance factors 1 (no factor columns), power not given; its
    // luminaires per switching mode and per arrangement.
    const CLumType* type = project->GetLumTypes().GetAt(0);
    const std::string count = std::to_string(project->CountLumsOfType(type));
    const std::string flux =
        StringPrintf("%5.0f", static_cast<double>(type->GetLumDat()->GetLampFlux()));
    EXPECT_TRUE(OnOneLine(text, {"A", count, "-", "1 * " + Trimmed(flux)})) << text;
    EXPECT_EQ(text.find(texts->GetText(71)), std::string::npos) << text;
    EXPECT_TRUE(OnOneLine(text, {texts->GetText(296), "-", Trimmed(texts->GetText(297))})) << text;
    EXPECT_NE(text.find(texts->GetText(293)), std::string::npos) << text;
    EXPECT_TRUE(OnOneLine(text, {"*", count, "-"})) << text;
    const CSwiMod& evening = *project->GetSwiMods().GetAt(1);
    EXPECT_TRUE(OnOneLine(
        text, {"Evening", std::to_string(project->CountLumsOfTypeInSwiMod(type, evening)), "-"}))
        << text;
    const CArr* arr = project->GetArrs().GetAt(0);
    EXPECT_TRUE(OnOneLine(
        text, {arr->GetName(), std::to_string(project->CountLumsOfTypeInArr(type, arr)), "-"}))
        << text;
    // Every luminaire belongs to the arrangement: no individual row.
    EXPECT_EQ(project->CountIndividualLumsOfType(type), 0);
    EXPECT_EQ(text.find(texts->GetText(302)), std::string::npos) << text;
}

// The area fixture's summary: the road luminance row with its lane
// observers and TI, the glare rating, its pages as PNGs.
TEST(RepCalcResults, AreaFixturePrintsToPdf) {
    auto texts = ProgramReportTexts();
    std::unique_ptr<CProjData> project = AreaFixture();
    ASSERT_NE(project, nullptr);
    const PrintedSummary printed =
        PrintSummary(*project, *texts, SummaryKind::General, "area_summary");
    ASSERT_GE(printed.pages, 1);
    const std::string& text = printed.text;
    const CCalc& road = CalcNamed(*project, "Road L");
    const CValueFormatter f(road.GetAverage());
    auto observer = [&](int i) { return Trimmed(f.FormatObserverValue(road.GetObserverValue(i))); };
    // Too wide for the page: two column blocks, each led by the name.
    EXPECT_TRUE(OnOneLine(
        text, {"Road L", Trimmed(f.FormatAverage(road.GetAverage())), observer(0), observer(1)}))
        << text;
    ASSERT_TRUE(road.HasThresholdIncrement());
    EXPECT_TRUE(OnOneLine(text, {"Road L", observer(2), observer(3),
                                 Trimmed(f.FormatOneDecimal(road.GetThresholdIncrement()))}))
        << text;
    EXPECT_TRUE(OnOneLine(text, {"Glare", "Bb", "Court", "0.25"})) << text;
}

} // namespace
