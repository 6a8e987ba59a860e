// The road lantern of the shipped luminaire database on the sample road:
// read from the staged database through the product recordset as the
// program reads it, placed on the sample road's own scheme (7 m, two lanes,
// R3, 10 m mounting height, 1 m overhang, 5° tilt, lanterns on one side) and
// computed with the road layer generator. Its light must land on the
// carriageway: luminance and utilisation factor as real lanterns of its
// kind give, not the beam past the far kerb of an ill-aimed distribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/edition.h"
#include "base/list_scalar.h"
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
#include "road_layer/road_search.h"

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

    // The shipped M3 class.
    static CRequirementSet M3() {
        const CEdition road(kEditionRoad, "Road");
        CRequirementSet m3;
        EXPECT_EQ(ReadRequirementFile(DataPath(DataKind::Requirements) / "M3.rrf",
                                      RequirementFileKindOf(road), m3),
                  RequirementRead::Read);
        return m3;
    }

    // The sample's scheme made a plain two-lane road of 7 m on R3 with the
    // lantern, maintenance factors 0.9 and 0.9, a 1 m overhang and no tilt.
    CRoadScheme PlainRoad(int16_t arrangement, float height, float spacing) {
        m_lantern->SetFluxFactor1(0.9f);
        m_lantern->SetFluxFactor2(0.9f);
        CRoadScheme scheme(*m_project->GetRoadSchemes().GetAt(0));
        EXPECT_EQ(scheme.GetRTable()->GetName(), "R3");
        scheme.SetLumType(m_lantern);
        scheme.SetWidth(7.0f);
        scheme.SetLanes(2);
        scheme.SetOverhang(1.0f);
        scheme.SetTilt(0.0f);
        scheme.SetArrangement(arrangement);
        scheme.SetHeight(height);
        scheme.SetSpacing(spacing);
        return scheme;
    }

    // Generates and computes the scheme in the project for the profile.
    void ComputeScheme(CRoadScheme& scheme, const CRoadProfile& profile) {
        const CDefSettings defaults;
        CRoadLayerGenerator generator(m_project.get(), &defaults, BaseNames());
        generator.Generate(scheme, profile);
        uint32_t error = 0;
        CCalc* failed = nullptr;
        EXPECT_NE(generator.ComputeAll(scheme, profile, {}, {}, error, failed), 0) << error;
    }

    // The threshold increment of the scheme computed for M3.
    float TI(CRoadScheme scheme) {
        CRoadProfile profile = m_project->GetRoadProfile();
        profile.SetRequirementSet(M3());
        ComputeScheme(scheme, profile);
        return scheme.GetTI();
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
        ComputeScheme(scheme, profile);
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
    const CRequirementSet m3 = M3();
    float longest = 0.0f;
    for (float spacing : {30.0f, 35.0f, 40.0f, 45.0f})
        if (Compute(spacing, m3).meets)
            longest = spacing;
    EXPECT_GE(longest, 30.0f);
    EXPECT_LT(longest, 45.0f) << "the class still asks for something";
}

// The threshold increment as the spacing moves in steps of 5 and 25 cm. At
// a spacing whose half ends in 5 mm the field's rounded centre moves the
// field 5 mm along the road, and with it the driver; the luminaire on the
// screening line must still count there. TI changes by a few tenths of a
// per cent a step, as the spacing does.
TEST_F(ShippedRoadLantern, TheThresholdIncrementHoldsAsTheSpacingMoves) {
    struct Sweep {
        const char* what;
        int16_t arrangement;
        float height;
        float from, to, step;
    };
    const Sweep sweeps[] = {
        {"one side, 11 m high, 33.75 to 35.50 m", kArrangeLowEdge, 11, 33.75f, 35.5f, 0.25f},
        {"opposite, 6 m high, 21.60 to 21.90 m", kArrangeOpposite, 6, 21.6f, 21.9f, 0.05f},
        {"central, 6 m high, 20 to 23 m", kArrangeCentral, 6, 20, 23, 0.25f},
    };
    for (const Sweep& w : sweeps) {
        SCOPED_TRACE(w.what);
        const int steps = static_cast<int>(std::lround((w.to - w.from) / w.step));
        float previous = 0.0f;
        for (int i = 0; i <= steps; ++i) {
            const float spacing = w.from + w.step * static_cast<float>(i);
            SCOPED_TRACE(spacing);
            const float ti = TI(PlainRoad(w.arrangement, w.height, spacing));
            ASSERT_GT(ti, 0.0f);
            if (i > 0) {
                EXPECT_NEAR(ti, previous, 0.03 * previous) << "from " << previous;
            }
            previous = ti;
        }
    }
}

// The optimisation of opposite lanterns 6 m high for M3, spacings from the
// longest down: over 20 to 23 m no spacing meets the class (TI above 15 %
// throughout), and nothing is found; from 11 m on it picks a spacing whose
// TI is the one its neighbours a centimetre either side have too.
TEST_F(ShippedRoadLantern, TheOptimisationPicksBySpacingsTrueThresholdIncrement) {
    struct Case {
        const char* what;
        float from, to, step;
        bool found;
    };
    const Case cases[] = {
        {"20 to 23 m every 5 cm", 20, 23, 0.05f, false},
        {"11 to 23 m every 25 cm", 11, 23, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRoadProfile profile = m_project->GetRoadProfile();
        profile.SetRequirementSet(M3());
        CListFloat spacings;
        const int steps = static_cast<int>(std::lround((c.to - c.from) / c.step));
        for (int i = 0; i <= steps; ++i)
            spacings.Add(c.from + c.step * static_cast<float>(i));
        profile.SetSpacings(spacings);
        profile.SetOptimiseSpacings(1);
        std::vector<CRoadScheme> schemes = {PlainRoad(kArrangeOpposite, 6, 30)};
        const CDefSettings defaults;
        CRoadLayerGenerator generator(m_project.get(), &defaults, BaseNames());
        const RoadSearchResult result = SearchRoadCombinations(generator, schemes, profile, {}, 1);
        EXPECT_EQ(result.firstError, 0u);
        if (!c.found) {
            EXPECT_EQ(result.found, 0);
            EXPECT_EQ(result.done, steps + 1) << "every spacing tried";
            EXPECT_FLOAT_EQ(schemes[0].GetSpacing(), 30.0f) << "the scheme as it was";
            continue;
        }
        ASSERT_EQ(result.found, 1);
        const CRoadScheme& pick = schemes[0];
        EXPECT_LE(pick.GetTI(), 15.0f);
        EXPECT_LT(pick.GetSpacing(), c.to);
        for (float beside : {-0.01f, 0.01f}) {
            const float ti = TI(PlainRoad(kArrangeOpposite, 6, pick.GetSpacing() + beside));
            EXPECT_NEAR(pick.GetTI(), ti, 0.03 * ti)
                << pick.GetSpacing() << " m against " << pick.GetSpacing() + beside << " m";
        }
    }
}

} // namespace
