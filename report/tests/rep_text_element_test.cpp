// Report fonts and text elements on a 254-dpi image in the report mapping,
// where a logical unit (0.1 mm) is one pixel: measuring, tab stops,
// vertical placement, empty texts and joined cells, seen in the ink drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/value_formatter.h"
#include "platform/report_mapping.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "report/rep_context.h"
#include "report/rep_page.h"
#include "report/rep_text_element.h"
#include "report/rep_text_section.h"
#include "report/tests/report_fixture.h"

namespace {

using orv::testing::ReadFigureBack;

constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Surface {
    explicit Surface(int width = 1400, int height = 200)
        : dc(width, height, 254), w(width), h(height) {
        SetReportMapping(&dc);
    }
    // The first and last inked column of each run of inked columns.
    std::vector<std::pair<int, int>> InkRuns(int gap = 12) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < w; ++x) {
            bool ink = false;
            for (int y = 0; y < h && !ink; ++y)
                ink = dc.GetPixel(x, y) != kWhite;
            if (!ink)
                continue;
            if (!runs.empty() && x - runs.back().second <= gap)
                runs.back().second = x;
            else
                runs.emplace_back(x, x);
        }
        return runs;
    }
    int InkTop() {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (dc.GetPixel(x, y) != kWhite)
                    return y;
        return -1;
    }
    CImageDC dc;
    int w, h;
};

CRepSources NoProject() {
    return CRepSources{};
}

TEST(RepFonts, PointsGiveCharacterHeightsAndOneFontPerFaceSizeWeight) {
    CRepContext context(NoProject());
    const struct {
        float points;
        int em;
    } cases[] = {{7, 24}, {8, 27}, {10, 34}, {12, 41}, {14, 48}, {20, 68}};
    for (const auto& c : cases) {
        Surface s(10, 10);
        s.dc.SelectObject(context.GetFont("Arial", c.points, 0));
        TEXTMETRIC tm;
        s.dc.GetTextMetrics(&tm);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.em) << c.points << " pt";
    }
    EXPECT_EQ(context.GetFontCount(), 6);
    CFont* bold = context.GetFont("Arial", 10.0f, 700);
    EXPECT_NE(bold, context.GetFont("Arial", 10.0f, 0));
    EXPECT_EQ(bold, context.GetFont("Arial", 10.0f, 700));
    EXPECT_NE(bold, context.GetFont("Courier", 10.0f, 700));
    EXPECT_EQ(context.GetFontCount(), 8);
}

TEST(RepTextElement, AlignmentSettersKeepTheirOwnBits) {
    CRepContext context(NoProject());
    CRepTextElement e(&context, "x");
    EXPECT_EQ(e.GetFormat(), 0x954u);
    const struct {
        int h, v;
        UINT format;
    } cases[] = {{1, 0, 0x952u}, {2, 1, 0x959u}, {7, 2, 0x954u}, {1, 9, 0x956u}};
    for (const auto& c : cases) {
        CRepTextElement t(&context, "x");
        t.SetHAlign(c.h);
        t.SetVAlign(c.v);
        EXPECT_EQ(t.GetFormat(), c.format) << c.h << "/" << c.v;
        t.SetVAlign(0);
        EXPECT_EQ(t.GetFormat() & (DT_CENTER | DT_RIGHT), c.format & (DT_CENTER | DT_RIGHT));
    }
    e.SetTabbed(true);
    EXPECT_FALSE(e.GetWordWrap());
    EXPECT_EQ(e.GetFormat() & (DT_WORDBREAK | DT_SINGLELINE), DT_SINGLELINE);
    e.SetWordWrap(true);
    EXPECT_FALSE(e.IsTabbed());
}

// Where each piece of a tabbed text starts or ends, seen in the ink of
// narrow "|" pieces drawn from x = 100.
TEST(RepTextElement, TabbedPiecesLandAtTheirStops) {
    CRepContext context(NoProject());
    const struct {
        const char* name;
        std::vector<CRepTabStop> stops;
        const char* text;
        std::vector<int> starts; // expected first ink column, minus 100
    } cases[] = {
        {"left stops repeat with the last stop's period",
         {{200, 0}, {500, 0}},
         "|\t|\t|\t|\t|",
         {0, 200, 500, 700, 1000}},
        {"no stops: every 8 average widths", {}, "|\t|", {0, -1}},
        {"right stops end the piece at the stop", {{400, kRepTabRight}}, "|\t||", {0, 400}},
    };
    for (const auto& c : cases) {
        Surface s;
        CRepTextElement e(&context, c.text);
        e.SetTabStops(c.stops.data(), static_cast<int>(c.stops.size()));
        e.SetVAlign(0);
        e.SetRect(CRect(100, 50, 1300, 150));
        e.Draw(&s.dc);
        const auto runs = s.InkRuns();
        ASSERT_EQ(runs.size(), c.starts.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (c.starts[i] < 0)
                continue;
            const int at = runs[i].first - 100;
            if (c.stops.size() == 1 && c.stops[0].kind == kRepTabRight && i == 1)
                EXPECT_NEAR(runs[i].second + 1 - 100, c.starts[i], 6) << c.name;
            else
                EXPECT_NEAR(at, c.starts[i], 6) << c.name << " piece " << i;
        }
        if (c.stops.empty()) {
            // The second piece sits at 8 average widths of the font.
            s.dc.SelectObject(e.GetFont());
            TEXTMETRIC tm;
            s.dc.GetTextMetrics(&tm);
            EXPECT_NEAR(runs[1].first - 100, 8 * tm.tmAveCharWidth, 6);
            EXPECT_EQ(e.GetTextExtent(&s.dc, false).cx,
                      8 * tm.tmAveCharWidth + s.dc.GetTextExtent("|").cx);
        }
    }
}

TEST(RepTextElement, DecimalStopsLineUpThePoints) {
    CRepContext context(NoProject());
    const CRepTabStop stop{500, kRepTabDecimal};
    // The part from the point on is the same in both, so they end alike;
    // a piece without a point ends at the stop.
    int ends[3];
    const char* texts[] = {"a\t1.25", "a\t123.25", "a\t7"};
    for (int i = 0; i < 3; ++i) {
        Surface s;
        CRepTextElement e(&context, texts[i]);
        e.SetTabStops(&stop, 1);
        e.SetRect(CRect(0, 50, 1300, 150));
        e.Draw(&s.dc);
        ends[i] = s.InkRuns(40).back().second + 1;
    }
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_GT(ends[0], 500);
    EXPECT_LE(ends[2], 500);
    EXPECT_GT(ends[2], 470);
    Surface s;
    CRepTextElement e(&context, "a\t123.25");
    e.SetTabStops(&stop, 1);
    s.dc.SelectObject(e.GetFont());
    EXPECT_EQ(e.GetTextExtent(&s.dc, false).cx, 500 + s.dc.GetTextExtent(".25").cx);
}

TEST(RepTextElement, VerticalCentringRoundsHalfUp) {
    CRepContext context(NoProject());
    int tops[2];
    for (int slack : {0, 5}) {
        Surface s;
        CRepTextElement e(&context, "Hg");
        e.SetWordWrap(false);
        e.SetRect(CRect(10, 20, 600, 20));
        const int line = e.CalcRect(&s.dc, true).Height();
        e.SetRect(CRect(10, 20, 600, 20 + line + slack));
        e.Draw(&s.dc);
        tops[slack ? 1 : 0] = s.InkTop();
    }
    // (5 x 0.5 + 0.5) truncated is 3: half up, not 2.
    EXPECT_EQ(tops[1] - tops[0], 3);
}

TEST(RepTextElement, EmptyTextMeasuresNothingButKeepsItsWidth) {
    CRepContext context(NoProject());
    Surface s;
    for (const bool wrap : {false, true}) {
        CRepTextElement e(&context, "");
        e.SetWordWrap(wrap);
        e.SetRect(CRect(100, 100, 400, 100));
        EXPECT_EQ(e.GetTextExtent(&s.dc, false), CSize(0, 0));
        if (!wrap) {
            const CRect r = e.CalcRect(&s.dc, true);
            EXPECT_EQ(r, CRect(100, 100, 400, 100));
        }
    }
    CRepTextElement none(&context, "text");
    none.SetFont(nullptr);
    EXPECT_EQ(none.GetTextExtent(&s.dc, false), CSize(0, 0));
}

TEST(RepTextElement, MergedCellsAreNeitherPlacedNorDrawn) {
    CRepContext context(NoProject());
    Surface s;
    CRepTextElement a(&context, "North ");
    CRepTextElement b(&context, "wing");
    a.SetRect(CRect(10, 10, 300, 60));
    b.SetRect(CRect(300, 10, 600, 60));
    CRepJoinedCell joined(0, 1, 0, 0, &context);
    joined.AddMember(&a);
    joined.AddMember(&b);
    EXPECT_EQ(joined.GetText(), "North wing");
    CRepPage page(nullptr, nullptr);
    page.AddElement(&a, true);
    page.AddElement(&b, false);
    EXPECT_FALSE(page.HasElements());
    a.Draw(&s.dc);
    b.Draw(&s.dc);
    EXPECT_TRUE(s.InkRuns().empty());
    joined.SetRectFromMembers();
    EXPECT_EQ(joined.GetRect(), CRect(10, 10, 600, 60));
    // A joined text taller than its members makes them as tall.
    CRepTextElement c(&context, "x");
    CRepTextElement d(&context, "y");
    c.SetRect(CRect(10, 10, 60, 10));
    d.SetRect(CRect(60, 10, 110, 10));
    CRepJoinedCell tall(0, 1, 0, 0, &context);
    tall.AddMember(&c);
    tall.AddMember(&d);
    tall.AppendText(" and a much longer text that wraps");
    const CRect r = tall.CalcRect(&s.dc);
    EXPECT_GT(r.Height(), 2 * 40);
    EXPECT_EQ(c.GetRect().Height(), r.Height());
    EXPECT_TRUE(c.IsFixedRect());
}

} // namespace

namespace {

// The six arrow heads in their colours, and all black on a page of two
// colours; written as PNGs to be looked at.
TEST(RepAimArrow, SixStylesInTheirColoursAndBlackOnTwoColours) {
    const COLORREF colours[] = {RGB(255, 0, 0),     RGB(0, 0, 255), RGB(255, 0, 255),
                                RGB(128, 128, 128), RGB(128, 0, 0), RGB(0, 128, 128)};
    for (const bool monochrome : {false, true}) {
        CImageDC dc(400, 380, 254, monochrome);
        SetReportMapping(&dc);
        for (int style = 0; style < 6; ++style) {
            CRepAimArrow arrow(style + (monochrome ? 6 : 0), 50, 40 + 60 * style, 250,
                               40 + 60 * style);
            EXPECT_EQ(arrow.GetStyle(), style);
            std::unique_ptr<CRepPageElement> copy(arrow.Clone());
            copy->Draw(&dc);
            // The head's tip lies 30 units beyond the shaft's end.
            const COLORREF tip = dc.GetPixel(278, 40 + 60 * style);
            EXPECT_EQ(tip, monochrome ? RGB(0, 0, 0) : colours[style]) << "style " << style;
        }
        const std::filesystem::path png =
            std::filesystem::path(ORV_REPORT_TEST_OUTPUT) /
            (monochrome ? "aim_arrows_two_colours.png" : "aim_arrows.png");
        std::filesystem::create_directories(png.parent_path());
        EXPECT_TRUE(dc.SavePng(png.c_str()));
        EXPECT_MATCHES_REFERENCE(png.string());
        if (monochrome)
            for (int y = 0; y < 380; ++y)
                for (int x = 0; x < 400; ++x) {
                    const COLORREF c = dc.GetPixel(x, y);
                    ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255));
                }
    }
}

} // namespace

namespace {

TEST(RepFormatPoint3D, TwoDecimalsInTabbedSlotsOfAtMostTwentyCharacters) {
    const CValueFormatter formatter(100.0f);
    EXPECT_EQ(FormatPoint3D(formatter, 1.234, -5.0, 0.005), "(\t1.23,\t-5.00,\t0.01)");
    const std::string huge = FormatPoint3D(formatter, 1e30, 0, 0);
    EXPECT_EQ(huge.find(",\t"), 2u + 20u);
}

} // namespace

namespace {

TEST(RepTextSection, MovesMeasuresAndHandsItsElementsToThePage) {
    CRepContext context(NoProject());
    Surface s;
    CRepPage page(nullptr, nullptr);
    {
        CRepTextSection empty;
        empty.SetRect(0, 0, 0, 0);
        empty.MoveToBottomRightAligned(500, 900, &s.dc);
        EXPECT_EQ(empty.GetWidth(), 0);
        EXPECT_EQ(empty.GetHeight(), 0);
        empty.PutOnPage(&page);
        EXPECT_FALSE(page.HasElements());
    }
    auto section = std::make_unique<CRepTextSection>();
    const CRepTabStop stop{300, kRepTabLeft};
    const CRect a = section->AddTextLine(&context, &s.dc, "Luminaires", CRect(0, 0, 600, 0));
    const CRect b = section->AddTextInRect(&context, &s.dc, "Count\t12",
                                           CRect(0, a.bottom, 0, a.bottom), &stop, 1);
    EXPECT_EQ(section->GetRect(), UniteRects(a, b));
    const int w = section->GetWidth(), h = section->GetHeight();
    section->MoveToBottomRightAligned(1000, 1200, &s.dc);
    EXPECT_EQ(section->GetRect(), CRect(1200 - w, 1000 - h, 1200, 1000));
    section->SetWidth(250, &s.dc);
    EXPECT_EQ(section->GetWidth(), 250);
    section->PutOnPage(&page);
    section.reset();
    ASSERT_EQ(page.GetElements().size(), 2u);
    auto* line = dynamic_cast<CRepTextElement*>(page.GetElements()[0]);
    ASSERT_NE(line, nullptr);
    // Fixed by SetWidth: measuring keeps the narrower rectangle.
    const CRect fixed = line->GetRect();
    EXPECT_EQ(line->CalcRect(&s.dc, true), fixed);
    EXPECT_EQ(line->GetBorders(), kRepBorderBottom);
}

TEST(RepFigures, FormsGoFromTheFullestToTheShortest) {
    using Forms = std::vector<std::string>;
    EXPECT_EQ(FigureForms(1234567.891, "%6.2f"),
              (Forms{"1234567.89", "1234568", "1234.6 k", "1235 k", "1.2 M", "1 M"}));
    EXPECT_EQ(FigureForms(0.15, "%6.2f"), (Forms{"  0.15", "0"}));
    EXPECT_EQ(FigureForms(-2600.0, "%.1f"), (Forms{"-2600.0", "-2600", "-2.6 k", "-3 k"}));
    // Three hundred thousand million reach the giga form, and no further;
    // the exa form is the last of any.
    EXPECT_EQ(FigureForms(3e11, "%6.2f").back(), "300 G");
    EXPECT_EQ(FigureForms(2e24, "%6.2f").back(), "2000000 E");
    EXPECT_EQ(FigureForms(std::numeric_limits<double>::quiet_NaN(), "%6.2f"), Forms{"-"});
    EXPECT_TRUE(FigureForms(HUGE_VAL, "%6.2f").empty());
    EXPECT_TRUE(FigureForms(-HUGE_VAL, "%6.2f").empty());
}

// A figure measured in a column too narrow for its full form takes the
// fullest form that fits, its ink within the column, and reads back as the
// value to its last digit; one that no form fits shows the overflow mark.
TEST(RepFigures, AFigureStaysWithinItsColumn) {
    CRepContext context(NoProject());
    const double values[] = {300.0, 545.41, 3e5,     300000000.0, 3e11,   2.6e14,
                             1e20,  1e30,   DBL_MAX, HUGE_VAL,    -2600.0};
    // The financial chapter's value column, a power column, a narrow one.
    for (const int width : {150, 450, 60}) {
        for (const double v : values) {
            SCOPED_TRACE(std::to_string(width) + " wide, " + std::to_string(v));
            Surface s;
            CRepTextElement e(&context, "");
            e.SetFigure(v, "%6.2f");
            e.SetHAlign(1);
            e.SetRect(CRect(400, 20, 400 + width, 180));
            e.CalcRect(&s.dc, true);
            e.Draw(&s.dc);
            const std::string shown = e.GetText();
            EXPECT_EQ(shown.find("inf"), std::string::npos);
            EXPECT_EQ(shown.find("nan"), std::string::npos);
            const auto runs = s.InkRuns();
            ASSERT_FALSE(runs.empty());
            EXPECT_GE(runs.front().first, 400) << shown;
            EXPECT_LT(runs.back().second, 400 + width) << shown;
            double back = 0.0, halfUnit = 0.0;
            if (ReadFigureBack(shown, back, halfUnit)) {
                EXPECT_LE(std::fabs(back - v), halfUnit * (1.0 + 1e-9)) << shown;
                // No form that shows more fits: the one before it is wider.
                const std::vector<std::string> forms = FigureForms(v, "%6.2f");
                const auto at = std::find(forms.begin(), forms.end(), shown);
                ASSERT_NE(at, forms.end()) << shown;
                s.dc.SelectObject(e.GetFont());
                if (at != forms.begin()) {
                    EXPECT_GT(s.dc.GetTextExtent(*(at - 1)).cx, width) << shown;
                }
            } else {
                EXPECT_TRUE(shown == kFigureOverflowMark || shown == "#") << shown;
            }
        }
    }
    // What fits shows in full; set as a text, the element is a figure no
    // more.
    Surface s;
    CRepTextElement e(&context, "");
    e.SetFigure(545.41, "%6.2f");
    e.SetRect(CRect(0, 0, 150, 100));
    e.CalcRect(&s.dc, true);
    EXPECT_EQ(e.GetText(), "545.41");
    e.SetText("1234567890123");
    e.CalcRect(&s.dc, true);
    EXPECT_EQ(e.GetText(), "1234567890123");
}

// A figure after a text (a lamp count before its flux) keeps the text and
// shortens only itself; where not even the text with the mark fits, the
// mark shows alone.
TEST(RepFigures, AFigureAfterATextKeepsTheText) {
    CRepContext context(NoProject());
    const struct {
        int width;
        const char* shown;
    } cases[] = {{400, "32767 * 1000000"}, {200, "32767 * 1 M"}, {100, "###"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Surface s;
        CRepTextElement e(&context, "");
        e.SetFigure(1e6, "%5.0f", "32767 * ");
        EXPECT_EQ(e.GetText(), "32767 * 1000000");
        e.SetRect(CRect(0, 0, c.width, 100));
        e.CalcRect(&s.dc, true);
        EXPECT_EQ(e.GetText(), c.shown);
        s.dc.SelectObject(e.GetFont());
        EXPECT_LE(s.dc.GetTextExtent(e.GetText()).cx, c.width);
    }
}

} // namespace
