// Grids coupled to a part of the room: point counts by the room-grid rule,
// the working plane's borders, corners inset by half a cell, and the refits
// after room, option and luminaire changes.
#include "coordinator_fixture.h"
#include "model/luminaire.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/proj_opt.h"

namespace {

// Two stages are tested here: ComputeRoomPartGrid works out counts and outer corners into the m_
// members, and SetRoomGridCorners or a refit through the coordinator writes the inset corners into
// a grid.
class RoomPartGrids : public CoordinatorFixture {
protected:
    void SetRule(int16_t rule) { Project().GetProjOpt().gridStandard = rule; }
    // The rule goes both into the project's options and in as an argument, because
    // RoomGridPointCount takes no rule and follows the option. The counts start again at 2, so a
    // value left by an earlier call cannot pass for a result.
    void Compute(int16_t coupling, int16_t rule) {
        SetRule(rule);
        m_ab = m_ac = 2;
        Co().ComputeRoomPartGrid(coupling, *Project().GetRoom(), rule, m_ab, m_ac, m_a, m_b, m_c);
    }
    // The unit square and the counts of 2 fit no room part used here, so a refit shows as point B
    // moving away from (1, 0, 0).
    CGrid* AddCoupled(const std::string& name, GridCoupling coupling) {
        CGrid* grid = AddGrid(name, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        grid->SetCoupling(coupling);
        grid->SetPointsAB(2);
        grid->SetPointsAC(2);
        return grid;
    }
    int16_t m_ab = 0, m_ac = 0;
    CVector3D m_a, m_b, m_c;
};

struct CountCase {
    int16_t rule;
    int16_t ab, ac;
};

TEST_F(RoomPartGrids, AFloorOf4By6MetresGetsTheRulesCounts) {
    SetRoom(4.0f, 6.0f, 3.0f);
    // Under rule 2 the 4 m side falls in the band up to 5 m and gets 8 points, the 6 m side in the
    // band up to 8 m and gets 9. The corners are still those of the whole floor; the inset comes
    // later.
    for (const CountCase& c :
         {CountCase{2, 8, 9}, CountCase{0, 8, 12}, CountCase{1, 8, 12}, CountCase{3, 5, 6}}) {
        SCOPED_TRACE(c.rule);
        Compute(static_cast<int16_t>(GridCoupling::Floor), c.rule);
        EXPECT_EQ(m_ab, c.ab);
        EXPECT_EQ(m_ac, c.ac);
        EXPECT_EQ(m_a, CVector3D(0, 0, 0));
        EXPECT_EQ(m_b, CVector3D(4, 0, 0));
        EXPECT_EQ(m_c, CVector3D(0, 6, 0));
    }
    // The wall x = W counts its length and height; its normal faces in.
    Compute(static_cast<int16_t>(GridCoupling::RightWall), 2);
    EXPECT_EQ(m_ab, 9);
    EXPECT_EQ(m_ac, 8);
    EXPECT_LT(Cross(m_b - m_a, m_c - m_a).x, 0.0f);
    // Another coupling leaves the outputs alone.
    Compute(static_cast<int16_t>(GridCoupling::Field), 2);
    EXPECT_EQ(m_ab, 2);
}

TEST_F(RoomPartGrids, RoomGridPointCountBoundsByRule) {
    SetRule(2);
    // The upper end of a band belongs to it: 2.0 m still gets 7 points, 2.01 m already 8.
    for (auto [d, n] :
         {std::pair{2.0f, 7}, {2.01f, 8}, {5.0f, 8}, {8.0f, 9}, {10.0f, 10}, {10.5f, 12}})
        EXPECT_EQ(Co().RoomGridPointCount(d), n) << d;
    SetRule(0);
    EXPECT_EQ(Co().RoomGridPointCount(1.0f), 5);
    EXPECT_EQ(Co().RoomGridPointCount(30.0f), 12);
}

TEST_F(RoomPartGrids, Rule1TakesTheLowestLuminaireOrTheRoomHeightWithoutOne) {
    SetRoom(4.0f, 6.0f, 3.0f, 0.8f);
    // No luminaire: G = 3 - 0.8 = 2.2, s = 0.733, t = 0.733 -> 6 - 2 points
    // and borders of 4 / 6.
    Compute(static_cast<int16_t>(GridCoupling::WorkingPlane), 1);
    EXPECT_FLOAT_EQ(Co().LowestLumHeight(*Project().GetRoom()), 2.2f);
    EXPECT_EQ(m_ab, 4);
    EXPECT_NEAR(m_a.x, 4.0f / 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m_a.z, 0.8f);
    // A luminaire 1.2 m above the plane: s = 0.4 -> 10 - 2 points.
    CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
    Project().AddLumType(type);
    Project().AddLum(new CLum(CVector3D(2, 3, 2.0f), type), 0, 1.0f);
    // At 0.5 m it hangs under the plane at 0.8 m; if it counted, the lowest height would be -0.3
    // instead of 1.2.
    Project().AddLum(new CLum(CVector3D(2, 3, 0.5f), type), 0, 1.0f); // below: ignored
    EXPECT_FLOAT_EQ(Co().LowestLumHeight(*Project().GetRoom()), 1.2f);
    Compute(static_cast<int16_t>(GridCoupling::WorkingPlane), 1);
    EXPECT_EQ(m_ab, 8);
    EXPECT_NEAR(m_a.x, 0.4f, 1e-5f);
}

TEST_F(RoomPartGrids, Rule1BordersOver1point5MetresBecome1point5) {
    SetRoom(20.0f, 20.0f, 12.0f, 0.8f);
    // s = 3, t = 3: 7 - 2 = 5 points and borders of 20 / 7 = 2.86 m; then
    // 17 m at 3 m: 6 points and borders of 1.5 m.
    Compute(static_cast<int16_t>(GridCoupling::WorkingPlane), 1);
    // Shortening the border widens the field, so the count is taken again: 20 - 2 × 1.5 = 17 m,
    // and 17 / 3 = 5.67 rounds up to 6.
    EXPECT_EQ(m_ab, 6);
    EXPECT_EQ(m_ac, 6);
    EXPECT_EQ(m_a, CVector3D(1.5f, 1.5f, 0.8f));
    EXPECT_EQ(m_b, CVector3D(18.5f, 1.5f, 0.8f));
    EXPECT_EQ(m_c, CVector3D(1.5f, 18.5f, 0.8f));
}

TEST_F(RoomPartGrids, BorderZonesFrameTheWorkingPlane) {
    CRoom room(*Project().GetRoom());
    room.SetBorderZones(1);
    // Zones 0 and 1 cut the low and high x sides, zones 2 and 3 the low and high y sides. In the
    // 20 m room B lies at x = 20 - 1 = 19 and C at y = 20 - 0.75 = 19.25.
    room.SetZone(0, 0.5f);
    room.SetZone(1, 1.0f);
    room.SetZone(2, 0.25f);
    room.SetZone(3, 0.75f);
    Project().ChangeRoom(room);
    Compute(static_cast<int16_t>(GridCoupling::WorkingPlane), 2);
    EXPECT_EQ(m_a, CVector3D(0.5f, 0.25f, 0.8f));
    EXPECT_EQ(m_b, CVector3D(19.0f, 0.25f, 0.8f));
    EXPECT_EQ(m_c, CVector3D(0.5f, 19.25f, 0.8f));
    EXPECT_EQ(m_ab, 12); // 18.5 m
}

TEST_F(RoomPartGrids, CornersLieInTheCentresOfTheCells) {
    SetRoom(4.0f, 6.0f, 3.0f);
    CGrid* floor = AddCoupled("Floor", GridCoupling::Floor);
    // Set beforehand so that the check below shows the fit clearing it.
    floor->SetOtherSide(1);
    Compute(static_cast<int16_t>(GridCoupling::Floor), 2); // 8 × 9
    CModelCoordinator::SetRoomGridCorners(*floor, static_cast<int16_t>(GridCoupling::Floor), m_ab,
                                          m_ac, m_a, m_b, m_c);
    EXPECT_EQ(floor->GetOtherSide(), 0);
    EXPECT_EQ(floor->GetPointsAB(), 8);
    EXPECT_EQ(floor->GetPointsAC(), 9);
    // Half a cell is 4 / (2 × 8) = 0.25 m along AB, which puts B at 4 - 0.25 = 3.75. Along AC the
    // inset is rounded first and then subtracted: 6 - 0.33 = 5.67.
    EXPECT_NEAR(floor->GetPointA().x, 0.25f, 1e-6f);
    EXPECT_NEAR(floor->GetPointA().y, 0.33f, 1e-6f); // 6 / 18 rounded to 1 cm
    EXPECT_NEAR(floor->GetPointB().x, 3.75f, 1e-6f);
    EXPECT_NEAR(floor->GetPointC().y, 5.67f, 1e-6f);
}

TEST_F(RoomPartGrids, ARefitNeverLowersACountTheUserRaised) {
    SetRule(2);
    CGrid* floor = AddCoupled("Floor", GridCoupling::Floor);
    // 30 is above the 12 points the rule gives for 20 m, so it stays, and the inset follows the
    // count kept. AC, at 2, is raised to 12.
    floor->SetPointsAB(30);
    Co().UpdateAllRoomGrids();
    EXPECT_EQ(floor->GetPointsAB(), 30);
    EXPECT_EQ(floor->GetPointsAC(), 12);
    EXPECT_NEAR(floor->GetPointA().x, 0.33f, 1e-6f); // 20 m / 60
}

TEST_F(RoomPartGrids, LuminaireChangesRefitOnlyWorkingPlanesAndNotUnderRule0) {
    CGrid* plane = AddCoupled("Plane", GridCoupling::WorkingPlane);
    CGrid* ceiling = AddCoupled("Ceiling", GridCoupling::Ceiling);
    SetRule(0);
    // UpdateRoomGrids leaves even the working plane alone under rule 0, while UpdateAllRoomGrids
    // fits every coupled grid whatever the rule.
    Co().UpdateRoomGrids();
    EXPECT_EQ(plane->GetPointB(), CVector3D(1, 0, 0));
    EXPECT_EQ(ceiling->GetPointB(), CVector3D(1, 0, 0));
    Co().UpdateAllRoomGrids();
    // Half a cell is 20 / 24 = 0.83 m after rounding, and 20 - 0.83 = 19.17.
    EXPECT_NEAR(plane->GetPointB().x, 19.17f, 1e-6f); // 20 m, 12 points
    EXPECT_NEAR(plane->GetPointA().z, 0.8f, 1e-6f);
    EXPECT_NEAR(ceiling->GetPointA().z, 4.0f, 1e-6f);

    SetRule(2);
    // The first ceiling is already fitted and would not show whether it was skipped, so an
    // unfitted one is added and the plane's B is put back to its unfitted place.
    CGrid* other = AddCoupled("Other ceiling", GridCoupling::Ceiling);
    plane->SetPointB({1, 0, 0});
    Co().UpdateRoomGrids();
    EXPECT_NEAR(plane->GetPointB().x, 19.17f, 1e-6f);
    EXPECT_EQ(other->GetPointB(), CVector3D(1, 0, 0));
}

} // namespace
