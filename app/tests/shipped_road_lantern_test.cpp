// The road lantern of the shipped luminaire database on the sample road:
// read from the staged database through the product recordset as the
// program reads it, placed on the sample road's own scheme (7 m, two lanes,
// R3, 10 m mounting height, 1 m overhang, 5° tilt, lanterns on one side) and
// computed with the road layer generator. Its light must land on the
// carriageway: luminance and utilisation factor as real lanterns of its
// kind give, not the beam past the far kerb of an ill-aimed distribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/edition.h"
#include "controls/tests/temp_folder.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/selection_recordsets.h"
#include "luminaire_products/product_recordset.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "platform/data_folder.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/project_file.h"
#include "project/testing/sample_model.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_design/requirement_file.h"
#include "road_layer/road_layer_generator.h"

namespace {

constexpr const char* kHousing = "Road 600";
constexpr const char* kOptic = "Type II";
constexpr const char* kLamp = "LED 8000";

RoadBaseNames BaseNames() {
    RoadBaseNames names;
    for (int i = 0; i < kRoadBaseNameCount; ++i)
        names[static_cast<std::size_t>(i)] = "road " + std::to_string(i);
    return names;
}

// The lantern as the add-one-product dialog makes it, from a copy of the
// staged database (the program opens its database exclusively).
std::unique_ptr<CLumType> ReadLantern(const std::filesystem::path& folder) {
    const std::filesystem::path copy = folder / "orvalite.db";
    std::filesystem::copy_file(DataPath(DataKind::Luminaires) / "orvalite.db", copy);
    COrvDatabase database;
    if (!database.Open(copy.string(), true))
        return nullptr;
    CRecSetBrand brands(&database);
    brands.OpenDefault();
    const std::string brand = brands.IsEOF() ? std::string() : brands.m_brandCode;
    brands.Close();
    CRecSetProduct product(&database, "UK", "", brand, "HF", "840", kHousing, kLamp, 1, kOptic, 0);
    product.Open();
    std::unique_ptr<CLumType> type;
    if (!product.IsAtEnd())
        type.reset(product.CreateLumType());
    product.Close();
    database.Close();
    return type;
}

struct RoadFigures {
    float luminance = 0;     // L av, cd/m²
    float overall = 0;       // Uo
    float lengthwise = 0;    // Ul of the worse lane
    float ti = 0;            // %
    float illuminance = 0;   // E av, lx
    float utilisation = 0;   // flux on the carriageway / lamp flux
    float surroundHouse = 0; // edge ratio behind the lanterns
    float surroundFar = 0;   // edge ratio beyond the far kerb
    bool meets = false;      // every requirement of the set met
};

class ShippedRoadLantern : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<uint8_t> image =
            ReadFileBytes((DataPath(DataKind::Samples) / "road.OVR").string());
        ASSERT_FALSE(image.empty());
        int32_t kind = -1;
        ASSERT_EQ(ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), kFileKindRoad,
                                   m_project, kind),
                  kProjectLoaded);
        ASSERT_GE(m_project->GetRoadSchemes().GetCount(), 1);
        const CRoadScheme& single = *m_project->GetRoadSchemes().GetAt(0);
        ASSERT_EQ(single.GetArrangement(), kArrangeLowEdge) << "the sample's single-sided scheme";
        std::unique_ptr<CLumType> lantern = ReadLantern(m_folder.Path());
        ASSERT_NE(lantern, nullptr);
        m_lantern = lantern.get();
        m_project->AddLumType(lantern.release());
    }

    // The sample's single-sided scheme with the lantern at the spacing,
    // computed for the set (with its average illuminance and both edge
    // ratios wanted too) and judged with one level.
    RoadFigures Compute(float spacing, CRequirementSet set) {
        CRoadProfile profile = m_project->GetRoadProfile();
        for (int entry :
             {kReqHorizontal + kStatAverage, kReqSurroundRatioLeft, kReqSurroundRatioRight}) {
            const CRequirementEntry e = set.GetEntry(entry);
            set.SetEntry(entry, 1, e.check, e.comparison, e.level1, e.level2);
        }
        profile.SetRequirementSet(set);
        profile.SetRequirementsUsage(kRequirementsSingleLevel);
        CRoadScheme scheme(*m_project->GetRoadSchemes().GetAt(0));
        scheme.SetLumType(m_lantern);
        scheme.SetSpacing(spacing);
        scheme.SetLevelSelector(0);
        const CDefSettings defaults;
        CRoadLayerGenerator generator(m_project.get(), &defaults, BaseNames());
        generator.Generate(scheme, profile);
        uint32_t error = 0;
        CCalc* failed = nullptr;
        EXPECT_NE(generator.ComputeAll(scheme, profile, {}, {}, error, failed), 0) << error;
        RoadFigures f;
        f.luminance = scheme.GetLuminanceResults()[kStatAverage];
        f.overall = scheme.GetLuminanceResults()[kStatMinOverAverage];
        f.lengthwise = scheme.GetObserverValue(0);
        for (int lane = 1; lane < scheme.GetLanes(); ++lane)
            f.lengthwise = std::min(f.lengthwise, scheme.GetObserverValue(lane));
        f.ti = scheme.GetTI();
        f.illuminance = scheme.GetHorizontalResults()[kStatAverage];
        // One lantern a spacing lights the carriageway.
        f.utilisation = static_cast<float>(f.illuminance * scheme.GetWidth() * spacing /
                                           m_lantern->GetLumDat()->GetTotalLampFlux());
        f.surroundHouse = scheme.GetLeftSurroundRatio();
        f.surroundFar = scheme.GetRightSurroundRatio();
        f.meets = scheme.CheckLuminance(profile) && scheme.CheckLeftSurroundRatio(profile) &&
                  scheme.CheckRightSurroundRatio(profile);
        return f;
    }

    TempFolder m_folder;
    std::unique_ptr<CProjData> m_project;
    CLumType* m_lantern = nullptr;
};

TEST_F(ShippedRoadLantern, LightsTheSampleRoadAsRealLanternsOfItsKind) {
    const CRoadScheme& sample = *m_project->GetRoadSchemes().GetAt(0);
    ASSERT_FLOAT_EQ(sample.GetWidth(), 7.0f);
    ASSERT_FLOAT_EQ(sample.GetHeight(), 10.0f);
    const float spacing = sample.GetSpacing();
    ASSERT_FLOAT_EQ(spacing, 30.0f);
    const RoadFigures f = Compute(spacing, m_project->GetRoadProfile().GetRequirementSet());
    // Road lanterns of a type-II throw put 0.35 to 0.45 of their lamp flux
    // on a carriageway 0.7 mounting heights wide from a 1 m overhang; the
    // band is a little wider for a formula's light, and far above the 0.13
    // of beams that land past the far kerb.
    EXPECT_GE(f.utilisation, 0.30f);
    EXPECT_LE(f.utilisation, 0.50f);
    // 8000 lm over 7 m × 30 m at that factor: 11 to 19 lx, and on R3 (Q0
    // 0.07, light thrown along the road) 0.8 to 2 cd/m², about what the
    // sample's own lantern of more than twice the flux gives.
    EXPECT_GE(f.luminance, 0.8f);
    EXPECT_LE(f.luminance, 2.0f);
    // Light that lands on the road lights it evenly enough for a class and
    // blinds no more than a class allows.
    EXPECT_GE(f.overall, 0.4f);
    EXPECT_GE(f.lengthwise, 0.5f);
    EXPECT_LE(f.ti, 15.0f);
    // Beyond the far kerb less light than on the road's edge; behind the
    // lanterns enough for the surround to be seen.
    EXPECT_LT(f.surroundFar, 0.8f);
    EXPECT_GE(f.surroundFar, 0.3f);
    EXPECT_GE(f.surroundHouse, 0.3f);
}

// With the shipped M3 class, single-sided lanterns meet every requirement at
// a sensible spacing (at least three mounting heights).
TEST_F(ShippedRoadLantern, MeetsTheM3ClassOnOneSide) {
    const CEdition road(kEditionRoad, "Road");
    CRequirementSet m3;
    ASSERT_EQ(ReadRequirementFile(DataPath(DataKind::Requirements) / "M3.rrf",
                                  RequirementFileKindOf(road), m3),
              RequirementRead::Read);
    float longest = 0.0f;
    for (float spacing : {30.0f, 35.0f, 40.0f, 45.0f})
        if (Compute(spacing, m3).meets)
            longest = spacing;
    EXPECT_GE(longest, 30.0f);
    EXPECT_LT(longest, 45.0f) << "the class still asks for something";
}

} // namespace
