// The scene builder on small projects of a running program, without a view
// window: a projection and an image DC stand for the view. Scene order and
// switches, result scenes, selection with the group marks, dragging of
// luminaires and aim points, the context menus and the object commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/scene_builder.h"
#include "base/numeric.h"
#include "calc/switching_mode.h"
#include "coordinator_fixture.h"
#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_arr.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_lum.h"
#include "drawing/draw_primitives.h"
#include "drawing/tests/project_fixture.h"
#include "model/arrangement.h"
#include "model/calc_pres_opt.h"
#include "model/drawing.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/menu.h"
#include "platform/testing/reference_picture.h"
#include "project/proj_opt.h"

namespace {

// Returns the type codes in array order, so a single comparison checks both what a scene holds and
// the order in which it is drawn.
std::vector<int> Types(const CDrawObjArray& objects) {
    std::vector<int> types;
    for (const CDrawObj* obj : objects)
        types.push_back(obj->GetType());
    return types;
}

// Each comparison adds 0 or 1, so an empty array or a type that is absent gives 0.
int CountOf(const CDrawObjArray& objects, int type) {
    int n = 0;
    for (const CDrawObj* obj : objects)
        n += obj->GetType() == type;
    return n;
}

// Reads the image row by row, which puts pixel (x, y) at index y * width + x. Two results can be
// compared only if both were taken with the same width and height.
std::vector<COLORREF> Pixels(const CDC& dc, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

// Joins the file name to the output directory that the build passes in as a macro. The directory
// is not created here, so it has to exist before a picture is saved.
std::string OutputPath(const std::string& name) {
    return (std::filesystem::path(ORV_APP_TEST_OUTPUT) / name).string();
}

// Base fixture for the scene tests. It owns the draw objects in m_objects, while the luminaires,
// grids and other model objects are handed to the project as raw pointers. The lookup helpers
// search the current m_objects, so their results hold only until the next Build.
class SceneBuilderTest : public CoordinatorFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the flags and AddType below work on the
        // project and services it provides.
        CoordinatorFixture::SetUp();
        // Clicks select nothing and the context menu is refused while ViewObjectEditing is 0, so
        // the selection, drag and command tests depend on it. Entry 6022 of arrangementItems
        // decides whether the menus offer one further item, which the menu test checks by clearing
        // it.
        ChangeFlags([&](EditionFlags& f) { f.ViewObjectEditing = 1; });
        ChangeFlags([&](EditionFlags& f) { f.arrangementItems[6022] = 1; });
        m_types[0] = AddType("Box", Shape(kShapeBox, 0.6f, 0.6f, 0.1f));
        m_types[1] = AddType("Ball", Shape(kShapeSphere, 0.4f));
    }
    void TearDown() override {
        // The draw objects refer to luminaires and grids of the project, so they are deleted
        // before the base fixture takes its own state down.
        DeleteDrawObjects(m_objects);
        m_objects.clear();
        CoordinatorFixture::TearDown();
    }

    // Ownership passes to the project through release(). The returned pointer is only for
    // reference and must not be deleted by a test. The order of the calls in SetUp also fixes the
    // colours: the first type gets LumTypeColor(0), the second LumTypeColor(1).
    CLumType* AddType(const std::string& name, const CLumShape& housing) {
        CLumType* type = MakeLumType(housing, Shape(kShapeNone, 0)).release();
        type->SetName(name);
        Project().AddLumType(type);
        return type;
    }
    // The type argument is an index into m_types, so only 0 and 1 are valid. The mode argument is
    // the index of a switching mode in the project. A luminaire that belongs to several modes is
    // added here once and then passed to AddLumToSwiMod for the others.
    CLum* AddLum(const CVector3D& at, int type = 0, int16_t mode = 0) {
        auto* lum = new CLum(at, m_types[type]);
        Project().AddLum(lum, mode, 1.0f);
        return lum;
    }
    // A 2 × 2 block 2 m apart from the corner, hanging at 3 m.
    CArr* AddBlock(const CVector3D& corner, bool free = false) {
        // The type, the block size and the placement are set before GenerateLums, which turns them
        // into four luminaires in the project's own list. The arrangement is added to the project
        // first, so both it and its members belong to the project from then on.
        auto* arr = new CArr;
        arr->SetLumType(m_types[0]);
        arr->SetBlock(2, 2.0f, 2, 2.0f);
        CPlacement frame(corner);
        arr->SetPlacement(frame);
        Project().AddArrToSwiMod(arr, 0, 1.0f);
        arr->GenerateLums(Project().GetLums());
        // Freeing comes last, after the four members have been generated from the block.
        if (free)
            arr->SetFree();
        return arr;
    }
    // Makes a new builder for each call. Whatever has to survive between a click, a drag and a
    // commit therefore lives in m_objects, m_copies and the project, not in the builder.
    CSceneBuilder Builder() { return CSceneBuilder(&Project(), m_doc->Services()); }
    // Tests call this repeatedly on the same m_objects and compare its whole contents, so a build
    // has to replace the previous scene and not append to it. Look draw objects up again
    // afterwards.
    void Build(int kind = kSceneProject, CCalc* calc = nullptr, int is3D = 0, int report = 0) {
        Builder().BuildResultScene(kind, m_objects, is3D, report, calc, &Co());
    }
    // The type check is needed because an aiming arrow refers to the same luminaire through
    // LumOfObject and stands before it in the list. A null result means that the scene does not
    // show the luminaire, which some tests expect.
    CDrawObj* LumObject(const CLum* lum) const {
        for (CDrawObj* obj : m_objects)
            if (obj->GetType() == kDrawLum && LumOfObject(obj) == lum)
                return obj;
        return nullptr;
    }
    // Counterpart of LumObject for the arrow. Clicks on either one select the same luminaire.
    CDrawObj* ArrowObject(const CLum* lum) const {
        for (CDrawObj* obj : m_objects)
            if (obj->GetType() == kDrawAimArrow && LumOfObject(obj) == lum)
                return obj;
        return nullptr;
    }
    // Finds the first group mark in the scene. It exists only while a member of an arrangement is
    // selected, so null is the normal answer after a build or after deselecting. The cast relies
    // on the type code just checked.
    CDrawArrObj* Group() const {
        for (CDrawObj* obj : m_objects)
            if (obj->GetType() == kDrawArr)
                return static_cast<CDrawArrObj*>(obj);
        return nullptr;
    }
    // Collects the members from the project, not from the scene, in the order of the project's
    // list. The pointers dangle once the luminaires are deleted, and the list has to be fetched
    // again after a command that adds luminaires.
    std::vector<CLum*> MembersOf(const CArr* arr) {
        std::vector<CLum*> members;
        for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i)
            if (Project().GetLums().GetAt(i)->GetArrangement() == arr)
                members.push_back(Project().GetLums().GetAt(i));
        return members;
    }
    // Returns a reference, so a changed switch stays in the project's options and takes effect
    // with the next Build.
    CCalcPresSettings& View2D() { return Project().GetProjOpt().view2D; }

    // Owned by the project. Index 0 is the box, index 1 the ball.
    CLumType* m_types[2] = {};
    // Owned by the fixture and freed in TearDown.
    CDrawObjArray m_objects;
    // Filled by BeginDrag and emptied by RestoreDragCopies. It is a member because those calls go
    // to different builder objects.
    CDragCopies m_copies;
};

// --- scenes ---

TEST_F(SceneBuilderTest, ProjectSceneFollowsTheDrawingOrderWithListsWalkedBackwards) {
    // One object of each kind is enough, except for luminaires: two of them are needed to show in
    // which direction the list is walked.
    AddGrid("g", {1, 1, 0.8f}, {5, 1, 0.8f}, {1, 5, 0.8f});
    Project().GetFields().Add(MakeField("f", FieldType::General, {10, 10, 0}));
    auto* drawing = new CDrawing;
    drawing->SetKind(DrawingKind::Rectangle);
    Project().GetDrawings().Add(drawing);
    CLum* first = AddLum({4, 4, 3});
    CLum* second = AddLum({8, 4, 3}, 1); // AddLum puts it at the front
    AddObserver("o", {2, 2, 1.2f});
    auto* obstacle = new CObstacle;
    Project().AddObstacle(obstacle);

    Build();
    // The project's list holds second before first. Walked backwards, it yields first at indexes 3
    // (arrow) and 4 (luminaire), then second at 5 and 6. The later checks address the objects by
    // these fixed indexes, so a change in the expected list has to be carried over to them.
    EXPECT_EQ(Types(m_objects),
              (std::vector<int>{kDrawGrid, kDrawField, kDrawDrawing, kDrawAimArrow, kDrawLum,
                                kDrawAimArrow, kDrawLum, kDrawObs, kDrawObstacle, kDrawRoom,
                                kDrawScreenAxes}));
    EXPECT_EQ(LumOfObject(m_objects[4]), first);
    EXPECT_EQ(LumOfObject(m_objects[6]), second);
    EXPECT_EQ(LumOfObject(m_objects[3]), first) << "the arrow comes before its luminaire";
    EXPECT_EQ(m_objects[4]->GetOwnColor(), LumTypeColor(0));
    EXPECT_EQ(m_objects[6]->GetOwnColor(), LumTypeColor(1));
    EXPECT_EQ(m_objects[0]->GetOwnColor(), RGB(0, 255, 0));
    EXPECT_EQ(m_objects[7]->GetOwnColor(), RGB(128, 0, 128));
    // The drawing and the aiming arrow are left out when the view is fitted, so neither a large
    // drawing nor a distant aim point influences the scale.
    EXPECT_FALSE(m_objects[2]->IsIncludedInFit());
    EXPECT_FALSE(m_objects[3]->IsIncludedInFit());
    EXPECT_TRUE(m_objects[4]->IsIncludedInFit());
    // The 3-D view's scene, for looking at.
    Build(kSceneProject, nullptr, 1);
    ProjectScene picture(kView3D, kProjPerspective, 600, 450);
    // Fitting sets up the projection that DrawObjectList then uses, so it has to come first.
    picture.proj.FitToScene(&picture.dc, m_objects, 0, {}, {});
    picture.proj.DrawObjectList(&picture.dc, m_objects);
    picture.dc.SavePng(OutputPath("scene_project_3d.png").c_str());
    Build();

    // A report gets the report rulers; the 3-D settings drop the rulers.
    Build(kSceneProject, nullptr, 0, 1);
    EXPECT_EQ(m_objects.back()->GetType(), kDrawRepAxes);
    Build(kSceneProject, nullptr, 1);
    // The scene was built with the default 2-D switches still on. With the 3-D flag the
    // orientation symbol takes the last place, where the rulers stood before.
    EXPECT_EQ(m_objects.back()->GetType(), kDrawOrientation);
    // With both the rulers and the symbol switched off, nothing follows the room any more.
    Project().GetProjOpt().view2D.orientationSymbol = 0;
    Project().GetProjOpt().view2D.axes = 0;
    Build();
    EXPECT_EQ(m_objects.back()->GetType(), kDrawRoom);
}

// A wall (a polygonal block of two points) across a lit room, aslant:
// drawn in every view where it stands, and in the iso figures of the floor
// with its shadow behind it. The pictures are there to be looked at, too.
TEST_F(SceneBuilderTest, AWallIsDrawnInEveryViewAndItsShadowLiesBehindItInTheIsoFigure) {
    SetRoom(8.0f, 6.0f, 3.0f);
    // A light source of equal intensity in all directions makes light and shadow depend on the
    // geometry alone, so the expected dark points can be worked out by hand.
    CLumType* iso = TypeOf(IsotropicDataSet(1000.0f)).release();
    iso->SetName("Iso");
    Project().AddLumType(iso);
    Project().AddLum(new CLum(CVector3D(2, 3, 2.8f), iso), 0, 1.0f);
    // From (4, 1.5) to (5.2, 4.5), 1.5 m high.
    auto* wall = new CObstacle;
    wall->SetName("Screen");
    wall->SetKind(ObstacleKind::PolygonBlock);
    CPointList ends;
    // The outline is relative to the placement set below: (4, 1.5) plus (1.2, 3) gives the far end
    // at (5.2, 4.5).
    ends.GetPoints().Add(CVector3D(0, 0, 0));
    ends.GetPoints().Add(CVector3D(1.2f, 3, 0));
    wall->SetOutline(ends);
    wall->SetHeight(1.5f);
    wall->GetPlacement().SetPosition(CVector3D(4, 1.5f, 0), 1);
    Project().AddObstacle(wall);
    CGrid* floor = AddGrid("Floor", {0, 0, 0}, {8, 0, 0}, {0, 6, 0});
    // 41 points over 8 m and 31 points over 6 m both leave steps of 0.2 m, which the lookup below
    // divides by. Changing a count or the room size means changing that divisor too.
    floor->SetPointsAB(41);
    floor->SetPointsAC(31);
    CCalc* calc = AddCalc("Floor", floor, CalcKind::IlluminanceOnFace);
    CCalcDef def = calc->GetDefinition();
    // Only the direct part is calculated. Light reflected by the room's surfaces would reach the
    // shadow, and the checks for exactly 0 would fail.
    def.SetResultType(static_cast<int16_t>(ResultType::Direct));
    calc->SetDefinition(def);
    uint32_t code = 0;
    // The values are read directly below, so a failed calculation has to end the test here. The
    // code is printed to tell the reason.
    ASSERT_EQ(calc->Calculate(0, 1, 1.0f, Project().GetObstacles(), {}, {}, code), 1) << code;

    // Behind the wall, seen from the luminaire at x = 2, the floor along
    // y = 3 is dark as far as x = 7.6; beside the wall's ends and before
    // it, lit.
    const auto value = [&](float x, float y) {
        // Rows run along y and columns along x: value(5, 3) reads row 15, column 25. Rounding is
        // needed because 0.2 has no exact binary form and a quotient may fall just under the whole
        // number. Pass multiples of 0.2 m, or the nearest grid point is read instead.
        return calc->GetValues()[RoundToInt(y / 0.2f)][RoundToInt(x / 0.2f)];
    };
    // At y = 3 the wall stands at x = 4.6. The ray from (2, 2.8 m high) over its 1.5 m top drops
    // 1.3 m in 2.6 m, so it needs 5.6 m to reach the floor, at x = 7.6. Hence 7.4 is dark and 7.8
    // is lit.
    EXPECT_EQ(value(5, 3), 0.0f);
    EXPECT_EQ(value(6, 3.2f), 0.0f);
    EXPECT_EQ(value(7.4f, 3), 0.0f);
    EXPECT_GT(value(7.8f, 3), 0.0f);
    // This ray passes x = 4 at about y = 1.27, just beyond the wall's end at y = 1.5.
    EXPECT_GT(value(5, 0.4f), 0.0f);
    EXPECT_GT(value(3, 3), 0.0f);
    // At the wall's foot, on its face towards the luminaire: lit.
    EXPECT_GT(value(4.6f, 3), 0.0f);
    // Both points lie exactly on the wall's base line: (4.6, 3) is half way along it, and (4.2, 2)
    // is a sixth of the way, 0.2 m and 0.5 m from the first end.
    EXPECT_GT(value(4.2f, 2), 0.0f);

    // World coordinates of the two ends, on the floor and 1.5 m above it. In the top view the
    // upper and lower corners fall on the same pixels, which does not disturb the check.
    const CVector3D corners[] = {
        {4, 1.5f, 0}, {5.2f, 4.5f, 0}, {4, 1.5f, 1.5f}, {5.2f, 4.5f, 1.5f}};
    // Each row gives the picture's file name, the scene to build, the direction of view and the
    // kind of projection.
    const struct {
        const char* file;
        int scene;
        int view;
        int kind;
    } pictures[] = {{"wall_view_top.png", kSceneProject, kViewTop, kProjParallel},
                    {"wall_view_front.png", kSceneProject, kViewFront, kProjParallel},
                    {"wall_view_left.png", kSceneProject, kViewLeft, kProjParallel},
                    {"wall_view_3d.png", kSceneProject, kView3D, kProjPerspective},
                    {"wall_iso_lines.png", kSceneIsoLines, kViewTop, kProjParallel},
                    {"wall_filled_iso.png", kSceneFilledIso, kViewTop, kProjParallel}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        // The iso scenes need the calculation, since without one they come out empty. The project
        // scene is built without it, so that the switches for all objects apply.
        Build(p.scene, p.scene == kSceneProject ? nullptr : calc, p.view == kView3D ? 1 : 0);
        ProjectScene picture(p.view, p.kind, 480, 360);
        // The wall alone is drawn first, so the recorded end points can only come from its own
        // lines. The ends of room or grid lines could otherwise match a corner by chance.
        picture.Fit(m_objects);
        // The wall's four corners are ends of the lines its object draws.
        for (CDrawObj* obj : m_objects)
            if (obj->GetType() == kDrawObstacle)
                obj->Draw(&picture.dc, &picture.proj);
        const std::vector<CPoint> drawn = picture.dc.EndPoints();
        // An empty list means that the scene has no obstacle object or that it drew no lines.
        // Stopping here gives a clearer failure than four missing corners.
        ASSERT_FALSE(drawn.empty());
        for (const CVector3D& corner : corners) {
            const CPoint at = picture.Project(corner);
            // One pixel of tolerance in x and y allows for different rounding on the two ways from
            // world to screen.
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                    [&](const CPoint& e) {
                                        return std::abs(e.x - at.x) <= 1 &&
                                               std::abs(e.y - at.y) <= 1;
                                    }))
                << corner.x << ", " << corner.y << ", " << corner.z;
        }
        // Only now is the whole scene drawn over the wall, on the same DC, for the picture that is
        // compared with the reference.
        picture.proj.DrawObjectList(&picture.dc, m_objects);
        const std::string path = OutputPath(p.file);
        ASSERT_TRUE(picture.dc.SavePng(path.c_str()));
        EXPECT_MATCHES_REFERENCE(path);
    }
}

// One row of the switch table. The pointer to member lets a single loop clear any switch without
// knowing its name.
struct SwitchCase {
    const char* name;
    // Applied as settings.*member. The settings are made anew for every row, so a cleared switch
    // does not reach the next one.
    int16_t CCalcPresSettings::*member;
    // The type of draw object that the switch is expected to remove.
    int type;
    // Tells whether the scene is built for a calculation, which splits grids, fields and observers
    // into its own and the others.
    bool withCalc;
};

// The project holds two grids, two fields and two observers. One of each belongs to the
// calculation, the other does not, so the "own" and "other" switches can be told apart by
// counting.
TEST_F(SceneBuilderTest, EachSwitchTurnsItsObjectsOnAndOff) {
    CGrid* own = AddGrid("own", {1, 1, 0.8f}, {5, 1, 0.8f}, {1, 5, 0.8f});
    AddGrid("other", {6, 1, 0.8f}, {9, 1, 0.8f}, {6, 5, 0.8f});
    CField* ownField = MakeField("own", FieldType::General, {3, 3, 0});
    Project().GetFields().Add(ownField);
    // The calculation gets its own field through its grid, while its own observer is passed to
    // AddCalc directly.
    own->SetField(ownField);
    Project().GetFields().Add(MakeField("other", FieldType::General, {12, 12, 0}));
    auto* drawing = new CDrawing;
    drawing->SetKind(DrawingKind::Rectangle);
    Project().GetDrawings().Add(drawing);
    AddLum({4, 4, 3});
    CObserver* observer = AddObserver("own", {2, 2, 1.2f});
    AddObserver("other", {8, 8, 1.2f});
    Project().AddObstacle(new CObstacle);
    CCalc* calc = AddCalc("c", own, CalcKind::Illuminance, observer);

    using S = CCalcPresSettings;
    // Some switches appear twice. Without a calculation ownGrid, ownField and ownObserver govern
    // all objects of their kind. With one, they govern only the calculation's own object, and the
    // "other" switches take the rest.
    const SwitchCase cases[] = {
        {"room", &S::room, kDrawRoom, false},
        {"grids", &S::ownGrid, kDrawGrid, false},
        {"own grid", &S::ownGrid, kDrawGrid, true},
        {"other grids", &S::otherGrids, kDrawGrid, true},
        {"drawings", &S::drawings, kDrawDrawing, false},
        {"luminaires", &S::luminaires, kDrawLum, false},
        {"aiming arrows", &S::aimingArrows, kDrawAimArrow, false},
        {"obstacles", &S::obstacles, kDrawObstacle, false},
        {"observers", &S::ownObserver, kDrawObs, false},
        {"own observer", &S::ownObserver, kDrawObs, true},
        {"other observers", &S::otherObservers, kDrawObs, true},
        {"fields", &S::ownField, kDrawField, false},
        {"own field", &S::ownField, kDrawField, true},
        {"other fields", &S::otherFields, kDrawField, true},
        {"rulers", &S::axes, kDrawScreenAxes, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCalcPresSettings settings;
        CDrawObjArray on, off;
        // The first scene uses the untouched defaults, so the test also depends on every listed
        // switch being on by default.
        Builder().BuildProjectScene(settings, c.withCalc ? calc : nullptr, 0, on, &Co());
        settings.*c.member = 0;
        Builder().BuildProjectScene(settings, c.withCalc ? calc : nullptr, 0, off, &Co());
        // With a calculation, one switch removes one of two objects, so one is left. Without one,
        // the switch removes all objects of its type and none are left.
        const int expectedOff = c.withCalc ? 1 : 0;
        EXPECT_EQ(CountOf(on, c.type), c.withCalc ? 2 : CountOf(on, c.type));
        EXPECT_GT(CountOf(on, c.type), 0);
        EXPECT_EQ(CountOf(off, c.type), expectedOff);
        // These arrays are local, so TearDown does not reach their objects and they have to be
        // deleted in every round.
        DeleteDrawObjects(on);
        DeleteDrawObjects(off);
    }
    // Without rulers the orientation arrow shows by its own switch.
    CCalcPresSettings settings;
    // The orientation symbol shows only while the rulers are off, so its own switch cannot be
    // tested with them on.
    settings.axes = 0;
    CDrawObjArray with, without;
    Builder().BuildProjectScene(settings, nullptr, 0, with, &Co());
    settings.orientationSymbol = 0;
    Builder().BuildProjectScene(settings, nullptr, 0, without, &Co());
    EXPECT_EQ(CountOf(with, kDrawOrientation), 1);
    EXPECT_EQ(CountOf(without, kDrawOrientation), 0);
    DeleteDrawObjects(with);
    DeleteDrawObjects(without);
}

// The switches that change how an object draws, not whether it is there:
// each changes the picture of a fixed view.
TEST_F(SceneBuilderTest, WorkingPlaneOrientationAndLetterSwitchesChangeThePicture) {
    AddLum({10, 10, 3});
    // Builds, fits and draws a complete scene with one switch set to the given value and returns
    // its pixels. Everything else is the same in both calls, so a difference between two results
    // can only come from that switch.
    const auto picture = [&](int16_t CCalcPresSettings::*member, int16_t value, int view) {
        CCalcPresSettings settings;
        settings.axes = settings.orientationSymbol = 0;
        settings.*member = value;
        CDrawObjArray objects;
        Builder().BuildProjectScene(settings, nullptr, 0, objects, &Co());
        ProjectScene s(view, kProjParallel, 300, 300);
        // Both calls hand over the same corners, which keeps the view fixed. A shift or a change
        // of scale would make the pictures differ even if the switch did nothing.
        s.proj.FitToScene(&s.dc, objects, 1, {-1, -1, 0}, {21, 21, 4});
        s.proj.DrawObjectList(&s.dc, objects);
        DeleteDrawObjects(objects);
        return Pixels(s.dc, 300, 300);
    };
    using S = CCalcPresSettings;
    // The working plane is compared in the 3-D view, the details and letters of the luminaire in
    // the top view.
    EXPECT_NE(picture(&S::workingPlane, 1, kView3D), picture(&S::workingPlane, 0, kView3D));
    EXPECT_NE(picture(&S::luminaireDetail, 1, kViewTop), picture(&S::luminaireDetail, 0, kViewTop));
    EXPECT_NE(picture(&S::luminaireCodes, 1, kViewTop), picture(&S::luminaireCodes, 0, kViewTop));
}

TEST_F(SceneBuilderTest, ShownSwitchingModeLimitsTheLuminairesAndOwnGridOnlyFits) {
    // The new mode comes after the one already in the project, which gives it index 1. AddLum puts
    // both luminaires into mode 0.
    auto* mode = new CSwiMod(Project().GetRoom(), "night", 1000.0f, 0);
    Project().GetSwiMods().Add(mode);
    CLum* both = AddLum({4, 4, 3});
    // Only this luminaire is also in the night mode. The other one has to vanish as soon as that
    // mode limits the scene.
    Project().AddLumToSwiMod(1, both, 1.0f);
    CLum* dayOnly = AddLum({8, 4, 3});
    CGrid* own = AddGrid("own", {1, 1, 0.8f}, {5, 1, 0.8f}, {1, 5, 0.8f});
    AddGrid("other", {6, 1, 0.8f}, {9, 1, 0.8f}, {6, 5, 0.8f});

    Project().GetProjOpt().shownSwiMod = mode;
    Build();
    EXPECT_NE(LumObject(both), nullptr);
    EXPECT_EQ(LumObject(dayOnly), nullptr);
    // A null pointer lifts the limit, and the luminaires of all modes show again.
    Project().GetProjOpt().shownSwiMod = nullptr;
    Build();
    EXPECT_NE(LumObject(dayOnly), nullptr);

    // The limit now has to come from the calculation's own switching mode, because shownSwiMod was
    // reset to null above.
    CCalcDef def(own, mode);
    def.SetName("night");
    auto* calc = new CCalc(def);
    Project().GetCalcs().Add(calc);
    Build(kSceneIsoLines, calc);
    EXPECT_EQ(LumObject(dayOnly), nullptr);
    ASSERT_EQ(CountOf(m_objects, kDrawGrid), 2);
    for (const CDrawObj* obj : m_objects)
        if (obj->GetType() == kDrawGrid) {
            const auto* g = static_cast<const CDrawGridObj*>(obj);
            // Both grids are in the scene, but the calculation's own one has its points turned
            // off: it counts for fitting, while the iso lines take the place of its points.
            EXPECT_EQ(g->GetPointsFlag(), g->GetGrid() == own ? 0 : 1);
        }
    // The graphical table draws the own grid with its points, and only first.
    Build(kSceneGraphicalTable, calc);
    ASSERT_EQ(CountOf(m_objects, kDrawGrid), 2);
    // Both grids have to lead the list here, because the table at the end is drawn over them.
    for (int i : {0, 1}) {
        ASSERT_EQ(m_objects[i]->GetType(), kDrawGrid);
        EXPECT_EQ(static_cast<const CDrawGridObj*>(m_objects[i])->GetPointsFlag(), 1);
    }
    EXPECT_EQ(m_objects.back()->GetType(), kDrawGraphicalTable);
}

// Builds each kind of result scene and checks the place of its main object. First in the list
// means under everything else, last means on top.
TEST_F(SceneBuilderTest, ResultScenesByKind) {
    CGrid* grid = AddGrid("g", {1, 1, 0.8f}, {5, 1, 0.8f}, {1, 5, 0.8f});
    CField* field = MakeField("f", FieldType::General, {3, 3, 0});
    Project().GetFields().Add(field);
    grid->SetField(field);
    AddLum({4, 4, 3});
    CCalc* calc = AddCalc("c", grid, CalcKind::Illuminance);

    Build(kSceneIsoLines, calc);
    EXPECT_EQ(m_objects.back()->GetType(), kDrawIso);
    EXPECT_EQ(CountOf(m_objects, kDrawIso), 1);

    // The colour legend box decides, with relative and absolute levels alike.
    for (const int16_t mode : {int16_t{0}, static_cast<int16_t>(IsoMode::Absolute)}) {
        // The mode and the legend are set before the scene is built, since the builder decides
        // then whether to add the legend. Going through 0 and 1 in both modes shows that the
        // legend does not depend on the mode.
        calc->GetPresOpt().SetIsoMode(mode);
        calc->GetPresOpt().SetColorLegend(0);
        Build(kSceneFilledIso, calc);
        EXPECT_EQ(m_objects.front()->GetType(), kDrawIso) << "filled areas lie under everything";
        EXPECT_EQ(CountOf(m_objects, kDrawColorLegend), 0) << "iso mode " << mode;
        calc->GetPresOpt().SetColorLegend(1);
        Build(kSceneFilledIso, calc);
        EXPECT_EQ(m_objects.back()->GetType(), kDrawColorLegend) << "iso mode " << mode;
        EXPECT_EQ(CountOf(m_objects, kDrawColorLegend), 1) << "iso mode " << mode;
    }

    Build(kSceneMountain, calc);
    // The project also has a luminaire and a room, yet neither appears: this scene holds only the
    // result surface with the calculation's grid, axes and field.
    EXPECT_EQ(Types(m_objects),
              (std::vector<int>{kDrawGrid, kDrawMountain, kDrawAxes, kDrawField}));
    // This is a copy. The cleared switches reach the calculation only through SetSettings below.
    CCalcPresSettings s = calc->GetPresOpt().GetSettings();
    s.axes = s.ownField = s.ownGrid = 0;
    calc->GetPresOpt().SetSettings(s);
    Build(kSceneMountain, calc);
    EXPECT_EQ(Types(m_objects), (std::vector<int>{kDrawMountain}));

    // The textual table, unknown kinds and result kinds without a
    // calculation leave the array empty.
    for (auto [kind, withCalc] : {std::pair{kSceneTextualTable, true},
                                  {7, true},
                                  {0, true},
                                  {kSceneIsoLines, false},
                                  {kSceneFilledIso, false},
                                  {kSceneGraphicalTable, false},
                                  {kSceneMountain, false}}) {
        // Each round starts from a filled scene. An empty array afterwards then shows that the
        // build removed the old objects, and not merely that it added none.
        Build(kSceneProject);
        ASSERT_FALSE(m_objects.empty());
        Build(kind, withCalc ? calc : nullptr);
        EXPECT_TRUE(m_objects.empty()) << kind;
    }
}

TEST_F(SceneBuilderTest, MountainViewLooksObliquelyDownAlongTheGridDiagonal) {
    CGrid* grid = AddGrid("g", {2, 3, 0.8f}, {10, 3, 0.8f}, {2, 7, 0.8f});
    CCalc* calc = AddCalc("c", grid, CalcKind::Illuminance);
    // Run before the result frame is read, as the view transform is compared with that frame.
    calc->PrepareResults();
    const CPlacement frame = calc->GetResultFrame();
    CPlacement p;
    // For iso lines the view simply takes over the position and spin of the result frame, so the
    // grid lies straight on the screen.
    CSceneBuilder::GetResultViewTransform(p, kSceneIsoLines, *calc);
    EXPECT_EQ(p.GetPosition(), frame.GetPosition());
    EXPECT_NEAR(p.GetSpin(), frame.GetSpin(), 1e-9);

    CSceneBuilder::GetResultViewTransform(p, kSceneMountain, *calc);
    // Takes the direction (1, 1, 0) from the result frame into the world and from there into the
    // view. Its length is about 1.41, so with y near 0 the x value should come close to that. A
    // view turned the wrong way round would give a negative x.
    const CVector3D diagonal = p.VectorToLocal(frame.VectorToWorld(CVector3D(1, 1, 0)));
    EXPECT_GT(diagonal.x, 1.0f);
    EXPECT_NEAR(diagonal.y, 0.0f, 1e-4f) << "the diagonal runs along the screen's x axis";
    // The view looks along its local negative z axis. In world terms a z of -1 would be straight
    // down and 0 would be level, so the two limits demand a slanting view between them.
    const CVector3D look = p.VectorToWorld(CVector3D(0, 0, -1));
    EXPECT_LT(look.z, -0.1f) << "seen from above";
    EXPECT_GT(look.z, -0.99f) << "and obliquely";
}

// Goes through the three sizing values on one calculation, changing only that setting in between.
TEST_F(SceneBuilderTest, BoundsAndScaleFactorBySizingMode) {
    CGrid* grid = AddGrid("g", {2, 3, 0.8f}, {10, 3, 0.8f}, {2, 7, 0.8f});
    CCalc* calc = AddCalc("c", grid, CalcKind::Illuminance);
    calc->PrepareResults();
    CCalcPresSettings s;
    s.sizing = 2;
    s.lowerLeft = {1, 2, 0};
    s.upperRight = {5, 6, 0};
    s.scaleFactor = 3.0f;
    calc->GetPresOpt().SetSettings(s);
    // The value -7 occurs in no expected corner, so it shows whether GetSceneBounds wrote to its
    // arguments.
    CVector3D a(-7, -7, -7), b(-7, -7, -7);
    Builder().GetSceneBounds(a, b, calc, 0);
    EXPECT_EQ(a, CVector3D(1, 2, 0));
    EXPECT_EQ(b, CVector3D(5, 6, 0));
    // With sizing 2 the given corners decide the size, and the stored factor of 3 is ignored.
    EXPECT_FLOAT_EQ(Builder().GetScaleFactor(calc, 0), 1.0f);
    s.sizing = 1;
    calc->GetPresOpt().SetSettings(s);
    Builder().GetSceneBounds(a, b, calc, 0);
    // With sizing 1 the corners come from the calculation itself, and now the stored factor
    // counts.
    EXPECT_EQ(a, calc->GetCornerA());
    EXPECT_EQ(b, calc->GetCornerD());
    EXPECT_FLOAT_EQ(Builder().GetScaleFactor(calc, 0), 3.0f);
    s.sizing = 0;
    calc->GetPresOpt().SetSettings(s);
    // The previous call has overwritten both corners, so they are set back to -7. With sizing 0
    // the function has to leave them alone.
    a = b = CVector3D(-7, -7, -7);
    Builder().GetSceneBounds(a, b, calc, 0);
    EXPECT_EQ(a, CVector3D(-7, -7, -7));
}

// --- selection ---

class SceneInteraction : public SceneBuilderTest {
protected:
    // Builds the scene and draws it on a new 400 by 400 image. Run it before Click, Drag or
    // Differing, as these use m_scene without a check. A second call drops the old draw objects
    // together with their selection.
    void BuildAndDraw(int view = kViewTop) {
        View2D().axes = View2D().orientationSymbol = 0;
        Build();
        m_scene = std::make_unique<ProjectScene>(view, kProjParallel, 400, 400);
        // The corners are the same for every test, but they do not limit where objects may stand:
        // some tests place luminaires well outside them.
        m_scene->proj.FitToScene(&m_scene->dc, m_objects, 1, {2, 2, 0}, {16, 16, 4});
        m_scene->proj.DrawObjectList(&m_scene->dc, m_objects);
    }
    // Returns 1 if a handle was hit and a drag should start, otherwise 0, even when the click
    // selected something. Check the selection on the draw objects, not by this value. A plain
    // click passes 0 for extend, while 1 toggles the object in the selection.
    int Click(CDrawObj* hit, int extend = 0) {
        return Builder().ClickSelect(&m_scene->dc, extend, hit, m_objects, m_copies, 0,
                                     &m_scene->proj);
    }
    // Performs a single mouse move on one handle of the owner. The result is 1 if the objects
    // moved, 0 if the move was refused, and -1 if the owner has no such handle, for instance
    // because it is not selected. Nothing is committed, so positions stay unrounded until
    // CommitMove.
    int Drag(CDrawObj* owner, int dx, int dy, int index = 0) {
        // The copies have to be taken before the move, as they are what RestoreDragCopies returns
        // to when the user cancels.
        Builder().BeginDrag(m_objects, m_copies);
        CDrawHandleObj* handle = owner->GetHandles();
        for (int i = 0; i < index && handle; ++i)
            handle = handle->GetNext();
        if (!handle)
            return -1;
        // The mouse is placed at the handle plus the offset, so the absolute position and the dx,
        // dy passed below agree with each other.
        const CPoint at = handle->GetPosition();
        return Builder().DragMove(&m_scene->dc, handle, m_objects, index, at.x + dx, at.y + dy, dx,
                                  dy, &m_scene->proj);
    }
    // Counts the pixels that changed since start was taken. The start picture must be 400 by 400
    // too, since the two are compared index by index.
    int Differing(const std::vector<COLORREF>& start) const {
        const std::vector<COLORREF> now = Pixels(m_scene->dc, 400, 400);
        int n = 0;
        for (size_t i = 0; i < now.size(); ++i)
            n += now[i] != start[i];
        return n;
    }
    void Save(const std::string& name) { m_scene->dc.SavePng(OutputPath(name).c_str()); }
    // Empty until BuildAndDraw. It keeps the projection and the image, so that marks can be drawn
    // and erased on the same picture.
    std::unique_ptr<ProjectScene> m_scene;
};

TEST_F(SceneInteraction, FirstClickSelectsTheLuminaireSecondTheArrangement) {
    CArr* arr = AddBlock({4, 4, 3});
    CLum* single = AddLum({14, 14, 3});
    // Erased handles leave white dots: nothing else may be drawn where they
    // are (the orientation marks, letters and the top view's arrows are).
    View2D().luminaireDetail = View2D().luminaireCodes = 0;
    View2D().aimingArrows = 0;
    BuildAndDraw();
    // Taken before anything is selected. Both later checks for 0 differing pixels refer to this
    // picture.
    const std::vector<COLORREF> start = Pixels(m_scene->dc, 400, 400);
    Save("scene_before_selection.png");
    const std::vector<CLum*> members = MembersOf(arr);
    ASSERT_EQ(members.size(), 4u);

    // The 0 only says that no drag starts. The luminaire is selected all the same, as the next
    // check shows.
    EXPECT_EQ(Click(LumObject(members[0])), 0);
    EXPECT_TRUE(LumObject(members[0])->GetSelected());
    EXPECT_FALSE(LumObject(members[1])->GetSelected());
    ASSERT_NE(Group(), nullptr) << "the group marks show";
    EXPECT_FALSE(Group()->GetSelected());
    // Every member's object is linked to the group mark, including those that are not selected
    // themselves.
    EXPECT_EQ(LumObject(members[3])->GetArrGroup(), Group());
    Save("scene_one_of_block_selected.png");
    EXPECT_GT(Differing(start), 0);

    EXPECT_EQ(Click(LumObject(members[0])), 0);
    // The group's own selected state is what distinguishes a whole arrangement from one that
    // merely has a selected member. Dragging, deleting and freeing all depend on it.
    EXPECT_TRUE(Group()->GetSelected()) << "the second plain click takes the arrangement";
    for (CLum* m : members)
        EXPECT_TRUE(LumObject(m)->GetSelected());
    Save("scene_block_selected.png");

    // The extend flag toggles one more luminaire in and out.
    Click(LumObject(single), 1);
    EXPECT_TRUE(LumObject(single)->GetSelected());
    // Adding a single luminaire leaves the arrangement selected as a whole, so both can be moved
    // or deleted together.
    EXPECT_TRUE(Group()->GetSelected());
    Click(LumObject(single), 1);
    EXPECT_FALSE(LumObject(single)->GetSelected());

    // A handle starts a drag and selects nothing.
    EXPECT_EQ(Click(LumObject(members[0])->GetHandles()), 1);
    EXPECT_TRUE(Group()->GetSelected());

    // Needs the DC and the projection because it also wipes the marks and handles from the image,
    // not just from the objects.
    Builder().DeselectAll(&m_scene->dc, m_objects, m_copies, &m_scene->proj);
    EXPECT_EQ(Group(), nullptr);
    for (const CDrawObj* obj : m_objects) {
        EXPECT_FALSE(obj->GetSelected());
        EXPECT_EQ(obj->GetArrGroup(), nullptr);
        EXPECT_EQ(obj->GetHandles(), nullptr);
    }
    Save("scene_after_deselect.png");
    EXPECT_EQ(Differing(start), 0) << "marks and handles are gone";

    // Unselecting the last selected member removes the group.
    Click(LumObject(members[1]));
    ASSERT_NE(Group(), nullptr);
    // An extending click on the only selected member takes it out again, and the group mark has no
    // reason to remain.
    Click(LumObject(members[1]), 1);
    EXPECT_EQ(Group(), nullptr);
    EXPECT_EQ(Differing(start), 0);
}

TEST_F(SceneInteraction, NothingIsSelectedWithoutObjectEditing) {
    CLum* lum = AddLum({4, 4, 3});
    BuildAndDraw();
    // The flag is cleared after the scene has been built, so the click and the menu have to look
    // at it themselves.
    ChangeFlags([&](EditionFlags& f) { f.ViewObjectEditing = 0; });
    EXPECT_EQ(Click(LumObject(lum)), 0);
    EXPECT_FALSE(LumObject(lum)->GetSelected());
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_FALSE(Builder().BuildContextMenu(LumObject(lum), m_objects, menu));
}

// --- dragging ---

TEST_F(SceneInteraction, ALuminaireOfABlockMovesOnlyWithItsArrangement) {
    CArr* arr = AddBlock({4, 4, 3});
    BuildAndDraw();
    const std::vector<CLum*> members = MembersOf(arr);
    // Kept as the starting point for both drags. The first must not change it, the second is
    // measured against it.
    const CVector3D before = members[0]->GetPosition(0);
    Click(LumObject(members[0]));
    EXPECT_EQ(Drag(LumObject(members[0]), 40, 0), 0);
    EXPECT_EQ(members[0]->GetPosition(0), before);

    Click(LumObject(members[0])); // the whole arrangement
    const CVector3D frameBefore = arr->GetPlacement().GetPosition();
    const CVector3D otherBefore = members[2]->GetPosition(0);
    // The same drag as before, now with the whole arrangement selected, is accepted.
    EXPECT_EQ(Drag(LumObject(members[0]), 40, 0), 1);
    const CVector3D s = members[0]->GetPosition(0) - before;
    EXPECT_GT(s.x, 0.5f);
    EXPECT_NEAR(s.y, 0.0f, 1e-4f);
    EXPECT_NEAR((members[2]->GetPosition(0) - otherBefore).x, s.x, 1e-4f);
    // The arrangement's placement has to shift by the same amount as its luminaires, otherwise the
    // two would no longer describe the same block.
    EXPECT_NEAR((arr->GetPlacement().GetPosition() - frameBefore).x, s.x, 1e-4f);
    Save("scene_block_dragged.png");
}

// A single luminaire that would leave the room is enough to refuse the move for the whole
// selection. DragMove is not given m_copies, so it has to put everything back without them.
TEST_F(SceneInteraction, ADragOutOfTheRoomSnapsEverythingBack) {
    CArr* arr = AddBlock({4, 4, 3});
    CLum* single = AddLum({17, 10, 3});
    BuildAndDraw();
    const std::vector<CLum*> members = MembersOf(arr);
    Click(LumObject(members[0]));
    Click(LumObject(members[0]));
    Click(LumObject(single), 1);
    std::vector<CVector3D> before;
    for (CLum* m : members)
        before.push_back(m->GetPosition(0));
    const CVector3D singleBefore = single->GetPosition(0);
    const CVector3D frameBefore = arr->GetPlacement().GetPosition();
    // The block's luminaire stays inside; the single one would leave.
    EXPECT_EQ(Drag(LumObject(members[0]), 200, 0), 0);
    // Compared for exact equality: the old positions have to come back as they were, without a
    // trace of adding and subtracting the shift.
    for (size_t i = 0; i < members.size(); ++i)
        EXPECT_EQ(members[i]->GetPosition(0), before[i]);
    EXPECT_EQ(single->GetPosition(0), singleBefore);
    // The placement belongs to what is restored. If it kept the shift, it would no longer fit its
    // luminaires.
    EXPECT_EQ(arr->GetPlacement().GetPosition(), frameBefore);
}

TEST_F(SceneInteraction, WithoutARoomTheLimitIsAThousandMetres) {
    // A default-constructed room counts as no room, which the assertion below confirms before the
    // test relies on it.
    CRoom none;
    Project().ChangeRoom(none);
    ASSERT_FALSE(Project().HasRoom());
    CLum* lum = AddLum({990, 0, 3});
    BuildAndDraw();
    Click(LumObject(lum));
    // Just over 20 m to the right at the view's scale: past 1000 m.
    const CVector3D onePixel = m_scene->proj.UnprojectAtDepth(lum->GetPosition(0), CPoint(1, 0));
    // The difference in x is the width of a pixel in metres. With 0.05 m, for example, 20 / 0.05 +
    // 1 gives 401 pixels or 20.05 m. The cast cuts off any fraction, and the added pixel ensures
    // that the luminaire passes 1000 m from its start at 990.
    const int dx = static_cast<int>(20.0f / (onePixel.x - lum->GetPosition(0).x)) + 1;
    EXPECT_EQ(Drag(LumObject(lum), dx, 0), 0);
    EXPECT_EQ(lum->GetPosition(0), CVector3D(990, 0, 3));
    // The same distance to the left ends near 970 m, inside the limit. It also shows that the
    // refused drag has not left the luminaire stuck.
    EXPECT_EQ(Drag(LumObject(lum), -dx, 0), 1);
    EXPECT_LT(lum->GetPosition(0).x, 980.0f);
}

TEST_F(SceneInteraction, CommitPutsPositionsOnCentimetresAndRefitsRoomGrids) {
    CLum* lum = AddLum({10, 10, 3});
    CGrid* plane = AddGrid("wp", {0, 0, 0.8f}, {20, 0, 0.8f}, {0, 20, 0.8f});
    // The coupling makes the grid follow the room's rules, so its number of points is set by
    // UpdateRoomGrids and not by this test.
    plane->SetCoupling(GridCoupling::WorkingPlane);
    Project().GetProjOpt().gridStandard = 1; // follows the lowest luminaire
    // Brings the grid to the state that fits a luminaire at 3 m. Without this call the count below
    // would not be a fair starting value.
    Co().UpdateRoomGrids();
    const int16_t countBefore = plane->GetPointsAB();
    BuildAndDraw(kViewFront);
    Click(LumObject(lum));
    // In the front view a downward mouse move lowers the luminaire. The offsets are uneven, so the
    // new position is unlikely to lie on whole centimetres already.
    ASSERT_EQ(Drag(LumObject(lum), 7, 37), 1);
    const CVector3D moved = lum->GetPosition(0);
    EXPECT_LT(moved.z, 2.5f);
    // The question comes before the commit, because a refusal must still be able to restore the
    // old positions. Without results it returns 1 at once.
    EXPECT_EQ(Builder().ConfirmMoveIfResults(LumObject(lum)->GetHandles(), m_objects), 1);
    Builder().CommitMove(&Co(), LumObject(lum)->GetHandles(), m_objects);
    const CVector3D p = lum->GetPosition(0);
    for (float v : {p.x, p.y, p.z})
        EXPECT_NEAR(v * 100.0f, std::round(v * 100.0f), 1e-3f) << v;
    // Rounding to a centimetre shifts a value by at most 0.005 m; the rest of the limit is room
    // for float error.
    EXPECT_NEAR(p.z, moved.z, 0.006f);
    EXPECT_GT(plane->GetPointsAB(), countBefore) << "a lower luminaire asks for a finer grid";
}

TEST_F(SceneInteraction, MovingALuminaireWithResultsAsksAndCancelRestoresIt) {
    CLum* lum = AddLum({10, 10, 3});
    CGrid* grid = AddGrid("g", {1, 1, 0.8f}, {5, 1, 0.8f}, {1, 5, 0.8f});
    CCalc* calc = AddCalc("c", grid, CalcKind::Illuminance);
    BuildAndDraw();
    Click(LumObject(lum));
    ASSERT_EQ(Drag(LumObject(lum), 30, 0), 1);
    // Clears earlier questions, so that the empty list below speaks only for the next call.
    Answerer::Reset();
    EXPECT_EQ(Builder().ConfirmMoveIfResults(LumObject(lum)->GetHandles(), m_objects), 1);
    EXPECT_TRUE(BoxTexts().empty()) << "no results: no question";

    // Makes the calculation count as having results without running it.
    calc->MarkResultsValid();
    // The answer is set before the call that opens the box, since that call returns only once it
    // has been answered.
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(Builder().ConfirmMoveIfResults(LumObject(lum)->GetHandles(), m_objects), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], Message(157));
    // ConfirmMoveIfResults only reports the refusal. The caller has to undo the move, and this
    // also uses up the copies.
    Builder().RestoreDragCopies(m_objects, m_copies);
    EXPECT_EQ(lum->GetPosition(0), CVector3D(10, 10, 3));
    EXPECT_TRUE(m_copies.empty());

    // The luminaire is still selected after the restore, so it has a handle to drag. Drag takes
    // new copies, as the old ones are gone.
    ASSERT_EQ(Drag(LumObject(lum), 30, 0), 1);
    Answerer::Press(IDOK);
    EXPECT_EQ(Builder().ConfirmMoveIfResults(LumObject(lum)->GetHandles(), m_objects), 1);
    Builder().CommitMove(&Co(), LumObject(lum)->GetHandles(), m_objects);
    EXPECT_FALSE(calc->GetResultsValid()) << "the luminaire's results go";
}

// --- aim points ---

std::string StatusPane(CWinApp* app) {
    // The cast gives null both for a missing main window and for one of another class. The text
    // returned then matches no expected value, so the test fails instead of crashing.
    auto* frame = dynamic_cast<COrvaliteMainFrame*>(app->m_pMainWnd);
    return frame ? frame->StatusBar().GetPaneText(0) : std::string("(no frame)");
}

TEST_F(SceneInteraction, AnAimPointFollowsTheMouseInItsPlane) {
    CLum* lum = AddLum({10, 10, 3});
    BuildAndDraw();
    Click(ArrowObject(lum));
    EXPECT_TRUE(LumObject(lum)->GetSelected()) << "the arrow shows the same luminaire";
    ASSERT_NE(ArrowObject(lum)->GetHandles(), nullptr);
    // The pixel of a known point on the floor, so that the result can be checked in metres.
    const CPoint target = m_scene->Project({13, 8, 0});
    CDrawHandleObj* handle = ArrowObject(lum)->GetHandles();
    Builder().BeginDrag(m_objects, m_copies);
    // The offsets are 0, yet the aim point moves: for an aim point the absolute mouse position
    // counts, not the distance dragged.
    EXPECT_EQ(Builder().DragMove(&m_scene->dc, handle, m_objects, 0, target.x, target.y, 0, 0,
                                 &m_scene->proj),
              1);
    const CVector3D aim = lum->GetAimPoint(0);
    // The mouse position is a whole pixel, which covers a few centimetres at this scale, so the
    // aim point cannot be hit more closely.
    EXPECT_NEAR(aim.x, 13.0f, 0.1f);
    EXPECT_NEAR(aim.y, 8.0f, 0.1f);
    EXPECT_NEAR(aim.z, 0.0f, 1e-4f);
    EXPECT_EQ(lum->GetAimMode(0), kAimByAngles) << "aimed by angles before, by angles after";
    char expected[96];
    // The text is made from the aim point actually reached, not from 13 and 8, because the pixel
    // rounding shows in the two decimals.
    std::snprintf(expected, sizeof expected, "X = %8.2f m;  Y = %8.2f m;  Z = %8.2f m",
                  static_cast<double>(aim.x), static_cast<double>(aim.y),
                  static_cast<double>(aim.z));
    EXPECT_EQ(StatusPane(m_app.get()), expected);
    Save("scene_aim_point_dragged.png");
    // During the drag the aim point stays unrounded. Committing puts it on whole centimetres, as
    // it does with positions.
    Builder().CommitMove(&Co(), handle, m_objects);
    const CVector3D rounded = lum->GetAimPoint(0);
    EXPECT_NEAR(rounded.x * 100.0f, std::round(rounded.x * 100.0f), 1e-3f);
}

TEST_F(SceneInteraction, AimPointDragsThatCannotWork) {
    // A luminaire lying in its aiming plane (z = 0).
    CLum* flat = AddLum({4, 4, 0});
    // A luminaire whose axis runs parallel to the plane.
    CLum* sideways = AddLum({10, 10, 3});
    // A tilt of 90 degrees makes the axis horizontal, so it never meets the plane z = 0 and there
    // is no aim point to move.
    sideways->SetAngles(0, kPi / 2, 0, 0);
    // A luminaire outside the room: every range check fails.
    CLum* outside = AddLum({25, 10, 3});
    CLum* down = AddLum({14, 14, 3});
    BuildAndDraw(kViewFront); // the plane z = 0 is seen edge-on
    // Selects the luminaire by its arrow and moves the handle by (25, -10) pixels. The result is
    // -1 if the arrow offers no handle, which keeps that case apart from a refused move.
    const auto drag = [&](CLum* lum) {
        Click(ArrowObject(lum));
        CDrawHandleObj* handle = ArrowObject(lum)->GetHandles();
        if (!handle)
            return -1;
        const CPoint at = handle->GetPosition();
        return Builder().DragMove(&m_scene->dc, handle, m_objects, 0, at.x + 25, at.y - 10, 25, -10,
                                  &m_scene->proj);
    };
    const CVector3D flatAim = flat->GetAimPoint(0);
    EXPECT_EQ(drag(flat), 0);
    EXPECT_EQ(flat->GetAimPoint(0), flatAim);
    // A refused drag must not write coordinates to the status bar.
    EXPECT_EQ(StatusPane(m_app.get()), "");
    const double tilt = sideways->GetTilt90(0);
    // Both 0 and -1 are accepted, because such an arrow may have no handle at all. What matters is
    // that the tilt stays as it was.
    EXPECT_NE(drag(sideways), 1);
    EXPECT_DOUBLE_EQ(sideways->GetTilt90(0), tilt);
    // Rotation and tilt are compared because the luminaire is aimed by angles, so a move that was
    // not undone would show in them.
    const double rot = outside->GetRot(0), tilt0 = outside->GetTilt90(0);
    EXPECT_EQ(drag(outside), 0) << "the range check fails";
    EXPECT_DOUBLE_EQ(outside->GetRot(0), rot);
    EXPECT_DOUBLE_EQ(outside->GetTilt90(0), tilt0);
    // Edge-on, an axis that crosses the plane moves along it.
    EXPECT_EQ(drag(down), 1);
    // The aim point starts below the luminaire at x = 14 and moves with the 25 pixels to the
    // right. The upward part of the mouse move has no effect, as z stays 0.
    EXPECT_GT(down->GetAimPoint(0).x, 14.2f);
    EXPECT_NEAR(down->GetAimPoint(0).z, 0.0f, 1e-4f);
}

// --- context menu and commands ---

struct MenuItem {
    UINT id;
    bool enabled;
    // Lets whole menus be compared as vectors, with the order, the ids and the greyed state all
    // checked at once.
    bool operator==(const MenuItem& o) const { return id == o.id && enabled == o.enabled; }
};

// Used by the test framework to print a menu that differs, for example as "25012 (greyed)" instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const MenuItem& item) {
    return out << item.id << (item.enabled ? "" : " (greyed)");
}

class SceneMenu : public SceneInteraction {
protected:
    // Builds the menu for a hit object and copies its items out, since the menu itself is gone on
    // return. A null hit stands for a click on empty space. Pass shown to learn whether the
    // builder offers a menu at all.
    std::vector<MenuItem> MenuFor(CDrawObj* hit, bool* shown = nullptr) {
        CMenu menu;
        EXPECT_TRUE(menu.CreatePopupMenu());
        const bool built = Builder().BuildContextMenu(hit, m_objects, menu);
        if (shown)
            *shown = built;
        std::vector<MenuItem> items;
        // Items are read by position, so the result keeps the menu's order. Some tests pick items
        // by index and depend on it.
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            items.push_back(
                {menu.GetMenuItemID(i), !(menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED)});
        return items;
    }
};

TEST_F(SceneMenu, ItemsOnALuminaireAnArrangementAndEmptySpace) {
    CArr* arr = AddBlock({4, 4, 3});
    CLum* single = AddLum({14, 14, 3});
    AddObserver("o", {2, 2, 1.2f});
    BuildAndDraw();
    const std::vector<CLum*> members = MembersOf(arr);

    // Nothing is selected yet, so the items that need a selection are greyed and only 25015 can be
    // used.
    EXPECT_EQ(
        MenuFor(nullptr),
        (std::vector<MenuItem>{{25007, false}, {25015, true}, {25008, false}, {25009, false}}));
    Click(LumObject(single));
    EXPECT_EQ(MenuFor(LumObject(single)),
              (std::vector<MenuItem>{{25007, true}, {25015, false}, {25008, true}, {25009, true}}));
    // One luminaire of the block: edited in its arrangement's sheet, not
    // movable on its own.
    Click(LumObject(members[0]));
    EXPECT_EQ(
        MenuFor(LumObject(members[0])),
        (std::vector<MenuItem>{{25007, true}, {25015, false}, {25008, false}, {25009, false}}));
    Click(LumObject(members[0]));
    // The click is on a handle, not on the luminaire, and still brings up the menu of the
    // arrangement.
    EXPECT_EQ(MenuFor(LumObject(members[0])->GetHandles()), (std::vector<MenuItem>{{25007, true},
                                                                                   {25015, false},
                                                                                   {25011, true},
                                                                                   {25012, false},
                                                                                   {25010, true},
                                                                                   {25009, true}}));
    arr->SetFree();
    // Index 4 is the item 25010. It stays in the menu but is greyed once the arrangement is free.
    EXPECT_EQ(MenuFor(ArrowObject(members[0]))[4], (MenuItem{25010, false}));
    // Without the edition's free arrangements neither free nor group shows.
    ChangeFlags([&](EditionFlags& f) { f.arrangementItems[6022] = 0; });
    // One item disappears from each menu: six become five for the arrangement, and four become
    // three for the single luminaire.
    EXPECT_EQ(MenuFor(ArrowObject(members[0])).size(), 5u);
    Click(LumObject(single));
    EXPECT_EQ(MenuFor(LumObject(single)).size(), 3u);
    // Other objects get no menu.
    bool shown = true;
    for (CDrawObj* obj : m_objects)
        if (obj->GetType() == kDrawObs || obj->GetType() == kDrawRoom) {
            MenuFor(obj, &shown);
            EXPECT_FALSE(shown) << obj->GetType();
        }
}

TEST_F(SceneMenu, TheMenuIsTrackedForItsOwner) {
    BuildAndDraw();
    std::vector<UINT> shown;
    // Posted before the menu opens, because the task has to run while ShowContextMenu is tracking
    // the popup. It notes the items and then closes the popup, which lets the call return.
    orv::testing::PostTask([&] {
        shown = orv::testing::OpenPopupItems();
        orv::testing::CloseOpenPopup();
    });
    Builder().ShowContextMenu(nullptr, m_objects, m_app->m_pMainWnd);
    EXPECT_EQ(shown, (std::vector<UINT>{25007, 25015, 25008, 25009}));
}

TEST_F(SceneMenu, DesymmetrizeSplitsASelectedSymmetricPointArrangement) {
    CArr* arr = AddBlock({4, 4, 3});
    // Turns the block into a point arrangement, which together with the mirror symmetry of its
    // luminaires makes it one that can be split.
    arr->SetPoint(4);
    for (CLum* lum : MembersOf(arr))
        lum->SetSymmetry(kMirrorX, 1.0f, 0.0f);
    BuildAndDraw();
    CLum* first = MembersOf(arr)[0];
    Click(LumObject(first));
    Click(LumObject(first));
    EXPECT_EQ(MenuFor(LumObject(first))[3], (MenuItem{25012, true}));
    EXPECT_EQ(Builder().DesymmetrizeArrangement(LumObject(first)), 1);
    // Each of the four mirrored luminaires becomes two without symmetry, which makes eight,
    // divided between the old arrangement and a new one.
    EXPECT_EQ(Project().GetArrs().GetCount(), 2);
    EXPECT_EQ(Project().GetLums().GetCount(), 8);
    for (int16_t i = 0; i < Project().GetLums().GetCount(); ++i)
        EXPECT_EQ(Project().GetLums().GetAt(i)->GetSymmetry(), kMirrorNone);
    // The rebuilt scene's arrangement is no longer symmetric.
    BuildAndDraw();
    // The members are fetched again because the split has changed the project's luminaires. The
    // rebuilt scene has no selection either, so the two clicks are repeated.
    first = MembersOf(arr)[0];
    Click(LumObject(first));
    Click(LumObject(first));
    EXPECT_EQ(MenuFor(LumObject(first))[3], (MenuItem{25012, false}));
    // The command checks the condition itself and returns 0, so it does not rely on the menu item
    // being greyed.
    EXPECT_EQ(Builder().DesymmetrizeArrangement(LumObject(first)), 0);
}

TEST_F(SceneMenu, DeleteAsksAndRemovesLuminairesAndArrangements) {
    CArr* arr = AddBlock({4, 4, 3});
    CLum* single = AddLum({14, 14, 3});
    CLum* kept = AddLum({16, 4, 3});
    BuildAndDraw();
    const std::vector<CLum*> members = MembersOf(arr);
    Click(LumObject(members[0]));
    // With just one member selected nothing can be deleted, so the user is not asked either.
    EXPECT_EQ(Builder().DeleteSelected(m_objects), 0) << "a part of a block is not deleted";
    EXPECT_TRUE(Answerer::Questions().empty());

    Click(LumObject(members[0]));
    // The selection now holds the whole block and one more luminaire, and a single question covers
    // both.
    Click(LumObject(single), 1);
    Answerer::Press(IDNO);
    EXPECT_EQ(Builder().DeleteSelected(m_objects), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    // All luminaires are still there: four in the block and two single ones.
    EXPECT_EQ(Project().GetLums().GetCount(), 6);

    Answerer::Press(IDYES);
    EXPECT_EQ(Builder().DeleteSelected(m_objects), 1);
    // Five are gone, and the arrangement with them. The pointers in members and single must not be
    // used from here on.
    EXPECT_EQ(Project().GetLums().GetCount(), 1);
    EXPECT_EQ(Project().GetLums().GetAt(0), kept);
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
    // The old draw objects still refer to deleted luminaires, so the scene is built again before
    // anything is looked up in it.
    Build();
    EXPECT_EQ(CountOf(m_objects, kDrawLum), 1);
}

TEST_F(SceneMenu, FreeAndUngroupChangeTheArrangement) {
    CArr* arr = AddBlock({4, 4, 3});
    BuildAndDraw();
    const std::vector<CLum*> members = MembersOf(arr);
    Click(LumObject(members[0]));
    // Like deleting, freeing works on the whole arrangement only, and one click selects no more
    // than a member.
    EXPECT_EQ(Builder().MakeArrangementFree(LumObject(members[0])), 0) << "not selected whole";
    Click(LumObject(members[0]));
    // The arrow serves as well as the luminaire: the command finds the arrangement through either
    // object.
    EXPECT_EQ(Builder().MakeArrangementFree(ArrowObject(members[0])), 1);
    EXPECT_EQ(arr->GetKind(), static_cast<int16_t>(ArrKind::Free));
    EXPECT_EQ(MembersOf(arr).size(), 4u) << "its luminaires stay";

    // Ungrouping removes the arrangement but keeps its luminaires, so members stays valid while
    // arr must not be used any more.
    EXPECT_EQ(Builder().UngroupArrangement(LumObject(members[0])), 1);
    EXPECT_EQ(Project().GetArrs().GetCount(), 0);
    for (CLum* m : members)
        EXPECT_EQ(m->GetArrangement(), nullptr);
}

} // namespace
