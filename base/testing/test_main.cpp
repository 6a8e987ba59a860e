//-----------------------------------------------------------------------------
// main() of the test programs without windows: GoogleTest's, with the check
// that fails a test leaving behind what the tests after it would see.
//-----------------------------------------------------------------------------
#include <gtest/gtest.h>

#include "base/testing/left_behind_check.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    InstallLeftBehindCheck();
    return RUN_ALL_TESTS();
}
