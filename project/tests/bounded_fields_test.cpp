// Every row of the table of bounded fields: each extreme that an entry
// point can produce, set in the full project, is written to a project file
// and reads back as it was; each read bound, put into the file's bytes,
// reads, and a value just beyond it, or one that is no number, fails the
// load or reads as the row says: held at the bound, as the default, as
// none, or with its calculation not computed while the project opens. A
// value the read changes leaves exactly the results it fed not computed,
// as an edit of it would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/calc_pres_opt.h"
#include "model/cost_params.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/bounded_fields.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/sample_lum_dat.h"
#include "project/testing/project_builder.h"
#include "project/ti_calculation.h"
#include "road/road_scheme.h"

namespace {

// How a row's field lies in the file: a short or a float the test finds in
// the image and overwrites, or a figure of several fields (the room's
// patches, the iso values with their count) that set makes as it is.
enum class Stored { Short, Float, Derived };

// How the test reaches a row's field: set puts the extreme in as its entry
// point would, get reads it from a project. A Road project for the road
// generator's own grids.
struct FieldAccess {
    // Both functions pass a double whatever the field's own type. A double holds any int16_t and
    // any float exactly, so the tests can compare what get gives with == and need no tolerance.
    std::function<void(CProjData&, double)> set;
    std::function<double(const CProjData&)> get;
    // The image is written and read back with this same edition.
    int32_t edition = kFileKindArea;
    Stored stored = Stored::Float;
    // A stored result's: whether what it belongs to is computed.
    std::function<bool(const CProjData&)> computed = nullptr;
    // What get gives for a field that reads as none.
    double none = 0.0;
    // What get gives for a setting that takes a default the project
    // derives (the room's divisions of its accuracy); by default the row's
    // fallback as set shows it.
    std::function<double()> shownDefault = nullptr;
};

// The name has to be one the full project has, since the pointer found is dereferenced at once.
// The same holds for CalcNamed below.
CGrid& GridNamed(const CProjData& p, const char* name) {
    return *p.GetGrids().FindByName(name);
}

// The data set of the first luminaire type that has one.
CLumDat& FirstData(const CProjData& p) {
    // The types of the full project come without data sets, so the first one found is the one a
    // row's set has added. That makes the search work alike on the built project and on the one
    // read back.
    const CListLumType& types = p.GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        if (CLumDat* dat = types.GetAt(i)->GetLumDat())
            return *dat;
    // The function must return a reference even when it finds nothing. The failure is recorded and
    // an empty data set that outlives the call is handed out, so the test fails without
    // dereferencing null.
    ADD_FAILURE() << "no luminaire type with a data set";
    static CLumDat none;
    return none;
}

CCalc& CalcNamed(const CProjData& p, const char* name) {
    return *p.GetCalcs().FindByName(name);
}

// Valid results of the calculation, every value the baseline's and its
// statistics theirs, but the first value v.
void GiveResults(CProjData& p, const char* name, float baseline, double v) {
    CCalc& calc = CalcNamed(p, name);
    // The rows have to be there before the loops write through GetValues.
    calc.PrepareResults();
    for (int16_t j = 0; j < calc.GetPointCountAC(); ++j)
        for (int16_t i = 0; i < calc.GetPointCountAB(); ++i)
            calc.GetValues()[j][i] = baseline;
    calc.MarkResultsValid();
    calc.ComputeStatistics();
    // The value goes in after the statistics are taken, so they stay those of an even field: with
    // a baseline of 100 the average is 100 whatever v is. Images made with two different v then
    // differ in this one value, and FileHolding finds it without touching a statistic.
    calc.GetValues()[0][0] = static_cast<float>(v);
}

// Changes one member of a calculation's definition as its page would.
template <class Change> void ChangeDefinition(CProjData& p, const char* name, Change change) {
    CCalc& calc = CalcNamed(p, name);
    // The change is made on a copy that is then handed over whole, so it reaches the calculation
    // through SetDefinition as an edit does.
    CCalcDef def(calc.GetDefinition());
    change(def);
    calc.SetDefinition(def);
}

CRoadScheme& FirstScheme(const CProjData& p) {
    return *p.GetRoadSchemes().GetAt(0);
}

// One flag covers the whole scheme, so a single value that the read refuses takes the computed
// state from all the results of that scheme.
bool SchemeComputed(const CProjData& p) {
    return FirstScheme(p).GetComputed() != 0;
}

// The table is reached through the calculation that refers to it, not by its name. In a project
// read from a file this also shows that the reference was restored.
CRTable& UsedRTable(const CProjData& p) {
    return *CalcNamed(p, "Road L").GetDefinition().GetRTable();
}

// The full project's room with a new room's accuracy, as a figure of it.
double OfNormalRoom(const std::function<double(const CRoom&)>& figure) {
    std::unique_ptr<CProjData> p = BuildFullProject();
    CRoom& room = *p->GetRoom();
    // Going by way of free accuracy makes the next call a real change of accuracy whatever the
    // built room came with, so the divisions are derived anew for the normal one.
    room.SetAccuracy(kRoomAccuracyFree);
    room.SetAccuracy(kRoomAccuracyNormal);
    return figure(room);
}

const std::map<std::string, FieldAccess>& Accesses() {
    // The map is built on the first call and then shared, so an iterator from one call to Accesses
    // can be compared with the end from another. The keys are the names in kBoundedFields, letter
    // for letter.
    static const std::map<std::string, FieldAccess> accesses = {
        {"luminaire.position",
         {[](CProjData& p, double v) {
              // One coordinate of the first placement is moved and the other two keep their
              // values, so a single float differs between two images.
              CLum* lum = LumOfType(p, "Type B");
              CVector3D at = lum->GetPosition(0);
              at.y = static_cast<float>(v);
              // A failed assertion here leaves the lambda and not the test: the failure is
              // recorded and the caller goes on with the position unchanged.
              ASSERT_TRUE(lum->SetPosition(at, 0));
          },
          [](const CProjData& p) {
              return static_cast<double>(LumOfType(p, "Type B")->GetPosition(0).y);
          }}},
        {"grid.corner",
         {[](CProjData& p, double v) {
              // The corner is set as a whole, so x and z are taken from the grid as it stands and
              // y alone varies.
              CGrid& g = GridNamed(p, "Floor");
              g.SetPointC({g.GetPointC().x, static_cast<float>(v), g.GetPointC().z});
          },
          [](const CProjData& p) {
              return static_cast<double>(GridNamed(p, "Floor").GetPointC().y);
          }}},
        {"grid.points_along_a_side",
         {[](CProjData& p, double v) {
              GridNamed(p, "Floor").SetPointsAC(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(GridNamed(p, "Floor").GetPointsAC());
          },
          kFileKindArea, Stored::Short}},
        {"grid_point_rule.points",
         {[](CProjData& p, double v) {
              GridNamed(p, "Floor").GetRule().SetPointsLength(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(GridNamed(p, "Floor").GetRule().GetPointsLength());
          },
          kFileKindArea, Stored::Short}},
        {"road_grid.points_across",
         {[](CProjData& p, double v) {
              // The row bounds the grids that the road generator makes, so the grid is marked as
              // one of them and the project goes through the Road edition. The mark is the same
              // for any v and adds no difference between two images.
              GridNamed(p, "Road").SetRoadGenerated(1);
              GridNamed(p, "Road").SetPointsAB(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(GridNamed(p, "Road").GetPointsAB());
          },
          kFileKindRoad, Stored::Short}},
        {"road_grid.points_along",
         {[](CProjData& p, double v) {
              // Marked as generated for the same reason as in the row above.
              GridNamed(p, "Road").SetRoadGenerated(1);
              GridNamed(p, "Road").SetPointsAC(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(GridNamed(p, "Road").GetPointsAC());
          },
          kFileKindRoad, Stored::Short}},
        {"road_scheme.lanes",
         {[](CProjData& p, double v) {
              p.GetRoadSchemes().GetAt(0)->SetLanes(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(0)->GetLanes());
          },
          kFileKindArea, Stored::Short}},
        {"road_scheme.width",
         {[](CProjData& p, double v) {
              // The second scheme carries this row; set and get must name the same one.
              p.GetRoadSchemes().GetAt(1)->SetWidth(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(1)->GetWidth());
          }}},
        {"calc_def.lanes",
         {[](CProjData& p, double v) {
              CCalc* calc = p.GetCalcs().FindByName("Road L");
              CCalcDef def(calc->GetDefinition());
              def.SetLanes(static_cast<int16_t>(v));
              calc->SetDefinition(def);
          },
          [](const CProjData& p) {
              return static_cast<double>(
                  p.GetCalcs().FindByName("Road L")->GetDefinition().GetLanes());
          },
          kFileKindArea, Stored::Short}},
        // Ascending values: the read keeps no others.
        {"calc_pres_opt.iso_values",
         {[](CProjData& p, double v) {
              CCalcPresOpt& options = p.GetCalcs().FindByName("Floor E")->GetPresOpt();
              // The figure here is the count. For a v of 3 the values are 50, 100 and 150. Count
              // and values change together, so no single place in a file holds the figure, and the
              // file is made by calling set.
              const int count = static_cast<int>(v);
              for (int i = 0; i < count; ++i)
                  options.SetIsoValue(i, 50.0f * static_cast<float>(i + 1));
              options.SetIsoValueCount(static_cast<int16_t>(count));
          },
          [](const CProjData& p) {
              return static_cast<double>(
                  p.GetCalcs().FindByName("Floor E")->GetPresOpt().GetIsoValueCount());
          },
          kFileKindArea, Stored::Derived}},
        {"room.divisions",
         {[](CProjData& p, double v) {
              CRoom& room = *p.GetRoom();
              // Free accuracy comes first, because under the others the divisions follow from the
              // accuracy and are not set one by one.
              room.SetAccuracy(kRoomAccuracyFree);
              room.SetDivisionsX(static_cast<int16_t>(v));
              // One division along y and z keeps the patches few however many there are along x,
              // so the bound met is that of the divisions and not that of the patches.
              room.SetDivisionsY(1);
              room.SetDivisionsZ(1);
          },
          [](const CProjData& p) { return static_cast<double>(p.GetRoom()->GetDivisionsX()); },
          kFileKindArea, Stored::Short, nullptr, 0.0,
          [] { return OfNormalRoom([](const CRoom& r) { return r.GetDivisionsX(); }); }}},
        // Divisions of 1 make the fewest patches, and nothing fewer can be
        // made; beyond the most, one more division along z.
        {"room.patches",
         {[](CProjData& p, double v) {
              CRoom& room = *p.GetRoom();
              room.SetAccuracy(kRoomAccuracyFree);
              // Three cases are made from v. At the most patches the divisions are 50, 50 and 25;
              // above it they are 50, 50 and 26; for anything less they are 1, 1 and 1. The count
              // made therefore need not equal v, which is why the tests ask get what came of it.
              const bool most = v >= kMaxRoomPatches;
              room.SetDivisionsX(most ? 50 : 1);
              room.SetDivisionsY(most ? 50 : 1);
              room.SetDivisionsZ(v > kMaxRoomPatches ? 26 : most ? 25 : 1);
          },
          [](const CProjData& p) { return static_cast<double>(p.GetRoom()->GetPatchCount()); },
          kFileKindArea, Stored::Derived, nullptr, 0.0,
          [] { return OfNormalRoom([](const CRoom& r) { return r.GetPatchCount(); }); }}},
        {"room.reflectance",
         {[](CProjData& p, double v) { p.GetRoom()->SetReflectance(2, static_cast<float>(v)); },
          [](const CProjData& p) { return static_cast<double>(p.GetRoom()->GetReflectance(2)); }}},
        {"lum_shape.length",
         {[](CProjData& p, double v) {
              CLumShape box;
              box.kind = kShapeBox;
              // All three sides take v, so the value lies in the file three times. FileHolding
              // overwrites each of these places, and get reads one side for all.
              box.length[0] = box.length[1] = box.length[2] = static_cast<float>(v);
              // The built project's types have no data sets: one that has.
              auto* type = new CLumType(
                  RotationalLumDat([](double) { return 1.0; }, 0.8, 1000.0f, 10.0f, "Box", "Lamp"));
              type->SetName("Shaped");
              // The type has to be in the project before FirstData is called, because that
              // searches the project's own types.
              p.AddLumType(type);
              FirstData(p).SetGeometry(box);
          },
          [](const CProjData& p) {
              return static_cast<double>(FirstData(p).GetGeometry().length[1]);
          }}},
        {"road_scheme.q0",
         {[](CProjData& p, double v) { p.GetRoadSchemes().GetAt(0)->SetQ0(static_cast<float>(v)); },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(0)->GetQ0());
          }}},
        {"road_scheme.energy_price",
         {[](CProjData& p, double v) {
              p.GetRoadSchemes().GetAt(0)->SetEnergyPrice(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(0)->GetEnergyPrice());
          }}},
        {"road_scheme.depreciation_years",
         {[](CProjData& p, double v) {
              p.GetRoadSchemes().GetAt(0)->SetDepreciationYears(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(0)->GetDepreciationYears());
          }}},
        {"road_scheme.interest_rate",
         {[](CProjData& p, double v) {
              p.GetRoadSchemes().GetAt(0)->SetInterestRate(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(0)->GetInterestRate());
          }}},
        {"road_scheme.burning_hours",
         {[](CProjData& p, double v) {
              p.GetRoadSchemes().GetAt(0)->SetBurningHours(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(0)->GetBurningHours());
          }}},
        {"calc_def.value_factor",
         {[](CProjData& p, double v) {
              ChangeDefinition(p, "Floor E",
                               [v](CCalcDef& d) { d.SetValueFactor(static_cast<float>(v)); });
          },
          [](const CProjData& p) {
              return static_cast<double>(CalcNamed(p, "Floor E").GetDefinition().GetValueFactor());
          }}},
        {"calc_def.q0",
         {[](CProjData& p, double v) {
              ChangeDefinition(p, "Road L", [v](CCalcDef& d) { d.SetQ0(static_cast<float>(v)); });
          },
          [](const CProjData& p) {
              return static_cast<double>(CalcNamed(p, "Road L").GetDefinition().GetQ0());
          }}},
        {"calc_def.reflectance",
         {[](CProjData& p, double v) {
              ChangeDefinition(p, "Glare",
                               [v](CCalcDef& d) { d.SetReflectance(static_cast<float>(v)); });
          },
          [](const CProjData& p) {
              return static_cast<double>(CalcNamed(p, "Glare").GetDefinition().GetReflectance());
          }}},
        {"calc.value",
         {[](CProjData& p, double v) { GiveResults(p, "Floor E", 100.0f, v); },
          [](const CProjData& p) {
              // After a read that dropped the results there may be no rows to index. In that case
              // -1 stands for no value.
              const CCalc& calc = CalcNamed(p, "Floor E");
              return calc.GetValues() ? static_cast<double>(calc.GetValues()[0][0]) : -1.0;
          },
          kFileKindArea, Stored::Float,
          [](const CProjData& p) { return CalcNamed(p, "Floor E").GetResultsValid() != 0; }}},
        {"calc.glare_rating",
         {[](CProjData& p, double v) { GiveResults(p, "Glare", 20.0f, v); },
          [](const CProjData& p) {
              const CCalc& calc = CalcNamed(p, "Glare");
              return calc.GetValues() ? static_cast<double>(calc.GetValues()[0][0]) : -1.0;
          },
          kFileKindArea, Stored::Float,
          [](const CProjData& p) { return CalcNamed(p, "Glare").GetResultsValid() != 0; }}},
        {"calc.threshold_increment",
         {[](CProjData& p, double v) {
              // The position given with the increment is the same for any v, so two images differ
              // in the increment alone.
              CalcNamed(p, "Road L").SetThresholdIncrement(static_cast<float>(v), {58, -60, 1.5f});
          },
          [](const CProjData& p) {
              return static_cast<double>(CalcNamed(p, "Road L").GetThresholdIncrement());
          },
          kFileKindArea, Stored::Float,
          [](const CProjData& p) { return CalcNamed(p, "Road L").HasThresholdIncrement() != 0; }}},
        {"calc.lengthwise_uniformity",
         {[](CProjData& p, double v) {
              // The value is stored for observer 1, and the validity test of this row asks about
              // the same observer.
              CalcNamed(p, "Road L").SetObserverValue(1, static_cast<float>(v), {58, -60, 1.5f});
          },
          [](const CProjData& p) {
              return static_cast<double>(CalcNamed(p, "Road L").GetObserverValue(1));
          },
          kFileKindArea, Stored::Float,
          [](const CProjData& p) { return CalcNamed(p, "Road L").HasObserverValue(1) != 0; }}},
        {"calc_pres_settings.report_scale",
         {[](CProjData& p, double v) {
              p.GetProjOpt().view2D.minReportScale = static_cast<float>(v);
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetProjOpt().view2D.minReportScale);
          }}},
        {"calc_pres_settings.sizing",
         {[](CProjData& p, double v) {
              CCalcPresOpt& options = CalcNamed(p, "Glare").GetPresOpt();
              // The settings are fetched as a copy, so they have to be set again for the change to
              // take effect.
              CCalcPresSettings settings = options.GetSettings();
              settings.sizing = static_cast<int16_t>(v);
              options.SetSettings(settings);
          },
          [](const CProjData& p) {
              return static_cast<double>(CalcNamed(p, "Glare").GetPresOpt().GetSettings().sizing);
          },
          kFileKindArea, Stored::Short}},
        {"calc_pres_settings.scale_factor",
         {[](CProjData& p, double v) { p.GetProjOpt().view3D.scaleFactor = static_cast<float>(v); },
          [](const CProjData& p) {
              return static_cast<double>(p.GetProjOpt().view3D.scaleFactor);
          }}},
        {"calc_pres_settings.corner",
         {[](CProjData& p, double v) {
              p.GetProjOpt().view2D.upperRight.y = static_cast<float>(v);
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetProjOpt().view2D.upperRight.y);
          }}},
        {"proj_opt.maintenance_factor",
         {[](CProjData& p, double v) { p.GetProjOpt().maintenanceFactor = static_cast<float>(v); },
          [](const CProjData& p) {
              return static_cast<double>(p.GetProjOpt().maintenanceFactor);
          }}},
        {"cost_params.energy_price",
         {[](CProjData& p, double v) { p.GetCostParams().energyPrice = static_cast<float>(v); },
          [](const CProjData& p) { return static_cast<double>(p.GetCostParams().energyPrice); }}},
        {"cost_params.amortization_years",
         {[](CProjData& p, double v) {
              p.GetCostParams().amortizationPeriodYears = static_cast<float>(v);
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetCostParams().amortizationPeriodYears);
          }}},
        {"cost_params.interest_rate",
         {[](CProjData& p, double v) {
              p.GetCostParams().interestRatePercent = static_cast<float>(v);
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetCostParams().interestRatePercent);
          }}},
        {"switching_mode.hours",
         {[](CProjData& p, double v) { p.GetSwiMods().GetAt(1)->SetHours(static_cast<float>(v)); },
          [](const CProjData& p) {
              return static_cast<double>(p.GetSwiMods().GetAt(1)->GetHours());
          }}},
        // The second mode has luminaire B at half its light.
        {"switching_mode.dimming_level",
         {[](CProjData& p, double v) {
              p.GetSwiMods().GetAt(1)->GetLums().SetLevel(0, static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetSwiMods().GetAt(1)->GetLums().GetLevel(0));
          }}},
        {"room_results.surface_value",
         {[](CProjData& p, double v) {
              // Five of the six illuminances and all the luminances are fixed. Only the fourth
              // illuminance varies with v, and get reads that same one.
              float illuminances[kRoomSurfaces] = {100, 100, 100, 100, 100, 100};
              const float luminances[kRoomSurfaces] = {20, 20, 20, 20, 20, 20};
              illuminances[3] = static_cast<float>(v);
              p.GetSwiMods().GetAt(0)->GetRoomResults()->SetSurfaceValues(illuminances, luminances);
          },
          [](const CProjData& p) {
              return static_cast<double>(
                  p.GetSwiMods().GetAt(0)->GetRoomResults()->GetIlluminance(3));
          },
          kFileKindArea, Stored::Float,
          [](const CProjData& p) {
              return p.GetSwiMods().GetAt(0)->GetRoomResults()->AreSurfaceValuesValid() != 0;
          }}},
        {"room.required_illuminance",
         {[](CProjData& p, double v) {
              // The room itself is changed here, not the results of a mode, and the row has no
              // computed test.
              p.GetRoom()->SetRequiredIlluminance(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoom()->GetRequiredIlluminance());
          }}},
        {"lum_type.flux_factor",
         {[](CProjData& p, double v) {
              p.GetLumTypes().FindByName("Type C")->SetFluxFactor2(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetLumTypes().FindByName("Type C")->GetFluxFactor2());
          }}},
        {"r_table.value",
         {[](CProjData& p, double v) { UsedRTable(p).SetEntry(1, 1, static_cast<int16_t>(v)); },
          [](const CProjData& p) { return static_cast<double>(UsedRTable(p).GetEntry(1, 1)); },
          kFileKindArea, Stored::Short}},
        {"r_table.q0",
         {[](CProjData& p, double v) { UsedRTable(p).SetQ0(static_cast<float>(v)); },
          [](const CProjData& p) { return static_cast<double>(UsedRTable(p).GetQ0()); }}},
        // The first of one iso value; -1 for none.
        {"calc_pres_opt.iso_value",
         {[](CProjData& p, double v) {
              CCalcPresOpt& options = CalcNamed(p, "Floor E").GetPresOpt();
              // The count stays 1 for any v, so here, unlike in the row for the number of iso
              // values, the field is one float that can be found in the file and overwritten.
              options.SetIsoValue(0, static_cast<float>(v));
              options.SetIsoValueCount(1);
          },
          [](const CProjData& p) {
              const CCalcPresOpt& options = CalcNamed(p, "Floor E").GetPresOpt();
              // With a count of 0 no value is asked for; the -1 given then matches the figure for
              // none at the end of this row.
              return options.GetIsoValueCount() > 0 ? static_cast<double>(options.GetIsoValue(0))
                                                    : -1.0;
          },
          kFileKindArea, Stored::Float, nullptr, -1.0}},
        {"road_scheme.price",
         {[](CProjData& p, double v) { FirstScheme(p).SetLampPrice(static_cast<float>(v)); },
          [](const CProjData& p) { return static_cast<double>(FirstScheme(p).GetLampPrice()); }}},
        {"road_scheme.lamp_life",
         {[](CProjData& p, double v) { FirstScheme(p).SetLampLife(static_cast<float>(v)); },
          [](const CProjData& p) { return static_cast<double>(FirstScheme(p).GetLampLife()); }}},
        {"road_scheme.tilt",
         {[](CProjData& p, double v) { FirstScheme(p).SetTilt(static_cast<float>(v)); },
          [](const CProjData& p) { return static_cast<double>(FirstScheme(p).GetTilt()); }}},
        // A computed scheme's average luminance, its statistics over some
        // points.
        {"road_scheme.luminance",
         {[](CProjData& p, double v) {
              // The average is the first of the five statistics. The other four are written as
              // fixed numbers and do not follow v, so the extremes differ in the average alone.
              FirstScheme(p).TakeLuminanceResults(
                  {static_cast<float>(v), 0.5f, 8.0f, 0.0625f, 0.25f}, {30, -60, 1.5f});
              // The values by themselves do not make a scheme computed. Without this flag the test
              // could not tell a result that the read refused from one that was never there.
              FirstScheme(p).SetComputed(1);
          },
          [](const CProjData& p) {
              return static_cast<double>(FirstScheme(p).GetLuminanceResults()[kStatAverage]);
          },
          kFileKindArea, Stored::Float, SchemeComputed}},
        {"road_scheme.lengthwise_uniformity",
         {[](CProjData& p, double v) {
              FirstScheme(p).TakeObserverResult(1, static_cast<float>(v), {30, -60, 1.5f});
              FirstScheme(p).SetComputed(1);
          },
          [](const CProjData& p) {
              return static_cast<double>(FirstScheme(p).GetObserverValue(1));
          },
          kFileKindArea, Stored::Float, SchemeComputed}},
        {"lum_type.cost_value",
         {[](CProjData& p, double v) {
              // Cost values are told apart by their index: this row takes number 1 and the next
              // row number 4, which has bounds of its own.
              p.GetLumTypes().FindByName("Type C")->SetCostValue(1, static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetLumTypes().FindByName("Type C")->GetCostValue(1));
          }}},
        {"lum_type.replacement_years",
         {[](CProjData& p, double v) {
              p.GetLumTypes().FindByName("Type C")->SetCostValue(4, static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetLumTypes().FindByName("Type C")->GetCostValue(4));
          }}},
        {"lum_dat.power_consumption",
         {[](CProjData& p, double v) {
              auto* type = new CLumType(
                  RotationalLumDat([](double) { return 1.0; }, 0.8, 1000.0f, 10.0f, "Box", "Lamp"));
              type->SetName("Powered");
              // As with the shape, the new type must be in the project before its data set can be
              // found there.
              p.AddLumType(type);
              FirstData(p).SetPowerConsumption(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(FirstData(p).GetPowerConsumption());
          }}},
        {"lum_dat.lamp_flux",
         {[](CProjData& p, double v) {
              // Type C, which luminaire C is of, with a data set to hold it.
              CLumType* type = p.GetLumTypes().FindByName("Type C");
              // The data set goes into the existing type and not into a new one, because luminaire
              // C refers to that type. This is what makes the flux feed the results of luminaire
              // C, as FedResults expects.
              type->Copy(CLumType(RotationalLumDat([](double) { return 1.0; }, 0.8, 1000.0f, 10.0f,
                                                   "Box", "Lamp")));
              // The name is set again after the copy, since get finds the type by it, in this
              // project and in the one read back.
              type->SetName("Type C");
              type->GetLumDat()->SetLampFlux(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(
                  p.GetLumTypes().FindByName("Type C")->GetLumDat()->GetLampFlux());
          }}},
        {"luminaire.quantity",
         {[](CProjData& p, double v) {
              LumOfType(p, "Type C")->SetQuantity(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(LumOfType(p, "Type C")->GetQuantity());
          },
          kFileKindArea, Stored::Short}},
        {"obstacle.transparency",
         {[](CProjData& p, double v) {
              // The first obstacle is the wall, the one that casts a shadow, so a change of it
              // reaches the calculations that take shadows into account.
              p.GetObstacles().GetAt(0)->SetTransparency(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetObstacles().GetAt(0)->GetTransparency());
          }}},
        {"obstacle.radius",
         {[](CProjData& p, double v) {
              p.GetObstacles().GetAt(0)->SetRadius(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetObstacles().GetAt(0)->GetRadius());
          }}},
        {"obstacle.side",
         {[](CProjData& p, double v) {
              p.GetObstacles().GetAt(0)->SetLength(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetObstacles().GetAt(0)->GetLength());
          }}},
        {"mi_calculation.limit",
         {[](CProjData& p, double v) { p.GetMICalcs().GetAt(0)->SetLimit(static_cast<float>(v)); },
          [](const CProjData& p) {
              return static_cast<double>(p.GetMICalcs().GetAt(0)->GetLimit());
          }}},
        {"ti_calculation.adaptation_luminance",
         {[](CProjData& p, double v) {
              p.GetTICalcs().GetAt(0)->SetAdaptationLuminance(static_cast<float>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetTICalcs().GetAt(0)->GetAdaptationLuminance());
          }}},
    };
    return accesses;
}

// Every result of the full project computed: its calculations, each
// mode's room results, its road schemes and obtrusive-light calculations.
void ComputeAll(CProjData& p) {
    // These are plain figures given to the calculations, not computed ones, since the tests look
    // at whether results count as computed. They replace whatever a row's set had put there, so
    // this function is no use for a row whose field is itself such a result.
    GiveResults(p, "Floor E", 100.0f, 100.0);
    GiveResults(p, "Road L", 1.0f, 1.0);
    GiveResults(p, "Glare", 20.0f, 20.0);
    const float illuminances[kRoomSurfaces] = {100, 100, 100, 100, 100, 100};
    const float luminances[kRoomSurfaces] = {20, 20, 20, 20, 20, 20};
    // The room results are dereferenced without a test, which relies on each mode of the full
    // project having them.
    for (int16_t i = 0; i < p.GetSwiMods().GetCount(); ++i)
        p.GetSwiMods().GetAt(i)->GetRoomResults()->SetSurfaceValues(illuminances, luminances);
    for (int16_t i = 0; i < p.GetRoadSchemes().GetCount(); ++i) {
        CRoadScheme& scheme = *p.GetRoadSchemes().GetAt(i);
        scheme.TakeLuminanceResults({2.0f, 0.5f, 8.0f, 0.0625f, 0.25f}, {30, -60, 1.5f});
        scheme.SetComputed(1);
    }
    // Both obtrusive-light calculations run for real on the project as set has left it.
    p.GetMICalcs().GetAt(0)->Compute(p);
    p.GetTICalcs().GetAt(0)->Compute(p);
}

// Which results of the full project are computed, by name.
std::map<std::string, bool> ComputedResults(const CProjData& p) {
    // The keys built here, such as "calc Floor E", "room *" and "scheme 0", must match the names
    // in FedResults exactly. Schemes go by their index, the others by the name they carry in the
    // project.
    std::map<std::string, bool> computed;
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i) {
        const CCalc& calc = *p.GetCalcs().GetAt(i);
        computed["calc " + calc.GetName()] = calc.GetResultsValid() != 0;
    }
    for (int16_t i = 0; i < p.GetSwiMods().GetCount(); ++i) {
        const CSwiMod& mode = *p.GetSwiMods().GetAt(i);
        computed["room " + mode.GetName()] = mode.GetRoomResults()->AreSurfaceValuesValid() != 0;
    }
    for (int16_t i = 0; i < p.GetRoadSchemes().GetCount(); ++i)
        computed["scheme " + std::to_string(i)] = p.GetRoadSchemes().GetAt(i)->GetComputed() != 0;
    // The one maximum-intensity and the one threshold-increment calculation of the full project
    // have fixed keys.
    computed["MI"] = p.GetMICalcs().GetAt(0)->IsComputed() != 0;
    computed["TI"] = p.GetTICalcs().GetAt(0)->IsComputed() != 0;
    return computed;
}

// The full project with the row's field set to v, as a file's image; with
// every result computed once it is set, when asked.
std::vector<uint8_t> ImageWith(const FieldAccess& access, double v, bool computed = false) {
    // A fresh project for each image keeps an earlier value from leaving anything behind, so two
    // images differ by what set does with v.
    std::unique_ptr<CProjData> project = BuildFullProject();
    access.set(*project, v);
    // Computing comes after setting, because an edit invalidates the results it feeds. In the
    // other order the file would already hold results that are not computed, and nothing could be
    // said about what the read did.
    if (computed)
        ComputeAll(*project);
    std::vector<uint8_t> image;
    // The function returns a value, so an ASSERT, which returns nothing, cannot stand here. A
    // failed write is recorded and the image is returned all the same.
    EXPECT_TRUE(WriteProjectImage(*project, access.edition, image));
    return image;
}

// The bytes are those of the value in the machine's memory, 2 for a short and 4 for anything else.
// On a little-endian machine a short of 16 is 10 00 and a float of 100 is 00 00 C8 42, in
// hexadecimal.
std::vector<uint8_t> StoredBytes(Stored stored, double v) {
    std::vector<uint8_t> bytes(stored == Stored::Short ? 2 : 4);
    if (stored == Stored::Short) {
        const auto s = static_cast<int16_t>(v);
        std::memcpy(bytes.data(), &s, 2);
    } else {
        // Narrowing to float keeps a value that is not a number as one, so the test can put it
        // into a file this way too.
        const auto f = static_cast<float>(v);
        std::memcpy(bytes.data(), &f, 4);
    }
    return bytes;
}

// A file holding v in the row's field: the image of the full project with
// the field at its entry extremes, one of them, where the two differ and
// hold the two extremes, overwritten with v; a derived figure as set makes
// it.
std::optional<std::vector<uint8_t>> FileHolding(const BoundedField& row, const FieldAccess& access,
                                                double v, bool computed = false) {
    // Nothing in the image stands for a derived figure by itself, so there is no search: the
    // project is set to v and written.
    if (access.stored == Stored::Derived)
        return ImageWith(access, v, computed);
    // The search needs two different values. When both entry extremes are the same, the upper read
    // bound takes the place of the second one.
    const double a = row.entry.low;
    const double b = row.entry.high != a ? row.entry.high : row.read.high;
    const std::vector<uint8_t> first = ImageWith(access, a, computed),
                               second = ImageWith(access, b, computed);
    // The images are compared offset by offset, which means something only while both are laid out
    // alike. Different sizes show that set changed more than a value in place.
    if (first.size() != second.size()) {
        ADD_FAILURE() << row.name << ": its extremes change more than the field";
        return std::nullopt;
    }
    const std::vector<uint8_t> atA = StoredBytes(access.stored, a);
    const std::vector<uint8_t> atB = StoredBytes(access.stored, b);
    const std::vector<uint8_t> atV = StoredBytes(access.stored, v);
    // The result starts as the second image, so everything outside the places found is as it was
    // written with b.
    std::vector<uint8_t> image = second;
    int places = 0;
    // The field may begin at any byte, so each offset is tried. A place counts when the first
    // image has a there and the second has b. For shorts of 1 and 5 that is 01 00 in one and 05 00
    // in the other; a 1 that stands in both images is left alone.
    for (size_t at = 0; at + atA.size() <= first.size(); ++at)
        if (std::equal(atA.begin(), atA.end(), first.begin() + static_cast<long>(at)) &&
            std::equal(atB.begin(), atB.end(), second.begin() + static_cast<long>(at))) {
            // The copy goes into the third image while the search goes on in the other two, so a
            // place already overwritten cannot disturb the matches after it.
            std::copy(atV.begin(), atV.end(), image.begin() + static_cast<long>(at));
            ++places;
        }
    // Without this check the second image would be returned as if it held v, and the tests would
    // judge the wrong value.
    if (places == 0) {
        ADD_FAILURE() << row.name << ": the field is nowhere in the image";
        return std::nullopt;
    }
    return image;
}

// The value next beyond the bound, as the field stores it; none when the
// storage holds nothing beyond.
std::optional<double> Beyond(Stored stored, double bound, double direction) {
    // Shorts and derived figures go one whole step beyond the bound. For a short with a lower
    // bound of -32768 the next value, -32769, does not fit, so there is nothing to try.
    if (stored != Stored::Float) {
        const double next = bound + direction;
        if (next < std::numeric_limits<int16_t>::min() || next > kShortMax)
            return std::nullopt;
        return next;
    }
    // The bound is made a float before the step, so the result is the very next value that the
    // file can hold and not the next double, which would round back to the bound. Above 1 that is
    // about 1.00000012; below 0 it is the smallest negative float, about -1.4e-45.
    const float next =
        std::nextafter(static_cast<float>(bound), direction > 0 ? HUGE_VALF : -HUGE_VALF);
    // Beyond the largest float comes infinity, which is not tried as a value.
    if (!std::isfinite(next))
        return std::nullopt;
    return static_cast<double>(next);
}

// The field as the project shows it once set to v (a room gives a
// reflectance of 0 as the least it reflects).
double Shown(const FieldAccess& access, double v) {
    // No file is involved here. Passing the expected value through the same set and get gives it
    // the same rounding to float and the same adjustment by the setter as the value read from a
    // file, so the two can be compared exactly.
    std::unique_ptr<CProjData> project = BuildFullProject();
    access.set(*project, v);
    return access.get(*project);
}

std::unique_ptr<CProjData> Read(const std::vector<uint8_t>& image, int32_t edition) {
    return ReadProjectOrNull(image, edition);
}

// The two loops look in both directions. A row added to kBoundedFields without an access fails
// here by its name, and so does an access whose row was renamed or taken out.
TEST(BoundedFields, EveryRowIsReachedAndEveryAccessIsARow) {
    std::vector<std::string> rows;
    for (const BoundedField& f : kBoundedFields) {
        rows.push_back(f.name);
        EXPECT_EQ(Accesses().count(f.name), 1u) << f.name << " has no access in this test";
    }
    for (const auto& [name, access] : Accesses())
        EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end()) << name;
}

// What a file whose row field holds a value outside its read bounds reads
// as: inside, the nearer bound (none for a value that is no number).
void ExpectReadsAsOutside(const BoundedField& row, const FieldAccess& access,
                          const std::unique_ptr<CProjData>& read, std::optional<double> inside) {
    // The outcome is chosen by the row, not by the value. An assertion that fails in here returns
    // to the calling test, which then goes on.
    switch (row.outside) {
    case OutsideRead::Fails:
        EXPECT_EQ(read, nullptr);
        return;
    case OutsideRead::BroughtInside:
        // A value that is no number has no nearer bound to be held at, so a row that otherwise
        // brings values inside refuses the file.
        if (!inside) {
            EXPECT_EQ(read, nullptr);
            return;
        }
        ASSERT_NE(read, nullptr);
        // The figure is compared with what set shows for the bound, since the setter may adjust
        // it.
        EXPECT_EQ(access.get(*read), Shown(access, *inside));
        return;
    case OutsideRead::ReadsAsNone:
        ASSERT_NE(read, nullptr);
        // What counts as none depends on the field: 0 unless the access says otherwise.
        EXPECT_EQ(access.get(*read), access.none);
        return;
    case OutsideRead::TakesDefault:
        ASSERT_NE(read, nullptr);
        // A default that the project derives has its own function. Otherwise the row's fallback is
        // passed through set, so that it is rounded and adjusted like any other value.
        EXPECT_EQ(access.get(*read),
                  access.shownDefault ? access.shownDefault() : Shown(access, row.fallback));
        return;
    case OutsideRead::NotComputed:
    // The caller has dealt with a value just below the low bound before it comes here. What is
    // left for such a row is a value above the high bound, one far below the low bound or one that
    // is no number, and these cost the result its computed state.
    case OutsideRead::RoundOffBelowLow:
        ASSERT_NE(read, nullptr) << "a result no computation gives refuses the project";
        // The function object is tested before the call below, since calling an empty one would
        // throw.
        ASSERT_TRUE(access.computed) << row.name << " has no computed test";
        EXPECT_FALSE(access.computed(*read));
        return;
    }
}

// The fixture keeps no state. It carries one row as its parameter, so each test below runs once
// for each row of the table and reports under that row's name.
class BoundedFieldExtremes : public ::testing::TestWithParam<BoundedField> {};

TEST_P(BoundedFieldExtremes, EachEntryExtremeReadsBack) {
    const BoundedField& row = GetParam();
    auto found = Accesses().find(row.name);
    ASSERT_NE(found, Accesses().end());
    const FieldAccess& access = found->second;
    for (const double extreme : {row.entry.low, row.entry.high}) {
        SCOPED_TRACE(extreme);
        std::unique_ptr<CProjData> project = BuildFullProject();
        access.set(*project, extreme);
        // What get shows after set is the figure to find again, not the extreme itself, because a
        // setter may adjust it and a float rounds it. The two checks below make sure that it is
        // still within the entry bounds.
        const double set = access.get(*project);
        EXPECT_GE(set, row.entry.low);
        EXPECT_LE(set, row.entry.high);
        std::vector<uint8_t> image;
        ASSERT_TRUE(WriteProjectImage(*project, access.edition, image));
        std::unique_ptr<CProjData> read;
        int32_t kind = -1;
        // The reader is called directly here, so that a failure shows its status code and not just
        // a null project.
        ASSERT_EQ(ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), access.edition,
                                   read, kind),
                  kProjectLoaded);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(access.get(*read), set);
        // For a stored result the value alone is not enough: the file must also read as computed,
        // or the extreme would have been refused without notice.
        if (access.computed) {
            EXPECT_TRUE(access.computed(*read));
        }
    }
}

// Each read bound, in the file's bytes, reads as itself; the value just
// beyond it, and one that is no number, read as the row says.
TEST_P(BoundedFieldExtremes, EachReadBoundReadsAndNothingBeyond) {
    const BoundedField& row = GetParam();
    auto found = Accesses().find(row.name);
    ASSERT_NE(found, Accesses().end());
    const FieldAccess& access = found->second;
    // Read bounds can be wider than what an entry point lets in, so these values are written into
    // the bytes of a file.
    for (const double bound : {row.read.low, row.read.high}) {
        SCOPED_TRACE("at " + std::to_string(bound));
        const auto file = FileHolding(row, access, bound);
        ASSERT_TRUE(file);
        const std::unique_ptr<CProjData> read = Read(*file, access.edition);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(access.get(*read), Shown(access, bound));
    }
    // The sign says which way leads out of the range: down from the low bound, up from the high
    // one.
    const std::pair<double, double> sides[] = {{row.read.low, -1.0}, {row.read.high, 1.0}};
    for (const auto& [bound, direction] : sides) {
        const std::optional<double> beyond = Beyond(access.stored, bound, direction);
        if (!beyond)
            continue; // the field's storage holds nothing beyond the bound
        SCOPED_TRACE("beyond, at " + std::to_string(*beyond));
        if (access.stored == Stored::Derived) {
            // A figure of several fields goes beyond its bound as far as
            // its fields make it, or not at all: no file holds fewer
            // patches than divisions of 1 make.
            std::unique_ptr<CProjData> project = BuildFullProject();
            // The project is built once to see what the step beyond gives. For one patch fewer
            // than the least, set still makes divisions of 1, the figure stays at the bound, and
            // that side is skipped.
            access.set(*project, *beyond);
            const double made = access.get(*project);
            if (direction > 0 ? made <= bound : made >= bound)
                continue;
        }
        const auto file = FileHolding(row, access, *beyond);
        ASSERT_TRUE(file);
        const std::unique_ptr<CProjData> read = Read(*file, access.edition);
        // This one side of such a row is no error: the value reads as the bound and the result
        // stays computed. The three cases that do cost the result go through ExpectReadsAsOutside.
        if (row.outside == OutsideRead::RoundOffBelowLow && direction < 0) {
            // A hair below 0 is the round-off of no light.
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(access.get(*read), Shown(access, bound));
            EXPECT_TRUE(access.computed(*read));
            continue;
        }
        ExpectReadsAsOutside(row, access, read, bound);
    }
    // A short has no pattern that is not a number, and a derived figure is a count, so the rest
    // concerns floats.
    if (access.stored != Stored::Float)
        return;
    // Light further below 0 than any round-off is no figure of light.
    if (row.outside == OutsideRead::RoundOffBelowLow) {
        // A million below the bound is far outside any rounding: with a low bound of 0 the file
        // holds -1000000.
        const double farBelow = row.read.low - 1e6;
        SCOPED_TRACE("far below, at " + std::to_string(farBelow));
        const auto file = FileHolding(row, access, farBelow);
        ASSERT_TRUE(file);
        ExpectReadsAsOutside(row, access, Read(*file, access.edition), row.read.low);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SCOPED_TRACE("not a number");
    const auto file = FileHolding(row, access, nan);
    ASSERT_TRUE(file);
    // With no bound to pass, a row that holds its values inside is expected to refuse the file;
    // the other rows behave as they do beyond a bound.
    ExpectReadsAsOutside(row, access, Read(*file, access.edition), std::nullopt);
}

// The results of the full project that each row's field feeds, as an edit
// of it invalidates them; a row not named here feeds none. Luminaire C,
// of type C, is in the evening mode only, as is the TI calculation; the
// floor's is the one calculation with indirect light; the wall casts
// shadows.
const std::map<std::string, std::set<std::string>>& FedResults() {
    // Three rows share this set, since the flux factor and the lamp flux of type C and the
    // quantity of luminaire C act on the same luminaire. The maximum-intensity calculation is not
    // in it because it is on the other mode.
    static const std::set<std::string> ofLuminaireC = {"room Evening", "calc Glare", "TI",
                                                       "scheme 0",     "scheme 1",   "scheme 2"};
    // The names on the right are the keys of ComputedResults. The rows for stored results are
    // listed as well, although the test below does not walk them, because what they feed is still
    // compared with the table.
    static const std::map<std::string, std::set<std::string>> fed = {
        {"road_scheme.q0", {"scheme 0"}},
        {"road_scheme.luminance", {"scheme 0"}},
        {"road_scheme.lengthwise_uniformity", {"scheme 0"}},
        {"calc.value", {"calc Floor E"}},
        {"calc.glare_rating", {"calc Glare"}},
        {"calc.threshold_increment", {"calc Road L"}},
        {"calc.lengthwise_uniformity", {"calc Road L"}},
        {"room_results.surface_value", {"room *"}},
        {"road_scheme.tilt", {"scheme 0"}},
        {"calc_def.lanes", {"calc Road L"}},
        {"calc_def.value_factor", {"calc Floor E"}},
        {"calc_def.q0", {"calc Road L"}},
        {"calc_def.reflectance", {"calc Glare"}},
        {"proj_opt.maintenance_factor",
         {"room *", "room Evening", "calc Floor E", "calc Road L", "calc Glare", "MI", "TI",
          "scheme 0", "scheme 1", "scheme 2"}},
        {"switching_mode.dimming_level", {"room Evening", "calc Glare", "TI"}},
        {"room.divisions", {"room *", "room Evening", "calc Floor E", "MI", "TI"}},
        {"room.patches", {"room *", "room Evening", "calc Floor E", "MI", "TI"}},
        {"room.reflectance", {"room *", "room Evening", "calc Floor E", "MI", "TI"}},
        {"lum_type.flux_factor", ofLuminaireC},
        {"lum_dat.lamp_flux", ofLuminaireC},
        {"luminaire.quantity", ofLuminaireC},
        {"obstacle.transparency", {"calc Floor E", "calc Road L", "calc Glare", "MI", "TI"}},
        {"obstacle.radius", {"calc Floor E", "calc Road L", "calc Glare", "MI", "TI"}},
        {"obstacle.side", {"calc Floor E", "calc Road L", "calc Glare", "MI", "TI"}},
        {"ti_calculation.adaptation_luminance", {"TI"}},
    };
    return fed;
}

// A row's field that a read changes, held, taken as its default or as
// none, while the project opens: just beyond each bound, in a project
// whose every result is computed, it leaves exactly the results the field
// fed not computed (the row says which, and they are these), the others
// as they were. At the bound itself nothing changes. (Stored results that read as not computed are
// their own rows, above; a field whose read fails the load changes nothing.)
TEST_P(BoundedFieldExtremes, AValueTheReadChangesLeavesWhatItFedNotComputed) {
    const BoundedField& row = GetParam();
    const auto fedRow = FedResults().find(row.name);
    const std::set<std::string> fed =
        fedRow == FedResults().end() ? std::set<std::string>{} : fedRow->second;
    // This runs for all rows, before the early return, so that the table's own statement and the
    // list above cannot drift apart: a row that says it feeds nothing must have no entry here, and
    // the reverse. A misspelt key in the list shows up here too.
    EXPECT_EQ(row.feeds == Feeds::Nothing, fed.empty()) << row.name;
    // The other outcomes either refuse the file or take a stored result out, so no changed input
    // is left whose effects could be followed.
    if (row.outside != OutsideRead::BroughtInside && row.outside != OutsideRead::TakesDefault &&
        row.outside != OutsideRead::ReadsAsNone)
        return;
    auto found = Accesses().find(row.name);
    ASSERT_NE(found, Accesses().end());
    const FieldAccess& access = found->second;
    const std::pair<double, double> sides[] = {{row.read.low, -1.0}, {row.read.high, 1.0}};
    int walked = 0;
    for (const auto& [bound, direction] : sides) {
        SCOPED_TRACE("at " + std::to_string(bound));
        // The file at the bound serves as the control. It shows that all results survive a read
        // that changes nothing, so a loss further down is due to the value beyond.
        const auto atBound = FileHolding(row, access, bound, true);
        ASSERT_TRUE(atBound);
        const std::unique_ptr<CProjData> kept = Read(*atBound, access.edition);
        ASSERT_NE(kept, nullptr);
        for (const auto& [result, computed] : ComputedResults(*kept))
            EXPECT_TRUE(computed) << result << " of a value at its bound";

        const std::optional<double> beyond = Beyond(access.stored, bound, direction);
        if (!beyond)
            continue;
        // As in the test above, a side on which set cannot make anything beyond the bound is
        // skipped.
        if (access.stored == Stored::Derived) {
            std::unique_ptr<CProjData> project = BuildFullProject();
            access.set(*project, *beyond);
            const double made = access.get(*project);
            if (direction > 0 ? made <= bound : made >= bound)
                continue;
        }
        SCOPED_TRACE("beyond, at " + std::to_string(*beyond));
        const auto file = FileHolding(row, access, *beyond, true);
        ASSERT_TRUE(file);
        const std::unique_ptr<CProjData> read = Read(*file, access.edition);
        ASSERT_NE(read, nullptr);
        // If the value came back as stored, the read would have changed nothing and the check of
        // the results would mean nothing.
        ASSERT_NE(access.get(*read), *beyond) << "the read took the value as stored";
        ++walked;
        // The condition works both ways. For the room's reflectance "calc Floor E" must have lost
        // its computed state while "calc Road L" must have kept it, so a read that invalidates too
        // much fails just as one that invalidates too little.
        for (const auto& [result, computed] : ComputedResults(*read))
            EXPECT_EQ(computed, fed.count(result) == 0) << result;
    }
    // Both sides can be skipped above. A row that was skipped twice would otherwise pass with
    // nothing tried.
    EXPECT_GT(walked, 0) << "no value beyond a bound was read";
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, BoundedFieldExtremes, ::testing::ValuesIn(kBoundedFields),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold letters, digits and underscores, so the dot of
                             // a row's name has to go: "room.divisions" becomes "room_divisions".
                             // Two rows must not become equal by this, since the names have to
                             // differ.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
