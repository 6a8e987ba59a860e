// Grids fitted to a part of the room lie in the room wherever it stands:
// sweeps over typed room positions and sizes for every coupling, against
// the engine's room test, the dialogs' box tests and a real calculation;
// Centre at every width; a saved grid a float step outside its wall.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/calc_controller.h"
#include "app/orvalite_app.h"
#include "coordinator_fixture.h"
#include "model/luminaire.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/proj_opt.h"

namespace {

constexpr GridCoupling kRoomParts[] = {GridCoupling::Ceiling,     GridCoupling::Floor,
                                       GridCoupling::RightWall,   GridCoupling::LeftWall,
                                       GridCoupling::FrontWall,   GridCoupling::BackWall,
                                       GridCoupling::WorkingPlane};

// The float a value of n centimetres reads as when typed.
float Typed(int cm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", cm / 100.0);
    return std::strtof(text, nullptr);
}

struct TypedRoom {
    int x, y, z, w, l, h; // centimetres
};

std::string Describe(const TypedRoom& r) {
    std::ostringstream s;
    s << "room at (" << r.x << ", " << r.y << ", " << r.z << ") cm, " << r.w << " x " << r.l
      << " x " << r.h << " cm";
    return s.str();
}

class RoomPartGridsInRoom : public CoordinatorFixture {
protected:
    void SetRule(int16_t rule) { Project().GetProjOpt().gridStandard = rule; }

    static void Shape(CRoom& room, const TypedRoom& r) {
        room.SetWidth(Typed(r.w));
        room.SetLength(Typed(r.l));
        room.SetHeight(Typed(r.h));
        room.SetWorkingPlaneHeight(0.8f);
        room.SetPosition(CVector3D(Typed(r.x), Typed(r.y), Typed(r.z)));
    }

    // Fits a grid to every part of the room, under rules 1 and 2, and
    // counts those that fail the engine's test or the dialogs' test; the
    // first failure is described.
    int Failures(const CRoom& room, std::string& first) {
        int failures = 0;
        const CVector3D lo = room.GetPosition(), hi = room.GetFarCorner();
        for (const int16_t rule : {int16_t{1}, int16_t{2}}) {
            SetRule(rule);
            for (const GridCoupling part : kRoomParts) {
                const auto coupling = static_cast<int16_t>(part);
                int16_t ab = 2, ac = 2;
                CVector3D a, b, c;
                Co().ComputeRoomPartGrid(coupling, room, rule, ab, ac, a, b, c);
                CModelCoordinator::SetRoomGridCorners(m_grid, coupling, ab, ac, a, b, c);
                const CCalcDef def(&m_grid, Project().GetSwiMods().GetAt(0));
                const bool engine = room.ContainsGrid(m_grid, def.GetHeight());
                const bool dialogs = def.IsInsideBox(lo, hi, m_grid) && m_grid.IsInsideBox(lo, hi);
                if (engine && dialogs)
                    continue;
                if (failures++ == 0) {
                    std::ostringstream s;
                    s << "coupling " << coupling << ", rule " << rule << ": engine " << engine
                      << ", dialogs " << dialogs << ", B = (" << m_grid.GetPointB().x << ", "
                      << m_grid.GetPointB().y << ", " << m_grid.GetPointB().z << ")";
                    first = s.str();
                }
            }
        }
        return failures;
    }

    // Grids the user types over the whole right wall and the whole
    // ceiling, each corner the room's typed corner plus its typed size, as
    // the user adds them up: whether each fails the engine's or the
    // dialogs' test.
    int TypedFailures(const CRoom& room, const TypedRoom& r) {
        const int x1 = r.x + r.w, y1 = r.y + r.l, z1 = r.z + r.h;
        const CVector3D wall[] = {{Typed(x1), Typed(r.y), Typed(r.z)},
                                  {Typed(x1), Typed(y1), Typed(r.z)},
                                  {Typed(x1), Typed(r.y), Typed(z1)}};
        const CVector3D ceiling[] = {{Typed(r.x), Typed(r.y), Typed(z1)},
                                     {Typed(x1), Typed(r.y), Typed(z1)},
                                     {Typed(r.x), Typed(y1), Typed(z1)}};
        const CVector3D lo = room.GetPosition(), hi = room.GetFarCorner();
        int failures = 0;
        for (const CVector3D* corners : {wall, ceiling}) {
            CGrid grid;
            grid.SetPointA(corners[0]);
            grid.SetPointB(corners[1]);
            grid.SetPointC(corners[2]);
            const CCalcDef def(&grid, Project().GetSwiMods().GetAt(0));
            failures += !room.ContainsGrid(grid, 0.0f) || !def.IsInsideBox(lo, hi, grid);
        }
        return failures;
    }

    // Runs the table; every grid of every room passes. Every 97th room also
    // goes through the project's own checks of a new grid and calculation.
    void ExpectAllIn(const std::vector<TypedRoom>& rooms) {
        int failures = 0, checked = 0;
        std::string first;
        CRoom room;
        for (const TypedRoom& r : rooms) {
            Shape(room, r);
            std::string what;
            const int typed = TypedFailures(room, r);
            if (typed > 0 && what.empty())
                what = "a typed grid";
            const int n = Failures(room, what) + typed;
            if (n > 0 && failures == 0)
                first = Describe(r) + ": " + what;
            failures += n;
            if (++checked % 97 == 0)
                ExpectTheProjectAccepts(r);
        }
        EXPECT_EQ(failures, 0) << "of " << rooms.size() << " rooms; first: " << first;
    }

    // The project's checks, as the grid and calculation dialogs and the
    // room change ask them, of a right-wall and a ceiling grid.
    void ExpectTheProjectAccepts(const TypedRoom& r) {
        CRoom room(*Project().GetRoom());
        Shape(room, r);
        Project().ChangeRoom(room);
        for (const GridCoupling part : {GridCoupling::RightWall, GridCoupling::Ceiling}) {
            const auto coupling = static_cast<int16_t>(part);
            int16_t ab = 2, ac = 2;
            CVector3D a, b, c;
            Co().ComputeRoomPartGrid(coupling, *Project().GetRoom(), 2, ab, ac, a, b, c);
            CModelCoordinator::SetRoomGridCorners(m_grid, coupling, ab, ac, a, b, c);
            const CCalcDef def(&m_grid, Project().GetSwiMods().GetAt(0));
            EXPECT_EQ(Project().CheckGridInRoom(m_grid), kInRoom) << Describe(r);
            EXPECT_EQ(Project().CheckCalcInRoom(def, m_grid), kInRoom) << Describe(r);
        }
    }

    CGrid m_grid;
};

TEST_F(RoomPartGridsInRoom, EveryTypedPositionFrom5MetresLeftTo5MetresRight) {
    // Every centimetre of X from −5 to 5 m at seven widths; Y runs through
    // the same centimetres in another order, at seven lengths.
    const int widths[] = {200, 315, 573, 825, 1199, 1573, 2000};
    std::vector<TypedRoom> rooms;
    for (int x = -500; x <= 500; ++x)
        for (int k = 0; k < 7; ++k) {
            const int y = (x + 500 + 377 * (k + 1)) % 1001 - 500;
            rooms.push_back({x, y, 0, widths[k], widths[(k + 3) % 7], 300});
        }
    ExpectAllIn(rooms);
}

TEST_F(RoomPartGridsInRoom, EveryTypedWidthAndLengthFrom2To20Metres) {
    const int places[] = {-500, -413, -30, 0, 30, 101, 499};
    std::vector<TypedRoom> rooms;
    for (int w = 200; w <= 2000; ++w)
        for (int k = 0; k < 7; ++k)
            rooms.push_back({places[k], places[(k + 2) % 7], 0, w, 2200 - w, 280});
    ExpectAllIn(rooms);
}

TEST_F(RoomPartGridsInRoom, EveryHeightOfRoomsWhoseFloorIsNotAt0) {
    // A floor away from 0 comes from a file.
    std::vector<TypedRoom> rooms;
    for (int h = 200; h <= 560; ++h)
        for (const int z : {-113, 0, 37, 250, 777})
            rooms.push_back({30, -250, z, 1573, 825, h});
    ExpectAllIn(rooms);
}

TEST_F(RoomPartGridsInRoom, CentreAtEveryWidthGivesWallsTheGridsFitOnto) {
    int failures = 0;
    std::string first;
    CRoom room;
    for (int w = 200; w <= 2000; ++w) {
        Shape(room, {317, -45, 0, w, 2200 - w, 300});
        room.SetPosition(room.GetCentredPosition());
        const CVector3D p = room.GetPosition();
        // The middle within half a centimetre of the origin, the corner on
        // a centimetre.
        ASSERT_LE(std::fabs(p.x + room.GetWidth() / 2), 0.005f + 1e-6f) << w;
        ASSERT_LE(std::fabs(p.y + room.GetLength() / 2), 0.005f + 1e-6f) << w;
        ASSERT_EQ(p.x, Typed(static_cast<int>(std::lround(p.x * 100.0f)))) << w;
        std::string what;
        const int n = Failures(room, what);
        if (n > 0 && failures == 0)
            first = "width " + std::to_string(w) + " cm: " + what;
        failures += n;
    }
    EXPECT_EQ(failures, 0) << first;
}

// A room from a file may stand at half a centimetre (an older Centre): the
// grids fitted to it still lie on its walls, not half a centimetre outside.
TEST_F(RoomPartGridsInRoom, AWallAtHalfACentimetreKeepsItsGridOnIt) {
    CRoom room;
    Shape(room, {0, 0, 0, 825, 433, 300});
    room.SetPosition(CVector3D(-4.125f, -2.165f, 0.0f));
    std::string what;
    EXPECT_EQ(Failures(room, what), 0) << what;
    SetRule(2);
    int16_t ab = 2, ac = 2;
    CVector3D a, b, c;
    const auto right = static_cast<int16_t>(GridCoupling::RightWall);
    Co().ComputeRoomPartGrid(right, room, 2, ab, ac, a, b, c);
    CModelCoordinator::SetRoomGridCorners(m_grid, right, ab, ac, a, b, c);
    EXPECT_EQ(m_grid.GetPointA().x, room.GetFarCorner().x) << "on the wall";
    EXPECT_EQ(m_grid.GetPointA().z, Typed(19)) << "inset by half a cell, to 1 cm: 300 / 16";
}

// Whole runs of the program's calculation: the room of 15.73 m at X 0.30
// with a grid on each wall and the ceiling computes, and so does a saved
// project whose right-wall grid stands one float step outside the wall.
class RoomPartGridsCompute : public RoomPartGridsInRoom {
protected:
    CWnd* MainWindow() { return m_app->m_pMainWnd; }

    void FillRoom(const TypedRoom& r = {30, 0, 0, 1573, 600, 300}) {
        CRoom room(*Project().GetRoom());
        Shape(room, r);
        Project().ChangeRoom(room);
        CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
        type->SetName("Iso");
        Project().AddLumType(type);
        Project().AddLum(new CLum(CVector3D(8, 3, 2.5), type), 0, 1.0f);
        for (const GridCoupling part : kRoomParts) {
            CGrid* grid = AddGrid("Grid " + std::to_string(static_cast<int>(part)), {0, 0, 0},
                                  {1, 0, 0}, {0, 1, 0});
            grid->SetCoupling(part);
            grid->SetPointsAB(2);
            grid->SetPointsAC(2);
        }
        Co().UpdateAllRoomGrids();
        for (int16_t i = 0; i < Project().GetGrids().GetCount(); ++i)
            AddCalc("Calc " + std::to_string(i), Project().GetGrids().GetAt(i),
                    CalcKind::IlluminanceOnFace);
    }
    // Saves the project and opens it again.
    COrvaliteDocument* SavedAndOpened() {
        const auto path = m_files.Path() / "wall.OVI";
        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        COrvaliteDocument* saved = Open(path);
        EXPECT_NE(saved, m_doc);
        return saved;
    }
    // Moves the grid's corners along x to the value.
    static void MoveX(CGrid& grid, float x) {
        grid.SetPointA({x, grid.GetPointA().y, grid.GetPointA().z});
        grid.SetPointB({x, grid.GetPointB().y, grid.GetPointB().z});
        grid.SetPointC({x, grid.GetPointC().y, grid.GetPointC().z});
    }
    void ExpectComputed(COrvaliteDocument& doc) {
        EXPECT_EQ(doc.GetCalcController().ComputeAllCalcs(MainWindow()), 1);
        const CListCalc& calcs = doc.GetProject()->GetCalcs();
        ASSERT_EQ(calcs.GetCount(), 7);
        for (int16_t i = 0; i < calcs.GetCount(); ++i)
            EXPECT_TRUE(calcs.GetAt(i)->GetResultsValid()) << calcs.GetAt(i)->GetName();
    }
};

TEST_F(RoomPartGridsCompute, TheRoomOf15point73MetresAtX0point30Computes) {
    FillRoom();
    const CGrid& right = *Project().GetGrids().GetAt(2);
    ASSERT_EQ(right.GetCoupling(), static_cast<int16_t>(GridCoupling::RightWall));
    ExpectComputed(*m_doc);
}

TEST_F(RoomPartGridsCompute, ASavedWallGridOneFloatStepOutsideComputes) {
    FillRoom();
    // As an older version fitted it: the wall's centimetres, a step beyond
    // the float sum of the corner and the width.
    CGrid& right = *Project().GetGrids().GetAt(2);
    const float out = std::nextafter(Project().GetRoom()->GetFarCorner().x, 100.0f);
    MoveX(right, out);
    COrvaliteDocument* saved = SavedAndOpened();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetProject()->GetGrids().GetAt(2)->GetPointA().x, out) << "kept as saved";
    ExpectComputed(*saved);
}

// An older Centre put a room 8.25 m wide at X −4.125, and its right-wall
// grid at 4.13, half a centimetre outside the wall: opened, the grid is
// fitted onto the wall again and computes.
TEST_F(RoomPartGridsCompute, ASavedGridHalfACentimetreOutsideIsFittedAgain) {
    FillRoom({0, 0, 0, 825, 600, 300});
    CRoom room(*Project().GetRoom());
    room.SetPosition(CVector3D(-4.125f, -3.0f, 0.0f));
    Project().ChangeRoom(room);
    Co().UpdateAllRoomGrids();
    MoveX(*Project().GetGrids().GetAt(2), 4.13f);
    COrvaliteDocument* saved = SavedAndOpened();
    ASSERT_NE(saved, nullptr);
    const CProjData& project = *saved->GetProject();
    EXPECT_EQ(project.GetGrids().GetAt(2)->GetPointA().x, project.GetRoom()->GetFarCorner().x);
    EXPECT_FALSE(saved->IsModified()) << "a fit, not an edit";
    ExpectComputed(*saved);
}

} // namespace
