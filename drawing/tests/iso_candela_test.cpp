// The iso-plot engine and the iso-candela diagram: level steps and
// automatic levels, the crossing of single triangles, closed rings of a
// symmetric data set, labels by device and size, and the plot rectangle.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "controls/tests/message_capture.h"
#include "drawing/draw_iso_candela_obj.h"
#include "drawing/tests/lum_diagram_fixture.h"
#include "platform/testing/reference_picture.h"

namespace {

TEST(IsoPlot, NiceLevelSteps) {
    const struct {
        double minimum, maximum;
        int n;
        double step;
    } cases[] = {
        {0, 100, 8, 10}, // 1250 hundredths: 2500 and 2000 too large, 1000 fits
        {0, 13, 5, 2.5}, // 260 hundredths
        {0, 1, 3, 0.25}, // 33 hundredths
        {0, 0.02, 3, 0}, // below one hundredth a part
        {0, 0.03, 3, 0.01}, {5, 5, 8, 0}, {0, 1e6, 8, 100000},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CDrawIsoPlotObj::NiceLevelStep(c.minimum, c.maximum, c.n), c.step, 1e-9)
            << c.minimum << ".." << c.maximum << " / " << c.n;
}

TEST(IsoPlot, AutomaticLevelsStartOneStepAboveZero) {
    CDrawIsoPlotObj plot;
    plot.SetAutomaticLevels(8, 0.0f, 100.0f);
    EXPECT_EQ(plot.GetLevels(), (std::vector<float>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    // 2.5 rounds up to a step of 3.
    plot.SetAutomaticLevels(5, 0.0f, 13.0f);
    EXPECT_EQ(plot.GetLevels(), (std::vector<float>{3, 6, 9, 12}));
    // No step: one level in the middle.
    plot.SetAutomaticLevels(8, 4.0f, 4.0f);
    EXPECT_EQ(plot.GetLevels(), (std::vector<float>{4}));
    // Explicit lists are cut to 20.
    std::vector<float> many(25);
    for (int k = 0; k < 25; ++k)
        many[static_cast<size_t>(k)] = static_cast<float>(k + 1);
    plot.SetLevels(25, many.data());
    EXPECT_EQ(plot.GetLevels().size(), 20u);
}

TEST(IsoPlot, TriangleCrossings) {
    const CVector2D points[3] = {{0, 0}, {1, 0}, {0, 1}};
    const float level[1] = {5.0f};
    {
        // Flat at the level, or touching it only at its lowest vertex:
        // nothing.
        for (const std::array<float, 3> v : {std::array<float, 3>{5, 5, 5}, {5, 10, 10}}) {
            CIsoSegmentPool pool[1];
            const float values[3] = {v[0], v[1], v[2]};
            CDrawIsoPlotObj::ContourTriangle(pool, points, values, level);
            EXPECT_EQ(pool[0].GetCount(), 0) << v[0] << " " << v[1] << " " << v[2];
        }
    }
    {
        // The level at one vertex between the others: a segment from that
        // vertex across the opposite side.
        CIsoSegmentPool pool[1];
        const float values[3] = {0, 5, 10};
        CDrawIsoPlotObj::ContourTriangle(pool, points, values, level);
        ASSERT_EQ(pool[0].GetCount(), 1);
        const CIsoSegment& s = pool[0].GetSegment(0);
        const bool atVertex =
            (s.first.x == 1 && s.first.y == 0) || (s.second.x == 1 && s.second.y == 0);
        const bool acrossMiddle =
            (s.first.x == 0 && s.first.y == 0.5f) || (s.second.x == 0 && s.second.y == 0.5f);
        EXPECT_TRUE(atVertex && acrossMiddle);
    }
    {
        // A plain crossing keeps the higher values on its right (y up).
        CIsoSegmentPool pool[1];
        const float values[3] = {0, 10, 0};
        CDrawIsoPlotObj::ContourTriangle(pool, points, values, level);
        ASSERT_EQ(pool[0].GetCount(), 1);
        const CIsoSegment& s = pool[0].GetSegment(0);
        const CVector2D d(s.second.x - s.first.x, s.second.y - s.first.y);
        // The high vertex (1, 0) lies to the right of the direction.
        const float side = d.x * (0 - s.first.y) - d.y * (1 - s.first.x);
        EXPECT_LT(side, 0.0f);
    }
}

TEST(IsoPlot, HsvColours) {
    EXPECT_EQ(CDrawIsoPlotObj::HsvToRgb(0, 0, 120), RGB(120, 120, 120));
    EXPECT_EQ(CDrawIsoPlotObj::HsvToRgb(0, 255, 200), RGB(200, 0, 0));
    EXPECT_EQ(CDrawIsoPlotObj::HsvToRgb(255, 255, 200), RGB(200, 0, 0));
    EXPECT_EQ(CDrawIsoPlotObj::HsvToRgb(85, 255, 200), RGB(0, 200, 0));
    EXPECT_EQ(CDrawIsoPlotObj::HsvToRgb(170, 255, 200), RGB(0, 0, 200));
}

TEST(IsoCandela, SymmetricBeamGivesClosedRings) {
    CLumDat d;
    FillDownlight(d, 1000.0, 8.0); // a narrow beam
    CDrawIsoCandelaObj iso(d);
    iso.SampleValues();
    EXPECT_NEAR(iso.GetValue(25, 25), 100.0f, 5.0f); // near the axis
    CImageDC dc(1200, 1200, 254);
    dc.SetMapMode(MM_LOMETRIC);
    iso.GetPlotRect(CRect(100, -100, 1100, -1100));
    iso.Draw(&dc);
    const CIsoContourTracer& lines = iso.GetLines();
    ASSERT_GT(lines.GetLineCount(), 0u);
    for (std::size_t k = 0; k < lines.GetLineCount(); ++k) {
        if (lines.GetLine(k).GetLevel() >= 10.0f) {
            EXPECT_TRUE(lines.GetLine(k).IsClosed()) << "level " << lines.GetLine(k).GetLevel();
        }
    }
    // The 50 % ring lies at the beam's half angle in every direction.
    const double half = std::acos(std::pow(0.5, 1.0 / 8.0)) / kDeg;
    int rings = 0;
    for (std::size_t k = 0; k < lines.GetLineCount(); ++k) {
        if (lines.GetLine(k).GetLevel() != 50.0f)
            continue;
        ++rings;
        for (const CVector2D& p : lines.GetLine(k).GetPoints()) {
            EXPECT_NEAR(std::hypot(p.x, p.y), half, 1.5);
        }
    }
    EXPECT_EQ(rings, 1);
}

TEST(IsoCandela, LabelsLeftOutOnASmallScreenDiagramAlwaysOnPaper) {
    CLumDat d;
    FillDownlight(d, 1000.0, 8.0);
    CDrawIsoCandelaObj iso(d);
    CImageDC screen(200, 200, 96);
    screen.SetMapMode(MM_LOMETRIC);
    iso.SetRect(CRect(0, 0, 250, -250)); // label font 2 points
    EXPECT_FALSE(iso.DrawsLabels(&screen));
    iso.SetRect(CRect(0, 0, 500, -500)); // 5 points
    EXPECT_TRUE(iso.DrawsLabels(&screen));
    CPdfDC paper(DrawnPath("iso_small.pdf").c_str(), 500, 500, 600);
    iso.SetRect(CRect(0, 0, 250, -250));
    EXPECT_TRUE(iso.DrawsLabels(&paper));
    paper.EndDoc();
}

// The axis labels and titles stand clear of each other at every size the
// details page may give the diagram, small windows included: thinned labels
// keep their degree marks apart, the plane title stays off the labels.
TEST(IsoCandela, AxisTextsNeverCoverEachOther) {
    CLumDat d;
    FillDownlight(d, 1000.0, 8.0);
    const struct {
        const char* name;
        int width, height; // the host's picture, 0.1 mm
        int caption;
    } cases[] = {
        {"small window", 900, 700, 0},
        {"narrow window", 700, 900, 0},
        {"large window", 2400, 1800, 0},
        {"with its caption", 900, 700, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawIsoCandelaObj iso(d);
        iso.SetCaption(c.caption, "Downlight");
        iso.SetAxisTitles("Angle", "Plane");
        CImageDC dc(c.width / 2, c.height / 2, 127);
        dc.SetMapMode(MM_LOMETRIC);
        iso.GetPlotRect(CRect(0, 0, c.width, -c.height));
        const std::vector<CRect> boxes = iso.DrawAxesAndTexts(&dc);
        ASSERT_GT(boxes.size(), 10u);
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const CRect& p = boxes[a];
                const CRect& q = boxes[b];
                // Top above bottom: they meet when they overlap both ways.
                const bool meet =
                    p.left < q.right && q.left < p.right && p.bottom < q.top && q.bottom < p.top;
                EXPECT_FALSE(meet) << a << " (" << p.left << "," << p.top << "," << p.right << ","
                                   << p.bottom << ") " << b << " (" << q.left << "," << q.top << ","
                                   << q.right << "," << q.bottom << ")";
            }
    }
    // The whole diagram in the small window, to be looked at.
    CDrawIsoCandelaObj iso(d);
    iso.SetCaption(0, "");
    iso.SetAxisTitles("Angle", "Plane");
    iso.SampleValues();
    CImageDC dc(450, 350, 127);
    dc.FillSolidRect(CRect(0, 0, 450, 350), RGB(255, 255, 255));
    dc.SetMapMode(MM_LOMETRIC);
    iso.GetPlotRect(CRect(0, 0, 900, -700));
    iso.Draw(&dc);
    EXPECT_TRUE(dc.SavePng(DrawnPath("iso_candela_small_window.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("iso_candela_small_window.png"));
}

TEST(IsoCandela, PlotRectangle) {
    CLumDat d;
    FillDownlight(d, 1000.0, 8.0);
    CDrawIsoCandelaObj iso(d);
    // Wide: 1.25 times as wide as high, centred, 100 off top and bottom.
    iso.GetPlotRect(CRect(0, 0, 2000, -1000));
    CRect r = iso.GetRect();
    EXPECT_EQ(r.top - r.bottom, 800);
    EXPECT_EQ(r.right - r.left, 1000);
    EXPECT_EQ(r.left, 500);
    EXPECT_EQ(r.top, -90);
    // Tall: 65 off each side.
    iso.GetPlotRect(CRect(0, 0, 1000, -2000));
    r = iso.GetRect();
    EXPECT_EQ(r.left, 65);
    EXPECT_EQ(r.right, 935);
}

} // namespace

namespace {

// An open line through the given points, at level 50.
CIsoContourTracer OneOpenLine(std::initializer_list<CVector2D> points) {
    CIsoContourTracer lines;
    CIsoLine& line = lines.AddLine();
    line.SetLevel(50.0f);
    for (const CVector2D& p : points)
        line.AddPoint(p);
    return lines;
}

TEST(IsoPlotFilled, OpenLineIsClosedClockwiseAlongTheFrame) {
    MessageCapture messages;
    // From the right edge to the left edge: the higher values lie above.
    const CIsoContourTracer lines = OneOpenLine({{1, 0}, {-1, 0}});
    CIsoContourTracer areas;
    EXPECT_TRUE(CDrawIsoPlotObj::BuildFilledAreas(lines, -1, 1, -1, 1, areas));
    ASSERT_EQ(areas.GetLineCount(), 1u);
    const CIsoLine& area = areas.GetLine(0);
    EXPECT_TRUE(area.IsClosed());
    const std::vector<CVector2D> expected = {{1, 0}, {-1, 0}, {-1, 1}, {1, 1}};
    ASSERT_EQ(area.GetPointCount(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(area.GetPoint(k).x == expected[k].x && area.GetPoint(k).y == expected[k].y)
            << k;
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(IsoPlotFilled, LineEndingOffTheFrameIsDroppedWithOneMessage) {
    MessageCapture messages;
    CIsoContourTracer lines = OneOpenLine({{1, 0}, {0, 0}});
    CIsoLine& second = lines.AddLine();
    second.SetLevel(50.0f);
    second.AddPoint({0.5f, 0.5f});
    second.AddPoint({0.2f, 0.3f});
    CIsoContourTracer areas;
    EXPECT_FALSE(CDrawIsoPlotObj::BuildFilledAreas(lines, -1, 1, -1, 1, areas));
    EXPECT_EQ(areas.GetLineCount(), 0u);
    ASSERT_EQ(messages.boxes.size(), 1u);
}

TEST(IsoPlotFilled, PictureOfTheFilledAreas) {
    CLumDat d;
    FillAsymmetric(d, 420.0, 45.0);
    CDrawIsoCandelaObj iso(d);
    iso.SetFilledAreas(1, 1);
    iso.SampleValues();
    CImageDC dc(1200, 1100, 254);
    dc.SetMapMode(MM_LOMETRIC);
    iso.GetPlotRect(CRect(100, -50, 1100, -1050));
    iso.Draw(&dc);
    EXPECT_GT(iso.GetLines().GetLineCount(), 0u);
    EXPECT_TRUE(dc.SavePng(DrawnPath("iso_candela_filled.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("iso_candela_filled.png"));
}

} // namespace
