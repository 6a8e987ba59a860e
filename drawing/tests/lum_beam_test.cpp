// Luminaire bodies against the light of their type: a body whose type has a
// B angle is drawn, framed and marked along the beam the calculation finds
// for it, however the luminaire is turned; and a picture of such a
// floodlight with its aim arrow and its beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_lum.h"
#include "drawing/draw_primitives.h"
#include "drawing/tests/project_fixture.h"
#include "model/luminaire.h"
#include "model/point_list.h"
#include "model/testing/brightest_direction.h"
#include "platform/testing/reference_picture.h"

namespace {

constexpr double kBAngle = 30 * kDeg;
// The housing of the floodlight: 0.3 × 0.3 m, 3 m long, hanging from its
// light exit up its axis.
constexpr float kSide = 0.3f;
constexpr float kLength = 3.0f;
// A drawn centre against the projected one, in doubled logical units (the
// sum of two extremes against twice a point): each of the three rounds by
// half a unit. A body turned as before, with the B angle taken off Tilt90,
// is 11 doubled units off in the top view and 7 in the front view under
// Tilt0 20°.
constexpr int kCentreTolerance = 3;
// The half circle of a sphere's mark against its projected points, logical
// units: the projection rounds, and the arc's chords cut inside the circle.
constexpr double kArcTolerance = 1.5;

// Placement angles, degrees.
struct TurnCase {
    const char* name;
    double rot, tilt90, tilt0, spin;
};

const TurnCase kTurnCases[] = {
    {"upright", 0, 0, 0, 0},      {"rot 90", 90, 0, 0, 0},  {"tilt90 38.7", 0, 38.7, 0, 0},
    {"tilt0 20", 0, 0, 20, 0},    {"spin 90", 0, 0, 0, 90}, {"spin 90, tilt0 20", 0, 0, 20, 90},
    {"all four", 30, 20, 25, 40},
};

std::unique_ptr<CLumType> Floodlight(const CLumShape& housing) {
    CLumDat* d = AxialSpotDataSet();
    d->SetGeometry(housing);
    d->SetBAngle(kBAngle);
    return TypeOf(d);
}

// A parallel view of the given type, 600 units square, fitted to 7 m around
// the point.
struct CloseView : ProjectScene {
    CloseView(int viewType, const CVector3D& around)
        : ProjectScene(viewType, kProjParallel, 600, 600) {
        FitBox(around + CVector3D(-3.5, 3.5, 3.5), around + CVector3D(3.5, -3.5, -3.5));
    }
};

// Twice the centre of a rectangle, and its difference from twice a point.
int DoubledOffset(const CRect& r, CPoint p) {
    return std::max(std::abs(r.left + r.right - 2 * p.x), std::abs(r.top + r.bottom - 2 * p.y));
}

CRect BoundsOf(const CRecordingDC& dc) {
    CRect r = kEmptyExtent2D;
    for (const CPoint& p : dc.EndPoints())
        GrowRect2D(r, p);
    return r;
}

} // namespace

// A box is symmetric about its centre, and so is any parallel picture of it:
// the middle of what is drawn is the picture of the body's centre, half its
// length up the beam from the light exit. A top and a front view fix it in
// all three coordinates.
TEST(LumBeam, TheBodyIsDrawnAlongTheComputedBeam) {
    auto type = Floodlight(Shape(kShapeBox, kSide, kSide, kLength));
    const CVector3D position(0, 0, 10);
    for (const TurnCase& c : kTurnCases) {
        CLum lum(position, type.get());
        lum.SetAngles(c.rot * kDeg, c.tilt90 * kDeg, c.tilt0 * kDeg, c.spin * kDeg);
        const CVector3D beam = BrightestDirection(lum, 0);
        const CVector3D centre = position - (kLength / 2) * beam;
        CDrawLumObj obj(&lum, 0, 0, 1, RGB(200, 0, 0));
        for (int view : {kViewTop, kViewFront}) {
            CloseView s(view, position);
            obj.Draw(&s.dc, &s.proj);
            ASSERT_FALSE(s.dc.lines.empty()) << c.name;
            const CPoint expected = s.Project(centre);
            EXPECT_LE(DoubledOffset(BoundsOf(s.dc), expected), kCentreTolerance)
                << c.name << ", view " << view;
            // Its extent, which fits the views and picks it, is the same.
            CRect extent = kEmptyExtent2D;
            obj.GetExtent2D(extent, &s.proj);
            EXPECT_LE(DoubledOffset(extent, expected), kCentreTolerance)
                << c.name << ", view " << view;
            EXPECT_EQ(obj.HitTest(s.Project(position - 0.9f * kLength * beam), &s.proj), 0.0f)
                << c.name << ", view " << view;
        }
    }
}

// A sphere's mark is a half circle in the plane of the body's axis and its
// local y axis, from the bottom (on the beam) over the minus y side to the
// top: every drawn point lies on it, and it runs from end to end. The body
// frame of these angles has a Tilt0 of its own, which a quarter turn added
// to its Tilt90 would pass by.
TEST(LumBeam, TheSpheresMarkTurnsWithTheBody) {
    constexpr float kDiameter = 2.0f;
    auto type = Floodlight(Shape(kShapeSphere, kDiameter));
    const CVector3D position(0, 0, 10);
    CLum lum(position, type.get());
    lum.SetAngles(30 * kDeg, 20 * kDeg, 25 * kDeg, 40 * kDeg);
    const CVector3D beam = BrightestDirection(lum, 0);
    const CPlacement body = lum.GetBodyFrame(0);
    ASSERT_LT(AngleBetween(body.VectorToWorld(CVector3D(0, 0, -1)), beam), 1e-3);
    ASSERT_GT(std::fabs(body.GetTilt0()), 0.1);
    CDrawLumObj plain(&lum, 0, 0, 1, 0), marked(&lum, 1, 0, 1, 0);
    for (int view : {kViewTop, kViewFront}) {
        CloseView a(view, position), b(view, position);
        plain.Draw(&a.dc, &a.proj);
        marked.Draw(&b.dc, &b.proj);
        ASSERT_GT(b.dc.lines.size(), a.dc.lines.size()) << view;
        // The half circle, projected, every 0.1°.
        std::vector<CPoint> arc;
        for (int k = 0; k <= 1800; ++k) {
            const double t = k * kPi / 1800;
            arc.push_back(b.Project(body.ToWorld(
                CVector3D(0, -kDiameter / 2 * std::sin(t), -kDiameter / 2 * std::cos(t)))));
        }
        const auto distance = [&arc](CPoint p) {
            double d = std::numeric_limits<double>::max();
            for (const CPoint& q : arc)
                d = std::min(d, std::hypot(double(p.x - q.x), double(p.y - q.y)));
            return d;
        };
        const std::vector<RecordedLine> mark(
            b.dc.lines.begin() + static_cast<std::ptrdiff_t>(a.dc.lines.size()), b.dc.lines.end());
        double farthest = 0.0;
        for (const RecordedLine& l : mark)
            farthest = std::max({farthest, distance(l.from), distance(l.to)});
        EXPECT_LE(farthest, kArcTolerance) << view;
        const auto near = [](CPoint p, CPoint q) {
            return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1;
        };
        EXPECT_TRUE(near(mark.front().from, arc.front())) << view;
        EXPECT_TRUE(near(mark.back().to, arc.back())) << view;
    }
}

// The floodlight 10 m above a floor with B angle 30°, Tilt0 20° and Spin
// 90°, in the top, front and right views and in 3-D: the body (red) lies
// along the beam the calculation finds (blue, to the floor, green); the aim
// arrow (grey) follows the mounting axis, 30° away from it.
TEST(LumBeam, PictureOfAFloodlightWithItsBeamAndAimArrow) {
    auto type = Floodlight(Shape(kShapeBox, kSide, kSide, kLength));
    const CVector3D position(0, 0, 10);
    CLum lum(position, type.get());
    lum.SetAngles(0, 0, 20 * kDeg, 90 * kDeg);
    const CVector3D beam = BrightestDirection(lum, 0);
    CListD3 beamLine, floor;
    beamLine.Add(position);
    beamLine.Add(position + (position.z / -beam.z) * beam);
    for (const CVector3D& p :
         {CVector3D(-5, -14, 0), CVector3D(5, -14, 0), CVector3D(5, 4, 0), CVector3D(-5, 4, 0)})
        floor.Add(p);
    CDrawPolyLineObj floorObj(floor, 1, 1, RGB(0, 150, 0));
    CDrawPolyLineObj beamObj(beamLine, 0, 1, RGB(0, 0, 220));
    CDrawAimArrowObj arrow(&lum, CPlacement(), 0, 1, RGB(128, 128, 128));
    CDrawLumObj body(&lum, 1, 0, 1, RGB(220, 0, 0));
    const CDrawObjArray objects{&floorObj, &beamObj, &arrow, &body};
    constexpr int kW = 400, kH = 360;
    CImageDC sheet(2 * kW, 2 * kH);
    const struct {
        int type;
        const char* name;
    } views[] = {{kViewTop, "top"}, {kViewFront, "front"}, {kViewRight, "right"}, {kView3D, "3d"}};
    for (int k = 0; k < 4; ++k) {
        const CRect area((k % 2) * kW, (k / 2) * kH, (k % 2 + 1) * kW, (k / 2 + 1) * kH);
        CViewProjection proj;
        proj.SetKind(views[k].type == kView3D ? kProjPerspective : kProjParallel);
        proj.SetViewType(views[k].type);
        proj.SetDeviceRect(&sheet,
                           CRect(area.left + 10, area.top + 24, area.right - 10, area.bottom - 10));
        proj.FitToScene(&sheet, objects, 0, {}, {});
        // The lines draw with the pen they are given.
        for (CDrawPolyLineObj* line : {&floorObj, &beamObj}) {
            CSelectedPen pen(&sheet, 1, line->GetColor(&sheet));
            line->Draw(&sheet, &proj);
        }
        proj.DrawObjectList(&sheet, {&arrow, &body});
        sheet.TextOut(area.left + 6, area.top + 4, views[k].name, -1);
        CBrush frame(RGB(128, 128, 128));
        sheet.FrameRect(area, &frame);
    }
    const std::string path = DrawnPath("lum_beam_floodlight.png");
    ASSERT_TRUE(sheet.SavePng(path.c_str()));
    EXPECT_MATCHES_REFERENCE(path);
}
