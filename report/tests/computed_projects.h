// Projects computed by the engine, for the calculation results tables: the
// office sample grown into an indoor project with two switching modes,
// observers and obtrusive light; and the full project of the project tests
// lit and computed outdoors (no room), with its road luminance calculation.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/mi_calculation.h"
#include "project/sample_project.h"
#include "project/testing/project_builder.h"
#include "project/ti_calculation.h"

namespace orv::testing {

inline CCalc* AddCalculation(CProjData& project, const std::string& name, CGrid* grid,
                             CSwiMod* mode, CalcKind kind,
                             const CVector3D& direction = CVector3D(0, 0, 1)) {
    CCalcDef def(grid, mode);
    def.SetName(name);
    def.SetKind(kind);
    def.SetDirection(direction);
    auto* calc = new CCalc(def);
    project.GetCalcs().Add(calc);
    return calc;
}

inline void ShowFigures(CCalc* calc, bool average, bool minimum, bool maximum, bool minAvg,
                        bool minMax) {
    CCalcPresQualityFig q = calc->GetPresOpt().GetQualityFig();
    q.average = average;
    q.minimum = minimum;
    q.maximum = maximum;
    q.minAvg = minAvg;
    q.minMax = minMax;
    calc->GetPresOpt().SetQualityFig(q);
}

// The office (8 × 6 × 3 m, six downlights in "*", its working-plane
// illuminance "Working plane E") with:
// - the room's UGR computed; a second mode "Evening" with two of the
//   downlights at half level; the downlight a luminous sphere of 30 cm;
// - observers "Desk" (2, 2, 1.2) and "Door" (7.5, 5.5, 1.6), the field
//   "Hall" over the floor;
//   (without twoModes "*" alone, and what would be in "Evening" is in
//   "*" or left out);
// - on the working plane: "Working plane Esc" (semi-cylindrical) and
//   "Working plane Eh" (hemispherical) along z, "Slanted E" from an
//   oblique direction, "Evening E" in "Evening", "Office UGR";
// - maximum intensities towards "Door" in "*" and towards "Desk" in
//   "Evening", a threshold increment for "Desk" looking along the hall;
// - the summary with obtrusive light and the installation's upward
//   light ratio.
// Null (with a test failure) when the engine fails.
inline std::unique_ptr<CProjData> IndoorFixture(bool twoModes = true) {
    std::unique_ptr<CProjData> p = BuildOfficeSample();
    if (!p) {
        ADD_FAILURE() << "the office sample does not compute";
        return nullptr;
    }
    // The report as a new project has it: the tests choose their chapters
    // themselves, not those the shipped sample hands a client.
    p->GetRepLayout() = CRepLayout();
    // Its luminaires' power not given, as the tests of the summary expect.
    p->GetLumTypes().GetAt(0)->GetLumDat()->SetPowerConsumption(CLumDat().GetPowerConsumption());
    p->GetRoom()->SetComputeUGR(1);
    // A luminous sphere of 30 cm: the glare ratings need a luminous area.
    CLumShape sphere;
    sphere.kind = kShapeSphere;
    sphere.length[0] = 0.3f;
    p->GetLumTypes().GetAt(0)->GetLumDat()->SetOpticalShape(sphere);
    if (twoModes) {
        p->GetSwiMods().Add(new CSwiMod(p->GetRoom(), "Evening", 1000.0f, 0));
        for (int16_t i = 0; i < 2; ++i)
            p->AddLumToSwiMod(1, p->GetLums().GetAt(i), 0.5f);
    }
    p->GetSwiMods().InvalidateRoomResults();
    CSwiMod* all = p->GetSwiMods().GetAt(0);
    CSwiMod* evening = twoModes ? p->GetSwiMods().GetAt(1) : nullptr;

    auto* desk = new CObserver("Desk", CVector3D(2.0, 2.0, 1.2), 0);
    auto* door = new CObserver("Door", CVector3D(7.5, 5.5, 1.6), 0);
    p->GetObservers().Add(desk);
    p->GetObservers().Add(door);
    auto* hall = new CField;
    hall->SetName("Hall");
    hall->SetWidth(8.0f);
    hall->SetLength(6.0f);
    hall->GetPlacement().SetPosition(CVector3D(4.0, 3.0, 0.0), 1);
    p->GetFields().Add(hall);

    CCalc* plane = p->GetCalcs().GetAt(0);
    plane->Invalidate(1);
    ShowFigures(plane, true, true, true, true, true);
    CGrid* grid = plane->GetDefinition().GetGrid();
    AddCalculation(*p, "Working plane Esc", grid, all, CalcKind::SemiCylindrical);
    AddCalculation(*p, "Working plane Eh", grid, all, CalcKind::Hemispherical);
    AddCalculation(*p, "Slanted E", grid, all, CalcKind::Illuminance, CVector3D(0.6, 0.0, 0.8));
    if (twoModes)
        AddCalculation(*p, "Evening E", grid, evening, CalcKind::Illuminance);
    CCalc* ugr = AddCalculation(*p, "Office UGR", grid, all, CalcKind::UnifiedGlareRating,
                                CVector3D(1, 0, 0));
    CCalcDef ugrDef(ugr->GetDefinition());
    ugrDef.SetHeight(0.4f);
    ugr->SetDefinition(ugrDef);

    p->GetMICalcs().Add(new CMICalculation(door, all, 2500.0f));
    p->GetMICalcs().Add(new CMICalculation(desk, twoModes ? evening : all, 2500.0f));
    p->GetTICalcs().Add(new CTICalculation(desk, all, hall, 1.0f));

    CRepLayout& layout = p->GetRepLayout();
    layout.SetSummary(1);
    layout.SetShowObtrusiveLight(1);
    layout.SetShowULRInstallation(1);
    const std::string failed = ComputeProject(*p);
    if (!failed.empty()) {
        ADD_FAILURE() << "the indoor fixture does not compute: " << failed;
        return nullptr;
    }
    return p;
}

// The full project of the project tests, its types lit (Lambertian
// downlights, 3000 lm) and one more luminaire over the road, computed
// without a room: "Floor E", "Road L" (four lanes, an observer on each,
// all quality figures, an R-table "Dry" over all angles at the same Q0) and
// "Glare"; its
// maximum-intensity and threshold-increment calculations; the summary
// switched on. Null (with a test failure) when the engine fails.
inline std::unique_ptr<CProjData> AreaFixture() {
    std::unique_ptr<CProjData> p = BuildFullProject();
    for (int16_t i = 0; i < p->GetLumTypes().GetCount(); ++i) {
        CLumType* type = p->GetLumTypes().GetAt(i);
        CLumType lit(LambertianDataSet(3000.0f));
        lit.SetName(type->GetName());
        type->Copy(lit);
    }
    for (int16_t i = 0; i < p->GetSwiMods().GetCount(); ++i)
        p->GetSwiMods().GetAt(i)->SetRoom(nullptr);
    // A pole over the road, 8 m high.
    p->AddLum(new CLum(CVector3D(58.0, 10.0, 8.0), p->GetLumTypes().GetAt(0)), 0, 1.0f);
    // An R-table over every angle the road's points see: the project's own
    // covers only steep light.
    auto* dry = new CRTable;
    dry->SetName("Dry");
    dry->SetQ0(0.07f);
    dry->SetTanCount(3);
    dry->SetBetaCount(3);
    dry->AllocTable();
    const double tans[] = {0.0, 2.0, 12.0}, betas[] = {0.0, 1.5, kPi};
    const int16_t r[3][3] = {{650, 650, 650}, {200, 150, 120}, {10, 5, 3}};
    for (int16_t i = 0; i < 3; ++i) {
        dry->SetTan(i, tans[i]);
        dry->SetBeta(i, betas[i]);
        for (int16_t j = 0; j < 3; ++j)
            dry->SetEntry(i, j, r[i][j]);
    }
    p->GetRTables().Add(dry);
    CCalc* road = p->GetCalcs().FindByName("Road L");
    CCalcDef def(road->GetDefinition());
    def.SetRTable(dry);
    def.SetQ0(0.07f);
    def.SetLanes(4);
    def.SetObserverMethod(kObserverPerLane);
    road->SetDefinition(def);
    CCalcPresQualityFig q = road->GetPresOpt().GetQualityFig();
    q.lengthwiseUniformity = CCalcPresQualityFig::kLengthwiseAll;
    q.thresholdIncrement = 1;
    q.glareMark = 1;
    road->GetPresOpt().SetQualityFig(q);
    p->GetRepLayout().SetSummary(1);
    const std::string failed = ComputeProject(*p);
    if (!failed.empty()) {
        ADD_FAILURE() << "the area fixture does not compute: " << failed;
        return nullptr;
    }
    return p;
}

} // namespace orv::testing
