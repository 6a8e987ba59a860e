// Field edits committed by the model coordinator: the connected grid with
// its default calculation, and the automatic shapes that follow softball,
// baseball and rink fields while keeping their names and active flags.
#include <numbers>

#include "controls/numbered_name.h"
#include "coordinator_fixture.h"
#include "model/shape.h"
#include "project/def_settings.h"

namespace {

// Each test commits a field through the coordinator, finds the grid whose GetField() is that
// field, then edits and checks the shapes by generated id. A field change copies the grid's
// shapes, so a CShape pointer taken before Change() must be fetched again by index; the CGrid and
// CField pointers stay usable.
class FieldShapes : public CoordinatorFixture {
protected:
    void SetUp() override {
        CoordinatorFixture::SetUp();
        Project().ChangeRoom(CRoom()); // the fields are larger than a room
    }
    // A field of the type with its defaults, at the point.
    CField* DefaultField(const std::string& name, FieldType type, const CVector3D& at) {
        const CDefSettings* defaults = m_doc->GetDefSettings();
        // Copy-constructed, so a test can rename, move or resize the field without altering the
        // document's defaults.
        auto* field =
            new CField(*defaults->GetFieldDefault(static_cast<int16_t>(type))->GetField());
        field->SetName(name);
        field->GetPlacement().SetPosition(at, 1);
        return field;
    }
    // Adds a default field the way a dialog would: check first, then commit. The project stores
    // this very object, so the returned pointer serves later as the stored field for GridOf() and
    // Change().
    CField* Commit(const std::string& name, FieldType type, const CVector3D& at) {
        CField* field = DefaultField(name, type, at);
        int code = -1;
        EXPECT_EQ(Co().CheckFieldEdit(nullptr, *field, kEditAdd, code), 1);
        Co().CommitFieldEdit(nullptr, field, kEditAdd);
        return field;
    }
    // Edits a stored field in place: its address stays the same and only its contents follow the
    // edited one.
    void Change(CField* stored, const CField& edited) {
        int code = -1;
        // The cast is well defined only while the object behind the reference is not itself const;
        // the callers pass plain local fields.
        EXPECT_EQ(Co().CheckFieldEdit(stored, *const_cast<CField*>(&edited), kEditChange, code), 1);
        // Copied after the check, so anything the check adjusts in the edited field reaches the
        // commit. The copy dies with this call, unlike the heap field given to an add.
        CField copy(edited);
        Co().CommitFieldEdit(stored, &copy, kEditChange);
    }
    // Gives the first grid connected to the field, or null when there is none, as for a road type.
    CGrid* GridOf(const CField* field) {
        for (int16_t i = 0; i < Project().GetGrids().GetCount(); ++i)
            if (Project().GetGrids().GetAt(i)->GetField() == field)
                return Project().GetGrids().GetAt(i);
        return nullptr;
    }
    // Ids in list order, with the user's shapes included, so a comparison covers order as well as
    // content.
    static std::vector<int16_t> Ids(const CGrid& grid) {
        std::vector<int16_t> ids;
        for (int16_t i = 0; i < grid.GetShapes().GetCount(); ++i)
            ids.push_back(grid.GetShapes().GetAt(i)->GetGeneratedId());
        return ids;
    }
};

TEST_F(FieldShapes, ANewFieldGetsItsGridShapesAndCalculationUnlessItsTypeHasNoRule) {
    CField* softball = Commit("Diamond", FieldType::Softball, {0, 0, 0});
    CGrid* grid = GridOf(softball);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetName(), "Diamond");
    EXPECT_EQ(Ids(*grid), (std::vector<int16_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(grid->GetShapes().GetAt(0)->GetName(), "Softball outfield");
    EXPECT_EQ(grid->GetShapes().GetAt(0)->GetKind(), static_cast<int16_t>(ShapeKind::Arc));
    EXPECT_FLOAT_EQ(grid->GetShapes().GetAt(0)->GetRadius(), softball->GetRadius());
    ASSERT_NE(Project().GetCalcs().FindByName("Diamond"), nullptr);
    EXPECT_EQ(Project().GetCalcs().FindByName("Diamond")->GetDefinition().GetGrid(), grid);

    // The softball already brought a grid and a calculation, so the road is judged by unchanged
    // counts, not by empty lists.
    const int16_t grids = Project().GetGrids().GetCount();
    const int16_t calcs = Project().GetCalcs().GetCount();
    CField* road = Commit("Lane", FieldType::SingleCarriageway, {0, 100, 0});
    EXPECT_EQ(Project().GetFields().Find(road), 1);
    EXPECT_EQ(Project().GetGrids().GetCount(), grids);
    EXPECT_EQ(Project().GetCalcs().GetCount(), calcs);
}

TEST_F(FieldShapes, SoftballToBaseballReplacesShapes1To5By6To9) {
    CField* field = Commit("Diamond", FieldType::Softball, {0, 0, 0});
    CGrid* grid = GridOf(field);
    auto* user = new CShape;
    user->SetName("Pitcher");
    // The list now holds 1, 2, 3, 4, 5, 3. Only the generated flag tells the two 3s apart, so
    // removal by id alone would take the user's shape too.
    user->SetGeneratedId(3); // read from an old file: still the user's
    user->SetWidth(2.0f);
    user->SetChangeProportionally(0); // not scaled with the grid
    grid->GetShapes().Add(user);

    CField baseball(*field);
    baseball.SetType(FieldType::Baseball);
    baseball.SetRadius(18.0f);
    Change(field, baseball);
    // Changing the field copies its grid, shapes included.
    EXPECT_EQ(Ids(*grid), (std::vector<int16_t>{3, 6, 9, 8, 7}));
    // Once 1 to 5 are gone the user's shape moves to the front, and the new ones follow in the
    // order 6, 9, 8, 7. Index 4 is therefore shape 7, the outfield.
    user = grid->GetShapes().GetAt(0);
    EXPECT_EQ(user->GetName(), "Pitcher");
    EXPECT_EQ(user->GetGenerated(), 0);
    EXPECT_FLOAT_EQ(user->GetWidth(), 2.0f);
    EXPECT_EQ(grid->GetShapes().GetAt(4)->GetName(), "Baseball outfield");
    EXPECT_FLOAT_EQ(grid->GetShapes().GetAt(4)->GetRadius(), 18.0f);

    // Below 18 m: nothing is made, and 6 to 9 stay as they were although
    // the field moved.
    std::vector<CShape> before;
    // Kept by value because the next change replaces the shape objects. Starting at 1 skips the
    // user's shape, hence the i - 1 when comparing.
    for (int16_t i = 1; i < 5; ++i)
        before.push_back(*grid->GetShapes().GetAt(i));
    CField shorter(*field);
    // Just under the limit; the 18.0 used above still produced shapes, so the limit itself is
    // included.
    shorter.SetRadius(17.9f);
    shorter.GetPlacement().SetPosition(CVector3D(5, 5, 0), 1);
    Change(field, shorter);
    ASSERT_EQ(Ids(*grid), (std::vector<int16_t>{3, 6, 9, 8, 7}));
    for (int16_t i = 1; i < 5; ++i)
        EXPECT_TRUE(grid->GetShapes().GetAt(i)->IsEqual(before[static_cast<size_t>(i - 1)])) << i;
}

TEST_F(FieldShapes, TheRinkCornerKeepsItsNameAndActiveFlagWhenTheRinkMoves) {
    CField* rink = Commit("Rink", FieldType::IceHockey, {0, 0, 0});
    CGrid* grid = GridOf(rink);
    ASSERT_EQ(Ids(*grid), std::vector<int16_t>{17});
    CShape* corner = grid->GetShapes().GetAt(0);
    EXPECT_EQ(corner->GetName(), "Rink corners");
    EXPECT_EQ(corner->GetSymmetry(), kShapeMirrorXY);
    corner->SetName("Round corners");
    corner->SetActive(0);
    CField moved(*rink);
    moved.GetPlacement().SetPosition(CVector3D(10, 20, 0), 1);
    moved.SetWidth(rink->GetWidth() + 2.0f);
    Change(rink, moved);
    ASSERT_EQ(grid->GetShapes().GetCount(), 1);
    corner = grid->GetShapes().GetAt(0); // the grid was copied
    EXPECT_EQ(corner->GetName(), "Round corners");
    EXPECT_EQ(corner->GetActive(), 0);
    // The mirror origin is half the length of AB, measured within the grid: the 2 m of extra width
    // change it, the move to x = 10 does not.
    const float lab = (grid->GetPointB() - grid->GetPointA()).Length();
    EXPECT_FLOAT_EQ(corner->GetSymmetryOrigin().x, lab / 2);
}

TEST_F(FieldShapes, ATakenBaseNameGivesTheNextNumberedName) {
    CField* rink = Commit("Rink", FieldType::IceHockey, {0, 0, 0});
    CGrid* grid = GridOf(rink);
    // Clearing the flag leaves id 17 in place, yet the update no longer counts this shape as its
    // own. It makes a second 17, which has to avoid the name already taken.
    grid->GetShapes().GetAt(0)->SetGenerated(0); // now the user's
    Co().UpdateFieldGridShapes(*grid);
    ASSERT_EQ(grid->GetShapes().GetCount(), 2);
    std::string next;
    ASSERT_TRUE(NextNumberedName(next, "Rink corners", 24));
    EXPECT_EQ(grid->GetShapes().GetAt(1)->GetName(), next);
    EXPECT_EQ(grid->GetShapes().GetAt(1)->GetGeneratedId(), 17);

    std::string name;
    EXPECT_EQ(CModelCoordinator::MakeUniqueShapeName(grid->GetShapes(), name, "Rink corners"), 1);
    // The base name and its first numbered form are both in use by now, so the expected name is
    // one step further.
    ASSERT_TRUE(NextNumberedName(next, next, 24));
    EXPECT_EQ(name, next);
}

TEST_F(FieldShapes, AGridWithoutAFieldLosesOnlyItsAutomaticShapes) {
    CField* rink = Commit("Rink", FieldType::IceHockey, {0, 0, 0});
    CGrid* grid = GridOf(rink);
    auto* user = new CShape;
    user->SetName("Goal");
    grid->GetShapes().Add(user);
    grid->SetCoupling(GridCoupling::None);
    grid->SetField(nullptr);
    int16_t ab = 0, ac = 0;
    // Both counts come back as 2 here, while the coupled floor in the last test gets 30 and 12
    // with the same third argument.
    Co().UpdateCoupledGrid(*grid, CRoom(), 2, false, ab, ac);
    EXPECT_EQ(ab, 2);
    EXPECT_EQ(ac, 2);
    ASSERT_EQ(grid->GetShapes().GetCount(), 1);
    // The same pointer is still in the list: this update removes shapes in place and does not copy
    // the grid as a field change does.
    EXPECT_EQ(grid->GetShapes().GetAt(0), user);
}

TEST_F(FieldShapes, AnAthleticTrackGetsItsBendsAndStrips) {
    CField* track = Commit("Track", FieldType::AthleticTrack, {0, 0, 0});
    CGrid* grid = GridOf(track);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Ids(*grid), (std::vector<int16_t>{10, 11, 12, 13, 14, 15, 16}));
    const CShape* bend = grid->GetShapes().GetAt(0);
    EXPECT_EQ(bend->GetName(), "Track west bend");
    // The bend's radius grows with the track's side width, on top of a fixed 36.5.
    EXPECT_FLOAT_EQ(bend->GetRadius(), track->GetSideWidth() + 36.5f);
    EXPECT_EQ(bend->GetOutbound(), 1);
    // The straight beyond the bends is 85 m long.
    EXPECT_FLOAT_EQ(grid->GetShapes().GetAt(2)->GetWidth(), 85.0f);
}

// Uses the base fixture directly, so the project's room is not replaced as in FieldShapes and the
// floor has one to follow.
TEST_F(CoordinatorFixture, ACoupledFloorTakesTheComputedCountsOnlyWhenAskedTo) {
    CGrid* floor = AddGrid("Floor", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    floor->SetCoupling(GridCoupling::Floor);
    // Deliberately different from the computed 12, so the two calls can be told apart: with false
    // the grid's own 30 is reported, with true 12 is reported and also written to the grid.
    floor->SetPointsAB(30);
    int16_t ab = 0, ac = 0;
    Co().UpdateCoupledGrid(*floor, *Project().GetRoom(), 2, false, ab, ac);
    EXPECT_EQ(ab, 30);
    EXPECT_EQ(ac, 12);
    Co().UpdateCoupledGrid(*floor, *Project().GetRoom(), 2, true, ab, ac);
    EXPECT_EQ(ab, 12);
    EXPECT_EQ(floor->GetPointsAB(), 12);
}

} // namespace
