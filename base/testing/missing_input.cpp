//-----------------------------------------------------------------------------
// Whether missing test input fails the tests: set for this one file from
// the CMake option ORV_REQUIRE_TESTDATA.
//-----------------------------------------------------------------------------
#include "base/testing/missing_input.h"

namespace orv::testing {

bool TestInputRequired() {
#if ORV_REQUIRE_TESTDATA
    return true;
#else
    return false;
#endif
}

} // namespace orv::testing
