// Drawing primitives: which lines a box, poly block, poly line, cylinder,
// handle and hairline give (recorded with their logical end points), their
// extents, monochrome drawing, and pictures of the bodies in every view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/tests/recording_dc.h"
#include "drawing/view_projection.h"
#include "platform/testing/reference_picture.h"

namespace {

// A projection with the default scales (10 units per metre, y up) and
// centre (50, 50), viewing the whole 400 x 300 image.
struct Scene {
    explicit Scene(int kind, int viewType, bool monochrome = false) : dc(400, 300, 96, monochrome) {
        proj.SetKind(kind);
        proj.SetViewType(viewType);
        proj.SetDeviceRect(&dc, CRect(0, 0, 400, 300));
    }
    CRecordingDC dc;
    CViewProjection proj;
};

// An axis-parallel box: corners 0..3 the bottom face, 4..7 above them.
struct Box {
    Box(CVector3D lo, CVector3D hi) {
        const float xs[] = {lo.x, hi.x, hi.x, lo.x}, ys[] = {lo.y, lo.y, hi.y, hi.y};
        for (int k = 0; k < 4; ++k) {
            corners[k] = CVector3D(xs[k], ys[k], lo.z);
            corners[k + 4] = CVector3D(xs[k], ys[k], hi.z);
        }
    }
    CVector3D corners[8];
};

using Lines = std::vector<RecordedLine>;

TEST(DrawBlock, SeenAlongItsVerticalEdgesDrawsFourLines) {
    Scene s(kProjParallel, kViewTop);
    Box box({0, 0, 0}, {4, 3, 2});
    CDrawBlockObj(box.corners, 1, 0).Draw(&s.dc, &s.proj);
    // The outline of the bottom face, at 10 units per metre from (50, 50).
    const Lines expected = {
        {{50, 50}, {90, 50}}, {{90, 50}, {90, 80}}, {{90, 80}, {50, 80}}, {{50, 80}, {50, 50}}};
    EXPECT_EQ(s.dc.lines, expected);
    // As one closed path: a printed page joins its corners.
    EXPECT_EQ(s.dc.paths, 1);
}

TEST(DrawBlock, SideViewsOfAnUprightBoxDrawTheOutlineOnly) {
    Box box({0, 0, 0}, {4, 3, 2});
    for (int type : {kViewFront, kViewBack, kViewLeft, kViewRight, kViewBottom}) {
        Scene s(kProjParallel, type);
        CDrawBlockObj(box.corners, 1, 0).Draw(&s.dc, &s.proj);
        EXPECT_EQ(s.dc.lines.size(), 4u) << "view " << type;
        EXPECT_EQ(s.dc.paths, 1) << "view " << type;
    }
    Scene s(kProjParallel, kView3D);
    CDrawBlockObj(box.corners, 1, 0).Draw(&s.dc, &s.proj);
    EXPECT_EQ(s.dc.lines.size(), 12u);
}

// A block whose left face (x = 0) is a sheared parallelogram, seen edge-on
// from the front: edges 0-3 and 1-2 lie on one vertical device line.
TEST(DrawBlock, FoldedEdgeOfAGroupIsDrawnOnlyWhereItLeavesTheFirst) {
    struct {
        const char* name;
        float z1, z2; // heights of corners 1 and 2 (0 at 0 m, 3 at 2 m)
        Lines foldedPieces;
    } const cases[] = {
        // 1-2 runs 55..75, 0-3 covers 50..70: only 70..75 is new.
        {"overhanging", 0.5f, 2.5f, {{{50, 70}, {50, 75}}}},
        // 1-2 runs 55..65 inside 50..70: nothing of it is drawn.
        {"inside", 0.5f, 1.5f, {}},
        // 1-2 runs 45..75 around 50..70: both ends are drawn.
        {"around", -0.5f, 2.5f, {{{50, 45}, {50, 50}}, {{50, 70}, {50, 75}}}},
    };
    for (const auto& c : cases) {
        Scene s(kProjParallel, kViewFront);
        CVector3D corners[8] = {{0, 0, 0}, {0, 2, c.z1}, {0, 2, c.z2}, {0, 0, 2}};
        for (int k = 0; k < 4; ++k)
            corners[k + 4] = corners[k] + CVector3D(4, 0, 0);
        CDrawBlockObj(corners, 1, 0).Draw(&s.dc, &s.proj);
        auto y = [](float z) { return static_cast<int>(10 * z + 50.5f); };
        Lines expected = {{{50, 50}, {50, 70}}};
        expected.insert(expected.end(), c.foldedPieces.begin(), c.foldedPieces.end());
        const Lines rest = {
            {{90, y(c.z1)}, {90, y(c.z2)}}, {{90, 50}, {90, 70}},           // 5-6, 4-7
            {{50, 50}, {50, y(c.z1)}},      {{90, 50}, {90, y(c.z1)}},      // 0-1, 4-5
            {{90, 70}, {90, y(c.z2)}},      {{50, 70}, {50, y(c.z2)}},      // 7-6, 3-2
            {{50, 50}, {90, 50}},           {{50, y(c.z1)}, {90, y(c.z1)}}, // 0-4, 1-5
            {{50, y(c.z2)}, {90, y(c.z2)}}, {{50, 70}, {90, 70}}};          // 2-6, 3-7
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(s.dc.lines, expected) << c.name;
    }
}

TEST(DrawBlock, ExtentsAreTheCorners) {
    Scene s(kProjParallel, kViewTop);
    Box box({1, 2, 0}, {4, 3, 2});
    CDrawBlockObj block(box.corners, 1, 0);
    CRect extent = kEmptyExtent2D;
    block.GetExtent2D(extent, &s.proj);
    EXPECT_EQ(extent, CRect(60, 80, 90, 70));
    CVector3D first(1000, -1000, -1000), second(-1000, 1000, 1000);
    block.GetExtent3D(first, second, &s.proj);
    EXPECT_EQ(first.x, 1.0f);
    EXPECT_EQ(first.y, 3.0f);
    EXPECT_EQ(first.z, 2.0f);
    EXPECT_EQ(second.x, 4.0f);
    EXPECT_EQ(second.y, 2.0f);
    EXPECT_EQ(second.z, 0.0f);
}

// A regular pentagon of radius 2 about (5, 5), at two heights.
struct Prism {
    explicit Prism(float shiftTop = 0.0f) {
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * kPi * i / 5;
            bottom[i] = CVector3D(5 + 2 * std::cos(a), 5 + 2 * std::sin(a), 0);
            top[i] = CVector3D(bottom[i].x + shiftTop, bottom[i].y, 3);
        }
    }
    CVector3D bottom[5];
    CVector3D top[5];
};

TEST(DrawPolyBlock, VerticalPrismFromAboveDrawsItsOutlineOnly) {
    Scene s(kProjParallel, kViewTop);
    Prism prism;
    CDrawPolyBlockObj(prism.bottom, prism.top, 5, 1, 0).Draw(&s.dc, &s.proj);
    ASSERT_EQ(s.dc.lines.size(), 5u);
    // From the first point to the last, then back down to the first.
    CPoint p[5];
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(s.proj.ProjectPoint(prism.bottom[i], p[i]));
    const Lines expected = {{p[0], p[4]}, {p[4], p[3]}, {p[3], p[2]}, {p[2], p[1]}, {p[1], p[0]}};
    EXPECT_EQ(s.dc.lines, expected);

    // A leaning prism is not coincident: both rings and five side edges.
    Scene leaning(kProjParallel, kViewTop);
    Prism shifted(1.0f);
    CDrawPolyBlockObj(shifted.bottom, shifted.top, 5, 1, 0).Draw(&leaning.dc, &leaning.proj);
    EXPECT_EQ(leaning.dc.lines.size(), 15u);
}

TEST(DrawPolyLine, CountsOfLines) {
    const CVector3D a(0, 0, 0), b(3, 0, 0), c(3, 2, 0);
    struct {
        const char* name;
        std::vector<CVector3D> points;
        int closed;
        Lines expected;
    } const cases[] = {
        {"no_point", {}, 1, {}},
        {"one_point", {a}, 1, {}},
        {"closed_two_points_there_and_back",
         {a, b},
         1,
         {{{50, 50}, {80, 50}}, {{80, 50}, {50, 50}}}},
        {"open_three_points", {a, b, c}, 0, {{{50, 50}, {80, 50}}, {{80, 50}, {80, 70}}}},
        {"closed_three_points",
         {a, b, c},
         1,
         {{{50, 50}, {80, 50}}, {{80, 50}, {80, 70}}, {{80, 70}, {50, 50}}}},
    };
    for (const auto& tc : cases) {
        Scene s(kProjParallel, kViewTop);
        CListD3 list;
        for (const CVector3D& p : tc.points)
            list.Add(p);
        CDrawPolyLineObj(list, tc.closed, 1, 0).Draw(&s.dc, &s.proj);
        EXPECT_EQ(s.dc.lines, tc.expected) << tc.name;
        // All of it one path.
        EXPECT_EQ(s.dc.paths, tc.expected.empty() ? 0 : 1) << tc.name;
    }
}

TEST(DrawCylinder, ExtentHoldsBothCircles) {
    Scene s(kProjParallel, kViewTop);
    CDrawCylinderObj cylinder(CVector3D(5, 5, 1), 1.0f, 2.0f, 0, 0, 0, 1, 0);
    CVector3D first(1000, -1000, -1000), second(-1000, 1000, 1000);
    cylinder.GetExtent3D(first, second, &s.proj);
    EXPECT_NEAR(first.x, 4.0f, 1e-5f);
    EXPECT_NEAR(first.y, 6.0f, 1e-5f);
    EXPECT_NEAR(first.z, 3.0f, 1e-5f);
    EXPECT_NEAR(second.x, 6.0f, 1e-5f);
    EXPECT_NEAR(second.y, 4.0f, 1e-5f);
    EXPECT_NEAR(second.z, 1.0f, 1e-5f);
}

TEST(DrawCylinder, EachCircleIsOnePathAndSeenAlongItsAxisTheBaseAlone) {
    CListD3 circle;
    {
        Scene s(kProjParallel, kViewTop);
        ArcPolygon(circle, CPlacement(CVector3D(5, 5, 1)), 1.0f, 0, 2 * kPi, s.proj);
    }
    // The circle's points, the last a copy of the first, and the closing
    // side back to the first: as many sides as points.
    const std::size_t n = circle.GetCount();
    struct {
        int view;
        std::size_t lines;
        int paths;
    } const cases[] = {
        // From above the top circle lies on the base and the generating
        // lines are dots on it.
        {kViewTop, n, 1},
        // Obliquely: both circles and one generating line per point.
        {kView3D, 3 * n, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        Scene s(kProjParallel, c.view);
        CDrawCylinderObj cylinder(CVector3D(5, 5, 1), 1.0f, 2.0f, 0, 0, 0, 1, 0);
        cylinder.Draw(&s.dc, &s.proj);
        EXPECT_EQ(s.dc.lines.size(), c.lines);
        EXPECT_EQ(s.dc.paths, c.paths);
    }
}

// From the side each circle is a line: the outline is one closed path
// (four sides), and inside it each generating line is drawn once, though a
// point at the front and one at the back of the circles stand on it.
TEST(DrawCylinder, FromTheSideTheOutlineIsOnePathAndEachGeneratingLineDrawnOnce) {
    for (int view : {kViewFront, kViewBack, kViewLeft, kViewRight}) {
        SCOPED_TRACE(view);
        Scene s(kProjParallel, view);
        CDrawCylinderObj cylinder(CVector3D(5, 5, 1), 1.0f, 2.0f, 0, 0, 0, 1, 0);
        cylinder.Draw(&s.dc, &s.proj);
        EXPECT_EQ(s.dc.paths, 1);
        ASSERT_GT(s.dc.lines.size(), 4u);
        const Lines outline(s.dc.lines.begin(), s.dc.lines.begin() + 4);
        // The outline's corners: its sides join end to start, round.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(outline[i].to, outline[(i + 1) % 4].from) << i;
        // Every line after it once, upright (the circles are level), and
        // strictly inside the outline.
        const int left = std::min(outline[0].from.x, outline[0].to.x);
        const int right = std::max(outline[0].from.x, outline[0].to.x);
        std::vector<int> xs;
        for (std::size_t i = 4; i < s.dc.lines.size(); ++i) {
            const RecordedLine& line = s.dc.lines[i];
            EXPECT_EQ(line.from.x, line.to.x);
            EXPECT_GT(line.from.x, left);
            EXPECT_LT(line.from.x, right);
            EXPECT_EQ(std::count(xs.begin(), xs.end(), line.from.x), 0) << line.from.x;
            xs.push_back(line.from.x);
        }
    }
}

TEST(DrawCylinder, PartlyBehindTheEyeDrawsOnlyItsClippedPart) {
    Scene s(kProjPerspective, kViewTop);
    // Eye at the origin looking down: a cylinder lying along y through the
    // eye's plane, its base circle upright and half of it above the eye.
    CDrawCylinderObj cylinder(CVector3D(0, 0, 0), 2.0f, 6.0f, 0, 0, static_cast<float>(-kPi / 2), 1,
                              RGB(255, 0, 0));
    cylinder.Draw(&s.dc, &s.proj);
    ASSERT_FALSE(s.dc.lines.empty());
    // No coordinate of a point behind the eye: everything lies in the view
    // area widened by one unit.
    for (const CPoint& p : s.dc.EndPoints()) {
        EXPECT_GE(p.x, -1);
        EXPECT_LE(p.x, 401);
        EXPECT_GE(p.y, -1);
        EXPECT_LE(p.y, 301);
    }
    // Fewer lines than the whole wire frame: the generating lines behind
    // the eye are left out.
    CListD3 circle;
    ArcPolygon(circle, CPlacement(CVector3D(), 0, 0, -kPi / 2, 0), 2.0f, 0, 2 * kPi, s.proj);
    const std::size_t whole = 2 * (circle.GetCount() - 1) + circle.GetCount();
    EXPECT_LT(s.dc.lines.size(), whole);
    // Every generating line that is drawn starts in front of the eye.
    CPoint p;
    int inFront = 0;
    for (int i = 0; i < circle.GetCount() - 1; ++i)
        inFront += s.proj.ProjectPoint(circle.GetAt(i), p);
    EXPECT_GT(inFront, 0);
    EXPECT_LT(inFront, circle.GetCount() - 1);
}

// The same cylinder fitted into a view, then walked into from above until
// the eye is 1.8 m above its axis: the top of the body lies behind the
// eye and is cut off at the near plane. A picture to be looked at.
TEST(DrawCylinder, PictureOfACylinderTheEyeStandsIn) {
    CRecordingDC dc(400, 300);
    CViewProjection proj;
    proj.SetKind(kProjPerspective);
    proj.SetViewType(kViewTop);
    proj.SetDeviceRect(&dc, CRect(0, 0, 400, 300));
    CDrawCylinderObj cylinder(CVector3D(0, -3, 0), 2.0f, 6.0f, 0, 0, static_cast<float>(-kPi / 2),
                              1, RGB(0, 0, 200));
    proj.FitToScene(&dc, {&cylinder}, 0, {}, {});
    while (proj.GetViewPlacement().GetPosition().z > 1.8f)
        proj.NavigateView(0x69, 0);
    for (int i = 0; i < 8; ++i) // zoomed out by 4 to show the ends
        proj.NavigateView(0x6D, 0);
    cylinder.Draw(&dc, &proj);
    ASSERT_FALSE(dc.lines.empty());
    for (const CPoint& p : dc.EndPoints()) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 401);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 301);
    }
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    const std::string path = folder / "cylinder_through_the_eye.png";
    EXPECT_TRUE(dc.SavePng(path.c_str()));
    EXPECT_MATCHES_REFERENCE(path);
}

TEST(DrawHandle, HitWithinTwoUnitsAndDrawnBlackOnlyWhileSelected) {
    CDrawPolyLineObj owner(CListD3(), 0, 0, 0);
    CDrawHandleObj handle(&owner);
    handle.SetPosition(100, 100);
    EXPECT_EQ(handle.HitTest({102, 98}, nullptr), 0.0f);
    EXPECT_EQ(handle.HitTest({103, 100}, nullptr), kHitMiss);
    EXPECT_EQ(handle.HitTest({100, 97}, nullptr), kHitMiss);

    CRecordingDC dc;
    CViewProjection proj;
    owner.SetSelected(1, &dc, &proj);
    handle.Draw(&dc, &proj);
    EXPECT_EQ(dc.GetPixel(100, 100), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(101, 101), RGB(0, 0, 0)); // 5 units wide
    owner.SetSelected(0, &dc, &proj);
    handle.Draw(&dc, &proj); // erases on the white background
    EXPECT_EQ(dc.GetPixel(100, 100), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(101, 101), RGB(255, 255, 255));
    const Lines dot = {{{100, 100}, {100, 100}}, {{100, 100}, {100, 100}}};
    EXPECT_EQ(dc.lines, dot);
}

TEST(DrawHairline, AxesThroughTheOriginClippedToTheView) {
    Scene s(kProjParallel, kViewTop);
    CDrawHairlineObj(RGB(0, 0, 0)).Draw(&s.dc, &s.proj);
    // Clipped at one unit outside the view; -1 + 0.5 truncates to 0.
    const Lines expected = {{{0, 50}, {401, 50}}, {{50, 0}, {50, 301}}};
    EXPECT_EQ(s.dc.lines, expected);
}

TEST(Primitives, MonochromeDevicesDrawEveryBodyBlack) {
    Scene s(kProjParallel, kView3D, true);
    Box box({0, 0, 0}, {4, 3, 2});
    Prism prism;
    CDrawBlockObj block(box.corners, 1, RGB(255, 0, 0));
    CDrawCylinderObj cylinder(CVector3D(-6, 0, 0), 1.5f, 3.0f, 0, 0, 0, 1, RGB(0, 0, 255));
    CDrawPolyBlockObj poly(prism.bottom, prism.top, 5, 1, RGB(0, 128, 0));
    CDrawHairlineObj hairline(RGB(255, 0, 255));
    s.proj.FitToScene(&s.dc, {&block, &cylinder, &poly}, 0, {}, {});
    s.proj.DrawObjectList(&s.dc, {&block, &cylinder, &poly, &hairline});
    int black = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const COLORREF c = s.dc.GetPixel(x, y);
            ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << x << "," << y;
            black += c == RGB(0, 0, 0);
        }
    EXPECT_GT(black, 500);
}

// Pictures of a box, a cylinder and a poly block in the seven view types,
// one file per view and a sheet of all seven, to be looked at.
TEST(Primitives, PicturesInTheSevenViews) {
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    static const char* const kNames[] = {"top", "bottom", "left", "right", "front", "back", "3d"};
    constexpr int kW = 320, kH = 240;
    CImageDC sheet(4 * kW, 2 * kH);
    Box box({0, 0, 0}, {4, 3, 2});
    Prism prism;
    CDrawBlockObj block(box.corners, 1, RGB(200, 0, 0));
    // A cylinder standing 2.5 m high and a prism leaning towards +x.
    CDrawCylinderObj cylinder(CVector3D(-4, 1.5, 0), 1.5f, 2.5f, 0, 0, 0, 1, RGB(0, 0, 200));
    Prism leaning(0.8f);
    CDrawPolyBlockObj poly(leaning.bottom, leaning.top, 5, 1, RGB(0, 128, 0));
    CDrawHairlineObj axes(RGB(160, 160, 160));
    const CDrawObjArray objects{&axes, &block, &cylinder, &poly};
    for (int type = kViewTop; type <= kView3D; ++type) {
        const int kind = type == kView3D ? kProjPerspective : kProjParallel;
        CImageDC image(kW, kH);
        for (CDC* dc : {static_cast<CDC*>(&image), static_cast<CDC*>(&sheet)}) {
            const int col = (type - 1) % 4, row = (type - 1) / 4;
            const CRect area = dc == &image
                                   ? CRect(0, 0, kW, kH)
                                   : CRect(col * kW, row * kH, (col + 1) * kW, (row + 1) * kH);
            CViewProjection proj;
            proj.SetKind(kind);
            proj.SetViewType(type);
            proj.SetDeviceRect(
                dc, CRect(area.left + 10, area.top + 24, area.right - 10, area.bottom - 10));
            proj.FitToScene(dc, objects, 0, {}, {});
            proj.DrawObjectList(dc, objects);
            dc->TextOut(area.left + 6, area.top + 4, kNames[type - 1], -1);
            CBrush frame(RGB(128, 128, 128));
            dc->FrameRect(area, &frame);
        }
        const std::string path = (folder / ("bodies_" + std::string(kNames[type - 1]) + ".png"));
        ASSERT_TRUE(image.SavePng(path.c_str())) << path;
    }
    const std::string path = folder / "bodies_seven_views.png";
    ASSERT_TRUE(sheet.SavePng(path.c_str()));
    EXPECT_MATCHES_REFERENCE(path);
}

} // namespace
