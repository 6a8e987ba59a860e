// Luminaire intensity diagrams: the polar diagram's centre, scale, grid,
// planes, legend height and layout; the cartesian diagram's scale, label
// steps and plot; pictures of the polar, cartesian and iso-candela
// diagrams on screen and on paper for three analytic luminaires.
#include <gtest/gtest.h>

#include <cstdlib>

#include "drawing/draw_cartesian_obj.h"
#include "drawing/draw_iso_candela_obj.h"
#include "drawing/draw_polar.h"
#include "drawing/tests/lum_diagram_fixture.h"
#include "platform/testing/reference_picture.h"

namespace {

// An image at 254 dpi: one pixel per logical unit of MM_LOMETRIC.
struct Paper {
    explicit Paper(int width = 1400, int height = 1500) : dc(width, height, 254) {
        dc.SetMapMode(MM_LOMETRIC);
    }
    CImageDC dc;
};

// The 1000 x 1000 plot rectangle, top above bottom.
const CRect kPlot(200, -250, 1200, -1250);

int DiagramTextHeight(CDC* dc) {
    CFont font;
    CreateDiagramFont(font, 8);
    CFont* old = dc->SelectObject(&font);
    const int cy = dc->GetTextExtent("100").cy;
    dc->SelectObject(old);
    return cy;
}

TEST(PolarDiagram, WorkedExampleOfCentreScaleAndCircles) {
    CLumDat d;
    FillDownlight(d, 120.0, 1.0); // downward 120, horizontal 60, upward 0
    CDrawPolar polar(d);
    EXPECT_DOUBLE_EQ(CDrawPolar::CentreFraction(120.0f, 0.0f), 0.75);
    // 50 fails: 120 / 50 = 2.4 > 0.75 x 1000 x 0.95 / 300 = 2.375.
    EXPECT_FLOAT_EQ(polar.ChooseScale(60.0f, 0.0f, 120.0f, 1000, 1000, 0.75), 75.0f);
    EXPECT_EQ(CDrawPolar::CircleCount(1000, 1000, 0.75), 16);

    Paper p;
    polar.SetRect(kPlot);
    polar.Draw(&p.dc);
    EXPECT_DOUBLE_EQ(polar.GetCentreFraction(), 0.75);
    EXPECT_FLOAT_EQ(polar.GetScale(), 75.0f);
    EXPECT_EQ(polar.GetNrCircles(), 16);
    // Gamma 0 straight down at 300 units per 75 cd/klm.
    EXPECT_EQ(polar.CurvePoints(0).front(), CPoint(0, -480));
}

TEST(PolarDiagram, CentreFractionFollowsTheShareOfDownwardLight) {
    const struct {
        float down, up;
        double h;
    } cases[] = {{100, 0, 0.75}, {0, 100, 0.25}, {60, 40, 0.6}, {50, 50, 0.5},
                 {45, 55, 0.4},  {30, 70, 0.25}, {0, 0, 0.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CDrawPolar::CentreFraction(c.down, c.up), c.h)
            << c.down << " down, " << c.up << " up";
}

TEST(PolarDiagram, PlanesAndMarkerFollowTheMaximum) {
    const struct {
        const char* name;
        double cMax; // -1: rotational
        int planes;
        double third, fourth;
        int markerPair;
    } cases[] = {
        {"rotational, maximum at C0", -1, 4, 0, 0, 0},
        {"maximum at C45", 45, 6, 45, 225, 2},
        {"maximum at C300", 300, 6, 120, 300, 2},
        {"maximum at C90", 90, 4, 0, 0, 1},
    };
    for (const auto& c : cases) {
        CLumDat d;
        if (c.cMax < 0)
            FillDownlight(d, 300.0, 1.0);
        else
            FillAsymmetric(d, 300.0, c.cMax);
        CDrawPolar polar(d);
        Paper p;
        polar.SetRect(kPlot);
        polar.Draw(&p.dc);
        EXPECT_EQ(polar.GetNrPlanes(), c.planes) << c.name;
        if (c.planes == 6) {
            EXPECT_NEAR(polar.GetPlaneC(4), c.third, 1e-6) << c.name;
            EXPECT_NEAR(polar.GetPlaneC(5), c.fourth, 1e-6) << c.name;
        }
        EXPECT_EQ(polar.GetMarkerPair(), c.markerPair) << c.name;
        // Legend of two or three lines below, captions above.
        const int cy = DiagramTextHeight(&p.dc);
        const CRect normal(0, 0, 1000, 1000);
        EXPECT_EQ(polar.GetHeight(&p.dc, normal), 1000 + (c.planes == 6 ? 4 : 3) * cy + 2 * cy + 4)
            << c.name;
    }
}

// The maximum's marker on a legend line stands clear of both entries: in
// the middle when there is room, else between the entries, else after the
// right one.
TEST(PolarDiagram, MarkerStandsClearOfTheLegendEntries) {
    const struct {
        const char* name;
        int leftEnd, rightStart, rightEnd, width;
        int left;
    } cases[] = {
        {"centred", -150, 80, 250, 60, -30},
        {"left entry reaches the middle", -20, 150, 300, 60, 35},
        {"no room between", -20, 50, 240, 60, 250},
    };
    const int gap = 10;
    for (const auto& c : cases) {
        const int x = CDrawPolar::MarkerLeft(c.leftEnd, c.rightStart, c.rightEnd, c.width, gap);
        EXPECT_EQ(x, c.left) << c.name;
        const bool clearOfLeft = x >= c.leftEnd + gap;
        const bool beforeRight = x + c.width + gap <= c.rightStart;
        const bool afterRight = x >= c.rightEnd + gap;
        EXPECT_TRUE(clearOfLeft && (beforeRight || afterRight)) << c.name;
    }
}

TEST(PolarDiagram, AllZeroIntensitiesDrawTheSmallestScaleAndPointCurves) {
    CLumDat d;
    FillDownlight(d, 0.0, 1.0);
    CDrawPolar polar(d);
    Paper p;
    polar.SetRect(kPlot);
    polar.Draw(&p.dc);
    EXPECT_FLOAT_EQ(polar.GetScale(), 25.0f);
    EXPECT_DOUBLE_EQ(polar.GetCentreFraction(), 0.25);
    for (int j = 0; j < polar.GetNrPlanes(); ++j)
        EXPECT_EQ(polar.CurvePoints(j), std::vector<CPoint>{CPoint(0, 0)}) << "plane " << j;
}

// Intensities far beyond the largest scale (a data set that came in before
// its photometry was checked) put the curve's points beyond any drawing
// unit: they stop a million units out, far outside the plot, instead of
// overflowing the conversion to int (which the sanitizer build traps).
TEST(PolarDiagram, IntensitiesBeyondAnyScaleStopFarOutsideThePlot) {
    CLumDat d;
    FillDownlight(d, 1.0e20, 1.0);
    CDrawPolar polar(d);
    Paper p;
    polar.SetRect(kPlot);
    polar.Draw(&p.dc);
    ASSERT_GT(polar.GetNrPlanes(), 0);
    const std::vector<CPoint> points = polar.CurvePoints(0);
    ASSERT_FALSE(points.empty());
    constexpr int kFarthest = 1 << 20;
    bool reachesTheEnd = false;
    for (const CPoint& q : points) {
        EXPECT_LE(std::abs(q.x), kFarthest);
        EXPECT_LE(std::abs(q.y), kFarthest);
        reachesTheEnd = reachesTheEnd || std::abs(q.y) == kFarthest;
    }
    EXPECT_TRUE(reachesTheEnd);
}

TEST(PolarDiagram, LayoutFitsThePlotAndEndsOnTinyRectangles) {
    CLumDat d;
    FillDownlight(d, 300.0, 1.0);
    Paper p;
    CDrawPolar polar(d);
    const CRect host(100, -100, 1300, -1300);
    polar.Layout(&p.dc, host);
    const CRect r = polar.GetRect();
    const CRect normal(r.left, r.bottom, r.right, r.top);
    EXPECT_LE(polar.GetHeight(&p.dc, normal), 0.9 * 1200);
    EXPECT_GT(r.top - r.bottom, 900);
    // The diagram has one shape, 13 units wide for 14 high (the 0.9285714
    // of the layout), centred in its host whatever the host's width: a
    // wider or narrower host with the same height gives the same diagram,
    // only moved with the host's centre.
    constexpr double kWidthPerHeight = 13.0 / 14.0;
    EXPECT_NEAR(r.right - r.left, kWidthPerHeight * (r.top - r.bottom), 2);
    for (const CRect other : {CRect(-500, -100, 1900, -1300), CRect(150, -100, 1250, -1300)}) {
        CDrawPolar placed(d);
        placed.Layout(&p.dc, other);
        const CRect o = placed.GetRect();
        EXPECT_EQ(o.top - o.bottom, r.top - r.bottom) << other.left;
        EXPECT_NEAR(o.right - o.left, r.right - r.left, 1) << other.left;
        EXPECT_NEAR(o.left + o.right, other.left + other.right, 2) << other.left;
    }
    // The texts alone need more than 90 % of these: the search stops when
    // the plot has no height left.
    for (const CRect tiny : {CRect(0, 0, 10, -10), CRect(0, 0, 0, 0), CRect(0, -10, 10, 0)}) {
        CDrawPolar small(d);
        small.Layout(&p.dc, tiny);
        EXPECT_LE(small.GetRect().top, small.GetRect().bottom);
    }
}

TEST(CartesianDiagram, ScaleAndIntensityLabelsFollowTheMaximum) {
    const struct {
        double peak;
        float scale;
        int labelStep, interval;
    } cases[] = {{80, 100, 20, 2}, {100, 100, 20, 2}, {30, 37.5f, 7, 1}, {60000, 50000, 10000, 2}};
    for (const auto& c : cases) {
        CLumDat d;
        FillFloodlight(d, c.peak, 0.0);
        CDrawCartesianObj cart(d);
        EXPECT_FLOAT_EQ(cart.GetScale(), c.scale) << c.peak;
        EXPECT_EQ(cart.GetIntensityLabelStep(), c.labelStep) << c.peak;
        EXPECT_EQ(cart.GetRowLabelInterval(), c.interval) << c.peak;
    }
}

TEST(CartesianDiagram, PlotRectangleKeepsItsProportions) {
    CLumDat d;
    FillFloodlight(d, 300.0, 0.0);
    CDrawCartesianObj cart(d);
    // Wide: 1.4 times as wide as high, centred.
    cart.GetPlotRect(CRect(0, 0, 2000, -1000));
    CRect r = cart.GetRect();
    EXPECT_NEAR(r.right - r.left, 1.4 * (r.top - r.bottom), 1);
    EXPECT_NEAR((r.left + r.right) / 2, 1000, 1);
    EXPECT_LT(r.top, 0);
    EXPECT_GT(r.bottom, -1000);
    // Tall: the sides shrink by 12 % of the width.
    cart.GetPlotRect(CRect(0, 0, 1000, -2000));
    r = cart.GetRect();
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.right, 880);
    EXPECT_LT(r.top, 0);
    EXPECT_GT(r.bottom, -2000);
}

TEST(CartesianDiagram, ScreenShowsGreyPlotWithoutGrid) {
    CLumDat d;
    FillFloodlight(d, 300.0, 20.0);
    CDrawCartesianObj cart(d);
    Paper p;
    cart.GetPlotRect(CRect(100, -100, 1300, -1100));
    cart.Draw(&p.dc);
    const CRect r = cart.GetRect();
    // The grid line at the middle tick lies under the grey fill, away from
    // the curves (near the top of the plot).
    const int xMid = (r.left + r.right) / 2, y = r.top - 5;
    EXPECT_EQ(p.dc.GetPixel(xMid, y), p.dc.GetPixel(xMid + 7, y));
    EXPECT_NE(p.dc.GetPixel(xMid, y), RGB(0, 0, 0));
    EXPECT_NE(p.dc.GetPixel(xMid, y), RGB(255, 255, 255));
}

// A diagram drawn before it was laid out has an empty plot: drawing it
// ends and leaves the paper as it was.
TEST(CartesianDiagram, DrawnWithoutAPlotRectangleEnds) {
    CLumDat d;
    FillFloodlight(d, 300.0, 0.0);
    CDrawCartesianObj cart(d);
    Paper p;
    const COLORREF before = p.dc.GetPixel(500, -500);
    cart.Draw(&p.dc);
    EXPECT_EQ(p.dc.GetPixel(500, -500), before);
}

// Pictures of the three diagrams for three luminaires, on screen and at 600 dpi
// on paper, to be looked at.
TEST(LumDiagramPictures, ThreeLuminairesOnScreenAndOnPaper) {
    struct Luminaire {
        const char* name;
        void (*fill)(CLumDat&);
    } const luminaires[] = {
        {"downlight", [](CLumDat& d) { FillDownlight(d, 320.0, 1.0); }},
        {"asymmetric", [](CLumDat& d) { FillAsymmetric(d, 420.0, 45.0); }},
        {"floodlight", [](CLumDat& d) { FillFloodlight(d, 1200.0, 20.0); }},
    };
    CPdfDC pdf(DrawnPath("lum_diagrams_600dpi.pdf").c_str(), 2100, 2970, 600);
    pdf.SetMapMode(MM_LOMETRIC);
    bool firstPage = true;
    for (const Luminaire& l : luminaires) {
        CLumDat d;
        l.fill(d);
        CDrawPolar polar(d);
        polar.SetLeftCaption(1, "Polar diagram");
        polar.SetRightCaption(1, "cd/klm");
        polar.SetMarkerText("max");
        CDrawCartesianObj cart(d);
        cart.SetLeftCaption(0, "");
        cart.SetRightCaption(1, "cd/klm");
        cart.SetRowTitles("B", "beta");
        cart.SetVerticalTitle("I");

        CDrawIsoCandelaObj iso(d);
        iso.SetCaption(1, "Iso-candela diagram (% of maximum)");
        iso.SetAxisTitles("in-plane angle", "plane angle");
        iso.SampleValues();

        Paper screen(2600, 2900);
        polar.Layout(&screen.dc, CRect(50, -50, 1250, -1450));
        polar.Draw(&screen.dc);
        cart.GetPlotRect(CRect(1300, -50, 2550, -1450));
        cart.Draw(&screen.dc);
        iso.GetPlotRect(CRect(300, -1500, 2300, -2850));
        iso.Draw(&screen.dc);
        EXPECT_TRUE(
            screen.dc.SavePng(DrawnPath(std::string("lum_diagrams_") + l.name + ".png").c_str()));
        EXPECT_MATCHES_REFERENCE(DrawnPath(std::string("lum_diagrams_") + l.name + ".png"));

        if (!firstPage)
            pdf.NewPage();
        firstPage = false;
        polar.SetPrintRect(CRect(300, -400, 1800, -1800));
        polar.Draw(&pdf);
        cart.SetPrintRect(CRect(400, -2100, 1800, -2800));
        cart.Draw(&pdf);
        pdf.NewPage();
        iso.GetPlotRect(CRect(200, -300, 1900, -1800));
        iso.Draw(&pdf);
    }
    EXPECT_TRUE(pdf.EndDoc());
}

} // namespace
