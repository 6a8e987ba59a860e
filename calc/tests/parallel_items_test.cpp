//-----------------------------------------------------------------------------
// Items shared out on the worker threads: an exception thrown by an item on
// any thread, or by the calling thread's report, reaches the caller once no
// thread computes any more, and the items left are not started.
//-----------------------------------------------------------------------------
#include "calc/parallel_items.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/testing/scoped_worker_threads.h"

namespace {

constexpr int64_t kItems = 20000;

struct Watch {
    std::atomic<int> inside{0};
    std::atomic<int64_t> started{0};
};

// Runs kItems items, each counted while it runs; throwAt throws from the
// item of that number, reportThrowsAt from the report at that count. The
// message caught, the items running when it was caught and the items
// started.
struct Caught {
    std::string message;
    int insideWhenCaught = -1;
    int64_t started = 0;
};

Caught RunThrowing(int64_t throwAt, int64_t reportThrowsAt) {
    Watch watch;
    Caught caught;
    const CParallelItems run(kItems, kMinParallelWork);
    const auto report = [&](int64_t done) {
        if (done >= reportThrowsAt)
            throw std::length_error("report " + std::to_string(done));
        return true;
    };
    const auto body = [&](int64_t item, int, int64_t, ItemFailure&) {
        ++watch.inside;
        ++watch.started;
        struct Leave {
            std::atomic<int>& n;
            ~Leave() { --n; }
        } leave{watch.inside};
        if (item == throwAt)
            throw std::runtime_error("item " + std::to_string(item));
        return true;
    };
    uint32_t code = 0;
    try {
        run.Run(
            report, [](int64_t item) { return item; }, body, code);
        caught.message = "nothing thrown";
    } catch (const std::exception& e) {
        caught.message = e.what();
        caught.insideWhenCaught = watch.inside.load();
    }
    caught.started = watch.started.load();
    return caught;
}

TEST(ParallelItems, AnItemsExceptionReachesTheCallerOnEveryThreadCount) {
    for (int threads : {1, 8}) {
        const ScopedWorkerThreads variable(threads);
        ASSERT_EQ(CParallelItems(kItems, kMinParallelWork).Threads(), threads);
        // Far into the run, so that on eight threads a worker meets it.
        const Caught c = RunThrowing(kItems - 10, kItems + 1);
        EXPECT_EQ(c.message, "item " + std::to_string(kItems - 10)) << threads;
        EXPECT_EQ(c.insideWhenCaught, 0) << threads;
        // Every item of the run's last chunks came after it: not started.
        EXPECT_LT(c.started, kItems) << threads;
    }
}

// The workers are held until the run stops, so the calling thread reaches
// its hundredth item whatever the speed of the threads.
TEST(ParallelItems, TheReportsExceptionReachesTheCaller) {
    for (int threads : {1, 8}) {
        const ScopedWorkerThreads variable(threads);
        g_parallelItemHook = [](int, const std::atomic<bool>& stop) {
            while (!stop.load())
                std::this_thread::yield();
        };
        const Caught c = RunThrowing(kItems + 1, 100);
        g_parallelItemHook = nullptr;
        EXPECT_EQ(c.message, "report 100") << threads;
        EXPECT_EQ(c.insideWhenCaught, 0) << threads;
        EXPECT_EQ(c.started, 100) << threads;
    }
}

} // namespace
