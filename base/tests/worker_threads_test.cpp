//-----------------------------------------------------------------------------
// The worker-thread count: what ORV_THREADS may say and what is refused,
// and the cores the process may use.
//-----------------------------------------------------------------------------
#include "base/worker_threads.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Two table-driven suites feed strings to ParseWorkerThreads and ParseCgroupCpuMax and compare the
// returned counts, with 0 standing for no usable value. Two further tests call WorkerThreadCount
// and UsableCores in the live process, changing its environment and one thread's affinity mask.
// The name fields become test-name suffixes, so within a table they must be unique and hold only
// letters, digits and underscores.
struct ThreadsCase {
    const char* name;
    const char* text;
    int expected;
};

// The range is pinned on both sides: 256 is accepted, 257 gives 0. The twenty-digit value exceeds
// 64 bits, so a parser that wraps around could not pass.
const ThreadsCase kCases[] = {
    {"absent", nullptr, 0},
    {"empty", "", 0},
    {"one", "1", 1},
    {"eight", "8", 8},
    {"upper_bound", "256", 256},
    {"beyond_bound", "257", 0},
    {"zero", "0", 0},
    {"negative", "-4", 0},
    {"trailing_text", "4x", 0},
    {"fraction", "2.5", 0},
    {"word", "all", 0},
    {"huge", "99999999999999999999", 0},
};

class ParseWorkerThreadsTest : public ::testing::TestWithParam<ThreadsCase> {};

TEST_P(ParseWorkerThreadsTest, AcceptsOnlyWholeCountsInRange) {
    EXPECT_EQ(ParseWorkerThreads(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(WorkerThreads, ParseWorkerThreadsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkerThreads, VariableWinsAndABadValueFallsBackToTheUsableCores) {
    const char* saved = std::getenv(kWorkerThreadsVariable);
    // Copied before the first setenv, which may invalidate the pointer getenv returned; afterwards
    // the pointer is only tested for null.
    const std::string savedText = saved ? saved : "";
    setenv(kWorkerThreadsVariable, "3", 1);
    EXPECT_EQ(WorkerThreadCount(), 3);
    // More threads than cores, when asked: the user's choice.
    setenv(kWorkerThreadsVariable, "256", 1);
    EXPECT_EQ(WorkerThreadCount(), 256);
    setenv(kWorkerThreadsVariable, "none", 1);
    EXPECT_EQ(WorkerThreadCount(), UsableCores());
    // An unset variable is removed again rather than left empty. The checks above are EXPECT, not
    // ASSERT, so this restoring runs even after a mismatch.
    if (saved)
        setenv(kWorkerThreadsVariable, savedText.c_str(), 1);
    else
        unsetenv(kWorkerThreadsVariable);
}

TEST(WorkerThreads, UsableCoresFollowTheAffinityMask) {
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    const int allowed = CPU_COUNT(&set);
    EXPECT_GE(UsableCores(), 1);
    EXPECT_LE(UsableCores(), allowed);
    // Narrowed to one processor on a thread of its own (the mask is the
    // thread's), the count follows.
    int seen = 0;
    std::thread narrowed([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set)) {
                CPU_SET(cpu, &one);
                break;
            }
        // Pid 0 means the calling thread, so the test's main thread keeps its mask. If the call
        // fails, seen stays 0 and the check below fails.
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            seen = UsableCores();
    });
    narrowed.join();
    EXPECT_EQ(seen, 1);
}

struct CpuMaxCase {
    const char* name;
    const char* text;
    // Quota divided by period, rounded up: 150000 / 100000 is 1.5 and gives 2, 20000 / 100000
    // gives 1. No limit and malformed text both give 0.
    int cores;
};

const CpuMaxCase kCpuMaxCases[] = {
    {"no_limit", "max 100000", 0},
    {"two_cores", "200000 100000", 2},
    {"a_part_rounds_up", "150000 100000", 2},
    {"less_than_one", "20000 100000", 1},
    {"other_period", "400000 50000", 8},
    {"empty", "", 0},
    {"no_period", "200000", 0},
    {"zero_period", "200000 0", 0},
    {"negative", "-1 100000", 0},
    {"trailing_text", "200000 100000 x", 0},
    {"absent", nullptr, 0},
};

class ParseCgroupCpuMaxTest : public ::testing::TestWithParam<CpuMaxCase> {};

TEST_P(ParseCgroupCpuMaxTest, GivesTheQuotasCoresRoundedUp) {
    EXPECT_EQ(ParseCgroupCpuMax(GetParam().text), GetParam().cores);
}

INSTANTIATE_TEST_SUITE_P(WorkerThreads, ParseCgroupCpuMaxTest, ::testing::ValuesIn(kCpuMaxCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
