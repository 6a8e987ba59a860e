// Coordinates and sizes a project file cannot really hold: the full project
// with one of them changed in memory is written as usual and refused when
// read back, as a damaged file is; at the bound it still loads.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "calc/room.h"
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "project/project_file.h"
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

} // namespace
