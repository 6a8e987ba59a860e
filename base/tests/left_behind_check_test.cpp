// The check against what a test leaves behind: a hook, a signal handler or
// an environment variable that a test changes and does not put back is
// reported, once, naming what changed; what a test puts back is not. A hook
// replaced by another is reported like one set.
#include "base/testing/left_behind_check.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/process_hooks.h"

namespace {

// Whether text holds part, said with both in a failure.
::testing::AssertionResult Holds(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" not in \"" << text << "\"";
}

void IgnoreSignal(int) {}

// A hook of this test program, named with its value.
std::function<int(int)> g_testHook;
[[maybe_unused]] const bool kTestHookRegistered =
    RegisterProcessHookValue("left-behind test hook", [] { return HookValue(g_testHook); });

int Twice(int v) {
    return 2 * v;
}

int Thrice(int v) {
    return 3 * v;
}

// Runs what a test does between a fresh check's start and end, and returns
// the failures the check reported at the end.
std::vector<std::string> FailuresAfter(LeftBehindCheck& check,
                                       const std::function<void()>& testBody) {
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    check.OnTestStart(info);
    testBody();
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check.OnTestEnd(info);
    }
    std::vector<std::string> failures;
    for (int i = 0; i < results.size(); ++i)
        failures.emplace_back(results.GetTestPartResult(i).message());
    return failures;
}

TEST(LeftBehindCheck, ReportsWhatATestLeavesChangedAndNothingItPutsBack) {
    const struct {
        const char* name;
        std::function<void()> leave;   // what the test leaves changed
        std::function<void()> putBack; // undoes it
        const char* reported;          // the item named in the failure
    } cases[] = {
        {"a hook", [] { SetErrorBoxHandler([](const std::string&, const char*) { return 1; }); },
         [] { SetErrorBoxHandler({}); }, "error box handler"},
        {"a signal handler", [] { std::signal(SIGUSR2, IgnoreSignal); },
         [] { std::signal(SIGUSR2, SIG_DFL); }, "SIGUSR2 handled by"},
        {"an environment variable", [] { setenv("ORV_LEFT_BEHIND_PROBE", "1", 1); },
         [] { unsetenv("ORV_LEFT_BEHIND_PROBE"); }, "ORV_LEFT_BEHIND_PROBE=1"},
        {"a folder in the temporary folder",
         [] {
             std::filesystem::create_directories(std::filesystem::temp_directory_path() /
                                                 "orv_left_behind_probe" / "inside");
         },
         [] {
             std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                         "orv_left_behind_probe");
         },
         "orv_left_behind_probe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeftBehindCheck check;
        const std::vector<std::string> left = FailuresAfter(check, c.leave);
        c.putBack();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(Holds(left[0], c.reported));
        EXPECT_TRUE(Holds(left[0], "added:"));
        EXPECT_TRUE(FailuresAfter(check, [&] {
                        c.leave();
                        c.putBack();
                    }).empty());
    }
}

TEST(LeftBehindCheck, AHookReplacedByAnotherIsReportedAsOneSetIs) {
    const struct {
        const char* name;
        std::function<int(int)> before;
        std::function<int(int)> after;
    } cases[] = {
        {"set where none was", {}, Twice},
        {"a function replaced by another", Twice, Thrice},
        {"a lambda replaced by another", [](int v) { return v; }, [](int v) { return -v; }},
        {"a function replaced by a lambda", Twice, [](int v) { return 2 * v; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeftBehindCheck check;
        g_testHook = c.before;
        const std::vector<std::string> left = FailuresAfter(check, [&] { g_testHook = c.after; });
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(Holds(left[0], "left-behind test hook"));
        // Replaced and put back (a copy of the one before): nothing.
        g_testHook = c.before;
        EXPECT_TRUE(FailuresAfter(check, [&] {
                        const std::function<int(int)> kept = g_testHook;
                        g_testHook = c.after;
                        g_testHook = kept;
                    }).empty());
        g_testHook = nullptr;
    }
}

TEST(LeftBehindCheck, AProbeOfItsOwnIsComparedAndItsLeftoversTidied) {
    std::vector<std::string> items = {"kept"};
    std::vector<std::string> tidied;
    LeftBehindCheck check;
    check.AddProbe(
        "windows", [&] { return items; },
        [&](const std::vector<std::string>& added) {
            tidied = added;
            items = {"kept"};
        });
    const std::vector<std::string> failures = FailuresAfter(check, [&] {
        items = {"opened", "kept"};
    });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(Holds(failures[0], "windows"));
    EXPECT_TRUE(Holds(failures[0], "opened"));
    EXPECT_EQ(tidied, std::vector<std::string>{"opened"});
    // Something taken away is reported too: a later test may rely on it.
    const std::vector<std::string> taken = FailuresAfter(check, [&] { items.clear(); });
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(Holds(taken[0], "taken away:\n    kept"));
    items = {"kept"};
}

} // namespace
