// Luminaires, aiming arrows and arrangement groups: the body chosen from
// the type's shapes, markers, labels, quantity 0, handles, arrow heads and
// their extents, picking, and the inverted arrangement marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_arr.h"
#include "drawing/draw_lum.h"
#include "drawing/draw_primitives.h"
#include "drawing/tests/project_fixture.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "platform/testing/reference_picture.h"

namespace {

// These tests check drawn objects against points projected independently of them. A typical test
// makes a type, puts a luminaire on it, wraps that in a draw object and draws it into a scene
// whose device records the line segments and also keeps an image. Body, arrow and mark lines are
// compared as segments; circles and labels, which leave no segments, are judged by their pixels.
// The fit must come before drawing and before any projected point is worked out, because both go
// through the scene's projection. Draw objects refer to luminaires, and luminaires to types, by
// plain pointers, so the owners are declared first and outlive them.
const CLumShape kNone = Shape(kShapeNone, 0);

// The plan area decides which shape is kept, and the height is settled separately. The 1 m
// cylinder covers 0.785 m2 against the box's 0.25 m2, so it wins, but it grows from 0.2 m to the
// box's 0.3 m.
TEST(LumBody, LargerPlanAreaWinsAndTakesTheLargerHeight) {
    // In the second case the sphere stays 0.5 m high although the box it beats is 0.8 m high: its
    // only length is its diameter, and raising that would widen the plan as well. The equal areas
    // are both 0.2 m2; the housing is kept and still takes the luminous part's 0.2 m height. Kinds
    // 7 and -1 are no known shape, and the housing's kind comes back unchanged.
    const struct {
        const char* name;
        CLumShape housing, luminous;
        int16_t kind;
        float height; // the body's height length
    } cases[] = {
        // 0.36 m2 against 0.196 m2: the box, as high as the 0.5 m sphere.
        {"box over sphere", Shape(kShapeSphere, 0.5f), Shape(kShapeBox, 0.6f, 0.6f, 0.1f),
         kShapeBox, 0.5f},
        {"sphere over small box", Shape(kShapeSphere, 0.5f), Shape(kShapeBox, 0.2f, 0.2f, 0.8f),
         kShapeSphere, 0.5f},
        {"cylinder over box", Shape(kShapeCylinder, 1.0f, 0.2f), Shape(kShapeBox, 0.5f, 0.5f, 0.3f),
         kShapeCylinder, 0.3f},
        // Equal areas keep the housing.
        {"equal areas", Shape(kShapeBox, 0.5f, 0.4f, 0.1f), Shape(kShapeBox, 0.4f, 0.5f, 0.2f),
         kShapeBox, 0.2f},
        {"unknown kinds", Shape(7, 1, 1, 1), Shape(-1, 1, 1, 1), 7, 1.0f},
        {"no shapes", kNone, kNone, kShapeNone, 0.0f},
    };
    for (const auto& c : cases) {
        const CLumShape body = CDrawLumObj::GetBodyShape(c.housing, c.luminous);
        EXPECT_EQ(body.kind, c.kind) << c.name;
        // The height sits in a different slot for each kind: the second length of a cylinder, the
        // third of a box. Anything else, the sphere and the unknown kind 7 included, is read from
        // its first length.
        const float height = body.kind == kShapeCylinder ? body.length[1]
                             : body.kind == kShapeBox    ? body.length[2]
                                                         : body.length[0];
        // With no shape at all only the kind is checked; the lengths of such a body are left open.
        if (c.kind != kShapeNone) {
            EXPECT_FLOAT_EQ(height, c.height) << c.name;
        }
    }
}

TEST(LumBody, BoxHangsUpwardsFromThePositionAndDrawsAsABlock) {
    auto type = MakeLumType(Shape(kShapeSphere, 0.5f), Shape(kShapeBox, 0.6f, 0.6f, 0.1f));
    CLum lum(CVector3D(2, 3, 4), type.get());
    CDrawLumObj obj(&lum, 0, 0, 1, RGB(255, 0, 0));
    ProjectScene s(kView3D);
    // The corners start inside out, so the first point added sets both of them. First collects the
    // smallest x and the largest y and z, second the opposite, which is why the differences below
    // are taken in opposite directions for x and for y and z.
    CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
    // In world-aligned view coordinates (a top view): the box's 0.6 m plan
    // and the sphere's 0.5 m height above the position.
    ProjectScene top(kViewTop);
    obj.GetExtent3D(first, second, &top.proj);
    EXPECT_NEAR(second.x - first.x, 0.6f, 1e-4f);
    EXPECT_NEAR(first.y - second.y, 0.6f, 1e-4f);
    EXPECT_NEAR(first.z - second.z, 0.5f, 1e-4f);
    // Turned back into world heights, the lower face lies at the luminaire's own z of 4 and the
    // upper one at 4 + 0.5. A body centred on its position would give 3.75 and 4.25.
    EXPECT_NEAR(top.proj.ToWorld({first.x, first.y, second.z}).z, 4.0f, 1e-4f);
    EXPECT_NEAR(top.proj.ToWorld({first.x, first.y, first.z}).z, 4.5f, 1e-4f);
    s.FitBox({1, 4, 5}, {3, 2, 3});
    obj.Draw(&s.dc, &s.proj);
    // One segment for each of the block's 12 edges. The object is made without the orientation
    // mark, which would add two more.
    EXPECT_EQ(s.dc.lines.size(), 12u);
}

// The quarter turn swaps the two measured extents: the bar is 2 m in x and 0.2 m in z at B = 0,
// and 0.2 m in x and 2 m in z at B = 90 degrees.
TEST(LumBody, TheTypesBAngleTiltsTheBodyInTheC90Plane) {
    // A 2 m long bar: with B = 90 degrees its length stands upright.
    for (double b : {0.0, kPi / 2}) {
        auto type = MakeLumType(Shape(kShapeBox, 2.0f, 0.2f, 0.2f), kNone, b);
        CLum lum(CVector3D(0, 0, 4), type.get());
        CDrawLumObj obj(&lum, 0, 0, 1, 0);
        // The scene needs no fit here, because the 3-D extent is in metres of the view's
        // coordinates and not in device units.
        ProjectScene top;
        CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
        obj.GetExtent3D(first, second, &top.proj);
        EXPECT_NEAR(second.x - first.x, b == 0.0 ? 2.0f : 0.2f, 1e-4f) << b;
        EXPECT_NEAR(first.z - second.z, b == 0.0 ? 0.2f : 2.0f, 1e-4f) << b;
    }
}

TEST(LumBody, TypeWithoutShapesDrawsASevenUnitCirclePerPlacement) {
    auto type = MakeLumType(kNone, kNone);
    CLum lum(CVector3D(2, 1, 3), type.get());
    // Mirroring in both axes gives four placements, and the loop below expects a circle at each of
    // them, not just at the luminaire's own position.
    ASSERT_TRUE(lum.SetSymmetry(kMirrorXY, 0, 0));
    ASSERT_EQ(lum.GetPlacementCount(), 4);
    CDrawLumObj obj(&lum, 0, 0, 1, RGB(0, 0, 0));
    ProjectScene s;
    s.FitBox({-3, 2, 3}, {3, -2, 0});
    obj.Draw(&s.dc, &s.proj);
    for (int i = 0; i < 4; ++i) {
        const CPoint p = s.Project(lum.GetPosition(i));
        // Ink on the ring, none at its centre or beyond it.
        EXPECT_GT(InkedPixels(s.dc, CRect(p.x - 4, p.y - 4, p.x + 5, p.y + 5)), 10) << i;
        EXPECT_EQ(s.dc.GetPixel(p.x, p.y), RGB(255, 255, 255)) << i;
        EXPECT_EQ(InkedPixels(s.dc, CRect(p.x + 6, p.y - 2, p.x + 12, p.y + 3)), 0) << i;
    }
    // The circles leave no recorded segments, so a segment here would mean that a body had been
    // drawn after all.
    EXPECT_TRUE(s.dc.lines.empty());
}

TEST(LumBody, QuantityZeroDrawsNothingAndCannotBePicked) {
    auto type = MakeLumType(Shape(kShapeBox, 1, 1, 0.2f), kNone);
    CLum lum(CVector3D(0, 0, 3), type.get());
    lum.SetQuantity(0);
    // The object is made with both the orientation mark and a label, so this also shows that
    // neither of them is drawn for quantity 0.
    CDrawLumObj obj(&lum, 1, 'A', 1, RGB(255, 0, 0));
    ProjectScene s;
    s.FitBox({-2, 2, 3}, {2, -2, 0});
    obj.Draw(&s.dc, &s.proj);
    EXPECT_TRUE(s.dc.lines.empty());
    EXPECT_EQ(InkedPixels(s.dc, CRect(0, 0, 400, 300)), 0);
    // The point is the luminaire's position, in the middle of a 1 m by 1 m plan. With any quantity
    // drawn it would be a hit, so the miss comes from the quantity alone.
    EXPECT_EQ(obj.HitTest(s.Project({0, 0, 3}), &s.proj), kHitMiss);
    CRect extent = kEmptyExtent2D;
    obj.GetExtent2D(extent, &s.proj);
    // The extent must stay exactly the empty one; a single point added to it would make the views
    // fit to a luminaire that is not shown.
    EXPECT_EQ(extent, kEmptyExtent2D);
    obj.SetSelected(1, &s.dc, &s.proj);
    EXPECT_EQ(obj.GetHandles(), nullptr);
    // The aim arrow of such a luminaire cannot be picked either.
    CDrawAimArrowObj arrow(&lum, CPlacement(), 0, 1, RGB(255, 0, 0));
    arrow.Draw(&s.dc, &s.proj);
    EXPECT_TRUE(s.dc.lines.empty());
    EXPECT_EQ(arrow.HitTest(s.Project({0, 0, 0}), &s.proj), kHitMiss);
}

TEST(LumBody, PickedOnTheBodysBoundingRectangleOnly) {
    auto type = MakeLumType(Shape(kShapeBox, 2, 1, 0.2f), kNone);
    CLum lum(CVector3D(0, 0, 3), type.get());
    CDrawLumObj obj(&lum, 0, 0, 1, RGB(255, 0, 0));
    ProjectScene s;
    s.FitBox({-3, 3, 3}, {3, -3, 0});
    // The plan reaches 1 m in x and 0.5 m in y from the centre. The points at 0.9 and 0.4 lie
    // within it and give distance 0, while 1.3 in x or 0.8 in y lies outside and gives a miss, not
    // a small distance.
    EXPECT_EQ(obj.HitTest(s.Project({0.9f, 0.4f, 3}), &s.proj), 0.0f);
    EXPECT_EQ(obj.HitTest(s.Project({-0.9f, -0.4f, 3}), &s.proj), 0.0f);
    EXPECT_EQ(obj.HitTest(s.Project({1.3f, 0, 3}), &s.proj), kHitMiss);
    EXPECT_EQ(obj.HitTest(s.Project({0, 0.8f, 3}), &s.proj), kHitMiss);
}

TEST(LumBody, OrientationMarkAddsTwoLinesOnTheMinusYSide) {
    for (int16_t kind : {kShapeBox, kShapeCylinder}) {
        // The second length means different things here: the box's 0.6 m depth, but the cylinder's
        // height. Both bodies end up 0.3 m high, so the same z values serve both.
        auto type = MakeLumType(Shape(kind, 1, kind == kShapeBox ? 0.6f : 0.3f, 0.3f), kNone);
        CLum lum(CVector3D(0, 0, 3), type.get());
        CDrawLumObj plain(&lum, 0, 0, 1, 0), marked(&lum, 1, 0, 1, 0);
        ProjectScene a(kView3D), b(kView3D);
        a.FitBox({-1, 1, 3.5f}, {1, -1, 2.5f});
        b.FitBox({-1, 1, 3.5f}, {1, -1, 2.5f});
        plain.Draw(&a.dc, &a.proj);
        marked.Draw(&b.dc, &b.proj);
        // The mark is drawn after the body, so its two lines are the last ones recorded, and the
        // unmarked drawing tells how many lines belong to the body.
        ASSERT_EQ(b.dc.lines.size(), a.dc.lines.size() + 2) << kind;
        // The mark runs from the top centre to the side and down it.
        const float r = kind == kShapeBox ? 0.3f : 0.5f;
        const RecordedLine top{b.Project({0, 0, 3.3f}), b.Project({0, -r, 3.3f})};
        const RecordedLine side{b.Project({0, -r, 3.3f}), b.Project({0, -r, 3})};
        const auto& lines = b.dc.lines;
        // The four coordinate differences are summed and may reach 2 units in total, which leaves
        // room for rounding. The ends are compared in order, so a line drawn the other way round
        // does not match.
        auto near = [](const RecordedLine& x, const RecordedLine& y) {
            return std::abs(x.from.x - y.from.x) + std::abs(x.from.y - y.from.y) +
                       std::abs(x.to.x - y.to.x) + std::abs(x.to.y - y.to.y) <=
                   2;
        };
        EXPECT_TRUE(near(lines[lines.size() - 2], top)) << kind;
        EXPECT_TRUE(near(lines.back(), side)) << kind;
    }
}

TEST(LumLabel, DrawnInTheTypeColourButNotWhileDragging) {
    auto type = MakeLumType(kNone, kNone);
    CLum lum(CVector3D(0, 0, 3), type.get());
    ProjectScene labelled, plain, dragged, draggedPlain;
    // All four scenes get the same fit. The circle then falls on the same pixels in each, and any
    // difference within a pair can only come from the label.
    for (ProjectScene* s : {&labelled, &plain, &dragged, &draggedPlain})
        s->FitBox({-3, 3, 3}, {3, -3, 0});
    CDrawLumObj withLabel(&lum, 0, 'B', 1, RGB(0, 0, 255)), without(&lum, 0, 0, 1, RGB(0, 0, 255));
    withLabel.Draw(&labelled.dc, &labelled.proj);
    without.Draw(&plain.dc, &plain.proj);
    // The letter adds ink around the position.
    EXPECT_GT(DifferingPixels(labelled.dc, plain.dc, 400, 300), 10);
    // Dragging draws in an inverting mode, where a second drawing takes the first one off again.
    // GDI text does not follow that mode, so a label drawn this way would stay behind; it has to
    // be left out.
    for (ProjectScene* s : {&dragged, &draggedPlain})
        s->dc.SetROP2(R2_NOTXORPEN);
    withLabel.Draw(&dragged.dc, &dragged.proj);
    without.Draw(&draggedPlain.dc, &draggedPlain.proj);
    EXPECT_EQ(DifferingPixels(dragged.dc, draggedPlain.dc, 400, 300), 0);
    // Colour, background mode and font come back.
    EXPECT_EQ(labelled.dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_TRUE(labelled.dc.SavePng(DrawnPath("lum_label.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("lum_label.png"));
}

// The height of the label: the rows where a luminaire drawn with it
// differs from one drawn without it, in a view of the given size.
int LabelInkHeight(int width, int height) {
    // Without shapes the body is only a small circle, and it is the same in both scenes, so it
    // cancels out of the comparison and just the letter's rows remain.
    auto type = MakeLumType(kNone, kNone);
    CLum lum(CVector3D(0, 0, 3), type.get());
    CDrawLumObj labelled(&lum, 0, 'E', 1, RGB(0, 0, 0)), plain(&lum, 0, 0, 1, RGB(0, 0, 0));
    ProjectScene a(kViewTop, kProjParallel, width, height),
        b(kViewTop, kProjParallel, width, height);
    a.FitBox({-3, 3, 3}, {3, -3, 0});
    b.FitBox({-3, 3, 3}, {3, -3, 0});
    labelled.Draw(&a.dc, &a.proj);
    plain.Draw(&b.dc, &b.proj);
    // Top keeps the first differing row and bottom the last one, with -1 standing for none yet.
    // Both rows count: 147 to 152 gives 6. If no row differs, the height is 0, which fails the
    // lower bounds of the test below.
    int top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        bool differs = false;
        for (int x = 0; x < width && !differs; ++x)
            differs = a.dc.GetPixel(x, y) != b.dc.GetPixel(x, y);
        if (differs) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The letter height is the view's width plus height, divided by 150: 400 + 300 gives 4 in whole
// units, below the minimum, and 1800 + 1200 gives 20. The two accepted ranges, 5 to 8 and 12 to
// 20, do not overlap, so a label of fixed height cannot pass both.
TEST(LumLabel, HeightFollowsTheViewButIsAtLeastEightUnits) {
    // 700 / 150 gives 4: the letter gets the least height, 8 units, whose
    // capital is about 6 high.
    const int small = LabelInkHeight(400, 300);
    EXPECT_GE(small, 5);
    EXPECT_LE(small, 8);
    // 3000 / 150: a letter of 20 units, its capital about 14 high.
    const int large = LabelInkHeight(1800, 1200);
    EXPECT_GE(large, 12);
    EXPECT_LE(large, 20);
}

TEST(LumHandles, OnePerPlacementWhileSelected) {
    auto type = MakeLumType(Shape(kShapeBox, 0.5f, 0.5f, 0.2f), kNone);
    for (int16_t symmetry : {kMirrorNone, kMirrorX, kMirrorXY}) {
        CLum lum(CVector3D(2, 1, 3), type.get());
        ASSERT_TRUE(lum.SetSymmetry(symmetry, 0, 0));
        CDrawLumObj obj(&lum, 0, 0, 1, 0);
        ProjectScene s;
        s.FitBox({-3, 2, 3}, {3, -2, 0});
        obj.SetSelected(1, &s.dc, &s.proj);
        int count = 0;
        // The handles form a linked list in the order of the placements, so the running count also
        // serves as the placement index.
        for (CDrawHandleObj* h = obj.GetHandles(); h; h = h->GetNext(), ++count) {
            EXPECT_EQ(h->GetOwner(), &obj);
            EXPECT_EQ(h->GetPosition(), s.Project(lum.GetPosition(count)));
        }
        EXPECT_EQ(count, lum.GetPlacementCount()) << symmetry;
        // The expected number is also written out for each symmetry, because the comparison above
        // would still hold if the placement count itself were wrong.
        EXPECT_EQ(count, symmetry == kMirrorNone ? 1 : symmetry == kMirrorX ? 2 : 4);
        // Drawing a selected luminaire keeps its handles.
        obj.Draw(&s.dc, &s.proj);
        EXPECT_NE(obj.GetHandles(), nullptr);
        obj.SetSelected(0, &s.dc, &s.proj);
        EXPECT_EQ(obj.GetHandles(), nullptr);
    }
}

// A luminaire 10 m above the aiming plane z = 0, aimed at (4, 0, 0).
struct AimedLum {
    AimedLum() : type(MakeLumType(kNone, kNone)), lum(CVector3D(0, 0, 10), type.get()) {
        // An ASSERT cannot be used in a constructor, since on failure it returns from the
        // function; EXPECT reports the failure and goes on.
        EXPECT_TRUE(lum.SetAimPoint(CVector3D(4, 0, 0), 0.0, 0));
    }
    // The type is declared before the luminaire because members are initialised in this order: the
    // luminaire is built with a pointer to the type and is destroyed before it.
    std::unique_ptr<CLumType> type;
    CLum lum;
};

TEST(AimArrow, HeadStyleFollowsTheTypeIndexModuloSix) {
    // Lines of each style: the triangle (3) or open head (2), barbs, shaft.
    const std::size_t expected[6] = {4, 6, 3, 5, 4, 5};
    AimedLum a;
    std::vector<RecordedLine> style0;
    // Seven indices for six styles: index 6 wraps round to style 0 and must repeat its lines
    // exactly, which works because each pass fits a new scene to the same box.
    for (int index = 0; index < 7; ++index) {
        CDrawAimArrowObj arrow(&a.lum, CPlacement(), index, 1, LumTypeColor(index));
        ProjectScene s;
        s.FitBox({-1, 2, 10}, {5, -2, 0});
        arrow.Draw(&s.dc, &s.proj);
        EXPECT_EQ(s.dc.lines.size(), expected[index % 6]) << index;
        ASSERT_TRUE(arrow.IsVisible(0));
        const CPoint tip = s.Project({4, 0, 0});
        // The reported end is the aim point itself, also for a style whose shaft line stops before
        // it.
        EXPECT_EQ(arrow.GetEnd(0), tip);
        if (index == 0)
            style0 = s.dc.lines;
        if (index == 6) {
            EXPECT_EQ(s.dc.lines, style0);
        }
    }
    EXPECT_EQ(LumTypeColor(0), LumTypeColor(6));
    // Style 0 ends the shaft at the head's base, short of the tip.
    ProjectScene s;
    s.FitBox({-1, 2, 10}, {5, -2, 0});
    CDrawAimArrowObj arrow(&a.lum, CPlacement(), 0, 1, 0);
    arrow.Draw(&s.dc, &s.proj);
    // The shaft is recorded last, after the head. It runs towards larger x in this view, so ending
    // short of the tip means a smaller x.
    const RecordedLine shaft = s.dc.lines.back();
    EXPECT_EQ(shaft.from, s.Project({0, 0, 10}));
    EXPECT_LT(shaft.to.x, s.Project({4, 0, 0}).x);
    EXPECT_TRUE(s.dc.SavePng(DrawnPath("aim_arrow.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("aim_arrow.png"));
}

TEST(AimArrow, AxisPointingUpwardsDrawsALongClippedLineWithoutHead) {
    AimedLum a;
    a.lum.ClearAimPoints();
    // The angles are in radians: 2.2 is about 126 degrees from straight down, so the axis rises
    // about 36 degrees above the horizontal and does not meet the plane z = 0 beneath the
    // luminaire. The aim point set by the fixture is removed first, so that the angles give the
    // direction.
    a.lum.SetAngles(0, 2.2, 0, 0);
    CDrawAimArrowObj arrow(&a.lum, CPlacement(), 1, 1, 0);
    ProjectScene s;
    s.FitBox({-3, 3, 10}, {3, -3, 0});
    arrow.Draw(&s.dc, &s.proj);
    // Style 1 has 6 lines when the axis meets the plane; a single line shows that the head is left
    // out.
    ASSERT_EQ(s.dc.lines.size(), 1u);
    const RecordedLine line = s.dc.lines[0];
    EXPECT_EQ(line.from, s.Project({0, 0, 10}));
    // Cut at the view's edge (one unit beyond it at most).
    const CPoint e = line.to;
    const bool onEdge = e.x <= 0 || e.x >= 399 || e.y <= 0 || e.y >= 299;
    EXPECT_TRUE(onEdge) << e.x << "," << e.y;
    // Such an axis adds nothing to the extents.
    CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
    arrow.GetExtent3D(first, second, &s.proj);
    // The corner still holds its inside-out starting value, so no point was added.
    EXPECT_EQ(first.x, 1e9f);
}

TEST(AimArrow, ExtentsHoldOnlyAimPointsOfLuminairesAboveThePlane) {
    AimedLum above;
    ProjectScene s;
    s.FitBox({-1, 2, 10}, {5, -2, 0});
    CDrawAimArrowObj arrow(&above.lum, CPlacement(), 0, 1, 0);
    CRect extent = kEmptyExtent2D;
    arrow.GetExtent2D(extent, &s.proj);
    const CPoint aim = s.Project({4, 0, 0});
    // The extent is a single point without width or height: the aim point alone. The luminaire's
    // own position is not part of the arrow's extent.
    EXPECT_EQ(extent, CRect(aim.x, aim.y, aim.x, aim.y));

    // A luminaire lying in the aiming plane adds nothing.
    auto type = MakeLumType(kNone, kNone);
    // At 5 mm the luminaire counts as lying in the plane although it is slightly above it. Its
    // axis, tilted by 0.5 rad, would still meet the plane about 3 mm away, so it is the small
    // height that keeps the aim point out.
    CLum inPlane(CVector3D(1, 1, 0.005f), type.get());
    inPlane.SetAngles(0, 0.5, 0, 0);
    CDrawAimArrowObj flat(&inPlane, CPlacement(), 0, 1, 0);
    CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
    flat.GetExtent3D(first, second, &s.proj);
    EXPECT_EQ(first.x, 1e9f);
    extent = kEmptyExtent2D;
    flat.GetExtent2D(extent, &s.proj);
    EXPECT_EQ(extent, kEmptyExtent2D);
}

TEST(AimArrow, HitTestIsTheManhattanDistanceToTheShaft) {
    AimedLum a;
    CDrawAimArrowObj arrow(&a.lum, CPlacement(), 4, 1, 0);
    ProjectScene s;
    // Before any drawing nothing is visible.
    EXPECT_EQ(arrow.HitTest({0, 0}, &s.proj), kHitMiss);
    s.FitBox({-1, 2, 10}, {5, -2, 0});
    arrow.Draw(&s.dc, &s.proj);
    const CPoint from = arrow.GetStart(0), to = arrow.GetEnd(0);
    // The distances below rely on a horizontal shaft. Beyond an end, the x and y offsets from that
    // end add up: 3 + 4 = 7 and 1 + 2 = 3. Beside the middle only the y offset counts, which gives
    // 5.
    ASSERT_EQ(from.y, to.y); // a horizontal shaft in the top view
    EXPECT_EQ(arrow.HitTest({from.x - 3, from.y + 4}, &s.proj), 7.0f);
    EXPECT_EQ(arrow.HitTest({to.x + 1, to.y - 2}, &s.proj), 3.0f);
    EXPECT_EQ(arrow.HitTest({(from.x + to.x) / 2, from.y + 5}, &s.proj), 5.0f);
    // Handles sit on the aim point.
    arrow.SetSelected(1, &s.dc, &s.proj);
    ASSERT_NE(arrow.GetHandles(), nullptr);
    EXPECT_EQ(arrow.GetHandles()->GetPosition(), to);
    arrow.SetSelected(0, &s.dc, &s.proj);
    EXPECT_EQ(arrow.GetHandles(), nullptr);
}

// Two luminaires of one arrangement and one free luminaire, each with its
// aim arrow, in one object array.
struct ArrScene {
    // The luminaires stand at x = -2, 0 and 2, and the first two belong to the arrangement. The
    // object array alternates body and arrow, so luminaire i has its body at 2i and its arrow at
    // 2i + 1.
    ArrScene() : type(MakeLumType(Shape(kShapeBox, 0.6f, 0.6f, 0.1f), kNone)) {
        for (int i = 0; i < 3; ++i) {
            // Each luminaire is allocated on its own, so the pointers held by the draw objects
            // stay valid while the vector grows.
            lums.push_back(std::make_unique<CLum>(CVector3D(2.0f * i - 2, 0, 3), type.get()));
            if (i < 2)
                lums.back()->SetArrangement(&arr);
            lumObjs.push_back(std::make_unique<CDrawLumObj>(lums.back().get(), 0, 0, 1, 0));
            arrowObjs.push_back(
                std::make_unique<CDrawAimArrowObj>(lums.back().get(), CPlacement(), 0, 1, 0));
            objects.push_back(lumObjs.back().get());
            objects.push_back(arrowObjs.back().get());
        }
        scene.FitBox({-4, 2, 3}, {4, -2, 0});
    }
    // The order of the members matters: they are destroyed from the last to the first, so the
    // object array goes before the draw objects, these before the luminaires, and the luminaires
    // before the arrangement and the type they point to.
    std::unique_ptr<CLumType> type;
    CArr arr;
    std::vector<std::unique_ptr<CLum>> lums;
    std::vector<std::unique_ptr<CDrawLumObj>> lumObjs;
    std::vector<std::unique_ptr<CDrawAimArrowObj>> arrowObjs;
    CDrawObjArray objects;
    ProjectScene scene;
};

TEST(ArrGroup, LinksItsMembersAndUnlinksThemAtItsEnd) {
    ArrScene a;
    {
        // The group lives in a block of its own so that its destructor runs before the last loop,
        // which checks that the members no longer point to it.
        CDrawArrObj group(&a.arr, &a.objects, 0, RGB(0, 0, 0));
        for (int i = 0; i < 3; ++i) {
            const CDrawArrObj* expected = i < 2 ? &group : nullptr;
            EXPECT_EQ(a.lumObjs[i]->GetArrGroup(), expected) << i;
            EXPECT_EQ(a.arrowObjs[i]->GetArrGroup(), expected) << i;
        }
        // Both corners start at the same ordinary point rather than inside out; they must come
        // back unchanged, as the group has no extent of its own.
        CVector3D first(1, 1, 1), second(1, 1, 1);
        group.GetExtent3D(first, second, &a.scene.proj);
        EXPECT_EQ(first, CVector3D(1, 1, 1));
        EXPECT_EQ(group.HitTest({0, 0}, &a.scene.proj), kHitMiss);
    }
    for (CDrawObj* obj : a.objects)
        EXPECT_EQ(obj->GetArrGroup(), nullptr);
}

TEST(ArrGroup, MarksVanishWhenDrawnTwice) {
    ArrScene a;
    CDrawArrObj group(&a.arr, &a.objects, 0, RGB(255, 0, 255));
    CRecordingDC& dc = a.scene.dc;
    for (CDrawObj* obj : a.objects)
        obj->Draw(&dc, &a.scene.proj);
    // A second scene with the same fit and objects but no marks serves as the reference image,
    // both for the marks appearing and for their complete removal.
    ProjectScene before;
    before.FitBox({-4, 2, 3}, {4, -2, 0});
    for (CDrawObj* obj : a.objects)
        obj->Draw(&before.dc, &before.proj);
    // Only the recorded segments are dropped, not the image, so the first entry is now the group's
    // own first line.
    a.scene.dc.lines.clear();
    group.Draw(&dc, &a.scene.proj);
    // Two lines per member luminaire, none for the free one or the arrows.
    EXPECT_EQ(a.scene.dc.lines.size(), 4u);
    const CPoint p = a.scene.Project(a.lums[0]->GetPosition(0));
    // Each mark is a pair of horizontal lines, 4 units long, at 2 units above and 1 unit below the
    // projected position.
    EXPECT_EQ(a.scene.dc.lines[0], (RecordedLine{{p.x - 2, p.y - 2}, {p.x + 2, p.y - 2}}));
    EXPECT_EQ(a.scene.dc.lines[1], (RecordedLine{{p.x - 2, p.y + 1}, {p.x + 2, p.y + 1}}));
    EXPECT_GT(DifferingPixels(dc, before.dc, 400, 300), 20);
    EXPECT_TRUE(dc.SavePng(DrawnPath("arrangement_marks.png").c_str()));
    EXPECT_MATCHES_REFERENCE(DrawnPath("arrangement_marks.png"));
    const CPoint free = a.scene.Project(a.lums[2]->GetPosition(0));
    EXPECT_EQ(InkedPixels(dc, CRect(free.x - 2, free.y - 1, free.x + 2, free.y + 1)), 0);
    // The marks invert what lies under them, so drawing them again restores each pixel. The raster
    // operation must then be back at plain copying, or whatever is drawn next would be inverted
    // too.
    group.Draw(&dc, &a.scene.proj);
    EXPECT_EQ(DifferingPixels(dc, before.dc, 400, 300), 0);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

TEST(ArrGroup, TogglingOneMemberEndsTheSelectionAsAWhole) {
    ArrScene a;
    CDrawArrObj group(&a.arr, &a.objects, 0, 0);
    group.SetSelected(1, &a.scene.dc, &a.scene.proj);
    EXPECT_EQ(group.GetSelected(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.lumObjs[i]->GetSelected(), i < 2 ? 1 : 0) << i;
        EXPECT_EQ(a.arrowObjs[i]->GetSelected(), i < 2 ? 1 : 0) << i;
    }
    a.lumObjs[1]->SetSelected(0, &a.scene.dc, &a.scene.proj);
    // The group has four members, two bodies and two arrows. Switching one body off leaves three
    // selected, and the group counts as selected only while all of them are.
    EXPECT_EQ(group.CountSelectedMembers(), 3);
    EXPECT_EQ(group.GetSelected(), 0);
    // Its handles stay while the others are selected.
    EXPECT_NE(a.lumObjs[0]->GetHandles(), nullptr);
}

} // namespace
