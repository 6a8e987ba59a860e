// Pictures of the four drawn result kinds of one calculation with a shape
// cut out, to be looked at: iso lines, filled areas with their legend, the
// graphical table and the mountain plot. Also what a perspective view with
// the eye above the grid leaves of the lines and areas. The pictures are
// compared with their references, and a picture that lost an element must
// fail that comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/value_mesh.h"
#include "drawing/draw_color_legend_obj.h"
#include "drawing/draw_filled_iso_obj.h"
#include "drawing/draw_graphical_table_obj.h"
#include "drawing/draw_iso_obj.h"
#include "drawing/draw_mountain_obj.h"
#include "drawing/tests/result_fixture.h"
#include "model/placement.h"
#include "platform/testing/reference_picture.h"

namespace {

// A light pool over a 10 m × 6 m grid of 11 × 7 points, the lux falling off
// from a spot near (3, 2.5) and rising again towards (9, 5).
std::vector<std::vector<float>> PoolValues() {
    std::vector<std::vector<float>> rows(7, std::vector<float>(11));
    for (int j = 0; j < 7; ++j) {
        for (int i = 0; i < 11; ++i) {
            const double d1 = std::hypot(i - 3.0, j - 2.5), d2 = std::hypot(i - 9.0, j - 5.0);
            rows[j][i] =
                static_cast<float>(400.0 / (1.0 + d1 * d1 * 0.3) + 150.0 / (1.0 + d2 * d2));
        }
    }
    return rows;
}

struct Pictures : ::testing::Test {
    Pictures() : f(PoolValues(), {50, 100, 150, 200, 250, 300}, 10.0f, 6.0f) {
        f.CutOutRectangle(5.5f, 0.5f, 2.0f, 1.5f);
        f.Fill(PoolValues());
    }
    ResultFixture f;
};

TEST_F(Pictures, FourResultKindsWithAShapeCutOut) {
    CDrawIsoObj iso(f.calc.get(), 1, RGB(0, 0, 0));
    CDrawFilledIsoObj filled(f.calc.get(), 1, RGB(0, 0, 0));
    CDrawColorLegendObj legend(f.calc.get());
    CDrawGraphicalTableObj table(f.calc.get(), 1, RGB(0, 0, 128));
    CDrawMountainObj mountain(f.calc.get(), 1, RGB(200, 0, 0));
    const struct {
        const char* name;
        CDrawObjArray objects;
        int viewType;
    } kinds[] = {
        {"result_iso_lines", {&iso}, kViewTop},
        {"result_filled_iso_with_legend", {&filled, &legend}, kViewTop},
        {"result_graphical_table", {&table}, kViewTop},
        {"result_mountain_plot", {&mountain}, kView3D},
    };
    for (const auto& k : kinds) {
        ResultView v(800, 560);
        v.proj.SetViewType(k.viewType);
        v.proj.FitToScene(&v.dc, k.objects, 0, {}, {});
        v.proj.DrawObjectList(&v.dc, k.objects);
        EXPECT_MATCHES_REFERENCE(v.Save(k.name));
        EXPECT_GT(v.DarkPixels(CRect(0, 0, 800, 560)), 2000) << k.name;
    }
}

// The mountain of a result without symmetry and without cut-outs, seen
// obliquely from above: every row and every column of the mesh is one unbroken line
// through all its points (K - 1 segments per row of K points, R - 1 per
// column of R points), besides the four corner posts and the base outline,
// and every mesh point is an end of a drawn segment.
TEST(Mountain, EveryRowAndColumnOfTheMeshIsDrawnWhole) {
    ResultFixture pool(PoolValues(), {50, 100, 150, 200, 250, 300}, 10.0f, 6.0f);
    CDrawMountainObj mountain(pool.calc.get(), 1, RGB(200, 0, 0));
    ResultView v(800, 560);
    // Looking down on the grid's corner B from above and outside.
    CPlacement eye(CVector3D(16.0f, -8.0f, 14.0f));
    eye.SetAimPoint(CVector3D(5.0f, 3.0f, 0.0f), kAimTilt90, 0.0);
    v.proj.SetTransform(eye);
    v.proj.FitToScene(&v.dc, {&mountain}, 0, {}, {});
    v.proj.DrawObjectList(&v.dc, {&mountain});
    const CValueMesh* mesh = pool.calc->GetValueMesh();
    ASSERT_NE(mesh, nullptr);
    const int rows = mesh->GetRowCount(), columns = mesh->GetColumnCount();
    ASSERT_GE(rows, 9);
    ASSERT_GE(columns, 13);
    EXPECT_EQ(v.dc.lines.size(),
              static_cast<size_t>(8 + rows * (columns - 1) + columns * (rows - 1)));
    const std::vector<CPoint> ends = v.dc.EndPoints();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            CPoint p;
            ASSERT_TRUE(v.proj.ProjectPoint(mesh->GetPoint(r, c), p));
            EXPECT_NE(std::find(ends.begin(), ends.end(), p), ends.end()) << r << " " << c;
        }
    EXPECT_MATCHES_REFERENCE(v.Save("mountain_whole_mesh"));
}

// Each picture drawn as its reference was, with one element left out or
// changed: the comparison with the reference must reject it, so the
// tolerance that lets the two builds' rounding pass does not let a lost
// legend or curve pass too.
TEST_F(Pictures, TheReferencesRejectAPictureThatLostAnElement) {
    ResultFixture fewerLevels(PoolValues(), {50, 100, 150, 250, 300}, 10.0f, 6.0f);
    fewerLevels.CutOutRectangle(5.5f, 0.5f, 2.0f, 1.5f);
    fewerLevels.Fill(PoolValues());
    ResultFixture noCutOut(PoolValues(), {50, 100, 150, 200, 250, 300}, 10.0f, 6.0f);
    CDrawFilledIsoObj filled(f.calc.get(), 1, RGB(0, 0, 0));
    CDrawIsoObj withoutTheLine(fewerLevels.calc.get(), 1, RGB(0, 0, 0));
    CDrawIsoObj withoutTheCutOut(noCutOut.calc.get(), 1, RGB(0, 0, 0));
    CDrawGraphicalTableObj tableWithoutTheCutOut(noCutOut.calc.get(), 1, RGB(0, 0, 128));
    CDrawMountainObj blueMountain(f.calc.get(), 1, RGB(0, 0, 200));
    const struct {
        const char* name;
        const char* reference;
        CDrawObjArray objects;
        int viewType;
    } altered[] = {
        {"altered_legend_left_out", "result_filled_iso_with_legend", {&filled}, kViewTop},
        {"altered_200_lux_line_left_out", "result_iso_lines", {&withoutTheLine}, kViewTop},
        {"altered_cut_out_left_out", "result_iso_lines", {&withoutTheCutOut}, kViewTop},
        {"altered_table_cut_out_left_out",
         "result_graphical_table",
         {&tableWithoutTheCutOut},
         kViewTop},
        {"altered_mountain_in_blue", "result_mountain_plot", {&blueMountain}, kView3D},
    };
    for (const auto& a : altered) {
        ResultView v(800, 560);
        v.proj.SetViewType(a.viewType);
        v.proj.FitToScene(&v.dc, a.objects, 0, {}, {});
        v.proj.DrawObjectList(&v.dc, a.objects);
        const std::string reference =
            std::string(ORV_REFERENCE_PICTURES) + "/" + a.reference + ".png";
        const orv::testing::PictureDifference d =
            orv::testing::ComparePictureFiles(v.Save(a.name), reference);
        ASSERT_TRUE(d.readable) << a.name << ": no reference " << reference;
        EXPECT_TRUE(d.sameSize) << a.name;
        EXPECT_FALSE(d.Matches()) << a.name << ": only " << d.differingPixels << " of "
                                  << d.allowedPixels << " allowed pixels differ";
    }
}

// A 3-D perspective view whose eye has moved forward and down into the
// scene: the near part of the grid lies behind it. Lines and areas keep to
// the points in front, the labels of lines with points behind are left out,
// and no point lands far outside the picture.
TEST_F(Pictures, PointsBehindTheEyeAreLeftOut) {
    for (int kind = 0; kind < 2; ++kind) {
        CDrawIsoObj iso(f.calc.get(), 1, RGB(0, 0, 0));
        CDrawFilledIsoObj filled(f.calc.get(), 1, RGB(0, 0, 0));
        CDrawObj* obj = kind == 0 ? static_cast<CDrawObj*>(&iso) : &filled;
        ResultView v(400, 300);
        v.proj.SetKind(kProjPerspective);
        v.proj.SetViewType(kView3D);
        v.proj.FitToScene(&v.dc, {obj}, 0, {}, {});
        for (int k = 0; k < 200 && v.proj.GetViewPlacement().GetPosition().z > 1.0f; ++k)
            v.proj.NavigateView(0x69, 0);
        int behind = 0;
        for (const CVector3D& corner : {CVector3D(0, 0, 0), CVector3D(10, 0, 0)}) {
            CPoint p;
            behind += !v.proj.ProjectPoint(corner, p);
        }
        obj->Draw(&v.dc, &v.proj);
        v.Save(kind == 0 ? "perspective_iso_lines" : "perspective_filled_iso");
        EXPECT_GT(behind, 0) << kind;
        if (kind == 0) {
            EXPECT_FALSE(v.dc.lines.empty());
        }
        for (const CPoint& p : v.dc.EndPoints())
            EXPECT_TRUE(std::abs(p.x) < 20000 && std::abs(p.y) < 20000) << kind;
    }
}

} // namespace
