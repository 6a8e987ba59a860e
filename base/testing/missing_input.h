//-----------------------------------------------------------------------------
// What a test reads from outside the repository: the shared test data
// (ORV_TESTDATA_DIR) and poppler's programs. Where it is missing the test
// skips, saying what is missing; a build configured with
// ORV_REQUIRE_TESTDATA=ON (as .ci/run configures its builds) fails the test
// instead, so such a run never passes by skipping.
//
//     if (!std::filesystem::exists(file))
//         MISSING_TEST_INPUT() << "no position-index table at " << file;
//-----------------------------------------------------------------------------
#pragma once

#include <gtest/gtest.h>

namespace orv::testing {

// Whether the build was configured with ORV_REQUIRE_TESTDATA=ON.
bool TestInputRequired();

// A skip where missing input is allowed, a fatal failure where it is not.
inline ::testing::TestPartResult::Type MissingTestInputResult() {
    return TestInputRequired() ? ::testing::TestPartResult::kFatalFailure
                               : ::testing::TestPartResult::kSkip;
}

inline const char* MissingTestInputNote() {
    return TestInputRequired() ? "required input is missing (ORV_REQUIRE_TESTDATA is on)"
                               : "skipped: input missing";
}

} // namespace orv::testing

// Ends the test as GTEST_SKIP() does, or as GTEST_FAIL() does when the input
// is required; what follows with << says what is missing.
#define MISSING_TEST_INPUT()                                                                       \
    return ::testing::internal::AssertHelper(::orv::testing::MissingTestInputResult(), __FILE__,   \
                                             __LINE__, ::orv::testing::MissingTestInputNote()) =   \
               ::testing::Message()
