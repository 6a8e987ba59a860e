// The overview chapter's figures: the luminaire legend in its variants, the
// room strip, the switching-mode line, the smallest printed scale, and the
// chapter printed as a PDF to be looked at.
#include <gtest/gtest.h>

#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "platform/report_mapping.h"
#include "platform/surface_dc.h"
#include "project/proj_opt.h"
#include "report/rep_generator.h"
#include "report/rep_proj_overview.h"
#include "report/tests/figure_scene.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;
using namespace orv::testing::figures;

// Passing the same number as first and last page limits the output to that page. -layout keeps the
// columns apart as printed, and the closing dash sends the text to standard output instead of a
// file.
std::string PageText(const std::string& pdf, int page) {
    return Poppler("pdftotext", "-layout -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " '" + pdf + "' -");
}

// A project with a 6 x 8 x 3 m room (working plane 0.8 m), the given types
// ("Type 1" ...) and modes; luminaire i of type i in mode 0 (and in mode 1
// for the even ones) when members is set.
struct OverviewRun {
    // Members are destroyed in reverse order, so the generator goes first, before the dc, project
    // and texts it was run with. Keep it declared below them.
    std::unique_ptr<CStringTable> texts = ReportTexts();
    std::unique_ptr<CProjData> project = FixtureProject();
    CImageDC dc{827, 1169, 100};
    std::unique_ptr<CRepGenerator> generator;
    double side = 8.0; // of the square the figure shows

    // Builds the project only. A test changes view settings, side or the shown mode afterwards and
    // then calls Generate, because the settings have to be in place when the chapter is laid out.
    OverviewRun(int types, int modes, bool members) {
        EXPECT_TRUE(texts->Load(ORV_TEXT_DIR, "OVI_UK.RPT"));
        CRepLayout& layout = project->GetRepLayout();
        layout.SetTitlePage(0);
        layout.SetTableOfContents(0);
        layout.SetTopViewFigure(1);
        CRoom room;
        room.SetWidth(6.0f);
        room.SetLength(8.0f);
        room.SetHeight(3.0f);
        room.SetWorkingPlaneHeight(0.8f);
        project->ChangeRoom(room);
        // The room is changed first because each mode is constructed with it, and the modes must
        // exist before the luminaires below are added to them by index.
        for (int m = 0; m < modes; ++m)
            project->GetSwiMods().Add(
                new CSwiMod(project->GetRoom(), "Mode " + std::to_string(m + 1), 1000.0f, 0));
        for (int t = 0; t < types; ++t) {
            auto* data = new CLumDat;
            data->Reset();
            data->SetHousingName("Type " + std::to_string(t + 1));
            auto* type = new CLumType(data);
            project->AddLumType(type);
            // Used by the project whether or not the modes show it.
            auto* lum = new CLum(CVector3D(1.0 + t * 0.5, 1.0, 2.8), type);
            // Without members the index is -1, so the luminaire belongs to the project but to none
            // of its modes. That is the setup for an empty legend.
            project->AddLum(lum, members ? 0 : -1, 1.0f);
            // t counts from 0, so the even ones are types 1, 3 and so on: with three types, mode 2
            // receives the luminaires of types 1 and 3 but not of type 2.
            if (members && modes > 1 && t % 2 == 0)
                project->AddLumToSwiMod(1, lum, 1.0f);
        }
    }
    CCalcPresSettings& View() { return project->GetProjOpt().view2D; }
    // Sets the mapping before anything is laid out, then runs the generator on the dc. The result
    // points into the report of the stored generator, so a second call invalidates it along with
    // all element pointers. It can be null, which the tests assert against.
    CRepProjOverview* Generate() {
        SetReportMapping(&dc);
        CRepSources sources = Sources(*project, *texts);
        // The letter follows the type's position in the project, not its place in the legend:
        // index 0 gives A, index 2 gives C even if the second type is not listed.
        sources.lumTypeCode = [this](const CLumType* type) {
            return static_cast<char>('A' + project->GetLumTypes().Find(type));
        };
        sources.figureScene = SquareScene(side, kDrawRoom);
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
        return FindParagraph<CRepProjOverview>(generator->GetReport());
    }
    // Collects the elements of all pages in page order, pages counting from 1. Needs a prior
    // Generate, since the generator is null until then.
    std::vector<const CRepPageElement*> Elements() const {
        std::vector<const CRepPageElement*> all;
        for (int n = 1; n <= generator->GetPageCount(); ++n)
            for (const CRepPageElement* e : generator->GetReport().GetPage(n)->GetElements())
                all.push_back(e);
        return all;
    }
    // Returns the first element whose whole text matches, or null. Partial matches do not count,
    // so a value such as " 6.00 m" has to be given with its leading space.
    const CRepTextElement* Find(const std::string& text) const {
        for (const CRepPageElement* e : Elements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == text)
                return t;
        return nullptr;
    }
    std::vector<const CRepAimArrow*> Arrows() const {
        std::vector<const CRepAimArrow*> arrows;
        for (const CRepPageElement* e : Elements())
            if (auto* a = dynamic_cast<const CRepAimArrow*>(e))
                arrows.push_back(a);
        return arrows;
    }
    // Measures the font currently selected in the dc, in the units of its current mapping, so it
    // is meaningful after Generate has set the mapping.
    int LineHeight() {
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }
};

TEST(RepProjOverview, LegendVariants) {
    // Seven types expect no entries because a note takes the legend's place; without members there
    // is no luminaire in the mode to list.
    struct Case {
        const char* name;
        int types;
        bool members, arrows, codes;
        int entries; // description lines printed
    } cases[] = {
        {"two, arrows", 2, true, true, true, 2}, {"two, no arrows", 2, true, false, true, 2},
        {"four", 4, true, true, true, 4},        {"seven", 7, true, true, true, 0},
        {"no members", 2, false, true, true, 0}, {"codes off", 2, true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverviewRun run(c.types, 1, c.members);
        run.View().aimingArrows = c.arrows;
        run.View().luminaireCodes = c.codes;
        run.View().luminaireLegend = 1;
        CRepProjOverview* overview = run.Generate();
        ASSERT_NE(overview, nullptr);
        ASSERT_TRUE(overview->IsIncluded());
        const CRepPage* page = overview->GetFirstPage();
        ASSERT_NE(page, nullptr);
        const int left = page->m_leftLimit, right = page->m_rightLimit;
        // The room strip's values row ends at the bottom of the free area.
        const CRepTextElement* width = run.Find(" 6.00 m");
        ASSERT_NE(width, nullptr);
        // All vertical positions below are counted upwards from this edge, with y growing down the
        // page.
        const int bottom = width->GetRect().bottom;
        const int lh = run.LineHeight();
        const CRect figure = overview->GetElement()->GetFigureRect();

        int printed = 0;
        for (int t = 0; t < c.types; ++t)
            printed += run.Find("Type " + std::to_string(t + 1)) != nullptr;
        EXPECT_EQ(printed, c.entries);
        // There is one arrow for each entry and none elsewhere in the report, so the count also
        // shows that switching arrows off removes them all.
        EXPECT_EQ(run.Arrows().size(), size_t(c.arrows ? c.entries : 0));
        // The note has its own position and the figure a different lower edge than with a legend,
        // so this case leaves the loop before the checks for entries.
        if (c.types == 7) {
            const CRepTextElement* note = run.Find(run.texts->GetText(323));
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->GetRect().left, left + 165);
            EXPECT_EQ(note->GetRect().top, bottom - 4 * lh);
            EXPECT_EQ(figure.bottom, bottom - 2 * lh - 100);
            continue;
        }
        // The legend takes six lines however many entries it has, even none. With a line height of
        // 40 and bottom at 2600, top is 2360 and the figure ends at 2260.
        const int top = bottom - 6 * lh;
        EXPECT_EQ(figure.bottom, top - 100);
        for (int t = 0; t < c.entries; ++t) {
            const std::string letter(1, char('A' + t));
            // With arrows the letter stands alone; without them it carries a colon, as in "A : ".
            // The exact match in Find tells the two forms apart.
            const CRepTextElement* code = run.Find(c.arrows ? letter : letter + " : ");
            const CRepTextElement* description = run.Find("Type " + std::to_string(t + 1));
            ASSERT_NE(description, nullptr);
            EXPECT_EQ(code != nullptr, c.codes) << letter;
            // The first three entries fill the left column and the fourth starts the right one.
            // With left 200 and right 2000, the columns start at 365 and 1100, and with arrows the
            // first description runs from 597 to 1000.
            const int x = t < 3 ? left + 165 : 100 + right / 2;
            const int codeRight = x + 82;
            EXPECT_EQ(description->GetRect().left, c.arrows ? codeRight + 150 : codeRight);
            EXPECT_EQ(description->GetRect().right, t < 3 ? right / 2 : right);
            // Entries 0 and 3 head their columns, so both must start at the same height.
            if (t == 0 || t == 3) {
                EXPECT_EQ(description->GetRect().top, top) << letter;
            }
            // With codes off there is nothing to measure, yet the description checked above keeps
            // its place: the code's width stays reserved.
            if (code) {
                EXPECT_EQ(code->GetRect().left, x);
            }
            if (c.arrows) {
                // Arrows are collected in element order, so the arrow at index t is taken as that
                // of entry t. It is 100 long and leaves 50 before the description, which starts
                // 150 after the code.
                const CRepAimArrow* arrow = run.Arrows()[size_t(t)];
                EXPECT_EQ(arrow->m_x2 - arrow->m_x1, 100);
                EXPECT_EQ(arrow->m_x1, codeRight);
            }
        }
    }
}

// Only the types the shown mode's luminaires use, in the order of the used
// types; the mode's name on the heading's line at the right margin.
TEST(RepProjOverview, SelectedModeFeedsTheLegendAndNamesItself) {
    // Shows the last mode each time. A single mode prints no name, while with two the second one
    // is named.
    for (int modes : {1, 2}) {
        OverviewRun run(3, modes, true);
        run.View().luminaireLegend = 1;
        CSwiMod* shown = run.project->GetSwiMods().GetAt(modes - 1);
        run.project->GetProjOpt().shownSwiMod = shown;
        CRepProjOverview* overview = run.Generate();
        ASSERT_NE(overview, nullptr);
        const CRepTextElement* line = run.Find(shown->GetName());
        EXPECT_EQ(line != nullptr, modes == 2);
        if (line) {
            EXPECT_EQ(line->GetRect().right, overview->GetFirstPage()->m_rightLimit);
            EXPECT_EQ(line->GetRect().top, overview->GetHeading().GetRect().top);
            // Mode 2 holds the luminaires of types 1 and 3.
            EXPECT_NE(run.Find("Type 1"), nullptr);
            // The luminaire of type 2 is only in the first mode, so its absence proves that the
            // legend follows the shown mode and not the whole project.
            EXPECT_EQ(run.Find("Type 2"), nullptr);
            const CRepTextElement* third = run.Find("Type 3");
            ASSERT_NE(third, nullptr);
            EXPECT_GT(third->GetRect().top, run.Find("Type 1")->GetRect().top);
        }
    }
}

TEST(RepProjOverview, RoomStripColumnsAndScaleFloor) {
    OverviewRun run(1, 1, true);
    run.View().luminaireLegend = 0;
    // The fitting scale of about 1:6 lies below this minimum, so 25 has to win.
    run.View().minReportScale = 25.0f;
    run.side = 1.0; // fits a page-wide figure at about 1:6
    CRepProjOverview* overview = run.Generate();
    ASSERT_NE(overview, nullptr);
    const int left = overview->GetFirstPage()->m_leftLimit;
    // x0 is the left edge of the label and x1 the right edge of the value, both offsets from the
    // left limit. The last column is twice as wide as the others.
    struct Column {
        const char* label;
        const char* value;
        int x0, x1;
    } columns[] = {{"Width", " 6.00 m", 0, 250},
                   {"Length", " 8.00 m", 250, 500},
                   {"Height", " 3.00 m", 500, 750},
                   {"Working plane", " 0.80 m", 750, 1250}};
    for (const Column& c : columns) {
        const CRepTextElement* label = run.Find(c.label);
        const CRepTextElement* value = run.Find(c.value);
        ASSERT_NE(label, nullptr) << c.label;
        ASSERT_NE(value, nullptr) << c.value;
        EXPECT_EQ(label->GetRect().left, left + c.x0) << c.label;
        EXPECT_EQ(value->GetRect().right, left + c.x1) << c.label;
        // The value row starts exactly where the label row ends, with no gap.
        EXPECT_EQ(label->GetRect().bottom, value->GetRect().top) << c.label;
    }
    EXPECT_EQ(overview->GetScaleValue().GetText(), "1:25");
    EXPECT_EQ(overview->GetElement()->GetScale(), 25.0f);
}

// The overview chapter of a project with a room and two types (3-D, top
// and front views) as a PDF read back with pdftotext; its pages as PNGs.
TEST(RepProjOverview, PrintsToPdf) {
    OverviewRun run(2, 1, true);
    CRepLayout& layout = run.project->GetRepLayout();
    // The constructor has already switched on the top view, so these two make three figures,
    // expected on one page each.
    layout.Set3DViewFigure(1);
    layout.SetFrontViewFigure(1);
    for (CCalcPresSettings* view :
         {&run.project->GetProjOpt().view2D, &run.project->GetProjOpt().view3D})
        view->luminaireLegend = 1;
    const std::string pdf = (OutputFolder() / "overview.pdf").string();
    CRepSources sources = Sources(*run.project, *run.texts);
    sources.lumTypeCode = [&run](const CLumType* type) {
        return static_cast<char>('A' + run.project->GetLumTypes().Find(type));
    };
    sources.figureScene = SquareScene(8.0, kDrawRoom);
    CRepGenerator generator(sources);
    // The page count is asserted because the loop below reads pages 1 to 3 by number and pairs
    // each with its heading.
    ASSERT_EQ(PrintToPdf(generator, pdf), 3);
    const char* headings[] = {"3-D view", "Top view", "Front view"};
    for (int n = 1; n <= 3; ++n) {
        const std::string text = PageText(pdf, n);
        // This searches within the page's text, so the values need no leading space here.
        for (const char* expected :
             {headings[n - 1], "Type 1", "Type 2", "Width", "6.00 m", "8.00 m", "3.00 m", "0.80 m"})
            EXPECT_NE(text.find(expected), std::string::npos) << n << ": " << expected << text;
        // A scale is expected on the top and front views but not on the 3-D page, which comes
        // first.
        EXPECT_EQ(text.find("1:") != std::string::npos, n > 1) << n << text;
        EXPECT_TRUE(PdfPageToPng(pdf, n, "overview_page" + std::to_string(n)));
    }
}

} // namespace
