// The road layer: computing with progress and messages, the search over the
// profile's value lists, the questions before regenerating, the report's
// schemes and regeneration.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "model/calc_errors.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/rep_layout.h"
#include "project/proj_opt.h"
#include "road_design/tests/road_layer_test_host.h"
#include "road_layer/road_search.h"

namespace {

// A failed calculation of a road scheme as the user reads it, in the road
// program's message texts: each error of the engine and of the checks run
// before it says what went wrong; a code the program does not know gives the
// general message, and a calculation the user cancelled none.
TEST(RoadLayer, EachCalculationErrorShowsTheMessageThatExplainsIt) {
    CStringTable texts; // outlives the fixture's capture, which lets it go
    ASSERT_TRUE(texts.Load(ORV_TEXT_DIR, "OVR_UK.ERR"));
    RoadDesignFixture f;
    SetMessageTextTable(&texts);
    constexpr char kStopped[] = "\nThe calculation was stopped.";
    const struct {
        uint32_t error;
        std::string shown;
    } cases[] = {
        {kCalcErrorNoIntensity,
         "A luminaire type gives no light intensity towards a calculation point." +
             std::string(kStopped)},
        {kCalcErrorTooManySubSources,
         "In the calculation Luminance, a point lies on the luminous area of a luminaire, or too "
         "close to it for its light to be computed.\nMove the grid, the observer or the luminaire "
         "further apart." +
             std::string(kStopped)},
        {kCalcErrorNearLineOfSight,
         "A luminaire lies within 1.5 degrees of the observer's line of sight." +
             std::string(kStopped)},
        {kCalcErrorAxisThroughGridPoint,
         "The observer's axis line passes through a grid point." + std::string(kStopped)},
        {kCalcErrorObserverOnGridPoint,
         "The observer's eye position coincides with a grid point." + std::string(kStopped)},
        {kCalcErrorRoadObserverAngle,
         "The observer does not see every grid point between 0.5 and 1.5 degrees below the "
         "horizontal." +
             std::string(kStopped) +
             "\nShorten the grid or move the observer; in a road scheme, a smaller spacing (a "
             "staggered row is calculated over twice its spacing)."},
        {kCalcErrorOutsideRoom, "A grid corner lies outside the room." + std::string(kStopped)},
        {kCalcErrorIndirectOnObliqueGrid,
         "Indirect light cannot be calculated on an oblique grid." + std::string(kStopped)},
        {kCalcErrorTinyLuminousArea,
         "In the calculation Luminance, an observer's eye is level with a luminaire's luminous "
         "area and sees it edge-on, or the area is too small.\nLower the grid of the observers' "
         "eyes or raise the luminaires." +
             std::string(kStopped)},
        // Codes no check or engine step gives.
        {4, "The calculation failed."},
        {12, "The calculation failed."},
    };
    for (const auto& c : cases) {
        f.layer.ShowComputeError(c.error, "Luminance");
        EXPECT_EQ(f.messages.capture.TakeTexts(), std::vector<std::string>{c.shown})
            << "error " << c.error;
    }
    f.layer.ShowComputeError(kCalcErrorStopped, "Luminance");
    EXPECT_TRUE(f.messages.capture.boxes.empty()) << "a cancelled calculation says nothing";
}

TEST(RoadLayer, ComputeSchemeWeighsTheStepsByTheirPoints) {
    RoadDesignFixture f;
    f.Want({kReqLuminance, kReqHorizontal});
    ASSERT_EQ(f.layer.ComputeScheme(f.scheme, f.profile, nullptr), 1);
    EXPECT_EQ(f.scheme.GetComputed(), 1);
    // Road grid 10 × 10 points.
    EXPECT_EQ(f.host.weights, (std::vector<float>{100 * 730.0f, 100 * 460.0f}));
    EXPECT_EQ(f.host.steps, (std::vector<std::string>{"T1884", "T1885"}));
    EXPECT_EQ(f.host.progressHeading, kTextComputeHeading);
    EXPECT_EQ(f.host.progressEnds, 1);
    EXPECT_TRUE(f.host.modified);
    EXPECT_EQ(f.host.closes, 1);
    EXPECT_TRUE(f.messages.Numbers().empty());
    // The scheme's figures are those of the project's calculations.
    const CCalc* horizontal = f.layer.GetGenerator().GetCalc(kSlotHorizontal);
    EXPECT_EQ(f.scheme.GetHorizontalResults()[kStatAverage], horizontal->GetAverage());
}

// A profile that chooses no quantity: nothing is generated, and the user is
// told why rather than left with a Compute that did nothing.
TEST(RoadLayer, ComputeSchemeWithNothingWantedSaysSoAndGeneratesNothing) {
    RoadDesignFixture f;
    EXPECT_EQ(f.layer.ComputeScheme(f.scheme, f.profile, nullptr), 0);
    EXPECT_EQ(f.messages.Numbers(), std::vector<int>{kMessageNoQuantity});
    EXPECT_EQ(f.project.GetFields().GetCount(), 0);
    EXPECT_EQ(f.scheme.GetComputed(), 0);
    EXPECT_EQ(f.host.progressEnds, 0);
    EXPECT_EQ(f.host.closes, 0);
}

// Intensities alone are work: computed and flagged, with no calculation.
TEST(RoadLayer, ComputeSchemeWithOnlyIntensitiesComputesThem) {
    RoadDesignFixture f;
    f.Want({kReqI70, kReqI80, kReqI85, kReqI90});
    EXPECT_EQ(f.layer.ComputeScheme(f.scheme, f.profile, nullptr), 1);
    EXPECT_EQ(f.scheme.GetComputed(), 1);
    EXPECT_GT(f.scheme.GetI90(), 0.0f);
    EXPECT_TRUE(f.host.weights.empty());
}

TEST(RoadLayer, CancelInTheProgressLeavesTheSchemeNotComputedAndSaysNothing) {
    RoadDesignFixture f;
    f.Want({kReqHorizontal});
    f.scheme.SetComputed(1);
    f.host.cancelProgress = true;
    EXPECT_EQ(f.layer.ComputeScheme(f.scheme, f.profile, nullptr), 0);
    EXPECT_EQ(f.scheme.GetComputed(), 0);
    EXPECT_TRUE(f.messages.Numbers().empty());
    EXPECT_EQ(f.host.progressEnds, 1);
    EXPECT_EQ(f.project.GetCalcs().GetCount(), 1);
}

TEST(RoadLayer, AFailedComputationShowsItsMessage) {
    RoadDesignFixture f;
    f.scheme.SetRTable(nullptr);
    f.Want({kReqLuminance});
    EXPECT_EQ(f.layer.ComputeScheme(f.scheme, f.profile, nullptr), 0);
    ASSERT_EQ(f.messages.capture.boxes.size(), 1u);
    EXPECT_EQ(f.messages.capture.boxes[0].text.substr(f.messages.capture.boxes[0].text.find(' ')),
              " T1884");
}

// --- optimisation ---

CListFloat Floats(std::initializer_list<float> values) {
    CListFloat list;
    for (float v : values)
        list.Add(v);
    return list;
}

// Average horizontal illuminance of the scheme computed alone.
float HorizontalAverage(RoadLayerFixture& f, CRoadScheme scheme) {
    f.generator.Generate(scheme, f.profile);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    f.generator.ComputeAll(scheme, f.profile, {}, {}, error, failed);
    return scheme.GetHorizontalResults()[kStatAverage];
}

void WantHorizontalAverage(RoadLayerFixture& f, float level) {
    CRequirementSet set;
    set.SetEntry(kReqHorizontal, 1, 1, kCompareGreaterEqual, level, level);
    f.profile.SetRequirementSet(set);
    f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
}

TEST(RoadLayer, OptimisationTriesTheLargestSpacingFirst) {
    const ScopedWorkerThreads oneThread(1); // the progress of one thread, call by call
    RoadDesignFixture f;
    f.profile.SetSpacings(Floats({20, 25, 30}));
    f.profile.SetOptimiseSpacings(1);
    f.profile.SetHeights(Floats({8, 10}));
    f.profile.SetOptimiseHeights(1);
    WantHorizontalAverage(f, 0.01f);
    CRoadScheme scheme = f.scheme;
    scheme.SetSpacing(12);
    int16_t cancelled = 9;
    ASSERT_EQ(f.layer.OptimizeSchemes({&scheme}, f.profile, cancelled), 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FLOAT_EQ(scheme.GetSpacing(), 30.0f);
    EXPECT_FLOAT_EQ(scheme.GetHeight(), 8.0f);
    EXPECT_EQ(scheme.GetComputed(), 1);
    // One combination of six, then the bar runs up to 100.
    EXPECT_EQ(f.host.percents.front(), 0);
    EXPECT_EQ(f.host.percents.back(), 100);
    EXPECT_EQ(f.host.searchLines, (std::vector<int>{kTextSpacings, kTextHeights}));
    EXPECT_EQ(f.host.lineTexts.front(), "0:  30.00|  1/3  ");
    EXPECT_EQ(f.host.searchCloses, 1);
}

TEST(RoadLayer, OptimisationGoesDownToTheFirstSpacingThatMeetsTheLevel) {
    const ScopedWorkerThreads oneThread(1); // the progress of one thread, call by call
    RoadDesignFixture f;
    WantHorizontalAverage(f, 0);
    CRoadScheme at25 = f.scheme, at20 = f.scheme;
    at25.SetSpacing(25);
    at20.SetSpacing(20);
    const float e25 = HorizontalAverage(f, at25), e20 = HorizontalAverage(f, at20);
    ASSERT_LT(e25, e20);
    WantHorizontalAverage(f, (e25 + e20) / 2);
    f.profile.SetSpacings(Floats({20, 25, 30}));
    f.profile.SetOptimiseSpacings(1);
    CRoadScheme scheme = f.scheme;
    int16_t cancelled = 0;
    ASSERT_EQ(f.layer.OptimizeSchemes({&scheme}, f.profile, cancelled), 1);
    EXPECT_FLOAT_EQ(scheme.GetSpacing(), 20.0f);
    EXPECT_FLOAT_EQ(scheme.GetHorizontalResults()[kStatAverage], e20);
    // Percentages of three combinations, then stepped up to 100.
    ASSERT_GE(f.host.percents.size(), 3u);
    EXPECT_EQ(std::vector<int>(f.host.percents.begin(), f.host.percents.begin() + 3),
              (std::vector<int>{0, 33, 67}));
    EXPECT_EQ(f.host.percents.back(), 100);
}

TEST(RoadLayer, SchemesOptimisedTogetherWinOnlyWithACommonCombination) {
    RoadDesignFixture f;
    WantHorizontalAverage(f, 0);
    CRoadScheme narrow = f.scheme, wide = f.scheme;
    wide.SetWidth(12);
    wide.SetLanes(3);
    CRoadScheme probe = narrow;
    probe.SetSpacing(25);
    const float narrow25 = HorizontalAverage(f, probe);
    probe = wide;
    probe.SetSpacing(25);
    const float wide25 = HorizontalAverage(f, probe);
    probe.SetSpacing(20);
    const float wide20 = HorizontalAverage(f, probe);
    const float level = (narrow25 + wide25) / 2;
    ASSERT_LT(wide25, level);
    ASSERT_GE(narrow25, level);
    ASSERT_GE(wide20, level);
    WantHorizontalAverage(f, level);
    f.profile.SetSpacings(Floats({20, 25}));
    f.profile.SetOptimiseSpacings(1);
    int16_t cancelled = 0;
    ASSERT_EQ(f.layer.OptimizeSchemes({&narrow, &wide}, f.profile, cancelled), 1);
    // The narrow road alone would have won at 25 m.
    EXPECT_FLOAT_EQ(narrow.GetSpacing(), 20.0f);
    EXPECT_FLOAT_EQ(wide.GetSpacing(), 20.0f);
    EXPECT_EQ(f.host.searchLines, (std::vector<int>{kTextSpacings, kTextSchemeCounter}));
}

TEST(RoadLayer, CancelInTheSearchLeavesTheSchemesAsTheyWere) {
    const ScopedWorkerThreads oneThread(1); // the progress of one thread, call by call
    RoadDesignFixture f;
    WantHorizontalAverage(f, 1e9f);
    f.profile.SetSpacings(Floats({20, 25, 30}));
    f.profile.SetOptimiseSpacings(1);
    CRoadScheme a = f.scheme, b = f.scheme;
    a.SetComputed(1);
    f.host.cancelAtPercentCall = 3; // the first scheme of the second combination
    int16_t cancelled = 0;
    EXPECT_EQ(f.layer.OptimizeSchemes({&a, &b}, f.profile, cancelled), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FLOAT_EQ(a.GetSpacing(), 30.0f);
    EXPECT_EQ(a.GetComputed(), 1);
    EXPECT_EQ(f.host.percents.size(), 3u);
    EXPECT_TRUE(f.messages.Numbers().empty());
}

// A Cancel pressed after the search last asked (it computed its last
// combinations meanwhile) still counts: the winner is not taken.
TEST(RoadLayer, CancelAfterTheLastReportStillLeavesTheSchemesAsTheyWere) {
    for (const bool cancelAtEnd : {false, true}) {
        SCOPED_TRACE(cancelAtEnd ? "cancelled at the end" : "not cancelled");
        RoadDesignFixture f;
        WantHorizontalAverage(f, 0); // every combination meets it
        f.profile.SetSpacings(Floats({20, 25, 30}));
        f.profile.SetOptimiseSpacings(1);
        CRoadScheme a = f.scheme;
        ASSERT_EQ(a.GetComputed(), 0);
        f.host.cancelAtEnd = cancelAtEnd;
        int16_t cancelled = 0;
        EXPECT_EQ(f.layer.OptimizeSchemes({&a}, f.profile, cancelled), cancelAtEnd ? 0 : 1);
        EXPECT_EQ(cancelled, cancelAtEnd ? 1 : 0);
        EXPECT_EQ(a.GetComputed(), cancelAtEnd ? 0 : 1) << "the winner taken";
        EXPECT_TRUE(f.messages.Numbers().empty());
        EXPECT_EQ(f.host.searchCloses, 1);
    }
}

TEST(RoadLayer, WithoutOptimiseFlagsOneCombinationWithTheSchemesValues) {
    RoadDesignFixture f;
    f.profile.SetSpacings(Floats({20, 25}));
    WantHorizontalAverage(f, 1e9f);
    CRoadScheme scheme = f.scheme;
    int16_t cancelled = 0;
    EXPECT_EQ(f.layer.OptimizeSchemes({&scheme}, f.profile, cancelled), 0);
    EXPECT_EQ(f.host.percents, std::vector<int>{0});
    EXPECT_TRUE(f.host.searchLines.empty());
    EXPECT_FLOAT_EQ(f.layer.GetGenerator().GetRoadField()->GetLength(), 30.0f);
}

// A failing combination is not met and the search goes on; when every
// combination fails, the search ends without a winner and shows no message
// (the caller says that nothing won).
TEST(RoadLayer, FailedCombinationsCountAsNotMetAndShowNoMessage) {
    const ScopedWorkerThreads oneThread(1); // the progress of one thread, call by call
    // A missing R-table fails before the engine runs; staggered rows 60 and
    // 70 m apart fail in it (the observer cannot see the far end of the grid).
    const struct {
        const char* what;
        bool withRTable;
        float spacings[2];
    } cases[] = {{"no R-table", false, {20, 25}}, {"observer angle", true, {60, 70}}};
    for (const auto& c : cases) {
        RoadDesignFixture f;
        if (!c.withRTable)
            f.scheme.SetRTable(nullptr);
        f.Want({kReqLuminance});
        f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
        f.scheme.SetArrangement(kArrangeStaggered);
        f.profile.SetSpacings(Floats({c.spacings[0], c.spacings[1]}));
        f.profile.SetOptimiseSpacings(1);
        CRoadScheme scheme = f.scheme;
        int16_t cancelled = 0;
        EXPECT_EQ(f.layer.OptimizeSchemes({&scheme}, f.profile, cancelled), 0) << c.what;
        EXPECT_EQ(cancelled, 0) << c.what;
        EXPECT_EQ(f.host.percents.size(), 2u) << c.what << ": both spacings were tried";
        EXPECT_TRUE(f.messages.capture.boxes.empty()) << c.what;
    }
}

// A staggered 60 m combination the observer cannot judge fails; the next
// spacing still wins and nothing is shown.
TEST(RoadLayer, ASingleFailingCombinationDoesNotStopTheSearch) {
    const ScopedWorkerThreads oneThread(1); // the progress of one thread, call by call
    RoadDesignFixture f;
    f.Want({kReqLuminance});
    f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
    f.scheme.SetArrangement(kArrangeStaggered);
    CRoadScheme at60 = f.scheme;
    at60.SetSpacing(60);
    int16_t met = 0;
    uint32_t error = 0;
    std::string failedName;
    ASSERT_EQ(f.layer.ComputeAndCheckScheme(at60, f.profile, met, error, failedName), 0);
    EXPECT_EQ(error, 8u);
    EXPECT_EQ(failedName, "T1884");

    f.profile.SetSpacings(Floats({20, 60}));
    f.profile.SetOptimiseSpacings(1);
    CRoadScheme scheme = f.scheme;
    int16_t cancelled = 0;
    EXPECT_EQ(f.layer.OptimizeSchemes({&scheme}, f.profile, cancelled), 1);
    EXPECT_FLOAT_EQ(scheme.GetSpacing(), 20.0f);
    EXPECT_EQ(f.host.percents.front(), 0);
    EXPECT_EQ(f.host.percents[1], 50);
    EXPECT_TRUE(f.messages.Numbers().empty());
}

// On eight threads the editor's optimisation picks the scheme one thread
// picks, with the same figures; the bar only rises and ends at 100.
TEST(RoadLayer, OptimisationOnEightThreadsChoosesWhatOneThreadChooses) {
    struct Run {
        std::vector<std::vector<float>> figures;
        std::vector<int> percents;
    };
    const auto optimise = [](int threads) {
        const ScopedWorkerThreads scoped(threads);
        RoadDesignFixture f;
        WantHorizontalAverage(f, 0);
        CRoadScheme narrow = f.scheme, wide = f.scheme;
        wide.SetWidth(12);
        wide.SetLanes(3);
        CRoadScheme probe = wide;
        probe.SetSpacing(22);
        probe.SetHeight(9);
        WantHorizontalAverage(f, HorizontalAverage(f, probe));
        f.profile.SetSpacings(Floats({16, 19, 22, 25, 28}));
        f.profile.SetOptimiseSpacings(1);
        f.profile.SetHeights(Floats({8, 9, 10}));
        f.profile.SetOptimiseHeights(1);
        if (threads > 1) {
            // Otherwise the calling thread would search alone.
            RoadSearchSource source;
            EXPECT_TRUE(MakeRoadSearchSource(f.project, {narrow, wide}, source));
        }
        int16_t cancelled = 0;
        EXPECT_EQ(f.layer.OptimizeSchemes({&narrow, &wide}, f.profile, cancelled), 1);
        EXPECT_EQ(cancelled, 0);
        EXPECT_EQ(f.host.searchCloses, 1);
        EXPECT_TRUE(f.messages.Numbers().empty());
        return Run{{SchemeFigures(narrow), SchemeFigures(wide)}, f.host.percents};
    };
    const Run one = optimise(1), eight = optimise(8);
    EXPECT_EQ(eight.figures, one.figures);
    EXPECT_FLOAT_EQ(one.figures[1][0], 22.0f) << "the wide road's spacing";
    EXPECT_TRUE(std::is_sorted(eight.percents.begin(), eight.percents.end()));
    ASSERT_FALSE(eight.percents.empty());
    EXPECT_EQ(eight.percents.back(), 100);
}

// Cancel in an optimisation on eight threads: nothing asked after it, the
// schemes as they were, nothing shown.
TEST(RoadLayer, CancelInAParallelSearchLeavesTheSchemesAsTheyWere) {
    const ScopedWorkerThreads eightThreads(8);
    RoadDesignFixture f;
    WantHorizontalAverage(f, 1e9f);
    CListFloat spacings;
    for (int i = 0; i < 200; ++i)
        spacings.Add(20.0f + 0.25f * static_cast<float>(i));
    f.profile.SetSpacings(spacings);
    f.profile.SetOptimiseSpacings(1);
    CListFloat heights;
    for (int i = 0; i < 20; ++i)
        heights.Add(8.0f + 0.25f * static_cast<float>(i));
    f.profile.SetHeights(heights);
    f.profile.SetOptimiseHeights(1);
    CRoadScheme a = f.scheme, b = f.scheme;
    a.SetSpacing(31);
    a.SetComputed(1);
    const std::vector<float> before[] = {SchemeFigures(a), SchemeFigures(b)};
    // The first report cancels, whenever the threads make it. Until then a
    // helper that ends a combination waits, so the search cannot end before
    // that report however the threads are scheduled.
    f.host.cancelAtPercentCall = 1;
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable given;
    bool reported = false;
    f.host.onSearchPercent = [&](int) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            reported = true;
        }
        given.notify_all();
    };
    SetRoadSearchCombinationDone([&](long, bool) {
        if (std::this_thread::get_id() == caller)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        given.wait(lock, [&] { return reported; });
    });
    int16_t cancelled = 0;
    EXPECT_EQ(f.layer.OptimizeSchemes({&a, &b}, f.profile, cancelled), 0);
    SetRoadSearchCombinationDone(nullptr);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(f.host.percents.size(), 1u);
    EXPECT_EQ(SchemeFigures(a), before[0]);
    EXPECT_EQ(SchemeFigures(b), before[1]);
    EXPECT_EQ(f.host.searchCloses, 1);
    EXPECT_TRUE(f.messages.Numbers().empty());
}

// --- questions, report and regeneration ---

TEST(RoadLayer, ConfirmRegenerateAsksInOrderAndStopsAtCancel) {
    RoadDesignFixture f;
    f.Want({kReqHorizontal});
    CRoadLayerGenerator& g = f.layer.GetGenerator();
    g.Generate(f.scheme, f.profile);
    // Nothing of the user's depends on the generation: no question.
    EXPECT_EQ(f.layer.ConfirmRegenerate(kMessageOkCancel), 1);
    EXPECT_TRUE(f.messages.Numbers().empty());

    g.GetCalc(kSlotHorizontal)->GetScreenForms().SetMountainPlot(1);
    f.project.GetCalcs().Add(
        new CCalc(CCalcDef(g.GetGrid(kLayerRoad), f.project.GetSwiMods().GetAt(0))));
    auto* grid = new CGrid;
    grid->SetCoupling(GridCoupling::Field);
    grid->SetField(g.GetRoadField());
    f.project.GetGrids().Add(grid);

    EXPECT_EQ(f.layer.ConfirmRegenerate(kMessageWarning), 1);
    EXPECT_EQ(f.messages.Numbers(), (std::vector<int>{189, 191, 190}));
    f.messages.capture.boxes.clear();
    f.messages.capture.presses = {IDOK, IDCANCEL};
    EXPECT_EQ(f.layer.ConfirmRegenerate(kMessageOkCancel), 0);
    EXPECT_EQ(f.messages.Numbers(), (std::vector<int>{189, 191}));
}

struct ReportCase {
    const char* what;
    int16_t summary, overview;
    bool currentComputed, otherComputed;
    int computations;
    // The profile chooses no quantity: the schemes print as they are.
    bool nothingWanted = false;
};

TEST(RoadLayer, ComputeForReportComputesWhatTheReportShows) {
    const ReportCase cases[] = {
        {"neither: nothing to do", 1, 1, true, true, 0},
        {"current only", 1, 0, false, false, 1},
        {"others only", 0, 1, true, false, 1},
        {"both", 1, 1, false, false, 2},
        {"summary off, overview off", 0, 0, false, false, 0},
        {"nothing wanted: nothing computed, nothing said", 1, 1, false, false, 0, true},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        RoadDesignFixture f;
        if (!c.nothingWanted)
            f.Want({kReqHorizontal});
        f.project.SetRoadProfile(f.profile);
        f.project.GetRepLayout().SetSummary(c.summary);
        f.project.GetRepLayout().SetSchemesOverview(c.overview);
        auto* current = new CRoadScheme(f.scheme);
        auto* other = new CRoadScheme(f.scheme);
        current->SetComputed(c.currentComputed);
        other->SetComputed(c.otherComputed);
        f.project.GetRoadSchemes().Add(other);
        f.project.GetRoadSchemes().Add(current);
        f.project.SetCurrentRoadSchemeIndex(1);
        EXPECT_EQ(f.layer.ComputeForReport(nullptr), 1);
        EXPECT_EQ(static_cast<int>(f.host.progressEnds), c.computations);
        EXPECT_TRUE(f.messages.Numbers().empty());
        if (c.computations == 2 || std::string(c.what) == "current only") {
            EXPECT_EQ(current->GetComputed(), 1);
            // The ratio grids are gone after the current scheme's computation.
            EXPECT_EQ(f.layer.GetGenerator().GetGrid(kLayerLeftRatio), nullptr);
        }
        if (c.overview && !c.nothingWanted) {
            EXPECT_EQ(other->GetComputed(), 1);
        }
    }
}

TEST(RoadLayer, RegenerateFramesTheRoadInBothViews) {
    RoadDesignFixture f;
    f.Want({kReqHorizontal, kReqSurroundRatioLeft});
    f.project.SetRoadProfile(f.profile);
    f.scheme.SetComputed(1);
    f.project.GetRoadSchemes().Add(new CRoadScheme(f.scheme));
    f.project.SetCurrentRoadSchemeIndex(0);
    f.layer.Regenerate();
    // The stored scheme keeps its results; no ratio grid remains.
    EXPECT_EQ(f.project.GetCurrentRoadScheme()->GetComputed(), 1);
    EXPECT_EQ(f.project.GetGrids().GetCount(), 1);
    // Road 0..7.5 × 0..30 × 0..10, widened by 5 % each side.
    for (const CCalcPresSettings* v :
         {&f.project.GetProjOpt().view2D, &f.project.GetProjOpt().view3D}) {
        EXPECT_EQ(v->sizing, static_cast<int16_t>(FigureSizing::Bounded));
        EXPECT_FLOAT_EQ(v->lowerLeft.x, -0.375f);
        EXPECT_FLOAT_EQ(v->lowerLeft.y, -1.5f);
        EXPECT_FLOAT_EQ(v->upperRight.x, 7.875f);
        EXPECT_FLOAT_EQ(v->upperRight.z, 10.5f);
    }
    f.project.SetCurrentRoadSchemeIndex(-1);
    f.layer.Regenerate();
    EXPECT_EQ(f.project.GetGrids().GetCount(), 0);
    EXPECT_EQ(f.project.GetFields().GetCount(), 0);
}

TEST(RoadLayer, InitFinanceTakesTheDefaults) {
    RoadDesignFixture f;
    f.defaults.costParams.energyPrice = 0.15f;
    f.defaults.costParams.amortizationPeriodYears = 25;
    f.defaults.costParams.interestRatePercent = 4;
    f.defaults.burningHoursPerYear = 4200;
    CRoadScheme scheme;
    f.layer.InitFinance(scheme);
    EXPECT_FLOAT_EQ(scheme.GetEnergyPrice(), 0.15f);
    EXPECT_FLOAT_EQ(scheme.GetDepreciationYears(), 25.0f);
    EXPECT_FLOAT_EQ(scheme.GetInterestRate(), 4.0f);
    EXPECT_FLOAT_EQ(scheme.GetBurningHours(), 4200.0f);
}

} // namespace
