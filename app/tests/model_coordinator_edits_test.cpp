// The model coordinator's checks of field, grid and calculation edits: the
// message each refused edit shows and the code it stores, and the default
// calculation of a new grid.

#include "coordinator_fixture.h"

#include "base/numbers.h"

namespace {

// Drives the coordinator's edit checks on a small project: the grid "Floor", 8 m by 6 m, carries
// the calculation "Office", and each test builds an edited object beside it. A check takes the
// stored object, or null for a new one, and the edited one; it returns 1 or 0 and puts the message
// number into the code. Each expected message box needs an answer pressed beforehand, and BoxTexts
// then gives the texts shown since the last reset. The last tests leave the checks and follow
// default calculations and committed grids into the project.
class EditChecks : public CoordinatorFixture {
protected:
    void SetUp() override {
        CoordinatorFixture::SetUp();
        m_floor = AddGrid("Floor", {1, 1, 0}, {9, 1, 0}, {1, 7, 0});
        AddCalc("Office", m_floor, CalcKind::IlluminanceOnFace);
    }
    CGrid* m_floor = nullptr;
};

// One refused or passed grid edit: the message (0 for none) and the result.
struct GridCase {
    // Shown by SCOPED_TRACE, so a failure inside the loop tells which case it belongs to.
    const char* what;
    bool isNew;
    std::string name;
    CVector3D a, b, c;
    int message;
};

// All cases but one go in as new grids. "Office" comes twice because a calculation's name is
// refused with 91 for a new grid and accepted for an existing one.
TEST_F(EditChecks, GridEditsShowTheirMessageAndStoreItsNumber) {
    const double r = 89.0 * kPi / 180.0;
    // Corner C lies 5 m from A = (2, 2), 89 degrees from side AB, at about (2.087, 6.999). One
    // degree off the right angle is enough for message 152, which a side of 5 mm gives as well.
    const CVector3D skew(2 + 5 * std::cos(r), 2 + 5 * std::sin(r), 0);
    const std::vector<GridCase> cases = {
        {"sides of 10 m and 5 m at 89 degrees", true, "Skew", {2, 2, 0}, {12, 2, 0}, skew, 152},
        {"a side below 1 cm", true, "Short", {2, 2, 0}, {2.005f, 2, 0}, {2, 7, 0}, 152},
        {"outside the room", true, "Out", {15, 2, 0}, {25, 2, 0}, {15, 7, 0}, 19},
        {"another grid's name", true, "Floor", {2, 2, 0}, {6, 2, 0}, {2, 6, 0}, 198},
        {"a calculation's name, new grid", true, "Office", {2, 2, 0}, {6, 2, 0}, {2, 6, 0}, 91},
        {"a calculation's name, existing grid",
         false,
         "Office",
         {1, 1, 0},
         {9, 1, 0},
         {1, 7, 0},
         0},
        {"sides at right angles", true, "Desk", {2, 2, 0.8f}, {6, 2, 0.8f}, {2, 6, 0.8f}, 0},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        Answerer::Reset();
        if (c.message)
            Answerer::Press(IDOK);
        std::unique_ptr<CGrid> edited(MakeGrid(c.name, c.a, c.b, c.c));
        // Starts at a value no case expects, so a passing check has to store 0 itself.
        int code = -1;
        const int result = Co().CheckGridEdit(*edited, c.isNew ? nullptr : m_floor, code);
        EXPECT_EQ(result, c.message ? 0 : 1);
        EXPECT_EQ(code, c.message);
        const std::vector<std::string> boxes = BoxTexts();
        // Among these messages only 91 carries a name; the others are compared without an
        // argument.
        if (c.message == 91)
            EXPECT_EQ(boxes, std::vector<std::string>{Box(91, "Office")});
        else if (c.message)
            EXPECT_EQ(boxes, std::vector<std::string>{Box(c.message)});
        else
            EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(EditChecks, AGridChangeShowsOneMessagePerCalculationWithAnUnusableObserver) {
    CGrid* desk = AddGrid("Desk", {2, 2, 1.5f}, {6, 2, 1.5f}, {2, 5, 1.5f});
    CObserver* eye = AddObserver("Eye", {10, 10, 1.5f});
    AddCalc("Glare 1", desk, CalcKind::GlareRating, eye);
    AddCalc("Glare 2", desk, CalcKind::VeilingLuminance, eye);
    AddCalc("Plain", desk, CalcKind::IlluminanceOnFace);
    int code = 0;
    // As stored, the desk passes with the same three calculations, so the later refusal comes from
    // the move alone.
    EXPECT_EQ(Co().CheckGridEdit(*desk, desk, code), 1);
    // Moved so that its corner A is the observer's eye.
    CGrid moved(*desk);
    // All three corners shift by (8, 8, 0), which keeps the 4 m by 3 m sides and the right angle.
    // The observer is then the one thing left to refuse.
    moved.SetPointA({10, 10, 1.5f});
    moved.SetPointB({14, 10, 1.5f});
    moved.SetPointC({10, 13, 1.5f});
    // One answer for each of the two calculations that use the observer; "Plain" has none and asks
    // for no answer.
    Answerer::Press(IDOK);
    Answerer::Press(IDOK);
    EXPECT_EQ(Co().CheckGridEdit(moved, desk, code), 0);
    EXPECT_EQ(code, 140);
    // Last calculation first.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(140, "Glare 2"), Box(140, "Glare 1")}));
}

// One refused or passed field edit.
struct FieldCase {
    const char* what;
    // Passed on as the kind of edit. Adding and duplicating both go in without a stored field, so
    // this value is what tells them apart.
    int mode;
    FieldType type;
    std::string name;
    CVector3D at;
    int message;
    // The name inserted into the message text, empty where the message has none.
    std::string argument;
};

// The order of events matters in each round: reset, press the answer if a message is due, then
// check. "Yard" at x = 19 is itself still inside the 20 m room, so it is the field's extent that
// gives 69.
TEST_F(EditChecks, FieldEditsShowTheirMessageAndStoreItsNumber) {
    CField* court = MakeField("Court", FieldType::Tennis, {10, 14, 0}, 4, 4);
    Project().GetFields().Add(court);
    const std::vector<FieldCase> cases = {
        {"another field's name", kEditAdd, FieldType::General, "Court", {10, 10, 0}, 127, ""},
        {"outside the room", kEditAdd, FieldType::General, "Yard", {19, 10, 0}, 69, ""},
        // The grid "Floor" is connected to no field.
        {"a grid's name", kEditAdd, FieldType::General, "Floor", {10, 10, 0}, 149, "Floor"},
        {"a calculation's name",
         kEditDuplicate,
         FieldType::Squash,
         "Office",
         {10, 10, 0},
         150,
         "Office"},
        {"a road without a point rule named like a grid",
         kEditAdd,
         FieldType::SingleCarriageway,
         "Floor",
         {10, 10, 0},
         0,
         ""},
        {"a road without a point rule named like a calculation",
         kEditAdd,
         FieldType::DualCarriageway,
         "Office",
         {10, 10, 0},
         0,
         ""},
        {"a new name inside the room", kEditAdd, FieldType::General, "Pitch", {10, 10, 0}, 0, ""},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        Answerer::Reset();
        if (c.message)
            Answerer::Press(IDOK);
        // The edited field stays outside the project and is freed at the end of the round, so no
        // case leaves a name behind for the next.
        std::unique_ptr<CField> edited(MakeField(c.name, c.type, c.at));
        int code = -1;
        EXPECT_EQ(Co().CheckFieldEdit(nullptr, *edited, c.mode, code), c.message ? 0 : 1);
        EXPECT_EQ(code, c.message);
        if (c.message)
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(c.message, c.argument)});
        else
            EXPECT_TRUE(BoxTexts().empty());
    }
    // Changing the court keeps its own name.
    CField renamed(*court);
    int code = -1;
    // The stored court is passed as the original, which takes it out of the name comparison; the
    // same name on an added field gives 127.
    EXPECT_EQ(Co().CheckFieldEdit(court, renamed, kEditChange, code), 1);
    EXPECT_EQ(code, 0);
}

TEST_F(EditChecks, FieldsOutsideTheLimitsWithoutARoomGive161) {
    // A default room counts as no room, and the check then falls back to the project limits. The
    // field's 1500 m lies beyond the 1 km allowed either way.
    Project().ChangeRoom(CRoom());
    ASSERT_FALSE(Project().HasRoom());
    std::unique_ptr<CField> far(MakeField("Far", FieldType::General, {1500, 0, 0}));
    Answerer::Press(IDOK);
    int code = 0;
    EXPECT_EQ(Co().CheckFieldEdit(nullptr, *far, kEditAdd, code), 0);
    EXPECT_EQ(code, 161);
}

TEST_F(EditChecks, ChangingAFieldChecksItsConnectedGrids) {
    CField* court = MakeField("Court", FieldType::Tennis, {10, 10, 0}, 4, 4);
    Project().GetFields().Add(court);
    // Made from the field but not yet in the project; it is released below because the list takes
    // a plain pointer.
    std::unique_ptr<CGrid> connected = Co().MakeConnectedGrid(*court);
    CObserver* umpire = AddObserver("Umpire", {10, 10, 1.5f});
    CGrid* grid = connected.release();
    Project().GetGrids().Add(grid);
    AddCalc("Court glare", grid, CalcKind::GlareRating, umpire);
    int code = -1;
    CField same(*court);
    EXPECT_EQ(Co().CheckFieldEdit(court, same, kEditChange, code), 1);
    // Moved so that a point of its grid falls on the umpire's eye.
    CField moved(*court);
    const CVector3D onPoint = grid->GetPoint(0, 0);
    // The shift is the eye minus the grid point. Added to the court's position it brings that
    // point exactly onto (10, 10, 1.5), because the connected grid moves with its field. The
    // stored grid itself is not moved here, so the check has to work out where it would lie.
    moved.GetPlacement().SetPosition(
        court->GetPlacement().GetPosition() + CVector3D(10, 10, 1.5f) - onPoint, 1);
    Answerer::Press(IDOK);
    EXPECT_EQ(Co().CheckFieldEdit(court, moved, kEditChange, code), 0);
    // Uses the stored code as the message number, which ties the box to the code; the next line
    // then fixes both at 140.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(code, "Court glare")});
    EXPECT_EQ(code, 140);
}

TEST_F(EditChecks, CalculationEditsShowTheirMessage) {
    CObserver* eye = AddObserver("Eye", {1, 1, 0});
    CCalcDef def(m_floor, Project().GetSwiMods().GetAt(0));
    def.SetName("Office");
    Answerer::Press(IDOK);
    int code = 0;
    EXPECT_EQ(Co().CheckCalcEdit(nullptr, def, code), 0);
    EXPECT_EQ(code, 18);
    const CCalcDef& stored = Project().GetCalcs().GetAt(0)->GetDefinition();
    // The same definition passes once the stored one is given as its original: "Office" is then
    // its own name and no longer a duplicate.
    EXPECT_EQ(Co().CheckCalcEdit(&stored, def, code), 1);
    def.SetName("Glare");
    def.SetKind(CalcKind::GlareRating);
    def.SetObserver(eye); // on corner A of the floor grid
    Answerer::Press(IDOK);
    // An observer on a grid point gives 138 here, without a name, where the grid and field edits
    // give 140 with the calculation's name.
    EXPECT_EQ(Co().CheckCalcEdit(nullptr, def, code), 0);
    EXPECT_EQ(code, 138);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(18), Box(138)}));
}

// Indirect light on a face of an oblique grid: a grid turned under a
// calculation that computes it names the calculation; the calculation's own
// dialog says it plainly. A calculation of direct light only passes both.
TEST_F(EditChecks, IndirectLightOnAnObliqueGridIsRefusedByEitherEdit) {
    const double turn = 30.0 * kPi / 180.0;
    CGrid turned(*m_floor);
    // The 8 m and 6 m sides turn by 30 degrees and stay at right angles: B is about (11.93, 5) and
    // C about (2, 6.20). With A left at x = 1, C would fall at x = -2.
    turned.SetPointA({5, 1, 0});
    turned.SetPointB({5 + 8 * std::cos(turn), 1 + 8 * std::sin(turn), 0});
    turned.SetPointC({5 - 6 * std::sin(turn), 1 + 6 * std::cos(turn), 0});
    ASSERT_EQ(turned.IsOblique(), 1);
    Answerer::Press(IDOK);
    int code = 0;
    EXPECT_EQ(Co().CheckGridEdit(turned, m_floor, code), 0);
    EXPECT_EQ(code, 199);
    // The definition keeps a pointer to the turned grid, which must therefore outlive it. The grid
    // is a local copy and not part of the project.
    CCalcDef def(&turned, Project().GetSwiMods().GetAt(0));
    def.SetName("Turned");
    def.SetKind(CalcKind::IlluminanceOnFace);
    Answerer::Press(IDOK);
    EXPECT_EQ(Co().CheckCalcEdit(nullptr, def, code), 0);
    EXPECT_EQ(code, 235);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Box(199, "Office"), Box(235)}));

    Answerer::Reset();
    def.SetResultType(static_cast<int16_t>(ResultType::Direct));
    EXPECT_EQ(Co().CheckCalcEdit(nullptr, def, code), 1);
    // The grid edit looks at the calculations stored in the project, so changing the local
    // definition is not enough. The stored one is read-only here and has to be copied, changed and
    // set again.
    CCalcDef direct = Project().GetCalcs().GetAt(0)->GetDefinition();
    direct.SetResultType(static_cast<int16_t>(ResultType::Direct));
    Project().GetCalcs().GetAt(0)->SetDefinition(direct);
    EXPECT_EQ(Co().CheckGridEdit(turned, m_floor, code), 1);
    EXPECT_TRUE(BoxTexts().empty());
}

// The calculation takes the name of its grid, which in turn has the field's, and the first
// switching mode. The unturned floor grid is the counterpart that gets direct and indirect light.
TEST_F(EditChecks, TheDefaultCalculationIsDirectOnlyOnAnObliqueGridOrWithoutARoom) {
    CField* pitch = MakeField("Pitch", FieldType::General, {10, 10, 0});
    pitch->GetPlacement().SetAngles(30.0 * kPi / 180.0, 0, 0, 0);
    Project().GetFields().Add(pitch);
    std::unique_ptr<CGrid> oblique = Co().MakeConnectedGrid(*pitch);
    ASSERT_EQ(oblique->IsOblique(), 1);
    CGrid* grid = oblique.release();
    Project().GetGrids().Add(grid);
    CCalc* calc = Co().AddDefaultCalc(*grid);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->GetName(), "Pitch");
    EXPECT_EQ(calc->GetDefinition().GetResultType(), static_cast<int16_t>(ResultType::Direct));
    EXPECT_EQ(calc->GetDefinition().GetSwiMod(), Project().GetSwiMods().GetAt(0));

    CCalc* straight = Co().AddDefaultCalc(*m_floor);
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->GetDefinition().GetResultType(),
              static_cast<int16_t>(ResultType::DirectAndIndirect));
}

TEST_F(EditChecks, WithoutASwitchingModeNoDefaultCalculationIsMade) {
    while (Project().GetSwiMods().GetCount() > 0)
        Project().DeleteSwiMod(0);
    // Counted after the loop, since deleting a switching mode can take calculations with it.
    const int16_t before = Project().GetCalcs().GetCount();
    EXPECT_EQ(Co().AddDefaultCalc(*m_floor), nullptr);
    EXPECT_EQ(Project().GetCalcs().GetCount(), before);
}

// The two arguments choose the action: no stored grid adds, both change, and no edited grid
// deletes.
TEST_F(EditChecks, CommittedGridsGetTheirCalculationAndTakeThemAlongWhenDeleted) {
    CGrid* desk = MakeGrid("Desk", {2, 2, 0.8f}, {6, 2, 0.8f}, {2, 6, 0.8f});
    Co().CommitGridEdit(nullptr, desk);
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_NE(Project().GetCalcs().FindByName("Desk"), nullptr);
    // The grid handed over is itself the stored one, not a copy, so the calculation points to the
    // same object.
    EXPECT_EQ(Project().GetCalcs().FindByName("Desk")->GetDefinition().GetGrid(), desk);

    CGrid wider(*desk);
    wider.SetPointB({8, 2, 0.8f});
    // The new corners are copied into the stored grid. Its address stays the same, and the
    // calculation's pointer to it stays valid.
    Co().CommitGridEdit(desk, &wider);
    EXPECT_EQ(desk->GetPointB(), CVector3D(8, 2, 0.8f));

    Co().CommitGridEdit(desk, nullptr);
    // Looked up by name, since the pointer to a deleted grid may no longer be used.
    EXPECT_EQ(Project().GetGrids().FindByName("Desk"), nullptr);
    EXPECT_EQ(Project().GetCalcs().FindByName("Desk"), nullptr);
}

} // namespace
