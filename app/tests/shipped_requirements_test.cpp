// The requirement files that ship with the Road program (staged next to
// this test as in an installed copy): one per lighting class M1 to M6, read
// with the Road edition's header by the program's own reader, each asking
// for the levels the European road lighting standard publishes for its
// class; the requirement pages start in their folder until the user names
// a requirement folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_services.h"
#include "app/edition.h"
#include "app/settings_store.h"
#include "platform/data_folder.h"
#include "road/requirement_set.h"
#include "road/road_scheme.h"
#include "road_design/profile_quality_fig_page.h"
#include "road_design/requirement_file.h"

namespace {

namespace fs = std::filesystem;

// EN 13201-2:2015, table 1 (lighting classes M for motorised traffic):
// the minimum maintained average luminance of the carriageway, the least
// overall and lengthwise uniformities, the greatest threshold increment in
// dry conditions and the least edge illuminance ratio.
struct PublishedClass {
    const char* file;
    float luminance, overall, lengthwise, thresholdIncrement, edgeRatio;
};
constexpr PublishedClass kPublished[] = {
    {"M1.rrf", 2.00f, 0.40f, 0.70f, 10.0f, 0.35f}, {"M2.rrf", 1.50f, 0.40f, 0.70f, 10.0f, 0.35f},
    {"M3.rrf", 1.00f, 0.40f, 0.60f, 15.0f, 0.30f}, {"M4.rrf", 0.75f, 0.40f, 0.60f, 15.0f, 0.30f},
    {"M5.rrf", 0.50f, 0.35f, 0.40f, 15.0f, 0.30f}, {"M6.rrf", 0.30f, 0.35f, 0.40f, 20.0f, 0.30f},
};

RequirementFileKind RoadKind() {
    return RequirementFileKindOf(CEdition(kEditionRoad, ""));
}

// The entry is calculated and checked with the comparison against the
// level, the same level for either level selector.
void ExpectLevel(const CRequirementSet& set, int entry, int16_t comparison, float level) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    const CRequirementEntry e = set.GetEntry(entry);
    EXPECT_EQ(e.calculate, 1);
    EXPECT_EQ(e.check, 1);
    EXPECT_EQ(e.comparison, comparison);
    EXPECT_FLOAT_EQ(e.level1, level);
    EXPECT_FLOAT_EQ(e.level2, level);
}

TEST(ShippedRequirements, EachClassReadsWithItsPublishedLevels) {
    const fs::path folder = DataPath(DataKind::Requirements);
    for (const PublishedClass& c : kPublished) {
        SCOPED_TRACE(c.file);
        CRequirementSet set;
        ASSERT_EQ(ReadRequirementFile(folder / c.file, RoadKind(), set), RequirementRead::Read);
        EXPECT_EQ(set.GetName().rfind(fs::path(c.file).stem().string() + " ", 0), 0u)
            << set.GetName();
        ExpectLevel(set, kReqLuminance + kStatAverage, kCompareGreaterEqual, c.luminance);
        ExpectLevel(set, kReqLuminance + kStatMinOverAverage, kCompareGreaterEqual, c.overall);
        ExpectLevel(set, kReqEachObserver, kCompareGreaterEqual, c.lengthwise);
        ExpectLevel(set, kReqTI, kCompareLessEqual, c.thresholdIncrement);
        ExpectLevel(set, kReqSurroundRatioLeft, kCompareGreaterEqual, c.edgeRatio);
        ExpectLevel(set, kReqSurroundRatioRight, kCompareGreaterEqual, c.edgeRatio);
        // Nothing else is asked for, and the lengthwise uniformity is
        // judged on every lane's own observer.
        for (int entry = 0; entry < kRequirementCount; ++entry) {
            if (entry == kReqLuminance + kStatAverage ||
                entry == kReqLuminance + kStatMinOverAverage || entry == kReqEachObserver ||
                entry == kReqTI || entry == kReqSurroundRatioLeft ||
                entry == kReqSurroundRatioRight)
                continue;
            EXPECT_EQ(set.GetEntry(entry).calculate, 0) << entry;
            EXPECT_EQ(set.GetEntry(entry).check, 0) << entry;
        }
        EXPECT_EQ(set.GetSingleObserver(), 0);
        EXPECT_EQ(set.GetGridRule(), static_cast<int16_t>(RoadGridRule::ThreePerLane));
        // A scheme just at the class's levels meets them; one a hair below
        // the luminance, or a hair above the threshold increment, does not.
        const CRequirementEntry luminance = set.GetEntry(kReqLuminance + kStatAverage);
        EXPECT_TRUE(luminance.Passes(c.luminance, 0));
        EXPECT_FALSE(luminance.Passes(c.luminance * 0.99f, 1));
        const CRequirementEntry ti = set.GetEntry(kReqTI);
        EXPECT_TRUE(ti.Passes(c.thresholdIncrement, 0));
        EXPECT_FALSE(ti.Passes(c.thresholdIncrement + 0.1f, 1));
    }
    // No other file in the folder: the six classes and nothing else.
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files += entry.is_regular_file();
    EXPECT_EQ(files, static_cast<int>(std::size(kPublished)));
}

TEST(ShippedRequirements, AnotherEditionDoesNotTakeThem) {
    CRequirementSet set;
    RequirementFileKind area = RoadKind();
    area.fileKind = kEditionArea;
    EXPECT_EQ(ReadRequirementFile(DataPath(DataKind::Requirements) / "M3.rrf", area, set),
              RequirementRead::NotAccepted);
}

TEST(ShippedRequirements, TheRequirementPagesStartInTheirFolderUntilTheUserNamesOne) {
    const CEdition road(kEditionRoad, "Road");
    CMemorySettingsStore settings;
    const fs::path data = DataRoot();
    const RequirementFileSetup shipped = RequirementFilesOf(road, settings, data);
    EXPECT_EQ(fs::path(shipped.initialFolder), DataPath(DataKind::Requirements, data));
    EXPECT_TRUE(fs::exists(fs::path(shipped.initialFolder) / "M1.rrf"));
    EXPECT_EQ(shipped.kind.fileKind, kEditionRoad);

    ASSERT_TRUE(settings.SetString(RegRoot::PerMachine, "", "Requirement", "/srv/lighting"));
    EXPECT_EQ(RequirementFilesOf(road, settings, data).initialFolder, "/srv/lighting");
}

} // namespace
