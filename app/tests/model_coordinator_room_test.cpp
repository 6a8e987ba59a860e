// The model coordinator when the room changes: the questions about the
// objects the new room leaves outside, what goes with them, and a No that
// leaves the project as it was; the range checks of drawings and obstacles;
// the overlap test of block arrangements.
#include <vector>

#include "coordinator_fixture.h"
#include "model/arrangement.h"
#include "model/drawing.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_shape.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/proj_opt.h"
#include "project/project_file.h"

namespace {

class RoomChange : public CoordinatorFixture {
protected:
    // Inside the 20 m room; outside the 10 m room only what is named so.
    void SetUp() override {
        CoordinatorFixture::SetUp();
        Project().GetProjOpt().gridStandard = 2;
        CField* yard = MakeField("Yard", FieldType::General, {15, 15, 0}); // outside
        Project().GetFields().Add(yard);
        CGrid* yardGrid = Co().MakeConnectedGrid(*yard).release();
        Project().GetGrids().Add(yardGrid);
        ASSERT_NE(Co().AddDefaultCalc(*yardGrid), nullptr);

        m_type = TypeOf(IsotropicDataSet(1000.0f)).release();
        m_type->SetName("Iso");
        Project().AddLumType(m_type);
        for (int i = 0; i < 10; ++i) // outside
            Project().AddLum(new CLum(CVector3D(15, 1 + i, 3), m_type), 0, 1.0f);
        Project().AddLum(new CLum(CVector3D(5, 5, 3), m_type), 0, 1.0f);

        m_desk = AddGrid("Desk", {2, 2, 0.8f}, {6, 2, 0.8f}, {2, 6, 0.8f});
        m_plane = AddGrid("Plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        m_plane->SetCoupling(GridCoupling::WorkingPlane);
        CGrid* wall = AddGrid("Wall", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        wall->SetCoupling(GridCoupling::RightWall);
        CGrid* ceiling = AddGrid("Ceiling", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        ceiling->SetCoupling(GridCoupling::Ceiling);
        Co().UpdateAllRoomGrids();
        AddObserver("Far", {15, 5, 1.5f}); // outside
        AddCalc("Watch", m_desk, CalcKind::GlareRating, AddObserver("Guard", {12, 2, 1.5f}));
        CCalcDef high(m_desk, Project().GetSwiMods().GetAt(0));
        high.SetName("High");
        high.SetHeight(5.0f); // 5.8 m above the floor
        Project().GetCalcs().Add(new CCalc(high));
        AddCalc("Low", m_desk, CalcKind::IlluminanceOnFace);
        // On the grids the new room refits: the old room's corners lie
        // outside the new room, the refitted ones inside, except where the
        // calculation is raised above the ceiling.
        AddCalc("Plane E", m_plane, CalcKind::Illuminance);
        AddCalc("Wall E", wall, CalcKind::Illuminance);
        AddCalc("Ceiling E", ceiling, CalcKind::Illuminance);
        CCalcDef raised(m_plane, Project().GetSwiMods().GetAt(0));
        raised.SetName("Plane raised");
        raised.SetHeight(3.5f); // 4.3 m above the floor
        Project().GetCalcs().Add(new CCalc(raised));

        auto* sign = new CDrawing; // outside
        sign->SetName("Sign");
        sign->SetWidth(1.0f);
        sign->SetHeight(1.0f);
        sign->GetPlacement().SetPosition(CVector3D(15, 15, 0), 1);
        Project().GetDrawings().Add(sign);
        auto* hut = new CObstacle; // outside
        hut->SetName("Hut");
        hut->SetKind(ObstacleKind::Block);
        hut->SetLength(1.0f);
        hut->SetWidth(1.0f);
        hut->SetHeight(1.0f);
        hut->GetPlacement().SetPosition(CVector3D(15, 3, 0), 1);
        Project().AddObstacle(hut);

        m_newRoom.SetWidth(10.0f);
        m_newRoom.SetLength(10.0f);
        m_newRoom.SetHeight(4.0f);
        m_newRoom.SetWorkingPlaneHeight(0.8f);
        Answerer::Reset();
    }
    std::vector<uint8_t> Image() {
        std::vector<uint8_t> image;
        EXPECT_TRUE(WriteProjectImage(Project(), kFileKindIndoor, image));
        return image;
    }
    // The questions in the order they are asked.
    std::vector<std::string> AllQuestions() {
        return {Box(68, "Yard"),  Box(59),         Box(195, "Guard"),        Box(194, "Far"),
                Box(193, "Sign"), Box(265, "Hut"), Box(148, "Plane raised"), Box(148, "High")};
    }

    CLumType* m_type = nullptr;
    CGrid* m_desk = nullptr;
    CGrid* m_plane = nullptr;
    CRoom m_newRoom;
};

TEST_F(RoomChange, EveryObjectOutsideIsAskedAboutOnceAndDeletedWithWhatDependsOnIt) {
    for (size_t i = 0; i < AllQuestions().size(); ++i)
        Answerer::Press(IDYES);
    EXPECT_EQ(Co().CheckRoomChange(m_newRoom), 1);
    EXPECT_EQ(BoxTexts(), AllQuestions());
    CProjData& p = Project();
    EXPECT_EQ(p.GetFields().GetCount(), 0);
    EXPECT_EQ(p.GetLums().GetCount(), 1);
    EXPECT_EQ(p.GetObservers().GetCount(), 0);
    EXPECT_EQ(p.GetDrawings().GetCount(), 0);
    EXPECT_EQ(p.GetObstacles().GetCount(), 0);
    // The field's grid and calculation went with it, the observer's and
    // the raised calculations too; the calculations on the refitted grids
    // stayed, and lie in the new room.
    ASSERT_EQ(p.GetGrids().GetCount(), 4);
    EXPECT_EQ(p.GetGrids().GetAt(0), m_desk);
    EXPECT_EQ(p.GetGrids().GetAt(1), m_plane);
    std::vector<std::string> kept;
    const CVector3D lo = m_newRoom.GetPosition();
    const CVector3D hi =
        lo + CVector3D(m_newRoom.GetWidth(), m_newRoom.GetLength(), m_newRoom.GetHeight());
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i) {
        const CCalcDef& def = p.GetCalcs().GetAt(i)->GetDefinition();
        kept.push_back(def.GetName());
        EXPECT_TRUE(def.IsInsideBox(lo, hi, *def.GetGrid())) << def.GetName();
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"Low", "Plane E", "Wall E", "Ceiling E"}));
    // The working plane followed the new room without a question, keeping
    // the 12 points of the larger room: the centres of cells of 10 m / 12.
    EXPECT_EQ(m_plane->GetPointsAB(), 12);
    EXPECT_NEAR(m_plane->GetPointA().x, 0.42f, 1e-6f);
    EXPECT_NEAR(m_plane->GetPointA().y, 0.42f, 1e-6f);
    EXPECT_NEAR(m_plane->GetPointB().x, 9.58f, 1e-6f);
    EXPECT_NEAR(m_plane->GetPointC().y, 9.58f, 1e-6f);
}

TEST_F(RoomChange, ANoAtAnyStepLeavesTheProjectByteForByte) {
    const std::vector<uint8_t> before = Image();
    const CVector3D planeB = m_plane->GetPointB();
    for (size_t no = 0; no < AllQuestions().size(); ++no) {
        SCOPED_TRACE(no);
        Answerer::Reset();
        for (size_t i = 0; i < no; ++i)
            Answerer::Press(IDYES);
        Answerer::Press(IDNO);
        EXPECT_EQ(Co().CheckRoomChange(m_newRoom), 0);
        EXPECT_EQ(BoxTexts().size(), no + 1);
        EXPECT_EQ(Image(), before);
        EXPECT_EQ(m_plane->GetPointB(), planeB);
    }
}

TEST_F(RoomChange, AnObserverNoCalculationUsesIsAskedAboutWithoutCalculations) {
    while (Project().GetCalcs().GetCount() > 0)
        Project().DeleteCalc(0);
    for (int i = 0; i < 6; ++i)
        Answerer::Press(IDYES);
    EXPECT_EQ(Co().CheckRoomChange(m_newRoom), 1);
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[2], Box(194, "Guard"));
    EXPECT_EQ(boxes[3], Box(194, "Far"));
}

// ---------------------------------------------------------------------------
// Drawings and obstacles

struct DrawingCase {
    DrawingKind kind;
    int outsideRoom;
    int outsideLimits;
};

TEST_F(CoordinatorFixture, DrawingsOutsideShowTheMessageOfTheirKind) {
    const std::vector<DrawingCase> cases = {{DrawingKind::Rectangle, 167, 168},
                                            {DrawingKind::Arc, 223, 224},
                                            {DrawingKind::Line, 221, 222},
                                            {DrawingKind::Text, 225, 226}};
    auto drawingAt = [](DrawingKind kind, const CVector3D& at) {
        CDrawing d;
        d.SetKind(kind);
        d.SetWidth(1.0f);
        d.SetHeight(1.0f);
        d.SetRadius(1.0f);
        d.SetAngle(1.0f);
        d.GetPlacement().SetPosition(at, 1);
        d.GetPoints().GetPoints().Add(at);
        d.GetPoints().GetPoints().Add(at + CVector3D(1, 0, 0));
        return d;
    };
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SetRoom(20.0f, 20.0f, 4.0f);
        Answerer::Reset();
        EXPECT_EQ(Co().CheckDrawingEdit(drawingAt(c.kind, {5, 5, 0})), 1);
        Answerer::Press(IDOK);
        EXPECT_EQ(Co().CheckDrawingEdit(drawingAt(c.kind, {25, 5, 0})), 0);
        Project().ChangeRoom(CRoom());
        Answerer::Press(IDOK);
        EXPECT_EQ(Co().CheckDrawingEdit(drawingAt(c.kind, {25, 5, 0})), 1);
        EXPECT_EQ(Co().CheckDrawingEdit(drawingAt(c.kind, {1500, 5, 0})), 0);
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(c.outsideRoom), Box(c.outsideLimits)}));
    }
}

TEST_F(CoordinatorFixture, AnObstacleOutsideGivesItsCodeWithoutAMessage) {
    CObstacle hut;
    hut.SetKind(ObstacleKind::Block);
    hut.SetLength(1.0f);
    hut.SetWidth(1.0f);
    hut.SetHeight(1.0f);
    hut.GetPlacement().SetPosition(CVector3D(5, 5, 0), 1);
    int code = -1;
    EXPECT_EQ(Co().CheckObstacleEdit(hut, code), 1);
    EXPECT_EQ(code, 0);
    hut.GetPlacement().SetPosition(CVector3D(25, 5, 0), 1);
    EXPECT_EQ(Co().CheckObstacleEdit(hut, code), 0);
    EXPECT_EQ(code, 1);
    Project().ChangeRoom(CRoom());
    hut.GetPlacement().SetPosition(CVector3D(1500, 5, 0), 1);
    EXPECT_EQ(Co().CheckObstacleEdit(hut, code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(BoxTexts().empty());
}

// A wall of two points stands in the room by its ends, and an obstacle of
// a kind or a symmetry no body stands for (only a file gives them) stands
// nowhere: the room check names both, and the edit check gives their code.
TEST_F(CoordinatorFixture, AWallLeavingTheRoomAndAnObstacleOfNoKindAreNamedByTheRoomCheck) {
    const auto obstacle = [](const std::string& name, ObstacleKind kind, const CVector3D& at) {
        auto* o = new CObstacle;
        o->SetName(name);
        o->SetKind(kind);
        o->SetLength(1.0f);
        o->SetWidth(1.0f);
        o->SetHeight(2.0f);
        CPointList wall;
        wall.GetPoints().Add(CVector3D(0, 0, 0));
        wall.GetPoints().Add(CVector3D(3, 0, 0));
        o->SetOutline(wall);
        o->GetPlacement().SetPosition(at, 1);
        return o;
    };
    CObstacle* screen = obstacle("Screen", ObstacleKind::PolygonBlock, {2, 2, 0});
    CObstacle* fence = obstacle("Fence", ObstacleKind::PolygonBlock, {8, 5, 0}); // to x = 11
    CObstacle* oddKind = obstacle("Odd kind", ObstacleKind::Block, {2, 5, 0});
    oddKind->SetKind(int16_t{7});
    CObstacle* oddMirror = obstacle("Odd mirror", ObstacleKind::Block, {2, 7, 0});
    oddMirror->SetSymmetry(9);
    for (CObstacle* o : {screen, fence, oddKind, oddMirror})
        Project().AddObstacle(o);

    // The edit check, in the 20 m room: the wall's far end leaves it once
    // moved 10 m on; the others leave it wherever they are.
    int code = -1;
    EXPECT_EQ(Co().CheckObstacleEdit(*fence, code), 1);
    EXPECT_EQ(code, 0);
    CObstacle moved = *fence;
    moved.GetPlacement().SetPosition(CVector3D(18, 5, 0), 1);
    EXPECT_EQ(Co().CheckObstacleEdit(moved, code), 0);
    EXPECT_EQ(code, 1);
    for (const CObstacle* odd : {oddKind, oddMirror}) {
        EXPECT_EQ(Co().CheckObstacleEdit(*odd, code), 0) << odd->GetName();
        EXPECT_EQ(code, 1) << odd->GetName();
    }
    EXPECT_TRUE(BoxTexts().empty());

    // A 10 m room: the screen stays inside, the fence's end does not.
    CRoom small;
    small.SetWidth(10.0f);
    small.SetLength(10.0f);
    small.SetHeight(4.0f);
    for (int i = 0; i < 3; ++i)
        Answerer::Press(IDYES);
    EXPECT_EQ(Co().CheckRoomChange(small), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(265, "Odd mirror"), Box(265, "Odd kind"),
                                                    Box(265, "Fence")}));
    ASSERT_EQ(Project().GetObstacles().GetCount(), 1);
    EXPECT_EQ(Project().GetObstacles().GetAt(0)->GetName(), "Screen");

    // Without a room the limit is 1 km either way.
    Project().ChangeRoom(CRoom());
    CObstacle far = *screen;
    far.GetPlacement().SetPosition(CVector3D(998, 5, 0), 1);
    EXPECT_EQ(Co().CheckObstacleEdit(far, code), 0);
    EXPECT_EQ(code, 2);
}

// ---------------------------------------------------------------------------
// Overlap of block arrangements

struct OverlapCase {
    const char* what;
    int16_t shape;
    float l1, l2, l3;
    int16_t count1;
    float spacing1;
    int16_t count2;
    float spacing2;
    bool overlaps;
};

TEST_F(CoordinatorFixture, NeighbouringLuminairesOfABlockOverlapWhenCloserThanTheirHousing) {
    const std::vector<OverlapCase> cases = {
        {"spheres of 0.6 m at 0.5 m", kShapeSphere, 0.6f, 0, 0, 3, 0.5f, 1, 0.0f, true},
        {"spheres of 0.6 m at 0.6 m", kShapeSphere, 0.6f, 0, 0, 3, 0.6f, 1, 0.0f, false},
        {"spheres, second direction", kShapeSphere, 0.6f, 0, 0, 1, 0.0f, 2, 0.5f, true},
        {"no housing at spacing 0", kShapeNone, 0, 0, 0, 2, 0.0f, 1, 0.0f, true},
        {"no housing at any spacing", kShapeNone, 0, 0, 0, 2, 0.1f, 2, 0.1f, false},
        {"cylinders, three columns too close", kShapeCylinder, 0.4f, 0.3f, 0, 3, 0.3f, 1, 0, true},
        // Two rows are enough to overlap.
        {"cylinders, two rows too close", kShapeCylinder, 0.4f, 0.3f, 0, 1, 0, 2, 0.3f, true},
        {"cylinders, two rows apart", kShapeCylinder, 0.4f, 0.3f, 0, 1, 0, 2, 0.5f, false},
        {"boxes too close", kShapeBox, 0.6f, 0.6f, 0.1f, 2, 0.5f, 2, 0.7f, true},
        {"boxes apart", kShapeBox, 0.6f, 0.6f, 0.1f, 2, 0.7f, 2, 0.7f, false},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        CLumDat* dat = IsotropicDataSet(1000.0f);
        CLumShape shape;
        shape.kind = c.shape;
        shape.length[0] = c.l1;
        shape.length[1] = c.l2;
        shape.length[2] = c.l3;
        dat->SetGeometry(shape);
        std::unique_ptr<CLumType> type = TypeOf(dat);
        CArr arr;
        arr.SetLumType(type.get());
        arr.SetRoomBlock(c.count1, c.spacing1, c.count2, c.spacing2);
        EXPECT_EQ(Co().CheckLumOverlap(arr), c.overlaps);
    }
}

} // namespace
