// The view projection: standard views, projection and its limits, fitting,
// navigation, drawing an object array with its clip, and hit testing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/numbers.h"
#include "drawing/draw_primitives.h"
#include "drawing/tests/recording_dc.h"
#include "drawing/tests/test_objects.h"

namespace {

// Metres after float round trips through the view placement.
constexpr float kPositionM = 1e-3f;

// A projection whose view is the whole image (device = logical units).
struct Viewed {
    explicit Viewed(int kind, int width = 400, int height = 300, int dpi = 96)
        : dc(width, height, dpi) {
        proj.SetKind(kind);
        proj.SetDeviceRect(&dc, CRect(0, 0, width, height));
    }
    void Fit(const CDrawObjArray& objects = {}) { proj.FitToScene(&dc, objects, 0, {}, {}); }
    void FitBounds(const CVector3D& a, const CVector3D& b, const CDrawObjArray& objects = {}) {
        proj.FitToScene(&dc, objects, 1, a, b);
    }
    CPoint Project(const CVector3D& p) const {
        CPoint out{-99999, -99999};
        EXPECT_TRUE(proj.ProjectPoint(p, out)) << p.x << " " << p.y << " " << p.z;
        return out;
    }
    CRecordingDC dc;
    CViewProjection proj;
};

struct ViewTypeCase {
    int type;
    CVector3D right; // world direction that runs right on the screen
    CVector3D up;    // world direction that runs up
    int perspectiveType;
};

const ViewTypeCase kViewTypes[] = {
    {1, {1, 0, 0}, {0, 1, 0}, 1}, {2, {1, 0, 0}, {0, -1, 0}, 2}, {3, {0, -1, 0}, {0, 0, 1}, 3},
    {4, {0, 1, 0}, {0, 0, 1}, 4}, {5, {1, 0, 0}, {0, 0, 1}, 7},  {6, {-1, 0, 0}, {0, 0, 1}, 6},
};

TEST(ViewType, StandardViewsTurnTheWorldAsTabled) {
    for (const ViewTypeCase& c : kViewTypes) {
        // Default scales 10 and 10, centre (50, 50): one metre is 10 units.
        CViewProjection proj;
        proj.SetKind(kProjParallel);
        proj.SetViewType(c.type);
        CPoint o, r, u;
        ASSERT_TRUE(proj.ProjectPoint({}, o));
        ASSERT_TRUE(proj.ProjectPoint(c.right, r));
        ASSERT_TRUE(proj.ProjectPoint(c.up, u));
        EXPECT_EQ(r.x - o.x, 10) << "type " << c.type;
        EXPECT_EQ(r.y - o.y, 0) << "type " << c.type;
        EXPECT_EQ(u.x - o.x, 0) << "type " << c.type;
        EXPECT_EQ(u.y - o.y, 10) << "type " << c.type;
        EXPECT_EQ(proj.GetViewType(), c.type);
        proj.SetKind(kProjPerspective);
        EXPECT_EQ(proj.GetViewType(), c.perspectiveType) << "type " << c.type;
    }
}

TEST(ViewType, ThreeDViewAndFreeOrientations) {
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.SetViewType(kView3D);
    EXPECT_EQ(proj.GetViewType(), 7);
    // 67.5 degrees down from the front view: +y recedes, +z mostly up.
    const CVector3D up = proj.GetViewPlacement().VectorToLocal(CVector3D(0, 0, 1));
    EXPECT_NEAR(up.y, std::cos(kPi / 8), 1e-6);
    proj.SetKind(kProjPerspective);
    EXPECT_EQ(proj.GetViewType(), 7);
    // Type 0 keeps the angles; a turn away from the standard views is free.
    proj.SetKind(kProjParallel);
    proj.SetViewType(kViewFree);
    EXPECT_EQ(proj.GetViewType(), 7);
    proj.NavigateView(0x64, 0); // turn Rot
    EXPECT_EQ(proj.GetViewType(), 0);
    EXPECT_FALSE(proj.IsSideTilt());
    // A given placement is a free orientation whatever its angles.
    proj.SetTransform(CPlacement(CVector3D(1, 2, 3), 0.0, 0.0, -kPi / 2, 0.0));
    EXPECT_TRUE(proj.IsSideTilt());
    EXPECT_EQ(proj.GetViewType(), 5); // derived from the angles
}

TEST(ProjectPoint, NearPlaneIsOneCentimetreInFrontOfTheEye) {
    CViewProjection proj;
    proj.SetKind(kProjPerspective);
    CPoint out{7, 7};
    EXPECT_TRUE(proj.ProjectPoint(CVector3D(0.001, 0, -0.01), out));
    EXPECT_EQ(out, CPoint(51, 50)); // 0.001 / 0.01 x 10 + 50
    out = {7, 7};
    EXPECT_FALSE(proj.ProjectPoint(CVector3D(0.001, 0, -0.009), out));
    EXPECT_FALSE(proj.ProjectPoint(CVector3D(0, 0, 3), out));
    EXPECT_EQ(out, CPoint(7, 7)); // untouched
}

TEST(ProjectPoint, FarPointsClampToTheExtentLimit) {
    struct {
        int kind;
        CVector3D point;
        CPoint expected;
    } const cases[] = {
        {kProjParallel, {1e6, -1e6, 0}, {16380, -16380}},
        {kProjParallel, {-1e30, 1e30, 0}, {-16380, 16380}},
        {kProjParallel, {1, 2, 0}, {60, 70}},
        {kProjParallel, {-3.4e38f, 3.4e38f, 0}, {-16380, 16380}},
        // Not a number, which the view turn spreads to both axes, lands on 0.
        {kProjParallel, {std::nanf(""), 1, 0}, {0, 0}},
        // x / depth = 10000 at the near plane.
        {kProjPerspective, {100, -100, -0.01}, {16380, -16380}},
        {kProjPerspective, {2, 1, -2}, {60, 55}},
    };
    for (const auto& c : cases) {
        CViewProjection proj;
        proj.SetKind(c.kind);
        CPoint out;
        ASSERT_TRUE(proj.ProjectPoint(c.point, out));
        EXPECT_EQ(out, c.expected) << c.point.x;
    }
}

TEST(FitToScene, EmptySceneFitsTheTwoKilometreBox) {
    Viewed parallel(kProjParallel);
    parallel.Fit();
    // +-1000 m widened by 0.1 m: diagonal sqrt(2) x 2000.2.
    EXPECT_NEAR(parallel.proj.GetSceneDiagonal(), 2828.71f, 0.01f);
    EXPECT_FLOAT_EQ(parallel.proj.GetPanStep(), 100.0f);
    // Vertically limited (300 < 400): the box's top and bottom meet the
    // image's, centred, y up.
    EXPECT_NEAR(parallel.Project({0, 1000.1, 0}).y, 0, 1);
    EXPECT_NEAR(parallel.Project({0, -1000.1, 0}).y, 300, 1);
    EXPECT_EQ(parallel.Project({0, 0, 0}), CPoint(200, 150));

    // Objects left out of fitting change nothing.
    CTestObj ignored(kDrawGrid, {{5, 5, 0}, {6, 6, 0}}, 0);
    Viewed again(kProjParallel);
    again.Fit({&ignored});
    EXPECT_FLOAT_EQ(again.proj.GetSceneDiagonal(), parallel.proj.GetSceneDiagonal());
    EXPECT_EQ(again.proj.GetScaleY(), parallel.proj.GetScaleY());
}

TEST(FitToScene, PanStepIsAOneTwentiethOfARoundSizeBelowTheDiagonal) {
    struct {
        float sideM; // a square scene of this side, given as bounds
        float panStepM;
    } const cases[] = {
        {2.0f, 0.2f},    // diagonal 3.1 m: no size below it
        {21.0f, 1.0f},   // 29.98 m: 20 m
        {353.0f, 20.0f}, // 499.5 m: 400 m
        {3000.0f, 200.0f},
    };
    for (const auto& c : cases) {
        Viewed v(kProjParallel);
        v.FitBounds({0, 0, 0}, {c.sideM, c.sideM, 3});
        EXPECT_FLOAT_EQ(v.proj.GetPanStep(), c.panStepM) << c.sideM;
    }
}

TEST(FitToScene, GivenBoundsIgnoreTheObjectsExceptAMountainPlot) {
    CTestObj far(kDrawRoom, {{500, 500, 0}});
    Viewed v(kProjParallel);
    v.FitBounds({0, 0, 0}, {10, 10, 3}, {&far});
    // 10.2 m square: diagonal 14.42 m.
    EXPECT_NEAR(v.proj.GetSceneDiagonal(), 14.425f, 0.001f);
    EXPECT_EQ(v.Project({5, 5, 0}), CPoint(200, 150));

    // Regression: the given corners (smaller first) once lost their y
    // range when the mountain plot grew the box.
    CTestObj mountain(kDrawMountain, {{100, 0, 0}}, 0);
    v.FitBounds({0, 0, 0}, {10, 10, 3}, {&far, &mountain});
    // x now runs to 100 m: 100.2 by 10.2 m.
    EXPECT_NEAR(v.proj.GetSceneDiagonal(), std::hypot(100.2f, 10.2f), 0.001f);
}

TEST(FitToScene, PerspectiveFitPutsTheEyeAboveTheSceneAndShowsIt) {
    CTestObj room(kDrawRoom, {{0, 0, 0}, {10, 6, 3}});
    Viewed v(kProjPerspective);
    v.proj.SetViewType(kViewTop);
    v.Fit({&room});
    // Eye above the centre at the top plus the larger side (10.2 m).
    const CVector3D eye = v.proj.GetViewPlacement().GetPosition();
    EXPECT_NEAR(eye.x, 5.0f, kPositionM);
    EXPECT_NEAR(eye.y, 3.0f, kPositionM);
    EXPECT_NEAR(eye.z, 13.2f, kPositionM);
    // Both corners on the image's edges left and right: the extent is
    // measured at 100 units per unit of x/depth (about 80 units across
    // here), so a unit of its rounding becomes 5 units of the image.
    constexpr int kFitRounding = 3;
    const CPoint nearCorner = v.Project({10, 6, 3}), farCorner = v.Project({0, 0, 0});
    EXPECT_NEAR(farCorner.x, 0, kFitRounding);
    EXPECT_NEAR(nearCorner.x, 400, kFitRounding);
    for (const CPoint& p : {nearCorner, farCorner}) {
        EXPECT_GE(p.y, -kFitRounding);
        EXPECT_LE(p.y, 300 + kFitRounding);
    }
    // A front view stands the eye 1.5 m above the floor.
    v.proj.SetViewType(kViewFront);
    v.Fit({&room});
    EXPECT_NEAR(v.proj.GetViewPlacement().GetPosition().z, 1.5f, kPositionM);
}

TEST(FitToScene, ZeroSizeViewLeavesTheProjectionUsable) {
    for (const CRect& rect : {CRect(10, 10, 10, 110), CRect(10, 10, 110, 10), CRect(5, 5, 5, 5)}) {
        for (int kind : {kProjParallel, kProjPerspective}) {
            CImageDC dc(200, 200);
            CViewProjection proj;
            proj.SetKind(kind);
            proj.SetDeviceRect(&dc, rect);
            CTestObj box(kDrawRoom, {{0, 0, 0}, {4, 4, 2}});
            proj.FitToScene(&dc, {&box}, 0, {}, {});
            EXPECT_TRUE(std::isfinite(proj.GetScaleX()) && proj.GetScaleX() != 0.0f);
            EXPECT_TRUE(std::isfinite(proj.GetScaleY()) && proj.GetScaleY() != 0.0f);
            CPoint p;
            EXPECT_TRUE(proj.ProjectPoint(CVector3D(2, 2, 0), p));
            EXPECT_LE(std::abs(p.x), kExtentLimit);
        }
    }
}

// A scene reaching as far as a float goes, or holding a coordinate that is
// not a number, still fits, projects, clips and scrolls to int coordinates
// within their limits (every conversion to int is clamped first).
TEST(FitToScene, ScenesBeyondAnySiteStayWithinTheLimits) {
    const float nan = std::nanf("");
    const std::vector<std::vector<CVector3D>> scenes = {
        {{-3.1e38f, 0, 0}, {10, 10, 2}},
        {{0, 0, 0}, {3.4e38f, 3.4e38f, 3.4e38f}},
        {{-1e12f, -1e12f, 0}, {1e12f, 1e12f, 1}},
        {{nan, 0, 0}, {10, 10, 2}},
        {{0, 0, 0}, {10, nan, nan}},
    };
    for (const std::vector<CVector3D>& points : scenes) {
        for (int kind : {kProjParallel, kProjPerspective}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << kind << ", " << points[0].x << " " << points[1].y);
            Viewed v(kind);
            CTestObj scene(kDrawRoom, points);
            v.Fit({&scene});
            for (const CVector3D& p : points) {
                CPoint q;
                if (v.proj.ProjectPoint(p, q)) {
                    EXPECT_LE(std::abs(q.x), kExtentLimit);
                    EXPECT_LE(std::abs(q.y), kExtentLimit);
                }
            }
            CPoint line[2];
            if (v.proj.ClipLine(points[0], points[1], line, &v.dc)) {
                EXPECT_LE(std::abs(line[0].x), 401);
                EXPECT_LE(std::abs(line[1].y), 301);
            }
            EXPECT_GE(v.proj.GetScrollPosX(), 0);
            EXPECT_LE(v.proj.GetScrollPosY(), 1000);
            CRect fitted;
            if (v.proj.GetFittedRect(fitted)) {
                EXPECT_LE(std::abs(fitted.left), 2 * kExtentLimit);
            }
        }
    }
}

TEST(FitToScene, LegendTakesAQuarterOfAViewWideEnough) {
    CTestObj legend(kDrawColorLegend, {}, 0);
    CTestObj room(kDrawRoom, {{0, 0, 0}, {10, 10, 3}});
    // Vertically limited: the right quarter.
    Viewed wide(kProjParallel);
    wide.Fit({&room, &legend});
    EXPECT_EQ(wide.proj.GetLegendRect(&wide.dc), CRect(300, 0, 400, 300));
    EXPECT_EQ(wide.proj.GetDeviceRect(nullptr), CRect(0, 0, 300, 300));
    EXPECT_EQ(wide.Project({5, 5, 0}), CPoint(150, 150));
    // Horizontally limited: the top quarter.
    Viewed tall(kProjParallel, 300, 400);
    tall.Fit({&room, &legend});
    EXPECT_EQ(tall.proj.GetLegendRect(&tall.dc), CRect(0, 0, 300, 100));
    EXPECT_EQ(tall.proj.GetDeviceRect(nullptr), CRect(0, 100, 300, 400));
    // Narrower than 200 units: no legend area, the view keeps its width.
    Viewed narrow(kProjParallel, 199, 300);
    narrow.Fit({&room, &legend});
    EXPECT_EQ(narrow.proj.GetLegendRect(&narrow.dc), CRect());
    EXPECT_EQ(narrow.proj.GetDeviceRect(nullptr), CRect(0, 0, 199, 300));
}

TEST(NavigateView, NumericFiveResetsToTopOrToTheFrontAtEyeHeight) {
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.SetTransform(CPlacement(CVector3D(3, 4, 20), 0.4, 0.1, -0.3, 0.0));
    proj.NavigateView(0x65, 0);
    EXPECT_EQ(proj.GetViewType(), kViewTop);
    EXPECT_EQ(proj.GetViewPlacement().GetTilt0(), 0.0);

    proj.SetKind(kProjPerspective);
    proj.NavigateView(0x64, 0);
    proj.NavigateView(0x65, 0);
    EXPECT_EQ(proj.GetViewType(), 7); // a perspective front view
    EXPECT_TRUE(proj.IsSideTilt());
    const CVector3D eye = proj.GetViewPlacement().GetPosition();
    EXPECT_EQ(eye.x, 3.0f);
    EXPECT_EQ(eye.y, 4.0f);
    EXPECT_EQ(eye.z, 1.5f);
}

TEST(NavigateView, ScrollPositionsMoveByDiagonalsAndReadBack) {
    Viewed v(kProjParallel);
    CTestObj room(kDrawRoom, {{0, 0, 0}, {30, 20, 3}});
    v.Fit({&room});
    const float diagonal = v.proj.GetSceneDiagonal();
    const CVector3D reference = v.proj.GetReferencePoint();
    v.proj.NavigateView(kNavScrollX, 1000);
    // One diagonal right of the reference point.
    EXPECT_NEAR(v.proj.GetViewPlacement().GetPosition().x, reference.x + diagonal, kPositionM);
    v.proj.NavigateView(kNavScrollX, 500);
    EXPECT_NEAR(v.proj.GetViewPlacement().GetPosition().x, reference.x, kPositionM);
    EXPECT_EQ(v.Project(reference).x, 200);
    for (int p : {0, 1, 250, 500, 731, 999, 1000}) {
        v.proj.NavigateView(kNavScrollX, p);
        EXPECT_EQ(v.proj.GetScrollPosX(), p);
        v.proj.NavigateView(kNavScrollY, p);
        EXPECT_EQ(v.proj.GetScrollPosY(), p);
    }
    // 250 is half a diagonal left of centre: the view shows the reference
    // point half a diagonal to the right.
    v.proj.NavigateView(kNavScrollX, 250);
    EXPECT_NEAR(v.proj.ToView(reference).x, 0.5f * diagonal, kPositionM);
}

TEST(NavigateView, PanZoomAndStepKeys) {
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.NavigateView(0x27, 0);       // right by the pan step 1
    proj.NavigateView(kNavPageUp, 0); // up by 10
    proj.NavigateView(0x69, 0);       // forward: minus view z
    const CVector3D o = proj.GetViewPlacement().GetPosition();
    EXPECT_EQ(o.x, 1.0f);
    EXPECT_EQ(o.y, 10.0f);
    EXPECT_EQ(o.z, -1.0f);
    proj.NavigateView(0x6B, 0); // zoom in once
    EXPECT_FLOAT_EQ(proj.GetZoom(), 1.18921f);
    EXPECT_FLOAT_EQ(proj.GetScaleX(), 11.8921f);
    EXPECT_FLOAT_EQ(proj.GetPanStep(), 1.0f / 1.18921f);
    proj.SetZoom(5000.0f); // clamped
    EXPECT_FLOAT_EQ(proj.GetZoom(), 1000.0f);
    proj.NavigateView(0x6B, 0); // at the limit: no change
    EXPECT_FLOAT_EQ(proj.GetZoom(), 1000.0f);
    proj.NavigateView(0x6A, 0);
    EXPECT_FLOAT_EQ(proj.GetRotationStep(), static_cast<float>(kPi / 8));
    EXPECT_FLOAT_EQ(proj.GetZoomStep(), 1.18921f * 1.18921f);
    proj.NavigateView(0x2D, 0);
    EXPECT_EQ(proj.GetKind(), kProjPerspective);
    proj.NavigateView(0x60, 0);
    EXPECT_EQ(proj.GetKind(), kProjParallel);
    proj.NavigateView(0x41, 0); // not a navigation key
    EXPECT_EQ(proj.GetViewPlacement().GetPosition().x, 1.0f);
}

TEST(ViewProjection, PenWidthAndScaleFollowTheResolution) {
    struct {
        int dpi;
        int penWidth;
    } const cases[] = {{96, 0}, {150, 1}, {300, 2}, {600, 4}};
    for (const auto& c : cases) {
        CImageDC dc(10, 10, c.dpi);
        CViewProjection proj;
        EXPECT_EQ(proj.GetPenWidth(&dc), c.penWidth) << c.dpi;
        // 1:100 means 100 m of the world per metre of the device.
        proj.SetScale(&dc, 100.0f);
        EXPECT_NEAR(proj.GetScaleX(), c.dpi * 39.37008f / 100.0f, 1e-3f);
        EXPECT_NEAR(proj.GetScale(&dc), 100.0f, 1e-3f);
    }
}

TEST(ViewProjection, UnprojectingMovesByTheMouseAtThePointsDepth) {
    for (int kind : {kProjParallel, kProjPerspective}) {
        for (int type : {kViewTop, kViewFront, kView3D}) {
            CViewProjection proj;
            proj.SetKind(kind);
            proj.SetViewType(type);
            proj.SetTransform(CPlacement(CVector3D(1, -20, 30), 0.2, 0.0,
                                         proj.GetViewPlacement().GetTilt0(), 0.0));
            const CVector3D point(3, 4, 0.5);
            CPoint before, after;
            ASSERT_TRUE(proj.ProjectPoint(point, before));
            const CVector3D moved = proj.UnprojectAtDepth(point, {12, -7});
            ASSERT_TRUE(proj.ProjectPoint(moved, after));
            EXPECT_EQ(after, CPoint(before.x + 12, before.y - 7)) << kind << " " << type;
            // Same depth as before.
            EXPECT_NEAR(proj.ToView(moved).z, proj.ToView(point).z, kPositionM);
        }
    }
    // The status-bar point: view depth -1 under the logical point.
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    const CVector3D p = proj.UnprojectPoint({70, 30});
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    EXPECT_FLOAT_EQ(p.z, -1.0f);
}

TEST(ViewProjection, ViewRectangleIsKeptInDeviceUnits) {
    // 0.1 mm at 254 dpi: one logical unit per pixel, y up.
    CImageDC dc(1000, 800, 254);
    dc.SetMapMode(MM_LOMETRIC);
    CViewProjection proj;
    proj.SetDeviceRect(&dc, CRect(0, 0, 1000, -800));
    EXPECT_EQ(proj.GetDeviceRect(nullptr), CRect(0, 0, 1000, 800));
    EXPECT_EQ(proj.GetDeviceRect(&dc), CRect(0, 0, 1000, -800));
    // (1000 + 800) / 120.
    EXPECT_EQ(proj.GetViewSizeUnit(&dc), 15);
    // Fitting under a y-up mapping still shows +y up: positive scale.
    proj.SetKind(kProjParallel);
    proj.FitToScene(&dc, {}, 1, CVector3D(0, 0, 0), CVector3D(10, 8, 1));
    EXPECT_GT(proj.GetScaleY(), 0.0f);
    CPoint low, high;
    ASSERT_TRUE(proj.ProjectPoint(CVector3D(5, 0, 0), low));
    ASSERT_TRUE(proj.ProjectPoint(CVector3D(5, 8, 0), high));
    EXPECT_GT(high.y, low.y);
}

// Image pixels: true when the pixel is not white.
bool Inked(const CDC& dc, int x, int y) {
    return dc.GetPixel(x, y) != RGB(255, 255, 255);
}

// A parallel top view at 10 units per metre, centre (50, 50): world
// x = (X - 50) / 10 and y = (Y - 50) / 10 for logical (X, Y). Points lie
// 1 m below the eye so that the perspective view shows them the same way.
CVector3D At(int x, int y) {
    return CVector3D((x - 50) / 10.0, (y - 50) / 10.0, -1.0);
}

struct ClipCase {
    const char* name;
    int kind;
    int rulerType;
    int band; // pixels of the clipped band at 96 dpi
    bool rulersDrawn;
};

class DrawObjectListTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(DrawObjectListTest, RulersKeepTheirBandFree) {
    const ClipCase& c = GetParam();
    CImageDC dc(400, 300);
    CViewProjection proj;
    proj.SetKind(c.kind);
    proj.SetDeviceRect(&dc, CRect(0, 0, 400, 300));
    // A horizontal line across the image at Y = 100, a vertical one at X = 200.
    CTestObj lines(kDrawRoom, {At(0, 100), At(399, 100)});
    CTestObj vertical(kDrawRoom, {At(200, 0), At(200, 299)});
    CTestObj rulers(c.rulerType, {At(5, 0), At(5, 299)});
    CTestObj legend(kDrawColorLegend, {At(390, 0), At(390, 299)});
    proj.DrawObjectList(&dc, {&lines, &rulers, &vertical, &legend});

    EXPECT_EQ(rulers.drawCount, c.rulersDrawn ? 1 : 0);
    EXPECT_EQ(Inked(dc, 5, 150), c.rulersDrawn); // rulers are not clipped
    EXPECT_TRUE(Inked(dc, 390, 150));            // the legend neither
    if (c.band > 0) {
        EXPECT_FALSE(Inked(dc, c.band - 1, 100));
        EXPECT_FALSE(Inked(dc, 200, 300 - c.band));
    }
    EXPECT_TRUE(Inked(dc, c.band, 100));
    EXPECT_TRUE(Inked(dc, 200, 300 - c.band - 2));
    // Legend first, then the rulers, then the others in array order.
    EXPECT_LT(legend.drawOrder, lines.drawOrder);
    EXPECT_LT(lines.drawOrder, vertical.drawOrder);
    if (c.rulersDrawn && c.band > 0) {
        EXPECT_LT(rulers.drawOrder, lines.drawOrder);
    }
    // The clip is gone afterwards.
    CPoint out[2];
    proj.DrawClippedLine(At(0, 200), At(399, 200), out, &dc);
    EXPECT_TRUE(Inked(dc, 2, 200));
}

const ClipCase kClipCases[] = {
    {"screen_rulers_0_4_inch", kProjParallel, kDrawScreenAxes, 38, true},
    {"report_rulers_0_6_inch", kProjParallel, kDrawRepAxes, 57, true},
    {"perspective_keeps_band", kProjPerspective, kDrawScreenAxes, 38, false},
    {"no_rulers", kProjParallel, kDrawGrid, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Drawing, DrawObjectListTest, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawClippedLine, PointsBehindTheEyeNeverReachTheDevice) {
    Viewed v(kProjPerspective);
    CPoint out[2];
    // From 1 m in front to 1 m behind: cut at the near plane, where x / depth
    // is 100, then at the right side of the view (widened by one unit).
    ASSERT_TRUE(v.proj.DrawClippedLine(CVector3D(1, 0, -1), CVector3D(1, 0, 1), out, &v.dc));
    EXPECT_EQ(out[0], CPoint(60, 50));
    EXPECT_EQ(out[1], CPoint(401, 50));
    // Both ends behind, or depths too close to cut: nothing.
    EXPECT_FALSE(v.proj.DrawClippedLine(CVector3D(1, 0, 1), CVector3D(-1, 0, 2), out, &v.dc));
    EXPECT_FALSE(
        v.proj.DrawClippedLine(CVector3D(0, 0, -0.00995), CVector3D(1, 0, -0.01004), out, &v.dc));
    // Beside the view on one side: nothing.
    EXPECT_FALSE(v.proj.DrawClippedLine(CVector3D(-10, 0, -1), CVector3D(-20, 3, -1), out, &v.dc));
    ASSERT_EQ(v.dc.lines.size(), 1u);
    EXPECT_EQ(v.dc.lines[0], (RecordedLine{{60, 50}, {401, 50}}));
}

TEST(HitTestObjects, HandlesFirstThenTheNearestLuminaire) {
    CViewProjection proj;
    CTestObj lumA(kDrawLum), lumB(kDrawLum), arrow(kDrawAimArrow), block(kDrawBlock);
    CDrawObjArray objects{&lumA, &block, &lumB, &arrow};
    int index = -1;

    block.hitDistance = 0.0f; // blocks cannot be picked
    lumA.hitDistance = 2.0f;
    lumB.hitDistance = 2.0f;
    arrow.hitDistance = 3.0f;
    EXPECT_EQ(proj.HitTestObjects({0, 0}, objects, &index), &lumB); // tie: the later
    arrow.hitDistance = 1.0f;
    EXPECT_EQ(proj.HitTestObjects({0, 0}, objects, &index), &arrow);
    lumA.hitDistance = 0.0f;
    EXPECT_EQ(proj.HitTestObjects({0, 0}, objects, &index), &lumA);
    lumA.hitDistance = lumB.hitDistance = arrow.hitDistance = 5.0f;
    EXPECT_EQ(proj.HitTestObjects({0, 0}, objects, &index), nullptr);
    arrow.hitDistance = 4.9f;
    EXPECT_EQ(proj.HitTestObjects({0, 0}, objects, &index), &arrow);

    // A handle under the point wins over a luminaire on it.
    lumA.hitDistance = 0.0f;
    auto* first = new CDrawHandleObj(&block);
    auto* second = new CDrawHandleObj(&block);
    first->SetPosition(100, 100);
    second->SetPosition(10, 20);
    first->SetHandles(second);
    block.SetHandles(first);
    EXPECT_EQ(proj.HitTestObjects({12, 22}, objects, &index), second);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(proj.HitTestObjects({13, 22}, objects, &index), &lumA);
}

} // namespace
