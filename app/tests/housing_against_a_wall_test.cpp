// A luminaire against a wall lies in the room: a housing of odd millimetres
// centred a typed number of centimetres from the wall reaches half a
// millimetre past it, and every test of the program says it is inside (the
// dialogs' range checks, the room change's questions), as every test says a
// grid half a millimetre past a wall is (the engine's too); 2 mm past, they
// all say it is outside. Sweeps over typed room positions and sizes, and a
// saved project whose room is changed in the room sheet without a question.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/calc_controller.h"
#include "coordinator_fixture.h"
#include "edit_room_lum/room_definition_page.h"
#include "edit_room_lum/room_sheet.h"
#include "model/luminaire.h"
#include "photometry/lum_shape.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"

namespace {

constexpr UINT kRoomCommand = 33015;
constexpr int kHeightEdit = 4410;
// The room change's questions: whether to delete the luminaires, and the
// grid, that lie outside the new room.
constexpr int kLumsOutsideQuestion = 59;
constexpr int kGridOutsideQuestion = 23;

// Past the wall: half a millimetre lies in the room, 2 mm does not.
constexpr float kInsidePastM = 0.0005f;
constexpr float kOutsidePastM = 0.002f;

// The float a value of n centimetres reads as when typed.
float Typed(int cm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", cm / 100.0);
    return std::strtof(text, nullptr);
}

struct TypedRoom {
    int x, y, w, l; // centimetres; floor at 0, 3 m high
};

std::string Describe(const TypedRoom& r) {
    std::ostringstream s;
    s << "room at (" << r.x << ", " << r.y << ") cm, " << r.w << " x " << r.l << " cm";
    return s.str();
}

enum class Wall { Left, Right, Front, Back };

// A housing against a wall: its kind, the wall, its centre's typed
// distance from the wall and whether it is turned a quarter about the
// vertical. A line is a narrow box whose length (along the luminaire's
// C0-C180 plane) runs towards the wall; the others are as wide as long.
struct Housing {
    const char* name;
    int16_t kind;
    bool line;
    Wall wall;
    int offsetCm;
    bool turned;
    // The housing whose outer edge lies `past` beyond the wall.
    CLumShape Shape(float past) const {
        const float across = 2.0f * (Typed(offsetCm) + past);
        CLumShape s;
        s.kind = kind;
        s.length[0] = line ? 0.06f : across;
        s.length[1] = across;
        s.length[2] = 0.1f;
        return s;
    }
};

const Housing kHousings[] = {
    {"601 mm panel 0.30 m from the left wall", kShapeBox, false, Wall::Left, 30, false},
    {"601 mm sphere 0.30 m from the back wall", kShapeSphere, false, Wall::Back, 30, false},
    {"601 mm cylinder 0.30 m from the front wall", kShapeCylinder, false, Wall::Front, 30, false},
    {"1201 mm line 0.60 m from the back wall", kShapeBox, true, Wall::Back, 60, false},
    {"1201 mm line 0.60 m from the right wall, turned", kShapeBox, true, Wall::Right, 60, true},
};

// The luminaire's typed position: the offset from the wall, the middle of
// the other wall, 10 cm under the ceiling.
CVector3D TypedPosition(const TypedRoom& r, const Housing& h) {
    const int midX = r.x + r.w / 2, midY = r.y + r.l / 2, z = 290;
    switch (h.wall) {
    case Wall::Left:
        return {Typed(r.x + h.offsetCm), Typed(midY), Typed(z)};
    case Wall::Right:
        return {Typed(r.x + r.w - h.offsetCm), Typed(midY), Typed(z)};
    case Wall::Front:
        return {Typed(midX), Typed(r.y + h.offsetCm), Typed(z)};
    case Wall::Back:
        break;
    }
    return {Typed(midX), Typed(r.y + r.l - h.offsetCm), Typed(z)};
}

// Rooms at typed positions from −5 m to 980 m, of typed sizes from 3.15 m
// to 20 m.
std::vector<TypedRoom> SweptRooms() {
    const int places[] = {-500, -413, -30, 0, 30, 101, 499, 1573, 98000};
    const int sizes[] = {315, 573, 825, 1573, 2000};
    std::vector<TypedRoom> rooms;
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 5; ++k)
            rooms.push_back({places[i], places[(i + 4) % 9], sizes[k], sizes[(k + 2) % 5]});
    return rooms;
}

class HousingAgainstAWall : public CoordinatorFixture {
protected:
    void SetUp() override {
        CoordinatorFixture::SetUp();
        m_type = TypeOf(IsotropicDataSet(1000.0f)).release();
        m_type->SetName("Housing");
        Project().AddLumType(m_type);
    }

    static CRoom Shaped(const TypedRoom& r) {
        CRoom room;
        room.SetWidth(Typed(r.w));
        room.SetLength(Typed(r.l));
        room.SetHeight(Typed(300));
        room.SetWorkingPlaneHeight(0.8f);
        room.SetPosition(CVector3D(Typed(r.x), Typed(r.y), 0.0f));
        return room;
    }

    // The room as the user changes it in the sheet, its walls, floor and
    // ceiling where they were: the working plane 5 cm lower.
    static CRoom Changed(const CRoom& room) {
        CRoom changed(room);
        changed.SetWorkingPlaneHeight(room.GetWorkingPlaneHeight() - 0.05f);
        return changed;
    }

    // The questions a change of the room asks (each answered No, so the
    // project stays as it was).
    std::vector<std::string> RoomChangeQuestions(const CRoom& newRoom) {
        Answerer::Reset();
        for (int i = 0; i < 4; ++i)
            Answerer::Press(IDNO);
        Co().CheckRoomChange(newRoom);
        const std::vector<std::string> asked = BoxTexts();
        Answerer::Reset();
        return asked;
    }

    CLumType* m_type = nullptr;
};

// Every housing of the table, in every room of the sweep, half a
// millimetre past its wall is inside for the dialogs and the room change,
// 2 mm past it outside for both.
TEST_F(HousingAgainstAWall, EveryTestAgreesWhetherAHousingPastAWallIsInside) {
    int disagreements = 0, checked = 0;
    std::string first;
    for (const TypedRoom& r : SweptRooms()) {
        const CRoom room = Shaped(r);
        Project().ChangeRoom(room);
        for (const Housing& h : kHousings)
            for (const float past : {kInsidePastM, kOutsidePastM}) {
                const bool inside = past == kInsidePastM;
                m_type->GetLumDat()->SetGeometry(h.Shape(past));
                auto* lum = new CLum(TypedPosition(r, h), m_type);
                if (h.turned)
                    lum->SetAngles(kPi / 2, 0.0, 0.0, 0.0);
                Project().AddLum(lum, 0, 1.0f);
                const bool dialogs = Project().CheckLumInRoom(*lum) == kInRoom;
                const std::vector<std::string> asked = RoomChangeQuestions(Changed(room));
                const bool roomChange = asked.empty();
                delete Project().RemoveLum(lum);
                ++checked;
                const std::vector<std::string> question = {Box(kLumsOutsideQuestion)};
                if (dialogs == inside && asked == (inside ? std::vector<std::string>{} : question))
                    continue;
                if (disagreements++ == 0)
                    first = Describe(r) + ", " + h.name + (inside ? ", 0.5 mm" : ", 2 mm") +
                            " past: dialogs " + std::to_string(dialogs) + ", room change " +
                            std::to_string(roomChange) + " (" + std::to_string(asked.size()) +
                            " questions)";
            }
    }
    EXPECT_EQ(disagreements, 0) << "of " << checked << "; first: " << first;
}

// The engine's room test, the dialogs' range checks of a grid and of its
// calculation, and the room change agree on a grid laid on a wall and the
// ceiling half a millimetre or 2 mm past them.
TEST_F(HousingAgainstAWall, EveryTestAgreesWhetherAGridPastAWallIsInside) {
    CGrid* grid = AddGrid("Past", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const CCalcDef def(grid, Project().GetSwiMods().GetAt(0));
    int disagreements = 0, checked = 0;
    std::string first;
    for (const TypedRoom& r : SweptRooms()) {
        const CRoom room = Shaped(r);
        Project().ChangeRoom(room);
        const CVector3D lo = room.GetPosition(), hi = room.GetFarCorner();
        for (const float past : {kInsidePastM, kOutsidePastM}) {
            const bool inside = past == kInsidePastM;
            const float wall = hi.x + past, ceiling = hi.z + past;
            const CVector3D corners[2][3] = {
                {{wall, lo.y, lo.z}, {wall, hi.y, lo.z}, {wall, lo.y, hi.z}},
                {{lo.x, lo.y, ceiling}, {hi.x, lo.y, ceiling}, {lo.x, hi.y, ceiling}}};
            for (const auto& c : corners) {
                grid->SetPointA(c[0]);
                grid->SetPointB(c[1]);
                grid->SetPointC(c[2]);
                const bool engine = room.ContainsGrid(*grid, def.GetHeight());
                const bool dialogs = Project().CheckGridInRoom(*grid) == kInRoom &&
                                     Project().CheckCalcInRoom(def, *grid) == kInRoom;
                const std::vector<std::string> asked = RoomChangeQuestions(Changed(room));
                const bool roomChange = asked.empty();
                ++checked;
                const std::vector<std::string> question = {Box(kGridOutsideQuestion, "Past")};
                if (engine == inside && dialogs == inside &&
                    asked == (inside ? std::vector<std::string>{} : question))
                    continue;
                if (disagreements++ == 0)
                    first = Describe(r) + (inside ? ", 0.5 mm" : ", 2 mm") + " past: engine " +
                            std::to_string(engine) + ", dialogs " + std::to_string(dialogs) +
                            ", room change " + std::to_string(roomChange);
            }
        }
    }
    EXPECT_EQ(disagreements, 0) << "of " << checked << "; first: " << first;
}

// A project saved with a 601 mm panel 0.30 m from the left wall and a
// 1201 mm line 0.60 m from the right wall of a room at X 0.30, opened
// again: the room made higher in the room sheet asks nothing and keeps
// both; the calculation on a grid on the right wall computes.
TEST_F(HousingAgainstAWall, ASavedProjectsRoomChangesWithoutAskingToDeleteThem) {
    const TypedRoom r{30, 0, 1573, 600};
    Project().ChangeRoom(Shaped(r));
    m_type->GetLumDat()->SetGeometry(kHousings[0].Shape(kInsidePastM));
    CLumType* line = TypeOf(IsotropicDataSet(1000.0f)).release();
    line->SetName("Line");
    line->GetLumDat()->SetGeometry(kHousings[4].Shape(kInsidePastM));
    Project().AddLumType(line);
    Project().AddLum(new CLum(TypedPosition(r, kHousings[0]), m_type), 0, 1.0f);
    auto* turned = new CLum(TypedPosition(r, kHousings[4]), line);
    turned->SetAngles(kPi / 2, 0.0, 0.0, 0.0);
    Project().AddLum(turned, 0, 1.0f);
    CGrid* wall = AddGrid("Wall", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    wall->SetCoupling(GridCoupling::RightWall);
    wall->SetPointsAB(3);
    wall->SetPointsAC(3);
    Co().UpdateAllRoomGrids();
    AddCalc("Wall E", wall, CalcKind::Illuminance);

    const auto path = m_files.Path() / "housings.OVI";
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    COrvaliteDocument* saved = Open(path);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved, m_doc);
    ASSERT_EQ(saved->GetProject()->GetLums().GetCount(), 2);

    Answerer::Reset();
    bool ended = false;
    orv::testing::PostTask([&ended] {
        auto* sheet = dynamic_cast<CRoomSheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
        orv::testing::TypeOver(sheet->GetDefinitionPage().GetDlgItem(kHeightEdit), "3.2");
        orv::testing::Click(sheet->GetDlgItem(IDOK));
        ended = orv::testing::ModalWindow() != sheet;
        if (!ended)
            orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(saved->OnCmdMsg(kRoomCommand, CN_COMMAND, nullptr));
    EXPECT_TRUE(ended) << "OK took the room";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << "no question";
    const CProjData& project = *saved->GetProject();
    EXPECT_FLOAT_EQ(project.GetRoom()->GetHeight(), 3.2f);
    EXPECT_EQ(project.GetLums().GetCount(), 2);
    for (int16_t i = 0; i < project.GetLums().GetCount(); ++i)
        EXPECT_EQ(project.CheckLumInRoom(*project.GetLums().GetAt(i)), kInRoom) << i;

    EXPECT_EQ(saved->GetCalcController().ComputeAllCalcs(m_app->m_pMainWnd), 1);
    ASSERT_EQ(project.GetCalcs().GetCount(), 1);
    EXPECT_TRUE(project.GetCalcs().GetAt(0)->GetResultsValid());
}

} // namespace
