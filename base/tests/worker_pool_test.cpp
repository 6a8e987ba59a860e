//-----------------------------------------------------------------------------
// The worker threads: every chunk once, the threads of a run at once, the
// exception a single thread would throw carried to the caller after every
// thread stopped, workers kept from run to run, runs from several threads
// at once, and the runs of a forked child.
//-----------------------------------------------------------------------------
#include "base/worker_pool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct ChunksCase {
    const char* name;
    int64_t count;
    int64_t chunk;
    int threads;
};

const ChunksCase kChunksCases[] = {
    {"nothing", 0, 4, 8},
    {"fewer_items_than_a_chunk", 3, 10, 8},
    {"last_chunk_shorter", 1001, 16, 8},
    {"chunk_zero_taken_as_one", 50, 0, 4},
    {"one_thread", 999, 7, 1},
    {"more_threads_than_chunks", 5, 1, 64},
};

class WorkerPoolChunks : public ::testing::TestWithParam<ChunksCase> {};

TEST_P(WorkerPoolChunks, EveryItemOnceInChunksOfTheSize) {
    const ChunksCase& c = GetParam();
    std::vector<std::atomic<int>> seen(static_cast<size_t>(c.count));
    std::atomic<int> badChunks{0};
    std::atomic<int> badThreads{0};
    RunChunks(c.count, c.chunk, c.threads, [&](int64_t first, int64_t last, int thread) {
        const int64_t size = c.chunk < 1 ? 1 : c.chunk;
        if (first % size != 0 || last - first < 1 || (last - first != size && last != c.count))
            ++badChunks;
        if (thread < 0 || thread >= std::max(c.threads, 1))
            ++badThreads;
        for (int64_t i = first; i < last; ++i)
            ++seen[static_cast<size_t>(i)];
    });
    EXPECT_EQ(badChunks.load(), 0);
    EXPECT_EQ(badThreads.load(), 0);
    for (int64_t i = 0; i < c.count; ++i)
        ASSERT_EQ(seen[static_cast<size_t>(i)].load(), 1) << "item " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkerPoolChunks, ::testing::ValuesIn(kChunksCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each thread waits for all the others: the run would never end unless
// they all run at once.
TEST(WorkerPool, TheThreadsOfARunRunAtOnce) {
    constexpr int kThreads = 6;
    std::latch all(kThreads);
    std::vector<int> told(kThreads, 0);
    std::atomic<bool> callerWasZero{false};
    const std::thread::id caller = std::this_thread::get_id();
    RunOnThreads(kThreads, [&](int thread, int threads) {
        told[static_cast<size_t>(thread)] = threads;
        if (thread == 0)
            callerWasZero = std::this_thread::get_id() == caller;
        all.arrive_and_wait();
    });
    EXPECT_TRUE(callerWasZero.load());
    EXPECT_EQ(told, std::vector<int>(kThreads, kThreads));
}

// Chunk 7 throws first, chunk 3 (held until then) after it: the caller gets
// chunk 3's, as one thread would, and only once no thread runs a chunk.
TEST(WorkerPool, TheExceptionOfTheLowestChunkReachesTheCaller) {
    for (int threads : {1, 2, 8}) {
        std::atomic<bool> sevenThrew{false};
        std::atomic<int> inside{0};
        std::string caught;
        int insideWhenCaught = -1;
        try {
            RunChunks(40, 1, threads, [&](int64_t first, int64_t, int) {
                ++inside;
                struct Leave {
                    std::atomic<int>& n;
                    ~Leave() { --n; }
                } leave{inside};
                if (first == 3 && threads > 1)
                    sevenThrew.wait(false);
                if (first == 3 || first == 7) {
                    if (first == 7) {
                        sevenThrew = true;
                        sevenThrew.notify_all();
                    }
                    throw std::runtime_error("chunk " + std::to_string(first));
                }
            });
        } catch (const std::runtime_error& e) {
            caught = e.what();
            insideWhenCaught = inside.load();
        }
        EXPECT_EQ(caught, "chunk 3") << threads << " threads";
        EXPECT_EQ(insideWhenCaught, 0) << threads << " threads";
    }
}

TEST(WorkerPool, AnExceptionOfAWorkerOrOfTheCallerReachesTheCaller) {
    for (int thrower : {0, 3}) {
        std::latch all(4);
        try {
            RunOnThreads(4, [&](int thread, int) {
                all.arrive_and_wait();
                if (thread == thrower)
                    throw std::out_of_range(std::to_string(thread));
            });
            ADD_FAILURE() << "nothing thrown by thread " << thrower;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), std::to_string(thrower));
        }
    }
    // The workers are back for the next run.
    std::atomic<int> items{0};
    RunChunks(100, 1, 4, [&](int64_t first, int64_t last, int) { items += int(last - first); });
    EXPECT_EQ(items.load(), 100);
}

TEST(WorkerPool, InParallelPartInsideARunOfSeveralThreadsOnly) {
    EXPECT_FALSE(InParallelPart());
    std::atomic<int> inside{0}, outside{0};
    RunOnThreads(3, [&](int, int) { ++(InParallelPart() ? inside : outside); });
    EXPECT_EQ(inside.load(), 3);
    EXPECT_EQ(outside.load(), 0);
    RunOnThreads(1, [&](int, int) { EXPECT_FALSE(InParallelPart()); });
    // A run of one thread inside a part stays inside it.
    RunOnThreads(2, [&](int, int) {
        RunOnThreads(1, [&](int, int) { EXPECT_TRUE(InParallelPart()); });
        EXPECT_TRUE(InParallelPart());
    });
    EXPECT_FALSE(InParallelPart());
}

// The threads of the process now.
std::size_t ProcessThreads() {
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

// Runs one after another are served by the threads the first one started:
// each run has its threads at once on threads of their own and does all its
// work, and the process gains no thread run after run. Between them, runs
// of a few chunks are over before most of their workers wake: a worker
// late for its run is left out of it and given back, and serves the next
// run whole.
TEST(WorkerPool, AWorkerServesRunAfterRun) {
    constexpr int kThreads = 4;
    RunOnThreads(kThreads, [](int, int) {});
    const std::size_t threadsAfterTheFirst = ProcessThreads();
    ASSERT_GT(threadsAfterTheFirst, 0u) << "no /proc/self/task";
    for (int run = 0; run < 300; ++run) {
        std::vector<std::atomic<int>> seen(kThreads);
        RunChunks(kThreads, 1, kThreads,
                  [&](int64_t first, int64_t, int) { ++seen[static_cast<size_t>(first)]; });
        for (int i = 0; i < kThreads; ++i)
            ASSERT_EQ(seen[static_cast<size_t>(i)].load(), 1) << "run " << run << ", chunk " << i;
        std::latch all(kThreads);
        std::mutex lock;
        std::set<std::thread::id> threads;
        std::atomic<int64_t> sum{0};
        RunOnThreads(kThreads, [&](int, int) {
            {
                const std::lock_guard<std::mutex> guard(lock);
                threads.insert(std::this_thread::get_id());
            }
            all.arrive_and_wait();
        });
        RunChunks(1000, 7, kThreads, [&](int64_t first, int64_t last, int) {
            for (int64_t i = first; i < last; ++i)
                sum += i;
        });
        ASSERT_EQ(threads.size(), static_cast<std::size_t>(kThreads)) << "run " << run;
        ASSERT_EQ(sum.load(), int64_t{1000} * 999 / 2) << "run " << run;
    }
    EXPECT_LE(ProcessThreads(), threadsAfterTheFirst);
}

TEST(WorkerPool, RunsFromSeveralThreadsAtOnceEachGetTheirOwn) {
    constexpr int kCallers = 3;
    std::latch start(kCallers);
    std::vector<int64_t> sums(kCallers, 0);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&, c] {
            start.arrive_and_wait();
            std::vector<int64_t> perThread(4, 0);
            RunChunks(10000, 16, 4, [&](int64_t first, int64_t last, int thread) {
                for (int64_t i = first; i < last; ++i)
                    perThread[static_cast<size_t>(thread)] += i * (c + 1);
            });
            for (int64_t s : perThread)
                sums[static_cast<size_t>(c)] += s;
        });
    for (std::thread& t : callers)
        t.join();
    for (int c = 0; c < kCallers; ++c)
        EXPECT_EQ(sums[static_cast<size_t>(c)], int64_t{10000} * 9999 / 2 * (c + 1)) << c;
}

#if defined(__SANITIZE_THREAD__)
#define ORV_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORV_THREAD_SANITIZER 1
#endif
#endif

// A child of fork has none of its parent's workers: it starts its own.
TEST(WorkerPool, AForkedChildRunsOnItsOwnWorkers) {
#ifdef ORV_THREAD_SANITIZER
    GTEST_SKIP() << "ThreadSanitizer ends a child that starts threads after fork";
#else
    RunOnThreads(4, [](int, int) {});
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::latch all(4);
        std::atomic<int> ran{0};
        RunOnThreads(4, [&](int, int) {
            all.arrive_and_wait();
            ++ran;
        });
        _exit(ran.load() == 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

} // namespace
