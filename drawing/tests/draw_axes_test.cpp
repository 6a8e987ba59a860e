// Mountain-plot axes: the step from the grid's diagonal, titles, signs and
// rounded ends on world axes and on an oblique grid, the text-size limits,
// and a picture to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/numbers.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/tests/calc_grid_fixture.h"
#include "drawing/draw_axes.h"
#include "drawing/tests/recording_dc.h"
#include "drawing/view_projection.h"
#include "platform/testing/reference_picture.h"

namespace {

// A calculation on the grid with (zero) results.
struct Plot {
    Plot(CVector3D a, CVector3D b, CVector3D c)
        : grid(MakeGrid(a, b, c, 5, 4)), calc(CCalcDef(&grid, nullptr)) {
        calc.PrepareResults();
        calc.MarkResultsValid();
    }
    CGrid grid;
    CCalc calc;
};

TEST(MountainAxes, StepFromTheGridsDiagonal) {
    struct {
        float diagonal;
        float step;
        int medium;
    } const cases[] = {{30, 2, 5},      {3, 0.2f, 5}, {12.5f, 2, 5}, {12, 1, 5},
                       {6001, 1000, 5}, {4, 0.5f, 2}, {3000, 200, 5}};
    for (const auto& c : cases) {
        // Sides in the ratio 4:3, so |C - B| is the diagonal.
        Plot p({0, 0, 0}, {c.diagonal * 0.8f, 0, 0}, {0, c.diagonal * 0.6f, 0});
        CDrawAxesObj axes(&p.calc, 1, 0);
        EXPECT_FLOAT_EQ(axes.GetStep(), c.step) << c.diagonal;
        EXPECT_EQ(axes.GetMediumInterval(), c.medium) << c.diagonal;
    }
}

// Axis 1 one step outside the A-B side, axis 2 one step beyond the side
// from B to D, their ends rounded outwards to whole steps; an axis along
// falling x counts down.
TEST(MountainAxes, WorldAxesRoundOutwardsAndCountDown) {
    Plot p({10.3f, 5, 0}, {-13.7f, 5, 0}, {10.3f, 23, 0});
    CDrawAxesObj axes(&p.calc, 1, 0);
    ASSERT_FLOAT_EQ(axes.GetStep(), 2.0f); // |C - B| = 30
    EXPECT_EQ(axes.GetTitle(0), "X(m)");
    EXPECT_EQ(axes.GetTitle(1), "Y(m)");
    EXPECT_FLOAT_EQ(axes.GetSign(0), -1.0f);
    EXPECT_FLOAT_EQ(axes.GetSign(1), 1.0f);
    EXPECT_FLOAT_EQ(axes.GetStart(0).x, 12.0f);
    EXPECT_FLOAT_EQ(axes.GetEnd(0).x, -14.0f);
    EXPECT_FLOAT_EQ(axes.GetStart(0).y, 3.0f);
    EXPECT_FLOAT_EQ(axes.GetStartValue(0), 12.0f);
    EXPECT_FLOAT_EQ(axes.GetStart(1).y, 4.0f);
    EXPECT_FLOAT_EQ(axes.GetEnd(1).y, 24.0f);
    EXPECT_FLOAT_EQ(axes.GetStart(1).x, -15.7f);
    // A vertical side is named Z.
    Plot wall({0, 0, 0}, {24, 0, 0}, {0, 0, 18});
    EXPECT_EQ(CDrawAxesObj(&wall.calc, 1, 0).GetTitle(1), "Z(m)");
}

TEST(MountainAxes, ObliqueGridCountsInItsOwnFrame) {
    const double a = 30 * kRadPerDeg;
    const CVector3D ab(float(std::cos(a)), float(std::sin(a)), 0);
    const CVector3D ac(float(-std::sin(a)), float(std::cos(a)), 0);
    Plot p({2, 3, 0}, CVector3D(2, 3, 0) + 23.0f * ab, CVector3D(2, 3, 0) + 17.0f * ac);
    CDrawAxesObj axes(&p.calc, 1, 0);
    EXPECT_EQ(axes.GetTitle(0), "AB(m)");
    EXPECT_EQ(axes.GetTitle(1), "AC(m)");
    EXPECT_EQ(axes.GetStartValue(0), 0.0f);
    EXPECT_EQ(axes.GetStartValue(1), 0.0f);
    const CPlacement frame = p.calc.GetResultFrame();
    const CVector3D s1 = frame.ToLocal(axes.GetStart(0)), e1 = frame.ToLocal(axes.GetEnd(0));
    const CVector3D e2 = frame.ToLocal(axes.GetEnd(1));
    EXPECT_NEAR(s1.x, 0.0, 1e-4);
    EXPECT_NEAR(e1.x, 24.0, 1e-3); // 23 rounded up to whole 2 m steps
    EXPECT_NEAR(s1.y, -2.0, 1e-3);
    EXPECT_NEAR(e2.y, 18.0, 1e-3);
}

// Ink of the axes of a 30 m grid drawn with the given units per metre:
// labels need a text height above 4, titles above 2.
TEST(MountainAxes, SmallTextLeavesOutLabelsThenTitles) {
    Plot p({0, 0, 0}, {24, 0, 0}, {0, 18, 0});
    auto ink = [&p](float unitsPerMetre) {
        CImageDC dc(600, 600);
        CViewProjection proj;
        proj.SetKind(kProjParallel);
        proj.SetViewType(kViewTop);
        proj.SetDeviceRect(&dc, CRect(0, 0, 600, 600));
        proj.SetZoom(unitsPerMetre / proj.GetScaleX());
        CDrawAxesObj axes(&p.calc, 1, 0);
        axes.Draw(&dc, &proj);
        int dark = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                dark += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return dark;
    };
    // g = 30 x scale x 0.02 + 2: 0.5 -> 2 (none), 1.5 -> 2.9 (title), 4 -> 4.4
    // (title only), 5 -> 5 (labels too). Lines and ticks scale with the
    // view, so compare each with the drawing at the same scale.
    EXPECT_GT(ink(5.0f), 0);
    const int lines = ink(3.3f);
    const int withTitles = ink(3.4f);
    EXPECT_GT(withTitles, lines + 20);
    EXPECT_GT(ink(5.05f) - ink(4.95f), 40);
}

TEST(MountainAxes, PictureOfAGridsAxes) {
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    Plot p({10.3f, 5, 0}, {-13.7f, 5, 0}, {10.3f, 23, 0});
    const double a = 30 * kRadPerDeg;
    const CVector3D ab(float(std::cos(a)), float(std::sin(a)), 0);
    const CVector3D ac(float(-std::sin(a)), float(std::cos(a)), 0);
    Plot turned({2, 3, 0}, CVector3D(2, 3, 0) + 23.0f * ab, CVector3D(2, 3, 0) + 17.0f * ac);
    for (auto [plot, name] : {std::pair{&p, "mountain_axes_world.png"},
                              std::pair{&turned, "mountain_axes_oblique.png"}}) {
        for (int kind : {kProjParallel, kProjPerspective}) {
            CImageDC dc(480, 400);
            CViewProjection proj;
            proj.SetKind(kind);
            proj.SetViewType(kind == kProjParallel ? kViewTop : kView3D);
            proj.SetDeviceRect(&dc, CRect(0, 0, 480, 400));
            CDrawAxesObj axes(&plot->calc, 1, RGB(0, 0, 160));
            proj.FitToScene(&dc, {&axes}, 0, {}, {});
            proj.DrawObjectList(&dc, {&axes});
            // The grid's outline.
            CPoint out[2];
            const CVector3D A = plot->calc.GetCornerA(), B = plot->calc.GetCornerB();
            const CVector3D C = plot->calc.GetCornerC(), D = plot->calc.GetCornerD();
            proj.DrawClippedLine(A, B, out, &dc);
            proj.DrawClippedLine(B, D, out, &dc);
            proj.DrawClippedLine(D, C, out, &dc);
            proj.DrawClippedLine(C, A, out, &dc);
            std::string file = name;
            if (kind == kProjPerspective)
                file.insert(file.size() - 4, "_3d");
            ASSERT_TRUE(dc.SavePng((folder / file).string().c_str()));
            EXPECT_MATCHES_REFERENCE((folder / file).string());
        }
    }
}

} // namespace
