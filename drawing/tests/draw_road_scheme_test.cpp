// The road scheme figure: lane lines by lane count, the staggered and axial
// arrangements, captions, view types, and pictures of every arrangement in
// both views to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "drawing/draw_road_scheme.h"
#include "drawing/tests/recording_dc.h"
#include "drawing/view_projection.h"
#include "platform/testing/reference_picture.h"

namespace {

// A scheme fitted into a 480 x 360 image in the given view.
struct Figure {
    Figure(int kind, int arrangement, int lanes, int viewType, std::string caption = "a")
        : dc(480, 360), scheme(kind, arrangement, lanes, caption + "1", caption + "2",
                               caption + "3", caption + "4", caption + "5", caption + "6") {
        proj.SetKind(kProjParallel);
        proj.SetViewType(viewType);
        proj.SetDeviceRect(&dc, CRect(0, 0, 480, 360));
        proj.FitToScene(&dc, {&scheme}, 0, {}, {});
        scheme.Draw(&dc, &proj);
    }
    // World x (and y or z) of a logical point.
    CVector3D World(CPoint p) const { return proj.UnprojectPoint(p); }
    CRecordingDC dc;
    CDrawRoadSchemeObj scheme;
    CViewProjection proj;
};

// Lines along the whole top-view road (y from -22 to 22), by their x.
std::vector<double> RoadLines(const Figure& f) {
    std::vector<double> xs;
    for (const RecordedLine& l : f.dc.lines) {
        const CVector3D a = f.World(l.from), b = f.World(l.to);
        if (std::fabs(a.x - b.x) < 0.05 && std::fabs(std::fabs(a.y - b.y) - 44.0) < 0.3)
            xs.push_back(std::round(a.x * 100) / 100);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST(RoadScheme, LaneLinesByLaneCount) {
    struct {
        int kind, lanes;
        std::vector<double> xs;
    } const cases[] = {
        {6, 1, {-3.75, 3.75}},
        {6, 2, {-3.75, 0.0, 3.75}},
        {6, 3, {-3.75, -1.25, 1.25, 3.75}},
        {7, 1, {-8.5, -1.0, 1.0, 8.5}},
        {7, 2, {-8.5, -4.75, -1.0, 1.0, 4.75, 8.5}},
    };
    for (const auto& c : cases) {
        Figure f(c.kind, 0, c.lanes, kViewTop);
        const std::vector<double> xs = RoadLines(f);
        ASSERT_EQ(xs.size(), c.xs.size()) << c.kind << "/" << c.lanes;
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 0.1) << c.kind << "/" << c.lanes;
        // The cross-section's lane ticks: one per lane boundary.
        Figure front(c.kind, 0, c.lanes, kViewFront);
        int ticks = 0;
        for (const RecordedLine& l : front.dc.lines) {
            const CVector3D a = front.World(l.from), b = front.World(l.to);
            ticks += std::fabs(a.z - 0.1) < 0.03 && std::fabs(b.z + 0.1) < 0.03;
        }
        EXPECT_EQ(ticks, (c.lanes - 1) * (c.kind == 7 ? 2 : 1)) << c.kind << "/" << c.lanes;
    }
}

bool HasColour(const CImageDC& dc, COLORREF colour) {
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 480; ++x)
            if (dc.GetPixel(x, y) == colour)
                return true;
    return false;
}

// The staggered arrangement splits the spacing at y = 0 and shows the far
// pole in grey; the axial arrangement has no pole, only the suspended
// luminaire with its height.
TEST(RoadScheme, StaggeredAndAxialArrangements) {
    auto crossAtZero = [](const Figure& f) {
        for (const RecordedLine& l : f.dc.lines) {
            const CVector3D a = f.World(l.from), b = f.World(l.to);
            if (std::fabs(a.y) < 0.1 && std::fabs(b.y) < 0.1 && std::fabs(a.x - b.x) > 1)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(crossAtZero(Figure(6, 3, 2, kViewTop)));
    EXPECT_FALSE(crossAtZero(Figure(6, 2, 2, kViewTop)));
    EXPECT_TRUE(HasColour(Figure(6, 3, 2, kViewFront).dc, RGB(150, 150, 150)));
    EXPECT_FALSE(HasColour(Figure(6, 2, 2, kViewFront).dc, RGB(150, 150, 150)));

    // Poles run from 0.12 to 6 m.
    auto poles = [](const Figure& f) {
        int n = 0;
        for (const RecordedLine& l : f.dc.lines) {
            const CVector3D a = f.World(l.from), b = f.World(l.to);
            n += std::fabs(a.z - 0.12) < 0.05 && std::fabs(b.z - 6.0) < 0.05;
        }
        return n;
    };
    EXPECT_EQ(poles(Figure(7, 6, 2, kViewFront)), 0);
    EXPECT_EQ(poles(Figure(7, 5, 2, kViewFront)), 3);
    EXPECT_EQ(poles(Figure(7, 2, 2, kViewFront)), 2);
    // Arrangements of the central reserve need a dual carriageway.
    EXPECT_EQ(poles(Figure(6, 4, 2, kViewFront)), 0);
    EXPECT_EQ(poles(Figure(7, 4, 2, kViewFront)), 1);
}

// Only the first character of each caption is drawn: long captions give
// the same picture as their first letters.
TEST(RoadScheme, OnlyTheFirstCharacterOfACaption) {
    for (int view : {kViewTop, kViewFront}) {
        Figure shortCaptions(7, 3, 2, view, "");
        Figure longCaptions(7, 3, 2, view, "");
        // Both get captions "1" .. "6"; the long ones more text after them.
        CDrawRoadSchemeObj longer(7, 3, 2, "1 spacing", "2 width", "3 reserve", "4 tilt",
                                  "5 overhang", "6 height");
        CImageDC a(480, 360), b(480, 360);
        shortCaptions.scheme.Draw(&a, &shortCaptions.proj);
        longer.Draw(&b, &shortCaptions.proj);
        int differ = 0, ink = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 480; ++x) {
                differ += a.GetPixel(x, y) != b.GetPixel(x, y);
                ink += a.GetPixel(x, y) != RGB(255, 255, 255);
            }
        EXPECT_EQ(differ, 0) << view;
        EXPECT_GT(ink, 500) << view;
    }
}

// The tallest run of pixels that differ between the front view with the
// captions "|" and without captions: the height of the bar on the device.
int CaptionBarHeight(int dpi, int mapMode) {
    auto draw = [&](const std::string& c, CImageDC& dc) {
        dc.SetMapMode(mapMode);
        CRect view(0, 0, 480, 360);
        dc.DPtoLP(&view);
        CDrawRoadSchemeObj scheme(6, 6, 2, c, c, c, c, c, c);
        CViewProjection proj;
        proj.SetKind(kProjParallel);
        proj.SetViewType(kViewFront);
        proj.SetDeviceRect(&dc, view);
        proj.FitToScene(&dc, {&scheme}, 0, {}, {});
        scheme.Draw(&dc, &proj);
    };
    CImageDC with(480, 360, dpi), without(480, 360, dpi);
    draw("|", with);
    draw("", without);
    int tallest = 0;
    for (int x = 0; x < 480; ++x) {
        int run = 0;
        for (int y = 0; y < 360; ++y) {
            CPoint p(x, y);
            with.DPtoLP(&p);
            run = with.GetPixel(p.x, p.y) != without.GetPixel(p.x, p.y) ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

// Captions are 12 pixels high on a screen at any resolution, and 27
// logical units (2.7 mm) in a metric mapping.
TEST(RoadScheme, CaptionHeightByMapping) {
    const int screen96 = CaptionBarHeight(96, MM_TEXT);
    const int screen192 = CaptionBarHeight(192, MM_TEXT);
    EXPECT_GE(screen96, 9);
    EXPECT_LE(screen96, 15);
    EXPECT_NEAR(screen192, screen96, 1);
    // 2.7 mm at 254 dpi: 27 pixels of cell height.
    const int metric = CaptionBarHeight(254, MM_LOMETRIC);
    EXPECT_GE(metric, 20);
    EXPECT_LE(metric, 30);
}

TEST(RoadScheme, OtherViewsDrawNothing) {
    for (int view : {kViewBottom, kViewLeft, kViewRight, kViewBack, kView3D}) {
        Figure f(6, 2, 2, view);
        EXPECT_TRUE(f.dc.lines.empty()) << view;
    }
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.SetTransform(CPlacement(CVector3D(), 0.3, 0, 0, 0));
    CRecordingDC dc;
    CDrawRoadSchemeObj(6, 2, 2, "A", "B", "C", "D", "E", "F").Draw(&dc, &proj);
    EXPECT_TRUE(dc.lines.empty());
}

// Extents: the front view's section box, 6.5 m (single) or 8.25 m (dual)
// each way across, -0.9 to 9 m high and 24 m each way along the road.
TEST(RoadScheme, ExtentIsTheSectionBox) {
    for (int kind : {6, 7}) {
        CViewProjection proj;
        proj.SetKind(kProjParallel);
        proj.SetViewType(kViewTop);
        CDrawRoadSchemeObj scheme(kind, 0, 2, "", "", "", "", "", "");
        CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
        scheme.GetExtent3D(first, second, &proj);
        const float e = kind == 6 ? 6.5f : 8.25f;
        EXPECT_FLOAT_EQ(first.x, -e);
        EXPECT_FLOAT_EQ(second.x, e);
        EXPECT_FLOAT_EQ(first.y, 24.0f);
        EXPECT_FLOAT_EQ(second.y, -24.0f);
        EXPECT_FLOAT_EQ(first.z, 9.0f);
        EXPECT_FLOAT_EQ(second.z, -0.9f);
    }
}

// Every arrangement code in the top and the front view, for a single
// carriageway of two lanes and a dual one of three: one sheet each, and a
// sheet in a metric mapping (0.1 mm, y up) for the captions' height.
TEST(RoadScheme, PicturesOfEveryArrangement) {
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    constexpr int kW = 240, kH = 200;
    for (int kind : {6, 7}) {
        for (bool metric : {false, true}) {
            if (metric && kind == 6)
                continue;
            CImageDC sheet(7 * kW, 2 * kH, 96);
            if (metric)
                sheet.SetMapMode(MM_LOMETRIC);
            for (int arrangement = 0; arrangement <= 6; ++arrangement) {
                for (int row = 0; row < 2; ++row) {
                    CRect area(arrangement * kW, row * kH, (arrangement + 1) * kW, (row + 1) * kH);
                    CRect inner(area.left + 6, area.top + 20, area.right - 6, area.bottom - 6);
                    if (metric) {
                        sheet.DPtoLP(&area);
                        sheet.DPtoLP(&inner);
                    }
                    CDrawRoadSchemeObj scheme(kind, arrangement, kind == 6 ? 2 : 3, "a", "b", "c",
                                              "d", "e", "h");
                    CViewProjection proj;
                    proj.SetKind(kProjParallel);
                    proj.SetViewType(row == 0 ? kViewTop : kViewFront);
                    proj.SetDeviceRect(&sheet, inner);
                    proj.FitToScene(&sheet, {&scheme}, 0, {}, {});
                    scheme.Draw(&sheet, &proj);
                    const std::string label =
                        std::to_string(arrangement) + (row == 0 ? " top" : " front");
                    CFont font;
                    font.CreateFont(metric ? 40 : -12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0,
                                    0, 0, 0, "Arial");
                    CFont* old = sheet.SelectObject(&font);
                    sheet.TextOut(area.left + (metric ? 10 : 4), area.top + (metric ? -10 : 2),
                                  label.c_str(), -1);
                    sheet.SelectObject(old);
                    CBrush frame(RGB(160, 160, 160));
                    sheet.FrameRect(area, &frame);
                }
            }
            const std::string file =
                "road_scheme_kind" + std::to_string(kind) + (metric ? "_lometric.png" : ".png");
            ASSERT_TRUE(sheet.SavePng((folder / file).string().c_str()));
            EXPECT_MATCHES_REFERENCE((folder / file).string());
        }
    }
}

} // namespace
