// The read stack: the work runs on a thread whose stack holds the archive's
// nesting limit, whatever the caller's stack, and its exceptions come back.
#include <gtest/gtest.h>
#include <pthread.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/read_stack.h"
#include "base/testing/small_stack.h"

namespace {

std::size_t StackOfThisThread() {
    pthread_attr_t attr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    return size;
}

TEST(ReadStack, TheWorkHasTheWholeReadStackEvenFromASmallOne) {
    std::size_t stack = 0;
    int runs = 0;
    ASSERT_TRUE(RunOnSmallStack(std::size_t{64} << 10, [&] {
        RunOnReadStack([&] {
            stack = StackOfThisThread();
            ++runs;
        });
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_GE(stack, kReadStackBytes);
}

TEST(ReadStack, AnExceptionOfTheWorkReachesTheCaller) {
    EXPECT_THROW(RunOnReadStack([] { throw std::runtime_error("refused"); }), std::runtime_error);
}

// With a kept reading thread every load of one caller after another runs
// on that one thread, with the whole read stack; a load inside a load runs
// where it is; loads of callers at the same time each run on a thread with
// the read stack; exceptions still come back; without it each load has a
// thread of its own again.
TEST(ReadStack, AKeptReadingThreadServesTheLoadsWhileItLives) {
    std::vector<pthread_t> ran;
    std::size_t stack = 0;
    std::mutex guard;
    std::vector<std::size_t> concurrentStacks;
    std::vector<bool> onCaller;
    {
        ReadThread kept;
        ASSERT_TRUE(kept.IsKept());
        ReadThread second;
        EXPECT_FALSE(second.IsKept()) << "one kept thread at a time";
        for (int i = 0; i < 3; ++i)
            RunOnReadStack([&] { ran.push_back(pthread_self()); });
        ASSERT_TRUE(RunOnSmallStack(std::size_t{64} << 10, [&] {
            RunOnReadStack([&] {
                ran.push_back(pthread_self());
                stack = StackOfThisThread();
                RunOnReadStack([&] { ran.push_back(pthread_self()); });
            });
        }));
        std::vector<std::thread> callers;
        for (int t = 0; t < 4; ++t)
            callers.emplace_back([&] {
                const pthread_t caller = pthread_self();
                for (int i = 0; i < 50; ++i)
                    RunOnReadStack([&] {
                        const std::lock_guard<std::mutex> lock(guard);
                        concurrentStacks.push_back(StackOfThisThread());
                        onCaller.push_back(pthread_equal(caller, pthread_self()) != 0);
                    });
            });
        for (std::thread& caller : callers)
            caller.join();
        EXPECT_THROW(RunOnReadStack([] { throw std::runtime_error("refused"); }),
                     std::runtime_error);
    }
    ASSERT_EQ(ran.size(), 5u);
    for (const pthread_t thread : ran)
        EXPECT_TRUE(pthread_equal(thread, ran.front()));
    EXPECT_FALSE(pthread_equal(ran.front(), pthread_self()));
    EXPECT_GE(stack, kReadStackBytes);
    ASSERT_EQ(concurrentStacks.size(), 200u);
    for (size_t i = 0; i < concurrentStacks.size(); ++i) {
        EXPECT_GE(concurrentStacks[i], kReadStackBytes);
        EXPECT_FALSE(onCaller[i]);
    }

    // Afterwards each load again has a thread of its own, with the stack.
    std::size_t afterwards = 0;
    pthread_t other{};
    RunOnReadStack([&] {
        other = pthread_self();
        afterwards = StackOfThisThread();
    });
    EXPECT_FALSE(pthread_equal(other, pthread_self()));
    EXPECT_GE(afterwards, kReadStackBytes);
}

} // namespace
