// Calculation definitions: how the kind brings the other members into line,
// the grid's direction, the quantity, and the checks of observer, indirect
// light and room box that run before a calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc_def.h"
#include "calc/switching_mode.h"
#include "calc/tests/calc_grid_fixture.h"
#include "model/grid.h"
#include "model/observer.h"
#include "photometry/r_table.h"

namespace {

// Normals and directions are unit vectors from single-precision products.
constexpr float kDirectionTolerance = 1e-6f;

void ExpectDirection(const CVector3D& actual, const CVector3D& expected, const std::string& what) {
    ExpectNearVector(actual, expected, kDirectionTolerance, what);
}

// A horizontal grid (normal +z) and one turned about y so that its normal
// (B − A) × (C − A) = (−30, 0, 40) / 50 lies along no axis.
CGrid FlatGrid() {
    return MakeGrid({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, 3, 3);
}
CGrid TurnedGrid() {
    return MakeGrid({0, 0, 0}, {8, 0, 6}, {0, 5, 0}, 3, 3);
}
const CVector3D kFlatNormal(0, 0, 1);
const CVector3D kTurnedNormal(-0.6, 0, 0.8);

// --- the kind table ---------------------------------------------------------------

enum class Dir { GridNormal, MinusGridNormal, Kept };
enum class Rt { KeptUnlessOffAxis, Direct, Both };

// One row of the kind table: what SetKind makes of the members.
struct KindRow {
    int16_t kind;
    int16_t quantity;
    int16_t pointKind;
    int16_t fixedDirection;
    Dir direction;
    bool keepsObserver;
    bool keepsHeight;
    bool keepsRTable;
    Rt resultType;
};

const KindRow kKindTable[] = {
    {0, kQuantityIlluminance, 0, 1, Dir::GridNormal, false, false, false, Rt::KeptUnlessOffAxis},
    {1, kQuantityIlluminance, 0, 1, Dir::MinusGridNormal, false, false, false,
     Rt::KeptUnlessOffAxis},
    {2, kQuantityIlluminance, 0, 1, Dir::Kept, false, true, false, Rt::KeptUnlessOffAxis},
    {3, kQuantityIlluminance, 1, 1, Dir::Kept, false, true, false, Rt::Direct},
    {4, kQuantityIlluminance, 2, 1, Dir::Kept, false, true, false, Rt::Direct},
    {5, kQuantityIlluminance, 0, 0, Dir::Kept, true, true, false, Rt::Direct},
    {6, kQuantityIlluminance, 1, 0, Dir::Kept, true, true, false, Rt::Direct},
    {7, kQuantityIlluminance, 2, 0, Dir::Kept, true, true, false, Rt::Direct},
    {8, kQuantityLuminance, 0, 1, Dir::GridNormal, true, false, true, Rt::Direct},
    {9, kQuantityLuminance, 0, 0, Dir::Kept, true, false, false, Rt::Direct},
    {10, kQuantityGlareRating, 0, 1, Dir::GridNormal, true, false, false, Rt::Direct},
    {11, kQuantityGlareRating, 0, 1, Dir::Kept, true, false, false, Rt::Both},
    {12, kQuantityLuminance, 0, 1, Dir::GridNormal, false, false, false, Rt::Direct},
};

struct KindCase {
    KindRow row;
    bool turnedGrid;       // the grid's normal lies along no axis
    bool obliqueDirection; // the starting direction lies along no axis
    std::string Name() const {
        return "kind_" + std::to_string(row.kind) + (turnedGrid ? "_turned_grid" : "_flat_grid") +
               (obliqueDirection ? "_oblique_direction" : "_axis_direction");
    }
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.Name(); }
};

std::vector<KindCase> AllKindCases() {
    std::vector<KindCase> cases;
    for (const KindRow& row : kKindTable)
        for (bool turned : {false, true})
            for (bool oblique : {false, true})
                cases.push_back({row, turned, oblique});
    return cases;
}

class SetKindTable : public ::testing::TestWithParam<KindCase> {};

TEST_P(SetKindTable, NormalisesTheMembers) {
    const KindCase& c = GetParam();
    CGrid grid = c.turnedGrid ? TurnedGrid() : FlatGrid();
    CSwiMod mode;
    CObserver observer("Eye", {1, 2, 1.5}, 0);
    CRTable table;
    const CVector3D start = c.obliqueDirection ? CVector3D(0.6, 0, 0.8) : CVector3D(1, 0, 0);

    CCalcDef def(&grid, &mode);
    def.SetName("Calc");
    def.SetObserver(&observer);
    def.SetRTable(&table);
    def.SetResultType(2);
    def.SetHeight(2.0f);
    def.SetValueFactor(1.5f);
    def.SetPointKind(1);
    def.SetFixedDirection(0);
    def.SetDirection(start);
    def.SetAxis({1, 0, 0});
    def.SetLanes(3);
    def.SetObserverMethod(1);
    def.SetQ0(0.07f);
    def.SetReflectance(0.3f);

    def.SetKind(c.row.kind);

    const CVector3D normal = c.turnedGrid ? kTurnedNormal : kFlatNormal;
    const CVector3D expectedDirection = c.row.direction == Dir::GridNormal        ? normal
                                        : c.row.direction == Dir::MinusGridNormal ? -normal
                                                                                  : start;
    EXPECT_EQ(def.GetKind(), c.row.kind);
    EXPECT_EQ(def.GetQuantityKind(), c.row.quantity);
    EXPECT_EQ(def.GetPointKind(), c.row.pointKind);
    EXPECT_EQ(def.GetFixedDirection(), c.row.fixedDirection);
    ExpectDirection(def.GetDirection(), expectedDirection, "direction");
    ExpectDirection(def.GetAxis(), {0, 0, 1}, "axis");
    EXPECT_EQ(def.GetObserver(), c.row.keepsObserver ? &observer : nullptr);
    EXPECT_EQ(def.GetHeight(), c.row.keepsHeight ? 2.0f : 0.0f);
    EXPECT_EQ(def.GetRTable(), c.row.keepsRTable ? &table : nullptr);

    const bool offAxis = expectedDirection.GetAxis() == 0;
    const int16_t expectedType = c.row.resultType == Rt::Both     ? 2
                                 : c.row.resultType == Rt::Direct ? 0
                                 : offAxis                        ? 0
                                                                  : 2;
    EXPECT_EQ(def.GetResultType(), expectedType);

    // Members no kind touches.
    EXPECT_EQ(def.GetName(), "Calc");
    EXPECT_EQ(def.GetGrid(), &grid);
    EXPECT_EQ(def.GetSwiMod(), &mode);
    EXPECT_EQ(def.GetValueFactor(), 1.5f);
    EXPECT_EQ(def.GetLanes(), 3);
    EXPECT_EQ(def.GetObserverMethod(), 1);
    EXPECT_EQ(def.GetQ0(), 0.07f);
    EXPECT_EQ(def.GetReflectance(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(CalcDef, SetKindTable, ::testing::ValuesIn(AllKindCases()),
                         [](const auto& info) { return info.param.Name(); });

TEST(CalcDef, DefaultsAndUnknownKind) {
    CCalcDef def;
    EXPECT_EQ(def.GetKind(), 2);
    EXPECT_EQ(def.GetResultType(), 2);
    EXPECT_EQ(def.GetValueFactor(), 1.0f);
    EXPECT_EQ(def.GetFixedDirection(), 1);
    EXPECT_EQ(def.GetLanes(), 1);
    EXPECT_EQ(def.GetReflectance(), 0.25f);
    ExpectDirection(def.GetDirection(), {0, 0, 1}, "direction");

    // A kind beyond the table keeps everything but the axis.
    CObserver observer;
    def.SetObserver(&observer);
    def.SetHeight(1.0f);
    def.SetAxis({1, 0, 0});
    def.SetKind(13);
    EXPECT_EQ(def.GetKind(), 13);
    EXPECT_EQ(def.GetQuantityKind(), kQuantityGlareRating);
    EXPECT_EQ(def.GetObserver(), &observer);
    EXPECT_EQ(def.GetHeight(), 1.0f);
    ExpectDirection(def.GetAxis(), {0, 0, 1}, "axis");
}

TEST(CalcDef, SetGridTakesTheNewNormalForTheGridFacingKinds) {
    CGrid flat = FlatGrid(), turned = TurnedGrid();
    struct Case {
        int16_t kind;
        CVector3D expected;
    } cases[] = {{0, kTurnedNormal},  {1, -kTurnedNormal}, {2, kFlatNormal}, {8, kTurnedNormal},
                 {10, kTurnedNormal}, {12, kTurnedNormal}, {11, kFlatNormal}};
    for (const Case& c : cases) {
        CCalcDef def(&flat, nullptr);
        def.SetKind(c.kind);
        def.SetDirection(kFlatNormal);
        def.SetGrid(&turned);
        EXPECT_EQ(def.GetGrid(), &turned);
        ExpectDirection(def.GetDirection(), c.expected, "kind " + std::to_string(c.kind));
    }
    // On the grid's other side the normal turns round.
    turned.SetOtherSide(1);
    CCalcDef def(nullptr, nullptr);
    def.SetKind(0);
    def.SetGrid(&turned);
    ExpectDirection(def.GetDirection(), -kTurnedNormal, "other side");
}

TEST(CalcDef, LanesStayWithinTheSixObserverSlots) {
    CCalcDef def;
    for (auto [given, kept] :
         {std::pair<int16_t, int16_t>{1, 1}, {6, 6}, {7, 6}, {32767, 6}, {0, 1}, {-3, 1}}) {
        def.SetLanes(given);
        EXPECT_EQ(def.GetLanes(), kept) << "lanes " << given;
    }
}

TEST(CalcDef, CopyTakesEveryMember) {
    CGrid grid = FlatGrid();
    CObserver observer;
    CCalcDef def(&grid, nullptr);
    def.SetKind(8);
    def.SetName("Road");
    def.SetObserver(&observer);
    def.SetQ0(0.1f);
    def.SetLanes(4);
    CCalcDef copy;
    copy = def;
    EXPECT_EQ(copy.GetName(), "Road");
    EXPECT_EQ(copy.GetGrid(), &grid);
    EXPECT_EQ(copy.GetObserver(), &observer);
    EXPECT_EQ(copy.GetKind(), 8);
    EXPECT_EQ(copy.GetQ0(), 0.1f);
    EXPECT_EQ(copy.GetLanes(), 4);
    copy = std::as_const(copy); // assigned to itself
    EXPECT_EQ(copy.GetName(), "Road");
    copy.SetName(std::string(30, 'x'));
    EXPECT_EQ(copy.GetName(), std::string(25, 'x'));
}

// --- observer checks ----------------------------------------------------------------

// Grid points at x = 0, 2, 4 and y = 0, 1, 2 in the plane z = 0.
CGrid SmallGrid() {
    return MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 2, 0}, 3, 3);
}

struct ObserverCase {
    const char* name;
    int16_t kind;
    CVector3D observer;
    float heightM;
    uint32_t code; // 0: passes
    friend void PrintTo(const ObserverCase& c, std::ostream* os) { *os << c.name; }
};

const ObserverCase kObserverCases[] = {
    // The observer taken down by the height coincides with grid point (2, 1).
    {"towards_observer_on_point", 5, {2, 1, 1.5}, 1.5f, kCalcErrorObserverOnGridPoint},
    {"hemispherical_on_point", 7, {2, 1, 1.5}, 1.5f, kCalcErrorObserverOnGridPoint},
    {"veiling_on_point", 9, {2, 1, 0}, 0.0f, kCalcErrorObserverOnGridPoint},
    {"glare_rating_on_point", 10, {4, 2, 0}, 0.0f, kCalcErrorObserverOnGridPoint},
    {"towards_observer_above_point", 5, {2, 1, 1.5}, 0.0f, kCalcErrorNone},
    {"towards_observer_between_points", 5, {1, 1, 1.5}, 1.5f, kCalcErrorNone},
    // Semi-cylindrical: the vertical axis line through the observer.
    {"semi_cylinder_axis_through_point", 6, {2, 1, 5}, 0.0f, kCalcErrorAxisThroughGridPoint},
    {"semi_cylinder_axis_between_points", 6, {2.5, 1, 5}, 0.0f, kCalcErrorNone},
    // Kinds without an observer test.
    {"plane_illuminance_never_checked", 2, {2, 1, 0}, 0.0f, kCalcErrorNone},
    {"ugr_never_checked", 11, {2, 1, 0}, 0.0f, kCalcErrorNone},
};

class ObserverCheck : public ::testing::TestWithParam<ObserverCase> {};

TEST_P(ObserverCheck, GivesTheKindsCode) {
    const ObserverCase& c = GetParam();
    CGrid grid = SmallGrid();
    CObserver observer("Eye", c.observer, 0);
    CCalcDef def(&grid, nullptr);
    def.SetKind(c.kind);
    def.SetObserver(&observer);
    def.SetHeight(c.heightM);
    uint32_t code = 99;
    EXPECT_EQ(def.CheckOwnObserver(code), c.code == kCalcErrorNone ? 1 : 0);
    EXPECT_EQ(code, c.code);
    // The same through the forms for an edited grid and an edited observer.
    code = 99;
    EXPECT_EQ(def.CheckObserverForGrid(&grid, code), c.code == kCalcErrorNone ? 1 : 0);
    EXPECT_EQ(code, c.code);
    CObserver moved("Moved", c.observer + CVector3D(0.5, 0.25, 0), 0);
    code = 99;
    EXPECT_EQ(def.CheckObserverForObserver(&moved, code), 1);
    EXPECT_EQ(code, kCalcErrorNone);
}

INSTANTIATE_TEST_SUITE_P(CalcDef, ObserverCheck, ::testing::ValuesIn(kObserverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalcDef, SemiCylinderAxisParallelToAWallGrid) {
    // A wall grid in the plane y = 0; the vertical axis runs along it.
    CGrid wall = MakeGrid({0, 0, 0}, {4, 0, 0}, {0, 0, 2}, 3, 3);
    CCalcDef def(&wall, nullptr);
    def.SetKind(6);
    uint32_t code = 0;
    EXPECT_EQ(def.CheckObserver(&wall, {2, 0, 7}, code), 0);
    EXPECT_EQ(code, kCalcErrorAxisThroughGridPoint);
    EXPECT_EQ(def.CheckObserver(&wall, {2, 0.5, 7}, code), 1);
    EXPECT_EQ(code, kCalcErrorNone);
    EXPECT_EQ(def.CheckObserver(&wall, {3, 0, 7}, code), 1);
}

// A road observer 10 m above the plane sees a point between 0.5° and 1.5°
// below the horizontal when it lies 10 / sin 1.5° = 382.0155 m to
// 10 / sin 0.5° = 1145.9301 m away.
struct RoadCase {
    const char* name;
    double nearM; // distance of the near grid points
    double farM;  // distance of the far grid points
    bool passes;
    friend void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }
};

const RoadCase kRoadCases[] = {
    {"well_inside", 400.0, 1100.0, true},
    {"just_inside_both_limits", 382.03, 1145.92, true},
    {"near_point_at_380_m", 380.0, 1100.0, false},
    {"near_point_just_too_close", 382.00, 1100.0, false},
    {"far_point_just_too_far", 400.0, 1145.94, false},
};

class RoadObserverCheck : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadObserverCheck, KeepsEveryBorderPointInTheGlancingRange) {
    const RoadCase& c = GetParam();
    // Observer at (0, 0, 10); grid points on the x axis and 1 cm beside it,
    // at the given distances (x = √(d² − 10²)).
    const float xNear = static_cast<float>(std::sqrt(c.nearM * c.nearM - 100.0));
    const float xFar = static_cast<float>(std::sqrt(c.farM * c.farM - 100.0));
    CGrid road = MakeGrid({xNear, 0, 0}, {xFar, 0, 0}, {xNear, 0.01f, 0}, 5, 2);
    CCalcDef def(&road, nullptr);
    def.SetKind(8);
    uint32_t code = 99;
    EXPECT_EQ(def.CheckObserver(&road, {0, 0, 10}, code), c.passes ? 1 : 0);
    EXPECT_EQ(code, c.passes ? kCalcErrorNone : kCalcErrorRoadObserverAngle);
}

INSTANTIATE_TEST_SUITE_P(CalcDef, RoadObserverCheck, ::testing::ValuesIn(kRoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalcDef, RoadObserverAboveTheGridTestsTheInnerPointsToo) {
    // Corners all 565.8 m from an observer 10 m above the grid's centre.
    const CVector3D eye(400, 400, 10);
    CGrid corners = MakeGrid({0, 0, 0}, {800, 0, 0}, {0, 800, 0}, 2, 2);
    CCalcDef def(&corners, nullptr);
    def.SetKind(8);
    uint32_t code = 0;
    EXPECT_EQ(def.CheckObserver(&corners, eye, code), 1);
    // With a point under the observer, 10 m away.
    CGrid withCentre = MakeGrid({0, 0, 0}, {800, 0, 0}, {0, 800, 0}, 3, 3);
    EXPECT_EQ(def.CheckObserver(&withCentre, eye, code), 0);
    EXPECT_EQ(code, kCalcErrorRoadObserverAngle);
    // An observer below the road's plane sees nothing at a glancing angle.
    EXPECT_EQ(def.CheckObserver(&corners, {400, 400, -10}, code), 0);
}

TEST(CalcDef, MissingGridOrObserver) {
    CCalcDef def;
    def.SetKind(5);
    uint32_t code = 99;
    EXPECT_EQ(def.CheckOwnObserver(code), 1) << "no grid: nothing to test";
    EXPECT_EQ(code, kCalcErrorNone);
    // Without an observer the eye stands at the origin, a point of this grid.
    CGrid grid = SmallGrid();
    def.SetGrid(&grid);
    EXPECT_EQ(def.CheckOwnObserver(code), 0);
    EXPECT_EQ(code, kCalcErrorObserverOnGridPoint);
}

// --- indirect light and the room box ---------------------------------------------------

TEST(CalcDef, IndirectLightOnAnObliqueGrid) {
    // Turned about z: horizontal, but its sides lie along no axis.
    CGrid oblique = MakeGrid({0, 0, 0}, {3, 4, 0}, {-4, 3, 0}, 3, 3);
    CGrid square = FlatGrid();
    struct Case {
        int16_t kind, resultType;
        CGrid* grid;
        uint32_t code;
    } cases[] = {
        {0, 2, &oblique, kCalcErrorIndirectOnObliqueGrid},
        {1, 1, &oblique, kCalcErrorIndirectOnObliqueGrid},
        {0, 0, &oblique, kCalcErrorNone},
        {2, 2, &oblique, kCalcErrorNone},
        {0, 2, &square, kCalcErrorNone},
    };
    for (const Case& c : cases) {
        CCalcDef def(c.grid, nullptr);
        def.SetKind(c.kind);
        def.SetResultType(c.resultType);
        uint32_t code = 99;
        EXPECT_EQ(def.CheckIndirect(c.grid, code), c.code == kCalcErrorNone ? 1 : 0)
            << "kind " << c.kind << " type " << c.resultType;
        EXPECT_EQ(code, c.code);
    }
}

TEST(CalcDef, InsideBoxRaisesTheGridByTheHeight) {
    CGrid grid = MakeGrid({1, 1, 0}, {9, 1, 0}, {1, 9, 0}, 3, 3);
    CCalcDef def(&grid, nullptr);
    def.SetKind(2);
    const CVector3D lo(0, 0, 0), hi(10, 10, 3);
    def.SetHeight(2.5f);
    EXPECT_EQ(def.IsInsideBox(lo, hi, grid), 1);
    def.SetHeight(3.5f);
    EXPECT_EQ(def.IsInsideBox(lo, hi, grid), 0);
    // D = B + C − A = (9, 9) counts: a grid reaching past the box's corner.
    CGrid wide = MakeGrid({1, 1, 0}, {9, 1, 0}, {3, 9, 0}, 3, 3);
    def.SetHeight(0.0f);
    EXPECT_EQ(def.IsInsideBox(lo, hi, wide), 0);
}

} // namespace
