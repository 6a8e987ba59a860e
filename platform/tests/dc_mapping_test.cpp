// Device contexts on images and PDF pages: the mapping modes, pixel rules
// of figures and pens, raster modes, regions and clipping, saved states and
// memory DCs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/bitmap.h"
#include "platform/rgn.h"
#include "platform/surface_dc.h"
#include "platform/tests/dc_mappings.h"

namespace {

// Pixels that nothing has drawn on read as white in these images, so the tests below take white
// for untouched and compare colours exactly.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Counts the pixels of a device rectangle that have the colour.
int CountPixels(const CDC& dc, const CRect& device, COLORREF color) {
    // The right and bottom edges are left out, as in the figures. Coordinates go to GetPixel as
    // they are, so the tests that draw under another mapping first return to MM_TEXT with its
    // origin at 0,0, where logical and device coordinates agree.
    int n = 0;
    for (int y = device.top; y < device.bottom; ++y)
        for (int x = device.left; x < device.right; ++x)
            if (dc.GetPixel(x, y) == color)
                ++n;
    return n;
}

TEST(DcMapping, LoMetricAt254DpiIsOnePixelATenthMillimetreWithYUp) {
    CImageDC dc(1200, 1200, 254);
    dc.SetMapMode(MM_LOMETRIC);
    // The viewport origin is in device pixels and places logical 0,0 near the lower left corner,
    // leaving room for 1000 units to the right and upwards.
    dc.SetViewportOrg(100, 1100);
    CPen pen(PS_SOLID, 0, kBlack);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    dc.LineTo(1000, 0);
    dc.MoveTo(0, 0);
    dc.LineTo(0, 1000);
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    // Along x: pixels 100 .. 1099, the end left out.
    EXPECT_EQ(CountPixels(dc, CRect(0, 1100, 1200, 1101), kBlack), 1000);
    EXPECT_EQ(dc.GetPixel(100, 1100), kBlack);
    EXPECT_EQ(dc.GetPixel(1099, 1100), kBlack);
    EXPECT_EQ(dc.GetPixel(1100, 1100), kWhite);
    // Logical y up is device y down from the origin: the line went upwards.
    EXPECT_EQ(dc.GetPixel(100, 101), kBlack);
    EXPECT_EQ(dc.GetPixel(100, 100), kWhite);
    // Column 100 holds rows 101 .. 1100: the start is drawn and row 100, the end, is not. The
    // corner pixel belongs to both lines.
    EXPECT_EQ(CountPixels(dc, CRect(100, 0, 101, 1200), kBlack), 1000);
}

TEST(DcMapping, ReportMappingFramesAnA4PageAt600Dpi) {
    std::filesystem::create_directories(ORV_PLATFORM_TEST_OUTPUT);
    const std::string path = ORV_PLATFORM_TEST_OUTPUT "/a4_frame.pdf";
    // 210 mm / 25.4 x 600 = 4960.6, which gives the 4961 pixels of the width.
    CPdfDC dc(path.c_str(), 2100, 2970, 600);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    orv::testing::UseMapping(dc, orv::testing::Mapping::Report);
    CPoint corner(2100, 2970);
    dc.LPtoDP(&corner);
    // 600 x 100 / 254 = 236 device pixels per 100 units: the page's
    // 4961 x 7016 pixels less what the integer division loses (under 0.2 %).
    EXPECT_NEAR(corner.x, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(HORZRES) * 0.002);
    EXPECT_NEAR(corner.y, dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(VERTRES) * 0.002);
    // The corner maps to 2100 x 236 / 100 = 4956 and 2970 x 236 / 100 = 7009, so it falls 5 and 7
    // pixels short. Rounding the scale up to 237 would give 4977 and push the right side of the
    // frame off the page.
    EXPECT_LE(corner.x, dc.GetDeviceCaps(HORZRES));
    EXPECT_LE(corner.y, dc.GetDeviceCaps(VERTRES));
    dc.SelectStockObject(NULL_BRUSH);
    // Units are tenths of a millimetre, so the pen is half a millimetre wide.
    CPen half(PS_SOLID, 5, kBlack);
    dc.SelectObject(&half);
    EXPECT_TRUE(dc.Rectangle(0, 0, 2100, 2970));
    dc.SelectStockObject(BLACK_PEN);
    // The document has to be ended before the file is read back below.
    EXPECT_TRUE(dc.EndDoc());
    std::ifstream pdf(path, std::ios::binary);
    ASSERT_TRUE(pdf);
    // Starts as five zero bytes, so a file shorter than the signature cannot match by chance.
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

// One mapping to test. The extents matter to MM_ANISOTROPIC; the rows with a fixed mode pass 1 by
// 1, since such a mode brings its own scale. The dpi goes to the image, not to the dc's mapping
// calls.
struct MappingCase {
    const char* name;
    int dpi;
    int mode;
    CSize windowExt;
    CSize viewportExt;
    CPoint windowOrg;
    CPoint viewportOrg;
};

// The mode comes first: in a fixed mode the calls that set extents have no effect, so in the
// opposite order the scale of an anisotropic case would be lost.
void Use(CDC& dc, const MappingCase& c) {
    dc.SetMapMode(c.mode);
    dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
    dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
    dc.SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
    dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
}

// Empty because each case needs an image of its own resolution, which the test body creates from
// the parameter.
class DcRoundTrip : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DcRoundTrip, LogicalToDeviceAndBackKeepsPointsRectanglesAndSizes) {
    const MappingCase& c = GetParam();
    CImageDC dc(10, 10, c.dpi);
    Use(dc, c);
    // Exact while a logical unit is at least a pixel; otherwise within the
    // logical units of half a pixel, rounded.
    CSize pixel(1000, 1000);
    dc.DPtoLP(&pixel);
    const double tolerance = pixel.cx <= 1000 ? 0.0 : pixel.cx / 1000.0 * 0.5 + 0.5;
    for (const CPoint logical :
         {CPoint(0, 0), CPoint(17, -3), CPoint(-250, 4000), CPoint(999, 1), CPoint(2100, 2970)}) {
        // Both directions have to round to the nearest value. In report_600, x = 17 becomes 40.12,
        // so pixel 40, and returns as 16.95, so 17; cutting off the fraction would give 16.
        CPoint p = logical;
        dc.LPtoDP(&p);
        dc.DPtoLP(&p);
        EXPECT_NEAR(p.x, logical.x, tolerance) << logical.x << "," << logical.y;
        EXPECT_NEAR(p.y, logical.y, tolerance) << logical.x << "," << logical.y;
    }
    CRect r(-40, 30, 500, 700);
    dc.LPtoDP(&r);
    dc.DPtoLP(&r);
    EXPECT_NEAR(r.left, -40, tolerance);
    EXPECT_NEAR(r.bottom, 700, tolerance);
    // In the flipped case the height 80 becomes 160 pixels, not -160, although a point at y = 80
    // goes to 200 - 160 = 40.
    CSize s(120, 80);
    dc.LPtoDP(&s);
    EXPECT_GT(s.cx, 0) << "sizes convert by magnitudes";
    EXPECT_GT(s.cy, 0);
    dc.DPtoLP(&s);
    EXPECT_NEAR(s.cx, 120, tolerance);
    EXPECT_NEAR(s.cy, 80, tolerance);
}

// The extents of the report cases are dpi x 100 / 254 in whole numbers: 236 at 600 dpi and 37 at
// 96. An origin acts as device = (logical - window origin) x scale + viewport origin, so
// text_moved takes 0,0 to 25,2. The names become parts of test names, where googletest accepts
// letters, digits and underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Modes, DcRoundTrip,
    ::testing::Values(
        MappingCase{"text", 96, MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}},
        MappingCase{"text_moved", 96, MM_TEXT, {1, 1}, {1, 1}, {-20, 7}, {5, 9}},
        MappingCase{"lometric_screen", 96, MM_LOMETRIC, {1, 1}, {1, 1}, {100, -50}, {10, 300}},
        MappingCase{"lometric_254", 254, MM_LOMETRIC, {1, 1}, {1, 1}, {0, 0}, {0, 1000}},
        MappingCase{"report_600", 600, MM_ANISOTROPIC, {100, 100}, {236, 236}, {0, 0}, {0, 0}},
        MappingCase{"report_96", 96, MM_ANISOTROPIC, {100, 100}, {37, 37}, {30, 40}, {0, 0}},
        MappingCase{"flipped", 96, MM_ANISOTROPIC, {50, 50}, {100, -100}, {0, 0}, {0, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// Points at the ends of the int range: on the device they are held within
// its limit (2^30 - 1 pixels either way), on the side the mapping puts
// them, while nearer points map exactly; back to logical units they are
// held within the int range. A rectangle across the whole range still
// covers the surface.
TEST(DcMapping, PointsAtTheEndsOfTheIntRangeAreHeldWithinWhatTheDeviceTakes) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The limit is the same on both sides of zero, so a flipped axis can change the sign of a held
    // value without overflow.
    constexpr int kLimit = (1 << 30) - 1;
    const MappingCase text{"text", 254, MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}};
    const MappingCase moved{"text_moved", 254, MM_TEXT, {1, 1}, {1, 1}, {-20, 7}, {500, -900}};
    const MappingCase enlarging{"enlarging",  254,    MM_ANISOTROPIC, {1, 1},
                                {1000, 1000}, {0, 0}, {5, 5}};
    const MappingCase flipped{"flipped", 254,         MM_ANISOTROPIC, {1, 1},
                              {3, -3},   {-100, 100}, {0, 10}};
    const MappingCase shrinking{"shrinking", 254,    MM_ANISOTROPIC, {1000, 1000},
                                {1, 1},      {0, 0}, {-7, 7}};
    // The flipped case back to logical units shows why int arithmetic is not enough: y = (kMin -
    // 10) / -3 + 100 = 715827986, where kMin - 10 already leaves the int range. Enlarging 2000000
    // gives about 2 x 10^9, which an int could hold but which lies beyond kLimit. Shrinking kMax
    // gives 2147483.6, rounded to 2147484, less 7 = 2147477. Held logical values end at -kMax, not
    // at kMin.
    const struct {
        // A reference, so the mappings above must outlive the table.
        const MappingCase& mapping;
        CPoint from;
        CPoint to;
        bool toDevice; // else device to logical
    } cases[] = {
        {text, {kMax, kMin}, {kLimit, -kLimit}, true},
        {moved, {kMax, kMin}, {kLimit, -kLimit}, true},
        {moved, {kMin, kMax}, {-kLimit, kLimit}, true},
        {moved, {0, 0}, {520, -907}, true},
        {enlarging, {kMax, kMin}, {kLimit, -kLimit}, true},
        {enlarging, {2000000, -2000000}, {kLimit, -kLimit}, true},
        {enlarging, {1000, -1000}, {1000005, -999995}, true},
        {flipped, {kMax, kMax}, {kLimit, -kLimit}, true},
        {flipped, {kMin, kMin}, {-kLimit, kLimit}, true},
        {flipped, {kMax, kMin}, {715827782, 715827986}, false},
        {shrinking, {kMax, kMin}, {kMax, -kMax}, false},
        {shrinking, {-7, 7}, {0, 0}, false},
        {shrinking, {kMax, kMin}, {2147477, -2147477}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mapping.name << " " << c.from.x << "," << c.from.y);
        CImageDC dc(10, 10, c.mapping.dpi);
        Use(dc, c.mapping);
        CPoint p = c.from;
        if (c.toDevice)
            dc.LPtoDP(&p);
        else
            dc.DPtoLP(&p);
        EXPECT_EQ(p, c.to);
    }
    for (const MappingCase* m : {&text, &moved, &enlarging, &flipped}) {
        SCOPED_TRACE(m->name);
        CImageDC dc(10, 10, m->dpi);
        Use(dc, *m);
        dc.SelectStockObject(BLACK_BRUSH);
        EXPECT_TRUE(dc.Rectangle(kMin, kMin, kMax, kMax));
        // The window origin has to be reset too, because two of these mappings move it and it
        // would shift the pixels read below.
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
        EXPECT_EQ(CountPixels(dc, CRect(0, 0, 10, 10), kBlack), 100);
    }
}

TEST(DcFigures, RectangleCoversItsLeftAndTopButNotItsRightAndBottom) {
    CImageDC dc(40, 40, 254);
    CBrush red(kRed);
    dc.SelectObject(&red);
    dc.Rectangle(0, 0, 10, 10);
    // The outline lies inside the 10 x 10 pixels: a black border one pixel wide around 8 x 8 red
    // ones, 100 in all.
    EXPECT_EQ(CountPixels(dc, CRect(0, 0, 40, 40), kWhite), 40 * 40 - 100);
    EXPECT_EQ(dc.GetPixel(0, 0), kBlack);
    EXPECT_EQ(dc.GetPixel(9, 9), kBlack);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    // The same in y-up tenths of a millimetre at 254 dpi.
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(20, 20);
    // With y up, logical 0 .. -10 is device 20 .. 30, so the square covers pixels 20 .. 29 both
    // ways. The two counts of 11 show that row 30 and column 30, with their common corner, stay
    // white.
    dc.Rectangle(0, 0, 10, -10);
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(CountPixels(dc, CRect(20, 20, 30, 30), kWhite), 0);
    EXPECT_EQ(CountPixels(dc, CRect(20, 30, 31, 31), kWhite), 11);
    EXPECT_EQ(CountPixels(dc, CRect(30, 20, 31, 31), kWhite), 11);
}

TEST(DcFigures, ThinLinesCoverTheirFirstPixelAndLeaveOutTheirLastInEveryDirection) {
    // Both directions of each axis and of a diagonal, then two slopes, one mostly across and one
    // mostly down, since a line steps along its longer axis.
    const CPoint ends[8] = {CPoint(10, 0),  CPoint(-10, 0),   CPoint(0, 10),  CPoint(0, -10),
                            CPoint(10, 10), CPoint(-10, -10), CPoint(10, -7), CPoint(-7, 10)};
    for (const CPoint d : ends) {
        CImageDC dc(40, 40);
        dc.MoveTo(20, 20);
        dc.LineTo(20 + d.x, 20 + d.y);
        EXPECT_EQ(dc.GetPixel(20, 20), kBlack) << d.x << "," << d.y;
        EXPECT_EQ(dc.GetPixel(20 + d.x, 20 + d.y), kWhite) << d.x << "," << d.y;
    }
    // A closed outline drawn with XOR: every corner once, none twice.
    CImageDC dc(40, 40);
    // On white, a black pen in this mode gives black the first time and white again the second. A
    // corner drawn by both of its sides would therefore show as white. Each side has 20 pixels
    // without its end, and 4 x 20 = 80.
    dc.SetROP2(R2_NOTXORPEN);
    const CPoint square[5] = {CPoint(5, 5), CPoint(25, 5), CPoint(25, 25), CPoint(5, 25),
                              CPoint(5, 5)};
    dc.Polyline(square, 5);
    for (const CPoint corner : {CPoint(5, 5), CPoint(25, 5), CPoint(25, 25), CPoint(5, 25)})
        EXPECT_EQ(dc.GetPixel(corner.x, corner.y), kBlack) << corner.x << "," << corner.y;
    EXPECT_EQ(CountPixels(dc, CRect(0, 0, 40, 40), kBlack), 80);
}

TEST(DcFigures, AWidePenDrawsADotForALineOfNoLength) {
    CImageDC dc(40, 40);
    CPen wide(PS_SOLID, 5, kBlue);
    dc.SelectObject(&wide);
    dc.MoveTo(20, 20);
    dc.LineTo(20, 20);
    EXPECT_EQ(dc.GetPixel(20, 20), kBlue);
    // A pen of width 5 reaches 2 pixels to either side of the centre, so 18 and 22 are covered and
    // 24 is clear.
    EXPECT_EQ(dc.GetPixel(18, 20), kBlue);
    EXPECT_EQ(dc.GetPixel(20, 22), kBlue);
    EXPECT_EQ(dc.GetPixel(20, 24), kWhite);
    // So does a poly line whose points are one.
    const CPoint one[3] = {CPoint(30, 30), CPoint(30, 30), CPoint(30, 30)};
    dc.Polyline(one, 3);
    EXPECT_EQ(dc.GetPixel(30, 30), kBlue);
    EXPECT_EQ(dc.GetPixel(28, 30), kBlue);
    EXPECT_EQ(dc.GetPixel(30, 34), kWhite);
    CPen thin(PS_SOLID, 0, kBlue);
    dc.SelectObject(&thin);
    dc.MoveTo(5, 5);
    dc.LineTo(5, 5);
    EXPECT_EQ(dc.GetPixel(5, 5), kWhite) << "a thin line of no length is only its left-out end";
}

// A solid line would ink all 300 pixels of the row, so the upper bound fails when gaps close and
// the lower one when dashes vanish. The widths matter because a pen's thickness can eat into the
// gaps beside each dash.
TEST(DcFigures, DashStylesKeepTheirGapsAtAnyWidth) {
    for (const int style : {PS_DASH, PS_DOT, PS_DASHDOT})
        for (const int width : {0, 1, 3, 5}) {
            CImageDC dc(300, 20);
            CPen pen(style, width, kBlack);
            dc.SelectObject(&pen);
            dc.MoveTo(0, 10);
            dc.LineTo(300, 10);
            const int ink = CountPixels(dc, CRect(0, 10, 300, 11), kBlack);
            EXPECT_GT(ink, 60) << "style " << style << " width " << width;
            EXPECT_LT(ink, 260) << "style " << style << " width " << width << ": gaps stay";
        }
}

TEST(DcFigures, ArcsRunCounterClockwiseOnTheDeviceInEitherYDirection) {
    // The polar diagram's bold circle: the right-hand arc from -60 to +60
    // degrees, y up; the gaps lie above and below the centre.
    for (const int mode : {MM_TEXT, MM_LOMETRIC}) {
        CImageDC dc(200, 200, 254);
        dc.SetMapMode(mode);
        dc.SetViewportOrg(100, 100);
        // Turns the y of the end points so that in both modes the arc starts below the centre on
        // the device and ends above it. The points 30,52 lie at atan(52 / 30) = 60 degrees.
        // Running the other way, the arc would cross the left side and the top.
        const int up = mode == MM_TEXT ? -1 : 1;
        dc.SelectStockObject(NULL_BRUSH);
        dc.Arc(-60, -60, 61, 61, 30, -52 * up, 30, 52 * up);
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        // The radius is 60 around pixel 100,100, so the arc crosses near x = 160; a full circle
        // would also mark x = 40 on the left and y = 40 at the top, where the next two checks
        // look.
        EXPECT_GT(CountPixels(dc, CRect(158, 95, 162, 106), kBlack), 0) << mode << ": right side";
        EXPECT_EQ(CountPixels(dc, CRect(30, 30, 50, 170), kBlack), 0) << mode << ": left side";
        EXPECT_EQ(CountPixels(dc, CRect(90, 30, 110, 50), kBlack), 0) << mode << ": top gap";
    }
}

TEST(DcFigures, PolygonFillModes) {
    // A five-pointed star: its centre is outside by alternate filling and
    // inside by winding filling.
    const CPoint star[5] = {CPoint(50, 0), CPoint(79, 90), CPoint(2, 34), CPoint(98, 34),
                            CPoint(21, 90)};
    for (const int mode : {ALTERNATE, WINDING}) {
        CImageDC dc(100, 100);
        CBrush red(kRed);
        // Without an outline, the pixels read below can only come from the fill.
        CPen none(PS_NULL, 0, kBlack);
        dc.SelectObject(&red);
        dc.SelectObject(&none);
        dc.SetPolyFillMode(mode);
        dc.Polygon(star, 5);
        // The outline winds twice around the centre: an even count is outside for ALTERNATE, any
        // count but zero is inside for WINDING. The tip at 50,10 is wound once and is filled
        // either way.
        EXPECT_EQ(dc.GetPixel(50, 50), mode == WINDING ? kRed : kWhite);
        EXPECT_EQ(dc.GetPixel(50, 10), kRed);
    }
}

TEST(DcRasterModes, NotXorTwiceRestoresEveryPixel) {
    CImageDC dc(120, 80);
    // Twelve stripes of different colours fill the image, so restoring is tested against many
    // backgrounds, not just white.
    for (int i = 0; i < 12; ++i)
        dc.FillSolidRect(CRect(i * 10, 0, i * 10 + 10, 80), RGB(i * 20, 255 - i * 20, i * 7));
    CImageDC before(120, 80);
    // The copy has to be taken before the first figure is drawn, as it is what the end result is
    // compared with.
    before.BitBlt(0, 0, 120, 80, &dc, 0, 0, SRCCOPY);
    CPen pen(PS_DOT, 3, RGB(40, 90, 200));
    CBrush brush(RGB(200, 10, 10));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
    // Captures by reference, so each call compares the pixels as they are at that moment.
    auto differing = [&] { return orv::testing::CountDifferences(dc, before, 120, 80); };
    // The mode computes not(d xor p), and applying it twice with the same p gives d again. This
    // holds where figures overlap too, as long as both passes draw exactly the same pixels. The
    // start point is set in each pass because LineTo moves the current position.
    for (int pass = 0; pass < 2; ++pass) {
        dc.MoveTo(3, 3);
        dc.LineTo(110, 70);
        dc.Rectangle(20, 10, 90, 60);
        dc.Ellipse(5, 5, 50, 40);
        if (pass == 0) {
            // Without this check, drawing nothing at all would pass the test.
            EXPECT_GT(differing(), 1000) << "the first pass changes the picture";
        }
    }
    EXPECT_EQ(differing(), 0);
}

TEST(DcRasterModes, NotCopyPenDrawsTheInverseColour) {
    CImageDC dc(20, 20);
    CPen pen(PS_SOLID, 0, RGB(0, 255, 0));
    dc.SelectObject(&pen);
    dc.SetROP2(R2_NOTCOPYPEN);
    dc.MoveTo(0, 5);
    dc.LineTo(20, 5);
    EXPECT_EQ(dc.GetPixel(10, 5), RGB(255, 0, 255));
}

TEST(DcRegions, APolygonMinusAnInnerOneLeavesAHoleTheFillDoesNotTouch) {
    CImageDC dc(100, 100);
    const CPoint outer[4] = {CPoint(10, 10), CPoint(90, 10), CPoint(90, 90), CPoint(10, 90)};
    const CPoint inner[3] = {CPoint(40, 40), CPoint(60, 40), CPoint(50, 60)};
    CRgn a, b, ring;
    ASSERT_TRUE(a.CreatePolygonRgn(outer, 4, WINDING));
    ASSERT_TRUE(b.CreatePolygonRgn(inner, 3, WINDING));
    // CombineRgn writes into a region that must already exist, so an empty rectangle is created to
    // receive the result.
    ring.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ring.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_EQ(dc.SelectClipRgn(&ring), COMPLEXREGION);
    dc.FillSolidRect(CRect(0, 0, 100, 100), kRed);
    EXPECT_EQ(dc.GetPixel(20, 20), kRed);
    EXPECT_EQ(dc.GetPixel(50, 45), kWhite) << "the hole";
    EXPECT_EQ(dc.GetPixel(5, 5), kWhite) << "outside";
    EXPECT_TRUE(dc.PtVisible(20, 20));
    EXPECT_FALSE(dc.PtVisible(50, 45));
    EXPECT_FALSE(dc.PtVisible(5, 5));
    // At row 48 the triangular hole still spans about x = 44 .. 56, so this rectangle lies wholly
    // inside it.
    const CRect inHole(47, 44, 53, 48);
    EXPECT_FALSE(dc.RectVisible(&inHole));
    // Only the part from 10,10 on is inside the clip; a partly visible rectangle counts as
    // visible.
    const CRect across(0, 0, 20, 20);
    EXPECT_TRUE(dc.RectVisible(&across));
    // A null region removes the clip.
    dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(dc.PtVisible(50, 45));
    // Intersection with the current clip.
    CRgn left;
    left.CreateRectRgn(0, 0, 50, 100);
    dc.SelectClipRgn(&ring);
    // SelectClipRgn replaces the clip, while RGN_AND narrows the one in force: 70,20 is within the
    // ring but right of x = 50, so it drops out.
    dc.ExtSelectClipRgn(&left, RGN_AND);
    EXPECT_TRUE(dc.PtVisible(20, 20));
    EXPECT_FALSE(dc.PtVisible(70, 20));
    // Offsets and combining by union.
    CRgn moved;
    moved.CreateRectRgn(0, 0, 10, 10);
    moved.OffsetRgn(50, 50);
    EXPECT_TRUE(moved.PtInRegion(55, 55));
    EXPECT_FALSE(moved.PtInRegion(5, 5));
    // The target is also a source here, so the old content must be read before it is overwritten.
    // The square 50 .. 59 and the strip left of x = 50 form no single rectangle, hence
    // COMPLEXREGION; 5,5 now comes from the strip.
    EXPECT_EQ(moved.CombineRgn(&moved, &left, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(moved.PtInRegion(5, 5));
}

TEST(DcRegions, FrameRgnDrawsABorderOfLogicalUnitsInsideTheRegion) {
    CImageDC dc(100, 100, 254);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(0, 100);
    CRgn square, hole, frame;
    square.CreateRectRgn(10, 10, 90, 90);
    hole.CreateRectRgn(40, 40, 60, 60);
    frame.CreateRectRgn(0, 0, 0, 0);
    frame.CombineRgn(&square, &hole, RGN_DIFF);
    CBrush black(kBlack);
    // The region and the border widths are taken in logical units, so the mapping must still be
    // set at this call. At 254 dpi 3 units are 3 pixels: columns 10, 11 and 12 are black and 13 is
    // not.
    dc.FrameRgn(&frame, &black, 3, 3);
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    // Device y = 100 - logical y: the square spans pixels 10..89.
    EXPECT_EQ(dc.GetPixel(10, 50), kBlack);
    EXPECT_EQ(dc.GetPixel(12, 50), kBlack);
    EXPECT_EQ(dc.GetPixel(13, 50), kWhite);
    EXPECT_EQ(dc.GetPixel(50, 12), kBlack);
    EXPECT_EQ(dc.GetPixel(25, 25), kWhite);
    // Around the hole as well.
    EXPECT_EQ(dc.GetPixel(38, 50), kBlack);
    EXPECT_EQ(dc.GetPixel(50, 50), kWhite);
    EXPECT_EQ(dc.GetPixel(9, 50), kWhite);
}

TEST(DcState, RestoreDcBringsBackClipPenFontAndMapping) {
    CImageDC dc(100, 100, 254);
    CPen red(PS_SOLID, 0, kRed), blue(PS_SOLID, 0, kBlue);
    CFont small, large;
    small.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    large.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&red);
    dc.SelectObject(&small);
    const CSize smallText = dc.GetTextExtent("Text");
    // Saved with the red pen, the small font, MM_TEXT and no clip; the changes that follow must
    // all be undone by the restore.
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    CRgn corner;
    corner.CreateRectRgn(0, 0, 10, 10);
    dc.SelectClipRgn(&corner);
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.SelectObject(&large), &small);
    dc.SetMapMode(MM_LOMETRIC);
    // A negative number counts back from the latest save, a positive one names a level as SaveDC
    // returned it.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(-1)) << "nothing saved any more";
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_TRUE(dc.PtVisible(50, 50));
    EXPECT_EQ(dc.GetTextExtent("Text"), smallText);
    // Selecting red returns red, which shows that the restore also brought back the object pointer
    // and not just the pen's look.
    EXPECT_EQ(dc.SelectObject(&red), &red);
    dc.MoveTo(0, 50);
    dc.LineTo(100, 50);
    EXPECT_EQ(dc.GetPixel(50, 50), kRed);
    // Numbered levels: restoring level 1 drops level 2 as well.
    dc.SaveDC();
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_TRUE(dc.RestoreDC(1));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_FALSE(dc.RestoreDC(2));
}

TEST(DcState, ADeletedSelectedPenKeepsDrawing) {
    CImageDC dc(20, 20);
    {
        CPen pen(PS_SOLID, 0, kRed);
        dc.SelectObject(&pen);
    }
    dc.MoveTo(0, 3);
    dc.LineTo(20, 3);
    EXPECT_EQ(dc.GetPixel(10, 3), kRed);
}

TEST(DcDevice, CapabilitiesOfImages) {
    CImageDC colour(300, 200, 150);
    CImageDC mono(30, 20, 600, true);
    EXPECT_EQ(colour.GetDeviceCaps(LOGPIXELSX), 150);
    EXPECT_EQ(colour.GetDeviceCaps(LOGPIXELSY), 150);
    EXPECT_EQ(colour.GetDeviceCaps(HORZRES), 300);
    EXPECT_EQ(colour.GetDeviceCaps(VERTRES), 200);
    // -1 is what GDI reports for devices with more than 8 bits per pixel; a monochrome one has 2
    // colours.
    EXPECT_EQ(colour.GetDeviceCaps(NUMCOLORS), -1);
    EXPECT_EQ(mono.GetDeviceCaps(NUMCOLORS), 2);
    EXPECT_FALSE(colour.IsPrinting());
}

// Both targets run the same calls. The white fill comes first so that the result does not depend
// on what a new bitmap contains, and the stock objects at the end replace the local pen and brush
// before these are destroyed.
TEST(DcMemory, ABlittedMemoryDcEqualsDrawingDirectly) {
    auto draw = [](CDC& dc) {
        dc.FillSolidRect(CRect(0, 0, 80, 60), kWhite);
        CPen pen(PS_DASHDOT, 2, kBlue);
        CBrush brush(RGB(0, 160, 0));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.Ellipse(5, 5, 70, 50);
        dc.MoveTo(0, 59);
        dc.LineTo(79, 0);
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    };
    CImageDC direct(80, 60);
    draw(direct);
    CImageDC screen(80, 60);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made to match the screen, not the memory dc: in GDI a new memory dc starts with a monochrome
    // bitmap, and one compatible with it would lose the colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 80, 60));
    // The bitmap first selected is kept and put back after the copy, so that ours is no longer in
    // use by the dc when it is destroyed.
    CBitmap* old = memory.SelectObject(&bitmap);
    draw(memory);
    ASSERT_TRUE(screen.BitBlt(0, 0, 80, 60, &memory, 0, 0, SRCCOPY));
    memory.SelectObject(old);
    EXPECT_EQ(orv::testing::CountDifferences(screen, direct, 80, 60), 0);
    BITMAP info;
    EXPECT_GT(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 80);
    EXPECT_EQ(info.bmHeight, 60);
}

TEST(DcMemory, BitmapsAndIconsLoadByNameFromTheResources) {
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap("no_such_picture"));
    const HICON icon = LoadIconResource(1012);
    ASSERT_NE(icon, nullptr) << "the application icon";
    CImageDC dc(64, 64);
    EXPECT_TRUE(dc.DrawIcon(16, 16, icon));
    // The icon is drawn 32 x 32 with its corner at 16,16. At least one pixel in that square must
    // change, and the 16 rows above it must not.
    EXPECT_LT(CountPixels(dc, CRect(16, 16, 48, 48), kWhite), 32 * 32);
    EXPECT_EQ(CountPixels(dc, CRect(0, 0, 64, 16), kWhite), 64 * 16);
    EXPECT_NE(LoadCursorResource(1917), nullptr);
    // An unknown number gives null, not some default cursor.
    EXPECT_EQ(LoadCursorResource(1), nullptr);
}

} // namespace
