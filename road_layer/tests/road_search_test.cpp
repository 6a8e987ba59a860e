// The optimisation's search: its order, the first combination in that order
// winning with the same figures on one thread and on eight, a helper's copy
// of the project computing exactly what the project computes, and a Cancel
// that stops every thread and leaves the schemes alone.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/list_scalar.h"
#include "base/numbers.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "road_layer/road_search.h"
#include "road_layer/tests/road_layer_fixture.h"

namespace {

CListFloat Floats(std::initializer_list<float> values) {
    CListFloat list;
    for (float v : values)
        list.Add(v);
    return list;
}

CListFloat Steps(int count, float first, float step) {
    CListFloat list;
    for (int i = 0; i < count; ++i)
        list.Add(first + step * static_cast<float>(i));
    return list;
}

// The requirement set: one entry checked against a level, single level.
void WantLevel(RoadLayerFixture& f, int entry, float level) {
    CRequirementSet set;
    set.SetEntry(entry, 1, 1, kCompareGreaterEqual, level, level);
    f.profile.SetRequirementSet(set);
    f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
}

// The fixture's R-table as one of the project's, where the program keeps
// its R-tables: a generated luminance calculation on a table from outside
// would leave a project that cannot be written, so no helper could copy it.
CRTable* RTableInProject(RoadLayerFixture& f) {
    if (CRTable* listed = f.project.GetRTables().FindByName(f.rTable->GetName()))
        return listed;
    auto* table = new CRTable(*f.rTable);
    f.project.GetRTables().Add(table);
    return table;
}

// The scheme computed with the fixture's generator, every group wanted.
CRoadScheme Computed(RoadLayerFixture& f, CRoadScheme scheme) {
    f.generator.Generate(scheme, f.profile);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    EXPECT_EQ(f.generator.ComputeAll(scheme, f.profile, {}, {}, error, failed), 1) << error;
    return scheme;
}

// --- the order ---

TEST(RoadSearch, CombinationsRunFromTheLongestSpacingWithTiltsChangingFastest) {
    RoadSearchLists lists;
    lists.spacings = {20, 25, 30};
    lists.heights = {8, 10};
    lists.tilts = {0.0f, 0.1f};
    ASSERT_EQ(RoadCombinationCount(lists), 12);
    struct Case {
        long number;
        int spacing, height, tilt;
    };
    const Case cases[] = {{0, 2, 0, 0}, {1, 2, 0, 1}, {2, 2, 1, 0}, {3, 2, 1, 1},
                          {4, 1, 0, 0}, {7, 1, 1, 1}, {8, 0, 0, 0}, {11, 0, 1, 1}};
    for (const Case& c : cases) {
        const RoadCombination at = RoadCombinationAt(lists, c.number);
        EXPECT_EQ(std::make_tuple(at.spacing, at.height, at.overhang, at.tilt),
                  std::make_tuple(c.spacing, c.height, 0, c.tilt))
            << "combination " << c.number;
    }
    std::set<std::tuple<int, int, int>> seen;
    for (long n = 0; n < 12; ++n) {
        const RoadCombination at = RoadCombinationAt(lists, n);
        seen.insert({at.spacing, at.height, at.tilt});
    }
    EXPECT_EQ(seen.size(), 12u);

    // A list that does not take part leaves the scheme's own value.
    CRoadScheme scheme;
    scheme.SetOverhang(1.5f);
    scheme.SetComputed(1);
    ApplyRoadCombination(lists, RoadCombinationAt(lists, 3), scheme);
    EXPECT_EQ(std::make_tuple(scheme.GetSpacing(), scheme.GetHeight(), scheme.GetOverhang(),
                              scheme.GetTilt(), scheme.GetComputed()),
              std::make_tuple(30.0f, 10.0f, 1.5f, 0.1f, int16_t(0)));
}

TEST(RoadSearch, ListsTakePartOnlyWithTheirFlagAndAValue) {
    CRoadProfile profile;
    profile.SetSpacings(Floats({20, 25}));
    profile.SetHeights(Floats({8}));
    profile.SetOptimiseHeights(1);
    profile.SetOptimiseOverhangs(1); // flag without values
    const RoadSearchLists lists = RoadSearchListsOf(profile);
    EXPECT_TRUE(lists.spacings.empty());
    EXPECT_EQ(lists.heights, std::vector<float>{8});
    EXPECT_TRUE(lists.overhangs.empty());
    EXPECT_EQ(RoadCombinationCount(lists), 1);
}

// --- one thread and eight ---

struct SearchCase {
    const char* name;
    // Sets up the fixture's profile and the schemes to search for.
    std::function<void(RoadLayerFixture&, std::vector<CRoadScheme>&)> setUp;
    bool found;
    uint32_t firstError;
};

const SearchCase kSearchCases[] = {
    {"level_met_midway_down_the_spacings_and_heights",
     [](RoadLayerFixture& f, std::vector<CRoadScheme>& schemes) {
         WantLevel(f, kReqHorizontal, 0);
         CRoadScheme probe = f.scheme;
         probe.SetSpacing(25);
         probe.SetHeight(10);
         WantLevel(f, kReqHorizontal, Computed(f, probe).GetHorizontalResults()[kStatAverage]);
         f.profile.SetSpacings(Floats({20, 25, 30, 35}));
         f.profile.SetOptimiseSpacings(1);
         f.profile.SetHeights(Floats({8, 10, 12}));
         f.profile.SetOptimiseHeights(1);
         schemes = {f.scheme};
     },
     true, 0},
    {"every_combination_after_the_winner_meets",
     [](RoadLayerFixture& f, std::vector<CRoadScheme>& schemes) {
         // Shorter spacings give more light: from 30 m down all meet, so
         // several threads find a winner and the first must be taken.
         WantLevel(f, kReqHorizontal, 0);
         CRoadScheme probe = f.scheme;
         probe.SetSpacing(30);
         WantLevel(f, kReqHorizontal, Computed(f, probe).GetHorizontalResults()[kStatAverage]);
         f.profile.SetSpacings(Steps(10, 16, 2));
         f.profile.SetOptimiseSpacings(1);
         schemes = {f.scheme};
     },
     true, 0},
    {"two_schemes_win_only_together",
     [](RoadLayerFixture& f, std::vector<CRoadScheme>& schemes) {
         WantLevel(f, kReqHorizontal, 0);
         CRoadScheme narrow = f.scheme, wide = f.scheme;
         wide.SetWidth(12);
         wide.SetLanes(3);
         narrow.SetSpacing(25);
         wide.SetSpacing(25);
         const float level = (Computed(f, narrow).GetHorizontalResults()[kStatAverage] +
                              Computed(f, wide).GetHorizontalResults()[kStatAverage]) /
                             2;
         WantLevel(f, kReqHorizontal, level);
         f.profile.SetSpacings(Floats({15, 20, 25}));
         f.profile.SetOptimiseSpacings(1);
         schemes = {narrow, wide};
     },
     true, 0},
    {"luminance_and_threshold_increment_over_all_four_lists",
     [](RoadLayerFixture& f, std::vector<CRoadScheme>& schemes) {
         f.scheme.SetRTable(RTableInProject(f));
         f.scheme.SetArrangement(kArrangeOpposite);
         f.scheme.SetWidth(10.5f);
         f.scheme.SetLanes(3);
         WantLevel(f, kReqLuminance + kStatAverage, 0);
         CRoadScheme probe = f.scheme;
         probe.SetSpacing(25);
         probe.SetHeight(8);
         const float level = Computed(f, probe).GetLuminanceResults()[kStatAverage];
         CRequirementSet set;
         set.SetEntry(kReqLuminance + kStatAverage, 1, 1, kCompareGreaterEqual, level, level);
         set.SetEntry(kReqTI, 1, 1, kCompareLessEqual, 30.0f, 30.0f);
         f.profile.SetRequirementSet(set);
         f.profile.SetSpacings(Floats({25, 30, 35}));
         f.profile.SetHeights(Floats({8, 10}));
         f.profile.SetOverhangs(Floats({0, 1}));
         f.profile.SetTilts(Floats({0, static_cast<float>(10 * kRadPerDeg)}));
         f.profile.SetOptimiseSpacings(1);
         f.profile.SetOptimiseHeights(1);
         f.profile.SetOptimiseOverhangs(1);
         f.profile.SetOptimiseTilts(1);
         schemes = {f.scheme};
     },
     true, 0},
    {"every_combination_fails_in_the_engine",
     [](RoadLayerFixture& f, std::vector<CRoadScheme>& schemes) {
         f.Want({kReqLuminance});
         f.scheme.SetRTable(nullptr);
         f.profile.SetSpacings(Floats({20, 25, 30}));
         f.profile.SetOptimiseSpacings(1);
         schemes = {f.scheme};
     },
     false, kCalcErrorIncomplete},
    {"an_engine_error_before_the_winner",
     [](RoadLayerFixture& f, std::vector<CRoadScheme>& schemes) {
         // The staggered 60 m road puts the observer too far from its
         // stretch; 20 m is judged.
         f.Want({kReqLuminance});
         f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
         f.scheme.SetArrangement(kArrangeStaggered);
         f.profile.SetSpacings(Floats({20, 60}));
         f.profile.SetOptimiseSpacings(1);
         schemes = {f.scheme};
     },
     true, kCalcErrorRoadObserverAngle},
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

struct SearchRun {
    RoadSearchResult result;
    std::vector<std::vector<float>> figures;
    RoadSearchLists lists;
};

// The case searched on `threads` threads (ORV_THREADS says the same, for
// what the engine sizes by it). The progress must come on this thread only
// and never go back.
SearchRun RunCase(const SearchCase& c, int threads, RoadLayerFixture& f) {
    const ScopedWorkerThreads scoped(threads);
    std::vector<CRoadScheme> schemes;
    c.setUp(f, schemes);
    const std::thread::id caller = std::this_thread::get_id();
    long lastDone = 0;
    const auto progress = [&](const RoadSearchProgress& at) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_GE(at.done, lastDone);
        EXPECT_LE(at.done, at.total);
        lastDone = at.done;
        return true;
    };
    SearchRun run;
    if (threads > 1) {
        // Otherwise the calling thread would search alone.
        RoadSearchSource source;
        EXPECT_TRUE(MakeRoadSearchSource(f.project, schemes, source))
            << "the helpers cannot copy the project";
    }
    run.lists = RoadSearchListsOf(f.profile);
    run.result = SearchRoadCombinations(f.generator, schemes, f.profile, progress, threads);
    for (const CRoadScheme& s : schemes)
        run.figures.push_back(SchemeFigures(s));
    return run;
}

// Whether every scheme meets every requirement with the combination,
// judged scheme by scheme with the generator alone.
bool AllMeet(RoadLayerFixture& f, std::vector<CRoadScheme> schemes, const RoadSearchLists& lists,
             long number) {
    for (CRoadScheme& s : schemes) {
        ApplyRoadCombination(lists, RoadCombinationAt(lists, number), s);
        f.generator.Generate(s, f.profile);
        int16_t met = 0;
        uint32_t error = 0;
        CCalc* failed = nullptr;
        if (!f.generator.ComputeAndCheck(s, f.profile, met, error, failed) || !met)
            return false;
    }
    return true;
}

class RoadSearchThreads : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RoadSearchThreads, TheFirstCombinationThatMeetsWinsWithTheSameFiguresOnOneAndEight) {
    const SearchCase& c = GetParam();
    RoadLayerFixture one, eight;
    const SearchRun alone = RunCase(c, 1, one);
    const SearchRun shared = RunCase(c, 8, eight);

    EXPECT_EQ(alone.result.found, c.found);
    EXPECT_EQ(alone.result.firstError, c.firstError);
    EXPECT_EQ(alone.result.cancelled, 0);
    EXPECT_EQ(std::make_tuple(shared.result.found, shared.result.cancelled, shared.result.winner,
                              shared.result.firstError, shared.result.firstFailed),
              std::make_tuple(alone.result.found, alone.result.cancelled, alone.result.winner,
                              alone.result.firstError, alone.result.firstFailed));
    ASSERT_EQ(shared.figures.size(), alone.figures.size());
    for (size_t k = 0; k < alone.figures.size(); ++k)
        EXPECT_EQ(shared.figures[k], alone.figures[k]) << "scheme " << k;

    // The rule itself, judged without the search: nothing before the winner
    // meets, the winner does (its schemes computed).
    std::vector<CRoadScheme> given;
    c.setUp(one, given);
    const long count = RoadCombinationCount(alone.lists);
    const long before = alone.result.found ? alone.result.winner : count;
    ASSERT_LE(before, count);
    for (long n = 0; n < before; ++n)
        EXPECT_FALSE(AllMeet(one, given, alone.lists, n)) << "combination " << n;
    if (alone.result.found) {
        EXPECT_GT(alone.result.winner, 0) << "a first-combination winner tests no order";
        for (const std::vector<float>& figures : alone.figures)
            EXPECT_EQ(figures[4], 1.0f) << "computed flag";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadSearchThreads, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An engine error after the winner, met by one helper while the other
// still computes the winner: the search reports what one thread reports,
// which never gets past the winner. The hook holds the winner's thread
// until the other has noted its error, so that order is certain.
TEST(RoadSearch, AnErrorAfterTheWinnerIsNotReportedWhateverTheOrder) {
    const auto setUp = [](RoadLayerFixture& f, std::vector<CRoadScheme>& schemes) {
        // The list is taken from its end: 20 m first, which meets; then
        // 60 m, whose observer stands too far from the staggered stretch.
        f.Want({kReqLuminance});
        f.profile.SetRequirementsUsage(kRequirementsSingleLevel);
        f.scheme.SetArrangement(kArrangeStaggered);
        f.profile.SetSpacings(Floats({60, 20}));
        f.profile.SetOptimiseSpacings(1);
        schemes = {f.scheme};
    };
    RoadLayerFixture one;
    const SearchRun alone = RunCase({"alone", setUp, true, 0}, 1, one);
    ASSERT_EQ(alone.result.found, 1);
    ASSERT_EQ(alone.result.winner, 0);
    EXPECT_EQ(alone.result.firstError, 0u);

    std::mutex mutex;
    std::condition_variable noted;
    bool errorNoted = false, winnerWaited = false;
    SetRoadSearchCombinationDone([&](long combination, bool met) {
        std::unique_lock<std::mutex> lock(mutex);
        if (combination == 1 && !met) {
            errorNoted = true;
            noted.notify_all();
        } else if (combination == 0 && met) {
            // A safety bound only: the other helper takes combination 1 at
            // once, and nothing can tell it of a winner yet.
            winnerWaited =
                noted.wait_for(lock, std::chrono::minutes(2), [&] { return errorNoted; });
        }
    });
    RoadLayerFixture two;
    const SearchRun shared = RunCase({"two helpers", setUp, true, 0}, 2, two);
    SetRoadSearchCombinationDone(nullptr);
    ASSERT_TRUE(winnerWaited) << "the error was not met before the winner was taken";
    EXPECT_EQ(std::make_tuple(shared.result.found, shared.result.winner, shared.result.firstError,
                              shared.result.firstFailed),
              std::make_tuple(alone.result.found, alone.result.winner, alone.result.firstError,
                              alone.result.firstFailed));
    EXPECT_EQ(shared.figures, alone.figures);
}

// --- a helper's copy of the project ---

struct CopyCase {
    const char* name;
    // Changes the fixture's project or scheme (a type it makes outside the
    // project goes to `outside`); true when the change alters the light, so
    // the figures must differ from the plain road's.
    std::function<bool(RoadLayerFixture&, std::unique_ptr<CLumType>& outside)> setUp;
};

const CopyCase kCopyCases[] = {
    {"r_table_outside_the_project",
     [](RoadLayerFixture&, std::unique_ptr<CLumType>&) { return false; }},
    {"r_table_in_the_project",
     [](RoadLayerFixture& f, std::unique_ptr<CLumType>&) {
         auto* table = new CRTable(*f.rTable);
         f.project.GetRTables().Add(table);
         f.scheme.SetRTable(table);
         return false;
     }},
    {"luminaire_type_outside_the_project",
     [](RoadLayerFixture& f, std::unique_ptr<CLumType>& outside) {
         outside = TypeOf(IsotropicDataSet(20000.0f));
         outside->SetName("Outside");
         f.scheme.SetLumType(outside.get());
         return true;
     }},
    {"a_luminaire_of_the_users_in_the_mode",
     [](RoadLayerFixture& f, std::unique_ptr<CLumType>&) {
         f.project.AddLum(new CLum(CVector3D(3.5f, 15.0f, 6.0f), f.type), 0, 1.0f);
         return true;
     }},
    {"an_obstacle_in_the_light",
     [](RoadLayerFixture& f, std::unique_ptr<CLumType>&) {
         auto* block = new CObstacle;
         block->SetKind(ObstacleKind::Block);
         block->SetLength(4.0f);
         block->SetWidth(4.0f);
         block->SetHeight(8.0f);
         block->SetCastsShadow(1);
         block->GetPlacement() = CPlacement(CVector3D(1.0f, 5.0f, 0.0f));
         f.project.AddObstacle(block);
         return true;
     }},
};

std::vector<float> FiguresIn(CRoadLayerGenerator& generator, CRoadScheme scheme,
                             const CRoadProfile& profile) {
    generator.Generate(scheme, profile);
    int16_t met = 0;
    uint32_t error = 0;
    CCalc* failed = nullptr;
    EXPECT_EQ(generator.ComputeAndCheck(scheme, profile, met, error, failed), 1) << error;
    EXPECT_EQ(met, 1);
    return SchemeFigures(scheme);
}

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class RoadSearchCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(RoadSearchCopies, AHelpersCopyComputesWhatTheProjectComputes) {
    RoadLayerFixture plain;
    plain.WantAllGroups();
    const std::vector<float> plainFigures = FiguresIn(plain.generator, plain.scheme, plain.profile);

    std::unique_ptr<CLumType> outside; // outlives the fixture's project
    RoadLayerFixture f;
    f.WantAllGroups();
    const bool altersLight = GetParam().setUp(f, outside);
    const std::vector<CRoadScheme> schemes{f.scheme};
    RoadSearchSource source;
    ASSERT_TRUE(MakeRoadSearchSource(f.project, schemes, source));
    const std::vector<float> inProject = FiguresIn(f.generator, f.scheme, f.profile);
    EXPECT_EQ(inProject != plainFigures, altersLight);

    const std::unique_ptr<RoadSearchCopy> copy =
        MakeRoadSearchCopy(source, f.generator, schemes, f.profile);
    ASSERT_NE(copy, nullptr);
    const CRoadScheme& own = copy->schemes[0];
    // Nothing the engine reads is shared with the project.
    EXPECT_NE(copy->project.get(), &f.project);
    EXPECT_NE(own.GetLumType(), f.scheme.GetLumType());
    EXPECT_NE(own.GetRTable(), f.scheme.GetRTable());
    EXPECT_EQ(own.GetLumType()->GetName(), f.scheme.GetLumType()->GetName());
    EXPECT_EQ(FiguresIn(*copy->generator, own, *copy->profile), inProject);
    // The project's own objects were not touched by the copy's generation.
    EXPECT_EQ(FiguresIn(f.generator, f.scheme, f.profile), inProject);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadSearchCopies, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Cancel ---

// Ten thousand combinations no scheme meets: without a prompt stop the
// threads would compute them all.
TEST(RoadSearch, CancelStopsEveryThreadAndLeavesTheSchemesAsTheyWere) {
    const ScopedWorkerThreads scoped(8);
    RoadLayerFixture f;
    WantLevel(f, kReqHorizontal, 1e9f);
    f.profile.SetSpacings(Steps(100, 20, 0.5f));
    f.profile.SetHeights(Steps(100, 6, 0.1f));
    f.profile.SetOptimiseSpacings(1);
    f.profile.SetOptimiseHeights(1);
    CRoadScheme a = f.scheme, b = f.scheme;
    b.SetWidth(9);
    a = Computed(f, a);
    ASSERT_EQ(a.GetComputed(), 1);
    std::vector<CRoadScheme> schemes{a, b};
    const std::vector<float> before[] = {SchemeFigures(a), SchemeFigures(b)};

    // Cancel at the first report. Until then a helper that ends a
    // combination waits, so that however late the calling thread makes its
    // report, the helpers cannot have run the search to its end; the
    // combinations they end after the Cancel, before the stop reaches them,
    // are counted. What was done at the report, those, and at most the
    // combination each thread had begun, is all that is ever done.
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable given;
    bool cancelGiven = false;
    long endedAfterCancel = 0;
    SetRoadSearchCombinationDone([&](long, bool) {
        if (std::this_thread::get_id() == caller)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        if (cancelGiven)
            ++endedAfterCancel;
        else
            given.wait(lock, [&] { return cancelGiven; });
    });
    int calls = 0;
    long total = 0, doneAtCancel = 0;
    const auto progress = [&](const RoadSearchProgress& at) {
        total = at.total;
        doneAtCancel = at.done;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            cancelGiven = true;
        }
        given.notify_all();
        return ++calls < 1;
    };
    const int threads = WorkerThreadCount();
    const RoadSearchResult result =
        SearchRoadCombinations(f.generator, schemes, f.profile, progress, threads);
    SetRoadSearchCombinationDone(nullptr);
    const long schemesPerCombination = static_cast<long>(schemes.size());
    EXPECT_EQ(result.cancelled, 1);
    EXPECT_EQ(result.found, 0);
    EXPECT_EQ(result.firstError, 0u);
    // Nothing is asked after the Cancel.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(total, 20000);
    ASSERT_LT(doneAtCancel, total) << "the search ended before its first report";
    EXPECT_LE(result.done, doneAtCancel + (threads + endedAfterCancel) * schemesPerCombination);
    EXPECT_EQ(SchemeFigures(schemes[0]), before[0]);
    EXPECT_EQ(SchemeFigures(schemes[1]), before[1]);
}

// A winner found by another thread is not taken after a Cancel.
TEST(RoadSearch, ACancelledSearchFindsNothingEvenWhenAWinnerWasComputed) {
    const ScopedWorkerThreads scoped(8);
    RoadLayerFixture f;
    WantLevel(f, kReqHorizontal, 0);
    f.profile.SetSpacings(Steps(40, 20, 0.5f));
    f.profile.SetOptimiseSpacings(1);
    std::vector<CRoadScheme> schemes{f.scheme};
    const std::vector<float> before = SchemeFigures(f.scheme);
    // Every combination meets. The calling thread cancels only once a
    // helper has computed a winning combination, and that helper takes it
    // as its winner only after the Cancel: the order is the same however
    // the threads are scheduled. Nothing stops a helper before the Cancel,
    // and the helpers do not leave the search before it, so the calling
    // thread's wait ends (its bound only turns a search without helpers
    // into a failure instead of a hang).
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelGiven = false, winnerComputed = false;
    SetRoadSearchCombinationDone([&](long, bool allMet) {
        if (std::this_thread::get_id() == caller)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        if (allMet && !winnerComputed) {
            winnerComputed = true;
            changed.notify_all();
        }
        changed.wait(lock, [&] { return cancelGiven; });
    });
    int calls = 0;
    const auto cancel = [&](const RoadSearchProgress&) {
        ++calls;
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::minutes(2), [&] { return winnerComputed; });
        cancelGiven = true;
        changed.notify_all();
        return false;
    };
    const RoadSearchResult result =
        SearchRoadCombinations(f.generator, schemes, f.profile, cancel, 8);
    SetRoadSearchCombinationDone(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(winnerComputed);
    EXPECT_EQ(std::make_tuple(result.found, result.cancelled), std::make_tuple(0, 1));
    EXPECT_EQ(SchemeFigures(schemes[0]), before);
}

} // namespace
