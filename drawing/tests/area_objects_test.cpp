// Room, grids, shapes with their cut-out regions, obstacles, observers and
// user drawings: what each draws (recorded lines and pixels), their
// extents, symmetry copies and the regions on screen and in a preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/numbers.h"
#include "calc/room.h"
#include "drawing/draw_drawing.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_observer.h"
#include "drawing/draw_obstacle.h"
#include "drawing/draw_room.h"
#include "drawing/draw_shape.h"
#include "drawing/tests/project_fixture.h"
#include "model/drawing.h"
#include "model/grid.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "model/shape.h"
#include "platform/preview_dc.h"
#include "platform/rgn.h"
#include "platform/testing/reference_picture.h"

namespace {

// A level 10 x 8 m grid at the origin with nAB x nAC points.
void LayGrid(CGrid& g, int nAB, int nAC) {
    // A, B and C set the point spacing as well as the plane: points reach both ends, so 6 along
    // the 10 m of AB and 5 along the 8 m of AC both lie 2 m apart. With A at the origin and the
    // axes along x and y, grid coordinates equal world coordinates, and the tests rely on that
    // when they project expected points.
    g.SetPointA({0, 0, 0});
    g.SetPointB({10, 0, 0});
    g.SetPointC({0, 8, 0});
    g.SetPointsAB(static_cast<int16_t>(nAB));
    g.SetPointsAC(static_cast<int16_t>(nAC));
}

// The shape is allocated here and not freed by the tests: each caller adds it to a grid's shape
// list, which then owns it. The origin is the corner with the lowest x and y, in the grid's frame.
CShape* RectShape(float x, float y, float w, float l) {
    auto* s = new CShape;
    s->SetKind(ShapeKind::Rectangle);
    s->SetOrigin({x, y});
    s->SetWidth(w);
    s->SetLength(l);
    return s;
}

// Start values for GetExtent3D, which widens the pair it is given. The first corner collects the
// smallest x and the largest y and z, the second the opposite, so each component starts at the far
// wrong end and the first real point replaces it.
CVector3D Unset1() {
    return {1e9f, -1e9f, -1e9f};
}
CVector3D Unset2() {
    return {-1e9f, 1e9f, 1e9f};
}

TEST(DrawRoom, BoxWorkingPlaneAndBorderZones) {
    CRoom room;
    room.SetPosition({1, 1, 0});
    room.SetWidth(6);
    room.SetLength(4);
    room.SetHeight(3);
    room.SetWorkingPlaneHeight(0.8f);
    room.SetZone(0, 0.5f);
    room.SetZone(1, 1.0f);
    room.SetZone(2, 0.5f);
    room.SetZone(3, 0.25f);
    // The box has 12 edges, the working plane adds 4 lines and the border zones 4 more, giving 12
    // + 4 + 4 = 20. Zones without a working plane add nothing, since they are drawn at its height.
    const struct {
        int workingPlane, zones;
        std::size_t lines; // in the 3-D view
    } cases[] = {{0, 1, 12}, {1, 0, 16}, {1, 1, 20}};
    for (const auto& c : cases) {
        room.SetBorderZones(static_cast<int16_t>(c.zones));
        CDrawRoomObj obj(&room, 1, c.workingPlane, RGB(0, 0, 0), RGB(0, 160, 0));
        ProjectScene s(kView3D);
        s.Fit({&obj});
        obj.Draw(&s.dc, &s.proj);
        EXPECT_EQ(s.dc.lines.size(), c.lines) << c.workingPlane << c.zones;
        if (c.workingPlane && c.zones) {
            // The inner rectangle's front-left corner.
            const CPoint inner = s.Project({1.5f, 1.5f, 0.8f});
            const auto& lines = s.dc.lines;
            EXPECT_EQ(lines[4].from, inner);
            EXPECT_EQ(lines[5].from, s.Project({6.0f, 1.5f, 0.8f}));
            EXPECT_EQ(lines[6].from, s.Project({6.0f, 4.75f, 0.8f}));
        }
    }
    CDrawRoomObj obj(&room, 1, 1, RGB(0, 0, 0), RGB(0, 160, 0));
    CVector3D first = Unset1(), second = Unset2();
    ProjectScene top;
    // The extent is in the axes of the view: from the top, x spans the room's width of 6 m and z
    // its height of 3 m. The first corner holds the larger z, hence the reversed subtraction.
    obj.GetExtent3D(first, second, &top.proj);
    EXPECT_NEAR(second.x - first.x, 6, 1e-4);
    EXPECT_NEAR(first.z - second.z, 3, 1e-4);
}

TEST(DrawGrid, OnePointAlongABShowsOnlyItsLetters) {
    CGrid grid;
    LayGrid(grid, 1, 5);
    for (int letters : {0, 1}) {
        CDrawGridObj obj(&grid, 0, letters, 1, RGB(0, 0, 0));
        ProjectScene s;
        s.FitBox({-1, 9, 0}, {11, -1, 0});
        obj.Draw(&s.dc, &s.proj);
        // A single point along AB leaves no area to lay points over, so the object drops its
        // points flag, and the outline goes with the crosses.
        EXPECT_EQ(obj.GetPointsFlag(), 0);
        EXPECT_TRUE(s.dc.lines.empty());
        const CPoint a = s.Project({0, 0, 0});
        // Letters are drawn as text and leave no entry in the recorded lines, so they are looked
        // for as ink in a small box around the projected A.
        const int ink = InkedPixels(s.dc, CRect(a.x - 6, a.y - 8, a.x + 7, a.y + 9));
        if (letters) {
            EXPECT_GT(ink, 5);
        } else {
            EXPECT_EQ(InkedPixels(s.dc, CRect(0, 0, 400, 300)), 0);
        }
    }
}

TEST(DrawGrid, OutlineAndCrossesExceptAtCutOutPoints) {
    CGrid grid;
    LayGrid(grid, 6, 5);
    CDrawGridObj obj(&grid, 0, 0, 1, RGB(0, 0, 0));
    ProjectScene s;
    s.FitBox({-1, 9, 0}, {11, -1, 0});
    obj.Draw(&s.dc, &s.proj);
    // Four outline sides plus two strokes for each of the 6 x 5 = 30 crosses make 64 lines.
    ASSERT_EQ(s.dc.lines.size(), 4u + 2u * 30u);
    // Outline A, B, D, C.
    EXPECT_EQ(s.dc.lines[0].from, s.Project({0, 0, 0}));
    EXPECT_EQ(s.dc.lines[1].from, s.Project({10, 0, 0}));
    EXPECT_EQ(s.dc.lines[2].from, s.Project({10, 8, 0}));

    // A shape over x 3..7, y 3..5 takes 2 x 1 points: (4, 4) and (6, 4).
    grid.GetShapes().Add(RectShape(3, 3, 4, 2));
    // Confirms the model's own count first, so that a wrong number of lines below points to the
    // drawing and not to the grid: 30 - 2 = 28 points.
    int included = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 5; ++j)
            included += grid.IsPointIncluded(i, j);
    ASSERT_EQ(included, 28);
    ProjectScene cut;
    cut.FitBox({-1, 9, 0}, {11, -1, 0});
    // The same draw object serves again although the shape was added after it was built: it
    // consults the grid's shapes at each Draw.
    obj.Draw(&cut.dc, &cut.proj);
    EXPECT_EQ(cut.dc.lines.size(), 4u + 2u * 28u);
    // Both points are in the row y = 4, one inside the shape and one beside it, so the pixels show
    // which crosses went missing and not just how many.
    const CPoint hole = cut.Project({4, 4, 0}), kept = cut.Project({2, 4, 0});
    EXPECT_EQ(cut.dc.GetPixel(hole.x, hole.y), RGB(255, 255, 255));
    EXPECT_NE(cut.dc.GetPixel(kept.x, kept.y), RGB(255, 255, 255));
}

TEST(DrawGrid, FieldGridShowsPointsWithoutOutline) {
    CGrid grid;
    LayGrid(grid, 3, 3);
    grid.SetCoupling(GridCoupling::Field);
    CDrawGridObj obj(&grid, 0, 0, 1, RGB(0, 0, 0));
    ProjectScene s;
    s.FitBox({-1, 9, 0}, {11, -1, 0});
    obj.Draw(&s.dc, &s.proj);
    // Nine crosses of two strokes each; four more lines would mean that the outline had been drawn
    // too.
    EXPECT_EQ(s.dc.lines.size(), 2u * 9u);
}

TEST(DrawGrid, NormalArrowIsBlueOnColourDevicesOnly) {
    CGrid grid;
    LayGrid(grid, 3, 3);
    for (bool mono : {false, true}) {
        CDrawGridObj obj(&grid, 1, 0, 1, RGB(0, 0, 0));
        // With the points flag off, the 18 strokes of the 3 x 3 crosses stay out of the line count
        // below.
        obj.SetPointsFlag(0);
        ProjectScene s(kView3D, kProjParallel, 400, 300, mono);
        s.FitBox({-1, 9, 1}, {11, -1, 0});
        obj.Draw(&s.dc, &s.proj);
        // The shaft from A along the normal (|B - C| / 16 long), two heads.
        ASSERT_EQ(s.dc.lines.size(), 7u) << mono;
        EXPECT_EQ(s.dc.lines[0].from, s.Project({0, 0, 0}));
        // B - C is (10, -8, 0), of length sqrt(100 + 64) = 12.8 m, so the shaft is about 0.8 m
        // long. It grows with the grid and not with the zoom.
        const float length = std::sqrt(164.0f) / 16;
        EXPECT_EQ(s.dc.lines[0].to, s.Project({0, 0, length}));
        const int blue = PixelsOfColour(s.dc, RGB(0, 0, 255), 400, 300);
        if (mono) {
            EXPECT_EQ(blue, 0);
        } else {
            EXPECT_GT(blue, 5);
            EXPECT_TRUE(s.dc.SavePng(DrawnPath("grid_normal.png").c_str()));
            EXPECT_MATCHES_REFERENCE(DrawnPath("grid_normal.png"));
        }
    }
    // Coinciding definition points drop points and arrow.
    CGrid flat;
    // The three points differ but lie on one line, so AB and AC span no plane and there is no
    // normal to draw. Draw then clears both flags on the object, which is why they are read after
    // it.
    flat.SetPointA({0, 0, 0});
    flat.SetPointB({10, 0, 0});
    flat.SetPointC({20, 0, 0});
    flat.SetPointsAB(3);
    flat.SetPointsAC(3);
    CDrawGridObj obj(&flat, 1, 0, 1, 0);
    ProjectScene s(kView3D);
    s.FitBox({-1, 9, 1}, {21, -1, 0});
    obj.Draw(&s.dc, &s.proj);
    EXPECT_EQ(obj.GetPointsFlag(), 0);
    EXPECT_EQ(obj.GetNormalArrow(), 0);
    EXPECT_TRUE(s.dc.lines.empty());
}

// The shape's points in the grid frame, for a level grid at the origin.
TEST(DrawShape, SymmetryThreeGivesFourCopiesMirroredAboutTheOrigin) {
    CGrid grid;
    LayGrid(grid, 3, 3);
    CShape* shape = RectShape(1, 1, 2, 1);
    shape->SetSymmetry(kShapeMirrorXY);
    // Mirroring about (5, 4) takes x to 10 - x and y to 8 - y, so the corner (1, 1) becomes (9,
    // 1), (1, 7) and (9, 7).
    shape->SetSymmetryOrigin({5, 4});
    grid.GetShapes().Add(shape);
    CDrawShapeObj obj(shape, &grid, 1, RGB(0, 0, 0));
    ProjectScene s;
    s.FitBox({-1, 9, 0}, {11, -1, 0});
    obj.Draw(&s.dc, &s.proj);
    ASSERT_EQ(s.dc.lines.size(), 16u);
    // Each copy's first corner: (1, 1), mirrored in x to (9, 1), in y to
    // (1, 7), in both to (9, 7).
    const CVector3D firsts[4] = {{1, 1, 0}, {9, 1, 0}, {1, 7, 0}, {9, 7, 0}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(s.dc.lines[4 * k].from, s.Project(firsts[k])) << k;
    CVector3D first = Unset1(), second = Unset2();
    obj.GetExtent3D(first, second, &s.proj);
    // The first corner holds the left x and the upper y, the second the right x and the lower y,
    // so the lowest corner mixes the two. ToWorld brings it back from view axes.
    const CVector3D lo = s.proj.ToWorld(CVector3D(first.x, second.y, 0));
    const CVector3D hi = s.proj.ToWorld(CVector3D(second.x, first.y, 0));
    EXPECT_NEAR(lo.x, 1, 1e-4);
    EXPECT_NEAR(hi.x, 9, 1e-4);
    EXPECT_NEAR(lo.y, 1, 1e-4);
    EXPECT_NEAR(hi.y, 7, 1e-4);
}

TEST(DrawShape, SymmetryOutsideZeroToThreeShowsNothing) {
    CGrid grid;
    LayGrid(grid, 3, 3);
    // One value below the valid range and two above it. The shapes gather in the same grid, but
    // each draw object shows just the shape it was given.
    for (int16_t symmetry : {-1, 4, 9}) {
        CShape* shape = RectShape(1, 1, 2, 1);
        shape->SetSymmetry(symmetry);
        grid.GetShapes().Add(shape);
        CDrawShapeObj obj(shape, &grid, 1, 0);
        ProjectScene s;
        s.FitBox({-1, 9, 0}, {11, -1, 0});
        obj.Draw(&s.dc, &s.proj);
        EXPECT_TRUE(s.dc.lines.empty()) << symmetry;
        // A hidden shape must leave the extent exactly as it was passed in; otherwise something
        // invisible would affect how the view is fitted.
        CRect extent = kEmptyExtent2D;
        obj.GetExtent2D(extent, &s.proj);
        EXPECT_EQ(extent, kEmptyExtent2D);
        CRgn logical, device;
        // The regions have to exist before the call, because AddCutOutRegions adds to what they
        // already hold. An empty rectangle is the neutral start.
        logical.CreateRectRgn(0, 0, 0, 0);
        device.CreateRectRgn(0, 0, 0, 0);
        obj.AddCutOutRegions(logical, device, &s.dc, &s.proj);
        CRect box;
        logical.GetRgnBox(&box);
        EXPECT_TRUE(box.IsRectEmpty()) << symmetry;
    }
}

TEST(DrawShape, ArcCoveringItsOutsideCutsOutEverythingBeyondIt) {
    CGrid grid;
    LayGrid(grid, 3, 3);
    auto* arc = new CShape;
    arc->SetKind(ShapeKind::Arc);
    arc->SetOrigin({5, 4});
    arc->SetRadius(3);
    // With an angle of pi the arc covers the half plane above y = 4. Set to cover its outside, it
    // cuts what lies beyond the radius of 3 within that half, and leaves the half disc and
    // everything below alone.
    arc->SetAngle(kPi);
    arc->SetOutbound(1);
    grid.GetShapes().Add(arc);
    CDrawShapeObj obj(arc, &grid, 1, RGB(255, 0, 0));
    ProjectScene s;
    s.FitBox({-1, 9, 0}, {11, -1, 0});
    obj.Draw(&s.dc, &s.proj);
    // The two radial lines run out of the view and are cut at its edge.
    const RecordedLine right = s.dc.lines[s.dc.lines.size() - 2], left = s.dc.lines.back();
    EXPECT_EQ(right.from, s.Project({8, 4, 0}));
    // The image is 400 pixels wide, so 399 is its last column: the line has to reach the edge of
    // the view and not stop at the grid's side.
    EXPECT_GE(right.to.x, 399);
    EXPECT_EQ(left.from, s.Project({2, 4, 0}));
    EXPECT_LE(left.to.x, 0);
    CRgn logical, device;
    logical.CreateRectRgn(0, 0, 0, 0);
    device.CreateRectRgn(0, 0, 0, 0);
    obj.AddCutOutRegions(logical, device, &s.dc, &s.proj);
    const struct {
        CVector3D p;
        bool cut;
    } probes[] = {{{5, 5, 0}, false},      {{5, 6.9f, 0}, false}, {{5, 7.5f, 0}, true},
                  {{9.5f, 7.5f, 0}, true}, {{0.5f, 5, 0}, true},  {{5, 3, 0}, false}};
    // Distances from (5, 4) decide: (5, 6.9) is 2.9 m away and stays, (5, 7.5) is 3.5 m away and
    // is cut. (5, 3) stays because it lies below the arc's half plane.
    for (const auto& probe : probes) {
        const CPoint p = s.Project(probe.p);
        EXPECT_EQ(logical.PtInRegion(p.x, p.y) != 0, probe.cut) << probe.p.x << "," << probe.p.y;
    }
    // Beyond the grid's corners too.
    CRect box;
    logical.GetRgnBox(&box);
    const CPoint corner = s.Project({10, 8, 0});
    EXPECT_GT(box.right, corner.x);
    EXPECT_TRUE(s.dc.SavePng(DrawnPath("shape_arc_outside.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("shape_arc_outside.png"));
}

// A rectangle and a triangle cut out of a level grid, on the device
// context dc whose pixels land on `pixels` through toPixels: the logical
// and the device regions hold the same points, and a fill of the grid
// through the device region's complement as clip leaves the holes white.
void CheckCutOutRegions(CDC& dc, CDC& pixels, const std::function<CPoint(CPoint)>& toPixels,
                        const char* picture) {
    CGrid grid;
    LayGrid(grid, 3, 3);
    CShape* rect = RectShape(1, 1, 3, 2);
    auto* triangle = new CShape;
    triangle->SetKind(ShapeKind::Polygon);
    CPointList points;
    for (const CVector3D& p : {CVector3D(6, 1, 0), CVector3D(9, 1, 0), CVector3D(7.5f, 6, 0)})
        points.GetPoints().Add(p);
    triangle->SetPoints(points);
    grid.GetShapes().Add(rect);
    grid.GetShapes().Add(triangle);

    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.SetViewType(kViewTop);
    // The capabilities give the page in device pixels, while SetDeviceRect takes logical units, so
    // the rectangle is converted first. Under MM_LOMETRIC this changes both its scale and the sign
    // of y.
    const CRect page(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    CRect logicalPage = page;
    dc.DPtoLP(&logicalPage);
    proj.SetDeviceRect(&dc, logicalPage);
    // No draw objects are passed, so the box alone sets the scale and leaves 1 m of margin around
    // the 10 x 8 m grid.
    proj.FitToScene(&dc, {}, 1, {-1, 9, 0}, {11, -1, 0});

    CRgn logical, device;
    logical.CreateRectRgn(0, 0, 0, 0);
    device.CreateRectRgn(0, 0, 0, 0);
    for (CShape* shape : {rect, triangle})
        CDrawShapeObj(shape, &grid, 1, 0).AddCutOutRegions(logical, device, &dc, &proj);

    CRgn keep;
    // A clip region says where drawing is allowed, so the holes are subtracted from a rectangle
    // far larger than either page. SelectClipRgn reads device units, which is why the device
    // region is used here and not the logical one.
    keep.CreateRectRgn(-20000, -20000, 20000, 20000);
    keep.CombineRgn(&keep, &device, RGN_DIFF);
    // The clip lasts just for the fill; restoring the DC removes it before the pixels are read
    // back.
    const int saved = dc.SaveDC();
    dc.SelectClipRgn(&keep);
    CBrush grey(RGB(160, 160, 160));
    CPoint a, d;
    proj.ProjectPoint({0, 0, 0}, a);
    proj.ProjectPoint({10, 8, 0}, d);
    // Opposite corners of the grid are sorted by min and max because logical y may run up or down
    // with the mapping mode, and the rectangle has to come out normalised in both cases.
    dc.FillRect(
        CRect(std::min(a.x, d.x), std::min(a.y, d.y), std::max(a.x, d.x), std::max(a.y, d.y)),
        &grey);
    dc.RestoreDC(saved);

    const struct {
        CVector3D p;
        bool cut;
    } probes[] = {{{2.5f, 2, 0}, true},     {{7.5f, 2, 0}, true},  {{5, 7, 0}, false},
                  {{0.5f, 0.5f, 0}, false}, {{9.5f, 5, 0}, false}, {{3.5f, 2.8f, 0}, true}};
    for (const auto& probe : probes) {
        CPoint p;
        ASSERT_TRUE(proj.ProjectPoint(probe.p, p));
        // One world point takes three forms: logical for the logical region, device units of dc,
        // and, through toPixels, pixels of the surface that holds the image, for the device
        // region.
        CPoint onDevice = p;
        dc.LPtoDP(&onDevice);
        const CPoint px = toPixels(onDevice);
        EXPECT_EQ(logical.PtInRegion(p.x, p.y) != 0, probe.cut) << picture << " " << probe.p.x;
        EXPECT_EQ(device.PtInRegion(px.x, px.y) != 0, probe.cut) << picture << " " << probe.p.x;
        // GetPixel takes the logical units of the DC it reads.
        CPoint read = px;
        pixels.DPtoLP(&read);
        // The page starts white and the fill is grey, so a pixel is still white exactly where the
        // clip kept the fill out.
        EXPECT_EQ(pixels.GetPixel(read.x, read.y) == RGB(255, 255, 255), probe.cut)
            << picture << " " << probe.p.x << "," << probe.p.y;
    }
}

TEST(CutOutRegions, LogicalAndDeviceRegionsAgreeOnTheScreen) {
    CImageDC dc(400, 300, 96);
    // Logical units of 0.1 mm with y running up differ from pixels in both scale and direction, so
    // a region built in the wrong units would miss the probes.
    dc.SetMapMode(MM_LOMETRIC);
    CheckCutOutRegions(
        dc, dc, [](CPoint p) { return p; }, "screen");
    EXPECT_TRUE(dc.SavePng(DrawnPath("cut_out_screen.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("cut_out_screen.png"));
}

TEST(CutOutRegions, InThePreviewTheDeviceRegionLandsOnItsWindow) {
    CImageDC printer(850, 1100, 100);
    CImageDC screen(600, 700);
    CPreviewDC preview;
    // The page's size and resolution come from the printer, while the pixels go to the screen
    // image. Half scale and the offset make printer and window coordinates differ, so a device
    // region left in printer units would land in the wrong place.
    preview.SetAttribDC(&printer);
    preview.SetScaleRatio(1, 2);
    preview.SetTopLeftOffset(CSize(30, 20));
    preview.SetOutputDC(&screen);
    CheckCutOutRegions(
        preview, screen,
        [&preview](CPoint p) {
            // The preview's LPtoDP gives printer pixels; this step carries them on to the window,
            // where the region and the ink are.
            preview.PrinterDPtoScreenDP(&p);
            return p;
        },
        "preview");
    preview.ReleaseOutputDC();
    EXPECT_TRUE(screen.SavePng(DrawnPath("cut_out_preview.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("cut_out_preview.png"));
}

// A perspective eye 2 m above a grid, looking along it, and a large polygon
// shape of the grid one of whose corners lies behind the eye.
struct PolygonBehindTheEye {
    PolygonBehindTheEye() {
        LayGrid(grid, 3, 3);
        polygon->SetKind(ShapeKind::Polygon);
        for (const CVector3D& p : {CVector3D(-50, -50, 0), CVector3D(60, -50, 0),
                                   CVector3D(60, 58, 0), CVector3D(-50, 58, 0)})
            points.GetPoints().Add(p);
        polygon->SetPoints(points);
        grid.GetShapes().Add(polygon);
        // The eye looks along (50, 49, -2). The corner (-50, -50, 0) is at (-5, -5, -2) from it,
        // and the dot product -250 - 245 + 4 = -491 puts it behind the eye. The other three
        // corners give positive products.
        CPlacement eye(CVector3D(-45, -45, 2));
        eye.SetAimPoint(CVector3D(5, 4, 0), kAimTilt90, 0.0);
        s.proj.SetTransform(eye);
        s.proj.SetZoom(20.0f);
    }

    CGrid grid;
    CShape* polygon = new CShape; // the grid's
    CPointList points;
    ProjectScene s{kViewFree, kProjPerspective};
};

TEST(CutOutRegions, APolygonPartlyBehindTheEyeGivesABoundedRegion) {
    PolygonBehindTheEye scene;
    // The binding names the members in declaration order, so reordering the struct's fields would
    // change what each name means. Taken by reference, it works on the scene itself and not on a
    // copy.
    auto& [grid, polygon, points, s] = scene;
    int behind = 0;
    for (int i = 0; i < 4; ++i) {
        CPoint p;
        // ProjectPoint returns false for a point behind the eye. Exactly one such corner is the
        // premise of the test, so a changed eye or polygon stops it here.
        behind += !s.proj.ProjectPoint(points.GetPoints().GetAt(i), p);
    }
    ASSERT_EQ(behind, 1);
    CDrawShapeObj obj(polygon, &grid, 1, 0);
    CRgn logical, device;
    logical.CreateRectRgn(0, 0, 0, 0);
    device.CreateRectRgn(0, 0, 0, 0);
    obj.AddCutOutRegions(logical, device, &s.dc, &s.proj);
    CRect box;
    ASSERT_NE(logical.GetRgnBox(&box), RGN_ERROR);
    EXPECT_FALSE(box.IsRectEmpty());
    // Only the points that project make up the region: no garbage far out.
    for (int i = 0; i < 4; ++i) {
        // Every corner that projects has to lie within the region's box, give or take one unit for
        // rounding.
        CPoint p;
        if (s.proj.ProjectPoint(points.GetPoints().GetAt(i), p)) {
            EXPECT_GE(p.x, box.left - 1);
            EXPECT_LE(p.x, box.right + 1);
        }
    }
    // Dividing by a depth near zero yields enormous coordinates; the limit is generous for a
    // 400-pixel view but still catches them.
    EXPECT_LT(std::abs(box.left), 100000);
    EXPECT_LT(std::abs(box.right), 100000);
    // The outline itself still draws, clipped at the near plane.
    obj.Draw(&s.dc, &s.proj);
    for (const CPoint& p : s.dc.EndPoints())
        EXPECT_LT(std::abs(p.x) + std::abs(p.y), 100000);
}

TEST(CutOutRegions, APolygonPartlyBehindTheEyeIsCutAtTheNearPlane) {
    // The region is the part of the polygon in front of the eye, not the
    // triangle of the three corners that project, so points between that
    // triangle and the eye are cut out as well.
    PolygonBehindTheEye scene;
    auto& [grid, polygon, points, s] = scene;
    CRgn logical, device;
    logical.CreateRectRgn(0, 0, 0, 0);
    device.CreateRectRgn(0, 0, 0, 0);
    CDrawShapeObj(polygon, &grid, 1, 0).AddCutOutRegions(logical, device, &s.dc, &s.proj);
    // (0, 0) and (5, 2) lie outside the triangle (60, -50), (60, 58),
    // (-50, 58); (10, 5) inside it.
    for (const CVector3D& inside : {CVector3D(0, 0, 0), CVector3D(5, 2, 0), CVector3D(10, 5, 0)}) {
        // The triangle's long side from (60, -50) to (-50, 58) passes y = 8.9 at x = 0 and y = 4
        // at x = 5, so (0, 0) and (5, 2) fall on the eye's side of it. At x = 10 it is at y =
        // -0.9, which puts (10, 5) inside.
        CPoint p;
        ASSERT_TRUE(s.proj.ProjectPoint(inside, p)) << inside.x << "," << inside.y;
        EXPECT_TRUE(logical.PtInRegion(p.x, p.y)) << inside.x << "," << inside.y;
        EXPECT_TRUE(device.PtInRegion(p.x, p.y)) << inside.x << "," << inside.y;
    }
}

TEST(DrawObstacle, EachKindWithItsMirrorCopies) {
    const struct {
        const char* name;
        int16_t kind;
        std::size_t linesPerCopy; // in the 3-D view, 0 when counted apart
    } cases[] = {{"block", 0, 12}, {"poly block", 1, 0}, {"pillar", 2, 0}, {"half pillar", 3, 0}};
    for (const auto& c : cases) {
        CObstacle obstacle;
        obstacle.SetKind(c.kind);
        // The obstacle stands away from the origin so that its mirror copies fall in separate
        // places.
        obstacle.GetPlacement().SetPosition({2, 1, 0}, kAimTilt90);
        obstacle.SetWidth(1);
        obstacle.SetLength(2);
        obstacle.SetHeight(3);
        obstacle.SetRadius(0.5f);
        CPointList outline;
        for (const CVector3D& p : {CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(0, 1, 0)})
            outline.GetPoints().Add(p);
        obstacle.SetOutline(outline);
        // The line count without symmetry is the yardstick for the mirrored cases, so 0 has to
        // stay first in the list below.
        std::size_t single = 0;
        for (int16_t symmetry : {0, 1, 3}) {
            obstacle.SetSymmetry(symmetry);
            CDrawObstacleObj obj(&obstacle, 1, RGB(0, 0, 0));
            ProjectScene s(kView3D);
            s.FitBox({-4, 4, 3}, {4, -4, 0});
            obj.Draw(&s.dc, &s.proj);
            // Symmetry 1 mirrors once and gives two copies; 3 mirrors both ways and gives four.
            const std::size_t copies = symmetry == 0 ? 1 : symmetry == 1 ? 2 : 4;
            if (symmetry == 0)
                single = s.dc.lines.size();
            EXPECT_GT(single, 0u) << c.name;
            EXPECT_EQ(s.dc.lines.size(), copies * single) << c.name << " " << symmetry;
            if (c.linesPerCopy) {
                EXPECT_EQ(single, c.linesPerCopy) << c.name;
            }
            // The copies mirror about the origin: the extent is symmetric.
            CVector3D first = Unset1(), second = Unset2();
            // The extent is taken in a top view, whose axes match world x and y; in the 3-D view,
            // mirrored copies would not give opposite numbers.
            ProjectScene top;
            obj.GetExtent3D(first, second, &top.proj);
            if (symmetry == 3) {
                EXPECT_NEAR(first.x, -second.x, 1e-3) << c.name;
                EXPECT_NEAR(first.y, -second.y, 1e-3) << c.name;
            }
            if (symmetry == 3 && c.kind == 2) {
                EXPECT_TRUE(s.dc.SavePng(DrawnPath("obstacle_pillars.png").c_str()));
                EXPECT_MATCHES_REFERENCE(DrawnPath("obstacle_pillars.png"));
            }
        }
        // 4 lies just past the valid range and has to hide the obstacle altogether, the original
        // included.
        obstacle.SetSymmetry(4);
        CDrawObstacleObj hidden(&obstacle, 1, 0);
        ProjectScene s(kView3D);
        s.FitBox({-4, 4, 3}, {4, -4, 0});
        hidden.Draw(&s.dc, &s.proj);
        EXPECT_TRUE(s.dc.lines.empty()) << c.name;
    }
}

TEST(DrawObserver, CircleWithACross) {
    CObserver observer;
    observer.SetPosition({1, 1, 1.5f});
    CDrawObsObj obj(&observer, 1, RGB(0, 0, 0));
    ProjectScene s;
    s.FitBox({-2, 2, 0}, {2, -2, 0});
    obj.Draw(&s.dc, &s.proj);
    const CPoint p = s.Project({1, 1, 1.5f});
    // The cross is sized from the view's own unit, not in metres, so it keeps its size on the
    // device at any zoom. Each arm is half that unit.
    const int c = s.proj.GetViewSizeUnit(&s.dc) / 2;
    // The circle is not recorded as lines, so two strokes are the whole list and the circle's left
    // edge is looked for as pixels.
    ASSERT_EQ(s.dc.lines.size(), 2u);
    EXPECT_EQ(s.dc.lines[0], (RecordedLine{{p.x, p.y - c}, {p.x, p.y + c}}));
    EXPECT_EQ(s.dc.lines[1], (RecordedLine{{p.x - c, p.y}, {p.x + c, p.y}}));
    EXPECT_GT(InkedPixels(s.dc, CRect(p.x - c, p.y - c, p.x - c + 2, p.y + c)), 0);
}

TEST(DrawDrawing, RectangleArcLineAndText) {
    CDrawing drawing;
    drawing.GetPlacement().SetPosition({1, 1, 0}, kAimTilt90);
    drawing.SetWidth(3);
    drawing.SetHeight(2);
    drawing.SetRadius(1.5f);
    drawing.SetAngle(float(kPi / 2));
    CPointList points;
    for (const CVector3D& p : {CVector3D(0, 0, 0), CVector3D(2, 0, 0), CVector3D(2, 2, 0)})
        points.GetPoints().Add(p);
    drawing.GetPoints() = points;
    drawing.SetText("Entrance");

    drawing.SetKind(DrawingKind::Rectangle);
    // One draw object serves all four kinds: it reads the drawing at each Draw, so changing the
    // kind between calls is enough.
    CDrawDrawingObj obj(&drawing, 1, RGB(0, 0, 0));
    ProjectScene s;
    s.FitBox({-1, 5, 0}, {5, -1, 0});
    obj.Draw(&s.dc, &s.proj);
    ASSERT_EQ(s.dc.lines.size(), 4u);
    EXPECT_EQ(s.dc.lines[0].from, s.Project({1, 1, 0}));
    EXPECT_EQ(s.dc.lines[1].from, s.Project({4, 1, 0}));
    // The last side ends where the first began: the rectangle closes on the placement's position
    // (1, 1).
    EXPECT_EQ(s.dc.lines[3].to, s.Project({1, 1, 0}));

    drawing.SetKind(DrawingKind::Line);
    // Recorded lines pile up over successive draws, so the list is emptied before each new kind is
    // counted.
    s.dc.lines.clear();
    obj.Draw(&s.dc, &s.proj);
    // Three points give two segments; the line is left open. Its points are relative to the
    // placement, so (2, 2) lands on (3, 3).
    ASSERT_EQ(s.dc.lines.size(), 2u);
    EXPECT_EQ(s.dc.lines[1].to, s.Project({3, 3, 0}));

    drawing.SetKind(DrawingKind::Arc);
    s.dc.lines.clear();
    obj.Draw(&s.dc, &s.proj);
    // The quarter circle of radius 1.5 is drawn as a chain of at least eight chords, from (1 +
    // 1.5, 1) round to (1, 1 + 1.5).
    ASSERT_GE(s.dc.lines.size(), 8u);
    EXPECT_EQ(s.dc.lines.front().from, s.Project({2.5f, 1, 0}));
    const CPoint end = s.Project({1, 2.5f, 0});
    // The end point comes out of computed angles and may round to the neighbouring pixel, so one
    // pixel of slack is allowed.
    EXPECT_NEAR(s.dc.lines.back().to.x, end.x, 1);
    EXPECT_NEAR(s.dc.lines.back().to.y, end.y, 1);

    drawing.SetKind(DrawingKind::Text);
    // Text is judged by ink, and the first image still carries the rectangle, line and arc, so a
    // fresh view is needed.
    ProjectScene t;
    t.FitBox({-1, 5, 0}, {5, -1, 0});
    obj.Draw(&t.dc, &t.proj);
    EXPECT_TRUE(t.dc.lines.empty());
    const CPoint at = t.Project({1, 1, 0});
    EXPECT_GT(InkedPixels(t.dc, CRect(at.x - 30, at.y - 8, at.x + 30, at.y + 8)), 20);
    EXPECT_EQ(InkedPixels(t.dc, CRect(at.x - 30, at.y + 12, at.x + 30, at.y + 30)), 0);
    CRect extent = kEmptyExtent2D;
    obj.GetExtent2D(extent, &t.proj);
    // A text counts as its anchor point alone, with no width or height, because its size is set in
    // points and not in metres.
    EXPECT_EQ(extent, CRect(at.x, at.y, at.x, at.y));
}

TEST(DrawDrawing, TextIsCentredWhicheverWayLogicalYRuns) {
    CDrawing drawing;
    drawing.SetKind(DrawingKind::Text);
    drawing.GetPlacement().SetPosition({1, 1, 0}, kAimTilt90);
    // Capital H has no descender and is symmetric, so the middle of its ink is a fair measure of
    // the middle of the text.
    drawing.SetText("HHHH");
    for (int mode : {MM_TEXT, MM_LOMETRIC}) {
        CImageDC dc(400, 300, 96);
        dc.SetMapMode(mode);
        CViewProjection proj;
        proj.SetKind(kProjParallel);
        proj.SetViewType(kViewTop);
        CRect page(0, 0, 400, 300);
        // The same 400 x 300 pixels are expressed in the logical units of each mode, so both runs
        // show the same scene.
        dc.DPtoLP(&page);
        proj.SetDeviceRect(&dc, page);
        proj.FitToScene(&dc, {}, 1, {-1, 5, 0}, {5, -1, 0});
        CDrawDrawingObj(&drawing, 1, RGB(0, 0, 0)).Draw(&dc, &proj);
        CPoint at;
        ASSERT_TRUE(proj.ProjectPoint({1, 1, 0}, at));
        dc.LPtoDP(&at);
        // The ink's rows and columns, read in device pixels.
        int top = 300, bottom = -1, left = 400, right = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                CPoint p(x, y);
                dc.DPtoLP(&p);
                if (dc.GetPixel(p.x, p.y) != RGB(255, 255, 255)) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
            }
        // With no ink found, the bounds keep their inverted start values, bottom -1 and top 300,
        // and the test stops before averaging them.
        ASSERT_GE(bottom, top) << mode;
        EXPECT_NEAR((top + bottom) / 2.0, at.y, 3.0) << mode;
        EXPECT_NEAR((left + right) / 2.0, at.x, 3.0) << mode;
    }
}

TEST(DrawDrawing, TextIsTwelvePointsFromSixteenInchesOfWidthPlusHeight) {
    const struct {
        int width, height, points;
    } cases[] = {{400, 300, 10}, // a dialog's preview
                 {800, 735, 10}, // 1535 px = 15.99 inches at 96 dpi
                 {800, 736, 12}, // 16 inches
                 {1600, 1000, 12}};
    for (const auto& c : cases) {
        // Width and height are added and divided by the resolution: 800 + 736 = 1536 pixels is
        // exactly 16 inches at 96 dpi and already gets the larger size, while one pixel less does
        // not.
        ProjectScene s(kViewTop, kProjParallel, c.width, c.height);
        EXPECT_EQ(CDrawDrawingObj::TextPoints(&s.dc, s.proj), c.points)
            << c.width << "x" << c.height;
    }
}

} // namespace
