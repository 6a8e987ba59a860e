// Result figures: the five forms of a calculation printed as a PDF, the
// information block's texts (grid, quantity, height, maintenance), the
// statistics row, the luminaire legend, the road observer lines, the UGR
// line and the corner block of an oblique grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "calc/calc_def.h"
#include "calc/room_results.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"
#include "model/shape.h"
#include "platform/surface_dc.h"
#include "project/proj_opt.h"
#include "report/rep_generator.h"
#include "report/rep_page.h"
#include "report/rep_result_fig.h"
#include "report/rep_text_section.h"
#include "report/rep_textual_table.h"
#include "report/tests/computed_projects.h"
#include "report/tests/program_texts.h"
#include "report/tests/report_fixture.h"
#include "report/tests/result_projects.h"
#include "road/pres_forms.h"

namespace {

using namespace orv::testing;

// Escapes every character with a meaning in a regular expression, so that a printed text can be
// built into a pattern. In the replacement, $& stands for the matched character and the backslash
// goes before it: "1.5" becomes "1\.5", and "(lx)" becomes "\(lx\)" instead of opening a group.
std::string RegexQuoted(const std::string& s) {
    return std::regex_replace(s, std::regex(R"([.*+?^$()\[\]{}|\\<>])"), R"(\$&)");
}

// Only the report's own chapters: no title page, contents, overview
// figures or summary.
void ResultsOnly(CProjData& project) {
    // A reference, so the switches act on the project's own layout and have to be set before a
    // generator is run on the project.
    CRepLayout& layout = project.GetRepLayout();
    layout.SetTitlePage(0);
    layout.SetTableOfContents(0);
    layout.SetSummary(0);
    layout.Set3DViewFigure(0);
    layout.SetTopViewFigure(0);
    layout.SetBottomViewFigure(0);
    layout.SetLeftViewFigure(0);
    layout.SetRightViewFigure(0);
    layout.SetFrontViewFigure(0);
    layout.SetBackViewFigure(0);
    layout.SetRotatePortrait(0);
    layout.SetRotateLandscape(0);
    // The calculations' forms are switched off too, whatever the fixture had chosen. A test
    // therefore calls this first and then includes the one calculation it is about; called
    // afterwards, it would take that calculation out of the report again.
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i)
        project.GetCalcs().GetAt(i)->GetReportForms().SetIncluded(0);
}

// A report generated on an A4 image (limits 1900 apart) for figures and
// tables laid out by the test. The chapter owns the test's figures and
// outlives the pages that show their elements.
struct Rig {
    // Builds the whole report at once, so the project must be complete, with its forms and options
    // set, before a Rig is made from it. The image of 827 by 1169 pixels is A4's 8.27 by 11.69
    // inches at 100 pixels per inch. The mapping is set before Generate, which measures and lays
    // out on this device context.
    explicit Rig(const CProjData& project, bool reciprocal = false)
        : texts(ProgramReportTexts()), dc{827, 1169, 100} {
        SetReportMapping(&dc);
        CRepSources sources = Sources(project, *texts);
        sources.useReciprocalFactors = reciprocal;
        sources.lumTypeCode = [](const CLumType*) { return 'A'; };
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
        // Made last, because the chapter needs the context of the report, which exists only once
        // the generator does.
        chapter = std::make_unique<CRepChapter>("Results", &Report().GetContext());
    }
    CReport& Report() { return generator->GetReport(); }
    // A figure of the calculation, owned by the chapter.
    template <typename T = CRepResultFig> T& Figure(const CCalc* calc, int content) {
        // T must offer the constructor of CRepResultFig, as QuantityProbe does by inheriting it.
        // The figure is neither prepared nor laid out here: a test calls Prepare and Layout
        // itself, or goes straight to the single method it examines.
        auto* figure = new T(calc, content, chapter.get(), &Report().GetContext());
        chapter->AddParagraph(figure, true);
        return *figure;
    }
    CheckedTexts texts;
    CImageDC dc;
    // The order of these two members matters. Members are destroyed in reverse order of
    // declaration, so the generator and its report's pages go first and the chapter with the
    // figures afterwards. Exchanging them would leave pages with elements whose figures are
    // already gone.
    std::unique_ptr<CRepChapter> chapter;
    std::unique_ptr<CRepGenerator> generator;
};

// Finds the first text element whose whole text, tabs and padding included, equals the one given.
// Null means that no such element is on this page, which some tests expect, for example for a
// statistic that is switched off. Other pages are not searched.
const CRepTextElement* FindText(const CRepPage& page, const std::string& text) {
    for (const CRepPageElement* e : page.GetElements())
        if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == text)
            return t;
    return nullptr;
}

// --- the five forms as a PDF ------------------------------------------------

TEST(RepResultFig, AllFiveFormsOfACalculationPrintToPdf) {
    auto texts = ProgramReportTexts();
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    ResultsOnly(*project);
    CCalc& calc = *project->GetCalcs().FindByName("Working plane E");
    CPresForms& forms = calc.GetReportForms();
    // Has to follow ResultsOnly, which cleared this flag for every calculation.
    forms.SetIncluded(1);
    forms.SetTextualTable(1);
    forms.SetGraphicalTable(1);
    forms.SetIsoContours(1);
    forms.SetFilledIsoContours(1);
    forms.SetMountainPlot(1);

    CRepSources sources = Sources(*project, *texts);
    sources.figureScene = ResultScene();
    sources.figureTransform = ResultFrame();
    sources.lumTypeCode = [](const CLumType*) { return 'A'; };
    CRepGenerator generator(sources);
    const std::string pdf = (OutputFolder() / "result_figures.pdf").string();
    const int pages = PrintToPdf(generator, pdf);
    ASSERT_GE(pages, 5);
    for (int n = 1; n <= pages; ++n)
        EXPECT_TRUE(PdfPageToPng(pdf, n, "result_figures_page" + std::to_string(n)));
    // The -layout option keeps words that stand side by side on one line of the output, which the
    // row pattern below relies on: it allows nothing but spaces between the values. The final "-"
    // sends the text to standard output.
    const std::string text = Poppler("pdftotext", "-layout '" + pdf + "' -");

    // The five headings in their order, numbered in the results chapter.
    size_t at = 0;
    // Counts the headings found so far. The second number of a heading, after the dot, must equal
    // it, so the five run from 1 to 5; the chapter number before the dot may be anything.
    int number = 0;
    for (int title : {33, 34, 35, 36, 37}) {
        std::smatch m;
        // Each search starts behind the previous heading, so a heading printed out of order is not
        // found. The remainder is kept in a named string because the match object holds iterators
        // into it, and they are still read after the search.
        const std::string rest = text.substr(at);
        ASSERT_TRUE(std::regex_search(
            rest, m,
            std::regex(R"((\d+)\.(\d+) Working plane E: )" + RegexQuoted(texts->GetText(title)))))
            << texts->GetText(title) << "\n"
            << text;
        EXPECT_EQ(std::stoi(m[2]), ++number);
        // The match position counts from the start of the remainder, not of the whole text, so it
        // is added to the old offset.
        at += static_cast<size_t>(m.position(0) + m.length(0));
    }
    // Every figure's statistics row: average, minimum, maximum, the two
    // uniformities and the maintenance factor, as the formatter prints them.
    const CValueFormatter formatter(calc.GetAverage());
    // The formatter's padding is trimmed, as the pattern has its own spaces between the columns,
    // and the values are quoted so that their decimal points match literally. The uniformities are
    // quotients and print with two fixed decimals instead of going through the formatter. The
    // final 1.00 is the fixture's maintenance factor.
    const std::string row =
        RegexQuoted(Trimmed(formatter.FormatAverage(calc.GetAverage()))) + " +" +
        RegexQuoted(Trimmed(formatter.FormatMinimum(calc.GetMinimum()))) + " +" +
        RegexQuoted(Trimmed(formatter.FormatMaximum(calc.GetMaximum()))) + " +" +
        StringPrintf("%4.2f", calc.GetMinAvgUniformity()) + " +" +
        StringPrintf("%4.2f", calc.GetMinMaxUniformity()) + " +1\\.00";
    const std::regex rowPattern(row);
    // The distance between the two iterators is the number of matches that do not overlap. One row
    // per form makes five; more are accepted, fewer are not.
    const auto rows = std::distance(std::sregex_iterator(text.begin(), text.end(), rowPattern),
                                    std::sregex_iterator());
    EXPECT_GE(rows, 5) << row << "\n" << text;
    // The table's minimum and maximum with their markers.
    EXPECT_NE(text.find(Trimmed(formatter.FormatValue(calc.GetMinimum())) + "<"),
              std::string::npos);
    EXPECT_NE(text.find(Trimmed(formatter.FormatValue(calc.GetMaximum())) + ">"),
              std::string::npos);
    // The three drawn plans print their scale; the table and the mountain
    // plot none.
    const std::regex scalePattern(R"(\b1:\d+(\.\d+)?\b)");
    const auto scales = std::distance(std::sregex_iterator(text.begin(), text.end(), scalePattern),
                                      std::sregex_iterator());
    // An exact count, unlike the rows above: a scale printed under the table or the mountain plot
    // would make it four.
    EXPECT_EQ(scales, 3) << text;
    // The switching mode's name on the heading line: the fixture has two.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Working plane E: Iso contours +\*)")));
}

// --- information block -------------------------------------------------------

// Opens the quantity text to the test.
class QuantityProbe : public CRepResultFig {
public:
    using CRepResultFig::CRepResultFig;
    using CRepResultFig::QuantityText;
};

// A text other than 0 is the number of a program text and decides the comparison, and expected is
// then null. With 0 the result is compared with expected, which may be the empty string when the
// figure is to have no quantity text at all.
struct QuantityCase {
    const char* name;
    CalcKind kind;
    CVector3D direction;
    int text;             // a fixed text, or
    const char* expected; // the filled text (with the program's texts)
};

// Calls QuantityText directly on a probe figure, without Prepare or a layout, so that only the
// choice by kind and direction is tested. The project serves as the source of a valid definition,
// which each case varies.
TEST(RepResultFig, QuantityTextByKindAndDirection) {
    std::unique_ptr<CProjData> project =
        ValueProject(2, 2, CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(0, 1, 0),
                     [](int, int) { return 1.0f; });
    Rig rig(*project);
    // Already of unit length, as 0.64 + 0.36 = 1, so the printed components differ from these only
    // in sign. The zero component is negated as well and still has to print as 0.00, without a
    // minus sign.
    const CVector3D slanted(0.8, 0.0, 0.6);
    // On an axis each direction has its own text: 197 to 202 run through plus and minus x, y and
    // z. The UGR cases need no exact axis: (0.8, 0, 0.6) selects 634, and (0.3, -0.9, 0) selects
    // 637, the text of its larger component. A vertical direction has no horizontal component to
    // go by and yields an empty text.
    const QuantityCase cases[] = {
        {"illuminance_plus_x", CalcKind::Illuminance, {1, 0, 0}, 197, nullptr},
        {"illuminance_minus_x", CalcKind::Illuminance, {-1, 0, 0}, 198, nullptr},
        {"illuminance_plus_y", CalcKind::Illuminance, {0, 1, 0}, 199, nullptr},
        {"illuminance_minus_y", CalcKind::Illuminance, {0, -1, 0}, 200, nullptr},
        {"illuminance_plus_z", CalcKind::Illuminance, {0, 0, 1}, 201, nullptr},
        {"illuminance_minus_z", CalcKind::Illuminance, {0, 0, -1}, 202, nullptr},
        // Off the axes the direction is filled in, negated.
        {"illuminance_slanted", CalcKind::Illuminance, slanted, 0,
         "Illuminance in direction (-0.80, 0.00, -0.60)"},
        {"semicylindrical_minus_y", CalcKind::SemiCylindrical, {0, -1, 0}, 207, nullptr},
        // Semi-cylindrical along z has no fixed text.
        {"semicylindrical_z",
         CalcKind::SemiCylindrical,
         {0, 0, 1},
         0,
         "Semi-cylindrical illuminance in direction (0.00, 0.00, -1.00)"},
        {"hemispherical_minus_z", CalcKind::Hemispherical, {0, 0, -1}, 214, nullptr},
        // UGR tests the direction without asking for an axis.
        {"ugr_slanted", CalcKind::UnifiedGlareRating, slanted, 634, nullptr},
        {"ugr_minus_y", CalcKind::UnifiedGlareRating, {0.3, -0.9, 0}, 637, nullptr},
        {"ugr_vertical", CalcKind::UnifiedGlareRating, {0, 0, 1}, 0, ""},
        {"diffuse_luminance", CalcKind::DiffuseLuminance, {0, 0, 1}, 649, nullptr},
    };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCalc* calc = project->GetCalcs().GetAt(0);
        // A copy, so the changes of one case touch neither the project's calculation nor the next
        // case.
        CCalcDef def(calc->GetDefinition());
        def.SetKind(c.kind);
        def.SetDirection(c.direction);
        CCalc probeCalc(def);
        QuantityProbe& probe = rig.Figure<QuantityProbe>(&probeCalc, kFigureContentIso);
        // Only the chosen branch is evaluated, so the null in expected is never turned into a
        // string.
        EXPECT_EQ(probe.QuantityText(), c.text ? rig.texts->GetText(c.text) : c.expected);
    }
}

// Each figure is prepared but not laid out: the values are read back from the text objects that
// Prepare fills, so the comparisons are exact down to the padding of the numbers.
TEST(RepResultFig, PrepareFillsTheInformationBlock) {
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    Rig rig(*project);
    // Makes a new figure for the named calculation and prepares it. It stays in the rig's chapter,
    // so the returned pointer is valid until the end of the test.
    auto prepared = [&](const char* name) {
        CRepResultFig* figure =
            &rig.Figure(project->GetCalcs().FindByName(name), kFigureContentIso);
        figure->Prepare();
        EXPECT_TRUE(figure->IsIncluded()) << name;
        return figure;
    };
    // The working plane lies in a plane of constant z: its position follows
    // the grid's name. Along z at height 0 it has no height line.
    auto plane = prepared("Working plane E");
    EXPECT_EQ(plane->GetGridValue().GetText(), "Working plane in the plane Z =  0.80 m");
    EXPECT_EQ(plane->GetQuantityValue().GetText(), "Horizontal illuminance, facing up (lx)");
    EXPECT_FALSE(plane->ShowsHeightLine());
    EXPECT_FALSE(plane->ShowsCornerBlock());
    EXPECT_TRUE(plane->ShowsSwitchingMode());
    EXPECT_EQ(plane->GetSwitchingModeName().GetText(), "*");
    // A slanted direction: the height line is shown.
    auto slanted = prepared("Slanted E");
    EXPECT_TRUE(slanted->ShowsHeightLine());
    EXPECT_EQ(slanted->GetHeightValue().GetText(), "0.00 m above the grid");
    // UGR: no unit, its height and no statistics at all.
    auto ugr = prepared("Office UGR");
    EXPECT_EQ(ugr->GetQuantityValue().GetText(), rig.texts->GetText(634));
    EXPECT_EQ(ugr->GetHeightValue().GetText(), "0.40 m above the grid");
    // Runs over every value of the enumeration, which counts from 0 up to kStatisticCount.
    for (int s = 0; s < CRepResultFig::kStatisticCount; ++s)
        EXPECT_FALSE(ugr->GetStatistic(static_cast<CRepResultFig::Statistic>(s)));
    // The statistics as the formatter prints them for the average.
    const CCalc& calc = *project->GetCalcs().FindByName("Working plane E");
    // The formatter is made from the average because the figure formats its values in the same
    // way; one made from another value could print a different number of decimals.
    const CValueFormatter formatter(calc.GetAverage());
    EXPECT_EQ(plane->GetStatisticValue(CRepResultFig::kAverage).GetText(),
              formatter.FormatAverage(calc.GetAverage()));
    EXPECT_EQ(plane->GetStatisticValue(CRepResultFig::kMinMax).GetText(),
              StringPrintf("%4.2f", calc.GetMinMaxUniformity()));

    // A calculation without valid results has no figure.
    project->GetCalcs().FindByName("Working plane Eh")->Invalidate(1);
    // Prepare does not fail on a calculation without valid results. It marks the figure as not
    // included, and that is the state a caller has to ask for.
    CRepResultFig& invalid =
        rig.Figure(project->GetCalcs().FindByName("Working plane Eh"), kFigureContentIso);
    invalid.Prepare();
    EXPECT_FALSE(invalid.IsIncluded());
}

// With A = (1, 2), B = (4, 6) and C = (-3, 5), the side AB is (3, 4) and AC is (-4, 3). Both are 5
// long and at right angles, since -12 + 12 = 0. The fourth corner comes to (4 - 3 - 1, 6 + 5 - 2)
// = (0, 9), which is the D of the first corner line.
TEST(RepResultFig, AnObliqueGridPrintsItsCornersInsteadOfThePlane) {
    // A 3-4-5 triangle's sides: AB and AC lie along no axis.
    std::unique_ptr<CProjData> project =
        ValueProject(3, 3, CVector3D(1, 2, 0), CVector3D(4, 6, 0), CVector3D(-3, 5, 0),
                     [](int i, int j) { return 10.0f + i + j; });
    Rig rig(*project);
    CRepResultFig& figure = rig.Figure(project->GetCalcs().GetAt(0), kFigureContentIso);
    figure.Prepare();
    EXPECT_TRUE(figure.ShowsCornerBlock());
    EXPECT_EQ(figure.GetGridValue().GetText(), "Plane");
    // D = B + C − A.
    EXPECT_EQ(figure.GetCornerLine(0).GetText(),
              "(-3.00,\t 5.00,\t 0.00)\tC-----D\t( 0.00,\t 9.00,\t 0.00)");
    // The three tabs skip the columns taken by the left corner's coordinates, so the bars fall
    // between the C and D above and the A and B below.
    EXPECT_EQ(figure.GetCornerLine(1).GetText(), "\t\t\t |       |");
    EXPECT_EQ(figure.GetCornerLine(2).GetText(),
              "( 1.00,\t 2.00,\t 0.00)\tA-----B\t( 4.00,\t 6.00,\t 0.00)");
    const CRepTabStopList& stops = figure.GetCornerLine(0).GetTabStops();
    // Asserted before the loop, which reads seven positions. They lie 110 apart except for the
    // step of 100 from 330 to 430, where the drawn edge of the grid ends.
    ASSERT_EQ(stops.count, 7);
    const int positions[] = {110, 220, 330, 430, 540, 650, 760};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(stops.stops[static_cast<size_t>(i)].position, positions[i]);

    // Laid out, the three lines stand one under the other from the page's
    // middle − 400 just above the bottom limit left by statistics and
    // legend, and the figure ends above them.
    CRepPage* page = rig.Report().NewPage();
    // The page is taken from the return value, as a layout may go on to another page than the one
    // handed in; the elements are looked up there.
    page = figure.Layout(&rig.dc, page);
    const CRepTextElement* c = FindText(*page, figure.GetCornerLine(0).GetText());
    const CRepTextElement* a = FindText(*page, figure.GetCornerLine(2).GetText());
    ASSERT_TRUE(c && a);
    EXPECT_EQ(c->GetRect().left, page->m_rightLimit / 2 - 400);
    // Two line heights between the first and the last line leave exactly the room of the middle
    // one, without a gap or an overlap.
    EXPECT_EQ(a->GetRect().top - c->GetRect().top, 2 * c->GetRect().Height());
    EXPECT_LE(figure.GetElement()->GetFigureRect().bottom, c->GetRect().top);
}

// A grid whose every point lies under an active shape has no minimum and
// maximum: they print as "-", never as the empty statistics' sentinels.
TEST(RepResultFig, AGridWithoutIncludedPointsPrintsNoExtremes) {
    // Four points at 0 and 1 along both axes. The rectangle added below reaches from -1 to 2 both
    // ways, so it covers all of them with a margin of 1.
    std::unique_ptr<CProjData> project =
        ValueProject(2, 2, CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(0, 1, 0),
                     [](int, int) { return 7.0f; });
    auto* shape = new CShape;
    shape->SetKind(ShapeKind::Rectangle);
    shape->SetOrigin(CVector2D(-1, -1));
    shape->SetWidth(3.0f);
    shape->SetLength(3.0f);
    shape->SetActive(1);
    project->GetGrids().GetAt(0)->GetShapes().Add(shape);
    CCalc* calc = project->GetCalcs().GetAt(0);
    // The statistics date from before the shape was added, so they are computed again. The
    // assertion that follows makes sure that the grid really has none left; otherwise the dashes
    // below would prove nothing.
    calc->ComputeStatistics();
    ASSERT_FALSE(calc->HasStatistics());
    Rig rig(*project);
    CRepResultFig& figureOf = rig.Figure(calc, kFigureContentIso);
    figureOf.Prepare();
    // Nor an average, nor a quotient: every figure is missing.
    for (const CRepResultFig::Statistic figure :
         {CRepResultFig::kAverage, CRepResultFig::kMinimum, CRepResultFig::kMaximum,
          CRepResultFig::kMinAvg, CRepResultFig::kMinMax})
        EXPECT_EQ(figureOf.GetStatisticValue(figure).GetText(), "-") << figure;
}

// A type factor of 1 leaves the project's factor as the only one, and its value is printed. Any
// other type factor means that one number would not hold for the whole project, so label and value
// change to fixed texts and value is null.
struct MaintenanceCase {
    const char* name;
    float typeFactor;  // both factor values of the type
    float maintenance; // the project's factor
    bool reciprocal;
    int label;
    const char* value; // null: RPT 143
};

// The reciprocal of 0.8 is 1 / 0.8 = 1.25, printed under label 135 instead of 134. With type
// factors of 0.9 the labels are 75 and 76, again by the reciprocal setting, while the value is the
// same text in both cases.
TEST(RepResultFig, MaintenancePair) {
    const MaintenanceCase cases[] = {
        {"factor", 1.0f, 0.8f, false, 134, "0.80"},
        {"reciprocal", 1.0f, 0.8f, true, 135, "1.25"},
        // A factor of 0 is never divided by.
        {"reciprocal_of_zero", 1.0f, 0.0f, true, 135, "-"},
        {"type_factors", 0.9f, 0.8f, false, 75, nullptr},
        {"type_factors_reciprocal", 0.9f, 0.8f, true, 76, nullptr},
    };
    for (const MaintenanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CProjData> project =
            ValueProject(2, 2, CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(0, 1, 0),
                         [](int, int) { return 1.0f; });
        auto* type = new CLumType(LambertianDataSet(1000.0f));
        type->SetFluxFactor1(c.typeFactor);
        type->SetFluxFactor2(c.typeFactor);
        project->GetLumTypes().Add(type);
        project->AddLum(new CLum(CVector3D(0.5, 0.5, 3.0), type), 0, 1.0f);
        project->GetProjOpt().maintenanceFactor = c.maintenance;
        // A new luminaire invalidates the results the test set.
        project->GetCalcs().GetAt(0)->MarkResultsValid();
        // Made only now, because its constructor generates the report from the project as it
        // stands and fixes the choice between factor and reciprocal.
        Rig rig(*project, c.reciprocal);
        CRepResultFig& figure = rig.Figure(project->GetCalcs().GetAt(0), kFigureContentIso);
        figure.Prepare();
        EXPECT_EQ(figure.GetMaintenanceLabel().GetText(), rig.texts->GetText(c.label));
        EXPECT_EQ(figure.GetMaintenanceValue().GetText(),
                  c.value ? std::string(c.value) : rig.texts->GetText(143));
    }
}

// --- statistics row and legend ----------------------------------------------

TEST(RepResultFig, StatisticsRowColumns) {
    // The row is divided into one column per shown statistic, two for the maintenance pair and one
    // more: 5 + 2 + 1 = 8 with all of them, and 0 + 2 + 1 = 3 with none.
    struct Case {
        const char* name;
        bool on;
        int columns;
    } cases[] = {{"all_five", true, 8}, {"none", false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CProjData> project =
            ValueProject(3, 3, CVector3D(0, 0, 0), CVector3D(2, 0, 0), CVector3D(0, 2, 0),
                         [](int i, int j) { return 100.0f + 10 * i + j; });
        CCalc* calc = project->GetCalcs().GetAt(0);
        ShowFigures(calc, c.on, c.on, c.on, c.on, c.on);
        Rig rig(*project);
        CRepResultFig& figure = rig.Figure(calc, kFigureContentIso);
        figure.Prepare();
        CRepPage* page = rig.Report().NewPage();
        const int width = page->m_rightLimit - page->m_leftLimit;
        // Remembered before Layout, since what is placed at the foot of the page takes its room
        // from the bottom limit. The maintenance value has to sit on the limit as it was at the
        // start.
        const int bottom = page->m_bottomLimit;
        page = figure.Layout(&rig.dc, page);
        // Whole-number division, as the positions below are exact. With limits 1900 apart, eight
        // columns are 237 wide, so the maintenance label starts 5 * 237 = 1185 from the left limit
        // and is 474 wide.
        const int w = width / c.columns;
        for (int s = 0; s < CRepResultFig::kStatisticCount; ++s) {
            const auto statistic = static_cast<CRepResultFig::Statistic>(s);
            const CRepTextElement* label =
                FindText(*page, figure.GetStatisticLabel(statistic).GetText());
            // A statistic that is switched off leaves no element behind, not even an empty one,
            // and the columns after it move up.
            if (!c.on) {
                EXPECT_EQ(label, nullptr) << s;
                continue;
            }
            ASSERT_NE(label, nullptr) << s;
            EXPECT_EQ(label->GetRect().left, page->m_leftLimit + s * w);
            EXPECT_EQ(label->GetRect().Width(), w);
        }
        // The maintenance pair follows the shown statistics, two columns
        // wide; its value sits on the bottom limit.
        const CRepTextElement* label = FindText(*page, figure.GetMaintenanceLabel().GetText());
        const CRepTextElement* value = FindText(*page, figure.GetMaintenanceValue().GetText());
        ASSERT_TRUE(label && value);
        EXPECT_EQ(label->GetRect().left, page->m_leftLimit + (c.on ? 5 : 0) * w);
        EXPECT_EQ(label->GetRect().Width(), 2 * w);
        EXPECT_EQ(value->GetRect().bottom, bottom);
        EXPECT_LT(figure.GetElement()->GetFigureRect().bottom, label->GetRect().top);
    }
}

TEST(RepResultFig, UgrFiguresHaveNoStatisticsAndFilledAreasNoLegend) {
    std::unique_ptr<CProjData> project = IndoorFixture();
    ASSERT_NE(project, nullptr);
    ResultsOnly(*project);
    CCalc& ugr = *project->GetCalcs().FindByName("Office UGR");
    // All five statistics are switched on, so their absence from the figures can only come from
    // the calculation being a UGR.
    ShowFigures(&ugr, true, true, true, true, true);
    ugr.GetReportForms().SetIncluded(1);
    ugr.GetReportForms().SetIsoContours(1);
    ugr.GetReportForms().SetFilledIsoContours(1);
    ugr.GetReportForms().SetMountainPlot(1);
    Rig rig(*project);
    // The figures are taken from the generated report rather than made by the test, so the legend
    // setting examined is the one the generator chose. The textual table is a CRepResultFig as
    // well and has to be filtered out, because this test leaves the fixture's setting for that
    // form as it is.
    std::vector<CRepComponent*> components;
    rig.Report().GetComponents(components);
    std::vector<CRepResultFig*> figures;
    for (CRepComponent* component : components)
        if (auto* chapter = dynamic_cast<CRepChapter*>(component))
            for (CRepParagraph* paragraph : chapter->GetParagraphs())
                if (auto* figure = dynamic_cast<CRepResultFig*>(paragraph);
                    figure && !dynamic_cast<CRepTextualTable*>(paragraph))
                    figures.push_back(figure);
    // Asserted, since the loop below indexes three figures. They come in the order iso contours,
    // filled areas, mountain plot.
    ASSERT_EQ(figures.size(), 3u);
    const struct {
        int content;
        bool legend;
    } expected[] = {{kFigureContentIso, true},
                    {kFigureContentFilledIso, false},
                    {kFigureContentMountain, false}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figures[i]->GetElement()->GetContent(), expected[i].content);
        EXPECT_EQ(figures[i]->GetLegend(), expected[i].legend);
        for (int s = 0; s < CRepResultFig::kStatisticCount; ++s)
            EXPECT_FALSE(figures[i]->GetStatistic(static_cast<CRepResultFig::Statistic>(s)));
    }
    // The UGR of the room, on the figure's right.
    const std::string line = "\t" + rig.texts->GetText(643) + " = ";
    // Without this flag the test would pass when no page has a UGR line, because the check of the
    // digits runs only on lines that were found.
    bool found = false;
    for (int n = 1; n <= rig.Report().GetPageCount(); ++n)
        for (const CRepPageElement* e : rig.Report().GetPage(n)->GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e);
                t && t->GetText().rfind(line, 0) == 0) {
                // A search from the end that may start only at position 0 is a test for a prefix.
                // What follows the prefix must be digits alone: the UGR prints as a whole number.
                found = true;
                EXPECT_TRUE(
                    std::regex_match(t->GetText().substr(line.size()), std::regex(R"(\d+)")))
                    << t->GetText();
            }
    EXPECT_TRUE(found);
}

// Seven luminaire types in the calculation's mode: one note instead of
// the legend; six: one entry each, in the order of the project's types.
TEST(RepResultFig, LegendEntriesOrSevenTypesNote) {
    // Six is the largest number of types with entries of their own and seven the first with the
    // note, so the two runs stand on either side of the limit.
    for (int types : {6, 7}) {
        SCOPED_TRACE(types);
        std::unique_ptr<CProjData> project =
            ValueProject(3, 3, CVector3D(0, 0, 0), CVector3D(4, 0, 0), CVector3D(0, 4, 0),
                         [](int i, int j) { return 50.0f + i * j; });
        for (int t = 0; t < types; ++t) {
            // Each type has its own flux and housing name. The name is the text its legend entry
            // is found by.
            CLumDat* data = LambertianDataSet(1000.0f + t);
            data->SetHousingName("Type " + std::to_string(t));
            auto* type = new CLumType(data);
            project->GetLumTypes().Add(type);
            project->AddLum(new CLum(CVector3D(0.5 * t, 1.0, 3.0), type), 0, 1.0f);
        }
        project->GetCalcs().GetAt(0)->MarkResultsValid();
        Rig rig(*project);
        CRepResultFig& figure = rig.Figure(project->GetCalcs().GetAt(0), kFigureContentIso);
        figure.SetLegend(true);
        figure.Prepare();
        CRepPage* page = rig.Report().NewPage();
        page = figure.Layout(&rig.dc, page);
        const CRepTextElement* note = FindText(*page, rig.texts->GetText(323));
        std::vector<const CRepTextElement*> entries;
        // Entries are collected by type number, so with six found entries[t] belongs to type t,
        // and the comparisons of positions below also check the order.
        for (int t = 0; t < types; ++t)
            if (const CRepTextElement* e = FindText(*page, "Type " + std::to_string(t)))
                entries.push_back(e);
        if (types == 7) {
            EXPECT_NE(note, nullptr);
            EXPECT_TRUE(entries.empty());
            continue;
        }
        EXPECT_EQ(note, nullptr);
        ASSERT_EQ(entries.size(), 6u);
        // Two columns of three, the second starting at 100 + R / 2 (after
        // its arrow), both starting on the same line.
        EXPECT_EQ(entries[0]->GetRect().top, entries[3]->GetRect().top);
        EXPECT_LT(entries[0]->GetRect().top, entries[1]->GetRect().top);
        EXPECT_GT(entries[3]->GetRect().left, page->m_rightLimit / 2 + 100);
        EXPECT_LE(entries[0]->GetRect().right, page->m_rightLimit / 2);
        // The figure ends above the legend.
        EXPECT_LT(figure.GetElement()->GetFigureRect().bottom, entries[0]->GetRect().top);
    }
}

// --- right-hand lines ---------------------------------------------------------

// A line's text and its tab stops: how many, and the last one's position
// and kind (set A ends at a decimal 520, B at a right 550, C has two
// stops, N ends at a left 440).
struct ObserverLine {
    std::string text;
    size_t stops;
    int lastPosition;
    int lastKind;
};

// Prepares a road luminance calculation with two lanes, lets the figure add its observer lines to
// a section and returns what the section puts on a new page. Neither Prepare nor Layout of the
// figure is called, so the page's texts are just these lines, in the order they were added.
std::vector<ObserverLine> RoadLines(int16_t lengthwise, int16_t method, bool ti, bool g,
                                    bool computed) {
    std::unique_ptr<CProjData> project =
        ValueProject(3, 3, CVector3D(0, 0, 0), CVector3D(30, 0, 0), CVector3D(0, 7, 0),
                     [](int i, int j) { return 1.0f + 0.1f * i + 0.05f * j; });
    CCalc* calc = project->GetCalcs().GetAt(0);
    CCalcDef def(calc->GetDefinition());
    def.SetKind(CalcKind::RoadLuminance);
    def.SetLanes(2);
    def.SetObserverMethod(method);
    calc->SetDefinition(def);
    // One observer in the middle of each lane: the grid is 7 wide, so the lanes are 3.5 wide with
    // their middles at 1.75 and 5.25. The positions are given even when the value is not computed,
    // since the lines print them in both cases.
    calc->SetObserverValue(0, computed ? 0.75f : kNotComputed, CVector3D(-60, 1.75, 1.5));
    calc->SetObserverValue(1, computed ? 0.5f : kNotComputed, CVector3D(-60, 5.25, 1.5));
    calc->SetThresholdIncrement(computed ? 8.4f : kNotComputed, CVector3D(-60, 1.75, 1.5));
    calc->SetGlareMark(computed ? 6.5f : kNotComputed, CVector3D(-60, 1.75, 1.5));
    // A copy again: the changed settings take effect only through SetQualityFig below.
    CCalcPresQualityFig q = calc->GetPresOpt().GetQualityFig();
    q.lengthwiseUniformity = lengthwise;
    q.thresholdIncrement = ti;
    q.glareMark = g;
    calc->GetPresOpt().SetQualityFig(q);
    Rig rig(*project);
    CRepResultFig& figure = rig.Figure(calc, kFigureContentIso);
    CRepTextSection section;
    figure.AddRoadObserverLines(&rig.dc, section);
    CRepPage* page = rig.Report().NewPage();
    section.PutOnPage(page);
    std::vector<ObserverLine> lines;
    for (const CRepPageElement* e : page->GetElements())
        if (auto* t = dynamic_cast<const CRepTextElement*>(e))
            lines.push_back({t->GetText(), t->GetTabStops().stops.size(),
                             t->GetTabStops().stops.back().position,
                             t->GetTabStops().stops.back().kind});
    return lines;
}

TEST(RepResultFig, RoadObserverLines) {
    const std::string p0 = "(\t-60.00,\t1.75,\t1.50)";
    const std::string p1 = "(\t-60.00,\t5.25,\t1.50)";
    // A lengthwise setting of 0 prints no uniformity line, 1 only the worst observer and 2 every
    // observer. Of 0.75 and 0.50 the lower is the worst, so its line carries the second position.
    // With the calculation's own observer there is just one, and the label stays "UL" without a
    // number even at 2. A G that is not computed gets five tabs before the equals sign, as many as
    // the lines with a position have, so that the signs stand in one column.
    struct Case {
        const char* name;
        int16_t lengthwise, method;
        bool ti, g, computed;
        std::vector<ObserverLine> expected;
    } cases[] = {
        {"worst_observer",
         1,
         kObserverPerLane,
         false,
         false,
         true,
         {{"UL\t" + p1 + "\t=\t0.50", 6, 520, kRepTabDecimal}}},
        {"all_observers",
         2,
         kObserverPerLane,
         false,
         false,
         true,
         {{"UL1\t" + p0 + "\t=\t0.75", 6, 520, kRepTabDecimal},
          {"UL2\t" + p1 + "\t=\t0.50", 6, 520, kRepTabDecimal}}},
        {"own_observer",
         2,
         kOwnObserver,
         false,
         false,
         true,
         {{"UL\t" + p0 + "\t=\t0.75", 6, 520, kRepTabDecimal}}},
        {"ti_and_g",
         0,
         kObserverPerLane,
         true,
         true,
         true,
         {{"TI\t" + p0 + "\t=\t8.4%", 7, 550, kRepTabRight},
          {"G\t=\t6.5", 2, 520, kRepTabDecimal}}},
        {"not_computed",
         2,
         kObserverPerLane,
         true,
         true,
         false,
         {{"UL1\t" + p0 + "\t=\tnot computed", 6, 440, kRepTabLeft},
          {"UL2\t" + p1 + "\t=\tnot computed", 6, 440, kRepTabLeft},
          {"TI\t" + p0 + "\t=\tnot computed", 6, 440, kRepTabLeft},
          {"G\t\t\t\t\t=\tnot computed", 6, 440, kRepTabLeft}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ObserverLine> lines =
            RoadLines(c.lengthwise, c.method, c.ti, c.g, c.computed);
        ASSERT_EQ(lines.size(), c.expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // The formatter's decimals follow the average: compare the
            // value's digits loosely, the rest exactly.
            EXPECT_EQ(lines[i].stops, c.expected[i].stops) << i;
            EXPECT_EQ(lines[i].lastPosition, c.expected[i].lastPosition) << i;
            EXPECT_EQ(lines[i].lastKind, c.expected[i].lastKind) << i;
            const std::string& want = c.expected[i].text;
            // The last equals sign with its tab separates the label and position, compared
            // exactly, from the value.
            const size_t eq = want.rfind("=\t");
            EXPECT_EQ(lines[i].text.substr(0, eq + 2), want.substr(0, eq + 2)) << i;
            const std::string got = Trimmed(lines[i].text.substr(eq + 2));
            // std::stod reads the leading number and stops at the percent sign of "8.4%". A value
            // printed with one decimal is off by up to 0.05, as when 0.75 prints as 0.8; the
            // tolerance of 0.051 lies just above that, to leave room for binary rounding.
            const std::string expectedValue = want.substr(eq + 2);
            if (expectedValue == "not computed")
                EXPECT_EQ(got, expectedValue);
            else
                EXPECT_NEAR(std::stod(got), std::stod(expectedValue), 0.051) << got;
        }
    }
}

// Goes through three states that build on one another: valid room results print the number,
// invalidated ones a fixed text, and a room that computes no UGR has no line at all. The last step
// leaves the results invalid, so it also shows that the room's setting comes before the missing
// results.
TEST(RepResultFig, UgrLineWithoutRoomResults) {
    std::unique_ptr<CProjData> project = IndoorFixture(false);
    ASSERT_NE(project, nullptr);
    CCalc* ugr = project->GetCalcs().FindByName("Office UGR");
    Rig rig(*project);
    const std::string head = "\t" + rig.texts->GetText(643) + " = ";
    // Each call uses a new figure, section and page, so that it shows the present state and the
    // first element can only come from this call. An empty page yields "(none)", which tells a
    // missing line from an empty one.
    auto line = [&]() {
        CRepResultFig& figure = rig.Figure(ugr, kFigureContentIso);
        CRepTextSection section;
        figure.AddUgrLine(&rig.dc, section);
        CRepPage* page = rig.Report().NewPage();
        section.PutOnPage(page);
        const auto& elements = page->GetElements();
        auto* t =
            elements.empty() ? nullptr : dynamic_cast<const CRepTextElement*>(elements.front());
        return t ? t->GetText() : std::string("(none)");
    };
    // Read before the results are invalidated below. The line rounds it to a whole number.
    const float computed = ugr->GetDefinition().GetSwiMod()->GetRoomResults()->GetUGR();
    EXPECT_EQ(line(), head + StringPrintf("%.0f", computed));
    ugr->GetDefinition().GetSwiMod()->InvalidateRoomResults();
    EXPECT_EQ(line(), head + rig.texts->GetText(644));
    project->GetRoom()->SetComputeUGR(0);
    EXPECT_EQ(line(), "(none)");
}

} // namespace
