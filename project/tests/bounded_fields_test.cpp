// Every row of the table of bounded fields: each extreme that an entry
// point can produce, set in the full project, is written to a project file
// and reads back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "model/calc_pres_opt.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/bounded_fields.h"
#include "project/project_file.h"
#include "project/sample_lum_dat.h"
#include "project/testing/project_builder.h"
#include "road/road_scheme.h"

namespace {

// How the test reaches a row's field: set puts the extreme in as its entry
// point would, get reads it from a project. A Road project for the road
// generator's own grids.
struct FieldAccess {
    std::function<void(CProjData&, double)> set;
    std::function<double(const CProjData&)> get;
    int32_t edition = kFileKindArea;
};

CGrid& GridNamed(const CProjData& p, const char* name) {
    return *p.GetGrids().FindByName(name);
}

// The data set of the first luminaire type that has one.
CLumDat& FirstData(const CProjData& p) {
    const CListLumType& types = p.GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        if (CLumDat* dat = types.GetAt(i)->GetLumDat())
            return *dat;
    ADD_FAILURE() << "no luminaire type with a data set";
    static CLumDat none;
    return none;
}

const std::map<std::string, FieldAccess>& Accesses() {
    static const std::map<std::string, FieldAccess> accesses = {
        {"luminaire.position",
         {[](CProjData& p, double v) {
              CLum* lum = LumOfType(p, "Type B");
              CVector3D at = lum->GetPosition(0);
              at.y = static_cast<float>(v);
              ASSERT_TRUE(lum->SetPosition(at, 0));
          },
          [](const CProjData& p) {
              return static_cast<double>(LumOfType(p, "Type B")->GetPosition(0).y);
          }}},
        {"grid.corner",
         {[](CProjData& p, double v) {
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
          }}},
        {"road_grid.points_across",
         {[](CProjData& p, double v) {
              GridNamed(p, "Road").SetRoadGenerated(1);
              GridNamed(p, "Road").SetPointsAB(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(GridNamed(p, "Road").GetPointsAB());
          },
          kFileKindRoad}},
        {"road_grid.points_along",
         {[](CProjData& p, double v) {
              GridNamed(p, "Road").SetRoadGenerated(1);
              GridNamed(p, "Road").SetPointsAC(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(GridNamed(p, "Road").GetPointsAC());
          },
          kFileKindRoad}},
        {"road_scheme.lanes",
         {[](CProjData& p, double v) {
              p.GetRoadSchemes().GetAt(0)->SetLanes(static_cast<int16_t>(v));
          },
          [](const CProjData& p) {
              return static_cast<double>(p.GetRoadSchemes().GetAt(0)->GetLanes());
          }}},
        {"road_scheme.width",
         {[](CProjData& p, double v) {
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
          }}},
        // Ascending values: the read keeps no others.
        {"calc_pres_opt.iso_values",
         {[](CProjData& p, double v) {
              CCalcPresOpt& options = p.GetCalcs().FindByName("Floor E")->GetPresOpt();
              const int count = static_cast<int>(v);
              for (int i = 0; i < count; ++i)
                  options.SetIsoValue(i, 50.0f * static_cast<float>(i + 1));
              options.SetIsoValueCount(static_cast<int16_t>(count));
          },
          [](const CProjData& p) {
              return static_cast<double>(
                  p.GetCalcs().FindByName("Floor E")->GetPresOpt().GetIsoValueCount());
          }}},
        {"room.divisions",
         {[](CProjData& p, double v) {
              CRoom& room = *p.GetRoom();
              room.SetAccuracy(kRoomAccuracyFree);
              room.SetDivisionsX(static_cast<int16_t>(v));
              room.SetDivisionsY(1);
              room.SetDivisionsZ(1);
          },
          [](const CProjData& p) { return static_cast<double>(p.GetRoom()->GetDivisionsX()); }}},
        // The fewest patches divisions of 1 make are 6: the low extreme
        // sets the fewest there are.
        {"room.patches",
         {[](CProjData& p, double v) {
              CRoom& room = *p.GetRoom();
              room.SetAccuracy(kRoomAccuracyFree);
              const bool most = v >= kMaxRoomPatches;
              room.SetDivisionsX(most ? 50 : 1);
              room.SetDivisionsY(most ? 50 : 1);
              room.SetDivisionsZ(most ? 25 : 1);
          },
          [](const CProjData& p) { return static_cast<double>(p.GetRoom()->GetPatchCount()); }}},
        {"room.reflectance",
         {[](CProjData& p, double v) { p.GetRoom()->SetReflectance(2, static_cast<float>(v)); },
          [](const CProjData& p) { return static_cast<double>(p.GetRoom()->GetReflectance(2)); }}},
        {"lum_shape.length",
         {[](CProjData& p, double v) {
              CLumShape box;
              box.kind = kShapeBox;
              box.length[0] = box.length[1] = box.length[2] = static_cast<float>(v);
              // The built project's types have no data sets: one that has.
              auto* type = new CLumType(
                  RotationalLumDat([](double) { return 1.0; }, 0.8, 1000.0f, 10.0f, "Box", "Lamp"));
              type->SetName("Shaped");
              p.AddLumType(type);
              FirstData(p).SetGeometry(box);
          },
          [](const CProjData& p) {
              return static_cast<double>(FirstData(p).GetGeometry().length[1]);
          }}},
    };
    return accesses;
}

TEST(BoundedFields, EveryRowIsReachedAndEveryAccessIsARow) {
    std::vector<std::string> rows;
    for (const BoundedField& f : kBoundedFields) {
        rows.push_back(f.name);
        EXPECT_EQ(Accesses().count(f.name), 1u) << f.name << " has no access in this test";
    }
    for (const auto& [name, access] : Accesses())
        EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end()) << name;
}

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
        const double set = access.get(*project);
        EXPECT_GE(set, row.entry.low);
        EXPECT_LE(set, row.entry.high);
        std::vector<uint8_t> image;
        ASSERT_TRUE(WriteProjectImage(*project, access.edition, image));
        std::unique_ptr<CProjData> read;
        int32_t kind = -1;
        ASSERT_EQ(ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), access.edition,
                                   read, kind),
                  kProjectLoaded);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(access.get(*read), set);
    }
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, BoundedFieldExtremes, ::testing::ValuesIn(kBoundedFields),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
