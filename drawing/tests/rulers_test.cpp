// Screen rulers, the orientation triad and report rulers: steps and tick
// lengths by scale, rulers counting down, titles by the view's axes and a
// grid's own frame, and pictures (screen and report mapping, with the view
// turned so that x runs leftwards) to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "base/numbers.h"
#include "drawing/draw_field.h"
#include "drawing/draw_orientation.h"
#include "drawing/draw_rep_axes.h"
#include "drawing/draw_screen_axes.h"
#include "drawing/ruler.h"
#include "drawing/tests/recording_dc.h"
#include "drawing/view_projection.h"
#include "model/field.h"
#include "model/grid.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"

namespace {

std::filesystem::path OutputFolder() {
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    return folder;
}

// A 20 x 30 m field for the views to fit to.
struct Scene {
    explicit Scene(int viewType = kViewTop, int w = 400, int h = 300) : dc(w, h) {
        field.SetType(FieldType::Tennis);
        field.SetWidth(10.97f);
        field.SetLength(23.77f);
        proj.SetKind(kProjParallel);
        proj.SetViewType(viewType);
        proj.SetDeviceRect(&dc, CRect(0, 0, w, h));
        proj.FitToScene(&dc, {&obj}, 0, {}, {});
    }
    CRecordingDC dc;
    CField field;
    CDrawFieldObj obj{&field, 1, 0};
    CViewProjection proj;
};

// Lengths of the ticks of a ruler (lines perpendicular to it that start on
// its line), logical units, by their position along it.
std::map<int, int> TickLengths(const std::vector<RecordedLine>& lines, bool horizontal,
                               int rulerAt) {
    std::map<int, int> ticks;
    for (const RecordedLine& l : lines) {
        if (horizontal && l.from.x == l.to.x && l.from.y == rulerAt && l.to.y != rulerAt)
            ticks[l.from.x] = std::abs(l.to.y - l.from.y);
        if (!horizontal && l.from.y == l.to.y && l.from.x == rulerAt && l.to.x != rulerAt)
            ticks[l.from.y] = std::abs(l.to.x - l.from.x);
    }
    return ticks;
}

TEST(ScreenRulers, StepAndMediumTicksByScale) {
    struct {
        float scale;
        float step;
        int medium;
    } const cases[] = {
        {100.0f, 1.0f, 5}, {101.0f, 2.0f, 5}, {50.5f, 1.0f, 5}, {20.0f, 0.2f, 5}, {21.0f, 0.5f, 2},
        {2.0f, 0.02f, 5},  {0.6f, 0.01f, 5},  {0.5f, 0.0f, 5},  {0.3f, 0.0f, 5},  {6e6f, 100000, 5},
    };
    for (const auto& c : cases) {
        Scene s;
        s.proj.SetScale(&s.dc, c.scale);
        CDrawScreenAxesObj rulers(nullptr, RGB(0, 0, 0), 0);
        rulers.Draw(&s.dc, &s.proj);
        EXPECT_FLOAT_EQ(rulers.GetStep(), c.step) << "1:" << c.scale;
        if (c.step > 0)
            EXPECT_EQ(rulers.GetMediumInterval(), c.medium) << "1:" << c.scale;
        else
            EXPECT_TRUE(s.dc.lines.empty()) << "1:" << c.scale;
    }
}

// At 1:100 (37.8 units per metre at 96 dpi) the bottom ruler has ticks
// every 0.1 m: 9 units long at whole metres, 7 at half metres, 5 between.
TEST(ScreenRulers, TickLengthsAtOneToHundred) {
    Scene s;
    s.proj.SetScale(&s.dc, 100.0f);
    CDrawScreenAxesObj(nullptr, RGB(0, 0, 0), 0).Draw(&s.dc, &s.proj);
    const int rulerY = 300 - 96 * 9 / 25;
    const std::map<int, int> ticks = TickLengths(s.dc.lines, true, rulerY);
    ASSERT_GT(ticks.size(), 50u);
    int whole = 0;
    for (const auto& [x, length] : ticks) {
        CPoint p(x, rulerY);
        const double worldX = s.proj.UnprojectPoint(p).x;
        const double tenths = std::round(worldX * 10);
        ASSERT_NEAR(worldX * 10, tenths, 0.2) << x;
        const int t = static_cast<int>(tenths) % 10;
        const int expected = t == 0 ? 9 : std::abs(t) == 5 ? 7 : 5;
        EXPECT_NEAR(length, expected, 1) << "at x = " << worldX;
        whole += t == 0;
    }
    EXPECT_GE(whole, 8);
}

TEST(ScreenRulers, SetupCountsDownAlongFallingValues) {
    CDrawScreenAxesObj rulers(nullptr, RGB(0, 0, 0), 0);
    CVector3D start, end;
    float step = 0.1f, value = 0;
    int offset = 0;
    std::string title;
    ASSERT_TRUE(rulers.SetupRuler(CVector3D(4.93f, 2, 0), CVector3D(-3.07f, 2, 0), start, end, step,
                                  offset, value, title));
    EXPECT_EQ(title, "X(m)");
    EXPECT_FLOAT_EQ(step, -0.1f);
    EXPECT_NEAR(start.x, 4.9, 1e-5);
    EXPECT_NEAR(end.x, -3.0, 1e-5);
    EXPECT_NEAR(value, 4.9, 1e-5);
    EXPECT_EQ(offset, 9); // 4.9 down to 4.0
    EXPECT_EQ(RulerLabel(value + 49 * step), "0");
    EXPECT_EQ(RulerLabel(-0.001), "0");
    EXPECT_EQ(RulerLabel(-0.004), "0");
    EXPECT_EQ(RulerLabel(-2.0), "-2");
    EXPECT_EQ(RulerLabel(2.5), "2.5");
    EXPECT_EQ(RulerLabel(10.0), "10");
    EXPECT_EQ(RulerLabel(0.25), "0.25");
}

// The rulers of a front view measure x and z; of a side view y and z; a
// view that is turned about no world axis has none.
TEST(ScreenRulers, TitlesFollowTheViewsAxes) {
    struct {
        int viewType;
        const char* horizontal;
        const char* vertical;
    } const cases[] = {{kViewTop, "X(m)", "Y(m)"},
                       {kViewFront, "X(m)", "Z(m)"},
                       {kViewBack, "X(m)", "Z(m)"},
                       {kViewLeft, "Y(m)", "Z(m)"}};
    for (const auto& c : cases) {
        Scene s(c.viewType);
        const CVector3D g = s.proj.UnprojectPoint({35, 265});
        const CVector3D l = s.proj.UnprojectPoint({400, 265});
        const CVector3D o = s.proj.UnprojectPoint({35, 0});
        CDrawScreenAxesObj rulers(nullptr, RGB(0, 0, 0), 0);
        CVector3D a, b;
        float step = 0.1f, value = 0;
        int offset = 0;
        std::string title;
        ASSERT_TRUE(rulers.SetupRuler(g, l, a, b, step, offset, value, title));
        EXPECT_EQ(title, c.horizontal);
        step = 0.1f;
        ASSERT_TRUE(rulers.SetupRuler(g, o, a, b, step, offset, value, title));
        EXPECT_EQ(title, c.vertical);
    }
    Scene s(kView3D);
    CRecordingDC& dc = s.dc;
    CDrawScreenAxesObj rulers(nullptr, RGB(0, 0, 0), 0);
    rulers.Draw(&dc, &s.proj);
    EXPECT_EQ(rulers.GetStep(), 0.0f);
    EXPECT_TRUE(dc.lines.empty());
}

// A grid turned by 30 degrees: grid-frame rulers read AB(m) and AC(m) from
// whole multiples of the step in the grid's frame; world rulers cannot
// follow it and fail without the grid.
TEST(ScreenRulers, GridFrameRulersOnATurnedGrid) {
    const double a = 30 * kRadPerDeg;
    const CVector3D ab(float(std::cos(a)), float(std::sin(a)), 0);
    const CVector3D ac(float(-std::sin(a)), float(std::cos(a)), 0);
    CGrid grid;
    grid.SetPointA(CVector3D(1, 2, 0));
    grid.SetPointB(CVector3D(1, 2, 0) + 20.0f * ab);
    grid.SetPointC(CVector3D(1, 2, 0) + 10.0f * ac);
    CDrawScreenAxesObj rulers(&grid, RGB(0, 0, 0), 1);
    const CVector3D p0 = CVector3D(1, 2, 0) + 2.37f * ab + 1.11f * ac;
    CVector3D start, end;
    float step = 0.1f, value = 0;
    int offset = 0;
    std::string title;
    ASSERT_TRUE(rulers.SetupRuler(p0, p0 + 7.0f * ab, start, end, step, offset, value, title));
    EXPECT_EQ(title, "AB(m)");
    EXPECT_NEAR(value, 2.4, 1e-4);
    EXPECT_EQ(offset, 6);
    const CVector3D local = grid.GetFrame().ToLocal(start);
    EXPECT_NEAR(local.x, 2.4, 1e-4);
    EXPECT_NEAR(local.y, 1.11, 1e-4);
    step = 0.1f;
    ASSERT_TRUE(rulers.SetupRuler(p0, p0 + 5.0f * ac, start, end, step, offset, value, title));
    EXPECT_EQ(title, "AC(m)");
    EXPECT_NEAR(value, 1.2, 1e-4);
    step = 0.1f;
    EXPECT_FALSE(
        rulers.SetupRuler(p0, p0 + 5.0f * ac + 1.0f * ab, start, end, step, offset, value, title));
    CDrawScreenAxesObj world(nullptr, RGB(0, 0, 0), 1);
    step = 0.1f;
    EXPECT_FALSE(world.SetupRuler(p0, p0 + 7.0f * ab, start, end, step, offset, value, title));
}

TEST(ReportRulers, RowsByScale) {
    struct {
        double n;
        double unit;
        int label, medium, small;
    } const cases[] = {
        {1, 0.005, 20, 10, 2}, {8.0, 0.005, 20, 10, 2}, {8.1, 0.01, 10, 5, 1},
        {100, 0.1, 10, 5, 1},  {150.5, 0.1, 10, 5, 1},  {151, 0.2, 25, 5, 1},
        {500, 0.5, 20, 10, 2}, {1000, 1, 10, 5, 1},     {30000, 20, 25, 5, 1},
        {5e6, 20, 25, 5, 1},
    };
    for (const auto& c : cases) {
        const RepRulerRow row = CDrawRepAxesObj::RowForScale(c.n);
        EXPECT_DOUBLE_EQ(row.unitM, c.unit) << "1:" << c.n;
        EXPECT_EQ(row.labelInterval, c.label) << "1:" << c.n;
        EXPECT_EQ(row.mediumInterval, c.medium) << "1:" << c.n;
        EXPECT_EQ(row.smallInterval, c.small) << "1:" << c.n;
    }
}

// At 1:100 the report ruler ticks every 0.1 m at 0.12 inch, every 0.5 m at
// 0.16 and every metre at 0.2 inch (96 dpi: 11, 15 and 19 units).
TEST(ReportRulers, TickFactorsAtOneToHundred) {
    Scene s;
    s.proj.SetScale(&s.dc, 100.0f);
    CDrawRepAxesObj rulers(nullptr, RGB(0, 0, 0));
    rulers.Draw(&s.dc, &s.proj);
    EXPECT_FLOAT_EQ(rulers.GetUnit(), 0.1f);
    const int rulerX = 14 * 96 / 25;
    const std::map<int, int> ticks = TickLengths(s.dc.lines, false, rulerX);
    ASSERT_GT(ticks.size(), 40u);
    for (const auto& [y, length] : ticks) {
        const double worldY = s.proj.UnprojectPoint(CPoint(rulerX, y)).y;
        const int t = static_cast<int>(std::round(worldY * 10)) % 10;
        const int expected = t == 0 ? 19 : std::abs(t) == 5 ? 15 : 11;
        EXPECT_NEAR(length, expected, 1) << "at y = " << worldY;
    }
}

// Ticks closer than three pixels would run together into a bar: at 1:100 a
// 96 dpi device still shows every 0.1 m tick (3.8 pixels apart); at 1:3000
// the 2 m unit is 2.5 pixels, so only the 10 m ticks and the labelled 50 m
// ticks are drawn, all of them.
TEST(ReportRulers, TicksTooCloseToTellApartAreLeftOut) {
    struct {
        float n;
        double everyM;
    } const cases[] = {{100.0f, 0.1}, {3000.0f, 10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("1:" + std::to_string(c.n));
        Scene s;
        s.proj.SetScale(&s.dc, c.n);
        CDrawRepAxesObj rulers(nullptr, RGB(0, 0, 0));
        rulers.Draw(&s.dc, &s.proj);
        const int rulerX = 14 * 96 / 25;
        const std::map<int, int> ticks = TickLengths(s.dc.lines, false, rulerX);
        ASSERT_GT(ticks.size(), 5u);
        int previous = ticks.begin()->first;
        double previousM = s.proj.UnprojectPoint(CPoint(rulerX, previous)).y;
        for (auto it = std::next(ticks.begin()); it != ticks.end(); ++it) {
            EXPECT_GE(it->first - previous, 3) << "at " << it->first;
            const double m = s.proj.UnprojectPoint(CPoint(rulerX, it->first)).y;
            // Consecutive drawn ticks are one interval apart: none is missing.
            EXPECT_NEAR(std::fabs(m - previousM), c.everyM, c.everyM * 0.3) << "at " << m;
            EXPECT_NEAR(m / c.everyM, std::round(m / c.everyM), 0.3) << "at " << m;
            previous = it->first;
            previousM = m;
        }
    }
}

// A drawing much smaller than its figure: the rulers graduate the drawing
// and one label step beyond it, not the empty paper up to the figure's edges.
TEST(ReportRulers, RulersSpanTheDrawingNotTheWholeFigure) {
    Scene s;
    s.proj.SetScale(&s.dc, 1000.0f);
    CDrawRepAxesObj rulers(nullptr, RGB(0, 0, 0));
    rulers.Draw(&s.dc, &s.proj);
    CRect drawn;
    ASSERT_TRUE(s.proj.GetFittedRect(drawn));
    const RepRulerRow row = CDrawRepAxesObj::RowForScale(1000.0);
    const double labelM = row.unitM * row.labelInterval;
    const int stepX = static_cast<int>(std::lround(std::fabs(s.proj.GetScaleX()) * labelM));
    const int stepY = static_cast<int>(std::lround(std::fabs(s.proj.GetScaleY()) * labelM));
    const int rulerX = 14 * 96 / 25, rulerY = 300 - 14 * 96 / 25;
    const std::map<int, int> bottom = TickLengths(s.dc.lines, true, rulerY);
    const std::map<int, int> left = TickLengths(s.dc.lines, false, rulerX);
    ASSERT_GE(bottom.size(), 10u);
    ASSERT_GE(left.size(), 10u);
    EXPECT_GE(bottom.begin()->first, drawn.left - stepX - 1);
    EXPECT_LE(bottom.rbegin()->first, drawn.right + stepX + 1);
    EXPECT_GE(left.begin()->first, drawn.top - stepY - 1);
    EXPECT_LE(left.rbegin()->first, drawn.bottom + stepY + 1);
    // Well short of the figure's right and top edges.
    EXPECT_LT(bottom.rbegin()->first, 330);
    EXPECT_GT(left.begin()->first, 40);
    // Both ends of each ruler reach a labelled step beyond the drawing.
    EXPECT_LE(bottom.begin()->first, drawn.left);
    EXPECT_GE(bottom.rbegin()->first, drawn.right);
}

TEST(ReportRulers, RulerTowardsSmallerXCountsDown) {
    // Turned by pi, the top view's x runs leftwards: the bottom ruler runs
    // from larger to smaller x.
    Scene s;
    s.proj.SetTransform(CPlacement(CVector3D(), kPi, 0, 0, 0));
    s.proj.FitToScene(&s.dc, {&s.obj}, 0, {}, {});
    const CVector3D g = s.proj.UnprojectPoint({53, 246});
    const CVector3D l = s.proj.UnprojectPoint({400, 246});
    RulerPlacement r;
    ASSERT_TRUE(PlaceRuler(g, l, 0.1, 10, nullptr, false, r));
    EXPECT_EQ(r.title, "X(m)");
    EXPECT_LT(r.unit, 0);
    EXPECT_GT(r.start.x, r.end.x);
    // A start of -0.004 with the unit 0.01 is labelled 0.
    ASSERT_TRUE(
        PlaceRuler(CVector3D(-0.004f, 0, 0), CVector3D(1, 0, 0), 0.01, 10, nullptr, false, r));
    EXPECT_EQ(RulerLabel(r.startValue), "0");
    EXPECT_EQ(r.offset, 0);
}

// The number of dark pixels a ruler pair draws with one inch of the given
// logical size: labels need 5 units, names 3.
int DarkPixels(CImageDC& dc) {
    int dark = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            dark += dc.GetPixel(x, y) != RGB(255, 255, 255);
    return dark;
}

TEST(ReportRulers, SmallInchesDropLabelsAndNames) {
    // With an inch of 3..5 logical units the names stay (more ink than the
    // ticks alone at 2); lines and ticks are drawn at every size.
    std::map<int, int> ink;
    for (int dpi : {2, 4, 6}) {
        CImageDC dc(400, 300, dpi);
        CField field;
        field.SetType(FieldType::General);
        field.SetWidth(20000.0f);
        field.SetLength(15000.0f);
        CDrawFieldObj obj(&field, 1, 0);
        CViewProjection proj;
        proj.SetKind(kProjParallel);
        proj.SetDeviceRect(&dc, CRect(0, 0, 400, 300));
        proj.FitToScene(&dc, {&obj}, 0, {}, {});
        CDrawRepAxesObj(nullptr, RGB(0, 0, 0)).Draw(&dc, &proj);
        ink[dpi] = DarkPixels(dc);
    }
    EXPECT_GT(ink[4], ink[2]);
    EXPECT_GT(ink[6], ink[4]);
}

TEST(OrientationTriad, ThreeAxesOrTwoFromTheCornerInEachView) {
    struct {
        int viewType;
        int kind;
        std::size_t lines;
    } const cases[] = {{kViewTop, kProjParallel, 2},
                       {kViewFront, kProjParallel, 2},
                       {kViewLeft, kProjParallel, 2},
                       {kViewBottom, kProjParallel, 2},
                       {kView3D, kProjPerspective, 3}};
    for (const auto& c : cases) {
        Scene s(c.viewType);
        s.proj.SetKind(c.kind);
        s.proj.FitToScene(&s.dc, {&s.obj}, 0, {}, {});
        CDrawOrientationObj(RGB(0, 0, 255)).Draw(&s.dc, &s.proj);
        // An axis seen end-on is a line of no length.
        std::size_t seen = 0;
        for (const RecordedLine& l : s.dc.lines)
            seen += l.from != l.to;
        EXPECT_EQ(seen, c.lines) << c.viewType;
        ASSERT_FALSE(s.dc.lines.empty());
        // From a tenth of the view in from the lower left corner.
        EXPECT_NEAR(s.dc.lines[0].from.x, 40, 1) << c.viewType;
        EXPECT_NEAR(s.dc.lines[0].from.y, 270, 1) << c.viewType;
    }
}

// On a screen the projection's vertical scale is negative; the axes keep
// their length and direction in views taller than wide as in wide ones.
TEST(OrientationTriad, AxesPointAlongTheWorldInTallAndWideViews) {
    for (auto [w, h] : {std::pair{400, 300}, std::pair{200, 400}}) {
        Scene s(kViewTop, w, h);
        ASSERT_LT(s.proj.GetScaleY(), 0.0f);
        CDrawOrientationObj(RGB(0, 0, 255)).Draw(&s.dc, &s.proj);
        ASSERT_GE(s.dc.lines.size(), 2u);
        const RecordedLine x = s.dc.lines[0], y = s.dc.lines[1];
        // A twentieth of width plus height: 35 or 30 units.
        EXPECT_NEAR(x.to.x - x.from.x, (w + h) / 20, 2) << w << "x" << h;
        EXPECT_EQ(x.to.y, x.from.y);
        EXPECT_NEAR(y.from.y - y.to.y, (w + h) / 20, 2) << w << "x" << h;
    }
}

// Pictures: rulers and triad in a top view, a front view and a top view
// turned so that x runs leftwards, on an image (screen mapping) and on an
// image and a PDF page in the report's mapping (0.1 mm, y down).
TEST(RulerPictures, ScreenAndReportMappings) {
    const std::filesystem::path folder = OutputFolder();
    struct View {
        const char* name;
        int viewType;
        bool turned;
    } const views[] = {
        {"top", kViewTop, false}, {"front", kViewFront, false}, {"x_leftwards", kViewTop, true}};
    CPdfDC pdf((folder / "rulers_report.pdf").string().c_str(), 1600, 1200, 150);
    bool firstPage = true;
    for (const View& v : views) {
        for (int mapping = 0; mapping < 3; ++mapping) {
            CImageDC image(480, 360, mapping == 0 ? 96 : 150);
            CDC* dc = &image;
            if (mapping == 2) {
                if (!firstPage)
                    pdf.NewPage();
                firstPage = false;
                dc = &pdf;
            }
            CRect area(0, 0, 480, 360);
            if (mapping > 0) {
                dc->SetMapMode(MM_ANISOTROPIC);
                dc->SetWindowExt(100, 100);
                const int px = dc->GetDeviceCaps(LOGPIXELSX);
                dc->SetViewportExt(px * 100 / 254, px * 100 / 254);
                area = CRect(0, 0, mapping == 1 ? 480 * 254 / 150 : 1500,
                             mapping == 1 ? 360 * 254 / 150 : 1100);
            }
            CField field;
            field.SetType(FieldType::Basketball);
            field.SetWidth(15);
            field.SetLength(28);
            field.GetPlacement().SetPosition(CVector3D(3, 4, 0), kAimTilt90);
            CDrawFieldObj obj(&field, 1, RGB(0, 0, 0));
            CDrawScreenAxesObj screen(nullptr, RGB(0, 0, 160), 0);
            CDrawRepAxesObj report(nullptr, RGB(0, 0, 160));
            CDrawOrientationObj triad(RGB(200, 0, 0));
            CDrawObj* rulers = mapping == 0 ? static_cast<CDrawObj*>(&screen) : &report;
            CViewProjection proj;
            proj.SetKind(kProjParallel);
            proj.SetViewType(v.viewType);
            if (v.turned)
                proj.SetTransform(CPlacement(CVector3D(), kPi, 0, 0, 0));
            proj.SetDeviceRect(dc, area);
            const CDrawObjArray objects{rulers, &obj, &triad};
            proj.FitToScene(dc, objects, 0, {}, {});
            proj.DrawObjectList(dc, objects);
            if (mapping < 2) {
                const std::string file = std::string("rulers_") + v.name +
                                         (mapping == 0 ? "_screen.png" : "_report.png");
                ASSERT_TRUE(image.SavePng((folder / file).string().c_str()));
                EXPECT_MATCHES_REFERENCE((folder / file).string());
            }
        }
    }
    ASSERT_TRUE(pdf.EndDoc());
}

} // namespace
