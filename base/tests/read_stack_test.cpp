// The read stack: the work runs on a thread whose stack holds the archive's
// nesting limit, whatever the caller's stack, and its exceptions come back.
#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>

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

} // namespace
