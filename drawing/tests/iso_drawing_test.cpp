// Iso lines and filled iso areas: the level labels (text, placement along a
// line, height and font bands), the closing of open lines along the grid
// border, and pictures of the plots with a shape cut out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "calc/iso_contour_tracer.h"
#include "drawing/draw_filled_iso_obj.h"
#include "drawing/draw_iso_obj.h"
#include "drawing/open_lines_list.h"
#include "drawing/result_regions.h"
#include "drawing/tests/result_fixture.h"
#include "platform/preview_dc.h"
#include "platform/rgn.h"
#include "platform/surface_dc.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(127, 127, 127);

// Values rising along AC by 10 a row: an iso level between two rows gives
// one open line from the left edge to the right edge.
const std::vector<std::vector<float>> kRisingRows = {
    {0, 0, 0, 0}, {10, 10, 10, 10}, {20, 20, 20, 20}, {30, 30, 30, 30}};

bool AllVisible(int) {
    return true;
}

// Columns x0 .. x1 - 1 of the picture that hold a pixel other than white.
int DarkColumns(const CRecordingDC& dc, int x0, int x1) {
    int dark = 0;
    for (int x = x0; x < x1; ++x) {
        bool any = false;
        for (int y = 0; y < 300 && !any; ++y)
            any = dc.GetPixel(x, y) != kWhite;
        dark += any;
    }
    return dark;
}

TEST(IsoLabels, LevelTextDropsTrailingZerosAndPoint) {
    const struct {
        float level;
        const char* text;
    } cases[] = {{15.00f, "15"},  {0.05f, "0.05"}, {100.10f, "100.1"},
                 {12.5f, "12.5"}, {20.0f, "20"},   {0.0f, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatLevel(c.level), c.text) << c.level;
}

TEST(IsoLabels, SegmentsChosenAlongALine) {
    // Text width 2: a label needs more than 36 units since the last one.
    const struct {
        const char* name;
        std::vector<CPoint> points;
        std::vector<int> segments;
    } cases[] = {
        // The first candidate segment would start at point 1: none.
        {"two points", {{0, 0}, {100, 0}}, {}},
        // Ten points start at point 5: 5-6 is 3 long (not more than 4), 6-7
        // is labelled at once, then 7-8 (30) is too soon and 8-9 (40 in
        // all) is next.
        {"first long segment at once",
         {{0, 0},
          {10, 0},
          {20, 0},
          {30, 0},
          {40, 0},
          {50, 0},
          {53, 0},
          {100, 0},
          {130, 0},
          {140, 0}},
         {6, 8}},
        // From point 4: exactly 36 further is not more than 18 widths.
        {"spacing is strict",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {14, 0}, {50, 0}, {55, 0}},
         {4, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDrawIsoObj::ChooseLabelSegments(
                      c.points.data(), static_cast<int>(c.points.size()), 2, AllVisible),
                  c.segments)
            << c.name;
    }
    // Long lines start at point 10 at the latest.
    std::vector<CPoint> points;
    for (int k = 0; k < 40; ++k)
        points.emplace_back(k * 10, 0);
    EXPECT_EQ(CDrawIsoObj::ChooseLabelSegments(points.data(), 40, 1, AllVisible).front(), 10);
    // A label that would not show uses up the spacing without a label.
    EXPECT_EQ(CDrawIsoObj::ChooseLabelSegments(
                  points.data(), 40, 1,
                  [&points](int i) { return (points[i].x + points[i + 1].x) / 2 > 110; })
                  .front(),
              12);
}

TEST(IsoLabels, FontSlotsCoverSixDegreesEach) {
    const struct {
        int angle, slot;
    } cases[] = {{-3, 14}, {3, 15}, {0, 15}, {5, 15}, {6, 16}, {90, 0}, {-90, 0}, {-6, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(CDrawIsoObj::FontSlot(c.angle), c.slot) << c.angle;
}

// At 96 dots per inch ten points are 13 pixels and four points rnd(5.2) = 5;
// fitted to the view, the grid's diagonal sets the height at 2 % of it.
TEST(IsoLabels, HeightClampsToTenAndFourPoints) {
    const struct {
        int width, height; // image fitted to the grid
        int label;         // expected label height
        bool labelled;     // whether labels are written
    } cases[] = {{120, 90, 5, false}, {400, 300, 8, true}, {1400, 1100, 13, true}};
    for (const auto& c : cases) {
        ResultFixture f(kRisingRows, {15.0f});
        CDrawIsoObj iso(f.calc.get(), 1, kBlack);
        ResultView v(c.width, c.height, 96);
        v.Fit({&iso});
        iso.Draw(&v.dc, &v.proj);
        EXPECT_EQ(iso.GetLabelHeight(), c.label) << c.width;
        const std::vector<CPoint> line = {{10, 50}, {20, 50}, {30, 50}, {40, 50},
                                          {50, 50}, {60, 50}, {70, 50}};
        EXPECT_EQ(iso.DrawLevelLabels(&v.dc, line.data(), 7, 15.0f, 0), c.labelled ? 1 : 0)
            << c.width;
    }
}

// A line hugging the grid's border gets no label there that the border would
// cut in half; the same line further in is labelled, wholly inside the view.
TEST(IsoLabels, NoLabelCutByTheBorder) {
    ResultFixture f(kRisingRows, {15.0f});
    CDrawIsoObj iso(f.calc.get(), 1, kBlack);
    ResultView v(400, 300, 96);
    v.Fit({&iso});
    iso.Draw(&v.dc, &v.proj);
    ASSERT_GT(iso.GetLabelHeight(), 5);
    auto upright = [](int x) {
        std::vector<CPoint> line;
        for (int y = 280; y >= 20; y -= 20)
            line.emplace_back(x, y);
        return line;
    };
    // Upright labels stand left of a line running up the view: at the left
    // edge they would be cut.
    for (const int x : {0, 2, 5}) {
        const std::vector<CPoint> line = upright(x);
        EXPECT_EQ(iso.DrawLevelLabels(&v.dc, line.data(), static_cast<int>(line.size()), 15.0f, 0),
                  0)
            << "x = " << x;
    }
    CRecordingDC clean(400, 300, 96);
    const std::vector<CPoint> inside = upright(200);
    EXPECT_GE(iso.DrawLevelLabels(&clean, inside.data(), static_cast<int>(inside.size()), 15.0f, 0),
              1);
    // Nothing of the label reaches the view's edges.
    EXPECT_EQ(DarkColumns(clean, 0, 150), 0);
    EXPECT_EQ(DarkColumns(clean, 250, 400), 0);
    EXPECT_GT(DarkColumns(clean, 150, 250), 0);
}

// One line runs across the grid; the other stops at the hole, round which
// the frame runs.
TEST(IsoLines, DrawnClippedWithLabelsAndFramedAroundAHole) {
    ResultFixture f(kRisingRows, {15.0f, 25.0f});
    f.CutOutRectangle(1.0f, 2.2f, 1.0f, 0.8f);
    f.Fill(kRisingRows);
    CDrawIsoObj iso(f.calc.get(), 1, kBlack);
    ResultView v;
    v.Fit({&iso});
    iso.Draw(&v.dc, &v.proj);
    v.Save("iso_lines_with_hole");
    // The line at 15 (y = 1.5) is drawn across the grid.
    EXPECT_EQ(v.PixelAt(0.3f, 1.5f), kBlack);
    // The line at 25 (y = 2.5) stops at the hole: nothing inside it ...
    const CPoint a = v.At(1.1f, 2.9f), b = v.At(1.9f, 2.3f);
    EXPECT_EQ(v.DarkPixels(CRect(a.x, a.y, b.x + 1, b.y + 1)), 0);
    // ... while the frame runs round it.
    EXPECT_EQ(v.PixelAt(1.5f, 2.2f), kBlack);
    const CPoint side = v.At(1.0f, 2.6f);
    EXPECT_EQ(v.dc.GetPixel(side.x - 1, side.y), kBlack);
}

TEST(OpenLines, TiesOfStartAnglesGoToTheHigherIndex) {
    COpenLinesList list({2.0f, 2.0f});
    EXPECT_EQ(list.Next(0), -1);
    for (int k = 0; k < 3; ++k) {
        auto line = std::make_unique<CIsoLine>();
        // Lines 1 and 2 start at the same point, the nearest clockwise
        // after the common end.
        line->AddPoint(k == 0 ? CVector2D(0, 1) : CVector2D(4, 1));
        line->AddPoint({4.0f, 3.0f});
        list.Add(std::move(line));
    }
    for (int h = 0; h < 3; ++h)
        EXPECT_EQ(list.Next(h), 2) << h;
    list.GetAt(2)->used = 1;
    list.RemoveUsed();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Next(0), 1);
}

// A, B, C, D = (0, 0), (4, 0), (0, 4), (4, 4).
TEST(OpenLines, LineAcrossTheGridClosesClockwiseThroughTheCorners) {
    const struct {
        const char* name;
        CVector2D from, to;
        std::vector<CVector2D> corners; // appended after the line
    } cases[] = {
        {"left to right", {0, 2}, {4, 2}, {{4, 0}, {0, 0}}},
        {"right to left", {4, 2}, {0, 2}, {{0, 4}, {4, 4}}},
        {"bottom to top", {2, 0}, {2, 4}, {{4, 4}, {4, 0}}},
        {"cutting corner A", {0, 1}, {1, 0}, {{0, 0}}},
        {"around corner A", {1, 0}, {0, 1}, {{0, 4}, {4, 4}, {4, 0}}},
    };
    for (const auto& c : cases) {
        CIsoContourTracer areas;
        COpenLinesList open({2.0f, 2.0f});
        auto line = std::make_unique<CIsoLine>();
        line->SetLevel(15.0f);
        line->SetDrawValue(0, 11);
        line->SetDrawValue(1, 22);
        line->AddPoint(c.from);
        line->AddPoint(c.to);
        open.Add(std::move(line));
        CDrawFilledIsoObj::JoinOpenIsoLines(areas, open, {4, 4}, {4, 0}, {0, 0}, {0, 4});
        EXPECT_TRUE(open.IsEmpty()) << c.name;
        ASSERT_EQ(areas.GetLineCount(), 1u) << c.name;
        const CIsoLine& area = areas.GetLine(0);
        EXPECT_EQ(area.IsClosed(), 1);
        EXPECT_EQ(area.GetLevel(), 15.0f);
        EXPECT_EQ(area.GetDrawValue(0), 11);
        EXPECT_EQ(area.GetDrawValue(1), 22);
        std::vector<CVector2D> expected = {c.from, c.to};
        expected.insert(expected.end(), c.corners.begin(), c.corners.end());
        ASSERT_EQ(area.GetPointCount(), expected.size()) << c.name;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(area.GetPoint(k).x, expected[k].x) << c.name << " point " << k;
            EXPECT_EQ(area.GetPoint(k).y, expected[k].y) << c.name << " point " << k;
        }
    }
}

// Two lines of one level cutting corners A and D. Around a ridge (higher
// values between them) they chain into one band; around a valley each
// closes round its own corner.
TEST(OpenLines, TwoLinesOfOneLevelChainThroughTheBorder) {
    CIsoContourTracer valley;
    COpenLinesList valleyLines({2.0f, 2.0f});
    for (const auto& ends : {std::pair<CVector2D, CVector2D>{{0, 1}, {1, 0}},
                             std::pair<CVector2D, CVector2D>{{4, 3}, {3, 4}}}) {
        auto line = std::make_unique<CIsoLine>();
        line->AddPoint(ends.first);
        line->AddPoint(ends.second);
        valleyLines.Add(std::move(line));
    }
    CDrawFilledIsoObj::JoinOpenIsoLines(valley, valleyLines, {4, 4}, {4, 0}, {0, 0}, {0, 4});
    ASSERT_EQ(valley.GetLineCount(), 2u);
    EXPECT_EQ(valley.GetLine(0).GetPointCount(), 3u);
    EXPECT_EQ(valley.GetLine(1).GetPointCount(), 3u);

    CIsoContourTracer areas;
    COpenLinesList open({2.0f, 2.0f});
    for (const auto& ends : {std::pair<CVector2D, CVector2D>{{1, 0}, {0, 1}},
                             std::pair<CVector2D, CVector2D>{{3, 4}, {4, 3}}}) {
        auto line = std::make_unique<CIsoLine>();
        line->AddPoint(ends.first);
        line->AddPoint(ends.second);
        open.Add(std::move(line));
    }
    CDrawFilledIsoObj::JoinOpenIsoLines(areas, open, {4, 4}, {4, 0}, {0, 0}, {0, 4});
    // Line 0 ends at (0, 1), goes by C to line 1, which ends at (4, 3) and
    // goes by B back to line 0: one band between the lines.
    ASSERT_EQ(areas.GetLineCount(), 1u);
    const std::vector<CVector2D> expected = {{1, 0}, {0, 1}, {0, 4}, {3, 4}, {4, 3}, {4, 0}};
    ASSERT_EQ(areas.GetLine(0).GetPointCount(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(areas.GetLine(0).GetPoint(k).x, expected[k].x) << k;
        EXPECT_EQ(areas.GetLine(0).GetPoint(k).y, expected[k].y) << k;
    }
}

// Pixels two units inside the grid's left edge, where a frame (two units
// wide here) would be black and the outline alone (one unit) is not.
TEST(FilledIso, EqualValuesGiveOneGreyAreaWithoutFrame) {
    ResultFixture f({{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}}, {});
    CDrawFilledIsoObj filled(f.calc.get(), 1, kBlack);
    ResultView v;
    v.Fit({&filled});
    filled.Draw(&v.dc, &v.proj);
    v.Save("filled_iso_equal_values");
    ASSERT_NE(f.calc->GetIsoLines(), nullptr);
    EXPECT_EQ(f.calc->GetIsoLines()->GetLineCount(), 0u);
    EXPECT_EQ(v.PixelAt(1.5f, 1.5f), kGrey);
    const CPoint left = v.At(0.0f, 1.5f);
    EXPECT_EQ(v.dc.GetPixel(left.x + 1, left.y), kGrey);
    EXPECT_EQ(v.dc.GetPixel(left.x - 2, left.y), kWhite);
}

TEST(FilledIso, OneLevelSplitsTheGridIntoItsTwoColours) {
    ResultFixture f(kRisingRows, {15.0f});
    CDrawFilledIsoObj filled(f.calc.get(), 1, kBlack);
    ResultView v;
    v.Fit({&filled});
    filled.Draw(&v.dc, &v.proj);
    v.Save("filled_iso_one_level");
    const CIsoLine& line = f.calc->GetIsoLines()->GetLine(0);
    const auto below = static_cast<COLORREF>(line.GetDrawValue(0));
    const auto above = static_cast<COLORREF>(line.GetDrawValue(1));
    ASSERT_NE(below, above);
    EXPECT_EQ(v.PixelAt(1.5f, 0.5f), below);
    EXPECT_EQ(v.PixelAt(0.2f, 1.2f), below);
    EXPECT_EQ(v.PixelAt(1.5f, 2.5f), above);
    EXPECT_EQ(v.PixelAt(2.8f, 1.8f), above);
}

TEST(FilledIso, ActiveShapeIsAFramedHole) {
    ResultFixture f(kRisingRows, {15.0f, 25.0f});
    f.CutOutRectangle(1.0f, 1.0f, 1.0f, 1.0f);
    f.Fill(kRisingRows);
    CDrawFilledIsoObj filled(f.calc.get(), 1, kBlack);
    ResultView v;
    v.Fit({&filled});
    filled.Draw(&v.dc, &v.proj);
    v.Save("filled_iso_with_hole");
    // Inside the hole: neither fill nor the line at 15.
    for (float y : {1.2f, 1.5f, 1.8f})
        EXPECT_EQ(v.PixelAt(1.5f, y), kWhite) << y;
    // The frame on the hole's edges, the fill beside it.
    EXPECT_EQ(v.PixelAt(1.5f, 1.0f), kBlack);
    EXPECT_EQ(v.PixelAt(2.0f, 1.5f), kBlack);
    EXPECT_NE(v.PixelAt(2.5f, 1.2f), kWhite);
    EXPECT_NE(v.PixelAt(0.5f, 1.2f), kWhite);
}

TEST(ResultRegions, InThePreviewTheShapeHoleLandsOnItsWindow) {
    // A print preview at half scale with its page moved on the window: the
    // clip region is in window pixels, the shape's hole included.
    ResultFixture f(kRisingRows, {15.0f, 25.0f});
    f.CutOutRectangle(1.0f, 1.0f, 1.0f, 1.0f);
    f.Fill(kRisingRows);
    CImageDC printer(850, 1100, 100);
    CImageDC screen(600, 700);
    CPreviewDC preview;
    preview.SetAttribDC(&printer);
    preview.SetScaleRatio(1, 2);
    preview.SetTopLeftOffset(CSize(30, 20));
    preview.SetOutputDC(&screen);
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.SetViewType(kViewTop);
    proj.SetDeviceRect(&preview, CRect(0, 0, 850, 1100));
    proj.FitToScene(&preview, {}, 1, {-1, 4, 0}, {4, -1, 0});
    CResultRegions regions(*f.calc, &preview, proj);
    const auto onWindow = [&](float x, float y) {
        CPoint p;
        EXPECT_TRUE(proj.ProjectPoint(CVector3D(x, y, 0.0f), p));
        preview.LPtoDP(&p);
        preview.PrinterDPtoScreenDP(&p);
        return p;
    };
    const struct {
        float x, y;
        bool clipped;
    } probes[] = {{1.5f, 1.5f, false},
                  {1.2f, 1.8f, false},
                  {0.5f, 0.5f, true},
                  {2.5f, 2.5f, true},
                  {2.5f, 1.5f, true}};
    for (const auto& probe : probes) {
        const CPoint p = onWindow(probe.x, probe.y);
        EXPECT_EQ(regions.GetClip()->PtInRegion(p.x, p.y) != 0, probe.clipped)
            << probe.x << "," << probe.y;
    }
    preview.ReleaseOutputDC();
}

TEST(ResultExtents, CornersGrowBothExtents) {
    ResultFixture f(kRisingRows, {15.0f}, 4.0f, 2.0f);
    f.calc->UpdatePlotData(1, 0);
    CDrawIsoObj iso(f.calc.get(), 1, kBlack);
    ResultView v;
    // First holds the smallest x and the largest y and z, second the rest.
    CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
    iso.GetExtent3D(first, second, &v.proj);
    const CVector3D a = v.proj.ToView({0, 0, 0}), d = v.proj.ToView({4, 2, 0});
    EXPECT_FLOAT_EQ(second.x - first.x, std::fabs(d.x - a.x));
    EXPECT_FLOAT_EQ(first.y - second.y, std::fabs(d.y - a.y));
    CRect extent(1000000, -1000000, -1000000, 1000000);
    CDrawFilledIsoObj(f.calc.get(), 1, kBlack).GetExtent2D(extent, &v.proj);
    const CPoint pa = v.At(0, 0), pd = v.At(4, 2);
    EXPECT_EQ(std::abs(extent.right - extent.left), std::abs(pd.x - pa.x));
}

} // namespace
