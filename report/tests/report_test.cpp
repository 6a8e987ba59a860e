// Report assembly and pagination variants on an A4 image: title page and
// contents switches, the summary chapter by edition, page numbers, empty
// reports, generating twice, long contents, chapter breaks near the bottom
// and the paragraph heading rule.
#include <gtest/gtest.h>

#include "platform/surface_dc.h"
#include "report/rep_calc_results.h"
#include "report/rep_general_summary.h"
#include "report/rep_header_footer.h"
#include "report/rep_installation_legend.h"
#include "report/rep_lum_pos.h"
#include "report/rep_lum_types.h"
#include "report/rep_main_road.h"
#include "report/rep_obs_info.h"
#include "report/rep_obstacle_info.h"
#include "report/rep_room_summary.h"
#include "report/rep_title_page.h"
#include "report/rep_toc.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// Leaves the page `remaining` units above its bottom limit, with an
// element on it, and optionally a font selected in the DC (as a table
// leaves its cell font).
class CFillParagraph : public CRepParagraph {
public:
    // The font pointer is only borrowed and may be null, in which case Layout leaves the DC's font
    // as the base layout left it. The remaining space is in the DC's mapped units, not pixels.
    CFillParagraph(CRepChapter* chapter, CRepContext* context, int remaining, CFont* leaveSelected)
        : CRepParagraph("fill", chapter, context), m_remaining(remaining),
          m_leaveSelected(leaveSelected) {}
    // Included unconditionally, so the chapter holding it counts as having content and gets laid
    // out.
    void Prepare() override { m_included = 1; }
    // Runs the base layout first, because that may place a heading or return another page. The
    // position is then overwritten, so whatever was laid out before has no influence on the space
    // the next component finds.
    CRepPage* Layout(CDC* dc, CRepPage* page) override {
        page = CRepParagraph::Layout(dc, page);
        auto* mark = new CRepTextElement(m_context, "filled");
        mark->SetRect(CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_curY));
        page->AddElementNoClone(mark);
        // Measured from the bottom limit rather than from the current y, which makes the space
        // left exact whatever the header takes. With 101 remaining, the next component starts 101
        // units above the limit.
        page->m_curY = page->m_bottomLimit - m_remaining;
        // Done last, and the earlier font is not restored, so the next paragraph's layout begins
        // with this font still in the DC.
        if (m_leaveSelected)
            dc->SelectObject(m_leaveSelected);
        return page;
    }

private:
    int m_remaining;
    CFont* m_leaveSelected;
};

// One report on an A4 image with everything it depends on. The order of the members matters:
// sources takes the addresses of project and texts and so must follow them, and the generator
// comes last so that it is destroyed before the texts, project and DC it works with.
struct ReportRun {
    std::unique_ptr<CStringTable> texts = ReportTexts();
    std::unique_ptr<CProjData> project = FixtureProject();
    // A4 is 8.27 by 11.69 inches, which gives 827 by 1169 pixels at 100 dpi.
    CImageDC dc{827, 1169, 100};
    // Holds pointers to the project and texts, not copies. A test can therefore still change the
    // project's layout settings after this line and before Generate.
    CRepSources sources = Sources(*project, *texts);
    std::unique_ptr<CRepGenerator> generator;
    // The mapping has to be in place before anything is laid out, since positions and text heights
    // are measured in its units.
    ReportRun() { SetReportMapping(&dc); }
    // Builds a new generator from the sources as they stand now, so settings must be changed
    // before the call. The returned reference belongs to that generator and ends with the next
    // call or with the run.
    CReport& Generate() {
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
        return generator->GetReport();
    }
    // Height of one text line, external leading included, in the DC's mapped units. Generate must
    // have run, because the font comes from the report's context. The font stays selected in the
    // DC afterwards.
    int LineHeight(float points) {
        dc.SelectObject(generator->GetReport().GetContext().GetFont("Arial", points, 0));
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        return tm.tmHeight + tm.tmExternalLeading;
    }
};

TEST(Report, TitlePageAndContentsSwitches) {
    const struct {
        const char* name;
        bool titlePage, contents, emptyTexts;
        bool firstIsTitle; // page 1 prints without header and footer
        // Also the expected page count, because five lines fit on the chapter's single page. With
        // both switches on, the title page is 1, the contents 2 and the chapter 3.
        int chapterPage;   // page of chapter 1's heading
    } cases[] = {
        {"both on", true, true, false, true, 3},
        {"title page off, contents on", false, true, false, false, 2},
        {"title page on, contents off", true, false, false, true, 2},
        {"both off", false, false, false, false, 1},
        // Without report texts the titles of title page and contents are
        // both empty: the contents page keeps its header and footer.
        {"contents only, no texts", false, true, true, false, 2},
        {"title page only, no texts", true, false, true, true, 2},
    };
    for (const auto& c : cases) {
        ReportRun run;
        CStringTable empty;
        if (c.emptyTexts)
            run.sources.reportTexts = &empty;
        run.project->GetRepLayout().SetTitlePage(c.titlePage);
        run.project->GetRepLayout().SetTableOfContents(c.contents);
        // Set before Generate, which hands the report to this function so that the chapter is
        // appended behind the report's own components.
        run.sources.extraChapters = [](CReport& report) {
            report.AppendComponent(LinesChapter(report, "Lighting", {{"Hall", 5}}));
        };
        CReport& report = run.Generate();
        std::vector<CRepComponent*> components;
        report.GetComponents(components);
        EXPECT_EQ(report.IsTitlePage(report.GetPage(1)), c.firstIsTitle) << c.name;
        if (c.contents) {
            // The contents come directly after the title page when there is one, and first
            // otherwise.
            EXPECT_EQ(components[c.titlePage ? 1 : 0], report.GetToc()) << c.name;
        }
        // The extra chapter is the last component, whatever the switches put in front of it.
        auto* chapter = dynamic_cast<CRepChapter*>(components.back());
        ASSERT_NE(chapter, nullptr);
        EXPECT_EQ(chapter->GetNumber(), 1) << c.name;
        EXPECT_EQ(chapter->GetFirstPage()->m_pageNumber, c.chapterPage) << c.name;
        EXPECT_EQ(report.GetPageCount(), c.chapterPage) << c.name;
        for (int n = 2; n <= report.GetPageCount(); ++n)
            EXPECT_FALSE(report.IsTitlePage(report.GetPage(n))) << c.name;
    }
}

// The summary chapter's paragraphs by the edition's summary kind: the
// room or the general summary, observers, obstacles and the calculation
// results; the road summary, the legend and positions of the other
// luminaires (positions without a heading) and the results under their own
// title; none for an unknown kind.
TEST(Report, SummaryChapterByEdition) {
    auto texts = ReportTexts();
    auto project = FixtureProject();
    // The fixture leaves the contents on, so with the title page off they are component 0 and the
    // summary chapter is component 1.
    project->GetRepLayout().SetTitlePage(0);
    project->GetRepLayout().SetSummary(1);
    // Names a paragraph by its dynamic type. Results also carry their title, since the road
    // edition uses the same class under another one.
    auto kindOf = [](const CRepParagraph* p) -> std::string {
        if (dynamic_cast<const CRepRoomSummary*>(p))
            return "room";
        if (dynamic_cast<const CRepGeneralSummary*>(p))
            return "general";
        if (dynamic_cast<const CRepObsInfo*>(p))
            return "observers";
        if (dynamic_cast<const CRepObstacleInfo*>(p))
            return "obstacles";
        if (dynamic_cast<const CRepLumTypes*>(p))
            return "types";
        if (dynamic_cast<const CRepCalcResults*>(p))
            return "results " + p->GetTitle();
        if (dynamic_cast<const CRepMainRoad*>(p))
            return "road";
        if (dynamic_cast<const CRepInstallationDataLegend*>(p))
            return "legend";
        if (dynamic_cast<const CRepLumPos*>(p))
            return "positions";
        return "other";
    };
    // Expected paragraphs in order. The result titles are read from the same table the report
    // uses, so the comparison does not depend on their wording.
    const struct {
        SummaryKind kind;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {SummaryKind::Room,
         {"room", "observers", "obstacles", "types", "results " + texts->GetText(32)}},
        {SummaryKind::General,
         {"general", "observers", "obstacles", "types", "results " + texts->GetText(32)}},
        {SummaryKind::Road,
         {"road", "legend", "positions (no heading)", "results " + texts->GetText(332)}},
        {static_cast<SummaryKind>(3), {}},
    };
    for (const auto& c : cases) {
        CRepSources sources = Sources(*project, *texts);
        sources.summaryKind = c.kind;
        CReport report(sources);
        // Build alone assembles the components; no DC, layout or pages are needed to check which
        // paragraphs a chapter holds.
        report.Build();
        std::vector<CRepComponent*> components;
        report.GetComponents(components);
        ASSERT_GE(components.size(), 2u);
        // The chapter must exist for the unknown kind too; there its paragraph list is expected to
        // be empty.
        auto* summary = dynamic_cast<CRepChapter*>(components[1]);
        ASSERT_NE(summary, nullptr);
        std::vector<std::string> paragraphs;
        // The suffix makes a missing heading part of the comparison, so a paragraph of the right
        // type with the wrong heading switch fails as well.
        for (const CRepParagraph* p : summary->GetParagraphs())
            paragraphs.push_back(kindOf(p) + (p->GetShowHeading() ? "" : " (no heading)"));
        EXPECT_EQ(paragraphs, c.paragraphs) << static_cast<int>(c.kind);
    }
}

TEST(Report, PageNumbersOffLeaveTheLabelAndNumberOut) {
    for (const bool numbers : {true, false}) {
        ReportRun run;
        run.project->GetRepLayout().SetShowPageNumber(numbers);
        run.sources.extraChapters = [](CReport& report) {
            report.AppendComponent(LinesChapter(report, "Lighting", {{"Hall", 5}}));
        };
        CReport& report = run.Generate();
        CRepPage* page = report.GetTemplatePage();
        CRepFooter* footer = run.generator->GetPageLayout().GetFooter();
        // Header five texts, footer two or four.
        EXPECT_EQ(page->GetElements().size(), numbers ? 9u : 7u);
        // The support text's height serves as the footer's line height in the expected limits
        // below.
        const int e = footer->m_support.GetRect().Height();
        if (!numbers) {
            EXPECT_EQ(footer->m_ruleFrom.y, footer->m_support.GetRect().top - 5);
            // From the page's lower edge upwards: 50 units of margin, two line heights, then 5
            // more up to the rule. For example, a height of 2970 and a line height of 40 would
            // give 2970 - 50 - 80 - 5 = 2835.
            EXPECT_EQ(page->m_bottomLimit, page->m_height - 50 - 2 * e - 5);
        }
    }
}

// The chapter's one paragraph is switched off by its last field, so the chapter has nothing to lay
// out, and title page and contents are off as well.
TEST(Report, EmptyReportHasNoPagesAndPrintsNothing) {
    ReportRun run;
    run.project->GetRepLayout().SetTitlePage(0);
    run.project->GetRepLayout().SetTableOfContents(0);
    run.sources.extraChapters = [](CReport& report) {
        report.AppendComponent(LinesChapter(report, "Nothing", {{"left out", 3, true, false}}));
    };
    CReport& report = run.Generate();
    EXPECT_EQ(run.generator->GetPageCount(), 0);
    // Page numbers outside the report must be accepted and draw nothing. The -1 becomes 65535 in
    // the cast to uint16_t.
    for (int n : {0, 1, -1})
        run.generator->PrintPage(&run.dc, static_cast<uint16_t>(n));
    for (int y = 0; y < 1169; y += 3)
        for (int x = 0; x < 827; x += 3)
            ASSERT_EQ(run.dc.GetPixel(x, y), RGB(255, 255, 255));
    EXPECT_EQ(report.GetPage(1), nullptr);
}

// Guards against state left from the first pass, such as components, contents lines or pages being
// appended a second time instead of replaced.
TEST(Report, GeneratingTwiceGivesTheSameReport) {
    ReportRun run;
    run.sources.extraChapters = [](CReport& report) {
        report.AppendComponent(LinesChapter(report, "Lighting", {{"Hall", 70}, {"Quay", 20}}));
    };
    CReport& report = run.Generate();
    const int pages = report.GetPageCount();
    std::vector<CRepComponent*> first;
    report.GetComponents(first);
    // Counted now, because the second pass works on the same report object and its contents.
    const int tocLines = static_cast<int>(report.GetToc()->GetEntries().size());
    // Called on the generator itself; run.Generate would create a new one and prove nothing about
    // repeating.
    run.generator->Generate(&run.dc);
    std::vector<CRepComponent*> second;
    report.GetComponents(second);
    EXPECT_EQ(report.GetPageCount(), pages);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(static_cast<int>(report.GetToc()->GetEntries().size()), tocLines);
    EXPECT_EQ(run.generator->GetPageLayout().GetFooter()->m_totalPages, pages);
}

// Thirty chapters with two headed paragraphs each give 30 * (1 + 2) = 90 contents lines, too many
// for one page. With the title page off, the contents start on page 1.
TEST(Report, LongContentsContinueWithoutTheTitle) {
    ReportRun run;
    run.project->GetRepLayout().SetTitlePage(0);
    run.sources.extraChapters = [](CReport& report) {
        for (int i = 1; i <= 30; ++i)
            report.AppendComponent(
                LinesChapter(report, StringPrintf("Chapter %d", i), {{"First", 1}, {"Second", 1}}));
    };
    CReport& report = run.Generate();
    const auto& entries = report.GetToc()->GetEntries();
    ASSERT_EQ(entries.size(), 90u);
    CRepPage* first = report.GetPage(1);
    CRepPage* second = report.GetPage(2);
    // Every line is on page 1 or 2; page 2 starts 100 below its current y.
    int onSecond = 0;
    // The first entry in the page's element order, taken as the topmost line of the continued
    // contents.
    const CRepTocEntry* firstOnSecond = nullptr;
    for (const CRepPageElement* e : second->GetElements())
        if (auto* entry = dynamic_cast<const CRepTocEntry*>(e)) {
            firstOnSecond = firstOnSecond ? firstOnSecond : entry;
            ++onSecond;
        }
    ASSERT_NE(firstOnSecond, nullptr);
    // The template page's current y is where the body starts, so the expected gap is measured from
    // there rather than from a fixed position.
    EXPECT_EQ(firstOnSecond->GetRect().top, report.GetTemplatePage()->m_curY + 100);
    EXPECT_GT(onSecond, 0);
    // The title is a copy on page 1 only.
    auto titles = [&](CRepPage* page) {
        // Adds one for each text element that reads exactly like the fixture's contents title, so
        // a second copy on the same page would show as 2.
        int n = 0;
        for (const CRepPageElement* e : page->GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e))
                n += t->GetText() == "Contents";
        return n;
    };
    EXPECT_EQ(titles(first), 1);
    EXPECT_EQ(titles(second), 0);
    // Chapter 1 begins after the contents.
    EXPECT_GE(entries.front()->m_pageNumber, 3);
}

// The limit is strict: a chapter that does not ask for a new page still moves on with 100 units or
// less below the current position, and stays with 101.
TEST(Report, AChapterNearTheBottomStartsANewPage) {
    const struct {
        int remaining;
        bool newPage;
    } cases[] = {{100, true}, {101, false}, {40, true}};
    for (const auto& c : cases) {
        ReportRun run;
        run.project->GetRepLayout().SetTitlePage(0);
        run.project->GetRepLayout().SetTableOfContents(0);
        // Copied into a local so that the lambda can capture it by value.
        const int remaining = c.remaining;
        run.sources.extraChapters = [remaining](CReport& report) {
            auto* first = new CRepChapter("First", &report.GetContext());
            first->AddParagraph(new CFillParagraph(first, &report.GetContext(), remaining, nullptr),
                                false);
            report.AppendComponent(first);
            CRepChapter* second = LinesChapter(report, "Second", {{"Body", 1, false}});
            // Without this the chapter's own page break could hide the rule under test; now the
            // space left decides.
            second->m_newPage = 0;
            report.AppendComponent(second);
        };
        CReport& report = run.Generate();
        std::vector<CRepComponent*> components;
        report.GetComponents(components);
        EXPECT_EQ(components.back()->GetFirstPage()->m_pageNumber, c.newPage ? 2 : 1)
            << c.remaining;
    }
}

// A paragraph heading needs more than two text lines and 10 mm below it,
// in the font the DC holds: a cell font left selected counts.
TEST(Report, AParagraphHeadingMovesOnWithTwoLinesAndTenMillimetresLeft) {
    // A run made just to measure fonts. It has to generate first, since LineHeight takes its fonts
    // from the generated report.
    ReportRun probe;
    probe.Generate();
    const int h10 = probe.LineHeight(10.0f);
    const int h20 = probe.LineHeight(20.0f);
    // The third case relies on this: its space is enough at the small height and too little at the
    // large one.
    ASSERT_GT(h20, h10);
    const struct {
        const char* name;
        // Staying needs more than 2h + 100. If h were 42, 185 units would stay and 184 would move
        // on; with a 20 pt height of 84 the need rises above 268, so 185 moves on too.
        int space; // from current y + 50 to the bottom limit
        bool bigFontLeft;
        bool newPage;
    } cases[] = {
        {"just enough in 10 pt", 2 * h10 + 101, false, false},
        {"exactly 2h + 100", 2 * h10 + 100, false, true},
        {"enough for 10 pt, not for the cell font", 2 * h10 + 101, true, true},
    };
    for (const auto& c : cases) {
        ReportRun run;
        run.project->GetRepLayout().SetTitlePage(0);
        run.project->GetRepLayout().SetTableOfContents(0);
        const int space = c.space;
        const bool big = c.bigFontLeft;
        // Filled in by the lambda during Generate and handed to the chapter, so it is read while
        // the run is alive and not deleted here.
        CRepParagraph* heading = nullptr;
        // Captures heading by reference to pass the paragraph out; the case's values are copied.
        run.sources.extraChapters = [&, space, big](CReport& report) {
            auto* chapter = new CRepChapter("Lighting", &report.GetContext());
            CFont* font = big ? report.GetContext().GetFont("Arial", 20.0f, 0) : nullptr;
            // The extra 50 makes up for the distance between the current y and the point from
            // which the case's space is counted.
            chapter->AddParagraph(
                new CFillParagraph(chapter, &report.GetContext(), space + 50, font), false);
            // Zero lines, so the heading alone decides the page: Layout takes the first page from
            // what the base layout returns and adds no text after it.
            heading = new CLinesParagraph("Heading", chapter, &report.GetContext(), 0);
            chapter->AddParagraph(heading, true);
            report.AppendComponent(chapter);
        };
        run.Generate();
        ASSERT_NE(heading, nullptr);
        // Page 1 holds the filler, so 2 means the heading moved on.
        EXPECT_EQ(heading->GetFirstPage()->m_pageNumber, c.newPage ? 2 : 1) << c.name;
    }
}

// Numbers count just what is shown. The first chapter has no included paragraph and uses up no
// number, so the second becomes 1, and B is skipped between A and C.
TEST(Report, ParagraphsWithoutHeadingTakeNoNumber) {
    ReportRun run;
    run.project->GetRepLayout().SetTitlePage(0);
    run.sources.extraChapters = [](CReport& report) {
        report.AppendComponent(LinesChapter(report, "Left out", {{"none", 2, true, false}}));
        report.AppendComponent(
            LinesChapter(report, "Lighting", {{"A", 2}, {"B", 2, false}, {"C", 2}}));
    };
    CReport& report = run.Generate();
    std::vector<CRepComponent*> components;
    report.GetComponents(components);
    auto* chapter = dynamic_cast<CRepChapter*>(components.back());
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->GetNumber(), 1);
    EXPECT_EQ(chapter->GetHeading().GetText(), "1. Lighting");
    const auto& p = chapter->GetParagraphs();
    EXPECT_EQ(p[0]->GetNumber(), 1);
    // Zero marks a paragraph without a number; C then takes 2, not 3.
    EXPECT_EQ(p[1]->GetNumber(), 0);
    EXPECT_EQ(p[1]->GetTocEntry(), nullptr);
    EXPECT_EQ(p[2]->GetNumber(), 2);
    EXPECT_EQ(p[2]->GetHeading().GetText(), "1.2 C");
    // One line for the chapter plus A and C.
    EXPECT_EQ(report.GetToc()->GetEntries().size(), 3u);
}

} // namespace

namespace {

// The path is added when the switch is on and follows the space after the version; that space
// stays when no path is printed.
TEST(Report, FooterLineStatusTextsAndLongTexts) {
    const struct {
        bool showFileName;
        const char* path;
        const char* line;
    } cases[] = {
        {false, "/p/hall.orv", "Orvalite Indoor 1.0 "},
        {true, "/p/hall.orv", "Orvalite Indoor 1.0 /p/hall.orv"},
        {true, "", "Orvalite Indoor 1.0 "},
    };
    for (const auto& c : cases) {
        ReportRun run;
        run.project->GetRepLayout().SetShowFileName(c.showFileName);
        run.sources.pathName = c.path;
        std::vector<std::pair<int, std::string>> shown;
        // Records each status call in order, so the first and the last ones can be checked after
        // Generate.
        run.sources.status = [&](int pane, const std::string& text) {
            shown.emplace_back(pane, text);
        };
        run.Generate();
        CRepFooter* footer = run.generator->GetPageLayout().GetFooter();
        EXPECT_EQ(footer->m_information.GetText(), c.line);
        // Follows the switch and not the path: it is 1 in the third case, although the path there
        // is empty.
        EXPECT_EQ(footer->m_fileName, c.showFileName ? 1 : 0);
        // Pane 1 first; all three panes cleared at the end.
        ASSERT_GE(shown.size(), 4u);
        // The size check above, one first text plus three clearing calls, also keeps the step back
        // of three from the end within the vector.
        EXPECT_EQ(shown.front().first, 1);
        const std::vector<std::pair<int, std::string>> cleared(shown.end() - 3, shown.end());
        EXPECT_EQ(cleared, (std::vector<std::pair<int, std::string>>{{0, ""}, {1, ""}, {2, ""}}));
    }
    // Texts of any length: no fixed buffer.
    ReportRun run;
    // Generated for its context, which the element needs.
    CReport& report = run.Generate();
    CRepTextElement e(&report.GetContext(), "");
    const std::string remarks(3000, 'r');
    e.Format("%s: %s", "Remarks", remarks.c_str());
    // "Remarks" and ": " are 7 + 2 = 9 characters in front of the 3000, so 3009 means nothing was
    // cut off.
    EXPECT_EQ(e.GetText().size(), 3000u + 9u);
}

} // namespace
