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

} // namespace
