// Helpers of the calculation tests: a grid from its definition points and
// counts, and a vector comparison with a named tolerance.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/vector.h"
#include "model/grid.h"
#include "model/testing/make_grid.h"

inline void ExpectNearVector(const CVector3D& actual, const CVector3D& expected, float tolerance,
                             const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
