// Report figures: the printed scale, the picture's place in its rectangle,
// the 3-D view kind, the quarter turn on rotated paper, ownership of the
// drawing objects, and figures drawn on a PDF page to be looked at.
#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"
#include "controls/dib.h"
#include "controls/string_table.h"
#include "controls/tests/jpeg_encode.h"
#include "drawing/draw_lum_dat_obj.h"
#include "drawing/view_projection.h"
#include "photometry/lum_type.h"
#include "platform/report_mapping.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "project/sample_project.h"
#include "report/rep_figure.h"
#include "report/rep_generator.h"
#include "report/tests/figure_scene.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;
using namespace orv::testing::figures;

double Distance(CPoint a, CPoint b) {
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

TEST(RepFigure, ScalesAndTheirLabels) {
    struct Case {
        float fitted, preset;
        bool threeD;
        float scale;
        const char* label;
    } cases[] = {
        {190.0f, 25.0f, false, 200.0f, "1:200"},       // 199.5 rounds up
        {20.0f, 25.0f, false, 25.0f, "1:25"},          // never larger than the preset
        {10.0f, 25.0f, false, 25.0f, "1:25"},          // a fitted 1:10 prints 1:25
        {100.0f, 25.0f, true, 120.0f, "1:120"},        // 3-D: x 1.2, not rounded
        {11.0f, 10.0f, false, 12.5f, "1:12.5"},        // 11.55
        {238.0f, 25.0f, false, 250.0f, "1:250"},       // 249.9
        {50000.0f, 25.0f, false, 75000.0f, "1:75000"}, // past the series' end
        {40000.0f, 25.0f, false, 50000.0f, "1:50000"},
        {100000.0f, 25.0f, false, 125000.0f, "1:125000"},
    };
    for (const Case& c : cases) {
        const float scale = FigureScale(c.fitted, c.preset, c.threeD);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.fitted;
        EXPECT_EQ(FormatFigureScale(scale), c.label) << c.fitted;
    }
    EXPECT_EQ(FormatFigureScale(1.0f / 3.0f), "1:0.33");
}

// A square of known side drawn into a 100 mm x 100 mm rectangle: its drawn
// side is 10^6 / N units for 100 m, and the drawing stays in the rectangle,
// also far past the end of the standard series.
TEST(RepFigure, TheDrawingHasThePrintedScaleAndFits) {
    for (double side : {100.0, 9.0, 10000.0}) {
        CImageDC dc(1200, 1200, 254); // one pixel per 0.1 mm: no rounding of the mapping
        SetReportMapping(&dc);
        auto project = FixtureProject();
        CRepFigureElement figure(1, project.get(), 2100, 2970, SquareScene(side));
        CRect rect(100, 100, 1100, 1100);
        figure.SetFigureRect(rect);
        figure.BuildScene(&dc);
        const float n = figure.GetScale();
        CPoint a, b;
        figure.GetProjection()->ProjectPoint(CVector3D(0, 0, 0), a);
        figure.GetProjection()->ProjectPoint(CVector3D(side, 0, 0), b);
        EXPECT_NEAR(Distance(a, b), side * 1e4 / n, side * 1e4 / n * 0.01 + 1)
            << side << " at 1:" << n;
        EXPECT_LE(Distance(a, b), 1000.0) << side;
        EXPECT_EQ(n, RoundUpToFigureScale(n)) << side; // a standard scale
    }
}

TEST(RepFigure, ThreeDViewIsTheFrontViewOfARoomOtherwiseTilted) {
    CImageDC dc(200, 200, 96);
    SetReportMapping(&dc);
    auto project = FixtureProject();
    for (int type : {int(kDrawRoom), int(kDrawShape)}) {
        CRepFigureElement figure(2, project.get(), 2100, 2970, SquareScene(10.0, type));
        EXPECT_EQ(figure.GetContent(), kFigureContent3D);
        CRect rect(0, 0, 1000, 1000);
        figure.SetFigureRect(rect);
        figure.BuildScene(&dc);
        EXPECT_EQ(figure.GetViewType(), type == kDrawRoom ? kViewFront : kView3D);
        EXPECT_TRUE(figure.GetProjection()->IsPerspective());
    }
}

// Landscape paper with its rotate switch: 2-D views turn in the view plane
// (Spin), 3-D views about the vertical (Rot), the mountain plot not at all.
TEST(RepFigure, RotatedPaperTurnsTheView) {
    CImageDC dc(200, 200, 96);
    SetReportMapping(&dc);
    auto project = FixtureProject();
    project->GetRepLayout().SetRotateLandscape(1);
    project->GetRepLayout().SetRotatePortrait(0);
    struct Case {
        int content, viewType, width, height;
        bool spin, rot;
    } cases[] = {
        {kFigureContent2D, kViewTop, 2970, 2100, true, false},
        {kFigureContent2D, kViewTop, 2100, 2970, false, false}, // portrait: switch off
        {kFigureContent3D, kView3D, 2970, 2100, false, true},
        {kFigureContentMountain, kViewTop, 2970, 2100, false, false},
    };
    for (const Case& c : cases) {
        CRepFigureElement plain(1, project.get(), 2100, 2970, SquareScene(10.0));
        plain.SetContent(c.content, c.viewType, nullptr);
        const CPlacement before = plain.GetProjection()->GetViewPlacement();
        CRepFigureElement figure(1, project.get(), c.width, c.height, SquareScene(10.0));
        figure.SetContent(c.content, c.viewType, nullptr);
        CRect rect(0, 0, 1000, 1000);
        figure.SetFigureRect(rect);
        figure.BuildScene(&dc);
        const CPlacement& after = figure.GetProjection()->GetViewPlacement();
        const double q = kPi / 2;
        EXPECT_NEAR(after.GetSpin() - before.GetSpin(), c.spin ? q : 0.0, 1e-6) << c.content;
        EXPECT_NEAR(after.GetRot() - before.GetRot(), c.rot ? q : 0.0, 1e-6) << c.content;
    }
}

TEST(RepFigure, PictureKeepsItsAspectAtTheTopLeft) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(400, 300, TestRgb{200, 40, 40});
    CRepFigureElement picture(jpeg.data(), jpeg.size());
    CRect rect(100, 200, 1100, 1200);
    picture.SetFigureRect(rect);
    EXPECT_EQ(rect, CRect(100, 200, 1100, 950));
    EXPECT_EQ(picture.GetFigureRect(), rect);

    CRepFigureElement none(nullptr, 0);
    CRect empty(100, 200, 1100, 1200);
    none.SetFigureRect(empty);
    EXPECT_EQ(empty, CRect(100, 200, 100, 200));
    CImageDC dc(100, 100, 96);
    none.Draw(&dc); // draws nothing and does not fail
}

// The page's copies share the objects: each is deleted once, by the
// constructed element.
TEST(RepFigure, EveryDrawingObjectIsDeletedOnce) {
    CImageDC dc(200, 200, 96);
    SetReportMapping(&dc);
    auto project = FixtureProject();
    g_deleted = 0;
    auto scene = [](int, bool, const CCalc*, CDrawObjArray& out) {
        for (int i = 0; i < 3; ++i)
            out.push_back(new CSquareObj(5.0 + i, kDrawShape));
    };
    {
        CRepFigureElement figure(1, project.get(), 2100, 2970, scene);
        CRect rect(0, 0, 1000, 1000);
        figure.SetFigureRect(rect);
        figure.BuildScene(&dc);
        std::unique_ptr<CRepPageElement> copy1(figure.Clone());
        std::unique_ptr<CRepPageElement> copy2(figure.Clone());
        copy1.reset();
        EXPECT_EQ(g_deleted, 0);
        copy2->Draw(&dc);
    }
    EXPECT_EQ(g_deleted, 3);
}

// A project view and a picture on one A4 PDF page, as a PNG.
TEST(RepFigure, DrawsOnAPdfPage) {
    const std::string pdf = (OutputFolder() / "figure.pdf").string();
    auto project = FixtureProject();
    {
        CPdfDC dc(pdf.c_str(), 2100, 2970, 300);
        SetReportMapping(&dc);
        CRepFigureElement view(1, project.get(), 2100, 2970, SquareScene(12.0));
        CRect rect(200, 200, 1900, 1500);
        view.SetFigureRect(rect);
        view.BuildScene(&dc);
        view.Draw(&dc);
        std::vector<TestRgb> pixels(400 * 300);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                pixels[y * 400 + x] = y < 150 ? TestRgb{220, 30, 30} : TestRgb{30, 30, 220};
        const std::vector<uint8_t> jpeg = EncodeJpeg(400, 300, pixels);
        CRepFigureElement picture(jpeg.data(), jpeg.size());
        CRect box(200, 1700, 1000, 2700);
        picture.SetFigureRect(box);
        picture.Draw(&dc);
        EXPECT_EQ(box, CRect(200, 1700, 1000, 2300));
        EXPECT_TRUE(dc.EndDoc());
    }
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(PdfPageToPng(pdf, 1, "figure_page"));
}

} // namespace

namespace {

// A polar and a cartesian diagram of the office sample's downlight on one
// PDF page: their rectangles are stored y-up and they draw upright (PNG).
TEST(RepFigure, DiagramsDrawUprightOnAPdfPage) {
    auto project = BuildOfficeSample();
    ASSERT_NE(project, nullptr);
    auto texts = ReportTexts();
    CRepGenerator generator(Sources(*project, *texts));
    const CLumType& type = *project->GetLumTypes().GetAt(0);

    CRepFigureElement none(type, 3, generator.GetReport().GetContext());
    EXPECT_EQ(none.GetDiagram(), nullptr);

    const std::string pdf = (OutputFolder() / "diagrams.pdf").string();
    {
        CPdfDC dc(pdf.c_str(), 2100, 2970, 300);
        SetReportMapping(&dc);
        int top = 300;
        for (int diagramType : {1, 2}) {
            CRepFigureElement diagram(type, diagramType, generator.GetReport().GetContext());
            ASSERT_NE(diagram.GetDiagram(), nullptr);
            CRect rect(300, top, 1500, top + 1000);
            EXPECT_GT(diagram.GetHeight(&dc, rect), 0);
            diagram.SetFigureRect(rect);
            EXPECT_EQ(rect, CRect(300, -top, 1500, -(top + 1000)));
            EXPECT_EQ(diagram.GetDiagram()->GetRect(), rect);
            diagram.Draw(&dc);
            top += 1300;
        }
        EXPECT_TRUE(dc.EndDoc());
    }
    EXPECT_TRUE(PdfPageToPng(pdf, 1, "diagrams_page"));
}

} // namespace

namespace {

// Given bounds replace the objects' extent, except for the mountain plot.
TEST(RepFigure, GivenBoundsVersusFittedExtents) {
    CImageDC dc(1200, 1200, 254);
    SetReportMapping(&dc);
    auto project = FixtureProject();
    CRepSceneBounds bounds = [](const CCalc*, bool, CVector3D& first, CVector3D& second) {
        first = CVector3D(0, 0, 0);
        second = CVector3D(100, 100, 0);
        return true;
    };
    struct Case {
        int content;
        bool withBounds;
        float minScale, maxScale; // of a 10 m square in 100 mm
    } cases[] = {
        {kFigureContent2D, false, 100.0f, 150.0f},
        {kFigureContent2D, true, 1000.0f, 1500.0f},
        {kFigureContentMountain, false, 100.0f, 150.0f},
        {kFigureContentMountain, true, 100.0f, 150.0f},
    };
    for (const Case& c : cases) {
        CRepFigureElement figure(1, project.get(), 2100, 2970, SquareScene(10.0),
                                 c.withBounds ? bounds : CRepSceneBounds());
        figure.SetContent(c.content, kViewTop, nullptr);
        CRect rect(100, 100, 1100, 1100);
        figure.SetFigureRect(rect);
        figure.BuildScene(&dc);
        EXPECT_GE(figure.GetScale(), c.minScale) << c.content << " " << c.withBounds;
        EXPECT_LE(figure.GetScale(), c.maxScale) << c.content << " " << c.withBounds;
    }
}

} // namespace

namespace {

// Pixels that are not white inside and outside a device rectangle.
std::pair<int, int> InkInAndOut(const CImageDC& dc, const CRect& r, int w, int h) {
    int in = 0, out = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (dc.GetPixel(x, y) != RGB(255, 255, 255))
                ++(r.PtInRect(CPoint(x, y)) ? in : out);
    return {in, out};
}

// The schematic road: the road drawing alone, in the stored view, fitted
// parallel into the rectangle without a printed scale; the page's copy
// shares it and built once it stays one object.
TEST(RepFigure, RoadSchemeFigureFitsItsRectangleInBothViews) {
    auto project = FixtureProject();
    CStringTable texts;
    ASSERT_TRUE(texts.Load(ORV_TEXT_DIR, "OVI_UK.RPT"));
    CRepGenerator generator(Sources(*project, texts));
    struct Case {
        int view, kind, arrangement, lanes;
    } const cases[] = {
        {kViewFront, 6, 0, 3},
        {kViewTop, 6, 0, 3},
        {kViewFront, 7, 5, 2},
        {kViewTop, 7, 3, 2},
    };
    for (const Case& c : cases) {
        CImageDC dc(800, 600, 254); // one pixel per 0.1 mm
        SetReportMapping(&dc);
        CRepFigureElement figure(c.view, c.kind, c.arrangement, c.lanes,
                                 generator.GetReport().GetContext());
        EXPECT_EQ(figure.GetKind(), kFigureRoadScheme);
        const float preset = figure.GetScale();
        CRect rect(100, 80, 700, 500);
        figure.SetFigureRect(rect);
        figure.BuildScene(&dc);
        figure.BuildScene(&dc);
        ASSERT_EQ(figure.GetObjects().size(), 1u) << c.view << "/" << c.kind;
        EXPECT_EQ(figure.GetObjects()[0]->GetType(), kDrawRoadScheme);
        EXPECT_EQ(figure.GetProjection()->GetViewType(), c.view);
        EXPECT_FALSE(figure.GetProjection()->IsPerspective());
        EXPECT_EQ(figure.GetScale(), preset);
        std::unique_ptr<CRepPageElement> copy(figure.Clone());
        copy->Draw(&dc);
        copy.reset();
        const auto [in, out] = InkInAndOut(dc, rect, 800, 600);
        EXPECT_GT(in, 1000) << c.view << "/" << c.kind;
        EXPECT_EQ(out, 0) << c.view << "/" << c.kind;
        if (c.view == kViewFront && c.kind == 7) {
            EXPECT_TRUE(
                dc.SavePng((OutputFolder() / "road_figure_front_dual.png").string().c_str()));
            EXPECT_MATCHES_REFERENCE((OutputFolder() / "road_figure_front_dual.png").string());
        }
    }
}

// Both views of a single and a dual carriageway on one PDF page.
TEST(RepFigure, RoadSchemeFiguresOnAPdfPage) {
    auto project = FixtureProject();
    CStringTable texts;
    ASSERT_TRUE(texts.Load(ORV_TEXT_DIR, "OVI_UK.RPT"));
    CRepGenerator generator(Sources(*project, texts));
    const std::string pdf = (OutputFolder() / "road_figures.pdf").string();
    {
        CPdfDC dc(pdf.c_str(), 2100, 2970, 300);
        SetReportMapping(&dc);
        int top = 200;
        for (int kind : {6, 7}) {
            CRepFigureElement front(kViewFront, kind, kind == 6 ? 0 : 5, 3,
                                    generator.GetReport().GetContext());
            CRepFigureElement plan(kViewTop, kind, kind == 6 ? 0 : 5, 3,
                                   generator.GetReport().GetContext());
            const int split = (3 * 2000 + 2 * 100) / 5;
            CRect left(100, top, split, top + 700), right(split, top, 2000, top + 700);
            front.SetFigureRect(left);
            plan.SetFigureRect(right);
            front.SetBorders(kRepBorderTop | kRepBorderBottom);
            plan.SetBorders(kRepBorderTop | kRepBorderBottom);
            front.BuildScene(&dc);
            plan.BuildScene(&dc);
            front.Draw(&dc);
            plan.Draw(&dc);
            top += 900;
        }
        EXPECT_TRUE(dc.EndDoc());
    }
    EXPECT_TRUE(PdfPageToPng(pdf, 1, "road_figures_page"));
}

} // namespace
