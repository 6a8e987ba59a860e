//-----------------------------------------------------------------------------
// The OpenMP runtime took the wait policy the program chose before main:
// its threads wait without spinning (libgomp: a spin count of 0; libomp: a
// block time of 0), unless the user set a policy of their own.
//-----------------------------------------------------------------------------
#include <gtest/gtest.h>
#include <omp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/worker_threads.h"

namespace {

// What the runtime prints of its settings (to the standard error).
std::string RuntimeSettings() {
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    if (!file)
        return {};
    const int saved = dup(fileno(stderr));
    dup2(fileno(file), fileno(stderr));
    omp_display_env(1);
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        if (c != ' ')
            text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

TEST(WaitPolicy, TheRuntimesThreadsWaitWithoutSpinning) {
    for (const char* name : kWaitPolicyVariables)
        if (std::string(name) != "OMP_WAIT_POLICY" && std::getenv(name))
            GTEST_SKIP() << name << " set by the user";
    const char* policy = std::getenv("OMP_WAIT_POLICY");
    ASSERT_NE(policy, nullptr) << "no policy chosen before main";
    if (std::string(policy) != "passive" && std::string(policy) != "PASSIVE")
        GTEST_SKIP() << "the user chose OMP_WAIT_POLICY=" << policy;
    // Start the runtime's threads, as a calculation does.
    int threads = 0;
#pragma omp parallel num_threads(2)
    {
#pragma omp single
        threads = omp_get_num_threads();
    }
    EXPECT_EQ(threads, 2);
    const std::string settings = RuntimeSettings();
    ASSERT_NE(settings.find("OMP_WAIT_POLICY"), std::string::npos) << settings;
    const bool libgomp = settings.find("GOMP_SPINCOUNT") != std::string::npos;
    if (libgomp)
        EXPECT_NE(settings.find("GOMP_SPINCOUNT='0'"), std::string::npos) << settings;
    else
        EXPECT_NE(settings.find("KMP_BLOCKTIME='0'"), std::string::npos) << settings;
}

} // namespace
