// Generation into a project: the objects, their flags and names, the rows of
// luminaires, regeneration and what the generator leaves alone.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "model/arrangement.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "road_layer/tests/road_layer_fixture.h"

namespace {

// The y of the luminaires of an arrangement, in list order.
std::vector<float> RowYs(const CProjData& p, const CArr* arr) {
    std::vector<float> ys;
    for (int16_t i = 0; i < p.GetLums().GetCount(); ++i)
        if (p.GetLums().GetAt(i)->GetArrangement() == arr)
            ys.push_back(p.GetLums().GetAt(i)->GetPosition(0).y);
    // Sorting makes front() the start of the row and back() its end, whatever order the project
    // stores the luminaires in.
    std::sort(ys.begin(), ys.end());
    return ys;
}

// A snapshot of the object counts, taken after each generation so that two of them can be
// compared.
struct Counts {
    int fields, grids, observers, calcs, arrs, lums;
};
// The initialiser fills Counts by position, so its order must follow the members'; two swapped
// counts would still compile.
Counts CountsOf(const CProjData& p) {
    return {p.GetFields().GetCount(), p.GetGrids().GetCount(), p.GetObservers().GetCount(),
            p.GetCalcs().GetCount(),  p.GetArrs().GetCount(),  p.GetLums().GetCount()};
}

TEST(RoadLayerGenerator, EveryGroupGivesFlaggedNamedObjects) {
    RoadLayerFixture f;
    f.WantAllGroups();
    f.generator.Generate(f.scheme, f.profile);
    const CProjData& p = f.project;
    // Road and two surround fields; five grids; nine calculations; one row.
    EXPECT_EQ(p.GetFields().GetCount(), 3);
    EXPECT_EQ(p.GetGrids().GetCount(), 5);
    EXPECT_EQ(p.GetObservers().GetCount(), 1);
    EXPECT_EQ(p.GetCalcs().GetCount(), 9);
    EXPECT_EQ(p.GetArrs().GetCount(), 1);
    // With the default height 10 and spacing 30 the row has 4 luminaires before the stretch, one
    // at each end of it (0 and 30) and 7 after: 4 + 2 + 7 = 13.
    EXPECT_EQ(p.GetLums().GetCount(), 13);

    // Fields, grids and calculations share one set: 3 + 5 + 9 = 17 objects for the 17 base names
    // left without the observer's and the arrangements'. A set hides duplicates, but with these
    // counts a name used twice would leave another one missing below.
    std::set<std::string> names;
    for (int16_t i = 0; i < p.GetFields().GetCount(); ++i) {
        EXPECT_EQ(p.GetFields().GetAt(i)->GetRoadGenerated(), 1);
        names.insert(p.GetFields().GetAt(i)->GetName());
    }
    for (int16_t i = 0; i < p.GetGrids().GetCount(); ++i) {
        EXPECT_EQ(p.GetGrids().GetAt(i)->GetRoadGenerated(), 1);
        names.insert(p.GetGrids().GetAt(i)->GetName());
    }
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i) {
        const CCalc* c = p.GetCalcs().GetAt(i);
        EXPECT_EQ(c->GetRoadGenerated(), 1);
        EXPECT_EQ(c->GetDefinition().GetSwiMod(), p.GetSwiMods().GetAt(0));
        names.insert(c->GetName());
    }
    for (int16_t i = 0; i < p.GetLums().GetCount(); ++i) {
        EXPECT_EQ(p.GetLums().GetAt(i)->IsRoadGenerated(), 1);
    }
    EXPECT_EQ(p.GetObservers().GetAt(0)->GetGenerated(), 1);
    EXPECT_EQ(p.GetArrs().GetAt(0)->IsRoadGenerated(), 1);
    // An arrangement is numbered from the first one on, while the other objects keep the bare base
    // name as long as it is free.
    EXPECT_EQ(p.GetArrs().GetAt(0)->GetName(), "Road lums1");
    // Every base name but the observer's and the arrangements' once.
    const RoadBaseNames base = TestBaseNames();
    for (int n = 0; n < kRoadBaseNameCount; ++n) {
        if (n != kNameObserver && n != kNameArrangements) {
            EXPECT_EQ(names.count(base[n]), 1u) << base[n];
        }
    }
    EXPECT_EQ(p.GetObservers().GetAt(0)->GetName(), "Observer");

    // The luminance calculation: observer, R-table, lanes, on the road grid.
    const CCalc* lum = f.generator.GetCalc(kSlotLuminance);
    // Asserted rather than expected, because the lines below dereference the pointer.
    ASSERT_NE(lum, nullptr);
    EXPECT_EQ(lum->GetDefinition().GetKind(), static_cast<int16_t>(CalcKind::RoadLuminance));
    EXPECT_EQ(lum->GetDefinition().GetObserver(), f.generator.GetObserver());
    EXPECT_EQ(lum->GetDefinition().GetRTable(), f.rTable.get());
    EXPECT_EQ(lum->GetDefinition().GetLanes(), 2);
    EXPECT_EQ(lum->GetDefinition().GetGrid(), f.generator.GetGrid(kLayerRoad));
    // Driving side 0: the observer at 3W / 4, 60 m before the stretch.
    const CVector3D eye = f.generator.GetObserver()->GetPosition();
    // 3 * 7.5 / 4 is 5.625, which the rounding to centimetres turns into 5.63.
    EXPECT_FLOAT_EQ(eye.x, 5.63f);
    EXPECT_FLOAT_EQ(eye.y, -60.0f);
    EXPECT_FLOAT_EQ(eye.z, 1.5f);
    // Coupled grids lay nothing out from their fields; ratio grids are free.
    const CGrid* road = f.generator.GetGrid(kLayerRoad);
    EXPECT_EQ(road->GetField(), f.generator.GetRoadField());
    EXPECT_EQ(road->GetRule().GetMethod(), static_cast<int16_t>(PointRuleMethod::NoRule));
    EXPECT_EQ(f.generator.GetGrid(kLayerLeftStrip)->GetField(), f.generator.GetLeftField());
    // For a 7.5 m road the left ratio grid runs from x -3.375 to 3.375, across the road's edge, so
    // it fits neither the road field nor the surround field.
    EXPECT_EQ(f.generator.GetGrid(kLayerLeftRatio)->GetCoupling(), 0);
    // Vertical: 1.5 m up, facing back along the road.
    const CCalcDef& vertical = f.generator.GetCalc(kSlotVertical)->GetDefinition();
    EXPECT_FLOAT_EQ(vertical.GetHeight(), 1.5f);
    EXPECT_FLOAT_EQ(vertical.GetDirection().y, -1.0f);
}

TEST(RoadLayerGenerator, RowOfArrangementZeroStartsFourSpacingsBefore) {
    RoadLayerFixture f;
    f.scheme.SetHeight(10);
    f.scheme.SetSpacing(30);
    f.scheme.SetOverhang(1.5f);
    f.scheme.SetTilt(0.1f);
    f.generator.Generate(f.scheme, f.profile);
    ASSERT_EQ(f.project.GetArrs().GetCount(), 1);
    const CArr* arr = f.project.GetArrs().GetAt(0);
    const std::vector<float> ys = RowYs(f.project, arr);
    ASSERT_EQ(ys.size(), 13u);
    // Four spacings before the origin: -4 * 30 = -120.
    EXPECT_FLOAT_EQ(ys.front(), -120.0f);
    // The stretch ends at 30 and seven more luminaires follow it: 30 + 7 * 30 = 240.
    EXPECT_FLOAT_EQ(ys.back(), 240.0f);
    // The row stands on the low edge at x 0, so the overhang alone gives x, and the mounting
    // height gives z.
    EXPECT_FLOAT_EQ(f.project.GetLums().GetAt(0)->GetPosition(0).x, 1.5f);
    EXPECT_FLOAT_EQ(f.project.GetLums().GetAt(0)->GetPosition(0).z, 10.0f);
    EXPECT_FLOAT_EQ(arr->GetLumPlacement().GetTilt90(), 0.1f);
    // Every luminaire and the row in the first mode.
    EXPECT_EQ(f.project.CountLumsInSwiMod(*f.project.GetSwiMods().GetAt(0)), 13);
}

TEST(RoadLayerGenerator, StaggeredRowsStartAtMinusFourAndMinusThreeSpacings) {
    RoadLayerFixture f;
    f.scheme.SetArrangement(kArrangeStaggered);
    f.generator.Generate(f.scheme, f.profile);
    ASSERT_EQ(f.project.GetArrs().GetCount(), 2);
    std::vector<std::vector<float>> rows;
    // Collects the rows in project order, which the test does not rely on.
    for (int16_t i = 0; i < 2; ++i)
        rows.push_back(RowYs(f.project, f.project.GetArrs().GetAt(i)));
    // Vectors compare element by element, so the row starting at -120 comes before the one
    // starting at -90.
    std::sort(rows.begin(), rows.end());
    // Each row holds every second position. The staggered stretch is 60 m long, so positions run
    // from -120 to 60 + 7 * 30 = 270 in steps of 30, which makes 14, or 7 a row.
    ASSERT_EQ(rows[0].size(), 7u);
    ASSERT_EQ(rows[1].size(), 7u);
    EXPECT_FLOAT_EQ(rows[0][0], -120.0f);
    EXPECT_FLOAT_EQ(rows[0][1], -60.0f);
    EXPECT_FLOAT_EQ(rows[1][0], -90.0f);
    // Steps of two spacings within the row: -90 + 6 * 60 = 270.
    EXPECT_FLOAT_EQ(rows[1][6], 270.0f);
}

// x of each row's first luminaire and the rows' rotations: 0 for an
// overhang towards +x, π towards −x.
TEST(RoadLayerGenerator, RowsOfEveryArrangement) {
    // xs and rots run in parallel, one entry per row in the order in which the project lists the
    // arrangements; empty lists mean that no row is generated.
    struct Case {
        int16_t arrangement, roadType;
        std::vector<float> xs;
        std::vector<float> rots;
    };
    const float pi = static_cast<float>(kPi);
    // W 7.5, reserve 1, overhang 1, driving side 0: x0 −8.5, xE 7.5 on a dual road.
    const Case cases[] = {
        {kArrangeLowEdge, kRoadSingleCarriageway, {1}, {0}},
        {kArrangeHighEdge, kRoadSingleCarriageway, {6.5f}, {pi}},
        {kArrangeOpposite, kRoadSingleCarriageway, {1, 6.5f}, {0, pi}},
        {kArrangeCentral, kRoadSingleCarriageway, {3.75f}, {0}},
        {kArrangeTwinCentral, kRoadSingleCarriageway, {}, {}},
        {kArrangeOppositeAndTwinCentral, kRoadSingleCarriageway, {}, {}},
        {kArrangeTwinCentral, kRoadDualCarriageway, {-2, 1}, {pi, 0}},
        {kArrangeOppositeAndTwinCentral,
         kRoadDualCarriageway,
         {-7.5f, -2, 1, 6.5f},
         {0, pi, 0, pi}},
    };
    // On the dual road the twin rows stand about the reserve: the far carriageway's inner edge is
    // at -1, less the overhang gives -2, and the near edge at 0 plus the overhang gives 1. The
    // outer rows are at -8.5 + 1 = -7.5 and 7.5 - 1 = 6.5. A central row stands at W / 2 = 3.75
    // and takes no overhang in x.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "arrangement " << c.arrangement << " road " << c.roadType);
        RoadLayerFixture f;
        f.scheme.SetArrangement(c.arrangement);
        f.scheme.SetRoadType(c.roadType);
        f.scheme.SetOverhang(1);
        f.generator.Generate(f.scheme, f.profile);
        // The loop below indexes the arrangements by xs, so a wrong count has to end the test
        // here.
        ASSERT_EQ(f.project.GetArrs().GetCount(), static_cast<int16_t>(c.xs.size()));
        EXPECT_EQ(f.project.GetLums().GetCount(), 13 * static_cast<int>(c.xs.size()));
        for (size_t i = 0; i < c.xs.size(); ++i) {
            const CArr* arr = f.project.GetArrs().GetAt(static_cast<int16_t>(i));
            EXPECT_FLOAT_EQ(arr->GetPlacement().GetPosition().x, c.xs[i]);
            // π and −π are the same turn.
            EXPECT_NEAR(std::cos(arr->GetLumPlacement().GetRot()), std::cos(c.rots[i]), 1e-6);
            EXPECT_FLOAT_EQ(arr->GetPlacement().GetPosition().y, -120.0f);
        }
    }
}

TEST(RoadLayerGenerator, ASecondGenerationReplacesTheFirstAndSparesTheUsers) {
    RoadLayerFixture f;
    // The user's own objects, one named like a generated field.
    auto* field = new CField;
    // Takes the base name of the road field, which forces the generator to number its own one.
    field->SetName("Road");
    f.project.GetFields().Add(field);
    auto* grid = new CGrid;
    grid->SetName("Mine");
    grid->SetPointB(CVector3D(1, 0, 0));
    grid->SetPointC(CVector3D(0, 1, 0));
    f.project.GetGrids().Add(grid);
    auto* lum = new CLum(CVector3D(1, 1, 5), f.type);
    f.project.AddLum(lum, 0, 1.0f);

    f.WantAllGroups();
    f.generator.Generate(f.scheme, f.profile);
    // Includes the user's field, grid and luminaire, which must be counted again unchanged after
    // the second run.
    const Counts first = CountsOf(f.project);
    EXPECT_EQ(f.generator.GetRoadField()->GetName(), "Road1");
    // One row becomes two, so leftovers of the first run would show in the row and luminaire
    // counts.
    f.scheme.SetArrangement(kArrangeOpposite);
    f.generator.Generate(f.scheme, f.profile);
    const Counts second = CountsOf(f.project);
    EXPECT_EQ(second.fields, first.fields);
    EXPECT_EQ(second.grids, first.grids);
    EXPECT_EQ(second.calcs, first.calcs);
    EXPECT_EQ(second.observers, first.observers);
    EXPECT_EQ(second.arrs, 2);
    // The user's luminaire plus two rows of 13.
    EXPECT_EQ(second.lums, 1 + 26);
    // The names come out the same: nothing of the first generation is left.
    EXPECT_EQ(f.generator.GetRoadField()->GetName(), "Road1");
    // Numbering starts at 1 again; had the first run's row survived, its name would still be
    // taken.
    EXPECT_EQ(f.project.GetArrs().GetAt(1)->GetName(), "Road lums2");
    EXPECT_TRUE(f.project.GetFields().Contains(field));
    EXPECT_TRUE(f.project.GetGrids().Contains(grid));
    EXPECT_TRUE(f.project.GetLums().Contains(lum));

    // Only the user's one field, one grid and one luminaire may remain, including the field that
    // shares a generated base name. What is removed is therefore not chosen by name.
    f.generator.ClearGenerated();
    EXPECT_EQ(f.project.GetFields().GetCount(), 1);
    EXPECT_EQ(f.project.GetGrids().GetCount(), 1);
    EXPECT_EQ(f.project.GetCalcs().GetCount(), 0);
    EXPECT_EQ(f.project.GetObservers().GetCount(), 0);
    EXPECT_EQ(f.project.GetArrs().GetCount(), 0);
    EXPECT_EQ(f.project.GetLums().GetCount(), 1);
    // The generator must also forget its objects, or this getter would return a pointer to a
    // deleted field.
    EXPECT_EQ(f.generator.GetRoadField(), nullptr);
}

TEST(RoadLayerGenerator, NoActiveGroupGivesTheRoadFieldAndTheRowsOnly) {
    RoadLayerFixture f;
    // I70 is a requirement, yet it needs no grid or calculation, so it counts as no active group
    // here.
    f.Want({kReqI70});
    f.generator.Generate(f.scheme, f.profile);
    // The surround fields are absent too: they come with the strip and ratio groups, not with the
    // road.
    EXPECT_EQ(f.project.GetFields().GetCount(), 1);
    EXPECT_EQ(f.project.GetGrids().GetCount(), 0);
    EXPECT_EQ(f.project.GetCalcs().GetCount(), 0);
    EXPECT_EQ(f.project.GetObservers().GetCount(), 0);
    EXPECT_EQ(f.project.GetArrs().GetCount(), 1);
}

TEST(RoadLayerGenerator, PositionsAreShiftedToTheProfileAndRoundedToCentimetres) {
    RoadLayerFixture f;
    f.profile.SetPosition(CVector3D(10, 20, 0.5));
    f.Want({kReqHorizontal});
    f.generator.Generate(f.scheme, f.profile);
    // A.x 0.375 + 10 = 10.375, half a centimetre rounded away from zero.
    const CGrid* road = f.generator.GetGrid(kLayerRoad);
    EXPECT_FLOAT_EQ(road->GetPointA().x, 10.38f);
    EXPECT_FLOAT_EQ(road->GetPointA().y, 20.0f);
    EXPECT_FLOAT_EQ(road->GetPointA().z, 0.5f);
    // B.x is 7.125 + 10 = 17.125, rounded to 17.13 like A.x; C.y is the last row at 27 plus the
    // shift of 20.
    EXPECT_FLOAT_EQ(road->GetPointB().x, 17.13f);
    EXPECT_FLOAT_EQ(road->GetPointC().y, 47.0f);
    const CVector3D centre = f.generator.GetRoadField()->GetPlacement().GetPosition();
    // The middle of the 7.5 by 30 m stretch is (3.75, 15), moved by (10, 20).
    EXPECT_FLOAT_EQ(centre.x, 13.75f);
    EXPECT_FLOAT_EQ(centre.y, 35.0f);
    // The shift applies to the rows as well: y is -120 + 20, and z is the height 10 plus the
    // profile's 0.5.
    EXPECT_FLOAT_EQ(f.project.GetArrs().GetAt(0)->GetPlacement().GetPosition().y, -100.0f);
    EXPECT_FLOAT_EQ(f.project.GetArrs().GetAt(0)->GetPlacement().GetPosition().z, 10.5f);
}

TEST(RoadLayerGenerator, CalculationsCopyTheDefaultsPresentation) {
    RoadLayerFixture f;
    // Changed before Generate, because the calculations receive copies of the forms while they are
    // being made.
    f.defaults.screenForms.SetIncluded(0);
    f.defaults.screenForms.SetMountainPlot(1);
    f.defaults.reportForms.SetTextualTable(0);
    f.Want({kReqHorizontal, kReqLeftStrip});
    f.generator.Generate(f.scheme, f.profile);
    // One calculation on the road grid and one on a strip, so both kinds of layer are covered.
    for (int slot : {kSlotHorizontal, kSlotLeftStrip}) {
        const CCalc* c = f.generator.GetCalc(slot);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetScreenForms().GetIncluded(), 0);
        EXPECT_EQ(c->GetScreenForms().GetMountainPlot(), 1);
        EXPECT_EQ(c->GetReportForms().GetTextualTable(), 0);
    }
}

TEST(RoadLayerGenerator, ExtentsAndRatioGrids) {
    RoadLayerFixture f;
    f.profile.SetPosition(CVector3D(100, 0, 0));
    f.Want({kReqHorizontal});
    f.generator.Generate(f.scheme, f.profile);
    CVector3D low, high;
    f.generator.GetExtents(f.scheme, f.profile, low, high);
    // With no strip wanted the box is the carriageway, 7.5 by 30 m from the profile's position,
    // and as high as the luminaires.
    EXPECT_FLOAT_EQ(low.x, 100.0f);
    EXPECT_FLOAT_EQ(high.x, 107.5f);
    EXPECT_FLOAT_EQ(high.y, 30.0f);
    EXPECT_FLOAT_EQ(high.z, 10.0f);

    // The strips widen the box to their outer corners.
    f.Want({kReqLeftStrip, kReqRightStrip, kReqSurroundRatioLeft, kReqSurroundRatioRight});
    f.generator.Generate(f.scheme, f.profile);
    f.generator.GetExtents(f.scheme, f.profile, low, high);
    // The strips end at -3.15 and 10.65. The ratio grids reach further, to -3.375 and 10.875 on
    // this road, but do not widen the box.
    EXPECT_FLOAT_EQ(low.x, 100.0f - 3.15f);
    EXPECT_FLOAT_EQ(high.x, 100.0f + 10.65f);

    // The horizontal group from the first Want is still on, so there are five grids at this point:
    // the road, two strips and two ratios.
    const int16_t calcs = f.project.GetCalcs().GetCount();
    f.generator.DeleteRatioGrids();
    // Each ratio grid takes its own calculation with it, hence two fewer, and the five grids
    // become three.
    EXPECT_EQ(f.project.GetCalcs().GetCount(), calcs - 2);
    EXPECT_EQ(f.project.GetGrids().GetCount(), 3);
    // The slots of deleted objects must read as null, while those of the strips keep their
    // objects.
    EXPECT_EQ(f.generator.GetGrid(kLayerLeftRatio), nullptr);
    EXPECT_EQ(f.generator.GetCalc(kSlotRightRatio), nullptr);
    EXPECT_NE(f.generator.GetCalc(kSlotLeftStrip), nullptr);
}

TEST(RoadLayerGenerator, FinanceGoesIntoTheProject) {
    RoadLayerFixture f;
    f.scheme.SetEnergyPrice(0.2f);
    f.scheme.SetDepreciationYears(20);
    f.scheme.SetInterestRate(5);
    f.scheme.SetBurningHours(4100);
    f.generator.Generate(f.scheme, f.profile);
    EXPECT_FLOAT_EQ(f.project.GetCostParams().energyPrice, 0.2f);
    EXPECT_FLOAT_EQ(f.project.GetCostParams().amortizationPeriodYears, 20.0f);
    EXPECT_FLOAT_EQ(f.project.GetCostParams().interestRatePercent, 5.0f);
    // The burning hours go to the switching mode, not to the cost parameters like the three values
    // above.
    EXPECT_FLOAT_EQ(f.project.GetSwiMods().GetAt(0)->GetHours(), 4100.0f);
}

TEST(RoadLayerGenerator, AProjectWithoutModesGetsTheFirstMode) {
    RoadLayerFixture f;
    // Takes away the mode the fixture added, so the generator has none to attach its calculations
    // and luminaires to.
    f.project.DeleteSwiMod(0);
    ASSERT_EQ(f.project.GetSwiMods().GetCount(), 0);
    f.Want({kReqHorizontal});
    f.generator.Generate(f.scheme, f.profile);
    ASSERT_EQ(f.project.GetSwiMods().GetCount(), 1);
    const CSwiMod* mode = f.project.GetSwiMods().GetAt(0);
    // The calculation and all 13 luminaires must refer to the one new mode; otherwise the
    // calculation would have no light in its mode.
    EXPECT_EQ(f.generator.GetCalc(kSlotHorizontal)->GetDefinition().GetSwiMod(), mode);
    EXPECT_EQ(f.project.CountLumsInSwiMod(*mode), 13);
}

} // namespace
