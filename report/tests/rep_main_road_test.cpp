// The road summary over schemes computed through the road layer: when it is
// printed, which sections the requirement set and the profile give, the
// observer lines, the result columns by content width, rows that do not fit,
// the cost section with its figures per kilometre, and the factor lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <regex>
#include <vector>

#include "base/testing/missing_input.h"
#include "calc/calculation.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"
#include "drawing/view_projection.h"
#include "model/cost_params.h"
#include "model/luminaire.h"
#include "project/proj_opt.h"
#include "report/rep_figure.h"
#include "report/rep_main_road.h"
#include "report/rep_page.h"
#include "report/rep_road_costs.h"
#include "report/tests/road_projects.h"

namespace {

using namespace orv::testing;

// A text element of a page with the number of its page.
struct Found {
    const CRepTextElement* element = nullptr;
    int page = 0;
    explicit operator bool() const { return element != nullptr; }
};

std::vector<Found> AllTexts(CReport& report) {
    std::vector<Found> texts;
    for (int n = 1; n <= report.GetPageCount(); ++n)
        for (const CRepPageElement* e : report.GetPage(n)->GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e))
                texts.push_back({t, n});
    return texts;
}

Found FindText(CReport& report, const std::string& text) {
    for (const Found& f : AllTexts(report))
        if (f.element->GetText() == text)
            return f;
    return {};
}

// Every text of the report that begins with the prefix.
std::vector<std::string> TextsStartingWith(CReport& report, const std::string& prefix) {
    std::vector<std::string> texts;
    for (const Found& f : AllTexts(report))
        if (f.element->GetText().rfind(prefix, 0) == 0)
            texts.push_back(f.element->GetText());
    return texts;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool AnyTextContains(CReport& report, const std::string& part) {
    for (const Found& f : AllTexts(report))
        if (f.element->GetText().find(part) != std::string::npos)
            return true;
    return false;
}

// The requirements of the sections of the summary's result columns.
const std::initializer_list<int> kResultWants = {kReqLuminance,
                                                 kReqLuminance + 1,
                                                 kReqLuminance + 3,
                                                 kReqEachObserver,
                                                 kReqLowestObserver,
                                                 kReqTI,
                                                 kReqG,
                                                 kReqHorizontal,
                                                 kReqHorizontal + 4};

TEST(RepMainRoad, PrintedOnlyForAComputedCurrentScheme) {
    struct Case {
        const char* name;
        bool current, computed;
    } const cases[] = {
        {"no current scheme", false, true},
        {"not computed", true, false},
        {"computed", true, true},
    };
    for (const Case& c : cases) {
        RoadProject run;
        run.Want({kReqLuminance});
        run.Compute();
        if (!c.current)
            run.project->SetCurrentRoadSchemeIndex(-1);
        if (!c.computed)
            run.scheme->SetComputed(0);
        CRepMainRoad* road = run.Generate<CRepMainRoad>();
        ASSERT_NE(road, nullptr) << c.name;
        const bool printed = c.current && c.computed;
        EXPECT_EQ(road->IsIncluded(), printed) << c.name;
        EXPECT_EQ(road->GetFrontFigure() != nullptr, printed) << c.name;
        EXPECT_EQ(bool(FindText(run.generator->GetReport(), run.Text(345))), printed) << c.name;
        if (!printed)
            continue;
        EXPECT_EQ(road->GetFrontFigure()->GetViewType(), kViewFront);
        EXPECT_EQ(road->GetTopFigure()->GetViewType(), kViewTop);
        // Both figures sit side by side below the luminaire data, on the page.
        const CRect front = road->GetFrontFigure()->GetFigureRect();
        const CRect top = road->GetTopFigure()->GetFigureRect();
        const CRepPage* page = run.generator->GetReport().GetPage(1);
        EXPECT_EQ(front.left, page->m_leftLimit);
        EXPECT_EQ(top.right, page->m_rightLimit);
        EXPECT_EQ(front.right, top.left);
        EXPECT_EQ(front.right, (3 * page->m_rightLimit + 2 * page->m_leftLimit) / 5);
        EXPECT_EQ(front.Height(), 700);
        const auto& elements = page->GetElements();
        EXPECT_NE(std::find(elements.begin(), elements.end(), road->GetFrontFigure()),
                  elements.end());
        EXPECT_NE(std::find(elements.begin(), elements.end(), road->GetTopFigure()),
                  elements.end());
    }
}

// Which sections appear: result sections only for requirements in use, the
// road position only away from (0, 0), the costs with the profile's switch.
TEST(RepMainRoad, SectionsFollowRequirementsPositionAndCosts) {
    RoadProject run;
    run.Want(kResultWants);
    run.Compute();
    struct Case {
        const char* name;
        bool wants;
        CVector3D position;
        bool costs;
    } const cases[] = {
        {"nothing wanted", false, {0, 0, 0}, false},
        {"nothing wanted, costs", false, {0, 0, 0}, true},
        {"position x", true, {12.5, 0, 0}, false},
        {"position y", true, {0, -0.01, 0}, false},
    };
    for (const Case& c : cases) {
        if (!c.wants)
            run.Want({});
        else
            run.Want(kResultWants);
        run.project->GetRoadProfile().SetPosition(c.position);
        run.project->GetRoadProfile().SetCosts(c.costs ? 1 : 0);
        ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
        CReport& report = run.generator->GetReport();
        // The road section is always there; the result sections with wants.
        EXPECT_TRUE(FindText(report, run.Text(409) + "\t\t:\t\t3")) << c.name;
        EXPECT_EQ(bool(FindText(report, run.Text(345))), c.wants) << c.name;
        EXPECT_EQ(bool(FindText(report, run.Text(395))), c.wants) << c.name;
        EXPECT_EQ(bool(FindText(report, run.Text(360))), c.wants) << c.name;
        EXPECT_FALSE(FindText(report, run.Text(367))) << c.name;
        EXPECT_FALSE(FindText(report, run.Text(426))) << c.name;
        const bool placed = c.position.x != 0.0 || c.position.y != 0.0;
        EXPECT_EQ(bool(FindText(report, run.Text(626))), placed) << c.name;
        if (placed) {
            EXPECT_TRUE(FindText(report, run.Text(627) + StringPrintf("\t=\t%.2f\t", c.position.x) +
                                             run.Text(629)))
                << c.name;
            EXPECT_TRUE(FindText(report, run.Text(628) + StringPrintf("\t=\t%.2f\t", c.position.y) +
                                             run.Text(629)))
                << c.name;
        }
        EXPECT_EQ(bool(FindText(report, run.Text(462))), c.costs) << c.name;
    }
}

// The road section's lines as the Part's formats give them.
TEST(RepMainRoad, RoadSectionLines) {
    RoadProject run;
    run.Want({kReqLuminance, kReqI70, kReqI85});
    run.Compute();
    ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
    CReport& report = run.generator->GetReport();
    const std::vector<std::string> expected = {
        run.Text(449) + "\t\t:\t" + run.Text(403),
        run.Text(407) + "\t(" + run.Text(408) + ")\t:\t\t10.50 " + run.Text(451),
        run.Text(409) + "\t\t:\t\t3",
        run.Text(410) + "\t\t:\tFlat",
        run.Text(411) + "\t\t:\t\t0.070",
        run.Text(419) + "\t\t:\t" + run.Text(412),
        run.Text(424) + "\t(" + run.Text(425) + ")\t:\t\t1.00 " + run.Text(454),
        run.Text(431) + "\t:\tStreet S1",
        run.Text(432) + "\t:\t1 * HPS 150 W",
        run.Text(433) + "\t\t:\t12000\t\t" + run.Text(434),
        run.Text(435) + "\t(" + run.Text(436) + ")\t:\t\t   5.0\t" + run.Text(437),
        run.Text(427) + StringPrintf("\t=\t%6.1f\t", run.scheme->GetI70()) + run.Text(430),
        run.Text(646) + StringPrintf("\t=\t%6.1f\t", run.scheme->GetI85()) + run.Text(430),
    };
    for (const std::string& line : expected)
        EXPECT_TRUE(FindText(report, line)) << line;
    // A single carriageway has no central reserve; I80 and I90 are not wanted.
    EXPECT_TRUE(TextsStartingWith(report, run.Text(405)).empty());
    EXPECT_TRUE(TextsStartingWith(report, run.Text(428) + "\t").empty());
    // The intensities stand right-aligned at the right limit, at the top.
    const Found i70 = FindText(report, expected[11]);
    ASSERT_TRUE(i70);
    EXPECT_EQ(i70.element->GetRect().right, run.generator->GetReport().GetPage(1)->m_rightLimit);
    EXPECT_EQ(i70.element->GetRect().Width(), 550);
}

// Observer lines: one per lane with the single-observer flag 0, one for
// observer 0 with the flag 1, none for other flags; a value not computed
// prints "=  " and the missing text.
TEST(RepMainRoad, ObserverLines) {
    RoadProject run;
    run.Want({kReqEachObserver});
    run.Compute();
    ASSERT_TRUE(run.scheme->HasObserverValue(0));
    const CVector3D at = run.scheme->GetObserverPositionOf(1);
    run.scheme->TakeObserverResult(1, kNoRoadValue, at);
    struct Case {
        int16_t single;
        std::vector<int> labels;
    } const cases[] = {
        {0, {354, 355, 356}},
        {1, {448}},
        {2, {}},
    };
    for (const Case& c : cases) {
        run.Requirements().SetSingleObserver(c.single);
        ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
        CReport& report = run.generator->GetReport();
        for (int label = 354; label <= 359; ++label) {
            const bool wanted =
                std::find(c.labels.begin(), c.labels.end(), label) != c.labels.end();
            EXPECT_EQ(TextsStartingWith(report, run.Text(label) + "\t(").size(), wanted ? 1u : 0u)
                << c.single << " " << label;
        }
        EXPECT_EQ(TextsStartingWith(report, run.Text(448) + "\t(").size(), c.single == 1 ? 1u : 0u);
        if (c.single != 0)
            continue;
        const CValueFormatter f(run.scheme->GetLuminanceResults()[kStatAverage]);
        const std::string first = run.Text(354) + "\t" +
                                  FormatPoint3D(f, run.scheme->GetObserverPositionOf(0).x,
                                                run.scheme->GetObserverPositionOf(0).y,
                                                run.scheme->GetObserverPositionOf(0).z) +
                                  "\t=\t" + f.FormatObserverValue(run.scheme->GetObserverValue(0));
        EXPECT_TRUE(FindText(report, first)) << first;
        const std::string missing =
            run.Text(355) + "\t" + FormatPoint3D(f, at.x, at.y, at.z) + "\t=  " + run.Text(444);
        EXPECT_TRUE(FindText(report, missing)) << missing;
    }
}

// The uniformities of a road without light print 0.00, each lane's and the
// lowest lengthwise uniformity and the strips' too. A surround ratio whose
// inner half has no light (a left grid's halves ratio 0, a right grid's the
// largest float) prints as a missing value does, never as the largest
// float. A ratio of two dark halves is 1 and one of a dark outer half 0:
// figures both.
TEST(RepMainRoad, ADarkRoadsUniformitiesPrint0AndARatioWithoutADivisorAsMissing) {
    constexpr int kUo = 351, kLminOverLmax = 350, kEminOverEmax = 365, kEminOverEav = 366;
    constexpr int kLeftStrip = 391, kRightStrip = 394, kLeftRatio = 401, kRightRatio = 402;
    constexpr int kLowest = 448;
    // A surround grid's halves ratio as its calculation gives it.
    constexpr double kAsComputed = -1.0;
    struct Case {
        const char* name;
        bool dark;
        double leftHalves, rightHalves;
        std::vector<int> missing; // the labels of the lines printing "-"
    } const cases[] = {
        {"lit", false, kAsComputed, kAsComputed, {}},
        {"without light", true, kAsComputed, kAsComputed, {}},
        {"inner halves dark", false, 0.0, FLT_MAX, {kLeftRatio, kRightRatio}},
        {"left outer half dark", false, FLT_MAX, kAsComputed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadProject run;
        run.Want({kReqLuminance, kReqLuminance + 3, kReqLuminance + 4, kReqEachObserver,
                  kReqLowestObserver, kReqHorizontal + 3, kReqHorizontal + 4, kReqLeftStrip + 1,
                  kReqRightStrip + 1, kReqSurroundRatioLeft, kReqSurroundRatioRight});
        if (c.dark) {
            CLumType* up = TypeOf(UpwardDataSet(12000.0f)).release();
            run.project->AddLumType(up);
            run.scheme->SetLumType(up);
        }
        run.Compute();
        CRoadScheme& s = *run.scheme;
        if (c.leftHalves != kAsComputed)
            s.TakeLeftSurroundRatio(c.leftHalves);
        if (c.rightHalves != kAsComputed)
            s.TakeRightSurroundRatio(c.rightHalves);
        ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
        CReport& report = run.generator->GetReport();

        const RoadStats& l = s.GetLuminanceResults();
        const RoadStats& e = s.GetHorizontalResults();
        const CValueFormatter f(l[kStatAverage]), fe(e[kStatAverage]);
        const CValueFormatter left(s.GetLeftStripResults()[0]), right(s.GetRightStripResults()[0]);
        const std::pair<int, std::string> figures[] = {
            {kUo, f.FormatMinToAverage(l[kStatMinOverAverage])},
            {kLminOverLmax, f.FormatMinToMaximum(l[kStatMinOverMax])},
            {kEminOverEmax, fe.FormatMinToMaximum(e[kStatMinOverMax])},
            {kEminOverEav, fe.FormatMinToAverage(e[kStatMinOverAverage])},
            {kLeftStrip, left.FormatMinToAverage(s.GetLeftStripResults()[1])},
            {kRightStrip, right.FormatMinToAverage(s.GetRightStripResults()[1])},
            {kLeftRatio, f.FormatWithExponent(s.GetLeftSurroundRatio())},
            {kRightRatio, f.FormatWithExponent(s.GetRightSurroundRatio())},
        };
        auto missing = [&c](int label) {
            return std::find(c.missing.begin(), c.missing.end(), label) != c.missing.end();
        };
        for (const auto& [label, figure] : figures) {
            const std::string line =
                run.Text(label) + "\t=\t" + (missing(label) ? run.Text(333) : figure);
            EXPECT_TRUE(FindText(report, line)) << line;
            if (c.dark && label != kLeftRatio && label != kRightRatio) {
                EXPECT_EQ(figure, "0.00") << label;
            }
        }
        // The lanes and the lowest: "=\t-", where a value not computed has "=  ".
        for (const auto& [label, value] :
             {std::pair{354, s.GetObserverValue(0)}, std::pair{355, s.GetObserverValue(1)},
              std::pair{356, s.GetObserverValue(2)},
              std::pair{kLowest, s.GetLowestObserverValue()}}) {
            const std::vector<std::string> lines =
                TextsStartingWith(report, run.Text(label) + "\t(");
            ASSERT_EQ(lines.size(), 1u) << label;
            const std::string end =
                "\t=\t" + (missing(label) ? run.Text(333) : f.FormatObserverValue(value));
            EXPECT_TRUE(EndsWith(lines[0], end)) << lines[0];
            if (c.dark) {
                EXPECT_TRUE(EndsWith(lines[0], "\t=\t0.00")) << lines[0];
            }
        }
        // No inf, nan or float's end anywhere.
        const std::regex nothing(R"(\b(inf|nan)\b|[eE][+-]3[89]\b)", std::regex::icase);
        for (const Found& text : AllTexts(report))
            EXPECT_FALSE(std::regex_search(text.element->GetText(), nothing))
                << text.element->GetText();
    }
}

// Figures a damaged file made no number print as missing too: TI without
// its "%", G, an intensity without its unit, and statistics whose average
// is infinite.
TEST(RepMainRoad, FiguresThatAreNoNumberPrintAsMissing) {
    RoadProject run;
    run.Want({kReqTI, kReqG, kReqI70, kReqHorizontal, kReqHorizontal + 1});
    run.Compute();
    CRoadScheme& s = *run.scheme;
    const float inf = std::numeric_limits<float>::infinity();
    s.TakeTI(inf, s.GetTIPosition());
    s.TakeG(std::numeric_limits<float>::quiet_NaN(), s.GetGPosition());
    s.SetI70(-inf);
    s.TakeHorizontalResults({inf, 1.0f, 2.0f, 0.5f, 0.2f});
    ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
    CReport& report = run.generator->GetReport();
    const std::string& missing = run.Text(333);
    for (int label : {398, 427, 361, 362})
        EXPECT_TRUE(FindText(report, run.Text(label) + "\t=\t" + missing)) << label;
    const std::vector<std::string> ti = TextsStartingWith(report, run.Text(396) + "\t(");
    ASSERT_EQ(ti.size(), 1u);
    EXPECT_TRUE(EndsWith(ti[0], "\t=\t" + missing)) << ti[0];
    const std::regex nothing(R"(\b(inf|nan)\b)", std::regex::icase);
    for (const Found& text : AllTexts(report))
        EXPECT_FALSE(std::regex_search(text.element->GetText(), nothing))
            << text.element->GetText();
}

// A further layout of the generated summary onto a page of the given
// content width and bottom limit, without its heading (the heading's rule
// belongs to the first layout's page); the page it ended on.
CRepPage* LayOut(RoadProject& run, CRepMainRoad& road, CRepPage& page, int width, int bottom) {
    road.SetShowHeading(false);
    page.m_leftLimit = 100;
    page.m_rightLimit = 100 + width;
    page.m_topLimit = 100;
    page.m_curY = 100;
    page.m_bottomLimit = bottom;
    return road.Layout(&run.dc, &page);
}

const CRepTextElement* FindOn(const CRepPage& page, const std::string& text) {
    for (const CRepPageElement* e : page.GetElements())
        if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == text)
            return t;
    return nullptr;
}

// Columns of 85 mm: as many as fit, the rest of the width shared out as
// gaps; the row height is the tallest section's.
TEST(RepMainRoad, ResultColumnsByContentWidth) {
    RoadProject run;
    run.Want(kResultWants);
    run.Compute();
    CRepMainRoad* road = run.Generate<CRepMainRoad>();
    ASSERT_NE(road, nullptr);
    struct Case {
        int width;
        std::vector<int> lefts; // of luminance, glare, horizontal, from the left limit
        bool horizontalBelow;
    } const cases[] = {
        {1900, {0, 1050, 0}, true},    {2550, {0, 850, 1700}, false}, {1700, {0, 850, 0}, true},
        {2770, {0, 960, 1920}, false}, {800, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        CRepPage page(nullptr, nullptr);
        LayOut(run, *road, page, c.width, 20000);
        const CRepTextElement* sections[] = {
            FindOn(page, run.Text(345)), FindOn(page, run.Text(395)), FindOn(page, run.Text(360))};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(sections[i], nullptr) << c.width << " " << i;
            EXPECT_EQ(sections[i]->GetRect().left, 100 + c.lefts[i]) << c.width << " " << i;
        }
        EXPECT_EQ(sections[2]->GetRect().top > sections[0]->GetRect().top, c.horizontalBelow)
            << c.width;
        if (c.width == 800) {
            EXPECT_GT(sections[1]->GetRect().top, sections[0]->GetRect().top);
        }
    }
}

// A row of result sections that does not fit the rest of the page goes to
// a new page whole: none of its sections stays behind.
TEST(RepMainRoad, ARowThatDoesNotFitMovesWhole) {
    RoadProject run;
    run.Want(kResultWants);
    run.Compute();
    CRepMainRoad* road = run.Generate<CRepMainRoad>();
    ASSERT_NE(road, nullptr);
    CRepPage tall(nullptr, nullptr);
    LayOut(run, *road, tall, 1900, 20000);
    const CRepTextElement* luminance = FindOn(tall, run.Text(345));
    const CRepTextElement* glare = FindOn(tall, run.Text(395));
    ASSERT_NE(luminance, nullptr);
    const int rowTop = luminance->GetRect().top;
    ASSERT_EQ(glare->GetRect().top, rowTop);

    CRepPage page(nullptr, nullptr);
    const int pagesBefore = run.generator->GetReport().GetPageCount();
    // Room for a few lines of the row only.
    CRepPage* last = LayOut(run, *road, page, 1900, rowTop + 150);
    EXPECT_EQ(FindOn(page, run.Text(345)), nullptr);
    EXPECT_EQ(FindOn(page, run.Text(395)), nullptr);
    EXPECT_NE(FindOn(page, run.Text(409) + "\t\t:\t\t3"), nullptr);
    ASSERT_GT(run.generator->GetReport().GetPageCount(), pagesBefore);
    CRepPage* next = run.generator->GetReport().GetPage(pagesBefore + 1);
    const CRepTextElement* moved = FindOn(*next, run.Text(345));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetRect().top, FindOn(*next, run.Text(395))->GetRect().top);
    EXPECT_EQ(last, run.generator->GetReport().GetPage(run.generator->GetReport().GetPageCount()));
}

// The cost section: finance values, then the figures per kilometre exactly
// as the scheme gives them; a figure it cannot give prints "-".
TEST(RepMainRoad, CostFiguresAreTheSchemesPerKilometre) {
    struct Case {
        const char* name;
        bool power, lamps;
    } const cases[] = {
        {"all known", true, true},
        {"no power", false, true},
        {"no lamp count", true, false},
    };
    for (const Case& c : cases) {
        RoadProject run;
        run.Want({kReqLuminance});
        run.project->GetRoadProfile().SetCosts(1);
        run.Compute();
        run.project->GetCostParams().SetCurrency("EUR");
        CLumDat* data = run.type->GetLumDat();
        if (!c.power)
            data->ClearPowerConsumption();
        if (!c.lamps)
            data->ClearNrOfLamps();
        ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
        CReport& report = run.generator->GetReport();
        const CRoadScheme& s = *run.scheme;
        const int16_t lamps = c.lamps ? 1 : -1;
        const float power = c.power ? 168.0f : -1.0f;
        const struct {
            int label;
            double value;
        } figures[] = {
            {471, s.EnergyPerKm(power)},
            {472, s.CapitalPerKm()},
            {473, s.LampsPerKm(lamps)},
            {474, s.RelampingPerKm()},
            {475, s.AnnualCostPerKm(lamps, power)},
            {476, s.InvestmentPerKm(lamps)},
        };
        for (const auto& f : figures) {
            const std::string line =
                f.value < 0.0 ? run.Text(f.label) + "\t=\t-"
                              : run.Text(f.label) + StringPrintf("\t=\t%.2f\tEUR", f.value);
            EXPECT_TRUE(FindText(report, line)) << c.name << ": " << line;
        }
        EXPECT_FALSE(AnyTextContains(report, "-1.00")) << c.name;
        if (c.power && c.lamps) {
            EXPECT_GT(s.AnnualCostPerKm(lamps, power), 0.0);
            EXPECT_TRUE(FindText(report, run.Text(455) + "\t=\t0.25\tEUR"));
            EXPECT_TRUE(FindText(report, run.Text(456) + "\t=\t20.0\t" + run.Text(457)));
            EXPECT_TRUE(FindText(report, run.Text(460) + "\t=\t4000\t" + run.Text(461)));
            EXPECT_TRUE(FindText(report, run.Text(470) + "\t=\t12000.00\tEUR"));
        } else {
            EXPECT_TRUE(FindText(report, run.Text(475) + "\t=\t-")) << c.name;
        }
        EXPECT_EQ(bool(FindText(report, run.Text(432) + "\t:\t- * HPS 150 W")), !c.lamps);
    }
}

// A scheme at the bounds of a read (a megawatt luminaire of 32767 lamps,
// the dearest energy burning all year, the dearest prices, the shortest
// lamp life): each figure per kilometre stays on its decimal stop between
// the "=" and the currency, in a shorter form where its full one is too
// wide, and reads back as the scheme's figure to its last digit.
TEST(RepMainRoad, CostFiguresAtTheBoundsFitBetweenTheirLabelAndUnit) {
    RoadProject run;
    run.Want({kReqLuminance});
    run.project->GetRoadProfile().SetCosts(1);
    run.Compute();
    run.project->GetCostParams().SetCurrency("EUR");
    SetDearestFinance(*run.scheme);
    ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
    CReport& report = run.generator->GetReport();
    const RoadCostFigures perKm = RoadCostsPerKm(*run.scheme);
    int shortened = 0;
    for (int i = 0; i < kRoadCostFigures; ++i) {
        const std::string before = run.Text(471 + i) + "\t=\t";
        const std::vector<Found> found = [&] {
            std::vector<Found> lines;
            for (const Found& f : AllTexts(report))
                if (f.element->GetText().rfind(before, 0) == 0)
                    lines.push_back(f);
            return lines;
        }();
        ASSERT_EQ(found.size(), 1u) << before;
        const CRepTextElement& line = *found.front().element;
        const std::string& text = line.GetText();
        SCOPED_TRACE(text);
        ASSERT_GT(perKm[static_cast<size_t>(i)], 0.0);
        ASSERT_TRUE(EndsWith(text, "\tEUR"));
        const std::string shown =
            text.substr(before.size(), text.size() - before.size() - std::string("\tEUR").size());
        double back = 0.0, halfUnit = 0.0;
        ASSERT_TRUE(ReadFigureBack(shown, back, halfUnit));
        EXPECT_LE(std::fabs(back - perKm[static_cast<size_t>(i)]), halfUnit * (1.0 + 1e-9));
        EXPECT_TRUE(DecimalFigureFits(run.dc, line, 2));
        shortened += shown != StringPrintf("%.2f", perKm[static_cast<size_t>(i)]) ? 1 : 0;
    }
    // The energy, the lamps and the annual cost, 10^12 and more per
    // kilometre, not in full.
    for (const int i : {0, 2, 4})
        EXPECT_GT(perKm[static_cast<size_t>(i)], 1e12) << i;
    EXPECT_GE(shortened, 3);
}

// With a luminaire of the project's own the costs are not given, and what
// follows starts on a new page.
TEST(RepMainRoad, OwnLuminaireGivesTheCostNoteAndANewPage) {
    for (bool own : {false, true}) {
        RoadProject run;
        run.Want({kReqLuminance});
        run.project->GetRoadProfile().SetCosts(1);
        run.Compute();
        if (own) {
            auto* lum = new CLum;
            lum->SetLumType(run.type);
            run.project->AddLum(lum, 0, 1.0f);
            // A luminaire of the user's own clears the road results; the
            // report computes them again before printing.
            run.scheme->SetComputed(1);
        }
        CRepMainRoad* road = run.Generate<CRepMainRoad>();
        ASSERT_NE(road, nullptr);
        CReport& report = run.generator->GetReport();
        const Found heading = FindText(report, run.Text(462));
        ASSERT_TRUE(heading) << own;
        EXPECT_EQ(bool(FindText(report, run.Text(477))), own);
        EXPECT_EQ(TextsStartingWith(report, run.Text(471)).size(), own ? 0u : 1u);
        EXPECT_EQ(TextsStartingWith(report, run.Text(455)).size(), own ? 0u : 1u);
        // The paragraph's last page is a fresh one after the costs' page.
        const int last = road->m_lastPage->m_pageNumber;
        EXPECT_EQ(last, own ? heading.page + 1 : heading.page) << own;
    }
}

// Factor lines: the type's two factors only when one differs from 1, the
// project's always; reciprocals of 0.8 print 1.25, a factor 0 prints "-".
TEST(RepMainRoad, MaintenanceFactorLines) {
    struct Case {
        const char* name;
        float first, second, project;
        bool reciprocal;
        std::vector<std::string> lines; // "<label>|<value>"
        std::vector<int> absent;
    } const cases[] = {
        {"all one", 1.0f, 1.0f, 0.8f, false, {"443|0.80"}, {439, 441, 438, 440, 442}},
        {"second differs", 1.0f, 0.9f, 0.8f, false, {"439|0.90", "441|1.00", "443|0.80"}, {442}},
        {"reciprocal", 0.8f, 1.0f, 0.8f, true, {"438|1.00", "440|1.25", "442|1.25"}, {443}},
        {"reciprocal of 0", 0.0f, 1.0f, 0.0f, true, {"440|-", "442|-"}, {443}},
    };
    RoadProject run;
    run.Want({kReqLuminance});
    run.Compute();
    for (const Case& c : cases) {
        run.type->SetFluxFactor1(c.first);
        run.type->SetFluxFactor2(c.second);
        run.project->GetProjOpt().maintenanceFactor = c.project;
        run.reciprocal = c.reciprocal;
        ASSERT_NE(run.Generate<CRepMainRoad>(), nullptr);
        CReport& report = run.generator->GetReport();
        for (const std::string& line : c.lines) {
            const size_t bar = line.find('|');
            const std::string text =
                run.Text(std::stoi(line.substr(0, bar))) + "\t\t:\t\t" + line.substr(bar + 1);
            EXPECT_TRUE(FindText(report, text)) << c.name << ": " << text;
        }
        for (int label : c.absent)
            EXPECT_TRUE(TextsStartingWith(report, run.Text(label) + "\t").empty())
                << c.name << " " << label;
        EXPECT_FALSE(AnyTextContains(report, "inf")) << c.name;
    }
}

// A Road-edition report of a computed three-lane scheme on a published
// surface, printed to PDF: the text finds the geometry, the luminance
// results as the formatter gives them, TI with "%" and the costs per
// kilometre; the summary's pages as PNGs with the two road figures.
TEST(RepMainRoad, RoadEditionPdf) {
    std::unique_ptr<CRTable> surface = PublishedRTable("R3", 0.07f);
    if (!surface)
        MISSING_TEST_INPUT() << "no published R-table under " << ORV_TESTDATA_DIR;
    RoadProject run(surface.get());
    run.Want({kReqLuminance, kReqLuminance + 1, kReqLuminance + 2, kReqLuminance + 3,
              kReqLuminance + 4, kReqEachObserver, kReqTI, kReqG});
    run.project->GetRoadProfile().SetCosts(1);
    run.project->GetRoadProfile().SetPosition(CVector3D(5.0, 20.0, 0.0));
    run.Compute();
    run.project->GetCostParams().SetCurrency("EUR");
    const CRoadScheme& s = *run.scheme;
    ASSERT_TRUE(s.HasTI());

    SetReportMapping(&run.dc);
    run.generator = std::make_unique<CRepGenerator>(run.RoadSources());
    const std::string pdf = (OutputFolder() / "road_summary.pdf").string();
    const int pages = PrintToPdf(*run.generator, pdf);
    CRepMainRoad* road = FindParagraph<CRepMainRoad>(run.generator->GetReport());
    ASSERT_NE(road, nullptr);
    ASSERT_TRUE(road->IsIncluded());
    const std::string text = Poppler("pdftotext", "-layout '" + pdf + "' -");

    auto has = [&text](const std::string& part) { return text.find(part) != std::string::npos; };
    EXPECT_TRUE(has(run.Text(330)));
    EXPECT_TRUE(has("10.50 " + run.Text(451)));
    EXPECT_TRUE(std::regex_search(text, std::regex(run.Text(409) + R"(\s+:\s+3\b)")));
    EXPECT_TRUE(has(run.Text(356))) << "the third lane's observer";
    EXPECT_TRUE(has("R3"));
    const RoadStats& l = s.GetLuminanceResults();
    const CValueFormatter f(l[kStatAverage]);
    for (const std::string& value :
         {f.FormatAverage(l[kStatAverage]), f.FormatMinimum(l[kStatMinimum]),
          f.FormatMaximum(l[kStatMaximum]), f.FormatMinToAverage(l[kStatMinOverAverage]),
          f.FormatObserverValue(s.GetObserverValue(2))})
        EXPECT_TRUE(has(value)) << value;
    EXPECT_TRUE(std::regex_search(
        text, std::regex(run.Text(396) + ".*= +" + f.FormatOneDecimal(s.GetTI()) + " *%")))
        << f.FormatOneDecimal(s.GetTI());
    EXPECT_TRUE(has(run.Text(398)));
    const int16_t lamps = RoadSchemeLampCount(s);
    const float power = RoadSchemePower(s);
    for (double figure : {s.EnergyPerKm(power), s.CapitalPerKm(), s.LampsPerKm(lamps),
                          s.AnnualCostPerKm(lamps, power), s.InvestmentPerKm(lamps)}) {
        ASSERT_GT(figure, 0.0);
        EXPECT_TRUE(has(StringPrintf("%.2f", figure))) << figure;
    }
    EXPECT_TRUE(has(run.Text(626)));
    for (int n = road->GetFirstPage()->m_pageNumber; n <= road->m_lastPage->m_pageNumber; ++n)
        EXPECT_TRUE(PdfPageToPng(pdf, n, StringPrintf("road_summary_page%d", n)));
    EXPECT_GE(pages, 1);
}

} // namespace
