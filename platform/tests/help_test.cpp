// The guide's context map and keyword index as read from a folder: which
// lines count and which are skipped (pages outside the folder among them),
// and opening a context number the map lacks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/place_beside.h"
#include "platform/help.h"
#include "platform/help_window.h"

namespace {

namespace fs = std::filesystem;

class GuideFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_folder =
            fs::temp_directory_path() / ("orv_help_" + std::to_string(::getpid()) + "_" + name);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        CloseHelpWindow();
        SetHelpFolderFinder(nullptr);
        fs::remove_all(m_folder);
    }
    void Write(const char* name, const std::string& text) {
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }
    fs::path m_folder;
};

struct MapLine {
    const char* name;
    const char* line;
    // The context the line maps and its target; 0 when it is skipped.
    DWORD context;
    const char* target;
};

const MapLine kMapLines[] = {
    {"page", "98579 contents.html", 98579, "contents.html"},
    {"page_and_anchor", "26003 luminaires.html#luminaire", 26003, "luminaires.html#luminaire"},
    {"tab_and_crlf", "8008\troom.html\r", 8008, "room.html"},
    {"spaces_around", "  2001   calc.html#dialog  ", 2001, "calc.html#dialog"},
    {"parent_folder", "1 ../secret.html", 0, nullptr},
    {"sub_folder", "2 sub/page.html", 0, nullptr},
    {"absolute_path", "3 /etc/page.html", 0, nullptr},
    {"not_html", "4 page.txt", 0, nullptr},
    {"url", "5 http://example.org/a.html", 0, nullptr},
    {"odd_anchor", "6 page.html#a b", 0, nullptr},
    {"empty_anchor", "7 page.html#", 0, nullptr},
    {"no_page", "8", 0, nullptr},
    {"number_with_letters", "9x page.html", 0, nullptr},
    {"negative_number", "-9 page.html", 0, nullptr},
    {"number_too_large", "99999999999 page.html", 0, nullptr},
    {"zero", "0 page.html", 0, nullptr},
};

class ContextMapLine : public GuideFolder, public ::testing::WithParamInterface<MapLine> {};

TEST_P(ContextMapLine, IsReadOrSkipped) {
    const MapLine& c = GetParam();
    Write(kHelpContextMap, std::string("# a comment\n\n") + c.line + "\n");
    const CHelpGuide guide = CHelpGuide::Load(m_folder);
    if (c.context) {
        EXPECT_EQ(guide.TargetOfContext(c.context), c.target);
        EXPECT_EQ(guide.SkippedLines(), 0);
    } else {
        EXPECT_TRUE(guide.ContextMap().empty());
        EXPECT_EQ(guide.SkippedLines(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Help, ContextMapLine, ::testing::ValuesIn(kMapLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideFolder, KeywordsNeedATabAndAPageOfTheFolder) {
    Write(kHelpKeywordFile, "# keywords\n"
                            "zoom\tviews.html#zoom\n"
                            "Arrangements\tarrangements.html\r\n"
                            "no tab views.html\n"
                            "outside\t../views.html\n"
                            "\tviews.html\n"
                            "arc\tobjects.html#drawings\n");
    const CHelpGuide guide = CHelpGuide::Load(m_folder);
    EXPECT_EQ(guide.SkippedLines(), 3);
    ASSERT_EQ(guide.Keywords().size(), 3u);
    // Sorted without regard to case.
    EXPECT_EQ(guide.Keywords()[0].keyword, "arc");
    EXPECT_EQ(guide.Keywords()[1].keyword, "Arrangements");
    EXPECT_EQ(guide.Keywords()[1].target, "arrangements.html");
    EXPECT_EQ(guide.Keywords()[2].keyword, "zoom");
    EXPECT_EQ(guide.MatchKeywords("AR").size(), 2u);
    EXPECT_EQ(guide.MatchKeywords(" arr ").size(), 1u);
    EXPECT_EQ(guide.MatchKeywords("").size(), 3u);
}

TEST_F(GuideFolder, AFolderWithoutItsContentsPageIsNoGuide) {
    SetHelpFolderFinder([this] { return m_folder; });
    Write(kHelpContextMap, "100 a.html\n");
    Write("a.html", "<html><head><title>A</title></head><body>A</body></html>");
    EXPECT_FALSE(HelpAvailable());
    EXPECT_FALSE(ShowHelpContext(100));
    EXPECT_FALSE(ShowHelpSearch(""));
    EXPECT_FALSE(CurrentHelpWindowState().visible);
}

TEST_F(GuideFolder, AContextTheMapLacksOrWhosePageIsMissingOpensTheContents) {
    SetHelpFolderFinder([this] { return m_folder; });
    Write(kHelpContentsPage,
          "<html><head><title>Contents</title></head><body>"
          "<h2>First &amp; only</h2>\n<ul><li><a href=\"a.html\">Page\n A</a></li>"
          "<li><a href=\"../b.html\">Outside</a></li></ul>"
          "<h2><a name=\"end\"></a>The <b>end</b></h2></body></html>");
    Write("a.html", "<html><head><title>Page A</title></head><body>"
                    "<h2><a name=\"part\"></a>Part</h2></body></html>");
    Write(kHelpContextMap, "100 a.html#part\n200 gone.html\n");
    ASSERT_TRUE(HelpAvailable());
    // The contents: its headings, the pages under them, no page outside.
    const CHelpGuide guide = CHelpGuide::Load(m_folder);
    ASSERT_EQ(guide.Contents().size(), 3u);
    EXPECT_EQ(guide.Contents()[0].title, "First & only");
    EXPECT_EQ(guide.Contents()[0].target, "");
    EXPECT_EQ(guide.Contents()[1].level, 1);
    EXPECT_EQ(guide.Contents()[1].title, "Page A");
    EXPECT_EQ(guide.Contents()[1].target, "a.html");
    EXPECT_EQ(guide.Contents()[2].title, "The end");
    EXPECT_EQ(guide.Contents()[2].target, "contents.html#end");
    ASSERT_TRUE(ShowHelpContext(100));
    HelpWindowState state = CurrentHelpWindowState();
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.page, "a.html");
    EXPECT_EQ(state.anchor, "part");
    EXPECT_EQ(state.title, "Page A");
    for (DWORD context : {DWORD{200}, DWORD{300}}) {
        ASSERT_TRUE(ShowHelpContext(context));
        EXPECT_EQ(CurrentHelpWindowState().page, kHelpContentsPage) << context;
    }
    // The contents' link opens its page; the Contents pane was filled.
    FollowHelpLink("a.html");
    EXPECT_EQ(CurrentHelpWindowState().page, "a.html");
}

TEST_F(GuideFolder, PageNamesArePlainFileNamesOfTheFolder) {
    for (const char* good : {"a.html", "a-b_c1.html", "a.html#x-1_y"})
        EXPECT_TRUE(IsHelpTarget(good)) << good;
    for (const char* bad : {"", ".html", "a.htm", "a.html#", "../a.html", "a/b.html", "a.html#x y",
                            "a.html#x#y", "A.HTML", "a b.html"})
        EXPECT_FALSE(IsHelpTarget(bad)) << bad;
    EXPECT_EQ(HelpTargetPage("a.html#x"), "a.html");
    EXPECT_EQ(HelpContextOfCommand(33043), 98579u);
}

// The guide's three files are read as every outside file: a pipe, a link to
// a device or a file far larger than a guide's in the place of one of them
// is never waited for and reads as no file, while the other two still count.
struct GuideFileCase {
    const char* name;
    const char* file;
    const char* thing;
};

class GuideFileInPlace : public GuideFolder, public ::testing::WithParamInterface<GuideFileCase> {};

TEST_P(GuideFileInPlace, ReadsAsNoFile) {
    const GuideFileCase& c = GetParam();
    const std::string map = "100 a.html\n";
    const std::string keywords = "zoom\ta.html\n";
    const std::string contents = "<h2>Views</h2><ul><li><a href=\"a.html\">A</a></li></ul>";
    Write(kHelpContextMap, map);
    Write(kHelpKeywordFile, keywords);
    Write(kHelpContentsPage, contents);
    const fs::path place = m_folder / c.file;
    fs::remove(place);
    const std::string thing = c.thing;
    if (thing == "pipe") {
        ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
    } else if (thing == "device") {
        fs::create_symlink("/dev/zero", place);
    } else {
        // The file's own text, repeated far beyond any guide's size.
        const std::string own = c.file == std::string(kHelpContextMap)    ? map
                                : c.file == std::string(kHelpKeywordFile) ? keywords
                                                                          : contents;
        std::ofstream out(place, std::ios::binary);
        for (std::size_t n = 0; n * own.size() <= (std::size_t{2} << 20); ++n)
            out << own;
    }
    const CHelpGuide guide = CHelpGuide::Load(m_folder);
    const bool isMap = c.file == std::string(kHelpContextMap);
    const bool isKeywords = c.file == std::string(kHelpKeywordFile);
    const bool isContents = c.file == std::string(kHelpContentsPage);
    EXPECT_EQ(guide.ContextMap().size(), isMap ? 0u : 1u);
    EXPECT_EQ(guide.Keywords().size(), isKeywords ? 0u : 1u);
    EXPECT_EQ(guide.Contents().empty(), isContents);
    EXPECT_EQ(guide.SkippedLines(), 0);
}

const GuideFileCase kGuideFileCases[] = {
    {"map_pipe", kHelpContextMap, "pipe"},
    {"map_device", kHelpContextMap, "device"},
    {"map_oversized", kHelpContextMap, "oversized"},
    {"keywords_pipe", kHelpKeywordFile, "pipe"},
    {"keywords_device", kHelpKeywordFile, "device"},
    {"keywords_oversized", kHelpKeywordFile, "oversized"},
    {"contents_pipe", kHelpContentsPage, "pipe"},
    {"contents_device", kHelpContentsPage, "device"},
    {"contents_oversized", kHelpContentsPage, "oversized"},
};

INSTANTIATE_TEST_SUITE_P(Help, GuideFileInPlace, ::testing::ValuesIn(kGuideFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Beside the window it was asked from: on the side with more room, at the
// caller's top, inside the work area; narrowed to the room down to the
// narrowest width, then as far aside as the area lets it.
TEST(PlaceBeside, StandsBesideTheCallerWithinTheWorkArea) {
    const CRect screen(0, 0, 1024, 768);
    const CSize window(600, 500);
    const int narrowest = 360;
    const struct {
        const char* name;
        CRect caller;
        CRect area;
        CRect placed;
    } cases[] = {
        {"room_on_the_right_only", {20, 100, 420, 400}, screen, {420, 100, 1020, 600}},
        {"room_on_the_left_only", {600, 100, 1000, 400}, screen, {0, 100, 600, 600}},
        {"room_on_both_sides_the_wider_one",
         {900, 100, 1000, 400},
         {0, 0, 2000, 768},
         {1000, 100, 1600, 600}},
        {"narrowed_to_the_room", {200, 100, 500, 400}, screen, {500, 100, 1024, 600}},
        {"no_room_as_far_aside_as_fits", {300, 100, 700, 400}, screen, {664, 100, 1024, 600}},
        {"no_room_left_is_wider", {330, 100, 730, 400}, screen, {0, 100, 360, 600}},
        {"moved_up_to_fit_below", {20, 500, 420, 700}, screen, {420, 268, 1020, 768}},
        {"a_panel_on_the_left", {120, 50, 520, 400}, {100, 0, 1024, 768}, {520, 50, 1024, 550}},
        {"area_narrower_than_the_window", {0, 0, 200, 100}, {0, 0, 300, 400}, {0, 0, 300, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect placed = PlaceBeside(c.caller, window, c.area, narrowest);
        EXPECT_EQ(placed, c.placed)
            << placed.left << "," << placed.top << " " << placed.Width() << "x" << placed.Height();
    }
}

// Never over any of the caller's buttons: where the place beside it covers
// one, over the caller's edge on the side away from them, as far aside as
// they let it; above or below them where no side is wide enough; where it
// leaves them free, the place beside the caller.
TEST(PlaceBeside, LeavesTheCallersButtonsFree) {
    const CRect screen(0, 0, 1024, 768);
    const CSize window(600, 500);
    const int narrowest = 360;
    const struct {
        const char* name;
        CRect caller;
        std::vector<CRect> keep;
        CRect placed;
    } cases[] = {
        // A wide dialog with its buttons along the bottom, at the right:
        // over its left edge.
        {"away_from_buttons_at_the_bottom_right",
         {12, 100, 1012, 500},
         {{800, 460, 900, 490}, {900, 460, 1000, 490}},
         {0, 100, 360, 600}},
        // Buttons in a column at the right end, high up: below them.
        {"below_buttons_high_up", {12, 20, 1012, 740}, {{920, 30, 1000, 90}}, {664, 90, 1024, 590}},
        // A column of buttons the whole height: over the left edge.
        {"away_from_a_column_of_buttons",
         {12, 0, 1012, 768},
         {{900, 10, 1000, 750}},
         {0, 0, 360, 500}},
        // Buttons at both ends of the bottom: above them, at the side with
        // more room.
        {"above_buttons_at_both_ends",
         {12, 100, 1012, 700},
         {{20, 560, 200, 590}, {820, 560, 1000, 590}},
         {664, 60, 1024, 560}},
        // A list with New, Delete and Duplicate beside it, OK and Cancel
        // under them, and one button under the list's left part (the
        // switching modes at 1024 x 768): over the dialog's left part,
        // above that button.
        {"list_with_side_buttons",
         {60, 200, 964, 560},
         {{880, 230, 960, 255},
          {880, 258, 960, 283},
          {880, 286, 960, 311},
          {280, 480, 370, 503},
          {880, 470, 960, 495},
          {880, 500, 960, 525}},
         {0, 0, 360, 480}},
        // Buttons at the other end of the dialog: the place beside it stands.
        {"buttons_out_of_the_way",
         {12, 100, 1012, 700},
         {{20, 660, 200, 690}},
         {664, 100, 1024, 600}},
        {"room_beside", {20, 100, 420, 400}, {{300, 360, 410, 390}}, {420, 100, 1020, 600}},
    };
    const auto overlap = [](const CRect& a, const CRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect placed = PlaceBeside(c.caller, window, screen, narrowest, c.keep);
        EXPECT_EQ(placed, c.placed)
            << placed.left << "," << placed.top << " " << placed.Width() << "x" << placed.Height();
        for (const CRect& button : c.keep)
            EXPECT_FALSE(overlap(placed, button)) << "over the buttons";
        EXPECT_TRUE(placed.left >= 0 && placed.top >= 0 && placed.right <= 1024 &&
                    placed.bottom <= 768);
    }
}

// Buttons all round a space in the middle: the window there, where it is
// readable, rather than narrow at a side. Buttons that leave no space high
// enough: the largest space as wide as the window (the dialog's OK and
// Cancel at the bottom and a column of buttons at the right, with little
// room around it). None that wide: the place beside.
TEST(PlaceBeside, TakesAReadableSpaceElseTheLargestAsWideAsTheWindow) {
    const CRect screen(0, 0, 1024, 768);
    const CSize window(600, 500);
    const CRect caller(12, 100, 1012, 700);
    const std::vector<CRect> ring = {
        {200, 100, 824, 130}, {200, 670, 824, 700}, {200, 100, 230, 700}, {794, 100, 824, 700}};
    EXPECT_EQ(PlaceBeside(caller, window, screen, 360, ring), CRect(434, 130, 794, 630));
    const std::vector<CRect> buttons = {{584, 362, 650, 383},
                                        {584, 389, 650, 410},
                                        {584, 416, 650, 437},
                                        {655, 659, 736, 680},
                                        {745, 659, 826, 680}};
    EXPECT_EQ(PlaceBeside({441, 336, 838, 688}, {964, 684}, {401, 296, 878, 728}, 300, buttons),
              CRect(578, 437, 878, 659));
    const std::vector<CRect> columns = {{300, 0, 330, 768}, {650, 0, 680, 768}};
    EXPECT_EQ(PlaceBeside(caller, window, screen, 360, columns), CRect(664, 100, 1024, 600));
}

} // namespace
