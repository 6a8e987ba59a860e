// The shipped samples with one stored figure damaged, as a flipped byte or
// a foreign program leaves it: the office's report scale made 6.7e9 reads
// as the default scale (printed as it stood, its rulers would take minutes
// and gigabytes); its maintenance factor and zoom factors made 0, as an
// older program stored an empty factor edit, or made tiny by one byte,
// read as their defaults; the pitch's glare rating maximum made nearly 0,
// 0 or negative, which its values contradict, and a glare rating no
// computation gives each leave that calculation not computed while the
// pitch opens with its other results as shipped; so does a highest
// intensity towards the neighbour that no computation gives, and its
// limit and the driver's adaptation luminance damaged read as a new
// calculation's. The office's lamp flux and the pitch's power made absurd
// read held within what every way in gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "model/calc_pres_opt.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_type.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"
#include "project/testing/sample_model.h"
#include "project/ti_calculation.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A value found nowhere in either sample.
constexpr float kMarker = 4321.125f;

std::unique_ptr<CProjData> Read(const Bytes& image, int32_t edition) {
    return ReadProjectOrNull(image, edition);
}

// Where the project's image stores the field that change marks: the one
// place the marker lies once the project, read from the shipped file, is
// written with it. -1 when it is not there once.
template <class Change> long PlaceOf(const Bytes& shipped, int32_t edition, Change change) {
    std::unique_ptr<CProjData> project = Read(shipped, edition);
    if (!project)
        return -1;
    change(*project);
    Bytes marked;
    if (!WriteProjectImage(*project, edition, marked) || marked.size() != shipped.size())
        return -1;
    long place = -1;
    for (size_t at = 0; at + 4 <= marked.size(); ++at)
        if (std::memcmp(marked.data() + at, &kMarker, 4) == 0) {
            if (place >= 0)
                return -1;
            place = static_cast<long>(at);
        }
    return place;
}

const CCalc* GlareRating(const CProjData& project) {
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        const CCalc* calc = project.GetCalcs().GetAt(i);
        if (calc->GetDefinition().GetKind() == static_cast<int16_t>(CalcKind::GlareRating))
            return calc;
    }
    return nullptr;
}

Bytes ShippedOffice() {
    const Bytes shipped = ReadFileBytes(ORV_SAMPLES_DIR "/office.OVI");
    EXPECT_FALSE(shipped.empty()) << "data/samples/office.OVI is missing";
    EXPECT_NE(Read(shipped, kFileKindIndoor), nullptr);
    return shipped;
}

TEST(DamagedSamples, AnOfficeReportScaleOf6Point7e9ReadsAsTheDefault) {
    const Bytes shipped = ShippedOffice();
    ASSERT_FALSE(shipped.empty());
    const long at = PlaceOf(shipped, kFileKindIndoor,
                            [](CProjData& p) { p.GetProjOpt().view2D.minReportScale = kMarker; });
    ASSERT_GE(at, 0) << "the 2-D view's report scale is not in the image once";
    float scale = 0.0f;
    std::memcpy(&scale, shipped.data() + at, 4);
    ASSERT_EQ(scale, 25.0f);

    // 25 is 0x41C80000; its highest byte made 0x4F gives 6.7e9.
    Bytes damaged = shipped;
    damaged[static_cast<size_t>(at) + 3] = 0x4F;
    std::memcpy(&scale, damaged.data() + at, 4);
    ASSERT_NEAR(scale, 6.71e9f, 0.01e9f);
    const std::unique_ptr<CProjData> read = Read(damaged, kFileKindIndoor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetProjOpt().view2D.minReportScale, kDefaultReportScale);
    // At its largest the scale reads as itself.
    std::memcpy(damaged.data() + at, &kReportScaleMax, 4);
    const std::unique_ptr<CProjData> largest = Read(damaged, kFileKindIndoor);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->GetProjOpt().view2D.minReportScale, kReportScaleMax);
}

// The factors an empty edit of an older program left as 0, and the same
// factors with their highest byte made 0 (a value near 1e-38), each read
// as its default; the rest of the office reads as shipped, but for the
// results computed with a maintenance factor it no longer has: those read
// as not computed, as after an edit of the factor.
TEST(DamagedSamples, OfficeFactorsStoredAs0ReadAsTheirDefaults) {
    const Bytes shipped = ShippedOffice();
    ASSERT_FALSE(shipped.empty());
    const std::unique_ptr<CProjData> intact = Read(shipped, kFileKindIndoor);
    ASSERT_NE(intact, nullptr);
    ASSERT_GT(intact->GetCalcs().GetCount(), 0);
    struct Case {
        const char* name;
        void (*set)(CProjData&, float);
        float (*get)(const CProjData&);
        float fallback;
        // Every result of the office was computed with the factor.
        bool feedsResults;
    };
    const Case cases[] = {
        {"calculation_zoom_factor",
         [](CProjData& p, float v) {
             CCalcPresOpt& options = p.GetCalcs().GetAt(0)->GetPresOpt();
             CCalcPresSettings settings = options.GetSettings();
             settings.scaleFactor = v;
             options.SetSettings(settings);
         },
         [](const CProjData& p) {
             return p.GetCalcs().GetAt(0)->GetPresOpt().GetSettings().scaleFactor;
         },
         kDefaultScaleFactor, false},
        {"project_zoom_factor",
         [](CProjData& p, float v) { p.GetProjOpt().view2D.scaleFactor = v; },
         [](const CProjData& p) { return p.GetProjOpt().view2D.scaleFactor; }, kDefaultScaleFactor,
         false},
        {"maintenance_factor", [](CProjData& p, float v) { p.GetProjOpt().maintenanceFactor = v; },
         [](const CProjData& p) { return p.GetProjOpt().maintenanceFactor; },
         kDefaultMaintenanceFactor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long at =
            PlaceOf(shipped, kFileKindIndoor, [&c](CProjData& p) { c.set(p, kMarker); });
        ASSERT_GE(at, 0) << "the factor is not in the image once";
        Bytes emptied = shipped;
        std::memset(emptied.data() + at, 0, 4);
        Bytes oneByte = shipped;
        oneByte[static_cast<size_t>(at) + 3] = 0;
        // The shipped office as after an edit of the factor and back.
        Bytes expected = shipped;
        if (c.feedsResults) {
            const std::unique_ptr<CProjData> edited = Read(shipped, kFileKindIndoor);
            ASSERT_NE(edited, nullptr);
            CProjOpt options(edited->GetProjOpt());
            options.maintenanceFactor = 0.5f * options.maintenanceFactor;
            edited->ApplyProjOpt(options);
            c.set(*edited, c.get(*intact));
            ASSERT_FALSE(edited->GetCalcs().GetAt(0)->GetResultsValid());
            ASSERT_TRUE(WriteProjectImage(*edited, kFileKindIndoor, expected));
            ASSERT_NE(expected, shipped);
        }
        for (const Bytes* damaged : {&emptied, &oneByte}) {
            const std::unique_ptr<CProjData> read = Read(*damaged, kFileKindIndoor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(c.get(*read), c.fallback);
            EXPECT_EQ(read->GetCalcs().GetAt(0)->GetResultsValid() != 0, !c.feedsResults);
            // Nothing else changed: with the shipped factor, it writes as
            // the shipped file, or as the shipped file after the edit.
            c.set(*read, c.get(*intact));
            Bytes again;
            ASSERT_TRUE(WriteProjectImage(*read, kFileKindIndoor, again));
            EXPECT_EQ(again, expected);
        }
    }
}

TEST(DamagedSamples, APitchGlareRatingMaximumTheValuesContradictReadsAsNotComputed) {
    const Bytes shipped = ReadFileBytes(ORV_SAMPLES_DIR "/pitch.OVA");
    ASSERT_FALSE(shipped.empty()) << "data/samples/pitch.OVA is missing";
    const std::unique_ptr<CProjData> intact = Read(shipped, kFileKindArea);
    ASSERT_NE(intact, nullptr);
    const CCalc* glare = GlareRating(*intact);
    ASSERT_NE(glare, nullptr);
    ASSERT_TRUE(glare->GetResultsValid());
    ASSERT_TRUE(glare->HasMinMaxUniformity());
    const long at = PlaceOf(shipped, kFileKindArea, [](CProjData& p) {
        const_cast<CCalc*>(GlareRating(p))
            ->SetStatistics(GlareRating(p)->GetAverage(), GlareRating(p)->GetMinimum(), kMarker);
    });
    ASSERT_GE(at, 0) << "the glare rating's maximum is not in the image once";

    for (const float maximum : {1e-30f, 0.0f, -40.0f, 9.0f}) {
        SCOPED_TRACE(maximum);
        Bytes damaged = shipped;
        std::memcpy(damaged.data() + at, &maximum, 4);
        const std::unique_ptr<CProjData> read = Read(damaged, kFileKindArea);
        ASSERT_NE(read, nullptr);
        const CCalc* damagedGlare = GlareRating(*read);
        ASSERT_NE(damagedGlare, nullptr);
        EXPECT_FALSE(damagedGlare->GetResultsValid());
        EXPECT_EQ(damagedGlare->GetValues(), nullptr);
        // Every other result stays as it was.
        for (int16_t c = 0; c < read->GetCalcs().GetCount(); ++c) {
            const CCalc& other = *read->GetCalcs().GetAt(c);
            if (&other == damagedGlare)
                continue;
            EXPECT_EQ(other.GetResultsValid(), intact->GetCalcs().GetAt(c)->GetResultsValid());
            EXPECT_EQ(other.GetMaximum(), intact->GetCalcs().GetAt(c)->GetMaximum());
            EXPECT_EQ(other.HasStatistics(), intact->GetCalcs().GetAt(c)->HasStatistics());
        }
    }
}

// A glare rating value outside 10 to 90, or no number, is none the engine
// gives: the pitch opens with its glare rating not computed, its other
// calculations as shipped.
TEST(DamagedSamples, APitchGlareRatingNoComputationGivesReadsAsNotComputed) {
    const Bytes shipped = ReadFileBytes(ORV_SAMPLES_DIR "/pitch.OVA");
    ASSERT_FALSE(shipped.empty()) << "data/samples/pitch.OVA is missing";
    const std::unique_ptr<CProjData> intact = Read(shipped, kFileKindArea);
    ASSERT_NE(intact, nullptr);
    const long at = PlaceOf(shipped, kFileKindArea, [](CProjData& p) {
        const_cast<CCalc*>(GlareRating(p))->GetValues()[0][0] = kMarker;
    });
    ASSERT_GE(at, 0) << "the glare rating's first value is not in the image once";
    for (const float value : {1e-30f, 9.0f, 90.5f, -20.0f, std::nanf("")}) {
        SCOPED_TRACE(value);
        Bytes damaged = shipped;
        std::memcpy(damaged.data() + at, &value, 4);
        const std::unique_ptr<CProjData> read = Read(damaged, kFileKindArea);
        ASSERT_NE(read, nullptr);
        const CCalc* glare = GlareRating(*read);
        ASSERT_NE(glare, nullptr);
        EXPECT_FALSE(glare->GetResultsValid());
        EXPECT_EQ(glare->GetValues(), nullptr);
        for (int16_t c = 0; c < read->GetCalcs().GetCount(); ++c) {
            const CCalc& other = *read->GetCalcs().GetAt(c);
            if (&other == glare)
                continue;
            EXPECT_EQ(other.GetResultsValid(), intact->GetCalcs().GetAt(c)->GetResultsValid());
            EXPECT_EQ(other.GetMaximum(), intact->GetCalcs().GetAt(c)->GetMaximum());
        }
    }
}

Bytes ShippedPitch() {
    const Bytes shipped = ReadFileBytes(ORV_SAMPLES_DIR "/pitch.OVA");
    EXPECT_FALSE(shipped.empty()) << "data/samples/pitch.OVA is missing";
    return shipped;
}

// An intensity of the pitch towards the neighbour, made a value no
// computation gives (no number, below 0, or below the next one, out of
// order), leaves that calculation not computed, and the pitch opens with
// the rest as shipped: its limit, the driver's TI and the calculations.
TEST(DamagedSamples, APitchMaximumIntensityNoComputationGivesReadsAsNotComputed) {
    const Bytes shipped = ShippedPitch();
    ASSERT_FALSE(shipped.empty());
    const std::unique_ptr<CProjData> intact = Read(shipped, kFileKindArea);
    ASSERT_NE(intact, nullptr);
    ASSERT_EQ(intact->GetMICalcs().GetCount(), 1);
    const CMICalculation& mi = *intact->GetMICalcs().GetAt(0);
    ASSERT_TRUE(mi.IsComputed());
    ASSERT_GE(mi.GetIntensities().GetCount(), 2);
    const float next = mi.GetIntensities().GetAt(1);
    ASSERT_GT(next, 0.0f);
    // Mirrored positions give equal intensities, so the highest is found
    // after the limit: the with-results flag, then the list's header (id,
    // tag, count and capacity) and its values.
    const long limitAt = PlaceOf(shipped, kFileKindArea,
                                 [](CProjData& p) { p.GetMICalcs().GetAt(0)->SetLimit(kMarker); });
    ASSERT_GE(limitAt, 0) << "the limit is not in the image once";
    const long at = limitAt + 4 + 2 + 4 + 2 + 2 + 2;
    float stored = 0.0f;
    std::memcpy(&stored, shipped.data() + at, 4);
    ASSERT_EQ(stored, mi.GetIntensities().GetAt(0));
    for (const float value : {std::nanf(""), -5.0f, next * 0.5f}) {
        SCOPED_TRACE(value);
        Bytes damaged = shipped;
        std::memcpy(damaged.data() + at, &value, 4);
        const std::unique_ptr<CProjData> read = Read(damaged, kFileKindArea);
        ASSERT_NE(read, nullptr);
        const CMICalculation& back = *read->GetMICalcs().GetAt(0);
        EXPECT_FALSE(back.IsComputed());
        EXPECT_EQ(back.GetIntensities().GetCount(), 0);
        EXPECT_EQ(back.GetLimit(), mi.GetLimit());
        EXPECT_EQ(read->GetTICalcs().GetAt(0)->GetResult(),
                  intact->GetTICalcs().GetAt(0)->GetResult());
        for (int16_t c = 0; c < read->GetCalcs().GetCount(); ++c)
            EXPECT_EQ(read->GetCalcs().GetAt(c)->GetResultsValid(),
                      intact->GetCalcs().GetAt(c)->GetResultsValid());
    }
}

// The pitch's limit towards the neighbour and the driver's adaptation
// luminance with their highest byte damaged (no number, or beyond the
// pages' ranges) read as a new calculation's; the intensities, which do not
// depend on the limit, stay, while the driver's TI, of the luminance
// stored, reads as not computed.
TEST(DamagedSamples, APitchsObtrusiveLightSettingsDamagedReadAsANewCalculations) {
    const Bytes shipped = ShippedPitch();
    ASSERT_FALSE(shipped.empty());
    const std::unique_ptr<CProjData> intact = Read(shipped, kFileKindArea);
    ASSERT_NE(intact, nullptr);
    const CMICalculation& mi = *intact->GetMICalcs().GetAt(0);
    const CTICalculation& ti = *intact->GetTICalcs().GetAt(0);
    ASSERT_TRUE(mi.IsComputed());
    ASSERT_TRUE(ti.IsComputed());
    const long limitAt = PlaceOf(shipped, kFileKindArea,
                                 [](CProjData& p) { p.GetMICalcs().GetAt(0)->SetLimit(kMarker); });
    ASSERT_GE(limitAt, 0) << "the limit is not in the image once";
    const long adaptationAt = PlaceOf(shipped, kFileKindArea, [](CProjData& p) {
        CTICalculation& driver = *p.GetTICalcs().GetAt(0);
        const float result = driver.GetResult();
        driver.SetAdaptationLuminance(kMarker);
        // The result as shipped, so that only the luminance differs.
        ASSERT_EQ(result, driver.GetResult());
    });
    ASSERT_GE(adaptationAt, 0) << "the adaptation luminance is not in the image once";
    for (const uint8_t highest : {uint8_t{0x7F}, uint8_t{0xFF}, uint8_t{0x60}}) {
        SCOPED_TRACE(static_cast<int>(highest));
        Bytes damaged = shipped;
        damaged[static_cast<size_t>(limitAt) + 3] = highest;
        damaged[static_cast<size_t>(adaptationAt) + 3] = highest;
        const std::unique_ptr<CProjData> read = Read(damaged, kFileKindArea);
        ASSERT_NE(read, nullptr);
        const CMICalculation& limitRead = *read->GetMICalcs().GetAt(0);
        EXPECT_EQ(limitRead.GetLimit(), kNewMILimitCd);
        EXPECT_TRUE(limitRead.IsComputed());
        EXPECT_TRUE(limitRead.GetIntensities() == mi.GetIntensities());
        const CTICalculation& driver = *read->GetTICalcs().GetAt(0);
        EXPECT_EQ(driver.GetAdaptationLuminance(), kNewAdaptationCdM2);
        EXPECT_FALSE(driver.IsComputed());
    }
}

// The office's lamp flux made -3000 lm, -1e30 lm or 1e30 lm, as a
// hand-edited file holds it: the read holds it within the details page's
// range (a flux below 0 gave no usable photometry, and computing stopped
// at the inter-reflection, naming no cause), and the office computes with
// it; -1 stays "not given".
TEST(DamagedSamples, AnOfficeLampFluxOutsideThePageReadsHeldAndComputes) {
    const Bytes shipped = ShippedOffice();
    ASSERT_FALSE(shipped.empty());
    const long at = PlaceOf(shipped, kFileKindIndoor, [](CProjData& p) {
        p.GetLumTypes().GetAt(0)->GetLumDat()->SetLampFlux(kMarker);
    });
    ASSERT_GE(at, 0) << "the lamp flux is not in the image once";
    const struct {
        float stored;
        float read;
    } cases[] = {{-3000.0f, 0.0f},
                 {-1e30f, 0.0f},
                 {1e30f, kMaxLampFluxLm},
                 {kMaxLampFluxLm, kMaxLampFluxLm},
                 {-1.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Bytes damaged = shipped;
        std::memcpy(damaged.data() + at, &c.stored, 4);
        const std::unique_ptr<CProjData> read = Read(damaged, kFileKindIndoor);
        ASSERT_NE(read, nullptr);
        const CLumDat& data = *read->GetLumTypes().GetAt(0)->GetLumDat();
        EXPECT_EQ(data.GetLampFlux(), c.read);
        if (c.read < 0.0f)
            continue; // no flux, no light to compute
        // Computed anew with the flux read, as after an edit of the type.
        read->InvalidateLumTypeResults(read->GetLumTypes().GetAt(0));
        EXPECT_EQ(ComputeProject(*read), "");
        const CCalc& plane = *read->GetCalcs().GetAt(0);
        EXPECT_EQ(plane.GetResultsValid(), 1);
        // No light, or as much as the page's largest flux gives.
        if (c.read == 0.0f)
            EXPECT_EQ(plane.GetAverage(), 0.0f);
        else
            EXPECT_GT(plane.GetAverage(), 1e4f);
    }
}

// The power of the pitch's floodlight type (1000 W) made 12 kW, a megawatt,
// just beyond it, or a damaged file's 1e30 W or 3e38 W: the read holds it
// within 0 and the most a luminaire draws, so the totals and costs worked
// out from it stay figures; a power feeds no stored result, and the pitch
// opens with every result as shipped. Below 0 reads as 0, -1 stays "not
// given", and a value that is no finite number refuses the file.
TEST(DamagedSamples, APitchPowerBeyondAnyLuminaireReadsHeld) {
    const Bytes shipped = ShippedPitch();
    ASSERT_FALSE(shipped.empty());
    const std::unique_ptr<CProjData> intact = Read(shipped, kFileKindArea);
    ASSERT_NE(intact, nullptr);
    ASSERT_EQ(intact->GetLumTypes().GetAt(0)->GetLumDat()->GetPowerConsumption(), 1000.0f);
    const long at = PlaceOf(shipped, kFileKindArea, [](CProjData& p) {
        p.GetLumTypes().GetAt(0)->GetLumDat()->SetPowerConsumption(kMarker);
    });
    ASSERT_GE(at, 0) << "the power is not in the image once";
    const double luminaires = intact->GetTotalPower() / 1000.0;
    ASSERT_GT(luminaires, 0.0);
    const struct {
        float stored;
        float read;
    } cases[] = {{0.0f, 0.0f},
                 {12000.0f, 12000.0f},
                 {kMaxLuminairePowerW, kMaxLuminairePowerW},
                 {1000000.0625f, kMaxLuminairePowerW},
                 {1e30f, kMaxLuminairePowerW},
                 {3e38f, kMaxLuminairePowerW},
                 {-1e30f, 0.0f},
                 {-1.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Bytes damaged = shipped;
        std::memcpy(damaged.data() + at, &c.stored, 4);
        const std::unique_ptr<CProjData> read = Read(damaged, kFileKindArea);
        ASSERT_NE(read, nullptr);
        const CLumDat& data = *read->GetLumTypes().GetAt(0)->GetLumDat();
        EXPECT_EQ(data.GetPowerConsumption(), c.read);
        EXPECT_EQ(read->IsTotalPowerKnown() != 0, c.read >= 0.0f);
        if (c.read >= 0.0f) {
            EXPECT_EQ(read->GetTotalPower(), luminaires * c.read);
        }
        for (int16_t i = 0; i < read->GetCalcs().GetCount(); ++i)
            EXPECT_EQ(read->GetCalcs().GetAt(i)->GetResultsValid(),
                      intact->GetCalcs().GetAt(i)->GetResultsValid());
        EXPECT_EQ(read->GetMICalcs().GetAt(0)->IsComputed(),
                  intact->GetMICalcs().GetAt(0)->IsComputed());
        EXPECT_EQ(read->GetTICalcs().GetAt(0)->IsComputed(),
                  intact->GetTICalcs().GetAt(0)->IsComputed());
    }
    for (const float value : {std::nanf(""), HUGE_VALF}) {
        SCOPED_TRACE(value);
        Bytes damaged = shipped;
        std::memcpy(damaged.data() + at, &value, 4);
        EXPECT_EQ(Read(damaged, kFileKindArea), nullptr);
    }
}

} // namespace
