// Values a project file holds that are neither positions nor sizes (stored
// results, running hours, prices, limits) are still numbers: the full
// project with one of them made not a number or infinite in its image does
// not load, whichever record kind holds it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/record_checks.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/cost_params.h"
#include "project/mi_calculation.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"
#include "road/road_scheme.h"

namespace {

// Each case gives one field a value found nowhere else in the image.
struct StoredValueCase {
    const char* name;
    std::function<void(CProjData&)> set;
};

constexpr float kMarker = 4321.125f;

const StoredValueCase kCases[] = {
    {"calculation_average",
     [](CProjData& p) { p.GetCalcs().GetAt(0)->SetStatistics(kMarker, 1.0f, 6000.0f); }},
    {"calculation_threshold_increment",
     [](CProjData& p) {
         p.GetCalcs().GetAt(1)->SetThresholdIncrement(kMarker, {1, 2, 1.5f});
     }},
    {"switching_mode_hours", [](CProjData& p) { p.GetSwiMods().GetAt(1)->SetHours(kMarker); }},
    {"room_required_illuminance",
     [](CProjData& p) { p.GetRoom()->SetRequiredIlluminance(kMarker); }},
    {"road_scheme_energy_price",
     [](CProjData& p) { p.GetRoadSchemes().GetAt(2)->SetEnergyPrice(kMarker); }},
    {"cost_energy_price", [](CProjData& p) { p.GetCostParams().energyPrice = kMarker; }},
    {"mi_calculation_limit", [](CProjData& p) { p.GetMICalcs().GetAt(0)->SetLimit(kMarker); }},
};

bool Loads(const Bytes& image) {
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    return ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), kFileKindArea, read,
                            kind) == kProjectLoaded &&
           read != nullptr;
}

class StoredValues : public ::testing::TestWithParam<StoredValueCase> {};

TEST_P(StoredValues, NotANumberOrInfiniteFailsTheLoad) {
    std::unique_ptr<CProjData> project = BuildFullProject();
    GetParam().set(*project);
    Bytes image;
    ASSERT_TRUE(WriteProjectImage(*project, kFileKindArea, image));
    ASSERT_TRUE(Loads(image)) << "the finite value loads";
    ExpectNonFiniteRefused(image, kMarker, Loads);
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, StoredValues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
