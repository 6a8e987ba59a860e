// Coordinates, sizes and intensities a project file cannot really hold: the
// full project with one of them changed in memory is written as usual and
// refused when read back, as a damaged file is; at the bound it still
// loads, and so does a small negative intensity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/obj_archive.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/sample_lum_dat.h"
#include "project/testing/project_builder.h"

namespace {

const float kNaN = std::nanf("");

struct BoundsCase {
    const char* name;
    std::function<void(CProjData&)> change;
    bool loads;
};

void MoveFirstLum(CProjData& p, float x) {
    CLum* lum = LumOfType(p, "Type B");
    ASSERT_NE(lum, nullptr);
    CVector3D at = lum->GetPosition(0);
    at.x = x;
    ASSERT_TRUE(lum->SetPosition(at, 0));
}

// The type of the name takes a downlight's photometry (the full project's
// types have none) and gives its data set.
CLumDat& GivePhotometry(CProjData& p, const std::string& name) {
    CLumType* type = p.GetLumTypes().FindByName(name);
    const CLumType downlight(
        RotationalLumDat([](double g) { return g < kHalfPi ? std::cos(g) : 0.0; }, 0.8, 3000.0f,
                         30.0f, "Downlight", "LED"));
    type->Copy(downlight);
    type->SetName(name);
    return *type->GetLumDat();
}

// The first value of type B's stored table.
void SetFirstIntensity(CProjData& p, float value) {
    GivePhotometry(p, "Type B").GetRow(0)[0] = value;
}

void SetGridA(CProjData& p, const CVector3D& a) {
    p.GetGrids().GetAt(0)->SetPointA(a);
}

const BoundsCase kCases[] = {
    {"as_built", [](CProjData&) {}, true},
    {"luminaire_x_at_the_bound", [](CProjData& p) { MoveFirstLum(p, -kMaxCoordinateM); }, true},
    {"luminaire_x_not_a_number", [](CProjData& p) { MoveFirstLum(p, kNaN); }, false},
    {"luminaire_x_minus_3_1e38", [](CProjData& p) { MoveFirstLum(p, -3.1e38f); }, false},
    {"luminaire_x_beyond_the_bound", [](CProjData& p) { MoveFirstLum(p, 1.5e6f); }, false},
    {"luminaire_x_infinite", [](CProjData& p) { MoveFirstLum(p, HUGE_VALF); }, false},
    {"grid_a_not_a_number",
     [](CProjData& p) {
         SetGridA(p, {1.5f, kNaN, 0.8f});
     },
     false},
    {"grid_a_minus_3_1e38",
     [](CProjData& p) {
         SetGridA(p, {-3.1e38f, 2.5f, 0.8f});
     },
     false},
    {"intensity_minus_0_01", [](CProjData& p) { SetFirstIntensity(p, -0.01f); }, true},
    {"intensity_minus_1e20", [](CProjData& p) { SetFirstIntensity(p, -1e20f); }, false},
    {"intensity_not_a_number", [](CProjData& p) { SetFirstIntensity(p, kNaN); }, false},
    {"intensity_infinite", [](CProjData& p) { SetFirstIntensity(p, -HUGE_VALF); }, false},
    {"room_width_not_a_number", [](CProjData& p) { p.GetRoom()->SetWidth(kNaN); }, false},
    {"room_height_3e38", [](CProjData& p) { p.GetRoom()->SetHeight(3e38f); }, false},
    {"field_length_minus_3_1e38", [](CProjData& p) { p.GetFields().GetAt(0)->SetLength(-3.1e38f); },
     false},
    {"observer_z_infinite",
     [](CProjData& p) {
         p.GetObservers().GetAt(0)->SetPosition({0, 0, -HUGE_VALF});
     },
     false},
    {"obstacle_height_not_a_number",
     [](CProjData& p) { p.GetObstacles().GetAt(0)->SetHeight(kNaN); }, false},
    {"drawing_height_1e30", [](CProjData& p) { p.GetDrawings().GetAt(0)->SetHeight(1e30f); },
     false},
    {"road_profile_at_1e7",
     [](CProjData& p) {
         p.GetRoadProfile().SetPosition({1e7f, 0, 0});
     },
     false},
};

class ProjectBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ProjectBounds, RefusedWhenReadUnlessReal) {
    const BoundsCase& c = GetParam();
    std::unique_ptr<CProjData> project = BuildFullProject();
    c.change(*project);
    std::vector<uint8_t> image;
    ASSERT_TRUE(WriteProjectImage(*project, kFileKindArea, image));
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    const int16_t result = ReadProjectImage(image.data(), static_cast<int32_t>(image.size()),
                                            kFileKindArea, read, kind);
    EXPECT_EQ(result, c.loads ? kProjectLoaded : kProjectLoadFailed);
    EXPECT_EQ(read != nullptr, c.loads);
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, ProjectBounds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The room's inter-reflection of every mode with room results, then every
// calculation, as the run computes them: the engine's code of each.
std::vector<uint32_t> ComputeAll(CProjData& project) {
    const CProjOpt& options = project.GetProjOpt();
    const float maintenance = project.GetMaintenanceFactor();
    std::vector<uint32_t> codes;
    CListSwiMod& modes = project.GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        uint32_t code = 0;
        if (modes.GetAt(i)->GetRoomResults())
            project.GetRoom()->SolveInterReflection(*modes.GetAt(i), options.lumSplitUp,
                                                    maintenance, {}, code);
        codes.push_back(code);
    }
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        uint32_t code = 0;
        project.GetCalcs().GetAt(i)->Calculate(options.lumSplitUp, options.interpolationMode,
                                               maintenance, project.GetObstacles(), {}, {}, code);
        codes.push_back(code);
    }
    return codes;
}

// Type B's table with every value as given, written and read back.
std::unique_ptr<CProjData> WithTypeBTable(float value, std::vector<uint8_t>& image) {
    std::unique_ptr<CProjData> built = BuildFullProject();
    GivePhotometry(*built, "Type A");
    GivePhotometry(*built, "Type C");
    // A luminaire of type A over the floor grid, beside type B's.
    built->AddLum(new CLum(CVector3D(6.0, 6.0, 2.8), built->GetLumTypes().FindByName("Type A")), 0,
                  1.0f);
    CLumDat& d = GivePhotometry(*built, "Type B");
    for (int16_t i = 0; i < d.GetNrConeAngles(); ++i)
        for (int16_t j = 0; j < d.GetNrPlaneAngles(); ++j)
            d.GetRow(i)[j] = value;
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    if (!WriteProjectImage(*built, kFileKindArea, image) ||
        ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), kFileKindArea, read,
                         kind) != kProjectLoaded)
        return nullptr;
    return read;
}

// A table of small negative values (measurement noise below zero) opens,
// keeps its values through every save, and lights nothing: every result is the one
// of a table of zeros, finite and never below 0.
TEST(ProjectFile, NegativeIntensitiesOpenSaveAndGiveNoLight) {
    std::vector<uint8_t> negativeImage, zeroImage;
    std::unique_ptr<CProjData> negative = WithTypeBTable(-0.01f, negativeImage);
    std::unique_ptr<CProjData> zero = WithTypeBTable(0.0f, zeroImage);
    ASSERT_NE(negative, nullptr);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(negative->GetLumTypes().FindByName("Type B")->GetLumDat()->GetRow(3)[0], -0.01f);
    // Saved, the project read gives the same bytes whenever it is read and
    // saved again.
    std::vector<uint8_t> again, third;
    std::unique_ptr<CProjData> reread;
    int32_t kind = -1;
    ASSERT_TRUE(WriteProjectImage(*negative, kFileKindArea, again));
    ASSERT_EQ(ReadProjectImage(again.data(), static_cast<int32_t>(again.size()), kFileKindArea,
                               reread, kind),
              kProjectLoaded);
    ASSERT_TRUE(WriteProjectImage(*reread, kFileKindArea, third));
    EXPECT_TRUE(third == again);

    std::vector<uint32_t> negativeCodes = ComputeAll(*negative), zeroCodes = ComputeAll(*zero);
    EXPECT_EQ(negativeCodes, zeroCodes);
    bool lit = false;
    for (int16_t k = 0; k < negative->GetCalcs().GetCount(); ++k) {
        const CCalc& n = *negative->GetCalcs().GetAt(k);
        const CCalc& z = *zero->GetCalcs().GetAt(k);
        SCOPED_TRACE(n.GetName());
        ASSERT_EQ(n.GetResultsValid(), z.GetResultsValid());
        if (!n.GetResultsValid())
            continue;
        ASSERT_NE(n.GetValues(), nullptr);
        ASSERT_EQ(n.GetPointCountAB(), z.GetPointCountAB());
        ASSERT_EQ(n.GetPointCountAC(), z.GetPointCountAC());
        for (int16_t j = 0; j < n.GetPointCountAC(); ++j)
            for (int16_t i = 0; i < n.GetPointCountAB(); ++i) {
                const float v = n.GetValues()[j][i];
                EXPECT_TRUE(std::isfinite(v) && v >= 0.0f) << i << ", " << j << ": " << v;
                EXPECT_EQ(v, z.GetValues()[j][i]) << i << ", " << j;
                lit = lit || v > 0.0f;
            }
    }
    std::string outcome;
    for (uint32_t code : negativeCodes)
        outcome += " " + std::to_string(code);
    EXPECT_TRUE(lit) << "type A lights the grids; codes" << outcome;
}

} // namespace
