// Helpers of the calculation tests: a grid from its definition points and
// counts, and a vector comparison with a named tolerance.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/vector.h"
#include "model/grid.h"

inline CGrid MakeGrid(CVector3D a, CVector3D b, CVector3D c, int16_t nAB, int16_t nAC) {
    CGrid grid;
    grid.SetPointA(a);
    grid.SetPointB(b);
    grid.SetPointC(c);
    grid.SetPointsAB(nAB);
    grid.SetPointsAC(nAC);
    return grid;
}

inline void ExpectNearVector(const CVector3D& actual, const CVector3D& expected, float tolerance,
                             const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
