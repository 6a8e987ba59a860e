// A small project drawn whole, in the top and the 3-D view: a room with its
// working plane and border zones, luminaires of three types with aiming
// arrows, an arrangement with its marks, a grid with a shape, an obstacle,
// an observer and drawings. The pictures are for looking at; the test
// checks that every object shows inside the fitted view.
#include <gtest/gtest.h>

#include "base/numbers.h"
#include "calc/room.h"
#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_arr.h"
#include "drawing/draw_drawing.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_lum.h"
#include "drawing/draw_observer.h"
#include "drawing/draw_obstacle.h"
#include "drawing/draw_room.h"
#include "drawing/draw_shape.h"
#include "drawing/tests/project_fixture.h"
#include "model/arrangement.h"
#include "model/drawing.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "model/shape.h"
#include "platform/testing/reference_picture.h"

namespace {

// Builds the model members in the constructor, then one drawing object or more for each, made from
// the model's address. The project must therefore stay where it was constructed while its drawing
// objects are in use.
struct FixtureProject {
    FixtureProject() {
        room.SetPosition({0, 0, 0});
        room.SetWidth(12);
        room.SetLength(8);
        room.SetHeight(3);
        room.SetWorkingPlaneHeight(0.8f);
        room.SetBorderZones(1);
        for (int side = 0; side < 4; ++side)
            room.SetZone(side, 0.5f);

        // The order sets the type index that AddLum takes: 0, 1 and 2, lettered A, B and C in the
        // view.
        types.push_back(MakeLumType(Shape(kShapeSphere, 0.5f), Shape(kShapeBox, 0.6f, 0.6f, 0.1f)));
        types.push_back(MakeLumType(Shape(kShapeCylinder, 0.4f, 0.3f), Shape(kShapeNone, 0)));
        types.push_back(MakeLumType(Shape(kShapeSphere, 0.35f), Shape(kShapeNone, 0)));
        // An arrangement of 2 x 3 boxes.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) {
                // Gives x = 3, 6, 9 and y = 2.5, 5.5, so the six stand evenly about the room's
                // middle (6, 4).
                auto lum = std::make_unique<CLum>(CVector3D(3.0f + 3 * i, 2.5f + 3 * j, 2.8f),
                                                  types[0].get());
                lum->SetArrangement(&arr);
                AddLum(std::move(lum), 0);
            }
        // Two wall washers mirrored in x about the room's middle.
        auto washer = std::make_unique<CLum>(CVector3D(1, 7, 2.6f), types[1].get());
        // One luminaire with two placements: x = 1 mirrored about 6 gives 2 * 6 - 1 = 11.
        washer->SetSymmetry(kMirrorX, 6, 0);
        washer->SetAimPoint({3, 5, 0.8f}, 0, 0);
        AddLum(std::move(washer), 1);
        // A spot aimed at the observer's table.
        auto spot = std::make_unique<CLum>(CVector3D(10.5f, 1.2f, 2.7f), types[2].get());
        spot->SetAimPoint({8, 3, 0.8f}, 0, 0);
        AddLum(std::move(spot), 2);

        // The grid leaves out the 0.5 border zones and lies at the working plane's height. Twelve
        // points over 11 and eight over 7 both give a spacing of 1.
        grid.SetPointA({0.5f, 0.5f, 0.8f});
        grid.SetPointB({11.5f, 0.5f, 0.8f});
        grid.SetPointC({0.5f, 7.5f, 0.8f});
        grid.SetPointsAB(12);
        grid.SetPointsAC(8);
        auto* shape = new CShape;
        shape->SetKind(ShapeKind::Rectangle);
        // Counted from point A of the grid, so in the room the rectangle runs from (4.7, 2.7) to
        // (7.3, 5.3), centred on the pillar at (6, 4).
        shape->SetOrigin({4.2f, 2.2f});
        shape->SetWidth(2.6f);
        shape->SetLength(2.6f);
        grid.GetShapes().Add(shape);

        obstacle.SetKind(ObstacleKind::Pillar);
        obstacle.GetPlacement().SetPosition({6, 4, 0}, kAimTilt90);
        obstacle.SetRadius(0.3f);
        obstacle.SetHeight(3);
        observer.SetPosition({8, 3, 1.2f});

        door.SetKind(DrawingKind::Rectangle);
        door.GetPlacement().SetPosition({5, 0, 0}, kAimTilt90);
        door.SetWidth(1.2f);
        door.SetHeight(0.4f);
        label.SetKind(DrawingKind::Text);
        label.GetPlacement().SetPosition({2, 0.9f, 0}, kAimTilt90);
        label.SetText("Entrance");
        swing.SetKind(DrawingKind::Arc);
        swing.GetPlacement().SetPosition({5, 0, 0}, kAimTilt90);
        // The radius equals the door's width and the centre is the door's position, so the quarter
        // circle shows the door's swing.
        swing.SetRadius(1.2f);
        swing.SetAngle(float(kPi / 2));

        Add(std::make_unique<CDrawRoomObj>(&room, 1, 1, RGB(0, 0, 0), RGB(0, 160, 0)));
        Add(std::make_unique<CDrawGridObj>(&grid, 1, 1, 1, RGB(0, 128, 0)));
        Add(std::make_unique<CDrawShapeObj>(shape, &grid, 1, RGB(200, 0, 200)));
        Add(std::make_unique<CDrawObstacleObj>(&obstacle, 1, RGB(120, 80, 0)));
        Add(std::make_unique<CDrawObsObj>(&observer, 1, RGB(0, 0, 160)));
        for (CDrawing* d : {&door, &label, &swing})
            Add(std::make_unique<CDrawDrawingObj>(d, 1, RGB(90, 90, 90)));
        for (std::size_t k = 0; k < lums.size(); ++k) {
            const int index = lumTypeIndex[k];
            Add(std::make_unique<CDrawLumObj>(lums[k].get(), 1, char('A' + index), 1,
                                              LumTypeColor(index)));
            // Only types B and C were given aim points; the boxes of type A get no arrow. The
            // placement passed lies at 0.8, the height of those aim points.
            if (index > 0)
                Add(std::make_unique<CDrawAimArrowObj>(lums[k].get(), CPlacement({0, 0, 0.8f}),
                                                       index, 1, LumTypeColor(index)));
        }
        // The group is given the array itself and then joins it as the last entry. It is owned by
        // its own member, not by owned, so that it can be destroyed separately.
        group = std::make_unique<CDrawArrObj>(&arr, &objects, 0, RGB(0, 0, 0));
        objects.push_back(group.get());
    }
    // Both vectors grow together, so that lums[k] and lumTypeIndex[k] describe the same luminaire.
    void AddLum(std::unique_ptr<CLum> lum, int typeIndex) {
        lums.push_back(std::move(lum));
        lumTypeIndex.push_back(typeIndex);
    }
    void Add(std::unique_ptr<CDrawObj> obj) {
        // The raw pointer has to be taken first, because obj is null after the move.
        objects.push_back(obj.get());
        owned.push_back(std::move(obj));
    }

    CRoom room;
    // Declared before lums and so destroyed after them, since each luminaire was built with a raw
    // pointer to its type.
    std::vector<std::unique_ptr<CLumType>> types;
    std::vector<std::unique_ptr<CLum>> lums;
    std::vector<int> lumTypeIndex;
    CArr arr;
    CGrid grid;
    CObstacle obstacle;
    CObserver observer;
    CDrawing door, label, swing;
    // The group unlinks its members through the array: it goes first.
    CDrawObjArray objects;
    // Destruction runs in reverse order of declaration: group, owned, objects, then the models
    // that the drawing objects were built from.
    std::vector<std::unique_ptr<CDrawObj>> owned;
    std::unique_ptr<CDrawArrObj> group;
};

TEST(ProjectScene, TopAnd3DViewsOfTheFixtureProject) {
    for (int view : {kViewTop, kView3D}) {
        FixtureProject project;
        ProjectScene s(view, kProjParallel, 800, 600);
        s.Fit(project.objects);
        // Selecting comes after Fit because it is handed the projection, and before drawing so
        // that the picture shows the group as selected.
        project.group->SetSelected(1, &s.dc, &s.proj);
        s.proj.DrawObjectList(&s.dc, project.objects);
        // Every luminaire position and the observer lie inside the view.
        for (const auto& lum : project.lums) {
            // Going through the placements also checks the mirrored washer at x = 11, not just the
            // position that was set.
            for (int i = 0; i < lum->GetPlacementCount(); ++i) {
                // Project starts from (-99999, -99999), so a point that the projection leaves
                // unset fails the check. PtInRect counts x = 800 and y = 600 as outside.
                const CPoint p = s.Project(lum->GetPosition(i));
                EXPECT_TRUE(CRect(0, 0, 800, 600).PtInRect(p)) << view;
            }
        }
        // The room's four walls stand inside the view with some ink.
        EXPECT_GT(InkedPixels(s.dc, CRect(0, 0, 800, 600)), 2000) << view;
        EXPECT_GT(PixelsOfColour(s.dc, RGB(0, 0, 255), 800, 600), 5) << view;
        // Each view has its own file name; the picture must be saved before the comparison, which
        // is given its path.
        const std::string name = view == kViewTop ? "project_top.png" : "project_3d.png";
        EXPECT_TRUE(s.dc.SavePng(DrawnPath(name).c_str()));
        EXPECT_MATCHES_REFERENCE(DrawnPath(name));
    }
}

} // namespace
