//-----------------------------------------------------------------------------
// The calculations on many worker threads give what they give on one: every
// grid value and every patch of the room the same bit for bit, the same
// error code when a run fails, whatever ORV_THREADS says. A run stopped
// through its progress function stops every thread, and the progress
// function is only ever called on the calling thread.
//-----------------------------------------------------------------------------
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/numbers.h"
#include "base/testing/scoped_worker_threads.h"
#include "base/worker_threads.h"
#include "calc/calculation.h"
#include "calc/parallel_items.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/tests/table_builder.h"

namespace {

// A full C-gamma table (24 planes × 37 cones) that differs from plane to
// plane and throws some light upwards, so that every angle of a pair
// matters; a luminous box when `area` is set.
CLumDat* AsymmetricDataSet(bool area) {
    auto* d = new CLumDat;
    FillTable(*d, kSystemCGamma, kSymNone, kSymNone, Steps(0, 2 * kPi * 23 / 24, 24),
              Steps(0, kPi, 37), [](double c, double g) {
                  const double down = g < kPi / 2 ? 300.0 * std::cos(g) : 0.0;
                  return down * (1.2 + std::sin(c)) + 20.0 * (1.0 + std::cos(2 * c));
              });
    d->SetLampFlux(8000.0f);
    if (area)
        d->SetOpticalShape(CLumShape{kShapeBox, {1.2f, 0.3f, 0.1f}});
    return d;
}

// What a run leaves: its result and code, the grid's values and the
// room's patch values.
struct Outcome {
    int16_t result = 0;
    uint32_t code = 99;
    std::vector<float> values;
    std::vector<float> patches;
};

// A lit hall: luminaires over a grid of 71 × 53 points (not square, so a
// row mixed up with a column shows), with whatever a case adds.
struct Hall {
    Hall() {
        grid.SetPointA(CVector3D(0, 0, 0));
        grid.SetPointB(CVector3D(30, 0, 0));
        grid.SetPointC(CVector3D(0, 20, 0));
        grid.SetPointsAB(71);
        grid.SetPointsAC(53);
    }
    ~Hall() {
        obstacles.RemoveAll();
        mode.SetRoom(nullptr);
    }

    // rows × columns luminaires 4 m high over the grid; every third one
    // turned and tilted, every fifth dimmed to 60 % through its flag.
    void AddLuminaires(CLumType* type, int columns, int rows) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const int k = r * columns + c;
                auto& lum = lums.emplace_back(std::make_unique<CLum>(
                    CVector3D(30.0f * (c + 0.5f) / columns, 20.0f * (r + 0.5f) / rows, 4.0f),
                    type));
                if (k % 3 == 0)
                    lum->SetAngles(0.3 * k, 0.2, -0.1, 0.05 * k);
                mode.GetLums().Add(lum.get(), k % 5 == 0 ? 0.6f : 1.0f, k % 5 == 0 ? 1 : 0);
            }
    }
    void AddPillar(float x, float y) {
        auto& o = obstacleStore.emplace_back(std::make_unique<CObstacle>());
        o->SetKind(ObstacleKind::Pillar);
        o->GetPlacement() = CPlacement(CVector3D(x, y, 0));
        o->SetRadius(0.5f);
        o->SetHeight(3.0f);
        o->SetTransparency(0.25f);
        obstacles.Add(o.get());
    }
    void Define(CalcKind kind, ResultType result = ResultType::Direct) {
        CCalcDef def(&grid, &mode);
        def.SetKind(kind);
        def.SetResultType(static_cast<int16_t>(result));
        if (observer)
            def.SetObserver(observer.get());
        calc = std::make_unique<CCalc>(def);
    }
    Outcome Run(int16_t subSources, const CalcProgress& progress = {}) {
        Outcome o;
        o.result = calc->Calculate(subSources, 1, 0.8f, obstacles, progress, {}, o.code);
        for (int j = 0; j < calc->GetPointCountAC(); ++j)
            o.values.insert(o.values.end(), calc->GetValues()[j],
                            calc->GetValues()[j] + calc->GetPointCountAB());
        if (const CRoomResults* results = mode.GetRoomResults())
            o.patches = results->GetPatchValues();
        return o;
    }

    std::unique_ptr<CLumType> plain = std::make_unique<CLumType>(AsymmetricDataSet(false));
    std::unique_ptr<CLumType> area = std::make_unique<CLumType>(AsymmetricDataSet(true));
    std::vector<std::unique_ptr<CLum>> lums;
    std::vector<std::unique_ptr<CObstacle>> obstacleStore;
    std::unique_ptr<CObserver> observer;
    CListObstacle obstacles;
    CGrid grid;
    CSwiMod mode;
    CRoom room;
    std::unique_ptr<CCalc> calc;
};

struct ProjectCase {
    const char* name;
    std::function<void(Hall&)> setUp;
    int16_t subSources;
    // The code a run must end with (0: it succeeds).
    uint32_t code;
};

std::vector<ProjectCase> ProjectCases() {
    return {
        {"PlaneIlluminance",
         [](Hall& h) {
             h.AddLuminaires(h.plain.get(), 8, 5);
             h.Define(CalcKind::IlluminanceOnFace);
         },
         0, kCalcErrorNone},
        {"SubSourcesMirrorsAndShadows",
         [](Hall& h) {
             h.AddLuminaires(h.area.get(), 5, 3);
             // Mirror copies: four placements for some luminaires.
             h.lums[1]->SetSymmetry(3, 15.0f, 10.0f);
             h.lums[4]->SetSymmetry(1, 15.0f, 10.0f);
             h.AddPillar(7.0f, 6.0f);
             h.AddPillar(21.0f, 13.0f);
             h.Define(CalcKind::IlluminanceOnFace);
         },
         1, kCalcErrorNone},
        {"SemiCylindricalTowardsAnObserver",
         [](Hall& h) {
             h.AddLuminaires(h.plain.get(), 6, 4);
             h.observer = std::make_unique<CObserver>();
             h.observer->SetPosition(CVector3D(-5, 8, 1.5f));
             h.Define(CalcKind::SemiCylToObserver);
         },
         0, kCalcErrorNone},
        {"DirectAndIndirectInARoom",
         [](Hall& h) {
             h.room.SetWidth(30.0f);
             h.room.SetLength(20.0f);
             h.room.SetHeight(5.0f);
             h.room.SetAccuracy(kRoomAccuracyHigh);
             for (int s = 0; s < kRoomSurfaces; ++s)
                 h.room.SetReflectance(s, 0.2f + 0.1f * s);
             h.mode.SetRoom(&h.room);
             // The indirect light of a point sums over every patch: fewer
             // points keep the case short.
             h.grid.SetPointsAB(36);
             h.grid.SetPointsAC(27);
             h.AddLuminaires(h.area.get(), 6, 4);
             h.Define(CalcKind::IlluminanceOnFace, ResultType::DirectAndIndirect);
         },
         1, kCalcErrorNone},
        {"UnifiedGlareRatingInARoom",
         [](Hall& h) {
             h.room.SetWidth(30.0f);
             h.room.SetLength(20.0f);
             h.room.SetHeight(5.0f);
             h.room.SetAccuracy(kRoomAccuracyMedium);
             h.mode.SetRoom(&h.room);
             h.grid.SetPointsAB(41);
             h.grid.SetPointsAC(31);
             h.AddLuminaires(h.area.get(), 6, 4);
             h.Define(CalcKind::UnifiedGlareRating);
         },
         1, kCalcErrorNone},
        // Two failures: a point source at a grid point gives no intensity
        // there (point 40 · 71 + 50), a luminous area lying on the grid
        // needs too many sub-sources around point 10 · 71 + 20. The run
        // on one thread meets the second first.
        {"TheFirstFailureOfTheOneThreadOrder",
         [](Hall& h) {
             h.AddLuminaires(h.plain.get(), 6, 4);
             h.lums.emplace_back(std::make_unique<CLum>(h.grid.GetPoint(50, 40), h.plain.get()));
             h.mode.GetLums().Add(h.lums.back().get(), 1.0f, 0);
             h.lums.emplace_back(std::make_unique<CLum>(h.grid.GetPoint(20, 10), h.area.get()));
             h.mode.GetLums().Add(h.lums.back().get(), 1.0f, 0);
             h.Define(CalcKind::Hemispherical);
         },
         1, kCalcErrorTooManySubSources},
        {"TheOtherFailureFirst",
         [](Hall& h) {
             h.AddLuminaires(h.plain.get(), 6, 4);
             h.lums.emplace_back(std::make_unique<CLum>(h.grid.GetPoint(20, 10), h.plain.get()));
             h.mode.GetLums().Add(h.lums.back().get(), 1.0f, 0);
             h.lums.emplace_back(std::make_unique<CLum>(h.grid.GetPoint(50, 40), h.area.get()));
             h.mode.GetLums().Add(h.lums.back().get(), 1.0f, 0);
             h.Define(CalcKind::Hemispherical);
         },
         1, kCalcErrorNoIntensity},
        // In the room the sources come first, from the last member: the
        // last one, an area source tilted on a sample point of one floor
        // patch, needs too many sub-sources there; the first, without
        // photometry, fails on every patch, but later in that order.
        {"TheFirstFailureOfTheRoomsOrder",
         [](Hall& h) {
             h.room.SetWidth(30.0f);
             h.room.SetLength(20.0f);
             h.room.SetHeight(5.0f);
             h.room.SetAccuracy(kRoomAccuracyMedium);
             h.mode.SetRoom(&h.room);
             h.lums.emplace_back(std::make_unique<CLum>(CVector3D(3, 3, 4), nullptr));
             h.mode.GetLums().Add(h.lums.back().get(), 1.0f, 0);
             h.AddLuminaires(h.plain.get(), 6, 4);
             // The first sample point of floor patch (3, 2), as the room
             // finds it.
             const auto sample = [](double side, int n, int index) {
                 const double step = static_cast<float>(side / n);
                 const double cells = std::clamp(std::ceil(2.0 * side / n), 2.0, 15.0);
                 double q = 0.0;
                 q += index * step + 0.5 * (step / cells);
                 return q;
             };
             const CVector3D on(sample(30.0, h.room.GetDivisionsX(), 3),
                                sample(20.0, h.room.GetDivisionsY(), 2), 0.0);
             h.lums.emplace_back(std::make_unique<CLum>(on, h.area.get()));
             h.lums.back()->SetAngles(0.0, kPi / 2, 0.0, 0.0);
             h.mode.GetLums().Add(h.lums.back().get(), 1.0f, 0);
             h.Define(CalcKind::IlluminanceOnFace, ResultType::DirectAndIndirect);
         },
         1, kCalcErrorTooManySubSources},
    };
}

Outcome RunCase(const ProjectCase& c, int threads) {
    const ScopedWorkerThreads variable(threads);
    Hall hall;
    c.setUp(hall);
    return hall.Run(c.subSources);
}

struct ThreadsCase {
    ProjectCase project;
    int threads;
};

class SameResultsOnEveryThreadCount : public ::testing::TestWithParam<ThreadsCase> {};

// Every grid value and patch value of `many` the same bit for bit as in
// `one` (memcmp also tells 0 from −0 and compares NaNs).
void ExpectSameBits(const Outcome& many, const Outcome& one) {
    ASSERT_EQ(many.values.size(), one.values.size());
    ASSERT_FALSE(one.values.empty());
    EXPECT_GT(one.values[one.values.size() / 2], 0.0f);
    EXPECT_EQ(std::memcmp(many.values.data(), one.values.data(), one.values.size() * sizeof(float)),
              0);
    for (size_t k = 0; k < one.values.size(); ++k)
        if (many.values[k] != one.values[k]) {
            ADD_FAILURE() << "first difference at point " << k << ": " << many.values[k]
                          << " against " << one.values[k];
            break;
        }
    ASSERT_EQ(many.patches.size(), one.patches.size());
    if (!one.patches.empty()) {
        EXPECT_EQ(std::memcmp(many.patches.data(), one.patches.data(),
                              one.patches.size() * sizeof(float)),
                  0);
    }
}

TEST_P(SameResultsOnEveryThreadCount, AsOnOneThread) {
    const ProjectCase& c = GetParam().project;
    const Outcome one = RunCase(c, 1);
    const Outcome many = RunCase(c, GetParam().threads);
    ASSERT_EQ(one.result, c.code == kCalcErrorNone ? 1 : 0);
    EXPECT_EQ(one.code, c.code);
    EXPECT_EQ(many.result, one.result);
    EXPECT_EQ(many.code, one.code);
    if (c.code != kCalcErrorNone)
        return;
    ExpectSameBits(many, one);
}

std::vector<ThreadsCase> ThreadsCases() {
    std::vector<ThreadsCase> cases;
    for (const ProjectCase& c : ProjectCases())
        for (int threads : {2, 3, 8})
            cases.push_back({c, threads});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WorkerThreads, SameResultsOnEveryThreadCount,
                         ::testing::ValuesIn(ThreadsCases()), [](const auto& info) {
                             return std::string(info.param.project.name) + "_" +
                                    std::to_string(info.param.threads) + "Threads";
                         });

// --- two calculations at once ---------------------------------------------------

// Two projects computed at the same time in one process, each from a thread
// of its own on all the worker threads (as when a print computes while the
// view does): each team works apart from the other, and every result is
// what one thread gives, bit for bit.
TEST(WorkerThreadsAtOnce, TwoCalculationsGiveWhatEachGivesOnOneThread) {
    const std::vector<ProjectCase> cases = ProjectCases();
    const auto named = [&cases](const std::string& name) -> const ProjectCase& {
        for (const ProjectCase& c : cases)
            if (name == c.name)
                return c;
        throw std::logic_error("no case " + name);
    };
    // The room's solve asks the threads for a product at every iteration,
    // the shadows and sub-sources share out grid points.
    const ProjectCase* pair[] = {&named("DirectAndIndirectInARoom"),
                                 &named("SubSourcesMirrorsAndShadows")};
    Outcome alone[2];
    for (int k = 0; k < 2; ++k)
        alone[k] = RunCase(*pair[k], 1);

    // Twice over, with the two calculations started in either order.
    for (int round = 0; round < 2; ++round) {
        Hall halls[2];
        Outcome together[2];
        for (int k = 0; k < 2; ++k)
            pair[k]->setUp(halls[k]);
        {
            const ScopedWorkerThreads variable(8);
            std::vector<std::thread> threads;
            for (int k = 0; k < 2; ++k) {
                const int which = round == 0 ? k : 1 - k;
                threads.emplace_back(
                    [&, which] { together[which] = halls[which].Run(pair[which]->subSources); });
            }
            for (std::thread& t : threads)
                t.join();
        }
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::string(pair[k]->name) + ", round " + std::to_string(round));
            EXPECT_EQ(together[k].result, 1);
            EXPECT_EQ(together[k].code, kCalcErrorNone);
            ExpectSameBits(together[k], alone[k]);
        }
    }
}

// --- progress and stop ------------------------------------------------------------

// A large hall, so that the threads have points enough to share.
void LargeHall(Hall& h) {
    h.grid.SetPointsAB(201);
    h.grid.SetPointsAC(151);
    h.AddLuminaires(h.plain.get(), 6, 5);
    h.Define(CalcKind::IlluminanceOnFace);
}

// On one thread a report comes at every fourth point; on several, however
// the threads share the points, only the calling thread reports.
TEST(WorkerThreadsProgress, ReportedOnTheCallingThreadAsTheWorkGoesOn) {
    for (int threads : {1, 8}) {
        const ScopedWorkerThreads variable(threads);
        Hall h;
        LargeHall(h);
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<float> calls;
        bool otherThread = false;
        const Outcome o = h.Run(0, [&](float done) {
            otherThread = otherThread || std::this_thread::get_id() != caller;
            calls.push_back(done);
            return int16_t{1};
        });
        ASSERT_EQ(o.result, 1);
        EXPECT_FALSE(otherThread);
        // Growing, ending at 1.
        ASSERT_FALSE(calls.empty());
        for (size_t k = 1; k < calls.size(); ++k)
            EXPECT_LE(calls[k - 1], calls[k]) << k;
        EXPECT_GT(calls.front(), 0.0f);
        EXPECT_EQ(calls.back(), 1.0f);
        if (threads == 1) {
            EXPECT_EQ(calls.size(), o.values.size() / 4 + 1);
        }
    }
}

// The workers are held before their first point until the stop is given:
// whatever the speed of the threads, the calling thread's four points
// before its first report are all that is computed.
TEST(WorkerThreadsProgress, AStopEndsEveryThreadAndKeepsWhatWasComputed) {
    Outcome full;
    {
        const ScopedWorkerThreads variable(1);
        Hall h;
        LargeHall(h);
        full = h.Run(0);
        ASSERT_EQ(full.result, 1);
    }
    const ScopedWorkerThreads variable(8);
    Hall h;
    LargeHall(h);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> calls{0};
    bool otherThread = false;
    // Let go after a second report too, so a stop not heard fails the test
    // rather than holding it for ever.
    g_parallelItemHook = [&](int, const std::atomic<bool>& stop) {
        while (!stop.load() && calls.load() < 2)
            std::this_thread::yield();
    };
    const Outcome o = h.Run(0, [&](float) {
        otherThread = otherThread || std::this_thread::get_id() != caller;
        ++calls;
        return int16_t{0};
    });
    g_parallelItemHook = nullptr;
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.code, kCalcErrorStopped);
    EXPECT_EQ(h.calc->GetResultsValid(), 0);
    // Not called again after it said stop, and never on a worker.
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(otherThread);
    // The points computed hold their values; no worker started one after
    // the stop.
    ASSERT_EQ(o.values.size(), full.values.size());
    size_t computed = 0;
    for (size_t k = 0; k < o.values.size(); ++k) {
        if (o.values[k] == 0.0f)
            continue;
        ++computed;
        EXPECT_EQ(o.values[k], full.values[k]) << k;
    }
    EXPECT_EQ(computed, 4u);
}

TEST(WorkerThreadsProgress, AStopInTheRoomLeavesItsResultsNotComputed) {
    const ScopedWorkerThreads variable(8);
    Hall h;
    h.room.SetWidth(30.0f);
    h.room.SetLength(20.0f);
    h.room.SetHeight(5.0f);
    h.room.SetAccuracy(kRoomAccuracyHigh);
    h.mode.SetRoom(&h.room);
    h.AddLuminaires(h.area.get(), 6, 4);
    h.Define(CalcKind::IlluminanceOnFace, ResultType::DirectAndIndirect);
    // The room comes first: its first report, whenever the threads make
    // it, is a report of the room.
    int calls = 0;
    const Outcome o = h.Run(1, [&](float) {
        ++calls;
        return int16_t(0);
    });
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.code, kCalcErrorStopped);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.mode.GetRoomResults()->IsComputed());
}

} // namespace
