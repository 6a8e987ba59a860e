// The colour legend, the graphical value table and the mountain plot of a
// small calculation: the legend's layout, the table's font fitting and
// excluded points, the mesh's posts, breaks and extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "calc/iso_contour_tracer.h"
#include "calc/value_mesh.h"
#include "controls/value_formatter.h"
#include "drawing/draw_color_legend_obj.h"
#include "drawing/draw_graphical_table_obj.h"
#include "drawing/draw_mountain_obj.h"
#include "drawing/result_regions.h"
#include "drawing/tests/result_fixture.h"
#include "platform/testing/reference_picture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Values 0 to 60 rising along AB.
const std::vector<std::vector<float>> kRamp = {
    {0, 20, 40, 60}, {0, 20, 40, 60}, {0, 20, 40, 60}, {0, 20, 40, 60}};

TEST(ColorLegend, OrientationFollowsTheArea) {
    const struct {
        CRect area;
        bool horizontal;
    } cases[] = {{{0, 0, 300, 100}, true},
                 {{0, 0, 300, 250}, false},
                 // y up: the height is negative.
                 {{0, 100, 300, 0}, true},
                 // 3 x 300 against 4 x 224 and 4 x 225.
                 {{0, 224, 300, 0}, true},
                 {{0, 225, 300, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CDrawColorLegendObj::IsHorizontal(c.area), c.horizontal)
            << c.area.top << " " << c.area.bottom;
}

TEST(ColorLegend, FiveLevelsGiveSixBoxesLabelledOnAlternateSides) {
    ResultFixture f(kRamp, {10, 20, 30, 40, 50});
    f.calc->UpdatePlotData(1, 0);
    CIsoContourTracer* lines = f.calc->GetIsoLines();
    ASSERT_NE(lines, nullptr);
    CDrawObj::AssignLevelColors(*lines, 1);
    CRecordingDC dc;
    const CRect area(0, 0, 300, 100);
    const CRect bar = CDrawColorLegendObj::BarRect(area);
    EXPECT_EQ(bar, CRect(33, 42, 266, 58));
    const std::vector<LegendBox> boxes =
        CDrawColorLegendObj::LayOut(&dc, area, lines, f.calc->GetAverage());
    ASSERT_EQ(boxes.size(), 6u);
    // From the top colour at the right to the lowest at the left, edge to
    // edge; every label stands at the lower boundary of its box's upper
    // neighbour.
    EXPECT_EQ(boxes[0].box.right, bar.right);
    EXPECT_TRUE(boxes[0].label.empty());
    const char* labels[] = {"50", "40", "30", "20", "10"};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(boxes[k].box.right, boxes[k - 1].box.left) << k;
        EXPECT_EQ(boxes[k].label, labels[k - 1]);
        // Levels 5, 3, 1 (from the lowest) above the bar, 4 and 2 below.
        const bool above = k % 2 == 1;
        if (above)
            EXPECT_LT(boxes[k].labelAt.y, bar.top) << labels[k - 1];
        else
            EXPECT_GE(boxes[k].labelAt.y, bar.bottom + 4) << labels[k - 1];
    }
    EXPECT_NEAR(boxes[5].box.left, bar.left, 5);
    // The colours run from below the lowest level to above the highest.
    EXPECT_EQ(boxes[0].color,
              static_cast<COLORREF>(lines->GetLine(lines->GetLineCount() - 1).GetDrawValue(1)));
    EXPECT_EQ(boxes[5].color, static_cast<COLORREF>(lines->GetLine(0).GetDrawValue(0)));
    for (int k = 1; k < 6; ++k)
        EXPECT_NE(boxes[k].color, boxes[k - 1].color) << k;
}

// A level keeps its colours whichever of the levels the values reach: the
// colours come from the levels asked for, not from the lines that a
// particular set of results happened to give.
TEST(LevelColours, FollowTheLevelsNotTheLinesTraced) {
    const std::vector<float> levels = {10, 20, 30, 40, 50};
    auto coloursByLevel = [&](const std::vector<std::vector<float>>& values) {
        ResultFixture f(values, levels);
        f.calc->UpdatePlotData(1, 0);
        CIsoContourTracer* lines = f.calc->GetIsoLines();
        EXPECT_NE(lines, nullptr);
        std::map<float, std::pair<COLORREF, COLORREF>> byLevel;
        if (lines == nullptr)
            return byLevel;
        CDrawObj::AssignLevelColors(*lines, 1);
        for (std::size_t i = 0; i < lines->GetLineCount(); ++i)
            byLevel[lines->GetLine(i).GetLevel()] = {
                static_cast<COLORREF>(lines->GetLine(i).GetDrawValue(0)),
                static_cast<COLORREF>(lines->GetLine(i).GetDrawValue(1))};
        return byLevel;
    };
    // The ramp reaches all five levels; the lower one stops below 40.
    const auto full = coloursByLevel(kRamp);
    std::vector<std::vector<float>> lower = kRamp;
    for (auto& row : lower)
        for (float& v : row)
            v = std::min(v, 35.0f);
    const auto part = coloursByLevel(lower);
    ASSERT_EQ(full.size(), 5u);
    ASSERT_EQ(part.size(), 3u);
    for (const auto& [level, colours] : part)
        EXPECT_EQ(colours, full.at(level)) << "level " << level;
    // Five levels spread the ramp in fifths, whatever the lower results reach.
    EXPECT_EQ(full.at(20.0f), std::make_pair(LevelColor(1.0f / 5, 1), LevelColor(2.0f / 5, 1)));
    EXPECT_EQ(full.at(50.0f), std::make_pair(LevelColor(4.0f / 5, 1), LevelColor(1.0f, 1)));
    // The same results traced again give the same colours.
    EXPECT_EQ(coloursByLevel(kRamp), full);
}

TEST(ColorLegend, NoLevelsGiveAGreyBarWithTheAverage) {
    ResultFixture f({{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}}, {});
    f.calc->UpdatePlotData(1, 0);
    CRecordingDC dc;
    for (const CRect& area : {CRect(0, 0, 300, 100), CRect(0, 0, 300, 250)}) {
        const std::vector<LegendBox> boxes =
            CDrawColorLegendObj::LayOut(&dc, area, f.calc->GetIsoLines(), 7.0f);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].box, CDrawColorLegendObj::BarRect(area));
        EXPECT_EQ(boxes[0].color, RGB(127, 127, 127));
        EXPECT_EQ(boxes[0].label, CValueFormatter(7.0f).FormatValue(7.0));
        if (CDrawColorLegendObj::IsHorizontal(area))
            EXPECT_EQ(boxes[0].labelAt.y, boxes[0].box.bottom + 4);
        else
            EXPECT_LT(boxes[0].labelAt.x, boxes[0].box.left - 4);
    }
}

// An eighth of an inch is 12 units at 96 dots per inch; the sample (the
// maximum with one decimal and a blank) must fit between neighbours. The
// font shrinks no further than six points (8 units); below that, values are
// written at every few points only, so that those written stand apart.
TEST(GraphicalTable, FontShrinksUntilTheSampleFits) {
    const struct {
        int points;   // per side
        int width;    // image
        bool full;    // the eighth-inch font fits
        bool thinned; // not every point gets its value
    } cases[] = {{4, 600, true, false}, {12, 400, false, false}, {60, 200, false, true}};
    for (const auto& c : cases) {
        std::vector<std::vector<float>> values(c.points, std::vector<float>(c.points, 0.0f));
        values[0][0] = 123.4f;
        ResultFixture f(values, {});
        CDrawGraphicalTableObj table(f.calc.get(), 1, kBlack);
        ResultView v(c.width, c.width * 3 / 4);
        v.Fit({&table});
        table.Draw(&v.dc, &v.proj);
        const int n = table.GetFontHeight();
        EXPECT_EQ(table.GetStride() > 1, c.thinned) << c.points;
        if (c.full) {
            EXPECT_EQ(n, 12) << c.points;
            continue;
        }
        EXPECT_LT(n, 12) << c.points;
        EXPECT_GE(n, 8) << c.points;
        // The sample fits the room between the points written.
        const int stride = table.GetStride();
        const CPoint p0 = v.At(0, 0), p1 = v.At(3.0f * stride / (c.points - 1), 0);
        CFont font;
        CreateResultFont(font, n);
        CFont* old = v.dc.SelectObject(&font);
        const CSize t = v.dc.GetTextExtent(CString("123.4 "));
        v.dc.SelectObject(old);
        EXPECT_LE(t.cx, std::abs(p1.x - p0.x)) << c.points;
        EXPECT_LE(t.cy * 6 / 4, std::abs(p1.x - p0.x)) << c.points;
        if (c.thinned) {
            EXPECT_EQ(n, 8) << c.points;
        }
    }
}

// In a small table the numbers written never overrun each other: the text
// rectangles of all values written are apart.
TEST(GraphicalTable, SmallTableNumbersDoNotOverlap) {
    std::vector<std::vector<float>> values(15, std::vector<float>(11, 0.0f));
    for (std::size_t j = 0; j < values.size(); ++j)
        for (std::size_t i = 0; i < values[j].size(); ++i)
            values[j][i] = 250.0f + 10.0f * static_cast<float>(i + j) + 0.5f;
    ResultFixture f(values, {}, 7.0f, 5.0f);
    CDrawGraphicalTableObj table(f.calc.get(), 1, kBlack);
    ResultView v(160, 120);
    v.Fit({&table});
    table.Draw(&v.dc, &v.proj);
    // The values at the left edge are moved inwards and read whole.
    EXPECT_MATCHES_REFERENCE(v.Save("graphical_table_small"));
    // Half-way between two values written side by side the picture stays
    // white above the points: neither text reaches its neighbour's.
    const int stride = table.GetStride();
    ASSERT_GT(stride, 1);
    EXPECT_GE(table.GetFontHeight(), 8);
    // Dark: darker than the grey of a glyph's smoothed edge.
    auto darkPixels = [&v](const CRect& r) {
        int dark = 0;
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                dark += GetGValue(v.dc.GetPixel(x, y)) < 128;
        return dark;
    };
    int checked = 0;
    // Inner rows only: the frame runs above the outermost row.
    for (int j = stride; j + stride < 15; j += stride) {
        for (int i = 0; i + stride < 11; i += stride) {
            const float y = 5.0f * static_cast<float>(j) / 14.0f;
            const CPoint p = v.At(7.0f * static_cast<float>(i) / 10.0f, y);
            const CPoint q = v.At(7.0f * static_cast<float>(i + stride) / 10.0f, y);
            const int mid = (p.x + q.x) / 2;
            EXPECT_EQ(darkPixels(CRect(mid, p.y - table.GetFontHeight() - 2, mid + 1, p.y - 2)), 0)
                << "between points " << i << " and " << i + stride << " of row " << j;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(GraphicalTable, ValuesOnlyAtIncludedPoints) {
    ResultFixture f(kRamp, {});
    CShape point;
    point.SetKind(ShapeKind::Points);
    CPointList list;
    list.GetPoints().Add(CVector3D(1, 1, 0));
    point.SetPoints(list);
    f.grid.GetShapes().Add(new CShape(point));
    f.Fill(kRamp);
    CDrawGraphicalTableObj table(f.calc.get(), 1, kBlack);
    ResultView v;
    v.Fit({&table});
    table.Draw(&v.dc, &v.proj);
    v.Save("graphical_table_point_cut_out");
    // The text stands centred a quarter text height above its point.
    const auto above = [&v](float x, float y) {
        const CPoint p = v.At(x, y);
        return CRect(p.x - 10, p.y - 15, p.x + 10, p.y - 3);
    };
    EXPECT_EQ(v.DarkPixels(above(1, 1)), 0);
    EXPECT_GT(v.DarkPixels(above(2, 1)), 0);
    EXPECT_GT(v.DarkPixels(above(1, 2)), 0);
}

TEST(GraphicalTable, SinglePointAlongASideKeepsItsColumn) {
    // One point along AC: every value stands on the line through A and B.
    ResultFixture f({{5, 10, 15, 20}}, {});
    CDrawGraphicalTableObj table(f.calc.get(), 1, kBlack);
    for (int i = 0; i < 4; ++i) {
        const CVector3D p = table.GridPoint(i, 0);
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(i));
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
    ResultView v;
    v.Fit({&table});
    table.Draw(&v.dc, &v.proj);
    EXPECT_GT(v.DarkPixels(CRect(0, 0, 400, 300)), 0);
    EXPECT_GE(table.GetFontHeight(), 1);
}

// A front view: world x to the right, world z up.
struct FrontView : ResultView {
    FrontView() { proj.SetViewType(kViewFront); }
};

bool HasEndPoint(const CRecordingDC& dc, CPoint p) {
    const std::vector<CPoint> ends = dc.EndPoints();
    return std::find(ends.begin(), ends.end(), p) != ends.end();
}

TEST(Mountain, CornerPostsAndLinesBreakBelowTheFloor) {
    const std::vector<std::vector<float>> values = {
        {10, 10, 10, 10}, {10, 30, 30, 10}, {10, 30, 30, 10}, {10, 10, 10, 10}};
    ResultFixture f(values, {});
    f.CutOutRectangle(0.9f, 0.9f, 0.2f, 0.2f); // takes out point (1, 1)
    f.Fill(values);
    CDrawMountainObj mountain(f.calc.get(), 1, RGB(255, 0, 0));
    ResultView v(400, 300);
    v.proj.SetViewType(kView3D);
    v.Fit({&mountain});
    mountain.Draw(&v.dc, &v.proj);
    v.Save("mountain_plot_point_cut_out");
    const CValueMesh* mesh = f.calc->GetValueMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetRowCount(), 6);
    // Posts from each corner up to the mesh.
    for (const auto& [corner, row, col] :
         {std::tuple{CVector3D(0, 0, 0), 0, 0}, std::tuple{CVector3D(3, 0, 0), 0, 5},
          std::tuple{CVector3D(0, 3, 0), 5, 0}, std::tuple{CVector3D(3, 3, 0), 5, 5}}) {
        CPoint base, top;
        ASSERT_TRUE(v.proj.ProjectPoint(corner, base));
        ASSERT_TRUE(v.proj.ProjectPoint(mesh->GetPoint(row, col), top));
        const RecordedLine post{base, top};
        EXPECT_NE(std::find(v.dc.lines.begin(), v.dc.lines.end(), post), v.dc.lines.end())
            << row << "," << col;
    }
    // Point (1, 1) is mesh point (2, 2), below the floor: no line reaches
    // it, while its neighbours are reached.
    EXPECT_LT(mesh->GetPoint(2, 2).z, 0.0f);
    CPoint hole, next;
    ASSERT_TRUE(v.proj.ProjectPoint(mesh->GetPoint(2, 2), hole));
    ASSERT_TRUE(v.proj.ProjectPoint(mesh->GetPoint(2, 3), next));
    EXPECT_FALSE(HasEndPoint(v.dc, hole));
    EXPECT_TRUE(HasEndPoint(v.dc, next));
}

TEST(Mountain, ExtentsIncludeTheMeshHeight) {
    ResultFixture f(kRamp, {});
    CDrawMountainObj mountain(f.calc.get(), 1, kBlack);
    FrontView v;
    CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
    mountain.GetExtent3D(first, second, &v.proj);
    const CValueMesh* mesh = f.calc->GetValueMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->GetScale(), 0.0f);
    // Seen from the front, world z is the view's y.
    EXPECT_NEAR(first.y - second.y, mesh->GetScale(), 1e-4f);
    CRect extent(1000000, -1000000, -1000000, 1000000);
    mountain.GetExtent2D(extent, &v.proj);
    CPoint floor, top;
    ASSERT_TRUE(v.proj.ProjectPoint({0, 0, 0}, floor));
    ASSERT_TRUE(v.proj.ProjectPoint({0, 0, mesh->GetScale()}, top));
    EXPECT_EQ(std::abs(extent.top - extent.bottom), std::abs(top.y - floor.y));
}

} // namespace
