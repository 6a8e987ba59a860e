//-----------------------------------------------------------------------------
// The worker-thread count: what ORV_THREADS may say and what is refused.
//-----------------------------------------------------------------------------
#include "base/worker_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct ThreadsCase {
    const char* name;
    const char* text;
    int expected;
};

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

TEST(WorkerThreads, VariableWinsAndABadValueFallsBackToTheMachine) {
    const char* saved = std::getenv(kWorkerThreadsVariable);
    const std::string savedText = saved ? saved : "";
    setenv(kWorkerThreadsVariable, "3", 1);
    EXPECT_EQ(WorkerThreadCount(), 3);
    setenv(kWorkerThreadsVariable, "none", 1);
    const unsigned hardware = std::thread::hardware_concurrency();
    EXPECT_EQ(WorkerThreadCount(), hardware == 0 ? 1 : static_cast<int>(hardware));
    if (saved)
        setenv(kWorkerThreadsVariable, savedText.c_str(), 1);
    else
        unsetenv(kWorkerThreadsVariable);
}

} // namespace
