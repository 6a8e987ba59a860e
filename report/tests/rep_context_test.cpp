// A report component laid out with nothing but its context, no report: a
// chapter holding the obstacles table of 150 obstacles, on pages the test
// hands out itself. The chapter takes its number, its fonts and its texts
// from the context, and the table runs onto the further pages it asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/string_printf.h"
#include "model/obstacle.h"
#include "platform/report_mapping.h"
#include "platform/surface_dc.h"
#include "report/rep_context.h"
#include "report/rep_obstacle_info.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// The numbers the report texts give the chapter and the table's headings.
constexpr int kTextObstacles = 652;
constexpr int kTextObstacleColumn = 650;
constexpr int kObstacleCount = 150;
// The number the test's numbering gives every chapter.
constexpr int kChapterNumber = 4;

std::string ObstacleName(int i) {
    return StringPrintf("Pillar %03d", i);
}

std::unique_ptr<CProjData> ManyObstacles() {
    auto project = FixtureProject();
    for (int i = 1; i <= kObstacleCount; ++i) {
        auto* obstacle = new CObstacle;
        obstacle->SetKind(ObstacleKind::Block);
        obstacle->SetName(ObstacleName(i));
        obstacle->GetPlacement() = CPlacement(CVector3D(i, 2.0, 0.0));
        project->AddObstacle(obstacle);
    }
    return project;
}

// A4 pages like the report's template page, without header or footer,
// numbered as they are handed out.
struct TestPages {
    TestPages() { frame.SetSize(2100, 2970); }
    CRepPage* Next() {
        pages.emplace_back(frame.Clone());
        pages.back()->m_pageNumber = static_cast<int>(pages.size());
        return pages.back().get();
    }
    CRepPage frame{nullptr, nullptr};
    std::vector<std::unique_ptr<CRepPage>> pages;
};

const CRepTextElement* FindText(const CRepPage& page, const std::string& text) {
    for (const CRepPageElement* e : page.GetElements())
        if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == text)
            return t;
    return nullptr;
}

TEST(RepContext, AChapterLaysOutOnTheContextsPagesWithoutAReport) {
    auto texts = ProgramReportTexts();
    auto project = ManyObstacles();
    CRepContext context(Sources(*project, *texts));
    CRepChapter chapter(context.Text(kTextObstacles), &context);
    auto* table = new CRepObstacleInfo(context.Text(kTextObstacles), &chapter, &context);
    chapter.AddParagraph(table, true);
    // Declared after the chapter: the pages go first, as a report's do.
    TestPages pages;
    context.SetNewPage([&pages] { return pages.Next(); });
    context.SetChapterNumbers([](const CRepComponent&) { return kChapterNumber; });

    chapter.Prepare();
    ASSERT_TRUE(chapter.IsIncluded());
    EXPECT_EQ(chapter.GetNumber(), kChapterNumber);

    CImageDC dc(827, 1169, 100);
    SetReportMapping(&dc);
    CRepPage* first = context.NewPage();
    const int top = first->m_curY;
    CRepPage* last = chapter.Layout(&dc, first);

    // 150 rows do not fit one page: the table asked the context for more,
    // and the chapter ends on the last of them.
    ASSERT_GE(pages.pages.size(), 2u);
    EXPECT_EQ(last, pages.pages.back().get());
    EXPECT_EQ(chapter.GetFirstPage(), first);

    // The chapter heading opens the first page in the context's 14 pt bold
    // font; the table's heading follows, numbered in the chapter.
    const CRepTextElement* heading = FindText(*first, "4. Obstacles");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetRect().top, top);
    EXPECT_EQ(heading->GetFont(), context.GetFont("Arial", 14.0f, 700));
    const CRepTextElement* tableHeading = FindText(*first, "4.1 Obstacles");
    ASSERT_NE(tableHeading, nullptr);
    EXPECT_GT(tableHeading->GetRect().top, heading->GetRect().bottom);

    // Every obstacle once, in order, over the pages, each page under the
    // table's column headings; nothing below a page's content limit.
    std::vector<std::string> names;
    for (const auto& page : pages.pages) {
        SCOPED_TRACE("page " + std::to_string(page->m_pageNumber));
        EXPECT_NE(FindText(*page, context.Text(kTextObstacleColumn)), nullptr);
        for (const CRepPageElement* e : page->GetElements()) {
            EXPECT_LE(e->GetRect().bottom, page->m_bottomLimit);
            if (auto* t = dynamic_cast<const CRepTextElement*>(e);
                t && t->GetText().rfind("Pillar ", 0) == 0)
                names.push_back(t->GetText());
        }
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= kObstacleCount; ++i)
        expected.push_back(ObstacleName(i));
    EXPECT_EQ(names, expected);

    // The pages drawn, to be looked at.
    for (const auto& page : pages.pages) {
        CImageDC sheet(827, 1169, 100);
        SetReportMapping(&sheet);
        page->Draw(&sheet);
        const std::string name = "context_chapter_page" + std::to_string(page->m_pageNumber);
        EXPECT_TRUE(sheet.SavePng((OutputFolder() / (name + ".png")).c_str()));
    }
}

// A text element across the page at y, `height` high.
CRepTextElement* TextAt(CRepContext& context, const std::string& text, int y, int height) {
    auto* element = new CRepTextElement(&context, text);
    element->SetRect(CRect(100, y, 2000, y + height));
    return element;
}

// What the context's next page does with the elements a page ends with:
// those kept with what follows (a heading, a heading and its rule) move
// on to the top of the next page, with the space the page had below
// them; what is followed by content, or is all a page holds, stays.
TEST(RepContext, ANewPageTakesTheHeadingsAPageEndsWith) {
    struct Case {
        const char* name;
        bool keptHeading;    // the heading added as kept with what follows
        bool contentBelow;   // a line placed below the heading
        bool aloneOnThePage; // nothing above the heading
        bool moves;
    };
    const Case cases[] = {
        {"heading_at_the_foot_moves", true, false, false, true},
        {"heading_with_its_content_stays", true, true, false, false},
        {"ordinary_line_at_the_foot_stays", false, false, false, false},
        {"heading_alone_on_its_page_stays", true, false, true, false},
    };
    auto texts = ProgramReportTexts();
    auto project = FixtureProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRepContext context(Sources(*project, *texts));
        TestPages pages;
        context.SetNewPage([&pages] { return pages.Next(); });
        CRepPage* first = context.NewPage();
        if (!c.aloneOnThePage)
            first->AddElementNoClone(TextAt(context, "above", 2000, 40));
        // The heading and the rule under it, kept with what follows.
        auto* heading = TextAt(context, "Heading", 2700, 40);
        auto* rule = new CRepLine(100, 2740, 2000, 2740);
        rule->SetRect(CRect(100, 2740, 2000, 2740));
        // The pages delete them.
        heading->m_pageOwned = rule->m_pageOwned = 1;
        if (c.keptHeading) {
            first->AddElementKeptWithNext(heading, false);
            first->AddElementKeptWithNext(rule, false);
        } else {
            first->AddElementNoClone(heading);
            first->AddElementNoClone(rule);
        }
        if (c.contentBelow)
            first->AddElementNoClone(TextAt(context, "content", 2760, 40));
        // 25 below the heading's rule, as a gap before a table.
        first->m_curY = 2765;
        CRepPage* next = context.NewPage();
        ASSERT_NE(next, first);
        // Where a fresh page's content starts.
        const int top = pages.frame.m_curY;
        if (!c.moves) {
            EXPECT_EQ(FindText(*first, "Heading"), heading);
            EXPECT_TRUE(next->GetElements().empty());
            EXPECT_EQ(next->m_curY, top);
            continue;
        }
        EXPECT_EQ(FindText(*first, "Heading"), nullptr);
        ASSERT_EQ(next->GetElements().size(), 2u);
        EXPECT_EQ(next->GetElements()[0], heading);
        EXPECT_EQ(next->GetElements()[1], rule);
        EXPECT_EQ(heading->GetRect(), CRect(100, top, 2000, top + 40));
        EXPECT_EQ(rule->m_y1, top + 40);
        EXPECT_EQ(rule->m_y2, top + 40);
        EXPECT_EQ(next->m_curY, top + 65);
        // Still the heading of what is to come: a page ending right below it
        // keeps it, there being nothing above it there.
        CRepPage* third = context.NewPage();
        EXPECT_TRUE(third->GetElements().empty());
        EXPECT_EQ(next->GetElements().size(), 2u);
    }
}

} // namespace
