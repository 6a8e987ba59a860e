// Values a project file holds that are neither positions nor sizes (stored
// results, running hours, prices, limits, settings) are still numbers. The
// full project with one of them made not a number or infinite in its image
// does not load where the value is part of its design; a stored result
// that is no number leaves what it belongs to not computed, and a setting
// takes its default, while the project loads.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/record_checks.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/cost_params.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"
#include "project/ti_calculation.h"
#include "road/road_scheme.h"

namespace {

// Each case gives one field a value found nowhere else in the image. A
// case with a check loads, and the check holds of what it read; one
// without fails the load.
constexpr float kMarker = 4321.125f;
// A maintenance factor found nowhere else.
constexpr float kFactorMarker = 0.4321125f;

struct StoredValueCase {
    const char* name;
    std::function<void(CProjData&)> set;
    std::function<bool(const CProjData&)> readsAs = nullptr;
    float marker = kMarker;
};

// The first calculation's values: 3000 at every point but the first two,
// which hold first and second; valid results.
CCalc& FillFirstCalc(CProjData& p, float first, float second) {
    CCalc& calc = *p.GetCalcs().GetAt(0);
    calc.PrepareResults();
    for (int16_t j = 0; j < calc.GetPointCountAC(); ++j)
        for (int16_t i = 0; i < calc.GetPointCountAB(); ++i)
            calc.GetValues()[j][i] = 3000.0f;
    calc.GetValues()[0][0] = first;
    calc.GetValues()[0][1] = second;
    calc.MarkResultsValid();
    return calc;
}

bool FirstCalcNotComputed(const CProjData& p) {
    const CCalc& calc = *p.GetCalcs().GetAt(0);
    return !calc.GetResultsValid() && calc.GetValues() == nullptr;
}

const StoredValueCase kCases[] = {
    // Statistics the values agree with, the marker their average.
    {"calculation_average",
     [](CProjData& p) { FillFirstCalc(p, 1.0f, 6000.0f).SetStatistics(kMarker, 1.0f, 6000.0f); },
     FirstCalcNotComputed},
    // The marker neither the least, the largest nor the average.
    {"calculation_value",
     [](CProjData& p) { FillFirstCalc(p, kMarker, 6000.0f).ComputeStatistics(); },
     FirstCalcNotComputed},
    {"calculation_threshold_increment",
     [](CProjData& p) {
         p.GetCalcs().GetAt(1)->SetThresholdIncrement(kMarker, {1, 2, 1.5f});
     },
     [](const CProjData& p) { return !p.GetCalcs().GetAt(1)->HasThresholdIncrement(); }},
    {"room_surface_illuminance",
     [](CProjData& p) {
         const float illuminances[kRoomSurfaces] = {kMarker, 100, 100, 100, 100, 100};
         const float luminances[kRoomSurfaces] = {20, 20, 20, 20, 20, 20};
         p.GetSwiMods().GetAt(0)->GetRoomResults()->SetSurfaceValues(illuminances, luminances);
     },
     [](const CProjData& p) {
         return !p.GetSwiMods().GetAt(0)->GetRoomResults()->AreSurfaceValuesValid();
     }},
    {"road_scheme_luminance",
     [](CProjData& p) {
         CRoadScheme& s = *p.GetRoadSchemes().GetAt(2);
         s.TakeLuminanceResults({kMarker, 1.0f, 6000.0f, 0.0f, 0.0f}, {});
         s.SetComputed(1);
     },
     [](const CProjData& p) { return !p.GetRoadSchemes().GetAt(2)->GetComputed(); }},
    {"maintenance_factor", [](CProjData& p) { p.GetProjOpt().maintenanceFactor = kFactorMarker; },
     [](const CProjData& p) {
         return p.GetProjOpt().maintenanceFactor == kDefaultMaintenanceFactor;
     },
     kFactorMarker},
    {"switching_mode_hours", [](CProjData& p) { p.GetSwiMods().GetAt(1)->SetHours(kMarker); }},
    {"room_required_illuminance",
     [](CProjData& p) { p.GetRoom()->SetRequiredIlluminance(kMarker); },
     [](const CProjData& p) {
         return p.GetRoom()->GetRequiredIlluminance() == kDefaultRequiredIlluminance;
     }},
    {"road_scheme_energy_price",
     [](CProjData& p) { p.GetRoadSchemes().GetAt(2)->SetEnergyPrice(kMarker); }},
    {"cost_energy_price", [](CProjData& p) { p.GetCostParams().energyPrice = kMarker; }},
    {"mi_calculation_limit", [](CProjData& p) { p.GetMICalcs().GetAt(0)->SetLimit(kMarker); },
     [](const CProjData& p) { return p.GetMICalcs().GetAt(0)->GetLimit() == kNewMILimitCd; }},
    {"ti_calculation_adaptation_luminance",
     [](CProjData& p) {
         CTICalculation& ti = *p.GetTICalcs().GetAt(0);
         ti.SetAdaptationLuminance(kMarker);
         ti.Compute(p);
     },
     [](const CProjData& p) {
         const CTICalculation& ti = *p.GetTICalcs().GetAt(0);
         return ti.GetAdaptationLuminance() == kNewAdaptationCdM2 && !ti.IsComputed();
     }},
};

std::unique_ptr<CProjData> Load(const Bytes& image) {
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    if (ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), kFileKindArea, read,
                         kind) != kProjectLoaded)
        return nullptr;
    return read;
}

bool Loads(const Bytes& image) {
    return Load(image) != nullptr;
}

// The one place of the image that holds the value.
long PlaceOf(const Bytes& image, float value) {
    long place = -1;
    for (size_t at = 0; at + 4 <= image.size(); ++at)
        if (std::memcmp(image.data() + at, &value, 4) == 0) {
            if (place >= 0)
                return -1;
            place = static_cast<long>(at);
        }
    return place;
}

class StoredValues : public ::testing::TestWithParam<StoredValueCase> {};

TEST_P(StoredValues, NotANumberOrInfiniteFailsTheLoadOrReadsAsNone) {
    std::unique_ptr<CProjData> project = BuildFullProject();
    GetParam().set(*project);
    const float stored = GetParam().marker;
    Bytes image;
    ASSERT_TRUE(WriteProjectImage(*project, kFileKindArea, image));
    const std::unique_ptr<CProjData> intact = Load(image);
    ASSERT_NE(intact, nullptr) << "the finite value loads";
    if (!GetParam().readsAs) {
        ExpectNonFiniteRefused(image, stored, Loads);
        return;
    }
    EXPECT_FALSE(GetParam().readsAs(*intact)) << "the finite value reads as itself";
    const long at = PlaceOf(image, stored);
    ASSERT_GE(at, 0) << "the stored value should be in the image once";
    for (const float r :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(r);
        Bytes mutant = image;
        std::memcpy(mutant.data() + at, &r, 4);
        const std::unique_ptr<CProjData> read = Load(mutant);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(GetParam().readsAs(*read));
    }
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, StoredValues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
