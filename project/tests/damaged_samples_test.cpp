// The shipped samples with one stored figure damaged, as a flipped byte or
// a foreign program leaves it: the office's report scale made 6.7e9 fails
// the load (printed, its rulers would take minutes and gigabytes); the
// pitch's glare rating maximum made nearly 0, 0 or negative reads as no
// statistics, shown as missing, while the values it contradicts stay.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"
#include "project/testing/sample_model.h"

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

TEST(DamagedSamples, AnOfficeReportScaleOf6Point7e9FailsTheLoad) {
    const Bytes shipped = ReadFileBytes(ORV_SAMPLES_DIR "/office.OVI");
    ASSERT_FALSE(shipped.empty()) << "data/samples/office.OVI is missing";
    ASSERT_NE(Read(shipped, kFileKindIndoor), nullptr);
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
    EXPECT_EQ(Read(damaged, kFileKindIndoor), nullptr);
    // At its largest the scale still reads.
    std::memcpy(damaged.data() + at, &kReportScaleMax, 4);
    const std::unique_ptr<CProjData> largest = Read(damaged, kFileKindIndoor);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->GetProjOpt().view2D.minReportScale, kReportScaleMax);
}

TEST(DamagedSamples, APitchGlareRatingMaximumTheValuesContradictReadsAsNone) {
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
        EXPECT_TRUE(damagedGlare->GetResultsValid());
        EXPECT_FALSE(damagedGlare->HasStatistics());
        EXPECT_FALSE(damagedGlare->HasMinMaxUniformity());
        EXPECT_FALSE(damagedGlare->HasMinAvgUniformity());
        // The values stay as they were, and so does every other result.
        const int16_t nAB = glare->GetPointCountAB(), nAC = glare->GetPointCountAC();
        ASSERT_EQ(damagedGlare->GetPointCountAB(), nAB);
        ASSERT_EQ(damagedGlare->GetPointCountAC(), nAC);
        for (int16_t j = 0; j < nAC; ++j)
            for (int16_t i = 0; i < nAB; ++i)
                EXPECT_EQ(damagedGlare->GetValues()[j][i], glare->GetValues()[j][i]);
        for (int16_t c = 0; c < read->GetCalcs().GetCount(); ++c) {
            const CCalc& other = *read->GetCalcs().GetAt(c);
            if (&other == damagedGlare)
                continue;
            EXPECT_EQ(other.GetMaximum(), intact->GetCalcs().GetAt(c)->GetMaximum());
            EXPECT_EQ(other.HasStatistics(), intact->GetCalcs().GetAt(c)->HasStatistics());
        }
    }
}

} // namespace
